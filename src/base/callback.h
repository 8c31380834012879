#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/object.h"

namespace xq {

template <class Signature>
class Callback;

/// An (object, function) pair: `{this, &Hall::onKeyDown}` or `{this, [this] { ... }}`.
///
/// Calling one that is empty, or whose object is gone, does nothing and yields `R{}`. The function
/// may destroy the callback and retire the object while it runs. It may take no arguments when it
/// needs none, and return nothing when it has nothing to say.
template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;

    template <std::derived_from<Object> T, class F>
    Callback(T* object, F function) : m_object(object), m_owned(true) {
        if constexpr (std::is_member_function_pointer_v<F>) {
            m_target = std::make_shared<Holder<Method<T, F>>>(Method<T, F>{object, function});
        } else {
            m_target = std::make_shared<Holder<F>>(std::move(function));
        }
    }

    /// A callback with no object, for a function that uses nothing that can go away before it.
    template <class F>
    static Callback unowned(F function) {
        Callback callback;
        callback.m_target = std::make_shared<Holder<F>>(std::move(function));
        return callback;
    }

    /// Whether a call would reach the function.
    explicit operator bool() const { return m_target && (!m_owned || m_object); }

    R operator()(Args... args) const {
        if (!*this) return R();
        const CallScope scope;
        const std::shared_ptr<Target> running = m_target;
        return running->call(std::forward<Args>(args)...);
    }

    /// The same object and the same function. A capturing lambda equals only copies of its callback.
    bool operator==(const Callback& other) const {
        if (m_target == other.m_target) return true;
        return m_target && other.m_target && m_object == other.m_object && m_target->equals(*other.m_target);
    }

private:
    template <class T, class F>
    struct Method {
        T* object;
        F function;

        template <class... Passed>
        auto operator()(Passed&&... args) const -> std::invoke_result_t<F, T*, Passed...> {
            return (object->*function)(std::forward<Passed>(args)...);
        }
        bool operator==(const Method&) const = default;
    };

    struct Target {
        virtual ~Target() = default;
        virtual R call(Args... args) = 0;
        virtual bool equals(const Target& other) const = 0;
    };

    template <class F>
    struct Holder final : Target {
        explicit Holder(F held) : function(std::move(held)) {}

        R call([[maybe_unused]] Args... args) override {
            if constexpr (std::is_invocable_v<F&, Args...>) {
                return callWith(std::forward<Args>(args)...);
            } else {
                return callWith();
            }
        }

        template <class... Passed>
        R callWith(Passed&&... args) {
            if constexpr (std::is_void_v<R> || std::is_void_v<std::invoke_result_t<F&, Passed...>>) {
                function(std::forward<Passed>(args)...);
                return R();
            } else {
                return function(std::forward<Passed>(args)...);
            }
        }

        bool equals([[maybe_unused]] const Target& other) const override {
            if constexpr (std::equality_comparable<F>) {
                const auto* same = dynamic_cast<const Holder*>(&other);
                return same && same->function == function;
            } else {
                return false;
            }
        }

        F function;
    };

    std::shared_ptr<Target> m_target;
    WeakRef<const Object> m_object;
    bool m_owned = false;
};

}  // namespace xq
