#pragma once

#include <vector>

#include "platform/scene/scene_data.h"

namespace xq::platform {

/// Moves the properties to `now`, and yields the values that have an event to report, the oldest first.
std::vector<AnimId> beginTick(SceneData& data, Animation::Time now);

/// Reports one event of the value, if it still exists.
void reportEvent(SceneData& data, AnimId id);

/// When the next event that has a handler is due.
std::optional<Animation::Time> nextEvent(const SceneData& data);

/// The visible drawings whose properties are in motion. It holds until the scene is edited, and spares a
/// screen that only waits the walk through its whole tree at every tick.
class Movers {
public:
    explicit Movers(const SceneData& data);

    bool isCurrent() const { return m_edits == m_data->edits(); }
    bool areAtRest() const;
    /// Nothing changes but where they stand.
    bool onlySlide() const { return m_onlySlide; }
    /// What they and their subtrees paint now.
    DisplayList items() const;

private:
    void search(const Drawing& drawing);

    const SceneData* m_data;
    long m_edits;
    std::vector<const Drawing*> m_drawings;
    std::vector<const PropSpec*> m_props;
    bool m_onlySlide = true;
};

}  // namespace xq::platform
