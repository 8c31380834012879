/*
 * Exercises the profile dialog against an HTTP peer, on both platforms. A test that needs a
 * particular reply queues it with script() before the action that sends the request, then
 * acknowledges the message box that the reply brings up. Results are checked in three places: the
 * dialog's controls, the logged-in user behind me(), and the listener calls collected in heard.
 */
#include "dialogs/user_display_dialog.h"

#include "dialogs/api_test.h"
#include "platform/services.h"

namespace xq::test {
namespace {

class Profile : public ApiTest {
protected:
    Profile() {
        dialog->setUserInfoChangeListener({&owner, [this] { heard.push_back("changed"); }});
        dialog->show();
    }

    std::string name() { return contentOf("userinfo_name_edit"); }
    void save() { tapNamed("userinfo_save_btn"); }

    /// Uploads the picture that the picker offers at that place.
    void upload(int place = 0) {
        tapNamed("userinfo_icon_modify_btn");
        // The keys are meant for the picker, so it has to be up before they are pressed. A failing
        // ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(waitForIo([this] { return !engine().overlayTexts().empty(); }));
        press(Right, place);
        press(Ok);
    }

    Owned<UserDisplayDialog> dialog = make<UserDisplayDialog>(UserDisplayDialog::RenameListener{
        &owner, [this](const std::string& name) { heard.push_back(name); }});
};

TEST_P(Profile, ThePointerFindsEveryControl) {
    for (const char* control :
         {"name_edit_bg", "sex_women", "sex_man", "sex_unknow", "icon_modify_btn", "icon_default1",
          "icon_default2", "icon_default3", "icon_default4", "save_btn", "close_btn"}) {
        EXPECT_TRUE(pointsAt(std::string("userinfo_") + control)) << control;
        press(Down);
    }
    tap({1560, 500});
    EXPECT_THAT(heard, IsEmpty()) << "that was on the panel";
    // The last Down wrapped from the close button to the name field, so one step up leads to the
    // close button again.
    press({Up, Ok});
    EXPECT_THAT(heard, ElementsAre("changed", "closed"));
}

TEST_P(Profile, SavesNameAndSexOnTheServer) {
    press(Ok);
    EXPECT_EQ(engine().textInput().value().text, NICKNAME) << "the field shows it shortened";
    // With 13 characters the name is one over the limit. It is refused on entry and again on
    // saving, yet it stays in the field, while me() keeps the old name.
    submitText("thirteen_long");
    acknowledge("亲，名字过长哦~(英文12个,中文4个)");
    EXPECT_EQ(name(), "thirteen_long") << "kept, to be mended";
    save();
    acknowledge("亲，名字过长哦~(英文12个,中文4个)");
    EXPECT_EQ(me().getFullName(), NICKNAME);
    tapNamed("userinfo_name_edit");
    EXPECT_EQ(engine().textInput().value().text, "thirteen_long");
    submitText("楚河");
    EXPECT_EQ(name(), "楚河");
    tapNamed("userinfo_name_edit");
    EXPECT_EQ(engine().textInput().value().text, "楚河");
    submitText(std::string(NICKNAME));

    // Twelve characters are just allowed. The dialog and the rename listener get eight of them and
    // three dots; the next login brings the full name back.
    enter("Longnick1234");
    press({Down, Ok});
    save();
    acknowledge("用户信息修改成功");
    EXPECT_TRUE(pointsAt("userinfo_save_btn"));
    EXPECT_THAT(heard, ElementsAre("Longnick...")) << "as the next login shows it";
    EXPECT_EQ(name(), "Longnick...");
    EXPECT_EQ(me().getSex(), SEX_WOMAN);
    save();
    acknowledge("保存成功！");

    logIn();
    EXPECT_EQ(me().getFullName(), "Longnick1234");
    EXPECT_EQ(me().getSex(), SEX_WOMAN);
}

TEST_P(Profile, AnUntouchedNameIsSentWholeAndARefusalChangesNothing) {
    tapNamed("userinfo_sex_man");
    // A refusing flag, a body that is not JSON and a failed status all end in the same message and
    // leave me() as it was.
    for (const auto& [body, status] : {std::pair{R"({"flag":10001})", 200}, {"<html>", 200}, {"{}", 500}}) {
        script(body, status);
        save();
        acknowledge("用户信息修改失败");
        EXPECT_EQ(takeParameters(), json::json_node::object({{"mnick", NICKNAME}, {"sex", 1}}));
    }
    EXPECT_EQ(me().getSex(), SEX_UNKNOW);
}

TEST_P(Profile, ALateReplyIsAppliedAsFarAsItGoes) {
    // This reply holds no name and a sex without a button of its own, and it is handled after the
    // dialog is gone. The name in me() stays, although the request carried a stock name for the
    // emptied field, and the 9 ends up as unknown.
    script(R"({"flag":10000,"data":{"aUser":{"sex":9}}})");
    enter("");
    save();
    dialog->dismiss();
    acknowledge("用户信息修改成功");
    EXPECT_EQ(takeParameters()["mnick"].toString(), "岫澜象棋");
    EXPECT_EQ(me().getFullName(), NICKNAME);
    EXPECT_FALSE(focus()) << "there is no control to point at";

    dialog->show();
    EXPECT_EQ(contentOf("userinfo_sex_unknow"), "ui/radioButton2.png");
}

TEST_P(Profile, ABuiltInAvatarOutlastsTheNextLogin) {
    tapNamed("userinfo_icon_default1");
    press({Right, Ok});
    EXPECT_FALSE(findNamed("userinfo_icon_select1"));
    EXPECT_TRUE(findNamed("userinfo_icon_select2"));
    EXPECT_EQ(contentOf("userinfo_icon_img"), "drawable/man_head02.png");

    // Clears the icon in memory, so that the value checked below has to come from the login.
    me().User::setIconFile("", std::nullopt);
    logIn();
    EXPECT_EQ(me().getIconFile(), "drawable/man_head02.png");
}

TEST_P(Profile, ABuiltInAvatarGoesToTheServerOnceAndQuietly) {
    script(R"({"flag":10000,"data":{"middle":"http://127.0.0.1/1-a.png"}})");
    const std::filesystem::path copy = engine().services().dataFolder().pictures() / "userinfo_icon.png";
    // The tap picks the head and Ok picks it a second time; the last check of this test counts on
    // that repetition.
    tapNamed("userinfo_icon_default2");
    press(Ok);
    ASSERT_TRUE(waitForIo([&] { return std::filesystem::exists(copy); })) << "what the server has";
    EXPECT_FALSE(showsText("上传头像成功"));
    EXPECT_EQ(me().getIconFile(), "drawable/man_head02.png");

    upload();
    acknowledge("上传头像成功");
    EXPECT_EQ(me().getIconFile(), "userinfo_icon.png");
    const auto head = peer.takeRequest();
    const auto photo = peer.takeRequest();
    ASSERT_TRUE(head && photo);
    EXPECT_EQ(head->headers.at("content-type"), "image/png");
    EXPECT_TRUE(head->body.starts_with("\x89PNG"));
    EXPECT_NE(head->body, photo->body);
    EXPECT_FALSE(peer.takeRequest(0ms)) << "a pick of the same avatar again sends nothing";
}

TEST_P(Profile, ShowsEachUploadedPicture) {
    const Point middle = findNamed("userinfo_icon_img").value().rect.center();
    Color before = pixel(middle);
    for (const int place : {0, 1}) {
        upload(place);
        acknowledge("上传头像成功");
        EXPECT_EQ(me().getIconFile(), "userinfo_icon.png");
        // Both pictures get the same file name, so the pixel has to show the change. exchange()
        // hands out the colour from before this upload and keeps the new one for the next round.
        EXPECT_NE(std::exchange(before, pixel(middle)), pixel(middle));
    }
}

TEST_P(Profile, AFailedUploadKeepsTheAvatar) {
    const std::string avatar = me().getIconFile();
    const std::tuple<const char*, int, const char*> cases[] = {
        {"{}", 500, "上传头像失败，稍后再试！"},
        {"<html>", 200, "上传头像失败，稍后再试！"},
        {R"({"flag":10001})", 200, "上传头像失败，稍后再试"},
        {R"({"flag":10000,"data":{}})", 200, "上传头像失败..."},
    };
    // The last case reports success but names no picture, which is a failure with a message of its
    // own.
    for (const auto& [body, status, message] : cases) {
        script(body, status);
        upload();
        acknowledge(message);
        EXPECT_EQ(me().getIconFile(), avatar);
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, Profile, testing::Values(kPlatformAndroid, kPlatformWin32));

}  // namespace
}  // namespace xq::test
