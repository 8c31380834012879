/*
 * Drives the on-screen text editor and the panel stack with key presses and taps, and judges them
 * mostly by what they report. The editor runs inside the engine, and its outcomes arrive as
 * strings from app.takeEntries(), which empties the list. The panel stack is tested on its own,
 * with a mailbox that the fixture drains after the keys.
 */
#include "platform/engine_fixture.h"
#include "platform/host/panel_stack.h"

namespace xq::platform {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using enum Key;

class EditorTest : public EngineFixture {
protected:
    /// Whether the green of a pointer shows anywhere in `area`.
    bool showsPointer(const Rect& area) {
        // Samples every fourth pixel, so a mark narrower than that can slip through.
        for (double y = area.y; y < area.bottom(); y += 4) {
            for (double x = area.x; x < area.right(); x += 4) {
                const Color c = engine.pixel({x, y});
                if (c.g > c.r + 60 && c.g > c.b + 20) return true;
            }
        }
        return false;
    }
};

TEST_F(EditorTest, TypingReplacesTheFirstTextAndEditsWholeCharactersWithinTheLimit) {
    engine.openTextInput({.text = "请输入", .maxLength = 5, .tag = "name"});
    engine.composeText("xiang");
    EXPECT_EQ(engine.textInput()->text, "请输入");
    engine.typeText("象棋王");
    press({Left});
    engine.pressKeyCode(key_code::kBackspace);
    // The field holds 象 and 王 with the cursor between them, which leaves room for three of five
    // characters: a, one space for the line break, and b. The limit counts characters; these five
    // take nine bytes in UTF-8.
    engine.typeText("a\r\nbcdef");
    EXPECT_THAT(app.takeEntries(), IsEmpty());
    press({Ok});
    EXPECT_THAT(app.takeEntries(), ElementsAre("name accepted [象a b王]"));
    EXPECT_FALSE(engine.textInput());
}

TEST_F(EditorTest, TheSixKeysAloneFillIt) {
    engine.openTextInput({.text = "x", .tag = "t"});
    press({Down, Right, Ok, Ok, Left, Left, Ok});       // 2, 2 and, round the edge, 0
    press({Right, Down, Ok});                           // a
    press({Down, Down, Down, Ok, Up, Ok});              // capitals, U
    // The second U is there for the delete key to remove: 220aUU becomes 220aU.
    press({Ok, Down, Right, Right, Ok, Right, Right});  // U, delete
    press({Ok});
    EXPECT_THAT(app.takeEntries(), ElementsAre("t accepted [220aU]"));
}

TEST_F(EditorTest, ANumberOpensOnItsDigitsHighEnoughToLeaveTheFootOfADialogInView) {
    // Where a dialog below keeps the seconds left to answer.
    constexpr Point kCountdown{960, 860};
    box(kRed, {kCountdown.x - 10, kCountdown.y - 10, 20, 20});
    for (const auto& [text, seesTheFoot] : {std::pair("20", true), std::pair("old", false)}) {
        SCOPED_TRACE(text);
        engine.openTextInput({.text = text, .tag = "t"});
        const Color c = engine.pixel(kCountdown);
        // Loose bounds, because the open editor darkens what lies under it.
        EXPECT_EQ(c.r > 60 && c.g < 30 && c.b < 30, seesTheFoot);
        press({Back});
    }
    // Drops the abandoned entries that Back left in the loop.
    app.takeEntries();

    engine.openTextInput({.text = "20", .tag = "t"});
    press({Ok, Left, Ok, Down, Ok});  // 1, round the edge to 0, and the pad's 确定 below it
    // A name may be all digits too: the key below 1 opens the letters, on their first row.
    engine.openTextInput({.text = "20", .tag = "name"});
    // Opens the letters, types a, then climbs past the digits to the field, where Ok accepts.
    press({Down, Ok, Ok, Up, Up, Ok});
    EXPECT_THAT(app.takeEntries(), ElementsAre("t accepted [10]", "name accepted [a]"));
}

TEST_F(EditorTest, TheFieldHasAPointerAndTheFirstArrowFromItMovesTheFocus) {
    const Rect aboveTheFields{0, 0, kScreen.width, 330};
    engine.openTextInput({.text = "old", .tag = "t"});
    EXPECT_TRUE(showsPointer(aboveTheFields));
    press({Right});  // from the end of the text to the first key
    EXPECT_FALSE(showsPointer(aboveTheFields));
    press({Ok, Up});
    EXPECT_TRUE(showsPointer(aboveTheFields));
    press({Ok});

    engine.openTextInput({.tag = "empty"});
    // In an empty field the cursor is at the start as well as the end, so Left leaves it.
    press({Left, Ok, Up, Ok});  // round to the last digit
    EXPECT_THAT(app.takeEntries(), ElementsAre("t accepted [1]", "empty accepted [0]"));
}

TEST_F(EditorTest, ItIsModalAndReportsOnlyWhatThePlayerDid) {
    int touches = 0;
    scene.setTouchHandler(box(kRed, kScreen), {&owner, [&] { ++touches; }});
    engine.openTextInput({.text = "old", .tag = "replaced"});
    // Opening a second input replaces the first without a report, and closeTextInput() below is
    // silent too; Back is the player's doing, so it is reported.
    engine.openTextInput({.text = "old", .tag = "t"});
    EXPECT_NE(engine.pixel({5, 5}), kRed);
    tap({5, 5});
    tap({380, 420});  // the key 1
    press({Back});
    engine.openTextInput({.tag = "closed by the app"});
    engine.closeTextInput();
    advance(25);
    EXPECT_THAT(app.takeEntries(), ElementsAre("t abandoned [1]"));
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(engine.pixel({5, 5}), kRed);
}

class PanelStackTest : public EngineFixture {
protected:
    void pick() {
        panels.pickPicture(folder.path(), [this](const std::optional<std::filesystem::path>& file) {
            picked.push_back(file ? file->filename() : "nothing");
        });
    }

