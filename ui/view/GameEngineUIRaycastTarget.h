#pragma once
// Invisible touch areas: UI graphics that draw nothing (an empty mesh) but still receive
// pointer input over their rectangle. GameEngineButtonHitArea enlarges a button's touch area;
// GameEngineUIRaycastTarget makes any rectangle catch pointers.
#include "platform/ui/Graphic.h"

namespace kickabout {

class GameEngineUIRaycastTarget : public platform::Graphic {
  KB_COMPONENT(GameEngineUIRaycastTarget, platform::Graphic)

 protected:
  void OnPopulateMesh(platform::UiMesh& mesh) override { mesh.Clear(); }
};

class GameEngineButtonHitArea : public platform::Graphic {
  KB_COMPONENT(GameEngineButtonHitArea, platform::Graphic)

 protected:
  void OnPopulateMesh(platform::UiMesh& mesh) override { mesh.Clear(); }
};

}  // namespace kickabout
