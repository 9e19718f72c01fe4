#pragma once
// The ears of the scene: 3D sources fall off with their distance to the first enabled listener.
// The static members are the global volume and pause of the current runtime's audio (they act
// on its AudioSystem; without one SetVolume/SetPause are ignored with a warning, volume() is 1
// and paused() false).
#include "platform/core/Component.h"

namespace platform {

template <class T>
class TypeBuilder;
class AudioSystem;

class AudioListener : public Component {
  KB_COMPONENT(AudioListener, Component)

 public:
  AudioListener() = default;
  ~AudioListener() override;
  static void Describe(TypeBuilder<AudioListener>& t);

  /// Global volume, linear, >= 0 (1 = as mixed, 0 = silence); scales every sound, music too.
  static void SetVolume(float volume);
  static float volume();
  /// Global pause: every sound holds where it is and the output is silent until unpaused.
  static void SetPause(bool paused);
  static bool paused();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
};

}  // namespace platform
