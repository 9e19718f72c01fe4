/*
 * Builds the world each input test runs in: SetUp fixes the screen, adds an empty scene and starts
 * input, and Frames then steps the runtime so that queued events take effect.
 */
#pragma once
// A deterministic runtime with a headless InputSystem (injection only) for the input tests.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/input/InputStartup.h"
#include "platform/input/InputSystem.h"

namespace platform::testing {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Expected positions depend on this size, for example 25% of 800 = 200.
    Screen::SetSize(800, 600);
    Screen::SetDpi(96.0f);
    runtime.CreateEmptyScene("Test");
    ASSERT_TRUE(StartInput(runtime, UseSdl()));
    input = runtime.GetSubsystem<InputSystem>();
    ASSERT_NE(input, nullptr);
  }
  // Asked by SetUp, which runs after construction, so a derived fixture's override is used.
  virtual bool UseSdl() const { return false; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.RunFrame();
  }

  Runtime runtime{RuntimeOptions{.fixedFrameTime = 0.02f}};
  // Null until SetUp has started input.
  InputSystem* input = nullptr;
};

}  // namespace platform::testing
