#pragma once

#include <string_view>

#include "core/event_dispatcher.h"
#include "core/timer.h"
#include "ui/node.h"

namespace xq {

class Button;
class Image;
class Text;
class TextView;

/// The announcements, on a scroll that unrolls over the screen and keeps all touches from it. OK, BACK or
/// the tag on its stick rolls it up again.
class GongGaoScroll : public Node {
public:
    GongGaoScroll();

    /// Opens, or opens anew; does nothing while the scroll is moving. `onClosed` runs once it has faded away.
    void play(std::string_view text, Point pos, Callback<void()> onClosed);
    /// Rolls up a scroll that is fully open, and leaves the pointer alone.
    void close();
    /// Takes the scroll off the screen at once, and tells nobody.
    void deleteAll();

    /// From `play` until it begins to roll up.
    bool isOpened() const;
    bool isFullyOpen() const { return m_phase == Phase::Open; }
    /// Puts the pointer on the tag.
    void takeFocus();

    /// Runs when the scroll has become fully open: the moment to give it the pointer.
    void setUnrolledListener(Callback<void()> listener) { m_onUnrolled = std::move(listener); }
    /// Runs after every OK and BACK, also those that come too early to close anything.
    void setDialogCloseListener(Callback<void()> listener) { m_closeListener = std::move(listener); }

private:
    enum class Phase { Closed, FadingIn, Unrolling, Open, RollingUp, FadingOut };

    void onKeyDown(KeyAction key);
    void onCloseClick();

    void fade(Phase phase, Sweep alpha, Millis duration);
    void stopFade();
    void onAlpha();

    void roll(Phase phase);
    void unrollStep();
    void rollUpStep();
    double nextStride();
    void placeStick(double y);
    void clipPaper();
    void showWriting(bool visible);

    Image& m_mainImg;
    Button& m_closeBtn;
    Image& m_bottomImg;
    TextView& m_noticeContent;
    Text& m_noticeTitle;

    Phase m_phase = Phase::Closed;
    double m_curHeight = 0;
    int m_frame = 0;
    Timer m_timer;
    Registration m_keys{Event::KeyDown, {this, &GongGaoScroll::onKeyDown}};
    Callback<void()> m_onUnrolled;
    Callback<void()> m_closeListener;
    Callback<void()> m_onClosed;
};

}  // namespace xq
