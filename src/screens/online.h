#pragma once

#include "screens/choice_screen.h"

namespace xq {

struct PlayerCounts;

/// The choice between the three kinds of online room, each with its number of players, and a quick start.
class Online : public ChoiceScreen {
public:
    Online();

    bool load() override;
    void resume() override;
    void onDialogClosed() override;

private:
    static const Column COLUMN;
    static Layout online_view();

    void EventRespone(const CallMessage& message) override;
    void showCounts(const PlayerCounts& counts);

    void free_room_action() { enterRoom(GAME_TYPE_FREE); }
    void ten_room_action() { enterRoom(GAME_TYPE_TEN); }
    void twenty_room_action() { enterRoom(GAME_TYPE_TWENTY); }
    void qucik_start_action() { enterRoom(GAME_TYPE_UNKNOW); }
};

}  // namespace xq
