#pragma once
// A headless runtime with fixed frames and an empty scene, with the types of physics, render,
// animation and the character tools recorded.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/AnimTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "util/CharacterToolsTypes.h"

namespace chartools_test {

using namespace platform;

class CharToolsFixture : public ::testing::Test {
 protected:
  CharToolsFixture() : rt(RuntimeOptions{.fixedFrameTime = 0.02f}) {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAnimTypes();
    kickabout::RegisterCharacterToolsTypes();
    rt.CreateEmptyScene("CharToolsTest");
  }

  GameObject& Make(const std::string& name, Transform* parent = nullptr, Vector3 localPosition = {}) {
    GameObject& go = rt.CreateGameObject(name, parent);
    go.transform().SetLocalPosition(localPosition);
    return go;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.RunFrame();
  }

  Runtime rt;
};

}  // namespace chartools_test
