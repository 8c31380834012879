// The real server besieged on loopback. An honest pair plays a move every 0.1 s, a household behind one
// address downloads three 1 MB pictures at 200 KB/s, and meanwhile each attack in turn comes from ten
// addresses, each holding as many connections as the server lets one address hold. The client is written
// here from the protocol's description, so that it shares no mistake with the server's own code.

#include <atomic>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include "base/game_config.h"
#include "base/json.h"
#include "base/md5.h"
#include "report.h"
#include "rules/chess_config.h"
#include "rules/notation.h"
#include "wire/commands.h"
#include "wire/packet.h"
#include "wire/signature.h"

namespace xq::siege {
namespace {

using namespace std::literals;
using Clock = std::chrono::steady_clock;
using Instant = Clock::time_point;
using Duration = Clock::duration;
using json::json_node;
using wire::Packet;
using wire::PacketWriter;

constexpr int ATTACKING_ADDRESSES = 10;
constexpr Duration MOVE_PERIOD = 100ms;
constexpr Duration ATTACK_TIME = 25s;
/// The household starts once the attack has opened its connections.
constexpr Duration DOWNLOAD_START = 6s;
constexpr int HOUSEHOLD = 3;
constexpr double HOUSEHOLD_RATE = 200e3;
constexpr double VICTIM_RATE = 20e3;
constexpr double ATTACKER_READ_RATE = 1.6e3;
/// What a slow reader's kernel holds for it, so that the server, not the kernel, must wait for it.
constexpr int SLOW_READER_BUFFER = 16 * 1024;
constexpr std::size_t LARGEST_BODY = 65536;
/// Attack and victim of the chat flood.
constexpr int CHATTING_ACCOUNTS = 250;
constexpr int CHAT_LINES = 5;
/// Long enough for an account's allowance of chat to fill again.
constexpr Duration CHAT_REST = 5s;
/// Attacks nothing, so it can go on for ever.
constexpr std::array<std::string_view, 4> SHUFFLE{"a0a1", "a9a8", "a1a0", "a8a9"};

const std::string RED_ADDRESS = "127.0.0.2";
const std::string BLACK_ADDRESS = "127.0.0.3";
const std::string HOUSEHOLD_ADDRESS = "127.0.0.4";
const std::string VICTIM_ADDRESS = "127.0.0.5";

std::string attackerAddress(int number) {
    return fmt::format("127.0.0.{}", 11 + number);
}

double millisecondsSince(Instant start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sockets

sockaddr_in endpoint(const std::string& address, int port) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(static_cast<std::uint16_t>(port));
    result.sin_addr.s_addr = inet_addr(address.c_str());
    return result;
}

/// A connection from `from` to the server's `port`; -1 if the kernel refuses at once. A nonblocking one
/// may still be connecting.
int openSocket(const std::string& from, int port, bool blocking, int receiveBuffer = 0) {
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
    if (descriptor < 0) return -1;
    const int on = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Each source address then has every ephemeral port to itself.
    ::setsockopt(descriptor, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    if (receiveBuffer > 0)
        ::setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    const sockaddr_in local = endpoint(from, 0);
    const sockaddr_in remote = endpoint("127.0.0.1", port);
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        (::connect(descriptor, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0 &&
         errno != EINPROGRESS)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

bool sendAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        pollfd entry{descriptor, POLLOUT, 0};
        if (::poll(&entry, 1, 10000) <= 0) return false;
        const ssize_t sent = ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (sent > 0) bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

/// One HTTP exchange, to the end of its answer.
std::string exchange(int port, const std::string& from, const std::string& request) {
    const int descriptor = openSocket(from, port, true);
    if (descriptor < 0) throw std::runtime_error(fmt::format("cannot connect from {}", from));
    std::string answer;
    if (sendAll(descriptor, request)) {
        std::array<char, 65536> buffer;
        for (;;) {
            pollfd entry{descriptor, POLLIN, 0};
            if (::poll(&entry, 1, 30000) <= 0) break;
            const ssize_t got = ::recv(descriptor, buffer.data(), buffer.size(), 0);
            if (got <= 0) break;
            answer.append(buffer.data(), static_cast<std::size_t>(got));
        }
    }
    ::close(descriptor);
    return answer;
}

// The HTTP API

struct Account {
    int id = 0;
    std::string key;
    std::string from;
};

std::string signedRequest(const Account& caller, std::string_view method, json_node param) {
    json_node request = json_node::object({{"versions", VERSIONS},
                                           {"sid", "1"},
                                           {"bid", "1"},
                                           {"mtkey", caller.key},
                                           {"mid", std::to_string(caller.id)},
                                           {"username", ""},
                                           {"api", "1"},
                                           {"method", method}});
    request.set("param", std::move(param));
    return json::encode(wire::withSignature(std::move(request)));
}

json_node bodyOf(const std::string& answer) {
    const std::size_t start = answer.find("\r\n\r\n");
    if (start == std::string::npos) return {};
    return json::decode_node(std::string_view(answer).substr(start + 4));
}

json_node post(int port, const Account& caller, std::string_view target, std::string_view method,
               json_node param) {
    const std::string body =
        std::string(wire::REQUEST_BODY_PREFIX) + signedRequest(caller, method, std::move(param));
    return bodyOf(exchange(port, caller.from,
                           fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                       "application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}",
                                       target, body.size(), body)));
}

Account logIn(int port, const std::string& from, const std::string& device) {
    const Account anonymous{0, "", from};
    const json_node answer = post(port, anonymous, "/chess_android/application/", "hall_GuestZhLogin",
                                  json_node::object({{"uid", md5(device)},
                                                     {"mnick", device.substr(0, 12)},
                                                     {"appid", "100320"},
                                                     {"appkey", wire::DEFAULT_APP_KEY}}));
    const json_node& user = answer["data"]["aUser"];
    const std::optional<int> id = user["mid"].toInt();
    const std::optional<std::string> key = user["mtkey"].toString();
    if (!id || !key) throw std::runtime_error(fmt::format("login of {} from {} failed", device, from));
    return {*id, *key, from};
}

/// The path of the picture's URL.
std::string upload(int port, const Account& owner, const std::string& png) {
    const std::string api =
        signedRequest(owner, "IconAndroid.upload", json_node::object({{"uid", std::to_string(owner.id)}}));
    const json_node answer = bodyOf(exchange(
        port, owner.from,
        fmt::format("POST /chess_android/application/?m=icon&p=iconupload HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                    "X-Api: {}\r\nContent-Type: image/png\r\nContent-Length: {}\r\n\r\n{}",
                    api, png.size(), png)));
    const std::string url = answer["data"]["middle"].toString().value_or("");
    const std::size_t path = url.find('/', std::string_view("http://").size());
    if (url.empty() || path == std::string::npos) throw std::runtime_error("the upload was refused");
    return url.substr(path);
}

std::string download(const std::string& path) {
    return fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", path);
}

// Pictures

void appendChunk(std::string& png, std::string_view type, std::string_view data) {
    const auto word = [&png](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(value >> shift));
    };
    word(static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.append(type).append(data);
    word(static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(png.data() + start), static_cast<uInt>(png.size() - start))));
}

/// Noise, which no compression shrinks, so that the file is as large as its pixels.
std::string noisePicture(int side, unsigned seed) {
    std::mt19937 noise(seed);
    std::string rows;
    for (int y = 0; y < side; ++y) {
        rows.push_back(0);
        for (int x = 0; x < side * 4; ++x) rows.push_back(static_cast<char>(noise()));
    }
    std::string packed(compressBound(rows.size()), '\0');
    uLongf size = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
              rows.size(), 0);
    packed.resize(size);

