/*
 * Wraps CLI11 so that a program can carry on despite a mistake in its config file. Options are
 * registered first, and then `parse` runs. Once `keepConfigMistakes` has been called, it parses
 * the command line alone, then together with the file; if only the second fails, it explains the
 * mistake, restores the defaults and parses the line alone again. `custom` notes each value it
 * refuses, which lets `explain` find the entry to blame.
 */
#include "base/command_line.h"

#include <CLI/CLI.hpp>

#include "base/game_config.h"
#include "base/log.h"

namespace xq {
namespace {

/// Reads nothing from a config file, though one that is named must be there.
class NoConfig : public CLI::ConfigTOML {
public:
    std::vector<CLI::ConfigItem> from_config(std::istream& /*input*/) const override { return {}; }
};

bool isFlagValue(const std::vector<std::string>& inputs) {
    try {
        // Only whether the conversion throws matters here; the comma drops its result. A list of
        // several values is no flag value either.
        return inputs.size() == 1 && (CLI::detail::to_flag_value(inputs.front()), true);
    } catch (const std::invalid_argument&) {
        return false;
    }
}

}  // namespace

CommandLine::CommandLine(const std::string& program, const std::string& description,
                         const std::filesystem::path& defaultConfig)
    : m_app(std::make_unique<CLI::App>(description, program)) {
    // Set before any option is added, because new options take over these defaults. Of two --size
    // options, the last one counts.
    m_app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    m_app->set_version_flag("--version", fmt::format("{} {}", program, VERSIONS));
    m_app->set_config("--config", defaultConfig.string(), "A TOML file of options");
    // Makes an unknown key in the file an error, where it could otherwise pass unnoticed.
    m_app->allow_config_extras(CLI::config_extras_mode::error);
    const auto applyLevel = [](const std::string& name) {
        const std::optional<log::Level> level = log::parseLevel(name);
        // The level changes while parsing is still under way, so it already holds for what is
        // logged afterwards.
        if (level) log::setLevel(*level);
        return level.has_value();
    };
    custom("--log-level", "debug|info|warning|error|off", applyLevel, "How much to log (info)");
}

CommandLine::~CommandLine() = default;

void CommandLine::flag(const std::string& name, bool& value, const std::string& help) {
    m_app->add_flag(name, value, help);
}

void CommandLine::text(const std::string& name, std::string& value, const std::string& help) {
    m_app->add_option(name, value, help);
}

void CommandLine::path(const std::string& name, std::filesystem::path& value, const std::string& help) {
    const auto accept = [&value](const std::string& given) {
        value = given;
        // An empty path is refused, though it has been assigned by then.
        return !given.empty();
    };
    custom(name, "PATH", accept, help);
}

void CommandLine::number(const std::string& name, int& value, int least, int most, const std::string& help) {
    m_app->add_option(name, value, help)->check(CLI::Range(least, most));
}

void CommandLine::custom(const std::string& name, const std::string& form,
                         std::function<bool(const std::string&)> accept, const std::string& help) {
    const auto take = [this, name, form, accept = std::move(accept)](const std::string& given) {
        if (accept(given)) return;
        // Noted before the throw, since the exception carries only a text and `explain` needs the
        // name, the value and the form.
        m_refusal = {name, given, form};
        throw CLI::ValidationError(name, fmt::format("expected {}, not '{}'", form, given));
    };
    m_app->add_option_function<std::string>(name, take, help)->type_name(form);
}

void CommandLine::keepConfigMistakes(std::function<void()> restoreDefaults) {
    // Having this function is also what switches `parse` to its passes with and without the file.
    m_restoreDefaults = std::move(restoreDefaults);
}

void CommandLine::readConfig(bool read) {
    m_app->config_formatter(read ? std::make_shared<CLI::ConfigTOML>() : std::make_shared<NoConfig>());
}

// Finds the entry behind a failed parse by reading the file again and walking through it in order.
// Entries that cause no trouble are passed over, and the first that fits the failure is returned.
CommandLine::ConfigMistake CommandLine::explain(const std::string& what) const {
    ConfigMistake mistake{.file = m_app->get_config_ptr()->as<std::string>(), .what = what};
    std::vector<CLI::ConfigItem> items;
    try {
        items = CLI::ConfigTOML().from_file(mistake.file);
    } catch (const CLI::Error&) {
        // If the file cannot be read as TOML, there is no entry to name, and the parser's message
        // has to do.
        return mistake;
    }
    // The parser stops at the first entry that it cannot take.
    for (const CLI::ConfigItem& item : items) {
        if (item.name == "++" || item.name == "--") continue;  // a section begins or ends
        const CLI::Option* option = nullptr;
        for (const std::string& name : {"--" + item.name, "-" + item.name, item.name}) {
            // The file writes names without dashes, so "size" is tried as "--size" first. An entry
            // inside a section matches no option and is reported as unknown.
            if (!option && item.parents.empty()) option = m_app->get_option_no_throw(name);
        }
        // What the command line gives, the parser does not read from the file.
        if (option && m_givenOnTheLine.contains(option->get_name())) continue;
        mistake.key = item.fullname();
        mistake.value.reset();
        // A key with no value is how the caller recognizes an unknown entry.
        if (!option) return mistake;

        mistake.value = CLI::detail::join(item.inputs, " ");
        // Only the last input is compared, because the last one is what the option was given. For
        // size = ["800x600", "5x5"], the refused text is "5x5".
        if (m_refusal && m_refusal->name == option->get_name() && !item.inputs.empty() &&
            m_refusal->given == item.inputs.back()) {
            mistake.value = m_refusal->given;
            mistake.form = m_refusal->form;
            return mistake;
        }
        // An option that can stand without a value is a flag, and its text in the file has to read
        // as one.
        if (option->get_expected_min() == 0 && !isFlagValue(item.inputs)) {
            mistake.form = "true|false";
            return mistake;
        }
    }
    // Starts afresh, because `mistake` still holds the key and value of the last entry looked at,
    // which is not to blame.
    return {.file = mistake.file, .what = what};
}

std::optional<int> CommandLine::parse(int argc, const char* const* argv) {
    m_configMistake.reset();
    m_refusal.reset();
    try {
        // First without the file, so that what is still wrong afterwards is the file's.
        if (m_restoreDefaults) {
            // An error in this pass is the command line's own, and goes to the outer handlers.
            readConfig(false);
            m_app->parse(argc, argv);
            m_givenOnTheLine.clear();
            for (const CLI::Option* option : m_app->get_options()) {
                // Only the line has been read so far, so a count above zero means that the option
                // was given there.
                if (option->count() > 0) m_givenOnTheLine.insert(option->get_name());
            }
            readConfig(true);
        }
        try {
            m_app->parse(argc, argv);
        } catch (const CLI::Error& error) {
            // Help and version requests arrive as exceptions too and are no mistakes, so they pass
            // on to the outer handler.
            if (!m_restoreDefaults || dynamic_cast<const CLI::Success*>(&error)) throw;
            m_configMistake = explain(error.what());
            // Entries before the faulty one may already have been stored. The defaults wipe them
            // out, and with them the command line's values, which the last parse puts back.
            m_restoreDefaults();
            readConfig(false);
            m_app->parse(argc, argv);
        }
        return std::nullopt;
    } catch (const CLI::Success& request) {
        // Success is itself a kind of CLI::Error, so its handler has to stand before the general
        // one.
        return m_app->exit(request);
    } catch (const CLI::Error& error) {
        fmt::print(stderr, "{}: {}\n", m_app->get_name(), error.what());
        return 2;
    }
}

}  // namespace xq
