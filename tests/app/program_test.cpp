/*
 * Tests how the program gathers its options and how it reports that it can't start. Most checks
 * write files into a temporary home and parse options in this process. The last test runs the real
 * program through the shell and reads its standard error. The environment set by the fixture
 * reaches both, so the two look in the same folders.
 */
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "app/options.h"
#include "support/test_app.h"

namespace xq::test {
namespace {

using testing::MatchesRegex;

/// With a home of its own, so that the user's config file has no say.
class ProgramTest : public testing::Test {
protected:
    ProgramTest() {
        setenv("HOME", home.path().c_str(), 1);
        // If set, these would take the place of the folders under `HOME`.
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        std::filesystem::create_directories(home.path() / ".config/xiangqi");
    }

    static std::optional<Options> parse(std::vector<const char*> arguments) {
        // The parser expects the program's name first, as in `main`.
        arguments.insert(arguments.begin(), PROGRAM);
        Options options;
        // A result that counts as true means that the program should end instead of starting.
        if (options.parse(static_cast<int>(arguments.size()), arguments.data())) return std::nullopt;
        return options;
    }

    /// What the real program says when it fails, with no display to be had.
    std::string failureOf(std::string_view arguments) const {
        // The file lies in the temporary home, so it goes away with the fixture.
        const std::string said = home.path() / "said";
        // The empty display variables and the fixed x11 driver make the video start fail even on a
        // machine with a desktop.
        const std::string command =
            fmt::format("DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11 '{}' {} 2>'{}'",
                        (programFolder() / PROGRAM).string(), arguments, said);
        // `system` returns a wait status, from which the exit code has to be unpacked.
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
        std::ifstream file(said);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // The framework builds a new fixture for each test, so no test sees another's config file.
    TempFolder home;
};

TEST_F(ProgramTest, CommandLineWinsOverTheConfigFile) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // `parse` reads it.
    std::ofstream(home.path() / ".config/xiangqi/config.toml")
        << "api-host = \"https://example.org/\"\nplatform = \"win32\"\nsize = \"800x450\"\n";
    const Options options = parse({"--size", "1280x720", "--feedback-host", "http://b"}).value();
    // The slash at the end of the file's address is dropped.
    EXPECT_EQ(options.api.apiHost, "https://example.org");
    EXPECT_EQ(options.api.feedbackHost, "http://b");
    EXPECT_EQ(options.engine.platform, "win32");
    // Both sources give a size, 800x450 in the file and 1280x720 here.
    EXPECT_EQ(options.engine.size->width, 1280);
    EXPECT_EQ(options.engine.size->height, 720);
}

TEST_F(ProgramTest, AMistakeInTheConfigFileIsKeptForTheWindowAndTheFileCountsForNothing) {
    // A value of the wrong form is reported with the form it should have. An unknown key has
    // neither, and a key inside a table is named with the table, as in "window.size".
    const struct {
        const char* line;
        const char* key;
        std::optional<std::string> value;
        const char* form;
    } mistakes[] = {
        {"fullscreen = maybe", "fullscreen", "maybe", "true|false"},
        {"colour = \"red\"", "colour", std::nullopt, ""},
        {"size = \"abc\"", "size", "abc", "WxH"},
        {"[window]\nsize = \"800x450\"", "window.size", std::nullopt, ""},
    };
    const std::filesystem::path file = home.path() / ".config/xiangqi/config.toml";
    for (const auto& [line, key, value, form] : mistakes) {
        // Two good lines stand before the mistake, to show that they are dropped with it.
        std::ofstream(file) << "api-host = \"https://example.org/\"\nfeedback-host = \"http://b\"\n"
                            << line << "\n";
        // An option from the command line must survive the dropped file.
        const Options options = parse({"--platform", "win32"}).value();
        ASSERT_TRUE(options.configMistake) << line;
        EXPECT_EQ(options.configMistake->file, file);
        EXPECT_EQ(options.configMistake->key, key);
        EXPECT_EQ(options.configMistake->value, value);
        EXPECT_EQ(options.configMistake->form, form);
        // Compared with fresh options, so the test doesn't depend on what the default addresses
        // are.
        EXPECT_EQ(options.api.apiHost, Options().api.apiHost);
        EXPECT_EQ(options.api.feedbackHost, Options().api.feedbackHost);
        EXPECT_FALSE(options.engine.fullscreen);
        EXPECT_EQ(options.engine.size, std::nullopt);
        EXPECT_EQ(options.engine.platform, "win32");
    }

    // What the command line gives, the file is not asked for, right or wrong.
    std::ofstream(file) << "fullscreen = maybe\ncolour = 3\n";
    // `--fullscreen` hides the first bad line, so the mistake reported is the second.
    EXPECT_EQ(parse({"--fullscreen"}).value().configMistake->key, "colour");

    // The command line's own mistakes still end the program at once.
    EXPECT_FALSE(parse({"--size", "3"}));
    // In the file, "yes" also counts as true.
    std::ofstream(file) << "fullscreen = yes\nsize = \"800x450\"\n";
    const Options options = parse({}).value();
    EXPECT_FALSE(options.configMistake);
    EXPECT_TRUE(options.engine.fullscreen);
}

TEST_F(ProgramTest, PicturesAreWhereTheDesktopKeepsThem) {
    // Without a user-dirs file the folder falls back to "Pictures" in the home.
    EXPECT_EQ(Options().engine.picturesDir, home.path() / "Pictures");
    std::ofstream(home.path() / ".config/user-dirs.dirs")
        << "XDG_MUSIC_DIR=\"$HOME/音乐\"\nXDG_PICTURES_DIR=\"$HOME/图片\"\n";
    // New options read the file again, pick the right entry among several and expand `$HOME`.
    EXPECT_EQ(Options().engine.picturesDir, home.path() / "图片");
}

TEST_F(ProgramTest, RefusesBadOptions) {
    // Covers sizes with a part missing, zero, one part too many or too large, an unknown platform,
    // and addresses with no scheme, no host or a scheme other than HTTP.
    for (const char* option :
         {"--size=1280", "--size=0x0", "--size=1280x720x2", "--size=99999x720", "--platform=ios",
          "--api-host=example.org", "--api-host=http://", "--feedback-host=file:///etc"}) {
        EXPECT_FALSE(parse({option})) << option;
    }
}

TEST_F(ProgramTest, SaysInOneLineWhyItCannotStart) {
    // The pattern must match the whole output, and `[^\n]*` can't cross a line end, so a second
    // line fails the test.
    EXPECT_THAT(failureOf("--size 3"), MatchesRegex("xiangqi: --size[^\n]*\n"));
    EXPECT_THAT(failureOf(""), MatchesRegex("xiangqi: [^\n]*no display[^\n]*\n"));
    // Created after the check for the display, because while it holds the data folder the program
    // stops with the other message.
    const TestApp first({.dataDir = defaultDataFolder()});
    EXPECT_THAT(failureOf(""), MatchesRegex("xiangqi: [^\n]*another copy[^\n]*\n"));
}

}  // namespace
}  // namespace xq::test
