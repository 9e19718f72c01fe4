/*
 * Keeps ready what a self-drawing UI graphic needs: a cached canvas scaler, the rectangle's
 * corners and a texture loaded by name. Awake and OnEnable both refresh the scaler that
 * ScreenScale reads. Two separate copies of the Sprite name record what was last loaded and what
 * was last reported as a mesh change, so neither use hides a change from the other.
 */
#include "ui/shapes/GameEngineUIShape.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

using platform::Vector2;

void GameEngineUIShape::Describe(platform::TypeBuilder<GameEngineUIShape>& t) {
  t.Field("Sprite", &GameEngineUIShape::Sprite);
}

void GameEngineUIShape::Awake() {
  Graphic::Awake();
  FindScaler();
}

void GameEngineUIShape::OnEnable() {
  Graphic::OnEnable();
  FindScaler();
}

void GameEngineUIShape::FindScaler() {
  canvasScaler = GetComponentInParent<platform::CanvasScaler>();
}

Vector2 GameEngineUIShape::ScreenScale() const {
  const platform::CanvasScaler* scaler = canvasScaler.get();
  if (!scaler) return Vector2(1.0f, 1.0f);
  if (scaler->uiScaleMode == platform::CanvasScaler::ScaleMode::ScaleWithScreenSize) {
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    if (w <= 0.0f || h <= 0.0f) return Vector2(1.0f, 1.0f);
    // A 1136 x 640 reference on a 2272 x 1280 screen gives (0.5, 0.5).
    return Vector2(scaler->referenceResolution.x / w, scaler->referenceResolution.y / h);
  }
  const float f = scaler->scaleFactor > 0.0f ? scaler->scaleFactor : 1.0f;
  return Vector2(1.0f / f, 1.0f / f);
}

void GameEngineUIShape::InitCorners() {
  const platform::Rect r = rectTransform().rect();
  const Vector2 pivot = rectTransform().pivot();
  // A centred pivot on a 200 x 100 rectangle gives (-100, -50) here and (100, 50) below.
  BottomLeft = Vector2((0.0f - pivot.x) * r.width, (0.0f - pivot.y) * r.height);
  UpRight = Vector2((1.0f - pivot.x) * r.width, (1.0f - pivot.y) * r.height);
}

std::shared_ptr<platform::Texture> GameEngineUIShape::mainTexture() const {
  // The name is remembered before loading, so a null result is kept too and not retried until
  // Sprite changes.
  if (Sprite != loadedSprite_) {
    loadedSprite_ = Sprite;
    texture_ = Sprite.empty() ? nullptr : platform::Texture::Load(Sprite);
  }
  return texture_;
}

void GameEngineUIShape::OnPopulateMesh(platform::UiMesh& mesh) {
  (void)mesh;
  InitCorners();
}

// Reports each change once, since asking also records the name.
bool GameEngineUIShape::MeshInputsChanged() {
  if (builtSprite_ == Sprite) return false;
  builtSprite_ = Sprite;
  return true;
}

}  // namespace kickabout