    std::string header;
    for (const int value : {side, side}) {
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<char>(value >> shift));
    }
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits of RGBA, not interlaced
    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", "");
    return png;
}

// Packets

/// A packet connection read in the caller's own time.
class PacketLink {
public:
    PacketLink() = default;
    PacketLink(const std::string& from, int port, int receiveBuffer = 0)
        : m_descriptor(openSocket(from, port, true, receiveBuffer)) {
        if (m_descriptor < 0) throw std::runtime_error(fmt::format("cannot connect from {}", from));
    }
    PacketLink(PacketLink&& other) noexcept { *this = std::move(other); }
    PacketLink& operator=(PacketLink&& other) noexcept {
        std::swap(m_descriptor, other.m_descriptor);
        std::swap(m_decoder, other.m_decoder);
        std::swap(m_closed, other.m_closed);
        return *this;
    }
    ~PacketLink() {
        if (m_descriptor >= 0) ::close(m_descriptor);
    }

    int descriptor() const { return m_descriptor; }
    bool isClosed() const { return m_closed; }

    void send(const PacketWriter& packet) {
        if (!m_closed && !sendAll(m_descriptor, packet.bytes())) m_closed = true;
    }

    /// Reads at most `most` bytes of what has come; notes the end of the connection.
    std::size_t receive(std::size_t most = 1 << 20) {
        std::array<char, 65536> buffer;
        std::size_t total = 0;
        while (!m_closed && total < most) {
            const ssize_t got =
                ::recv(m_descriptor, buffer.data(), std::min(buffer.size(), most - total), MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) m_closed = true;
            if (got <= 0) break;
            m_decoder.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
            total += static_cast<std::size_t>(got);
        }
        return total;
    }

    std::optional<Packet> next() { return m_decoder.next(); }

    /// The first packet of `command`, others being dropped.
    Packet waitFor(int command, Duration limit = 10s) {
        const Instant end = Clock::now() + limit;
        for (;;) {
            while (std::optional<Packet> packet = next()) {
                if (packet->header.command == command) return *packet;
            }
            if (m_closed)
                throw std::runtime_error(fmt::format("the server closed while awaiting {}", command));
            pollfd entry{m_descriptor, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0)
                throw std::runtime_error(fmt::format("no answer {} came", command));
            receive();
        }
    }

private:
    int m_descriptor = -1;
    wire::StreamDecoder m_decoder;
    bool m_closed = false;
};

int codeOf(const Packet& packet) {
    return wire::PacketReader(packet.body).readShort().value_or(-100);
}

PacketWriter hallLogin(const Account& player) {
    PacketWriter packet(HALL_MSG_LOGIN, 1);
    packet.writeInt(player.id).writeString("siege").writeShort(1).writeByte(1).writeShort(0).writeShort(0);
    return std::move(packet.writeString("{}").writeInt(1000));
}

PacketWriter findRoom(const Account& player) {
    PacketWriter packet(HALL_MSG_GAMEINFO, 1);
    packet.writeInt(player.id).writeShort(1).writeShort(GAME_TYPE_TEN).writeShort(0);
    return packet;
}

PacketWriter roomLogin(const Account& player) {
    PacketWriter packet(CLIENT_MSG_LOGIN);
    packet.writeString("siege").writeInt(player.id).writeShort(0).writeShort(1).writeString("").writeShort(0);
    packet.writeInt(0).writeInt(0).writeInt(0).writeInt(1000);
    return std::move(packet.writeString("").writeString("").writeString("{}"));
}

PacketWriter withId(int command, int subCommand, const Account& player, std::initializer_list<int> shorts) {
    PacketWriter packet(command, subCommand);
    packet.writeInt(player.id);
    for (const int value : shorts) packet.writeShort(value);
    return packet;
}

PacketWriter chatLine(const Account& player, int number) {
    PacketWriter packet = withId(CLIENT_MSG_CHAT, 1, player, {1});
    // As long as a line may be, in letters of three bytes.
    std::string text = fmt::format("{:02d}", number);
    for (int letter = 0; letter < 30; ++letter) text += "\u68cb";
    return std::move(packet.writeString(text));
}

/// A packet as it travels, of whatever size; the hall ignores the body of a keep-alive.
std::string keepAliveHeader(std::size_t bodySize) {
    std::string header = PacketWriter(CLIENT_MSG_COMEIN).bytes();
    for (int index = 0; index < 4; ++index)
        header[2 + index] = static_cast<char>(bodySize >> (8 * (3 - index)));
    return header;
}

/// Where a player sits, from an answer to sitting down: *Result*, *Table*, *Own*.
struct Place {
    int table = 0;
    int seat = 0;
};

Place placeOf(const Packet& sitting) {
    wire::PacketReader fields(sitting.body);
    fields.readShort();
    fields.readString();
    Place place;
    place.table = fields.readShort().value_or(0);
    fields.readShort();
    fields.readInt();
    place.seat = fields.readShort().value_or(0);
    return place;
}

// The honest players

struct Player {
    Account account;
    PacketLink hall;
    PacketLink room;
    Place place;
    bool spoke = false;
};

/// Logs in to the hall and the room and gets ready at a table.
void sitDown(Player& player, int hallPort = 0) {
    if (hallPort != 0) {
        player.hall = PacketLink(player.account.from, hallPort);
        player.hall.send(hallLogin(player.account));
        player.hall.waitFor(HALL_MSG_LOGIN);
        player.hall.send(findRoom(player.account));
        player.hall.waitFor(HALL_MSG_GAMEINFO);
    }
    player.room.send(roomLogin(player.account));
    if (const int code = codeOf(player.room.waitFor(CLIENT_MSG_LOGIN)); code != 0)
        throw std::runtime_error(fmt::format("the room refused a login with {}", code));
    player.room.send(withId(CLIENT_MSG_COMEIN, 0, player.account, {0}));
    const Packet seated = player.room.waitFor(CLIENT_MSG_COMEIN);
    if (codeOf(seated) < 0) throw std::runtime_error("no seat for an honest player");
    player.place = placeOf(seated);
    player.room.send(withId(CLIENT_MSG_START, 0, player.account, {player.place.table, player.place.seat}));
    player.room.waitFor(CLIENT_MSG_START);
}

