#pragma once

#include <memory>
#include <vector>

#include "platform/host/editor_panel.h"
#include "platform/host/overlays.h"
#include "platform/mailbox.h"

namespace xq::platform {

/// The panels that are open over the app. The newest shows and takes the input; the others wait for it.
/// Their results arrive through the mailbox.
class PanelStack final : public Overlays {
public:
    explicit PanelStack(Mailbox& mailbox) : m_mailbox(mailbox), m_outbox(mailbox) {}

    /// The same text as the top panel's adds to that panel.
    void showMessage(std::string text, Dismissed dismissed = {}) override;
    void pickPicture(const std::filesystem::path& folder, PicturePicked done) override;
    void openEditor(TextInput input, const EditorPanel::Done& done);
    void closeEditor();
    /// Closes all, and drops the results that are on their way.
    void reset();

    Panel* top() const;
    /// The open editor, which may be waiting under another panel.
    EditorPanel* editor() const;
    /// The editor, if it takes the input.
    EditorPanel* activeEditor() const { return dynamic_cast<EditorPanel*>(top()); }

    /// Frees the panels that have closed, and puts the top one and its veil over `list`.
    void cover(DisplayList& list);

private:
    Mailbox& m_mailbox;
    Outbox m_outbox;
    std::vector<std::shared_ptr<Panel>> m_panels;
};

}  // namespace xq::platform
