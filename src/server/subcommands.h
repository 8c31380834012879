/*
 * Tells apart the steps that share one message type; each group counts from 1 again, so a value
 * needs its message.
 */
#pragma once

namespace xq::server {

// Of CLIENT_MSG_CHAT
inline constexpr int CHAT_SEND = 1;
inline constexpr int CHAT_PUSH = 2;

// Of CLIENT_MSG_UNDOMOVE
inline constexpr int UNDO_ASK = 1;
inline constexpr int UNDO_REPLY = 2;
inline constexpr int UNDO_RESULT = 3;

// Of SET_TIME_INFO
inline constexpr int TIME_SETTER = 1;
inline constexpr int TIME_PROPOSE = 2;
inline constexpr int TIME_PROPOSAL = 3;
inline constexpr int TIME_REPLY = 4;

}  // namespace xq::server
