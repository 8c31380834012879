/*
 * Drives the widgets of one seat: portrait, name, ready and turn marks, clocks and captured
 * pieces. The constructor finds them in the scene by the seat's prefix and brings the seat to its
 * empty state; after that, the methods only change pictures, texts and visibility. The panel
 * points into the scene, which therefore has to outlive it.
 */
#include "screens/room/seat_panel.h"

#include "base/log.h"
#include "online/user.h"

namespace xq {
namespace {

// Five is the number of soldiers a side starts with; no other kind has as many.
constexpr int MOST_OF_A_KIND = 5;

template <class Widget>
Widget& nodeOf(const Scene& scene, std::string_view seat, std::string_view name) {
    // Seat "up" and name "turn" give the node "up_turn".
    return scene.get<Widget>(fmt::format("{}_{}", seat, name));
}

}  // namespace

SeatPanel::SeatPanel(const Scene& scene, std::string_view seat)
    : m_user_icon(nodeOf<Image>(scene, seat, "user_icon")),
      m_user_name(nodeOf<Text>(scene, seat, "user_name")),
      m_user_ready_img(nodeOf<Image>(scene, seat, "user_ready_img")),
      m_turn(nodeOf<Image>(scene, seat, "turn")),
      m_timeout1_img(nodeOf<Image>(scene, seat, "timeout1_img")),
      m_timeout1_text(nodeOf<Text>(scene, seat, "timeout1_text")),
      m_timeout2_img(nodeOf<Image>(scene, seat, "timeout2_img")),
      m_timeout2_text(nodeOf<Text>(scene, seat, "timeout2_text")) {
    // Slots count from 0 but the node names from 1, so slot 0 holds `chess1_pc` and `chess1_num`.
    for (std::size_t slot = 0; slot < m_chess.size(); ++slot) {
        m_chess[slot] = {.pc = &nodeOf<Image>(scene, seat, fmt::format("chess{}_pc", slot + 1)),
                         .num = &nodeOf<Image>(scene, seat, fmt::format("chess{}_num", slot + 1))};
    }
    m_user_icon.setTipOffset(m_user_icon.getParent()->getPos());

    vacate();
    setTimeFrameVisible(false);
    clearDiechess();
}

// Also called for a player who already sits here, to show a picture that has just been downloaded.
// The ready mark is left alone.
void SeatPanel::seat(const User& player) {
    m_user_icon.setFile(player.getIconFile());
    m_user_icon.setVisible(true);
    // A wide name has stretched the text's region, which would leave the next one off the centre.
    m_user_name.setText(player.getName(), {.width = m_user_name.getParent()->width()});
    m_user_name.setVisible(true);
}

// Leaves the clocks and the captured pieces as they are; they have their own methods.
void SeatPanel::vacate() {
    m_user_icon.setFile(User::MAN_ICON);
    m_user_icon.setVisible(false);
    m_user_name.setVisible(false);
    setReady(false);
    setTurn(false);
}

// Hides the labels and times but not the frame behind them.
void SeatPanel::setTimeFrameVisible(bool visible) {
    m_timeout1_img.setVisible(visible);
    m_timeout1_text.setVisible(visible);
    m_timeout2_img.setVisible(visible);
    m_timeout2_text.setVisible(visible);
}

void SeatPanel::showClocks(const User& player) {
    const std::string_view label = player.isTimeout() ? TIMEOUT3_IMG_FILE : TIMEOUT2_IMG_FILE;
    // The file is set only when the label changes, not at each update of the clocks.
    if (m_timeout2_img.getFile() != label) m_timeout2_img.setFile(label);
    m_timeout1_text.setText(player.getTimeout1());
    m_timeout2_text.setText(player.getTimeout2());
}

// `victim` is the side that lost the pieces, so each seat is given the other player's side. A kind
// missing from `counts` keeps the mark it had, whereas a count of 0 hides it.
void SeatPanel::setDieChess(const CapturedCounts& counts, Side victim) {
    for (std::size_t slot = 0; slot < m_chess.size(); ++slot) {
        const PieceCode piece = pieceCode(victim, PIECE_KINDS[slot]);
        if (const auto count = counts.find(piece); count != counts.end()) {
            m_chess[slot].show(piece, count->second);
        } else {
            log::debug("room: no count for the piece code {}", toInt(piece));
        }
    }
}

void SeatPanel::clearDiechess() {
    for (const CapturedMark& mark : m_chess) mark.hide();
}

void SeatPanel::CapturedMark::show(PieceCode piece, int count) const {
    // A count of 0 or 6 hides the mark, 1 shows the piece alone, and 3 adds the badge `num_3.png`.
    if (count < 1 || count > MOST_OF_A_KIND) return hide();
    pc->setFile(piece_resource_id(piece).value() + "_dead.png");
    pc->setVisible(true);
    if (count > 1) num->setFile(fmt::format("drawable/num_{}.png", count));
    num->setVisible(count > 1);
}

void SeatPanel::CapturedMark::hide() const {
    pc->setVisible(false);
    num->setVisible(false);
}

}  // namespace xq