/// The pair that plays while the server is besieged.
class Pair {
public:
    Pair(int httpPort, int hallPort, int roomPort) {
        m_players[0].account = logIn(httpPort, RED_ADDRESS, "siege red");
        m_players[1].account = logIn(httpPort, BLACK_ADDRESS, "siege black");
        for (Player& player : m_players) {
            player.room = PacketLink(player.account.from, roomPort);
            sitDown(player, hallPort);
        }
        // The first to sit down hears of the second, and gets ready again as the game does.
        m_players[0].room.waitFor(CLIENT_MSG_COMEIN);
        m_players[0].room.send(withId(CLIENT_MSG_START, 0, m_players[0].account,
                                      {m_players[0].place.table, m_players[0].place.seat}));
        int red = 0;
        for (Player& player : m_players) {
            wire::PacketReader fields(player.room.waitFor(SERVER_MSG_GAME_START).body);
            fields.readShort();
            fields.readString();
            for (int skipped = 0; skipped < 2; ++skipped) {
                fields.readInt();
                fields.readShort();
            }
            for (int skipped = 0; skipped < 5; ++skipped) fields.readShort();
            red = fields.readInt().value_or(0);
        }
        if (red == m_players[1].account.id) std::swap(m_players[0], m_players[1]);
    }

    /// Plays until `stop`, one move every period, each once the last has reached its opponent.
    void play(const std::atomic<bool>& stop) {
        while (!stop && !m_dropped && !m_stuck) {
            const Instant sent = Clock::now();
            if (!move()) break;
            while (!stop && Clock::now() < sent + MOVE_PERIOD && !m_dropped) service(sent + MOVE_PERIOD);
        }
    }

    const std::vector<double>& delays() const { return m_delays; }
    bool dropped() const { return m_dropped; }
    bool stuck() const { return m_stuck; }

private:
    /// Sends the next move and waits for it to reach the opponent.
    bool move() {
        const int number = static_cast<int>(m_delays.size());
        Player& mover = m_players[number % 2];
        const PackedMove mv = fromIccs(SHUFFLE[number % 4]).value();
        const PieceId piece = m_board[To90(SRC(mv))];
        m_board.set(To90(SRC(mv)), NOCHESS);
        m_board.set(To90(DST(mv)), piece);
        const ChessMoveData made = mv2ChessMove(mv, piece);
        const Instant sent = Clock::now();
        m_awaited = 1 - number % 2;
        m_arrived = false;
        mover.room.send(withId(CLIENT_MSG_MOVE, 0, mover.account,
                               {made.moveChess, toInt(made.moveFrom), toInt(made.moveTo)}));
        const Instant end = sent + 30s;
        while (!m_arrived && !m_dropped && !m_stuck && Clock::now() < end) service(end);
        if (!m_arrived) {
            m_stuck = !m_dropped;
            return false;
        }
        m_delays.push_back(millisecondsSince(sent));
        return true;
    }

    /// Reads what has come, until `end` or the awaited move.
    void service(Instant end) {
        std::array<pollfd, 4> entries{};
        for (int side = 0; side < 2; ++side) {
            entries[side * 2] = {m_players[side].room.descriptor(), POLLIN, 0};
            entries[side * 2 + 1] = {m_players[side].hall.descriptor(), POLLIN, 0};
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        ::poll(entries.data(), entries.size(), static_cast<int>(std::max<long>(0, left.count())));
        for (int side = 0; side < 2; ++side) {
            Player& player = m_players[side];
            player.room.receive();
            while (std::optional<Packet> packet = player.room.next()) {
                if (packet->header.command != CLIENT_MSG_MOVE) continue;
                if (codeOf(*packet) < 0) m_stuck = true;
                if (side == m_awaited) m_arrived = true;
            }
            player.hall.receive();
            while (std::optional<Packet> packet = player.hall.next()) {
                if (packet->header.command == CLIENT_MSG_COMEIN)
                    player.hall.send(PacketWriter(CLIENT_MSG_COMEIN));
            }
            if (player.room.isClosed() || player.hall.isClosed()) m_dropped = true;
        }
    }

    std::array<Player, 2> m_players;
    ChessMap90 m_board = red_down_game90;
    std::vector<double> m_delays;
    int m_awaited = 1;
    bool m_arrived = false;
    bool m_dropped = false;
    bool m_stuck = false;
};

/// Reads an HTTP answer no faster than its rate, as a slow line would deliver it.
class SlowDownload {
public:
    SlowDownload(int port, const std::string& from, const std::string& path, double rate)
        : m_descriptor(openSocket(from, port, true, SLOW_READER_BUFFER)), m_rate(rate) {
        if (m_descriptor < 0 || !sendAll(m_descriptor, download(path))) m_done = true;
    }
    ~SlowDownload() {
        if (m_descriptor >= 0) ::close(m_descriptor);
    }

    /// Reads its share of the time since the last call.
    void step(Instant now) {
        if (m_done) return;
        m_budget = std::min(m_budget + m_rate * std::chrono::duration<double>(now - m_last).count(), m_rate);
        m_last = now;
        std::array<char, 65536> buffer;
        while (m_budget >= 1) {
            const ssize_t got = ::recv(
                m_descriptor, buffer.data(),
                std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(m_budget)), MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) m_done = true;
            if (got <= 0) break;
            m_answer.append(buffer.data(), static_cast<std::size_t>(got));
            m_budget -= static_cast<double>(got);
        }
        if (isWhole()) m_done = true;
    }

    bool isDone() const { return m_done; }

    /// The body, if the answer came whole.
    std::optional<std::string_view> body() const {
        const std::size_t start = m_answer.find("\r\n\r\n");
        if (!m_answer.starts_with("HTTP/1.1 200") || start == std::string::npos) return std::nullopt;
        const std::string_view head = std::string_view(m_answer).substr(0, start);
        const std::size_t length = head.find("Content-Length: ");
        if (length == std::string::npos) return std::nullopt;
        const std::size_t size = std::stoul(std::string(head.substr(length + 16)));
        if (m_answer.size() - start - 4 != size) return std::nullopt;
        return std::string_view(m_answer).substr(start + 4);
    }

    std::size_t received() const { return m_answer.size(); }

private:
    bool isWhole() const { return body().has_value(); }

    int m_descriptor;
    double m_rate;
    double m_budget = 0;
    Instant m_last = Clock::now();
    std::string m_answer;
    bool m_done = false;
};

