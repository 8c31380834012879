#pragma once

#include <optional>
#include <string_view>

#include "ui/image.h"
#include "ui/node.h"

namespace xq {

/// A value from 0 to 1, at first 1, with a knob to drag.
class Slider : public Node {
public:
    static constexpr std::string_view s_imageBgName = "ui/sliderBg.png";
    static constexpr std::string_view s_imageFgName = "ui/sliderFg.png";
    static constexpr std::string_view s_imageButtonName = "ui/sliderBtn.png";

    /// For the sliders that are made from now on.
    static void changeDefaultImages(std::string_view bg = s_imageBgName, std::string_view fg = s_imageFgName,
                                    std::string_view button = s_imageButtonName);

    /// Without a width the track is as wide as its picture.
    explicit Slider(Point pos = {}, double trackWidth = 0);

    /// Clamps the value, and does not report it.
    void setProgress(double value);
    double getProgress() const { return m_progress; }

    /// Called with the value at every step of a drag.
    void setOnChange(Callback<void(double)> listener) { m_cbFunc = std::move(listener); }

    Image& getKnob() const { return m_button; }

    /// Greys the slider, as a disabled button is greyed, while what it sets is switched off. It still moves.
    void setDimmed(bool dimmed);

private:
    Image& addBar(std::string_view file, double trackWidth);
    void onKnobTouch(const TouchEvent& touch);

    Image& m_bg;
    Image& m_fg;
    Image& m_button;
    double m_progress = 1;
    std::optional<double> m_dragingX;
    bool m_dimmed = false;
    Callback<void(double)> m_cbFunc;
};

}  // namespace xq
