#pragma once
// Opens a web link in the desktop's browser through `xdg-open`. Only absolute http:// and
// https:// links with a host are opened; anything else (file:, javascript:, a bare path, a link
// with spaces or control characters) is refused with a warning. The link is handed to the
// opener as one argument of its own: no shell is involved, so no link can become a command.
// Headless runs open nothing (the link is logged). Main thread only.
//
//     platform::LinkOpener opener;            // the desktop's xdg-open
//     opener.Open("https://example.org/");    // false when refused or the opener did not start
//
// Tests give a spawner of their own to see what would be started.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class LinkOpener {
 public:
  /// Starts `argv` (argv[0] is the program, looked up in PATH); false when it did not start.
  using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

  static constexpr const char* kProgram = "xdg-open";
  /// Longest link accepted.
  static constexpr std::size_t kMaxLinkLength = 4096;

  LinkOpener();
  explicit LinkOpener(Spawner spawner) : spawner_(std::move(spawner)), custom_(true) {}

  /// Whether `url` may be opened at all (scheme, host, characters, length).
  static bool IsOpenable(const std::string& url);
  /// Opens `url`; false when it was refused, the run is headless (with the default spawner) or
  /// the opener could not be started.
  bool Open(const std::string& url) const;

  /// The default spawner: posix_spawnp without a shell; the child is reaped in the background.
  static bool SpawnDetached(const std::vector<std::string>& argv);

 private:
  Spawner spawner_;
  bool custom_ = false;
};

}  // namespace platform
