#!/usr/bin/env python3
"""Level QA: searches a line of shots that scores on a level scene, shot by shot.

    python3 game/tools/find_shots.py <play-tool> <scene> [max shots]

<play-tool> is the scripted-play helper built with the tests (build/.../game_play_tool). At each
step it tries a grid of angles and strengths after the shots found so far; it takes a goal when
one exists (preferring one whose neighbours score too), else the shot that ends closest to the
goal mouth.
"""
import concurrent.futures as cf
import json
import os
import subprocess
import sys

tool, scene = sys.argv[1], sys.argv[2]
max_shots = int(sys.argv[3]) if len(sys.argv) > 3 else 4
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
doc = json.load(open(os.path.join(root, "scenes", scene + ".json")))


def find(objs, name):
    for o in objs:
        if o.get("name") == name:
            return o
        r = find(o.get("children", []), name)
        if r:
            return r
    return None


goal = find(doc["objects"], "Goal")
# The mouth lies half the goal's depth in front of its centre, away from the net.
facing = 1 if find(goal["children"], "Net")["position"][0] > 0 else -1
gx, gy = goal["position"][0] - facing * 1.5, goal["position"][1]
env = dict(os.environ, KICKABOUT_CONTENT=root)


def play(shots):
    text = ",".join(f"{a}:{s}" for a, s in shots)
    r = subprocess.run([tool, scene, text], capture_output=True, text=True, env=env)
    lines = [json.loads(l) for l in r.stdout.splitlines() if l.startswith("{")]
    shot_lines = [l for l in lines if "shot" in l]
    return shot_lines[-1] if len(shot_lines) == len(shots) else None


line = []
angles = list(range(10, 175, 5))
strengths = [s / 2 for s in range(14, 127, 3)]
for step in range(max_shots):
    cands = [(a, s) for a in angles for s in strengths]
    with cf.ThreadPoolExecutor(6) as ex:
        results = list(ex.map(lambda c: (c, play(line + [c])), cands))
    goals = {c for c, r in results if r and r["outcome"] == "goal"}
    if goals:
        def score(c):
            a, s = c
            n = sum((a + da, s + ds) in goals for da in (-5, 0, 5) for ds in (-1.5, 0, 1.5))
            return n
        # Small changes (of the physics, of a neighbouring object) move a shot a little: among
        # the coarse winners, take the one whose close neighbours score too.
        top = sorted(sorted(goals), key=score, reverse=True)[:6]

        def fine(c):
            a, s = c
            near = [(a + da, s + ds) for da in (-1, 0, 1) for ds in (-0.5, 0, 0.5) if (da, ds) != (0, 0)]
            with cf.ThreadPoolExecutor(6) as ex:
                rs = list(ex.map(lambda n: play(line + [n]), near))
            return sum(1 for r in rs if r and r["outcome"] == "goal")
        ranked = [(fine(c) + score(c), c) for c in top]
        total, best = max(ranked)
        line.append(best)
        print("GOAL", scene, ",".join(f"{a}:{s}" for a, s in line), "robustness", total, "of 17")
        sys.exit(0)
    best, bestd = None, 1e9
    for c, r in results:
        if not r or r["outcome"] != "rest":
            continue
        x, y = r["position"][0], r["position"][1]
        d = abs(x - gx) + 0.5 * abs(y - gy)
        if d < bestd:
            best, bestd = c, d
    if not best:
        print("no resting shot found", scene)
        sys.exit(1)
    line.append(best)
    print("step", step + 1, best, "distance", round(bestd, 2), flush=True)
print("NO GOAL", scene, line)
sys.exit(1)
