#pragma once

#include <concepts>
#include <memory>
#include <utility>
#include <vector>

namespace xq {

class Object;

/// Ends an object's life at once, and frees it as soon as no call is running.
struct Retire {
    void operator()(Object* object) const;
};

template <class T>
using Owned = std::unique_ptr<T, Retire>;

template <std::derived_from<Object> T, class... Args>
Owned<T> makeOwned(Args&&... args) {
    return Owned<T>(new T(std::forward<Args>(args)...));
}

/// Something that callbacks can point at. Its life ends when it is retired or destroyed, whichever
/// comes first; from then on its callbacks are skipped and weak references to it are empty.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool isAlive() const { return *m_alive; }

    /// Ends this life, then those tied to it. Does nothing the second time.
    void retire();

    /// Makes this life end no later than `owner`'s. For members; `own` does it for what it makes.
    void tieTo(Object& owner);

protected:
    /// Makes a part of this object, whose life ends no later than this one's.
    template <std::derived_from<Object> T, class... Args>
    Owned<T> own(Args&&... args) {
        Owned<T> part = makeOwned<T>(std::forward<Args>(args)...);
        part->tieTo(*this);
        return part;
    }

    /// Gives up what must not wait for the destructor: pixels, connections, a place in a registry.
    /// An object that is destroyed without being retired (a local, a plain member) does not get this
    /// call, so the destructor must cover the same ground.
    virtual void dispose() {}

private:
    template <class T>
    friend class WeakRef;

    void untie();
    void retireParts();

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Object* m_owner = nullptr;
    std::vector<Object*> m_parts;
};

/// Points at an object for as long as it is alive.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : m_object(object) {
        if (object) m_alive = static_cast<const Object*>(object)->m_alive;
    }

    T* get() const { return m_alive && *m_alive ? m_object : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Whether both were made from the same object, alive or not.
    bool operator==(const WeakRef& other) const { return m_alive == other.m_alive; }

private:
    T* m_object = nullptr;
    std::shared_ptr<const bool> m_alive;
};

/// Marks a running call. Retired objects stay in memory until the outermost scope ends. Every
/// `Callback` opens one, and so does every entry of the engine.
class CallScope {
public:
    CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
    ~CallScope();
};

}  // namespace xq
