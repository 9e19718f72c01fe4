#pragma once
// Whether the device is a television (lean-back UI, remote control instead of touch). Desktop
// machines are not, unless the run says so: the environment variable KICKABOUT_TV set to "1"
// or "true", or the command-line flag "--tv". Used to try the television paths on a desktop.
namespace platform {

class TvDetection {
 public:
  static bool IsTelevision();
};

}  // namespace platform
