#pragma once
// One tile of the more-games screen: the app's picture, its name in capitals, the store's
// "get" badge and, when the app has a trailer, a play icon. A tap on the tile opens the store
// page; a tap on the play icon opens the trailer. Tiles are copies of the pattern tile in the
// template "MoreGamesMenu", filled in by GameEngineMoreGamesMenu.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace platform

namespace kickabout {

class GameEngineMoreGamesMenu;

class GameEngineMoreGamesEntry : public platform::Component {
  KB_COMPONENT(GameEngineMoreGamesEntry, platform::Component)

 public:
  /// Built-in badge pictures (content images under assets/moregames/).
  static constexpr const char* kBadgeAmazon =
      "assets/moregames/GameEngineMoreGamesMenuGetAmazon.png";
  static constexpr const char* kBadgeAndroid =
      "assets/moregames/GameEngineMoreGamesMenuGetAndroid.png";

  // ---- content fields
  platform::Ref<platform::Text> labelDescription;
  platform::Ref<platform::Image> previewImage;
  platform::Ref<platform::Image> getImage;
  /// The play icon's object (a button).
  platform::Ref<platform::GameObject> playVideo;

  // ---- set by the menu
  std::string gameName;
  std::string storeLink;
  std::string trailerLink;
  platform::Ref<GameEngineMoreGamesMenu> menu;

  /// The tile was tapped: opens the store page through the menu.
  void OnClick();
  /// The play icon was tapped: opens the trailer, when there is one.
  void OnPlayVideoClicked();
  /// Loads the store badge for the device's platform.
  void LoadBadge();

  void Awake() override;
  void Start() override;
  static void Describe(platform::TypeBuilder<GameEngineMoreGamesEntry>& t);

 private:
  bool wired_ = false;
};

}  // namespace kickabout
