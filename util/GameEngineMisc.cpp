/*
 * Stateless helpers that turn lists, numbers, durations, versions and player names into other text
 * or values, plus a few that act on scene objects. The text functions share one splitter that
 * keeps empty parts, and the duration functions truncate to whole seconds and then take units off
 * with division and remainder, except for the minutes text, which rounds up. The number scramble
 * is a pair whose two halves must use the same factor.
 */
#include "util/GameEngineMisc.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/core/Runtime.h"

namespace kickabout {
using namespace platform;

namespace {
std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // plain char can give for bytes outside ASCII.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
// Gives one part more than there are separators, empty ones included: "1..2" yields "1", "" and
// "2", and an empty string yields one empty part.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}
// Pads to at least two digits: 7 gives "07", while 123 stays "123".
std::string Two(long long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", v);
  return buf;
}
std::string Plural(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

bool GameEngineMisc::CommaSeparatedStringMatches(const std::string& list, const std::string& match) {
  if (list.empty()) return false;
  std::string compact;
  for (char c : list)
    if (c != ' ') compact += c;
  std::string m = Lower(match);
  for (const auto& item : Split(compact, ','))
    if (Lower(item) == m) return true;
  return false;
}

std::string GameEngineMisc::AddStringList(const std::string& list, const std::string& item) {
  return list.empty() ? item : list + "," + item;
}

Vector2 GameEngineMisc::Vector2FromString(const std::string& text) {
  auto parts = Split(text, ',');
  auto num = [&](size_t i) {
    if (i >= parts.size()) return 0.0f;
    std::istringstream in(parts[i]);
    // The classic locale makes '.' the decimal point whatever the global locale says. "3.5" gives
    // (3.5, 0) and "4,x" gives (4, 0).
    in.imbue(std::locale::classic());
    float v = 0;
    in >> v;
    return in.fail() ? 0.0f : v;
  };
  return {num(0), num(1)};
}

std::string GameEngineMisc::GetMins(double seconds) {
  // 60 seconds give "1 min", 61 give "2 min" and 0 gives "0 min".
  return std::to_string(static_cast<long long>(std::ceil(seconds / 60.0))) + " min";
}

std::string GameEngineMisc::SecondsToReadableString(double seconds) {
  long long s = static_cast<long long>(std::max(0.0, seconds));
  // For 183845 seconds this gives 2 days, 3 hours, 4 minutes and 5 seconds, shown as "2 Days,
  // 03:04:05". Negative input counts as 0.
  long long days = s / 86400, h = (s / 3600) % 24, m = (s / 60) % 60, sec = s % 60;
  std::string out;
  if (days > 1)
    out = std::to_string(days) + " Days, ";
  else if (days == 1)
    out = "1 Day, ";
  return out + Two(h) + ":" + Two(m) + ":" + Two(sec);
}

std::string GameEngineMisc::SecondsToReadableDayHoursString(double seconds) {
  long long s = static_cast<long long>(std::max(0.0, seconds));
  long long days = s / 86400, h = (s / 3600) % 24;
  std::string out;
  if (days > 0) out += std::to_string(days) + "d, ";
  if (h > 0) out += std::to_string(h) + "h";
  // Anything below an hour, zero included, reads as one hour, so the text is never empty.
  if (days == 0 && h == 0) out = "1h";
  return out;
}

std::string GameEngineMisc::SecondsToRemainingTimeString(double seconds) {
  long long s = static_cast<long long>(std::max(0.0, seconds));
  long long d = s / 86400, h = (s / 3600) % 24, m = (s / 60) % 60, sec = s % 60;
  if (d > 0) {
    // The remainder matters only when no full hour is left: 86405 seconds give "1 day, 1 hour",
    // 86400 give "1 day", and a day with 2 hours and 59 minutes gives "1 day, 2 hours".
    bool rest = (s % 3600) != 0;  // anything below the hour
    if (h >= 2) return Plural(d, "day", "days") + ", " + std::to_string(h) + " hours";
    if (h == 1 || rest) return Plural(d, "day", "days") + ", 1 hour";
    return Plural(d, "day", "days");
  }
  if (h > 0) {
    bool rest = sec != 0;
    if (h == 1) {
      if (m == 0 && !rest) return "1 hour";
      // Reached with 0 minutes only when seconds are left over, so 3605 seconds read "1 hour, 1
      // min".
      if (m <= 1) return "1 hour, 1 min";
      return "1 hour, " + std::to_string(m) + " mins";
    }
    if (m >= 2) return std::to_string(h) + " hours, " + std::to_string(m) + " mins";
    if (m == 1 || rest) return std::to_string(h) + " hours, 1 min";
    return std::to_string(h) + " hours";
  }
  if (m > 0) {
    if (m == 1) {
      if (sec == 0) return "1 min";
      if (sec == 1) return "1 min, 1 sec";
      return "1 min, " + std::to_string(sec) + " secs";
    }
    if (sec >= 2) return std::to_string(m) + " mins, " + std::to_string(sec) + " secs";
    if (sec == 1) return std::to_string(m) + " mins, 1 sec";
    return std::to_string(m) + " mins";
  }
  if (sec >= 2) return std::to_string(sec) + " secs";
  if (sec == 1) return "1 sec";
  // Less than one second left, or a negative duration.
  return "now";
}

int GameEngineMisc::CompareVersions(const std::string& a, const std::string& b) {
  auto pa = Split(a, '.'), pb = Split(b, '.');
  size_t n = std::max(pa.size(), pb.size());
  for (size_t i = 0; i < n; ++i) {
    // Parts compare as numbers, so "1.10" is above "1.9", and "1.2" equals "1.2.0". A part that
    // does not start with a number reads as 0.
    long long x = i < pa.size() ? std::atoll(pa[i].c_str()) : 0;
    long long y = i < pb.size() ? std::atoll(pb[i].c_str()) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

std::string GameEngineMisc::MakeClanNeutralName(const std::string& userName) {
  std::string s = userName;
  size_t open = s.find('['), close = s.rfind(']');
  // Spans from the first '[' to the last ']', so "A[x]b[y]C" becomes "AC" and "[ABC] Max" becomes
  // "Max" after trimming. A lone or reversed bracket stays.
  if (open != std::string::npos && close != std::string::npos && close > open) s.erase(open, close - open + 1);
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

int GameEngineMisc::DestroyChildObjects(Transform& transform, bool unlink, bool delayedDestroy,
                                        const std::function<bool(Transform&)>& accept) {
  std::vector<Transform*> kids = transform.children();
  // The choice is complete before anything changes, so `accept` sees every child still active and
  // attached, and later loops do not depend on the parent's child list.
  std::vector<Transform*> chosen;
  for (Transform* k : kids)
    if (!accept || accept(*k)) chosen.push_back(k);
  for (Transform* k : chosen) k->gameObject().SetActive(false);
  // Detach before destroying: outside a frame the runtime destroys at once.
  if (unlink)
    for (Transform* k : chosen) k->SetParent(nullptr);
  for (Transform* k : chosen) Runtime::Current().Destroy(&k->gameObject(), delayedDestroy ? 0.1f : 0.0f);
  return static_cast<int>(chosen.size());
}

// Hiding comes second, so an object given in both places ends up inactive. Null entries are
// skipped.
void GameEngineMisc::EnableDisable(GameObject* show, const std::vector<GameObject*>& hide) {
  if (show) show->SetActive(true);
  for (GameObject* g : hide)
    if (g) g->SetActive(false);
}

// A multiplication by a small odd constant followed by a complement, and the inverse.
int GameEngineMisc::ApplyControlScheme(int value) {
  // Unsigned arithmetic lets a large product wrap instead of overflowing. For 5 the product is 35
  // and the result -36; the inverse complements that to 35 and divides by 7 to get 5.
  return ~static_cast<int>(static_cast<unsigned>(value) * static_cast<unsigned>(kSchemeFactor));
}
// Gives the original back only while seven times the value fits in an int, up to about 306 million
// either way.
int GameEngineMisc::ResetControlScheme(int value) { return (~value) / kSchemeFactor; }
float GameEngineMisc::ApplyControlScheme(float value) {
  // The value passes through int and loses its fraction: 2.9 is stored as -15 and comes back as 2.
  return static_cast<float>(ApplyControlScheme(static_cast<int>(value)));
}
float GameEngineMisc::ResetControlScheme(float value) {
  return static_cast<float>(ResetControlScheme(static_cast<int>(value)));
}

}  // namespace kickabout
