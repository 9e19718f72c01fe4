/*
 * Runs level plays in parallel by forking worker processes and talking to each over two pipes, in
 * lines of tab-separated fields. The constructor starts the workers, which stay in WorkerMain
 * until their input closes. In the parent, Run hands jobs to idle workers and waits with poll for
 * replies, while Info asks one worker and blocks for its answer. Both go through Send and Receive,
 * which mark a worker as not alive when its pipe fails, and later calls then pass it over.
 */
#include "WorkerPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>

#include "platform/core/Log.h"

namespace level_solver {

namespace {

// Empty fields in the middle are kept, but an empty one at the end is dropped. A play request
// without shots thus has 3 fields and is answered "bad request".
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(line);
  while (std::getline(in, item, '\t')) out.push_back(item);
  return out;
}

/// The worker's loop: one request line in, one reply line out, until the pipe closes.
///   P<TAB>scene<TAB>wind<TAB>shots  ->  rc goal shots par outcome x y
///   I<TAB>scene                     ->  ok goalX goalY startX startY minStrength maxStrength
[[noreturn]] void WorkerMain(int in, int out) {
  platform::Log::SetStderrLevel(platform::LogLevel::None);
  FILE* input = fdopen(in, "r");
  FILE* output = fdopen(out, "w");
  if (!input || !output) _exit(1);
  {
    // The runner is created after the fork, so its state belongs to this process alone. The inner
    // block destroys it before _exit, which runs no destructors.
    LevelRunner runner;
    char buffer[8192];
    while (std::fgets(buffer, sizeof buffer, input)) {
      std::string line(buffer);
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      const auto f = SplitTabs(line);
      if (f.size() == 4 && f[0] == "P") {
        const RunResult r = runner.Play(f[1], std::atoi(f[2].c_str()), f[3]);
        std::fprintf(output, "%d\t%d\t%d\t%d\t%s\t%.4f\t%.4f\n", r.rc, r.goal ? 1 : 0, r.shots,
                     r.par, r.outcome.empty() ? "-" : r.outcome.c_str(), static_cast<double>(r.x),
                     static_cast<double>(r.y));
      } else if (f.size() == 2 && f[0] == "I") {
        const LevelInfo i = runner.Info(f[1]);
        std::fprintf(output, "%d\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\n", i.ok ? 1 : 0,
                     static_cast<double>(i.goalX), static_cast<double>(i.goalY),
                     static_cast<double>(i.startX), static_cast<double>(i.startY),
                     static_cast<double>(i.minStrength), static_cast<double>(i.maxStrength));
      } else {
        std::fprintf(output, "bad request\n");
      }
      // Output to a pipe is buffered in full, so without the flush the reply would stay here while
      // the parent waits for it.
      std::fflush(output);
    }
  }
  std::fclose(output);
  _exit(0);
}

// A reply without exactly 7 fields, such as "bad request", becomes rc 6, the same code Run gives a
// job with no reply.
RunResult ParseRun(const std::string& line) {
  RunResult r;
  const auto f = SplitTabs(line);
  if (f.size() != 7) {
    r.rc = 6;
    return r;
  }
  r.rc = std::atoi(f[0].c_str());
  r.goal = f[1] == "1";
  r.shots = std::atoi(f[2].c_str());
  r.par = std::atoi(f[3].c_str());
  r.outcome = f[4] == "-" ? "" : f[4];
  r.x = std::strtof(f[5].c_str(), nullptr);
  r.y = std::strtof(f[6].c_str(), nullptr);
  return r;
}

std::string Request(const Job& j) {
  return "P\t" + j.scene + "\t" + std::to_string(j.wind) + "\t" + j.shots + "\n";
}

}  // namespace

WorkerPool::WorkerPool(int workers) {
  // Writing to a worker that has exited would otherwise kill the parent by signal; ignored, the
  // write fails and Send reports it.
  std::signal(SIGPIPE, SIG_IGN);
  for (int i = 0; i < std::max(1, workers); ++i) {
    int down[2], up[2];
    if (::pipe(down) != 0) break;
    if (::pipe(up) != 0) {
      ::close(down[0]);
      ::close(down[1]);
      break;
    }
    // Text still in stdio buffers would be copied into the child and could be written twice.
    std::fflush(nullptr);
    const int pid = ::fork();
    if (pid < 0) {
      for (int fd : {down[0], down[1], up[0], up[1]}) ::close(fd);
      // Workers started so far stay in use, so the pool may be smaller than asked for; ok() is
      // false only when none started.
      break;
    }
    if (pid == 0) {
      // The child keeps only its own two ends (earlier workers' pipes are closed too, so a
      // worker never holds another one's pipe open).
      for (Worker& w : workers_) {
        ::close(w.toChild);
        std::fclose(static_cast<FILE*>(w.fromChild));
      }
      ::close(down[1]);
      ::close(up[0]);
      // Never returns, so the child doesn't go on with the loop and fork workers of its own.
      WorkerMain(down[0], up[1]);
    }
    ::close(down[0]);
    ::close(up[1]);
    Worker w;
    w.pid = pid;
    w.toChild = down[1];
    w.fromChild = fdopen(up[0], "r");
    workers_.push_back(w);
  }
}

