/*
 * Drives a list and a pager with simulated touches and checks which items have a live view, where
 * it lies and what the listeners hear. `fill` hands the numbers 1 to n to an adapter, the adapter
 * to a widget and the widget to the screen; a test then drags, or changes the data through the
 * reference that `fill` returns. Items count from 1, so an item's text equals its index until a
 * test changes the data.
 */
#include <numeric>

#include "ui/list_view.h"
#include "ui/view_pager.h"
#include "ui_test.h"

namespace xq::test {
namespace {

class Row : public Text {
public:
    // Ten rows of 60 exactly fill the widget's height of 600.
    explicit Row(int number) : Text(std::to_string(number), {400, 60}) {}
};

using Numbers = Adapter<Row, int>;

std::vector<int> upTo(int count) {
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

template <class Widget>
class AdapterViewTest : public UiTest {
protected:
    template <class Kind = Numbers>
    Kind& fill(int count) {
        auto adapter = makeOwned<Kind>(upTo(count));
        // Taken before the move below, after which `adapter` no longer leads to the object.
        Kind& view = *adapter;
        widget = makeOwned<Widget>(std::move(adapter), Rect{100, 200, 400, 600});
        widget->addToRoot();
        return view;
    }

    std::string textOf(int index) {
        // Null means that the item has no view at present, which the tests read as "none".
        const auto* row = static_cast<Row*>(widget->getView(index));
        return row ? row->getText() : "none";
    }

    Owned<Widget> widget;
};

class ListViewTest : public AdapterViewTest<ListView> {
protected:
    // A negative distance moves the rows up. The box spans y 200 to 800, so from 500 the finger
    // stays inside for less than 300 either way.
    void scrollBy(double distance) { drag({200, 500}, {200, 500 + distance}); }
};

TEST_F(ListViewTest, KeepsViewsOnlyForTheRowsInSight) {
    fill(11);
    EXPECT_TRUE(widget->getScrollBar());
    const WeakRef fifth = widget->getView(5);
    struct Case {
        double offset;
        std::string first;
        double y;
        std::size_t count;
    };
    touch(kFingerDown, {200, 500});
    // Offsets count from where the finger went down, not from the last move. At -30 row 1 is cut
    // and row 11 comes in, hence 11 views; at -60 row 1 is gone. Rows of 660 in a box of 600 leave
    // 60 to scroll, so -80 and 40 pull past the ends.
    for (const auto& [offset, first, y, count] :
         {Case{0, "1", 0, 10}, Case{-30, "1", -30, 11}, Case{-60, "2", 0, 10}, Case{-80, "2", -20, 10},
          Case{40, "1", 40, 10}}) {
        touch(kFingerMove, {200, 500 + offset});
        const auto views = widget->getViews();
        EXPECT_EQ(static_cast<Row*>(views.front())->getText(), first) << offset;
        EXPECT_EQ(views.front()->y(), y) << offset;
        EXPECT_EQ(views.size(), count) << offset;
    }
    // Row 5 stayed in sight throughout, so it must still have the very same view.
    EXPECT_EQ(widget->getView(5), fifth.get());
}

TEST_F(ListViewTest, JumpsDeepIntoALongList) {
    fill(100'000);
    std::pair<int, int> window;
    widget->setOnScroll({&owner, [&](ScrollerStatus, int above, int live) { window = {above, live}; }});
    widget->getScroller().setOffset(-60 * 70'000);
    // Row 70,001 is now cut by 30, so the box touches 11 rows, up to 70,011.
    scrollBy(-30);
    EXPECT_EQ(window, std::pair(70'000, 11));
    EXPECT_EQ(texts().size(), 11);
    EXPECT_EQ(textOf(70'001), "70001");
}

TEST_F(ListViewTest, ReportsTapsOnRows) {
    fill(5);
    EXPECT_FALSE(widget->getScrollBar());
    widget->setOnItemClick({&owner, [&](AdapterBase&, DrawingBase& row, int index) {
                                EXPECT_EQ(static_cast<Row&>(row).getText(), std::to_string(index));
                                heard.push_back(std::to_string(index));
                            }});
    // Five rows end at 200 + 5 * 60 = 500, so the tap at 501 meets none.
    for (const double y : {200, 260, 261, 501}) tap(Point{200, y});
    // Both gestures start on row 3, yet "3" is heard once: a release 9 away still counts as a tap,
    // one 10 away does not.
    pressAndRelease({200, 350}, {200, 359});
    tick(30);
    pressAndRelease({200, 350}, {200, 360});
    EXPECT_THAT(heard, ElementsAre("1", "2", "3"));

    // The list is destroyed while it is still reporting the click.
    widget->setOnItemClick({&owner, [&] { widget.reset(); }});
    tap(Point{200, 230});
    tick(30);
    EXPECT_THAT(texts(), IsEmpty());
}

TEST_F(ListViewTest, FollowsChangesOfTheData) {
    Numbers& numbers = fill(0);
    scrollBy(-100);
    numbers.appendData(upTo(20));
    scrollBy(-120);
    numbers.appendData({21});
    numbers.updateData(4, 44);
    numbers.updateData(1, 11);
    // With 21 items these lie just past either end and must change nothing.
    for (const int outOfRange : {0, 22}) numbers.updateData(outOfRange, 0);
    // 200 + 3 * 60 - 120 = 260. An offset left over from the drag on the empty list would show
    // here.
    EXPECT_EQ(findText("44")->rect.y, 260);
    EXPECT_EQ(textOf(1), "none");
    scrollBy(120);
    EXPECT_EQ(textOf(1), "11");

    scrollBy(-120);
    numbers.changeData({7, 8});
    tap(Point{200, 230});
    EXPECT_THAT(texts(), ElementsAre("7", "8"));
    EXPECT_EQ(findText("7")->rect.y, 200);
    EXPECT_FALSE(widget->getScrollBar());

    auto other = makeOwned<Numbers>();
    Numbers& replacement = *other;
    widget->setAdapter(std::move(other));
    replacement.appendData(upTo(30));
    widget->setHeight(100);
    EXPECT_THAT(texts(), ElementsAre("1", "2"));
}

TEST_F(ListViewTest, ACacheReusesViewsUnlessTheirItemsChanged) {
    auto& numbers = fill<CacheAdapter<Row, int>>(30);
    const WeakRef first = widget->getView(1);
    scrollBy(-180);
    EXPECT_FALSE(findText("1"));
    // Rows 1 to 3 are out of sight now, so item 2 changes while it is off the screen and item 5
    // while it is on it.
    numbers.updateData(2, 22);
    numbers.updateData(5, 55);
    numbers.loadAll();
    scrollBy(180);
    EXPECT_EQ(widget->getView(1), first.get());
    for (const auto* shown : {"1", "22", "55"}) EXPECT_TRUE(findText(shown)) << shown;

    numbers.loadAll();
    numbers.updateData(3, 33);
    EXPECT_EQ(textOf(3), "33") << "an item that had a view in sight and another in the cache";
}

class ViewPagerTest : public AdapterViewTest<ViewPager> {
protected:
    void pull(double distance) { drag({300, 500}, {300 + distance, 500}); }
    double currentX() { return widget->getView(widget->getCurIndex())->x(); }
};

TEST_F(ViewPagerTest, TurnsAfterALongDragAndSlidesToRest) {
    fill(3);
    widget->setEventPageChanged({&owner, [&](int page) { heard.push_back(std::to_string(page)); }});
    pull(150);
    EXPECT_EQ(currentX(), 0);
    pull(-139);
    // 139 is too short to turn the page, and no tick has passed since the release, so the page has
    // not begun to slide back.
    EXPECT_EQ(currentX(), -139);
    EXPECT_EQ(textOf(3), "none");

    pull(-140);
    // Page 2 is current already, at 400 - 140 = 260, and slides home evenly in 20 ticks.
    EXPECT_EQ(currentX(), 260);
    tick(10);
    EXPECT_EQ(currentX(), 130);
    tick(10);
    EXPECT_EQ(currentX(), 0);

    pull(-150);
    // Page 3 is the last, so this pull turns nothing and is not heard.
    pull(-150);
    EXPECT_EQ(textOf(1), "none");
    pull(150);
    EXPECT_THAT(heard, ElementsAre("2", "3", "2"));
}

TEST_F(ViewPagerTest, LeavingTheBoxEndsTheDragAtTheLastPointInside) {
    fill(3);
    touch(kFingerDown, {300, 500});
    touch(kFingerMove, {200, 500});
    // The box begins at x 100, so the drag ends with the -100 reached before. Counting this point
    // (-280) or the release (-190) would turn the page.
    touch(kFingerMove, {20, 500});
    touch(kFingerUp, {110, 500});
    EXPECT_EQ(widget->getCurIndex(), 1);
    EXPECT_EQ(currentX(), -100);
}

TEST_F(ViewPagerTest, ClampsPagesAndFollowsTheData) {
    Numbers& numbers = fill(0);
    pull(-150);
    widget->setPage(2);
    // 0 stands for no page, as there is no data yet.
    EXPECT_EQ(widget->getCurIndex(), 0);

    numbers.appendData(upTo(3));
    widget->setPage(9);
    numbers.appendData({4});
    EXPECT_EQ(widget->getCurIndex(), 3);
    EXPECT_EQ(widget->getView(4)->x(), 400);

    numbers.changeData({7});
    EXPECT_EQ(widget->getCurIndex(), 1);
    EXPECT_THAT(texts(), ElementsAre("7"));
}

}  // namespace
}  // namespace xq::test
