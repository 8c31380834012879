#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

#include "opponent/engine.h"
#include "opponent/set_up.h"
#include "opponent/worker.h"

namespace xq::opponent {

/// The engine's side of the UCCI protocol. Searches run in the background and in the order asked, so
/// lines are heard meanwhile. Destruction stops them; every `go` still gets its answer.
class Ucci {
public:
    /// Takes one line without its end. Called from either thread, but never twice at once.
    using Output = std::function<void(std::string_view)>;

    Ucci(Output output, std::uint32_t seed, int tableBits = Engine::DEFAULT_TABLE_BITS);

    /// Takes any text as a line. False after `quit`.
    bool handle(std::string_view line);

    /// Whether every `go` was answered in time.
    bool waitUntilIdle(std::chrono::milliseconds patience) { return m_worker.waitUntilIdle(patience); }

private:
    void introduce();
    void setOption(Words words);
    void setPosition(Words words);
    void go(Words words);
    void countMoves(Words words);

    void answer(const std::optional<Postion>& position, const SearchRequest& request,
                const std::stop_token& stop);
    void complain(std::string_view fault);
    void say(std::string_view line);

    Output m_output;
    std::mutex m_outputMutex;

    /// None after a bad `position`: a move for the position before it would be worse than no move.
    std::optional<Postion> m_position{Postion::STANDARD_FEN};
    Randomness m_randomness = Randomness::None;

    Engine m_engine;  ///< used only by the worker
    Worker m_worker;  ///< last, so that it ends before what its jobs use
};

}  // namespace xq::opponent
