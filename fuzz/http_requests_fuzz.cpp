// HTTP requests into the server, as bytes on a socket. No fuzzer finds a length, a login key or a signature,
// so a request that lacks them is given the right ones.

#include <array>

#include <fmt/core.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/utf8.h"
#include "server/api.h"
#include "server/avatar.h"
#include "server/net/listener.h"
#include "server_support/requests.h"
#include "support/pictures.h"
#include "support/server_logic.h"
#include "support/target.h"

namespace xq::fuzz {
namespace {

using namespace server;
using json::json_node;

// Parts the requests within one input. Each gets a connection of its own, but all of them meet the
// same accounts.
constexpr std::string_view NEXT_REQUEST = "\n----\n";
constexpr int FLAG_OK = 10000;
// Counted in bytes, not characters: four Chinese characters of three bytes each fill it.
constexpr std::size_t MAX_NAME_BYTES = 12;

/// Both a request and its answer fit in a socket's buffer, so one thread can play both ends.
constexpr std::size_t MAX_REQUEST_BYTES = 32 * 1024;

// Adds the length of what follows the blank line. Only a mention ahead of that line counts as a
// header, and a request with its own length or with chunks stays as it is, so wrong lengths can
// still be tried. For "POST /x HTTP/1.1\r\n\r\nabc" the blank line is found at 16 and the size is
// 23, which leaves 23 - 16 - 4 = 3.
std::string withLength(std::string request) {
    const std::size_t end = request.find("\r\n\r\n");
    if (end == request.npos || request.find("Content-Length") < end || request.find("chunked") < end) {
        return request;
    }
    // The new header begins with a line break and goes in before the blank line, so that still
    // ends the headers.
    return request.insert(end, fmt::format("\r\nContent-Length: {}", request.size() - end - 4));
}

// One server with two players. The requests are made in the name of m_player, while m_other is
// there to show that nothing reaches another account.
class Visit : ServerLogic {
public:
    /// Returns whether the request was granted.
    bool send(std::string_view request) {
        std::array<int, 2> ends{};
        // The sockets don't block, so a missing answer shows as a failed read and not as a hang.
        require(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends.data()) == 0,
                "sockets can be had");
        // The whole request is written before the server runs, and then the sending side is shut,
        // so the server sees the end of the stream and doesn't wait for more.
        require(::write(ends[0], request.data(), request.size()) == std::ssize(request), "the request fits");
        ::shutdown(ends[0], SHUT_WR);

        // Cleared first, because a request that is refused before it reaches answer() would
        // otherwise keep the result of the last one.
        m_granted = false;
        serveHttp({tcp::socket(m_io, tcp::v4(), ends[1]), peer, nullptr, m_admission.admit(peer.address)},
                  std::bind_front(&Visit::answer, this), m_limits);
        // A context whose run() has returned stays stopped, so without the restart the second
        // request would never be served. run() comes back once no work is left.
        m_io.restart();
        m_io.run();

        // Just long enough for the protocol and the status code, 12 characters, which is all that
        // is judged.
        std::string status(std::string_view("HTTP/1.1 200").size(), ' ');
        const bool answered = ::read(ends[0], status.data(), status.size()) > 0;
        ::close(ends[0]);
        // Only a connection that sent nothing may be closed without a word.
        require(answered || request.empty(), "every request is answered");
        // A refusal with a 4xx status is a proper answer. A 5xx one means that the input broke
        // something within the server.
        require(!answered || status == "HTTP/1.1 200" || status.starts_with("HTTP/1.1 4"),
                "no request makes the server fail");
        return m_granted;
    }

    // Looks at what is stored and not at the answers, so a bad value that was accepted silently is
    // found as well.
    void checkAccounts() {
        const Profile player = accounts.profile(m_player.id);
        require(!player.name.empty() && player.name.size() <= MAX_NAME_BYTES && utf8::isValid(player.name),
                "a stored name can be shown");
        require(player.sex >= SEX_UNKNOW && player.sex <= SEX_WOMAN, "a stored sex is a known one");
        const std::optional<std::string> avatar = accounts.avatar(m_player.id);
        require(!avatar || isAvatar(*avatar), "a stored avatar is whole");

        // The second player never asks for anything, so each of these values must be as it was
        // after logging in.
        const Profile other = accounts.profile(m_other.id);
        require(other.name == "Bob" && other.sex == SEX_UNKNOW && other.avatarDigest.empty() &&
                    accounts.hasKey(m_other.id, m_other.key) && accounts.feedback(m_other.id, 1).empty(),
                "nobody acts for another player");
    }

private:
    // Text that is no object, or that has a signature already, passes unchanged, so the server
    // still meets broken and wrongly signed requests. A key in the input is kept, even a wrong
    // one. It is added before the signing, so that the signature is made over the envelope as it
    // is sent.
    std::string sign(std::string_view text) const {
        json_node envelope = json::decode_node(text);
        if (!envelope.isObject() || envelope["sig"].get_value()) return std::string(text);
        if (!envelope["mtkey"].get_value()) envelope.set("mtkey", m_player.key);
        return json::encode(wire::withSignature(std::move(envelope)));
    }

