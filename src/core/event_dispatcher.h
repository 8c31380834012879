#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/object.h"
#include "core/event.h"

namespace xq {

enum class EventState {
    Deactive = 1,  ///< registered during a dispatch
    Active = 2,
    RemoveMarked = 3,  ///< unregistered during a dispatch
};

/// Calls the listeners of an event in the order in which they registered. Listeners may register, unregister
/// and dispatch. One registered during a dispatch hears nothing until the outermost dispatch has ended; one
/// unregistered during a dispatch still hears that one; one whose object is gone hears nothing more.
///
/// Most listeners are best held as a `Registration`.
class EventDispatcher : public Object {
public:
    static EventDispatcher& getInstance();
    static void releaseInstance();

    template <class... Args>
    EventId<Args...> getUserEvent() {
        return {++m_userKey};
    }

    /// A listener that registers twice is called twice.
    template <class... Args>
    void register_(EventId<Args...> event, typename EventId<Args...>::Listener listener) {
        keep(event.key, std::make_shared<Typed<Args...>>(std::move(listener)));
    }

    /// Takes back one registration, if there is any.
    template <class... Args>
    void unregister(EventId<Args...> event, typename EventId<Args...>::Listener listener) {
        remove(find(event.key, Typed<Args...>(std::move(listener))));
    }

    template <class... Args>
    bool isRegistered(EventId<Args...> event, typename EventId<Args...>::Listener listener) const {
        return find(event.key, Typed<Args...>(std::move(listener))) != nullptr;
    }

    /// Whether a listener returned true.
    template <class... Args>
    bool dispatch(EventId<Args...> event, std::type_identity_t<Args>... args) {
        return walk(event.key, [&](const AnyListener& each) {
            return dynamic_cast<const Typed<Args...>&>(each).listener(args...);
        });
    }

    /// Settles what was registered and unregistered meanwhile. During a dispatch it waits for the end.
    void cleanup();

private:
    friend class Registration;

    struct AnyListener {
        virtual ~AnyListener() = default;
        virtual bool isLive() const = 0;
        virtual bool equals(const AnyListener& other) const = 0;
    };

    template <class... Args>
    struct Typed final : AnyListener {
        explicit Typed(Callback<bool(Args...)> callback) : listener(std::move(callback)) {}

        bool isLive() const override { return static_cast<bool>(listener); }
        bool equals(const AnyListener& other) const override {
            const auto* same = dynamic_cast<const Typed*>(&other);
            return same && same->listener == listener;
        }

        Callback<bool(Args...)> listener;
    };

    struct Record;
    class Walk;

    std::shared_ptr<Record> add(const EventKey& event, std::weak_ptr<const AnyListener> listener);
    void keep(const EventKey& event, const std::shared_ptr<const AnyListener>& listener);
    Record* find(const EventKey& event, const AnyListener& listener) const;
    void remove(Record* record);
    bool walk(const EventKey& event, const std::function<bool(const AnyListener&)>& call);

    std::map<EventKey, std::vector<std::shared_ptr<Record>>> m_listener;
    int m_userKey = Event::End;
    int m_depth = 0;
    std::uint64_t m_dispatchCount = 0;
};

/// A listener as a member. It starts off, is never registered twice, and ends with its holder.
///
///     Registration m_keys{Event::KeyDown, {this, &Hall::onKeyDown}};
class Registration {
public:
    template <class... Args>
    Registration(EventId<Args...> event, typename EventId<Args...>::Listener listener)
        : m_event(event.key),
          m_listener(std::make_shared<EventDispatcher::Typed<Args...>>(std::move(listener))) {}
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration();

    /// Registers after all present listeners, unless it is on already.
    void on();
    /// Registers anew, as the only listener that hears the event until `off`. Of several, the newest hears
    /// it.
    void capture();
    void off();
    bool isOn() const { return !m_record.expired(); }

private:
    EventKey m_event;
    std::shared_ptr<const EventDispatcher::AnyListener> m_listener;
    WeakRef<EventDispatcher> m_dispatcher;
    std::weak_ptr<EventDispatcher::Record> m_record;
};

}  // namespace xq
