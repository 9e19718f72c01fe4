#!/usr/bin/env python3
"""Writes the level scenes of every course (content/scenes/<course>_<n>.json), the course list
with each level's par and wind range (content/assets/courses/courses.json) and the ball
template with its six ball types and effects (content/templates/Ball*.json).

Each level is described in its course's module beside this file (course_meadow.py,
course_seaside.py, course_night.py) as ground and wall boxes (side-on: x to the right, y up, z is
depth), a start point, a goal, devices placed from their templates (content/templates) and
optional teleport holes. Every scene gets the same rig: the level controller, progress store,
camera (with the audio listener), sun, HUD, ball, kicker and sound bank (the last four placed
from their templates) and the course's scenery (content/templates/CourseScenery_<course>.json,
drawn only) when that template exists. A course's theme sets the colours of ground, walls and
sky, the light and the fog. Raised ground is written solid: every ground box reaches below the
level's bottom border and the ground under a slope is filled (see solid_ground()).

    python3 game/tools/make_levels.py                  # rewrites every course
    python3 game/tools/make_levels.py --no-pause-menu  # ... without the in-level pause panel

After a change to a level, find its lines again with the level solver (see README): it rewrites
the pinned lines (tests/courses/PinnedLines.inc) and its report (docs/solver-report.md), from
which each level's par is set (the rule is in the report's header).
"""
import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

DEPTH = 4.0          # z extent of ground and walls
BALL_RADIUS = 0.5
BALL_LAYER = 8
# Ground reaches this far below a level's bottom border, so no view shows sky beneath it.
GROUND_BELOW_BORDER = 4.0
GROUND = {"name": "Grass", "dynamicFriction": 0.8, "staticFriction": 0.8, "bounciness": 0.35}
WALL = {"name": "Wood", "dynamicFriction": 0.5, "staticFriction": 0.5, "bounciness": 0.3}
BALL = {"name": "Ball", "dynamicFriction": 0.6, "staticFriction": 0.6, "bounciness": 0.5}


# The look of a course; set by use_theme() before its levels are built.
THEME = {}
COLORS = {}


