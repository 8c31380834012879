// The entries that libFuzzer calls.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/log.h"
#include "support/target.h"

/// Writes the seeds into the folder that XIANGQI_SEED_FOLDER names, before libFuzzer reads its corpus.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    xq::log::setLevel(xq::log::Level::Off);
    if (const char* folder = std::getenv("XIANGQI_SEED_FOLDER")) {
        int number = 0;
        for (const std::string& seed : xq::fuzz::seeds()) {
            std::ofstream(std::filesystem::path(folder) / fmt::format("seed-{}", ++number)) << seed;
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    xq::fuzz::run({reinterpret_cast<const char*>(data), size});
    return 0;
}
