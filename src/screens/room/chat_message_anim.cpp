#include "screens/room/chat_message_anim.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/game_config.h"
#include "core/timer.h"
#include "ui/image.h"
#include "ui/text_view.h"

namespace xq {
namespace {

struct Placement {
    Point picture;
    NineGrid grid;
    Point text;
};

// The players' bubbles begin right of the name under the portrait, which stays readable.
constexpr std::array<Placement, 3> chatMsg{{
    {.picture = {270, 750}, .grid = {46, 16}, .text = {290, 755}},
    {.picture = {270, 240}, .grid = {46, 16}, .text = {290, 260}},
    {.picture = {825, 0}, .grid = {16, 16}, .text = {845, 20}},
}};
constexpr Size PICTURE_SIZE{460, 150};
constexpr Size TEXT_AREA{440, 130};
constexpr int fontSize = 36;

constexpr Millis stopms = 1500ms;
constexpr Millis FADE = 600ms;
constexpr Millis FADE_AFTER_SCROLLING = 1000ms;
constexpr int FADE_SLOT = 0;

// A long text moves up by the height of its area, in steps.
constexpr Millis SCROLL_PERIOD = 30ms;
constexpr int SCROLL_START = 6;
constexpr int SCROLL_STEPS = 13;
constexpr int SCROLL_FADE = 50;

}  // namespace

/// One showing of a bubble, which retires itself at the end.
class ChatMessageAnim::Bubble : public Node {
public:
    Bubble(Speaker speaker, std::string_view str) : Bubble(speaker, chatMsg.at(speaker - 1), str) {}

private:
    Bubble(Speaker speaker, const Placement& placement, std::string_view str)
        : m_chatBG(emplaceChild<Image>(fmt::format("drawable/chat_show_bg_{}.png", static_cast<int>(speaker)),
                                       ImageOptions{.grid = placement.grid})),
          m_chatText(
              emplaceChild<TextView>(str, TEXT_AREA, TextStyle{.fontSize = fontSize, .color = kWhite})) {
        setLevel(TIPS_VISIBLE_LEVEL);
        m_chatBG.setPos(placement.picture);
        m_chatBG.setSize(PICTURE_SIZE);
        // A short text stands in the middle of the bubble; a long one starts at the top of its area.
        const double centred = m_chatBG.getRect().center().y - m_chatText.getSize().height / 2;
        m_chatText.setPos(placement.text.x, std::max(placement.text.y, centred));
        // Bubbles lie over the board, whose pieces must stay within reach.
        m_chatText.getTextDrawing().setPickable(false);
        m_timer.once(stopms, {this, &Bubble::onStopTimer});
    }

    void onStopTimer() {
        const double height = m_chatText.getSize().height;
        if (height < TEXT_AREA.height) {
            fadeOut(FADE);
        } else if (height > TEXT_AREA.height) {
            m_timer.every(SCROLL_PERIOD, {this, &Bubble::onTita});
        } else {
            retire();
        }
    }

    void onTita(int period) {
        if (const int step = period - SCROLL_START; step >= 0 && step <= SCROLL_STEPS) {
            m_chatText.scrollTo(-step * TEXT_AREA.height / SCROLL_STEPS);
            if (ScrollBar* bar = m_chatText.getScrollBar()) bar->setVisibleImmediately(false);
        } else if (period >= SCROLL_FADE) {
            fadeOut(FADE_AFTER_SCROLLING);
        }
    }

    void fadeOut(Millis time) {
        addPropTransparency(FADE_SLOT, {.duration = time}, {1, 0});
        m_timer.once(time, {this, [this] { retire(); }});
    }

    Image& m_chatBG;
    TextView& m_chatText;
    Timer m_timer;
};

void ChatMessageAnim::play(Speaker userIndex, std::string_view str) {
    if (userIndex < PLAYER || userIndex > SYSTEM) return;
    WeakRef<DrawingBase>& bubble = m_bubbles[userIndex - 1];
    if (bubble) bubble->retire();
    bubble = &m_root.emplaceChild<Bubble>(userIndex, str);
    // It tells why a game ended, which the account would dim.
    if (userIndex == SYSTEM) bubble->drawAtRoot();
}

void ChatMessageAnim::deleteAll() {
    for (const auto& bubble : m_bubbles) {
        if (bubble) bubble->retire();
    }
}

}  // namespace xq
