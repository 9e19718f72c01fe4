#!/usr/bin/env python3
"""Writes the course scenery: the templates CourseScenery_<course> (content/templates/), the
prop templates they scatter (Prop*.json) and the course backdrop pictures
(content/assets/backdrops/<course>.png).

Every level of a course places its course's template as a root object. A template holds only
what the player sees: the terrain dressing (course palette for ground and walls, the grass lip,
solid ground down past the view, props behind the ground), the goal dressing, the sky gradient,
the backdrop and hills, and the course's scenery effects. Nothing here may carry a collider or
a rigid body: the levels' shot lines are pinned and must not change.

    python3 scenery/tools/make_scenery.py

The style and the palettes are described in docs/art.md.
"""
import json
import math
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")
TEMPLATES = os.path.join(CONTENT, "templates")
BACKDROPS = os.path.join(CONTENT, "assets", "backdrops")


def hexrgb(h):
    h = h.lstrip("#")
    return [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]


# ---------------------------------------------------------------- palettes (docs/art.md)

PALETTES = {
    "meadow": {
        "grassTop": "#93d34e", "grassSide": "#5c9f35", "grassEdge": "#2f5a1e",
        "soilTop": "#9a6a3e", "soilDeep": "#4a3222",
        "wallTop": "#c89058", "wallDeep": "#8a5a32", "wallEdge": "#45291a",
        "skyTop": "#3b86dc", "skyBottom": "#cdeeff", "fog": "#c4e4f6",
        "nearHillBase": "#3f8a3e", "nearHillCrest": "#72b957",
        "farHillBase": "#7ba7a0", "farHillCrest": "#a5c8b8",
    },
    "seaside": {
        "grassTop": "#f7e6a8", "grassSide": "#dfc27c", "grassEdge": "#8f7444",
        "soilTop": "#caa56c", "soilDeep": "#7a5c3c",
        "wallTop": "#9cb6c8", "wallDeep": "#5f7f99", "wallEdge": "#2c3f50",
        "skyTop": "#1c9fe0", "skyBottom": "#c4f3ff", "fog": "#bfeefa",
        "nearHillBase": "#d9bd7e", "nearHillCrest": "#f0dba6",
        "farHillBase": "#4f8fa8", "farHillCrest": "#86bfd0",
    },
    "night": {
        "grassTop": "#7f9cc8", "grassSide": "#4b6288", "grassEdge": "#161d30",
        "soilTop": "#3f4762", "soilDeep": "#1b1f30",
        "wallTop": "#b09a74", "wallDeep": "#6e5e44", "wallEdge": "#221c14",
        "skyTop": "#050a22", "skyBottom": "#2c3f7a", "fog": "#1e2c58", "ambient": "#8088b0",
        "nearHillBase": "#141d36", "nearHillCrest": "#243559",
        "farHillBase": "#1d2a50", "farHillCrest": "#31467c",
    },
}

# Props scattered behind the ground, per course (templates written below).
PROPS = {
    "meadow": ["PropTree", "PropTree", "PropBush", "PropFence", "PropRock"],
    "seaside": ["PropPalm", "PropShell", "PropBoat", "PropRockSea", "PropPalm"],
    "night": ["PropLamp", "PropCrystal", "PropPine", "PropRockNight", "PropPine"],
}

# Scenery effects placed per course (templates by the effects' owner).
EFFECTS = {
    "meadow": ["SceneryClouds", "SceneryAeroplane"],
    "seaside": ["SceneryClouds", "SceneryFish"],
    "night": ["SceneryMeteors"],
}


def col(h, a=None):
    c = hexrgb(h)
    return c + [a] if a is not None else c + [1.0]


