/*
 * Shows wrapped text in a box and adds a scroller and a bar only when the text is taller. Each new
 * text or size goes through render() to fitInto(), which drops the old scroller, puts the text
 * back at the top and decides afresh. Touches on the text drive the scroller, whose reports move
 * the drawing and the bar.
 */
#include "ui/text_view.h"

namespace xq {
namespace {

constexpr double BAR_WIDTH = 5;

TextStyle multiLine(TextStyle style) {
    style.lines = kTextMultiLines;
    return style;
}

}  // namespace

TextView::TextView(std::string_view text, Size box, TextStyle style)
    : m_str(text.empty() ? " " : text),
      m_res(std::make_shared<ResText>(toDisplayText(text), box, multiLine(std::move(style)))),
      m_drawing(emplaceChild<DrawingImage>(m_res)) {
    fitInto(box);
}

void TextView::setText(std::optional<std::string_view> text, const TextChange& change) {
    m_str = text.value_or("");
    render({change.width.value_or(width()), change.height.value_or(height())}, change.color);
}

void TextView::setPos(Point pos) {
    Node::setPos(pos);
    // The clip is made from the box's rectangle, position included, so it has to be renewed after
    // a move.
    if (height() > 0) setClip(getRect());
}

void TextView::setSize(Size box) {
    // An unchanged size returns early and so keeps the scroll position.
    if (box != getRect().size()) render(box, std::nullopt);
}

void TextView::setVisible(bool visible) {
    Node::setVisible(visible);
    if (!visible && m_scrollBar) m_scrollBar->setVisibleImmediately(false);
}

void TextView::scrollTo(double offset) {
    if (m_scroller) m_scroller->setOffset(offset);
    // Setting the offset reports nothing, so the report is made here. Its moving status keeps the
    // bar from fading.
    onScroll({kScrollerStatusMoving, 0, offset});
}

void TextView::onTextTouch(const TouchEvent& touch) {
    if (m_scroller) m_scroller->onEventTouch(touch);
}

void TextView::listenToText() {
    m_drawing.setEventTouch({this, &TextView::onTextTouch});
}

void TextView::render(Size box, std::optional<Color> color) {
    if (!isAlive()) return;
    m_res->setText(toDisplayText(m_str), box, color);
    m_drawing.setSize(m_res->getSize());
    fitInto(box);
}

void TextView::fitInto(Size box) {
    // The virtual setSize() would call render() and come back here without end.
    Node::setSize(box);
    removeScroller();
    if (box.height <= 0) return;
    setClip(getRect());
    if (box.height < m_drawing.height()) createScroller();
}

void TextView::createScroller() {
    m_scroller = own<Scroller>(height(), m_drawing.height());
    m_scroller->setScrollCallback({this, &TextView::onScroll});
    m_scrollBar =
        &emplaceChild<ScrollBar>(Point{width() - BAR_WIDTH, 0}, BAR_WIDTH, height(), m_drawing.height());
    m_scrollBar->forceUpdate();
    // Has to follow forceUpdate(), which places the bar for offset 0 but also shows it.
    m_scrollBar->setVisibleImmediately(false);
    listenToText();
}

void TextView::removeScroller() {
    m_drawing.setY(0);
    m_scroller.reset();
    if (m_scrollBar) m_scrollBar->retire();
}

void TextView::onScroll(const Scroller::Report& report) {
    m_drawing.setY(report.offset);
    if (m_scrollBar) m_scrollBar->follow(report);
}

}  // namespace xq
