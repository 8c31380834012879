#pragma once

#include <optional>

#include "core/anim.h"
#include "core/prop.h"
#include "dialogs/dialog_room.h"
#include "dialogs/reporting_dialog.h"

namespace xq {

/// The wait for an opponent: a picture that drains as the time runs out. BACK does not end it.
class MatchDialog : public ReportingDialog {
public:
    static constexpr int match_time = 10;  ///< seconds, where the hall has named none

    explicit MatchDialog(DialogRoom& room);

    /// Gives up by itself, and says so, two seconds after the matching time.
    void show(std::optional<int> seconds = std::nullopt);
    /// Tells the hall and the room. `dismiss` closes without telling either.
    void cancel();

private:
    void matchFail();
    void onDismiss() override { stopDrain(); }
    void stopDrain();

    DialogRoom& m_room;
    DrawingBase& m_image_front;
    std::optional<AnimInt> m_animY;
    std::optional<PropClip> m_prop;
};

}  // namespace xq
