find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(Boost 1.81 REQUIRED CONFIG)
find_package(CLI11 REQUIRED)
find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(PNG REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLiteCpp REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer)
pkg_check_modules(PangoCairo REQUIRED IMPORTED_TARGET pangocairo)
# For the server, which draws nothing, only the characters' Unicode categories.
pkg_check_modules(Glib REQUIRED IMPORTED_TARGET glib-2.0)

if(XIANGQI_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
