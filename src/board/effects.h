#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "base/callback.h"
#include "base/geometry.h"
#include "core/prop.h"
#include "core/sound_manager.h"

// The short picture sequences that mark the moments of a game. Each exists once in a run. Playing one again
// starts it over and drops the earlier callback; playing one without a root does nothing.
namespace xq {

class DrawingBase;
class Images;

struct EffectArt {
    std::string_view pattern;  ///< the files' name, with {} for the numbers from 1
    int imgNum;
    std::string_view sound = {};
    Rect rect = {659, 219, 644, 644};
};

inline constexpr EffectArt CAPTURE_ART{"drawable/animate_eatchess_{}.png", 4, {}, {-13.5, -296, 130, 340}};
inline constexpr EffectArt CHECK_ART{"drawable/anim_check_{}.png", 12};
inline constexpr EffectArt JAM_ART{"drawable/anim_stuck_{}.png", 12, SoundManager::AUDIO_MOVE_JAM};
inline constexpr EffectArt KILL_ART{"drawable/anim_kill_{}.png", 14, SoundManager::AUDIO_MOVE_KILL};
inline constexpr EffectArt TIMEOUT_ART{"drawable/anim_timeout_{}.png", 10, SoundManager::AUDIO_MOVE_TIMEOUT};

/// Shows the pictures of an effect one after another. It loads them when it first plays under a root.
class FlipBook : public Object {
public:
    /// The run's one book of that art.
    static FlipBook& of(const EffectArt& art);
    explicit FlipBook(const EffectArt& art) : m_art(art) {}

    /// The art's rectangle counts from `at`.
    void play(DrawingBase* root, Point at, Callback<void()> onEnd);
    bool isPlaying() const;

    /// Stops without calling back.
    void clearAndReset();
    /// Also lets go of the pictures.
    void deleteAll();

private:
    void load(DrawingBase& root);
    void onAnimComplete();

    struct Playback {
        explicit Playback(int imgNum);

        AnimInt animIndex;
        PropImageIndex propIndex{&animIndex};
    };

    const EffectArt& m_art;
    WeakRef<Images> m_drawing;  ///< its root owns it
    std::optional<Playback> m_playback;
    Callback<void()> m_onEnd;
};

template <const EffectArt& Art>
struct Effect {
    Effect() = delete;

    static void play(DrawingBase* root, Callback<void()> onEnd = {}) { play(root, {}, std::move(onEnd)); }
    static void play(DrawingBase* root, Point at, Callback<void()> onEnd) {
        FlipBook::of(Art).play(root, at, std::move(onEnd));
    }
    static bool isPlaying() { return FlipBook::of(Art).isPlaying(); }
    static void clearAndReset() { FlipBook::of(Art).clearAndReset(); }
    static void deleteAll() { FlipBook::of(Art).deleteAll(); }
};

using AnimCapture = Effect<CAPTURE_ART>;
using AnimCheck = Effect<CHECK_ART>;
using AnimJam = Effect<JAM_ART>;    ///< stalemate
using AnimKill = Effect<KILL_ART>;  ///< checkmate
using AnimTimeout = Effect<TIMEOUT_ART>;

}  // namespace xq
