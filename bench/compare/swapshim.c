// LD_PRELOAD shim around SDL_GL_SwapWindow for side-by-side measurements of SDL2 + GL programs
// (our game, the reference game, the bare window). It never changes what a program draws.
//
// Environment (all optional):
//   SWAPSHIM_FPS=N        pace swaps to N per second (sleeps to a deadline before the swap)
//   SWAPSHIM_T0_NS=T      launch time (CLOCK_REALTIME, ns) taken by the caller just before exec;
//                         the first-frame stamp is measured from it
//   SWAPSHIM_WARMUP=S     seconds after the first frame before the steady window starts (1)
//   SWAPSHIM_SECONDS=S    length of the steady window; at its end the report is written and
//                         the process leaves with _exit(0) (0 = run until the program quits)
//   SWAPSHIM_SHOT=FILE    write one frame as binary PPM just before its swap: the framebuffer
//                         bound for reading at that moment, or the back buffer
//   SWAPSHIM_SHOT_AT=S    ... the first frame at least S seconds after the first frame (2)
//   SWAPSHIM_REPORT=FILE  where the report goes (default stderr); one "key value" per line
//
// Report keys: first_frame_ms (launch to the first swap), rss_first_kib / hwm_first_kib
// (resident and peak resident memory at the first swap), frames, fps, cpu_cores (process CPU
// time over wall time in the steady window), frame_p50_ms / frame_p95_ms (swap-to-swap
// intervals in that window), hwm_end_kib, steady_s.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef int (*SwapFn)(void*);
typedef void* (*ProcFn)(const char*);
typedef void (*ReadPixelsFn)(int, int, int, int, unsigned, unsigned, void*);
typedef void (*GetIntegervFn)(unsigned, int*);
typedef void (*ReadBufferFn)(unsigned);

enum { kMaxIntervals = 1 << 16 };

static struct {
  int init;
  SwapFn real;
  double fps;
  double warmup, seconds, shotAt;
  const char* shot;
  const char* report;
  int64_t t0;          // launch (realtime ns) or 0
  int64_t first;       // monotonic ns of the first swap
  int64_t deadline;    // next paced swap, monotonic ns
  int64_t last;        // previous swap, monotonic ns
  int64_t steadyWall;  // start of the steady window (monotonic ns), 0 = not yet
  int64_t steadyCpu;   // process CPU ns at that start
  long steadyFrames;
  int64_t endWall, endCpu;  // the last swap of the window: teardown after it does not count
  long frames;
  long rssFirst, hwmFirst;
  double firstMs;
  int shotDone;
  float intervals[kMaxIntervals];
  long nIntervals;
} S;

