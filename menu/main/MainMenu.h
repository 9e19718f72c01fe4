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
#include <vector>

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
                       kButtonQuitNo = 23, kButtonTitlePlay = 24, kButtonMoreGames = 25;
  /// Seconds between the menu's newsfeed checks.
  static constexpr float kNewsfeedInterval = 0.5f;
  /// The template of the more-games screen (shown as a pushed panel over the title).
  static constexpr const char* kMoreGamesTemplate = "MoreGamesMenu";
  static constexpr float kLoadLevelDelay = 0.65f;
  static constexpr float kSwipeTutorialDelay = 5.0f;

  platform::Ref<platform::GameObject> buttonStartCourse, buttonBackToMain, labelTouchToPlay,
      swipeFinger, titleMain, buttonCourseLeft, buttonCourseRight, buttonAudio, buttonSettings,
      buttonMoreGames;
  /// The canvas panels made at run time go under (the more-games screen).
  platform::Ref<platform::GameObject> canvasMenu;
  /// The controls of the title screen and of course selection, first = the one that takes the
  /// focus when the screen shows (keys, controller, remote).
  std::vector<platform::Ref<platform::GameObject>> titleSelectables, courseSelectables;
  /// The more-games panel once made (nullptr before, or when its template is missing).
  platform::Ref<GameEngineMenu> menuMoreGames;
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
  /// Shows the more-games screen over the title (made from its template on first use); logs
  /// once and does nothing when the template is missing.
  void ShowMoreGames();
  /// Offers the newsfeed for the location "Menu" (every kNewsfeedInterval seconds).
  void CheckNewsfeed();
  /// Sets the texts code writes again in the active language.
  void RefreshTexts();
  /// Hides the padlock and returns to the title screen.
  void OnPadLockUnlockAnimationFinished(PadLock& padLock) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<MainMenu>& t);

 private:
  void ElementsForState();
  /// Registers a screen's controls with the input service and gives the first the focus.
  void FocusScreen(const std::vector<platform::Ref<platform::GameObject>>& selectables);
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
  platform::EventToken languageToken_ = 0;
  bool moreGamesMissingLogged_ = false;
  /// The remote values subscribed to (the profile's at Awake) and the subscription.
  RemoteValues* remoteValues_ = nullptr;
  platform::EventToken remoteToken_ = 0;
};

}  // namespace kickabout
