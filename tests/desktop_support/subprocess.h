#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "support/temp_folder.h"

namespace xq::test {

using Words = std::vector<std::string>;

/// Another program, which does not outlive this one. What waits for it throws when it waits in vain.
class Subprocess {
public:
    /// The first word is looked up in the PATH.
    explicit Subprocess(Words command);
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;
    ~Subprocess();

    pid_t pid() const { return m_pid; }

    /// All that it has written to either stream.
    std::string output() const;
    /// Waits for a line that contains `part`, and yields the rest of the first such line; with `after`, of
    /// the first such line below the first line that contains `after`.
    std::string awaitLine(std::string_view part, std::string_view after = {});

    /// The exit status, or 128 plus the signal that ended it.
    int wait();
    int endWith(int signal);

private:
    bool hasEnded();

    TempFolder m_folder;
    pid_t m_pid = 0;
    std::optional<int> m_status;
};

}  // namespace xq::test
