#pragma once
// Opens the progress store when the first scene starts and writes it when the application
// quits. The game's copy sits on the game profile's template (content/templates/GameProfile.json),
// so it exists from the first scene on, whichever scene that is, and lives for the whole run.
#include <string>

#include "platform/core/Component.h"

namespace kickabout {

class SaveSystemSetup : public platform::Component {
  KB_COMPONENT(SaveSystemSetup, platform::Component)

 public:
  static constexpr const char* kProfileFileName = "Profile.bin";

  /// File name of the profile in the persistent data folder.
  std::string fileName = kProfileFileName;
  /// Keep this object across scene changes (root objects only).
  bool dontDestroyOnLoad = false;

  void Awake() override;
  void OnApplicationQuit() override;

  static void Describe(platform::TypeBuilder<SaveSystemSetup>& t);
};

}  // namespace kickabout
