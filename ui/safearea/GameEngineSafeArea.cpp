/*
 * Works out the usable screen area in fixed reference units and converts element rectangles and
 * lengths to match. GetSafeArea scales the platform's pixel rectangle, then narrows it by insets
 * simulated through an environment variable, which SimulatedInsets caches and ParseInsets decodes.
 * Each axis has its own scale, and y grows upwards, so the bottom inset raises the lower edge.
 */
#include "ui/safearea/GameEngineSafeArea.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

// Accepts the four keys in any order and lets some be left out, but rejects unknown or repeated
// keys and spaces around a key. out is written only on success.
bool GameEngineSafeArea::ParseInsets(const std::string& text, SafeAreaInsets& out) {
  SafeAreaInsets result;
  bool seen[4] = {false, false, false, false};
  std::stringstream in(text);
  std::string item;
  int items = 0;
  while (std::getline(in, item, ',')) {
    ++items;
    const size_t eq = item.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == item.size()) return false;
    const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    // The number must fill the whole value, so 44px fails, as do negative, infinite and
    // out-of-range numbers.
    if (errno != 0 || end != value.c_str() + value.size() || !std::isfinite(v) || v < 0)
      return false;
    static constexpr const char* kKeys[] = {"left", "right", "top", "bottom"};
    float* slots[] = {&result.left, &result.right, &result.top, &result.bottom};
    // Each inset is limited to half its side, so opposite insets can meet but not cross.
    const float limits[] = {kReferenceWidth / 2, kReferenceWidth / 2, kReferenceHeight / 2,
                            kReferenceHeight / 2};
    int k = 0;
    while (k < 4 && key != kKeys[k]) ++k;
    if (k == 4 || seen[k] || v > limits[k]) return false;
    seen[k] = true;
    *slots[k] = static_cast<float>(v);
  }
  if (items == 0) return false;
  out = result;
  return true;
}

SafeAreaInsets GameEngineSafeArea::SimulatedInsets() {
  const char* env = std::getenv(kEnvironmentVariable);
  const std::string text = env ? env : "";
  // The variable is read on each call but parsed only when its text changes, so a bad value is not
  // logged again every time.
  if (text == lastText_) return lastInsets_;
  lastText_ = text;
  lastInsets_ = {};
  if (!text.empty() && !ParseInsets(text, lastInsets_)) {
    lastInsets_ = {};
    platform::Log::Warning(std::string("GameEngineSafeArea: ignoring ") + kEnvironmentVariable +
                           "='" + text +
                           "' (expected e.g. left=44,right=44,top=0,bottom=21 in 1136x640 units)");
  }
  return lastInsets_;
}

platform::Rect GameEngineSafeArea::GetSafeArea() {
  const float w = static_cast<float>(platform::Screen::width());
  const float h = static_cast<float>(platform::Screen::height());
  const platform::Rect px = platform::Screen::safeArea();
  const float sx = kReferenceWidth / w, sy = kReferenceHeight / h;
  float x0 = px.x * sx, y0 = px.y * sy, x1 = (px.x + px.width) * sx, y1 = (px.y + px.height) * sy;
  const SafeAreaInsets in = SimulatedInsets();
  // On each side the stricter limit wins and the two are not added: a device edge at 30 with a
  // simulated left of 44 gives 44, not 74.
  x0 = std::max(x0, in.left);
  x1 = std::min(x1, kReferenceWidth - in.right);
  y0 = std::max(y0, in.bottom);
  y1 = std::min(y1, kReferenceHeight - in.top);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Uses the same units as GetSafeArea, so the two rectangles can be compared directly.
platform::Rect GameEngineSafeArea::ElementRect(const platform::RectTransform& rect) {
  const platform::Rect px = rect.worldRect();
  const float sx = kReferenceWidth / static_cast<float>(platform::Screen::width());
  const float sy = kReferenceHeight / static_cast<float>(platform::Screen::height());
  return {px.x * sx, px.y * sy, px.width * sx, px.height * sy};
}

// Returns the parent's local units per reference unit; axis 0 is x, any other value y. At 2 pixels
// per reference unit and a parent scale of 4, the result is 0.5.
float GameEngineSafeArea::ReferenceToLocal(const platform::RectTransform& rect, int axis) {
  const float pixelsPerReference =
      axis == 0 ? static_cast<float>(platform::Screen::width()) / kReferenceWidth
                : static_cast<float>(platform::Screen::height()) / kReferenceHeight;
  float pixelsPerLocal = 1.0f;
  if (const platform::Transform* parent = rect.transform().parent()) {
    const platform::Vector3 s = parent->lossyScale();
    pixelsPerLocal = std::fabs(axis == 0 ? s.x : s.y);
  }
  // A parent scaled to almost nothing would blow up the division, so its scale is then left out.
  return pixelsPerLocal > 1e-6f ? pixelsPerReference / pixelsPerLocal : pixelsPerReference;
}

}  // namespace kickabout
