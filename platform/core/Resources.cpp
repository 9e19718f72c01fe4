/*
 * Turns relative resource names into paths below one content root and reads the files there.
 * PathOf is the gate for Exists and LoadText: an empty path from it means the name was refused.
 */
#include "platform/core/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/ContentLimits.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

std::string ExeDir() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.parent_path().string();
}

std::string FindContentRoot() {
  std::error_code ec;
  if (const char* env = std::getenv("KICKABOUT_CONTENT"); env && *env && fs::is_directory(env, ec)) return env;
  std::string exe = ExeDir();
  if (!exe.empty()) {
    // A candidate counts when it holds a "scenes" folder, so an unrelated directory named
    // "content" is passed over and the next one is tried.
    for (const char* rel : {"/content", "/../share/kickabout/content", "/../content", "/../../content"}) {
      fs::path p = fs::path(exe + rel);
      if (fs::is_directory(p / "scenes", ec)) return fs::weakly_canonical(p, ec).string();
    }
  }
  return KICKABOUT_SOURCE_CONTENT_DIR;
}

// The search runs on first use. SetContentRoot also goes through here, so its value replaces the
// found one afterwards.
std::string& Root() {
  static std::string root = FindContentRoot();
  return root;
}

bool SafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
  // Compares whole path parts: "a/../b" is refused, while "a..b" passes.
  for (const auto& part : fs::path(name))
    if (part == "..") return false;
  return true;
}
}  // namespace

const std::string& Resources::contentRoot() { return Root(); }
void Resources::SetContentRoot(const std::string& path) { Root() = path; }

std::string Resources::PathOf(const std::string& name) {
  if (!SafeName(name)) return "";
  return Root() + "/" + name;
}

bool Resources::Exists(const std::string& name) {
  std::string p = PathOf(name);
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
  std::string p = PathOf(name);
  if (p.empty()) {
    Log::Error("Resources: refused resource name '" + name + "'");
    return std::nullopt;
  }
  std::string text, why;
  if (!ReadFileUpTo(p, text, limits::kMaxContentFileBytes, &why)) {
    Log::Error("Resources: cannot read '" + name + "' (" + p + "): " + why);
    return std::nullopt;
  }
  return text;
}

}  // namespace platform
