/*
 * Checks a link, then starts a separate program with it. Open tests the link's form, then for a
 * headless run, then calls the spawner; a stop at any of these logs a line and returns false. A
 * spawner passed to the constructor also switches the headless test off, so it is called in
 * headless runs too.
 */
#include "platform/sdk/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

extern char** environ;

namespace platform {
namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= text.size() ||
        std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(prefix[i]))
      return false;
  return true;
}

}  // namespace

LinkOpener::LinkOpener() : spawner_(&LinkOpener::SpawnDetached) {}

bool LinkOpener::IsOpenable(const std::string& url) {
  if (url.empty() || url.size() > kMaxLinkLength) return false;
  std::size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://"))
    hostStart = 8;
  else if (StartsWithNoCase(url, "http://"))
    hostStart = 7;
  else
    return false;
  // A host must follow; "//" or "/" or a query at once means none.
  if (hostStart >= url.size()) return false;
  const char first = url[hostStart];
  if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':') return false;
  // Read as unsigned, so bytes from 0x80 up do not turn negative and fail the comparison with
  // 0x20.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters
  return true;
}

bool LinkOpener::Open(const std::string& url) const {
  if (!IsOpenable(url)) {
    // A refused link can be of any length, so at most 200 bytes of it are logged.
    Log::Warning("LinkOpener: refusing to open '" + url.substr(0, 200) + "': only http(s) links are opened");
    return false;
  }
  if (!custom_ && Runtime::HasCurrent() && Runtime::Current().options().headless) {
    Log::Info("LinkOpener: would open " + url + " (headless, not opened)");
    return false;
  }
  if (!spawner_ || !spawner_({kProgram, url})) {
    Log::Warning(std::string("LinkOpener: could not start ") + kProgram + " for " + url);
    return false;
  }
  Log::Info("LinkOpener: opened " + url);
  return true;
}

bool LinkOpener::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers lead into argv's own strings, which must stay unchanged until the spawn call
  // returns; the null pointer added afterwards marks the end of the list.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // The opener hands the link to the browser and ends; reap it so no zombie is left behind.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace platform
