#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "base/game_config.h"

namespace xq {

/// Plays the game's sounds by their ids, and keeps the player's switches and volumes in the settings.
class SoundManager {
public:
    static constexpr std::string_view AUDIO_BUTTON_CLICK = "audio_button_click";
    static constexpr std::string_view AUDIO_CHESS_SELECT = "audio_chess_select";
    static constexpr std::string_view AUDIO_DIALOG_SHOW = "audio_dialog_show";
    static constexpr std::string_view AUDIO_EVENT_FAIL = "audio_event_fail";
    static constexpr std::string_view AUDIO_GAME_START = "audio_game_start";
    static constexpr std::string_view AUDIO_MOVE_CHECK = "audio_move_check";
    static constexpr std::string_view AUDIO_MVOE_CHESS = "audio_move_chess";
    static constexpr std::string_view AUDIO_MOVE_EAT = "audio_move_eat";
    static constexpr std::string_view AUDIO_OVER_DRAW = "audio_over_draw";
    static constexpr std::string_view AUDIO_OVER_LOSE = "audio_over_lose";
    static constexpr std::string_view AUDIO_OVER_WIN = "audio_over_win";
    static constexpr std::string_view AUDIO_PAGE_CHANGE = "audio_page_change";
    static constexpr std::string_view AUDIO_MOVE_JAM = "audio_move_jam";
    static constexpr std::string_view AUDIO_MOVE_KILL = "audio_move_kill";
    static constexpr std::string_view AUDIO_MOVE_TIMEOUT = "audio_move_timeout";

    static constexpr std::string_view AUDIO_GAME_BACK = "audio_game_back";
    static constexpr std::string_view AUDIO_ROOM_BACK = "audio_room_back";

    /// Texts for `play_chat`, not ids.
    static constexpr std::string_view AUDIO_READ_EAT = "吃";
    static constexpr std::string_view AUDIO_READ_CHECK = "将军";

    /// A voice's id is one of these followed by a phrase's code.
    static constexpr std::string_view AUDIO_READ_MAN_ = "audio_read_man_";
    static constexpr std::string_view AUDIO_READ_WOMAN_ = "audio_read_woman_";

    struct Phrase {
        std::string_view text;
        std::string_view code;
    };

    /// What can be spoken; from the third on, what the chat offers. Opponents send these very bytes, so the
    /// mixed punctuation has to stay.
    static constexpr std::array<Phrase, 13> PHRASES{{
        {AUDIO_READ_EAT, "chi"},
        {AUDIO_READ_CHECK, "jj"},
        {"呀！大意失荆州啊！", "dysjz"},
        {"当局者迷,旁观者清。", "djzmpgzq"},
        {"观棋不语真君子，落子无悔大丈夫！", "gqbyzjzlzwhdzh"},
        {"急甚，容我--再思量思量.", "qsrwzslsl"},
        {"两军相争勇者胜！", "lzxzyzs"},
        {"你这是, 单车寡炮瞎胡闹啊。", "djgpxhl"},
        {"请君，神速些吧！", "qjssx"},
        {"呵呵!小卒过河赛大车！", "xzghsdj"},
        {"一着不慎，满盘皆输！", "yzbsmpjs"},
        {"与你对局，此乃幸事！", "yndjznxs"},
        {"再与我对弈一局？", "zywdyyj"},
    }};

    static SoundManager& getInstance();

    /// Applies the stored volumes.
    SoundManager();

    void play_effect(std::string_view id);
    /// Speaks a UTF-8 text if it is one of the phrases. Only `SEX_MAN` has the male voice.
    void play_chat(Sex sex, std::string_view text);
    /// The music outside the room. With music switched off it starts paused.
    void playGameBack();
    /// The room's music.
    void playChessBack();

    void setSoundToggle(bool on);
    bool getSoundToggle() const;
    void setMusicToggle(bool on);
    bool getMusicToggle() const;
    void setChatToggle(bool on);
    bool getChatToggle() const;

    /// `change` applies a volume, `save` also stores it, and `get` tells the stored one.
    void changeSoundVolume(double volume);
    void saveSoundVolume(double volume);
    double getSoundVolume() const;
    void changeMusicVolume(double volume);
    void saveMusicVolume(double volume);
    double getMusicVolume() const;

private:
    std::string fileOf(std::string_view id) const;
    void playBack(std::string_view id);

    std::string_view m_prefix;
    std::string_view m_suffix;
    std::set<std::string_view> m_preloaded;
};

}  // namespace xq
