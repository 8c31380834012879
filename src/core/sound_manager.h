/*
 * Declares the sound ids, the table that ties chat texts to their two voices, and the manager that
 * plays both. `PHRASES` is where a text meets its voice ids; the constructor turns it and the
 * effect ids into maps from key to file name, and `play_effect` and `play_chat` look there. The
 * keys are views, so they must point at text that outlives the manager, as these constants do.
 */
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "base/game_config.h"

namespace xq {

/// Plays the game's sounds by their ids, and keeps the player's switches and volumes in the settings.
class SoundManager {
public:
    // The values are file names without folder and extension, so changing one means renaming the
    // sound file too. The ids from here to `AUDIO_MOVE_TIMEOUT` are the ones that `play_effect`
    // knows.
    static constexpr std::string_view AUDIO_BUTTON_CLICK = "audio_button_click";
    static constexpr std::string_view AUDIO_CHESS_SELECT = "audio_chess_select";
    static constexpr std::string_view AUDIO_DIALOG_SHOW = "audio_dialog_show";
    static constexpr std::string_view AUDIO_EVENT_FAIL = "audio_event_fail";
    static constexpr std::string_view AUDIO_GAME_START = "audio_game_start";
    static constexpr std::string_view AUDIO_MOVE_CHECK = "audio_move_check";
    // The value, not the constant's name, picks the file.
    static constexpr std::string_view AUDIO_MVOE_CHESS = "audio_move_chess";
    static constexpr std::string_view AUDIO_MOVE_EAT = "audio_move_eat";
    static constexpr std::string_view AUDIO_OVER_DRAW = "audio_over_draw";
    static constexpr std::string_view AUDIO_OVER_LOSE = "audio_over_lose";
    static constexpr std::string_view AUDIO_OVER_WIN = "audio_over_win";
    static constexpr std::string_view AUDIO_PAGE_CHANGE = "audio_page_change";
    static constexpr std::string_view AUDIO_MOVE_JAM = "audio_move_jam";
    static constexpr std::string_view AUDIO_MOVE_KILL = "audio_move_kill";
    static constexpr std::string_view AUDIO_MOVE_TIMEOUT = "audio_move_timeout";

    // Background tracks, started by `playGameBack` and `playChessBack`. They are not in the effect
    // map, so `play_effect` finds nothing for them.
    static constexpr std::string_view AUDIO_GAME_BACK = "audio_game_back";
    static constexpr std::string_view AUDIO_ROOM_BACK = "audio_room_back";

    /// Texts for `play_chat`, not ids.
    static constexpr std::string_view AUDIO_READ_EAT = "吃";
    static constexpr std::string_view AUDIO_READ_CHECK = "将军";

    // Male voice files. They are reached through `PHRASES` by the spoken text; passing one of
    // these ids to `play_effect` or `play_chat` plays nothing.
    static constexpr std::string_view AUDIO_READ_MAN_CHI = "audio_read_man_chi";
    static constexpr std::string_view AUDIO_READ_MAN_JJ = "audio_read_man_jj";
    static constexpr std::string_view AUDIO_READ_MAN_DYSJZ = "audio_read_man_dysjz";
    static constexpr std::string_view AUDIO_READ_MAN_DJZMPGZQ = "audio_read_man_djzmpgzq";
    static constexpr std::string_view AUDIO_READ_MAN_GQBYZJZLZWHDZH = "audio_read_man_gqbyzjzlzwhdzh";
    static constexpr std::string_view AUDIO_READ_MAN_QSRWZSLSL = "audio_read_man_qsrwzslsl";
    static constexpr std::string_view AUDIO_READ_MAN_LZXZYZS = "audio_read_man_lzxzyzs";
    static constexpr std::string_view AUDIO_READ_MAN_DJGPXHL = "audio_read_man_djgpxhl";
    static constexpr std::string_view AUDIO_READ_MAN_QJSSX = "audio_read_man_qjssx";
    static constexpr std::string_view AUDIO_READ_MAN_XZGHSDJ = "audio_read_man_xzghsdj";
    static constexpr std::string_view AUDIO_READ_MAN_YZBSMPJS = "audio_read_man_yzbsmpjs";
    static constexpr std::string_view AUDIO_READ_MAN_YNDJZNXS = "audio_read_man_yndjznxs";
    static constexpr std::string_view AUDIO_READ_MAN_ZYWDYYJ = "audio_read_man_zywdyyj";

    // Female counterparts, in the same order as the male ids. A phrase needs one of both kinds.
    static constexpr std::string_view AUDIO_READ_WOMAN_CHI = "audio_read_woman_chi";
    static constexpr std::string_view AUDIO_READ_WOMAN_JJ = "audio_read_woman_jj";
    static constexpr std::string_view AUDIO_READ_WOMAN_DYSJZ = "audio_read_woman_dysjz";
    static constexpr std::string_view AUDIO_READ_WOMAN_DJZMPGZQ = "audio_read_woman_djzmpgzq";
    static constexpr std::string_view AUDIO_READ_WOMAN_GQBYZJZLZWHDZH = "audio_read_woman_gqbyzjzlzwhdzh";
    static constexpr std::string_view AUDIO_READ_WOMAN_QSRWZSLSL = "audio_read_woman_qsrwzslsl";
    static constexpr std::string_view AUDIO_READ_WOMAN_LZXZYZS = "audio_read_woman_lzxzyzs";
    static constexpr std::string_view AUDIO_READ_WOMAN_DJGPXHL = "audio_read_woman_djgpxhl";
    static constexpr std::string_view AUDIO_READ_WOMAN_QJSSX = "audio_read_woman_qjssx";
    static constexpr std::string_view AUDIO_READ_WOMAN_XZGHSDJ = "audio_read_woman_xzghsdj";
    static constexpr std::string_view AUDIO_READ_WOMAN_YZBSMPJS = "audio_read_woman_yzbsmpjs";
    static constexpr std::string_view AUDIO_READ_WOMAN_YNDJZNXS = "audio_read_woman_yndjznxs";
    static constexpr std::string_view AUDIO_READ_WOMAN_ZYWDYYJ = "audio_read_woman_zywdyyj";

