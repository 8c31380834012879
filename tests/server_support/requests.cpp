/*
 * Builds what a game client sends: packets for the hall and room sockets, and signed JSON text for
 * the HTTP calls. The move and chat builders go through shorts, which writes the player's id and
 * then the values in the order given. What guest returns is meant to be the parameters of
 * signedText. Only play changes anything of the caller's: it moves a piece on the board and
 * returns the record that move then sends.
 */
#include "server_support/requests.h"

#include "base/md5.h"
#include "rules/notation.h"

namespace xq::server::requests {

using json::json_node;
using wire::PacketWriter;

PacketWriter hallLogin(UserId id) {
    PacketWriter packet(HALL_MSG_LOGIN, SUBCMD_LADDER);
    packet.writeInt(id).writeString("guest").writeShort(1).writeByte(1).writeShort(0).writeShort(0);
    return packet.writeString("{}").writeInt(1000);
}

PacketWriter roomLogin(UserId id, std::string_view name) {
    PacketWriter packet(CLIENT_MSG_LOGIN);
    packet.writeString(name).writeInt(id).writeShort(0).writeShort(1).writeString("").writeShort(0);
    packet.writeInt(0).writeInt(0).writeInt(0).writeInt(1000);
    return packet.writeString("").writeString("").writeString("{}");
}

PacketWriter move(UserId id, const ChessMoveData& move) {
    return shorts({CLIENT_MSG_MOVE}, id, {move.moveChess, toInt(move.moveFrom), toInt(move.moveTo)});
}

PacketWriter chat(UserId id, std::string_view text) {
    return shorts({CLIENT_MSG_CHAT, 1}, id, {1}).writeString(text);
}

PacketWriter shorts(const wire::Header& header, UserId id, std::initializer_list<int> values) {
    PacketWriter packet(header);
    packet.writeInt(id);
    for (const int value : values) packet.writeShort(value);
    return packet;
}

std::string signedText(const ApiCall& call, const Login& login, json_node param) {
    json_node request = json_node::object({{"versions", VERSIONS},
                                           {"mid", std::to_string(login.id)},
                                           {"mtkey", login.key},
                                           {"method", call.method}});
    // The parameters go in before withSignature gets the request, because the signing could not
    // take account of anything set later.
    request.set("param", std::move(param));
    return json::encode(wire::withSignature(std::move(request)));
}

json_node guest(std::string_view device, std::string_view name, std::string_view appKey) {
    return json_node::object(
        {{"uid", md5(device)}, {"mnick", name}, {"appid", "100320"}, {"appkey", appKey}});
}

ChessMoveData play(ChessMap90& board, std::string_view iccs) {
    // Text that fromIccs cannot read makes value() throw, before the board has been touched.
    const PackedMove mv = fromIccs(iccs).value();
    const PieceId piece = board[To90(SRC(mv))];
    // The piece has been read by now, so its square can be cleared. Whatever stands on the target
    // is overwritten, which is all that a capture needs.
    board.set(To90(SRC(mv)), NOCHESS);
    board.set(To90(DST(mv)), piece);
    return mv2ChessMove(mv, piece);
}

}  // namespace xq::server::requests
