#pragma once
// Small helpers of the analytics tests: a temporary folder and reading JSON-lines files.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kickabout::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kickabout-analytics-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const char* dir = mkdtemp(buf.data());
    path_ = dir ? dir : "";
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// Every line of the file parsed; a line that is no JSON object becomes null (a test failure).
inline std::vector<nlohmann::json> ReadEvents(const std::string& path) {
  std::vector<nlohmann::json> out;
  for (const std::string& line : ReadLines(path)) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    out.push_back(j.is_object() ? j : nlohmann::json());
  }
  return out;
}

/// The "event" fields of the file's design events, in order.
inline std::vector<std::string> DesignEvents(const std::string& path) {
  std::vector<std::string> out;
  for (const nlohmann::json& j : ReadEvents(path))
    if (j.is_object() && j.value("type", "") == "design") out.push_back(j.value("event", ""));
  return out;
}

}  // namespace kickabout::test
