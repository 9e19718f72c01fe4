#pragma once
// A runtime with the game's types on a data folder the test chooses, so that a second runtime
// on the same folder can stand for the game started again. The progress store's static state
// is dropped on construction, as a new process would start without it.
#include <memory>
#include <string>

#include "platform/core/Runtime.h"

namespace kickabout::test {

class ProgressWorld {
 public:
  explicit ProgressWorld(const std::string& dataDir);
  ~ProgressWorld();
  platform::Runtime& runtime() { return *runtime_; }

 private:
  std::unique_ptr<platform::Runtime> runtime_;
};

/// A fresh, empty folder under the temporary folder, removed by the destructor.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace kickabout::test
