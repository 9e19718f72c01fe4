/*
 * Drives the title screen and course selection as a state machine. Each frame Update advances the
 * current MenuState and the swipe hint, turns buttons, keys and controller input into actions, and
 * last gathers the touches for the next frame. Actions change the state, then call
 * ElementsForState for visibility and AfterCourseChange for the course texts. A chosen course goes
 * through LoadLevelWithDelay, and UpdateState requests its scene once the delay has run out. The
 * star total must be loaded before course texts are written, because the unlocks and the lock text
 * depend on it.
 */
#include "menu/main/MainMenu.h"

#include "audio/GameEngineAudio.h"
#include "framework/core/GameEngine.h"
#include "game/course/CourseDefinition.h"
#include "game/course/GameProfile.h"
#include "game/course/RemoteValues.h"
#include "game/flow/PlayInput.h"
#include "game/progress/StorageManager.h"
#include "game/sound/AudioBox.h"
#include "game/striker/SwipeData.h"
#include "game/striker/SwipeDetector.h"
#include "menu/main/SettingsPanel.h"
#include "menu/presentation/CoursePresentation.h"
#include "menu/presentation/Firework.h"
#include "menu/presentation/LevelSign.h"
#include "menu/presentation/PadLock.h"
#include "menu/presentation/PadlockRotator.h"
#include "menu/presentation/RepresentationManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/menu/GameEngineMenu.h"
#include "ui/menu/GameEngineMenuManager.h"
#include "services/newsfeed/GameEngineNewsfeed.h"
#include "ui/input/GameEngineInput.h"
#include "ui/localization/GameEngineLocalization.h"

