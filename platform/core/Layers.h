#pragma once
// The 32 object layers, their names (from content "assets/layers.json" when present) and masks.
#include <cstdint>
#include <string>
#include <string_view>
#include <initializer_list>

namespace platform {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr uint32_t kAll = 0xffffffffu;
  /// -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static void SetName(int layer, std::string name);
  /// Mask of the named layers; unknown names are skipped with a warning.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
  /// Loads names from a JSON object {"0": "Default", "8": "Ball", ...}; errors are logged.
  static void LoadNames(const std::string& jsonText, const std::string& fileName);
};

}  // namespace platform
