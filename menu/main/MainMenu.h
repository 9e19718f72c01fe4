#pragma once
// The main menu of the scene "Menu": the title screen over the first course's presentation,
// course selection on the carousel (swipe, arrow buttons, arrow keys, controller d-pad), the
// continue-or-restart dialog, level loading, settings, back handling and the unlock
// celebration of a newly opened course.
//
// Input: the numbered buttons of custom controller 0 (raised by the on-screen buttons), plus
// keys and controller buttons mapped onto the same numbers (see the .cpp).
#include <memory>
#include <string>

#include "menu/presentation/PadLock.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector2.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace kickabout {

class CourseDefinition;
class GameEngineMenu;
class GameEngineMenuManager;
class PadlockRotator;
class RemoteValues;
class RepresentationManager;
class StorageManager;
class SwipeDetector;
struct SwipeData;

/// The continue-or-restart dialog.
class PanelPlaySaved : public platform::Component {
  KB_COMPONENT(PanelPlaySaved, platform::Component)
 public:
  platform::Ref<platform::Text> labelInfo, labelInfo2;
  int level = 0;
  std::shared_ptr<CourseDefinition> courseDefinition;
  void SetInfo(std::shared_ptr<CourseDefinition> course, int levelNr);
  static void Describe(platform::TypeBuilder<PanelPlaySaved>& t);
};

/// The star total label.
class PanelOverallStars : public platform::Component {
  KB_COMPONENT(PanelOverallStars, platform::Component)
 public:
  platform::Ref<platform::Text> labelStarCount;
  void SetStars(int stars);
  static void Describe(platform::TypeBuilder<PanelOverallStars>& t);
};

class MainMenu : public platform::Component, public IPadLockHandler {
  KB_COMPONENT(MainMenu, platform::Component)

 public:
  enum class MenuState {
    Main = 0,
    CourseSelect,
    DecideSaved,
    LoadLevel,
    UnlockMoveToCourse,
    UnlockMoving,
    UnlockAnimation
  };
  enum class SwipeTutorialState { Init = 0, Countdown, Start, Show, Hide, Idle };

  static constexpr int kButtonPrevious = 14, kButtonNext = 15, kButtonStart = 16,
                       kButtonRestart = 17, kButtonContinue = 18, kButtonAudio = 19,
                       kButtonSettings = 20, kButtonBackToMain = 21, kButtonQuitYes = 22,
                       kButtonQuitNo = 23;
  static constexpr float kLoadLevelDelay = 0.65f;
  static constexpr float kSwipeTutorialDelay = 5.0f;

  platform::Ref<platform::GameObject> buttonStartCourse, buttonBackToMain, labelTouchToPlay,
      swipeFinger, titleMain, buttonCourseLeft, buttonCourseRight, buttonAudio, buttonSettings;
  platform::Ref<platform::Text> titleCourseName;
  /// The course's star count, or what its lock needs.
  platform::Ref<platform::Text> labelCourseInfo;
  /// The band behind the course name and info (shown with them).
  platform::Ref<platform::GameObject> courseHeader;
  platform::Ref<platform::Text> imageAudio;
  platform::Ref<RepresentationManager> representationManager;
  platform::Ref<SwipeDetector> swipeDetector;
  platform::Ref<StorageManager> storageManager;
  platform::Ref<PanelOverallStars> panelOverallStars;
  platform::Ref<PanelPlaySaved> panelPlaySaved;
  platform::Ref<GameEngineMenu> menuPlaySaved, menuQuit, menuSettings;
  platform::Ref<GameEngineMenuManager> menuManager;
  /// A padlock rotator the scene names for every course; without one the presented course's
  /// own padlock swings.
  platform::Ref<PadlockRotator> padlockRotator;

  int overallStars = 0;
  MenuState state = MenuState::Main;
  float loadLevelCountDown = 0.0f;
  std::shared_ptr<CourseDefinition> courseToLoad;
  int levelToLoad = 0;
  platform::Vector2 initialTouchPosition{}, currentTouchPosition{}, lastTouchPosition{};
  bool touchDown = false, touchUp = false;
  bool courseHasBeenSwitchedOnce = false;
  SwipeTutorialState swipeTutorialState = SwipeTutorialState::Init;
  float timeBeforeSwipeTutorial = kSwipeTutorialDelay;
  /// Name of the level scene requested last ("" before); for tools and tests.
  std::string requestedScene;

  void ShowMain();
  void ShowCourseSelection();
  void NewOrSavedGame();
  void LoadLevelWithDelay(std::shared_ptr<CourseDefinition> course, int level);
  void PresentNext();
  void PresentPrevious();
  /// The course the carousel shows (nullptr without courses).
  CourseDefinition* presentedCourse() const;
  /// Back input: closes the dialog on top, goes from course selection to the title, and on the
  /// title asks before quitting. Always handled.
  bool OnBack();
  /// Swings the presented course's padlock (the scene's padlockRotator when it names one).
  void NudgePadlock();
  /// The remote configuration arrived: the signs, padlocks and course info are set again.
  void OnRemoteValuesDownloaded();
  /// Hides the padlock and returns to the title screen.
  void OnPadLockUnlockAnimationFinished(PadLock& padLock) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<MainMenu>& t);

 private:
  void ElementsForState();
  void UpdateButtons();
  void UpdateTouches();
  void UpdateState();
  void UpdateSwipeTutorial();
  void OnSwipe(const SwipeData& swipe);
  void AfterCourseChange();
  void PlayPresentedSoundtrack(bool restart);
  void UpdateAudioLabel();
  void ReloadStars();
  bool Pressed(int button) const;
  void UnsubscribeRemoteValues();
  platform::EventToken swipeToken_ = 0;
  /// The remote values subscribed to (the profile's at Awake) and the subscription.
  RemoteValues* remoteValues_ = nullptr;
  platform::EventToken remoteToken_ = 0;
};

}  // namespace kickabout
