#pragma once
// The persistent settings store: one enciphered property list, "gameData.plist", in the private
// files folder ($XDG_DATA_HOME/kickabout or --data-dir), shared by every service through
// `plist`. It also records the install facts (install date, the date the current version was
// first started, whether the app was installed free or paid) and the total play time, and it
// paces writes so a burst of changes costs one file write.
//
//     GameEngineStorage* storage = GameEngineStorage::Instance();   // nullptr while quitting
//     if (storage) {
//       bool muted = storage->GetBool("MuteAllAudio", false);
//       storage->SetBool("MuteAllAudio", true, GameEngineStorage::SaveMode::Deferred);
//     }
//
// Created by GameEngine at start (see GameEngine::Awake for the order); main thread only.
#include <optional>
#include <string>

#include "framework/core/GameEngineSingleton.h"
#include "framework/storage/GameEnginePropertyList.h"

namespace kickabout {

class GameEngineStorage : public GameEngineSingleton<GameEngineStorage> {
  KB_COMPONENT(GameEngineStorage, GameEngineSingleton<GameEngineStorage>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  enum class InstallType { UNKNOWN = 0, FREE = 1, PAID = 2 };
  /// How a setter asks for the file to be written: now, or 1 s after the last of a burst.
  enum class SaveMode { Immediate, Deferred, None };

  static constexpr const char* kStorageFileName = "gameData.plist";
  /// Seconds a deferred save waits; every new deferred request restarts the wait.
  static constexpr float kDeferredSaveDelay = 1.0f;

  // Keys written by the store itself.
  static constexpr const char* kKeyLastPlayedVersion = "LastPlayedVersion";
  static constexpr const char* kKeyInstallDate = "InstallDate";
  static constexpr const char* kKeyInstallVersionDate = "InstallVersionDate";
  static constexpr const char* kKeyInstallType = "InstallType";
  static constexpr const char* kKeyPlayTimeSeconds = "PlayTimeSeconds";

  std::string storageFileName = kStorageFileName;
  /// The settings document shared by all services. Change it, then call Save.
  GameEnginePropertyList plist;
  InstallType appFirstInstallType = InstallType::UNKNOWN;
  PlistDate installVersionDate = PlistMinDate();
  PlistDate installDate = PlistMinDate();
  PlistDate startDate = PlistMinDate();
  /// Play time stored when this run started (never below 0); saves do not change it.
  int lastPlayedSeconds = 0;

  GameEnginePropertyList& GetPlist() { return plist; }
  const GameEnginePropertyList& GetPlist() const { return plist; }

  // Typed access to root keys (paths with "/" allowed for reading). Getters give `def` when
  // the key is absent or its value cannot be converted. Setters change `plist` and then save
  // as `mode` asks.
  std::string GetString(const std::string& key, const std::string& def = "") const {
    return plist.getString(key, def);
  }
  int GetInt(const std::string& key, int def = 0) const { return plist.getInt(key, def); }
  float GetFloat(const std::string& key, float def = 0.0f) const {
    return plist.getFloat(key, def);
  }
  bool GetBool(const std::string& key, bool def = false) const { return plist.getBool(key, def); }
  PlistDate GetDate(const std::string& key, PlistDate def = PlistMinDate()) const {
    return plist.getDate(key, def);
  }
  bool HasKey(const std::string& key) const { return plist.ContainsKey(key); }

  void SetString(const std::string& key, const std::string& value,
                 SaveMode mode = SaveMode::Deferred);
  void SetInt(const std::string& key, int value, SaveMode mode = SaveMode::Deferred);
  void SetFloat(const std::string& key, float value, SaveMode mode = SaveMode::Deferred);
  void SetBool(const std::string& key, bool value, SaveMode mode = SaveMode::Deferred);
  void SetDate(const std::string& key, PlistDate value, SaveMode mode = SaveMode::Deferred);
  /// Removes a root key; true when it was present.
  bool RemoveKey(const std::string& key, SaveMode mode = SaveMode::Deferred);

  /// Stores the play time first when `setPlayTime`; cancels a pending deferred write; then
  /// writes now (`immediately`) or 1 s from now (restarting the wait of an earlier request).
  void Save(bool immediately, bool setPlayTime = false);
  /// Writes the file now (cancelling a pending deferred write). False, with the warning
  /// "GameEngineStorage: Failed to save storage", when it could not be written; the document in
  /// memory is unchanged and the previous file stays in place.
  bool SaveNow();
  /// Whether a deferred write is waiting.
  bool IsSavePending() const;

  /// Stored play time plus the whole seconds of this run.
  int playedSeconds() const;
  /// Whole seconds since this run started (the runtime's real-time clock: wall-clock time in
  /// normal runs, the fixed frame times in deterministic ones).
  int playedSecondsSession() const;

  /// Called by the remote configuration after each successful download, before its event:
  /// while the install type is unknown, fixes it from "Pricing/AppIsFreeOnAppStore" of
  /// `remoteConfig` (absent counts as paid). Written with the next save.
  void OnAppConfigDownloaded(const GameEnginePropertyList& remoteConfig);

  /// Where files are written: the private files folder joined with `fileName`.
  static std::string GetInternalStoragePath(const std::string& fileName);
  /// The same as GetInternalStoragePath.
  static std::string GetAbsoluteStoragePath(const std::string& fileName);
  /// Where an existing file is read from: the internal path, else the older device locations
  /// (looked up under the data folder: "data/data/<id>/files/<name>", "data/data/<id>/<name>"),
  /// else the persistent data folder; the internal path when none exists.
  static std::string GetAbsoluteExistingStoragePath(const std::string& fileName);
  /// Writes `data` to `path` + ".tmp", flushes file and folder, then renames it over `path`
  /// (the old file is never deleted first). False, logging "GameEngineStorage: failed to save "
  /// + path, when any step fails; the previous file is then untouched.
  [[nodiscard]] static bool WriteToFileAtomically(const std::string& path, const std::string& data);

  /// The password of the settings file, a build setting of the content data; nothing (logged)
  /// when the build settings do not give one.
  static std::optional<std::string> StoragePassword();

  /// The path the settings file was read from at start ("" before start).
  const std::string& loadedFromPath() const { return loadedFromPath_; }

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static void Describe(TypeBuilder<GameEngineStorage>& t);

 private:
  void Load();
  void DeferredSave();

  std::string loadedFromPath_;
  std::optional<std::string> password_;
  double startRealtime_ = 0.0;
};

}  // namespace kickabout
