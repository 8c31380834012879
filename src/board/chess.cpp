/*
 * Draws one piece as a disc with its art on top, and handles its selected look, its slide and its
 * dragging. Scaling and sliding are effects in slots of their own, so either can end without
 * disturbing the other. A slide leaves the sprite's real position alone, and that position is
 * already the destination.
 */
#include "board/chess.h"

#include <utility>

#include "ui/image.h"

namespace xq {
namespace {

constexpr int SCALE_SLOT = 1000;
constexpr int SLIDE_SLOT = 10;
constexpr double SELECTED_SCALE = 1.2;

}  // namespace

Chess::Chess(PieceId pc, double chessSize)
    : m_pc(pc),
      m_imgbg(emplaceChild<Images>(std::vector<Picture>{"drawable/chess_bg.png", "drawable/selected.png"})) {
    m_imgbg.setSize(chessSize, chessSize);
    if (const std::optional<std::string> art = drawable_resource_id(pc)) {
        emplaceChild<Image>(*art + ".png").setSize(chessSize, chessSize);
    }
    setSize(chessSize, chessSize);
    updateLevel();
}

void Chess::setScale(double scale) {
    // The exchange stores the new state and yields the old one, so an earlier scale is removed
    // before another is added.
    if (std::exchange(m_scaled, scale != 1)) removeProp(SCALE_SLOT);
    if (m_scaled) addPropScaleSolid(SCALE_SLOT, scale, scale, {kCenterDrawing});
}

void Chess::setSelected(bool selected) {
    m_selected = selected;
    m_imgbg.setImageIndex(selected ? 1 : 0);
    setScale(selected ? SELECTED_SCALE : 1);
    updateLevel();
}

void Chess::setMove(Point from, Callback<void()> onArrival) {
    cancelMove();
    // The slide runs from this offset to 0. Coming from x = 100 to x = 308, it starts at -208.
    const Point offset = from - getPos();
    const auto [animX, animY] =
        addPropTranslate(SLIDE_SLOT, {.duration = SLIDE_TIME}, Sweep{offset.x, 0}, Sweep{offset.y, 0});
    if (!animY) return;  // the sprite has been retired

    // Only one of the two axes reports its end, so moveEnd runs once for a slide.
    animY->setEvent({this, &Chess::moveEnd});
    m_onArrival = std::move(onArrival);
    m_sliding = true;
    updateLevel();
}

void Chess::moveEnd() {
    // Copied because cancelMove empties the member. The call comes last, when the slide is fully
    // over, so it may start another.
    const Callback<void()> onArrival = m_onArrival;
    cancelMove();
    onArrival();
}

void Chess::cancelMove() {
    if (!std::exchange(m_sliding, false)) return;
    removeProp(SLIDE_SLOT);
    m_onArrival = {};
    updateLevel();
}

void Chess::updateLevel() {
    // A selected piece stays on top when its slide ends, and a sliding one when it is deselected.
    setLevel(m_selected || m_sliding ? CHESS_SELECTED_LEVEL : CHESS_LEVEL);
}

void Chess::onTouch(const TouchEvent& touch) {
    const bool follows = touch.action == kFingerMove && m_finger;
    if (follows) setPos(getPos() + touch.point() - *m_finger);
    // Whatever is neither a down nor a followed move lets go, so later moves are ignored until the
    // next down.
    m_finger = follows || touch.action == kFingerDown ? std::optional(touch.point()) : std::nullopt;
}

}  // namespace xq