def use_theme(theme):
    """Makes `theme` (a course module's THEME) the look of the scenes built next."""
    THEME.clear()
    THEME.update(theme)
    COLORS.clear()
    COLORS.update({"Grass": theme["ground"], "Wood": theme["wall"], "Net": "#f2f2f2", "Post": "#ffffff"})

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
    o = box(name, round(cx, 4), round(cy, 4), round(length + 0.2, 4), thickness, rot=round(ang, 4))
    # level_scene() draws the solid ground under the plank from this (and removes the key).
    o["_surface"] = [x0, y0, x1, y1]
    return o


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
                           "backgroundColor": THEME["sky"]},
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
         "components": [{"type": "Light", "color": THEME["sun"], "intensity": THEME["sunIntensity"]}]},
        {"template": "Hud", "id": "hud"},
        {"template": "Ball", "name": "Ball", "id": "ball", "position": [start_x, start_y + BALL_RADIUS, 0]},
        # Follows the ball's centre (Ball.blobShadow): a dark disc just behind and below it.
        {"name": "BallShadow", "position": [start_x, start_y + BALL_RADIUS, 0], "children": [
            {"name": "Disc", "position": [0.12, -0.12, 0.55], "rotation": [90, 0, 0], "scale": [1.05, 0.01, 1.05],
             "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "material": {"color": THEME["shadow"]}}]}]},
        {"template": "Kicker", "name": "Striker", "id": "striker", "position": [start_x - 0.65, start_y, 0]},
        # The scene's sound bank (tag "AudioBox"): the effects, the click and the course music.
        {"template": "AudioBox", "name": "AudioBox", "tag": "AudioBox"},
    ] + pause_menu()


# Every level carries the pause panel unless the command line says --no-pause-menu.
OPTIONS = {"pause_menu": True}


def pause_menu():
    """The in-level pause panel (its button sits top right, beside the scores button)."""
    return [{"template": "PauseMenu"}] if OPTIONS["pause_menu"] else []


def solid_ground(parts, bottom):
    """Raised ground reads as solid: every ground box reaches down past the bottom border (out
    of sight, where the ball is out of bounds anyway), and the ground under a slope is filled
    with a drawn-only piece (no collider) down to the same depth. Returns the fills."""
    floor = bottom - GROUND_BELOW_BORDER
    fills = []
    for o in parts:
        surface = o.pop("_surface", None)
        if surface:
            x0, y0, x1, y1 = surface
            fills.append({"name": o["name"] + "Fill", "position": [0, 0, 0], "components": [
                {"type": "MeshRenderer", "mesh": "Extruded",
                 "outline": [[x0, floor], [x1, floor], [x1, y1], [x0, y0]] if x0 < x1 else
                            [[x1, floor], [x0, floor], [x0, y0], [x1, y1]],
                 "depth": DEPTH, "material": {"color": COLORS["Grass"]}}]})
            continue
        if "rotation" in o or "position" not in o:
            continue
        col = next((c for c in o.get("components", []) if c["type"] == "BoxCollider"), None)
        if not col or col.get("isTrigger") or col.get("material", {}).get("name") != GROUND["name"]:
            continue
        x, y = o["position"][0], o["position"][1]
        w, h = col["size"][0], col["size"][1]
        top_y = y + h / 2
        if y - h / 2 <= floor:
            continue
        h = round(top_y - floor, 4)
        y = round(top_y - h / 2, 4)
        o["position"][1] = y
        col["size"][1] = h
        o["components"][0] = drawn(w, h, COLORS["Grass"])
    return fills


def course_scenery():
    """The course's scenery (backdrop, props, sky, effects; drawn only, no colliders), when its
    template content/templates/CourseScenery_<course>.json exists."""
    name = "CourseScenery_" + THEME["key"]
    if os.path.exists(os.path.join(CONTENT, "templates", name + ".json")):
        return [{"template": name}]
    print("note: no template", name, "- the levels are written without course scenery")
    return []


def credit_area(name, x0, x1, y0, y1, skin, card, count=3):
    """A marked area (DynamicTutorial) from x0..x1, y0..y1: once ball selection is on, a ball
    that comes to rest in it shows the card `card` and credits `count` balls of type `skin`.
    The area is its object's scale (the component reads its size from it), so it needs no
    marking box. After the card the controller selects the credited type for the next shot:
    keep areas off the resting places of the pinned lines, or those lines change."""
    return {"name": name, "position": [round((x0 + x1) / 2, 4), round((y0 + y1) / 2, 4), 0],
            "scale": [round(x1 - x0, 4), round(y1 - y0, 4), DEPTH], "components": [
                {"type": "DynamicTutorial", "needsBallSelection": True, "skinToCredit": skin,
                 "skinCountToCredit": count, "tutorialID": card}]}


def level_scene(n, start, borders, parts, goal_obj, direction="Right", extra=None, teaches=None):
    """`teaches`: Level fields of the in-level hints ("hasAimTutorial", "hasZoomTutorial", ...)."""
    sx, sy = start
    left, right, bottom, top = borders
    parts = parts + solid_ground(parts, bottom)
    lvl = {"name": "Level", "id": "level", "components": [
        {"type": "Level", "index": n - 1, "levelDefinition": f"{THEME['key']}_{n}", "goal": "@goal",
         "initialShootDirection": direction,
         "borderBottom": "@borderBottom", "borderTop": "@borderTop",
         "borderLeft": "@borderLeft", "borderRight": "@borderRight", **(teaches or {})}],
        "children": [
            {"name": "StartPosition", "position": [sx, sy + BALL_RADIUS, 0], "components": [{"type": "StartPosition"}]},
            {"name": "BorderLeft", "id": "borderLeft", "position": [left, sy, 0], "components": []},
            {"name": "BorderRight", "id": "borderRight", "position": [right, sy, 0], "components": []},
            {"name": "BorderBottom", "id": "borderBottom", "position": [(left + right) / 2, bottom, 0], "components": []},
            {"name": "BorderTop", "id": "borderTop", "position": [(left + right) / 2, top, 0], "components": []},
        ] + parts + [goal_obj] + (extra or [])}
    services = scene_services(parts + (extra or []))
    return {"name": f"{THEME['key']}_{n}", "settings": settings(),
            "objects": rig(sx, sy) + services + course_scenery() + [lvl]}


def settings():
    return {"render": {"ambientLight": THEME["ambient"], "fog": True, "fogColor": THEME["sky"],
                       "fogStartDistance": 80, "fogEndDistance": 260}}



# ---------------------------------------------------------------- devices (content/templates)

def device(template, x, y, name=None, scale=None, tag=None, rot=None):
    """A device placed from its template; (x, y) is the template's origin (see each template:
    most stand on their origin, the water's surface is its origin)."""
    o = {"template": template, "position": [x, y, 0]}
    if name:
        o["name"] = name
    if scale:
        o["scale"] = scale
    if tag:
        o["tag"] = tag
    if rot:
        o["rotation"] = [0, 0, rot]
    return o


def pool(name, x0, x1, top=0.0, depth=3.0):
    """A pool of water from x0 to x1 whose surface lies at `top` (the ground's height on both
    sides): the water device scaled to the gap, and a floor below it. The ground must leave the
    gap open."""
    width = x1 - x0
    return [
        device("Water", (x0 + x1) / 2, top, name=name, scale=[round(width / 10.0, 4), round(depth / 3.0, 4), 1]),
        box(name + "Floor", (x0 + x1) / 2, top - depth - 3, width + 0.2, 6),
    ]


def sand(name, x, top=0.0, width=6.0):
    """A sand bunker whose surface lies just above the ground at `top`, centred on x."""
    return device("SandBunker", x, top - 0.45, name=name, scale=[round(width / 6.0, 4), 1, 1])


def thorns(name, x, top, width):
    """A strip of thorns on the ground at `top`: the ball bursts on them ("KillBall")."""
    o = box(name, x, top + 0.25, width, 0.5, material=WALL, tag="KillBall")
    o["components"][0]["material"] = {"color": THEME.get("thorns", "#7a2a2a")}
    return o


def cave(name, x0, x1, roof=4.0, hollow=20.0, floor=-4.0, ledge=8.0, ledge_to=None, base=0.0):
    """A low cave from x0 to x1 under rock that reaches into the sky (its ceiling `roof` above
    the ground at `base` the cave stands on), and beyond it a hollow `hollow` wide whose floor
    lies at `floor`, closed by the face of a ledge whose top is at `ledge` (the ledge runs on to
    `ledge_to`). A ball can only roll or skim through the cave, and whatever comes out of it
    drops into the hollow: the ledge beyond takes another shot, a chip out of the hollow. Two
    caves in a row (the second standing on the first one's ledge) make a three-shot hole."""
    h0 = x1
    h1 = x1 + hollow
    ceiling = base + roof
    return [
        box(name + "Rock", (x0 + x1) / 2, (ceiling + 200) / 2, x1 - x0, 200 - ceiling, material=WALL),
        ground(name + "Hollow", h0, h1, top=floor),
        ground(name + "Ledge", h1, ledge_to if ledge_to is not None else h1 + 60, top=ledge,
               thickness=ledge - floor + 12),
    ]


def scene_services(parts):
    """The per-scene services some devices look for: the ripples of water and the debris pool
    of explodables (one each, out of sight)."""
    kinds = json.dumps(parts)
    out = []
    if '"Water"' in kinds:
        out.append({"template": "WaterRings", "position": [0, -60, 0]})
    if '"Crate"' in kinds or '"TNTBarrel"' in kinds:
        out.append({"template": "ExplosionManager", "position": [0, -60, 0]})
    return out


# ---------------------------------------------------------------- courses

def course_record(module):
    theme = module.THEME
    rec = {"key": theme["key"], "displayName": theme["displayName"], "starsToUnlock": theme["starsToUnlock"],
           "background": "assets/backdrops/" + theme["key"] + ".png", "titleImage": "titles/" + theme["key"],
           "soundtrack": "music_" + theme["key"], "infoTextColor": theme["infoTextColor"],
           "sandParticleStartColor": theme["sandStart"], "sandParticleEndColor": theme["sandEnd"],
           "levels": [{"par": p, "windSpeedMin": lo, "windSpeedMax": hi} for p, lo, hi in module.RECORDS]}
    return rec


def write_json(path, doc):
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, path)
    print("wrote", os.path.normpath(path))


def main(argv):
    import argparse
    import course_meadow
    import course_night
    import course_seaside
    parser = argparse.ArgumentParser(description="Writes the level scenes and the course list.")
    parser.add_argument("--no-pause-menu", action="store_true",
                        help="leave out the in-level pause panel (content/templates/PauseMenu.json)")
    args = parser.parse_args(argv)
    OPTIONS["pause_menu"] = not args.no_pause_menu

    for name, doc in TEMPLATES.items():
        write_json(os.path.join(CONTENT, "templates", name + ".json"), doc)
    records = []
    for module in (course_meadow, course_seaside, course_night):
        use_theme(module.THEME)
        scenes = module.levels()
        assert len(scenes) == 9 and len(module.RECORDS) == 9, module.__name__
        for scene in scenes:
            write_json(os.path.join(CONTENT, "scenes", scene["name"] + ".json"), scene)
        records.append(course_record(module))
    write_json(os.path.join(CONTENT, "assets", "courses", "courses.json"), {"courses": records})


if __name__ == "__main__":
    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_levels
    make_levels.main(sys.argv[1:])
