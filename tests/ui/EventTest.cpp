// Pointer events, canvas groups, drags, scroll rects, navigation and content wiring.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

using namespace platform;
using uitest::UiWorld;

namespace {

/// Records the drag sequence it receives.
class DragProbe : public Component,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
  KB_COMPONENT(DragProbe, Component)
 public:
  // Calls in the order received. Tests compare the whole vector, so a missing, extra or misplaced
  // call fails.
  std::vector<std::string> log;
  void OnInitializePotentialDrag(PointerEventData&) override { log.push_back("init"); }
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(PointerEventData&) override {
    // A run of drag calls is stored as one entry, because their number depends on how many frames
    // the movement takes.
    if (log.empty() || log.back() != "drag") log.push_back("drag");
  }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

/// Counts cancel events (the back action).
class CancelProbe : public Component, public ICancelHandler {
  KB_COMPONENT(CancelProbe, Component)
 public:
  int cancels = 0;
  void OnCancel(BaseEventData&) override { ++cancels; }
};

/// Target of content-wired calls.
class CallTarget : public Component {
  KB_COMPONENT(CallTarget, Component)
 public:
  int hits = 0;
  std::string last;
  void Hit() { ++hits; }
  void Named(std::string s) { last = s; }
  // Publishes the two methods under the strings that the JSON in the content test uses; renaming
  // one here means changing it there too.
  static void Describe(TypeBuilder<CallTarget>& t) { t.Method("Hit", &CallTarget::Hit).Method("Named", &CallTarget::Named); }
};

// The Image comes with the button because rays hit graphics: without one a click would find
// nothing here.
Button& MakeButton(UiWorld& w, const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  RectTransform& rt = w.AddAt(name, parent, pos, size);
  rt.gameObject().AddComponent<Image>();
  return *rt.gameObject().AddComponent<Button>();
}

// The first two flags go on the panel's group; the third adds a second group between panel and
// button. expectBackgroundHit says whether the ray falls through to the image behind.
struct GroupCase {
  const char* name;
  bool interactable, blocksRaycasts, childIgnoresParents;
  bool expectClick, expectBackgroundHit;
};

// Separates two ways of losing a click. A group that is not interactable still stops the ray, so
// neither the button nor the background gets it. A group that does not block lets the ray through
// to the background, although the button itself stays interactable. Each case builds a new world,
// so no state carries over.
TEST(UiEventSystemTest, CanvasGroupsDecideWhetherClicksReachAButton) {
  const GroupCase cases[] = {
      {"plain group", true, true, false, true, false},
      {"not interactable", false, true, false, false, false},
      {"not blocking", true, false, false, false, true},
      {"child ignores a closed parent", false, false, true, true, false},
  };
  for (const GroupCase& c : cases) {
    UiWorld w;
    RectTransform& bg = w.AddAt("Background", nullptr, {0, 0}, {800, 600});
    bg.gameObject().AddComponent<Image>();
    RectTransform& panel = w.AddAt("Panel", nullptr, {0, 0}, {400, 400});
    auto* group = panel.gameObject().AddComponent<CanvasGroup>();
    group->interactable = c.interactable;
    group->blocksRaycasts = c.blocksRaycasts;
    RectTransform& inner = w.AddAt("Inner", &panel.transform(), {0, 0}, {400, 400});
    // This group's other flags keep their defaults, and these must let clicks through for the last
    // case to pass.
    if (c.childIgnoresParents) inner.gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    Button& b = MakeButton(w, "Button", &inner.transform(), {100, 100}, {100, 50});
    int clicks = 0;
    b.onClick.Add([&] { ++clicks; });
    w.Frame();
    // The centre of the button, which covers 100 to 200 across and 100 to 150 up.
    w.Click(0, {150, 125});
    EXPECT_EQ(clicks, c.expectClick ? 1 : 0) << c.name;
    GameObject* hit = w.events().RaycastTop({150, 125});
    EXPECT_EQ(hit == &bg.gameObject(), c.expectBackgroundHit) << c.name;
    // Raycast blocking plays no part here: in the third case the button reports interactable
    // although no click can reach it.
    EXPECT_EQ(b.IsInteractable(), c.interactable || c.childIgnoresParents) << c.name;
  }
}

// The probe points are chosen by overlap. At 20,20 Cover lies over Under; 45,45 is just past
// Cover's 40 px edge and still short of Over, which starts at 50; at 150,150 Under, Over and Ghost
// all overlap; 500,500 is outside everything until the nested canvas is added.
TEST(UiEventSystemTest, TopmostGraphicAndSortOrderWin) {
  UiWorld w;
  Button& under = MakeButton(w, "Under", nullptr, {0, 0}, {200, 200});
  Button& over = MakeButton(w, "Over", nullptr, {50, 50}, {200, 200});
  // A second canvas drawn on top of the first takes the ray where it covers.
  GameObject& top = w.runtime().CreateGameObject("TopCanvas");
  top.AddComponent<RectTransform>();
  top.AddComponent<Canvas>()->sortingOrder = 5;
  RectTransform& cover = w.AddAt("Cover", &top.transform(), {0, 0}, {40, 40});
  cover.gameObject().AddComponent<Image>()->raycastTarget = true;
  RectTransform& ghost = w.AddAt("Ghost", &top.transform(), {100, 100}, {300, 300});
  // Ghost is on the higher canvas and covers 150,150, so Over can win there only if graphics that
  // are no raycast target are skipped.
  ghost.gameObject().AddComponent<Image>()->raycastTarget = false;
  w.Frame();
  EXPECT_EQ(w.events().RaycastTop({20, 20}), &cover.gameObject());
  EXPECT_EQ(w.events().RaycastTop({45, 45}), &under.gameObject());
  EXPECT_EQ(w.events().RaycastTop({150, 150}), &over.gameObject());  // later sibling on top
  EXPECT_EQ(w.events().RaycastTop({500, 500}), nullptr);

  // A nested canvas with its own sort order leaves its parent's layer: below it at -1, above
  // everything at 10.
  RectTransform& nested = w.AddAt("Nested", nullptr, {0, 0}, {800, 600});
  Canvas* layer = nested.gameObject().AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = -1;
  RectTransform& sheet = w.AddAt("Sheet", &nested.transform(), {0, 0}, {800, 600});
  sheet.gameObject().AddComponent<Image>();
  w.Frame();
  EXPECT_EQ(w.events().RaycastTop({150, 150}), &over.gameObject());
  // This point was empty before, so the sheet is found even on the lowest layer, while Over still
  // hides it at 150,150.
  EXPECT_EQ(w.events().RaycastTop({500, 500}), &sheet.gameObject());
  // The sheet must be in the nested canvas's draw list and absent from the parent's, or it would
  // be drawn in both layers.
  EXPECT_EQ(layer->drawItems().size(), 1u);
  for (const Canvas::DrawItem& item : w.canvas().drawItems()) EXPECT_NE(item.graphic->name(), "Sheet");
  layer->sortingOrder = 10;
  // The frame lets the changed sorting order take effect before the next rays are cast.
  w.Frame();
  EXPECT_EQ(w.events().RaycastTop({150, 150}), &sheet.gameObject());
  EXPECT_EQ(w.events().RaycastTop({20, 20}), &sheet.gameObject());  // above the order-5 canvas too
}

struct DragCase {
  float distance;
  bool expectClick;
};

// The drag handler sits on the parent and the press lands on the button, so this also checks that
// drag events climb to the nearest handler. Even the longest drag ends at y 130, well inside the
// button's 50 to 250, so the click is lost to the drag and not to leaving the button.
TEST(UiEventSystemTest, DragShorterThanThresholdIsAClickLongerIsADrag) {
  for (DragCase c : {DragCase{5, true}, DragCase{9, true}, DragCase{30, false}}) {
    UiWorld w;
    w.events().pixelDragThreshold = 10;
    RectTransform& view = w.AddAt("View", nullptr, {0, 0}, {300, 300});
    view.gameObject().AddComponent<Image>();
    auto* probe = view.gameObject().AddComponent<DragProbe>();
    Button& b = MakeButton(w, "Button", &view.transform(), {50, 50}, {200, 200});
    int clicks = 0;
    b.onClick.Add([&] { ++clicks; });
    w.Frame();
    w.Drag(0, {100, 100}, {100, 100 + c.distance}, 4);
    EXPECT_EQ(clicks, c.expectClick ? 1 : 0) << c.distance;
    // The potential-drag call comes with the press, so it is logged even when the pointer never
    // passes the threshold.
    std::vector<std::string> expected = c.expectClick ? std::vector<std::string>{"init"}
                                                      : std::vector<std::string>{"init", "begin", "drag", "end"};
    EXPECT_EQ(probe->log, expected) << c.distance;
  }
}

// Hover and selection are tracked apart. Moving the held pointer from A to B moves the hover, but
// the selection stays with A, where the press began, and releasing over B does not select B.
TEST(UiEventSystemTest, EnterExitAndSelectionFollowThePointer) {
  UiWorld w;
  Button& a = MakeButton(w, "A", nullptr, {0, 0}, {100, 100});
  Button& b = MakeButton(w, "B", nullptr, {200, 0}, {100, 100});
  w.Frame();
  w.events().InjectPointerDown(0, {50, 50});
  w.Frame();
  EXPECT_TRUE(a.isPointerInside());
  EXPECT_TRUE(a.isPointerDown());
  // A is both selected and held at this point; Pressed takes precedence over Selected.
  EXPECT_EQ(a.currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(w.events().currentSelectedGameObject(), &a.gameObject());
  w.events().InjectPointerMove(0, {250, 50});
  w.Frame();
  EXPECT_FALSE(a.isPointerInside());
  EXPECT_TRUE(b.isPointerInside());
  w.events().InjectPointerUp(0, {250, 50});
  w.Frame();
  // The release position is still over B, but the hover ends with the pointer because this one
  // exists just while it is down.
  EXPECT_FALSE(b.isPointerInside());
  EXPECT_EQ(a.currentSelectionState(), Selectable::SelectionState::Selected);
  // A press on empty space clears the selection.
  w.Click(0, {600, 500});
  EXPECT_EQ(w.events().currentSelectedGameObject(), nullptr);
  EXPECT_EQ(a.currentSelectionState(), Selectable::SelectionState::Normal);
}

// Borrowed pointers to objects in the UiWorld passed to MakeList; do not use them after that world
// is gone.
struct ScrollSetup {
  RectTransform* view;
  RectTransform* content;
  ScrollRect* scroll;
};

// Builds a 200 px high view over 600 px of content. The content hangs from the view's top edge by
// its own top, so an anchored y of 0 shows the start of the list and 600 - 200 = 400 shows its
// end. The tests below rely on these numbers.
ScrollSetup MakeList(UiWorld& w, ScrollRect::MovementType type) {
  RectTransform& view = w.AddAt("View", nullptr, {100, 100}, {200, 200});
  view.gameObject().AddComponent<Image>();
  view.gameObject().AddComponent<RectMask2D>();
  RectTransform& content = w.Add("Content", &view.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600});
  auto* scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll->content = &content;
  scroll->horizontal = false;
  scroll->movementType = type;
  return {&view, &content, scroll};
}

TEST(UiScrollRectTest, ElasticContentReturnsInsideItsBounds) {
  UiWorld w;
  ScrollSetup s = MakeList(w, ScrollRect::MovementType::Elastic);
  w.Frame();
  EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // top of the list shows
  // Pull the top of the list 100 px down: rubber band resistance moves it less.
  w.events().InjectPointerDown(0, {200, 200});
  w.Frame();
  // The pointer goes from y 200 to 100 in steps of 20, a frame each. Content that followed it
  // fully would reach -100, so a value strictly between -100 and -5 shows that it moved, but with
  // resistance.
  for (int i = 1; i <= 5; ++i) {
    w.events().InjectPointerMove(0, {200, 200.0f - 20.0f * i});
    w.Frame();
  }
  float pulled = s.content->anchoredPosition().y;
  EXPECT_LT(pulled, -5.0f);
  EXPECT_GT(pulled, -100.0f);
  w.events().InjectPointerUp(0, {200, 100});
  w.Frame();
  // Gives the spring time to bring the content back to the top edge; the flick below starts from
  // that rest position.
  w.Frame(60);
  EXPECT_NEAR(s.content->anchoredPosition().y, 0.0f, 0.5f);
  EXPECT_NEAR(s.scroll->velocity().y, 0.0f, 1e-3f);

  // A flick upwards keeps moving after the release and stops within the content's range.
  w.Drag(0, {200, 100}, {200, 250}, 3);
  float atRelease = s.content->anchoredPosition().y;
  // No pointer is down any more, so further movement in these frames comes from the velocity kept
  // at release.
  w.Frame(5);
  EXPECT_GT(s.content->anchoredPosition().y, atRelease);
  w.Frame(200);
  EXPECT_GE(s.content->anchoredPosition().y, -0.5f);
  EXPECT_LE(s.content->anchoredPosition().y, 400.5f);
  // Compared exactly: the motion must end at zero and not just become very small, otherwise the
  // list would never come to rest.
  EXPECT_EQ(s.scroll->velocity().y, 0.0f);
}

// Checks both directions of the mapping between offset and normalized position, which runs from 1
// at the top to 0 at the bottom. With a range of 400, a position of 0.25 gives (1 - 0.25) * 400 =
// 300. The values are read back without a frame in between, so the setter has to move the content
// at once.
TEST(UiScrollRectTest, ClampedNeverLeavesAndNormalizedPositionRoundTrips) {
  UiWorld w;
  ScrollSetup s = MakeList(w, ScrollRect::MovementType::Clamped);
  w.Frame();
  w.Drag(0, {200, 250}, {200, 120}, 4);  // pull down past the top
  EXPECT_NEAR(s.content->anchoredPosition().y, 0.0f, 0.01f);
  s.scroll->SetVerticalNormalizedPosition(0.0f);  // bottom of the list
  EXPECT_NEAR(s.content->anchoredPosition().y, 400.0f, 0.01f);
  s.scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(s.content->anchoredPosition().y, 300.0f, 0.01f);
  EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
  // Clipping: the list's items outside the view take no rays.
  RectTransform& item = w.Add("Item", &s.content->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -480}, {0, 50});
  item.gameObject().AddComponent<Image>();
  w.Frame();
  // The content is scrolled by 300, so its top is at y 300 + 300 = 600. The item starts 480 below
  // that and spans y 70 to 120, while the view ends at 100. The ray at 71 therefore hits the
  // clipped part and the ray at 101 the visible part.
  Rect r = item.worldRect();
  EXPECT_LT(r.yMin(), 100.0f);  // partly below the view
  EXPECT_EQ(w.events().RaycastTop({200, r.yMin() + 1}), nullptr);
  EXPECT_EQ(w.events().RaycastTop({200, 101}), &item.gameObject());
}

