/*
 * Builds layout pieces and text lines for dialogs: buttons with a centred word image, a framed
 * picture, and a close button and foot hint placed from a panel's rectangle. The layout functions
 * return values that a dialog's own layout function nests in its tree. The functions nested and
 * fitIntoFrame instead change controls that already exist, and both go through getParent(), so the
 * control must have a parent by then.
 */
#include "dialogs/parts.h"

namespace xq::parts {
namespace {

using namespace layout;

constexpr double BUTTON_HEIGHT = 110;
constexpr Size WORD{136, 57};

Layout wordedButton(std::string_view name, std::string_view file, const Layout& word, double width) {
    // Half of the space left over on each axis: a width of 267 gives 65.5 and 26.5, which the
    // casts below cut to 65 and 26.
    const Point middle{(width - WORD.width) / 2, (BUTTON_HEIGHT - WORD.height) / 2};
    return button(name, file, {word.at(static_cast<int>(middle.x), static_cast<int>(middle.y))})
        .size(width, BUTTON_HEIGHT);
}

}  // namespace

Layout backdrop(std::string_view name) {
    return image(name, "drawable/transparent_blank.png").size(DESIGN_WIDTH, DESIGN_HEIGHT);
}

Layout closeButton(std::string_view name, Rect panel) {
    return button(name, "drawable/dialog_close_btn.png").at(panel.x + panel.width - 64, panel.y - 44);
}

Layout greyButton(std::string_view name, std::string_view wordName, std::string_view wordFile) {
    return wordedButton(name, "drawable/btn_grey_bg.png", image(wordName, wordFile), 267);
}

Layout redButton(std::string_view name, std::string_view wordName, std::string_view wordFile, double width) {
    return wordedButton(name, "drawable/userinfo_save_bg.png", image(wordName, wordFile), width).grid(32);
}

Layout portrait(std::string_view frameName, std::string_view name, double side) {
    // The picture is inset by 8 on every side, so the frame is 16 larger: a side of 100 gives a
    // frame of 116.
    return image(frameName, "drawable/user_head_bg.png",
                 {image(name, User::MAN_ICON).at(8, 8).size(side, side)})
        .size(side + 16, side + 16)
        .grid(32);
}

Layout backHint(std::string_view name, Rect panel) {
    return text(name, "返回请点击遥控器上“返回”键")
        .at(panel.x, panel.y + panel.height - 56)
        .size(panel.width, 36)
        .centered()
        .color(kWhite);
}

DrawingBase& nested(DrawingBase& control, Point shift) {
    // The offset is worked out once, from where the parent stands at this call.
    control.setTipOffset(control.getParent()->convertPointToSurface(shift));
    return control;
}

void fitIntoFrame(EditText& field, Color hintColor) {
    const Size frame = field.getParent()->getSize();
    // The clip starts at the field's own x and ends 10 short of the frame's right edge: a field at
    // x 20 in a frame 300 wide gets a clip 270 wide.
    field.setClip({field.x(), 0, frame.width - field.x() - 10, frame.height});
    field.takeTapsOf(*field.getParent());
    // Passes the field's own hint back in, so that only its colour changes.
    field.setHintTextAndColor(std::string(field.getHintText()), hintColor);
    field.setText(std::nullopt);
}

std::string scoreLine(const User& user) {
    return "积分：" + std::to_string(user.getScore());
}

std::string titleLine(const User& user) {
    return "称号：" + user.getTitle();
}

std::string rateLine(const User& user) {
    return "胜率：" + user.getRate();
}

std::string gradeLine(const User& user) {
    return "战绩：" + user.getGrade();
}

}  // namespace xq::parts
