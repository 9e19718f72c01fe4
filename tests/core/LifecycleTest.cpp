// Hook order and activation semantics that every game component relies on.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestComponents.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

using namespace platform;
using coretest::Recorder;

namespace coretest {
// The journal is a function-local static, so it is built on first use and one list serves every
// Recorder in the process. It outlives each Runtime, which is why the fixtures clear it in SetUp.
std::vector<std::string>& Recorder::Journal() {
  static std::vector<std::string> j;
  return j;
}
// These strings are the names under which scene content sets the members and under which Invoke
// finds Ping. Renaming one breaks the JSON in the tests that spells it.
void Recorder::Describe(TypeBuilder<Recorder>& t) {
  t.Field("label", &Recorder::label)
      .Field("speed", &Recorder::speed)
      .Field("offset", &Recorder::offset)
      .Field("buddy", &Recorder::buddy)
      .Field("target", &Recorder::target)
      .Field("numbers", &Recorder::numbers)
      .Field("calls", &Recorder::calls)
      .Method("Ping", &Recorder::Ping);
}
}  // namespace coretest

namespace {

// Destroys another object from inside a frame and then looks at it again in the same Update, so
// the test can tell a marked object from one that is gone.
class Killer : public Component {
  KB_COMPONENT(Killer, Component)

 public:
  GameObject* victim = nullptr;
  bool stillThere = false;
  void Update() override {
    Runtime::Current().Destroy(victim);
    // Reading through victim here relies on the destroy being put off to the end of the frame; if
    // it ran at once, this would touch a freed object.
    stillThere = victim->GetComponent<Recorder>() != nullptr;  // marked, not gone
  }
};

// Destroys its own object as soon as it wakes (as the quality removal components do).
class SelfDestroyer : public Component {
  KB_COMPONENT(SelfDestroyer, Component)

 public:
  void Awake() override { Runtime::Current().Destroy(&gameObject()); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entries from an earlier test would otherwise show up in the first Take of this one.
    Recorder::Journal().clear();
    rt.CreateEmptyScene("Test");
  }
  // Returns what was journalled since the last call and empties the list, so each expectation sees
  // just the hooks of the step before it.
  std::vector<std::string> Take() {
    // Plain auto makes a copy here. With auto& the clear below would empty the result as well.
    auto j = Recorder::Journal();
    Recorder::Journal().clear();
    return j;
  }
  // Each RunFrame advances unscaled time by 0.05 s, whatever the real clock says, which makes the
  // number of fixed steps predictable.
  Runtime rt{RuntimeOptions{.fixedFrameTime = 0.05f}};
};

TEST_F(LifecycleTest, FrameOrderAcrossSeveralFixedSteps) {
  auto& go = rt.CreateGameObject("A");
  // AddComponent on an active object runs Awake and OnEnable before it returns, so those two
  // entries carry the default label "r" and later ones carry "a".
  go.AddComponent<Recorder>()->label = "a";  // Awake/OnEnable ran before the label was set
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // 0.05 s frame with a 0.02 s fixed step: two steps this frame (0.04), the rest carried over.
  rt.RunFrame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update",
                                              "a.LateUpdate"}));
  rt.RunFrame();  // 0.01 + 0.05 = 0.06: three steps
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.FixedUpdate", "a.FixedUpdate",
                                              "a.Update", "a.LateUpdate"}));
}

