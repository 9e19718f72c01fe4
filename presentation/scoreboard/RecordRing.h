#pragma once
// A gold ring drawn round the new-record badge of the end-of-course dialog: an arc band that
// sweeps round once in SWEEP_TIME seconds when the badge appears, then keeps turning slowly.
// Made by PanelEndGame under the badge; its rectangle is the ring's outer square.
#include "ui/shapes/GameEngineUIShape.h"

namespace kickabout {

class RecordRing : public GameEngineUIShape {
  KB_COMPONENT(RecordRing, GameEngineUIShape)

 public:
  static constexpr float SWEEP_TIME = 0.6f;  // seconds for the first full turn
  static constexpr float TURN_SPEED = 0.8f;  // radians per second afterwards
  static constexpr int STEPS = 48;           // segments of the full circle
  /// Band width as a fraction of the outer radius.
  float thickness = 0.14f;
  /// Seconds since the sweep started.
  float age = 0.0f;

  /// Starts the sweep again (the badge was shown anew).
  void Restart();
  /// The part of the circle drawn now, 0..1.
  float Swept() const;

  void Update() override;
  static void Describe(platform::TypeBuilder<RecordRing>& t);

 protected:
  void OnPopulateMesh(platform::UiMesh& mesh) override;
  bool MeshInputsChanged() override { return true; }
};

}  // namespace kickabout
