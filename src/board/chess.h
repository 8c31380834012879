#pragma once

#include <optional>

#include "base/callback.h"
#include "core/drawing.h"
#include "rules/chess_config.h"

namespace xq {

class Images;

/// The sprite of one piece. While it is selected or sliding it is drawn over the others.
class Chess : public DrawingEmpty {
public:
    static constexpr Millis SLIDE_TIME = 300ms;

    /// A number that names no piece gives a blank disc.
    Chess(PieceId pc, double chessSize);

    PieceId getPC() const { return m_pc; }

    /// About the centre.
    void setScale(double scale);
    void selected() { setSelected(true); }
    void normal() { setSelected(false); }
    bool isSelected() const { return m_selected; }

    /// Glides from `from` to where it stands now, then calls back.
    void setMove(Point from, Callback<void()> onArrival);
    /// Ends a slide at once, without calling back.
    void cancelMove();
    bool isSliding() const { return m_sliding; }

    /// Follows a finger from its down to its up.
    void onTouch(const TouchEvent& touch);

private:
    void setSelected(bool selected);
    void moveEnd();
    void updateLevel();

    PieceId m_pc;
    Images& m_imgbg;
    bool m_selected = false;
    bool m_scaled = false;
    bool m_sliding = false;
    Callback<void()> m_onArrival;
    std::optional<Point> m_finger;
};

}  // namespace xq
