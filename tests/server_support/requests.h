#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/json.h"
#include "rules/chess_config.h"
#include "server/accounts.h"
#include "wire/commands.h"
#include "wire/packet.h"
#include "wire/signature.h"

/// What a game sends, written without the game's own code.
namespace xq::server::requests {

wire::PacketWriter hallLogin(UserId id);
wire::PacketWriter roomLogin(UserId id, std::string_view name = "guest");
wire::PacketWriter move(UserId id, const ChessMoveData& move);
wire::PacketWriter chat(UserId id, std::string_view text);

/// Most requests are the player's id and some shorts.
wire::PacketWriter shorts(const wire::Header& header, UserId id, std::initializer_list<int> values = {});

struct ApiCall {
    std::string_view target;
    std::string_view method;
};

inline constexpr ApiCall LOG_IN{"/chess_android/application/", "hall_GuestZhLogin"};
inline constexpr ApiCall CHECK_VERSION{"/chess_android/application/?m=version", "hall_checkVersion"};
inline constexpr ApiCall CHANGE_PROFILE{"/chess_android/application/?m=core&p=modify", ""};
inline constexpr ApiCall UPLOAD{"/chess_android/application/?m=icon&p=iconupload", "IconAndroid.upload"};
inline constexpr ApiCall LIST_NOTICES{"/mobile/application/api.php", "notice.getList"};
inline constexpr ApiCall SEND_FEEDBACK{"/api/api.php", "Feedback.sendFeedBack"};
inline constexpr ApiCall LIST_FEEDBACK{"/api/api.php", "Feedback.mGetFeedback"};

std::string signedText(const ApiCall& call, const Login& login, json::json_node param = {});

/// The parameters of `LOG_IN`.
json::json_node guest(std::string_view device, std::string_view name,
                      std::string_view appKey = wire::DEFAULT_APP_KEY);

/// Red mates with its fourth move.
inline constexpr std::array<std::string_view, 7> SHORT_MATE{"h2e2", "a9a8", "e2e6", "a8a7",
                                                            "b2b4", "a7a8", "b4e4"};

/// Plays a move such as "h2e2" on `board`, whatever the rules say, and returns its record.
ChessMoveData play(ChessMap90& board, std::string_view iccs);

}  // namespace xq::server::requests
