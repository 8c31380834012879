/*
 * Keeps the open panels in a list, the newest last, and posts their results through an outbox
 * instead of calling back from within a panel. Closing merely marks a panel: `top` and `editor`
 * pass over marked ones, and `cover` removes them before it adds the veil and the top panel to the
 * display list.
 */
#include "platform/host/panel_stack.h"

#include <limits>
#include <ranges>

#include "platform/host/message_panel.h"
#include "platform/host/picker_panel.h"

namespace xq::platform {
namespace {

// Beyond the ids of any scene.
constexpr int kPanelKey = std::numeric_limits<int>::max();
constexpr int kVeilKey = kPanelKey - 1;

}  // namespace

void PanelStack::showMessage(std::string text, Dismissed dismissed) {
    auto message = std::make_shared<MessagePanel>(text);
    auto* shown = dynamic_cast<MessagePanel*>(top());
    // A message that reads the same as the one on top opens no second panel; its callback joins
    // those already waiting there.
    if (!shown || shown->texts() != message->texts()) {
        // Taken before the move. The pointer stays good, since the list holds shared pointers and
        // the panel itself does not move.
        shown = message.get();
        m_panels.push_back(std::move(message));
    }
    if (dismissed) shown->whenDismissed([this, dismissed] { m_outbox.post(dismissed); });
}

void PanelStack::pickPicture(const std::filesystem::path& folder, PicturePicked done) {
    m_panels.push_back(std::make_shared<PickerPanel>(
        folder, m_mailbox, [this, done](const std::optional<std::filesystem::path>& picture) {
            m_outbox.post([done, picture] { done(picture); });
        }));
}

void PanelStack::openEditor(TextInput input, const EditorPanel::Done& done) {
    closeEditor();
    m_panels.push_back(
        std::make_shared<EditorPanel>(std::move(input), [this, done](const TextInput& result, bool accepted) {
            m_outbox.post([done, result, accepted] { done(result, accepted); });
        }));
}

void PanelStack::closeEditor() {
    // Without an open editor this is null, which matches no panel, so nothing is erased.
    const Panel* open = editor();
    std::erase_if(m_panels, [&](const auto& panel) { return panel.get() == open; });
}

void PanelStack::reset() {
    m_panels.clear();
    // Revoked after the panels are gone, so that a result posted during their destruction is
    // dropped too.
    m_outbox.revoke();
}

Panel* PanelStack::top() const {
    for (const auto& panel : std::views::reverse(m_panels)) {
        if (!panel->isClosed()) return panel.get();
    }
    return nullptr;
}

EditorPanel* PanelStack::editor() const {
    for (const auto& panel : m_panels) {
        auto* found = dynamic_cast<EditorPanel*>(panel.get());
        if (found && !found->isClosed()) return found;
    }
    return nullptr;
}

void PanelStack::cover(DisplayList& list) {
    // Once the closed panels are out, the last in the list is the same one that `top` returns.
    std::erase_if(m_panels, [](const auto& panel) { return panel->isClosed(); });
    if (m_panels.empty()) return;
    const std::shared_ptr<Panel>& panel = m_panels.back();
    const Rect rect = panel->screenRect();
    list.push_back({kVeilKey,
                    {.tint = {0, 0, 0}, .alpha = 0.6},
                    {},
                    ShapeContent{cornersOf(kScreen.inflated(2)), true, true}});
    // The panel draws from its own origin and the translation puts it in place, by the same
    // `screenRect` that `onTouch` subtracts. The revision goes along to mark a changed look.
    list.push_back({kPanelKey,
                    {.transform = Transform::translation(rect.x, rect.y)},
                    {rect.width, rect.height},
                    ArtworkContent{panel, panel->revision()}});
}

}  // namespace xq::platform
