/*
 * Keeps one process-wide table of 32 layer names and translates between names, numbers and bit
 * masks. Lookups scan the table, and masks are built from those lookups. Loading parses JSON and
 * passes each valid entry to the same setter that code uses, so names loaded later replace earlier
 * ones.
 */
#include "platform/core/Layers.h"

#include <nlohmann/json.hpp>

#include <array>

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
// Built on first use, so the built-in names are there before any lookup or load. Slots without a
// name stay empty.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> n = [] {
    std::array<std::string, 32> a;
    a[0] = "Default";
    a[2] = "IgnoreRaycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Empty slots are skipped, so an empty name gives -1 instead of the first unnamed layer. If two
  // layers share a name, the lower number wins.
  for (int i = 0; i < kCount; ++i)
    if (!Names()[static_cast<size_t>(i)].empty() && Names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return layer >= 0 && layer < kCount ? Names()[static_cast<size_t>(layer)] : std::string();
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) {
    Log::Error("Layers: layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

// "Water" and "UI" are layers 4 and 5 by default, so together they give 16 | 32 = 48.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    if (l < 0)
      Log::Warning("Layers: no layer named '" + std::string(n) + "'");
    else
      mask |= Bit(l);
  }
  return mask;
}

void Layers::LoadNames(const std::string& jsonText, const std::string& fileName) {
  std::string error;
  auto parsed = JsonFile::Parse(jsonText, fileName, &error);
  if (!parsed) {
    Log::Error("Layers: " + error);
    return;
  }
  const nlohmann::json& j = *parsed;
  if (!j.is_object()) {
    Log::Error(fileName + ": expected an object of layer numbers to names");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    char* end = nullptr;
    long l = std::strtol(it.key().c_str(), &end, 10);
    // The whole key must be a number: "8x" stops at the x and is refused. A bad entry is skipped
    // and the rest still load.
    if (!end || *end || l < 0 || l >= kCount || !it.value().is_string()) {
      Log::Error(fileName + ": /" + it.key() + ": expected a layer number 0..31 with a name");
      continue;
    }
    SetName(static_cast<int>(l), it.value().get<std::string>());
  }
}

}  // namespace platform
