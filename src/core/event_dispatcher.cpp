/*
 * Delivers an event to its listeners in the order they registered, unless a capturing one takes it
 * alone. Listeners may add and remove others, or start another dispatch, while they are being
 * called. Records are therefore only added or marked during a dispatch, and cleanup settles the
 * marks when the outermost Walk ends. Dispatches are numbered upwards, which decides whether a
 * marked record still hears one. A Registration owns its listener and refers weakly to the record;
 * with keep, the record owns the listener.
 */
#include "core/event_dispatcher.h"

#include <ranges>

#include "base/app_run.h"

namespace xq {
namespace {

// Held by an `Owned`, so that a listener may release the dispatcher that is calling it.
struct Instance {
    Owned<EventDispatcher> dispatcher = makeOwned<EventDispatcher>();
};

}  // namespace

struct EventDispatcher::Record {
    std::weak_ptr<const AnyListener> listener;
    std::shared_ptr<const AnyListener> kept;  // unless a `Registration` owns the listener
    EventState state = EventState::Active;
    std::uint64_t lastDispatch = 0;  // the newest that a marked record still hears
    bool captures = false;

    bool hears(std::uint64_t dispatch) const {
        // A listener removed during dispatch 5 has lastDispatch 5: it still hears 5, but not a
        // nested dispatch 6. One added during a dispatch keeps 0 and hears nothing until cleanup
        // makes it active.
        return state == EventState::Active || dispatch <= lastDispatch;
    }

    bool isSpent() const {
        const auto target = listener.lock();
        return state == EventState::RemoveMarked || !target || !target->isLive();
    }
};

/// One dispatch. The lists only grow until the outermost one ends, also when it ends in an exception.
class EventDispatcher::Walk {
public:
    explicit Walk(EventDispatcher& dispatcher) : m_dispatcher(dispatcher) { ++dispatcher.m_depth; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() {
        --m_dispatcher.m_depth;
        m_dispatcher.cleanup();
    }

private:
    // Declared first and so destroyed last, which leaves the scope open while the destructor runs
    // cleanup.
    CallScope m_scope;
    EventDispatcher& m_dispatcher;
};

EventDispatcher& EventDispatcher::getInstance() {
    return *AppRun::local<Instance>().dispatcher;
}

void EventDispatcher::releaseInstance() {
    AppRun::release<Instance>();
}

std::shared_ptr<EventDispatcher::Record> EventDispatcher::add(const EventKey& event,
                                                              std::weak_ptr<const AnyListener> listener) {
    const EventState state = m_depth > 0 ? EventState::Deactive : EventState::Active;
    return m_listener[event].emplace_back(
        std::make_shared<Record>(Record{.listener = std::move(listener), .state = state}));
}

void EventDispatcher::keep(const EventKey& event, const std::shared_ptr<const AnyListener>& listener) {
    add(event, listener)->kept = listener;
}

EventDispatcher::Record* EventDispatcher::find(const EventKey& event, const AnyListener& listener) const {
    const auto list = m_listener.find(event);
    if (list == m_listener.end()) return nullptr;
    for (const auto& record : list->second) {
        // Spent records are passed over, so a listener that was removed and added again within one
        // dispatch is found by its new record.
        if (!record->isSpent() && record->listener.lock()->equals(listener)) return record.get();
    }
    return nullptr;
}

void EventDispatcher::remove(Record* record) {
    if (!record) return;
    // Only the first removal sets the limit; a repeated one must not let the record hear later
    // dispatches.
    if (record->state == EventState::Active) record->lastDispatch = m_dispatchCount;
    record->state = EventState::RemoveMarked;
    cleanup();
}

bool EventDispatcher::walk(const EventKey& event, const std::function<bool(const AnyListener&)>& call) {
    const Walk walking(*this);
    const std::uint64_t dispatch = ++m_dispatchCount;
    const auto& records = m_listener[event];
    // The search runs backwards, so the newest capturing listener wins. Its answer is final, and
    // no other listener is called.
    for (const auto& record : std::views::reverse(records)) {
        if (record->captures && record->hears(dispatch) && !record->isSpent()) {
            return call(*record->listener.lock());
        }
    }
    // By position, because a listener that registers another makes the list grow.
    for (std::size_t i = 0; i < records.size() && isAlive(); ++i) {
        // The local share keeps the listener alive through its own call, even if it drops its
        // registration there.
        const auto listener = records[i]->listener.lock();
        if (listener && records[i]->hears(dispatch) && call(*listener)) return true;
    }
    return false;
}

void EventDispatcher::cleanup() {
    if (m_depth > 0) return;
    for (auto& [event, records] : m_listener) {
        std::erase_if(records, [](const auto& record) { return record->isSpent(); });
        for (const auto& record : records) record->state = EventState::Active;
    }
}

Registration::~Registration() {
    off();
}

void Registration::on() {
    if (isOn()) return;
    m_dispatcher = &EventDispatcher::getInstance();
    m_record = m_dispatcher->add(m_event, m_listener);
}

void Registration::capture() {
    // Registering afresh puts the record at the end of the list, where it beats older captures.
    // During a dispatch it starts to capture only once the outermost one has ended.
    off();
    on();
    m_record.lock()->captures = true;
}

void Registration::off() {
    // The local share keeps the record alive through remove, whose cleanup may take it off the
    // list. A second call finds no record, and remove ignores null.
    const auto record = std::exchange(m_record, {}).lock();
    if (m_dispatcher) m_dispatcher->remove(record.get());
}

}  // namespace xq
