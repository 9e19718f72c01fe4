// Fuzz entry point: one input is a scene document and, the same text, the template "Fuzz" (so
// an input can place itself). It loads through the real content path with every game type,
// and a few frames of play follow, physics included.
#include <string_view>

#include "FuzzTarget.h"
#include "FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kickabout::fuzz::FuzzWorld::Get().Play(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
