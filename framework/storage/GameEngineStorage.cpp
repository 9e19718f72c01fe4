/*
 * Keeps the player's settings and play history in one enciphered property-list document: it is
 * read at start, changed in memory and written back as a whole. Awake sets the file name and
 * password before Load fills plist, then brings the install and version entries up to date and
 * saves. Later changes go through the setters, which change plist first and then, depending on the
 * save mode, reach SaveNow at once or through a delayed DeferredSave call. Without a password
 * nothing is loaded or saved, so an existing file stays untouched while the session runs on values
 * in memory.
 */
#include "framework/storage/GameEngineStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "framework/core/GameEngine.h"
#include "framework/core/GameEngineBuildSettings.h"
#include "platform/core/TypeBuilder.h"
#include "services/analytics/GameEngineAnalytics.h"

namespace kickabout {

namespace {

// The error_code overload reports trouble through ec instead of throwing, so a missing path or an
// unreadable folder simply counts as no file.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// "/a/b.plist" gives "/a", "/b.plist" gives "/", and a bare "b.plist" gives ".", so the result can
// be opened as a folder in each case.
std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// "20240501-101500" in UTC, for the name a broken settings file is kept under.
std::string FileStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
  return buf;
}

// These words are stored in the settings file. Awake compares them when it restores the type and
// OnAppConfigDownloaded tests for "UNKNOWN", so a changed spelling here must be changed there too,
// and files already written would no longer match.
const char* InstallTypeName(GameEngineStorage::InstallType t) {
  switch (t) {
    case GameEngineStorage::InstallType::FREE:
      return "FREE";
    case GameEngineStorage::InstallType::PAID:
      return "PAID";
    default:
      return "UNKNOWN";
  }
}

}  // namespace

// The name registered here is the string that Save, SaveNow and IsSavePending pass to the invoke
// functions; all of them must stay the same.
void GameEngineStorage::Describe(TypeBuilder<GameEngineStorage>& t) {
  t.Method("DeferredSave", &GameEngineStorage::DeferredSave);
}

// ---- paths --------------------------------------------------------------------------------

std::string GameEngineStorage::GetInternalStoragePath(const std::string& fileName) {
  return Paths::privateFilesPath() + "/" + fileName;
}

std::string GameEngineStorage::GetAbsoluteStoragePath(const std::string& fileName) {
  return GetInternalStoragePath(fileName);
}

// The internal path wins when its file exists; otherwise the older locations are tried in order.
// With no file anywhere the internal path is still returned, so a caller has to check that it
// exists, as Load does.
std::string GameEngineStorage::GetAbsoluteExistingStoragePath(const std::string& fileName) {
  const std::string internal = GetInternalStoragePath(fileName);
  if (IsFile(internal)) return internal;
  // The device locations of older builds, kept under the data folder on this platform.
  const std::string data = Paths::persistentDataPath();
  const std::string& id = Application::identifier();
  const std::string candidates[] = {
      data + "/data/data/" + id + "/files/" + fileName,
      data + "/data/data/" + id + "/" + fileName,
      data + "/" + fileName,
  };
  for (const std::string& c : candidates)
    if (IsFile(c)) return c;
  return internal;
}

// Writes to a ".tmp" neighbour and renames it over the target. The neighbour lies in the same
// folder because a rename is atomic only within one file system. Up to the rename, a failure
// removes the temporary file and leaves the old file as it was.
bool GameEngineStorage::WriteToFileAtomically(const std::string& path, const std::string& data) {
  const std::string tmp = path + ".tmp";
  auto fail = [&](const char* step, int fd) {
    // Saved first, because close and unlink may overwrite errno before the log line is built.
    const int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    Log::Warning("GameEngineStorage: failed to save " + path + " (" + step + ": " +
                 std::strerror(err) + ")");
    return false;
  };
  ::unlink(tmp.c_str());  // a left-over from an interrupted save; failure is harmless here
  // The settings are private to the player: owner read and write only.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail("create", -1);
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    // write may accept only part of the data: if 4096 of 10000 bytes are taken, p moves on by 4096
    // and the loop repeats with 5904 left. A call interrupted by a signal before writing anything
    // is simply repeated.
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write", fd);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // The contents must be on disk before the rename; otherwise a power loss could leave the final
  // name pointing at incomplete data.
  if (::fsync(fd) != 0) return fail("flush", fd);
  // Passes -1 because the descriptor must not be closed a second time, even when close reports an
  // error.
  if (::close(fd) != 0) return fail("close", -1);
  // Renaming over the old file is atomic: a crash leaves either the old or the new file,
  // never neither (deleting first would open that gap).
  if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", -1);
  // Flushing the folder makes the rename itself durable. The new file is already in place by now,
  // so trouble here is at most logged and the save still counts as successful.
  const int dir = ::open(ParentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    if (::fsync(dir) != 0)
      Log::Warning("GameEngineStorage: could not flush the folder of " + path + ": " +
                   std::strerror(errno));
    ::close(dir);
  }
  return true;
}

