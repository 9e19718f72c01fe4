#pragma once
// A runtime with the game's types, headless input, the web client and a data folder that a
// test may reuse for a second start; the build configuration's appConfigFile is set by the
// test. For tests of the remote configuration and downloads against a loopback server.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/net/WebClient.h"

namespace kickabout::test {

/// A fresh empty folder under the system's temporary folder.
std::string MakeConfigTestDir();

class ConfigWorld {
 public:
  /// `dataDir` is kept when the world ends (the test removes it).
  ConfigWorld(const std::string& dataDir, platform::NetOptions net = {.ignoreProxy = true});
  ~ConfigWorld();
  ConfigWorld(const ConfigWorld&) = delete;
  ConfigWorld& operator=(const ConfigWorld&) = delete;

  platform::Runtime& runtime() { return *runtime_; }
  /// Points the build's appConfigFile at `url` ("" = no server), then starts the framework's
  /// services the way the main menu does.
  void StartServices(const std::string& url);
  /// Starts the services with the build configuration of the content as it is.
  void StartServicesAsBuilt();
  /// Loads a level scene and waits for its first aim; the level's par, or -1.
  int LoadLevelPar(const std::string& scene);

 private:
  std::unique_ptr<platform::Runtime> runtime_;
};

/// A property list written by Python's plistlib from a Python literal, e.g. "{'Game': {}}".
std::string PlistFromPython(const std::string& literal);

}  // namespace kickabout::test
