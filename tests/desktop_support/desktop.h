#pragma once

#include <string>
#include <string_view>

#include "base/geometry.h"
#include "board/board_grid.h"
#include "desktop_support/subprocess.h"
#include "screens/states.h"

namespace xq::test {

/// An X display of its own, without a window manager.
class Desktop {
public:
    explicit Desktop(Size size);

    const std::string& name() const { return m_name; }
    Size size() const { return m_size; }

    /// Keys by their X names: "Up", "Return".
    void press(const Words& keys) const;
    /// At a point of `kScreen`, for a window that fills the display.
    void click(Point point) const;

    /// The pixels of the lowest rows as they are shown now, in four bytes each.
    std::string bottomRows(int count) const;
    /// Whether anything but black has reached the lowest row.
    bool isPainted() const;

private:
    void xdotool(Words command) const;

    Size m_size;
    TempFolder m_folder;
    Subprocess m_server;
    std::string m_name;
};

/// Red's hand on the remote. It knows where the board's cursor is from the keys it has given out.
class RedKeys {
public:
    /// For a move such as "h2e2".
    Words forMove(std::string_view move);

private:
    Cell m_cursor{.column = 0, .row = RANK_COUNT - 1};
};

/// The `xiangqi` that stands beside the running program, filling a desktop. Its debug log tells how far it
/// is.
class GameProcess : public Subprocess {
public:
    /// A port that only the system's own services may take, and that none does.
    static constexpr std::string_view NO_SERVER = "http://127.0.0.1:1";

    /// Everything that it keeps goes into `home`.
    GameProcess(const Desktop& desktop, const std::filesystem::path& home,
                std::string_view apiHost = NO_SERVER);

    void awaitScreen(States screen);
    void awaitMove(std::string_view move);
    /// From the start, past the failed login, to the choice of levels.
    void reachLevels();

    void moveAsRedByKeys(std::string_view move);
    void moveAsBlackByMouse(std::string_view move);

private:
    const Desktop& m_desktop;
    RedKeys m_keys;
};

}  // namespace xq::test
