/*
 * Ends lives at once but frees memory late. Retiring clears the alive flag, disposes of the object
 * and retires its parts, while the object itself waits in a queue of its thread until the
 * outermost CallScope closes.
 */
#include "base/object.h"

#include <deque>

namespace xq {
namespace {

struct Calls {
    int depth = 0;
    std::deque<std::unique_ptr<Object>> retired;
};

Calls& calls() {
    thread_local Calls instance;
    return instance;
}

}  // namespace

void Retire::operator()(Object* object) const {
    const CallScope scope;
    calls().retired.emplace_back(object);
    object->retire();
}

Object::~Object() {
    *m_alive = false;
    untie();
    retireParts();
}

void Object::retire() {
    // The flag falls first, so a second call that comes from dispose or from a part returns here.
    if (!std::exchange(*m_alive, false)) return;
    const CallScope scope;
    untie();
    dispose();
    retireParts();
}

void Object::tieTo(Object& owner) {
    untie();
    if (!owner.isAlive()) {
        retire();
        return;
    }
    m_owner = &owner;
    owner.m_parts.push_back(this);
}

void Object::untie() {
    if (Object* owner = std::exchange(m_owner, nullptr)) std::erase(owner->m_parts, this);
}

void Object::retireParts() {
    while (!m_parts.empty()) {
        Object* part = m_parts.back();
        // A part that is already dead returns early from retire, so untying it here is what lets
        // the loop end.
        part->untie();
        part->retire();
    }
}

CallScope::CallScope() {
    ++calls().depth;
}

CallScope::~CallScope() {
    auto& [depth, retired] = calls();
    // The depth stays up meanwhile, so that what a destructor retires joins the queue.
    while (depth == 1 && !retired.empty()) {
        // Taken off the queue before it is destroyed at the end of this round, because its
        // destructor may add to the queue.
        const std::unique_ptr<Object> object = std::move(retired.front());
        retired.pop_front();
    }
    --depth;
}

}  // namespace xq
