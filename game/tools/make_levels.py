#!/usr/bin/env python3
"""Writes the level scenes of the first course (content/scenes/meadow_<n>.json).

Each level is described below as a list of ground and wall boxes (side-on: x to the right, y up,
z is depth), a start point, a goal and optional teleport holes. Every scene gets the same rig:
the level controller, progress store, camera (with the audio listener), sun, HUD, ball, kicker
and sound bank (the last four placed from their templates), and the pause panel once
content/templates/PauseMenu.json exists. Also writes the ball template with its six ball types and its effects
(content/templates/Ball*.json).

    python3 game/tools/make_levels.py        # rewrites the nine scenes
"""
import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

COURSE = "meadow"
DEPTH = 4.0          # z extent of ground and walls
BALL_RADIUS = 0.5
BALL_LAYER = 8
GROUND = {"name": "Grass", "dynamicFriction": 0.8, "staticFriction": 0.8, "bounciness": 0.35}
WALL = {"name": "Wood", "dynamicFriction": 0.5, "staticFriction": 0.5, "bounciness": 0.3}
BALL = {"name": "Ball", "dynamicFriction": 0.6, "staticFriction": 0.6, "bounciness": 0.5}


COLORS = {"Grass": "#54a03c", "Wood": "#9a6a3a", "Net": "#f2f2f2", "Post": "#ffffff"}
SKY = "#9ec8f0"

# The six ball types (children of the ball template). Values not given keep the BallSkin
# defaults: x factor 0.4 and y factor 1 at the first bounce, y factor 1 later, roll-out 1.5,
# wind resilience 1, preview step 0.025 s.
BALL_TYPES = [
    {"name": "Standard", "ballSkinType": "Standard", "key": "ballsStandard", "unlimited": True,
     "displayName": "Standard", "color": "#ffffff", "particle": ("#ffffff", "#d8d8d8")},
    # Spikes dig in: the ball stops almost where it lands.
    {"name": "Spike", "ballSkinType": "Spike", "key": "ballsSpike", "initialCount": 3, "amountForVideo": 3,
     "displayName": "Spike", "color": "#7a7a86", "particle": ("#7a7a86", "#3a3a40"),
     "velocityFactorXOnFirstBounce": 0.1, "velocityFactorYOnFirstBounce": 0.1, "rollOutFactor": 6.0},
    # Shows a longer, finer preview of its flight.
    {"name": "Predictor", "ballSkinType": "Predictor", "key": "ballsPredictor", "initialCount": 3,
     "amountForVideo": 3, "displayName": "Predictor", "color": "#3a7be0", "particle": ("#3a7be0", "#a0c4ff"),
     "predictionTimeStep": 0.05},
    # Springs up at its first bounce, more when it lands while still rising.
    {"name": "Bouncer", "ballSkinType": "Bouncer", "key": "ballsBouncer", "initialCount": 3,
     "amountForVideo": 3, "displayName": "Bouncer", "color": "#f08a24", "particle": ("#f08a24", "#ffd040"),
     "velocityFactorXOnFirstBounce": 0.7, "boostJumpY": True, "velocityFactorYOnFurtherBounces": 1.1},
    # Heavy: ignores the wind and rolls out soon.
    {"name": "Resistor", "ballSkinType": "Resistor", "key": "ballsResistor", "initialCount": 3,
     "amountForVideo": 3, "displayName": "Resistor", "color": "#2f6f3a", "particle": ("#2f6f3a", "#90c090"),
     "windResilenceFactor": 0.0, "velocityFactorXOnFirstBounce": 0.3, "rollOutFactor": 3.0},
    # Explodes at the first solid contact after the kick, blasting what lies near.
    {"name": "Explodable", "ballSkinType": "Explodable", "key": "ballsExplodable", "initialCount": 2,
     "amountForVideo": 2, "immediateRedeem": True, "explodable": True, "needsZeroRotationForShot": True,
     "displayName": "Explosive", "color": "#d83030", "particle": ("#ff6020", "#ffd040")},
]


