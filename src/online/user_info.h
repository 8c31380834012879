#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/json.h"
#include "online/user.h"

namespace xq {

/// The local player, with what the login and the matching found out about the servers.
class UserInfo : public User {
public:
    static constexpr std::string_view ICON = "userinfo_icon";

    /// `DEFAULT` and a digit, in place of an avatar's address, name a built-in head, counted from 1.
    static constexpr std::string_view DEFAULT = "default_icon";
    static constexpr std::size_t DEFAULT_NUM = DEFAULT.size() + 1;  ///< where that digit stands, from 1
    static constexpr std::array<std::string_view, 4> DEFAULT_ICON{
        "drawable/women_head01.png", "drawable/man_head02.png", "drawable/man_head01.png",
        "drawable/women_head02.png"};

    static UserInfo& getInstance();

    /// Fills the record and the HTTP identity from the "data" of a login reply, if that has an account.
    void login(const json::json_node& data);
    bool isLogin() const { return m_login; }

    void setUsertype(int type) { m_usertype = type; }
    /// The label of the account type.
    std::string getUsertype() const;

    /// Whether the version check has finished.
    void setCheckVersion(bool finished) { m_checkVersion = finished; }
    bool getCheckVersion() const { return m_checkVersion; }

    // The hall server

    void setLadderServerDomain(std::string domain) { m_LadderServerDomain = std::move(domain); }
    const std::string& getLadderServerDomain() const { return m_LadderServerDomain; }
    void setLadderServerPort(int port) { m_LadderServerPort = port; }
    int getLadderServerPort() const { return m_LadderServerPort; }

    /// The seconds that matching may take. 0 or less counts as unknown.
    void setMatchTime(int seconds);
    std::optional<int> getMatchTime() const { return m_matchTime; }

    // The match

    void setSvid(int id) { m_svid = id; }
    int getSvid() const { return m_svid; }
    void setRoomDomain(std::string domain) { m_roomDomain = std::move(domain); }
    const std::string& getRoomDomain() const { return m_roomDomain; }
    void setRoomPort(int port) { m_roomPort = port; }
    int getRoomPort() const { return m_roomPort; }

    /// The table that the hall assigned; 0 lets the room server choose.
    void setLtid(int table) { m_ltid = table; }
    int getLtid() const { return m_ltid; }

    /// The table that the player sits at. One right after the login is an unfinished game.
    void setTid(int table) { m_tid = table; }
    int getTid() const { return m_tid; }

    void setMoneyType(int type) { m_moneyType = type; }
    int getMoneyType() const { return m_moneyType; }
    void setGameType(GameType type) { m_gameType = type; }
    GameType getGameType() const { return m_gameType; }
    void setAILevel(int level) { m_aiLevel = level; }
    int getAILevel() const { return m_aiLevel; }
    /// Whether the next game against the computer goes on with the saved one rather than start anew.
    /// Taking the answer clears it, so that only the first game of a room resumes.
    void setOldGame(bool resume) { m_oldGame = resume; }
    bool takeOldGame() { return std::exchange(m_oldGame, false); }

    // Avatar

    /// A built-in head that the player chose wins over `url`, and a picture is fetched only once.
    void setIcon(std::string url) override;
    std::string getIconName() const override { return std::string(ICON); }
    /// Also remembers `url` for the next login.
    void setIconFile(std::string_view url, std::optional<std::string> file) override;
    /// Not once a built-in head has been chosen: that is the newer wish.
    bool takeDownloadedIcon(const std::optional<std::string>& imageName) override;
    /// Whether the player has chosen a built-in head on this device.
    bool hasBuiltInIcon() const { return storedIcon().find(DEFAULT) != std::string::npos; }

private:
    std::string storedIcon() const;
    std::string iconCacheKey() const;

    bool m_login = false;
    int m_usertype = 0;
    bool m_checkVersion = false;

    std::string m_LadderServerDomain;
    int m_LadderServerPort = 0;
    std::optional<int> m_matchTime;

    int m_svid = 0;
    std::string m_roomDomain;
    int m_roomPort = 0;
    int m_ltid = 0;
    int m_tid = 0;
    int m_moneyType = 0;
    GameType m_gameType = GAME_TYPE_UNKNOW;
    int m_aiLevel = 0;
    bool m_oldGame = false;
};

}  // namespace xq
