/*
 * Checks fades, a transparency property and a shake against two pictures that the fixture's
 * constructor puts on the screen. The tests start an effect, step time with advance() and read
 * back alpha or rectangle. The counts kept by System show whether an effect has cleaned up after
 * itself.
 */
#include "ui/effects.h"

#include "core/system.h"
#include "ui_test.h"

namespace xq::test {
namespace {

class EffectTest : public UiTest {
protected:
    EffectTest() {
        build({layout::image("a", BUTTON_PICTURE).at(100, 100),
               layout::image("b", BUTTON_PICTURE).at(600, 100)});
    }

    double alphaOf(std::string_view name) { return findNamed(name).value().alpha; }
};

TEST_F(EffectTest, OneFadeRunsAtATimeAndTakesItselfOff) {
    FadeAnim::play({&scene->get("a"), &scene->get("b")});
    advance(250ms);
    EXPECT_NEAR(alphaOf("b"), 0.5, 0.06);

    // Starting this fade ends the group's, so "b" is back at 1. After 150 of 200 ms the way from 1
    // to 0 stands at 0.25; once it is over, "a" shows 1 again, not the 0 it faded to.
    FadeAnim::play(scene->get("a"), 1, 0, 200ms);
    advance(150ms);
    EXPECT_NEAR(alphaOf("a"), 0.25, 0.13);
    EXPECT_EQ(alphaOf("b"), 1);
    advance(100ms);
    EXPECT_EQ(alphaOf("a"), 1);
    EXPECT_EQ(System::getAnimNum() + System::getPropNum(), 0);
}

TEST_F(EffectTest, AFadeOutlivesItsDrawingAndRefusesABadGroup) {
    FadeAnim::play(scene->get("a"));
    // The null member stops the whole group, and the fade begun just before is gone too.
    FadeAnim::play({&scene->get("b"), nullptr});
    EXPECT_EQ(System::getAnimNum(), 0);

    FadeAnim::play(scene->get("a"));
    scene.reset();
    advance(1s);
    EXPECT_EQ(System::getAnimNum(), 0);
}

TEST_F(EffectTest, APropertyComesOffOneDrawingOfItsGroup) {
    AnimDouble half(kAnimLoop, 0.5, 0.5, 1s);
    const PropTransparency prop(&half);
    for (const auto* name : {"a", "b"}) scene->get(name).addProp(prop, 1);
    FadeAnim::removeProp(&scene->get("a"), &prop);
    FadeAnim::removeProp(&scene->get("b"), nullptr);
    FadeAnim::removeProp(nullptr, &prop);
    EXPECT_EQ(alphaOf("a"), 1);
    EXPECT_EQ(alphaOf("b"), 0.5);
}

TEST_F(EffectTest, AShakeGoesOnUntilItIsStopped) {
    DrawingBase& shaken = scene->get("a");
    const auto atRest = rectOf(shaken);
    NoticeShake::play(shaken);
    advance(4s);
    EXPECT_NE(rectOf(shaken), atRest);
    NoticeShake::deleteAll();
    EXPECT_EQ(rectOf(shaken), atRest);
}

}  // namespace
}  // namespace xq::test
