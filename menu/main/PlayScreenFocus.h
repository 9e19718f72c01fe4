#pragma once
// Keyboard, controller and remote access to the play screen's dialogs and result panels (the
// HUD's buttons: scoreboard and level result, over par, restart, more balls, messages, rating,
// tutorial cards). Placed in the pause template, so every level has it.
//
// When the level starts it gives each of those HUD buttons a selectable, a focus frame and a
// SubmitButtonPress; every frame the buttons that are showing become the screen's controls for
// the input service, and the first of them takes the focus when a dialog opens. While no dialog
// shows nothing is selected, so the arrow keys and the stick aim (GameManagement).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class GameObject;
}

namespace kickabout {

class PlayScreenFocus : public platform::Component {
  KB_COMPONENT(PlayScreenFocus, platform::Component)

 public:
  /// Button numbers that are dialog answers, in the order they take the focus first.
  static const std::vector<int>& DialogButtonOrder();

  /// The equipped buttons (dialog answers), in focus order.
  std::vector<platform::Ref<platform::GameObject>> buttons;

  /// Equips every dialog button of the scene's HUD not yet equipped.
  void EquipButtons();
  /// The equipped buttons showing now, in focus order.
  std::vector<platform::Ref<platform::GameObject>> ShowingButtons() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<PlayScreenFocus>&) {}
};

}  // namespace kickabout
