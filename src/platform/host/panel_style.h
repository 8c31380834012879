#pragma once

#include <string>

#include "platform/paint/text_layout.h"

/// The look of the host's panels. They use no picture files, so they show even when the assets are missing.
namespace xq::platform::style {

inline constexpr Color kGold{232, 196, 122};
inline constexpr Color kPaper{244, 235, 214};
inline constexpr Color kInk{0x22, 0x27, 0x2a};
inline constexpr Color kVermilion{0xb3, 0x20, 0x1a};
inline constexpr Color kFaded{186, 163, 130};

/// Between a panel's edge and its contents.
inline constexpr double kMargin = 64;
/// Where the contents begin, below the title.
inline constexpr double kContentTop = 136;

enum class Face { Plain, Primary, Field };

void drawPanel(Canvas& canvas, Size size, const std::string& title);
void drawFace(Canvas& canvas, const Rect& rect, Face face, bool focused);
/// The arrow that points down at what has the focus, as the game's own pointer does, with its tip at `tip`.
void drawPointer(Canvas& canvas, Point tip);
void drawCaption(Canvas& canvas, const Rect& rect, const std::string& caption, bool focused);
/// One line of running text in `rect`, cut off where it does not fit.
void drawLine(Canvas& canvas, const Rect& rect, const std::string& text, double fontSize, Color color,
              TextAlign align = kTextAlignCenter);

}  // namespace xq::platform::style