// A, B and C stand in a row with D below B. A has explicit links that skip B, and its unset
// directions lead nowhere. B and C keep the default mode, which searches by position, and D
// searches just up and down.
TEST(UiNavigationTest, ExplicitAndAutomaticTargets) {
  UiWorld w;
  Button& a = MakeButton(w, "A", nullptr, {0, 300}, {100, 50});
  Button& b = MakeButton(w, "B", nullptr, {200, 300}, {100, 50});
  Button& c = MakeButton(w, "C", nullptr, {400, 300}, {100, 50});
  Button& d = MakeButton(w, "D", nullptr, {200, 100}, {100, 50});
  a.navigation.mode = Navigation::Mode::Explicit;
  a.navigation.selectOnRight = &c;
  a.navigation.selectOnDown = &d;
  d.navigation.mode = Navigation::Mode::Vertical;
  w.Frame();
  EXPECT_EQ(a.FindSelectableOnRight(), &c);
  EXPECT_EQ(a.FindSelectableOnUp(), nullptr);
  EXPECT_EQ(c.FindSelectableOnLeft(), &b);  // nearest in the direction
  EXPECT_EQ(b.FindSelectableOnDown(), &d);
  EXPECT_EQ(d.FindSelectableOnLeft(), nullptr);  // vertical only
  // B stays disabled for the rest of the test, so the move to the left from C below ends on A.
  b.SetInteractable(false);
  EXPECT_EQ(c.FindSelectableOnLeft(), &a);  // skips what cannot be selected

  struct Step {
    MoveDirection dir;
    Button* expected;
  };
  w.events().SetSelectedGameObject(&a.gameObject());
  // Each step starts where the one before ended: Up has no target and stays on A, Right goes to C,
  // Left returns to A and Down reaches D. The submit and cancel checks that follow need D to be
  // selected.
  for (Step s : {Step{MoveDirection::Up, &a}, Step{MoveDirection::Right, &c}, Step{MoveDirection::Left, &a},
                 Step{MoveDirection::Down, &d}}) {
    w.events().InjectMove(s.dir);
    w.Frame();
    EXPECT_EQ(w.events().currentSelectedGameObject(), &s.expected->gameObject());
  }
  int clicks = 0;
  d.onClick.Add([&] { ++clicks; });
  w.events().InjectSubmit();
  w.Frame();
  EXPECT_EQ(clicks, 1);
  // Cancel is delivered to the selected object, so the probe has to sit on D.
  auto* probe = d.gameObject().AddComponent<CancelProbe>();
  w.events().InjectCancel();
  w.Frame();
  EXPECT_EQ(probe->cancels, 1);
  // With navigation events off, nothing moves or submits.
  w.events().sendNavigationEvents = false;
  w.events().InjectMove(MoveDirection::Up);
  w.events().InjectSubmit();
  w.Frame();
  EXPECT_EQ(w.events().currentSelectedGameObject(), &d.gameObject());
  EXPECT_EQ(clicks, 1);
}