std::optional<std::string> GameEngineStorage::StoragePassword() {
  std::optional<GameEngineBuildSettings> settings = GameEngineBuildSettings::Load();
  if (!settings || settings->storagePassword.empty()) {
    Log::Error(
        "GameEngineStorage: the build settings give no storage password; settings are not saved");
    return std::nullopt;
  }
  return settings->storagePassword;
}

// ---- start --------------------------------------------------------------------------------

void GameEngineStorage::Awake() {
  Log::Info("GameEngineStorage: started");
  storageFileName = kStorageFileName;
  startRealtime_ = Time::realtimeSinceStartup();
  password_ = StoragePassword();
  Load();

  const std::string lastVersion = plist.getString(kKeyLastPlayedVersion, "");
  // An empty version marks a first install. The placeholder "0.0" differs from a real game
  // version, so with a build configuration present the upgrade branch below runs on a first
  // install as well and sets the version date.
  if (lastVersion.empty()) {
    plist.setString(kKeyLastPlayedVersion, "0.0");
    plist.setDate(kKeyInstallDate, PlistNow());
    plist.setString(kKeyInstallType, "UNKNOWN");
    appFirstInstallType = InstallType::UNKNOWN;
  } else {
    const std::string type = plist.getString(kKeyInstallType, "");
    appFirstInstallType = type == "FREE"   ? InstallType::FREE
                          : type == "PAID" ? InstallType::PAID
                                           : InstallType::UNKNOWN;
  }

  const GameEngineBuildConfiguration* config = GameEngine::buildConfiguration();
  const std::string version = config ? config->gameVersion : std::string();
  const std::string stored = plist.getString(kKeyLastPlayedVersion, "0.0");
  // Without a build configuration the version is unknown, so the stored one is kept rather than
  // replaced by an empty string, which the next start would take for a first install.
  if (config && version != stored) {
    Log::Info("GameEngineStorage: Version upgrade from " + stored + " to " + version);
    plist.setString(kKeyLastPlayedVersion, version);
    plist.setDate(kKeyInstallVersionDate, PlistNow());
    GameEngine::ResetAskToRateApp();
  }
  // Fills in dates that a loaded file lacks, so the reads below find an entry.
  if (!plist.ContainsKey(kKeyInstallDate)) plist.setDate(kKeyInstallDate, PlistNow());
  if (!plist.ContainsKey(kKeyInstallVersionDate)) plist.setDate(kKeyInstallVersionDate, PlistNow());

  installDate = plist.getDate(kKeyInstallDate, PlistMinDate());
  installVersionDate = plist.getDate(kKeyInstallVersionDate, PlistMinDate());
  startDate = PlistNow();
  // The total from earlier sessions stays fixed as the base for playedSeconds; a negative stored
  // value counts as 0.
  lastPlayedSeconds = std::max(0, plist.getInt(kKeyPlayTimeSeconds, 0));

  // Play time is left out, so the stored total stays as loaded. The write goes to the internal
  // path, which moves settings found in an older location there.
  Save(true, false);
}

void GameEngineStorage::Load() {
  plist.Clear();
  loadedFromPath_ = GetAbsoluteExistingStoragePath(storageFileName);
  if (!IsFile(loadedFromPath_)) return;  // first install
  std::error_code ec;
  const auto size = std::filesystem::file_size(loadedFromPath_, ec);
  if (ec || size == 0) return;  // an empty file holds nothing to keep
  if (!password_) return;       // reported; the file stays as it is
  if (plist.LoadFromFile(loadedFromPath_, password_)) return;
  // Unreadable (truncated, foreign or wrongly enciphered): keep it aside for inspection rather
  // than overwrite it, and start as a first install.
  plist.Clear();
  const std::string aside = loadedFromPath_ + ".unreadable-" + FileStamp();
  if (std::rename(loadedFromPath_.c_str(), aside.c_str()) == 0)
    Log::Warning("GameEngineStorage: could not read " + loadedFromPath_ + ", kept it as " + aside +
                 "; starting as a first install");
  else
    Log::Warning("GameEngineStorage: could not read " + loadedFromPath_ +
                 " and could not move it aside (" + std::strerror(errno) +
                 "); starting as a first install");
}

// ---- saving -------------------------------------------------------------------------------

void GameEngineStorage::Save(bool immediately, bool setPlayTime) {
  // playedSeconds starts from the total loaded in Awake, so repeated saves do not count time
  // twice: with 100 loaded, saves after 20 and 30 seconds store 120 and 130.
  if (setPlayTime) plist.setInt(kKeyPlayTimeSeconds, playedSeconds());
  // Cancelling first restarts the delay on each deferred save, so a burst of changes ends in one
  // write.
  CancelInvoke("DeferredSave");
  if (immediately)
    (void)SaveNow();
  else
    Invoke("DeferredSave", kDeferredSaveDelay);
}

void GameEngineStorage::DeferredSave() { (void)SaveNow(); }

