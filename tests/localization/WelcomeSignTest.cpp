// The 3D welcome face of an unlocked course's sign (a text mesh, not a UI text) is translated
// when it shows. Apart from the UI tests: the 3D text and the UI text headers do not mix.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "menu/main/MainMenu.h"
#include "menu/presentation/CoursePresentation.h"
#include "menu/presentation/LevelSign.h"
#include "menu/presentation/RepresentationManager.h"
#include "platform/render/TextMesh.h"
#include "ui/localization/GameEngineLocalization.h"

namespace kickabout::test {
namespace {

TEST(WelcomeSign, WelcomesInTheActiveLanguage) {
  TempFolder dir;
  MenuWorld world(dir.path());
  MainMenu* menu = world.LoadMenu();
  ASSERT_TRUE(menu);
  CoursePresentation* presentation = menu->representationManager->presentedCourse.get();
  ASSERT_TRUE(presentation && presentation->levelSign && presentation->levelSign->textMeshWelcome);
  LevelSign& sign = *presentation->levelSign;
  GameEngineLocalization* loc = GameEngineLocalization::Instance();
  loc->ApplyActiveLanguage("Spanish");
  sign.ShowWelcome();
  EXPECT_EQ(sign.textMeshWelcome->text,
            "\xC2\xA1"
            "Bienvenido!");
  loc->ApplyActiveLanguage("German");
  sign.ShowWelcome();
  EXPECT_EQ(sign.textMeshWelcome->text, "Willkommen!");
  loc->ApplyActiveLanguage("English");
  sign.ShowWelcome();
  EXPECT_EQ(sign.textMeshWelcome->text, "Welcome!");
}

}  // namespace
}  // namespace kickabout::test
