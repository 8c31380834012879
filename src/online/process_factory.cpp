/*
 * Maps command numbers to the message objects that handle them and logs where arriving packets go.
 * An object is made when its command is first asked for and then kept by the factory, so senders
 * and readers of a command share one instance. The log of dropped packets thins out as a command
 * repeats.
 */
#include "online/process_factory.h"

#include "base/app_run.h"
#include "base/log.h"
#include "online/hall/hall_messages.h"
#include "online/room/chat_message.h"
#include "online/room/game_messages.h"
#include "online/room/request_messages.h"
#include "online/room/seating_messages.h"
#include "online/room/synchro_message.h"
#include "online/room/time_message.h"

namespace xq {
namespace {

// A new message class needs a case here; without one, readerOf drops its packets and processer has
// no object to refer to.
std::unique_ptr<Process> makeProcess(int cmd) {
    switch (cmd) {
        case HALL_MSG_LOGIN: return std::make_unique<HallLoginProc>();
        case HALL_MSG_GAMEINFO: return std::make_unique<HallGameInfoProc>();
        case HALL_MSG_GAMEPLAY: return std::make_unique<HallNumQuery>();
        case HALL_MSG_QUICKSTART: return std::make_unique<HallQuickStartProc>();
        case HALL_MSG_CANCELMATCH: return std::make_unique<HallCancelMatchProc>();
        case CLIENT_MSG_LOGIN: return std::make_unique<RoomLoginProc>();
        case CLIENT_MSG_COMEIN: return std::make_unique<RoomComeInProc>();
        case CLIENT_MSG_LEAVE: return std::make_unique<RoomLogoutProc>();
        case CLIENT_MSG_START: return std::make_unique<RoomStartProc>();
        case SERVER_MSG_GAME_START: return std::make_unique<RoomGameStartProc>();
        case SERVER_MSG_GAME_CLOSE: return std::make_unique<RoomGameCloseProc>();
        case CLIENT_MSG_MOVE: return std::make_unique<RoomMoveProc>();
        case CLIENT_MSG_CHAT: return std::make_unique<RoomChatProc>();
        case CLIENT_MSG_GIVEUP: return std::make_unique<RoomGiveUpProc>();
        // The three commands share a class but not an object, because getProcesser keeps one per
        // command number. State stored in one RoomDrawProc is not seen by the other two.
        case CLIENT_MSG_DRAW1:
        case CLIENT_MSG_DRAW2:
        case SERVER_MSG_DRAW: return std::make_unique<RoomDrawProc>();
        case CLIENT_MSG_SURRENDER1:
        case CLIENT_MSG_SURRENDER2:
        case SERVER_MSG_SURRENDER: return std::make_unique<RoomSurrenderProc>();
        case CLIENT_MSG_UNDOMOVE: return std::make_unique<RoomUndoProc>();
        case SET_TIME_INFO: return std::make_unique<RoomTimeSetProc>();
        case SERVER_MSG_WARING: return std::make_unique<RoomTipsProc>();
        case CLIENT_MSG_SYNCHRODATA: return std::make_unique<RoomSynchrodataProc>();
        case CLIENT_MSG_RELOGIN: return std::make_unique<RoomReLoginProc>();
        case CLIENT_MSG_HOMEPRESS: return std::make_unique<RoomHomeProc>();
        default: return nullptr;
    }
}

}  // namespace

ProcessFactory& ProcessFactory::getInstance() {
    return AppRun::local<ProcessFactory>();
}

// The factory keeps ownership. The pointer stays valid while other commands are added, since the
// map holds the objects through unique_ptr.
Process* ProcessFactory::getProcesser(int cmd) {
    if (const auto kept = m_processes.find(cmd); kept != m_processes.end()) return kept->second.get();
    std::unique_ptr<Process> made = makeProcess(cmd);
    // A null result is not stored, so an unknown command goes through makeProcess again each time.
    return made ? m_processes.emplace(cmd, std::move(made)).first->second.get() : nullptr;
}

void ProcessFactory::logArrival(int cmd, const Process* reader) {
    if (reader) return log::debug("command {} goes to {}", cmd, reader->name);
    // A server that repeats a command must not fill the log: 1, 10, 100 and so on are told.
    const long dropped = ++m_dropped[cmd];
    // Finds the first power of ten that is not below the count. For 37 drops it is 100, so nothing
    // is logged; at the 100th drop the two are equal and the line is written.
    long told = 1;
    while (told < dropped) told *= 10;
    if (dropped == 1) {
        log::info("dropped a packet with command {}", cmd);
    } else if (dropped == told) {
        log::info("dropped {} packets with command {}", dropped, cmd);
    }
}

}  // namespace xq
