/*
 * Keeps one set of ambient and fog values for the whole program, read and written through static
 * functions. Apply rebuilds that set from a scene's settings, going through the same setters as
 * other callers.
 */
#include "platform/render/RenderSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

namespace {
struct State {
  Color ambient{0.42f, 0.44f, 0.50f, 1};
  bool fog = false;
  Color fogColor{0.6f, 0.7f, 0.8f, 1};
  float fogStart = 20, fogEnd = 100;
};
// Built on the first call, so the settings can be used whatever the order of static
// initialisation.
State& S() {
  static State s;
  return s;
}
}  // namespace

Color RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(const Color& c) { S().ambient = c; }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { S().fogColor = c; }
float RenderSettings::fogStartDistance() { return S().fogStart; }
float RenderSettings::fogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogDistances(float start, float end) {
  // Written as a negation so that NaN is refused as well as an end equal to the start. Both
  // distances change together or not at all.
  if (!(end > start)) {
    Log::Warning("RenderSettings: fog end must lie beyond its start; kept " +
                 std::to_string(S().fogStart) + ".." + std::to_string(S().fogEnd));
    return;
  }
  S().fogStart = start;
  S().fogEnd = end;
}

void RenderSettings::Reset() { S() = State{}; }

void RenderSettings::Apply(const nlohmann::json& sceneSettings) {
  // Resetting before the early returns keeps one scene's look from leaking into the next, even
  // when that has no "render" object.
  Reset();
  if (!sceneSettings.is_object() || !sceneSettings.contains("render")) return;
  const auto& r = sceneSettings["render"];
  if (!r.is_object()) {
    Log::Warning("RenderSettings: \"render\" settings must be an object");
    return;
  }
  LoadContext ctx("scene settings");
  Color c;
  if (r.contains("ambientLight") && FieldCodec<Color>::Read(c, r["ambientLight"], ctx, "render/ambientLight"))
    SetAmbientLight(c);
  if (r.contains("fogColor") && FieldCodec<Color>::Read(c, r["fogColor"], ctx, "render/fogColor"))
    SetFogColor(c);
  bool on = false;
  if (r.contains("fog") && FieldCodec<bool>::Read(on, r["fog"], ctx, "render/fog")) SetFog(on);
  // Both distances are gathered before being set, so the check sees the final pair: 150 and 300
  // pass, while a start of 150 alone fails against the default end of 100.
  float start = S().fogStart, end = S().fogEnd;
  if (r.contains("fogStartDistance"))
    (void)FieldCodec<float>::Read(start, r["fogStartDistance"], ctx, "render/fogStartDistance");
  if (r.contains("fogEndDistance"))
    (void)FieldCodec<float>::Read(end, r["fogEndDistance"], ctx, "render/fogEndDistance");
  SetFogDistances(start, end);
}

}  // namespace platform