    // Asks for the top panel again for each key, since a key can close it; one must be left to
    // take the next key. Letters are taken one by one, so those posted meanwhile run too.
    void work(std::initializer_list<Key> keys) {
        for (const Key key : keys) panels.top()->onKey(key);
        while (const auto letter = mailbox.take()) (*letter)();
    }

    // Must stay above panels, which is built with it and has to be destroyed first.
    Mailbox mailbox;
    PanelStack panels{mailbox};
    std::vector<std::string> picked;
};

TEST_F(PanelStackTest, ThePickerPagesThroughThePicturesOfItsFolder) {
    pick();
    work({Ok});
    for (char name = 'a'; name <= 'j'; ++name) writePicture(fmt::format("{}.PNG", name), 8, 8, {kRed});
    writePicture("b.txt", 8, 8, {kRed});
    pick();
    // Rows hold four pictures: Down reaches e and Right f. Were b.txt listed after b.PNG, the same
    // keys would give e.
    work({Down, Right, Ok});
    pick();
    work({Up, Right, Ok});
    EXPECT_THAT(panels.top()->texts(), Contains("第 2 页，共 2 页"));
    work({Up, Ok});
    EXPECT_THAT(picked, ElementsAre("nothing", "f.PNG", "j.PNG"));
}

TEST_F(PanelStackTest, AMessageCoversAnotherPanelOnceAndGivesItBack) {
    pick();
    panels.showMessage("无法运行");
    panels.showMessage("无法运行");
    EXPECT_THAT(panels.top()->texts(), Contains("无法运行"));
    // Ok closes the message and Back the picker below. With a second copy of the message, Back
    // would go to that one and the picker would stay.
    work({Ok, Back});
    EXPECT_EQ(panels.top(), nullptr);
    EXPECT_THAT(picked, ElementsAre("nothing"));
}

}  // namespace
}  // namespace xq::platform
