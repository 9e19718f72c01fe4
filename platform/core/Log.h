#pragma once
// The engine log. Lines go to stderr and to every registered sink (tests read them through
// LogCapture). Call from the main thread; sinks run on the caller's thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  /// Lines below this level are not printed to stderr (sinks still get every line).
  static void SetStderrLevel(LogLevel level);
  static LogLevel StderrLevel();
  /// Parses "info", "warning", "error" or "none"; false for anything else.
  static bool ParseLevel(std::string_view text, LogLevel& out);

  /// Registers a sink; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

/// Collects log lines while it lives; for tests.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  /// True when some line at `level` (or any level when None) contains `fragment`.
  bool Contains(std::string_view fragment, LogLevel level = LogLevel::None) const;
  int Count(std::string_view fragment, LogLevel level = LogLevel::None) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace platform
