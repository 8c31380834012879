#pragma once

#include "ui/button.h"

namespace xq {

/// The button of one computer level, with the level's name on it.
class ScrollButton : public Button {
public:
    /// See `setLocked` for the flag.
    ScrollButton(int level, bool locked);

    /// The level, from 0 to `AI_MAX_LEVEL`.
    void setIndex(int level);
    int getIndex() const { return m_index; }

    /// The flag reads the opposite way: true opens the level.
    void setLocked(bool locked);
    bool isUnLocked() const { return m_locked; }

private:
    void showPictures();

    int m_index;
    bool m_locked;
    Image& m_texture;
};

}  // namespace xq
