#!/usr/bin/env python3
"""Plays the first level from the title screen with the keyboard alone, through the real game
binary: a recorded game (see docs/replays.md) whose only input is key presses is replayed
headless on a fresh data folder, and must end on meadow_1 with its goal scored by that one shot
and stored as the course's running result. The recorded end state pins the ball too; a level
edit may move where the ball comes to rest in the goal, so a replay that ends elsewhere passes
as long as the goal and its result are there (the replay tests check exact repetition).

The keys: Return on the title (the focused "Touch to play"), Return on course selection (the
focused Play button), then, once the level has loaded, Right and Up held together to aim flat and
hard (45 degrees down to 5, strength 30 up to 54, as the solver's line for the level), and Return
to kick.

Usage: keyboard_playthrough.py KICKABOUT_BINARY WORK_DIR [--print]
  --print writes the replay file to stdout instead of playing it (to look at it).
Exit 0 when the replay ends as recorded.
"""
import json
import os
import shutil
import subprocess
import sys

RETURN, RIGHT, UP = 49, 55, 56  # platform::Key codes (Key.h)
FRAME_TIME = 0.019999999552965164           # 0.02 s as a float, as recordings write it

# When the level is loaded and waits for the first aim: the level loads in the background after
# the Play button's 0.65 s delay; this leaves it a generous 40 s of game time.
AIM_FRAME = 2100
AIM_FRAMES = 48       # both keys held: angle -0.9 and strength +0.5 per frame
END_FRAME = AIM_FRAME + 1200


def key(frame, code, down):
    event = {"f": frame, "e": "key", "a": code}
    if down:
        event["down"] = True
    return event


def replay(version, end):
    header = {"kickabout-replay": 1, "version": version, "scene": "Menu", "seed": 12345,
              "frameTime": FRAME_TIME, "width": 1280, "height": 720, "control": "WYSIWYG"}
    events = [key(20, RETURN, True), key(21, RETURN, False),    # title -> course selection
              key(80, RETURN, True), key(81, RETURN, False)]    # Play
    events += [key(AIM_FRAME, RIGHT, True), key(AIM_FRAME, UP, True),
               key(AIM_FRAME + AIM_FRAMES, RIGHT, False), key(AIM_FRAME + AIM_FRAMES, UP, False)]
    kick = AIM_FRAME + AIM_FRAMES + 20
    events += [key(kick, RETURN, True), key(kick + 1, RETURN, False)]
    lines = [json.dumps(header)] + [json.dumps(e) for e in events] + [json.dumps(end)]
    return "\n".join(lines) + "\n"


# The state the game ends in (written once from a run of this script and checked since).
END = {"end": True, "frames": END_FRAME, "scene": "meadow_1", "wind": 0,
       "ball": [64.08651733398438, 0.49999886751174927, 0.0], "course": "meadow",
       "results": [{"level": 1, "running": True, "shots": 1, "stars": 4}]}


def main(argv):
    binary, work = argv[0], argv[1]
    version = subprocess.run([binary, "--version"], capture_output=True, text=True,
                             check=True).stdout.split()[-1]
    os.makedirs(work, exist_ok=True)
    path = os.path.join(work, "keyboard.replay")
    with open(path, "w", encoding="utf-8") as f:
        f.write(replay(version, END))
    if "--print" in argv:
        print(open(path, encoding="utf-8").read(), end="")
        return 0
    data = os.path.join(work, "data")
    # A fresh player: a data folder left by an earlier run holds meadow_1's result, and Play
    # would then go on to the next level.
    shutil.rmtree(data, ignore_errors=True)
    run = subprocess.run([binary, "--headless", "--replay", path, "--data-dir", data],
                         capture_output=True, text=True, timeout=600)
    print(run.stdout[-3000:])
    print(run.stderr[-3000:], file=sys.stderr)
    if run.returncode not in (0, 6):  # 6: the replay ended in another state
        return run.returncode or 1
    state = next((json.loads(line) for line in run.stdout.splitlines()
                  if line.startswith('{"replay"')), None)
    if not state:
        print("keyboard_playthrough: the replay printed no end state", file=sys.stderr)
        return 1
    results = state.get("results") or [{}]
    scored = (state.get("scene") == "meadow_1" and results[0].get("level") == 1 and
              results[0].get("running") and results[0].get("shots") == 1 and
              results[0].get("stars", 0) >= 1)
    if not scored:
        print("keyboard_playthrough: meadow_1 was not scored with the keyboard", file=sys.stderr)
        return 1
    if run.returncode == 6:
        print("keyboard_playthrough: scored; the ball rests elsewhere than recorded (level edited?)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
