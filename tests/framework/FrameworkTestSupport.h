#pragma once
// A fresh deterministic runtime per test, with its own data folder, the framework's types
// recorded and an empty scene "Test". Statics that outlive a runtime are put back afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/FrameworkTypes.h"
#include "framework/core/GameEngine.h"
#include "framework/core/Platform.h"

namespace kickabout::test {

inline std::string MakeTempDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kickabout-framework-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const char* dir = mkdtemp(buf.data());
  return dir ? std::string(dir) : std::string();
}

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest()
      : dataDir_(MakeTempDataDir()), runtime_(RuntimeOptions{.dataDir = dataDir_, .fixedFrameTime = 0.02f}) {
    RegisterFrameworkTypes();
    Screen::SetSize(1280, 720);
    Screen::SetOrientation(ScreenOrientation::Unknown);
    runtime_.CreateEmptyScene("Test");
  }
  ~RuntimeTest() override {
    GameEngine::ResetBuildConfiguration();
    GameEngine::SetGameProfileFactory(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) runtime_.RunFrame();
  }

  /// The "<Name>: started" lines in the order they were logged.
  static std::vector<std::string> StartedServices(const LogCapture& log) {
    static const std::string kSuffix = ": started";
    std::vector<std::string> out;
    for (const auto& line : log.lines())
      if (line.level == LogLevel::Info && line.text.size() > kSuffix.size() &&
          line.text.compare(line.text.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
        out.push_back(line.text.substr(0, line.text.size() - kSuffix.size()));
    return out;
  }

  std::string dataDir_;
  Runtime runtime_;
};

}  // namespace kickabout::test
