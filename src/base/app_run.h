#pragma once

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace xq {

/// One run of the app, and the home of all that would otherwise be global:
///
///     SoundManager& SoundManager::getInstance() { return AppRun::local<SoundManager>(); }
///
/// Values are made on first use and destroyed with the run, the newest first. Several runs may exist
/// side by side; a `Scope` says which one the code that is executing belongs to.
class AppRun {
public:
    class Scope {
    public:
        explicit Scope(AppRun& run);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        AppRun* m_outer;
    };

    AppRun() = default;
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;
    ~AppRun();

    /// Throws outside every scope.
    static AppRun& current();

    /// The current run's one `T`, or null while it has none.
    template <class T>
    static T* find() {
        return static_cast<T*>(current().lookUp(typeid(T)));
    }

    /// The current run's one `T`.
    template <class T>
    static T& local() {
        T* value = find<T>();
        return value ? *value : emplace<T>();
    }

    /// Makes the current run's `T` from arguments, in place of the one it may have.
    template <class T, class... Args>
    static T& emplace(Args&&... args) {
        release<T>();
        auto value = std::make_shared<T>(std::forward<Args>(args)...);
        current().m_slots.push_back({&typeid(T), value});
        return *value;
    }

    /// Destroys the current run's `T`; the next use makes a new one.
    template <class T>
    static void release() {
        current().erase(typeid(T));
    }

private:
    struct Slot {
        const std::type_info* type;
        std::shared_ptr<void> value;
    };

    void* lookUp(const std::type_info& type) const;
    void erase(const std::type_info& type);

    std::vector<Slot> m_slots;
};

}  // namespace xq