    // Stands between the HTTP layer and the API. The envelope can come in the header or in the
    // body behind the prefix, so both are signed. A body without the prefix, such as an uploaded
    // picture, goes on as it is.
    HttpResponse answer(HttpRequest request) {
        constexpr std::string_view PREFIX = wire::REQUEST_BODY_PREFIX;
        const std::string header = sign(request.apiHeader);
        const std::string body = request.body.starts_with(PREFIX)
                                     ? std::string(PREFIX) + sign(request.body.substr(PREFIX.size()))
                                     : std::string(request.body);
        request.apiHeader = header;
        request.body = body;

        HttpResponse response = m_api.handle(request);
        // For a JSON answer the flag decides in place of the status, since a refusal can also come
        // with status 200.
        m_granted = response.status == 200;
        if (response.contentType == "application/json") {
            const std::optional<int> flag = json::decode_node(response.body)["flag"].toInt();
            require(flag.has_value(), "an answer is JSON with a flag");
            m_granted = flag == FLAG_OK;
        }
        return response;
    }

    // No fuzzed "uid" can be these devices, which are no digests.
    const Login m_player = accounts.logIn("first", "Maximilian", peer.address);
    const Login m_other = accounts.logIn("second", "Bob", peer.address);
    Api m_api{accounts, lobby, site, std::string(wire::DEFAULT_APP_KEY), {"Welcome"}};
    Limits m_limits;
    // Reads m_limits, so it must be declared after it: members are initialised in the order of
    // their declaration.
    Admission m_admission{1, m_limits.allUnsentBytes};
    asio::io_context m_io{1};
    bool m_granted = false;
};

// The parameter is put in as raw JSON. There is no key and no signature, as sign() adds both on
// the way.
std::string envelope(const requests::ApiCall& call, std::string_view param) {
    return fmt::format(R"({{"mid":"1","method":"{}","param":{}}})", call.method, param);
}

// Has no length either, which withLength() supplies.
std::string post(const requests::ApiCall& call, std::string_view param = "{}") {
    return fmt::format("POST {} HTTP/1.1\r\n\r\napi={}", call.target, envelope(call, param));
}

}  // namespace

bool run(std::string_view input) {
    Visit visit;
    // At least one request is sent, even for an empty input. When no separator is left, the rest
    // of the input is the last request, and its result is the one returned.
    for (input = input.substr(0, MAX_REQUEST_BYTES);;) {
        const std::size_t end = input.find(NEXT_REQUEST);
        const bool granted = visit.send(withLength(std::string(input.substr(0, end))));
        visit.checkAccounts();
        if (end == input.npos) return granted;
        input.remove_prefix(end + NEXT_REQUEST.size());
    }
}

// Together these cover each way in: envelopes in the body, an envelope in the header with a
// picture as the body, and a plain GET with chunks, which withLength() leaves alone. Names and
// sexes come in more than one notation.
std::vector<std::string> seeds() {
    using namespace requests;
    const std::string next(NEXT_REQUEST);
    return {
        post(CHECK_VERSION) + next + post(LOG_IN, json::encode(guest("third", "guest_123"))),
        post(CHANGE_PROFILE, R"({"mnick":"Maximili...","sex":"1"})") + next +
            post(CHANGE_PROFILE, R"({"mnick":"棋\u53cb","sex":2})"),
        post(SEND_FEEDBACK, R"({"fwords":"好","fcontact":"me","x":[1.5e3,true,null]})") + next +
            post(LIST_FEEDBACK) + next + post(LIST_NOTICES),
        fmt::format("POST {} HTTP/1.1\r\nX-Api: {}\r\n\r\n{}", UPLOAD.target, envelope(UPLOAD, "{}"),
                    TINY_PNG) +
            next + "GET /avatar/1-0.png HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n\r\n",
    };
}

}  // namespace xq::fuzz
