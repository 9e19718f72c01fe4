#pragma once
#include "platform/core/TypeBuilder.h"

namespace platform {

/// `count` particles at `time` seconds into each cycle of a ParticleSystem.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  static void Describe(RecordBuilder<ParticleBurst>& r) {
    r.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  }
};

}  // namespace platform
