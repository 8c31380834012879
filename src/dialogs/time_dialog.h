#pragma once

#include <array>
#include <string_view>

#include "dialogs/reporting_dialog.h"
#include "online/room/room_socket_owner.h"
#include "ui/countdown.h"

namespace xq {

/// What the two dialogs about a table's time control share: a panel with three labelled rows, a negative and
/// a positive button, and a minute to decide. BACK does not end them.
class TimeDialog : public ReportingDialog {
protected:
    static constexpr TimeControl DEFAULT_TIMES{20 * 60, 2 * 60, 60};
    static constexpr TimeControl LEAST_TIMES{5 * 60, 30, 30};
    static constexpr int ROWS = 3;

    /// What sets one dialog's layout apart from the other's.
    struct Look {
        std::string_view name;
        std::string_view title;
        std::string_view negativeWord;
        Layout::Children (*row)(int number);  ///< what stands in a row, counted from 1
    };
    static constexpr Size ROW_SIZE{520, 110};

    /// Hours, minutes and seconds.
    static std::array<int, 3> split(int seconds);
    /// In the order of the rows.
    static std::array<int, ROWS> rowsOf(const TimeControl& times) {
        return {times.gameTime, times.stepTime, times.readSeconds};
    }

    TimeDialog(const Look& look, RoomSocketOwner& room);

    /// Appends the two buttons to the focus list.
    void addButtons(Action negative, Action positive);
    void openAndCount(int startSlot, Action onExpiry);
    void onDismiss() override;

    RoomSocketOwner& m_room;

private:
    static Layout layoutOf(const Look& look);

    Countdown m_timeout;
};

}  // namespace xq
