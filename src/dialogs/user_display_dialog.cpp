#include "dialogs/user_display_dialog.h"

#include <utility>

#include <fmt/core.h>

#include "base/host_names.h"
#include "base/log.h"
#include "core/host_call.h"
#include "dialogs/parts.h"
#include "dialogs/user_display_dialog_view.h"
#include "online/http/http_manager.h"
#include "online/http/php_interface.h"
#include "online/user_info.h"
#include "ui/widgets.h"

namespace xq {
namespace {

constexpr int BUILT_IN_AVATARS = UserInfo::DEFAULT_ICON.size();
constexpr double NAME_WIDTH = 310;
constexpr std::string_view TOO_LONG = "亲，名字过长哦~(英文12个,中文4个)";

/// The buttons stand in the order woman, man, not disclosed, which is that of the codes reversed.
constexpr int SEX_BUTTONS = 3;

int buttonOf(Sex sex) {
    return sex == SEX_MAN || sex == SEX_WOMAN ? SEX_BUTTONS - sex : SEX_BUTTONS;
}

Sex sexOf(int button) {
    return static_cast<Sex>(SEX_BUTTONS - button);
}

std::string avatarName(int number) {
    return fmt::format("userinfo_icon_default{}", number);
}

}  // namespace

UserDisplayDialog::UserDisplayDialog(RenameListener onRenamed)
    : ReportingDialog(userdisplay_dialog_view()),
      m_name_edit(get<EditText>("userinfo_name_edit")),
      m_sex_group(get<RadioButtonGroup>("userinfo_sex_content")),
      m_icon(get<Image>("userinfo_icon_img")),
      m_onRenamed(std::move(onRenamed)) {
    closeOnTouchOutside(get("userinfo_title_bg"));
    // This hint is the name of a player who has none, so it looks like one.
    parts::fitIntoFrame(m_name_edit, kBlack);
    m_name_edit.setTextChangeCallback({this, &UserDisplayDialog::contentTextChange});
    m_name_edit.setImeListener({this, [this] { focusOn(*m_name_edit.getParent()); }});
    m_sex_group.setOnChange(
        {this, [this](int button, std::optional<int>) { focusOn(*m_sex_group.getChildren()[button - 1]); }});
    fillFocusList();
    // The pointer would hide so small a button.
    get("userinfo_close_btn").setTipOffset(0, -14);
}

void UserDisplayDialog::fillFocusList() {
    addToTable(parts::nested(*m_name_edit.getParent()), {this, [this] { m_name_edit.openIme(false); }});
    for (int button = 1; button <= SEX_BUTTONS; ++button) {
        addToTable(parts::nested(*m_sex_group.getChildren()[button - 1]),
                   {this, [this, button] { m_sex_group.setSelected(button); }});
    }
    addButton(get<Button>("userinfo_icon_modify_btn"), {this, &UserDisplayDialog::photo_action});
    for (int number = 1; number <= BUILT_IN_AVATARS; ++number) {
        DrawingBase& avatar = get(avatarName(number));
        const auto pick = [this, number] { select_default(number); };
        avatar.setEventTouch({this, [pick](const TouchEvent& touch) {
                                  if (touch.action == kFingerDown) pick();
                              }});
        addToTable(avatar, {this, pick});
    }
    addButton(get<Button>("userinfo_save_btn"), {this, &UserDisplayDialog::save_action});
    addButton(get<Button>("userinfo_close_btn"), {this, &UserDisplayDialog::cancel});
}

void UserDisplayDialog::show() {
    m_calls.on();
    initUserInfo();
    open();
}

void UserDisplayDialog::onDismiss() {
    m_calls.off();
    // Their answers, if they come, find the dialog closed.
    m_builtInUploads = 0;
    m_onUserInfoChanged();
}

void UserDisplayDialog::initUserInfo() {
    const UserInfo& user = UserInfo::getInstance();
    showOwnName();
    m_sex_group.setSelected(buttonOf(user.getSex()));
    m_icon.setFile(user.getIconFile());
    get<Text>("userinfo_score").setText(parts::scoreLine(user));
    get<Text>("userinfo_content_view/userinfo_title").setText(parts::titleLine(user));
    get<Text>("userinfo_win_rate").setText(parts::rateLine(user));
    get<Text>("userinfo_grade").setText(parts::gradeLine(user));
    get<Text>("userinfo_state").setText(user.getUsertype());
    get<Text>("userinfo_uid").setText(fmt::format("ID：{}", user.getUid()));
}

// The nickname and the sex

void UserDisplayDialog::contentTextChange(const std::string& name) {
    // The shortened form of a long nickname can itself be too long, and is no edit.
    const std::string shown = UserInfo::getInstance().getName();
    if (name.size() <= User::NAME_LEN || name == shown) return;
    // Kept, so that a remote's player can shorten it rather than type it all again; saving refuses it.
    report(TOO_LONG);
}

void UserDisplayDialog::showName(std::string_view name) {
    m_name_edit.setText(name.empty() ? m_name_edit.getHintText() : name, {.width = NAME_WIDTH});
}

/// The field may show the nickname shortened, but the player edits the whole of it.
void UserDisplayDialog::showOwnName() {
    const UserInfo& user = UserInfo::getInstance();
    if (user.getFullName().empty()) return showName(user.getName());
    m_name_edit.setShortenedText(user.getFullName(), user.getName(), {.width = NAME_WIDTH});
}

void UserDisplayDialog::save_action() {
    const UserInfo& user = UserInfo::getInstance();
    const std::string& entered = m_name_edit.getText();
    const Sex sex = sexOf(m_sex_group.getResult().value_or(SEX_BUTTONS));
    const bool sameName = entered == user.getName() || entered == user.getFullName();
    if (!sameName && entered.size() > User::NAME_LEN) return report(TOO_LONG);
    if (sameName && sex == user.getSex()) return report("保存成功！");

    // An untouched field may show a shortened form, which must not become the nickname.
    const std::string& nickname = sameName && !user.getFullName().empty() ? user.getFullName() : entered;
    HttpManager::getInstance().post(
        {.url = PhpInfo::MODIFY_USERINFO,
         .method = "",
         .tips = "正在修改用户信息...",
         .data = json::json_node::object({{"mnick", nickname}, {"sex", sex}})},
        ICallBack::either({this, &UserDisplayDialog::onSaveReply}, {this, &UserDisplayDialog::onSaveFailed}));
}

void UserDisplayDialog::onSaveReply(const json::json_node& reply) {
    if (!PHPInterface::explainPHPFlag(reply).ok()) return onSaveFailed();
    const json::json_node& saved = reply["data"]["aUser"];
    if (!saved.get_value()) return;

    UserInfo& user = UserInfo::getInstance();
    if (const auto sex = saved["sex"].toInt()) user.setSex(static_cast<Sex>(*sex));
    if (const auto name = saved["mnick"].toString()) {
        user.setName(*name);
        showOwnName();
        m_onRenamed(user.getName());
    }
    report("用户信息修改成功");
}

void UserDisplayDialog::onSaveFailed() {
    report("用户信息修改失败");
}

// The avatar

void UserDisplayDialog::select_default(int number) {
    focusOn(get(avatarName(number)));
    for (int frame = 1; frame <= BUILT_IN_AVATARS; ++frame) {
        get(fmt::format("userinfo_icon_select{}", frame)).setVisible(frame == number);
    }
    setAvatar(fmt::format("{}{}", UserInfo::DEFAULT, number), UserInfo::DEFAULT_ICON[number - 1]);
    shareBuiltIn(number);
}

/// Opponents see the picture that the server has, so a built-in avatar goes there too. On the device
/// it stays the built-in one.
void UserDisplayDialog::shareBuiltIn(int number) {
    if (std::exchange(m_sharedBuiltIn, number) == number) return;
    ++m_builtInUploads;
    HostCall(kUpLoadImage)
        .call(json::encode(json::json_node::object({
            {kImageName, UserInfo::ICON},
            {"Url", PhpInfo::getInstance().urlOf(PhpInfo::UPLOAD_IMAGE_URL)},
            {"Api", HttpManager::getMethodData(PhpInfo::METHOD_VISITOR_UPLOADICON)},
            {kImageFile, UserInfo::DEFAULT_ICON[number - 1]},
        })));
}

/// The player sees the pick already, so only a failure matters: picking it again tries again.
void UserDisplayDialog::takeSharedBuiltIn() {
    const std::optional<json::json_node> reply = json::decode(HostCall(kUpLoadImage).takeAnswer());
    if (reply && PHPInterface::explainPHPFlag(*reply).ok() && (*reply)["data"]["middle"].toString()) return;
    log::warning("the server did not take the built-in avatar; opponents see the one it had");
    m_sharedBuiltIn = 0;
}

void UserDisplayDialog::setAvatar(std::string_view address, std::string_view file) {
    UserInfo::getInstance().setIconFile(address, std::string(file));
    m_icon.setFile(file);
}

void UserDisplayDialog::photo_action() {
    m_sharedBuiltIn = 0;
    HostCall(kUpLoadImage)
        .call(json::encode(json::json_node::object({
            {kImageName, UserInfo::ICON},
            {"Url", PhpInfo::getInstance().urlOf(PhpInfo::UPLOAD_IMAGE_URL)},
            {"Api", HttpManager::getMethodData(PhpInfo::METHOD_VISITOR_UPLOADICON)},
        })));
}

void UserDisplayDialog::EventRespone(const CallMessage& message) {
    if (message.name == kUpLoadImage) upLoadImage();
}

void UserDisplayDialog::upLoadImage() {
    if (m_builtInUploads > 0) {
        --m_builtInUploads;
        return takeSharedBuiltIn();
    }
    const std::optional<json::json_node> reply = json::decode(HostCall(kUpLoadImage).takeAnswer());
    if (!reply) return report("上传头像失败，稍后再试！");
    if (!PHPInterface::explainPHPFlag(*reply).ok()) return report("上传头像失败，稍后再试");
    const std::optional<std::string> address = (*reply)["data"]["middle"].toString();
    if (!address) return report("上传头像失败...");

    setAvatar(*address, fmt::format("{}.png", UserInfo::ICON));
    report("上传头像成功");
}

}  // namespace xq
