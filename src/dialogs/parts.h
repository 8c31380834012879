#pragma once

#include <string>
#include <string_view>

#include "core/drawing_base.h"
#include "online/user.h"
#include "ui/edit_text.h"
#include "ui/layout.h"

/// What recurs in the dialogs' layouts and texts.
namespace xq::parts {

inline constexpr Color PALE_GOLD{255, 226, 167};

inline constexpr std::string_view GAME_NAME = "岫澜中国象棋";
inline constexpr std::string_view WELCOME = "欢迎来到岫澜中国象棋！";

/// Dims the screen. It is a dialog's first node.
Layout backdrop(std::string_view name);

/// The round button at a panel's top right corner.
Layout closeButton(std::string_view name, Rect panel);
/// Buttons with a word in their middle.
Layout greyButton(std::string_view name, std::string_view wordName, std::string_view wordFile);
Layout redButton(std::string_view name, std::string_view wordName, std::string_view wordFile, double width);

/// A gold frame around an avatar whose side is `side`.
Layout portrait(std::string_view frameName, std::string_view name, double side);

/// The line at the foot of a panel that says which key closes it.
Layout backHint(std::string_view name, Rect panel);

/// Makes the focus pointer find a control whose parent does not stand at the screen's origin. `shift` moves
/// it off what it would hide.
DrawingBase& nested(DrawingBase& control, Point shift = {});

/// For a field on a light frame, where the usual white hint could not be read. It also keeps a long text
/// from running over the frame's edge, and makes all of the frame take taps.
void fitIntoFrame(EditText& field, Color hintColor);

std::string scoreLine(const User& user);
std::string titleLine(const User& user);
std::string rateLine(const User& user);
std::string gradeLine(const User& user);

}  // namespace xq::parts
