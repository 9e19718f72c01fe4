// The snap scroll view: pages, release positions, flicks, controller paging and stepping, page
// dots; the nested scroll rectangle, the drag propagator and the scroll rectangle that keeps
// its place while content grows above.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScrollUiWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/scroll/GameEngineOnDragPropagator.h"
#include "ui/scroll/GameEngineScrollIndicators.h"
#include "ui/scroll/GameEngineScrollRect.h"
#include "ui/scroll/GameEngineScrollRectNested.h"
#include "ui/scroll/GameEngineSnapScrollView.h"
#include "ui/scroll/IGameEngineSnapScrollViewSelection.h"

using namespace platform;
using kickabout::GameEngineOnDragPropagator;
using kickabout::GameEngineScrollIndicators;
using kickabout::GameEngineScrollRect;
using kickabout::GameEngineScrollRectNested;
using kickabout::GameEngineSnapScrollView;
using kickabout::test::ScrollUiWorld;

namespace {

// The expected positions below are multiples of this length or of a slot, so changing it also
// changes what the pixel drags in the release test amount to.
constexpr float kSpan = 300;  // the view's length along its axis, canvas units (= pixels here)

/// A view of kSpan along its axis at (100, 100) with `items` slots, page dots below it, and
/// the snap view on it. Items sit in their slots (centre of slot i along the axis).
struct Pager {
  ScrollUiWorld world;
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  GameEngineSnapScrollView* snap = nullptr;
  GameEngineScrollIndicators* dots = nullptr;
  std::vector<GameObject*> items;

  // Builds content, items and dots before the snap view, and sets the snap view's fields before
  // the first frame, so that frame already sees the complete setup and the start page.
  Pager(int count, int visible, bool horizontal, int startPage = 0) {
    const Vector2 size = horizontal ? Vector2{kSpan, 100} : Vector2{100, kSpan};
    view = &world.AddAt("View", nullptr, {100, 100}, size);
    view->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0.2f};
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    scroll->inertia = false;
    // Three visible items give slots of 100 units, so ten items make the content 1000 long.
    const float slot = kSpan / static_cast<float>(visible);
    // The content stretches across the view's short side, and its size delta sets the long side.
    // The pivot is the top left corner, so an anchored position of zero lines the first item up
    // with the start of the view.
    if (horizontal)
      content = &world.Add("Content", &view->transform(), {0, 0}, {0, 1}, {0, 1}, {0, 0},
                           {slot * count, 0});
    else
      content = &world.Add("Content", &view->transform(), {0, 1}, {1, 1}, {0, 1}, {0, 0},
                           {0, slot * count});
    scroll->content = content;
    for (int i = 0; i < count; ++i) {
      // With slots of 100, item 2 has its centre at 250. The vertical layout negates this value
      // because items hang from the top edge while y grows upwards.
      const float mid = (static_cast<float>(i) + 0.5f) * slot;
      RectTransform& item = horizontal
                                ? world.Add("Item" + std::to_string(i), &content->transform(),
                                            {0, 1}, {0, 1}, {0.5f, 0.5f}, {mid, -50}, {slot, 100})
                                : world.Add("Item" + std::to_string(i), &content->transform(),
                                            {0, 1}, {0, 1}, {0.5f, 0.5f}, {50, -mid}, {100, slot});
      item.gameObject().AddComponent<Image>();
      items.push_back(&item.gameObject());
    }
    RectTransform& dotRow = world.AddAt("Dots", nullptr, {100, 40}, {200, 20});
    dots = dotRow.gameObject().AddComponent<GameEngineScrollIndicators>();
    dots->colorSelected = {1, 1, 0, 1};
    dots->colorNotSelected = {1, 1, 1, 0.3f};
    // A single dot is placed here although the tests expect up to eight visible ones; the
    // indicators have to provide the others.
    world.AddAt("Dot", &dotRow.transform(), {0, 0}, {12, 12}).gameObject().AddComponent<Image>();
    snap = view->gameObject().AddComponent<GameEngineSnapScrollView>();
    snap->itemsVisibleAtOnce = visible;
    snap->scrollIndicators = dots;
    snap->selectedPage = startPage;
    snap->buttonAxisScrollLeft = "UIPageLeft";
    snap->buttonAxisScrollRight = "UIPageRight";
    world.Frame();
  }

