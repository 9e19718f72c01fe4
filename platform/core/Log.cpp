/*
 * Sends each log line to stderr, if its level passes the threshold, and then to the registered
 * sinks. The threshold, the sinks and the id counter sit in one shared state behind a mutex.
 * LogCapture is a sink with a lifetime: it registers itself when built, stores lines, and
 * unregisters when destroyed.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace platform {
namespace {
struct LogState {
  std::mutex mutex;
  LogLevel stderrLevel = LogLevel::Info;
  // Ordered by id, and ids only grow, so sinks run in the order they were added.
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
};
LogState& State() {
  static LogState s;
  return s;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    // The second test matters for a line written at level None itself, which would otherwise pass
    // the comparison.
    if (level >= s.stderrLevel && s.stderrLevel != LogLevel::None)
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    sinks = s.sinks;
  }
  // Sinks run from a copy after the lock is released. The mutex is not recursive, so a sink that
  // logs or removes itself would deadlock if it were still held.
  for (auto& [id, sink] : sinks) sink(level, message);
}

void Log::SetStderrLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().stderrLevel = level;
}
LogLevel Log::StderrLevel() {
  std::lock_guard lock(State().mutex);
  return State().stderrLevel;
}

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
  if (text == "info") out = LogLevel::Info;
  else if (text == "warning") out = LogLevel::Warning;
  else if (text == "error") out = LogLevel::Error;
  else if (text == "none") out = LogLevel::None;
  else return false;
  return true;
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().sinks[id] = std::move(sink);
  return id;
}
void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}

LogCapture::LogCapture()
    : id_(Log::AddSink([this](LogLevel l, std::string_view m) { lines_.push_back({l, std::string(m)}); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
  return Count(fragment, level) > 0;
}
// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment, LogLevel level) const {
  int n = 0;
  for (auto& l : lines_)
    if ((level == LogLevel::None || l.level == level) && l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace platform