def course_template(course):
    p = PALETTES[course]
    dressing = {"type": "TerrainDressing", "props": PROPS[course]}
    for k in ("grassTop", "grassSide", "grassEdge", "soilTop", "soilDeep", "wallTop", "wallDeep", "wallEdge"):
        dressing[k] = col(p[k])
    backdrop = {"type": "CourseBackdrop", "skyTop": col(p["skyTop"]), "skyBottom": col(p["skyBottom"]),
                "fogColor": col(p["fog"]), "backdrop": f"assets/backdrops/{course}.png"}
    for k in ("nearHillBase", "nearHillCrest", "farHillBase", "farHillCrest"):
        backdrop[k] = col(p[k])
    if "ambient" in p:
        backdrop["ambientLight"] = col(p["ambient"])
    goal = {"type": "GoalDressing"}
    if course == "night":
        goal["netColor"] = col("#dfe8ff")
        goal["veilColor"] = col("#c8d8ff", 0.18)
    children = []
    for name in EFFECTS[course]:
        if os.path.exists(os.path.join(TEMPLATES, name + ".json")):
            children.append({"template": name})
    return {"name": f"CourseScenery_{course}", "components": [dressing, goal, backdrop], "children": children}


# ---------------------------------------------------------------- props

def mesh(name, kind, pos, scale, color, rot=None, lit=True):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": kind, "material": {"color": color, "lit": lit}}]}
    if rot:
        o["rotation"] = rot
    return o


def outline(name, pts, depth, color, pos=(0, 0, 0), lit=True):
    return {"name": name, "position": list(pos), "components": [
        {"type": "MeshRenderer", "mesh": "Extruded", "outline": pts, "depth": depth,
         "material": {"color": color, "lit": lit}}]}


# Small props are scenery detail: the Low graphics quality leaves them out (hidden, so they
# come back when the player picks a higher level in the settings).
DETAIL_PROPS = {"PropBush", "PropRock", "PropShell", "PropRockSea", "PropCrystal", "PropRockNight"}


def prop(name, height, parts, foot=0.55, scale=1.5):
    """A prop standing on y = 0, drawn `scale` times its parts' sizes (the kicker is 3 units
    tall; a tree should read at about twice his height)."""
    components = [{"type": "VertexShade", "height": height, "footShade": foot}]
    if name in DETAIL_PROPS:
        components.append({"type": "GameEngineDestroyObjectOnQuality", "minimumQualityLevel": "Medium",
                           "justDisable": True})
    return {"name": name, "scale": [scale, scale, scale], "components": components, "children": parts}


