#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/game_config.h"
#include "base/json.h"
#include "wire/signature.h"

namespace xq {

/// What the user may configure of the HTTP API. The hosts include their scheme.
struct ApiSettings {
    std::string apiHost = "http://127.0.0.1:8470";
    std::optional<std::string> feedbackHost;  ///< the API host unless given
    std::string appKey{wire::DEFAULT_APP_KEY};
};

/// An address of the API, up to the host that the settings choose.
struct Endpoint {
    enum class Host { Api, Feedback };

    std::string_view path;
    Host host = Host::Api;
};

/// A distribution channel.
struct Channel {
    std::string_view appid;
    std::string_view appkey;
    std::string_view bid;  ///< the end of the channel tag
};

/// The HTTP API's addresses, and the client's identity towards it. A run begins with:
///
///     php.configure(settings);
///     php.setPlatform(php.defaultChannel(), PhpInfo::SID_TV, PhpInfo::TYPE_YOUKE);
class PhpInfo {
public:
    static constexpr Endpoint develop{"/chess_android/application/"};
    static constexpr Endpoint MODIFY_USERINFO{"/chess_android/application/?m=core&p=modify"};
    static constexpr Endpoint UPLOAD_IMAGE_URL{"/chess_android/application/?m=icon&p=iconupload"};
    static constexpr Endpoint CHECK_VERSION_URL{"/chess_android/application/?m=version"};
    static constexpr Endpoint NOTICE_URL{"/mobile/application/api.php"};
    static constexpr Endpoint FEEDBACK_URL{"/api/api.php", Endpoint::Host::Feedback};

    static constexpr std::string_view METHOD_VISITOR_UPLOADICON = "IconAndroid.upload";
    static constexpr std::string_view METHOD_NOTICE_GETLIST = "notice.getList";
    static constexpr std::string_view METHOD_FEEDBACK_SENDFEEDBACK = "Feedback.sendFeedBack";
    static constexpr std::string_view METHOD_GET_FEEDBACK = "Feedback.mGetFeedback";

    // The "appid", "game" and "ftype" of feedback requests
    static constexpr int APPID_FEEDBACK = 4005;
    static constexpr std::string_view GAME = "xq";
    static constexpr int FTYPE = 1;

    // The default channel
    static constexpr std::string_view APPID_ZAVIK = "100320";
    static constexpr std::string_view APPKEY_ZAVIK = wire::DEFAULT_APP_KEY;
    static constexpr std::string_view BID_ZAVIK = "_zavik";

    static constexpr Channel ZAVIK{APPID_ZAVIK, APPKEY_ZAVIK, BID_ZAVIK};
    static constexpr Channel MIRAVEL{"100313", "85b2cdd60d946fc781489da745a39654", "_miravel"};
    static constexpr Channel TOSKAR{"100314", "6556bf01d22aec1f3d918099b97d895e", "_toskar"};
    static constexpr Channel BELUNE{"100315", "2705fa8ab9cb4d859cbd404e9cc0c4a2", "_belune"};
    static constexpr Channel KORIND{"100316", "e408bd99451c6942eebf6599fa31a23f", "_korind"};
    static constexpr Channel PRESKA{"100317", "9d9188c06c1a7449b9410fa9ab1782a2", "_preska"};
    static constexpr Channel VELTOR{"100318", "5821b44fbae2cc7e541600e8e4b78f80", "_veltor"};
    static constexpr Channel DUNMIR{"100319", "99676007cc4eae010805232b094520c7", "_dunmir"};
    static constexpr Channel FENSIL{"100811", "eb6f1af2c76558c03a1edc18d51bf221", "_fensil"};
    static constexpr Channel MARLOK{"100859", "20f029c3e50486b3eebf7b50d9eaf165", "_marlok"};
    static constexpr Channel ORBEN_TV{"101272", "7f679773b56917a310afeb2234e73044", "_orben_tv"};
    /// No channel: each of its values asks `setPlatform` for the stored one.
    static constexpr Channel EMPTY{"0", "0", "_empty"};

    // Account sources and types
    static constexpr int SID_WEIBO = 10;
    static constexpr int SID_PELMA = 200;
    static constexpr int SID_MARLOKPLAY = 201;
    static constexpr int SID_TV = 203;
    static constexpr std::string_view TYPE_YOUKE = "_youke";  ///< a guest
    static constexpr std::string_view TYPE_WEIBO = "_weibo";

    static PhpInfo& getInstance();

    void configure(ApiSettings settings) { m_settings = std::move(settings); }
    std::string urlOf(const Endpoint& endpoint) const;

    /// `ZAVIK` with the configured app key, valid until the next `configure`.
    Channel defaultChannel() const { return {APPID_ZAVIK, m_settings.appKey, BID_ZAVIK}; }

    /// Chooses the channel, which is stored for later runs, and the kind of account.
    void setPlatform(const Channel& channel, int sid, std::string_view type);

    /// Sets the members that every request carries.
    void genTreeMap(json::json_node& record) const;

    /// The line about system, version and channel that goes with a feedback.
    std::string getFeedBackOSInfo() const;

    void setAppid(std::string id) { m_appid = std::move(id); }
    const std::string& getAppid() const { return m_appid; }
    void setAppKey(std::string key) { m_appKey = std::move(key); }
    const std::string& getAppKey() const { return m_appKey; }
    void setSid(int source) { m_sid = source; }
    int getSid() const { return m_sid; }
    /// The channel tag, such as "A_203_youke_zavik".
    void setBid(std::string tag) { m_bid = std::move(tag); }
    const std::string& getBid() const { return m_bid; }
    static int getApi() { return 2; }

    // The device, as the guest login finds it

    void setMnick(std::string nickname) { m_mnick = std::move(nickname); }
    const std::string& getMnick() const { return m_mnick; }
    void setImei(std::string deviceId) { m_imei = std::move(deviceId); }
    const std::string& getImei() const { return m_imei; }
    void setVersions(std::optional<std::string> version) { m_versions = std::move(version); }
    std::string getVersions() const { return m_versions.value_or(std::string(VERSIONS)); }
    void setOsInfo(std::optional<std::string> description) { m_osInfo = std::move(description); }
    std::string getOsInfo() const { return m_osInfo.value_or("win32"); }

    // The login key and the player's id, from the login reply

    void setMtkey(std::string key) { m_mtkey = std::move(key); }
    const std::string& getMtkey() const { return m_mtkey; }
    void setMid(int id) { m_mid = id; }
    int getMid() const { return m_mid; }

private:
    ApiSettings m_settings;

    std::string m_appid = "0";
    std::string m_appKey = "0";
    int m_sid = SID_PELMA;
    std::string m_bid = "0";

    std::string m_mnick;
    std::string m_imei;
    std::optional<std::string> m_versions;
    std::optional<std::string> m_osInfo;

    std::string m_mtkey;
    int m_mid = 0;
};

}  // namespace xq
