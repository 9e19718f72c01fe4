#pragma once
// Fixtures of the storage tests: a temporary folder, whole-file helpers, a runtime with the
// framework's types, the peers (openssl, python3) run as subprocesses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/FrameworkTypes.h"
#include "framework/core/GameEngine.h"
#include "framework/core/Platform.h"
#include "framework/storage/GameEngineStorage.h"

namespace kickabout::test {

inline std::string MakeTempFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "kickabout-storage-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const char* dir = mkdtemp(buf.data());
  return dir ? std::string(dir) : std::string();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

/// Runs a shell command line built from fixed text and our own temporary paths; its stdout.
inline std::string RunCommand(const std::string& command, int* exitCode = nullptr) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = pclose(p);
  if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

/// The storage password as the content's build settings give it, in hex for `openssl -K`.
inline std::string PasswordHex() {
  const std::optional<std::string> pw = GameEngineStorage::StoragePassword();
  std::string hex;
  static const char* digits = "0123456789abcdef";
  if (pw)
    for (unsigned char c : *pw) hex += {digits[c >> 4], digits[c & 15]};
  return hex;
}

class StorageFileTest : public ::testing::Test {
 protected:
  StorageFileTest() : dir_(MakeTempFolder()) {}
  ~StorageFileTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string dir_;
};

/// A fresh deterministic runtime per test with its own data folder.
class StorageRuntimeTest : public StorageFileTest {
 protected:
  StorageRuntimeTest() : runtime_(RuntimeOptions{.dataDir = dir_, .fixedFrameTime = 0.02f}) {
    RegisterFrameworkTypes();
    runtime_.CreateEmptyScene("Test");
  }
  ~StorageRuntimeTest() override { GameEngine::ResetBuildConfiguration(); }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) runtime_.RunFrame();
  }
  /// A storage service on its own object, as GameEngine creates it.
  GameEngineStorage* StartStorage() {
    return runtime_.CreateGameObject("GameEngineStorage").AddComponent<GameEngineStorage>();
  }
  std::string SettingsPath() const { return dir_ + "/gameData.plist"; }

  Runtime runtime_;
};

}  // namespace kickabout::test