// Loads a scene whose events are wired by name. A target such as @target refers to an object's id,
// not its name. Button and toggle both call Hit on the same object, so its counter goes from 1
// after the button to 2 after the toggle.
TEST(UiContentTest, ButtonsAndTogglesCallMethodsNamedInContent) {
  // Makes the type known before the document below names it; it is local to this test file.
  TypeOf<CallTarget>();
  UiWorld w;
  nlohmann::json doc = nlohmann::json::parse(R"({
    "name": "Wired",
    "objects": [
      {"name": "Target", "id": "target", "components": [{"type": "CallTarget"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 1}],
       "children": [
        {"name": "Go", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "anchoredPosition": [10, 10], "sizeDelta": [100, 40]},
          {"type": "Image", "color": "#ff8800"},
          {"type": "Button", "navigation": {"mode": "Explicit"},
           "onClick": [{"target": "@target", "method": "Hit"},
                       {"target": "@target", "method": "Named", "argumentType": "string", "stringArgument": "go"}]}]},
        {"name": "Check", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "anchoredPosition": [200, 10], "sizeDelta": [40, 40]},
          {"type": "Image"},
          {"type": "Toggle", "isOn": false, "onValueChanged": [{"target": "@target", "method": "Hit"}]}]}
      ]}
    ]})");
  std::vector<std::string> errors = w.runtime().LoadSceneDocument(doc, "Wired.json");
  // The message is evaluated only when the assertion fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(errors.empty()) << errors.front();
  GameObject* target = w.runtime().Find("Target");
  ASSERT_NE(target, nullptr);
  auto* t = target->GetComponent<CallTarget>();
  auto* toggle = FindObjectOfType<Toggle>();
  ASSERT_NE(toggle, nullptr);
  w.Frame();
  w.Click(0, {50, 30});
  EXPECT_EQ(t->hits, 1);
  // One click runs both entries of the onClick list, the second with the string argument given in
  // the content.
  EXPECT_EQ(t->last, "go");
  EXPECT_FALSE(toggle->isOn());
  bool reported = false;
  // A listener added in code works beside the one from the content: this one receives the new
  // value, while Hit is called without it.
  toggle->onValueChanged.Add([&](bool on) { reported = on; });
  w.Click(0, {220, 30});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(reported);
  EXPECT_EQ(t->hits, 2);
}

}  // namespace

