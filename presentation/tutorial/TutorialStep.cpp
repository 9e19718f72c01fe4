/*
 * Registers a card's id as a content field named tutorialID.
 */
#include "presentation/tutorial/TutorialStep.h"

#include "platform/core/TypeBuilder.h"

namespace kickabout {

void TutorialStep::Describe(platform::TypeBuilder<TutorialStep>& t) { t.Field("tutorialID", &TutorialStep::tutorialID); }

}  // namespace kickabout
