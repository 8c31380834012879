#pragma once

#include "dialogs/dialog_room.h"
#include "ui/dialog.h"

namespace xq {

/// The ways out of a game against the computer. The menu has closed by the time the room acts.
class ConsoleOnlineDialog : public Dialog {
public:
    explicit ConsoleOnlineDialog(DialogRoom& room);

    void show();

    void cancel() { dismiss(); }
    void toOnline();
    void exit();

private:
    void onBack() override { cancel(); }

    DialogRoom& m_room;
};

}  // namespace xq
