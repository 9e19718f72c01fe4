/*
 * Swaps an image's picture through a routine that does its loading one frame later. Each load
 * takes a new number from request_, and SetSprite raises the number too, so a routine that resumes
 * with an old number ends without touching the image. While isLoading is set, Update can spin the
 * image, and showing a picture turns it upright again. Awake has to run first, because it finds
 * the image and saves the picture that OnDestroy restores.
 */
#include "ui/view/GameEngineSpriteResource.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace kickabout {

void GameEngineSpriteResource::Describe(platform::TypeBuilder<GameEngineSpriteResource>& t) {
  t.Field("animatedRotate", &GameEngineSpriteResource::animatedRotate)
      .Field("debugTime", &GameEngineSpriteResource::debugTime);
}

void GameEngineSpriteResource::Awake() {
  image = GetComponent<platform::Image>();
  if (platform::Image* img = image.get()) {
    originalSprite = img->sprite();
    originalTexture_ = img->texture();
  }
}

void GameEngineSpriteResource::SetSpritePath(const std::string& path) {
  // The picture already shown, or the one on its way, is not loaded again.
  if (path == loadedSpriteName || (isLoading && path == requestedPath_)) return;
  requestedPath_ = path;
  isLoading = true;
  ++loadsStarted;
  StartRoutine(Load(path, ++request_));
}

platform::Routine GameEngineSpriteResource::Load(std::string path, int request) {
  // Reading and decoding waits for the next frame so the caller's frame is not held up.
  co_await platform::NextFrame{};
  if (request != request_) co_return;  // a later request replaced this one
  std::shared_ptr<platform::Texture> texture =
      platform::Resources::Exists(path) ? platform::Texture::Load(path) : nullptr;
  if (request != request_) co_return;
  if (platform::Image* img = image.get()) {
    if (texture) {
      img->SetSprite(path);
    } else {
      platform::Log::Warning("GameEngineSpriteResource: '" + path + "' is not a picture");
      img->SetSprite("");
    }
    img->transform().SetLocalRotation(platform::Quaternion::identity());
  }
  isLoading = false;
  // Set for a path that failed as well, so asking for it again starts no load until another path
  // is loaded or SetSprite clears the name.
  loadedSpriteName = path;
  // Called last, so a callback that asks for another picture finds this load already finished.
  if (onCompleted) onCompleted();
}

void GameEngineSpriteResource::SetSprite(const std::string& resourceName) {
  ++request_;  // a load still on its way no longer counts
  isLoading = false;
  requestedPath_.clear();
  if (platform::Image* img = image.get()) {
    img->SetSprite(resourceName);
    img->transform().SetLocalRotation(platform::Quaternion::identity());
  }
  // Forgetting the name lets a later SetSpritePath load the same path again over this picture.
  loadedSpriteName.clear();
}

void GameEngineSpriteResource::Update() {
  if (!isLoading || !animatedRotate) return;
  // One turn per second whatever the frame rate: 6 degrees a frame at 60 frames per second.
  if (platform::Image* img = image.get())
    img->transform().Rotate({0, 0, -360.0f * platform::Time::deltaTime()});
}

void GameEngineSpriteResource::OnDestroy() {
  platform::Image* img = image.get();
  if (!img) return;
  // A first picture known by name goes back by name, any other through its saved texture.
  if (!originalSprite.empty())
    img->SetSprite(originalSprite);
  else
    img->SetTexture(originalTexture_);
  img->transform().SetLocalRotation(platform::Quaternion::identity());
}

}  // namespace kickabout