namespace {

// Goes through the whole input path: devices are injected into the InputSystem and the event
// system reads them from there. Each change is followed by a frame so that it is seen before the
// next one; a press and release within one frame would test something else.
TEST(UiEventSystemTest, ReadsTouchesMouseAndMappedKeysFromTheInputSystem) {
  UiWorld w;
  InputSystem& input = w.runtime().AddSubsystem(std::make_unique<InputSystem>(false));
  w.events().readInput = true;
  Button& left = MakeButton(w, "Left", nullptr, {100, 100}, {100, 50});
  Button& right = MakeButton(w, "Right", nullptr, {300, 100}, {100, 50});
  int leftClicks = 0, rightClicks = 0;
  left.onClick.Add([&] { ++leftClicks; });
  right.onClick.Add([&] { ++rightClicks; });
  w.Frame();

  // A finger tap on the left button.
  input.InjectTouchBegin(3, {150, 125});
  w.Frame();
  input.InjectTouchEnd(3, {150, 125});
  w.Frame();
  EXPECT_EQ(leftClicks, 1);
  EXPECT_EQ(w.events().currentSelectedGameObject(), &left.gameObject());

  // A touch the system takes away is no click.
  input.InjectTouchBegin(1, {350, 125});
  w.Frame();
  input.InjectTouchCancel(1);
  w.Frame();
  EXPECT_EQ(rightClicks, 0);
  // The press on the right button may have moved the selection there, so it is set back: the arrow
  // key must start from the left button.
  w.events().SetSelectedGameObject(&left.gameObject());

  // The arrow key moves the selection through the mapping's UIHorizontal; Return submits.
  input.InjectKeyDown(Key::RightArrow);
  w.Frame();
  input.InjectKeyUp(Key::RightArrow);
  w.Frame();
  EXPECT_EQ(w.events().currentSelectedGameObject(), &right.gameObject());
  input.InjectKeyDown(Key::Return);
  w.Frame();
  input.InjectKeyUp(Key::Return);
  w.Frame();
  // The cancelled touch did not count, so this single click comes from the Return key.
  EXPECT_EQ(rightClicks, 1);

  // The mouse hovers without a button down.
  input.InjectMouseMove({150, 120});
  w.Frame();
  EXPECT_TRUE(left.isPointerInside());
  input.InjectMouseMove({600, 500});
  w.Frame();
  EXPECT_FALSE(left.isPointerInside());

  // Beside a touch screen the mouse clicks as a pointer of its own.
  input.SetMouseSimulatesTouch(false);
  input.InjectMouseMove({150, 120});
  w.Frame();
  input.InjectMouseButton(0, true);
  w.Frame();
  input.InjectMouseButton(0, false);
  w.Frame();
  // The earlier finger tap was the first click; the mouse adds the second through the same
  // handler.
  EXPECT_EQ(leftClicks, 2);
}

}  // namespace

