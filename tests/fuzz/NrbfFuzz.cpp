// Fuzz entry point: one input is a binary object stream, read as a graph and as the profile.
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
#include "platform/formats/NrbfProfile.h"
#include "platform/formats/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::NrbfGraph graph;
  std::string error;
  if (platform::ReadNrbf(std::string_view(reinterpret_cast<const char*>(data), size), graph,
                         error)) {
    // Walk what was read: every reference either resolves or is reported as dangling.
    for (const auto& [id, object] : graph.objects)
      for (const auto& v : object.values) (void)graph.Resolve(v);
    (void)graph.root();
  }
  std::vector<platform::NrbfProfile::Item> items;
  (void)platform::NrbfProfile::Read(std::string_view(reinterpret_cast<const char*>(data), size),
                                    items, error);
  return 0;
}
