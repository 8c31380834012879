#include "dialogs/chat_dialog.h"

#include <span>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "base/utf8.h"
#include "core/sound_manager.h"
#include "core/text_input.h"
#include "dialogs/parts.h"
#include "ui/adapter.h"
#include "ui/list_view.h"
#include "ui/widgets.h"

namespace xq {
namespace {

constexpr Rect PANEL{360, 90, 1200, 900};
constexpr Rect TAB_AREA{445, 350, 1030, 600};
constexpr Size PHRASE_SIZE{1000, 60};
constexpr double FIELD_WIDTH = 630;
constexpr double TEXT_INSET = 20;

/// All that can be spoken, but for the two calls of the game itself.
constexpr auto CHAT_PHRASES = std::span(SoundManager::PHRASES).subspan<2>();

/// The keys reach every phrase: the list scrolls to the one they come to.
constexpr int PHRASE_SLOTS = static_cast<int>(CHAT_PHRASES.size());

enum Slot : int {
    SLOT_PHRASES_TAB = 4,
    SLOT_LOG_TAB = SLOT_PHRASES_TAB + PHRASE_SLOTS + 1,
};

bool isPhraseSlot(int slot) {
    return slot > SLOT_PHRASES_TAB && slot < SLOT_LOG_TAB;
}

struct Tab {
    std::string_view button;
    std::string_view background;
    std::string_view area;
    std::string_view selected;
    std::string_view unselected;
};

// The content group bears the same name as the phrases tab.
constexpr Tab PHRASES_TAB{"chat_phrases_btn/chat_phrases_btn", "chat_phrases_default_bg",
                          "chat_phrases_placeholder", "drawable/chat_phrases_focused.png",
                          "drawable/chat_phrases_defaulted.png"};
constexpr Tab LOG_TAB{"chat_log_btn", "chat_log_default_bg", "chat_log_placeholder",
                      "drawable/chat_log_focused.png", "drawable/chat_log_defaulted.png"};

Layout chat_dialog_view() {
    using namespace layout;
    const auto area = [](const Tab& tab, const Layout& picture) {
        return view(tab.area, {picture}).at(TAB_AREA.x, TAB_AREA.y).size(TAB_AREA.width, TAB_AREA.height);
    };
    // clang-format off
    return view("chat_dialog_view", {
        parts::backdrop("chat_dialog_bg"),
        view("chat_phrases_btn", {
            view("chat_board_view", {
                image("chat_board_bg", "drawable/dialog_bg2.png")
                    .at(PANEL.x, PANEL.y).size(PANEL.width, PANEL.height).grid(36),
                image("chat_content_edit_bg", "drawable/chat_edit_bg.png", {
                    editText("chat_content_edit", "请输入聊天内容").at(35, 29).size(FIELD_WIDTH, 40).font(28),
                }).at(445, 140),
                parts::redButton("chat_send_btn", "chat_send_bg", "drawable/chat_send_btn.png", 300).at(1175, 138),
                parts::closeButton("chat_close_btn", PANEL),
            }),
            area(PHRASES_TAB, image("chat_phrases_bg", "drawable/chat_phrases_bg.png")),
            area(LOG_TAB, image("chat_log_bg", "drawable/chat_log_bg.png")),
            image(PHRASES_TAB.background, "drawable/chat_default_bg.png").at(445, 270),
            image(LOG_TAB.background, "drawable/chat_default_bg.png").at(960, 270),
            button("chat_phrases_btn", PHRASES_TAB.selected).at(445, 270),
            button("chat_log_btn", LOG_TAB.unselected).at(960, 270),
        }),
    });
    // clang-format on
}

class ChatPhrasesItem : public Node {
public:
    explicit ChatPhrasesItem(const SoundManager::Phrase& phrase) {
        setSize(PHRASE_SIZE);
        emplaceChild<Text>(phrase.text, PHRASE_SIZE, TextStyle{.fontSize = 40, .color = kWhite})
            .setX(TEXT_INSET);
        Image& line = emplaceChild<Image>("drawable/chat_dialog_line.png");
        line.setY(PHRASE_SIZE.height);
        line.setSize(ChatDialog::log_width, 2);
    }
};

class ChatLogItem : public Node {
public:
    ChatLogItem(std::string_view name, std::string_view message) {
        // An entry is a little wider than the area that shows it, so the text keeps clear of its end.
        const Size box{ChatDialog::log_width - 3 * TEXT_INSET, 0};
        TextView& text = emplaceChild<TextView>(fmt::format("{}{}{}", name, NAME_CHAT_SEPARATOR, message),
                                                box, TextStyle{.fontSize = 40, .color = kWhite});
        text.setX(TEXT_INSET);
        setSize(ChatDialog::log_width, text.getSize().height);
    }
};

Owned<AdapterBase> phraseAdapter() {
    return makeOwned<Adapter<ChatPhrasesItem, SoundManager::Phrase>>(
        std::vector(CHAT_PHRASES.begin(), CHAT_PHRASES.end()));
}

}  // namespace

ChatDialog::ChatDialog(DialogRoom& room)
    : Dialog(chat_dialog_view()),
      m_room(room),
      m_chat_content_edit(get<EditText>("chat_content_edit")),
      m_chat_phrases_placeholder(get(PHRASES_TAB.area)),
      m_chat_phrases_list(
          m_chat_phrases_placeholder.emplaceChild<ListView>(phraseAdapter(), Rect::of({}, TAB_AREA.size()))),
      m_chat_log_list(get(LOG_TAB.area).emplaceChild<ScrollView>(Rect::of({}, TAB_AREA.size()))) {
    parts::fitIntoFrame(m_chat_content_edit, kGrey);
    m_chat_content_edit.setTextChangeCallback({this, &ChatDialog::contentTextChange});
    m_chat_phrases_list.setOnItemClick(
        {this, [this](AdapterBase&, DrawingBase&, int position) { onPhrasesItemClick(position); }});

    addToTable(get("chat_content_edit_bg"), {this, [this] { m_chat_content_edit.openIme(true); }});
    addButton(get<Button>("chat_send_btn"), {this, &ChatDialog::sendChat});
    addButton(get<Button>("chat_close_btn"), {this, &ChatDialog::close});
    addButton(get<Button>(PHRASES_TAB.button), {this, &ChatDialog::showChatPhrases});
    addPhraseSlots();
    addButton(get<Button>(LOG_TAB.button), {this, &ChatDialog::showChatLog});

    // The pointer would stand partly above the screen.
    get("chat_close_btn").setTipOffset(0, 20);

    addChatLog(parts::GAME_NAME, parts::WELCOME);
    showChatPhrases();
}

/// The list makes and destroys its rows as it scrolls, so empty nodes stand for them in the focus list.
void ChatDialog::addPhraseSlots() {
    for (int position = 1; position <= PHRASE_SLOTS; ++position) {
        Node& row = m_chat_phrases_placeholder.emplaceChild<Node>();
        row.setY((position - 1) * PHRASE_SIZE.height);
        row.setSize(PHRASE_SIZE);
        // At the row's empty end, where the pointer over the first row stays clear of the tabs' labels, and
        // with its tip at the row's foot, so that it does not seem to mark the row above.
        addToTable(parts::nested(row, {460, 42}), {this, [this, position] { onPhrasesItemClick(position); }});
    }
}

void ChatDialog::show() {
    setLine("");
    open();
}

void ChatDialog::onDismiss() {
    TextInput::close();
}

void ChatDialog::addChatLog(std::string_view name, std::string_view message) {
    if (!message.empty()) m_chat_log_list.emplaceChild<ChatLogItem>(name, message);
}

void ChatDialog::sendChat() {
    const std::string line = m_chat_content_edit.getText();
    if (line.empty() || m_chat_content_edit.showsHint()) return;
    dismiss();
    m_room.showDownChat(line);
}

bool ChatDialog::takeKey(KeyAction key) {
    const int slot = getCurrentIndex();
    if (slot == SLOT_LOG_TAB && (key == UP_KEY || key == DOWN_KEY || key == LEFT_KEY)) {
        const bool leaves = key == LEFT_KEY || m_chat_log_list.onKeyDown(key);
        focusOn(leaves ? SLOT_PHRASES_TAB : SLOT_LOG_TAB);
        return true;
    }
    if (key == RIGHT_KEY && (slot == SLOT_PHRASES_TAB || isPhraseSlot(slot))) {
        focusOn(SLOT_LOG_TAB);
        return true;
    }
    if (slot != SLOT_PHRASES_TAB && !isPhraseSlot(slot)) return false;

    // An arrow that comes to a phrase, or any other key after a drag, brings the phrase in focus into sight.
    const int step = key == DOWN_KEY ? 1 : key == UP_KEY || key == LEFT_KEY ? -1 : 0;
    const int target = slot + step;
    if (!isPhraseSlot(target) || !canFocus(target)) return false;
    showPhrase(target);
    return step != 0;
}

bool ChatDialog::canFocus(int slot) const {
    return !isPhraseSlot(slot) || m_chat_phrases_placeholder.getVisible();
}

/// Scrolls the list to the phrase of a slot, moves the slots with the rows, and focuses that one.
void ChatDialog::showPhrase(int slot) {
    m_chat_phrases_list.showItem(slot - SLOT_PHRASES_TAB);
    const double offset = m_chat_phrases_list.getScroller().getOffset();
    for (int position = 1; position <= PHRASE_SLOTS; ++position) {
        getControl(SLOT_PHRASES_TAB + position)->setY((position - 1) * PHRASE_SIZE.height + offset);
    }
    focusOn(slot);
}

void ChatDialog::selectTab(bool phrases) {
    const auto dress = [this](const Tab& tab, bool selected) {
        get<Button>(tab.button).setFile(selected ? tab.selected : tab.unselected);
        get(tab.background).setVisible(!selected);
        get(tab.area).setVisible(selected);
    };
    dress(PHRASES_TAB, phrases);
    dress(LOG_TAB, !phrases);
}

void ChatDialog::onPhrasesItemClick(int position) {
    setLine(CHAT_PHRASES[position - 1].text);
    playClickSound();
}

void ChatDialog::contentTextChange(const std::string& text) {
    setLine(text.size() > chat_len ? utf8::first(text, chat_len / 2) : text);
}

void ChatDialog::setLine(std::string_view text) {
    m_chat_content_edit.setText(text, {.width = FIELD_WIDTH});
}

}  // namespace xq
