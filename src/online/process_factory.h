#pragma once

#include <concepts>
#include <map>
#include <memory>

#include "online/process.h"

namespace xq {

/// Keeps one message object for each command, made on first use.
class ProcessFactory {
public:
    static ProcessFactory& getInstance();

    /// Null for a command that has no message class.
    Process* getProcesser(int cmd);

    /// The `Kind` of object that is to read a packet. Null, and logged, if the command has none: a
    /// server may send anything, the other server's commands included.
    template <std::derived_from<Process> Kind>
    Kind* readerOf(int cmd) {
        auto* process = dynamic_cast<Kind*>(getProcesser(cmd));
        logArrival(cmd, process);
        return process;
    }

private:
    void logArrival(int cmd, const Process* reader);

    std::map<int, std::unique_ptr<Process>> m_processes;
    std::map<int, long> m_dropped;  // by command
};

/// The message object of a class, for sending:
///
///     processer<RoomMoveProc>().doRequest(*this, move);
template <std::derived_from<Process> Proc>
Proc& processer() {
    return dynamic_cast<Proc&>(*ProcessFactory::getInstance().getProcesser(Proc::COMMAND));
}

}  // namespace xq
