#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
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

    /// What is wrong in the config file.
    struct ConfigMistake {
        std::filesystem::path file;
        std::string what;  ///< in the parser's words
        /// The entry at fault, if it can be told; with no value when the name itself is unknown.
        std::string key;
        std::optional<std::string> value;
        std::string form;  ///< what the value should look like, if that is known
    };

    /// A mistake in the config file then ends nothing: `parse` keeps it, calls `restoreDefaults` and takes
    /// the command line alone.
    void keepConfigMistakes(std::function<void()> restoreDefaults);
    const std::optional<ConfigMistake>& configMistake() const { return m_configMistake; }

    /// The exit status if the program is to end now: after the help, the version or a bad option.
    std::optional<int> parse(int argc, const char* const* argv);

private:
    struct Refusal {
        std::string name;
        std::string given;
        std::string form;
    };

    void readConfig(bool read);
    ConfigMistake explain(const std::string& what) const;

    std::unique_ptr<CLI::App> m_app;
    std::function<void()> m_restoreDefaults;
    std::optional<ConfigMistake> m_configMistake;
    std::optional<Refusal> m_refusal;  ///< the last value that an option refused
    std::set<std::string> m_givenOnTheLine;
};

}  // namespace xq
