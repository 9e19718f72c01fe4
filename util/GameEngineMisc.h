#pragma once
// Small helpers: comma lists (location lists of ads and the newsfeed), time texts, version
// comparison, name clean-up, child removal, and the in-memory number scramble.
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"
#include "util/KeyframeAttribute.h"

namespace kickabout {

class GameEngineMisc {
 public:
  /// False for an empty list; spaces removed, split at commas, compared ignoring letter case.
  static bool CommaSeparatedStringMatches(const std::string& list, const std::string& match);
  static std::string AddStringList(const std::string& list, const std::string& item);
  /// "x,y" -> (x, y); missing or unreadable numbers read 0.
  static platform::Vector2 Vector2FromString(const std::string& text);

  /// Whole minutes rounded up + " min".
  static std::string GetMins(double seconds);
  /// "2 Days, 03:04:05", "1 Day, 00:00:10", "00:01:30".
  static std::string SecondsToReadableString(double seconds);
  /// "2d, 5h", "2d, ", "5h", "1h".
  static std::string SecondsToReadableDayHoursString(double seconds);
  /// The two largest units, a smaller remainder rounding the second unit up ("1 day, 1 hour").
  static std::string SecondsToRemainingTimeString(double seconds);

  /// Dotted versions compared numerically part by part: -1, 0 or 1. Missing parts count 0.
  static int CompareVersions(const std::string& a, const std::string& b);
  static bool IsVersionGreaterOrEqual(const std::string& current, const std::string& version) {
    return CompareVersions(current, version) >= 0;
  }
  static bool IsVersionLowerOrEqual(const std::string& current, const std::string& version) {
    return CompareVersions(current, version) <= 0;
  }

  /// Removes everything from the first '[' to the last ']', then surrounding spaces.
  static std::string MakeClanNeutralName(const std::string& userName);

  /// Deactivates and destroys the direct children `accept` lets through (all when empty),
  /// at the end of the frame or 0.1 s later; with `unlink` they are detached at once.
  /// Returns how many were destroyed.
  static int DestroyChildObjects(platform::Transform& transform, bool unlink, bool delayedDestroy,
                                 const std::function<bool(platform::Transform&)>& accept = {});
  /// The component of the first direct child that has one (not the transform itself, not deeper).
  template <class T>
  static T* GetComponentInJustChildren(const platform::Transform& transform) {
    for (platform::Transform* c : transform.children())
      if (T* t = c->gameObject().GetComponent<T>()) return t;
    return nullptr;
  }
  static void EnableDisable(platform::GameObject* show, const std::vector<platform::GameObject*>& hide);

  /// The texture as Base64 text of its PNG (or JPEG) bytes. With maxLength > 0 a longer text is
  /// retried at 0.9, 0.8, ... 0.1 of the size; "" when even 0.1 is too long or anything fails.
  static std::string TextureToString(const std::shared_ptr<platform::Texture>& texture, bool jpeg = false,
                                     int maxLength = 0);
  /// nullptr for empty text or anything that is not Base64 of a readable image.
  static std::shared_ptr<platform::Texture> StringToTexture(const std::string& text);
  /// PNG in the persistent data folder; failures are logged and ignored.
  static void SaveTextureToFile(const std::shared_ptr<platform::Texture>& texture, const std::string& fileName);
  static std::shared_ptr<platform::Texture> LoadTextureFromFile(const std::string& fileName);
  static void RemoveTexture(const std::string& fileName);
  /// The main orthographic camera's view as a rectangle whose y is its top edge; zero when there
  /// is no such camera.
  static platform::Rect GetMainCameraWorldRect();
  static std::vector<KeyframeAttribute> AnimationCurveToKeyFrames(const platform::AnimationCurve* curve);
  /// nullptr for an empty list.
  static std::shared_ptr<platform::AnimationCurve> KeyFramesToAnimationCurve(const std::vector<KeyframeAttribute>& keys);

  /// Reversible scramble of a number kept in memory, and its inverse.
  static int ApplyControlScheme(int value);
  static int ResetControlScheme(int value);
  static float ApplyControlScheme(float value);
  static float ResetControlScheme(float value);

 private:
  static constexpr int kSchemeFactor = 7;
};

}  // namespace kickabout