  // Position along the scrolling axis, in the same terms as PageAnchor, so the two can be compared
  // directly. Going to a later page lowers it on both axes.
  float position() const {
    return snap->horizontal() ? content->anchoredPosition().x : content->anchoredPosition().y;
  }
  /// Runs frames until the glide has ended (at most two seconds).
  void Settle() {
    // A glide that outlasts the limit is not reported here; the position checks after the call
    // have to catch it. The extra frame below runs even when nothing was gliding.
    for (int i = 0; i < 100 && snap->isGliding(); ++i) world.Frame();
    world.Frame();
  }
  Vector2 centre() const { return view->worldRect().center(); }
  /// Index of the dot drawn as selected, -1 for none; `shown` gets the number of visible dots.
  int SelectedDot(int& shown) const {
    // Hidden dots are skipped in the count but still take up an index, so the result is a child
    // index. The colour must equal the selected colour exactly, and if several dots match, the
    // last one wins.
    shown = 0;
    int selected = -1;
    const Transform& row = dots->transform();
    for (int i = 0; i < row.childCount(); ++i) {
      GameObject& dot = row.GetChild(i)->gameObject();
      if (!dot.activeSelf()) continue;
      ++shown;
      if (dot.GetComponent<Image>()->color == dots->colorSelected) selected = i;
    }
    return selected;
  }
};

TEST(SnapScrollViewTest, PagesAndAnchorsFollowTheItems) {
  struct Case {
    int items, visible;
    bool horizontal;
    // Expected count is items - visible + 1, but at least 1: ten items with three visible give 8
    // pages, while two items with three visible still give one.
    int pages;
  } cases[] = {{5, 1, true, 5}, {10, 3, true, 8}, {3, 3, true, 1},
               {2, 3, true, 1}, {4, 1, false, 4}, {7, 2, false, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items, " + std::to_string(c.visible) + " visible" +
                 (c.horizontal ? "" : ", vertical"));
    Pager p(c.items, c.visible, c.horizontal);
    EXPECT_EQ(p.snap->pages(), c.pages);
    EXPECT_FLOAT_EQ(p.snap->itemSize(), kSpan / static_cast<float>(c.visible));
    // The content is as long as the items, and page i sits one slot further along.
    const float along = c.horizontal ? p.content->rect().width : p.content->rect().height;
    // This holds for content shorter than the view too: two items of 100 make 200 in a view of
    // 300.
    EXPECT_FLOAT_EQ(along, p.snap->itemSize() * static_cast<float>(c.items));
    // The anchor falls by one slot per page. Vertical pages count from the bottom, so there the
    // last page has the smallest y. A single page has no neighbour, and the loop does not run.
    for (int i = 1; i < c.pages; ++i)
      EXPECT_FLOAT_EQ(p.snap->PageAnchor(i - 1) - p.snap->PageAnchor(i), p.snap->itemSize());
  }
}

