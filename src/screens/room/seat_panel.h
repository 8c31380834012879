#pragma once

#include <array>
#include <string_view>

#include "board/board_room.h"
#include "ui/image.h"
#include "ui/scene.h"
#include "ui/text.h"

namespace xq {

class User;

/// What the room shows of one player: portrait, name, ready and turn marks, clocks and captures. It starts
/// empty, and keeps nothing of the records that it is shown.
class SeatPanel {
public:
    /// `seat` is "up" or "down", with which the names of the seat's nodes begin.
    SeatPanel(const Scene& scene, std::string_view seat);

    Image& icon() const { return m_user_icon; }

    void seat(const User& player);
    void vacate();
    bool isTaken() const { return m_user_icon.getVisible(); }

    void setReady(bool ready) { m_user_ready_img.setVisible(ready && isTaken()); }
    void setTurn(bool toMove) { m_turn.setVisible(toMove && isTaken()); }

    /// The frame around the clocks always shows.
    void setTimeFrameVisible(bool visible);
    void showClocks(const User& player);

    /// Shows the pieces of `victim` that are off the board.
    void setDieChess(const CapturedCounts& counts, Side victim);
    void clearDiechess();

private:
    struct CapturedMark {
        Image* pc = nullptr;
        Image* num = nullptr;

        void show(PieceCode piece, int count) const;
        void hide() const;
    };

    Image& m_user_icon;
    Text& m_user_name;
    Image& m_user_ready_img;
    Image& m_turn;
    Image& m_timeout1_img;
    Text& m_timeout1_text;
    Image& m_timeout2_img;
    Text& m_timeout2_text;
    std::array<CapturedMark, PIECE_KINDS.size()> m_chess;
};

}  // namespace xq
