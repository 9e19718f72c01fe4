// Per-frame cost of a 200-element canvas: the canvas update (layout, positions, draw lists)
// and the overlay draw-list build, with and without forced layout.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace platform;

namespace {

// Builds the canvas that the benchmarks below measure: 50 list rows and 50 grid cells, each with
// one image and one label, so 200 graphics in all. The canvas pointer refers to a component inside
// the runtime's scene, so it must not be used after the runtime is gone. Each benchmark makes its
// own instance before its timed loop, which keeps the set-up out of the measured time.
struct Scene200 {
  std::unique_ptr<Runtime> runtime;
  Canvas* canvas = nullptr;
  Scene200() {
    RegisterCoreTypes();
    RegisterUiTypes();
    runtime = std::make_unique<Runtime>(RuntimeOptions{.fixedFrameTime = 0.02f});
    runtime->CreateEmptyScene("Bench");
    Screen::SetSize(1280, 720);
    GameObject& c = runtime->CreateGameObject("Canvas");
    c.AddComponent<RectTransform>();
    canvas = c.AddComponent<Canvas>();
    auto* scaler = c.AddComponent<CanvasScaler>();
    // The reference size is a little smaller than the screen: 1280 / 1136 is about 1.127 and 720 /
    // 640 is 1.125, so the canvas is scaled up by nearly the same factor on either axis.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1136, 640};
    // Makes a child with both anchors and the pivot at (0, 0). As the anchors coincide, the size
    // delta is the full size, and the position is measured from one corner of the parent.
    auto add = [&](const std::string& name, Transform* parent, Vector2 pos, Vector2 size) -> RectTransform& {
      GameObject& go = runtime->CreateGameObject(name, parent);
      RectTransform* rt = go.AddComponent<RectTransform>();
      rt->SetAnchors({0, 0}, {0, 0});
      rt->SetPivot({0, 0});
      rt->SetSizeDelta(size);
      rt->SetAnchoredPosition(pos);
      return *rt;
    };
    // A list of 50 rows (an image and a label each: 100 graphics)...
    RectTransform& list = add("List", &c.transform(), {20, 20}, {400, 600});
    // Fifty rows of preferred height 13 with 49 gaps of 2 ask for 650 + 98 = 748 units, more than
    // the 600 the list has.
    list.gameObject().AddComponent<VerticalLayoutGroup>()->spacing = 2;
    for (int i = 0; i < 50; ++i) {
      RectTransform& row = add("Row" + std::to_string(i), &list.transform(), {0, 0}, {10, 10});
      row.gameObject().AddComponent<LayoutElement>()->preferredHeightValue = 13;
      row.gameObject().AddComponent<Image>()->color = Color::gray();
      RectTransform& label = add("Label", &row.transform(), {4, 0}, {300, 13});
      label.gameObject().AddComponent<Text>()->SetText("Row " + std::to_string(i) + " <b>bold</b>");
    }
    // ...and a grid of 50 buttons with labels (100 more).
    RectTransform& grid = add("Grid", &c.transform(), {450, 20}, {600, 600});
    // Without padding, five cells fit across the 600 units of width (5 * 110 + 4 * 6 = 574, while
    // a sixth would need 690), which gives ten lines of 50 + 6 and a height of 554.
    auto* g = grid.gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {110, 50};
    g->spacing = {6, 6};
    for (int i = 0; i < 50; ++i) {
      RectTransform& cell = add("Cell" + std::to_string(i), &grid.transform(), {0, 0}, {10, 10});
      cell.gameObject().AddComponent<Image>();
      cell.gameObject().AddComponent<Button>();
      RectTransform& label = add("Label", &cell.transform(), {0, 0}, {110, 50});
      Text* t = label.gameObject().AddComponent<Text>();
      t->alignment = TextAnchor::MiddleCenter;
      t->SetText("Level " + std::to_string(i + 1));
    }
    // The first update and overlay build run here so that the first timed iteration does not pay
    // for the initial layout.
    canvas->UpdateCanvas();
    OverlayDrawList warm;
    canvas->BuildOverlay(warm);  // bakes the glyphs once
  }
};

// The steady state: nothing in the scene changes between iterations, so this is the base line for
// the two variants below.
void BM_CanvasFrame(benchmark::State& state) {
  Scene200 s;
  OverlayDrawList list;
  for (auto _ : state) {
    list.Clear();
    s.canvas->BuildOverlay(list);  // update (positions, draw lists) + draw-list build
    benchmark::DoNotOptimize(list.vertices().data());
  }
  // Read after the loop, so both counters describe the last frame built. The graphics counter
  // confirms that the scene really holds the expected 200 items.
  state.counters["graphics"] = static_cast<double>(s.canvas->drawItems().size());
  state.counters["triangles"] = s.canvas->lastDrawTriangles();
}
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMicrosecond);

// The same frame as BM_CanvasFrame, but with the layout marked dirty before each build. The
// difference between the two results is the cost of laying out the list and the grid.
void BM_CanvasFrameWithLayout(benchmark::State& state) {
  Scene200 s;
  OverlayDrawList list;
  for (auto _ : state) {
    s.canvas->MarkLayoutDirty();
    list.Clear();
    s.canvas->BuildOverlay(list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
}
BENCHMARK(BM_CanvasFrameWithLayout)->Unit(benchmark::kMicrosecond);

void BM_CanvasFrameTextChanges(benchmark::State& state) {
  // Every label text changes every frame (a worst case: mesh and layout rebuilds).
  Scene200 s;
  // Looked up once, outside the timing. The pointers stay usable because the loop destroys no
  // objects.
  std::vector<Text*> texts = s.runtime->FindObjectsOfType<Text>();
  OverlayDrawList list;
  int frame = 0;
  for (auto _ : state) {
    // The counter gives every iteration a text that differs from the one before, so no label is
    // ever set to the text it already has. Building the strings is part of the measured time.
    ++frame;
    for (Text* t : texts) t->SetText("Shot " + std::to_string(frame));
    list.Clear();
    s.canvas->BuildOverlay(list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
}
BENCHMARK(BM_CanvasFrameTextChanges)->Unit(benchmark::kMicrosecond);

void BM_EventSystemStep(benchmark::State& state) {
  // One event-system step (canvas look-up and update, a hovering pointer's ray cast) in a scene
  // that also holds `range(0)` objects outside the UI.
  Scene200 s;
  // These objects are created without a parent and without UI components, so they add to the size
  // of the scene but not to the canvas.
  for (int i = 0; i < state.range(0); ++i) s.runtime->CreateGameObject("Prop" + std::to_string(i));
  GameObject& e = s.runtime->CreateGameObject("EventSystem");
  EventSystem* events = e.AddComponent<EventSystem>();
  // With input reading off, the pointer comes from the Inject calls below, which keeps the result
  // independent of the machine's real mouse.
  events->readInput = false;
  // Taken as pixels, (600, 300) is about (533, 266) in canvas units, which lies inside the grid
  // spanning 450 to 1050 and 20 to 620. The press happens once, before the timing; the loop then
  // repeats a move to the same point.
  events->InjectPointerDown(0, {600, 300});
  for (auto _ : state) {
    events->InjectPointerMove(0, {600, 300});
    events->Process();
  }
}
// Comparing 0 with 1000 extra objects shows whether the cost of a step grows with the part of the
// scene that is not UI.
BENCHMARK(BM_EventSystemStep)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
