/*
 * Animates the announcements as a chain of phases: fade in, unroll, stay open, roll up, fade out,
 * closed. One timer drives it all, with a single shot for a fade and a call each tick for a roll.
 * `m_curHeight` is the visible height of the paper, from which the stick is placed and the paper
 * and writing are clipped. `play` and `close` start the two halves of the chain and refuse to
 * break into a moving one, whereas `deleteAll` cuts it off at any point.
 */
#include "screens/hall/gong_gao_scroll.h"

#include <algorithm>

#include "base/game_config.h"
#include "ui/button.h"
#include "ui/text_view.h"

namespace xq {
namespace {

namespace ResImg {
constexpr std::string_view half_blank = "drawable/transparent_blank.png";
constexpr std::string_view notice_close = "drawable/notice_close_btn.png";
constexpr std::string_view notice_view = "drawable/notice_view.png";
constexpr std::string_view notice_stick = "drawable/notice_stick.png";
}  // namespace ResImg

namespace AnimCoord {
// Undoes the offset of 115 that the hall gives to `play`, so that the backdrop starts at the
// screen's left edge. The two must change together.
constexpr Rect backdrop{-115, 0, DESIGN_WIDTH, DESIGN_HEIGHT};
constexpr Rect noticeCloseImg{-30, 0, 131, 263};
constexpr Rect noticeMainImg{0, 0, 1692, 875};
constexpr Rect noticeBottomImg{2, 0, 1725, 84};
// Ends above the stick, so that every line of a long text can be scrolled onto the paper.
constexpr Rect noticeMainTx{120, 240, 1500, 560};
constexpr Rect noticeTitle{775, 100, 200, 100};
}  // namespace AnimCoord

constexpr double beginHeight = 60;
constexpr double diffHeight = 35;  // how much of the paper the stick covers
// 875 - 35 = 840. The paper stops growing at the first height that reaches this.
constexpr double FULL_HEIGHT = AnimCoord::noticeMainImg.height - diffHeight;
constexpr double ROLLED_HEIGHT = 8;
constexpr double FIRST_STRIDE = 10;
constexpr double acceleration = 1;

constexpr int titleSize = 50;
constexpr int contentSize = 24;
constexpr int FADE_SLOT = 1;

TextStyle writing(int fontSize) {
    return {.align = kTextAlignTopLeft, .fontSize = fontSize, .color = {41, 36, 33}};
}

template <class Kind>
Kind& addPicture(DrawingBase& parent, std::string_view file, Rect rect) {
    Kind& picture = parent.emplaceChild<Kind>(file);
    picture.setPos(rect.origin());
    picture.setSize(rect.size());
    return picture;
}

}  // namespace

GongGaoScroll::GongGaoScroll()
    : m_mainImg(addPicture<Image>(*this, ResImg::notice_view, AnimCoord::noticeMainImg)),
      m_closeBtn(addPicture<Button>(*this, ResImg::notice_close, AnimCoord::noticeCloseImg)),
      m_bottomImg(addPicture<Image>(*this, ResImg::notice_stick, AnimCoord::noticeBottomImg)),
      m_noticeContent(emplaceChild<TextView>("", AnimCoord::noticeMainTx.size(), writing(contentSize))),
      m_noticeTitle(emplaceChild<Text>("游戏公告", AnimCoord::noticeTitle.size(), writing(titleSize))) {
    // Dims the screen and swallows its touches.
    Image& bg = addPicture<Image>(*this, ResImg::half_blank, AnimCoord::backdrop);
    // The backdrop is added last, so its level has to put it beneath the other children.
    bg.setLevel(-1);
    bg.setEventTouch({this, [] {}});

    m_noticeContent.setPos(AnimCoord::noticeMainTx.origin());
    m_noticeTitle.setPos(AnimCoord::noticeTitle.origin());
    m_closeBtn.setName("notice_close_btn");
    m_closeBtn.setOnClick({this, &GongGaoScroll::onCloseClick});
    m_closeBtn.setTipOffset(110, 100);
    // Brings a new scroll into the same hidden state as one that has closed.
    deleteAll();
}

void GongGaoScroll::play(std::string_view text, Point pos, Callback<void()> onClosed) {
    // An open scroll may start over with a new text. Its earlier `onClosed` is then replaced
    // without having run.
    if (m_phase != Phase::Closed && m_phase != Phase::Open) return;
    m_keys.on();
    m_onClosed = std::move(onClosed);
    m_noticeContent.setText(text);
    setPos(pos);
    setVisible(true);

    m_curHeight = beginHeight;
    // The stick starts at 60 - 35 = 25, over the lower edge of the first strip of paper.
    placeStick(m_curHeight - diffHeight);
    clipPaper();
    showWriting(false);
    fade(Phase::FadingIn, {0.1, 1}, 200ms);
}

void GongGaoScroll::close() {
    // Also keeps a second call from starting the roll again halfway.
    if (!isFullyOpen()) return;
    m_keys.off();
    roll(Phase::RollingUp);
}

void GongGaoScroll::deleteAll() {
    m_phase = Phase::Closed;
    m_keys.off();
    m_timer.stop();
    stopFade();
    m_mainImg.setVisible(false);
    setVisible(false);
}

bool GongGaoScroll::isOpened() const {
    return m_phase == Phase::FadingIn || m_phase == Phase::Unrolling || m_phase == Phase::Open;
}

void GongGaoScroll::takeFocus() {
    m_closeBtn.setFocus(true);
}

void GongGaoScroll::onKeyDown(KeyAction key) {
    if (key != OK_KEY && key != BACK_KEY) return;
    // This comes before the listener, which asks whether the scroll is still fully open to decide
    // where the pointer goes.
    onCloseClick();
    m_closeListener();
}

void GongGaoScroll::onCloseClick() {
    if (!isFullyOpen()) return;
    m_closeBtn.setFocus(false);
    close();
}

// The stick and its tag fade in before the paper moves, and out after it.

void GongGaoScroll::fade(Phase phase, Sweep alpha, Millis duration) {
    m_phase = phase;
    m_closeBtn.addPropTransparency(FADE_SLOT, {kAnimNormal, duration}, alpha);
    m_bottomImg.addPropTransparency(FADE_SLOT, {kAnimNormal, duration}, alpha);
    m_timer.once(duration, {this, &GongGaoScroll::onAlpha});
}

void GongGaoScroll::stopFade() {
    m_closeBtn.removeProp(FADE_SLOT);
    m_bottomImg.removeProp(FADE_SLOT);
}

void GongGaoScroll::onAlpha() {
    if (m_phase == Phase::FadingIn) {
        stopFade();
        roll(Phase::Unrolling);
    } else {
        // Must come before the callback: run afterwards, it would hide a scroll that the callback
        // had just opened again.
        deleteAll();
        m_onClosed();
    }
}

// The paper moves by one stride a tick, each longer than the last.

void GongGaoScroll::roll(Phase phase) {
    m_phase = phase;
    // Both directions begin with the shortest stride.
    m_frame = 0;
    m_timer.eachTick(
        {this, phase == Phase::Unrolling ? &GongGaoScroll::unrollStep : &GongGaoScroll::rollUpStep});
}

void GongGaoScroll::unrollStep() {
    m_mainImg.setVisible(true);
    // From 60, the strides of 10, 10.5, 11 and so on reach 850 after 40 ticks. The next tick finds
    // the height past 840 and opens the scroll.
    if (m_curHeight < FULL_HEIGHT) {
        placeStick(m_curHeight);
        m_curHeight += nextStride();
        clipPaper();
    } else {
        m_timer.stop();
        // The phase changes before the listener runs, because the hall's listener gives the
        // pointer to the tag only if the scroll is fully open.
        m_phase = Phase::Open;
        showWriting(true);
        m_onUnrolled();
    }
}

void GongGaoScroll::rollUpStep() {
    if (m_curHeight > ROLLED_HEIGHT) {
        placeStick(m_curHeight - diffHeight);
        // From 850, 41 strides leave 30, and the next one, of 30.5, would go below zero.
        m_curHeight = std::max(m_curHeight - nextStride(), 0.0);
        clipPaper();
    } else {
        m_mainImg.setVisible(false);
        showWriting(false);
        fade(Phase::FadingOut, {1, 0}, 300ms);
    }
}

double GongGaoScroll::nextStride() {
    // `acceleration` is a double, so the division keeps halves: frame 0 gives 10, frame 1 gives
    // 10.5, frame 2 gives 11.
    return FIRST_STRIDE + acceleration * m_frame++ / 2;
}

void GongGaoScroll::placeStick(double y) {
    m_bottomImg.setY(y);
    m_closeBtn.setY(y);
}

/// The writing ends where the paper does.
void GongGaoScroll::clipPaper() {
    const auto clip = [this](DrawingBase& drawing, Rect rect) {
        // What is left of the drawing above the paper's edge. For the text, which starts at 240, a
        // height of 60 gives 0, 500 gives 260, and 850 gives the full 560.
        rect.height = std::clamp(m_curHeight - rect.y, 0.0, rect.height);
        drawing.setClip(rect);
    };
    clip(m_mainImg, AnimCoord::noticeMainImg);
    clip(m_noticeContent, AnimCoord::noticeMainTx);
    clip(m_noticeTitle, AnimCoord::noticeTitle);
}

void GongGaoScroll::showWriting(bool visible) {
    m_noticeContent.setVisible(visible);
    m_noticeTitle.setVisible(visible);
}

}  // namespace xq