def props():
    out = {}
    out["PropTree"] = prop("PropTree", 4.5, [
        mesh("Trunk", "Cylinder", [0, 1.1, 0], [0.38, 1.1, 0.38], "#7a4e2c"),
        mesh("Crown", "Sphere", [0, 3.0, 0], [2.4, 2.1, 2.2], "#3f8f3a"),
        mesh("CrownTop", "Sphere", [0.45, 3.9, -0.2], [1.6, 1.5, 1.5], "#5aa846"),
        mesh("CrownSide", "Sphere", [-0.8, 2.7, -0.3], [1.3, 1.2, 1.2], "#4d9b40"),
    ])
    out["PropBush"] = prop("PropBush", 1.2, [
        mesh("Bush", "Sphere", [0, 0.45, 0], [1.6, 1.0, 1.3], "#4f9a3c"),
        mesh("BushSide", "Sphere", [0.7, 0.35, -0.1], [1.0, 0.75, 0.9], "#62ad48"),
    ])
    fence = [mesh(f"Post{i}", "Box", [x, 0.55, 0], [0.16, 1.1, 0.16], "#f0e6cf") for i, x in enumerate((-1.3, 0, 1.3))]
    fence += [mesh(f"Rail{i}", "Box", [0, y, -0.1], [2.9, 0.12, 0.08], "#e4d8bb") for i, y in enumerate((0.45, 0.85))]
    out["PropFence"] = prop("PropFence", 1.2, fence, foot=0.7)
    out["PropRock"] = prop("PropRock", 1.0, [
        mesh("Rock", "Sphere", [0, 0.3, 0], [1.5, 0.9, 1.2], "#8e9096"),
        mesh("Pebble", "Sphere", [0.9, 0.15, -0.2], [0.6, 0.4, 0.5], "#a3a5ab"),
    ])
    leaf = [[0.0, 0.0], [1.1, 0.35], [2.3, -0.15], [2.5, -0.7], [1.3, -0.15]]
    palm = [
        mesh("Trunk0", "Cylinder", [0, 0.8, 0], [0.34, 0.8, 0.34], "#9a7248"),
        mesh("Trunk1", "Cylinder", [0.15, 2.3, 0], [0.3, 0.8, 0.3], "#a77d50", rot=[0, 0, -6]),
        mesh("Trunk2", "Cylinder", [0.4, 3.7, 0], [0.26, 0.75, 0.26], "#b38858", rot=[0, 0, -12]),
        mesh("Coconut", "Sphere", [0.55, 4.2, -0.15], [0.35, 0.35, 0.35], "#6a4a2a"),
    ]
    # Drooping fronds fanned round the crown (extruded leaf outlines turned about y).
    for i, (turn, shade) in enumerate(((0, "#3f9a4a"), (70, "#4aa852"), (145, "#3a8f45"), (215, "#48a04e"),
                                      (290, "#43994a"))):
        o = outline(f"Frond{i}", leaf, 0.12, shade, pos=(0.5, 4.4, 0))
        o["rotation"] = [0, turn, 0]
        palm.append(o)
    out["PropPalm"] = prop("PropPalm", 5.0, palm, foot=0.6)
    out["PropShell"] = prop("PropShell", 0.5, [
        mesh("Shell", "Sphere", [0, 0.15, 0], [0.6, 0.35, 0.5], "#f4b6a4"),
        mesh("Star", "Box", [0.7, 0.05, -0.1], [0.5, 0.08, 0.14], "#f08a4a", rot=[0, 30, 0]),
        mesh("Star2", "Box", [0.7, 0.05, -0.1], [0.5, 0.08, 0.14], "#f08a4a", rot=[0, -30, 0]),
    ], foot=0.7)
    out["PropBoat"] = prop("PropBoat", 3.2, [
        outline("Hull", [[-1.8, 0.0], [1.5, 0.0], [2.0, 0.7], [-2.1, 0.7]], 1.3, "#c4524a"),
        mesh("Rim", "Box", [0, 0.75, 0], [4.2, 0.12, 1.35], "#f2efe6"),
        mesh("Mast", "Cylinder", [0, 1.9, 0], [0.1, 1.2, 0.1], "#7a5a3a"),
        outline("Sail", [[0.1, 0.9], [1.5, 0.9], [0.1, 3.0]], 0.05, "#fbf8ee", pos=(0, 0, 0)),
    ], foot=0.65)
    out["PropRockSea"] = prop("PropRockSea", 1.4, [
        mesh("Rock", "Sphere", [0, 0.45, 0], [1.8, 1.3, 1.4], "#6f8798"),
        mesh("Moss", "Sphere", [0.2, 0.95, -0.1], [1.0, 0.4, 0.9], "#5f9a6a"),
    ])
    out["PropLamp"] = prop("PropLamp", 3.6, [
        mesh("Post", "Cylinder", [0, 1.6, 0], [0.16, 1.6, 0.16], "#2b3040"),
        mesh("Arm", "Box", [0.3, 3.15, 0], [0.7, 0.1, 0.1], "#2b3040"),
        mesh("Lamp", "Sphere", [0.6, 2.95, 0], [0.45, 0.45, 0.45], "#ffe9a6", lit=False),
        mesh("Foot", "Cylinder", [0, 0.1, 0], [0.4, 0.1, 0.4], "#2b3040"),
    ], foot=0.6)
    out["PropCrystal"] = prop("PropCrystal", 2.0, [
        mesh("Crystal0", "Box", [0, 0.8, 0], [0.5, 1.6, 0.5], "#6fd6ff", rot=[0, 45, 8], lit=False),
        mesh("Crystal1", "Box", [0.45, 0.5, -0.1], [0.35, 1.0, 0.35], "#a98cff", rot=[0, 30, -20], lit=False),
        mesh("Crystal2", "Box", [-0.4, 0.4, 0.1], [0.3, 0.8, 0.3], "#8fe6ff", rot=[0, 10, 24], lit=False),
    ], foot=0.5)
    out["PropPine"] = prop("PropPine", 5.0, [
        mesh("Trunk", "Cylinder", [0, 0.6, 0], [0.3, 0.6, 0.3], "#3a2e26"),
        outline("Needles", [[-1.4, 1.0], [1.4, 1.0], [0.7, 2.4], [1.1, 2.4], [0.0, 4.8], [-1.1, 2.4], [-0.7, 2.4]],
                1.6, "#1f4a4a"),
    ], foot=0.6)
    out["PropRockNight"] = prop("PropRockNight", 1.2, [
        mesh("Rock", "Sphere", [0, 0.4, 0], [1.6, 1.1, 1.3], "#4a5270"),
        mesh("Frost", "Sphere", [0.1, 0.85, -0.1], [0.9, 0.3, 0.8], "#9fb4e0"),
    ])
    return out


