#include "game/progress/SaveSystemSetup.h"

#include "game/course/GameProfile.h"
#include "game/progress/SaveSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

void SaveSystemSetup::Describe(platform::TypeBuilder<SaveSystemSetup>& t) {
  t.Field("fileName", &SaveSystemSetup::fileName)
      .Field("dontDestroyOnLoad", &SaveSystemSetup::dontDestroyOnLoad);
}

void SaveSystemSetup::Awake() {
  const bool first = !SaveSystem::loaded();
  SaveSystem::Initialize(fileName);
  // The courses unlocked by the results just loaded; nothing to celebrate for those.
  // (On the profile's own object the profile is not yet handed out as the instance.)
  if (first) {
    GameProfile* profile = gameObject().GetComponent<GameProfile>();
    if (!profile && GameProfile::IsAwake()) profile = GameProfile::Instance();
    if (profile) profile->RefreshCourseUnlocks(false);
  }
  if (dontDestroyOnLoad && !transform().parent())
    platform::Runtime::Current().DontDestroyOnLoad(gameObject());
}

void SaveSystemSetup::OnApplicationQuit() {
  if (SaveSystem::loaded()) (void)SaveSystem::SaveToDisk();
}

}  // namespace kickabout
