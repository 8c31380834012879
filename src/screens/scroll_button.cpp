/*
 * Draws a level's button from two picture files: a background common to the levels and a title of
 * its own. Both file names are built from the stored level and flag, so each setter stores its
 * value first and then has both pictures set anew.
 */
#include "screens/scroll_button.h"

#include <array>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "base/game_config.h"

namespace xq {
namespace {

constexpr std::array<std::string_view, AI_MAX_LEVEL + 1> LEVEL_KEYS{"ccsc", "xysz", "hsqj", "ycww",
                                                                    "ccfy", "zgsj", "wdzy"};

std::string_view lockText(bool open) {
    return open ? "unlock" : "lock";
}

std::string groundFile(bool open) {
    return fmt::format("drawable/console_level_{}_bg.png", lockText(open));
}

std::string titleFile(int level, bool open) {
    // Level 0 with `open` true gives "drawable/console_ccsc_unlock_texture.png". A level outside
    // the array makes `at` throw.
    return fmt::format("drawable/console_{}_{}_texture.png", LEVEL_KEYS.at(level), lockText(open));
}

}  // namespace

ScrollButton::ScrollButton(int level, bool locked)
    : Button(groundFile(locked)),
      m_index(level),
      m_locked(locked),
      m_texture(emplaceChild<Image>(titleFile(level, locked))) {
    m_texture.setPos(CONSOLE_LEVEL_TEXTRUE_LEFT, CONSOLE_LEVEL_TEXTRUE_TOP);
    m_texture.setSize(220, 50);
}

void ScrollButton::setIndex(int level) {
    m_index = level;
    showPictures();
}

void ScrollButton::setLocked(bool locked) {
    m_locked = locked;
    showPictures();
}

void ScrollButton::showPictures() {
    setFile(groundFile(m_locked));
    m_texture.setFile(titleFile(m_index, m_locked));
}

}  // namespace xq
