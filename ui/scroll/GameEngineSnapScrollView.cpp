/*
 * Moves a scroll rectangle's content in steps of one item size and brings it to rest on a page.
 * RebuildContent derives the page count, the ends of the scroll range and one anchor per item; the
 * scroll and drag methods rely on these, so they do nothing useful before the first rebuild. They
 * choose a page and GlideTo stores the target, which LateUpdate approaches frame by frame.
 * PageChanged then tells the listeners and the dots. Horizontal pages count from the left,
 * vertical ones from the bottom.
 */
#include "ui/scroll/GameEngineSnapScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/InterfaceCast.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiMath.h"
#include "ui/scroll/GameEngineScrollIndicators.h"
#include "ui/scroll/IGameEngineSnapScrollViewSelection.h"
#include "ui/scroll/UiSelection.h"

namespace kickabout {

using platform::AxisOf;
using platform::GameObject;
using platform::RectTransform;
using platform::Transform;
using platform::Vector2;

void GameEngineSnapScrollView::Describe(platform::TypeBuilder<GameEngineSnapScrollView>& t) {
  using S = GameEngineSnapScrollView;
  t.Field("selectionInterface", &S::selectionInterface)
      .Field("itemsVisibleAtOnce", &S::itemsVisibleAtOnce, platform::NumberRange::Between(1, 1000))
      .Field("itemsPerPage", &S::itemsPerPage, platform::NumberRange::Between(1, 1000))
      .Field("autoLayoutChildren", &S::autoLayoutChildren)
      .Field("useFastSwipe", &S::useFastSwipe)
      .Field("fastSwipeThreshold", &S::fastSwipeThreshold,
             platform::NumberRange::Between(0, 100000))
      .Field("fastSwipeTarget", &S::fastSwipeTarget, platform::NumberRange::Between(0, 100000))
      .Field("lerpSpeed", &S::lerpSpeed, platform::NumberRange::Between(0, 1000))
      .Field("selectedPage", &S::selectedPage, platform::NumberRange::Between(0, 100000))
      .Field("scrollIndicators", &S::scrollIndicators)
      .Field("buttonAxisScrollLeft", &S::buttonAxisScrollLeft)
      .Field("buttonAxisScrollRight", &S::buttonAxisScrollRight)
      .Field("buttonAxisSelectLeft", &S::buttonAxisSelectLeft)
      .Field("buttonAxisSelectRight", &S::buttonAxisSelectRight)
      .Field("autoscrollToFocusNode", &S::autoscrollToFocusNode)
      .Method("PageNext", &S::PageNext)
      .Method("PagePrev", &S::PagePrev);
}

void GameEngineSnapScrollView::Awake() {
  scrollRect_ = GetComponent<platform::ScrollRect>();
  if (!scrollRect_)
    platform::Log::Warning("GameEngineSnapScrollView: no ScrollRect on " + gameObject().name());
}

RectTransform* GameEngineSnapScrollView::content() const {
  platform::ScrollRect* sr = scrollRect_.get();
  return sr ? sr->content.get() : nullptr;
}

RectTransform* GameEngineSnapScrollView::viewRect() const {
  platform::ScrollRect* sr = scrollRect_.get();
  if (!sr) return nullptr;
  // Without a viewport of its own the scroll rectangle's object serves as the view.
  if (RectTransform* v = sr->viewport.get()) return v;
  return GetComponent<RectTransform>();
}

Vector2 GameEngineSnapScrollView::ViewSize() const {
  RectTransform* v = viewRect();
  return v ? v->rect().size() : Vector2{};
}

float GameEngineSnapScrollView::AxisPosition() const {
  RectTransform* c = content();
  return c ? AxisOf(c->anchoredPosition(), horizontal_ ? 0 : 1) : 0.0f;
}

int GameEngineSnapScrollView::GetActiveChildren() const {
  RectTransform* c = content();
  if (!c) return 0;
  int n = 0;
  for (Transform* child : c->transform().children())
    if (child->gameObject().activeSelf()) ++n;
  return n;
}

Transform* GameEngineSnapScrollView::GetActiveChild(int index) const {
  RectTransform* c = content();
  if (!c || index < 0) return nullptr;
  int n = 0;
  for (Transform* child : c->transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    if (n == index) return child;
    ++n;
  }
  return nullptr;
}

float GameEngineSnapScrollView::PageAnchor(int page) const {
  if (page < 0 || page >= static_cast<int>(pagesAnchorPosition_.size())) return 0.0f;
  return pagesAnchorPosition_[static_cast<size_t>(page)];
}

// Derives all page data anew from the active children and the view's size. Without a scroll
// rectangle or content the counts become 0, which the scrolling methods take as nothing to scroll.
void GameEngineSnapScrollView::RebuildContent() {
  platform::ScrollRect* sr = scrollRect_.get();
  RectTransform* c = content();
  const bool first = !built_;
  built_ = true;
  if (!sr || !c) {
    countItems_ = pages_ = 0;
    pagesAnchorPosition_.clear();
    return;
  }
  horizontal_ = sr->horizontal;
  const int axis = horizontal_ ? 0 : 1;
  const Vector2 view = ViewSize();
  cachedScrollRectSize_ = view;
  cachedAutoLayoutChildren_ = autoLayoutChildren;
  countItems_ = GetActiveChildren();
  // Both counts are raised to at least 1 because they are divisors below.
  const int visible = std::max(1, itemsVisibleAtOnce);
  const int perPage = std::max(1, itemsPerPage);
  // A view 900 wide with 3 items visible gives items of 300.
  itemSize_ = AxisOf(view, axis) / static_cast<float>(visible);

  if (autoLayoutChildren && countItems_ > 0) {
    for (Transform* child : c->transform().children()) {
      if (!child->gameObject().activeSelf()) continue;
      auto* le = child->gameObject().GetComponent<platform::LayoutElement>();
      if (!le) le = child->gameObject().AddComponent<platform::LayoutElement>();
      if (horizontal_) {
        // The cross axis gets a minimum of 0, so the page size dictates the scroll axis alone.
        le->SetMinWidth(itemSize_);
        le->SetMinHeight(0);
      } else {
        le->SetMinHeight(itemSize_);
        le->SetMinWidth(0);
      }
    }
  }

  // Slots along the axis: a grid's last column (or row) counts even when it is not full, so
  // an odd number of tiles in two rows still fits into the content.
  const int slots = (countItems_ + perPage - 1) / perPage;
  // For example, 7 items at 2 per page make 4 slots, and at 300 each the content becomes 1200
  // long.
  c->SetSizeWithCurrentAnchors(
      horizontal_ ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
      itemSize_ * static_cast<float>(slots));

  pagesAnchorPosition_.assign(static_cast<size_t>(countItems_), 0.0f);
  pages_ = 0;
  if (countItems_ == 0) {
    lerp_ = false;
    if (GameEngineScrollIndicators* dots = scrollIndicators.get()) dots->SetPage(0, 0);
    return;
  }
  // With one item visible each item is a page of its own, whatever itemsPerPage says.
  const int columns = visible == 1 ? countItems_ : slots;
  // A page is a possible first slot: 5 slots with 3 visible give 3 pages. Fewer slots than fit
  // still make one page.
  pages_ = std::max(columns - visible + 1, 1);

  // The scroll range: content position at both ends of the axis.
  const Vector2 saved = sr->normalizedPosition();
  // The ends are found by moving the content there and reading its position, which works for
  // whatever anchors and pivot it has.
  sr->SetNormalizedPosition(Vector2{0, 0});
  contentMaxPosition_ = AxisPosition();
  if (horizontal_)
    sr->SetHorizontalNormalizedPosition(1);
  else
    sr->SetVerticalNormalizedPosition(1);
  contentMinPosition_ = AxisPosition();
  // Put back before scrolling, so a glide starts from what the player sees and not from the end
  // just measured.
  sr->SetNormalizedPosition(saved);
  contentSize_ = contentMaxPosition_ - contentMinPosition_;

  // Positions fall as pages rise: from 0 with items of 300 the anchors are 0, -300, -600. With
  // several items visible the last anchors lie past the scroll range, so callers limit the page to
  // pages_ first.
  for (int i = 0; i < countItems_; ++i)
    pagesAnchorPosition_[static_cast<size_t>(i)] =
        contentMaxPosition_ - itemSize_ * static_cast<float>(i);

  selectedPage = std::clamp(selectedPage, 0, pages_ - 1);
  // The first build jumps to the page; later ones glide there from the current position.
  ScrollToIntern(selectedPage, first);
  // The dots are set directly, so the rebuild does not itself raise onPageChange. Vertical pages
  // are mirrored: of 4 pages, page 0 at the bottom lights dot 3.
  if (GameEngineScrollIndicators* dots = scrollIndicators.get())
    dots->SetPage(horizontal_ ? selectedPage : pages_ - selectedPage - 1, pages_);
}

// Moves the content without reporting a page change; that is left to the caller.
void GameEngineSnapScrollView::ScrollToIntern(int page, bool immediate) {
  platform::ScrollRect* sr = scrollRect_.get();
  if (!sr) return;
  if (pages_ <= 0) {
    lerp_ = false;
    if (horizontal_)
      sr->SetHorizontalNormalizedPosition(0);
    else
      sr->SetVerticalNormalizedPosition(0);
    return;
  }
  page = std::clamp(page, 0, pages_ - 1);
  if (immediate) {
    lerp_ = false;
    // Page 2 of 5 lies at 2 / 4 = 0.5. A single page uses 0, which avoids dividing by zero.
    const float n = pages_ < 2 ? 0.0f : static_cast<float>(page) / static_cast<float>(pages_ - 1);
    sr->StopMovement();
    if (horizontal_)
      sr->SetHorizontalNormalizedPosition(n);
    else
      sr->SetVerticalNormalizedPosition(n);
  } else {
    GlideTo(page);
  }
}

void GameEngineSnapScrollView::GlideTo(int page) {
  RectTransform* c = content();
  if (!c || pagesAnchorPosition_.empty()) return;
  page = std::clamp(page, 0, static_cast<int>(pagesAnchorPosition_.size()) - 1);
  // Starting from the current position keeps the cross axis unchanged, so the glide runs along the
  // scroll axis alone.
  lerpTarget_ = c->anchoredPosition();
  AxisOf(lerpTarget_, horizontal_ ? 0 : 1) = pagesAnchorPosition_[static_cast<size_t>(page)];
  lerp_ = true;
  // Speed left over from a drag would otherwise work against the glide.
  if (platform::ScrollRect* sr = scrollRect_.get()) sr->StopMovement();
}

void GameEngineSnapScrollView::ScrollTo(int page, bool immediate) {
  if (pages_ <= 0) return;
  page = std::clamp(page, 0, pages_ - 1);
  ScrollToIntern(page, immediate);
  // Reported at once, even for a glide; LateUpdate reports again when the glide lands.
  PageChanged(page);
}

void GameEngineSnapScrollView::ScrollTo(GameEngineScrollView::ScrollTo where, bool immediate) {
  // With no pages this passes -1, which is harmless because the other overload returns before
  // using it.
  ScrollTo(where == GameEngineScrollView::ScrollTo::Beginning ? 0 : pages_ - 1, immediate);
}

void GameEngineSnapScrollView::PageChanged(int page) {
  // Set before the listeners run, so they read the new page, while selectedTransform_ still holds
  // the previous item until they return.
  selectedPage = page;
  Transform* item = page < countItems_ ? GetActiveChild(page) : nullptr;
  onPageChange.Invoke(selectedPage, item);
  selectedTransform_ = item;
  if (GameEngineScrollIndicators* dots = scrollIndicators.get())
    dots->SetPage(horizontal_ ? selectedPage : pages_ - selectedPage - 1, pages_);
}

int GameEngineSnapScrollView::CurrentPage() const {
  if (itemSize_ <= 0 || pages_ <= 0) return 0;
  // Content pulled past either end counts as being at that end. Otherwise the nearest page wins:
  // 460 along with items of 300 is 1.53, so page 2.
  const float along =
      std::clamp(contentMaxPosition_ - AxisPosition(), 0.0f, std::max(contentSize_, 0.0f));
  const int page = static_cast<int>(std::lround(along / itemSize_));
  return std::clamp(page, 0, pages_ - 1);
}

void GameEngineSnapScrollView::ScrollToNode(Transform* node, bool immediate) {
  RectTransform* c = content();
  if (!node || !c) return;
  // Counts the active children before the node. A node that is not among the children gives the
  // full count, which ScrollTo limits to the last page.
  int before = 0;
  for (Transform* child : c->transform().children()) {
    if (child == node) break;
    if (child->gameObject().activeSelf()) ++before;
  }
  ScrollTo(before, immediate);
}

void GameEngineSnapScrollView::EnsureFirstVisible(Transform* node, bool immediate) {
  if (!node) return;
  const int i = node->GetSiblingIndex();
  ScrollTo(i < itemsVisibleAtOnce ? 0 : i, immediate);
}

void GameEngineSnapScrollView::EnsureVisible(Transform* node, bool immediately,
                                             bool scrollEntirePage) {
  if (!node) return;
  auto* rect = node->gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const int slot = static_cast<int>(itemSize_);
  if (!horizontal_) {
    // A vertical list lays its items out downwards from the top while its pages count from the
    // bottom: page p shows the rows from pages - 1 - p on. Scroll just far enough (or a whole
    // page) that the item's row is among them.
    if (slot == 0 || pages_ <= 0) return;
    // Rows come from the distance below the top: y -250 with slots of 100 is row 2.
    const int row = static_cast<int>(-rect->anchoredPosition().y) / slot;
    const int top = pages_ - 1 - selectedPage;
    int wantedTop = top;
    if (row < top)
      wantedTop = scrollEntirePage ? row - itemsVisibleAtOnce + 1 : row;
    else if (row > top + itemsVisibleAtOnce - 1)
      wantedTop = scrollEntirePage ? row : row - itemsVisibleAtOnce + 1;
    // With 3 visible and 5 pages, page 4 shows rows 0 to 2. Row 4 needs top row 2, which is page 5
    // - 1 - 2 = 2; scrolling a whole page makes row 4 the top, which is page 0.
    if (wantedTop != top) ScrollTo(std::clamp(pages_ - 1 - wantedTop, 0, pages_ - 1), immediately);
    return;
  }
  const int index = slot == 0 ? 0 : static_cast<int>(rect->anchoredPosition().x) / slot;
  // The item is in view on pages first to index. With 3 visible, item 5 shows on pages 3 to 5:
  // from page 1 the view goes to 3, or to 5 for a whole page, and from page 4 it stays.
  const int first = std::max(index - itemsVisibleAtOnce + 1, 0);
  if (selectedPage < first)
    ScrollTo(scrollEntirePage ? index : first, immediately);
  else if (index < selectedPage)
    ScrollTo(scrollEntirePage ? first : index, immediately);
}

void GameEngineSnapScrollView::ScrollRight() {
  if (pages_ <= 0 || pageOnDragStart_ >= pages_ - 1) return;
  // Counts from the page where the drag began, since the drag itself may already have moved the
  // content onto another one. With 3 visible and 6 pages, page 1 leads to 4 and page 4 to 5.
  const int page = std::min(pages_ - 1, pageOnDragStart_ + itemsVisibleAtOnce);
  GlideTo(page);
  PageChanged(page);
}

void GameEngineSnapScrollView::ScrollLeft() {
  if (pages_ <= 0 || pageOnDragStart_ <= 0) return;
  const int page = std::max(0, pageOnDragStart_ - itemsVisibleAtOnce);
  GlideTo(page);
  PageChanged(page);
}

void GameEngineSnapScrollView::BeginDragStep(const platform::PointerEventData& e) {
  // LateUpdate raises this counter once a frame until OnEndDrag reads it.
  fastSwipeCounter_ = 0;
  fastSwipeTimer_ = true;
  positionOnDragStart_ = e.position;
  pageOnDragStart_ = CurrentPage();
}

void GameEngineSnapScrollView::OnBeginDrag(platform::PointerEventData& e) { BeginDragStep(e); }

void GameEngineSnapScrollView::OnDrag(platform::PointerEventData& e) {
  // The player's drag takes over from a glide that is still running.
  lerp_ = false;
  // The first move after an earlier drag's end measures again from its own position, replacing
  // what OnBeginDrag stored.
  if (startDrag_) {
    BeginDragStep(e);
    startDrag_ = false;
  }
}

void GameEngineSnapScrollView::OnEndDrag(platform::PointerEventData& e) {
  startDrag_ = true;
  if (useFastSwipe) {
    fastSwipeTimer_ = false;
    fastSwipe_ = false;
    const float moved = AxisOf(positionOnDragStart_ - e.position, horizontal_ ? 0 : 1);
    // A flick is both short in frames and long in distance; anything else settles on the nearest
    // page below.
    if (fastSwipeCounter_ <= fastSwipeTarget &&
        std::fabs(moved) > static_cast<float>(fastSwipeThreshold)) {
      fastSwipe_ = true;
      // From x 800 to 500 gives 300, a swipe to the left, which brings in the next page.
      if (moved > 0)
        ScrollRight();
      else
        ScrollLeft();
      return;
    }
  }
  if (pages_ > 0) GlideTo(CurrentPage());
}

IGameEngineSnapScrollViewSelection* GameEngineSnapScrollView::selection() const {
  GameObject* go = selectionInterface.get();
  if (!go) return nullptr;
  for (auto& comp : go->components())
    if (auto* s = platform::InterfaceCast<IGameEngineSnapScrollViewSelection>(comp.get())) return s;
  return nullptr;
}

void GameEngineSnapScrollView::SelectStep(int direction) {
  IGameEngineSnapScrollViewSelection* sel = selection();
  RectTransform* c = content();
  if (!sel || !c) return;
  const int i = sel->GameEngineSnapScrollViewGetSelectedIndex(*this);
  // An index of -1 means nothing is selected, so there is nothing to step from.
  if (i == -1) return;
  const int next = i + direction;
  if (next < 0 || next >= c->transform().childCount()) return;
  Transform* child = c->transform().GetChild(next);
  EnsureVisible(child, false, false);
  // Stepping onto a button also submits it, as if the player had confirmed it.
  if (child->gameObject().GetComponent<platform::Button>()) {
    platform::BaseEventData data;
    platform::ExecuteEvents::Execute<platform::ISubmitHandler>(
        &child->gameObject(), [&](platform::ISubmitHandler& h) { h.OnSubmit(data); });
  }
}

void GameEngineSnapScrollView::Update() {
  // The actions count only while this object holds the selection, so other views do not react to
  // the same press.
  if (uiselection::SelectedObject() != &gameObject()) return;
  // Stepping past either end is caught by ScrollTo, which limits the page.
  if (uiselection::ActionDownAnyPlayer(buttonAxisScrollLeft)) ScrollTo(selectedPage - 1, false);
  if (uiselection::ActionDownAnyPlayer(buttonAxisScrollRight)) ScrollTo(selectedPage + 1, false);
  if (uiselection::ActionDownAnyPlayer(buttonAxisSelectRight)) SelectStep(+1);
  if (uiselection::ActionDownAnyPlayer(buttonAxisSelectLeft)) SelectStep(-1);
}

// The rebuild comes first so that the glide and the focus step work with current anchors and
// counts.
void GameEngineSnapScrollView::LateUpdate() {
  // 1. Lazy rebuild.
  RectTransform* view = viewRect();
  const bool moved = view && view->transform().hasChanged;
  if (!built_ || GetActiveChildren() != countItems_ || !(ViewSize() == cachedScrollRectSize_) ||
      autoLayoutChildren != cachedAutoLayoutChildren_ || moved)
    RebuildContent();
  // Cleared after the rebuild, so changes it made to the view's transform do not start another one
  // next frame.
  if (view) view->transform().hasChanged = false;

  // 2. Glide.
  if (lerp_) {
    RectTransform* c = content();
    if (!c) {
      lerp_ = false;
    } else {
      const Vector2 from = c->anchoredPosition();
      const float d0 = Vector2::Distance(from, lerpTarget_);
      // Unscaled time keeps the glide running while the game is paused, and the cap stops a slow
      // frame from making it leap. At speed 10 a step covers at most a sixth of the way: 100 of
      // 600 units.
      const float t = std::min(platform::Time::unscaledDeltaTime(), 1.0f / 60.0f) * lerpSpeed;
      const Vector2 to = Vector2::Lerp(from, lerpTarget_, t);
      const float d1 = Vector2::Distance(to, lerpTarget_);
      if (platform::ScrollRect* sr = scrollRect_.get()) sr->StopMovement();
      // Each step covers a share of the remaining distance, so the last unit is skipped. A step
      // that would lead further away ends the glide too.
      if (d1 < 1.0f || d1 > d0) {
        c->SetAnchoredPosition(lerpTarget_);
        // Cleared before the report, so a listener that starts another glide does not have it
        // cancelled.
        lerp_ = false;
        PageChanged(CurrentPage());
      } else {
        c->SetAnchoredPosition(to);
      }
    }
  }

  // 3. Flick timer, in frames.
  if (fastSwipeTimer_) ++fastSwipeCounter_;

  // 4. Follow the controller focus.
  GameObject* selected = uiselection::SelectedObject();
  // Acts on a change of selection, not every frame, so the player can scroll away from the
  // selected item.
  if (selected != lastSelected_.get()) {
    lastSelected_ = selected;
    RectTransform* c = content();
    if (autoscrollToFocusNode && c && selected && selected != &c->gameObject() &&
        uiselection::IsInside(selected, &c->gameObject())) {
      // The item is the content's child that holds the selection.
      Transform* item = &selected->transform();
      while (item->parent() && item->parent() != &c->transform()) item = item->parent();
      EnsureVisible(item, false, false);
    }
  }
}

}  // namespace kickabout
