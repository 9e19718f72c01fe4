/*
 * Forwards taps on one tile to the menu that made it and picks the tile's store badge. Awake ties
 * the two buttons to the click methods and Start sets the badge, while the menu fills in the links
 * and its own reference. The entry opens no page itself, so without a menu a tap does nothing.
 */
#include "services/moregames/GameEngineMoreGamesEntry.h"

#include "framework/core/GameEngineDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/moregames/GameEngineMoreGamesMenu.h"

namespace kickabout {

void GameEngineMoreGamesEntry::Describe(platform::TypeBuilder<GameEngineMoreGamesEntry>& t) {
  using E = GameEngineMoreGamesEntry;
  t.Field("labelDescription", &E::labelDescription)
      .Field("previewImage", &E::previewImage)
      .Field("getImage", &E::getImage)
      .Field("playVideo", &E::playVideo)
      .Method("OnClick", &E::OnClick)
      .Method("OnPlayVideoClicked", &E::OnPlayVideoClicked);
}

void GameEngineMoreGamesEntry::Awake() {
  // Clicks are wired here rather than in content: a copied tile must call its own entry.
  if (wired_) return;
  // Guards against a second Awake, which would add the handlers again and make one tap open the
  // page twice.
  wired_ = true;
  if (auto* button = GetComponent<platform::Button>()) button->onClick.Add([this] { OnClick(); });
  if (platform::GameObject* play = playVideo.get())
    if (auto* button = play->GetComponent<platform::Button>())
      button->onClick.Add([this] { OnPlayVideoClicked(); });
}

void GameEngineMoreGamesEntry::Start() { LoadBadge(); }

void GameEngineMoreGamesEntry::LoadBadge() {
  platform::Image* badge = getImage.get();
  if (!badge) return;
  // Anything but a device service that is awake and reports Amazon gets the Android badge, other
  // platforms included.
  const bool amazon = GameEngineDevice::IsAwake() &&
                      GameEngineDevice::Instance()->platform == GameEngineDevice::Platform::Amazon;
  badge->SetSprite(amazon ? kBadgeAmazon : kBadgeAndroid);
}

void GameEngineMoreGamesEntry::OnClick() {
  if (GameEngineMoreGamesMenu* m = menu.get()) m->OnEntryClicked(*this);
}

void GameEngineMoreGamesEntry::OnPlayVideoClicked() {
  if (trailerLink.empty()) return;
  if (GameEngineMoreGamesMenu* m = menu.get()) m->OnTrailerClicked(*this);
}

}  // namespace kickabout
