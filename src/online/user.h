#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/game_config.h"

namespace xq {

/// The kind of client that a player uses.
enum ClientSource : int {
    SOURCE_FLASH = 1,
    SOURCE_IPHONE = 2,
    SOURCE_ANDROID = 3,
    SOURCE_IPAD = 4,
    SOURCE_IPHONE_OTHER = 10,
};

enum class GameResult { Win, Loss, Draw };

/// One player at a table, with the texts in which the screens show the player's values.
class User {
public:
    /// The computer's name and title, by level.
    static constexpr std::array<std::string_view, AI_MAX_LEVEL + 1> AI_NAME{
        "驰骋沙场", "骁勇善战", "横扫千军", "运畴帷幄", "叱诧风云", "震古烁今", "问鼎中原"};
    static constexpr std::string_view MAN_ICON = "drawable/man_head01.png";
    static constexpr std::string_view WOMAN_ICON = "drawable/women_head02.png";
    static constexpr std::string_view ICON = "user_icon";
    static constexpr std::size_t NAME_LEN = 12;  ///< the longest nickname, in bytes

    User() = default;
    User(const User&) = default;
    User(User&&) = default;
    User& operator=(const User&) = default;
    User& operator=(User&&) = default;
    virtual ~User() = default;

    // Identity

    void setUid(int uid) { m_uid = uid; }
    int getUid() const { return m_uid; }

    void setName(std::string name) { m_name = std::move(name); }
    /// The display form: shortened, and never empty.
    std::string getName() const;
    /// The nickname as it was stored.
    const std::string& getFullName() const { return m_name; }

    void setSex(Sex sex) { m_sex = sex; }
    Sex getSex() const { return m_sex; }
    std::string getSexString() const;

    void setSource(ClientSource source) { m_source = source; }
    std::string getSourceString() const;

    /// The player's id and link on the account platform.
    void setSitemid(std::optional<std::string> id) { m_sitemid = std::move(id).value_or("0"); }
    const std::string& getSitemid() const { return m_sitemid; }
    void setPlaturl(std::optional<std::string> url) { m_platurl = std::move(url).value_or("nil"); }
    const std::string& getPlaturl() const { return m_platurl; }

    // Standing

    void setScore(int score) { m_score = score; }
    int getScore() const { return m_score; }

    /// The score change of the last game. A gain is shown with its sign.
    void setPoint(int change) { m_point = change; }
    std::string getPoint() const;

    void setLevel(int level) { m_level = level; }
    int getLevel() const { return m_level; }

    void setMoney(int money) { m_money = money; }
    int getMoney() const { return m_money; }

    void setTitle(std::optional<std::string> title) { m_title = std::move(title).value_or("..."); }
    const std::string& getTitle() const { return m_title; }

    /// 0 or less is no ranking, shown as "...".
    void setRank(int rank) { m_rank = rank; }
    std::string getRank() const;

    void setWintimes(int games) { m_wintimes = games; }
    int getWintimes() const { return m_wintimes; }
    void setLosetimes(int games) { m_losetimes = games; }
    int getLosetimes() const { return m_losetimes; }
    void setDrawtimes(int games) { m_drawtimes = games; }
    int getDrawtimes() const { return m_drawtimes; }

    void countGame(GameResult result);

    /// The share of wins among the games that were not drawn, such as "66%".
    std::string getRate() const;
    /// Wins, losses and draws in one line.
    std::string getGrade() const;

    // At the table

    void setSeatID(int seat) { m_seatID = seat; }
    int getSeatID() const { return m_seatID; }

    void setFlag(SideFlag side) { m_flag = side; }
    SideFlag getFlag() const { return m_flag; }

    /// Also decides whether the start button and the ready mark show. Before the first call neither does.
    void setStatus(PlayerStatus status);
    PlayerStatus getStatus() const { return m_status; }
    bool getStartVisible() const { return m_start_btn_visible; }
    bool getReadyVisible() const { return m_ready_img_visible; }

    // Clocks, in seconds: 1 is the game time, 2 the step time, 3 the read seconds.

    void setTimeout1(int seconds);
    void setTimeout2(int seconds) { m_timeout2 = seconds; }
    void setTimeout3(int seconds) { m_timeout3 = seconds; }

    void timeout1__() { --m_timeout1; }
    void timeout2__() { --m_timeout2; }
    void timeout3__() { --m_timeout3; }

    std::string getTimeout1() const;
    /// Shows the read seconds once the game time is used up.
    std::string getTimeout2() const;
    std::string getTimeout3() const;

    int getGameTimeLeft() const { return m_timeout1; }
    /// Whether `setTimeout1` was last given no time. Counting down does not change it.
    bool isTimeout() const { return m_timeout; }

    // Avatar

    /// Takes the avatar's address and has the host fetch it. The id must be set first.
    virtual void setIcon(std::string url);
    const std::string& getIcon() const { return m_icon; }

    /// The "ImageName" of this player's downloads. The picture is that name followed by ".png".
    virtual std::string getIconName() const;

    /// Takes the picture that shows the avatar at `url`.
    virtual void setIconFile(std::string_view url, std::optional<std::string> file);
    /// Takes the picture of a finished download, if `imageName` is this player's. True if it did.
    virtual bool takeDownloadedIcon(const std::optional<std::string>& imageName);
    /// The picture to show: a built-in head while there is no other.
    std::string getIconFile() const;

    /// Has the host fetch a picture. The answer is the call message "DownLoadImage".
    static void loadIcon(std::string_view image_name, std::string_view url);

protected:
    std::string m_icon;

private:
    int m_uid = 0;
    std::string m_name = "0";
    Sex m_sex = SEX_UNKNOW;
    ClientSource m_source = SOURCE_ANDROID;
    std::string m_sitemid = "0";
    std::string m_platurl = "null";
    std::optional<std::string> m_iconFile;

    int m_score = 0;
    int m_point = 0;
    int m_level = 0;
    int m_money = 0;
    std::string m_title = "0";
    int m_rank = 0;
    int m_wintimes = 0;
    int m_losetimes = 0;
    int m_drawtimes = 0;

    int m_seatID = 0;
    SideFlag m_flag = FLAG_NONE;
    PlayerStatus m_status = STATUS_PLAYER_LOGOUT;
    bool m_start_btn_visible = false;
    bool m_ready_img_visible = false;

    int m_timeout1 = 0;
    int m_timeout2 = 0;
    int m_timeout3 = 0;
    bool m_timeout = false;
};

}  // namespace xq