// With a scale of 0 no scaled time builds up, so no fixed step falls due, while Update and
// LateUpdate still run once per frame.
TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsButNotFrames) {
  rt.CreateGameObject("A").AddComponent<Recorder>();
  Time::SetTimeScale(0.0f);
  rt.RunFrame();
  // Drops Awake, OnEnable and Start of the first frame, leaving just the repeating hooks for the
  // second one to show.
  Take();
  rt.RunFrame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.LateUpdate"}));
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
  // The scale is set through a static call and not on rt, so the test puts it back to 1 itself.
  Time::SetTimeScale(1.0f);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
  auto& parent = rt.CreateGameObject("P");
  parent.SetActive(false);
  // The child is active in itself but sits under an inactive parent, so it is not active in the
  // hierarchy and its component is not woken.
  auto& child = rt.CreateGameObject("C", &parent.transform());
  auto* r = child.AddComponent<Recorder>();
  rt.RunFrame();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(r->isAwake());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  // SetActive runs Awake and OnEnable inside the call, before any frame. Start waits for the next
  // frame and comes first in it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  rt.RunFrame();
  EXPECT_EQ(Take().front(), "r.Start");

  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));  // no second Awake
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButGetsNoFrameHooks) {
  auto& go = rt.CreateGameObject("A");
  // The object is switched off first so that the component can be disabled before it wakes. On an
  // active object AddComponent would already have run OnEnable.
  go.SetActive(false);
  auto* r = go.AddComponent<Recorder>();
  r->SetEnabled(false);
  go.SetActive(true);
  // Awake depends on the object being active, OnEnable also on the component being enabled, so
  // just the first of them runs here.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake"}));
  rt.RunFrame();
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  rt.RunFrame();
  auto j = Take();
  // Guards the two index reads below. Further hooks of the same frame may follow, so the exact
  // length is left open.
  ASSERT_GE(j.size(), 2u);
  EXPECT_EQ(j[0], "r.OnEnable");
  EXPECT_EQ(j[1], "r.Start");
}

TEST_F(LifecycleTest, DeferredDestroyRunsAtFrameEndAndClearsReferences) {
  auto& go = rt.CreateGameObject("A");
  auto* r = go.AddComponent<Recorder>();
  // The Refs are taken while the objects live. After the destroy they test false, whereas the raw
  // pointers r and &go would dangle and must not be read.
  Ref<Recorder> ref(r);
  Ref<GameObject> goRef(&go);
  rt.RunFrame();
  Take();

  auto* k = rt.CreateGameObject("K").AddComponent<Killer>();
  // The victim can still be set after AddComponent, because Killer first uses it in Update, which
  // needs a frame.
  k->victim = &go;
  rt.RunFrame();
  EXPECT_TRUE(k->stillThere);
  auto j = Take();
  ASSERT_GE(j.size(), 2u);
  // The victim's ordinary hooks may come earlier in the frame, so only the last two entries are
  // checked: disabling comes before destroying, and both close the frame.
  EXPECT_EQ(j[j.size() - 2], "r.OnDisable");
  EXPECT_EQ(j.back(), "r.OnDestroy");
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_EQ(rt.Find("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenOnce) {
  auto& p = rt.CreateGameObject("P");
  p.AddComponent<Recorder>()->label = "p";
  auto& c = rt.CreateGameObject("C", &p.transform());
  c.AddComponent<Recorder>()->label = "c";
  Take();
  rt.Destroy(&p);  // outside a frame: at once
  auto j = Take();
  // Counting leaves the order of parent and child open and checks that the child is not destroyed
  // a second time by way of its parent.
  EXPECT_EQ(std::count(j.begin(), j.end(), "p.OnDestroy"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "c.OnDestroy"), 1);
  EXPECT_TRUE(rt.activeScene().objects().empty());
}

TEST_F(LifecycleTest, AnObjectDestroyedByItsOwnAwakeWhileLoadingGoesOnceTheLoadIsDone) {
  // Outside a frame a Destroy is carried out at once, but not while the loader still walks the
  // object's components and children: that walk would read freed memory.
  TypeOf<SelfDestroyer>();
  // Content refers to component types by name, so both types are recorded before the document is
  // loaded.
  TypeOf<Recorder>();
  // The Recorder labelled "after" follows SelfDestroyer on the same object and a child hangs below
  // it, so the loader has more to walk once the destroy has been asked for.
  nlohmann::json doc = {
      {"objects",
       nlohmann::json::array(
           {{{"name", "Doomed"},
             {"components", nlohmann::json::array({{{"type", "SelfDestroyer"}},
                                                   {{"type", "Recorder"}, {"label", "after"}}})},
             {"children", nlohmann::json::array(
                              {{{"name", "Child"},
                                {"components", nlohmann::json::array(
                                                   {{{"type", "Recorder"}, {"label", "child"}}})}}})}},
            {{"name", "Kept"},
             {"components", nlohmann::json::array({{{"type", "Recorder"}, {"label", "kept"}}})}}})}};
  // The returned list holds the load errors; an object that removes itself while loading is not
  // one of them.
  EXPECT_TRUE(rt.LoadSceneDocument(doc, "scenes/SelfDestroy.json").empty());
  const auto j = Take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "after.OnDestroy"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "kept.OnDestroy"), 0);
  std::vector<std::string> left;
  for (Recorder* r : rt.FindObjectsOfType<Recorder>()) left.push_back(r->label);
  EXPECT_EQ(left, std::vector<std::string>{"kept"}) << "the doomed object and its child are gone";
}

