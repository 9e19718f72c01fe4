// Switching a rigged character between animation and ragdoll, and copying it.
#include <array>
#include <nlohmann/json.hpp>
#include <vector>

#include "CharToolsFixture.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "util/GameEngineAnimatedCharacter.h"
#include "util/IGameEngineAnimatedCharacter.h"

namespace chartools_test {

/// Records the ragdoll calls it gets.
class RagdollListener : public Component, public kickabout::IGameEngineAnimatedCharacter {
  KB_COMPONENT(RagdollListener, Component)
 public:
  struct Call {
    Rigidbody* body;
    kickabout::GameEngineAnimatedCharacter* character;
    bool kinematic;
    bool colliderEnabled;
  };
  std::vector<Call> calls;
  // Copies the body's state at the moment of the call, since later changes to the body would
  // otherwise hide in which order the character switched it and reported it. The body needs a
  // Collider on its own object, because the result of GetComponent is dereferenced unchecked.
  void EnableRagdollForBody(Rigidbody& body, kickabout::GameEngineAnimatedCharacter& character) override {
    calls.push_back({&body, &character, body.isKinematic, body.GetComponent<Collider>()->enabled()});
  }
};

namespace {

using kickabout::GameEngineAnimatedCharacter;


// Builds a character with eleven box bodies under one pelvis and activates it, so each test starts
// from a character that has just been created. The tests then switch it or copy it and compare the
// outcome with the pointers kept here.
class AnimatedCharacterTest : public CharToolsFixture {
 protected:
  AnimatedCharacterTest() {
    GameObject& root = Make("Kicker");
    root.SetActive(false);  // fields are set before the character is created
    animator = root.AddComponent<Animator>();
    character = root.AddComponent<GameEngineAnimatedCharacter>();
    GameObject& pelvis = Make("Pelvis", &root.transform(), {0, 1, 0});
    character->bonePelvis = &pelvis.transform();
    character->parentAnimator = animator;
    // This order is the one ragdollBodyParts must have, because the tests compare the two lists
    // index by index. Moving an entry here shifts the expected order with it.
    Ref<Rigidbody>* slots[] = {&character->bodyPelvis,   &character->bodyLeftHips,   &character->bodyLeftKnee,
                               &character->bodyRightHips, &character->bodyRightKnee, &character->bodyLeftArm,
                               &character->bodyLeftElbow, &character->bodyRightArm,  &character->bodyRightElbow,
                               &character->bodyMiddleSpine, &character->bodyHead};
    for (int i = 0; i < 11; ++i) {
      // Part i sits at x = 0.3 * i in the pelvis's space, so the last one is at 3.0. As children
      // of the pelvis, the parts belong to the object that ExpectAnimated wants switched off.
      GameObject& part = Make("Part" + std::to_string(i), &pelvis.transform(), {0.3f * static_cast<float>(i), 0, 0});
      auto* body = part.AddComponent<Rigidbody>();
      part.AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
      *slots[i] = body;
      bodies.push_back(body);
    }
    listener = Make("Listener").AddComponent<RagdollListener>();
    // Activation has to come last, when all references are filled in. The first test reads
    // ragdollBodyParts without running a frame, so the list must be ready once this call returns.
    root.SetActive(true);
  }

  // Holds for a fresh character as well as for one that has come back from ragdoll. The two state
  // flags are separate fields, so both are checked.
  void ExpectAnimated() {
    EXPECT_TRUE(character->isAnimated);
    EXPECT_FALSE(character->isRagdoll);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(character->bonePelvis->gameObject().activeSelf());
    for (Rigidbody* b : bodies) {
      EXPECT_TRUE(b->isKinematic) << b->name();
      EXPECT_FALSE(b->GetComponent<Collider>()->enabled()) << b->name();
      // This matters after a fall, when the bodies have picked up speed. The comparison is exact,
      // so the velocity has to be cleared and not merely reduced.
      EXPECT_EQ(b->velocity(), Vector3::zero()) << b->name();
    }
  }

