#pragma once

#include <string>
#include <utility>

#include <fmt/core.h>

#include "core/event_dispatcher.h"
#include "online/user_info.h"
#include "support/test_app.h"

namespace xq::test {

/// What has happened, in order, as one line.
class Transcript {
public:
    template <class... Args>
    void note(fmt::format_string<Args...> format, Args&&... args) {
        if (!m_text.empty()) m_text += "; ";
        m_text += fmt::format(format, std::forward<Args>(args)...);
    }

    bool empty() const { return m_text.empty(); }
    std::string take() { return std::exchange(m_text, {}); }

private:
    std::string m_text;
};

/// A player's profile as the screens would show it.
std::string describe(const User& user);

/// An app in which player 1001 has logged in, and whose own call messages are written down.
class OnlineTest : public EngineTest {
protected:
    explicit OnlineTest(const AppOptions& options = {});

    static UserInfo& me() { return UserInfo::getInstance(); }

    /// The parameter of the latest avatar download since the last call.
    static std::string takeDownload();

    Transcript heard;

private:
    void onCall(const CallMessage& message);

    Registration m_calls{Event::Call, {&owner, [this](const CallMessage& message) { onCall(message); }}};
};

}  // namespace xq::test
