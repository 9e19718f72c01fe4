#pragma once
// A runtime with the game's types on a data folder the test chooses, so that a second runtime
// on the same folder can stand for the game started again. The progress store's static state
// is dropped on construction, as a new process would start without it.
#include <memory>
#include <string>

#include "GameTestSupport.h"  // TempFolder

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

}  // namespace kickabout::test
