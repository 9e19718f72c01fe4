/*
 * Finds a line of shots for a level and wind by playing many candidate lines and choosing among
 * those that score. Solve tries windows around the hint lines first (AroundHint), then, when a
 * shorter line is still worth looking for, the grid search (Full). Both end in PickRobust, which
 * chooses among the last shots that scored. They all play through Play, which sends the worker
 * pool only the lines missing from the shared cache_, so asking for a line again costs no run.
 * Refine is a separate entry that uses the windows alone.
 */
#include "ShotSearch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

namespace level_solver {

namespace {

// %g drops trailing zeros, so 13.0 gives "13" and 29.5 gives "29.5". The text goes into both
// requests and cache keys, so equal shots must print alike.
std::string Num(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

/// Grid values rounded to a tenth, so keys of equal shots compare equal.
float Round1(float v) { return std::round(v * 10.0f) / 10.0f; }

// Whole tenths compare exactly where floats might not: 45 degrees at strength 29.5 becomes {450,
// 295}.
std::pair<int, int> Key(const Shot& s) {
  return {static_cast<int>(std::lround(s.angle * 10.0f)),
          static_cast<int>(std::lround(s.strength * 10.0f))};
}

// The count must match exactly: a line that reached the goal sooner never played its last shot, so
// it says nothing about that shot.
bool ScoresWith(const RunResult& r, size_t shots) {
  return r.rc == 0 && r.goal && r.shots == static_cast<int>(shots);
}

}  // namespace

std::string FormatLine(const Line& line) {
  std::string out;
  for (const Shot& s : line) {
    if (!out.empty()) out += ",";
    out += Num(s.angle) + ":" + Num(s.strength);
  }
  return out;
}

// Cuts the text at commas and each item at its first colon. `out` is cleared first and may hold
// the shots read so far when this returns false; empty text is false too.
bool ParseLine(const std::string& text, Line& out) {
  out.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(start, end - start);
    const size_t colon = item.find(':');
    if (colon == std::string::npos) return false;
    Shot s;
    const char* a = item.data();
    auto r1 = std::from_chars(a, a + colon, s.angle);
    auto r2 = std::from_chars(a + colon + 1, a + item.size(), s.strength);
    if (r1.ec != std::errc() || r2.ec != std::errc() || r2.ptr != a + item.size()) return false;
    out.push_back(s);
    start = end + 1;
  }
  return !out.empty();
}

// Rounds before limiting, so a strength bound that is not a whole tenth is still kept. std::clamp
// needs minStrength <= maxStrength.
Shot ShotSearch::Clamp(const LevelTask& task, Shot s) const {
  s.angle = std::clamp(Round1(s.angle), 5.0f, 175.0f);
  s.strength = std::clamp(Round1(s.strength), task.info.minStrength, task.info.maxStrength);
  return s;
}

// Returns one result per line, in the order given. For lines A, B, A with B already cached, only A
// is sent, once; `where` holds 0 for that job, and all three results are then read from the cache.
std::vector<RunResult> ShotSearch::Play(const LevelTask& task, const std::vector<Line>& lines) {
  std::vector<RunResult> results(lines.size());
  std::vector<Job> jobs;
  std::vector<size_t> where;
  std::vector<std::string> keys(lines.size());
  std::set<std::string> queued;
  for (size_t i = 0; i < lines.size(); ++i) {
    keys[i] = task.scene + "|" + std::to_string(task.wind) + "|" + FormatLine(lines[i]);
    if (cache_.count(keys[i]) || !queued.insert(keys[i]).second) continue;
    jobs.push_back({task.scene, task.wind, FormatLine(lines[i])});
    where.push_back(i);
  }
  const std::vector<RunResult> played = pool_.Run(jobs);
  runs_ += static_cast<long>(jobs.size());
  for (size_t k = 0; k < played.size(); ++k) cache_[keys[where[k]]] = played[k];
  for (size_t i = 0; i < lines.size(); ++i) results[i] = cache_[keys[i]];
  return results;
}

// Ranks the goals in two stages. Grid neighbours are looked up among `goals`, which costs no runs;
// only the six best by that count have their close neighbours played, at most 6 x 8 = 48 lines.
// `goals` must not be empty, or the result is an empty line with robustness 0.
Found ShotSearch::PickRobust(const LevelTask& task, const Line& prefix,
                             const std::vector<Shot>& goals, float da, float ds) {
  std::set<std::pair<int, int>> scoring;
  for (const Shot& g : goals) scoring.insert(Key(g));
  auto coarse = [&](const Shot& s) {
    int n = 0;
    for (float a : {-da, 0.0f, da})
      for (float b : {-ds, 0.0f, ds})
        if ((a != 0.0f || b != 0.0f) &&
            scoring.count(Key(Clamp(task, {s.angle + a, s.strength + b}))))
          ++n;
    return n;
  };
  std::vector<std::pair<int, Shot>> ranked;
  for (const Shot& g : goals) ranked.push_back({coarse(g), g});
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& x, const auto& y) { return x.first > y.first; });
  if (ranked.size() > 6) ranked.resize(6);

  std::vector<Line> near;
  for (const auto& [score, g] : ranked)
    for (float a : {-1.0f, 0.0f, 1.0f})
      for (float b : {-0.5f, 0.0f, 0.5f}) {
        // Leaving out the centre gives exactly eight lines per candidate, which the index i * 8 +
        // k below relies on.
        if (a == 0.0f && b == 0.0f) continue;
        Line l = prefix;
        l.push_back(Clamp(task, {g.angle + a, g.strength + b}));
        near.push_back(l);
      }
  const std::vector<RunResult> r = Play(task, near);
  Found best;
  for (size_t i = 0; i < ranked.size(); ++i) {
    int fine = 0;
    for (size_t k = 0; k < 8; ++k) fine += ScoresWith(r[i * 8 + k], prefix.size() + 1) ? 1 : 0;
    // The 1 is the shot itself: 5 scoring grid neighbours and 6 close ones make 12. On equal
    // totals the candidate ranked earlier stays.
    const int total = 1 + ranked[i].first + fine;
    if (total > best.robustness) {
      best.robustness = total;
      best.line = prefix;
      best.line.push_back(ranked[i].second);
    }
  }
  return best;
}

