/*
 * Drives the chat dialog by keys, touches and typed text, and checks the row under the pointer,
 * the edited line and what the fake room heard. Each test starts with the dialog just shown and
 * the line focused. The key counts follow the slots of getCurrentIndex(): 1 is the line, 4 the tab
 * of phrases, 5 to 15 the phrases and 16 the tab of the log, so four Downs reach the first phrase.
 */
#include "dialogs/chat_dialog.h"

#include "core/anim_tip.h"
#include "core/sound_manager.h"
#include "dialogs/dialog_test.h"

namespace xq::test {
namespace {

class Chat : public DialogTest {
protected:
    Chat() { dialog->show(); }

    // Numbers start at 1 for the first phrase listed, which is entry 2 of the table.
    static std::string phrase(int number) { return std::string(SoundManager::PHRASES.at(number + 1).text); }
    std::string line() { return contentOf("chat_content_edit"); }
    bool pointsInto(std::string_view row) { return findText(row).value().rect.contains(focus().value()); }
    double topOf(std::string_view text) { return findText(text).value().rect.y; }

    Owned<ChatDialog> dialog = make<ChatDialog>(room);
};

TEST_F(Chat, SendsAPhraseChosenByKeys) {
    press(Down, 7);
    EXPECT_TRUE(pointsInto(phrase(4)));
    // Drops the sounds of the way here, so that the Ok is heard alone.
    takeSounds();
    press(Ok);
    EXPECT_THAT(takeSounds(), ElementsAre("audio_button_click"));
    press({Right, Right, Right, Ok});
    EXPECT_THAT(takeHeard(), ElementsAre("closed", "say " + phrase(4)));

    dialog->show();
    tapNamed("chat_send_btn");
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Chat, ThePointerOnTheFirstPhraseKeepsOffTheLabelsOfTheTabs) {
    press(Down, 4);
    ASSERT_TRUE(pointsInto(phrase(1)));
    const Point tip = focus().value();
    // Both strips get the same y and a height of 1, so that only their horizontal overlap counts.
    const Rect pointer{tip.x - AnimTip::SIZE.width / 2, 0, AnimTip::SIZE.width, 1};
    for (const std::string_view tab : {"chat_phrases_btn", "chat_log_btn"}) {
        // Each tab's picture bears its label in the middle half.
        const Rect button = findNamed(tab).value().rect;
        const Rect label{button.x + button.width / 4, 0, button.width / 2, 1};
        EXPECT_TRUE(pointer.intersected(label).isEmpty()) << tab;
    }
}

TEST_F(Chat, TheListFollowsTheKeysToTheLastPhraseAndBack) {
    press(Down, 14);
    EXPECT_TRUE(pointsInto(phrase(11)));
    press(Ok);
    EXPECT_EQ(line(), phrase(11));
    EXPECT_FALSE(findText(phrase(1))) << "the list has scrolled";
    press(Up, 9);
    EXPECT_TRUE(pointsInto(phrase(2)));
    press(Up);
    EXPECT_TRUE(pointsInto(phrase(1)));
    press(Down, 11);
    EXPECT_TRUE(pointsAt("chat_log_btn"));

    // Touch still finds the rows where the keys left them.
    press({Left, Up});
    tapText(phrase(11));
    EXPECT_EQ(line(), phrase(11));
}

TEST_F(Chat, TheLastPhraseIsReachedByADragWhichTheKeysUndo) {
    drag({800, 800}, {800, 700});
    advance(2s);
    tapText(phrase(11));
    EXPECT_EQ(line(), phrase(11));

    // The drag and the tap left the focus on the line, so four Downs still reach the first phrase,
    // and the list scrolls back to it.
    press(Down, 4);
    EXPECT_TRUE(pointsInto(phrase(1)));
    press(Ok);
    EXPECT_EQ(line(), phrase(1));
}

TEST_F(Chat, ALongLineIsMeasuredInBytesAndCutInCharacters) {
    // Up to 32 bytes stay whole; a longer text is cut to 16 characters. Eleven 棋 take 33 bytes but
    // are only 11 characters, so nothing is lost; of seventeen, one goes.
    const std::pair<std::string, std::string> cases[] = {
        {repeated("a", 32), repeated("a", 32)},
        {repeated("a", 33), repeated("a", 16)},
        {repeated("棋", 11), repeated("棋", 11)},
        {repeated("棋", 17), repeated("棋", 16)},
        {"", "请输入聊天内容"},
    };
    for (const auto& [entered, kept] : cases) {
        enter(entered);
        EXPECT_EQ(line(), kept);
    }
    press({Down, Ok});
    EXPECT_THAT(heard, IsEmpty()) << "the hint is no message";
}

TEST_F(Chat, TheKeysFollowTheTabs) {
    const auto walk = [this](std::initializer_list<Key> keys) {
        std::vector<int> slots;
        for (const Key key : keys) {
            press(key);
            slots.push_back(dialog->getCurrentIndex());
        }
        return slots;
    };
    // Up wraps from 1 to 16, Down stays there, and Right leads from the phrase in 5 across to 16.
    EXPECT_THAT(walk({Up, Down, Left, Down, Down, Left, Right, Up}), ElementsAre(16, 16, 4, 5, 6, 5, 16, 4));
    press(Down, 11);
    // With the log open the phrases are passed over: Up leads from 16 straight to 4, and Down
    // back.
    EXPECT_THAT(walk({Down, Ok, Up, Down, Right, Left}), ElementsAre(16, 16, 4, 16, 1, 16));
    EXPECT_FALSE(showsText(phrase(1)));
    EXPECT_EQ(contentOf("chat_log_btn"), "drawable/chat_log_focused.png");
}

TEST_F(Chat, TheLogKeepsItsOrderAndScrollsByKeys) {
    dialog->addChatLog("甲", "");
    for (int number = 1; number <= 14; ++number) dialog->addChatLog("乙", std::to_string(number));
    press({Up, Ok});
    EXPECT_FALSE(showsText("甲"));
    EXPECT_LT(topOf("岫澜中国象棋:欢迎来到岫澜中国象棋！"), topOf("乙:1"));

    const double top = topOf("乙:5");
    // Each Down scrolls by 50; the Ups take this back before another one leaves the log's tab.
    press(Down, 2);
    EXPECT_EQ(topOf("乙:5"), top - 100);
    press(Up, 2);
    EXPECT_TRUE(pointsAt("chat_log_btn"));
    press(Up);
    EXPECT_TRUE(pointsAt("chat_phrases_btn"));
}

TEST_F(Chat, ItsEditorClosesWithIt) {
    press(Ok);
    ASSERT_TRUE(engine().textInput());
    dialog->dismiss();
    EXPECT_FALSE(engine().textInput());
}

}  // namespace
}  // namespace xq::test