    // One spoken text with its two recordings. The text is the lookup key in both chat maps, so a
    // text entered twice would keep the files of the later row.
    struct Phrase {
        std::string_view text;
        std::string_view man;
        std::string_view woman;
    };

    /// What can be spoken; from the third on, what the chat offers. Opponents send these very bytes, so the
    /// mixed punctuation has to stay.
    static constexpr std::array<Phrase, 13> PHRASES{{
        {AUDIO_READ_EAT, AUDIO_READ_MAN_CHI, AUDIO_READ_WOMAN_CHI},
        {AUDIO_READ_CHECK, AUDIO_READ_MAN_JJ, AUDIO_READ_WOMAN_JJ},
        {"呀！大意失荆州啊！", AUDIO_READ_MAN_DYSJZ, AUDIO_READ_WOMAN_DYSJZ},
        {"当局者迷,旁观者清。", AUDIO_READ_MAN_DJZMPGZQ, AUDIO_READ_WOMAN_DJZMPGZQ},
        {"观棋不语真君子，落子无悔大丈夫！", AUDIO_READ_MAN_GQBYZJZLZWHDZH, AUDIO_READ_WOMAN_GQBYZJZLZWHDZH},
        {"急甚，容我--再思量思量.", AUDIO_READ_MAN_QSRWZSLSL, AUDIO_READ_WOMAN_QSRWZSLSL},
        {"两军相争勇者胜！", AUDIO_READ_MAN_LZXZYZS, AUDIO_READ_WOMAN_LZXZYZS},
        {"你这是, 单车寡炮瞎胡闹啊。", AUDIO_READ_MAN_DJGPXHL, AUDIO_READ_WOMAN_DJGPXHL},
        {"请君，神速些吧！", AUDIO_READ_MAN_QJSSX, AUDIO_READ_WOMAN_QJSSX},
        {"呵呵!小卒过河赛大车！", AUDIO_READ_MAN_XZGHSDJ, AUDIO_READ_WOMAN_XZGHSDJ},
        {"一着不慎，满盘皆输！", AUDIO_READ_MAN_YZBSMPJS, AUDIO_READ_WOMAN_YZBSMPJS},
        {"与你对局，此乃幸事！", AUDIO_READ_MAN_YNDJZNXS, AUDIO_READ_WOMAN_YNDJZNXS},
        {"再与我对弈一局？", AUDIO_READ_MAN_ZYWDYYJ, AUDIO_READ_WOMAN_ZYWDYYJ},
    }};

    // The instance is held by `AppRun`, not by a static in this class.
    static SoundManager& getInstance();

    /// Applies the stored volumes.
    SoundManager();

    // Plays once, without looping, if the effects switch is on. An id without a file is skipped.
    void play_effect(std::string_view id);
    /// Speaks a UTF-8 text if it is one of the phrases. Only `SEX_MAN` has the male voice.
    void play_chat(Sex sex, std::string_view text);
    /// The music outside the room. With music switched off it starts paused.
    void playGameBack();
    /// The room's music.
    void playChessBack();

    // Counts from the next `play_effect`; a sound that is already playing is left alone. All three
    // switches read as on until one has been stored.
    void setSoundToggle(bool on);
    bool getSoundToggle() const;
    void setMusicToggle(bool on);
    bool getMusicToggle() const;
    void setChatToggle(bool on);
    bool getChatToggle() const;

    /// `change` applies a volume, `save` also stores it, and `get` tells the stored one.
    void changeSoundVolume(double volume);
    // The value is stored as given, so keep it within 0 to 1.
    void saveSoundVolume(double volume);
    // Gives 1, full volume, while nothing is stored. After a bare `changeSoundVolume` it still
    // tells the stored value, which may differ from what is heard.
    double getSoundVolume() const;
    void changeMusicVolume(double volume);
    void saveMusicVolume(double volume);
    double getMusicVolume() const;

private:
    using Files = std::map<std::string_view, std::string>;

    /// Finds the file of every effect and phrase. None is read before it is played.
    void loadEffect();
    // Joins prefix, id and suffix; it does not check that the file exists.
    std::string fileOf(std::string_view id) const;
    // Loops the track. The id goes into `m_preloaded` as a view, so pass a constant.
    void playBack(std::string_view id);

    std::string_view m_prefix;
    std::string_view m_suffix;
    // Effect id to file name. Filled in the constructor and only read afterwards, like the two
    // chat maps.
    Files m_effect_map;
    Files m_chat_man_map;
    Files m_chat_woman_map;
    std::set<std::string_view> m_preloaded;
};

}  // namespace xq
