#pragma once
// An append-only file of text lines, rotated by size: when a line would take the file past
// `maxBytes`, "<name>" becomes "<name>.1", ".1" becomes ".2" and so on, and the oldest beyond
// `keepFiles` is removed. A line is written whole or not at all: a write cut short (a full
// disk, a file-size limit) is undone, so readers never see half a line. Failures (a folder that
// cannot be made or written, a full disk) drop the line, log one warning per streak of failures
// and return false; nothing is thrown and no signal is raised (a file-size limit is checked
// before writing). Main thread only.
#include <cstddef>
#include <string>

namespace platform {

class AnalyticsEventFile {
 public:
  AnalyticsEventFile(std::string folder, std::string fileName, std::size_t maxBytes, int keepFiles);

  /// Appends `line` and a newline. False when the line was dropped.
  bool Append(const std::string& line);

  const std::string& path() const { return path_; }
  /// "<path>.<n>" for n >= 1, the n-th older file.
  std::string RotatedPath(int n) const;
  /// Lines dropped since construction.
  int dropped() const { return dropped_; }

 private:
  bool Write(const std::string& text, std::string& why);
  void Rotate();
  void Failed(const std::string& why);

  std::string folder_;
  std::string path_;
  std::size_t maxBytes_;
  int keepFiles_;
  int dropped_ = 0;
  bool failing_ = false;
};

}  // namespace platform
