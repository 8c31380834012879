// Stands in for libFuzzer in the ordinary builds: runs the files that it is given, or else the seeds.

#include <fstream>
#include <iterator>
#include <span>

#include "base/log.h"
#include "support/target.h"

int main(int argc, char** argv) {
    using namespace xq::fuzz;
    for (const char* path : std::span(argv + 1, argv + argc)) {
        std::ifstream file(path, std::ios::binary);
        require(file.is_open(), fmt::format("{} can be read", path));
        run(std::string(std::istreambuf_iterator<char>(file), {}));
    }
    if (argc > 1) return 0;

    xq::log::setLevel(xq::log::Level::Error);
    int number = 0;
    for (const std::string& seed : seeds()) {
        require(run(seed), fmt::format("seed {} is understood", ++number));
        run(seed.substr(0, seed.size() / 2));
    }
}
