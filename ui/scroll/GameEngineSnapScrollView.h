#pragma once
// Turns the ScrollRect on the same object into a paged list. The items are the active children
// of the scroll content, each one page slot wide (or high); a release after a drag glides to
// the nearest page, a quick flick moves by a whole screen (`itemsVisibleAtOnce` items), and
// mapped buttons page or step through the items while the view's object has the UI focus.
//
// Positions are the content's anchored position along the scroll axis, in canvas units. Pages
// count from normalised position 0: the left end of a horizontal list, the bottom end of a
// vertical one (so a vertical list's indicators count from the other side).
//
// Pages are rebuilt after all updates of a frame in which the number of active items, the
// view's size or `autoLayoutChildren` changed (or the view's transform moved); the first
// rebuild jumps to `selectedPage` without gliding. Empty views are valid: no pages, no dots,
// and scrolling requests do nothing. Main thread only.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/ui/EventHandlers.h"

namespace platform {
class GameObject;
class RectTransform;
class ScrollRect;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace platform

namespace kickabout {

class GameEngineScrollIndicators;
class IGameEngineSnapScrollViewSelection;

/// Names shared by the scroll views.
struct GameEngineScrollView {
  /// `Beginning` is page 0, `End` the last page.
  enum class ScrollTo { Beginning = 0, End = 1 };
};

class GameEngineSnapScrollView : public platform::Component,
                                 public platform::IBeginDragHandler,
                                 public platform::IDragHandler,
                                 public platform::IEndDragHandler {
  KB_COMPONENT(GameEngineSnapScrollView, platform::Component)

 public:
  // ---- content fields
  /// Object carrying the component that answers the selected index (for the select buttons).
  platform::Ref<platform::GameObject> selectionInterface;
  /// Items that fit into the view at once; a page slot is the view's size divided by it.
  int itemsVisibleAtOnce = 1;
  /// Items stacked in one page slot (a grid's rows or columns across the scroll axis).
  int itemsPerPage = 1;
  /// Gives every item a layout element of exactly one slot along the scroll axis.
  bool autoLayoutChildren = false;
  /// Quick flicks move by `itemsVisibleAtOnce` pages.
  bool useFastSwipe = true;
  /// Minimum flick distance along the axis, screen pixels.
  int fastSwipeThreshold = 10;
  /// Glide speed factor (per second, with the frame time capped at 1/60 s).
  float lerpSpeed = 15.0f;
  /// The current page; also the start page.
  int selectedPage = 0;
  platform::Ref<GameEngineScrollIndicators> scrollIndicators;
  /// Mapped actions: page back / forward, select previous / next item ("" = off).
  std::string buttonAxisScrollLeft, buttonAxisScrollRight;
  std::string buttonAxisSelectLeft, buttonAxisSelectRight;
  /// Follow the controller focus when it moves onto an item inside the content.
  bool autoscrollToFocusNode = false;
  /// Frames a flick may last at most.
  int fastSwipeTarget = 10;

  /// Raised on every page change with the page and its item (nullptr beyond the items).
  platform::Event<int, platform::Transform*> onPageChange;

  // ---- operations
  void RebuildContent();
  void ScrollTo(int page, bool immediate);
  void ScrollTo(GameEngineScrollView::ScrollTo where, bool immediate);
  void ScrollNext(bool immediate) { ScrollTo(selectedPage + 1, immediate); }
  void ScrollPrev(bool immediate) { ScrollTo(selectedPage - 1, immediate); }
  /// Glide one page on; for buttons wired in content.
  void PageNext() { ScrollNext(false); }
  void PagePrev() { ScrollPrev(false); }
  /// The page whose number is the count of active items before `node`.
  void ScrollToNode(platform::Transform* node, bool immediate);
  void EnsureFirstVisible(platform::Transform* node, bool immediate);
  /// Scrolls just enough (or by a whole page) that `node` is among the visible items.
  void EnsureVisible(platform::Transform* node, bool immediately, bool scrollEntirePage);
  void EnsureVisibleOnSelect(platform::Transform* node) { EnsureVisible(node, false, false); }
  /// The page nearest to the content's position now.
  int CurrentPage() const;
  int GetActiveChildren() const;
  /// The index-th active child of the content; nullptr beyond them.
  platform::Transform* GetActiveChild(int index) const;
  void PageChanged(int page);
  /// A flick towards the end / the beginning (from the page the drag began on).
  void ScrollRight();
  void ScrollLeft();

  platform::RectTransform* content() const;
  platform::ScrollRect* scrollRect() const { return scrollRect_.get(); }
  int pages() const { return pages_; }
  int countItems() const { return countItems_; }
  float itemSize() const { return itemSize_; }
  bool isGliding() const { return lerp_; }
  bool lastReleaseWasFastSwipe() const { return fastSwipe_; }
  bool horizontal() const { return horizontal_; }
  platform::Transform* selectedTransform() const { return selectedTransform_.get(); }
  /// Anchor (content position along the axis) of a page; 0 outside the pages.
  float PageAnchor(int page) const;

  void OnBeginDrag(platform::PointerEventData& e) override;
  void OnDrag(platform::PointerEventData& e) override;
  void OnEndDrag(platform::PointerEventData& e) override;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  static void Describe(platform::TypeBuilder<GameEngineSnapScrollView>& t);

 private:
  void ScrollToIntern(int page, bool immediate);
  void GlideTo(int page);
  void BeginDragStep(const platform::PointerEventData& e);
  float AxisPosition() const;
  platform::Vector2 ViewSize() const;
  platform::RectTransform* viewRect() const;
  IGameEngineSnapScrollViewSelection* selection() const;
  void SelectStep(int direction);

  platform::Ref<platform::ScrollRect> scrollRect_;
  int countItems_ = 0;
  int pages_ = 0;
  float itemSize_ = 0;
  platform::Vector2 cachedScrollRectSize_{-1, -1};
  bool cachedAutoLayoutChildren_ = false;
  bool built_ = false;
  bool lerp_ = false;
  platform::Vector2 lerpTarget_{};
  bool startDrag_ = true;
  platform::Vector2 positionOnDragStart_{};
  int pageOnDragStart_ = 0;
  bool fastSwipeTimer_ = false;
  int fastSwipeCounter_ = 0;
  bool fastSwipe_ = false;
  std::vector<float> pagesAnchorPosition_;
  float contentMinPosition_ = 0, contentMaxPosition_ = 0, contentSize_ = 0;
  bool horizontal_ = true;
  platform::Ref<platform::Transform> selectedTransform_;
  platform::Ref<platform::GameObject> lastSelected_;
};

}  // namespace kickabout
