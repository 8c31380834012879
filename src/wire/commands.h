/*
 * Numbers the messages of the two servers. The hall's ids lie between 1 and 49 and the room's
 * between 256 and 514, so the two groups share no number. A packet's header carries the id in two
 * bytes, so an id above 65535 would lose its high bits on the way.
 */
#pragma once

// The command ids of the two socket protocols. docs/protocol.md lists each message's fields.
namespace xq {

// The hall server

inline constexpr int HALL_MSG_LOGIN = 1;
inline constexpr int HALL_MSG_LOGOUT = 2;
inline constexpr int HALL_MSG_GAMEINFO = 3;
inline constexpr int HALL_MSG_USER = 4;
inline constexpr int HALL_MSG_GAMEPLAY = 5;
inline constexpr int HALL_MSG_SETONLINE = 6;
inline constexpr int HALL_MSG_QUICKSTART = 7;
inline constexpr int HALL_MSG_CANCELMATCH = 8;
// Does not continue the run above; 9 to 48 are not assigned here.
inline constexpr int HALL_MSG_KICKUSER = 49;

// The room server

inline constexpr int CLIENT_MSG_LOGIN = 256;
inline constexpr int CLIENT_MSG_COMEIN = 257;  ///< also the hall's keep-alive
inline constexpr int CLIENT_MSG_LEAVE = 258;
inline constexpr int CLIENT_MSG_START = 259;
inline constexpr int SERVER_MSG_GAME_START = 260;
inline constexpr int SERVER_MSG_GAME_CLOSE = 261;
inline constexpr int CLIENT_MSG_MOVE = 262;
inline constexpr int SERVER_MSG_GAME_RESTART = 263;
inline constexpr int CLIENT_MSG_CHAT = 264;
inline constexpr int CLIENT_MSG_GIVEUP = 265;
// The run breaks between 265 and 272, so a new id can't be found by adding 1 to its neighbour.
inline constexpr int CLIENT_MSG_DRAW1 = 272;
inline constexpr int CLIENT_MSG_DRAW2 = 273;
inline constexpr int SERVER_MSG_DRAW = 274;
inline constexpr int CLIENT_MSG_SURRENDER1 = 275;
inline constexpr int CLIENT_MSG_SURRENDER2 = 276;
inline constexpr int SERVER_MSG_SURRENDER = 277;
inline constexpr int CLIENT_MSG_UNDOMOVE = 278;
inline constexpr int SET_TIME_INFO = 279;
inline constexpr int SERVER_MSG_WARING = 280;
inline constexpr int CLIENT_MSG_SYNCHRODATA = 281;
inline constexpr int CLIENT_MSG_RELOGIN = 282;
inline constexpr int CLIENT_MSG_HOMEPRESS = 283;
// Another jump, from 283 to 513.
inline constexpr int CLIENT_MSG_ROOMINFO = 513;
inline constexpr int CLIENT_MSG_HEART = 514;

}  // namespace xq