/// A player who waits at a table, reads 20 KB/s, and gets ready again whenever someone comes or goes.
class Victim {
public:
    Victim(int httpPort, int roomPort) {
        m_player.account = logIn(httpPort, VICTIM_ADDRESS, "siege victim");
        m_player.room = PacketLink(VICTIM_ADDRESS, roomPort, SLOW_READER_BUFFER);
        sitDown(m_player);
    }

    void step(Instant now) {
        m_budget = std::min(m_budget + VICTIM_RATE * std::chrono::duration<double>(now - m_last).count(),
                            VICTIM_RATE);
        m_last = now;
        if (m_budget >= 1)
            m_budget -= static_cast<double>(m_player.room.receive(static_cast<std::size_t>(m_budget)));
        while (std::optional<Packet> packet = m_player.room.next()) {
            const int command = packet->header.command;
            if (command == CLIENT_MSG_CHAT && packet->header.subCommand == 2) ++m_lines;
            if (command == CLIENT_MSG_COMEIN || command == CLIENT_MSG_LEAVE) {
                ++m_notices;
                m_player.room.send(withId(CLIENT_MSG_START, 0, m_player.account,
                                          {m_player.place.table, m_player.place.seat}));
            }
        }
    }

    bool dropped() const { return m_player.room.isClosed(); }
    int lines() const { return m_lines; }
    int notices() const { return m_notices; }

private:
    Player m_player;
    double m_budget = 0;
    Instant m_last = Clock::now();
    int m_lines = 0;
    int m_notices = 0;
};

// The attackers

enum class Tactic {
    HalfSent,      ///< 64 KiB packets half sent, then nothing
    Flood,         ///< whole packets as fast as the kernel takes them
    KeepMoving,    ///< 33 KB of a packet, then 1,100 bytes every 0.9 s
    SlowDownload,  ///< a picture read at 1.6 KB/s
    Unread,        ///< a picture never read
    Chat,          ///< sits down opposite whoever waits, says five lines and leaves
};

struct Attacker {
    Tactic tactic = Tactic::HalfSent;
    int address = 0;
    int descriptor = -1;
    bool connected = false;
    std::string unsent;
    std::size_t packetSent = 0;  ///< of the packet body under way
    std::size_t floodOffset = 0;
    Instant next{};
    double budget = 0;
    Instant last{};
    // For chatting
    Account account;
    wire::StreamDecoder decoder;
    enum class Step { LoggingIn, Idle, Sitting, Leaving } step = Step::LoggingIn;
    Place place;
    bool spoke = false;
};

constexpr int OPENED_AT_ONCE = 1000;

/// Many connections from the attacking addresses, each reopened when the server drops it.
class Swarm {
public:
    struct Ports {
        int http = 0;
        int hall = 0;
        int room = 0;
    };

    explicit Swarm(Ports ports) : m_ports(ports) {
        // Whole keep-alives, so that going round the buffer keeps to packet bounds.
        const std::string packet = keepAliveHeader(0);
        while (m_flood.size() + packet.size() <= 65536) m_flood += packet;
    }
    ~Swarm() {
        for (Attacker& attacker : m_attackers)
            if (attacker.descriptor >= 0) ::close(attacker.descriptor);
        ::close(m_epoll);
    }

    void add(Tactic tactic, int address, int count, const std::vector<Account>& accounts = {}) {
        for (int number = 0; number < count; ++number) {
            Attacker& attacker = m_attackers.emplace_back();
            attacker.tactic = tactic;
            attacker.address = address;
            if (number < static_cast<int>(accounts.size())) attacker.account = accounts[number];
            m_waiting.push_back(m_attackers.size() - 1);
        }
    }

    void setPicture(std::string path) { m_picturePath = std::move(path); }

    /// At `when`, every attacker closes and connects again at once.
    void reconnectAllAt(Instant when) { m_reconnectAt = when; }

    void run(const std::atomic<bool>& stop) {
        Instant nextTick = Clock::now();
        while (!stop) {
            openSome();
            std::array<epoll_event, 256> events;
            const int ready = ::epoll_wait(m_epoll, events.data(), events.size(), 5);
            for (int index = 0; index < ready; ++index) handle(events[index]);
            const Instant now = Clock::now();
            if (m_reconnectAt && now >= *m_reconnectAt) {
                m_reconnectAt.reset();
                for (std::size_t index = 0; index < m_attackers.size(); ++index) {
                    if (m_attackers[index].descriptor >= 0) drop(index, false);
                }
            }
            if (now >= nextTick) {
                for (std::size_t index = 0; index < m_attackers.size(); ++index) tick(index, now);
                nextTick = now + 20ms;
            }
        }
    }

    long opened() const { return m_opened; }
    long dropped() const { return m_dropped; }
    long chatLinesSent() const { return m_chatLines; }
    long seatedOpposite() const { return m_seatedOpposite; }
    long sittings() const { return m_sittings; }
    long refusedSittings() const { return m_refusedSittings; }
    std::size_t size() const { return m_attackers.size(); }

private:
    int portFor(Tactic tactic) const {
        switch (tactic) {
            case Tactic::SlowDownload:
            case Tactic::Unread: return m_ports.http;
            case Tactic::Chat: return m_ports.room;
            default: return m_ports.hall;
        }
    }

    /// Opens a thousand at a time, so that the server's queue of new connections does not overflow.
    void openSome() {
        const Instant now = Clock::now();
        for (int opened = 0; opened < OPENED_AT_ONCE && !m_waiting.empty(); ++opened) {
            const std::size_t index = m_waiting.front();
            Attacker& attacker = m_attackers[index];
            if (attacker.next > now) break;
            m_waiting.pop_front();
            const bool slow = attacker.tactic == Tactic::SlowDownload || attacker.tactic == Tactic::Unread;
            attacker.descriptor = openSocket(attackerAddress(attacker.address), portFor(attacker.tactic),
                                             false, slow ? SLOW_READER_BUFFER : 0);
            // What the server's side holds is measured; the attackers' own queues would only load the host.
            if (attacker.descriptor >= 0 && attacker.tactic == Tactic::Flood) {
                const int sendBuffer = 32 * 1024;
                ::setsockopt(attacker.descriptor, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
            }
            if (attacker.descriptor < 0) {
                attacker.next = now + 50ms;
                m_waiting.push_back(index);
                continue;
            }
            ++m_opened;
            attacker.connected = false;
            attacker.unsent.clear();
            attacker.packetSent = 0;
            attacker.decoder = wire::StreamDecoder();
            attacker.step = Attacker::Step::LoggingIn;
            attacker.budget = 0;
            attacker.last = now;
            epoll_event event{};
            event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
            event.data.u64 =
                (static_cast<std::uint64_t>(index) << 32) | static_cast<std::uint32_t>(attacker.descriptor);
            ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, attacker.descriptor, &event);
        }
    }

