#pragma once

#include <string_view>

#include "core/event.h"
#include "ui/scroll_box.h"

namespace xq {

/// Stacks its children from the top down, and scrolls them by drag and by the keys that its owner hands on.
class ScrollView : public ScrollBox {
public:
    static constexpr double KEY_STEP = 50;

    explicit ScrollView(Rect box = {0, 0, 1, 1});

    /// These act on the content. A child's height is read when it is added; removing one leaves a gap.
    void addChild(Owned<DrawingBase> child) override;
    Owned<DrawingBase> removeChild(DrawingBase& child) override;
    void removeAllChildren() override;
    DrawingBase* getChildByName(std::string_view name) const override;

    /// UP and DOWN scroll one step. True for UP at the top: the signal to move the focus away.
    bool onKeyDown(KeyAction key);
    /// The offset in whole key steps: 0 at the top, and negative below it.
    double currentHight() const { return m_currentHight; }

protected:
    /// Gives a new child its position; `stackHeight` is the content's height so far.
    virtual void place(DrawingBase& child, double stackHeight);

private:
    void onScroll(const Scroller::Report& report) override;
    void stepBy(double distance);

    Node& m_mainNode;
    double m_nodeH = 0;
    double m_currentHight = 0;
};

/// A scroll view whose children keep their positions. It widens to hold them.
class ScrollViewEx : public ScrollView {
public:
    using ScrollView::ScrollView;

private:
    void place(DrawingBase& child, double stackHeight) override;
};

}  // namespace xq
