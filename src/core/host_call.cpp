/*
 * Trades strings with the host through dictionaries, one for each call name, which hold the
 * parameter, the status and the answer. A `HostCall` keeps just the name, so two objects of one
 * name see the same state.
 */
#include "core/host_call.h"

#include "base/host_names.h"
#include "core/dict.h"
#include "core/engine_access.h"
#include "platform/services.h"

namespace xq {

std::optional<std::string> HostCall::answeredName() {
    return dict(kcallEvent).getString(kcallEvent);
}

void HostCall::setParameter(std::string_view parameter) const {
    dict(m_name).setString(m_name + std::string(kparmPostfix), parameter);
}

void HostCall::call() const {
    engine().services().host().call(m_name);
}

void HostCall::call(std::string_view parameter) const {
    // The parameter must be stored first, since `call()` passes the host nothing but the name.
    setParameter(parameter);
    call();
}

int HostCall::status() const {
    return dict(m_name).getInt(kCallResult, kNone);
}

bool HostCall::failed() const {
    // `kNone` is no failure, so `takeAnswer` discards an unanswered call's dictionary too.
    return status() == 1;
}

std::optional<std::string> HostCall::answer() const {
    return dict(m_name).getString(m_name + std::string(kResultPostfix));
}

void HostCall::discard() const {
    dict(m_name).delete_();
}

std::optional<std::string> HostCall::takeAnswer() const {
    if (failed()) return std::nullopt;
    auto text = answer();
    discard();
    return text;
}

}  // namespace xq
