#pragma once

#include <optional>
#include <string_view>

#include "base/callback.h"
#include "base/object.h"
#include "core/event_dispatcher.h"

namespace xq {

/// The lines to and from the computer opponent.
///
/// UCCI answers do not say which search they end, but every search gets exactly one, in order. Counting
/// them tells the answer to the latest search from those to withdrawn ones. Such an answer may come when
/// its room is gone, so there is one channel for the whole run, and it does its own listening.
class EngineChannel : public Object {
public:
    /// Gets no line if the opponent cannot be run.
    using Listener = Callback<void(std::optional<std::string_view>)>;

    static EngineChannel& getInstance();
    EngineChannel();

    void send(std::string_view line);

    /// Sends a "go" line. `onAnswer` gets the line that ends this search, unless another is begun first.
    void search(std::string_view goLine, Listener onAnswer);

private:
    void onCall(const CallMessage& message);

    Registration m_calls{Event::Call, {this, &EngineChannel::onCall}};
    Listener m_onAnswer;
    int m_unanswered = 0;
    int m_heard = 0;  ///< lines since the last search began
};

}  // namespace xq