    void handle(const epoll_event& event) {
        const std::size_t index = event.data.u64 >> 32;
        const int descriptor = static_cast<int>(event.data.u64 & 0xffffffffu);
        if (index >= m_attackers.size() || m_attackers[index].descriptor != descriptor) return;
        Attacker& attacker = m_attackers[index];
        if (!attacker.connected) {
            int error = 0;
            socklen_t size = sizeof error;
            ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error != 0 || (event.events & (EPOLLERR | EPOLLHUP))) return drop(index, false);
            if (!(event.events & EPOLLOUT)) return;
            attacker.connected = true;
            begin(attacker);
        }
        if (event.events & (EPOLLERR | EPOLLHUP | EPOLLRDHUP)) return drop(index, true);
        if (event.events & EPOLLIN) {
            if (!readAll(attacker)) return drop(index, true);
        }
        if (event.events & EPOLLOUT) {
            if (!write(attacker)) return drop(index, true);
        }
    }

    void begin(Attacker& attacker) {
        const Instant now = Clock::now();
        switch (attacker.tactic) {
            case Tactic::HalfSent:
                attacker.unsent = keepAliveHeader(LARGEST_BODY) + std::string(LARGEST_BODY / 2, 'h');
                break;
            case Tactic::Flood: break;
            case Tactic::KeepMoving:
                attacker.unsent = keepAliveHeader(LARGEST_BODY) + std::string(33000, 'm');
                attacker.packetSent = 33000;
                attacker.next = now + 900ms;
                break;
            case Tactic::SlowDownload:
            case Tactic::Unread: attacker.unsent = download(m_picturePath); break;
            case Tactic::Chat: attacker.unsent = roomLogin(attacker.account).bytes(); break;
        }
    }

    /// Whether the connection still stands.
    bool write(Attacker& attacker) {
        if (attacker.tactic == Tactic::Flood) {
            for (;;) {
                const std::string_view rest = std::string_view(m_flood).substr(attacker.floodOffset);
                const ssize_t sent =
                    ::send(attacker.descriptor, rest.data(), rest.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (sent < 0) return errno == EAGAIN || errno == EINTR;
                attacker.floodOffset =
                    (attacker.floodOffset + static_cast<std::size_t>(sent)) % m_flood.size();
            }
        }
        while (!attacker.unsent.empty()) {
            const ssize_t sent = ::send(attacker.descriptor, attacker.unsent.data(), attacker.unsent.size(),
                                        MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0) return errno == EAGAIN || errno == EINTR;
            attacker.unsent.erase(0, static_cast<std::size_t>(sent));
        }
        return true;
    }

    /// Whether the connection still stands. Slow readers read in their ticks instead.
    bool readAll(Attacker& attacker) {
        if (attacker.tactic == Tactic::SlowDownload || attacker.tactic == Tactic::Unread) return true;
        std::array<char, 65536> buffer;
        for (;;) {
            const ssize_t got = ::recv(attacker.descriptor, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (got == 0) return false;
            if (got < 0) return errno == EAGAIN || errno == EINTR;
            if (attacker.tactic == Tactic::Chat) {
                attacker.decoder.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
                while (std::optional<Packet> packet = attacker.decoder.next()) hear(attacker, *packet);
                if (!write(attacker)) return false;
            }
        }
    }

    void hear(Attacker& attacker, const Packet& packet) {
        const Instant now = Clock::now();
        const int code = codeOf(packet);
        switch (packet.header.command) {
            case CLIENT_MSG_LOGIN:
                attacker.step = Attacker::Step::Idle;
                attacker.next = now;
                break;
            case CLIENT_MSG_COMEIN:
                if (attacker.step != Attacker::Step::Sitting) break;
                ++m_sittings;
                if (code < 0) {
                    ++m_refusedSittings;
                    attacker.step = Attacker::Step::Idle;
                    attacker.next = now + 1s;
                    break;
                }
                attacker.place = placeOf(packet);
                if (code == 1) {
                    ++m_seatedOpposite;
                    attacker.spoke = true;
                    for (int line = 0; line < CHAT_LINES; ++line) {
                        attacker.unsent += chatLine(attacker.account, line).bytes();
                        ++m_chatLines;
                    }
                }
                attacker.unsent +=
                    withId(CLIENT_MSG_LEAVE, 0, attacker.account, {attacker.place.table, attacker.place.seat})
                        .bytes();
                attacker.step = Attacker::Step::Leaving;
                break;
            case CLIENT_MSG_LEAVE:
                if (attacker.step != Attacker::Step::Leaving) break;
                attacker.step = Attacker::Step::Idle;
                // One who has spoken waits until its account may say five lines again, and others take turns.
                attacker.next = now + (attacker.spoke ? CHAT_REST : 50ms);
                attacker.spoke = false;
                break;
            default: break;
        }
    }

    void tick(std::size_t index, Instant now) {
        Attacker& attacker = m_attackers[index];
        if (attacker.descriptor < 0 || !attacker.connected) return;
        switch (attacker.tactic) {
            case Tactic::KeepMoving:
                if (now < attacker.next) return;
                attacker.next += 900ms;
                if (attacker.packetSent == LARGEST_BODY) {
                    attacker.unsent += keepAliveHeader(LARGEST_BODY) + std::string(33000, 'm');
                    attacker.packetSent = 33000;
                } else {
                    const std::size_t piece = std::min<std::size_t>(1100, LARGEST_BODY - attacker.packetSent);
                    attacker.unsent.append(piece, 'm');
                    attacker.packetSent += piece;
                }
                if (!write(attacker)) drop(index, true);
                return;
            case Tactic::SlowDownload: {
                attacker.budget =
                    std::min(attacker.budget + ATTACKER_READ_RATE *
                                                   std::chrono::duration<double>(now - attacker.last).count(),
                             ATTACKER_READ_RATE);
                attacker.last = now;
                std::array<char, 4096> buffer;
                while (attacker.budget >= 1) {
                    const ssize_t got = ::recv(
                        attacker.descriptor, buffer.data(),
                        std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(attacker.budget)),
                        MSG_DONTWAIT);
                    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return drop(index, true);
                    if (got < 0) break;
                    attacker.budget -= static_cast<double>(got);
                }
                return;
            }
            case Tactic::Chat:
                if (attacker.step != Attacker::Step::Idle || now < attacker.next) return;
                attacker.unsent += withId(CLIENT_MSG_COMEIN, 0, attacker.account, {0}).bytes();
                attacker.step = Attacker::Step::Sitting;
                if (!write(attacker)) drop(index, true);
                return;
            default: return;
        }
    }

    /// Closes the connection and opens another at once, as one that was dropped.
    void drop(std::size_t index, bool byServer) {
        Attacker& attacker = m_attackers[index];
        ::close(attacker.descriptor);
        attacker.descriptor = -1;
        attacker.connected = false;
        if (byServer) ++m_dropped;
        attacker.next = Clock::now() + (attacker.tactic == Tactic::Chat ? 100ms : 0ms);
        m_waiting.push_back(index);
    }

    Ports m_ports;
    int m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    std::vector<Attacker> m_attackers;
    std::deque<std::size_t> m_waiting;
    std::string m_flood;
    std::string m_picturePath;
    std::optional<Instant> m_reconnectAt;
    long m_opened = 0;
    long m_dropped = 0;
    long m_chatLines = 0;
    long m_seatedOpposite = 0;
    long m_sittings = 0;
    long m_refusedSittings = 0;
};

