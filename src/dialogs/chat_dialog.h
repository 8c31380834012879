#pragma once

#include <cstddef>
#include <string_view>

#include "dialogs/dialog_room.h"
#include "ui/dialog.h"

namespace xq {

class EditText;
class ListView;
class ScrollView;

/// A line to send, over two tabs: fixed phrases to copy into it, and all that was said in this room.
class ChatDialog : public Dialog {
public:
    /// A text of more bytes than this is cut to half as many characters.
    static constexpr std::size_t chat_len = 32;
    static constexpr double log_width = 1040;

    explicit ChatDialog(DialogRoom& room);

    /// Starts with an empty line. The tab and the log stay as they were.
    void show();
    /// Works while the dialog is hidden too. An empty message is left out.
    void addChatLog(std::string_view name, std::string_view message);

    void sendChat();
    void close() { dismiss(); }
    void showChatPhrases() { selectTab(true); }
    void showChatLog() { selectTab(false); }

private:
    bool takeKey(KeyAction key) override;
    bool canFocus(int slot) const override;
    void onBack() override { close(); }
    void onDismiss() override;

    void addPhraseSlots();
    void selectTab(bool phrases);
    void showPhrase(int slot);
    void onPhrasesItemClick(int position);
    void contentTextChange(const std::string& text);
    void setLine(std::string_view text);

    DialogRoom& m_room;
    EditText& m_chat_content_edit;
    DrawingBase& m_chat_phrases_placeholder;
    ListView& m_chat_phrases_list;
    ScrollView& m_chat_log_list;
};

}  // namespace xq
