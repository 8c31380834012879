#include "base/app_run.h"

#include <algorithm>
#include <stdexcept>

namespace xq {
namespace {

thread_local AppRun* currentRun = nullptr;

}  // namespace

AppRun::Scope::Scope(AppRun& run) : m_outer(std::exchange(currentRun, &run)) {}

AppRun::Scope::~Scope() {
    currentRun = m_outer;
}

AppRun::~AppRun() {
    const Scope scope(*this);
    // A destructor may use, and so make again, a value that has already gone.
    while (!m_slots.empty()) erase(*m_slots.back().type);
}

AppRun& AppRun::current() {
    if (!currentRun) throw std::logic_error("app state was used outside a run");
    return *currentRun;
}

void* AppRun::lookUp(const std::type_info& type) const {
    // By address: under clang, private types of two files compare equal when they share a name.
    const auto slot = std::ranges::find(m_slots, &type, &Slot::type);
    return slot == m_slots.end() ? nullptr : slot->value.get();
}

void AppRun::erase(const std::type_info& type) {
    const auto slot = std::ranges::find(m_slots, &type, &Slot::type);
    if (slot == m_slots.end()) return;
    const std::shared_ptr<void> value = std::move(slot->value);
    m_slots.erase(slot);
}

}  // namespace xq