def ball_skin(t):
    skin = {"type": "BallSkin", "meshRenderer": "@skin" + t["name"]}
    for k, v in t.items():
        if k not in ("name", "color", "particle"):
            skin[k] = v
    skin["particleColorMin"], skin["particleColorMax"] = t["particle"]
    skin["clipFirstBounce"] = "bounce"
    return {"name": t["name"], "id": "skin" + t["name"], "active": t["name"] == "Standard", "components": [
        skin,
        {"type": "MeshRenderer", "mesh": "Sphere", "material": {"color": t["color"]}},
        {"type": "TrailRenderer", "time": 0.6, "startWidth": 0.5, "endWidth": 0.0, "emitting": False,
         "startColor": t["color"], "endColor": [1, 1, 1, 0]}]}


def ball_template():
    return {"name": "Ball", "tag": "Ball", "layer": BALL_LAYER, "components": [
        {"type": "Rigidbody", "mass": 1.0, "drag": 0.05, "angularDrag": 1.5},
        {"type": "SphereCollider", "radius": BALL_RADIUS, "material": BALL},
        {"type": "Ball", "layerMaskLockCheck": 1, "windMask": 1 << 11,
         "materialBall1": BALL, "materialBall2": dict(BALL, name="Ball2"),
         "particleBurstTemplate": "BallBurstEffect", "particleExplodeTemplate": "BallExplosionEffect",
         "particleSandTemplate": "BallSandEffect", "audioSourceAir": "@air"}],
        "children": [ball_skin(t) for t in BALL_TYPES] + [
            # The rush of air while the ball flies: volume and pitch follow its speed.
            {"name": "AirSound", "id": "air", "components": [
                {"type": "AudioSource", "clip": "air", "loop": True, "volume": 0.0, "playOnAwake": False}]}]}


def effect(name, count, speed, lifetime, size, gravity, color):
    return {"name": name, "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": lifetime,
         "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "endSizeScale": 0.3,
         "gravityModifier": gravity, "rateOverTime": 0, "bursts": [{"time": 0, "count": count}],
         "shapeAngle": 80, "shapeRadius": 0.3, "startColorA": color, "startColorB": color}],
        "rotation": [-90, 0, 0]}


TEMPLATES = {
    "Ball": ball_template(),
    "BallBurstEffect": effect("BallBurstEffect", 24, 6, 0.8, 0.25, 1.0, "#ffffff"),
    "BallExplosionEffect": effect("BallExplosionEffect", 60, 12, 1.2, 0.5, 0.5, "#ff8020"),
    "BallSandEffect": effect("BallSandEffect", 16, 3, 0.7, 0.2, 1.5, "#e0c890"),
}


def drawn(w, h, color, depth=DEPTH):
    """A MeshRenderer drawing a w x h rectangle (centred on the object) extruded along z."""
    hw, hh = round(w / 2, 4), round(h / 2, 4)
    return {"type": "MeshRenderer", "mesh": "Extruded", "outline": [[-hw, -hh], [hw, -hh], [hw, hh], [-hw, hh]],
            "depth": depth, "material": {"color": color}}


def box(name, x, y, w, h, rot=0.0, material=GROUND, tag=None, trigger=False, comps=None):
    """A box whose centre is (x, y); w and h are full sizes."""
    o = {"name": name, "position": [x, y, 0], "components": []}
    if not trigger:
        o["components"].append(drawn(w, h, COLORS.get(material["name"], "#808080")))
    if rot:
        o["rotation"] = [0, 0, rot]
    if tag:
        o["tag"] = tag
    col = {"type": "BoxCollider", "size": [w, h, DEPTH]}
    if trigger:
        col["isTrigger"] = True
    else:
        col["material"] = material
    o["components"].append(col)
    o["components"].extend(comps or [])
    return o


def ground(name, x0, x1, top=0.0, thickness=12.0):
    """Ground from x0 to x1 (a tee ground starting at -40 reaches on to -70, out of sight)."""
    x0 = -70 if x0 == -40 else x0
    return box(name, (x0 + x1) / 2, top - thickness / 2, x1 - x0, thickness)


def wall(name, x, y0, y1, width=1.0):
    return box(name, x, (y0 + y1) / 2, width, y1 - y0, material=WALL)


def slope(name, x0, y0, x1, y1, thickness=1.0):
    """A plank whose top surface runs from (x0, y0) to (x1, y1)."""
    import math
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    ang = math.degrees(math.atan2(dy, dx))
    # centre lies half a thickness below the top surface's midpoint
    nx, ny = -dy / length, dx / length
    cx = (x0 + x1) / 2 - nx * thickness / 2
    cy = (y0 + y1) / 2 - ny * thickness / 2
    return box(name, round(cx, 4), round(cy, 4), round(length + 0.2, 4), thickness, rot=round(ang, 4))


