#pragma once
// The play screen's tutorial panel: a set of cards (TutorialStep) below it, each tagged with a
// tutorial id. The game controller asks it to show the cards of an id and closes it when the
// player confirms. While open, the card's OK button (custom controller button 24) calls the
// controller's OnTutorialOk(); while closed it reads no buttons.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class GameManagement;
class TutorialStep;

class Tutorial final : public platform::Component {
  KB_COMPONENT(Tutorial, platform::Component)

 public:
  static constexpr int kButtonOk = 24;

  platform::Ref<GameManagement> gameManagement;
  /// Every card below the panel, hidden ones included (collected by Initialize).
  std::vector<platform::Ref<TutorialStep>> tutorialSteps;

  /// Collects the cards and closes the panel (the controller calls it when the level starts).
  void Initialize();
  /// Shows exactly the cards whose id is `tutorialID` and opens the panel; false (nothing
  /// changes) when no card carries that id.
  bool ShowTutorial(const std::string& tutorialID);
  void CloseTutorial();
  bool IsActive() const;
  /// Ids of the cards shown now (for tests and tools).
  std::vector<std::string> ShownIds() const;

  void Awake() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<Tutorial>& t);

 private:
  bool initialized_ = false;
};

}  // namespace kickabout
