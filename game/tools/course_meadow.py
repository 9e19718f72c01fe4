"""The first course, Green Meadow: plain terrain that teaches aiming, hills, plateaus, ravines,
the teleport holes (level 5), caves that take two shots (levels 6 to 9) and thorns that burst the
ball (level 8). The hollow behind level 7's cave credits spiked balls once ball selection is on.
Built by make_levels.py."""
from make_levels import WALL, box, cave, credit_area, goal, ground, hole, level_scene, slope, wall

THEME = {
    "key": "meadow", "displayName": "Green Meadow", "starsToUnlock": 0,
    "ground": "#54a03c", "wall": "#9a6a3a", "sky": "#9ec8f0", "shadow": "#26401c",
    "ambient": [0.42, 0.45, 0.55], "sun": [1.0, 0.96, 0.88], "sunIntensity": 0.9,
    "infoTextColor": [1.0, 1.0, 1.0], "sandStart": [0.93, 0.84, 0.6], "sandEnd": [0.8, 0.7, 0.45],
}

# (par, windSpeedMin, windSpeedMax) of levels 1..9.
# Par is the solver's best line (under the level's hardest wind) plus one, plus two on the
# finale: a good player makes par, a great one beats it (docs/solver-report.md).
RECORDS = [(2, 0, 0), (2, 0, 0), (2, -2, 2), (2, 0, 0), (3, 0, 0), (4, -4, 4), (3, 0, 0), (3, -2, 2), (4, -3, 3)]


def levels():
    LEVELS = []

    # 1: a flat meadow, the goal in plain sight; the animated hand shows how to aim (the kick
    # button comes once a drag is strong enough).
    LEVELS.append(level_scene(1, (0, 0), (-15, 95, -12, 60), [
        ground("Ground", -40, 120),
        wall("WallRight", 92, 0, 12),
    ], goal(62, 0), teaches={"hasAimTutorial": True}))

    # 2: a steep hill right in front of the goal.
    LEVELS.append(level_scene(2, (0, 0), (-15, 110, -12, 70), [
        ground("Ground", -40, 130),
        slope("HillUp", 30, 0, 45, 14),
        box("HillTop", 50, 12, 10, 4),
        slope("HillDown", 55, 14, 68, 0),
        wall("WallRight", 107, 0, 12),
    ], goal(76, 0), teaches={"hasZoomTutorial": True}))  # the two-finger hand shows the overview

    # 3: the goal waits on a plateau.
    LEVELS.append(level_scene(3, (0, 0), (-15, 100, -12, 70), [
        ground("Ground", -40, 60),
        box("Plateau", 80, 2, 40, 12),
        box("Roof", 77, 13.5, 16, 1, material=WALL),
        wall("WallRight", 98, 8, 20),
    ], goal(78, 8)))

    # 4: a ravine to cross; falling in is out of bounds.
    LEVELS.append(level_scene(4, (0, 0), (-15, 105, -8, 70), [
        ground("GroundTee", -40, 35),
        ground("GroundFar", 60, 130),
        wall("WallRight", 102, 0, 12),
    ], goal(92, 0)))

    # 5: a high wall blocks the way; a hole pair takes the ball past it.
    LEVELS.append(level_scene(5, (0, 0), (-15, 120, -12, 80), [
        ground("Ground", -40, 140),
        wall("Barrier", 40, 0, 200, width=2.0),
        wall("WallRight", 117, 0, 12),
    ], goal(100, 0), extra=[
        hole("HoleIn", "holeIn", "holeOut", 25, 0),
        hole("HoleOut", "holeOut", "holeIn", 55, 0),
    ]))

    # 6: a long, low tunnel with ridges and a crosswind: no lobbing over it. At its end the rock
    # comes down to a cave that drops the ball into a hollow below the goal's ledge.
    LEVELS.append(level_scene(6, (0, 0), (-15, 212, -14, 90), [
        ground("Ground", -40, 150),
        box("TunnelRoof", 68, 13, 120, 2, material=WALL),
        wall("Ridge1", 60, 0, 4, width=2.0),
        wall("Ridge2", 110, 0, 4, width=2.0),
        *cave("Cave", 128, 150, hollow=18, floor=-4, ledge=8, ledge_to=230),
        wall("WallRight", 207, 8, 22),
    ], goal(184, 8)))

    # 7: down into a valley, where the rock comes down low: roll through the cave, then chip
    # out of the hollow behind it onto the goal's ledge.
    LEVELS.append(level_scene(7, (0, 10), (-15, 125, -14, 80), [
        ground("GroundTee", -40, 25, top=10),
        slope("SlopeDown", 25, 10, 45, 0),
        ground("Valley", 44, 75),
        *cave("Cave", 55, 75, floor=-4, ledge=8, ledge_to=140),
        wall("WallRight", 122, 8, 22),
    ], goal(104, 8), extra=[
        # The hollow behind the cave, where a roll through the cave comes to rest.
        credit_area("SpikeBalls", 75, 95, -4, 0, "Spike", "spike")]))

    # 8: two steps to climb, thorns on the first; the second ends under an overhang whose low
    # cave drops the ball into a gully below the goal's terrace.
    LEVELS.append(level_scene(8, (0, 0), (-15, 160, -12, 90), [
        ground("Ground", -40, 40),
        box("Step1", 55, 1, 30, 10),
        box("Thorns", 55, 6.25, 8, 0.5, material=WALL, tag="KillBall"),
        box("Step2", 89, 3, 38, 14),
        *cave("Overhang", 92, 108, base=10, hollow=16, floor=4, ledge=16, ledge_to=175),
        wall("WallRight", 155, 16, 28),
    ], goal(136, 16)))

    # 9: the finale: a ravine, then a plateau whose goal faces the far wall: play past it and back.
    LEVELS.append(level_scene(9, (0, 0), (-15, 140, -8, 90), [
        ground("GroundTee", -40, 40),
        ground("GroundMid", 55, 90),
        box("Plateau", 120, 1, 60, 10),
        wall("WallRight", 137, 6, 18),
    ], goal(110, 6, facing="Right")))
    return LEVELS
