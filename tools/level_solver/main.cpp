// level_solver: level QA. For each chosen level and each wind value its record can draw
// (windSpeedMin..windSpeedMax, every integer), searches the shortest line of shots that ends in
// the goal, playing every candidate through the real level controller headless at a fixed
// step of 0.02 s, and reports the best line per wind value against the level's par.
//
//   level_solver [--all] [--course KEY]... [--scene NAME]... [--wind W] [--jobs N]
//                [--max-shots N] [--seeds REPORT.md] [--thorough] [--markdown FILE]
//                [--table FILE] [--keep-seeds] [--grid ANGLE:STRENGTH]
//
//   --all            every level of every course in assets/courses/courses.json
//   --course KEY     the nine levels of a course (repeatable)
//   --scene NAME     one level scene, e.g. meadow_3 (repeatable)
//   --wind W         only this wind value (must lie in the level's range)
//   --jobs N         worker processes (default 4)
//   --max-shots N    longest line searched (default: the level's par)
//   --seeds FILE     an earlier report: its lines are tried first (fast re-runs after small
//                    content changes)
//   --thorough       search for shorter lines even when a hint already matched the level's best
//   --keep-seeds     keep a --seeds line that still scores within par under its wind as it is
//                    (no search for a shorter one): re-runs after changes that cannot shorten
//                    a level, e.g. ground reaching deeper or scenery
//   --grid A:S       the full search's grid steps in degrees and strength units (default 5:2);
//                    a coarser grid searches a long new level sooner and may miss lines
//   --markdown FILE  also write the report as markdown (with the command line at its top)
//   --table FILE     also write the lines as C++ table rows for the pinned-line test
//                    (tests/courses/PinnedLines.inc)
//
// Exit code: 0 when every level and wind has a line within par, 1 when one has none, 2 for a
// bad command line or content that cannot be read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ShotSearch.h"
#include "WorkerPool.h"
#include "platform/core/Resources.h"

namespace fs = std::filesystem;
using namespace level_solver;

namespace {

struct LevelRecord {
  std::string course;
  std::string courseName;
  std::string scene;
  int par = 0;
  int windMin = 0;
  int windMax = 0;
};

struct Row {
  LevelRecord level;
  int wind = 0;
  bool solved = false;
  Found found;
};

int Usage(const std::string& message) {
  if (!message.empty()) std::cerr << "level_solver: " << message << "\n";
  std::cerr << "usage: level_solver [--all] [--course KEY]... [--scene NAME]... [--wind W]\n"
               "                    [--jobs N] [--max-shots N] [--seeds REPORT.md] [--thorough]\n"
               "                    [--markdown FILE] [--table FILE] [--keep-seeds]\n"
               "                    [--grid ANGLE:STRENGTH]\n";
  return 2;
}

bool ParseInt(const std::string& text, int& out, int lo, int hi) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

/// The level records of every course, in menu order. Empty with a message on bad content.
std::vector<LevelRecord> ReadCourses(std::string& error) {
  std::vector<LevelRecord> out;
  const fs::path file =
      fs::path(platform::Resources::contentRoot()) / "assets/courses/courses.json";
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return out;
  }
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.contains("courses") || !doc["courses"].is_array()) {
    error = file.string() + " is not a course list";
    return out;
  }
  for (const auto& c : doc["courses"]) {
    if (!c.is_object() || !c.contains("key") || !c["key"].is_string() || !c.contains("levels") ||
        !c["levels"].is_array())
      continue;
    const std::string key = c["key"].get<std::string>();
    const std::string name = c.value("displayName", key);
    int n = 0;
    for (const auto& l : c["levels"]) {
      ++n;
      if (!l.is_object()) continue;
      LevelRecord r;
      r.course = key;
      r.courseName = name;
      r.scene = key + "_" + std::to_string(n);
      r.par = l.value("par", 3);
      r.windMin = l.value("windSpeedMin", 0);
      r.windMax = l.value("windSpeedMax", 0);
      out.push_back(r);
    }
  }
  return out;
}

