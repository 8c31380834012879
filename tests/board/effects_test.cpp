/*
 * Tests the board's picture effects: their frames, sounds, length and end callback, and what
 * happens when they are restarted, unloaded or lose their root. The effects are played through
 * static functions under a root that the fixture puts on the screen. Time passes only by ticks, so
 * durations can be checked exactly, and ends counts the callbacks. The last test drags a piece
 * sprite.
 */
#include "board/effects.h"

#include <fmt/core.h>

#include "board/board_fixture.h"

namespace xq::test {
namespace {

class EffectsTest : public EngineTest {
protected:
    EffectsTest() { root->addToRoot(); }

    Owned<DrawingEmpty> root = makeOwned<DrawingEmpty>();
    int ends = 0;
    Callback<void()> onEnd{&owner, [this] { ++ends; }};
};

TEST_F(EffectsTest, EachShowsItsPicturesInOrderWithItsSound) {
    struct Case {
        void (*play)(DrawingBase*, Callback<void()>);
        std::string_view stem;
        int count;
        std::vector<std::string> sounds;
    };
    const std::vector<Case> cases = {
        {AnimCheck::play, "anim_check", 12, {}},
        {AnimJam::play, "anim_stuck", 12, {"audio_move_jam"}},
        {AnimKill::play, "anim_kill", 14, {"audio_move_kill"}},
        {AnimTimeout::play, "anim_timeout", 10, {"audio_move_timeout"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.stem);
        ends = 0;
        each.play(root.get(), onEnd);
        EXPECT_EQ(takeSounds(), each.sounds);
        EXPECT_EQ(seenPictures().at(0).rect, (Rect{659, 219, 644, 644}));

        std::vector<std::string> seen;
        std::chrono::milliseconds time{};
        // Looks at the picture before each tick and notes it only when it changes. The two-second
        // cap stops the loop if the callback never comes.
        for (; ends == 0 && time < 2s; time += TICK, tick()) {
            if (seen.empty() || seen.back() != pictures().at(0)) seen.push_back(pictures().at(0));
        }
        // Each picture lasts 100 ms, so 12 of them take 1200 ms.
        EXPECT_EQ(time, each.count * 100ms);
        EXPECT_THAT(pictures(), IsEmpty());

        std::vector<std::string> expected;
        for (int n = 1; n <= each.count; ++n)
            expected.push_back(fmt::format("drawable/{}_{}.png", each.stem, n));
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(EffectsTest, PlayingAgainStartsOverAndDropsTheEarlierCallback) {
    AnimCapture::play(root.get(), {600, 500}, {&owner, [] { ADD_FAILURE() << "called back"; }});
    advance(300ms);
    AnimCapture::play(root.get(), {800, 700}, onEnd);
    EXPECT_THAT(pictures(), ElementsAre("drawable/animate_eatchess_1.png"));
    EXPECT_EQ(seenPictures().at(0).rect.origin(), (Point{786.5, 404}));
    // By now 675 ms have passed since the first start but only 375 since the second, and the
    // effect must still be running.
    advance(375ms);
    EXPECT_EQ(ends, 0);
    advance(1s);
    EXPECT_EQ(ends, 1);
}

TEST_F(EffectsTest, UnloadingEndsOneEffectSilently) {
    // Without a parent nothing plays: there is no sound, and the callback is not made later
    // either.
    AnimKill::play(nullptr, onEnd);
    AnimJam::deleteAll();
    EXPECT_THAT(takeSounds(), IsEmpty());

    AnimCheck::play(root.get());
    AnimKill::play(root.get(), onEnd);
    AnimKill::deleteAll();
    EXPECT_THAT(pictures(), ElementsAre("drawable/anim_check_1.png"));
    advance(2s);
    EXPECT_EQ(ends, 0);
}

TEST_F(EffectsTest, PlaysUnderTheNextRootEvenIfItWasNotUnloaded) {
    AnimCheck::play(root.get());
    // The old root goes with the effect still under it, so the next play must not rely on the
    // earlier picture.
    root = makeOwned<DrawingEmpty>();
    root->addToRoot();
    AnimCheck::play(root.get());
    EXPECT_THAT(pictures(), ElementsAre("drawable/anim_check_1.png"));
}

TEST_F(EffectsTest, ASpriteCanFollowAFingerItself) {
    Chess& sprite = root->emplaceChild<Chess>(PieceId{7}, 104);
    EXPECT_THAT(pictures(), ElementsAre("drawable/chess_bg.png")) << "a number without art";

    sprite.setEventTouch({&sprite, &Chess::onTouch});
    drag({50, 50}, {250, 130});
    // The drag moved the sprite by (200, 80) and is over, so a stray move event must leave it
    // there.
    sprite.onTouch({.action = kFingerMove, .x = 900});
    EXPECT_EQ(sprite.getPos(), (Point{200, 80}));
}

}  // namespace
}  // namespace xq::test
