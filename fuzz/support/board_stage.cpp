/*
 * Holds a board to the rules' own position, as the room that the board plays in. The board reports
 * captured pieces to the stage, and checkBoard adds those counts to the pieces still on the map.
 */
#include "support/board_stage.h"

#include <algorithm>

#include "support/target.h"
#include "ui/image.h"

namespace xq::fuzz {

void checkSprites(const Board& board) {
    Cells drawn;
    for (const auto [id, point] : board.view().shownPieces()) {
        require(board.game().to_chess_map()[point] == id, "a sprite stands on its piece's point");
        drawn.exchange(*Tosq(point), codeOf(id));
    }
    // The loop sees only sprites that exist; this also catches a piece that has none.
    require(drawn == board.position().squares(), "the sprites show the rules' position");
}

BoardStage::BoardStage(GameType type)
    : m_type(type),
      m_picture(&m_root->emplaceChild<Image>("drawable/board_bg.png")),
      m_board(&m_root->emplaceChild<Board>(m_picture->getSize(), *this)) {}

void BoardStage::console_gameover(SideFlag, EndType) {
    if (m_type == GAME_TYPE_COMPUTER) m_board->gameClose();
}

void BoardStage::checkBoard() const {
    checkSprites(*m_board);
    for (const auto& [code, count] : m_captured) {
        const auto standing = std::ranges::count(m_board->game().to_chess_map(), code, codeOf);
        require(count >= 0 && standing + count == piece_id_num(code), "a piece is standing or captured");
    }
}

}  // namespace xq::fuzz