TEST_F(LifecycleTest, ComponentsWithoutFrameHooksAreNotCalled) {
  auto& go = rt.CreateGameObject("A");
  auto* idle = go.AddComponent<coretest::Idle>();
  rt.RunFrame();  // the first call of each base hook switches it off
  // The mask joins both bits, so the result is 0 only when the Update and the LateUpdate hook are
  // both off.
  EXPECT_EQ(idle->hookBits() & (Component::kHookUpdate | Component::kHookLateUpdate), 0u);
}

TEST_F(LifecycleTest, QuitNotifiesActiveComponentsOnce) {
  rt.CreateGameObject("A").AddComponent<Recorder>();
  // The quit is asked for before Run starts, yet Run still notifies the component and tears it
  // down before it returns 0, so the last entry is OnDestroy.
  rt.RequestQuit();
  EXPECT_EQ(rt.Run(100), 0);
  auto j = Take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "r.Quit"), 1);
  EXPECT_EQ(j.back(), "r.OnDestroy");
  EXPECT_TRUE(rt.isQuitting());
}

// Lookups by type and by name skip inactive objects unless the extra argument is true, so B is
// found only on request.
TEST_F(LifecycleTest, LookupsByTypeNameAndTag) {
  auto& a = rt.CreateGameObject("A");
  a.SetTag("Ball");
  a.AddComponent<Recorder>();
  auto& b = rt.CreateGameObject("B");
  b.AddComponent<Recorder>();
  b.SetActive(false);
  EXPECT_EQ(rt.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(rt.FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(rt.FindWithTag("Ball"), &a);
  EXPECT_EQ(rt.Find("B"), nullptr);
  EXPECT_EQ(rt.Find("B", true), &b);
  auto& c = rt.CreateGameObject("Leaf", &a.transform());
  // A slash in the name steps down the hierarchy: first the object A, then its child Leaf.
  EXPECT_EQ(rt.Find("A/Leaf"), &c);
}

TEST_F(LifecycleTest, TransformHierarchyKeepsWorldPose) {
  auto& p = rt.CreateGameObject("P");
  p.transform().SetPosition({10, 0, 0});
  p.transform().SetRotation(Quaternion::Euler(0, 0, 90));
  auto& c = rt.CreateGameObject("C");
  c.transform().SetPosition({10, 5, 0});
  // Reparenting keeps the world pose, so the local one is worked out anew. The world offset from
  // parent to child is (0, 5, 0); turned back by the parent's 90 degrees about z it becomes (5, 0,
  // 0).
  c.transform().SetParent(&p.transform());
  EXPECT_NEAR(c.transform().position().x, 10, 1e-4);
  EXPECT_NEAR(c.transform().position().y, 5, 1e-4);
  EXPECT_NEAR(c.transform().localPosition().x, 5, 1e-4);  // +y of the world is +x of the parent
  uint64_t v = c.transform().version();
  p.transform().SetPosition({0, 0, 0});
  // Moving the parent raises the child's version too, although the child itself was not touched,
  // so a changed world pose can be noticed from the child alone.
  EXPECT_GT(c.transform().version(), v);
  c.transform().SetAsFirstSibling();
  EXPECT_EQ(c.transform().GetSiblingIndex(), 0);
  p.transform().SetParent(&c.transform());  // refused: would make a cycle
  EXPECT_EQ(p.transform().parent(), nullptr);
}

}  // namespace
