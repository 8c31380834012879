/*
 * Drives buttons, images, texts, check boxes, radio buttons and sliders through touches and
 * setters. Most tests build a scene, act on it, and compare what is drawn with the callbacks noted
 * in `heard` and the sounds played. The take functions empty their record, so each check covers
 * what happened since the last one. Fixtures build their widget in a member initializer, which
 * runs before the constructor body that attaches the callback.
 */
#include <fmt/core.h>

#include "ui_test.h"

namespace xq::test {
namespace {

using namespace layout;

class ButtonTest : public UiTest {
protected:
    ButtonTest() { ok.setOnClick({&owner, note("click")}); }

    Button& ok = build<Button>(button("ok", BUTTON_PICTURE).at(100, 100).size(400, 100));
};

TEST_F(ButtonTest, ClicksOnAReleaseNearThePress) {
    // The button covers 100 to 500 across and 100 to 200 down. A release 9 below the press clicks
    // and one 10 away vertically does not, though it is still on the button. Sideways, 200 is no
    // obstacle as long as the finger stays on it.
    const std::pair<Point, bool> releases[] = {
        {{110, 159}, true}, {{110, 160}, false}, {{110, 140}, false}, {{310, 150}, true}, {{90, 150}, false}};
    for (const auto& [release, clicks] : releases) {
        pressAndRelease({110, 150}, release);
        EXPECT_EQ(takeHeard().size(), clicks) << release.x << ", " << release.y;
        // The parentheses matter: `clicks` is the number of copies, so false asks for no sound and
        // true for one.
        EXPECT_EQ(takeSounds(), std::vector(clicks, CLICK));
    }
}

TEST_F(ButtonTest, IsGreyWhileAPressStaysOnIt) {
    Node behind;
    // While the press lasts, the pick view must not be pickable, even with the finger off the
    // button at x 50. The cancel gives that back, and does not count as a click although it falls
    // on the button.
    ok.setPickView(&behind);
    const std::tuple<FingerAction, double, Color> steps[] = {{kFingerDown, 110, kGrey},
                                                             {kFingerMove, 50, kWhite},
                                                             {kFingerMove, 120, kGrey},
                                                             {kFingerCancel, 120, kWhite}};
    for (const auto& [action, x, color] : steps) {
        touch(action, {x, 150});
        EXPECT_EQ(ok.getColor(), color);
        EXPECT_EQ(behind.getPickable(), action == kFingerCancel);
    }
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(ButtonTest, IsSilentWhenDisabledOrWithoutAFunction) {
    ok.setEnable(false);
    tap(ok);
    EXPECT_EQ(ok.getColor(), kGrey);
    ok.setEnable(true);
    // An empty function silences the sound as well, not just the callback.
    ok.setOnClick({});
    tap(ok);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(takeSounds(), IsEmpty());
}

TEST_F(ButtonTest, MayBeDestroyedByItsOwnClick) {
    // The scene owns the button, so the button is gone when its callback returns and must not use
    // its own members after the call.
    ok.setOnClick({&owner, [&] { scene.reset(); }});
    tap(ok);
    EXPECT_THAT(pictures(), IsEmpty());
}

class WidgetTest : public UiTest {};

TEST_F(WidgetTest, Button2ShowsItsSecondPictureAndHasNoDistanceTest) {
    auto& two = build<Button2>(button2("two", BUTTON_PICTURE, "drawable/loading.png").size(200, 200));
    two.setOnClick({&owner, note("click")});
    touch(kFingerDown, {10, 10});
    EXPECT_THAT(pictures(), ElementsAre("drawable/loading.png"));
    // This release is 140 below the press and still clicks, where a Button would refuse it from 10
    // on.
    touch(kFingerUp, {10, 150});
    EXPECT_THAT(pictures(), ElementsAre(BUTTON_PICTURE));

    two.setEnable(false);
    tap(two);
    // A disabled Button2 shows its second picture, and an index outside 0 and 1 must leave that as
    // it is.
    for (const int outOfRange : {-1, 2}) two.setImageIndex(outOfRange);
    EXPECT_THAT(pictures(), ElementsAre("drawable/loading.png"));
    EXPECT_THAT(heard, ElementsAre("click"));
}

TEST_F(WidgetTest, AnImageKeepsItsRectangleAndShowsAllOfANewPicture) {
    // "changed" starts with another picture, and "fresh" shows the expected result 200 lower.
    // Comparing both ends and the middle catches a new picture that is still cut to the measures
    // of the old one.
    build({image("changed", "drawable/loading_cancel.png").size(300, 100),
           image("fresh", BUTTON_PICTURE).at(0, 200).size(300, 100)});
    scene->get<Image>("changed").setFile(BUTTON_PICTURE);
    EXPECT_EQ(rectOf(scene->get("changed")), (Rect{0, 0, 300, 100}));
    for (const Point point : {Point{20, 20}, Point{150, 50}, Point{280, 85}}) {
        EXPECT_EQ(pixel(point), pixel(point + Point{0, 200}));
    }
}

TEST_F(WidgetTest, ATextRendersIntoItsLastSizeUnlessGivenAnother) {
    Text label("一二三四");
    const double first = label.width();
    // The one digit keeps the width of the four characters before it, since no size is given.
    label.setText(7);
    EXPECT_EQ(label.getText(), "7");
    EXPECT_EQ(label.width(), first);
    // std::nullopt keeps the string and renders it again with the given width and colour.
    label.setText(std::nullopt, {.width = 300, .color = kWhite});
    EXPECT_EQ(label.getText(), "7");
    EXPECT_EQ(label.width(), 300);
    EXPECT_EQ(label.getTextColor(), kWhite);

    // Built from an empty string, a text holds a space; set to one later, it stays empty but still
    // has a height.
    Text blank("");
    EXPECT_EQ(blank.getText(), " ");
    blank.setText("");
    EXPECT_EQ(blank.getText(), "");
    EXPECT_GT(blank.height(), 0);
}

TEST(WindowsText, IsConvertedOnceHoweverOftenItIsRendered) {
    TestApp app({.platform = kPlatformWin32});
    app.run([] {
        auto& scene = AppRun::emplace<Scene>(view("texts", {text("line", "将军"), editText("edit", "提示")}));
        // Renders the stored string again. Were that string kept in converted form, a second
        // conversion would garble it.
        scene.get<Text>("line").setText(std::nullopt, {.color = kWhite});
        scene.get<EditText>("edit").setText(std::nullopt);
        EXPECT_EQ(scene.get<Text>("line").getText(), "将军");
    });
    EXPECT_THAT(app.texts(), ElementsAre("将军", "提示"));
}

TEST_F(WidgetTest, TextsSurviveAnyBytes) {
    build({text("line"), textView("view").size(300, 100), editText("edit", "提示"),
           editTextView("edits", "提示").size(300, 0)});
    // Covers an empty text, 20,000 characters in one line, a sequence broken off before an invalid
    // byte, and 5,000 line breaks. The explicit length of 3 keeps the zero byte, where a plain
    // literal would end.
    for (const std::string& bad : {std::string(), repeated("长", 20'000), std::string("\xE5\xB0\xFF\x80z"),
                                   std::string("a\0b", 3), repeated("\n", 5'000)}) {
        for (const auto* name : {"line", "edit"})
            scene->get<Text>(name).setText(bad, {.width = 0, .height = 0});
        for (const auto* name : {"view", "edits"}) scene->get<TextView>(name).setText(bad);
        // Setting a text does not show that it can be drawn, so each one is painted as well.
        engine().paint();
        EXPECT_EQ(scene->get<Text>("line").getText(), bad);
    }
    scene->get<TextView>("view").setText("好");
    EXPECT_TRUE(findText("好"));
}

class CheckBoxTest : public UiTest {
protected:
    CheckBoxTest() {
        group.setOnChange(
            {&owner, [&](int index, bool on) { heard.push_back(fmt::format("{} {}", index, on)); }});
    }

    CheckBoxGroup& group = build<CheckBoxGroup>(
        checkBoxGroup("group", {checkBox("a"), checkBox("b").at(200, 0),
                                checkBox("c", {text("label", "音乐").at(100, 0)}).at(400, 0)}));
};

TEST_F(CheckBoxTest, ReportsChangesAndSoundsOnlyForTouches) {
    group.getCheckBox(1)->setState(true);
    // The state is already set, so this must not report again: `heard` holds "1 true" once.
    group.getCheckBox(1)->setState(true);
    EXPECT_THAT(takeSounds(), IsEmpty());
    // The label is a child of "c", and a tap on it switches the box it belongs to.
    tapText("音乐");
    EXPECT_THAT(takeSounds(), ElementsAre(CLICK));
    EXPECT_THAT(pictures(), ElementsAre("ui/checkBox2.png", "ui/checkBox1.png", "ui/checkBox2.png"));

    group.setEnable(false);
    tapNamed("b");
    EXPECT_THAT(heard, ElementsAre("1 true", "3 true"));
    EXPECT_THAT(group.getResult(), ElementsAre(1, 3));
}

TEST_F(CheckBoxTest, ARemovedBoxTogglesAloneAndTheRestMoveUp) {
    group.getCheckBox(3)->setState(true);
    // Indices run from 1 to 3 here, so 0 and 4 are the nearest wrong ones.
    for (const int outOfRange : {0, 4}) EXPECT_FALSE(group.removeCheckBoxByIndex(outOfRange));
    const Owned<CheckBox> loose = group.removeCheckBoxByIndex(1);
    // The removed box still switches, but the group neither reports it nor plays a sound. The
    // third box, switched on earlier, is now number 2.
    tap(*loose);

    EXPECT_TRUE(loose->getState());
    EXPECT_EQ(group.getIndex(*loose), std::nullopt);
    EXPECT_THAT(group.getResult(), ElementsAre(2));
    EXPECT_THAT(heard, ElementsAre("3 true"));
    EXPECT_THAT(takeSounds(), IsEmpty());
}

TEST_F(WidgetTest, ARadioGroupKeepsOneButtonSelected) {
    auto& group = build<RadioButtonGroup>(radioButtonGroup(
        "group", {radioButton("a"), radioButton("b").at(200, 0), radioButton("c").at(400, 0)}));
    group.setOnChange({&owner, [&](int now, std::optional<int> before) {
                           heard.push_back(fmt::format("{} after {}", now, before.value_or(0)));
                       }});
    group.setSelected(1);
    // The second tap finds "b" selected already and reports nothing. Index 4 is out of range and
    // must not clear the selection.
    tapNamed("b");
    tapNamed("b");
    group.setSelected(4);

    EXPECT_THAT(heard, ElementsAre("1 after 0", "2 after 1"));
    EXPECT_THAT(pictures(), ElementsAre("ui/radioButton1.png", "ui/radioButton2.png", "ui/radioButton1.png"));
    EXPECT_THAT(takeSounds(), IsEmpty());

    // Removal hands over the button and drops the selection with it; adding the button back does
    // not bring that back.
    group.addButton(group.removeButtonByIndex(2));
    EXPECT_EQ(group.getResult(), std::nullopt);
    EXPECT_FALSE(showsPicture("ui/radioButton2.png"));
}

TEST_F(WidgetTest, ChoicesTakeTheDefaultPicturesUnlessGivenBoth) {
    // The %d becomes 1 for the picture of an unchecked box. "half" lacks its second picture and so
    // loses the first too, rather than mixing two styles.
    CheckBox::changeDefaultImages("ui/radioButton%d.png");
    build({checkBox("half").pictures(BUTTON_PICTURE, ""),
           checkBox("own").pictures(BUTTON_PICTURE, BUTTON_PICTURE)});
    EXPECT_THAT(pictures(), ElementsAre("ui/radioButton1.png", BUTTON_PICTURE));
}

TEST_F(WidgetTest, ASliderFollowsItsKnobAndClampsAtEveryStep) {
    auto& volume = build<Slider>(slider("volume").at(100, 100).size(1060, 0));
    std::vector<double> values;
    volume.setOnChange({&owner, [&](double value) { values.push_back(value); }});

    // Taken before the change: at 0.5 the filled part ends near x 630, so the pixel at 1000 must
    // differ.
    const Color filled = pixel({1000, 116});
    volume.setProgress(0.5);
    EXPECT_EQ(rectOf(volume.getKnob())->center(), (Point{630, 116}));
    EXPECT_NE(pixel({1000, 116}), filled);

    // A tap on the bar away from the knob changes nothing, which is why no value for it appears
    // below.
    tap(Point{200, 116});
    touch(kFingerDown, {630, 116});
    // The way is 1060 long, so 106 is a tenth: 0.5 becomes 0.6. The next move is clamped to 1, and
    // coming back by 106 from there gives 0.9. Clamping just the total of the moves would still
    // give 1.
    touch(kFingerMove, {736, 116});
    touch(kFingerMove, {1800, 116});
    touch(kFingerUp, {1694, 116});
    using testing::DoubleEq;
    EXPECT_THAT(values, ElementsAre(DoubleEq(0.6), 1, DoubleEq(0.9)));

    volume.setProgress(-0.2);
    EXPECT_EQ(volume.getProgress(), 0);
    EXPECT_EQ(Slider().width(), Image(Slider::s_imageBgName).width());
}

}  // namespace
}  // namespace xq::test
