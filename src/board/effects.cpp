/*
 * Shows an effect by letting an animated number choose which of its pictures is visible. Each art
 * has one book for the run; `play` resets that book, loads the pictures if the root has changed,
 * and starts a new playback. When the number reaches its end, the book is reset before the caller
 * hears of it.
 */
#include "board/effects.h"

#include <map>
#include <vector>

#include <fmt/core.h>

#include "base/app_run.h"
#include "ui/image.h"

namespace xq {
namespace {

constexpr Millis PICTURE_TIME = 100ms;
constexpr int EFFECT_LEVEL = 20;
constexpr int INDEX_SLOT = 0;

std::vector<Picture> createResString(std::string_view pattern, int count) {
    std::vector<Picture> pictures;
    for (int number = 1; number <= count; ++number) {
        pictures.emplace_back(fmt::format(fmt::runtime(pattern), number));
    }
    return pictures;
}

}  // namespace

// Indices count from 0 though the file names count from 1: four pictures run from 0 to 3 in 400
// ms.
FlipBook::Playback::Playback(int imgNum) : animIndex(kAnimNormal, 0, imgNum - 1, imgNum * PICTURE_TIME) {}

FlipBook& FlipBook::of(const EffectArt& art) {
    auto& books = AppRun::local<std::map<const EffectArt*, FlipBook>>();
    // Books are found by the art's address and keep a reference to it, so the art must outlive the
    // run's books.
    return books.try_emplace(&art, art).first->second;
}

void FlipBook::play(DrawingBase* root, Point at, Callback<void()> onEnd) {
    if (!root || !root->isAlive()) return;
    if (!m_art.sound.empty()) SoundManager::getInstance().play_effect(m_art.sound);

    clearAndReset();
    if (!m_drawing || m_drawing->getParent() != root) load(*root);
    m_drawing->setPos(at + m_art.rect.origin());
    m_drawing->setVisible(true);

    m_onEnd = std::move(onEnd);
    m_playback.emplace(m_art.imgNum);
    m_playback->animIndex.setEvent({this, &FlipBook::onAnimComplete});
    m_drawing->addProp(m_playback->propIndex, INDEX_SLOT);
}

bool FlipBook::isPlaying() const {
    return m_playback && m_drawing;
}

void FlipBook::load(DrawingBase& root) {
    deleteAll();
    m_drawing = &root.emplaceChild<Images>(createResString(m_art.pattern, m_art.imgNum));
    m_drawing->setSize(m_art.rect.size());
    m_drawing->setLevel(EFFECT_LEVEL);
}

void FlipBook::onAnimComplete() {
    // Copied first, because the reset empties `m_onEnd`. Calling it last lets the callback play
    // this same effect again without the reset wiping out the new playback.
    const Callback<void()> onEnd = m_onEnd;
    clearAndReset();
    onEnd();
}

void FlipBook::clearAndReset() {
    m_playback.reset();
    m_onEnd = {};
    if (!m_drawing) return;
    m_drawing->setImageIndex(0);
    m_drawing->setVisible(false);
}

void FlipBook::deleteAll() {
    clearAndReset();
    if (m_drawing) m_drawing->retire();
}

}  // namespace xq
