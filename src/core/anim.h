#pragma once

#include <optional>
#include <string_view>

#include "base/callback.h"
#include "base/constants.h"
#include "core/duration.h"

namespace xq {

class ResBase;

/// A number that the engine moves from a start to an end value, beginning at once (or after a delay; a
/// negative one is none). Hold one that comes and goes in a `std::optional`. For plain waiting see `Timer`.
class AnimBase {
public:
    /// Gets the number of the period that ended: 1, 2, 3...
    using Listener = Callback<void(int)>;

    AnimBase(const AnimBase&) = delete;
    AnimBase& operator=(const AnimBase&) = delete;
    virtual ~AnimBase();

    int id() const { return m_animID; }
    void setDebugName(std::string_view name);
    double getCurValue(double fallback = 0) const;

    /// Calls `listener` at the end of every period, at most once a tick. It may destroy this value.
    void setEvent(Listener listener);

protected:
    explicit AnimBase(int id) : m_animID(id) {}

private:
    void onEvent(int period) const { m_listener(period); }

    int m_animID;
    Listener m_listener;
};

class AnimInt : public AnimBase {
public:
    AnimInt(AnimMode mode, int start, int end, Millis duration, Millis delay = {});
};

class AnimDouble : public AnimBase {
public:
    AnimDouble(AnimMode mode, double start, double end, Millis duration, Millis delay = {});
};

/// Steps through the entries `start` to `end` of a number array, which must outlive it.
class AnimIndex : public AnimBase {
public:
    AnimIndex(AnimMode mode, int start, int end, Millis duration, const ResBase& values, Millis delay = {});
};

}  // namespace xq