namespace {

// While the field has focus, keys must edit text and not move the selection. Key presses and typed
// text are injected separately because they arrive by different routes: the key feeds the
// navigation mapping, the text feeds the field.
TEST(UiEventSystemTest, FocusedTextFieldKeepsTheKeysFromNavigation) {
  UiWorld w;
  InputSystem& input = w.runtime().AddSubsystem(std::make_unique<InputSystem>(false));
  w.events().readInput = true;
  RectTransform& rt = w.AddAt("Field", nullptr, {100, 100}, {200, 40});
  rt.gameObject().AddComponent<Image>();
  RectTransform& label = w.AddAt("Text", &rt.transform(), {0, 0}, {200, 40});
  auto* field = rt.gameObject().AddComponent<InputField>();
  field->textComponent = label.gameObject().AddComponent<Text>();
  // Gives navigation a target to the right of the field. Without it the selection would stay put
  // in any case, and the check while typing would prove nothing.
  Button& other = MakeButton(w, "Other", nullptr, {400, 100}, {100, 40});
  (void)other;
  int ended = 0;
  field->onEndEdit.Add([&](const std::string&) { ++ended; });
  w.Frame();
  w.Click(0, {150, 120});
  ASSERT_TRUE(field->isFocused());
  // "d" is also bound to UIHorizontal: while typing it is a letter, not a move.
  input.InjectKeyDown(Key::D);
  input.InjectText("d");
  w.Frame();
  input.InjectKeyUp(Key::D);
  input.InjectText("x");
  w.Frame();
  // A single d shows that the key press itself adds no letter; just the injected text does.
  EXPECT_EQ(field->text(), "dx");
  EXPECT_EQ(w.events().currentSelectedGameObject(), &rt.gameObject());
  // Backspace is sent as a key without text and removes the last letter, leaving "d".
  input.InjectKeyDown(Key::Backspace);
  w.Frame();
  input.InjectKeyUp(Key::Backspace);
  w.Frame();
  EXPECT_EQ(field->text(), "d");
  // Return ends editing once and does not start it again in the same frame.
  input.InjectKeyDown(Key::Return);
  w.Frame();
  input.InjectKeyUp(Key::Return);
  w.Frame();
  EXPECT_FALSE(field->isFocused());
  // Return is also the submit key and the field is still selected, so a submit passed on to it
  // could open it for editing again.
  EXPECT_EQ(ended, 1);
  // Unfocused, the arrows navigate again.
  input.InjectKeyDown(Key::RightArrow);
  w.Frame();
  EXPECT_EQ(w.events().currentSelectedGameObject(), &other.gameObject());
}

// The panel is the screen size less 100 each way, and its child takes half the panel's width. At a
// screen width of 1000 that gives (1000 - 100) / 2 = 450. The listeners are attached before the
// first frame so that a wrong event for the initial size would be counted.
TEST(UiRectTransformEventsTest, DimensionsChangedAfterTheCanvasPass) {
  UiWorld w;
  RectTransform& panel = w.Add("Panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100});
  RectTransform& half = w.Add("Half", &panel.transform(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  int panelEvents = 0, halfEvents = 0;
  panel.dimensionsChanged.Add([&] { ++panelEvents; });
  half.dimensionsChanged.Add([&] { ++halfEvents; });
  w.Frame();
  EXPECT_EQ(panelEvents + halfEvents, 0);  // first sizes are not changes
  Screen::SetSize(1000, 600);  // the stretched panel and its stretched child grow
  w.Frame();
  EXPECT_EQ(panelEvents, 1);
  EXPECT_EQ(halfEvents, 1);
  w.Frame();
  // A frame without a size change raises no further event.
  EXPECT_EQ(panelEvents, 1);
  EXPECT_NEAR(half.rect().width, 450, 0.01f);
}

}  // namespace

namespace {

// Click handlers here change what the event system is working on while it is still delivering the
// click: one destroys its own button, the other deactivates the object that holds the event
// system. Delivery has to survive both, and a later activation has to start without the pointers
// held before.
TEST(UiEventSystemTest, HandlersMaySwitchTheEventSystemOffOrDestroyObjects) {
  UiWorld w;
  Button& quit = MakeButton(w, "Quit", nullptr, {0, 0}, {100, 100});
  Button& gone = MakeButton(w, "Gone", nullptr, {200, 0}, {100, 100});
  RectTransform& hover = w.AddAt("Hover", nullptr, {400, 0}, {100, 100});
  hover.gameObject().AddComponent<Image>();
  gone.onClick.Add([&] { w.runtime().Destroy(&gone.gameObject()); });
  quit.onClick.Add([&] { w.events().gameObject().SetActive(false); });
  w.Frame();
  // Gone is destroyed by its own handler during this click, so the reference to it must not be
  // used afterwards.
  w.Click(0, {250, 50});
  EXPECT_EQ(w.runtime().Find("Gone"), nullptr);
  w.events().InjectPointerDown(1, {450, 50});  // a second pointer is down when we switch off
  w.Click(0, {50, 50});
  EXPECT_FALSE(w.events().isActiveAndEnabled());
  w.Frame(2);
  w.events().gameObject().SetActive(true);
  w.Click(0, {50, 50});  // works again, and the old pointer state is gone
  // The event system was active just before the click, so being off again proves that Quit
  // received it.
  EXPECT_FALSE(w.events().isActiveAndEnabled());
}

}  // namespace
