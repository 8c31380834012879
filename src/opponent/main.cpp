#include <chrono>
#include <iostream>
#include <random>
#include <string>

#include "base/command_line.h"
#include "opponent/ucci.h"

int main(int argc, char** argv) {
    xq::CommandLine commandLine("xiangqi-engine",
                                "The computer opponent. Speaks UCCI on standard input and output.");
    if (const auto status = commandLine.parse(argc, argv)) return *status;

    // Reading would otherwise flush the output, behind the back of the thread that is writing it.
    std::cin.tie(nullptr);
    xq::opponent::Ucci ucci([](std::string_view line) { std::cout << line << '\n'
                                                                  << std::flush; },
                            std::random_device()());
    for (std::string line; std::getline(std::cin, line);) {
        if (!ucci.handle(line)) return 0;
    }

    // Commands piped in from a file end at once; a short search among them should still run its course.
    ucci.waitUntilIdle(std::chrono::milliseconds(500));
    return 0;
}