// Keeps the hint's shots except the last and plays 7 x 7 = 49 variants of that one, up to 6
// degrees and 3 strength units away.
std::optional<Found> ShotSearch::AroundHint(const LevelTask& task, const Line& hint) {
  if (hint.empty()) return std::nullopt;
  // The hint itself may score sooner under this wind.
  const RunResult whole = Play(task, {hint})[0];
  // When a hint of 3 shots scores after 2, the third is dropped and the second becomes the only
  // goal handed to PickRobust.
  if (whole.rc == 0 && whole.goal && whole.shots < static_cast<int>(hint.size())) {
    Line shorter(hint.begin(), hint.begin() + whole.shots);
    const Shot last = shorter.back();
    shorter.pop_back();
    return PickRobust(task, shorter, {last}, 2.0f, 1.0f);
  }
  Line prefix(hint.begin(), hint.end() - 1);
  const Shot last = hint.back();
  std::vector<Line> lines;
  std::vector<Shot> shots;
  for (float da = -6.0f; da <= 6.0f; da += 2.0f)
    for (float ds = -3.0f; ds <= 3.0f; ds += 1.0f) {
      const Shot s = Clamp(task, {last.angle + da, last.strength + ds});
      Line l = prefix;
      l.push_back(s);
      lines.push_back(l);
      shots.push_back(s);
    }
  const std::vector<RunResult> r = Play(task, lines);
  std::vector<Shot> goals;
  for (size_t i = 0; i < r.size(); ++i)
    if (ScoresWith(r[i], hint.size())) goals.push_back(shots[i]);
  if (goals.empty()) return std::nullopt;
  // The steps 2 and 1 match the window's spacing, so the neighbours PickRobust looks up are shots
  // played here.
  return PickRobust(task, prefix, goals, 2.0f, 1.0f);
}

