/*
 * Serves the calls that the app makes by name. The parameter is read from the store under a key
 * derived from that name, which also picks the helper that does the work. An answer goes back into
 * the store, and an entry of the app is then invoked to announce it. The picture and opponent
 * helpers answer through this same path when they are done, while answers known at once go through
 * the mailbox first.
 */
#include "platform/host/host.h"

#include <sys/utsname.h>

#include "base/game_config.h"
#include "base/host_names.h"
#include "base/json.h"
#include "base/log.h"
#include "base/utf8.h"
#include "platform/host/http_post_call.h"
#include "platform/host/opponent_link.h"
#include "platform/host/overlays.h"
#include "platform/host/picture_calls.h"
#include "platform/store/data_folder.h"
#include "platform/store/store.h"

namespace xq::platform {
namespace {

constexpr std::size_t MAX_ADDRESS_CHARACTERS = 300;

std::string systemDescription() {
    utsname system{};
    ::uname(&system);
    return fmt::format("{} {} {}", system.sysname, system.release, system.machine);
}

/// What went wrong, in the player's words, and with which program.
std::string opponentApology(OpponentLink::Failure failure, const std::string& program) {
    std::string_view what = "无法运行";
    switch (failure) {
        case OpponentLink::Failure::CannotRun: break;
        case OpponentLink::Failure::NoMove: what = "没有给出合法着法"; break;
        case OpponentLink::Failure::Late: what = "没有及时应着"; break;
    }
    return fmt::format("电脑对手{}，请检查这个程序：\n{}", what, program);
}

}  // namespace

Host::Host(const HostContext& context, std::filesystem::path enginePath, std::filesystem::path picturesDir)
    : m_context(context),
      m_outbox(context.mailbox),
      m_httpPost(std::make_unique<HttpPostCall>(context, m_entries)) {
    m_pictures = std::make_unique<PictureCalls>(context, std::move(picturesDir),
                                                std::bind_front(&Host::answerNow, this));

    // The program's name is taken here, before the path is moved into the link below, and
    // sanitized because a path can hold any bytes.
    const auto giveUp = [this, program = utf8::sanitize(enginePath.string())](OpponentLink::Failure failure) {
        // A failure, in place of all the answers that the board is still waiting for, once the player has
        // read why: the board then asks again, and the program is started afresh.
        m_context.overlays.showMessage(opponentApology(failure, program), [sender = m_outbox.sender(), this] {
            sender.post([this] { answerNow(ENGINE_GUI, std::nullopt); });
        });
    };
    m_opponent = std::make_unique<OpponentLink>(
        context.io, context.mailbox, std::move(enginePath),
        OpponentLink::Listener{.onLine = [this](const std::string& line) { answerNow(ENGINE_GUI, line); },
                               .onUnavailable = giveUp});
}

// Defined here, where the helpers' types are complete, as unique_ptr needs in order to destroy
// them.
Host::~Host() = default;

void Host::call(std::string_view name) {
    const std::string parameter =
        m_context.store.get<std::string>(name, fmt::format("{}{}", name, kparmPostfix)).value_or("");
    // Answers to this call come back under ENGINE_GUI instead of the call's own name.
    if (name == GUI_ENGINE) {
        m_opponent->send(parameter);
    } else if (name == kHttpPostCall) {
        m_httpPost->start();
    } else if (name == kDownLoadImage) {
        m_pictures->download(parameter);
    } else if (name == kUpLoadImage) {
        m_pictures->upload(parameter);
    } else if (name == kGuestZhLogin) {
        answerLater(name, guestIdentity());
    } else if (name == Kwin32Call) {
        m_outbox.post([this] { m_entries.onGuid(); });
    } else if (name == UPDATEVERSION) {
        showUpdate(parameter);
    } else if (name == kCloseStartScreen) {
        // This host puts up no start screen: the window's first frame is the app's.
    } else {
        log::warning("the host has no call \"{}\"", name);
    }
}

// The key serves as both the name and the text, so it reaches the app in the form of an answer.
void Host::sendRemoteKey(std::string_view hostKey) {
    answerLater(hostKey, std::string(hostKey));
}

void Host::noticeHttpAborts() {
    m_httpPost->noticeAborts();
}

void Host::reset() {
    m_outbox.revoke();
    m_httpPost->reset();
    m_pictures->reset();
    m_opponent->end();
}

// The app is told last, when all three values are in place. A text gives the result 0, even if it
// is empty; no text gives 1 and stores an empty string.
void Host::answerNow(std::string_view name, const std::optional<std::string>& text) {
    Store& store = m_context.store;
    store.set(kcallEvent, kcallEvent, std::string(name));
    store.set(name, kCallResult, text ? 0 : 1);
    // Also on failure, or the text of an earlier answer would stand there.
    store.set(name, fmt::format("{}{}", name, kResultPostfix), text.value_or(""));
    m_entries.onCall();
}

// The letter owns both strings, since the view of the name may not outlive the caller. The app
// thus gets the answer from the mailbox rather than in the middle of its own call.
void Host::answerLater(std::string_view name, std::string text) {
    m_outbox.post([this, call = std::string(name), answer = std::move(text)] { answerNow(call, answer); });
}

std::string Host::guestIdentity() const {
    const std::string& id = m_context.dataFolder.deviceId();
    // An id of a1b2c3 gives the name guest_1b2: the first character is skipped, and the id must
    // not be empty, or substr throws.
    return json::encode(json::json_node::object({{"imei", id},
                                                 {"name", "guest_" + id.substr(1, 3)},
                                                 {"versions", VERSIONS},
                                                 {"osinfo", systemDescription()}}));
}

void Host::showUpdate(const std::string& address) {
    // Cut before it is sanitized, so that a long address costs no more than its first 300
    // characters.
    const std::string shown = utf8::sanitize(utf8::first(address, MAX_ADDRESS_CHARACTERS));
    m_context.overlays.showMessage(shown.empty() ? "有新版本，但服务器没有提供下载地址。"
                                                 : "请从以下地址下载新版本：\n" + shown);
}

}  // namespace xq::platform
