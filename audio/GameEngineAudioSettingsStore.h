#pragma once
// Where the audio service keeps its mute switches: the settings store's shared document
// (GameEngineStorage's `plist`, saved with the store's next save). While the store offers no
// document (or no store exists, as in bare tests), values read as their defaults and writes
// stay with the service alone. Main thread only.
#include <type_traits>

#include "framework/storage/GameEngineStorage.h"

namespace kickabout::GameEngineAudioSettingsStore {

namespace detail {
template <class P>
concept BoolDocument = requires(P& p) {
  p.getBool("key", false);
  p.setBool("key", true);
};

// The store's document, or nullptr: `plist` may be held by value or through a pointer.
template <class S>
auto* Document(S& storage) {
  if constexpr (requires { storage.plist; }) {
    using Held = std::remove_cvref_t<decltype(storage.plist)>;
    if constexpr (BoolDocument<Held>) {
      return &storage.plist;
    } else if constexpr (requires { *storage.plist; } &&
                         BoolDocument<std::remove_cvref_t<decltype(*storage.plist)>>) {
      return storage.plist ? &*storage.plist : nullptr;
    } else {
      return static_cast<int*>(nullptr);
    }
  } else {
    return static_cast<int*>(nullptr);
  }
}
}  // namespace detail

/// The stored flag, or `defaultValue` when absent or when there is no store.
template <class S = GameEngineStorage>
bool Read(const char* key, bool defaultValue) {
  if (!S::IsAwake()) return defaultValue;
  S* storage = S::Instance();
  if (!storage) return defaultValue;
  auto* doc = detail::Document(*storage);
  if constexpr (std::is_same_v<decltype(doc), int*>) {
    (void)key;
    return defaultValue;
  } else {
    return doc ? static_cast<bool>(doc->getBool(key, defaultValue)) : defaultValue;
  }
}

/// Puts the flag into the store's document; the store writes it with its next save.
template <class S = GameEngineStorage>
void Write(const char* key, bool value) {
  if (!S::IsAwake()) return;
  S* storage = S::Instance();
  if (!storage) return;
  auto* doc = detail::Document(*storage);
  if constexpr (std::is_same_v<decltype(doc), int*>) {
    (void)key;
    (void)value;
  } else {
    if (doc) doc->setBool(key, value);
  }
}

}  // namespace kickabout::GameEngineAudioSettingsStore
