#pragma once

#include <optional>
#include <string_view>

#include "base/object.h"
#include "board/move_flow.h"
#include "core/timer.h"

namespace xq {

class EngineChannel;

/// Asks the computer opponent for its moves and plays them, after a pause that lets it seem to think.
class ComputerLink : public Object {
public:
    ComputerLink(const BoardGame& game, MoveFlow& flow, BoardRoom& room);
    ~ComputerLink() override;

    /// From 0 to `AI_MAX_LEVEL`; any other number counts as the nearest of those.
    void setLevel(int level);
    int level() const { return m_level; }
    EngineState state() const { return m_engine; }

    /// Asks for a move, unless one is on its way or no game runs.
    void response();
    /// Withdraws the search, or the move that waits to be played.
    void stopThink();

private:
    void dispose() override { stopThink(); }

    bool isThinking() const { return m_engine > ENGINE_STOP; }
    void runEngine();
    void onSearchEnd(std::optional<std::string_view> line);
    void onReceive(std::string_view line);
    void playAfterThinking(PackedMove mv);
    void aiMove(PackedMove mv);

    const BoardGame& m_game;
    MoveFlow& m_flow;
    BoardRoom& m_room;
    WeakRef<EngineChannel> m_channel;  ///< at the end of a run it goes before the screens
    EngineState m_engine = ENGINE_IDLE;
    int m_level = 0;
    Seconds m_engine_time{};  ///< when the last search began
    Timer m_aithink_anim;
};

}  // namespace xq
