#pragma once

#include <vector>

#include "core/drawing_base.h"

// Each effect runs on one group of drawings at a time, so `play` first stops the run in progress. It starts
// nothing on a group that is empty or holds a null.
namespace xq {

using DrawingGroup = std::vector<DrawingBase*>;

/// What the effects share.
class PropEffect {
public:
    PropEffect() = delete;

    /// Takes a property off one drawing, if both are given. The other drawings keep it.
    static void removeProp(DrawingBase* drawing, const PropBase* prop);
};

/// Fades once, in property slot 1, and then takes itself off.
class FadeAnim : public PropEffect {
public:
    static constexpr Millis ms{500};

    static void play(const DrawingGroup& drawings, double startValue = 0, double endValue = 1,
                     Millis time = ms);
    static void play(DrawingBase& drawing, double startValue = 0, double endValue = 1, Millis time = ms) {
        play(DrawingGroup{&drawing}, startValue, endValue, time);
    }
    static void stopAnim();
    static void deleteAll() { stopAnim(); }
};

/// Rocks to and fro, in property slot 0, until it is stopped.
class NoticeShake : public PropEffect {
public:
    static constexpr Millis ms{1800};

    static void play(const DrawingGroup& drawings);
    static void play(DrawingBase& drawing) { play(DrawingGroup{&drawing}); }
    static void stopAnim();
    static void deleteAll() { stopAnim(); }
};

}  // namespace xq
