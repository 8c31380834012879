#pragma once

#include "dialogs/time_dialog.h"
#include "online/room/reply.h"

namespace xq {

/// Shows the time control that the opponent proposes. When the countdown ends it closes without an answer.
class TimePickDialog : public TimeDialog {
public:
    explicit TimePickDialog(RoomSocketOwner& room);

    /// For the next `show`.
    void setTime(const TimeControl& proposal) { m_proposal = proposal; }
    void show();

    void refuse() { answer(Reply::Refuse); }
    void agree() { answer(Reply::Agree); }

private:
    static Layout::Children row(int number);

    void answer(Reply reply);
    void setRoomTime();

    TimeControl m_proposal = DEFAULT_TIMES;
};

}  // namespace xq
