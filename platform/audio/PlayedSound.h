#pragma once
// What the null backend records for each voice started, so tests can assert on sounds.
#include <string>

namespace platform {

struct PlayedSound {
  std::string clip;     // the clip's name (its resource name when loaded)
  std::string source;   // name of the AudioSource's object; "" for PlayClipAtPoint
  float volume = 1.0f;  // as asked: source volume × one-shot scale, or the point volume
  float pitch = 1.0f;
  bool loop = false;
  bool oneShot = false;  // PlayOneShot or PlayClipAtPoint
  bool muted = false;
  int frame = 0;         // Time::frameCount() when it started
};

}  // namespace platform
