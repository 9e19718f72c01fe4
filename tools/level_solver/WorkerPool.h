#pragma once
// A pool of worker processes, each with a LevelRunner of its own (the game's singletons are
// process-wide, so parallel play needs processes, not threads). The parent sends one request
// at a time per worker over a pipe and reads one reply line back.
#include <string>
#include <vector>

#include "LevelRunner.h"

namespace level_solver {

struct Job {
  std::string scene;
  int wind = 0;
  std::string shots;
};

class WorkerPool {
 public:
  /// Starts `workers` processes (at least one). Call before anything in this process creates a
  /// runtime.
  explicit WorkerPool(int workers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  bool ok() const { return !workers_.empty(); }
  /// Plays every job; the results come back in the jobs' order. A worker that died gives rc 6.
  std::vector<RunResult> Run(const std::vector<Job>& jobs);
  LevelInfo Info(const std::string& scene);

 private:
  struct Worker {
    int pid = -1;
    int toChild = -1;
    void* fromChild = nullptr;  // FILE*
    bool alive = true;
  };
  bool Send(Worker& w, const std::string& line);
  bool Receive(Worker& w, std::string& line);
  std::vector<Worker> workers_;
};

}  // namespace level_solver