static int64_t Now(clockid_t c) {
  struct timespec ts;
  clock_gettime(c, &ts);
  return (int64_t)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static double EnvNum(const char* name, double fallback) {
  const char* v = getenv(name);
  if (!v || !*v) return fallback;
  char* end = NULL;
  double d = strtod(v, &end);
  return (end && *end == 0) ? d : fallback;
}

// VmRSS and VmHWM of this process, in KiB.
static void Memory(long* rss, long* hwm) {
  *rss = *hwm = -1;
  FILE* f = fopen("/proc/self/status", "r");
  if (!f) return;
  char line[256];
  while (fgets(line, sizeof line, f)) {
    if (strncmp(line, "VmRSS:", 6) == 0) *rss = strtol(line + 6, NULL, 10);
    if (strncmp(line, "VmHWM:", 6) == 0) *hwm = strtol(line + 6, NULL, 10);
  }
  fclose(f);
}

static int CompareFloat(const void* a, const void* b) {
  float x = *(const float*)a, y = *(const float*)b;
  return (x > y) - (x < y);
}

static void Report(void) {
  FILE* out = stderr;
  if (S.report && *S.report) {
    FILE* f = fopen(S.report, "w");
    if (f) out = f;
  }
  long rss = 0, hwm = 0;
  Memory(&rss, &hwm);
  fprintf(out, "first_frame_ms %.1f\n", S.firstMs);
  fprintf(out, "rss_first_kib %ld\nhwm_first_kib %ld\nhwm_end_kib %ld\n", S.rssFirst, S.hwmFirst,
          hwm);
  fprintf(out, "frames %ld\n", S.frames);
  if (S.steadyWall && S.endWall > S.steadyWall) {
    double wall = (double)(S.endWall - S.steadyWall) * 1e-9;
    double cpu = (double)(S.endCpu - S.steadyCpu) * 1e-9;
    fprintf(out, "steady_s %.2f\nfps %.2f\ncpu_cores %.3f\n", wall, (double)S.steadyFrames / wall,
            cpu / wall);
    if (S.nIntervals > 0) {
      qsort(S.intervals, (size_t)S.nIntervals, sizeof(float), CompareFloat);
      fprintf(out, "frame_p50_ms %.2f\nframe_p95_ms %.2f\n", S.intervals[S.nIntervals / 2],
              S.intervals[(S.nIntervals * 95) / 100]);
    }
  }
  fflush(out);
  if (out != stderr) fclose(out);
}

static void Init(void) {
  S.init = 1;
  S.real = (SwapFn)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  S.fps = EnvNum("SWAPSHIM_FPS", 0);
  S.warmup = EnvNum("SWAPSHIM_WARMUP", 1);
  S.seconds = EnvNum("SWAPSHIM_SECONDS", 0);
  S.shotAt = EnvNum("SWAPSHIM_SHOT_AT", 2);
  S.shot = getenv("SWAPSHIM_SHOT");
  S.report = getenv("SWAPSHIM_REPORT");
  S.t0 = (int64_t)EnvNum("SWAPSHIM_T0_NS", 0);
  if (!S.seconds) atexit(Report);
}

// Reads the back buffer (what the coming swap shows) and writes it as PPM, top row first.
static void Screenshot(void) {
  ProcFn proc = (ProcFn)dlsym(RTLD_DEFAULT, "SDL_GL_GetProcAddress");
  if (!proc) return;
  ReadPixelsFn readPixels = (ReadPixelsFn)proc("glReadPixels");
  GetIntegervFn getIntegerv = (GetIntegervFn)proc("glGetIntegerv");
  ReadBufferFn readBuffer = (ReadBufferFn)proc("glReadBuffer");
  if (!readPixels || !getIntegerv || !readBuffer) return;
  int viewport[4] = {0, 0, 0, 0};
  getIntegerv(0x0BA2 /* GL_VIEWPORT */, viewport);
  int w = viewport[2], h = viewport[3];
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return;
  unsigned char* px = malloc((size_t)w * h * 3);
  if (!px) return;
  int prevRead = 0, prevFb = 0;
  getIntegerv(0x0C02 /* GL_READ_BUFFER */, &prevRead);
  getIntegerv(0x8CAA /* GL_READ_FRAMEBUFFER_BINDING */, &prevFb);
  // A program that keeps its finished frame in a framebuffer object of its own (and leaves it
  // bound for reading) is read from there; otherwise the back buffer about to be shown.
  if (prevFb == 0) readBuffer(0x0405 /* GL_BACK */);
  typedef void (*PixelStore)(unsigned, int);
  PixelStore store = (PixelStore)proc("glPixelStorei");
  if (store) store(0x0D05 /* GL_PACK_ALIGNMENT */, 1);
  readPixels(0, 0, w, h, 0x1907 /* GL_RGB */, 0x1401 /* GL_UNSIGNED_BYTE */, px);
  if (prevFb == 0) readBuffer((unsigned)prevRead);
  FILE* f = fopen(S.shot, "wb");
  if (f) {
    fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int y = h - 1; y >= 0; --y) fwrite(px + (size_t)y * w * 3, 1, (size_t)w * 3, f);
    fclose(f);
  }
  free(px);
}

int SDL_GL_SwapWindow(void* window) {
  if (!S.init) Init();
  int64_t now = Now(CLOCK_MONOTONIC);
  if (S.frames == 0) {
    S.first = now;
    if (S.t0) S.firstMs = (double)(Now(CLOCK_REALTIME) - S.t0) * 1e-6;
    Memory(&S.rssFirst, &S.hwmFirst);
    S.deadline = now;
  }
  double sinceFirst = (double)(now - S.first) * 1e-9;
  if (S.shot && !S.shotDone && sinceFirst >= S.shotAt) {
    S.shotDone = 1;
    Screenshot();
  }
  if (S.fps > 0) {
    int64_t period = (int64_t)(1e9 / S.fps);
    S.deadline += period;
    if (S.deadline < now - period) S.deadline = now;  // fell far behind: do not race to catch up
    while (now < S.deadline) {
      struct timespec ts = {(time_t)((S.deadline - now) / 1000000000LL),
                            (long)((S.deadline - now) % 1000000000LL)};
      if (nanosleep(&ts, NULL) != 0 && errno != EINTR) break;
      now = Now(CLOCK_MONOTONIC);
    }
  }
  int result = S.real ? S.real(window) : -1;
  now = Now(CLOCK_MONOTONIC);
  ++S.frames;
  sinceFirst = (double)(now - S.first) * 1e-9;
  if (!S.steadyWall && sinceFirst >= S.warmup) {
    S.steadyWall = now;
    S.steadyCpu = Now(CLOCK_PROCESS_CPUTIME_ID);
  } else if (S.steadyWall) {
    ++S.steadyFrames;
    S.endWall = now;
    S.endCpu = Now(CLOCK_PROCESS_CPUTIME_ID);
    if (S.nIntervals < kMaxIntervals)
      S.intervals[S.nIntervals++] = (float)((double)(now - S.last) * 1e-6);
    if (S.seconds > 0 && (double)(now - S.steadyWall) * 1e-9 >= S.seconds) {
      Report();
      _exit(0);
    }
  }
  S.last = now;
  return result;
}
