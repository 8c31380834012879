#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "platform/mailbox.h"

namespace xq::platform {

class DataFolder;
class HttpClient;
class HttpPostCall;
class IoThread;
class OpponentLink;
class Overlays;
class PictureCalls;
class Store;

/// The app's entries that the host raises, each from a letter of its own and never inside a call.
struct HostEntries {
    /// The answer to a call, or a remote key, stands in the store.
    Callback<void()> onCall;
    /// The Windows host's answer to "gen_guid".
    Callback<void()> onGuid;
    /// The outcome of an "HttpPost" stands in the store. Gets the request's event name.
    Callback<void(std::string_view)> onHttpEvent;
};

/// What the host works with. All of it outlives the host.
struct HostContext {
    Mailbox& mailbox;
    Overlays& overlays;
    const DataFolder& dataFolder;
    Store& store;
    HttpClient& http;
    IoThread& io;
};

/// The system around the app: it carries out the named calls of base/host_names.h.
class Host {
public:
    Host(const HostContext& context, std::filesystem::path enginePath, std::filesystem::path picturesDir);
    ~Host();

    HostEntries& entries() { return m_entries; }

    /// Takes the call's parameter from the store now. An unknown name is logged.
    void call(std::string_view name);

    /// Queues a key of the remote, `kUpKey` for one, as the answer to a call of that name.
    void sendRemoteKey(std::string_view hostKey);

    /// Stops the running requests of "HttpPost" whose dictionaries ask for it.
    void noticeHttpAborts();

    /// Drops every call in progress and every queued answer, and ends the opponent. Goes together with
    /// `HttpClient::cancelAll`.
    void reset();

private:
    /// No text means that the call failed.
    void answerNow(std::string_view name, const std::optional<std::string>& text);
    void answerLater(std::string_view name, std::string text);
    std::string guestIdentity() const;
    void showUpdate(const std::string& address);

    HostContext m_context;
    HostEntries m_entries;
    Outbox m_outbox;
    std::unique_ptr<HttpPostCall> m_httpPost;
    std::unique_ptr<PictureCalls> m_pictures;
    std::unique_ptr<OpponentLink> m_opponent;
};

}  // namespace xq::platform
