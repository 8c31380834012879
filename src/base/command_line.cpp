#include "base/command_line.h"

#include <CLI/CLI.hpp>

#include "base/game_config.h"
#include "base/log.h"

namespace xq {

CommandLine::CommandLine(const std::string& program, const std::string& description,
                         const std::filesystem::path& defaultConfig)
    : m_app(std::make_unique<CLI::App>(description, program)) {
    m_app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    m_app->set_version_flag("--version", fmt::format("{} {}", program, VERSIONS));
    m_app->set_config("--config", defaultConfig.string(), "A TOML file of options");
    m_app->allow_config_extras(CLI::config_extras_mode::error);
    const auto applyLevel = [](const std::string& name) {
        const std::optional<log::Level> level = log::parseLevel(name);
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
        return !given.empty();
    };
    custom(name, "PATH", accept, help);
}

void CommandLine::number(const std::string& name, int& value, int least, int most, const std::string& help) {
    m_app->add_option(name, value, help)->check(CLI::Range(least, most));
}

void CommandLine::custom(const std::string& name, const std::string& form,
                         std::function<bool(const std::string&)> accept, const std::string& help) {
    const auto take = [name, form, accept = std::move(accept)](const std::string& given) {
        if (!accept(given))
            throw CLI::ValidationError(name, fmt::format("expected {}, not '{}'", form, given));
    };
    m_app->add_option_function<std::string>(name, take, help)->type_name(form);
}

std::optional<int> CommandLine::parse(int argc, const char* const* argv) {
    try {
        m_app->parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& request) {
        return m_app->exit(request);
    } catch (const CLI::Error& error) {
        fmt::print(stderr, "{}: {}\n", m_app->get_name(), error.what());
        return 2;
    }
}

}  // namespace xq
