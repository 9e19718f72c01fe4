"""The second course, Seaside Cove: a beach built around water. It teaches the water (level 1),
sand bunkers (2), the bounce platform (3), bumpers (4), the fan (5) and the see-saw (8), then
mixes them over piers, a lighthouse and sea caves that take two shots. Built by make_levels.py."""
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
RECORDS = [(2, 0, 0), (2, -1, 1), (2, 0, 0), (2, -1, 1), (2, -2, 2), (2, -2, 2), (2, -2, 2), (3, -1, 1),
           (4, -2, 2)]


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

    # 5: a cliff with the goal on top; a fan at its foot blows the ball up the face.
    L.append(level_scene(5, (0, 0), (-15, 110, -10, 80), [
        ground("Ground", -40, 50),
        box("Cliff", 85, 6, 50, 12),     # from 60, top at 12
        device("Fan", 55, 0, name="Fan"),
        wall("WallRight", 108, 12, 24),
    ], goal(88, 12)))

    # 6: the pier: two pools with a sandy island between them.
    L.append(level_scene(6, (0, 0), (-15, 125, -10, 70), [
        ground("GroundTee", -40, 25),
        *pool("PoolNear", 25, 40),
        ground("Island", 40, 58),
        sand("IslandSand", 49, width=8),
        *pool("PoolFar", 58, 75),
        ground("GroundFar", 75, 140),
        wall("WallRight", 122, 0, 12),
    ], goal(100, 0)))

    # 7: the lighthouse: a tall tower before the goal, a bounce platform to clear it, or a lob.
    L.append(level_scene(7, (0, 0), (-15, 120, -10, 90), [
        ground("Ground", -40, 140),
        wall("Lighthouse", 58, 0, 24, width=4.0),
        box("Lamp", 58, 25.5, 6, 3),
        device("BouncePlatform", 46, 0, name="Trampoline"),
        device("Bumper", 70, 12, name="Bumper"),
        wall("WallRight", 117, 0, 14),
    ], goal(90, 0)))

    # 8: a see-saw on the jetty tips whatever lands on it; behind it the sea cave: roll through
    # it and chip out of the rock pool's dry floor onto the quay with the goal.
    L.append(level_scene(8, (0, 0), (-15, 130, -14, 80), [
        ground("GroundTee", -40, 78),
        device("SeeSaw", 34, 1.8, name="SeeSaw"),
        *cave("SeaCave", 58, 78, hollow=18, floor=-4, ledge=8, ledge_to=140),
        wall("WallRight", 122, 8, 22),
    ], goal(104, 8)))

    # 9: the finale: a lagoon with a bumper, a beach, a sea cave under the harbour and the
    # goal high on the harbour wall beyond the hollow.
    L.append(level_scene(9, (0, 0), (-15, 150, -16, 90), [
        ground("GroundTee", -40, 22),
        *pool("Lagoon", 22, 44),
        device("Bumper", 33, 9, name="Bumper"),
        ground("Beach", 44, 84),
        sand("BeachSand", 54, width=8),
        *cave("HarbourCave", 66, 84, hollow=20, floor=-5, ledge=10, ledge_to=160),
        wall("WallRight", 147, 10, 22),
    ], goal(118, 10)))
    return L