def goal(x, y, facing="Left"):
    """A goal standing on ground at height y; its mouth (3 high) opens towards `facing`.
    x is the mouth's position."""
    s = -1 if facing == "Right" else 1   # +1: the goal extends to the right of its mouth
    depth, height = 3.0, 3.0
    back = x + s * depth
    inner = x + s * depth / 2
    g = {"name": "Goal", "id": "goal", "position": [inner, y, 0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [s * 0.5, 1.2, 0], "size": [depth - 2.0, 2.2, DEPTH]},
        {"type": "Goal", "speedColliderLeft": "@goalSpeedLeft", "speedColliderRight": "@goalSpeedRight",
         "indicator": "@goalIndicator"}],
        "children": [
            {"name": "SpeedColliderLeft", "id": "goalSpeedLeft", "position": [-0.6, height / 2, 0],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.3, height - 0.4, DEPTH]},
                            {"type": "GoalSpeedCollider", "goal": "@goal"}]},
            {"name": "SpeedColliderRight", "id": "goalSpeedRight", "position": [0.6, height / 2, 0],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.3, height - 0.4, DEPTH]},
                            {"type": "GoalSpeedCollider", "goal": "@goal"}]},
            {"name": "Crossbar", "position": [0, height + 0.15, 0],
             "components": [{"type": "BoxCollider", "size": [depth, 0.3, DEPTH], "material": WALL},
                            drawn(depth, 0.3, COLORS["Post"])]},
            {"name": "Net", "position": [s * depth / 2 + s * 0.15, (height + 0.3) / 2, 0],
             "components": [{"type": "BoxCollider", "size": [0.3, height + 0.3, DEPTH],
                             "material": {"name": "Net", "dynamicFriction": 0.9, "staticFriction": 0.9,
                                          "bounciness": 0.0}},
                            drawn(0.3, height + 0.3, COLORS["Net"])]},
            {"name": "Indicator", "id": "goalIndicator", "position": [0, height + 3, 0], "components": []},
        ]}
    return g


def hole(name, ident, other, x, y):
    return {"name": name, "id": ident, "position": [x, y + 0.6, 0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1.6, 1.2, DEPTH]},
        {"type": "Hole", "counterPart": "@" + other, "boxCollider": "@" + ident},
        drawn(1.6, 0.3, "#202020")]}


