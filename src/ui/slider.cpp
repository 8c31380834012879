/*
 * Draws a value as a knob on a track, with a second bar clipped to the part left of the knob's
 * centre. Dragging the knob turns finger movement into a change of the value, and setProgress()
 * places the parts for drags and callers alike. Only a drag calls the listener.
 */
#include "ui/slider.h"

#include <algorithm>

#include "base/app_run.h"

namespace xq {
namespace {

constexpr NineGrid BAR_GRID{32, 32, 8, 8};

struct SliderDefaults {
    std::string bg{Slider::s_imageBgName};
    std::string fg{Slider::s_imageFgName};
    std::string button{Slider::s_imageButtonName};
};

SliderDefaults& defaults() {
    return AppRun::local<SliderDefaults>();
}

}  // namespace

void Slider::changeDefaultImages(std::string_view bg, std::string_view fg, std::string_view button) {
    defaults() = {std::string(bg), std::string(fg), std::string(button)};
}

Slider::Slider(Point pos, double trackWidth)
    : m_bg(addBar(defaults().bg, trackWidth)),
      m_fg(addBar(defaults().fg, m_bg.width())),
      m_button(emplaceChild<Image>(defaults().button)) {
    setPos(pos);
    setSize(m_bg.getSize());
    m_button.setY((m_bg.height() - m_button.height()) / 2);
    m_button.setEventTouch({this, &Slider::onKnobTouch});
    setProgress(1);
}

void Slider::setProgress(double value) {
    // Written so that NaN, for which the comparison is false, becomes 0.
    m_progress = value > 0 ? std::min(value, 1.0) : 0;
    // At 0.25 on a track of 200 the filled part is 50; a knob 40 wide then starts at 30, with its
    // centre on 50.
    const double filled = m_progress * m_bg.width();
    m_button.setX(filled - m_button.width() / 2);
    m_fg.setClip({0, 0, filled, m_button.height()});
}

void Slider::setDimmed(bool dimmed) {
    // Remembered because the knob turns grey while pressed and has to get the right colour back on
    // release.
    m_dimmed = dimmed;
    for (Image* part : {&m_bg, &m_fg, &m_button}) part->setColor(dimmed ? kGrey : kWhite);
}

Image& Slider::addBar(std::string_view file, double trackWidth) {
    Image& bar = emplaceChild<Image>(file, ImageOptions{.grid = BAR_GRID});
    if (trackWidth > 0) bar.setWidth(trackWidth);
    return bar;
}

void Slider::onKnobTouch(const TouchEvent& touch) {
    if (touch.action == kFingerDown) {
        m_dragingX = touch.x;
        m_button.setColor(kGrey);
        return;
    }
    if (!m_dragingX) return;

    // Ten pixels on a track of 200 add 0.05.
    setProgress(m_progress + (touch.x - *m_dragingX) / m_bg.width());
    m_dragingX = touch.x;
    if (touch.action != kFingerMove) m_button.setColor(m_dimmed ? kGrey : kWhite);
    m_cbFunc(m_progress);
}

}  // namespace xq
