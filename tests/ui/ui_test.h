#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "support/test_app.h"
#include "ui/widgets.h"

namespace xq::test {

using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr std::string_view BUTTON_PICTURE = "drawable/btn_grey_bg.png";
inline const std::string CLICK = "audio_button_click";

class UiTest : public EngineTest {
protected:
    using EngineTest::EngineTest;

    /// Puts nodes on the screen, in place of the last ones.
    void build(Layout::Children nodes) { scene = makeOwned<Scene>(layout::view("sample", std::move(nodes))); }

    template <class Widget>
    Widget& build(const Layout& node) {
        build({node});
        return scene->get<Widget>(node.keys.name);
    }

    /// A callback that writes `what` into `heard`.
    Callback<void()> note(const std::string& what) {
        return {&owner, [this, what] { heard.push_back(what); }};
    }

    std::vector<std::string> takeHeard() { return std::exchange(heard, {}); }

    void pressAndRelease(Point down, Point up) {
        touch(kFingerDown, down);
        touch(kFingerUp, up);
    }

    /// Where `focus()` is when the pointer marks a drawing.
    static Point topOf(const DrawingBase& drawing) {
        return drawing.convertPointToSurface({drawing.width() / 2, 0});
    }

    Owned<Scene> scene;
    std::vector<std::string> heard;
};

inline std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

}  // namespace xq::test
