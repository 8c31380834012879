#include "app/entries.h"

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

constexpr std::string_view UNUSABLE_FOLDER =
    "游戏无法保存数据：存放数据的文件夹不能写入。"
    "请检查存储空间是否已满、文件夹是否只读，然后重新打开游戏。";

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

void event_load(const ApiSettings& api) {
    NativeEvent::initGame();
    // The player may be at a television, where standard error is never seen.
    if (platform::Engine::current().services().dataFolder().problem()) {
        AppRun::emplace<ErrorScreen>(UNUSABLE_FOLDER);
        return;
    }

    PhpInfo& php = PhpInfo::getInstance();
    php.configure(api);
    php.setPlatform(php.defaultChannel(), PhpInfo::SID_TV, PhpInfo::TYPE_YOUKE);
    // Until a login, every screen then calls the player what the hall does, and not "0".
    UserInfo::getInstance().setName("");

    StateMachine& screens = StateMachine::getInstance();
    screens.setStatesMap(statesConfig());
    screens.changeState(States::Hall);
}

}  // namespace

Runtime::LoadEntry mainEntry(ApiSettings api) {
    return [api = std::move(api)](int /*width*/, int /*height*/) { event_load(api); };
}

Runtime::LoadEntry errorEntry() {
    // The engine has already dropped the failed run, with its connections, its scene and its music.
    return [](int /*width*/, int /*height*/) {
        NativeEvent::initGame();
        AppRun::emplace<ErrorScreen>();
    };
}

}  // namespace xq