# ---------------------------------------------------------------- backdrop pictures

W, H = 1024, 512


def write_png(path, pixels):
    """pixels: rows top to bottom, each a bytearray of RGBA."""
    raw = b"".join(b"\x00" + bytes(r) for r in pixels)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(png)
    os.replace(tmp, path)


def ridge_heights(seed, peaks, lo, hi):
    """Low-poly ridge: straight segments between random peaks and saddles, per column."""
    rng = random.Random(seed)
    xs = [0]
    while xs[-1] < W:
        xs.append(xs[-1] + rng.randint(W // (peaks * 2), W // peaks))
    ys = [rng.uniform(lo, hi) if i % 2 else rng.uniform(lo, (lo + hi) / 2) for i in range(len(xs))]
    out = []
    j = 0
    for x in range(W):
        while xs[j + 1] < x:
            j += 1
        t = (x - xs[j]) / max(1, xs[j + 1] - xs[j])
        out.append(ys[j] + (ys[j + 1] - ys[j]) * t)
    return out


def blend(dst, c, a):
    return [dst[i] * (1 - a) + c[i] * a for i in range(3)], 1 - (1 - dst[3]) * (1 - a)


def backdrop(course):
    # Picture rows from the bottom (y = 0) up; a fully transparent sky lets the camera's
    # gradient show through.
    img = [[[0.0, 0.0, 0.0, 0.0] for _ in range(W)] for _ in range(H)]

    def put(x, y, rgb, a=1.0):
        if 0 <= x < W and 0 <= y < H:
            px = img[y][x]
            c, na = blend(px[:3] + [px[3]], rgb, a)
            if px[3] == 0:
                c = rgb
            img[y][x] = [c[0], c[1], c[2], na]

    def disc(cx, cy, r, rgb, a=1.0, soft=1.5):
        reach = int(r + soft + 2)
        for y in range(int(cy) - reach, int(cy) + reach + 1):
            for x in range(int(cx) - reach, int(cx) + reach + 1):
                d = math.hypot(x - cx, y - cy)
                if d < r + soft:
                    put(x, y, rgb, a * min(1.0, (r + soft - d) / soft))

    def layer(heights, rgb_bottom, rgb_top, top_band=None):
        for x in range(W):
            hgt = heights[x]
            for y in range(int(hgt) + 1):
                t = y / max(1.0, hgt)
                c = [rgb_bottom[i] + (rgb_top[i] - rgb_bottom[i]) * t for i in range(3)]
                if top_band and hgt - y < top_band[0]:
                    c = top_band[1]
                edge = min(1.0, hgt - y + 0.5) if y == int(hgt) else 1.0
                put(x, y, c, edge)

    rng = random.Random(course)
    if course == "meadow":
        layer(ridge_heights(11, 7, 170, 300), hexrgb("#9ab8cf"), hexrgb("#b9d2e4"), (10, hexrgb("#f4f8fb")))
        layer(ridge_heights(12, 9, 140, 220), hexrgb("#7fa6a8"), hexrgb("#9dbfba"))
        layer(ridge_heights(13, 12, 110, 170), hexrgb("#6f9f78"), hexrgb("#8cb98a"))
    elif course == "seaside":
        disc(760, 330, 44, hexrgb("#fff6d0"), 0.9, 6)
        layer(ridge_heights(21, 3, 200, 250), hexrgb("#7aa6bd"), hexrgb("#98bfd0"))  # far island
        for x in range(W):                      # the sea up to the horizon
            for y in range(0, 200):
                t = y / 200.0
                c = [hexrgb("#1d6fa8")[i] + (hexrgb("#5fb7d8")[i] - hexrgb("#1d6fa8")[i]) * t for i in range(3)]
                if (y % 23 == 0 and (x + y * 7) % 90 < 40):
                    c = hexrgb("#a8e2f2")
                put(x, y, c, 1.0)
        for s in range(3):                      # distant sails
            sx, sy = rng.randint(80, 940), rng.randint(120, 180)
            for y in range(18):
                for x in range(int(y * 0.55)):
                    put(sx + x, sy + y, hexrgb("#ffffff"), 0.9)
            for x in range(-4, 12):
                put(sx + x, sy - 1, hexrgb("#6a4a3a"), 1.0)
    else:
        for _ in range(260):                    # stars
            x, y = rng.randint(0, W - 1), rng.randint(180, H - 1)
            b = rng.uniform(0.5, 1.0)
            put(x, y, [b, b, min(1.0, b + 0.1)], 1.0)
            if rng.random() < 0.15:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    put(x + dx, y + dy, [b, b, 1.0], 0.5)
        # The moon a little right of the middle, clear of the corner panels at every screen shape.
        mx, my = 590, 360
        disc(mx, my, 40, hexrgb("#f3f0dc"), 1.0, 2)
        disc(mx - 12, my + 8, 8, hexrgb("#d8d4bc"), 1.0, 2)
        disc(mx + 14, my - 10, 6, hexrgb("#d8d4bc"), 1.0, 2)
        disc(mx + 6, my + 16, 4, hexrgb("#d8d4bc"), 1.0, 2)
        layer(ridge_heights(31, 6, 150, 260), hexrgb("#1a2548"), hexrgb("#26356a"), (4, hexrgb("#5a6fa8")))
        layer(ridge_heights(32, 10, 110, 170), hexrgb("#121a36"), hexrgb("#1a2647"))
    rows = []
    for y in range(H - 1, -1, -1):
        row = bytearray()
        for x in range(W):
            r, g, b, a = img[y][x]
            row += bytes((int(max(0, min(1, r)) * 255 + 0.5), int(max(0, min(1, g)) * 255 + 0.5),
                          int(max(0, min(1, b)) * 255 + 0.5), int(max(0, min(1, a)) * 255 + 0.5)))
        rows.append(row)
    return rows


# ---------------------------------------------------------------- output

def write(name, doc):
    path = os.path.join(TEMPLATES, name + ".json")
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    os.replace(tmp, path)


def main():
    for name, doc in props().items():
        write(name, doc)
    for c in PALETTES:
        write(f"CourseScenery_{c}", course_template(c))
    os.makedirs(BACKDROPS, exist_ok=True)
    for c in PALETTES:
        write_png(os.path.join(BACKDROPS, c + ".png"), backdrop(c))


if __name__ == "__main__":
    main()
