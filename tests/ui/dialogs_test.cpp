/*
 * Checks how screens, dialogs and questions share the keys, the touches and the focus pointer. A
 * `Menu` plays the screen, with three controls in its focus table; `DialogTest` lays a panel and a
 * question box over it. Callbacks write to `heard`, so one list shows both who got an input and in
 * which order. A question keeps the keys to itself, while panels, notices and the progress and
 * loading boxes let the screen hear them too. The close listener of `box` has to call
 * `menu.onDialogClosed`, as the menu does not watch the boxes itself.
 */
#include <algorithm>

#include "base/game_config.h"
#include "core/anim_tip.h"
#include "core/system.h"
#include "ui/chioce_dialog.h"
#include "ui/loading_dialog.h"
#include "ui/progress_dialog.h"
#include "ui_test.h"

namespace xq::test {
namespace {

using namespace layout;
using enum ChioceDialog::Mode;

const std::string SHOW = "audio_dialog_show";

/// A screen that, like most, knows nothing of the boxes over it.
class Menu : public Object, public KeyFocusList {
public:
    // The registration is a member, so it exists by the time this body switches it on.
    Menu() { m_keys.on(); }

    // While false, the focus also stops at disabled and hidden controls.
    bool skipsUnusable = false;
    Callback<void()> back;

private:
    bool canFocus(int slot) const override { return !skipsUnusable || isUsable(slot); }
    void onBack() override { back(); }

    Registration m_keys{Event::KeyDown, {this, &Menu::onKeyDown}};
};

class Panel : public Dialog {
public:
    // The blank picture fills the screen; the visible panel covers x 400 to 1400 and y 300 to 900,
    // and it is this smaller one that decides what counts as outside.
    explicit Panel(const Action& send)
        : Dialog(view("panel_view", {image("panel_bg", "drawable/transparent_blank.png").size(1920, 1080),
                                     image("panel", "drawable/dialog_bg2.png").at(400, 300).size(1000, 600),
                                     button("send", BUTTON_PICTURE).at(500, 400)})) {
        addButton(get<Button>("send"), send);
        closeOnTouchOutside(get("panel"));
    }

    using Dialog::open;

private:
    void onBack() override { dismiss(); }
};

class FocusTest : public UiTest {
protected:
    FocusTest() {
        build({button("a", BUTTON_PICTURE).at(0, 200), button("b", BUTTON_PICTURE).at(0, 400),
               image("c", BUTTON_PICTURE).at(0, 600)});
        menu.addButton(scene->get<Button>("a"), note("a"));
        menu.addButton(scene->get<Button>("b"), note("b"));
        menu.addToTable(scene->get("c"), note("c"));
        menu.back = note("back");
        // Puts the pointer on the first control, "a", where the walks of the tests begin.
        menu.changeFocus();
    }

    /// The name of the topmost picture that the pointer marks.
    std::string focused() {
        std::string name;
        for (const Seen& seen : seenPictures()) {
            // The pointer marks the middle of a control's top edge. Later pictures lie higher, so
            // the last match wins; a hidden pointer matches none and leaves the name empty.
            if (focus() == Point{seen.rect.center().x, seen.rect.y}) name = seen.name;
        }
        return name;
    }

    std::vector<std::string> walk(std::initializer_list<Key> keys) {
        std::vector<std::string> stops;
        for (const Key key : keys) {
            press(key);
            stops.push_back(focused());
        }
        return stops;
    }

    Menu menu;
};

TEST_F(FocusTest, ArrowsWalkTheRingAndOkRunsTheCurrentControl) {
    // Up and Left step back, Right and Down step forward, and both ends wrap: Up from "a" gives
    // "c".
    EXPECT_THAT(walk({Key::Up, Key::Right, Key::Down, Key::Left}), ElementsAre("c", "a", "b", "a"));
    scene->get<Button>("a").setEnable(false);
    // The plain list neither skips the disabled "a" nor refuses to run it by key.
    press({Key::Ok, Key::Up, Key::Ok, Key::Back});
    EXPECT_THAT(heard, ElementsAre("a", "c", "back"));
    EXPECT_THAT(takeSounds(), IsEmpty());

    tapNamed("b");
    EXPECT_EQ(focused(), "b");
    EXPECT_EQ(heard.back(), "b");
}

TEST_F(FocusTest, ARefinedListSkipsControlsAndEndsItsSearch) {
    menu.skipsUnusable = true;
    auto& inserted = scene->getRoot()->emplaceChild<Image>(BUTTON_PICTURE);
    inserted.setName("inserted");
    // The order is now a, b, inserted, c. With "b" disabled and "c" hidden, Down goes from "a" to
    // "inserted" and then wraps to "a".
    menu.insertIntoTable(3, inserted);
    scene->get<Button>("b").setEnable(false);
    scene->get("c").setVisible(false);
    EXPECT_THAT(walk({Key::Down, Key::Ok, Key::Down, Key::Up}),
                ElementsAre("inserted", "inserted", "a", "inserted"));

    // No control is left that could take the focus, so a search that only stopped at a usable one
    // would run for ever.
    scene.reset();
    press({Key::Down, Key::Ok});
    menu.focusOn(99);
    press({Key::Ok, Key::Up});
    EXPECT_THAT(heard, IsEmpty());
}

class DialogTest : public FocusTest {
protected:
    DialogTest() {
        // "closed" is noted before the menu takes over again, so `heard` shows whether closing
        // came before the answer.
        box->setDialogCloseListener({&owner, [&] {
                                         heard.push_back("closed");
                                         menu.onDialogClosed();
                                     }});
        menu.changeFocus();
    }

