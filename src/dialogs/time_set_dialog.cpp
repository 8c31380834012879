/*
 * Takes a time control from nine text fields, three rows of hours, minutes and seconds, and
 * proposes it to the room. One index from 0 to 8 picks a field's row, unit, control and stored
 * entry alike. While the player types, checkField() corrects single fields; sure() and cancel()
 * then read them all into m_entries and have setRoomTime() add them up and judge them. An
 * objection keeps the dialog open after sure(), but cancel(), which also runs when the time is up,
 * leaves the table regardless.
 */
#include "dialogs/time_set_dialog.h"

#include <algorithm>
#include <utility>

#include <fmt/core.h>

#include "base/text.h"
#include "core/text_input.h"
#include "dialogs/parts.h"
#include "online/room/seating_messages.h"
#include "online/room/time_message.h"
#include "ui/widgets.h"

namespace xq {
namespace {

constexpr double FIELD_WIDTH = 100;
constexpr std::size_t FIELD_BYTES = 2;

struct Unit {
    std::string_view name;
    int seconds;
    int most;
    std::string_view complaint;
};

constexpr std::string_view BELOW_SIXTY = "您的输入有误，请输入大于等于0小于60的数字！";

// With at most 8 hours every total fits the 16 bits that it travels in.
constexpr std::array<Unit, 3> UNITS{{
    {"hour", 3600, 8, "您的输入有误，请输入大于等于0且小于等于8的数字！"},
    {"min", 60, 59, BELOW_SIXTY},
    {"seconds", 1, 59, BELOW_SIXTY},
}};

// Field 5 has unit 5 % 3 = 2, the seconds, and rowOf() puts it in row 5 / 3 = 1, the step time.
const Unit& unitOf(int field) {
    return UNITS[field % UNITS.size()];
}

int rowOf(int field) {
    return field / static_cast<int>(UNITS.size());
}

// Both the layout and the constructor's lookup take their names from here, so they agree. Rows
// count from 1 in names but from 0 in rowOf().
std::string fieldName(int rowNumber, const Unit& unit) {
    return fmt::format("timeout{}_{}", rowNumber, unit.name);
}

void write(EditText& field, double value) {
    field.setText(fmt::format("{}", value), {.width = FIELD_WIDTH});
}

}  // namespace

Layout::Children TimeSetDialog::row(int number) {
    using namespace layout;
    const auto figures = [](const Layout& text, double x, double width) {
        return text.at(x, -3).size(width, ROW_SIZE.height).font(80).centered().color(kWhite);
    };
    const auto field = [&](int unit) {
        // Fields start at 50, 210 and 370 and are 100 wide; the colons, 60 wide at 150 and 310,
        // fill the gaps exactly.
        return figures(editText(fieldName(number, UNITS[unit]), "0"), 50 + 160 * unit, FIELD_WIDTH);
    };
    const auto colon = [&](int count) {
        return figures(text(fmt::format("timeout{}_dot{}", number, count), ":"), 160 * count - 10, 60);
    };
    return {field(0), colon(1), field(1), colon(2), field(2)};
}

TimeSetDialog::Entries TimeSetDialog::defaultEntries() {
    Entries entries{};
    auto next = entries.begin();
    // Each copy returns where it ended, and the next row goes on from there. The defaults become 0
    // 20 0, 0 2 0 and 0 1 0.
    for (const int seconds : rowsOf(DEFAULT_TIMES)) next = std::ranges::copy(split(seconds), next).out;
    return entries;
}

TimeSetDialog::TimeSetDialog(RoomSocketOwner& room)
    : TimeDialog(
          {"time_set_dialog_view", "drawable/timeset_title_set.png", "drawable/btn_texture_cancel.png", row},
          room) {
    for (int index = 0; index < FIELDS; ++index) {
        EditText& field = get<EditText>(fieldName(rowOf(index) + 1, unitOf(index)));
        field.setImeListener({this, [this, &field] { focusOn(field); }});
        // The callback reads m_fields[index], which is null until the end of this pass, so the
        // field's text must not change before then.
        field.setTextChangeCallback({this, [this, index] { checkField(index); }});
        addToTable(parts::nested(field, {0, 18}), {&field, [&field] { field.openIme(false); }});
        m_fields[index] = &field;
    }
    addButtons({this, &TimeSetDialog::cancel}, {this, &TimeSetDialog::sure});
}

void TimeSetDialog::show() {
    for (int index = 0; index < FIELDS; ++index) write(*m_fields[index], m_entries[index]);
    openAndCount(1, {this, &TimeSetDialog::cancel});
}

void TimeSetDialog::sure() {
    setTime();
    if (const auto objection = setRoomTime()) {
        // Stays set until the dialog closes, so one refusal brings back the defaults next time
        // even if a later attempt succeeds.
        m_need_default = true;
        return report(*objection);
    }
    processer<RoomTimeSetProc>().doRequest(m_room);
    dismiss();
}

void TimeSetDialog::cancel() {
    setTime();
    // The objection is not shown here, only noted for the next showing; the logout request goes
    // out either way.
    if (setRoomTime()) m_need_default = true;
    processer<RoomLogoutProc>().doRequest(m_room);
    dismiss();
}

void TimeSetDialog::onDismiss() {
    TextInput::close();
    // The refused figures are already in m_entries and would be offered again without this. The
    // exchange clears the flag as it reads it.
    if (std::exchange(m_need_default, false)) m_entries = defaultEntries();
    TimeDialog::onDismiss();
}

void TimeSetDialog::checkField(int index) {
    EditText& field = *m_fields[index];
    // Counts bytes, not characters, so a single character that takes three bytes in UTF-8 is
    // refused as well.
    if (field.getText().size() > FIELD_BYTES) {
        write(field, defaultEntries()[index]);
        return report("请输入二位以内有效数字！");
    }
    const std::optional<double> value = parseNumber<double>(field.getText());
    // Text that gives no number is treated like one out of range. Two bytes leave room for -1,
    // hence the lower bound; 9 hours or 60 minutes go back to 0.
    if (!value || *value < 0 || *value > unitOf(index).most) {
        write(field, 0);
        report(unitOf(index).complaint);
    }
}

void TimeSetDialog::setTime() {
    for (int index = 0; index < FIELDS; ++index) {
        m_entries[index] = parseNumber<double>(m_fields[index]->getText()).value_or(0);
    }
}

std::optional<std::string_view> TimeSetDialog::setRoomTime() {
    std::array<int, ROWS> totals{};
    for (int index = 0; index < FIELDS; ++index) {
        // Multiplies before cutting to a whole number, so 0.5 hours would count as 1800 seconds
        // and not as 0.
        totals[rowOf(index)] += static_cast<int>(m_entries[index] * unitOf(index).seconds);
    }
    const auto [game, step, read] = totals;

    // The first check that fails returns, so one complaint is shown at a time. The least value
    // itself passes, here 300 seconds.
    if (game < LEAST_TIMES.gameTime) return "您的局时小于5分钟，请重新设置！！！";
    if (step < LEAST_TIMES.stepTime) return "您的步时小于30秒，请重新设置！！！";
    if (read < LEAST_TIMES.readSeconds) return "您的读秒小于30秒，请重新设置！！！";
    m_room.setTimeControl({game, step, read});
    if (step < read || game < step) return "你的读秒大于步时，或者步时大于局时，请重新设置！！！";
    return std::nullopt;
}

}  // namespace xq
