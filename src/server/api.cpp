/*
 * Answers the game's HTTP requests: pictures of players by GET, and signed JSON calls by POST.
 * `handle` settles the address and the verb, then `answer` decodes the envelope, finds the route,
 * authenticates the caller and runs the route's handler. From there on a refusal is no HTTP error
 * but a `flag` inside a reply with status 200. What must last goes to the accounts, while the
 * allowances for new accounts and feedback are counted by address in memory and start afresh with
 * the process.
 */
#include "server/api.h"

#include <algorithm>

#include "base/utf8.h"
#include "server/accounts.h"
#include "server/avatar.h"
#include "server/lobby.h"
#include "server/plain_text.h"
#include "server/site.h"
#include "wire/signature.h"

namespace xq::server {
namespace {

using json::json_node;

// The numbers themselves are sent as the reply's `flag`, so changing one changes what the game is
// told.
enum class Flag : int {
    Ok = 10000,
    NotVerified = 10001,
    NotRegistered = 10002,
    NotPermitted = 10004,
    BadParameter = 10005,
    BadFormat = 10006,
    UpToDate = 40000,
};

// These are compared with the whole request target, query included, so the same parameters in
// another order lead to no route.
constexpr std::string_view LOGIN_TARGET = "/chess_android/application/";
constexpr std::string_view PROFILE_TARGET = "/chess_android/application/?m=core&p=modify";
constexpr std::string_view UPLOAD_TARGET = "/chess_android/application/?m=icon&p=iconupload";
constexpr std::string_view VERSION_TARGET = "/chess_android/application/?m=version";
constexpr std::string_view NOTICE_TARGET = "/mobile/application/api.php";
constexpr std::string_view FEEDBACK_TARGET = "/api/api.php";

/// The id in the requests of someone who has not logged in.
constexpr UserId ANONYMOUS = 0;
constexpr int GUEST_ACCOUNT = 1;

constexpr std::size_t MAX_ENVELOPE_BYTES = 8 * 1024;
constexpr std::size_t DIGEST_DIGITS = 32;
constexpr std::size_t MAX_NAME_BYTES = 12;
constexpr std::size_t MAX_DEVICE_NAME_BYTES = 64;
constexpr std::size_t MAX_FEEDBACK_CHARACTERS = 144;
constexpr std::size_t MAX_CONTACT_BYTES = 512;
constexpr int FEEDBACK_LISTED = 50;
constexpr Seconds HOUR{3600};

json_node flagged(Flag flag) {
    return json_node::object({{"flag", static_cast<int>(flag)}});
}

// The handler chooses the member that holds its result, `data` or `ret`, beside the flag.
json_node success(std::string_view member, json_node value) {
    return json_node::object({{"flag", static_cast<int>(Flag::Ok)}, {member, std::move(value)}});
}

/// The signed request, which gives way to the picture in an upload.
json_node envelopeOf(const HttpRequest& request) {
    std::string_view text = request.apiHeader;
    if (request.target != UPLOAD_TARGET) {
        if (!request.body.starts_with(wire::REQUEST_BODY_PREFIX)) return {};
        text = request.body.substr(wire::REQUEST_BODY_PREFIX.size());
    }
    // The size is checked before decoding, so that an oversized text is never parsed. `answer`
    // refuses the empty node as `BadFormat`.
    return text.size() <= MAX_ENVELOPE_BYTES ? json::decode_node(text) : json_node();
}

// A node that yields no string reads as empty, so handlers cannot tell a missing parameter from an
// empty one.
std::string textOf(const json_node& node) {
    return node.toString().value_or("");
}

bool isDigest(std::string_view text) {
    return text.size() == DIGEST_DIGITS && text.find_first_not_of("0123456789abcdef") == text.npos;
}

/// What a device calls itself is no choice of the player's, and refusing it would lock the device out:
/// what opponents would not see as written is left out instead.
std::string plainNameOf(std::string_view name) {
    std::string plain;
    for (const std::string_view character : utf8::characters(name)) {
        // Each character is tried together with those already kept, so the result, unless empty,
        // has passed `isPlainText` as a whole.
        std::string longer = plain + std::string(character);
        if (isPlainText(longer, "")) plain = std::move(longer);
    }
    return plain;
}

bool isPlainLine(std::string_view text, std::size_t maxBytes) {
    // The parameter is unsigned because the bytes of non-ASCII UTF-8 characters, from 0x80 up,
    // would be negative in a signed `char` and count as below 0x20.
    const auto isControl = [](unsigned char byte) { return byte < 0x20 || byte == 0x7f; };
    return text.size() <= maxBytes && std::ranges::none_of(text, isControl);
}

}  // namespace

// Refers to what `answer` holds for the length of one call, so a handler must not keep it after
// returning.
struct Api::Call {
    const HttpRequest& request;
    UserId caller;
    const json_node& param;
};

struct Api::Route {
    enum Access { Anyone, Player };

