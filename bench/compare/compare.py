#!/usr/bin/env python3
"""Kickabout side by side with the reference mini-golf game and a bare SDL2 + OpenGL window.

All three run offscreen (SDL's offscreen driver, Mesa llvmpipe) at the same size, in
alternation (K N H K N H ...), so a busy machine slows them alike; the table gives medians over
the rounds and the ratios. Frames are counted and stamped at the buffer swap by an LD_PRELOAD
shim (swapshim.c), the same way for every program. The reference game is Debian's `neverputt`
(install it by hand: apt-get install -y --no-install-recommends neverputt); without it its
columns are skipped with a message. Not part of CI or of the install script.

  bench/compare/compare.py [--kickabout BUILD/app/kickabout] [--rounds 5] [--seconds 5]

Needs cc, SDL2 and epoxy headers (the game's own build dependencies) and /usr/bin/time.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))


def build_helpers(work):
    """Compiles the shim and the bare window into `work`; returns their paths."""
    shim = os.path.join(work, "swapshim.so")
    hello = os.path.join(work, "hello")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim, os.path.join(HERE, "swapshim.c"), "-ldl"],
                   check=True)
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2", "epoxy"], check=True,
                           capture_output=True, text=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", hello, os.path.join(HERE, "hello.c")] + flags, check=True)
    return shim, hello


def read_report(path):
    out = {}
    try:
        with open(path) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 2:
                    out[parts[0]] = float(parts[1])
    except OSError:
        pass
    return out


def run_swapped(cmd, env_extra, shim, work, name, timeout=60):
    """Runs `cmd` under the shim; returns the shim's report as a dict (empty on failure)."""
    report = os.path.join(work, name + ".report")
    if os.path.exists(report):
        os.remove(report)
    env = dict(os.environ)
    env.update({
        "SDL_VIDEODRIVER": "offscreen",
        "SDL_AUDIODRIVER": "dummy",
        "MESA_SHADER_CACHE_DIR": os.path.join(work, "mesa-cache"),
        "LD_PRELOAD": shim,
        "SWAPSHIM_REPORT": report,
    })
    env.update(env_extra)
    env["SWAPSHIM_T0_NS"] = str(time.time_ns())
    try:
        subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout)
    except subprocess.TimeoutExpired:
        print(f"  {name}: timed out", file=sys.stderr)
    return read_report(report)


def max_rss_kib(cmd, env_extra=None):
    env = dict(os.environ)
    env.update(env_extra or {})
    r = subprocess.run(["/usr/bin/time", "-v"] + cmd, env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True)
    for line in r.stderr.splitlines():
        if "Maximum resident set size" in line:
            return float(line.split(":")[1])
    return None


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def fmt(v, digits=1):
    return "–" if v is None else f"{v:.{digits}f}"


