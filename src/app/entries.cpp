/*
 * Builds the functions with which the engine begins a run. The main one prepares native events
 * first, then looks for a config mistake and for a data folder that cannot be used; either one
 * puts an error screen in place of the game. Otherwise it fills in the online settings and the
 * player's empty name, registers the screens and changes to the hall. The error entry shows its
 * screen without a text of its own.
 */
#include "app/entries.h"

#include <cerrno>

#include <fmt/core.h>

#include "base/app_run.h"
#include "core/native_event.h"
#include "online/user_info.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "screens/console.h"
#include "screens/error_screen.h"
#include "screens/hall/hall.h"
#include "screens/online.h"
#include "screens/room/room.h"
#include "screens/setup.h"
#include "screens/states.h"

namespace xq {
namespace {

/// What is wrong with the data folder, and what the player can do about it.
std::string unusableFolder(const platform::DataFolder& folder) {
    const std::error_code fault = folder.fault();
    std::string cause;
    std::string remedy;
    // std::errc has no name for an exhausted quota, so that one is compared by its number.
    if (fault == std::errc::no_space_on_device || fault.value() == EDQUOT) {
        cause = "存储空间已满。";
        remedy = "请删除一些不用的文件";
    } else if (fault == std::errc::read_only_file_system) {
        cause = "它所在的存储是只读的。";
        remedy = "请让这个存储可以写入";
    } else if (fault == std::errc::permission_denied || fault == std::errc::operation_not_permitted) {
        cause = "游戏没有写入它的权限。";
        remedy = "请让游戏可以写入这个文件夹";
    } else if (fault == std::errc::not_a_directory || fault == std::errc::file_exists) {
        cause = "这个路径上有一个文件，而不是文件夹。";
        remedy = "请移走这个文件";
    } else if (fault == std::errc::is_a_directory) {
        // Here the folder itself is sound and an entry in it is at fault, so the message names
        // that entry.
        cause = fmt::format("其中的“{}”应是文件，却是一个文件夹。", folder.faultyPath().filename().string());
        remedy = "请移走它";
    } else {
        // The folder can report a problem without an error code, and then there is no system
        // message to add.
        cause = fault ? fmt::format("无法在其中写入文件（{}）。", fault.message()) : "无法在其中写入文件。";
        remedy = "请检查存储空间是否已满、文件夹是否只读";
    }
    // Each cause brings its own full stop, but a remedy has none, because the sentence runs on
    // after it.
    return fmt::format("游戏无法使用存放数据的文件夹：\n{}\n{}\n{}，然后重新打开游戏。",
                       folder.path().string(), cause, remedy);
}

// Chooses by what is known of the mistake. Without a key, the parser's own words stand; a key
// without a value is an unknown entry; with both, the pair is quoted. For size = 80x80 and the
// form WxH, the text says “size = 80x80”不对，值应写成 WxH。
std::string badConfig(const CommandLine::ConfigMistake& mistake) {
    std::string fault = mistake.what;
    if (!mistake.key.empty() && !mistake.value) {
        fault = fmt::format("游戏不认识“{}”这一项。", mistake.key);
    } else if (!mistake.key.empty()) {
        fault = fmt::format("“{} = {}”不对", mistake.key, *mistake.value);
        fault += mistake.form.empty() ? "。" : fmt::format("，值应写成 {}。", mistake.form);
    }
    return fmt::format("游戏无法读懂它的配置文件：\n{}\n{}\n请改正或删掉这一项，然后重新打开游戏。",
                       mistake.file.string(), fault);
}

// Maps each state to the function that makes its screen, so listing them here creates none of
// them.
StatesMap statesConfig() {
    // clang-format off
    return {
        {States::Setup, makeOwned<Setup>},
        {States::Hall, makeOwned<Hall>},
        {States::Room, makeOwned<Room>},
        {States::Console, makeOwned<Console>},
        {States::Online, makeOwned<Online>},
    };
    // clang-format on
}

void event_load(const ApiSettings& api, const std::optional<CommandLine::ConfigMistake>& configMistake) {
    // Needed on every path, since the error screens below are shown by the same engine.
    NativeEvent::initGame();
    // The player may be at a television, where standard error is never seen.
    if (configMistake) {
        AppRun::emplace<ErrorScreen>(badConfig(*configMistake));
        return;
    }
    const platform::DataFolder& folder = platform::Engine::current().services().dataFolder();
    if (folder.problem()) {
        AppRun::emplace<ErrorScreen>(unusableFolder(folder));
        return;
    }

    PhpInfo& php = PhpInfo::getInstance();
    php.configure(api);
    php.setPlatform(php.defaultChannel(), PhpInfo::SID_TV, PhpInfo::TYPE_YOUKE);
    // Until a login, every screen then calls the player what the hall does, and not "0".
    UserInfo::getInstance().setName("");

    StateMachine& screens = StateMachine::getInstance();
    // The map has to be in place before the change, which looks for the hall in it.
    screens.setStatesMap(statesConfig());
    screens.changeState(States::Hall);
}

}  // namespace

Runtime::LoadEntry mainEntry(ApiSettings api, std::optional<CommandLine::ConfigMistake> configMistake) {
    // Keeps its own copies, because it runs after `mainEntry` has returned and may run again after
    // the error screen.
    return [api = std::move(api), configMistake = std::move(configMistake)](int /*width*/, int /*height*/) {
        event_load(api, configMistake);
    };
}

Runtime::LoadEntry errorEntry() {
    // The engine has already dropped the failed run, with its connections, its scene and its music.
    return [](int /*width*/, int /*height*/) {
        NativeEvent::initGame();
        AppRun::emplace<ErrorScreen>();
    };
}

}  // namespace xq
