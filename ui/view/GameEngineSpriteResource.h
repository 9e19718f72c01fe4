#pragma once
// An image whose picture is loaded from the application's resources in the background: write
// `spritePath` (a content image such as "assets/images/ball.png") and the image shows it once
// loaded, turning as a loading spinner meanwhile (with `animatedRotate`). Only the latest
// request counts; asking again for the picture already shown starts nothing. Writing `sprite`
// shows a picture at once. When the component goes, the image gets its first picture back.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Image;
class Texture;
}  // namespace platform

namespace kickabout {

class GameEngineSpriteResource : public platform::Component {
  KB_COMPONENT(GameEngineSpriteResource, platform::Component)

 public:
  platform::Ref<platform::Image> image;
  std::string originalSprite;
  bool animatedRotate = true;
  bool isLoading = false;
  float debugTime = 2.0f;  // kept with the content; has no effect
  std::function<void()> onCompleted;
  std::string loadedSpriteName;
  /// Requests started so far (a request for the picture already loaded starts none).
  int loadsStarted = 0;

  void SetSpritePath(const std::string& path);
  /// Shows `resourceName` at once ("" shows none).
  void SetSprite(const std::string& resourceName);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<GameEngineSpriteResource>& t);

 private:
  platform::Routine Load(std::string path, int request);
  std::shared_ptr<platform::Texture> originalTexture_;
  std::string requestedPath_;
  int request_ = 0;
};

}  // namespace kickabout