def rig(start_x, start_y):
    cam = {"name": "Main Camera", "tag": "MainCamera", "position": [start_x + 17.5, start_y + 10, -59],
           "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 500,
                           "backgroundColor": SKY},
                          {"type": "GameCamera"},
                          # The scene's ears; registered with the audio service for its
                          # listener-relative one-shots.
                          {"type": "AudioListener"},
                          {"type": "GameEngineAudioSetAudioListener"}]}
    return [
        {"name": "GameManagement", "tag": "GameManagement", "components": [
            {"type": "GameManagement", "hud": "@hud", "ball": "@ball", "striker": "@striker",
             "gameCamera": "@camera", "storageManager": "@storage"}]},
        {"name": "StorageManager", "id": "storage", "components": [{"type": "StorageManager"}]},
        dict(cam, id="camera"),
        {"name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "color": [1.0, 0.96, 0.88], "intensity": 0.9}]},
        {"template": "Hud", "id": "hud"},
        {"template": "Ball", "name": "Ball", "id": "ball", "position": [start_x, start_y + BALL_RADIUS, 0]},
        # Follows the ball's centre (Ball.blobShadow): a dark disc just behind and below it.
        {"name": "BallShadow", "position": [start_x, start_y + BALL_RADIUS, 0], "children": [
            {"name": "Disc", "position": [0.12, -0.12, 0.55], "rotation": [90, 0, 0], "scale": [1.05, 0.01, 1.05],
             "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "material": {"color": "#26401c"}}]}]},
        {"template": "Kicker", "name": "Striker", "id": "striker", "position": [start_x - 0.65, start_y, 0]},
        # The scene's sound bank (tag "AudioBox"): the effects, the click and the course music.
        {"template": "AudioBox", "name": "AudioBox", "tag": "AudioBox"},
    ] + pause_menu()


def pause_menu():
    """The in-level pause panel, once its template exists (rerun this tool after it lands)."""
    path = os.path.join(CONTENT, "templates", "PauseMenu.json")
    return [{"template": "PauseMenu"}] if os.path.exists(path) else []


def level_scene(n, start, borders, parts, goal_obj, direction="Right", extra=None):
    sx, sy = start
    left, right, bottom, top = borders
    lvl = {"name": "Level", "id": "level", "components": [
        {"type": "Level", "index": n - 1, "levelDefinition": f"{COURSE}_{n}", "goal": "@goal",
         "initialShootDirection": direction,
         "borderBottom": "@borderBottom", "borderTop": "@borderTop",
         "borderLeft": "@borderLeft", "borderRight": "@borderRight"}],
        "children": [
            {"name": "StartPosition", "position": [sx, sy + BALL_RADIUS, 0], "components": [{"type": "StartPosition"}]},
            {"name": "BorderLeft", "id": "borderLeft", "position": [left, sy, 0], "components": []},
            {"name": "BorderRight", "id": "borderRight", "position": [right, sy, 0], "components": []},
            {"name": "BorderBottom", "id": "borderBottom", "position": [(left + right) / 2, bottom, 0], "components": []},
            {"name": "BorderTop", "id": "borderTop", "position": [(left + right) / 2, top, 0], "components": []},
        ] + parts + [goal_obj] + (extra or [])}
    return {"name": f"{COURSE}_{n}", "settings": SETTINGS, "objects": rig(sx, sy) + [lvl]}


SETTINGS = {"render": {"ambientLight": [0.42, 0.45, 0.55], "fog": True, "fogColor": SKY,
                       "fogStartDistance": 80, "fogEndDistance": 260}}

LEVELS = []

# 1: a flat meadow, the goal in plain sight.
LEVELS.append(level_scene(1, (0, 0), (-15, 95, -12, 60), [
    ground("Ground", -40, 120),
    wall("WallRight", 92, 0, 12),
], goal(62, 0)))

# 2: a steep hill right in front of the goal.
LEVELS.append(level_scene(2, (0, 0), (-15, 110, -12, 70), [
    ground("Ground", -40, 130),
    slope("HillUp", 30, 0, 45, 14),
    box("HillTop", 50, 12, 10, 4),
    slope("HillDown", 55, 14, 68, 0),
    wall("WallRight", 107, 0, 12),
], goal(76, 0)))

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

# 6: a long, low tunnel with ridges and a crosswind: no lobbing over it.
LEVELS.append(level_scene(6, (0, 0), (-15, 190, -12, 90), [
    ground("Ground", -40, 210),
    box("TunnelRoof", 79, 13, 142, 2, material=WALL),
    wall("Ridge1", 60, 0, 4, width=2.0),
    wall("Ridge2", 110, 0, 4, width=2.0),
    wall("WallRight", 187, 0, 14),
], goal(160, 0)))

# 7: down into a valley.
LEVELS.append(level_scene(7, (0, 10), (-15, 120, -12, 80), [
    ground("GroundTee", -40, 25, top=10),
    slope("SlopeDown", 25, 10, 45, 0),
    ground("Valley", 44, 140),
    wall("WallRight", 117, 0, 14),
], goal(90, 0)))

# 8: two steps to climb.
LEVELS.append(level_scene(8, (0, 0), (-15, 120, -12, 80), [
    ground("Ground", -40, 40),
    box("Step1", 55, 1, 30, 10),
    box("Thorns", 55, 6.25, 8, 0.5, material=WALL, tag="KillBall"),
    box("Step2", 95, 3, 50, 14),
    wall("WallRight", 117, 10, 22),
], goal(100, 10)))

# 9: the finale: a ravine, then a plateau whose goal faces the far wall: play past it and back.
LEVELS.append(level_scene(9, (0, 0), (-15, 140, -8, 90), [
    ground("GroundTee", -40, 40),
    ground("GroundMid", 55, 90),
    box("Plateau", 120, 1, 60, 10),
    wall("WallRight", 137, 6, 18),
], goal(110, 6, facing="Right")))


def main():
    content = CONTENT
    for name, doc in TEMPLATES.items():
        path = os.path.join(content, "templates", name + ".json")
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", os.path.normpath(path))
    root = os.path.join(content, "scenes")
    for scene in LEVELS:
        path = os.path.join(root, scene["name"] + ".json")
        with open(path, "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
