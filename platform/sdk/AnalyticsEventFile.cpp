/*
 * Appends text lines to a file that is opened and closed again for each line, so every append
 * works from the file's state at that moment. Append adds the newline and hands the text to Write,
 * which makes the folder, rotates when needed and writes. The reason for a failure travels back in
 * a string, and a flag kept between calls marks where a run of failures starts and ends.
 */
#include "platform/sdk/AnalyticsEventFile.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace platform {

// A limit of 0 becomes 1, which gives each line a file of its own; a negative keepFiles counts as
// 0, so rotation then simply deletes the file.
AnalyticsEventFile::AnalyticsEventFile(std::string folder, std::string fileName, std::size_t maxBytes,
                                       int keepFiles)
    : folder_(std::move(folder)),
      path_(folder_ + "/" + fileName),
      maxBytes_(maxBytes == 0 ? 1 : maxBytes),
      keepFiles_(keepFiles < 0 ? 0 : keepFiles) {}

std::string AnalyticsEventFile::RotatedPath(int n) const { return path_ + "." + std::to_string(n); }

bool AnalyticsEventFile::Append(const std::string& line) {
  std::string text = line;
  text += '\n';
  std::string why;
  if (!Write(text, why)) {
    ++dropped_;
    Failed(why);
    return false;
  }
  if (failing_) Log::Info("AnalyticsEventFile: writing events to " + path_ + " again");
  failing_ = false;
  return true;
}

void AnalyticsEventFile::Failed(const std::string& why) {
  if (failing_) return;
  failing_ = true;
  Log::Warning("AnalyticsEventFile: cannot write to " + path_ + " (" + why +
               "); events are dropped until it can be written again");
}

void AnalyticsEventFile::Rotate() {
  if (keepFiles_ == 0) {
    std::remove(path_.c_str());
    return;
  }
  // The oldest file goes first and the shift runs from the highest number down, so no rename
  // overwrites a file still to be moved. With keepFiles_ at 3, ".3" is removed, ".2" becomes ".3",
  // ".1" becomes ".2" and the current file becomes ".1".
  std::remove(RotatedPath(keepFiles_).c_str());
  for (int n = keepFiles_ - 1; n >= 1; --n) std::rename(RotatedPath(n).c_str(), RotatedPath(n + 1).c_str());
  std::rename(path_.c_str(), RotatedPath(1).c_str());
}

bool AnalyticsEventFile::Write(const std::string& text, std::string& why) {
  if (!MakeDirectories(folder_)) {
    why = "the folder cannot be created";
    return false;
  }
  struct stat st {};
  // With a limit of 100, a file of 90 bytes still takes 10 more but is rotated for 11. An empty
  // file is not rotated, so a line longer than the limit is written alone.
  if (::stat(path_.c_str(), &st) == 0 && st.st_size > 0 &&
      static_cast<std::size_t>(st.st_size) + text.size() > maxBytes_)
    Rotate();

  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = false;
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else {
    // Measured again on the open file, since a rotation makes the earlier size stale; this is the
    // length a failed write is cut back to.
    const off_t before = st.st_size;
    // Past a file-size limit the kernel would raise SIGXFSZ, which ends the process unless it
    // is ignored: stay below the limit instead.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(before) + text.size() > limit.rlim_cur) {
      why = "file size limit reached";
    } else {
      std::size_t written = 0;
      while (written < text.size()) {
        // A write may take only part of the text, so the loop goes on from what was accepted; an
        // interrupted call is repeated.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          why = n < 0 ? std::strerror(errno) : "nothing written";
          break;
        }
        written += static_cast<std::size_t>(n);
      }
      ok = written == text.size();
      // Half a line would spoil the file for readers: cut it off again.
      if (!ok && ::ftruncate(fd, before) != 0) why += "; the partial line could not be removed";
    }
  }
  // Closing can report a late write error. It counts only when the writing went well, so an
  // earlier reason is not overwritten.
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  return ok;
}

}  // namespace platform
