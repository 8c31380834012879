/*
 * Builds one message box whose layout holds the buttons for both a question and a notice, and
 * shows those that the mode calls for. A click closes the box and then runs the positive or
 * negative listener. Mode, message, listeners and BACK behaviour are kept between showings, so a
 * reused box shows whatever was set last.
 */
#include "ui/chioce_dialog.h"

#include <cmath>

namespace xq {
namespace {

constexpr std::string_view BUTTON_BG = "drawable/btn_grey_bg.png";

namespace btn_texture {
constexpr std::string_view SURE = "drawable/btn_texture_sure.png";
constexpr std::string_view CANCEL = "drawable/btn_texture_cancel.png";
constexpr std::string_view AGREE = "drawable/btn_texture_agree.png";
constexpr std::string_view REFUSE = "drawable/btn_texture_refuse.png";
}  // namespace btn_texture

// The OK button spans x 821 to 1088 and overlaps both others, which end at 845 and begin at 1068,
// so it must not be visible together with them. The constructor finds the widgets by the names
// given here.
Layout chioce_dialog_view() {
    using namespace layout;
    // clang-format off
    return view("chioce_dialog_view", {
        image("chioce_bg", "drawable/transparent_blank.png").size(1920, 1080),
        view("chioce_content_view", {
            image("chioce_dialog_bg", "drawable/dialog_bg2.png").at(502, 194).size(900, 700).grid(32),
            textView("chioce_message", "xxxx请求和棋，您是否同意")
                .at(549, 243).size(800, 400).font(60).centered().color(255, 255, 128),
            button("chioce_cancel_btn", BUTTON_BG, {
                image("btn_texture_cancel", btn_texture::CANCEL).at(67, 26).size(136, 57),
            }).at(578, 703).size(267, 110),
            button("chioce_sure_btn", BUTTON_BG, {
                image("btn_texture_sure", btn_texture::SURE).at(69, 27).size(136, 57),
            }).at(1068, 703).size(267, 110),
            button("chioce_ok_btn", BUTTON_BG, {
                image("btn_texture_ok", btn_texture::SURE).at(67, 25).size(136, 57),
            }).at(821, 703).size(267, 110),
        }),
    });
    // clang-format on
}

}  // namespace

ChioceDialog::ChioceDialog()
    : Dialog(chioce_dialog_view()),
      m_message(get<TextView>("chioce_message")),
      m_cancel_btn(get<Button>("chioce_cancel_btn")),
      m_sure_btn(get<Button>("chioce_sure_btn")),
      m_ok_btn(get<Button>("chioce_ok_btn")),
      m_cancel_texture(get<Image>("btn_texture_cancel")),
      m_sure_texture(get<Image>("btn_texture_sure")) {
    m_cancel_btn.setOnClick({this, &ChioceDialog::cancel});
    m_sure_btn.setOnClick({this, &ChioceDialog::sure});
    // The single button of a notice counts as the positive answer.
    m_ok_btn.setOnClick({this, &ChioceDialog::sure});
}

void ChioceDialog::setMode(Mode mode) {
    m_mode = mode;
    m_cancel_texture.setFile(mode == MODE_AGREE ? btn_texture::REFUSE : btn_texture::CANCEL);
    m_sure_texture.setFile(mode == MODE_AGREE ? btn_texture::AGREE : btn_texture::SURE);
    m_cancel_btn.setVisible(isQuestion());
    m_sure_btn.setVisible(isQuestion());
    m_ok_btn.setVisible(!isQuestion());

    // Visibility has to be settled first, since it decides which buttons enter the table. A
    // question gets cancel and then sure, a notice only OK.
    clearTable();
    for (Button* button : {&m_cancel_btn, &m_sure_btn, &m_ok_btn}) {
        if (button->getVisible()) addToTable(*button);
    }
}

void ChioceDialog::setMessage(std::string_view message) {
    m_message.setText(message);
    // A text view centres each line, but leaves a short text at the top of its box.
    const double spare = m_message.height() - m_message.getSize().height;
    // A text 120 high in a box of 400 leaves 280 and starts at 140; rounding down keeps the
    // position whole.
    if (spare > 0) m_message.getTextDrawing().setY(std::floor(spare / 2));
}

void ChioceDialog::show() {
    // A box that was never given a mode must still have a button that closes it.
    if (getSlotCount() == 0) setMode(m_mode);
    open({.exclusive = isQuestion()});
}

void ChioceDialog::show(Mode mode, std::string_view message, Listener positive, Listener negative,
                        Back back) {
    // An omitted listener arrives empty and replaces the one from an earlier question, which would
    // otherwise run for this one.
    setMode(mode);
    setMessage(message);
    setPositiveListener(std::move(positive));
    setNegativeListener(std::move(negative));
    m_back = back;
    show();
}

void ChioceDialog::onBack() {
    if (m_back == Back::Closes) return dismiss();
    Dialog::onBack();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): dismissing may replace the original
void ChioceDialog::choose(Listener listener) {
    // Closing comes first, so a listener that shows this box again does not have its new question
    // closed.
    dismiss();
    listener();
}

}  // namespace xq
