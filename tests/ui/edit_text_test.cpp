/*
 * Opens the text editor on input fields by code and by touch, and checks what it starts with, what
 * is shown afterwards and what the listeners hear. The ime listener hears both the opening and the
 * closing; the change callback follows with the new text.
 */
#include "ui_test.h"

namespace xq::test {
namespace {

using namespace layout;

constexpr Color INK{10, 20, 30};

class EditTextTest : public UiTest {
protected:
    EditTextTest() {
        field.setImeListener(note("ime"));
        field.setTextChangeCallback({&owner, [&](const std::string& text) { heard.push_back(text); }});
    }

    // The scene owns the field, so this reference must not be used once a test has reset the
    // scene.
    EditText& field = build<EditText>(editText("field", "0").at(100, 100).size(400, 100).color(INK));
};

TEST_F(EditTextTest, ShowsAcceptedTextAndFallsBackToTheHint) {
    field.setMaxLength(5);
    field.openIme(false);
    EXPECT_EQ(engine().textInput()->text, "0");
    EXPECT_EQ(engine().textInput()->maxLength, 5);
    EXPECT_FALSE(engine().textInput()->multiLine);
    submitText("20");
    EXPECT_THAT(takeHeard(), ElementsAre("ime", "ime", "20"));
    EXPECT_EQ(findText("20")->color, INK);

    field.openIme(false);
    // Back closes the editor without accepting, so no change is reported.
    press(Key::Back);
    EXPECT_THAT(takeHeard(), ElementsAre("ime", "ime"));
    EXPECT_EQ(field.getText(), "20");

    field.openIme(false);
    // Accepting nothing brings back the hint "0", in the hint's own colour, and reports it as the
    // text.
    submitText("");
    EXPECT_THAT(takeHeard(), ElementsAre("ime", "ime", "0"));
    EXPECT_EQ(findText("0")->color, kWhite);
}

TEST_F(EditTextTest, CodeCanEmptyItColourItAndChangeItsHint) {
    field.setText("0", {.color = Color{255, 0, 0}});
    EXPECT_EQ(field.getTextColor(), (Color{255, 0, 0}));
    // Unlike an empty input by the player, this really leaves the field empty.
    field.setText("");
    EXPECT_EQ(field.getText(), "");
    field.setHintTextAndColor("名字", kGrey);
    EXPECT_TRUE(field.showsHint());
    EXPECT_EQ(findText("名字")->color, kGrey);
}

TEST_F(EditTextTest, OpensOnATapWithinTenPixels) {
    // The limit holds for each axis: (10, 10) opens though it is some 14 pixels away, while 11
    // along one axis does not.
    const std::pair<Point, bool> moves[] = {{{11, 0}, false}, {{0, -11}, false}, {{10, 10}, true}};
    for (const auto& [move, opens] : moves) {
        pressAndRelease({200, 150}, Point{200, 150} + move);
        EXPECT_EQ(engine().textInput().has_value(), opens);
    }
    press(Key::Back);
    field.setEnable(false);
    tap(field);
    EXPECT_FALSE(engine().textInput());
}

TEST_F(EditTextTest, EndingTheFieldClosesTheBoxEvenFromItsOwnListener) {
    field.openIme(true);
    scene.reset();
    EXPECT_FALSE(engine().textInput());

    auto& next = build<EditText>(editText("next"));
    next.openIme(true);
    // Set after the opening, so it first hears the closing, and ends the field before the text is
    // delivered.
    next.setImeListener({&owner, [&] { scene.reset(); }});
    next.setTextChangeCallback({&owner, note("changed")});
    submitText("晚了");
    EXPECT_THAT(heard, ElementsAre("ime"));
}

class EditTextViewTest : public UiTest {};

TEST_F(EditTextViewTest, HasNoTextWhileTheHintShowsAndScrollsALongOne) {
    auto& field = build<EditTextView>(editTextView("field", "请输入").size(300, 100));
    std::vector<std::optional<std::string>> changes;
    field.setTextChangeCallback(
        {&owner, [&](const std::optional<std::string>& text) { changes.push_back(text); }});
    EXPECT_EQ(findText("请输入")->color, kGrey);

    tapText("请输入");
    // The hint is not offered as text to edit.
    EXPECT_EQ(engine().textInput()->text, "");
    const std::string essay = repeated("很好玩", 50);
    submitText(essay);
    EXPECT_EQ(findText(essay)->color, kBlack);

    // The drag scrolls by 20 - 80 = -60 and must not count as a tap.
    drag({50, 80}, {50, 20});
    EXPECT_EQ(field.getTextDrawing().y(), -60);
    EXPECT_FALSE(engine().textInput());

    tap(Point{50, 50});
    // Text equal to the hint counts as no text, so the callback gets none.
    submitText("请输入");
    EXPECT_THAT(changes, ElementsAre(essay, std::nullopt));
}

}  // namespace
}  // namespace xq::test
