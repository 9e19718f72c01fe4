#pragma once
// Turns pointer and navigation input into UI events, and holds the current selection. Put one
// on an object of the scene; it works in its Update:
//
//   1. updates every root canvas (layout, positions, draw lists);
//   2. sends UpdateSelected to the selected object (a handler that Use()s the event keeps this
//      frame's navigation keys for itself: step 4 is skipped);
//   3. per pointer (each touch; the mouse acts as finger 0, and as a hovering pointer -1 while
//      no button is down; beside a touch screen the mouse is pointer -1 throughout): ray cast = the topmost graphic with raycastTarget under the pointer
//      (canvases by sort order, then draw order; canvas groups that do not block rays and
//      clipping masks let the ray through), then enter/exit, down, up, click, the drag sequence
//      (initialise at the press, begin once the pointer moved pixelDragThreshold pixels from the
//      press position, drag, end), and scroll;
//   4. navigation from the input-mapping actions (horizontalAxis/verticalAxis as move with key
//      repeat, submitButton, cancelButton), sent to the selected object.
//
// A press on a selectable selects it; a press elsewhere clears the selection. A drag that
// starts takes the click away from a pressed object that is not the drag receiver, so a drag
// longer than the threshold is not a click.
//
// Tests and tools can feed pointers and navigation through the Inject* calls (processed in the
// next Process) and switch off readInput to ignore the devices.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Canvas;
class GameObject;
class Graphic;
template <class T>
class TypeBuilder;

class EventSystem : public Component {
  KB_COMPONENT(EventSystem, Component)

 public:
  int pixelDragThreshold = 10;
  bool sendNavigationEvents = true;
  Ref<GameObject> firstSelectedGameObject;
  std::string horizontalAxis = "UIHorizontal";
  std::string verticalAxis = "UIVertical";
  std::string submitButton = "UISubmit";
  std::string cancelButton = "UICancel";
  /// Moves per second while a direction is held, after repeatDelay seconds.
  float inputActionsPerSecond = 10;
  float repeatDelay = 0.5f;
  /// Read the input system's touches, mouse and mapping (off: injected input only).
  bool readInput = true;

  /// The first event system of the running scenes, or nullptr.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  /// Sends deselect to the old and select to the new object. Ignored (with a warning) when
  /// called from inside a select or deselect handler.
  void SetSelectedGameObject(GameObject* go);
  bool alreadySelecting() const { return selecting_; }

  /// The object of the topmost ray target at a screen point, or nullptr. Uses the canvases as
  /// they were last updated.
  GameObject* RaycastTop(Vector2 screenPoint, Graphic** graphic = nullptr) const;
  /// True when the pointer (any pointer for -2) is over a UI ray target.
  bool IsPointerOverGameObject(int pointerId = -2) const;

  // ---- injection; positions in pixels, origin bottom left
  void InjectPointerDown(int pointerId, Vector2 position);
  void InjectPointerMove(int pointerId, Vector2 position);
  void InjectPointerUp(int pointerId, Vector2 position);
  void InjectScroll(Vector2 position, Vector2 delta);
  void InjectMove(MoveDirection dir);
  void InjectSubmit() { injectedSubmit_ = true; }
  void InjectCancel() { injectedCancel_ = true; }

  /// One step of event processing (Update calls it).
  void Process();

  void Start() override;
  /// Processes unless another event system came first (one pointer must not click twice).
  void Update() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<EventSystem>& t);

 private:
  struct Sample {
    int id;
    Vector2 position;
    bool pressed = false, released = false;
    bool hoverOnly = false;
    bool cancelled = false;  // taken away by the system: released without a click
  };
  struct Injected {
    Vector2 position;
    bool down = false;
    bool pressed = false, released = false;
  };
  void ProcessSteps();
  void CollectCanvases();
  void GatherSamples(std::vector<Sample>& out);
  void ProcessPointer(const Sample& s);
  void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
  void ProcessDrag(PointerEventData& data);
  void ProcessNavigation(bool selectionUsedInput);
  void ReleaseAll();

  Ref<GameObject> selected_;
  bool selecting_ = false;
  std::vector<Canvas*> layers_;  // canvases that take rays, topmost first
  std::map<int, PointerEventData> pointers_;
  std::map<int, std::vector<Ref<GameObject>>> hovered_;
  std::map<int, Injected> injected_;
  std::vector<std::pair<Vector2, Vector2>> injectedScroll_;
  MoveDirection injectedMove_ = MoveDirection::None;
  bool injectedSubmit_ = false, injectedCancel_ = false;
  MoveDirection lastMoveDir_ = MoveDirection::None;
  float nextMoveTime_ = 0;
  int consecutiveMoves_ = 0;
  bool warnedNotCurrent_ = false;
  bool processing_ = false;      // inside Process: pointer state must not be dropped
  bool releasePending_ = false;  // disabled while processing: release at the end
};

}  // namespace platform
