#pragma once

#include <string_view>

// The game's shared vocabulary. The numbers of the enumerations travel on the wire, and a peer may send
// others: a value of these types need not be one of the named ones.
namespace xq {

// Version and update

inline constexpr std::string_view VERSIONS = "1.0.0";
inline constexpr std::string_view UPDATEVERSION = "updateVersion";
inline constexpr std::string_view UPDATEVERSION_FORCE = "UPDATEVERSION_FORCE";

// Socket protocol

inline constexpr int MAIN_VER = 1;
inline constexpr int SUB_VER = 1;
inline constexpr int DEVICE_TYPE = 3;
inline constexpr int SUBCMD_LADDER = 1;
inline constexpr int SUBCMD_MONEY = 1;

/// What a room message reads for a field that the packet lacks.
inline constexpr int ERROR_NUMBER = -100;
inline constexpr std::string_view ERROR_STRING;

// Games, tables and players

enum GameType : int {
    GAME_TYPE_UNKNOW = 0,
    GAME_TYPE_FREE = 1,
    GAME_TYPE_TEN = 2,
    GAME_TYPE_TWENTY = 3,
    GAME_TYPE_ASYN = 4,
    GAME_TYPE_COMPUTER = 5,
};

enum EndType : int {
    ENDTYPE_KILL = 1,  ///< checkmate
    ENDTYPE_DRAW = 2,
    ENDTYPE_SURRENDER = 3,
    ENDTYPE_TIMEOUT = 4,
    ENDTYPE_LEAVE = 5,
    ENDTYPE_JAM = 6,         ///< stalemate
    ENDTYPE_UNLEGAL = 100,   ///< the computer broke the rules
    ENDTYPE_UNCHANGE = 101,  ///< the computer found no move
};

/// A side. `FLAG_NONE` is a player without one, and the winner of a draw.
enum SideFlag : int {
    FLAG_NONE = 0,
    FLAG_RED = 1,
    FLAG_BLACK = 2,
};

enum Sex : int {
    SEX_UNKNOW = 0,
    SEX_MAN = 1,
    SEX_WOMAN = 2,
};

enum PlayerStatus : int {
    STATUS_PLAYER_LOGOUT = 0,
    STATUS_PLAYER_LOGIN = 1,
    STATUS_PLAYER_COMING = 2,  ///< seated
    STATUS_PLAYER_RSTART = 3,  ///< ready to start
    STATUS_PLAYER_ACTIVE = 4,
    STATUS_PLAYER_OVER = 5,
};

enum TableStatus : int {
    STATUS_TABLE_CLOSE = -1,
    STATUS_TABLE_EMPTY = 0,
    STATUS_TABLE_WAIT_FOR_PLAYER = 1,
    STATUS_TABLE_ONE_PLAYER = 1,
    STATUS_TABLE_ACTIVE_RED = 2,
    STATUS_TABLE_ACTIVE_BLACK = 3,
    STATUS_TABLE_OVER = 4,
    STATUS_TABLE_WAIT_FOR_START = 5,
    STATUS_TABLE_TWO_PLAYER = 5,
    STATUS_TABLE_WAIT_FOR_SETTIME = 6,
};

/// The status of a running table at which `side` is to move.
constexpr TableStatus statusToMove(SideFlag side) {
    return static_cast<TableStatus>(side + 1);
}

constexpr bool isRunning(TableStatus status) {
    return status == STATUS_TABLE_ACTIVE_RED || status == STATUS_TABLE_ACTIVE_BLACK;
}

/// What a move did. The three that end the game equal the winner's `SideFlag`.
enum MoveOutcome : int {
    CHESS_MOVE_OVER_DRAW = 0,
    CHESS_MOVE_OVER_RED_WIN = 1,
    CHESS_MOVE_OVER_BLACK_WIN = 2,
    CHESS_MOVE_NOTHING = 3,
    CHESS_MOVE_EAT = 4,
    CHESS_MOVE_CHECK = 9,
};

// Computer opponent

/// The link to the opponent, which is searching in every state above `ENGINE_STOP`.
enum EngineState : int {
    ENGINE_EXIT = -1,
    ENGINE_IDLE = 0,
    ENGINE_STOP = 1,
    ENGINE_HINT = 2,
    ENGINE_MOVE = 3,
};

inline constexpr std::string_view GUI_ENGINE = "Gui2Engine";
inline constexpr std::string_view ENGINE_GUI = "Engine2Gui";
/// Not UCCI: the line with which the app tells the host that the opponent's answer is no legal move.
inline constexpr std::string_view ENGINE_FAULT = "fault";
inline constexpr std::string_view COMPUTER_NAME = "电脑";
inline constexpr int AI_MAX_LEVEL = 6;              ///< counted from 0
inline constexpr int CONSOLE_LEAST_THINK_TIME = 2;  ///< seconds
inline constexpr int CONSOLE_GAME_TID = 0;
inline constexpr int COMPUTER_UID = -100;
inline constexpr char MV_SPLIT = ' ';  ///< separates the items of a saved game's lists

// Names of call messages

inline constexpr std::string_view CHESS_MOVE = "chess_move";
inline constexpr std::string_view HALL_NOTICE_EVENT = "HALL_NOTICE_EVENT";
inline constexpr std::string_view ONLINE_PLAYER_NUM_QUERY_EVENT = "online_player_num_query_event";
inline constexpr std::string_view ONLINE_MATCH_EVENT = "online_match_event";
inline constexpr std::string_view ONLINE_GIVEUP_EVENT = "online_giveup_event";
inline constexpr std::string_view ONLINE_RELOGIN_EVENT = "online_relogin_event";
inline constexpr std::string_view ONLINE_HALL_RELOGIN_EVENT = "online_hall_relogin_event";
inline constexpr std::string_view ONLINE_TIPS_EVENT = "online_tips_event";
inline constexpr std::string_view ONLINE_NEW_TIPS_EVENT = "online_new_tips_event";
inline constexpr std::string_view ONLINE_HOME_EVENT = "online_home_event";
/// The server has told the score of a player who has left the room.
inline constexpr std::string_view ONLINE_SCORE_EVENT = "online_score_event";
inline constexpr std::string_view SPACE_KEY = "space_key";

// Key actions

inline constexpr std::string_view UP_KEY = "up_key";
inline constexpr std::string_view DOWN_KEY = "down_key";
inline constexpr std::string_view LEFT_KEY = "left_key";
inline constexpr std::string_view RIGHT_KEY = "right_key";
inline constexpr std::string_view OK_KEY = "ok_key";
inline constexpr std::string_view BACK_KEY = "back_key";

// Drawing levels: a higher one is drawn over its lower siblings

inline constexpr int TIPS_VISIBLE_LEVEL = 200;
inline constexpr int DIALOG_VISIBLE_LEVEL = 100;
inline constexpr int CHESS_SELECTED_LEVEL = 4;
inline constexpr int BUTTON_VISIBLE_LEVEL = 3;
inline constexpr int CHESS_HINT_LEVEL = 3;
inline constexpr int CHESS_LEVEL = 2;
inline constexpr int CHESS_PATH_LEVEL = 1;

// Layout

inline constexpr int DESIGN_WIDTH = 1920;
inline constexpr int DESIGN_HEIGHT = 1080;
inline constexpr int CONSOLE_LEVEL_LEFT = 0;
inline constexpr int CONSOLE_LEVEL_TEXTRUE_LEFT = 150;
inline constexpr int CONSOLE_LEVEL_TEXTRUE_TOP = 35;
inline constexpr std::string_view TIMEOUT2_IMG_FILE = "drawable/timeout2_texture.png";
inline constexpr std::string_view TIMEOUT3_IMG_FILE = "drawable/timeout3_texture.png";
inline constexpr std::string_view NAME_CHAT_SEPARATOR = ":";
inline constexpr int ROOM_CHAT_SHOW_TIME = 3000;  ///< milliseconds

}  // namespace xq
