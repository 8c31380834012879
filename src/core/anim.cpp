/*
 * Creates numbers that the engine moves, and ties each to an object that holds its id and destroys
 * it in the destructor. The constructors differ only in the specification they build: `real` fills
 * in the motion, and `whole` marks it as stepping in whole numbers, with or without a table of
 * values. Later calls reach the engine's number through `handle`.
 */
#include "core/anim.h"

#include "core/scene_access.h"

namespace xq {
namespace {

platform::AnimSpec real(AnimMode mode, double start, double end, Millis duration, Millis delay) {
    return {.mode = mode, .from = start, .to = end, .durationMs = duration.count(), .delayMs = delay.count()};
}

platform::AnimSpec whole(platform::AnimSpec motion, platform::ResourceId table = {}) {
    motion.whole = true;
    motion.table = table;
    return motion;
}

int create(const platform::AnimSpec& motion) {
    return scene().createAnim(motion).value;
}

}  // namespace

platform::AnimId handle(const AnimBase& anim) {
    return {anim.id()};
}

AnimBase::~AnimBase() {
    scene().destroy(handle(*this));
}

void AnimBase::setDebugName(std::string_view name) {
    scene().setDebugName(handle(*this), std::string(name));
}

double AnimBase::getCurValue(double fallback) const {
    // The fallback stands in whenever the engine reports no value for this id.
    return scene().animValue(handle(*this)).value_or(fallback);
}

void AnimBase::setEvent(Listener listener) {
    // Stored here, not in the handler, which looks it up through this object when a period ends.
    m_listener = std::move(listener);
    // Capturing this is safe: the engine's value ends with it.
    const auto report = [this](const platform::AnimEvent& event) { onEvent(event.period); };
    scene().setAnimHandler(handle(*this), Callback<void(const platform::AnimEvent&)>::unowned(report));
}

AnimInt::AnimInt(AnimMode mode, int start, int end, Millis duration, Millis delay)
    : AnimBase(create(whole(real(mode, start, end, duration, delay)))) {}

AnimDouble::AnimDouble(AnimMode mode, double start, double end, Millis duration, Millis delay)
    : AnimBase(create(real(mode, start, end, duration, delay))) {}

AnimIndex::AnimIndex(AnimMode mode, int start, int end, Millis duration, const ResBase& values, Millis delay)
    : AnimBase(create(whole(real(mode, start, end, duration, delay), handle(values)))) {}

}  // namespace xq
