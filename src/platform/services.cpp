/*
 * Sets up the services in the order in which the class declares them: the data folder goes before
 * the store, and the host, which is handed several of the others, comes last.
 */
#include "platform/services.h"

namespace xq::platform {

Services::Services(const ServicesConfig& config, Mailbox& mailbox, Overlays& overlays)
    : m_dataFolder(config.dataDir),
      m_store(config.dataDir),
      m_hallSocket(m_io, mailbox, config.socketTimings),
      m_roomSocket(m_io, mailbox, config.socketTimings),
      m_http(mailbox),
      m_host({mailbox, overlays, m_dataFolder, m_store, m_http, m_io}, config.enginePath,
             config.picturesDir) {}

void Services::reset() {
    m_hallSocket.abandon();
    m_roomSocket.abandon();
    m_http.cancelAll();
    m_host.reset();
}

}  // namespace xq::platform
