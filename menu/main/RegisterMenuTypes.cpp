/*
 * Makes the menu's component types known to the type system by asking for the type information of
 * each. The results are dropped, as the calls are made for the recording alone. The framework's
 * own types go first, through their own function, followed by the interface, menu and presentation
 * types. MenuStarter is not in the list, because its Describe is what calls this function.
 */
#include "menu/main/RegisterMenuTypes.h"

#include "game/flow/Menu.h"
#include "game/flow/MenuManager.h"
#include "menu/main/MainMenu.h"
#include "menu/main/PauseMenu.h"
#include "menu/main/PlayScreenFocus.h"
#include "menu/main/SettingsPanel.h"
#include "menu/main/SubmitButtonPress.h"
#include "menu/presentation/CoursePresentation.h"
#include "menu/presentation/Firework.h"
#include "menu/presentation/LevelSign.h"
#include "menu/presentation/PadLock.h"
#include "menu/presentation/PadlockRotator.h"
#include "menu/presentation/RepresentationManager.h"
#include "platform/core/TypeInfo.h"
#include "ui/focus/GameEngineFocusable.h"
#include "ui/focus/GameEngineKeyHandler.h"
#include "ui/focus/GameEngineNavigatableContent.h"
#include "ui/localization/GameEngineLocalization.h"
#include "ui/localization/GameEngineLocalizeText.h"
#include "ui/menu/GameEngineMenuAnimationBehaviour.h"

namespace kickabout {

// A new menu component needs its own line here before content can name it. Some of the types, such
// as GameEngineFocusableSelect and PanelPlaySaved, come in through a header named after another
// type.
void RegisterMenuTypes() {
  RegisterMenuFrameworkTypes();
  platform::TypeOf<GameEngineLocalization>();
  platform::TypeOf<GameEngineLocalizeText>();
  platform::TypeOf<GameEngineLocalizeInputField>();
  platform::TypeOf<GameEngineFocusable>();
  platform::TypeOf<GameEngineKeyHandler>();
  platform::TypeOf<GameEngineNavigatableContent>();
  platform::TypeOf<GameEngineFocusableSelect>();
  platform::TypeOf<Menu>();
  platform::TypeOf<MenuManager>();
  platform::TypeOf<MainMenu>();
  platform::TypeOf<PanelPlaySaved>();
  platform::TypeOf<PanelOverallStars>();
  platform::TypeOf<SettingsPanel>();
  platform::TypeOf<PauseMenu>();
  platform::TypeOf<SubmitButtonPress>();
  platform::TypeOf<PlayScreenFocus>();
  platform::TypeOf<RepresentationManager>();
  platform::TypeOf<CoursePresentation>();
  platform::TypeOf<LevelSign>();
  platform::TypeOf<Firework>();
  platform::TypeOf<PadLock>();
  platform::TypeOf<PadlockRotator>();
}

}  // namespace kickabout
