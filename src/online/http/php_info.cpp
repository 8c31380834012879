/*
 * Keeps the client's identity towards the HTTP API and builds addresses from the configured hosts.
 * `setPlatform` settles the channel, partly from the cache, and `genTreeMap` later copies the
 * identity into each request's record.
 */
#include "online/http/php_info.h"

#include <fmt/core.h>

#include "base/app_run.h"
#include "core/game_cache_data.h"

namespace xq {
namespace {

/// Stores the value that was given, or recalls the stored one if it was left empty.
std::string chooseValue(std::string_view key, std::string_view given, std::string_view empty,
                        std::string_view fallback) {
    GameCacheData& cache = GameCacheData::getInstance();
    // Each value is compared with its own empty mark, so one may be recalled while another is
    // stored. The fallback serves only when the cache has no entry.
    if (given == empty) return cache.getString(key, fallback);
    cache.saveString(key, given);
    return std::string(given);
}

}  // namespace

PhpInfo& PhpInfo::getInstance() {
    return AppRun::local<PhpInfo>();
}

std::string PhpInfo::urlOf(const Endpoint& endpoint) const {
    const bool ownHost = endpoint.host == Endpoint::Host::Feedback && m_settings.feedbackHost;
    std::string url = ownHost ? *m_settings.feedbackHost : m_settings.apiHost;
    // Endpoint paths begin with a slash, so a host configured with one at its end would give two.
    if (url.ends_with('/')) url.pop_back();
    return url.append(endpoint.path);
}

void PhpInfo::setPlatform(const Channel& channel, int sid, std::string_view type) {
    const Channel fallback = defaultChannel();
    setAppid(chooseValue(GameCacheData::PHP_APPID, channel.appid, EMPTY.appid, fallback.appid));
    setAppKey(chooseValue(GameCacheData::PHP_APPKEY, channel.appkey, EMPTY.appkey, fallback.appkey));
    const std::string suffix = chooseValue(GameCacheData::PHP_BID, channel.bid, EMPTY.bid, fallback.bid);
    setSid(sid);
    // Source 203, type "_youke" and suffix "_zavik" give "A_203_youke_zavik". Only the suffix is
    // cached; source and type come from the caller on every run.
    setBid(fmt::format("A_{}{}{}", sid, type, suffix));
}

void PhpInfo::genTreeMap(json::json_node& record) const {
    record.set("versions", getVersions());
    // Both this number and the player's id go out as JSON strings, not as numbers.
    record.set("sid", std::to_string(m_sid));
    record.set("bid", m_bid);
    record.set("mtkey", m_mtkey);
    record.set("mid", std::to_string(m_mid));
    record.set("username", "mid0");  // fixed: the player's id travels in "mid"
    record.set("api", std::to_string(getApi()));
}

std::string PhpInfo::getFeedBackOSInfo() const {
    return fmt::format("{}客户端版本:{}#bid:{}", getOsInfo(), getVersions(), m_bid);
}

}  // namespace xq
