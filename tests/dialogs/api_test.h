#pragma once

#include "dialogs/dialog_test.h"
#include "online/http/php_info.h"
#include "server_support/bot.h"
#include "server_support/test_server.h"
#include "support/http_peer.h"
#include "ui/progress_dialog.h"
#include "wire/signature.h"

namespace xq::test {

/// A player who is logged in at the real server, on each platform.
class ApiTest : public DialogTest, public testing::WithParamInterface<std::string_view> {
protected:
    static constexpr std::string_view NICKNAME = "Maximilianus";

    ApiTest()
        : DialogTest(
              {.platform = GetParam(), .picturesDir = programFolder() / "../share/xiangqi/assets/ui"}) {
        PhpInfo::getInstance().configure({.apiHost = server.apiHost()});
        PhpInfo::getInstance().setPlatform(PhpInfo::ZAVIK, PhpInfo::SID_TV, PhpInfo::TYPE_YOUKE);
        logIn();
    }

    /// Also takes the record as the server has it now.
    void logIn() {
        me().login(json::json_node::object({{"aUser", server::Bot(server.ports(), NICKNAME).account()}}));
    }

    /// From now on the scripted peer answers in place of the server.
    void script(const std::string& body, int status = 200) {
        PhpInfo::getInstance().configure({.apiHost = peer.url()});
        peer.serve("", {.status = status, .body = body});
    }

    /// The parameters of the next request that the scripted peer got.
    json::json_node takeParameters() {
        return json::decode_node(
            peer.takeRequest().value().body.substr(wire::REQUEST_BODY_PREFIX.size()))["param"];
    }

    void awaitReply() {
        EXPECT_TRUE(waitForIo([] { return !ProgressDialog::find()->isShowing(); }));
    }

    server::TestServer server;
    HttpPeer peer;
};

}  // namespace xq::test
