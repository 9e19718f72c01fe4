"""The third course, Moonlit Quarry: a night course of machines and hazards. It teaches the
turning wheel (level 1), TNT barrels (2), crates an explosive ball can blast (3), a wheel the
ball may ride without the shot ending ("NonStop", 4) and mixes them with fans, thorns, water,
teleport holes and see-saws over caves and galleries: from level 6 on most holes take three
shots. Built by make_levels.py."""
from make_levels import WALL, box, cave, credit_area, device, goal, ground, hole, level_scene, pool, thorns, wall

THEME = {
    "key": "night", "displayName": "Moonlit Quarry", "starsToUnlock": 32,
    "ground": "#4a5670", "wall": "#8c7a5c", "sky": "#0e1633", "shadow": "#10141e",
    "ambient": [0.3, 0.33, 0.48], "sun": [0.75, 0.82, 1.0], "sunIntensity": 0.8,
    "infoTextColor": [0.85, 0.9, 1.0], "sandStart": [0.75, 0.72, 0.62], "sandEnd": [0.55, 0.52, 0.45],
    "thorns": "#b0303a",
}

# (par, windSpeedMin, windSpeedMax) of levels 1..9.
# Par is the solver's best line (under the level's hardest wind) plus one, plus two on the
# finale: a good player makes par, a great one beats it (docs/solver-report.md).
RECORDS = [(2, 0, 0), (2, -1, 1), (2, 0, 0), (2, -1, 1), (4, -2, 2), (4, -2, 2), (3, 0, 0), (5, -1, 1), (6, -1, 1)]


def crates(x, y, columns, rows, prefix="Crate"):
    """A stack of crates (1.5 m each) standing on (x, y), its left edge at x."""
    out = []
    for r in range(rows):
        for c in range(columns):
            out.append(device("Crate", round(x + 0.75 + c * 1.5, 3), round(y + 0.75 + r * 1.5, 3),
                              name=f"{prefix}{r}{c}"))
    return out


def barrel(name, x, y):
    return device("TNTBarrel", x, y + 0.8, name=name)


def levels():
    L = []
    # 1: a wheel turns high over the path: low shots pass under it, lobs meet its arms.
    L.append(level_scene(1, (0, 0), (-15, 95, -10, 60), [
        ground("Ground", -40, 120),
        device("Wheel", 38, 9, name="Wheel"),
        wall("WallRight", 92, 0, 12),
    ], goal(64, 0)))

    # 2: TNT barrels guard the way: a ball that strikes one bursts with it.
    L.append(level_scene(2, (0, 0), (-15, 100, -10, 60), [
        ground("Ground", -40, 130),
        barrel("Barrel1", 34, 0),
        barrel("Barrel2", 52, 0),
        wall("WallRight", 97, 0, 12),
    ], goal(74, 0)))

    # 3: a wall of crates before the goal (an explosive ball blasts it, any ball can go over).
    # Once ball selection is on, a ball that rolls up to the crates and stops there is credited
    # explosive balls, right where they help.
    L.append(level_scene(3, (0, 0), (-15, 100, -10, 60), [
        ground("Ground", -40, 130),
        *crates(52, 0, 2, 3),
        wall("WallRight", 97, 0, 12),
    ], goal(76, 0), extra=[credit_area("ExplosiveBalls", 38, 52, 0, 3, "Explodable", "explodable")]))

    # 4: a pit with a turning wheel: a ball on its arms rides on (the shot goes on) until it
    # falls off.
    L.append(level_scene(4, (0, 0), (-15, 105, -16, 60), [
        ground("GroundTee", -40, 34),
        box("PitFloor", 45, -10, 22, 4),
        device("Wheel", 45, -4, name="NonStopWheel", tag="NonStop"),
        ground("GroundFar", 56, 130),
        wall("WallRight", 102, 0, 12),
    ], goal(80, 0)))

    # 5: a strip of thorns; a fan before them lifts a short ball over. Beyond, the quarry face
    # comes down to a low cave over a hollow below the goal's ledge.
    L.append(level_scene(5, (0, 0), (-15, 150, -10, 70), [
        ground("Ground", -40, 90),
        thorns("Thorns", 45, 0, 24),
        device("Fan", 28, 0, name="Fan"),
        *cave("Face", 70, 90, hollow=18, floor=-4, ledge=8, ledge_to=170),
        wall("WallRight", 145, 8, 20),
    ], goal(122, 8)))

    # 6: the flooded quarry: a high wall beyond a pool; a hole pair takes a rolling ball past,
    # then a cave drops it into a hollow below the goal's ledge: three shots.
    L.append(level_scene(6, (0, 0), (-15, 163, -10, 90), [
        ground("GroundTee", -40, 30),
        *pool("Flood", 30, 44),
        ground("Ground", 44, 104),
        wall("Barrier", 62, 0, 200, width=2.0),
        *cave("Cut", 86, 104, hollow=18, floor=-4, ledge=8, ledge_to=180),
        wall("WallRight", 158, 8, 20),
    ], goal(136, 8), extra=[
        hole("HoleIn", "holeIn", "holeOut", 54, 0),
        hole("HoleOut", "holeOut", "holeIn", 72, 0),
    ]))

    # 7: a see-saw and a barrel on a ledge; at the ledge's end a low adit drops the ball into a
    # pit below the goal's bench, crates behind the goal.
    L.append(level_scene(7, (0, 0), (-15, 155, -10, 80), [
        ground("Ground", -40, 60),
        device("SeeSaw", 36, 1.8, name="SeeSaw"),
        box("Ledge", 78, 3, 36, 6),   # from 60 to 96, top at 6
        barrel("Barrel", 66, 6),
        *cave("Adit", 80, 96, base=6, hollow=16, floor=0, ledge=12, ledge_to=170),
        *crates(140, 12, 1, 2),
        wall("WallRight", 150, 12, 24),
    ], goal(130, 12)))

    # 8: the mine: a wheel turns over the way in, thorns guard the mouth of the gallery (fly
    # them, then roll in); out of the shaft behind it onto a ledge, through a second, higher
    # gallery and out of its shaft onto the goal's ledge: three shots.
    L.append(level_scene(8, (0, 0), (-15, 191, -14, 90), [
        ground("Ground", -40, 80),
        device("Wheel", 30, 7, name="Wheel"),
        thorns("Thorns", 48, 0, 8),
        *cave("Gallery", 60, 80, floor=-4, ledge=8, ledge_to=134),
        *cave("Upper", 118, 134, base=8, hollow=16, floor=2, ledge=14, ledge_to=210),
        wall("WallRight", 186, 14, 28),
    ], goal(164, 14)))

    # 9: the finale: a flooded pit, a barrel, the long gallery, a shaft, a second gallery and
    # the goal on a high ledge beyond its shaft with crates stacked behind it.
    L.append(level_scene(9, (0, 0), (-15, 201, -16, 100), [
        ground("GroundTee", -40, 25),
        *pool("Flood", 25, 38),
        ground("Middle", 38, 84),
        barrel("Barrel", 50, 0),
        *cave("Gallery", 62, 84, hollow=20, floor=-5, ledge=10, ledge_to=136),
        *cave("Upper", 120, 136, base=10, hollow=16, floor=4, ledge=16, ledge_to=220),
        *crates(182, 16, 1, 2),
        wall("WallRight", 196, 16, 28),
    ], goal(168, 16)))
    return L
