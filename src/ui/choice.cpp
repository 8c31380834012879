/*
 * Routes touches on the control and on its added children to one handler, which passes on a
 * release while enabled.
 */
#include "ui/choice.h"

#include <string>

namespace xq {

Choice::Choice(const std::vector<Picture>& pictures, const ImageOptions& options)
    : Images(pictures, options) {
    setEventTouch({this, &Choice::onTouch});
}

void Choice::addChild(Owned<DrawingBase> child) {
    child->setEventTouch({this, &Choice::onTouch});
    Images::addChild(std::move(child));
}

std::vector<Picture> Choice::picturesOf(std::string_view pattern) {
    const auto numbered = [&](std::string_view number) {
        std::string file(pattern);
        // "ui/checkBox%d.png" gives "ui/checkBox1.png" for off and "ui/checkBox2.png" for on;
        // without "%d" both are the pattern itself.
        if (const auto place = file.find("%d"); place != std::string::npos) file.replace(place, 2, number);
        return file;
    };
    return {numbered("1"), numbered("2")};
}

void Choice::onTouch(const TouchEvent& touch) {
    if (m_enable && touch.action == kFingerUp) onRelease();
}

}  // namespace xq
