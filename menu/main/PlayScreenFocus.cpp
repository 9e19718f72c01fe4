/*
 * Gives the play screen's dialog buttons a focus that keys and controllers can move. EquipButtons
 * runs at the start and fits each listed HUD button with its focus parts, keeping the results
 * sorted by rank in one list. Update then filters that list for the buttons on show, hands them to
 * the input service and corrects the selection when it no longer fits. OnDestroy empties the
 * service's list again, because the service can outlive this component.
 */
#include "menu/main/PlayScreenFocus.h"

#include <algorithm>

#include "menu/main/SubmitButtonPress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/hud/HudButton.h"
#include "ui/focus/GameEngineFocusable.h"
#include "ui/input/GameEngineInput.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace kickabout {

namespace {
// The menu's focus frame: four bars 7 units outside the button, in the accent yellow.
constexpr float kFrameMargin = 7.0f;
constexpr float kFrameWidth = 4.0f;
constexpr platform::Color kFrameColor{1.0f, 0.827f, 0.302f, 1.0f};

// Builds the frame as a child of the button, so it moves, stretches and hides with it. It is
// switched off at the end, so a newly equipped button shows no frame.
void AddFrame(platform::GameObject& button) {
  platform::Runtime& rt = platform::Runtime::Current();
  platform::GameObject* frame = &rt.CreateGameObject("Focus", &button.transform());
  auto* rect = frame->AddComponent<platform::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetAnchoredPosition({0, 0});
  // The anchors span the whole button, so the size delta is what the frame has beyond it: 2 * 7 =
  // 14 units on each axis, or 7 per side around a centred pivot.
  rect->SetSizeDelta({2 * kFrameMargin, 2 * kFrameMargin});
  struct Bar {
    const char* name;
    platform::Vector2 amin, amax, pos, size;
  };
  const float w = kFrameWidth;
  // Each bar is stretched along one edge and moved inwards by half its width. The top bar, 4 units
  // high and centred at -2, thus covers the 4 units just below the frame's upper edge.
  const Bar bars[] = {{"Top", {0, 1}, {1, 1}, {0, -w / 2}, {0, w}},
                      {"Bottom", {0, 0}, {1, 0}, {0, w / 2}, {0, w}},
                      {"Left", {0, 0}, {0, 1}, {w / 2, 0}, {w, 0}},
                      {"Right", {1, 0}, {1, 1}, {-w / 2, 0}, {w, 0}}};
  for (const Bar& b : bars) {
    platform::GameObject* go = &rt.CreateGameObject(b.name, &frame->transform());
    auto* r = go->AddComponent<platform::RectTransform>();
    r->SetAnchors(b.amin, b.amax);
    r->SetAnchoredPosition(b.pos);
    r->SetSizeDelta(b.size);
    auto* image = go->AddComponent<platform::Image>();
    image->color = kFrameColor;
    // The bars must not catch pointer hits meant for the button.
    image->raycastTarget = false;
  }
  frame->SetActive(false);
}
}  // namespace

// The position in the list is the rank, not the number itself: 24 has rank 0 and 20 has rank 1. A
// button whose number is missing here is never equipped.
const std::vector<int>& PlayScreenFocus::DialogButtonOrder() {
  // Tutorial OK, next level, final result, to menu, quit, message OK, accept, replay video,
  // balls video, close, restart video, cancel, final close, rate now, later.
  static const std::vector<int> order = {24, 20, 22, 23, 21, 27, 11, 10,
                                         25, 26, 30, 29, 31, 33, 32};
  return order;
}

void PlayScreenFocus::Start() { EquipButtons(); }

void PlayScreenFocus::OnDestroy() {
  // Asking Instantiated first means the list is cleared only while the service exists.
  if (GameEngineInput::Instantiated())
    if (GameEngineInput* input = GameEngineInput::Instance()) input->SetScreenSelectables({});
}

// May be called again: buttons that already have a focusable are skipped, and new ones are sorted
// in among the earlier ones.
void PlayScreenFocus::EquipButtons() {
  const std::vector<int>& order = DialogButtonOrder();
  std::vector<std::pair<size_t, platform::GameObject*>> found;
  for (HudButton* hb : platform::FindObjectsOfType<HudButton>(true)) {
    const auto at = std::find(order.begin(), order.end(), hb->buttonNumber);
    if (at == order.end()) continue;
    platform::GameObject& go = hb->gameObject();
    if (go.GetComponent<GameEngineFocusable>()) continue;  // equipped already
    // A selectable that is already there is kept with its own look; only a missing one is added.
    if (!go.GetComponent<platform::Selectable>()) {
      auto* b = go.AddComponent<platform::Button>();
      b->transition = platform::Selectable::Transition::None;  // the HUD keeps its own look
    }
    if (!go.GetComponent<SubmitButtonPress>()) go.AddComponent<SubmitButtonPress>();
    AddFrame(go);
    auto* f = go.AddComponent<GameEngineFocusable>();
    f->activateFocusObject = true;
    f->highlightText = false;
    f->flashFocusText = f->flashFocusImage = f->flashFocusObject = false;
    found.emplace_back(static_cast<size_t>(at - order.begin()), &go);
  }
  // Stable, so buttons sharing a number keep the order in which they were found.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [rank, go] : found) buttons.emplace_back(go);
  // The new entries were appended at the end, so the whole list is ranked once more. An entry
  // whose object or HudButton is gone gets the end position, 15, and sinks behind all the ranked
  // ones.
  std::stable_sort(buttons.begin(), buttons.end(), [&](const auto& a, const auto& b) {
    auto rankOf = [&](const platform::Ref<platform::GameObject>& g) {
      const HudButton* hb = g ? g->GetComponent<HudButton>() : nullptr;
      const auto at = hb ? std::find(order.begin(), order.end(), hb->buttonNumber) : order.end();
      return at - order.begin();
    };
    return rankOf(a) < rankOf(b);
  });
}

std::vector<platform::Ref<platform::GameObject>> PlayScreenFocus::ShowingButtons() const {
  std::vector<platform::Ref<platform::GameObject>> showing;
  // Testing the whole hierarchy means a button under a hidden panel does not count as showing,
  // even if it is active itself.
  for (const auto& b : buttons)
    if (b && b->activeInHierarchy()) showing.push_back(b);
  return showing;
}

void PlayScreenFocus::Update() {
  GameEngineInput* input = GameEngineInput::Instance();
  if (!input) return;
  // The pause panel (or its settings) in front has its own focus.
  GameEngineMenuManager* manager = GameEngineMenuManager::menuManager();
  // Returns before the list or the selection is touched, so both stay as they were until the panel
  // has closed.
  if (manager && manager->CurrentMenu) return;
  const auto showing = ShowingButtons();
  platform::GameObject* selected = input->selectedObject();
  // The extra test of selected matters when nothing is selected: a null selection would otherwise
  // match an entry whose object is gone.
  const bool ours = std::any_of(buttons.begin(), buttons.end(),
                                [&](const auto& b) { return b.get() == selected && selected; });
  input->SetScreenSelectables(showing);
  if (showing.empty()) {
    // The dialog went: the keys aim again.
    if (ours || (selected && !selected->activeInHierarchy())) input->SelectObject(nullptr);
    return;
  }
  const bool onShowing = std::any_of(showing.begin(), showing.end(),
                                     [&](const auto& b) { return b.get() == selected; });
  // The focus is moved only if it is on none of the showing buttons. Selecting on every frame
  // would throw the player back from a button they had moved to.
  if (!onShowing) (void)input->SelectObject(showing);
}

}  // namespace kickabout
