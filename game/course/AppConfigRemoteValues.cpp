/*
 * Reads typed settings from the remote configuration document and passes its download event on to
 * listeners. Each read fetches the document afresh, so no pointer into it is held between calls.
 * An absent document or path gives an empty result without a log line, while a value of an
 * unusable kind also logs a warning; either way callers can fall back to their own default.
 */
#include "game/course/AppConfigRemoteValues.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "services/config/GameEngineAppConfig.h"

namespace kickabout {

namespace {

/// The document in use, or nullptr when none is; never creates the service.
const GameEnginePropertyList* Document() {
  if (!GameEngineAppConfig::IsAwake()) return nullptr;
  const GameEngineAppConfig* config = GameEngineAppConfig::Instance();
  return config && config->isPresent() ? &config->appConfig : nullptr;
}

// The range test comes before the cast because converting an out-of-range or NaN double to int is
// undefined. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::optional<int> Narrow(double v, const std::string& path) {
  if (!std::isfinite(v) || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max()) {
    platform::Log::Warning("AppConfigRemoteValues: '" + path +
                           "' is outside the integer range; ignored");
    return std::nullopt;
  }
  return static_cast<int>(std::nearbyint(v));  // the default rounding mode: halves to even
}

}  // namespace

AppConfigRemoteValues::AppConfigRemoteValues() {
  token_ = GameEngineAppConfig::appConfigDownloadedEvent.Add([this] { downloaded.Invoke(); });
}

AppConfigRemoteValues::~AppConfigRemoteValues() {
  // The handler captures `this`, so it must be removed before the object goes away.
  GameEngineAppConfig::appConfigDownloadedEvent.Remove(token_);
}

bool AppConfigRemoteValues::IsPresent() const { return Document() != nullptr; }

std::optional<int> AppConfigRemoteValues::GetInt(const std::string& path) const {
  const GameEnginePropertyList* doc = Document();
  const PlistValue* v = doc ? doc->GetValue(path) : nullptr;
  if (!v) return std::nullopt;
  switch (v->kind()) {
    case PlistValue::Kind::Int32:
      return std::get<int32_t>(v->v);
    case PlistValue::Kind::Int16:
      return std::get<int16_t>(v->v);
    case PlistValue::Kind::Int64:
      // Going through double loses nothing that matters: every integer in int range is exact
      // there, and larger ones are rejected.
      return Narrow(static_cast<double>(std::get<int64_t>(v->v)), path);
    case PlistValue::Kind::Float:
      return Narrow(std::get<float>(v->v), path);
    case PlistValue::Kind::Double:
      return Narrow(std::get<double>(v->v), path);
    case PlistValue::Kind::Bool:
      return std::get<bool>(v->v) ? 1 : 0;
    case PlistValue::Kind::String: {
      const std::string& s = std::get<std::string>(v->v);
      const std::size_t b = s.find_first_not_of(" \t\r\n");
      const std::size_t e = s.find_last_not_of(" \t\r\n");
      int out = 0;
      if (b != std::string::npos) {
        auto r = std::from_chars(s.data() + b, s.data() + e + 1, out);
        // The number must fill the whole trimmed text: " 12 " gives 12, but "12.5" stops at the
        // point and "+5" is not accepted by from_chars. These, blank text and overflow end in the
        // warning below.
        if (r.ec == std::errc() && r.ptr == s.data() + e + 1) return out;
      }
      break;
    }
    default:
      break;
  }
  platform::Log::Warning("AppConfigRemoteValues: '" + path + "' holds no whole number; ignored");
  return std::nullopt;
}

std::optional<bool> AppConfigRemoteValues::GetBool(const std::string& path) const {
  const GameEnginePropertyList* doc = Document();
  const PlistValue* v = doc ? doc->GetValue(path) : nullptr;
  if (!v) return std::nullopt;
  // The kind is checked first so that the `false` default passed to getBool can't pass for a
  // stored value.
  if (v->kind() == PlistValue::Kind::Bool || v->isNumber() || v->asString())
    return doc->getBool(path, false);
  platform::Log::Warning("AppConfigRemoteValues: '" + path + "' holds no switch value; ignored");
  return std::nullopt;
}

bool AppConfigRemoteValues::HasDictionary(const std::string& path) const {
  const GameEnginePropertyList* doc = Document();
  return doc && doc->getPropertyList(path) != nullptr;
}

}  // namespace kickabout
