"""The second course, Seaside Cove: a beach built around water. It teaches the water (level 1),
sand bunkers (2), the bounce platform (3), bumpers (4), the fan (5) and the see-saw (8), then
mixes them over piers, a lighthouse and sea caves: from level 5 on, holes take two or three
shots (the lighthouse and the finale's two arches three). Built by make_levels.py."""
from make_levels import box, cave, device, goal, ground, level_scene, pool, sand, slope, wall

THEME = {
    "key": "seaside", "displayName": "Seaside Cove", "starsToUnlock": 14,
    "ground": "#d8c07a", "wall": "#5f7f99", "sky": "#6fd2f2", "shadow": "#7a6640",
    "ambient": [0.5, 0.52, 0.55], "sun": [1.0, 0.98, 0.92], "sunIntensity": 1.0,
    "infoTextColor": [1.0, 1.0, 1.0], "sandStart": [0.98, 0.9, 0.66], "sandEnd": [0.86, 0.76, 0.5],
}

# (par, windSpeedMin, windSpeedMax) of levels 1..9.
# Par is the solver's best line (under the level's hardest wind) plus one, plus two on the
# finale: a good player makes par, a great one beats it (docs/solver-report.md).
RECORDS = [(2, 0, 0), (2, -1, 1), (2, 0, 0), (2, -1, 1), (4, -2, 2), (3, -2, 2), (4, -2, 2), (3, -1, 1), (5, -1, 1)]


def levels():
    L = []
    # 1: a rock pool between tee and goal: carry the water (a ball in it is played again).
    L.append(level_scene(1, (0, 0), (-15, 95, -10, 60), [
        ground("GroundTee", -40, 28),
        *pool("Pool", 28, 40),
        ground("GroundFar", 40, 120),
        wall("WallRight", 92, 0, 12),
    ], goal(66, 0)))

    # 2: the beach: a sand bunker waits short of the goal and weakens the next kick.
    L.append(level_scene(2, (0, 0), (-15, 100, -10, 60), [
        ground("Ground", -40, 130),
        sand("Bunker", 50, width=12),
        wall("WallRight", 97, 0, 12),
    ], goal(72, 0)))

    # 3: the goal sits on a sea wall; a bounce platform at its foot throws the ball up.
    L.append(level_scene(3, (0, 0), (-15, 100, -10, 70), [
        ground("Ground", -40, 60),
        box("SeaWall", 80, 4, 40, 12),   # top at 10
        device("BouncePlatform", 52, 0, name="Trampoline"),
        wall("WallRight", 98, 10, 22),
    ], goal(78, 10)))

    # 4: a bumper hangs over a wide pool: it knocks a ball away from wherever it touches.
    L.append(level_scene(4, (0, 0), (-15, 105, -10, 70), [
        ground("GroundTee", -40, 25),
        *pool("Lagoon", 25, 55),
        ground("GroundFar", 55, 130),
        device("Bumper", 40, 7, name="Bumper"),
        wall("WallRight", 102, 0, 12),
    ], goal(82, 0)))

    # 5: a cliff with the goal's terrace beyond it; a fan at its foot blows the ball up the
    # face. A sea cave under the headland drops the ball into a cove below the terrace.
    L.append(level_scene(5, (0, 0), (-15, 150, -10, 90), [
        ground("Ground", -40, 50),
        box("Cliff", 76, 6, 32, 12),     # from 60 to 92, top at 12
        device("Fan", 55, 0, name="Fan"),
        *cave("Headland", 76, 92, base=12, hollow=16, floor=6, ledge=18, ledge_to=170),
        wall("WallRight", 145, 18, 30),
    ], goal(124, 18)))

    # 6: the pier: two pools with a sandy island between them, then the harbour cave that
    # drops the ball onto the dry floor of a dock below the quay.
    L.append(level_scene(6, (0, 0), (-15, 167, -10, 80), [
        ground("GroundTee", -40, 25),
        *pool("PoolNear", 25, 40),
        ground("Island", 40, 58),
        sand("IslandSand", 49, width=8),
        *pool("PoolFar", 58, 75),
        ground("GroundFar", 75, 108),
        *cave("DockCave", 90, 108, hollow=18, floor=-4, ledge=8, ledge_to=190),
        wall("WallRight", 162, 8, 22),
    ], goal(140, 8)))

    # 7: the lighthouse: a tall tower, a bounce platform to clear it, or a lob; behind it a sea
    # cave drops the ball into a rock pool's dry floor below the goal's quay.
    L.append(level_scene(7, (0, 0), (-15, 155, -10, 90), [
        ground("Ground", -40, 100),
        wall("Lighthouse", 58, 0, 24, width=4.0),
        box("Lamp", 58, 25.5, 6, 3),
        device("BouncePlatform", 46, 0, name="Trampoline"),
        device("Bumper", 70, 12, name="Bumper"),
        *cave("SeaCave", 84, 100, hollow=16, floor=-4, ledge=8, ledge_to=170),
        wall("WallRight", 150, 8, 22),
    ], goal(128, 8)))

    # 8: a see-saw on the jetty tips whatever lands on it; behind it the sea cave: roll through
    # it and chip out of the rock pool's dry floor onto the quay with the goal.
    L.append(level_scene(8, (0, 0), (-15, 130, -14, 80), [
        ground("GroundTee", -40, 78),
        device("SeeSaw", 34, 1.8, name="SeeSaw"),
        *cave("SeaCave", 58, 78, hollow=18, floor=-4, ledge=8, ledge_to=140),
        wall("WallRight", 122, 8, 22),
    ], goal(104, 8)))

    # 9: the finale: a lagoon with a bumper, a beach, a sea cave under the harbour that drops
    # the ball into a dry dock, and on the harbour wall beyond it a second, lower arch over a
    # slipway below the goal's pier: three shots.
    L.append(level_scene(9, (0, 0), (-15, 190, -16, 100), [
        ground("GroundTee", -40, 22),
        *pool("Lagoon", 22, 44),
        device("Bumper", 33, 9, name="Bumper"),
        ground("Beach", 44, 84),
        sand("BeachSand", 54, width=8),
        *cave("HarbourCave", 66, 84, hollow=20, floor=-5, ledge=10, ledge_to=136),
        *cave("QuayArch", 120, 136, base=10, hollow=16, floor=4, ledge=16, ledge_to=210),
        wall("WallRight", 185, 16, 28),
    ], goal(162, 16)))
    return L
