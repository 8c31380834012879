#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "dialogs/time_dialog.h"

namespace xq {

class EditText;

/// Lets the player enter the time control and propose it. Whoever does not leaves the table.
class TimeSetDialog : public TimeDialog {
public:
    explicit TimeSetDialog(RoomSocketOwner& room);

    /// Offers the times that were entered last, or the defaults if the last showing refused any.
    void show();

    void sure();
    void cancel();

private:
    /// Hours, minutes and seconds of the game time, then of the step time, then of the read seconds.
    static constexpr int FIELDS = ROWS * 3;
    using Entries = std::array<double, FIELDS>;

    static Layout::Children row(int number);
    static Entries defaultEntries();

    void onDismiss() override;
    void checkField(int index);
    void setTime();
    /// Hands the entered times to the room. Gives the objection to them, if there is one.
    std::optional<std::string_view> setRoomTime();

    std::array<EditText*, FIELDS> m_fields{};
    Entries m_entries = defaultEntries();
    bool m_need_default = false;
};

}  // namespace xq