namespace kickabout {

namespace {
// Without a localization service the source text itself is filled in, and if that fails it is
// returned with its placeholders, so a label still gets some text.
std::string Tr(const std::string& text, const std::vector<std::string>& parameters = {}) {
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  if (l) return l->Translate(text, parameters);
  std::string out;
  return GameEngineLocalization::Format(text, parameters, out) ? out : text;
}

// The start button's colour for an open and for a locked course.
constexpr platform::Color kStartOpen{0.18f, 0.62f, 0.36f, 1.0f};
constexpr platform::Color kStartLocked{0.42f, 0.45f, 0.5f, 1.0f};
}  // namespace

void PanelPlaySaved::Describe(platform::TypeBuilder<PanelPlaySaved>& t) {
  t.Field("labelInfo", &PanelPlaySaved::labelInfo).Field("labelInfo2", &PanelPlaySaved::labelInfo2);
}

// The course and level are kept, not just shown: the restart and continue buttons read them back
// from here, and RefreshTexts passes them in again after a language change. The course comes in by
// value, so handing the panel its own courseDefinition is fine.
void PanelPlaySaved::SetInfo(std::shared_ptr<CourseDefinition> course, int levelNr) {
  courseDefinition = std::move(course);
  level = levelNr;
  if (labelInfo) labelInfo->SetText(Tr("You are currently playing level {0}", {std::to_string(level)}));
  // Two translations are nested: the course name is translated first and then put into the
  // translated "in {0}".
  if (labelInfo2 && courseDefinition)
    labelInfo2->SetText(Tr("in {0}", {Tr(courseDefinition->displayName)}));
}

void PanelOverallStars::Describe(platform::TypeBuilder<PanelOverallStars>& t) {
  t.Field("labelStarCount", &PanelOverallStars::labelStarCount);
}

void PanelOverallStars::SetStars(int stars) {
  if (labelStarCount) labelStarCount->SetText(": " + std::to_string(stars));
}

void MainMenu::Describe(platform::TypeBuilder<MainMenu>& t) {
  t.Field("buttonStartCourse", &MainMenu::buttonStartCourse)
      .Field("buttonBackToMain", &MainMenu::buttonBackToMain)
      .Field("labelTouchToPlay", &MainMenu::labelTouchToPlay)
      .Field("swipeFinger", &MainMenu::swipeFinger)
      .Field("titleMain", &MainMenu::titleMain)
      .Field("titleCourseName", &MainMenu::titleCourseName)
      .Field("labelCourseInfo", &MainMenu::labelCourseInfo)
      .Field("courseHeader", &MainMenu::courseHeader)
      .Field("buttonCourseLeft", &MainMenu::buttonCourseLeft)
      .Field("buttonCourseRight", &MainMenu::buttonCourseRight)
      .Field("buttonAudio", &MainMenu::buttonAudio)
      .Field("buttonSettings", &MainMenu::buttonSettings)
      .Field("buttonMoreGames", &MainMenu::buttonMoreGames)
      .Field("canvasMenu", &MainMenu::canvasMenu)
      .Field("titleSelectables", &MainMenu::titleSelectables)
      .Field("courseSelectables", &MainMenu::courseSelectables)
      .Field("imageAudio", &MainMenu::imageAudio)
      .Field("representationManager", &MainMenu::representationManager)
      .Field("swipeDetector", &MainMenu::swipeDetector)
      .Field("storageManager", &MainMenu::storageManager)
      .Field("panelOverallStars", &MainMenu::panelOverallStars)
      .Field("panelPlaySaved", &MainMenu::panelPlaySaved)
      .Field("menuPlaySaved", &MainMenu::menuPlaySaved)
      .Field("menuQuit", &MainMenu::menuQuit)
      .Field("menuSettings", &MainMenu::menuSettings)
      .Field("menuManager", &MainMenu::menuManager)
      .Field("padlockRotator", &MainMenu::padlockRotator)
      .Method("CheckNewsfeed", &MainMenu::CheckNewsfeed);
}

void MainMenu::Awake() {
  GameEngine::Initialize();
  if (swipeFinger) swipeFinger->SetActive(false);
  if (!storageManager) storageManager = platform::FindObjectOfType<StorageManager>(true);
  if (!menuManager) menuManager = platform::FindObjectOfType<GameEngineMenuManager>(true);
  SettingsPanel::ApplyStoredSettings();
  if (GameProfile* profile = GameProfile::Instance()) {
    // The address is remembered along with the token so that UnsubscribeRemoteValues can tell
    // whether the profile still holds the same values object.
    remoteValues_ = &profile->remoteValues();
    remoteToken_ = remoteValues_->downloaded.Add([this] { OnRemoteValuesDownloaded(); });
  }
}

void MainMenu::UnsubscribeRemoteValues() {
  // Only from the values still in use: a profile given other values has dropped the old ones.
  GameProfile* profile = GameProfile::Instance();
  if (remoteToken_ && profile && &profile->remoteValues() == remoteValues_)
    remoteValues_->downloaded.Remove(remoteToken_);
  // Clearing both makes a second call do nothing. That matters because this runs when a level is
  // loaded and again from OnDestroy.
  remoteValues_ = nullptr;
  remoteToken_ = 0;
}

void MainMenu::OnRemoteValuesDownloaded() {
  // Values that arrive before the carousel is initialized are not applied here, as there are no
  // signs to update yet.
  if (!representationManager || !representationManager->isInitialized) return;
  representationManager->UpdateLevelSigns();
  AfterCourseChange();
}

// A rotator named by the scene wins; otherwise the presented course's padlock supplies one, if
// that lock is active. The final check covers both sources, so a hidden rotator is not nudged.
void MainMenu::NudgePadlock() {
  PadlockRotator* rotator = padlockRotator.get();
  if (!rotator && representationManager && representationManager->presentedCourse) {
    if (PadLock* lock = representationManager->presentedCourse->padLock.get())
      if (lock->gameObject().activeInHierarchy()) rotator = lock->padlockRotator.get();
  }
  if (rotator && rotator->gameObject().activeInHierarchy()) rotator->Nudge();
}

// Only the state and the visible elements change. Unlike ShowMain, this leaves the carousel, the
// music, swipe reporting and the focus as they are.
void MainMenu::OnPadLockUnlockAnimationFinished(PadLock& padLock) {
  padLock.Show(false);
  state = MenuState::Main;
  ElementsForState();
}

void MainMenu::OnDestroy() {
  UnsubscribeRemoteValues();
  if (swipeDetector && swipeToken_) swipeDetector->OnSwipe.Remove(swipeToken_);
  // This callback and the event handlers capture this object, so they have to go before it does.
  // The menu manager's uiSoundPlayer captures nothing and may stay.
  if (menuManager) menuManager->onBackWithoutMenu = nullptr;
  if (languageToken_) GameEngineLocalization::languageChangedEvent().Remove(languageToken_);
  if (GameEngineInput::Instantiated())
    if (GameEngineInput* input = GameEngineInput::Instance()) input->SetScreenSelectables({});
}

void MainMenu::CheckNewsfeed() {
  if (GameEngineNewsfeed* feed = GameEngineNewsfeed::Instance()) feed->OnShowNewsfeed("Menu");
}

// Covers the texts written from code: the sound label, the course texts and the continue dialog
// once it has a course. The star total holds no words and is left out.
void MainMenu::RefreshTexts() {
  UpdateAudioLabel();
  AfterCourseChange();
  if (panelPlaySaved && panelPlaySaved->courseDefinition)
    panelPlaySaved->SetInfo(panelPlaySaved->courseDefinition, panelPlaySaved->level);
}

void MainMenu::ShowMoreGames() {
  if (!menuManager) return;
  // The panel is made on the first request and pushed again on later ones.
  if (!menuMoreGames) {
    platform::Transform* parent = canvasMenu ? &canvasMenu->transform() : nullptr;
    platform::GameObject* go = platform::Runtime::Current().Instantiate(kMoreGamesTemplate, parent);
    GameEngineMenu* panel = go ? go->GetComponent<GameEngineMenu>() : nullptr;
    if (!panel) {
      // The template may exist but carry no GameEngineMenu; the copy just made is then removed, so
      // that repeated presses do not pile up objects under the canvas.
      if (go) platform::Runtime::Current().Destroy(go);
      if (!moreGamesMissingLogged_)
        platform::Log::Warning(std::string("MainMenu: the more-games screen (template ") +
                               kMoreGamesTemplate + ") is not available");
      // Only the warning is limited to once. menuMoreGames is still empty, so the next press tries
      // the template again.
      moreGamesMissingLogged_ = true;
      return;
    }
    menuMoreGames = panel;
  }
  menuManager->PushMenu(menuMoreGames.get());
}

void MainMenu::Start() {
  if (swipeDetector)
    swipeToken_ = swipeDetector->OnSwipe.Add([this](const SwipeData& s) { OnSwipe(s); });
  if (menuManager) {
    // Back input reaches OnBack through this hook when the manager has no menu of its own to
    // close.
    menuManager->onBackWithoutMenu = [this] { return OnBack(); };
    menuManager->uiSoundPlayer = [](const std::string&) { AudioBox::Play(Sounds::PopUp); };
  }
  languageToken_ = GameEngineLocalization::languageChangedEvent().Add(
      [this](const std::string&) { RefreshTexts(); });
  // The method is called by name, so this string must match the one registered in Describe. The
  // first check comes after one interval, not at once.
  InvokeRepeating("CheckNewsfeed", kNewsfeedInterval, kNewsfeedInterval);
  UpdateAudioLabel();
  // The stars come before ShowMain, whose course texts need the unlock flags and the total.
  // ShowMain in turn comes before a jump to course selection, because it sets up the presentations
  // that ShowCourseSelection moves between.
  ReloadStars();
  ShowMain();
  GameProfile* profile = GameProfile::Instance();
  if (profile && profile->showCourseSelectionInMainMenu) ShowCourseSelection();
}

// Reads the total, shows it and lets the profile update the course unlocks from it. Call it before
// AfterCourseChange whenever saved progress may have changed; without a storage manager the total
// is 0.
void MainMenu::ReloadStars() {
  overallStars = storageManager ? storageManager->LoadOverallStarsEx() : 0;
  if (panelOverallStars) panelOverallStars->SetStars(overallStars);
  if (GameProfile* profile = GameProfile::Instance()) profile->UpdateCourseUnlocks(overallStars);
}

CourseDefinition* MainMenu::presentedCourse() const {
  if (!representationManager || !representationManager->presentedCourse) return nullptr;
  return representationManager->presentedCourse->courseDefinition.get();
}

void MainMenu::PlayPresentedSoundtrack(bool restart) {
  // The settings' music switch: the course music stays silent (the sound bank does not ask).
  if (GameEngineAudio::Instantiated() && GameEngineAudio::Instance()->muteMusic()) return;
  CourseDefinition* course = presentedCourse();
  if (AudioBox* box = AudioBox::Find(); box && course)
    box->PlayMusic(course->soundtrack, AudioBox::MENU_VOLUME, restart);
}

void MainMenu::UpdateAudioLabel() {
  if (imageAudio) imageAudio->SetText(Tr(AudioBox::StoredAudioSwitch() ? "Sound: on" : "Sound: off"));
}

// Derives visibility from the state alone plus the carousel's position, so it has to be called
// after each change of state. Main shows the title elements, DecideSaved hides both the title and
// the course elements, and the other states show the course elements.
void MainMenu::ElementsForState() {
  const bool main = state == MenuState::Main;
  // While the continue dialog is open, only the carousel and the star total stay beneath it.
  const bool dialog = state == MenuState::DecideSaved;
  for (auto* go : {labelTouchToPlay.get(), titleMain.get(), buttonAudio.get(),
                   buttonSettings.get(), buttonMoreGames.get()})
    if (go) go->SetActive(main);
  for (auto* go : {buttonStartCourse.get(), buttonBackToMain.get(), courseHeader.get()})
    if (go) go->SetActive(!main && !dialog);
  if (titleCourseName) titleCourseName->gameObject().SetActive(!main && !dialog);
  if (labelCourseInfo) labelCourseInfo->gameObject().SetActive(!main && !dialog);
  if (panelOverallStars) panelOverallStars->gameObject().SetActive(!main);
  // The arrows show where a neighbour exists (keys, controller and swipes work either way).
  const bool select = !main && !dialog && state != MenuState::LoadLevel;
  if (buttonCourseLeft)
    buttonCourseLeft->SetActive(select && representationManager &&
                                !representationManager->IsPresentingFirstCourse());
  if (buttonCourseRight)
    buttonCourseRight->SetActive(select && representationManager &&
                                 !representationManager->IsPresentingLastCourse());
}

// Writes what depends on the presented course: name, info line, start button and arrows. Without a
// course the texts keep their last content.
void MainMenu::AfterCourseChange() {
  CourseDefinition* course = presentedCourse();
  if (titleCourseName && course) titleCourseName->SetText(Tr(course->displayName));
  if (labelCourseInfo && course) {
    if (course->isUnlocked) {
      // Each level counts for 5 stars, so a course of 10 levels with 32 stars earned reads "Stars:
      // 32 / 50".
      const int stars = storageManager ? storageManager->LoadOverallStarsEx(*course) : 0;
      labelCourseInfo->SetText(Tr("Stars: {0} / {1}", {std::to_string(stars),
                                                        std::to_string(course->levelCount() * 5)}));
    } else {
      // With 30 stars needed and 22 collected this reads "30 stars needed (8 to go)". The max
      // keeps the remainder at 0 if the total has passed the threshold while the course is still
      // marked locked.
      labelCourseInfo->SetText(
          Tr("Locked - {0} stars needed ({1} to go)",
             {std::to_string(course->starsToUnlock),
              std::to_string(std::max(0, course->starsToUnlock - overallStars))}));
    }
  }
  // A locked course's start button says so (pressing it still buzzes and spins the sign).
  if (buttonStartCourse && course) {
    if (auto* label = buttonStartCourse->GetComponentInChildren<platform::Text>(true))
      label->SetText(Tr(course->isUnlocked ? "Play" : "Locked"));
    if (auto* image = buttonStartCourse->GetComponent<platform::Image>())
      image->color = course->isUnlocked ? kStartOpen : kStartLocked;
  }
  // The arrows depend on whether the new course is the first or last one, so the elements are set
  // again. On the title screen the arrows are hidden anyway.
  if (state != MenuState::Main) ElementsForState();
}

void MainMenu::ShowMain() {
  if (representationManager) representationManager->InitPresentationLevels();
  state = MenuState::Main;
  ElementsForState();
  // The dialog is popped only if it is the current menu, so another panel on top is not closed by
  // mistake.
  if (menuManager && menuPlaySaved && menuManager->CurrentMenu.get() == menuPlaySaved.get())
    menuManager->PopMenu(menuPlaySaved.get());
  // The title keeps the course that was last presented instead of going back to the first.
  if (representationManager && representationManager->presentedCourse)
    representationManager->PresentCourseDirectly(presentedCourse());
  if (swipeDetector) swipeDetector->reportSwipe = false;
  PlayPresentedSoundtrack(false);
  AfterCourseChange();
  FocusScreen(titleSelectables);
}

void MainMenu::ShowCourseSelection() {
  GameProfile* profile = GameProfile::Instance();
  if (swipeDetector) swipeDetector->ResetTouch();
  // Decided before ReloadStars updates the unlocks, and used unchanged to the end. While a course
  // awaits its unlock celebration, the last played one is not presented, since UpdateState will
  // move the carousel to the new course.
  const bool awaiting = profile && profile->courseToVisuallyUnlockInMenu;
  if (!awaiting && profile && profile->lastPlayedCourse && representationManager) {
    representationManager->PresentCourseDirectly(profile->lastPlayedCourse.get());
    PlayPresentedSoundtrack(true);
    // Counts as a switch so that the swipe hint is not shown to a player who has already played a
    // course.
    courseHasBeenSwitchedOnce = true;
  }
  // The request to open course selection is used up here; otherwise each return to this scene
  // would skip the title.
  if (profile) profile->showCourseSelectionInMainMenu = false;
  ReloadStars();
  if (swipeDetector) swipeDetector->reportSwipe = true;
  state = MenuState::CourseSelect;
  ElementsForState();
  AfterCourseChange();
  if (awaiting) {
    // The elements and texts were set as for CourseSelect; only now does the state change, and the
    // next UpdateState starts the move to the unlocked course.
    state = MenuState::UnlockMoveToCourse;
    courseHasBeenSwitchedOnce = true;
  }
  FocusScreen(courseSelectables);
}

void MainMenu::PresentNext() {
  if (!representationManager || !representationManager->PresentNextCourse()) return;
  PlayPresentedSoundtrack(true);
  NudgePadlock();
  // The first move forward stores the swipe hint as completed. PresentPrevious does not do this,
  // and neither does a later move once courseHasBeenSwitchedOnce is set, for example by
  // ShowCourseSelection presenting the last played course.
  if (!courseHasBeenSwitchedOnce && storageManager) storageManager->SetSwipeTutorialCompleted(true);
  courseHasBeenSwitchedOnce = true;
  AfterCourseChange();
}

void MainMenu::PresentPrevious() {
  if (!representationManager || !representationManager->PresentPreviousCourse()) return;
  PlayPresentedSoundtrack(true);
  NudgePadlock();
  AfterCourseChange();
}

void MainMenu::NewOrSavedGame() {
  GameProfile* profile = GameProfile::Instance();
  CoursePresentation* p =
      representationManager ? representationManager->presentedCourse.get() : nullptr;
  if (!profile || !p || !p->courseDefinition || !storageManager) return;
  profile->activeCourseDefinition = p->courseDefinition;
  const int running = storageManager->GetRunningLevel(*p->courseDefinition);
  // A running level of 0 or less means there is no saved game, so level 1 starts without a
  // question. With a saved level 7 the dialog opens and offers to continue at 7.
  if (running <= 0) {
    LoadLevelWithDelay(p->courseDefinition, 1);
    return;
  }
  state = MenuState::DecideSaved;
  ElementsForState();  // course name, start and back button hidden
  AudioBox::Play(Sounds::PopUp);
  if (panelPlaySaved) panelPlaySaved->SetInfo(p->courseDefinition, running);
  if (menuManager && menuPlaySaved) menuManager->PushMenu(menuPlaySaved.get());
}

void MainMenu::LoadLevelWithDelay(std::shared_ptr<CourseDefinition> course, int level) {
  GameProfile* profile = GameProfile::Instance();
  if (profile) {
    profile->ClearCourseToUnlockInMenu();
    profile->lastPlayedCourse = course;
    profile->activeCourseDefinition = course;
  }
  AudioBox::Play(Sounds::Start);
  // Moved only after the profile has taken its two copies; moving earlier would store empty
  // pointers there.
  courseToLoad = std::move(course);
  levelToLoad = level;
  state = MenuState::LoadLevel;
  if (swipeDetector) swipeDetector->reportSwipe = false;
  // The load itself happens in UpdateState when this reaches zero: with frames of 0.1 s, 0.65 s
  // run out on the seventh. Until then Update skips buttons and touches, so a second choice cannot
  // replace the first.
  loadLevelCountDown = kLoadLevelDelay;
}

bool MainMenu::OnBack() {
  // Back is swallowed during the countdown, as leaving now would abandon a load already announced
  // to the profile.
  if (state == MenuState::LoadLevel) return true;
  if (state == MenuState::DecideSaved) {
    if (menuManager && menuPlaySaved) menuManager->PopMenu(menuPlaySaved.get());
    state = MenuState::CourseSelect;
    ElementsForState();
    return true;
  }
  if (state != MenuState::Main) {
    AudioBox::Click();
    ShowMain();
    return true;
  }
  if (menuManager && menuQuit) {
    AudioBox::Play(Sounds::PopUp);
    menuManager->PushMenu(menuQuit.get());
  }
  return true;
}

bool MainMenu::Pressed(int button) const { return PlayInput::ButtonDown(button); }

void MainMenu::Update() {
  // State and buttons work with the touches gathered at the end of the previous frame. A touch
  // that opens course selection is overwritten by UpdateTouches in the same frame, so it does not
  // also begin a swipe there.
  UpdateState();
  UpdateSwipeTutorial();
  if (state == MenuState::LoadLevel) return;
  UpdateButtons();
  UpdateTouches();
}

void MainMenu::FocusScreen(const std::vector<platform::Ref<platform::GameObject>>& selectables) {
  GameEngineInput* input = GameEngineInput::Instance();
  if (!input) return;
  input->SetScreenSelectables(selectables);
  // A panel in front keeps its focus; otherwise the screen's first control takes it (the look
  // shows only once keys, a controller or a remote are in use).
  if (!menuManager || !menuManager->CurrentMenu) (void)input->SelectObject(selectables);
}

void MainMenu::UpdateButtons() {
  // The input system may be absent; the key and pad helpers then report nothing, while the
  // numbered buttons are still asked through PlayInput.
  platform::InputSystem* input = PlayInput::System();
  auto key = [&](platform::Key k) { return input && input->GetKeyDown(k); };
  auto pad = [&](platform::GamepadButton b) {
    if (!input) return false;
    for (const platform::Joystick* j : input->joysticks())
      if (j && j->GetButtonDown(b)) return true;
    return false;
  };
  // A panel over the menu (settings, quit question, more games) owns the input; its buttons
  // take the focus and a submit presses them.
  const bool overlay = menuManager && menuManager->CurrentMenu &&
                       menuManager->CurrentMenu.get() != menuPlaySaved.get();
  // The continue dialog is left out of the overlays because its restart and continue buttons are
  // handled further down. For other panels the return below also keeps a touch on the panel from
  // counting as touch to play.
  if (overlay) {
    if (menuQuit && menuManager->CurrentMenu.get() == menuQuit.get()) {
      if (Pressed(kButtonQuitYes)) {
        platform::Application::Quit();
      } else if (Pressed(kButtonQuitNo)) {
        menuManager->PopMenu(menuQuit.get());
      }
    }
    return;
  }
  const bool select = state == MenuState::CourseSelect;
  const bool decide = state == MenuState::DecideSaved;
  // Left and right page through the courses wherever the focus is (up and down move it);
  // Return, Enter and controller A press the focused button.
  const bool left =
      Pressed(kButtonPrevious) ||
      (select && (key(platform::Key::LeftArrow) || pad(platform::GamepadButton::DPadLeft) ||
                  key(platform::Key::PageUp) || pad(platform::GamepadButton::LeftShoulder)));
  const bool right =
      Pressed(kButtonNext) ||
      (select && (key(platform::Key::RightArrow) || pad(platform::GamepadButton::DPadRight) ||
                  key(platform::Key::PageDown) || pad(platform::GamepadButton::RightShoulder)));
  // Set once a branch has handled this frame's input. Going back to the title needs it: ShowMain
  // has already set the state to Main, and a touch in the same frame would otherwise reopen course
  // selection at once.
  bool any = false;
  // At most one branch runs per frame, and left is tested first, so pressing both directions pages
  // back.
  if (left && select) {
    any = true;
    AudioBox::Click();
    PresentPrevious();
  } else if (right && select) {
    any = true;
    AudioBox::Click();
    PresentNext();
  } else if (Pressed(kButtonStart) && select) {
    any = true;
    CourseDefinition* course = presentedCourse();
    if (course && course->isUnlocked) {
      NewOrSavedGame();
    } else {
      AudioBox::Play(Sounds::Buzz);
      CoursePresentation* p =
          representationManager ? representationManager->presentedCourse.get() : nullptr;
      // A sign that is still turning is left alone, so repeated presses on a locked course do not
      // restart its spin.
      if (p && p->levelSign && !p->levelSign->rotating) p->levelSign->Spin(false);
      NudgePadlock();
    }
  } else if (decide && (Pressed(kButtonRestart) || key(platform::Key::R) ||
                        pad(platform::GamepadButton::X))) {
    any = true;
    auto course = panelPlaySaved ? panelPlaySaved->courseDefinition : nullptr;
    if (course && storageManager) {
      // The saved game is deleted before the stars are reloaded, so the total and the unlocks
      // reflect storage without it.
      storageManager->DeleteRunning(*course);
      ReloadStars();
      if (menuManager && menuPlaySaved) menuManager->PopMenu(menuPlaySaved.get());
      LoadLevelWithDelay(course, 1);
    }
  } else if (decide && Pressed(kButtonContinue)) {
    any = true;
    auto course = panelPlaySaved ? panelPlaySaved->courseDefinition : nullptr;
    if (course) {
      // Closing the dialog and entering LoadLevel happen in the same frame. If the state stayed
      // DecideSaved, UpdateState would see the dialog gone and return to course selection.
      if (menuManager && menuPlaySaved) menuManager->PopMenu(menuPlaySaved.get());
      LoadLevelWithDelay(course, panelPlaySaved->level);
    }
  } else if (Pressed(kButtonAudio) && state == MenuState::Main) {
    any = true;
    if (AudioBox* box = AudioBox::Find()) {
      box->SwitchAudio();
      // Asked after the switch, so this is the new setting: turning sound off stops the music
      // without a click, turning it on clicks and starts the course music again.
      if (!box->IsAudioEnabled()) {
        box->StopMusic();
      } else {
        AudioBox::Click();
        PlayPresentedSoundtrack(true);
      }
    } else {
      StorageManager::SwitchAudioEnabled();  // no bank in the scene: the stored switch alone
    }
    UpdateAudioLabel();
  } else if (Pressed(kButtonSettings) && state == MenuState::Main) {
    any = true;
    AudioBox::Click();
    if (menuManager && menuSettings) menuManager->PushMenu(menuSettings.get());
  } else if (Pressed(kButtonMoreGames) && state == MenuState::Main) {
    any = true;
    AudioBox::Click();
    ShowMoreGames();
  } else if (Pressed(kButtonBackToMain) && state != MenuState::Main) {
    any = true;
    AudioBox::Click();
    ShowMain();
  }
  if (!any && state == MenuState::Main && (touchDown || Pressed(kButtonTitlePlay))) {
    AudioBox::Click();
    ShowCourseSelection();
  }
}

void MainMenu::UpdateTouches() {
  // Both flags describe one frame only. All fingers write to the same flags and positions, so with
  // several touches the last one in the list decides the positions.
  touchDown = touchUp = false;
  for (int i = 0; i < PlayInput::TouchCount(); ++i) {
    const platform::Touch t = PlayInput::GetTouch(i);
    if (t.phase == platform::TouchPhase::Began) {
      touchDown = true;
      // All three positions start at the same point, so no movement is carried over from an
      // earlier touch.
      initialTouchPosition = currentTouchPosition = lastTouchPosition = t.position;
    } else if (t.phase == platform::TouchPhase::Moved) {
      lastTouchPosition = currentTouchPosition;
      currentTouchPosition = t.position;
    } else if (t.phase == platform::TouchPhase::Ended ||
               t.phase == platform::TouchPhase::Cancelled) {
      // The position is not updated here; UpdateState ends the swipe at the last point reported by
      // a began or moved touch.
      touchUp = true;
    }
  }
}

void MainMenu::UpdateState() {
  GameProfile* profile = GameProfile::Instance();
  switch (state) {
    case MenuState::CourseSelect:
      if (swipeDetector) {
        // A touch down takes precedence if both flags are set. With neither set, the detector is
        // still updated each frame with the last known position.
        if (touchDown)
          swipeDetector->StartTouch(currentTouchPosition);
        else if (touchUp)
          swipeDetector->EndTouch(currentTouchPosition);
        else
          swipeDetector->UpdateTouch(currentTouchPosition);
      }
      break;
    case MenuState::DecideSaved:
      // The dialog closed without an answer (back input): course selection again.
      if (!menuManager || !menuPlaySaved || menuManager->CurrentMenu.get() != menuPlaySaved.get()) {
        state = MenuState::CourseSelect;
        ElementsForState();
      }
      break;
    case MenuState::LoadLevel:
      loadLevelCountDown -= platform::Time::deltaTime();
      // The state stays LoadLevel and the countdown goes on below zero, so the course pointer is
      // what limits the load to one request: it is reset at the end of this block.
      if (loadLevelCountDown <= 0.0f && courseToLoad) {
        // Dropped before the scene change, so that remote values arriving from now on no longer
        // touch the signs of a menu that is being left.
        UnsubscribeRemoteValues();
        requestedScene = StorageManager::GetCourseSceneName(*courseToLoad, levelToLoad);
        if (profile) profile->level = levelToLoad;
        if (menuManager)
          menuManager->StartGame(this, requestedScene, true);
        else if (storageManager)
          storageManager->LoadLevel(*courseToLoad, levelToLoad);
        courseToLoad.reset();
      }
      break;
    case MenuState::UnlockMoveToCourse: {
      auto course = profile ? profile->courseToVisuallyUnlockInMenu : nullptr;
      // A course that is already in front needs no move and counts as reached, so the celebration
      // goes ahead without calling PresentCourse.
      const bool already = representationManager && course &&
                           representationManager->presentedCourse &&
                           representationManager->presentedCourse->courseDefinition == course;
      if (representationManager && course &&
          (already || representationManager->PresentCourse(course.get()))) {
        // Cleared only when the move succeeds. If it cannot start, the menu falls back to the
        // title and the course stays pending for the next visit to course selection.
        profile->ClearCourseToUnlockInMenu();
        state = MenuState::UnlockMoving;
        PlayPresentedSoundtrack(true);
        AfterCourseChange();
      } else {
        state = MenuState::Main;
        ElementsForState();
      }
      break;
    }
    case MenuState::UnlockMoving:
      // Waits until the carousel's movement has run its full course, so the sign does not unlock
      // while it is still travelling.
      if (representationManager && representationManager->lerpTime >= 1.0f) {
        CoursePresentation* p = representationManager->presentedCourse.get();
        if (p && p->levelSign) {
          // The sign is made active before it is told to unlock, since it may be hidden at this
          // point.
          p->levelSign->gameObject().SetActive(true);
          p->levelSign->Unlock();
        }
        state = MenuState::UnlockAnimation;
      }
      break;
    case MenuState::UnlockAnimation: {
      CoursePresentation* p =
          representationManager ? representationManager->presentedCourse.get() : nullptr;
      // Holds until the sign has stopped turning. Without a presentation or a sign there is
      // nothing to wait for, and the menu goes straight on to the cheer and back to normal
      // selection.
      if (!p || !p->levelSign || !p->levelSign->rotating) {
        AudioBox::Play(Sounds::Goal, 0.8f, 1.1f);
        if (p && p->firework) p->firework->Activate(true);
        if (p) p->StrikerCheer();
        state = MenuState::CourseSelect;
        ElementsForState();
      }
      break;
    }
    default:
      break;
  }
}

void MainMenu::UpdateSwipeTutorial() {
  // The hint's timer runs only during course selection; in other states it stands still and later
  // resumes where it stopped.
  if (state != MenuState::CourseSelect) return;
  switch (swipeTutorialState) {
    case SwipeTutorialState::Init:
      // The hint is skipped if it was completed before or if there are fewer than two courses, as
      // there would be nothing to swipe to.
      if ((storageManager && storageManager->GetSwipeTutorialCompleted()) ||
          !representationManager || representationManager->coursePresentations.size() < 2) {
        swipeTutorialState = SwipeTutorialState::Hide;
      } else {
        swipeTutorialState = SwipeTutorialState::Countdown;
        timeBeforeSwipeTutorial = kSwipeTutorialDelay;
      }
      break;
    case SwipeTutorialState::Countdown:
      timeBeforeSwipeTutorial -= platform::Time::deltaTime();
      if (timeBeforeSwipeTutorial <= 0.0f) swipeTutorialState = SwipeTutorialState::Start;
      break;
    case SwipeTutorialState::Start:
      if (swipeFinger) swipeFinger->SetActive(true);
      swipeTutorialState = SwipeTutorialState::Show;
      break;
    default:
      break;
  }
  const bool hint = swipeTutorialState == SwipeTutorialState::Countdown ||
                    swipeTutorialState == SwipeTutorialState::Start ||
                    swipeTutorialState == SwipeTutorialState::Show;
  // Switching course ends the hint at any stage, even during the 5 second countdown. Hide set by
  // Init above is handled in this same call, and from Idle nothing here starts the hint again.
  if ((hint && courseHasBeenSwitchedOnce) || swipeTutorialState == SwipeTutorialState::Hide) {
    if (swipeFinger) swipeFinger->SetActive(false);
    swipeTutorialState = SwipeTutorialState::Idle;
  }
}

void MainMenu::OnSwipe(const SwipeData& swipe) {
  if (state != MenuState::CourseSelect) return;
  // The carousel follows the finger: a swipe to the right brings in the previous course, one to
  // the left the next.
  if (swipe.Direction == SwipeDirection::Right)
    PresentPrevious();
  else if (swipe.Direction == SwipeDirection::Left)
    PresentNext();
  // The finger goes away even if the swipe changed no course, such as one past the last. The hint
  // then stays in Show, which does not bring the finger back.
  if (swipeFinger) swipeFinger->SetActive(false);
}

}  // namespace kickabout
