/*
 * Sets the global time scale, which affects the whole game; content reaches it through an integer
 * method where nonzero means on.
 */
#include "game/striker/SlowmoToggler.h"

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

void SlowmoToggler::Describe(platform::TypeBuilder<SlowmoToggler>& t) {
  t.Method("Slowmo", &SlowmoToggler::SlowmoByNumber);
}

void SlowmoToggler::Slowmo(bool slowmo) { platform::Time::SetTimeScale(slowmo ? SLOWMO_TIME_SCALE : 1.0f); }

}  // namespace kickabout
