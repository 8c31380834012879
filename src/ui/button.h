#pragma once

#include <optional>

#include "ui/image.h"

namespace xq {

/// The sound of a control that was touched.
void playClickSound();

/// A picture that darkens while it is pressed or disabled.
class Button : public Image {
public:
    /// A release this far above or below the press was a scroll, and is no click.
    static constexpr double s_maxClickOffset = 10;

    explicit Button(const Picture& picture, const ImageOptions& options = {});

    /// The function need not take the touch: `setOnClick({this, &Hall::showHelp})`.
    void setOnClick(GestureHandler onClick) { m_onClickFunc = std::move(onClick); }
    /// Runs the click function as the OK key does: without a sound, and even if the button is disabled.
    void click() const { m_onClickFunc(TouchEvent{}); }

    void setEnable(bool enable);
    bool isEnabled() const { return m_enable; }

    /// A drawing that takes no touches while this button is pressed.
    void setPickView(DrawingBase* view) { m_pickView = view; }

protected:
    /// The touch handler.
    virtual void onClick(const TouchEvent& touch);

private:
    void endPress();

    GestureHandler m_onClickFunc;
    bool m_enable = true;
    std::optional<double> m_startY;
    WeakRef<DrawingBase> m_pickView;
};

/// A button with a second picture for when it is pressed or disabled.
class Button2 : public Images {
public:
    Button2(const Picture& normal, const std::optional<Picture>& pressed, const ImageOptions& options = {});

    void setOnClick(GestureHandler onClick) { m_onClickFunc = std::move(onClick); }
    void setEnable(bool enable);
    bool isEnabled() const { return m_enable; }

private:
    void onClick(const TouchEvent& touch);

    GestureHandler m_onClickFunc;
    bool m_enable = true;
};

}  // namespace xq