TEST(SnapScrollViewTest, ScrollToClampsAndLandsOnTheAnchor) {
  struct Case {
    // Targets outside the range are clamped: with five pages 7 becomes 4 and -3 becomes 0; ten
    // items with three visible have eight pages, so 9 becomes 7.
    int items, visible, target, page;
    bool immediate;
  } cases[] = {{5, 1, 7, 4, true},
               {5, 1, 7, 4, false},
               {5, 1, -3, 0, true},
               {10, 3, 5, 5, false},
               {10, 3, 9, 7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("ScrollTo(" + std::to_string(c.target) + ") of " + std::to_string(c.items) + "/" +
                 std::to_string(c.visible) + (c.immediate ? " at once" : " gliding"));
    Pager p(c.items, c.visible, true, 2);
    int pageEvent = -1;
    Transform* itemEvent = nullptr;
    // The handler must have run by the time ScrollTo returns, even for a glide, because the values
    // are checked before another frame. The item passed along is the first one on the page, whose
    // index equals the page number.
    p.snap->onPageChange.Add([&](int page, Transform* item) {
      pageEvent = page;
      itemEvent = item;
    });
    p.snap->ScrollTo(c.target, c.immediate);
    EXPECT_EQ(p.snap->selectedPage, c.page);
    EXPECT_EQ(pageEvent, c.page);
    EXPECT_EQ(itemEvent, &p.items[static_cast<size_t>(c.page)]->transform());
    // Each pager in this test starts on page 2, so a glide is expected only when the call is not
    // immediate and the clamped page differs from 2.
    EXPECT_EQ(p.snap->isGliding(), !c.immediate && c.page != 2);
    p.Settle();
    EXPECT_NEAR(p.position(), p.snap->PageAnchor(c.page), 0.01f);
    EXPECT_EQ(p.snap->CurrentPage(), c.page);
  }
}

TEST(SnapScrollViewTest, TheStartPageIsShownWithoutGliding) {
  Pager p(6, 1, true, 3);
  EXPECT_FALSE(p.snap->isGliding());
  // Page 3 with one item per screen lies three full views along, at -900. It must be reached in
  // the single frame that the constructor runs.
  EXPECT_NEAR(p.position(), -3 * kSpan, 0.01f);
  EXPECT_EQ(p.snap->CurrentPage(), 3);
}

// A flick moves by as many pages as there are visible items, then clamps: from page 2 with three
// visible it reaches 5, and from 6 it would reach 9 but stops at 7. Other releases go to the page
// nearest to where the content was let go.
TEST(SnapScrollViewTest, ReleasesSnapAndFlicksJumpByAScreen) {
  // Drags are in screen pixels along x; a negative dx pulls the content towards the end.
  struct Case {
    const char* name;
    int items, visible, start;
    float dx;
    // The number of moves decides the speed and where the drag begins. A pull of -22 in two moves
    // passes 11 and 22; the drag begins at 11, leaving 11 pixels for the flick. A pull of -20
    // leaves just 10 and only snaps.
    int frames, page;
    bool flick;
  } cases[] = {
      {"fast flick towards the end moves a whole screen", 10, 3, 2, -100, 3, 5, true},
      {"fast flick towards the beginning", 10, 3, 5, 100, 3, 2, true},
      {"flick near the end stops at the last page", 10, 3, 6, -100, 3, 7, true},
      {"flick on the last page stays there", 10, 3, 7, -100, 3, 7, true},
      {"flick on the first page towards the beginning stays", 10, 3, 0, 100, 3, 0, true},
      {"slow drag snaps to the nearest page", 10, 3, 2, -140, 15, 3, false},
      {"slow drag less than half a slot snaps back", 10, 3, 2, -40, 15, 2, false},
      // The drag begins once the pointer is 10 pixels from the press; the flick is measured from
      // there.
      {"a flick of ten pixels only snaps", 10, 3, 2, -20, 2, 2, false},
      {"a flick of eleven pixels pages", 10, 3, 2, -22, 2, 5, true},
      {"a quick drag over eleven frames only snaps", 10, 3, 2, -100, 12, 3, false},
      {"one item per screen, flick", 5, 1, 1, -60, 3, 2, true},
      {"one item per screen, slow drag past half", 5, 1, 1, -200, 20, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pager p(c.items, c.visible, true, c.start);
    const Vector2 from = p.centre();
    // The press is at x 250, and the longest pull ends at x 50, outside the view that starts at
    // 100. The drag must carry on beyond the edge for that case to reach page 2.
    p.world.Drag(from, from + Vector2{c.dx, 0}, c.frames);
    // Read right after the release, so it shows the decision itself and not the result of the
    // glide.
    EXPECT_EQ(p.snap->lastReleaseWasFastSwipe(), c.flick);
    p.Settle();
    p.world.Frame(40);  // an elastic return at the ends has settled too
    EXPECT_EQ(p.snap->selectedPage, c.page);
    EXPECT_NEAR(p.position(), p.snap->PageAnchor(c.page), 1.0f);
  }
}

// The paging keys count only while the event system's selected object is the view. The first press
// comes before any selection and must leave page 2 as it is.
TEST(SnapScrollViewTest, ControllerPagesOnlyWhileTheViewHasTheFocus) {
  Pager p(6, 1, true, 2);
  p.world.Key(Key::PageDown);  // UIPageRight, but nothing is selected
  p.Settle();
  EXPECT_EQ(p.snap->selectedPage, 2);

  p.world.events().SetSelectedGameObject(&p.view->gameObject());
  // Each step continues from the page the previous one reached. The second press on page 5, the
  // last of six, changes nothing, and the next press goes back to 4.
  struct Step {
    Key key;
    int page;
  } steps[] = {{Key::PageDown, 3}, {Key::PageDown, 4}, {Key::PageUp, 3}, {Key::PageDown, 4},
               {Key::PageDown, 5}, {Key::PageDown, 5}, {Key::PageUp, 4}};
  for (const Step& s : steps) {
    p.world.Key(s.key);
    p.Settle();
    EXPECT_EQ(p.snap->selectedPage, s.page);
    EXPECT_NEAR(p.position(), p.snap->PageAnchor(s.page), 0.5f);
  }
}

/// Says which item is selected: the content child that holds the event system's selection.
class SelectedChild : public Component, public kickabout::IGameEngineSnapScrollViewSelection {
  KB_COMPONENT(SelectedChild, Component)

 public:
  // Written directly by the test and returned unchanged, without looking at the event system. Here
  // -1 means that no item is selected.
  int index = -1;
  int GameEngineSnapScrollViewGetSelectedIndex(GameEngineSnapScrollView&) override { return index; }
  static void Describe(TypeBuilder<SelectedChild>&) {}
};

TEST(SnapScrollViewTest, SelectButtonsSubmitTheNextItemAndBringItIntoView) {
  Pager p(8, 3, true, 0);
  auto* selection = p.view->gameObject().AddComponent<SelectedChild>();
  p.snap->selectionInterface = &p.view->gameObject();
  // The two button names used for paging are given to item selection instead. The scroll names are
  // cleared so that one key press cannot both submit an item and turn the page.
  p.snap->buttonAxisSelectLeft = "UIPageLeft";
  p.snap->buttonAxisSelectRight = "UIPageRight";
  p.snap->buttonAxisScrollLeft.clear();
  p.snap->buttonAxisScrollRight.clear();
  std::vector<int> clicks(8, 0);
  // Each button counts its own clicks, which shows both which item was submitted and that it
  // happened once. The index is captured by value because the loop variable changes.
  for (size_t i = 0; i < p.items.size(); ++i)
    p.items[i]->AddComponent<Button>()->onClick.Add([&clicks, i] { ++clicks[i]; });
  p.world.events().SetSelectedGameObject(&p.view->gameObject());

  // Page 0 shows items 0 to 2. The next item, 3, lies just outside, so the view moves by a single
  // page to show items 1 to 3.
  selection->index = 2;
  p.world.Key(Key::PageDown);
  EXPECT_EQ(clicks[3], 1) << "the next item was submitted";
  p.Settle();
  EXPECT_EQ(p.snap->selectedPage, 1) << "item 3 is the last visible one from page 1";

  selection->index = 7;  // the last item: nothing after it
  p.world.Key(Key::PageDown);
  selection->index = 0;  // the first: nothing before it
  p.world.Key(Key::PageUp);
  selection->index = -1;  // nothing selected
  p.world.Key(Key::PageDown);
  // The three presses above had no item to move to or from, so the counts still hold only the
  // first click.
  EXPECT_EQ(clicks, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0}));

  // Going back from item 2 submits item 1, which is the first one visible on page 1, so no
  // scrolling is needed.
  selection->index = 2;
  p.world.Key(Key::PageUp);
  EXPECT_EQ(clicks[1], 1);
  p.Settle();
  EXPECT_EQ(p.snap->selectedPage, 1) << "item 1 is already visible from page 1";
}