// Closing the pipes comes first because end of input is what ends a worker's loop; waiting before
// that would hang. All are closed before the first wait, so the workers shut down side by side.
WorkerPool::~WorkerPool() {
  for (Worker& w : workers_) {
    ::close(w.toChild);
    if (w.fromChild) std::fclose(static_cast<FILE*>(w.fromChild));
  }
  for (Worker& w : workers_) {
    int status = 0;
    ::waitpid(w.pid, &status, 0);
  }
}

// A write may take only part of the line, so it repeats from `done` until the whole request is
// out.
bool WorkerPool::Send(Worker& w, const std::string& line) {
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(w.toChild, line.data() + done, line.size() - done);
    if (n <= 0) {
      w.alive = false;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Blocks until a full line or the end of the pipe, so call it only when a reply is due.
bool WorkerPool::Receive(Worker& w, std::string& line) {
  char buffer[1024];
  if (!std::fgets(buffer, sizeof buffer, static_cast<FILE*>(w.fromChild))) {
    w.alive = false;
    return false;
  }
  line = buffer;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  return true;
}

// Each round fills the idle workers, then polls the busy ones. A worker has one request open at a
// time, so no second reply can sit unseen in its stdio buffer, where poll would not notice it.
std::vector<RunResult> WorkerPool::Run(const std::vector<Job>& jobs) {
  std::vector<RunResult> results(jobs.size());
  // Set in advance, so a job whose send or reply fails, or that no live worker is left to take,
  // keeps rc 6. Such a job is not queued again.
  for (RunResult& r : results) r.rc = 6;
  std::deque<size_t> pending;
  for (size_t i = 0; i < jobs.size(); ++i) pending.push_back(i);
  std::vector<long> busy(workers_.size(), -1);  // job index per worker, -1 idle
  size_t outstanding = 0;
  for (;;) {
    for (size_t w = 0; w < workers_.size(); ++w) {
      if (busy[w] >= 0 || !workers_[w].alive || pending.empty()) continue;
      const size_t job = pending.front();
      pending.pop_front();
      if (Send(workers_[w], Request(jobs[job]))) {
        busy[w] = static_cast<long>(job);
        ++outstanding;
      }
    }
    // Every live idle worker was just offered a job, so nothing outstanding means the queue is
    // empty or no worker is alive.
    if (outstanding == 0) break;
    std::vector<pollfd> fds;
    std::vector<size_t> owner;
    for (size_t w = 0; w < workers_.size(); ++w)
      if (busy[w] >= 0) {
        fds.push_back({fileno(static_cast<FILE*>(workers_[w].fromChild)), POLLIN, 0});
        owner.push_back(w);
      }
    // An interrupted poll loses nothing: `busy` is unchanged and the next round builds the list
    // again.
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    for (size_t k = 0; k < fds.size(); ++k) {
      // A worker that exits wakes poll with a hang-up; Receive then fails and the worker gets no
      // more jobs.
      if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const size_t w = owner[k];
      std::string line;
      const size_t job = static_cast<size_t>(busy[w]);
      if (Receive(workers_[w], line)) results[job] = ParseRun(line);
      busy[w] = -1;
      --outstanding;
    }
  }
  return results;
}

// A worker that fails is passed over for the next live one. `ok` stays false when none answers or
// the reply is malformed.
LevelInfo WorkerPool::Info(const std::string& scene) {
  LevelInfo info;
  for (Worker& w : workers_) {
    if (!w.alive) continue;
    std::string line;
    if (!Send(w, "I\t" + scene + "\n") || !Receive(w, line)) continue;
    const auto f = SplitTabs(line);
    if (f.size() != 7) return info;
    info.ok = f[0] == "1";
    info.goalX = std::strtof(f[1].c_str(), nullptr);
    info.goalY = std::strtof(f[2].c_str(), nullptr);
    info.startX = std::strtof(f[3].c_str(), nullptr);
    info.startY = std::strtof(f[4].c_str(), nullptr);
    info.minStrength = std::strtof(f[5].c_str(), nullptr);
    info.maxStrength = std::strtof(f[6].c_str(), nullptr);
    return info;
  }
  return info;
}

}  // namespace level_solver
