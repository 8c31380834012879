/*
 * Runs the HTTP client against a local peer, and against an openssl server for the certificate
 * checks. A test tells the peer what to answer on a path, then starts requests whose callbacks
 * append to one shared list. Waiting for a response runs the loop until that list is no longer
 * empty, then clears it.
 */
#include "platform/net/http_client.h"

#include "platform/host/child_process.h"
#include "platform/services_fixture.h"
#include "support/http_peer.h"

namespace xq::platform {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

class HttpClientTest : public ServicesTest {
protected:
    HttpClient::Id start(HttpRequest request) {
        return services->http().start(std::move(request),
                                      [this](const HttpResponse& result) { responses.push_back(result); });
    }

    // Takes the first answer and drops others that arrived with it. If the wait ran out, at(0)
    // throws on the empty list, which ends the test.
    HttpResponse nextResponse() {
        EXPECT_TRUE(runUntil([&] { return !responses.empty(); }));
        return std::exchange(responses, {}).at(0);
    }

    HttpResponse fetch(HttpRequest request) {
        start(std::move(request));
        return nextResponse();
    }

    std::string redirectTo(const std::string& path, const std::string& target) {
        server.serve(path, {.status = 302, .headers = {"Location: " + target}});
        return server.url(path);
    }

    test::HttpPeer server;
    std::vector<HttpResponse> responses;
};

TEST_F(HttpClientTest, PostsTheBodyAsItStandsAndReportsAnyStatus) {
    // The s suffix keeps the bytes after the NUL: "bu\0sy"s has five bytes, where a plain C string
    // would end after two.
    const std::string body = "api={\"a\":\"%20 +&\0帥\"}"s;
    server.serve("/api", {.status = 503, .body = "bu\0sy"s});
    const HttpResponse response =
        fetch({.method = kHttpPost, .url = server.url("/api"), .body = body, .headers = {"X-Api: 1"}});

    EXPECT_EQ(response.error, HttpError::None);
    EXPECT_EQ(response.status, 503);
    EXPECT_EQ(response.body, "bu\0sy"s);
    const auto request = server.takeRequest().value();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.headers.at("x-api"), "1");
}

TEST_F(HttpClientTest, FollowsRedirectsButNotWithTheCallersHeaders) {
    server.serve("/new", {.body = "here"});
    const std::string url = redirectTo("/old", "/new");
    EXPECT_EQ(fetch({.url = url}).body, "here");
    // With headers from the caller the 302 itself comes back, so those headers do not travel to
    // the redirect's target.
    EXPECT_EQ(fetch({.url = url, .headers = {"X-Api: key"}}).status, 302);
}

TEST_F(HttpClientTest, EveryLimitEndsInAnError) {
    const std::string fileUrl = "file://" + (services->dataFolder().path() / "device_id").string();
    server.serve("/big", {.body = std::string(1001, 'x')});
    // Without an announced length, the excess over 50'000 shows only as the bytes are counted on
    // arrival.
    server.serve("/unannounced", {.body = std::string(100'000, 'x'), .announcesLength = false});
    // Promises nine bytes and sends two, so the transfer ends seven short.
    server.serve("/cut", {.body = "ab", .headers = {"Content-Length: 9"}, .announcesLength = false});
    server.stall("/slow");

    const std::pair<HttpRequest, HttpError> cases[]{
        {{.url = fileUrl}, HttpError::BadRequest},
        {{.url = ""}, HttpError::BadRequest},
        {{.url = redirectTo("/file", fileUrl)}, HttpError::BadRequest},
        {{.url = redirectTo("/ftp", "ftp://127.0.0.1:1/")}, HttpError::BadRequest},
        {{.url = server.url("/"), .headers = {"A: 1\r\nB: 2"}}, HttpError::BadRequest},
        {{.url = redirectTo("/loop", "/loop")}, HttpError::Network},
        {{.url = server.url("/cut")}, HttpError::Network},
        {{.url = server.url("/big"), .maxBytes = 1000}, HttpError::TooLarge},
        {{.url = server.url("/unannounced"), .maxBytes = 50'000}, HttpError::TooLarge},
        {{.url = server.url("/slow"), .timeout = 50ms}, HttpError::Timeout},
    };
    for (const auto& [request, error] : cases) {
        const HttpResponse response = fetch(request);
        EXPECT_EQ(response.error, error) << request.url;
        // Bytes received before a failure are not handed over: /cut delivered "ab", yet the body
        // must be empty.
        EXPECT_EQ(response.body, "") << request.url;
    }
}

TEST_F(HttpClientTest, FetchesOverHttpsOnlyWithATrustedCertificateForThatName) {
    const auto script = writeScript("tls", R"(
        openssl req -x509 -newkey ed25519 -nodes -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
            -keyout key.pem -out cert.pem 2>/dev/null
        exec openssl s_server -www -accept 127.0.0.1:0 -key key.pem -cert cert.pem 2>/dev/null)");
    std::string address;
    const auto onLine = [&](const std::string& line) {
        if (line.starts_with("ACCEPT ")) address = line.substr(7);
    };
    IoThread io;
    // Declared after address, onLine and io, so it is destroyed before them; its line callback
    // writes to address.
    const ChildProcess tlsServer(io, mailbox, script, test::PEER_PATIENCE, {onLine, [] {}});
    ASSERT_TRUE(runUntil([&] { return !address.empty(); }));

    EXPECT_EQ(fetch({.url = "https://" + address}).error, HttpError::Certificate);

    ::setenv("SSL_CERT_FILE", (folder.path() / "cert.pem").c_str(), 1);
    const HttpResponse trusted = fetch({.url = "https://" + address});
    EXPECT_TRUE(trusted.ok());
    EXPECT_NE(trusted.body.find("s_server"), std::string::npos);
    const std::string otherName = "https://localhost" + address.substr(address.find(':'));
    EXPECT_EQ(fetch({.url = otherName}).error, HttpError::Certificate);
    ::unsetenv("SSL_CERT_FILE");
}

TEST_F(HttpClientTest, AnAbortedRequestIsAnsweredAndACancelledOneIsNot) {
    server.stall("");
    const auto cancelled = start({.url = server.url("/a")});
    const auto aborted = start({.url = server.url("/b")});
    start({.url = server.url("/still-running-at-the-exit")});
    // All three must have reached the peer first, because the calls below are about requests
    // already under way.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(server.takeRequest());

    services->http().cancel(cancelled);
    services->http().abort(aborted);
    EXPECT_EQ(nextResponse().error, HttpError::Aborted);
    services.reset();
    // Destroying the services with the third request open must leave no callback waiting, and
    // neither may the cancelled request.
    EXPECT_TRUE(mailbox.empty());
}

}  // namespace
}  // namespace xq::platform