TEST(SnapScrollViewTest, FocusMovingOntoAnItemScrollsItIntoView) {
  Pager p(9, 3, true, 0);
  p.snap->autoscrollToFocusNode = true;
  // Page p shows items p to p + 2, and the view moves only as far as needed. Item 4 is brought in
  // at the far end, giving page 2; item 5, coming back from page 6, is brought in at the near end,
  // giving page 5; item 6 is then already visible.
  struct Step {
    int item, page;
  } steps[] = {{1, 0}, {4, 2}, {8, 6}, {5, 5}, {6, 5}, {0, 0}};
  for (const Step& s : steps) {
    p.world.events().SetSelectedGameObject(p.items[static_cast<size_t>(s.item)]);
    // The change of selection is picked up during a frame. Settle skips its loop when no glide is
    // running, so without this frame it could return just as the glide begins.
    p.world.Frame();
    p.Settle();
    EXPECT_EQ(p.snap->selectedPage, s.page) << "focus on item " << s.item;
  }
}

TEST(SnapScrollViewTest, FocusMovingDownAVerticalListScrollsItIntoView) {
  // Nine rows, three visible: seven pages, the top one last.
  Pager p(9, 3, false, 6);
  p.snap->autoscrollToFocusNode = true;
  ASSERT_EQ(p.snap->pages(), 7);
  // Page p shows rows 6 - p to 8 - p. Row 3 is brought in at the bottom of rows 1 to 3, which is
  // page 5; row 6 is already visible on page 0; row 5 then comes in at the top of rows 5 to 7,
  // which is page 1.
  struct Step {
    int item, page;
  } steps[] = {{2, 6}, {3, 5}, {7, 1}, {8, 0}, {6, 0}, {5, 1}, {4, 2}, {0, 6}};
  for (const Step& s : steps) {
    p.world.events().SetSelectedGameObject(p.items[static_cast<size_t>(s.item)]);
    p.world.Frame();
    p.Settle();
    EXPECT_EQ(p.snap->selectedPage, s.page) << "focus on row " << s.item;
  }
}

