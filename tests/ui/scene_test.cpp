/*
 * Builds scenes from layout descriptions and checks where nodes land, how they are found, how
 * errors read and what is released at the end. UiTest::build() wraps the nodes in a root view
 * called "sample" and replaces the old scene once the new one stands, so a build that throws
 * leaves the old one in place. Lookups go through scene->get(), or through getNode() from a given
 * node.
 */
#include <fstream>

#include "core/system.h"
#include "preview/editor.h"
#include "ui_test.h"

namespace xq::test {
namespace {

using namespace layout;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class SceneTest : public UiTest {};

// The root's name, the node as it was asked for and the problem must all appear in the one
// message.
auto failsWith(const std::string& node, const std::string& problem) {
    return ThrowsMessage<LayoutError>(AllOf(HasSubstr("\"sample\""), HasSubstr(node), HasSubstr(problem)));
}

TEST_F(SceneTest, PlacesAndSizesNodes) {
    build({view("group",
                {image("natural", BUTTON_PICTURE).at(1106, 172), image("wide", BUTTON_PICTURE).size(200, 0),
                 text("label", "将军").at(10, 20).font(40).color(1, 2, 3),
                 textView("secret", "看不见").size(300, 100).hidden()})
               .at(5, 0)});

    const Size natural = Image(BUTTON_PICTURE).getSize();
    ASSERT_GT(natural.height, 0);
    // Positions add up along the parents: 5 of the group and 1106 of the image make 1111.
    EXPECT_EQ(rectOf(scene->get("natural")), Rect::of({1111, 172}, natural));
    // A height of 0 takes the picture's own.
    EXPECT_EQ(scene->get("wide").getSize(), (Size{200, natural.height}));
    EXPECT_THAT(texts(), ElementsAre("将军"));
    EXPECT_EQ(findText("将军")->color, (Color{1, 2, 3}));
    EXPECT_NEAR(scene->get("label").width(), 80, 2);
}

TEST_F(SceneTest, FindsNodesByNameKindAndPath) {
    build({view("tab", {button("tab", BUTTON_PICTURE)}), view("up", {view("box", {text("name", "甲")})}),
           view("down", {view("box", {text("name", "乙")})})});

    EXPECT_EQ(scene->get<Button>("tab").getParent(), &scene->get("tab"));
    // The path leaves out "box", so it may skip a level; "name" alone would fit both branches.
    EXPECT_EQ(scene->get<Text>("down/name").getText(), "乙");
    EXPECT_EQ(getNode<Text>(scene->get("up"), "box/name").getText(), "甲");

    EXPECT_THAT([&] { scene->get("up/nothing"); }, failsWith("up/nothing", "no such node"));
    EXPECT_THAT([&] { scene->get<Text>("name"); }, failsWith("name", "several"));
    EXPECT_THAT([&] { getNode<Slider>(scene->get("up"), "box"); }, failsWith("box", "another kind"));
}

TEST_F(SceneTest, UnknownKindIsAnErrorUntilItHasALoader) {
    const int drawings = System::getDrawingNum();
    const Layout dial = custom("Dial", "volume").at(7, 8);
    // "first" comes before the node that fails, so its drawings have to be gone after the error
    // too.
    EXPECT_THAT([&] { build({text("first"), dial}); }, failsWith("volume", "Dial"));
    EXPECT_EQ(System::getDrawingNum(), drawings);

    Layout plain = dial;
    plain.keys.type = 0;
    EXPECT_EQ(build<Node>(plain).getPos(), (Point{7, 8}));

    Scene::registLoadFunc("Dial", [](const Layout::Keys& node) {
        auto widget = makeOwned<Slider>();
        Scene::setBaseInfo(*widget, node);
        return widget;
    });
    EXPECT_EQ(build<Slider>(dial).getPos(), (Point{7, 8}));
}

TEST_F(SceneTest, EndingASceneFreesItsTreeAndNoOther) {
    // Made before the counts are taken, so they include this tree and must be met again exactly
    // once the other is gone.
    const Scene other(view("other", {text("stays", "留下")}));
    const int drawings = System::getDrawingNum();
    const int resources = System::getResNum();

    build({button2("two", BUTTON_PICTURE, "drawable/loading.png"), slider("slider"), editText("edit", "提示"),
           checkBoxGroup("boxes", {checkBox("box")}),
           scrollView("scroll", {textView("long", repeated("字", 500)).size(100, 80)}).size(100, 50)});
    scene.reset();

    EXPECT_EQ(System::getDrawingNum(), drawings);
    EXPECT_EQ(System::getResNum(), resources);
    EXPECT_THAT(texts(), ElementsAre("留下"));
    EXPECT_EQ(Scene().getRoot(), nullptr);
}

TEST_F(SceneTest, LooksPicturesUpInAnAtlas) {
    const TempFolder folder;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when build() reads it. Entries are found without the folder: "any/part.png" takes the 30 by
    // 40 cut-out.
    std::ofstream(folder.path() / "sheet.json") << R"({"sheet_map": {
        "part.png": {"file": "drawable/btn_grey_bg.png", "x": 10, "y": 20, "width": 30, "height": 40},
        "whole.png": "drawable/loading.png"}})";
    const std::string pack = folder.path() / "sheet.png";

    build({image("part", "any/part.png").pack(pack), image("whole", "whole.png").pack(pack)});
    EXPECT_EQ(scene->get("part").getSize(), (Size{30, 40}));
    EXPECT_THAT(pictures(), ElementsAre(BUTTON_PICTURE, "drawable/loading.png"));
    EXPECT_THAT([&] { build({image("lost", "gone.png").pack(pack)}); }, failsWith("lost", "gone.png"));
}

TEST(Preview, ShowsTheSampleLayout) {
    TestApp app({.load = editor::load});
    EXPECT_TRUE(app.showsPicture("drawable/hall_online_btn_texture.png"));
}

}  // namespace
}  // namespace xq::test
