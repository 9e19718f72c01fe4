/*
 * Calls TypeOf for both audio component types, discarding the results, to get them recorded.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"

namespace platform {

void RegisterAudioTypes() {
  TypeOf<AudioSource>();
  TypeOf<AudioListener>();
}

}  // namespace platform