TEST(SnapScrollViewTest, DotsShowThePage) {
  struct Case {
    const char* name;
    int items, visible;
    bool horizontal;
    // Dots run from top to bottom while vertical pages count from the bottom, so the dot index is
    // pages - 1 - page: page 0 of four lights dot 3, and page 3 lights dot 0.
    int scrollTo, shown, selected;
  } cases[] = {
      {"horizontal, page 2 of 5", 5, 1, true, 2, 5, 2},
      {"vertical pages count from the bottom", 4, 1, false, 0, 4, 3},
      {"vertical, top page", 4, 1, false, 3, 4, 0},
      {"a single page shows no dots", 3, 3, true, 0, 0, -1},
      {"ten items three at once: eight dots", 10, 3, true, 7, 8, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pager p(c.items, c.visible, c.horizontal);
    // No frame runs between this call and the check, so the dots must be up to date when an
    // immediate scroll returns.
    p.snap->ScrollTo(c.scrollTo, true);
    int shown = 0;
    EXPECT_EQ(p.SelectedDot(shown), c.selected);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(SnapScrollViewTest, ItemsComingAndGoingRebuildThePages) {
  Pager p(6, 1, true, 5);
  EXPECT_EQ(p.snap->pages(), 6);
  // Deactivated items no longer count as pages. Removing items 3 to 5 while page 5 is selected
  // leaves three pages, and the selection has to fall back to 2.
  for (int i = 3; i < 6; ++i) p.items[static_cast<size_t>(i)]->SetActive(false);
  p.world.Frame();
  p.Settle();
  EXPECT_EQ(p.snap->pages(), 3);
  EXPECT_EQ(p.snap->selectedPage, 2) << "the page was clamped to the last one left";
  EXPECT_NEAR(p.position(), p.snap->PageAnchor(2), 0.5f);
  int shown = 0;
  EXPECT_EQ(p.SelectedDot(shown), 2);
  EXPECT_EQ(shown, 3);

  // With no items there are no pages at all, unlike the short lists above that still have one.
  // Scrolling calls must then do nothing: no glide starts and no dot is shown.
  for (GameObject* item : p.items) item->SetActive(false);
  p.world.Frame();
  EXPECT_EQ(p.snap->pages(), 0);
  p.snap->ScrollTo(2, true);
  p.snap->ScrollNext(false);
  EXPECT_FALSE(p.snap->isGliding());
  EXPECT_EQ(p.SelectedDot(shown), -1);
  EXPECT_EQ(shown, 0);
}

// ---- nested rectangles, drag forwarding, growing content ----------------------------------

struct Nest {
  // A vertical list inside a horizontal one. The inner view lies within the outer content, so it
  // moves along when the outer list scrolls.
  ScrollUiWorld world;
  RectTransform* outerContent = nullptr;
  RectTransform* innerContent = nullptr;
  RectTransform* inner = nullptr;
  Nest() {
    RectTransform& outer = world.AddAt("Outer", nullptr, {100, 100}, {400, 300});
    outer.gameObject().AddComponent<Image>();
    auto* outerScroll = outer.gameObject().AddComponent<ScrollRect>();
    outerScroll->vertical = false;
    outerScroll->inertia = false;
    // Unrestricted movement on both lists, and no inertia, make the distance moved depend on the
    // drag alone, with no clamping or spring-back.
    outerScroll->movementType = ScrollRect::MovementType::Unrestricted;
    outerContent =
        &world.Add("OuterContent", &outer.transform(), {0, 0}, {0, 1}, {0, 1}, {0, 0}, {1200, 0});
    outerScroll->content = outerContent;
    inner = &world.AddAt("Inner", &outerContent->transform(), {50, 50}, {200, 200});
    inner->gameObject().AddComponent<Image>();
    auto* innerScroll = inner->gameObject().AddComponent<GameEngineScrollRectNested>();
    innerScroll->horizontal = false;
    innerScroll->inertia = false;
    innerScroll->movementType = ScrollRect::MovementType::Unrestricted;
    innerContent =
        &world.Add("InnerContent", &inner->transform(), {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 800});
    innerScroll->content = innerContent;
    world.Frame();
  }
};

TEST(ScrollRectNestedTest, DragsAlongTheBlockedAxisMoveTheParent) {
  struct Case {
    const char* name;
    Vector2 move;
    Vector2 outerMoved, innerMoved;
  } cases[] = {
      {"sideways drag moves the outer list", {-80, 10}, {-80 + 11.0f, 0}, {0, 0}},
      {"upward drag scrolls the inner list", {5, 90}, {0, 0}, {0, 90 - 10.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Nest n;
    const Vector2 outer0 = n.outerContent->anchoredPosition(),
                  inner0 = n.innerContent->anchoredPosition();
    const Vector2 at = n.inner->worldRect().center();
    // The sideways pull of 80 pixels in six moves advances about 13.3 at a time. The first move
    // already passes the threshold, so the outer list travels about 67 pixels, within 12 of the
    // expected 69.
    n.world.Drag(at, at + c.move, 6);
    const Vector2 outerMoved = n.outerContent->anchoredPosition() - outer0;
    const Vector2 innerMoved = n.innerContent->anchoredPosition() - inner0;
    // The drag starts once the pointer passed the threshold, so the moved distance is a little
    // shorter than the pointer's; what matters is which list moved.
    EXPECT_NEAR(outerMoved.x, c.outerMoved.x, 12.0f);
    // The distances above are approximate, but the list that should stay put must not move at all,
    // hence the exact comparison with zero.
    EXPECT_EQ(outerMoved.x == 0, c.outerMoved.x == 0);
    EXPECT_NEAR(innerMoved.y, c.innerMoved.y, 12.0f);
    EXPECT_EQ(innerMoved.y == 0, c.innerMoved.y == 0);
    EXPECT_FALSE(n.inner->GetComponent<GameEngineScrollRectNested>()->routeToParent)
        << "cleared at the end";
  }
}

TEST(OnDragPropagatorTest, ForwardsOnlyPastTheThreshold) {
  struct Case {
    const char* name;
    // A threshold of zero takes no part in the decision unless all three are zero, when every drag
    // is forwarded. Each direction is measured on its own: a sideways pull of 90 with 5 upwards
    // does not meet a vertical threshold of 50.
    float threshold, horizontal, vertical;
    Vector2 move;
    bool forwarded;
  } cases[] = {
      {"past the distance", 40, 0, 0, {-60, 0}, true},
      {"short of the distance", 40, 0, 0, {-30, 0}, false},
      {"horizontal threshold met", 0, 50, 0, {-70, 5}, true},
      {"vertical threshold not met by a sideways drag", 0, 0, 50, {-90, 5}, false},
      {"no threshold: every drag", 0, 0, 0, {-20, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollUiWorld world;
    RectTransform& pager = world.AddAt("Pager", nullptr, {100, 100}, {400, 200});
    auto* scroll = pager.gameObject().AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->inertia = false;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    RectTransform& content =
        world.Add("Content", &pager.transform(), {0, 0}, {0, 1}, {0, 1}, {0, 0}, {1200, 0});
    scroll->content = &content;
    // A button on a separate overlay (not inside the pager): only the propagator links them.
    RectTransform& button = world.AddAt("Button", nullptr, {150, 150}, {100, 100});
    button.gameObject().AddComponent<Image>();
    auto* forward = button.gameObject().AddComponent<GameEngineOnDragPropagator>();
    // The button is not a child of the pager, so any movement of the pager's content shows that
    // the drag was forwarded.
    forward->targets = {&pager.gameObject()};
    forward->threshold = c.threshold;
    forward->thresholdHorizonal = c.horizontal;
    forward->thresholdVertical = c.vertical;
    world.Frame();
    const Vector2 at = button.worldRect().center();
    world.Drag(at, at + c.move, 8);
    EXPECT_EQ(content.anchoredPosition().x != 0, c.forwarded) << content.anchoredPosition().x;
    // The flag must be down again after the release, whether or not the drag was forwarded, so
    // that the next drag starts afresh.
    EXPECT_FALSE(forward->beginCalled);
  }
}

TEST(GameEngineScrollRectTest, ContentGrowingAboveKeepsTheViewStill) {
  struct Case {
    // The content moves by the change in height: 300 to 450 gives 150, and 300 to 250 gives -50.
    // When the content fits the view before and after, as 200 to 350 does in 400, it stays where
    // it is.
    float view, before, after, moved;
  } cases[] = {{100, 300, 450, 150}, {100, 300, 250, -50}, {400, 200, 350, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("content " + std::to_string(c.before) + " -> " + std::to_string(c.after));
    ScrollUiWorld world;
    RectTransform& view = world.AddAt("View", nullptr, {100, 100}, {200, c.view});
    auto* scroll = view.gameObject().AddComponent<GameEngineScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;  // no spring-back in between
    RectTransform& content =
        world.Add("Content", &view.transform(), {0, 1}, {1, 1}, {0, 1}, {0, 20}, {0, c.before});
    scroll->content = &content;
    world.Frame();
    // The recorded value is the content's height, not its position. It has to be taken before the
    // size changes, because ApplyScroll compares the new height with it.
    const float recorded = scroll->RecordScroll();
    EXPECT_FLOAT_EQ(recorded, c.before);
    content.SetSizeDelta({0, c.after});
    scroll->ApplyScroll(recorded);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 20 + c.moved);
  }
}

}  // namespace
