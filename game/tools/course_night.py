"""The third course, Moonlit Quarry: a night course of machines and hazards. It teaches the
turning wheel (level 1), TNT barrels (2), crates an explosive ball can blast (3), a wheel the
ball may ride without the shot ending ("NonStop", 4) and mixes them with fans, thorns, water,
teleport holes and see-saws, ending in galleries that take two shots. Built by make_levels.py."""
from make_levels import WALL, box, cave, device, goal, ground, hole, level_scene, pool, thorns, wall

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
RECORDS = [(2, 0, 0), (2, -1, 1), (2, 0, 0), (2, -1, 1), (2, -2, 2), (3, -2, 2), (2, -2, 2), (3, -2, 2),
           (4, -2, 2)]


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
    L.append(level_scene(3, (0, 0), (-15, 100, -10, 60), [
        ground("Ground", -40, 130),
        *crates(52, 0, 2, 3),
        wall("WallRight", 97, 0, 12),
    ], goal(76, 0)))

    # 4: a pit with a turning wheel: a ball on its arms rides on (the shot goes on) until it
    # falls off.
    L.append(level_scene(4, (0, 0), (-15, 105, -16, 60), [
        ground("GroundTee", -40, 34),
        box("PitFloor", 45, -10, 22, 4),
        device("Wheel", 45, -4, name="NonStopWheel", tag="NonStop"),
        ground("GroundFar", 56, 130),
        wall("WallRight", 102, 0, 12),
    ], goal(80, 0)))

    # 5: a strip of thorns before the goal; a fan beyond them lifts a short ball over.
    L.append(level_scene(5, (0, 0), (-15, 110, -10, 70), [
        ground("Ground", -40, 130),
        thorns("Thorns", 45, 0, 24),
        device("Fan", 28, 0, name="Fan"),
        wall("WallRight", 107, 0, 12),
    ], goal(80, 0)))

    # 6: the flooded quarry: a high wall beyond a pool; a hole pair takes a rolling ball past.
    L.append(level_scene(6, (0, 0), (-15, 130, -10, 90), [
        ground("GroundTee", -40, 30),
        *pool("Flood", 30, 44),
        ground("Ground", 44, 150),
        wall("Barrier", 62, 0, 200, width=2.0),
        wall("WallRight", 127, 0, 12),
    ], goal(105, 0), extra=[
        hole("HoleIn", "holeIn", "holeOut", 54, 0),
        hole("HoleOut", "holeOut", "holeIn", 72, 0),
    ]))

    # 7: a see-saw and a barrel on a ledge, crates by the goal.
    L.append(level_scene(7, (0, 0), (-15, 120, -10, 80), [
        ground("Ground", -40, 60),
        device("SeeSaw", 36, 1.8, name="SeeSaw"),
        box("Ledge", 90, 3, 60, 6),   # from 60, top at 6
        barrel("Barrel", 66, 6),
        *crates(102, 6, 1, 2),
        wall("WallRight", 117, 6, 18),
    ], goal(92, 6)))

    # 8: the mine: a wheel turns over the way in, thorns guard the mouth of the gallery (fly
    # them, then roll in); out of the shaft behind it, chip onto the goal's ledge.
    L.append(level_scene(8, (0, 0), (-15, 130, -14, 90), [
        ground("Ground", -40, 80),
        device("Wheel", 30, 7, name="Wheel"),
        thorns("Thorns", 48, 0, 8),
        *cave("Gallery", 60, 80, floor=-4, ledge=8, ledge_to=150),
        wall("WallRight", 127, 8, 22),
    ], goal(108, 8)))

    # 9: the finale: a flooded pit, a barrel, the long gallery, and the goal on a high ledge
    # beyond the shaft with crates stacked behind it.
    L.append(level_scene(9, (0, 0), (-15, 150, -16, 100), [
        ground("GroundTee", -40, 25),
        *pool("Flood", 25, 38),
        ground("Middle", 38, 84),
        barrel("Barrel", 50, 0),
        *cave("Gallery", 62, 84, hollow=20, floor=-5, ledge=10, ledge_to=160),
        *crates(136, 10, 1, 2),
        wall("WallRight", 147, 10, 22),
    ], goal(118, 10)))
    return L