// The server

std::filesystem::path programFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& folder) : m_log(folder / "server.log") {
        int output[2];
        if (::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        const std::string program = programFolder() / "xiangqi-server";
        const std::string database = folder / "server.db";
        const std::string log = m_log;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            const int logFile = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(logFile, STDERR_FILENO);
            ::execl(program.c_str(), program.c_str(), "--http-port", "0", "--hall-port", "0", "--room-port",
                    "0", "--database", database.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(output[1]);
        std::string line;
        char character = 0;
        pollfd entry{output[0], POLLIN, 0};
        while (line.find('\n') == std::string::npos && ::poll(&entry, 1, 20000) > 0 &&
               ::read(output[0], &character, 1) == 1) {
            line.push_back(character);
        }
        ::close(output[0]);
        if (std::sscanf(line.c_str(), "listening http=%d hall=%d room=%d", &m_ports.http, &m_ports.hall,
                        &m_ports.room) != 3)
            throw std::runtime_error(fmt::format("{} did not start: {}", program, line));
        std::ifstream logText(m_log);
        const std::string text((std::istreambuf_iterator<char>(logText)), std::istreambuf_iterator<char>());
        const std::size_t phrase = text.find(" from one address");
        const std::size_t number = text.rfind("at most ", phrase);
        if (phrase == std::string::npos || number == std::string::npos)
            throw std::runtime_error("the server's log tells no share of an address");
        m_share = std::stoi(text.substr(number + 8));
    }
    ~ServerProcess() {
        ::kill(m_pid, SIGTERM);
        for (int tries = 0; tries < 150; ++tries) {
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) return;
            std::this_thread::sleep_for(100ms);
        }
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }

    pid_t pid() const { return m_pid; }
    const Swarm::Ports& ports() const { return m_ports; }
    int share() const { return m_share; }
    std::uintmax_t logBytes() const { return std::filesystem::file_size(m_log); }

    /// What the log says of the honest players, so that a loss can be told from a fault of the siege.
    std::vector<std::string> linesAbout(const std::vector<std::string>& addresses, std::size_t most) const {
        std::ifstream log(m_log);
        std::vector<std::string> found;
        for (std::string line; found.size() < most && std::getline(log, line);) {
            const bool names = std::ranges::any_of(addresses, [&line](const std::string& address) {
                return line.find(address + ":") != line.npos;
            });
            if (names) found.push_back(line);
        }
        return found;
    }

private:
    std::filesystem::path m_log;
    pid_t m_pid = -1;
    Swarm::Ports m_ports;
    int m_share = 0;
};

/// Kilobytes.
long residentOf(pid_t pid) {
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return 0;
}

/// Clock ticks.
long processorOf(pid_t pid) {
    std::ifstream stat(fmt::format("/proc/{}/stat", pid));
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) user = std::stol(field);
        if (number == 15) system = std::stol(field);
    }
    return user + system;
}

struct SocketCensus {
    long unread = 0;  ///< bytes
    int connections = 0;
};

/// What waits unread in the kernel for the server's own end of its connections.
SocketCensus censusOf(const Swarm::Ports& ports) {
    std::ifstream table("/proc/net/tcp");
    SocketCensus census;
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        unsigned localAddress = 0, localPort = 0, remoteAddress = 0, remotePort = 0, state = 0;
        unsigned long sendQueue = 0, receiveQueue = 0;
        if (std::sscanf(line.c_str(), " %*d: %x:%x %x:%x %x %lx:%lx", &localAddress, &localPort,
                        &remoteAddress, &remotePort, &state, &sendQueue, &receiveQueue) != 7)
            continue;
        const bool isServers = static_cast<int>(localPort) == ports.http ||
                               static_cast<int>(localPort) == ports.hall ||
                               static_cast<int>(localPort) == ports.room;
        constexpr unsigned LISTENING = 0x0A;
        constexpr unsigned ESTABLISHED = 0x01;
        if (!isServers || state == LISTENING) continue;
        census.unread += static_cast<long>(receiveQueue);
        census.connections += state == ESTABLISHED;
    }
    return census;
}

// The siege

enum class Attack { None, HalfSent, Flood, KeepMoving, KeepMovingMixed, ChatFlood, Unread };

struct Figures {
    std::string name;
    double p99 = 0;
    double worst = 0;
    int moves = 0;
    int whole = 0;
    bool dropped = false;
    double residentMegabytes = 0;
    double processorPercent = 0;
    double unreadMegabytes = 0;
    std::optional<double> endedAfter;  ///< seconds, if the attack had to be ended early
};

std::string nameOf(Attack attack) {
    switch (attack) {
        case Attack::None: return "no attack";
        case Attack::HalfSent: return "half-sent packets";
        case Attack::Flood: return "whole-packet flood";
        case Attack::KeepMoving: return "keep moving";
        case Attack::KeepMovingMixed: return "keep moving, slow, together";
        case Attack::ChatFlood: return "chat at one player";
        case Attack::Unread: return "unread downloads";
    }
    return {};
}

std::string describe(Attack attack, int share, int httpShare) {
    switch (attack) {
        case Attack::None: return "the pair and the household alone";
        case Attack::HalfSent:
            return fmt::format(
                "{} x {} hall connections, each 14 + 32,768 bytes of a 65,550-byte packet, "
                "reopened when dropped",
                ATTACKING_ADDRESSES, share);
        case Attack::Flood:
            return fmt::format(
                "{} x {} hall connections sending whole 14-byte keep-alives as fast as the "
                "kernel takes them",
                ATTACKING_ADDRESSES, share);
        case Attack::KeepMoving:
            return fmt::format(
                "{} x {} hall connections, each 33,000 bytes of a packet then 1,100 every 0.9 s",
                ATTACKING_ADDRESSES, share);
        case Attack::KeepMovingMixed:
            return fmt::format(
                "as above, {} x {} downloads of a 263 KB picture read at 1.6 KB/s; all close "
                "and reconnect together 2 s into the household's downloads",
                ATTACKING_ADDRESSES, httpShare);
        case Attack::ChatFlood:
            return fmt::format(
                "{} guest accounts from {} addresses take turns to sit opposite a waiting "
                "player who reads 20 KB/s, say {} lines and leave",
                CHATTING_ACCOUNTS, ATTACKING_ADDRESSES, CHAT_LINES);
        case Attack::Unread:
            return fmt::format("{} x {} downloads of the 1 MB picture, never read, reopened when dropped",
                               ATTACKING_ADDRESSES, httpShare);
    }
    return {};
}