  Animator* animator = nullptr;
  GameEngineAnimatedCharacter* character = nullptr;
  RagdollListener* listener = nullptr;
  // Index i is the body in slot i of the constructor's list. The pointers do not own the bodies,
  // which live on the scene's objects.
  std::vector<Rigidbody*> bodies;
};

TEST_F(AnimatedCharacterTest, CreationListsTheElevenBodiesInOrderAndAnimates) {
  ASSERT_EQ(character->ragdollBodyParts.size(), 11u);
  for (size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(character->ragdollBodyParts[i].get(), bodies[i]) << i;
  ExpectAnimated();
}

TEST_F(AnimatedCharacterTest, RagdollAndBackFlipEveryBodyAndTellTheDelegateOfEach) {
  // The delegate is set only now, after creation, so the eleven calls counted below come from
  // EnableRagdoll alone.
  character->SetCharacterDelegate(listener);
  character->EnableRagdoll();
  EXPECT_TRUE(character->isRagdoll);
  EXPECT_FALSE(animator->enabled());
  EXPECT_TRUE(character->bonePelvis->gameObject().activeSelf());
  // Asserted, not just expected, because the loop below indexes calls up to 10.
  ASSERT_EQ(listener->calls.size(), 11u);
  for (size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_FALSE(bodies[i]->isKinematic) << i;
    EXPECT_TRUE(bodies[i]->GetComponent<Collider>()->enabled()) << i;
    EXPECT_EQ(listener->calls[i].body, bodies[i]) << i;
    EXPECT_EQ(listener->calls[i].character, character);
    // The body is already dynamic and solid when the delegate hears of it.
    EXPECT_FALSE(listener->calls[i].kinematic);
    EXPECT_TRUE(listener->calls[i].colliderEnabled);
  }

  // Ten frames of 0.02 s make 0.2 s. With gravity near 9.8 a free fall reaches about -1.96 by
  // then, which leaves a wide margin to the -0.5 limit.
  Frames(10);  // the ragdoll falls
  EXPECT_LT(bodies[0]->velocity().y, -0.5f);
  character->EnableAnimation();
  ExpectAnimated();

  // A destroyed delegate is not called any more.
  rt.DestroyImmediate(&listener->gameObject());
  EXPECT_EQ(character->characterDelegate(), nullptr);
  character->EnableRagdoll();
  // One body is enough to show that the switch still works with no delegate left to tell.
  EXPECT_FALSE(bodies[3]->isKinematic);
}

TEST_F(AnimatedCharacterTest, InstantiateCharacterMakesADrivenCopyAsFirstChild) {
  GameObject& holder = Make("Holder");
  // With a child already present, the copy must be moved to the front to be child 0. In an empty
  // holder it would be first wherever it was inserted.
  Make("Existing", &holder.transform());
  GameObject& driverObject = Make("Driver");
  auto* driver = driverObject.AddComponent<Animator>();
  const Vector3 where{3, 0, 1};
  const Quaternion turn = Quaternion::Euler({0, 90, 0});

  // The holder is at the origin and unrotated, so the given pose is the same in its space and in
  // the world.
  GameEngineAnimatedCharacter* copy = character->InstantiateCharacter(&holder.transform(), listener, where, turn, driver);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, character);
  EXPECT_EQ(holder.transform().GetChild(0), &copy->transform());
  EXPECT_EQ(holder.transform().childCount(), 2);
  EXPECT_NEAR(Vector3::Distance(copy->transform().position(), where), 0.0f, 1e-5f);
  EXPECT_NEAR(Quaternion::Angle(copy->transform().rotation(), turn), 0.0f, 1e-3f);
  // The copy must follow the animator passed in, not the one the original uses or a duplicate of
  // it.
  EXPECT_EQ(copy->parentAnimator.get(), driver);
  EXPECT_TRUE(driver->enabled());
  EXPECT_EQ(copy->characterDelegate(), listener);
  EXPECT_EQ(character->characterDelegate(), nullptr);
  // The copy has its own rig, animated from the start.
  ASSERT_EQ(copy->ragdollBodyParts.size(), 11u);
  for (size_t i = 0; i < 11; ++i) {
    Rigidbody* b = copy->ragdollBodyParts[i].get();
    ASSERT_NE(b, nullptr);
    // References inside the copy have to point to its own bodies. If they still led to the
    // original's, switching the copy would drop the original into ragdoll.
    EXPECT_NE(b, bodies[i]);
    EXPECT_TRUE(b->transform().IsChildOf(copy->transform()));
    EXPECT_TRUE(b->isKinematic);
  }
  copy->EnableRagdoll();
  // Exactly one call per body of the copy: creating it in the animated state reports nothing, and
  // the original has no delegate.
  EXPECT_EQ(listener->calls.size(), 11u);
  EXPECT_FALSE(driver->enabled());
  EXPECT_TRUE(bodies[0]->isKinematic);  // the original stays animated
}

using CharacterContent = CharToolsFixture;

// Builds the same rig as the fixture class above, but from JSON, to check that references, plain
// fields and the setup on creation work for loaded content.
TEST_F(CharacterContent, ACharacterLoadsWithItsRigAndAnimates) {
  nlohmann::json parts = nlohmann::json::array();
  // A value starting with "@" refers to an object by its id. The character comes before the pelvis
  // and the parts in the document, so these references point forward and can only be resolved once
  // the children exist.
  nlohmann::json character = {{"type", "GameEngineAnimatedCharacter"}, {"bonePelvis", "@pelvis"},
                              {"parentAnimator", "@kicker"}, {"totalMass", 60.0}, {"avatar", "Kicker"}};
  const char* names[] = {"bodyPelvis",    "bodyLeftHips", "bodyLeftKnee",   "bodyRightHips",   "bodyRightKnee", "bodyLeftArm",
                         "bodyLeftElbow", "bodyRightArm", "bodyRightElbow", "bodyMiddleSpine", "bodyHead"};
  for (int i = 0; i < 11; ++i) {
    const std::string id = "p" + std::to_string(i);
    character[names[i]] = "@" + id;
    // The JSON library turns a braced list into an object when every element is a pair starting
    // with a string, and into an array otherwise. The extra braces around each component keep
    // "components" an array of objects.
    parts.push_back({{"name", id}, {"id", id}, {"position", {0.3 * i, 0, 0}},
                     {"components", {{{"type", "Rigidbody"}}, {{"type", "BoxCollider"}, {"size", {0.2, 0.2, 0.2}}}}}});
  }
  nlohmann::json scene = {
      {"name", "CharacterContent"},
      {"objects",
       {{{"name", "Kicker"},
         {"id", "kicker"},
         {"components", {{{"type", "Animator"}}, character}},
         {"children", {{{"name", "Pelvis"}, {"id", "pelvis"}, {"children", parts}}}}}}}};
  auto errors = rt.LoadSceneDocument(scene, "CharacterContent.json");
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
  auto* loaded = FindObjectOfType<GameEngineAnimatedCharacter>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_FLOAT_EQ(loaded->totalMass, 60.0f);
  EXPECT_EQ(loaded->avatar, "Kicker");
  ASSERT_EQ(loaded->ragdollBodyParts.size(), 11u);
  for (int i = 0; i < 11; ++i) {
    Rigidbody* b = loaded->ragdollBodyParts[static_cast<size_t>(i)].get();
    ASSERT_NE(b, nullptr) << i;
    // The name shows which slot the body came from: names[4] was given "@p4", so entry 4 must be
    // the body on p4.
    EXPECT_EQ(b->name(), "p" + std::to_string(i));
    EXPECT_TRUE(b->isKinematic);
  }
  EXPECT_TRUE(loaded->isAnimated);
  EXPECT_FALSE(loaded->bonePelvis->gameObject().activeSelf());
}

}  // namespace
}  // namespace chartools_test
