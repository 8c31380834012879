#pragma once

#include <filesystem>
#include <string_view>

#include "platform/host/host.h"
#include "platform/mailbox.h"
#include "platform/net/http_client.h"
#include "platform/net/io_thread.h"
#include "platform/net/socket_link.h"
#include "platform/store/data_folder.h"
#include "platform/store/store.h"

namespace xq::platform {

struct ServicesConfig {
    std::filesystem::path dataDir;
    std::filesystem::path picturesDir;  ///< the player's own pictures, offered for upload
    std::filesystem::path enginePath;   ///< the computer opponent
    SocketTimings socketTimings;
};

/// All that the engine does with files, the network and other programs. It is used from the app thread,
/// which it never keeps waiting for a peer, and it reports only through the mailbox.
class Services {
public:
    /// `mailbox` and `overlays` must outlive this; neither is used during construction. Throws as
    /// `DataFolder` does.
    Services(const ServicesConfig& config, Mailbox& mailbox, Overlays& overlays);

    const DataFolder& dataFolder() const { return m_dataFolder; }
    Store& store() { return m_store; }
    SocketLink& hallSocket() { return m_hallSocket; }
    SocketLink& roomSocket() { return m_roomSocket; }
    HttpClient& http() { return m_http; }
    Host& host() { return m_host; }

    /// Between two runs of the app: closes the sockets, ends the requests and the opponent, and
    /// voids their letters. The store, the listeners and the entries stay.
    void reset();

private:
    DataFolder m_dataFolder;
    Store m_store;
    IoThread m_io;
    SocketLink m_hallSocket;
    SocketLink m_roomSocket;
    HttpClient m_http;
    Host m_host;
};

}  // namespace xq::platform