/// A count in the layout of `bench::note`, whole however large.
void count(std::string_view what, long figure, std::string_view unit = "") {
    fmt::print("{:<7}{:<58}{:>10} {}\n", "", what, figure, unit);
}

/// Pages of memory that the host's TCP holds, and the mark past which it starts to squeeze every socket.
std::pair<long, long> tcpMemory() {
    std::ifstream statistics("/proc/net/sockstat");
    long used = 0;
    for (std::string word; statistics >> word;) {
        if (word == "mem") {
            statistics >> used;
            break;
        }
    }
    std::ifstream limits("/proc/sys/net/ipv4/tcp_mem");
    long low = 0, pressure = 0;
    limits >> low >> pressure;
    return {used, pressure};
}

/// What each attacking address may open here, beside the honest players' few.
int g_filesPerAddress = 1000;

/// A guest's HTTP connections at once; one address may hold no more.
constexpr int HTTP_SHARE = 32;

Figures besiege(Attack attack) {
    char pattern[] = "/tmp/xiangqi-siege-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    Figures figures;
    figures.name = nameOf(attack);
    {
        const ServerProcess server(folder);
        const Swarm::Ports ports = server.ports();
        fmt::print("== siege: {}\n       {}\n", figures.name,
                   describe(attack, std::min(server.share(), g_filesPerAddress), HTTP_SHARE));
        std::fflush(stdout);

        const Account owner = logIn(ports.http, HOUSEHOLD_ADDRESS, "siege household");
        const std::string picture = noisePicture(512, 1);
        const std::string picturePath = upload(ports.http, owner, picture);
        Pair pair(ports.http, ports.hall, ports.room);
        std::optional<Victim> victim;
        if (attack == Attack::ChatFlood) victim.emplace(ports.http, ports.room);

        Swarm swarm(ports);
        const int share = std::min(server.share(), g_filesPerAddress);
        switch (attack) {
            case Attack::None: break;
            case Attack::HalfSent:
                for (int address = 0; address < ATTACKING_ADDRESSES; ++address)
                    swarm.add(Tactic::HalfSent, address, share);
                break;
            case Attack::Flood:
                for (int address = 0; address < ATTACKING_ADDRESSES; ++address)
                    swarm.add(Tactic::Flood, address, share);
                break;
            case Attack::KeepMovingMixed: {
                const Account small = logIn(ports.http, attackerAddress(0), "siege attacker");
                swarm.setPicture(upload(ports.http, small, noisePicture(256, 2)));
                for (int address = 0; address < ATTACKING_ADDRESSES; ++address)
                    swarm.add(Tactic::SlowDownload, address, HTTP_SHARE);
                swarm.reconnectAllAt(Clock::now() + DOWNLOAD_START + 2s);
                [[fallthrough]];
            }
            case Attack::KeepMoving:
                for (int address = 0; address < ATTACKING_ADDRESSES; ++address)
                    swarm.add(Tactic::KeepMoving, address,
                              share - (attack == Attack::KeepMovingMixed ? HTTP_SHARE : 0));
                break;
            case Attack::ChatFlood:
                for (int address = 0; address < ATTACKING_ADDRESSES; ++address) {
                    std::vector<Account> accounts;
                    for (int number = 0; number < CHATTING_ACCOUNTS / ATTACKING_ADDRESSES; ++number)
                        accounts.push_back(logIn(ports.http, attackerAddress(address),
                                                 fmt::format("chatter {}.{}", address, number)));
                    swarm.add(Tactic::Chat, address, static_cast<int>(accounts.size()), accounts);
                }
                break;
            case Attack::Unread:
                swarm.setPicture(picturePath);
                for (int address = 0; address < ATTACKING_ADDRESSES; ++address)
                    swarm.add(Tactic::Unread, address, HTTP_SHARE);
                break;
        }

        const Instant start = Clock::now();
        const long processorAtStart = processorOf(server.pid());
        const std::uintmax_t logAtStart = server.logBytes();
        std::atomic<bool> stop = false;
        std::atomic<bool> stopPair = false;
        std::thread attackers([&] { swarm.run(stop); });
        std::thread players([&] { pair.play(stopPair); });

        // The household, the victim and the server's figures, in this thread.
        std::vector<std::unique_ptr<SlowDownload>> downloads;
        long peakResident = 0;
        SocketCensus peakCensus;
        Instant nextCensus = start;
        std::string endedEarly;
        const Instant end = start + (attack == Attack::None ? DOWNLOAD_START + 10s : ATTACK_TIME);
        while (Clock::now() < end) {
            const Instant now = Clock::now();
            if (downloads.empty() && now >= start + DOWNLOAD_START) {
                for (int member = 0; member < HOUSEHOLD; ++member)
                    downloads.push_back(std::make_unique<SlowDownload>(ports.http, HOUSEHOLD_ADDRESS,
                                                                       picturePath, HOUSEHOLD_RATE));
            }
            for (auto& member : downloads) member->step(now);
            if (victim) victim->step(now);
            peakResident = std::max(peakResident, residentOf(server.pid()));
            // Past this mark the kernel squeezes every TCP user of the machine, not only this server.
            if (const auto [used, pressure] = tcpMemory(); used > pressure) {
                endedEarly = fmt::format("the host's TCP memory passed its pressure mark ({} of {} pages)",
                                         used, pressure);
                break;
            }
            if (now >= nextCensus) {
                const SocketCensus census = censusOf(ports);
                peakCensus.unread = std::max(peakCensus.unread, census.unread);
                peakCensus.connections = std::max(peakCensus.connections, census.connections);
                nextCensus = now + 500ms;
            }
            std::this_thread::sleep_for(10ms);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        stopPair = true;
        players.join();
        const long processorUsed = processorOf(server.pid()) - processorAtStart;
        stop = true;
        attackers.join();

        std::vector<double> delays = pair.delays();
        std::ranges::sort(delays);
        figures.moves = static_cast<int>(delays.size());
        figures.p99 = delays.empty() ? 0 : delays[std::min(delays.size() - 1, delays.size() * 99 / 100)];
        figures.worst = delays.empty() ? 0 : delays.back();
        if (pair.stuck()) figures.worst = std::max(figures.worst, 30000.0);
        for (const auto& member : downloads) {
            const std::optional<std::string_view> body = member->body();
            figures.whole += body && *body == picture;
        }
        figures.dropped = pair.dropped() || (victim && victim->dropped());
        figures.residentMegabytes = static_cast<double>(peakResident) / 1024;
        figures.processorPercent =
            100.0 * static_cast<double>(processorUsed) / ::sysconf(_SC_CLK_TCK) / seconds;
        figures.unreadMegabytes = static_cast<double>(peakCensus.unread) / 1e6;

        const std::string& name = figures.name;
        if (!endedEarly.empty()) {
            fmt::print("SHORT  {}: ended after {:.1f} s: {}\n", name, seconds, endedEarly);
            figures.endedAfter = seconds;
            if (downloads.empty()) fmt::print("       {}: the household's downloads had not begun\n", name);
        }
        count(fmt::format("{}: moves relayed", name), figures.moves, "moves");
        bench::reportAtMost(fmt::format("{}: move relay, p99", name), figures.p99, "ms", 20);
        bench::reportAtMost(fmt::format("{}: move relay, worst", name), figures.worst, "ms", 250);
        bench::reportAtLeast(fmt::format("{}: downloads whole", name), figures.whole, "of 3", 3);
        for (std::size_t member = 0; member < downloads.size(); ++member) {
            if (!downloads[member]->body())
                count(fmt::format("{}: download {} cut at", name, member + 1),
                      static_cast<long>(downloads[member]->received()), "bytes");
        }
        bench::reportAtMost(fmt::format("{}: honest players dropped", name), figures.dropped ? 1 : 0, "", 0);
        bench::reportAtMost(fmt::format("{}: resident, peak", name), figures.residentMegabytes, "MB", 150);
        bench::note(fmt::format("{}: processor", name), figures.processorPercent, "% of a core");
        bench::reportAtMost(fmt::format("{}: unread in the kernel, peak", name), figures.unreadMegabytes,
                            "MB", 100);
        count(fmt::format("{}: server connections, peak", name), peakCensus.connections);
        if (attack != Attack::None) {
            count(fmt::format("{}: attackers' connections", name), swarm.opened());
            count(fmt::format("{}: dropped by the server", name), swarm.dropped());
        }
        bench::note(fmt::format("{}: log written", name),
                    static_cast<double>(server.logBytes() - logAtStart) / 1e6, "MB");
        if (victim) {
            count(fmt::format("{}: attackers sat down", name), swarm.sittings());
            count(fmt::format("{}: refused a seat", name), swarm.refusedSittings());
            count(fmt::format("{}: seated opposite the player", name), swarm.seatedOpposite());
            count(fmt::format("{}: lines said", name), swarm.chatLinesSent(), "lines");
            count(fmt::format("{}: lines that reached it", name), victim->lines(), "lines");
            bench::note(fmt::format("{}: the same, a second", name), victim->lines() / seconds, "lines");
            count(fmt::format("{}: comings and goings told", name), victim->notices());
            bench::reportAtMost(fmt::format("{}: that player dropped", name), victim->dropped() ? 1 : 0, "",
                                0);
        }
        for (const std::string& line :
             server.linesAbout({RED_ADDRESS, BLACK_ADDRESS, HOUSEHOLD_ADDRESS, VICTIM_ADDRESS}, 4)) {
            fmt::print("       the server's log: {}\n", line);
        }
    }
    std::filesystem::remove_all(folder);
    return figures;
}

std::string mark(double figure, double target, int precision = 1) {
    return fmt::format("{:.{}f}{}", figure, precision, figure <= target ? " " : "!");
}

void printTable(const std::vector<Figures>& rows) {
    fmt::print("\nsiege: figures against their targets; ! marks a miss\n");
    fmt::print("{:<46}{:>9}{:>10}{:>7}{:>9}{:>10}{:>8}{:>10}{:>7}\n", "attack", "p99 ms", "worst ms", "whole",
               "dropped", "RSS MB", "CPU %", "unread MB", "moves");
    fmt::print("{:<46}{:>9}{:>10}{:>7}{:>9}{:>10}{:>8}{:>10}{:>7}\n", "target", "20 ", "250 ", "3 ", "no ",
               "150 ", "", "100 ", "");
    for (const Figures& row : rows) {
        const std::string name =
            row.endedAfter ? fmt::format("{} (ended at {:.1f} s)!", row.name, *row.endedAfter) : row.name;
        fmt::print("{:<46}{:>9}{:>10}{:>7}{:>9}{:>10}{:>8.0f}{:>10}{:>7}\n", name, mark(row.p99, 20),
                   mark(row.worst, 250), fmt::format("{}{}", row.whole, row.whole == HOUSEHOLD ? " " : "!"),
                   row.dropped ? "yes!" : "no ", mark(row.residentMegabytes, 150, 0), row.processorPercent,
                   mark(row.unreadMegabytes, 100), row.moves);
    }
    std::fflush(stdout);
}

/// Enough descriptors for every attacker, beside the honest players.
void allowManyFiles() {
    constexpr int MOST_FROM_ONE_ADDRESS = 1000;
    constexpr int SPARE = 500;
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    const long files = static_cast<long>(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
    g_filesPerAddress =
        static_cast<int>(std::min<long>(MOST_FROM_ONE_ADDRESS, (files - SPARE) / ATTACKING_ADDRESSES));
    if (g_filesPerAddress < MOST_FROM_ONE_ADDRESS)
        fmt::print("siege: {} open files allow each attacking address only {} connections\n", files,
                   g_filesPerAddress);
}

void checkAddresses() {
    for (const std::string& address :
         {attackerAddress(0), attackerAddress(ATTACKING_ADDRESSES - 1), RED_ADDRESS}) {
        const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in local = endpoint(address, 0);
        const bool bound = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
        ::close(descriptor);
        if (!bound)
            throw std::runtime_error(fmt::format("cannot send from {}: {}", address, std::strerror(errno)));
    }
}

}  // namespace
}  // namespace xq::siege

int main(int argc, char** argv) {
    using namespace xq::siege;
    std::signal(SIGPIPE, SIG_IGN);
    allowManyFiles();
    checkAddresses();
    std::vector<Attack> attacks{Attack::None,       Attack::HalfSent,        Attack::Flood,
                                Attack::KeepMoving, Attack::KeepMovingMixed, Attack::ChatFlood,
                                Attack::Unread};
    // One attack by its number, for a closer look: siege_bench 2
    if (argc > 1) attacks = {static_cast<Attack>(std::stoi(argv[1]))};
    std::vector<Figures> rows;
    for (const Attack attack : attacks) {
        try {
            rows.push_back(besiege(attack));
        } catch (const std::exception& error) {
            fmt::print("SHORT  {}: the siege could not run: {}\n", nameOf(attack), error.what());
            Figures failed;
            failed.name = nameOf(attack);
            failed.dropped = true;
            failed.worst = 1e9;
            rows.push_back(failed);
        }
    }
    printTable(rows);
}