    void ask(ChioceDialog::Mode mode = MODE_SURE) { box->show(mode, "是否继续?", note("yes"), note("no")); }

    /// Those of the named pictures that are in sight, from the lowest up.
    std::vector<std::string> stacking(const std::vector<std::string>& names) {
        // `seenPictures` runs from the lowest to the topmost, and filtering keeps that order.
        std::vector<std::string> order;
        for (const Seen& seen : seenPictures()) {
            if (std::ranges::count(names, seen.name)) order.push_back(seen.name);
        }
        return order;
    }

    // Held by pointer so that a test can destroy the box early, even from one of its callbacks.
    Owned<ChioceDialog> box = makeOwned<ChioceDialog>();
    Panel panel{note("send")};
};

TEST_F(DialogTest, APanelHearsEachKeyOnceFromTheOneAfterItOpened) {
    menu.clearTable();
    menu.addToTable(scene->get("c"), {&owner, [&] { panel.open(); }});
    // The panel opens while this key is still being handed out. It must not take the same Ok for
    // its own button, so "send" is heard after the next one.
    press(Key::Ok);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(focused(), "send");
    press(Key::Ok);
    EXPECT_THAT(heard, ElementsAre("send"));
    EXPECT_THAT(takeSounds(), ElementsAre(SHOW, SHOW));
}

TEST_F(DialogTest, APanelKeepsTouchesAndClosesOnAReleaseNotStrictlyInside) {
    panel.setDialogCloseListener(note("closed"));
    panel.open();
    // Both gestures start outside, so the release alone decides: (401, 301) is just inside the
    // panel, while x 400 is its very edge and closes it.
    pressAndRelease({100, 250}, {401, 301});
    EXPECT_TRUE(panel.isShowing());
    pressAndRelease({100, 250}, {400, 500});
    EXPECT_FALSE(panel.isShowing());
    // This listener replaced nothing that calls the menu back, so no one has claimed the pointer.
    EXPECT_EQ(focus(), std::nullopt);
    EXPECT_THAT(heard, ElementsAre("closed"));
}

TEST_F(DialogTest, AQuestionStartsOnItsNegativeButtonAndAnswersAfterClosing) {
    ask(MODE_AGREE);
    EXPECT_TRUE(showsPicture("drawable/btn_texture_refuse.png"));
    EXPECT_NEAR(findText("是否继续?")->rect.center().y, 443, 1);
    // Back does nothing here, the two buttons form a ring, and after Ok the pointer is on the
    // menu's "a" again.
    EXPECT_THAT(
        walk({Key::Back, Key::Right, Key::Right, Key::Up, Key::Ok}),
        ElementsAre("chioce_cancel_btn", "chioce_sure_btn", "chioce_cancel_btn", "chioce_sure_btn", "a"));
    EXPECT_THAT(takeHeard(), ElementsAre("closed", "yes"));

    // Without arguments the box asks its last question again, with the same answers.
    box->show();
    tapNamed("chioce_cancel_btn");
    ask();
    // Dismissing from code reports the closing but gives neither answer.
    box->dismiss();
    EXPECT_THAT(heard, ElementsAre("closed", "no", "closed"));
    EXPECT_FALSE(showsText("是否继续"));
}

TEST_F(DialogTest, EachModeLabelsBothItsButtons) {
    const struct {
        ChioceDialog::Mode mode;
        std::optional<std::string> negative, positive, ok;
    } cases[] = {
        {MODE_AGREE, "drawable/btn_texture_refuse.png", "drawable/btn_texture_agree.png", std::nullopt},
        {MODE_SURE, "drawable/btn_texture_cancel.png", "drawable/btn_texture_sure.png", std::nullopt},
        {MODE_OK, std::nullopt, std::nullopt, "drawable/btn_texture_sure.png"},
    };
    // None means that the button is not in sight, which differs from one with a wrong picture.
    const auto label = [this](std::string_view name) -> std::optional<std::string> {
        const std::optional<Seen> seen = findNamed(name);
        return seen ? std::optional(seen->content) : std::nullopt;
    };
    // One box in turn, as the screens use it.
    for (const auto& [mode, negative, positive, ok] : cases) {
        // The box is not renewed between the modes, so a button left over from the last one would
        // be found here.
        ask(mode);
        EXPECT_EQ(label("btn_texture_cancel"), negative) << mode;
        EXPECT_EQ(label("btn_texture_sure"), positive) << mode;
        EXPECT_EQ(label("btn_texture_ok"), ok) << mode;
    }
}

TEST_F(DialogTest, AQuestionHasTheKeysAndThePointerToItself) {
    panel.open();
    ask();
    // Both owners underneath reach for the pointer; the question must keep it.
    menu.changeFocus();
    panel.resetFocus();
    EXPECT_EQ(focused(), "chioce_cancel_btn");

    press({Key::Back, Key::Down, Key::Ok});
    EXPECT_THAT(takeHeard(), ElementsAre("closed", "yes"));
    // Down moved the question's focus and not the menu's.
    EXPECT_EQ(menu.getCurrentIndex(), 1);
    EXPECT_EQ(focused(), "send");

    // A panel, unlike a question, does not shut the screen out: both run their current control on
    // the same key.
    press(Key::Ok);
    EXPECT_THAT(heard, ElementsAre("a", "send"));
}

TEST_F(DialogTest, BackPutsOffOnlyAQuestionThatAllowsIt) {
    box->show(MODE_SURE, "是否继续?", note("yes"), note("no"), ChioceDialog::Back::Closes);
    press(Key::Back);
    EXPECT_FALSE(box->isShowing());
    EXPECT_THAT(takeHeard(), ElementsAre("closed")) << "neither answer, and the screen hears nothing";
    EXPECT_EQ(focused(), "a");

    // Leave to close by Back held for the earlier showing only.
    ask();
    press(Key::Back);
    EXPECT_TRUE(box->isShowing());
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(DialogTest, ANoticeSharesTheKeysEvenInABoxThatWasAQuestion) {
    ask();
    ask(MODE_OK);
    EXPECT_FALSE(findNamed("chioce_cancel_btn"));
    // The notice has no choice to move through, so Down moves the menu to "b". On Ok the menu runs
    // "b" first, then the notice closes and answers.
    press({Key::Down, Key::Back, Key::Ok});
    EXPECT_THAT(heard, ElementsAre("back", "b", "closed", "yes"));
}

TEST_F(DialogTest, TheNewestQuestionIsAnsweredFirst) {
    ChioceDialog second;
    ask();
    second.show(MODE_SURE, "重连?", note("second yes"), note("second no"));
    press({Key::Right, Key::Ok});
    // Right reached only the newer box, so the older one still stands on its negative button.
    EXPECT_EQ(focused(), "chioce_cancel_btn");
    press(Key::Ok);
    EXPECT_THAT(heard, ElementsAre("second yes", "closed", "no"));
}

TEST_F(DialogTest, DialogsStackInTheOrderOfShowingUnderQuestionsAndThePointer) {
    const std::vector<std::string> names{"panel", "chioce_dialog_bg", "progress_context_bg"};
    ProgressDialog::show("等", true);
    panel.open();
    ask(MODE_OK);
    EXPECT_THAT(stacking(names), ElementsAre("progress_context_bg", "panel", "chioce_dialog_bg"));
    // Showing a box again lifts it to the top, here even above a notice.
    ProgressDialog::show("等", true);
    EXPECT_THAT(stacking(names), ElementsAre("panel", "chioce_dialog_bg", "progress_context_bg"));
    EXPECT_EQ(pictures().back(), AnimTip::PICTURE);

    ask();
    // A question is the exception: the panel rises above the progress box but stays below the
    // question.
    panel.open();
    EXPECT_THAT(stacking(names), ElementsAre("progress_context_bg", "panel", "chioce_dialog_bg"));
    EXPECT_EQ(focused(), "chioce_cancel_btn");
}

TEST_F(DialogTest, ADialogOnAGroupOfTheScreenCoversOthersAndEndsWithTheScreen) {
    struct Card : Dialog {
        explicit Card(DrawingBase& group) : Dialog(group) {}
        using Dialog::open;
    };
    build({view("seat", {view("group", {image("card", BUTTON_PICTURE)}).at(10, 20)}).at(700, 400)});
    Card card(scene->get("group"));
    LoadingDialog loading;
    loading.show();
    card.open();
    // Opening twice must do no harm. The card is drawn above the loading box yet is still found in
    // its scene, and keeps its place at 700 + 10, 400 + 20.
    card.open();
    EXPECT_NO_THROW(scene->get("card"));
    EXPECT_THAT(stacking({"card", "loading_dialog_bg"}), ElementsAre("loading_dialog_bg", "card"));
    EXPECT_EQ(findNamed("card")->rect.origin(), (Point{710, 420}));

    scene.reset();
    EXPECT_FALSE(findNamed("card"));
    loading.show();
    // The card outlives the group it was made on, so closing it now must cope with drawings that
    // are gone.
    card.dismiss();
}

TEST_F(DialogTest, AListenerMayDestroyItsBox) {
    box.reset();
    // Counted without a box, so a drawing that a destroyed box leaves behind shows as a
    // difference.
    const int drawings = System::getDrawingNum();
    const Callback<void()> destroy{&owner, [&] { box.reset(); }};
    for (const bool byKey : {true, false}) {
        box = makeOwned<ChioceDialog>();
        box->show(MODE_SURE, "退出?", destroy, destroy);
        // Ok runs the negative button, where a question starts, and the tap the positive one, so
        // both answers get to destroy the box.
        byKey ? press(Key::Ok) : tapNamed("chioce_sure_btn");
        EXPECT_EQ(System::getDrawingNum(), drawings);
    }

    box = makeOwned<ChioceDialog>();
    box->setDialogCloseListener(destroy);
    ask();
    // The close listener destroys the box before the answer is due, and "yes" must still be heard.
    // The next Ok belongs to the menu again.
    box->sure();
    press(Key::Ok);
    EXPECT_THAT(heard, ElementsAre("yes", "a"));
}

TEST_F(DialogTest, AQuestionThatEndsWithItsScreenGivesEverythingBack) {
    ask();
    // The question still holds the pointer, so this choice shows only once the box is gone.
    menu.focusOn(2);  // as the next screen does when it resumes
    box.reset();
    EXPECT_EQ(focused(), "b");
    press(Key::Ok);
    EXPECT_THAT(heard, ElementsAre("b"));
}

TEST_F(DialogTest, TheProgressBoxAbortsOnceAndSharesBack) {
    // Stopping with no box on show must not create one.
    ProgressDialog::stop();
    EXPECT_EQ(ProgressDialog::find(), nullptr);
    const int anims = System::getAnimNum();

    ProgressDialog::show("登录", false, note("first"));
    press(Key::Back);
    EXPECT_TRUE(showsText("登录"));
    EXPECT_FALSE(findNamed("progress_cancel_btn"));

    ProgressDialog::show("保存", true, note("second"));
    // The second call takes over the box in use, so one animation runs rather than two.
    EXPECT_EQ(System::getAnimNum(), anims + 1);
    advance(3s);
    press(Key::Back);
    advance(3s);
    press(Key::Back);
    // The first "back" is from the box that cannot be cancelled. The next key reaches the menu and
    // then aborts; the last finds nothing more to abort.
    EXPECT_THAT(takeHeard(), ElementsAre("back", "back", "second", "back"));
    EXPECT_FALSE(showsText("保存"));
    EXPECT_EQ(System::getAnimNum(), anims);

    ProgressDialog::show("上传", true, note("third"));
    // The box lies over "a" and keeps the touch, so only "third" is heard.
    tapNamed("a");
    tapNamed("progress_cancel_btn");
    EXPECT_THAT(heard, ElementsAre("third"));
    EXPECT_EQ(focused(), "a");
}

TEST_F(DialogTest, TheLoadingBoxCountsDownAndHidesItselfUnannounced) {
    LoadingDialog loading;
    loading.setDialogCloseListener(note("closed"));
    loading.show(5);
    advance(2s);
    EXPECT_TRUE(findText("3"));
    loading.show();
    EXPECT_TRUE(findText("60"));
    // The count stands at 0 for one more second before the box hides, and the menu hears Ok
    // meanwhile.
    advance(60s);
    EXPECT_TRUE(findText("0"));
    press(Key::Ok);
    advance(1s);
    EXPECT_FALSE(loading.isShowing());
    // The listener's "closed" is missing, as running out is not announced.
    EXPECT_THAT(heard, ElementsAre("a"));
    EXPECT_EQ(focused(), "a");
}

}  // namespace
}  // namespace xq::test
