/*
 * Runs the settings service on real files in a temporary folder and reads its enciphered file back
 * through a separate property list. The service loads and saves as it starts, so a test that needs
 * an existing file writes it before calling StartStorage. Several tests start the service more
 * than once in the same runtime, with the settings file carrying state from one start to the next
 * unless it is replaced or removed. Time moves with the frames run, at 0.02 s each, so 50 frames
 * make one second.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "StorageTestSupport.h"
#include "framework/storage/GameEngineCrypt.h"

namespace kickabout::test {
namespace {

// Uses EXPECT because the ASSERT macros need a void function. After a failed load the document is
// still returned, and the caller's own checks go on with it.
GameEnginePropertyList ReadSettings(const std::string& path) {
  GameEnginePropertyList doc;
  EXPECT_TRUE(doc.LoadFromFile(path, GameEngineStorage::StoragePassword())) << path;
  return doc;
}

// ASSERT leaves this helper alone, not the test that called it. The folders are made first because
// the older storage locations do not exist in a new temporary folder.
void WriteSettings(const std::string& path, const GameEnginePropertyList& doc) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(doc.SaveToFile(path, GameEngineStorage::StoragePassword()));
}

std::vector<std::string> AsideFiles(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".unreadable-") != std::string::npos)
      out.push_back(e.path().string());
  return out;
}

using StorageTest = StorageRuntimeTest;

TEST_F(StorageTest, FirstRunRecordsTheInstall) {
  LogCapture log;
  const PlistDate before = PlistNow();
  GameEngineStorage* storage = StartStorage();
  EXPECT_TRUE(log.Contains("GameEngineStorage: Version upgrade from 0.0 to 0.1.0"));
  EXPECT_EQ(storage->appFirstInstallType, GameEngineStorage::InstallType::UNKNOWN);
  EXPECT_GE(storage->installDate, before);
  EXPECT_GE(storage->installVersionDate, before);
  EXPECT_EQ(storage->lastPlayedSeconds, 0);

  GameEnginePropertyList file = ReadSettings(SettingsPath());
  EXPECT_EQ(file.getString("LastPlayedVersion"), "0.1.0");
  EXPECT_EQ(file.getString("InstallType"), "UNKNOWN");
  EXPECT_EQ(file.getDate("InstallDate"), storage->installDate);
  EXPECT_EQ(file.getDate("InstallVersionDate"), storage->installVersionDate);
  EXPECT_FALSE(file.ContainsKey("PlayTimeSeconds")) << "start saves without play time";
  // The settings file must not be readable by other users of the system.
  EXPECT_EQ(
      std::filesystem::status(SettingsPath()).permissions() & std::filesystem::perms::others_read,
      std::filesystem::perms::none);
}

TEST_F(StorageTest, LaterRunsKeepInstallFactsAndReadPlayTime) {
  struct Case {
    const char* name;
    const char* version;
    const char* installType;
    int playTime;
    GameEngineStorage::InstallType expectedType;
    int expectedPlayed;
    bool upgrade;
  };
  // In the last row an install type that is not recognised becomes UNKNOWN and a negative play
  // time becomes 0, rather than failing the load.
  const Case cases[] = {
      {"same version, free", "0.1.0", "FREE", 120, GameEngineStorage::InstallType::FREE, 120,
       false},
      {"older version, paid", "0.0.9", "PAID", 7, GameEngineStorage::InstallType::PAID, 7, true},
      {"negative play time", "0.1.0", "junk", -5, GameEngineStorage::InstallType::UNKNOWN, 0,
       false},
  };
  const PlistDate installed = *ParsePlistDate("2020-01-02T03:04:05Z");
  const PlistDate versionDate = *ParsePlistDate("2021-01-02T03:04:05Z");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameEnginePropertyList doc;
    doc.setString("LastPlayedVersion", c.version);
    doc.setString("InstallType", c.installType);
    doc.setInt("PlayTimeSeconds", c.playTime);
    doc.setDate("InstallDate", installed);
    doc.setDate("InstallVersionDate", versionDate);
    doc.setBool("MuteMusic", true);
    WriteSettings(SettingsPath(), doc);

    LogCapture log;
    GameEngineStorage& storage = *StartStorage();
    EXPECT_EQ(storage.appFirstInstallType, c.expectedType);
    EXPECT_EQ(storage.lastPlayedSeconds, c.expectedPlayed);
    EXPECT_EQ(storage.installDate, installed);
    EXPECT_EQ(log.Contains("Version upgrade"), c.upgrade);
    // An upgrade moves the version date but not the install date: the 0.0.9 row gets a new
    // installVersionDate, while the 0.1.0 rows keep the stored one.
    EXPECT_EQ(storage.installVersionDate == versionDate, !c.upgrade);
    EXPECT_TRUE(storage.GetBool("MuteMusic"));
    EXPECT_EQ(ReadSettings(SettingsPath()).getString("LastPlayedVersion"), "0.1.0");
  }
}

TEST_F(StorageTest, UnreadableFilesAreKeptAsideAndTheRunStartsAsAFirstInstall) {
  GameEnginePropertyList good;
  good.setString("LastPlayedVersion", "0.1.0");
  good.setString("InstallType", "FREE");
  const std::string enciphered =
      *GameEngineCrypt::encrypt(*good.SaveToString(), *GameEngineStorage::StoragePassword());
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Dropping 5 bytes leaves a length that is no multiple of the 16-byte AES block. Keeping 32
  // leaves two whole blocks, so the length is valid and the content has to give the damage away.
  // The wrong password has 32 characters, the size of an AES-256 key.
  const Case cases[] = {
      {"truncated mid-block", enciphered.substr(0, enciphered.size() - 5)},
      {"truncated at a block", enciphered.substr(0, 32)},
      {"plain text, not enciphered", *good.SaveToString()},
      {"enciphered, not a plist",
       *GameEngineCrypt::encrypt("hello", *GameEngineStorage::StoragePassword())},
      {"wrong password",
       *GameEngineCrypt::encrypt(*good.SaveToString(), "0123456789abcdef0123456789abcdef")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files set aside in earlier rows are removed, so that the count of one below belongs to this
    // row.
    for (const std::string& f : AsideFiles(dir_)) std::filesystem::remove(f);
    WriteBytes(SettingsPath(), c.bytes);
    LogCapture log;
    GameEngineStorage& storage = *StartStorage();
    EXPECT_EQ(storage.appFirstInstallType, GameEngineStorage::InstallType::UNKNOWN);
    EXPECT_TRUE(log.Contains("Version upgrade from 0.0 to 0.1.0"));
    EXPECT_EQ(log.Count("starting as a first install"), 1);
    const std::vector<std::string> aside = AsideFiles(dir_);
    // Must stop the test here, since the next line indexes the first element.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), c.bytes) << "the old bytes are kept as they were";
    EXPECT_EQ(ReadSettings(SettingsPath()).getString("InstallType"), "UNKNOWN");
  }
}

TEST_F(StorageTest, LeftOverTemporaryFileNeverWins) {
  GameEnginePropertyList good;
  good.setString("LastPlayedVersion", "0.1.0");
  good.setString("ActiveLanguage", "Finnish");
  WriteSettings(SettingsPath(), good);
  GameEnginePropertyList other;
  other.setString("ActiveLanguage", "German");
  // The leftover is a complete, readable settings file with another language, so it is its name
  // and not damage that must keep it from being used.
  WriteSettings(SettingsPath() + ".tmp", other);

  GameEngineStorage* storage = StartStorage();
  EXPECT_EQ(storage->GetString("ActiveLanguage"), "Finnish");
  EXPECT_FALSE(std::filesystem::exists(SettingsPath() + ".tmp"));
  EXPECT_EQ(ReadSettings(SettingsPath()).getString("ActiveLanguage"), "Finnish");
}

TEST_F(StorageTest, OlderLocationsAreReadAndTheNextSaveWritesTheInternalPath) {
  const std::string id = Application::identifier();
  for (const std::string& old : {dir_ + "/data/data/" + id + "/files/gameData.plist",
                                 dir_ + "/data/data/" + id + "/gameData.plist"}) {
    SCOPED_TRACE(old);
    // The start in the previous round saved to the internal path, and that path wins over the
    // older ones. Left in place, it would hide the older file this round is about. The older file
    // is removed at the end of the round for the same reason.
    std::filesystem::remove(SettingsPath());
    GameEnginePropertyList doc;
    doc.setString("LastPlayedVersion", "0.1.0");
    doc.setString("InstallType", "PAID");
    WriteSettings(old, doc);
    EXPECT_EQ(GameEngineStorage::GetAbsoluteExistingStoragePath("gameData.plist"), old);

    GameEngineStorage& storage = *StartStorage();
    EXPECT_EQ(storage.loadedFromPath(), old);
    EXPECT_EQ(storage.appFirstInstallType, GameEngineStorage::InstallType::PAID);
    EXPECT_EQ(ReadSettings(SettingsPath()).getString("InstallType"), "PAID");
    EXPECT_EQ(GameEngineStorage::GetAbsoluteExistingStoragePath("gameData.plist"), SettingsPath());
    std::filesystem::remove(old);
  }
}

TEST_F(StorageTest, DeferredSavesCollapseIntoOneWriteOneSecondAfterTheLast) {
  GameEngineStorage* storage = StartStorage();
  // Counter is not in the file yet, so an early write would change these bytes.
  const std::string initial = ReadBytes(SettingsPath());
  // Ten deferred saves 0.5 s apart: nothing is written while they keep coming.
  for (int i = 0; i < 10; ++i) {
    // Each request starts the one-second wait again. With requests 0.5 s apart it never runs out
    // inside the loop.
    storage->SetInt("Counter", i, GameEngineStorage::SaveMode::Deferred);
    RunFrames(25);  // 0.5 s
    ASSERT_EQ(ReadBytes(SettingsPath()), initial) << "written early at request " << i;
  }
  // The loop already ran 25 frames after the last request, so 24 more make 49, or 0.98 s. The next
  // two make 51, or 1.02 s, which puts the checks on either side of the one-second mark.
  RunFrames(24);  // 0.98 s after the last request
  EXPECT_EQ(ReadBytes(SettingsPath()), initial);
  EXPECT_TRUE(storage->IsSavePending());
  RunFrames(2);
  EXPECT_FALSE(storage->IsSavePending());
  EXPECT_EQ(ReadSettings(SettingsPath()).getInt("Counter", -1), 9);

  // A deferred save followed by an immediate one writes once, now.
  storage->SetInt("Counter", 10, GameEngineStorage::SaveMode::Deferred);
  storage->SetInt("Counter", 11, GameEngineStorage::SaveMode::Immediate);
  EXPECT_FALSE(storage->IsSavePending());
  EXPECT_EQ(ReadSettings(SettingsPath()).getInt("Counter", -1), 11);
  const std::string afterImmediate = ReadBytes(SettingsPath());
  // 100 frames are 2 s, well past the moment when the deferred write would have come.
  RunFrames(100);
  EXPECT_EQ(ReadBytes(SettingsPath()), afterImmediate) << "the deferred write was cancelled";
}

TEST_F(StorageTest, PauseAndQuitStorePlayTimeWithoutDoubleCounting) {
  GameEnginePropertyList doc;
  doc.setString("LastPlayedVersion", "0.1.0");
  doc.setInt("PlayTimeSeconds", 100);
  WriteSettings(SettingsPath(), doc);
  GameEngineStorage* storage = StartStorage();
  RunFrames(150);  // 3 s
  storage->OnApplicationPause(true);
  EXPECT_EQ(ReadSettings(SettingsPath()).getInt("PlayTimeSeconds"), 103);
  // The second pause must add just the time since the first: 103 + 2 = 105. Adding the whole
  // session of 5 s again would give 108.
  RunFrames(100);  // 2 s more
  storage->OnApplicationPause(true);
  EXPECT_EQ(ReadSettings(SettingsPath()).getInt("PlayTimeSeconds"), 105);
  EXPECT_EQ(storage->playedSecondsSession(), 5);
  storage->OnApplicationPause(false);  // resuming saves nothing new
  EXPECT_EQ(ReadSettings(SettingsPath()).getInt("PlayTimeSeconds"), 105);
}

TEST_F(StorageTest, InstallTypeFromTheRemoteConfiguration) {
  struct Case {
    const char* name;
    std::optional<PlistValue> value;
    GameEngineStorage::InstallType expected;
  };
  // A bool, a text in any case and a number are all accepted as the flag. With no flag at all the
  // install counts as paid.
  const Case cases[] = {
      {"absent", std::nullopt, GameEngineStorage::InstallType::PAID},
      {"true", PlistValue(true), GameEngineStorage::InstallType::FREE},
      {"text TRUE", PlistValue("TRUE"), GameEngineStorage::InstallType::FREE},
      {"text false", PlistValue("false"), GameEngineStorage::InstallType::PAID},
      {"number 1", PlistValue(1), GameEngineStorage::InstallType::FREE},
      {"number 0", PlistValue(0), GameEngineStorage::InstallType::PAID},
  };
  GameEngineStorage* storage = StartStorage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One storage serves all rows, so the entry is set back to UNKNOWN each time. The service goes
    // by this entry and not by appFirstInstallType, which still holds the result of the row
    // before.
    storage->plist.setString("InstallType", "UNKNOWN");
    GameEnginePropertyList remote;
    if (c.value) {
      GameEnginePropertyList pricing;
      pricing.setValue("AppIsFreeOnAppStore", *c.value);
      remote.setValue("Pricing", PlistValue(pricing));
    }
    LogCapture log;
    storage->OnAppConfigDownloaded(remote);
    EXPECT_EQ(storage->appFirstInstallType, c.expected);
    const char* name = c.expected == GameEngineStorage::InstallType::FREE ? "FREE" : "PAID";
    EXPECT_EQ(storage->GetString("InstallType"), name);
    EXPECT_TRUE(log.Contains(std::string("GameEngineStorage: mark game as ") + name + " install"));
  }
  // Once known it never changes, and nothing is saved by the call itself.
  GameEnginePropertyList remote;
  // The last row left PAID in the document, so this call finds the type already known.
  remote.setValue("Pricing", PlistValue(GameEnginePropertyList()));
  storage->OnAppConfigDownloaded(remote);
  EXPECT_EQ(storage->GetString("InstallType"), "PAID");
  EXPECT_FALSE(storage->IsSavePending());
}

TEST_F(StorageTest, FailedSaveKeepsTheOldFileAndTheDocument) {
  GameEngineStorage* storage = StartStorage();
  const std::string before = ReadBytes(SettingsPath());
  // A folder with the temporary file's name blocks the save before the real file is touched.
  std::filesystem::create_directory(SettingsPath() + ".tmp");  // the temporary file cannot be made
  storage->plist.setString("ActiveLanguage", "German");
  LogCapture log;
  EXPECT_FALSE(storage->SaveNow());
  EXPECT_TRUE(log.Contains("GameEngineStorage: failed to save " + SettingsPath()));
  EXPECT_TRUE(log.Contains("GameEngineStorage: Failed to save storage", LogLevel::Warning));
  EXPECT_EQ(ReadBytes(SettingsPath()), before);
  EXPECT_EQ(storage->GetString("ActiveLanguage"), "German");
  std::filesystem::remove(SettingsPath() + ".tmp");
  // With the folder out of the way, the change still held in memory reaches the file without being
  // set again.
  EXPECT_TRUE(storage->SaveNow());
  EXPECT_EQ(ReadSettings(SettingsPath()).getString("ActiveLanguage"), "German");
}

TEST_F(StorageTest, GameEngineStartsStorageFromItsTemplateWithTheRealConfiguration) {
  GameEngine::Initialize();
  GameEngineStorage* storage = GameEngineStorage::Instance();
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(storage->storageFileName, "gameData.plist");
  // The version is compared with the loaded build configuration instead of a fixed text, as this
  // start goes through GameEngine::Initialize.
  EXPECT_EQ(ReadSettings(SettingsPath()).getString("LastPlayedVersion"),
            GameEngine::buildConfiguration()->gameVersion);
}

}  // namespace
}  // namespace kickabout::test
