#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace xq {

/// A program's options. Every program gets `--help`, `--version`, `--config` and `--log-level`. The
/// variables given here must outlive `parse`; what they hold beforehand is the default.
class CommandLine {
public:
    CommandLine(const std::string& program, const std::string& description,
                const std::filesystem::path& defaultConfig = {});
    ~CommandLine();

    void flag(const std::string& name, bool& value, const std::string& help);
    void text(const std::string& name, std::string& value, const std::string& help);
    void path(const std::string& name, std::filesystem::path& value, const std::string& help);
    void number(const std::string& name, int& value, int least, int most, const std::string& help);

    /// An option of any other form, such as "WxH". `accept` takes the text or refuses it.
    void custom(const std::string& name, const std::string& form,
                std::function<bool(const std::string&)> accept, const std::string& help);

    /// The exit status if the program is to end now: after the help, the version or a bad option.
    std::optional<int> parse(int argc, const char* const* argv);

private:
    std::unique_ptr<CLI::App> m_app;
};

}  // namespace xq
