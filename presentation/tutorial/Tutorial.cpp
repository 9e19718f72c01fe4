/*
 * Shows the tutorial steps that match an ID and hides the panel again. Initialize collects the
 * TutorialStep components below this object, and ShowTutorial and ShownIds work from that list.
 * While the panel is active, Update passes the OK button on to GameManagement.
 */
#include "presentation/tutorial/Tutorial.h"

#include "game/flow/GameManagement.h"
#include "game/flow/PlayInput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"
#include "presentation/tutorial/TutorialStep.h"

namespace kickabout {

void Tutorial::Describe(platform::TypeBuilder<Tutorial>& t) {
  t.Field("gameManagement", &Tutorial::gameManagement)
      .Method("Initialize", &Tutorial::Initialize)
      .Method("CloseTutorial", &Tutorial::CloseTutorial);
}

void Tutorial::Awake() {
  if (!gameManagement) gameManagement = platform::FindObjectOfType<GameManagement>(true);
}

// Can be called again to rebuild the list, but each call also closes the panel.
void Tutorial::Initialize() {
  tutorialSteps.clear();
  for (TutorialStep* step : gameObject().GetComponentsInChildren<TutorialStep>(true)) tutorialSteps.emplace_back(step);
  initialized_ = true;
  CloseTutorial();
}

bool Tutorial::ShowTutorial(const std::string& tutorialID) {
  // Must come before the panel is activated, since Initialize ends by hiding it.
  if (!initialized_) Initialize();
  bool any = false;
  for (auto& step : tutorialSteps)
    if (step && step->tutorialID == tutorialID) any = true;
  // An unknown ID returns before anything is switched, so the steps on show stay as they are.
  if (!any) return false;
  for (auto& step : tutorialSteps)
    if (step) step->gameObject().SetActive(step->tutorialID == tutorialID);
  gameObject().SetActive(true);
  return true;
}

void Tutorial::CloseTutorial() { gameObject().SetActive(false); }

bool Tutorial::IsActive() const { return gameObject().activeInHierarchy(); }

// Steps keep their own active flag when the panel closes, hence the IsActive check first. Steps
// sharing an ID are each listed.
std::vector<std::string> Tutorial::ShownIds() const {
  std::vector<std::string> ids;
  if (!IsActive()) return ids;
  for (const auto& step : tutorialSteps)
    if (step && step->gameObject().activeSelf()) ids.push_back(step->tutorialID);
  return ids;
}

void Tutorial::Update() {
  // Frame hooks run only while the panel is shown, so a hidden panel reads no buttons.
  if (PlayInput::ButtonDown(kButtonOk))
    if (GameManagement* gm = gameManagement.get()) gm->OnTutorialOk();
}

}  // namespace kickabout
