#pragma once

#include <array>
#include <string_view>

#include "core/drawing_base.h"

namespace xq {

/// The room's three speech bubbles. Each holds its text for a moment, scrolls one that does not fit, and
/// fades, independently of the others.
class ChatMessageAnim : public Object {
public:
    /// Numbered like the bubbles' pictures.
    enum Speaker : int { PLAYER = 1, OPPONENT = 2, SYSTEM = 3 };

    explicit ChatMessageAnim(DrawingBase& root) : m_root(root) {}

    /// Replaces what the speaker's bubble shows.
    void play(Speaker userIndex, std::string_view str);
    void deleteAll();

private:
    class Bubble;

    DrawingBase& m_root;
    std::array<WeakRef<DrawingBase>, 3> m_bubbles;  ///< the root owns them
};

}  // namespace xq