def ratio(a, b):
    return "–" if a is None or b in (None, 0) else f"{a / b:.2f}×"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--kickabout", default=os.path.join(REPO, "build", "release", "app", "kickabout"))
    ap.add_argument("--neverputt", default=shutil.which("neverputt") or "/usr/games/neverputt")
    ap.add_argument("--menu-bench", default=None,
                    help="menu_bench binary for the in-process menu-to-level time (default: beside --kickabout)")
    ap.add_argument("--scene", default="meadow_1")
    ap.add_argument("--hole", default="map-putt/01_easy.sol", help="the reference game's first hole")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=5, help="steady window per run, after 1 s of warm-up")
    ap.add_argument("--width", type=int, default=1280)
    ap.add_argument("--height", type=int, default=720)
    ap.add_argument("--work", default=None, help="folder for helpers, caches and reports (default: a temp folder)")
    args = ap.parse_args()

    if not os.access(args.kickabout, os.X_OK):
        sys.exit(f"compare: no game binary at {args.kickabout} (build it, or pass --kickabout)")
    work = args.work or tempfile.mkdtemp(prefix="kickabout-compare-")
    os.makedirs(work, exist_ok=True)
    shim, hello = build_helpers(work)
    have_ref = os.access(args.neverputt, os.X_OK)
    if not have_ref:
        print(f"compare: {args.neverputt} not found: the reference columns are skipped "
              "(apt-get install -y --no-install-recommends neverputt)", file=sys.stderr)

    ref_home = os.path.join(work, "neverputt-home")
    os.makedirs(os.path.join(ref_home, ".neverball"), exist_ok=True)
    with open(os.path.join(ref_home, ".neverball", "neverballrc"), "w") as f:
        f.write(f"width {args.width}\nheight {args.height}\nfullscreen 0\n")

    steady = {"SWAPSHIM_WARMUP": "1"}
    # The game paces itself and ends after a number of frames, so its frame-time summary is
    # written; the others are paced by the shim and ended by it.
    kb_frames = int((1 + args.seconds) * 60)
    timings = os.path.join(work, "frame-timings.txt")

    def kickabout(i):
        data = tempfile.mkdtemp(prefix="data-", dir=work)
        return run_swapped([args.kickabout, "--offscreen", "--scene", args.scene, "--data-dir", data,
                            "--width", str(args.width), "--height", str(args.height),
                            "--frames", str(kb_frames), "--log-level", "error"],
                           dict(steady, KICKABOUT_FRAME_TIMINGS=timings), shim, work, f"kickabout-{i}")

    def reference(i):
        return run_swapped([args.neverputt, "--hole", args.hole],
                           dict(steady, HOME=ref_home, SWAPSHIM_FPS="60", SWAPSHIM_SECONDS=str(args.seconds)),
                           shim, work, f"neverputt-{i}")

    def bare(i):
        return run_swapped([hello, str(args.width), str(args.height)],
                           dict(steady, SWAPSHIM_FPS="60", SWAPSHIM_SECONDS=str(args.seconds)), shim, work,
                           f"hello-{i}")

    programs = [("kickabout", kickabout)] + ([("neverputt", reference)] if have_ref else []) + [("hello", bare)]
    # One round that is not counted: shader caches and the page cache get warm for everyone.
    print("compare: warming up ...", file=sys.stderr)
    for _, run in programs:
        run("warm")
    results = {name: [] for name, _ in programs}
    for r in range(args.rounds):
        print(f"compare: round {r + 1}/{args.rounds}", file=sys.stderr)
        for name, run in programs:
            results[name].append(run(r))

    # Pacing: the game offscreen without a fixed frame time (its own pacing), and with one.
    def unpaced(extra_args, name):
        data = tempfile.mkdtemp(prefix="data-", dir=work)
        return run_swapped([args.kickabout, "--offscreen", "--scene", args.scene, "--data-dir", data,
                            "--frames", "600", "--log-level", "error"] + extra_args,
                           {"SWAPSHIM_WARMUP": "1"}, shim, work, name)

    paced = median([unpaced([], f"paced-{i}").get("fps") for i in range(2)])
    flat = median([unpaced(["--fixed-dt", "0.02"], f"flat-{i}").get("fps") for i in range(2)])

    headless = median([max_rss_kib([args.kickabout, "--headless", "--frames", "300", "--fixed-dt", "0.02",
                                    "--scene", args.scene, "--data-dir", tempfile.mkdtemp(dir=work),
                                    "--log-level", "error"]) for _ in range(3)])

    menu_ms = None
    menu_bench = args.menu_bench or os.path.join(os.path.dirname(os.path.dirname(args.kickabout)),
                                                 "bench", "menu", "menu_bench")
    if os.access(menu_bench, os.X_OK):
        out = subprocess.run([menu_bench, "--benchmark_format=json", "--benchmark_filter=MenuManager",
                              "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                             capture_output=True, text=True, env=dict(os.environ, KICKABOUT_CONTENT=os.path.join(REPO, "content")))
        try:
            for b in json.loads(out.stdout)["benchmarks"]:
                if b.get("aggregate_name") == "median":
                    menu_ms = b["real_time"]
        except (ValueError, KeyError):
            pass

    def m(name, key, scale=1.0):
        if name not in results:
            return None
        v = median([r.get(key) for r in results[name]])
        return None if v is None else v * scale

    mib = 1 / 1024
    K, N, H = "kickabout", "neverputt", "hello"
    rows = [
        ("CPU in a level at 60 Hz (cores)", m(K, "cpu_cores"), m(N, "cpu_cores"), m(H, "cpu_cores"), 2, "≤ 0.6× reference"),
        ("frames per second in that window", m(K, "fps"), m(N, "fps"), m(H, "fps"), 1, "60"),
        ("start to first level frame (ms)", m(K, "first_frame_ms"), m(N, "first_frame_ms"), m(H, "first_frame_ms"), 0,
         "≤ 2× bare window"),
        ("peak RSS at the first frame (MiB)", m(K, "hwm_first_kib", mib), m(N, "hwm_first_kib", mib),
         m(H, "hwm_first_kib", mib), 1, "≤ 0.9× reference"),
        ("peak RSS at the end of the window (MiB)", m(K, "hwm_end_kib", mib), m(N, "hwm_end_kib", mib),
         m(H, "hwm_end_kib", mib), 1, ""),
    ]
    print(f"\nOffscreen, llvmpipe, {args.width}x{args.height}; medians of {args.rounds} alternating rounds, "
          f"{args.seconds:g} s steady window after 1 s warm-up; Kickabout in {args.scene}, "
          f"the reference in {args.hole}.\n")
    print("| figure | Kickabout | reference | bare window | Kickabout / reference | Kickabout / bare | goal |")
    print("|---|---|---|---|---|---|---|")
    for label, k, n, h, d, goal in rows:
        print(f"| {label} | {fmt(k, d)} | {fmt(n, d)} | {fmt(h, d)} | {ratio(k, n)} | {ratio(k, h)} | {goal} |")
    print(f"| offscreen fps without --fixed-dt (paced) | {fmt(paced)} | | | | | 60 |")
    print(f"| offscreen fps with --fixed-dt 0.02 (flat out) | {fmt(flat)} | | | | | > 60 |")
    print(f"| headless peak RSS, 300 frames (MiB) | {fmt(None if headless is None else headless * mib)} | | | | | < 40 |")
    print(f"| menu to level 1 in process, files cached (ms) | {fmt(menu_ms)} | | | | | ≤ 30 |")
    if os.path.exists(timings):
        print("\nKickabout frame-time breakdown (last run; median and 95th percentile, ms):\n")
        print("| stage | median | p95 |\n|---|---|---|")
        with open(timings) as f:
            for line in f:
                p = line.split()
                if line.startswith("#") or not p:
                    continue
                print(f"| {p[0]} | {p[1]} | {p[2] if len(p) > 2 else ''} |")


if __name__ == "__main__":
    main()
