/*
 * Runs a virtual X display with Xvfb, sends it keys and clicks through xdotool, and starts the
 * game on it. Moves in text form become arrow keys for red or clicks for black, whose board is
 * turned round. What the game does is read from its output, and whether it draws from the
 * framebuffer file that Xvfb keeps in a folder.
 */
#include "desktop_support/desktop.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <fmt/core.h>

#include "base/paths.h"
#include "platform/scene_types.h"

namespace xq::test {
namespace {

constexpr int PIXEL_BYTES = 4;

std::string dimensions(Size size) {
    return fmt::format("{}x{}", size.width, size.height);
}

/// As red sees the board.
Cell cellOf(std::string_view point) {
    // Row 0 is rank 9: "h2" gives column 7, row 7. Only the first two characters are read, so a
    // whole move can be passed for its starting point.
    return {.column = point[0] - 'a', .row = '9' - point[1]};
}

}  // namespace

// Keys do not repeat (-r), or one whose release is held up would count twice.
Desktop::Desktop(Size size)
    : m_size(size),
      m_server({"sh", "-c", R"(exec Xvfb "$@" 2>/dev/null)", "sh", "-displayfd", "1", "-screen", "0",
                dimensions(size) + "x24", "-fbdir", m_folder.path(), "-nolisten", "tcp", "-noreset", "-r"}),
      m_name(":" + m_server.awaitLine("")) {}

void Desktop::press(const Words& keys) const {
    Words command{"key"};
    command.insert(command.end(), keys.begin(), keys.end());
    xdotool(std::move(command));
}

void Desktop::click(Point point) const {
    const auto scaled = [&](double length) {
        // Scales scene coordinates to the desktop and cuts them to whole pixels. Both axes use the
        // ratio of the widths, so the desktop needs the proportions of the scene.
        return std::to_string(int(length * m_size.width / platform::kScreen.width));
    };
    xdotool({"mousemove", scaled(point.x), scaled(point.y), "click", "1"});
}

void Desktop::xdotool(Words command) const {
    command.insert(command.begin(), {"env", "DISPLAY=" + m_name, "xdotool"});
    Subprocess tool(std::move(command));
    // Waiting for the tool keeps successive inputs in order, and a failure stops the test here
    // instead of in a later wait.
    if (tool.wait() != 0) throw std::runtime_error("xdotool failed: " + tool.output());
}

std::string Desktop::bottomRows(int count) const {
    // One row of a display 960 wide is 960 * 4 = 3840 bytes. Counting from the end of the file
    // avoids the header at its start.
    const std::streamsize bytes = std::streamsize(m_size.width) * count * PIXEL_BYTES;
    // Filled with zeros, so if the file cannot be read the rows look black and unpainted.
    std::string pixels(bytes, 0);
    std::ifstream(m_folder.path() / "Xvfb_screen0", std::ios::binary)
        .seekg(-bytes, std::ios::end)
        .read(pixels.data(), bytes);
    return pixels;
}

bool Desktop::isPainted() const {
    // A pixel's fourth byte is unused, and may be all ones.
    return bottomRows(1).find_first_not_of(std::string_view("\0\xff", 2)) != std::string::npos;
}

Words RedKeys::forMove(std::string_view move) {
    Words keys;
    for (const Cell to : {cellOf(move), cellOf(move.substr(2))}) {
        // The cursor stays where the last move left it, so the keys are counted from there. From
        // h2 to e2 that is three times Left and then Return. Keys made here must also be sent, or
        // m_cursor no longer matches the game.
        const Cell from = std::exchange(m_cursor, to);
        keys.insert(keys.end(), std::abs(to.column - from.column),
                    to.column < from.column ? "Left" : "Right");
        keys.insert(keys.end(), std::abs(to.row - from.row), to.row < from.row ? "Up" : "Down");
        keys.emplace_back("Return");
    }
    return keys;
}

GameProcess::GameProcess(const Desktop& desktop, const std::filesystem::path& home, std::string_view apiHost)
    : Subprocess({"env", "DISPLAY=" + desktop.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                  "XMODIFIERS=@im=none",
                  "DBUS_SESSION_BUS_ADDRESS=disabled:", "XDG_CONFIG_HOME=" + home.string(),
                  programFolder() / "xiangqi", "--data-dir", home / "data", "--api-host",
                  std::string(apiHost), "--size", dimensions(desktop.size()), "--log-level", "debug"}),
      m_desktop(desktop) {}

void GameProcess::awaitScreen(States screen) {
    // The log names screens by number, hence the cast.
    awaitLine(fmt::format("screen {} is in front", static_cast<int>(screen)));
}

void GameProcess::awaitMove(std::string_view move) {
    awaitLine(fmt::format("board: {} is played", move));
}

void GameProcess::reachLevels() {
    // The text must match the program's output letter for letter, including its spelling.
    awaitLine("the dialog chioce");
    m_desktop.press({"Return", "Down", "Down", "Return"});
    awaitScreen(States::Console);
}

void GameProcess::moveAsRedByKeys(std::string_view move) {
    m_desktop.press(m_keys.forMove(move));
}

void GameProcess::moveAsBlackByMouse(std::string_view move) {
    const BoardGrid onScreen(0);
    for (const Cell cell : {cellOf(move), cellOf(move.substr(2))}) {
        // Black sees the board turned by half a circle. With 9 files and 10 ranks, h9 at column 7,
        // row 0 is shown at column 1, row 9.
        const Cell turned{FILE_COUNT - 1 - cell.column, RANK_COUNT - 1 - cell.row};
        // Half a cell is added to hit the middle of the point. The first click picks the piece,
        // the second its target.
        m_desktop.click(onScreen.originOf(turned) + Point{BoardGrid::CELL / 2, BoardGrid::CELL / 2});
    }
}

}  // namespace xq::test