    std::string_view target;
    std::string_view method;
    Access access;
    json_node (Api::*handler)(const Call&);
};

const std::vector<Api::Route> Api::ROUTES = {
    {LOGIN_TARGET, "hall_GuestZhLogin", Route::Anyone, &Api::logIn},
    {LOGIN_TARGET, "hall_gen_guid", Route::Anyone, &Api::logIn},
    {VERSION_TARGET, "hall_checkVersion", Route::Anyone, &Api::checkVersion},
    {NOTICE_TARGET, "notice.getList", Route::Anyone, &Api::listNotices},
    {PROFILE_TARGET, "", Route::Player, &Api::changeProfile},
    {UPLOAD_TARGET, "IconAndroid.upload", Route::Player, &Api::uploadAvatar},
    {FEEDBACK_TARGET, "Feedback.sendFeedBack", Route::Anyone, &Api::sendFeedback},
    {FEEDBACK_TARGET, "Feedback.mGetFeedback", Route::Player, &Api::listFeedback},
};

// Each allowance gives its whole hourly number at once, then one more per equal share of the hour.
// With 10 an hour that is one each 360 s, so 19 can fall within the first hour.
Api::Api(Accounts& accounts, const Lobby& lobby, const Site& site, std::string appKey,
         std::vector<std::string> notices, Clock clock)
    : m_accounts(accounts),
      m_lobby(lobby),
      m_site(site),
      m_appKey(std::move(appKey)),
      m_notices(std::move(notices)),
      m_clock(std::move(clock)),
      m_newAccounts(NEW_ACCOUNTS_PER_HOUR, HOUR / NEW_ACCOUNTS_PER_HOUR),
      m_feedback(FEEDBACK_PER_HOUR, HOUR / FEEDBACK_PER_HOUR) {}

HttpResponse Api::handle(const HttpRequest& request) {
    // Picture addresses are recognised first, since they are not among the routes and would end as
    // 404 below.
    if (const auto owner = Site::avatarOwner(request.target)) {
        return request.method == "GET" ? serveAvatar(*owner) : HttpResponse{405};
    }
    // Only the target is looked up here, so a known address with the wrong verb gets 405 and an
    // unknown one 404.
    if (std::ranges::count(ROUTES, request.target, &Route::target) == 0) return {404};
    if (request.method != "POST") return {405};
    return {200, "application/json", json::encode(answer(request))};
}

HttpResponse Api::serveAvatar(UserId owner) {
    std::optional<std::string> png = m_accounts.avatar(owner);
    if (!png) return {404};
    return {200, "image/png", std::move(*png)};
}

json_node Api::answer(const HttpRequest& request) {
    const json_node envelope = envelopeOf(request);
    if (!envelope.isObject()) return flagged(Flag::BadFormat);

    const std::optional<std::string> method = envelope["method"].toString();
    // Several routes share a target, so the method must match too. An envelope without a method
    // string matches none, not even the route whose method is empty.
    const auto route = std::ranges::find_if(
        ROUTES, [&](const Route& known) { return known.target == request.target && known.method == method; });
    if (route == ROUTES.end()) return flagged(Flag::BadParameter);

    const std::optional<UserId> caller = authenticate(envelope);
    // Even a route open to anyone needs a valid signature, and a caller who names an account must
    // hold its key. `Anyone` merely lets id 0 in as well.
    const bool admitted = caller && (*caller != ANONYMOUS || route->access == Route::Anyone);
    json_node reply = admitted ? (this->*route->handler)({request, *caller, envelope["param"]})
                               : flagged(Flag::NotVerified);

    // The feedback dialog reads no flag: only entry number 0 tells it of a refusal.
    if (route->handler == &Api::sendFeedback && !reply["ret"].isObject()) {
        reply.set("ret", json_node::object({{"fid", 0}}));
    }
    return reply;
}

std::optional<UserId> Api::authenticate(const json_node& envelope) {
    const std::optional<UserId> id = envelope["mid"].toInt();
    // The signature comes before the key, so a wrongly signed envelope costs no database query.
    if (!id || !wire::hasValidSignature(envelope)) return std::nullopt;
    const std::string key = textOf(envelope["mtkey"]);
    // Id 0 passes only with an empty key. Each login replaces the stored key, so the key of an
    // earlier login stops working here.
    const bool isOwnKey = *id == ANONYMOUS ? key.empty() : m_accounts.hasKey(*id, key);
    return isOwnKey ? id : std::nullopt;
}

// Expects the id of a stored account. The viewer matters because the picture's URL and the hall's
// host are chosen for the peer that asks.
json_node Api::describe(UserId id, const Peer& viewer) {
    const Profile player = m_accounts.profile(id);
    // Null when the player has no running game; `tid` and `svid` are then both 0.
    const Table* game = m_lobby.runningTableOf(id);
    return json_node::object({
        {"mid", player.id},
        {"mnick", player.name},
        {"sex", int{player.sex}},
        {"level", player.level()},
        {"designation", player.title()},
        {"score", player.score},
        {"rank", player.rank},
        {"money", 0},
        {"wintimes", player.wins},
        {"losetimes", player.losses},
        {"drawtimes", player.draws},
        {"middle", m_site.avatarUrl(player, viewer)},
        {"sitemid", std::to_string(player.id)},
        {"usertype", GUEST_ACCOUNT},
        {"tid", game ? game->id() : 0},
        {"svid", game ? SERVER_ID : 0},
        {"LadderServerDomain", m_site.hostFor(viewer)},
        {"LadderServerPort", m_site.ports.hall},
    });
}

json_node Api::logIn(const Call& call) {
    if (textOf(call.param["appkey"]) != m_appKey) return flagged(Flag::NotVerified);
    const std::string device = textOf(call.param["uid"]);
    const std::string name = textOf(call.param["mnick"]);
    if (!isDigest(device) || !isPlainLine(name, MAX_DEVICE_NAME_BYTES)) return flagged(Flag::BadParameter);

    // So that one computer cannot fill the disk. The game tells of a failed login, and tries again when
    // asked. Paid for once made, since a request that finds the database held is asked again.
    const Peer& peer = call.request.peer;
    // Asked before `logIn`, which creates a missing account, after which each device would look
    // known.
    const bool isNew = !m_accounts.hasDevice(device);
    if (isNew && !m_newAccounts.allows(peer.address, m_clock())) return flagged(Flag::NotRegistered);
    // The device chose this name, not the player, so a long one is cut instead of refused. One stored
    // before the filter was as strict is kept.
    const Login login = m_accounts.logIn(device, plainNameOf(utf8::fit(name, MAX_NAME_BYTES)), peer.address);
    if (isNew) m_newAccounts.take(peer.address, m_clock());
    json_node user = describe(login.id, peer);
    // The database keeps only a hash of the key, so this reply is the one chance to hand it over.
    user.set("mtkey", login.key);
    return success("data", json_node::object({{"aUser", std::move(user)}}));
}

json_node Api::checkVersion(const Call&) {
    return flagged(Flag::UpToDate);
}

json_node Api::listNotices(const Call&) {
    std::vector<json_node> entries;
    entries.reserve(m_notices.size());
    for (const std::string& line : m_notices) entries.push_back(json_node::object({{"ncontent", line}}));
    // Without notices this is a success with an empty array.
    return success("ret", json_node::array(std::move(entries)));
}

json_node Api::changeProfile(const Call& call) {
    const std::string name = textOf(call.param["mnick"]);
    // An empty name is refused only where it would replace another. A player whose device name was
    // filtered down to nothing can thus still change the sex.
    const bool erasesName = name.empty() && !m_accounts.profile(call.caller).name.empty();
    const int sex = call.param["sex"].toInt().value_or(-1);
    // The opponents see it as it is written.
    if (erasesName || name.size() > MAX_NAME_BYTES || !isPlainText(name, "") || sex < SEX_UNKNOW ||
        sex > SEX_WOMAN) {
        return flagged(Flag::BadParameter);
    }
    m_accounts.changeProfile(call.caller, name, static_cast<Sex>(sex));
    return success("data", json_node::object({{"aUser", describe(call.caller, call.request.peer)}}));
}

// The body is the bare picture here; the signed envelope came in the request's header.
json_node Api::uploadAvatar(const Call& call) {
    if (!isAvatar(call.request.body)) return flagged(Flag::BadParameter);
    m_accounts.setAvatar(call.caller, call.request.body);
    // The profile is read after the picture is stored, so that it carries the new digest.
    const std::string url = m_site.avatarUrl(m_accounts.profile(call.caller), call.request.peer);
    return success("data", json_node::object({{"middle", url}}));
}

json_node Api::sendFeedback(const Call& call) {
    const std::string words = textOf(call.param["fwords"]);
    const std::string contact = textOf(call.param["fcontact"]);
    // Whoever runs the server reads these in a terminal, which must not be made to obey them.
    if (words.empty() || utf8::length(words) > MAX_FEEDBACK_CHARACTERS || !isPlainText(words, LINE_BREAKS) ||
        contact.size() > MAX_CONTACT_BYTES || !isPlainText(contact, LINE_BREAKS)) {
        return flagged(Flag::BadParameter);
    }
    const std::string& address = call.request.peer.address;
    if (!m_feedback.allows(address, m_clock())) return flagged(Flag::NotPermitted);
    // Someone not logged in is stored under account 0, whose entries `listFeedback` never shows,
    // as its route admits players only.
    const int id = m_accounts.addFeedback(call.caller, words, contact);
    // Taken only once the entry is stored, so a refused text or a failing database uses up
    // nothing.
    m_feedback.take(address, m_clock());
    return success("ret", json_node::object({{"fid", id}}));
}

json_node Api::listFeedback(const Call& call) {
    std::vector<json_node> entries;
    // At most the 50 latest entries, oldest first. `rptitle` is empty for an entry without a
    // reply.
    for (const Feedback& entry : m_accounts.feedback(call.caller, FEEDBACK_LISTED)) {
        entries.push_back(json_node::object({{"msgtitle", entry.words}, {"rptitle", entry.reply}}));
    }
    return success("ret", json_node::array(std::move(entries)));
}

}  // namespace xq::server