/// The wind values a record can draw: 0 for (0, 0) or inverted bounds, else min..max.
std::vector<int> WindValues(const LevelRecord& r) {
  if ((r.windMin == 0 && r.windMax == 0) || r.windMax < r.windMin) return {0};
  std::vector<int> w;
  for (int v = r.windMin; v <= r.windMax; ++v) w.push_back(v);
  // Calm first: the lines of weaker winds are the best hints for stronger ones.
  std::stable_sort(w.begin(), w.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
  return w;
}

/// Lines of an earlier markdown report: rows "| `scene` | par | wind | `line` | ...".
std::map<std::pair<std::string, int>, Line> ReadSeeds(const std::string& path) {
  std::map<std::pair<std::string, int>, Line> out;
  std::ifstream in(path);
  std::string row;
  while (std::getline(in, row)) {
    if (row.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    std::stringstream ss(row.substr(1));
    std::string cell;
    while (std::getline(ss, cell, '|')) {
      cell.erase(0, cell.find_first_not_of(" `"));
      cell.erase(cell.find_last_not_of(" `") + 1);
      cells.push_back(cell);
    }
    if (cells.size() < 4) continue;
    int wind = 0;
    Line line;
    if (ParseInt(cells[2], wind, -100, 100) && ParseLine(cells[3], line))
      out[{cells[0], wind}] = line;
  }
  return out;
}

std::string CommandLine(int argc, char** argv) {
  std::string s;
  for (int i = 0; i < argc; ++i) {
    if (i) s += " ";
    s += argv[i];
  }
  return s;
}

/// Writes `text` through a temporary file in the same folder, renamed over the old one.
bool WriteAtomically(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  return !ec;
}

/// Rows {"scene", wind, "line"}, for the pinned-line test's table.
bool WriteTable(const std::string& path, const std::string& command, const std::vector<Row>& rows) {
  std::ostringstream t;
  t << "// Pinned lines of shots {scene, wind, line}, written by level_solver "
       "(tools/level_solver):\n"
    << "//   " << command << "\n";
  for (const Row& r : rows)
    if (r.solved)
      t << "{\"" << r.level.scene << "\", " << r.wind << ", \"" << FormatLine(r.found.line)
        << "\"},\n";
  return WriteAtomically(path, t.str());
}

bool WriteMarkdown(const std::string& path, const std::string& command,
                   const std::vector<Row>& rows) {
  std::ostringstream md;
  md << "# Level solver report\n\n"
     << "Written by `level_solver` (tools/level_solver), regenerate with:\n\n"
     << "    " << command << "\n\n"
     << "For every level and every wind value its record can draw (windSpeedMin..windSpeedMax), "
        "the shortest line of shots the search found that ends in the goal, played through the "
        "real level controller headless at a fixed step of 0.02 s. A shot is "
        "`angle:strength` (degrees counter-clockwise from the +x axis, kick strength). "
        "Robustness counts the last shot's neighbours that score too (8 on the search grid, 8 "
        "at 1 degree and half a strength unit) plus the line itself, out of 17. The pinned-line "
        "test (tests/game/ScriptedPlayTests.cpp) replays these lines.\n\n"
     << "Par rule: a level's par is the shot count of its best line under its hardest wind "
        "(the most shots any of its wind values needs) plus one, plus two on a course's last "
        "levels when that best is two or more; a good player makes par, a great one beats it. "
        "Par is set in the course modules (game/tools/course_*.py, RECORDS) from this report.\n";
  std::string course;
  int parTotal = 0, bestTotal = 0;
  auto closeCourse = [&] {
    if (!course.empty())
      md << "\nCourse par " << parTotal << "; the shortest line of each level (over its winds) "
         << "adds up to " << bestTotal << " shots.\n";
  };
  std::map<std::string, int> fewest;
  for (const Row& r : rows)
    if (r.solved) {
      const int n = static_cast<int>(r.found.line.size());
      auto [it, fresh] = fewest.insert({r.level.scene, n});
      if (!fresh) it->second = std::min(it->second, n);
    }
  std::string lastScene;
  for (const Row& r : rows) {
    if (r.level.course != course) {
      closeCourse();
      course = r.level.course;
      parTotal = bestTotal = 0;
      md << "\n## " << r.level.courseName << " (`" << course << "`)\n\n"
         << "| Level | Par | Wind | Best line | Shots | Robustness |\n"
         << "|---|---|---|---|---|---|\n";
    }
    if (r.level.scene != lastScene) {
      parTotal += r.level.par;
      bestTotal += fewest.count(r.level.scene) ? fewest[r.level.scene] : 0;
      lastScene = r.level.scene;
    }
    md << "| `" << r.level.scene << "` | " << r.level.par << " | " << r.wind << " | ";
    if (r.solved)
      md << "`" << FormatLine(r.found.line) << "` | " << r.found.line.size() << " | "
         << r.found.robustness << "/17 |\n";
    else
      md << "none within par | - | - |\n";
  }
  closeCourse();
  return WriteAtomically(path, md.str());
}

}  // namespace

int main(int argc, char** argv) {
  bool all = false;
  std::string table;
  std::vector<std::string> courses, scenes;
  int onlyWind = 0, jobs = 4;
  bool haveWind = false;
  std::string markdown, seedsFile;
  SearchOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--all") {
      all = true;
    } else if (a == "--table") {
      if (!value(table)) return Usage("--table needs a file name");
    } else if (a == "--thorough") {
      options.thorough = true;
    } else if (a == "--keep-seeds") {
      options.keepSeeds = true;
    } else if (a == "--grid") {
      Line grid;
      if (!value(v) || !ParseLine(v, grid) || grid.size() != 1 || grid[0].angle < 1.0f ||
          grid[0].angle > 45.0f || grid[0].strength < 0.5f || grid[0].strength > 20.0f)
        return Usage("--grid needs ANGLE:STRENGTH steps, e.g. 10:4 (1..45 degrees, 0.5..20)");
      options.angleStep = grid[0].angle;
      options.strengthStep = grid[0].strength;
    } else if (a == "--course") {
      if (!value(v)) return Usage("--course needs a course key");
      courses.push_back(v);
    } else if (a == "--scene") {
      if (!value(v)) return Usage("--scene needs a scene name");
      scenes.push_back(v);
    } else if (a == "--wind") {
      if (!value(v) || !ParseInt(v, onlyWind, -100, 100)) return Usage("--wind needs an integer");
      haveWind = true;
    } else if (a == "--jobs") {
      if (!value(v) || !ParseInt(v, jobs, 1, 64)) return Usage("--jobs needs 1..64");
    } else if (a == "--max-shots") {
      if (!value(v) || !ParseInt(v, options.maxShots, 1, 9)) return Usage("--max-shots needs 1..9");
    } else if (a == "--markdown") {
      if (!value(markdown)) return Usage("--markdown needs a file name");
    } else if (a == "--seeds") {
      if (!value(seedsFile)) return Usage("--seeds needs a report file");
    } else {
      return Usage("unknown argument '" + a + "'");
    }
  }
  if (!all && courses.empty() && scenes.empty()) return Usage("choose --all, --course or --scene");

  std::string error;
  const std::vector<LevelRecord> records = ReadCourses(error);
  if (records.empty()) {
    std::cerr << "level_solver: " << (error.empty() ? "no levels in the course list" : error)
              << "\n";
    return 2;
  }
  std::vector<LevelRecord> chosen;
  for (const LevelRecord& r : records)
    if (all || std::count(courses.begin(), courses.end(), r.course) ||
        std::count(scenes.begin(), scenes.end(), r.scene))
      chosen.push_back(r);
  for (const std::string& s : scenes)
    if (std::none_of(records.begin(), records.end(), [&](const auto& r) { return r.scene == s; }))
      return Usage("no level record for scene '" + s + "'");
  for (const std::string& c : courses)
    if (std::none_of(records.begin(), records.end(), [&](const auto& r) { return r.course == c; }))
      return Usage("no course '" + c + "'");
  const auto seeds = seedsFile.empty() ? decltype(ReadSeeds("")){} : ReadSeeds(seedsFile);

  WorkerPool pool(jobs);
  if (!pool.ok()) {
    std::cerr << "level_solver: could not start worker processes\n";
    return 2;
  }
  ShotSearch search(pool, options);
  std::vector<Row> rows;
  bool allSolved = true;
  for (const LevelRecord& level : chosen) {
    LevelTask task;
    task.scene = level.scene;
    task.par = level.par;
    task.info = pool.Info(level.scene);
    if (!task.info.ok) {
      std::cerr << "level_solver: " << level.scene
                << ": the scene does not load as a playable level\n";
      allSolved = false;
      continue;
    }
    std::vector<int> winds = WindValues(level);
    if (haveWind) {
      if (std::find(winds.begin(), winds.end(), onlyWind) == winds.end()) {
        std::cerr << "level_solver: " << level.scene << ": wind " << onlyWind
                  << " is outside its range " << level.windMin << ".." << level.windMax << "\n";
        return 2;
      }
      winds = {onlyWind};
    }
    std::vector<std::pair<int, Line>> solved;  // wind, line
    int shortest = 0;
    std::vector<Row> levelRows;
    for (int wind : winds) {
      task.wind = wind;
      std::vector<Line> hints;
      bool seeded = false;
      if (auto it = seeds.find({level.scene, wind}); it != seeds.end()) {
        hints.push_back(it->second);
        seeded = true;
      }
      std::vector<std::pair<int, Line>> near = solved;
      std::stable_sort(near.begin(), near.end(), [&](const auto& a, const auto& b) {
        return std::abs(a.first - wind) < std::abs(b.first - wind);
      });
      for (const auto& [w, l] : near) hints.push_back(l);
      const long before = search.runs();
      std::optional<Found> found = search.Solve(task, hints, shortest, seeded);
      Row row{level, wind, found.has_value() && static_cast<int>(found->line.size()) <= level.par,
              found.value_or(Found{})};
      std::printf("%-10s wind %3d  par %d  ", level.scene.c_str(), wind, level.par);
      if (row.solved) {
        std::printf("best %-24s %zu shot%s  robustness %2d/17  (%ld runs)\n",
                    FormatLine(row.found.line).c_str(), row.found.line.size(),
                    row.found.line.size() == 1 ? " " : "s", row.found.robustness,
                    search.runs() - before);
        solved.push_back({wind, row.found.line});
        const int n = static_cast<int>(row.found.line.size());
        shortest = shortest == 0 ? n : std::min(shortest, n);
      } else {
        std::printf("NO LINE WITHIN PAR  (%ld runs)\n", search.runs() - before);
        allSolved = false;
      }
      std::fflush(stdout);
      levelRows.push_back(row);
    }
    // A wind searched before a shorter line turned up under another wind: try the windows
    // around the shorter lines (nearest wind first).
    for (Row& row : levelRows) {
      if (!row.solved || static_cast<int>(row.found.line.size()) <= shortest) continue;
      task.wind = row.wind;
      std::vector<std::pair<int, Line>> near;
      for (const auto& [w, l] : solved)
        if (l.size() < row.found.line.size()) near.push_back({w, l});
      std::stable_sort(near.begin(), near.end(), [&](const auto& a, const auto& b) {
        return std::abs(a.first - row.wind) < std::abs(b.first - row.wind);
      });
      std::vector<Line> hints;
      for (const auto& [w, l] : near) hints.push_back(l);
      if (std::optional<Found> f = search.Refine(task, hints, row.found)) {
        std::printf("%-10s wind %3d  par %d  shorter %-21s %zu shot%s  robustness %2d/17\n",
                    level.scene.c_str(), row.wind, level.par, FormatLine(f->line).c_str(),
                    f->line.size(), f->line.size() == 1 ? " " : "s", f->robustness);
        row.found = *f;
      }
    }
    // Report rows in wind order.
    std::stable_sort(levelRows.begin(), levelRows.end(),
                     [](const Row& a, const Row& b) { return a.wind < b.wind; });
    rows.insert(rows.end(), levelRows.begin(), levelRows.end());
  }
  if (!table.empty() && !WriteTable(table, CommandLine(argc, argv), rows)) {
    std::cerr << "level_solver: could not write " << table << "\n";
    return 2;
  }
  if (!markdown.empty() && !WriteMarkdown(markdown, CommandLine(argc, argv), rows)) {
    std::cerr << "level_solver: could not write " << markdown << "\n";
    return 2;
  }
  std::printf("%zu level/wind pairs, %s; %ld runs played\n", rows.size(),
              allSolved ? "every one solved within par" : "SOME WITHOUT A LINE WITHIN PAR",
              search.runs());
  return allSolved ? 0 : 1;
}