// Goes one shot deeper per round, so the first depth with a scoring shot gives the shortest line
// this grid and beam can find.
std::optional<Found> ShotSearch::Full(const LevelTask& task, int maxDepth) {
  std::vector<Shot> grid;
  // The 1e-3 keeps the last grid value when repeated float steps land slightly above the bound.
  // Strengths start at a whole number: a minimum of 3.5 starts at 4.
  for (float a = 5.0f; a <= 175.0f + 1e-3f; a += options_.angleStep)
    for (float s = std::ceil(task.info.minStrength); s <= task.info.maxStrength + 1e-3f;
         s += options_.strengthStep)
      grid.push_back(Clamp(task, {a, s}));
  // One empty prefix, so depth 1 plays the bare grid.
  std::vector<Line> beam{Line{}};
  for (int depth = 1; depth <= maxDepth && !beam.empty(); ++depth) {
    std::vector<Line> lines;
    for (const Line& prefix : beam)
      for (const Shot& s : grid) {
        Line l = prefix;
        l.push_back(s);
        lines.push_back(std::move(l));
      }
    const std::vector<RunResult> r = Play(task, lines);
    // The prefix with the most scoring shots gives the line.
    size_t bestPrefix = 0;
    std::vector<Shot> bestGoals;
    for (size_t p = 0; p < beam.size(); ++p) {
      std::vector<Shot> goals;
      // Lines were added prefix by prefix, so shot g after prefix p sits at p * grid.size() + g.
      for (size_t g = 0; g < grid.size(); ++g)
        if (ScoresWith(r[p * grid.size() + g], static_cast<size_t>(depth)))
          goals.push_back(grid[g]);
      if (goals.size() > bestGoals.size()) {
        bestGoals = std::move(goals);
        bestPrefix = p;
      }
    }
    if (!bestGoals.empty())
      return PickRobust(task, beam[bestPrefix], bestGoals, options_.angleStep,
                        options_.strengthStep);
    if (depth == maxDepth) break;
    // Keep the resting places nearest the goal, a few metres apart from each other.
    std::vector<std::pair<float, size_t>> rests;
    for (size_t i = 0; i < r.size(); ++i)
      if (r[i].rc == 0 && r[i].outcome == "rest" && r[i].shots == depth) {
        // Height counts half: 4 to the side and 2 above the goal gives 4 + 1 = 5.
        const float d =
            std::abs(r[i].x - task.info.goalX) + 0.5f * std::abs(r[i].y - task.info.goalY);
        rests.push_back({d, i});
      }
    std::sort(rests.begin(), rests.end());
    std::vector<Line> next;
    std::vector<std::pair<float, float>> places;
    for (const auto& [d, i] : rests) {
      bool apart = true;
      // Too close means under 2 on both axes, so a spot 3 away sideways at the same height is
      // kept. The list is sorted, so the nearest spot of a cluster stands for it.
      for (const auto& [px, py] : places)
        if (std::abs(px - r[i].x) < 2.0f && std::abs(py - r[i].y) < 2.0f) apart = false;
      if (!apart) continue;
      places.push_back({r[i].x, r[i].y});
      next.push_back(lines[i]);
      if (static_cast<int>(next.size()) >= options_.beam) break;
    }
    beam = std::move(next);
  }
  return std::nullopt;
}

// Fewer shots win, and robustness decides between lines of equal length.
std::optional<Found> ShotSearch::Refine(const LevelTask& task, const std::vector<Line>& shorter,
                                        const Found& current) {
  std::optional<Found> best;
  for (const Line& hint : shorter) {
    if (hint.size() >= current.line.size()) continue;
    std::optional<Found> f = AroundHint(task, hint);
    if (f && f->line.size() < current.line.size() &&
        (!best || f->line.size() < best->line.size() ||
         (f->line.size() == best->line.size() && f->robustness > best->robustness)))
      best = f;
  }
  return best;
}

// Tries at most two hints; those over the limit are skipped and don't count towards the two.
std::optional<Found> ShotSearch::Solve(const LevelTask& task, const std::vector<Line>& hints,
                                       int shortestKnown, bool firstIsSeed) {
  const int limit = options_.maxShots > 0 ? options_.maxShots : task.par;
  std::optional<Found> best;
  int tried = 0;
  for (const Line& hint : hints) {
    if (static_cast<int>(hint.size()) > limit || tried >= 2) continue;
    ++tried;
    if (tried == 1 && firstIsSeed && options_.keepSeeds) {
      // The earlier line as it stands, when it still scores with all its shots.
      const RunResult whole = Play(task, {hint})[0];
      // A seed that now scores sooner fails the count check and goes on to AroundHint, which trims
      // it.
      if (whole.rc == 0 && whole.goal && whole.shots == static_cast<int>(hint.size())) {
        // Its robustness as a search would count it: neighbours at 2 degrees and one strength
        // unit, and at 1 degree and half a unit.
        const Line prefix(hint.begin(), hint.end() - 1);
        const Shot last = hint.back();
        std::vector<Line> near;
        for (const auto& [step, half] : {std::pair{2.0f, 1.0f}, std::pair{1.0f, 0.5f}})
          for (float a : {-step, 0.0f, step})
            for (float b : {-half, 0.0f, half}) {
              if (a == 0.0f && b == 0.0f) continue;
              Line l = prefix;
              l.push_back(Clamp(task, {last.angle + a, last.strength + b}));
              near.push_back(std::move(l));
            }
        Found kept{hint, 1};
        for (const RunResult& r : Play(task, near))
          kept.robustness += ScoresWith(r, hint.size()) ? 1 : 0;
        return kept;
      }
    }
    std::optional<Found> f = AroundHint(task, hint);
    if (f && (!best || f->line.size() < best->line.size() ||
              (f->line.size() == best->line.size() && f->robustness > best->robustness)))
      best = f;
  }
  // No line can be shorter than one shot, so the grid search is skipped.
  if (best && best->line.size() == 1) return best;
  if (best && !options_.thorough && shortestKnown > 0 &&
      static_cast<int>(best->line.size()) <= shortestKnown)
    return best;
  // With a line in hand only shorter ones matter: a best of 3 searches to depth 2. If Full finds
  // nothing, the hint's line is returned.
  const int depth = best ? static_cast<int>(best->line.size()) - 1 : limit;
  if (depth >= 1)
    if (std::optional<Found> f = Full(task, depth)) return f;
  return best;
}

}  // namespace level_solver
