#pragma once
// The end-of-course dialog: "You completed <course>!", the run's stars and shots, and the
// new-record badge when the run beat the stored best, with a gold ring sweeping round it.
// Closed with button 31.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Text;
}

namespace kickabout {

class CourseDefinition;
class RecordRing;

class PanelEndGame : public platform::Component {
  KB_COMPONENT(PanelEndGame, platform::Component)

 public:
  platform::Ref<platform::Text> labelHeader;
  platform::Ref<platform::Text> labelStarsCount;
  platform::Ref<platform::Text> labelShotsCount;
  platform::Ref<platform::GameObject> imageNewRecord;
  /// The ring round the badge (made the first time a record is shown).
  platform::Ref<RecordRing> recordRing;

  void SetInfo(const CourseDefinition* course, int shotCount, int starsCount, bool newRecord);

  static void Describe(platform::TypeBuilder<PanelEndGame>& t);

 private:
  void ShowRecordRing();
};

}  // namespace kickabout
