/*
 * Gives each physics test a fresh runtime with an empty scene, since the test framework builds a
 * new fixture per test. The constructor registers the physics types before it makes the scene.
 * Ball and Block both go through Make, which places an object and sets its layer before any
 * component is added. Frames then drives the simulation, with each frame advancing game time by
 * kDt. A HookRecorder on an object tallies its collision and trigger callbacks and keeps an
 * ordered text log of enters and exits.
 */
#pragma once
// A runtime with an empty scene and helpers that build bodies and colliders in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using namespace platform;

constexpr float kDt = 0.02f;

/// Counts the hooks its object receives.
class HookRecorder : public Component {
  KB_COMPONENT(HookRecorder, Component)
 public:
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  std::vector<std::string> log;  // "enter Other", ...
  Collision lastEnter;
  std::vector<ContactPoint> lastEnterContacts;
  void OnCollisionEnter(const Collision& c) override {
    ++collisionEnter;
    // Set below is given no contacts, so they are copied here and stay readable after the
    // callback.
    lastEnterContacts = c.contacts();
    lastEnter.Set(c.collider(), c.rigidbody(), c.relativeVelocity());
    log.push_back("enter " + c.collider()->name());
  }
  void OnCollisionStay(const Collision&) override { ++collisionStay; }
  void OnCollisionExit(const Collision& c) override {
    ++collisionExit;
    log.push_back("exit " + c.collider()->name());
  }
  void OnTriggerEnter(Collider& o) override {
    ++triggerEnter;
    // The "t" prefix tells trigger events from collision events in the shared log.
    log.push_back("tenter " + o.name());
  }
  void OnTriggerStay(Collider&) override { ++triggerStay; }
  void OnTriggerExit(Collider& o) override {
    ++triggerExit;
    log.push_back("texit " + o.name());
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() : rt(MakeOptions()) {
    RegisterPhysicsTypes();
    rt.CreateEmptyScene("PhysicsTest");
  }
  static RuntimeOptions MakeOptions() {
    RuntimeOptions o;
    o.fixedFrameTime = kDt;
    return o;
  }

  GameObject& Make(const std::string& name, Vector3 pos, int layer = 0) {
    GameObject& go = rt.CreateGameObject(name);
    go.transform().SetPosition(pos);
    go.SetLayer(layer);
    return go;
  }
  /// A dynamic sphere.
  Rigidbody& Ball(const std::string& name, Vector3 pos, float radius = 0.5f, int layer = 0) {
    GameObject& go = Make(name, pos, layer);
    auto* rb = go.AddComponent<Rigidbody>();
    // Zero drag keeps a ball's spin from decaying on its own, which would slow a rolling ball.
    rb->angularDrag = 0;
    go.AddComponent<SphereCollider>()->SetRadius(radius);
    return *rb;
  }
  /// A static box.
  BoxCollider& Block(const std::string& name, Vector3 pos, Vector3 size, int layer = 0) {
    GameObject& go = Make(name, pos, layer);
    auto* box = go.AddComponent<BoxCollider>();
    box->SetSize(size);
    return *box;
  }
  // At kDt = 0.02, 50 frames are one second of game time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.RunFrame();
  }

  Runtime rt;
};

}  // namespace physics_test
