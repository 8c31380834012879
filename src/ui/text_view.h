#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/node.h"
#include "ui/scroll_bar.h"
#include "ui/scroller.h"
#include "ui/text.h"

namespace xq {

/// UTF-8 wrapped at the width of a box. A box of height 0 grows with the text; any other clips it, and
/// scrolls a taller text by touch. `width()` and `height()` are the box's.
class TextView : public Node {
public:
    TextView(std::string_view text, Size box, TextStyle style = {});

    /// Starts at the top again. No text is the empty one.
    virtual void setText(std::optional<std::string_view> text, const TextChange& change = {});
    const std::string& getText() const { return m_str; }
    Color getTextColor() const { return m_res->getStyle().color; }

    /// The size of the wrapped text, not that of the box.
    Size getSize() const override { return m_res->getSize(); }

    using Node::setPos;
    using Node::setSize;
    void setPos(Point pos) override;
    /// Wraps the text anew.
    void setSize(Size box) override;
    void setVisible(bool visible) override;

    /// Moves the text to `offset`, negative being up, and shows the bar until it is hidden.
    void scrollTo(double offset);

    /// Null while the text fits.
    ScrollBar* getScrollBar() const { return m_scrollBar.get(); }
    DrawingImage& getTextDrawing() const { return m_drawing; }

protected:
    /// The handler of touches on the text.
    virtual void onTextTouch(const TouchEvent& touch);
    void listenToText();

private:
    void render(Size box, std::optional<Color> color);
    void fitInto(Size box);
    void createScroller();
    void removeScroller();
    void onScroll(const Scroller::Report& report);

    std::string m_str;
    std::shared_ptr<ResText> m_res;
    DrawingImage& m_drawing;
    Owned<Scroller> m_scroller;
    WeakRef<ScrollBar> m_scrollBar;
};

}  // namespace xq