bool GameEngineStorage::IsSavePending() const { return IsInvoking("DeferredSave"); }

bool GameEngineStorage::SaveNow() {
  // This write holds every change made so far, so a delayed save still waiting would only repeat
  // it.
  CancelInvoke("DeferredSave");
  if (!password_ || !plist.SaveToFile(GetInternalStoragePath(storageFileName), password_)) {
    Log::Warning("GameEngineStorage: Failed to save storage");
    return false;
  }
  return true;
}

// As in the other setters, SaveMode::None leaves the change in memory until some later save writes
// the whole document.
void GameEngineStorage::SetString(const std::string& key, const std::string& value, SaveMode mode) {
  plist.setString(key, value);
  if (mode != SaveMode::None) Save(mode == SaveMode::Immediate);
}

void GameEngineStorage::SetInt(const std::string& key, int value, SaveMode mode) {
  plist.setInt(key, value);
  if (mode != SaveMode::None) Save(mode == SaveMode::Immediate);
}

void GameEngineStorage::SetFloat(const std::string& key, float value, SaveMode mode) {
  plist.setFloat(key, value);
  if (mode != SaveMode::None) Save(mode == SaveMode::Immediate);
}

void GameEngineStorage::SetBool(const std::string& key, bool value, SaveMode mode) {
  plist.setBool(key, value);
  if (mode != SaveMode::None) Save(mode == SaveMode::Immediate);
}

void GameEngineStorage::SetDate(const std::string& key, PlistDate value, SaveMode mode) {
  plist.setDate(key, value);
  if (mode != SaveMode::None) Save(mode == SaveMode::Immediate);
}

bool GameEngineStorage::RemoveKey(const std::string& key, SaveMode mode) {
  const bool removed = plist.Remove(key);
  // A key that was absent changes nothing, so no save is started.
  if (removed && mode != SaveMode::None) Save(mode == SaveMode::Immediate);
  return removed;
}

// ---- play time and install type -------------------------------------------------------------

int GameEngineStorage::playedSecondsSession() const {
  const double s = std::floor(static_cast<double>(Time::realtimeSinceStartup()) - startRealtime_);
  // Limits the value before the cast, since converting a double outside the range of int is
  // undefined. A start at 3.2 and a current time of 65.9 give 62.
  return s <= 0 ? 0 : s >= 2147483647.0 ? 2147483647 : static_cast<int>(s);
}

int GameEngineStorage::playedSeconds() const {
  // Added in 64 bits so the sum cannot overflow: 2147483600 + 100 is capped to 2147483647 instead
  // of turning negative.
  const int64_t total = static_cast<int64_t>(lastPlayedSeconds) + playedSecondsSession();
  return static_cast<int>(std::min<int64_t>(total, 2147483647));
}

// Settles whether this install counts as free or paid, once, from the remote configuration. A
// missing entry, or one of a kind not handled below, counts as paid. The result is set in memory
// here and reaches the file with the next save.
void GameEngineStorage::OnAppConfigDownloaded(const GameEnginePropertyList& remoteConfig) {
  const std::string stored = plist.getString(kKeyInstallType, "");
  if (!stored.empty() && stored != "UNKNOWN") return;  // fixed for good once known
  bool free = false;
  if (const PlistValue* v = remoteConfig.GetValue("Pricing/AppIsFreeOnAppStore")) {
    if (v->kind() == PlistValue::Kind::Bool)
      free = std::get<bool>(v->v);
    else if (v->isNumber())
      free = remoteConfig.getDouble("Pricing/AppIsFreeOnAppStore", 0.0) != 0.0;
    else if (const std::string* s = v->asString()) {
      // Text is compared here because getBool accepts only "yes" as true, whereas this entry
      // counts as free when it reads "true" in any letter case.
      std::string lower = *s;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      free = lower == "true";
    }
  }
  appFirstInstallType = free ? InstallType::FREE : InstallType::PAID;
  plist.setString(kKeyInstallType, InstallTypeName(appFirstInstallType));
  Log::Info(std::string("GameEngineStorage: mark game as ") + InstallTypeName(appFirstInstallType) +
            " install");
  if (GameEngineAnalytics* analytics = GameEngineAnalytics::Instance()) {
    const GameEngineBuildConfiguration* config = GameEngine::buildConfiguration();
    // For version 1.2 of a free install the event is "App:Install:Version:1.2:Free"; without a
    // build configuration the version part is empty.
    analytics->DesignEvent("App:Install:Version:" + (config ? config->gameVersion : std::string()) +
                           (free ? ":Free" : ":Paid"));
  }
}

// ---- application events ---------------------------------------------------------------------

void GameEngineStorage::OnApplicationPause(bool paused) {
  if (paused) Save(true, true);
}

void GameEngineStorage::OnApplicationQuit() {
  Save(true, true);
  GameEngineSingleton<GameEngineStorage>::OnApplicationQuit();
}

}  // namespace kickabout
