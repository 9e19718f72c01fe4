/*
 * Picks the data folder and does the file reading and writing that loaders and preferences build
 * on. The folder comes from the running Runtime's options, else from the environment, and is
 * created whenever it is asked for. Reads fill the caller's string only on success. Writes go to a
 * temporary file that replaces the target once its bytes are flushed.
 */
#include "platform/core/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {

std::string Paths::DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored and HOME is tried next, so the result does not hang on the
  // working directory.
  if (xdg && *xdg == '/') return std::string(xdg) + "/kickabout";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/kickabout";
  return "/tmp/kickabout";
}

namespace {
std::string DataPath() {
  std::string p;
  if (Runtime::HasCurrent()) p = Runtime::Current().options().dataDir;
  if (p.empty()) p = Paths::DefaultDataPath();
  // The path is returned even if the folder cannot be made; that failure has been logged by then.
  MakeDirectories(p);
  return p;
}
}  // namespace

std::string Paths::persistentDataPath() { return DataPath(); }
std::string Paths::privateFilesPath() { return DataPath(); }

bool MakeDirectories(const std::string& path) {
  std::error_code made;
  std::filesystem::create_directories(path, made);
  std::error_code checked;
  // Whether the folder exists now decides the result, not the creation call, so an existing folder
  // counts as success. The two error codes are separate so that this check does not overwrite the
  // creation error.
  if (std::filesystem::is_directory(path, checked)) return true;
  // create_directories reports no error when something that is not a folder is in the way.
  const std::string reason = made      ? made.message()
                             : checked ? checked.message()
                                       : "something that is not a folder is in the way";
  Log::Error("Paths: cannot create folder '" + path + "': " + reason);
  return false;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  // Only the input stream is tested. Copying an empty file marks the string stream as failed, yet
  // it is a valid read of "".
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

bool ReadFileUpTo(const std::string& path, std::string& out, std::size_t maxBytes,
                  std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (why) *why = "cannot read";
    return false;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // If the size cannot be told, as for a pipe, this check is passed over and the loop below
  // enforces the limit.
  if (!ec && size > maxBytes) {
    if (why)
      *why = "file of " + std::to_string(size) + " bytes is larger than the limit of " +
             std::to_string(maxBytes);
    return false;
  }
  // Read in pieces: a file that grows while it is read (or a pipe) still stops at the limit.
  std::string text;
  char buf[65536];
  // The last piece is usually short: read() then fails but gcount() still holds its bytes. A
  // 100000-byte file comes as 65536, then 34464, then 0, which ends the loop.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      if (why) *why = "file is larger than the limit of " + std::to_string(maxBytes) + " bytes";
      return false;
    }
  }
  if (in.bad()) {
    if (why) *why = "read failed";
    return false;
  }
  out = std::move(text);
  return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
  // The temporary file sits in the target's folder because rename() cannot cross file systems.
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Paths: cannot write '" + tmp + "': " + std::strerror(errno));
    return false;
  }
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // write() may take fewer bytes than asked: if 4 of 10 go out, the pointer moves by 4 and the
    // loop writes the other 6. An interrupted call is repeated.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("Paths: write to '" + tmp + "' failed: " + std::strerror(errno));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The flush must come before the rename, or a crash could leave the target's name on incomplete
  // data.
  const bool synced = ::fsync(fd) == 0;
  // Saved at once because close() may change errno before the message is built.
  const int syncErr = errno;
  const bool closed = ::close(fd) == 0;  // always closed, also when the flush failed
  if (!synced || !closed) {
    Log::Error("Paths: flushing '" + tmp + "' failed: " + std::strerror(synced ? errno : syncErr));
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Paths: cannot replace '" + path + "': " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename is durable only once the folder's entry is flushed too.
  const auto slash = path.find_last_of('/');
  // "a.json" gives ".", "/a.json" gives "/", and "/d/a.json" gives "/d".
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    // The target already has its new content here, so a failed folder flush only warns and the
    // call still succeeds.
    if (::fsync(dirFd) != 0)
      Log::Warning("Paths: flushing folder '" + folder + "' failed: " + std::strerror(errno));
    ::close(dirFd);
  }
  return true;
}

}  // namespace platform
