/*
 * Switches the firework's object on or off together with its particle systems and its optional
 * sound.
 */
#include "menu/presentation/Firework.h"

#include "game/sound/AudioBox.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/ParticleSystem.h"

namespace kickabout {

void Firework::Describe(platform::TypeBuilder<Firework>&) {}

bool Firework::isActive() const { return gameObject().activeSelf(); }

void Firework::Activate(bool activate) {
  gameObject().SetActive(activate);
  auto* source = gameObject().GetComponent<platform::AudioSource>();
  if (activate) {
    for (auto* p : gameObject().GetComponentsInChildren<platform::ParticleSystem>(true)) p->Play();
    // The sound switch is read only at this moment, so turning sound on during a running firework
    // doesn't start its audio.
    if (source && AudioBox::StoredAudioSwitch()) source->Play();
  } else if (source) {
    source->Stop();
  }
}

}  // namespace kickabout
