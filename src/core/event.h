#pragma once

#include <any>
#include <string_view>
#include <variant>

#include "base/callback.h"
#include "core/touch.h"

namespace xq {

/// One of `UP_KEY` to `BACK_KEY`, or the decimal code of any other key on Windows.
using KeyAction = std::string_view;

/// The answer of a host call, which has only a name, or a message of the app's own, which may carry a value.
struct CallMessage {
    std::string_view name;
    std::any data = {};

    /// The value, if there is one of exactly this type.
    template <class T>
    const T* as() const {
        return std::any_cast<T>(&data);
    }
};

/// A number, or a text that outlives the run.
using EventKey = std::variant<int, std::string_view>;

/// Names an event, and what its listeners are given.
template <class... Args>
struct EventId {
    /// Returning true keeps the event from the listeners after this one. It need not return anything.
    using Listener = Callback<bool(Args...)>;

    EventKey key;
};

struct Event {
    static constexpr EventId<const TouchEvent&> RawTouch{1};
    static constexpr EventId<const CallMessage&> Call{2};
    static constexpr EventId<KeyAction> KeyDown{3};
    static constexpr EventId<> Pause{4};
    static constexpr EventId<> Resume{5};
    static constexpr EventId<> Set{6};
    static constexpr EventId<> Network{7};
    static constexpr EventId<> Back{8};
    static constexpr EventId<> Timeout{9};
    static constexpr int End = 10;
};

}  // namespace xq
