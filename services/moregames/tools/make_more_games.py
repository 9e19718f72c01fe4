#!/usr/bin/env python3
"""Writes the more-games content: the studio's app list (template MoreGamesDefinitions), the
screen that shows it (template MoreGamesMenu) and the pictures under
content/assets/moregames/ (one preview per app, the two store badges, the play icon and the
page dot), all drawn here with a small rasteriser (no image library needed).

Run from the repository root:
    python3 services/moregames/tools/make_more_games.py [--check] [ROOT]
ROOT defaults to content/. With --check nothing is written: the exit status is 1 when a file
under ROOT differs from what the script writes (the more-games tests run this, so a hand edit
of a generated file fails the suite: change this script instead).

The apps are the studio's own (fictional) games; their addresses are the studio's pages on
the store and its video site. A definition without a store link for the build's platform is
left out of the screen, one without a trailer shows no play icon.
"""
import json
import math
import os
import struct
import sys
import zlib

STORE = "https://play.google.com/store/apps/details?id=com.quillmarsh."
AMAZON = "https://www.amazon.com/gp/mas/dl/android?p=com.quillmarsh."
TRAILER = "https://video.quillmarsh.example/trailers/"
TRAILERS = "https://video.quillmarsh.example/trailers"
SOCIAL = "https://social.quillmarsh.example/quillmarshgames"

# name, package, priority, trailer?, description, picture recipe
GAMES = [
    ("Pebble Skipper", "pebbleskipper", 90, True, "Skip stones across a lake at dawn.", "skipper"),
    ("Night Kite", "nightkite", 80, True, "Fly a lantern kite between the stars.", "kite"),
    ("Brick Harbour", "brickharbour", 70, False, "Stack cargo before the tide turns.", "harbour"),
    ("Comet Courier", "cometcourier", 60, True, "Deliver parcels on a comet's tail.", "comet"),
    ("Orchard Run", "orchardrun", 50, False, "A fox, a basket and too many apples.", "orchard"),
    ("Snowball Derby", "snowballderby", 40, True, "Roll the biggest snowball downhill.", "snow"),
    ("Lantern Maze", "lanternmaze", 30, False, "Light the way out of the hedge maze.", "maze"),
    ("Tide Pool", "tidepool", 20, True, "Guide a little crab home between waves.", "tide"),
]

# ---- a tiny rasteriser ------------------------------------------------------------------------


def hexcol(h, a=255):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


class Canvas:
    """RGBA float canvas drawn at SS times the output size, then averaged down."""
    SS = 3

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.W, self.H = w * self.SS, h * self.SS
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.W * self.H)]

    def blend(self, i, c, cover=1.0):
        a = c[3] / 255.0 * cover
        if a <= 0:
            return
        p = self.px[i]
        out_a = a + p[3] * (1 - a)
        for k in range(3):
            p[k] = (c[k] * a + p[k] * p[3] * (1 - a)) / out_a if out_a > 0 else 0
        p[3] = out_a

    def fill(self, inside, color, box=None):
        """inside(x, y) in output pixel units (y down); color is a tuple or a function of (x, y)."""
        s = self.SS
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        X0, Y0 = max(0, int(x0 * s)), max(0, int(y0 * s))
        X1, Y1 = min(self.W, int(math.ceil(x1 * s))), min(self.H, int(math.ceil(y1 * s)))
        for Y in range(Y0, Y1):
            y = (Y + 0.5) / s
            row = Y * self.W
            for X in range(X0, X1):
                x = (X + 0.5) / s
                if inside(x, y):
                    self.blend(row + X, color(x, y) if callable(color) else color)

    def gradient(self, top, bottom):
        t, b = hexcol(top), hexcol(bottom)
        self.fill(lambda x, y: True,
                  lambda x, y: tuple(t[k] + (b[k] - t[k]) * (y / self.h) for k in range(4)))

    def circle(self, cx, cy, r, color):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color,
                  (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))

    def ellipse(self, cx, cy, rx, ry, color):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, color,
                  (cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1))

    def rect(self, x0, y0, x1, y1, color, radius=0):
        def inside(x, y):
            if radius <= 0:
                return True
            dx = max(x0 + radius - x, 0, x - (x1 - radius))
            dy = max(y0 + radius - y, 0, y - (y1 - radius))
            return dx * dx + dy * dy <= radius * radius
        self.fill(inside, color, (x0, y0, x1, y1))

    def polygon(self, pts, color):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]

        def inside(x, y):
            c = False
            n = len(pts)
            for i in range(n):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    c = not c
            return c
        self.fill(inside, color, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1))

    def line(self, ax, ay, bx, by, width, color):
        def inside(x, y):
            vx, vy = bx - ax, by - ay
            L = vx * vx + vy * vy
            t = 0 if L == 0 else max(0, min(1, ((x - ax) * vx + (y - ay) * vy) / L))
            px, py = ax + vx * t - x, ay + vy * t - y
            return px * px + py * py <= (width / 2) ** 2
        self.fill(inside, color, (min(ax, bx) - width, min(ay, by) - width,
                                  max(ax, bx) + width, max(ay, by) + width))

    def png(self):
        s = self.SS
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(s):
                    for sx in range(s):
                        p = self.px[(y * s + sy) * self.W + x * s + sx]
                        for k in range(3):
                            acc[k] += p[k] * p[3]
                        acc[3] += p[3]
                a = acc[3] / (s * s)
                if acc[3] > 0:
                    rgb = [min(255, int(round(acc[k] / acc[3]))) for k in range(3)]
                else:
                    rgb = [0, 0, 0]
                raw.extend(bytes(rgb + [min(255, int(round(a * 255)))]))

        def chunk(tag, data):
            return (struct.pack(">I", len(data)) + tag + data +
                    struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff))
        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# ---- the pictures -----------------------------------------------------------------------------

PW, PH = 240, 150  # preview pictures, 16:10


def hills(c, color, base, amp, phase, freq=0.03):
    c.fill(lambda x, y: y > base + amp * math.sin(x * freq + phase), hexcol(color))


def pic_skipper(c):
    c.gradient("#ffb36b", "#ffe2b0")
    c.circle(170, 58, 22, hexcol("#fff4d6"))
    c.rect(0, 88, PW, PH, hexcol("#3b7fa8"))
    for i, (x, r) in enumerate([(40, 10), (85, 8), (122, 6), (150, 4.5)]):
        c.ellipse(x, 96 + i * 3, r * 1.8, r * 0.45, hexcol("#cfe8f5", 200))
    c.ellipse(178, 112, 12, 5, hexcol("#6f6a66"))
    hills(c, "#2f5d50", 128, 6, 1.0)


def pic_kite(c):
    c.gradient("#0b1433", "#27386e")
    for (x, y, r) in [(30, 20, 1.6), (70, 40, 1.2), (200, 25, 1.8), (150, 15, 1.1), (215, 70, 1.3), (110, 60, 1)]:
        c.circle(x, y, r, hexcol("#ffffff"))
    c.polygon([(150, 30), (175, 58), (150, 92), (125, 58)], hexcol("#ff9d3b"))
    c.polygon([(150, 30), (175, 58), (150, 58)], hexcol("#ffc46b"))
    c.circle(150, 58, 7, hexcol("#fff2a8", 220))
    pts = [(150, 92), (140, 108), (156, 122), (142, 140)]
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], 2, hexcol("#ffd27a"))
    hills(c, "#111a2e", 130, 8, 2.0, 0.02)


def pic_harbour(c):
    c.gradient("#8fd0f0", "#d8f1ff")
    c.rect(0, 100, PW, PH, hexcol("#2f6f9f"))
    c.rect(30, 60, 60, 104, hexcol("#d8483a"), 2)
    c.rect(60, 44, 92, 104, hexcol("#2e9d5b"), 2)
    c.rect(92, 70, 124, 104, hexcol("#ffd34d"), 2)
    c.rect(45, 30, 80, 44, hexcol("#2e7d9d"), 2)
    c.line(170, 104, 170, 40, 4, hexcol("#5a4632"))
    c.line(170, 42, 214, 42, 4, hexcol("#5a4632"))
    c.line(208, 42, 208, 70, 1.5, hexcol("#333333"))
    c.rect(200, 70, 216, 82, hexcol("#d8863a"), 1)
    for x in range(0, PW, 24):
        c.ellipse(x + 12, 112, 10, 2, hexcol("#bfe3f5", 160))


def pic_comet(c):
    c.gradient("#120b2e", "#3b1d5e")
    for (x, y) in [(20, 120), (60, 20), (220, 130), (190, 20), (100, 140), (140, 90)]:
        c.circle(x, y, 1.3, hexcol("#ffffff"))
    c.polygon([(60, 120), (170, 44), (180, 62)], hexcol("#7fd3ff", 120))
    c.polygon([(80, 118), (170, 48), (176, 58)], hexcol("#c8f0ff", 170))
    c.circle(176, 52, 13, hexcol("#ffffff"))
    c.rect(150, 70, 172, 88, hexcol("#c58b4a"), 2)
    c.line(150, 79, 172, 79, 2, hexcol("#7a5230"))
    c.circle(40, 40, 16, hexcol("#d86b5a"))
    c.ellipse(40, 40, 26, 5, hexcol("#f4b59a", 180))


def pic_orchard(c):
    c.gradient("#9fe0ff", "#e8fbff")
    hills(c, "#6cc04a", 100, 8, 0.5, 0.025)
    for (x, y) in [(50, 62), (130, 54), (205, 66)]:
        c.rect(x - 4, y + 10, x + 4, y + 44, hexcol("#7a5230"))
        c.circle(x, y, 26, hexcol("#2f8f3a"))
        for (dx, dy) in [(-10, -6), (8, -12), (12, 6), (-4, 10)]:
            c.circle(x + dx, y + dy, 4, hexcol("#e23b3b"))
    c.ellipse(110, 126, 18, 9, hexcol("#e07a2e"))
    c.polygon([(124, 120), (136, 112), (132, 126)], hexcol("#e07a2e"))
    c.circle(96, 118, 7, hexcol("#e07a2e"))
    c.polygon([(92, 112), (95, 103), (99, 112)], hexcol("#e07a2e"))
    c.rect(150, 116, 176, 134, hexcol("#c49a5a"), 3)


def pic_snow(c):
    c.gradient("#7fb8e8", "#e6f3ff")
    c.polygon([(0, 60), (PW, 120), (PW, PH), (0, PH)], hexcol("#ffffff"))
    c.polygon([(0, 60), (PW, 120), (PW, 126), (0, 66)], hexcol("#d6e6f5"))
    c.circle(150, 98, 24, hexcol("#f4f8ff"))
    c.circle(144, 92, 8, hexcol("#ffffff"))
    for (x, y) in [(30, 20), (80, 35), (200, 30), (120, 15), (220, 60), (60, 90)]:
        c.circle(x, y, 2, hexcol("#ffffff", 230))
    c.polygon([(190, 46), (214, 20), (238, 46)], hexcol("#5f7f9f"))
    c.polygon([(205, 30), (214, 20), (223, 30)], hexcol("#ffffff"))


def pic_maze(c):
    c.gradient("#14301f", "#1f4a2f")
    hedge = hexcol("#3f8f4f")
    for (x0, y0, x1, y1) in [(20, 20, 220, 30), (20, 20, 30, 130), (20, 120, 180, 130), (210, 20, 220, 130),
                             (60, 50, 190, 60), (60, 50, 70, 100), (100, 80, 210, 90), (140, 90, 150, 120)]:
        c.rect(x0, y0, x1, y1, hedge, 2)
    c.circle(120, 105, 16, hexcol("#ffd34d", 60))
    c.circle(120, 105, 9, hexcol("#ffd34d", 110))
    c.rect(116, 100, 124, 112, hexcol("#ffcf5a"), 2)
    c.rect(118, 96, 122, 100, hexcol("#5a4632"))


def pic_tide(c):
    c.gradient("#5fc8d8", "#bfeef2")
    c.rect(0, 92, PW, PH, hexcol("#e8d29a"))
    c.fill(lambda x, y: y < 92 + 6 * math.sin(x * 0.06) + 4 and y > 80 + 5 * math.sin(x * 0.05 + 1),
           hexcol("#ffffff", 200))
    for (x, y, r) in [(40, 120, 12), (200, 110, 9), (170, 136, 6)]:
        c.ellipse(x, y, r * 1.4, r, hexcol("#8f8a80"))
    c.ellipse(118, 118, 16, 11, hexcol("#e2583a"))
    for s in (-1, 1):
        c.line(118 + s * 14, 112, 118 + s * 26, 100, 3, hexcol("#e2583a"))
        c.circle(118 + s * 27, 98, 5, hexcol("#e2583a"))
        for k in range(3):
            c.line(118 + s * (6 + k * 5), 124, 118 + s * (12 + k * 6), 132, 2, hexcol("#c2462e"))
    c.circle(112, 108, 2.5, hexcol("#111111"))
    c.circle(124, 108, 2.5, hexcol("#111111"))


PICTURES = {"skipper": pic_skipper, "kite": pic_kite, "harbour": pic_harbour, "comet": pic_comet,
            "orchard": pic_orchard, "snow": pic_snow, "maze": pic_maze, "tide": pic_tide}

# Glyphs for the badges' lettering, 5x7 cells.
FONT = {
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    " ": ["00000"] * 7,
}


def lettering(c, text, x, y, cell, color):
    for ch in text:
        rows = FONT[ch]
        for j, row in enumerate(rows):
            for i, bit in enumerate(row):
                if bit == "1":
                    c.rect(x + i * cell, y + j * cell, x + (i + 1) * cell, y + (j + 1) * cell, color)
        x += 6 * cell


def badge(bg, mark):
    c = Canvas(120, 40)
    c.rect(1, 1, 119, 39, hexcol(bg), 9)
    if mark == "android":
        c.polygon([(12, 9), (30, 20), (12, 31)], hexcol("#34c46a"))
        c.polygon([(12, 9), (24, 16), (12, 20)], hexcol("#4ab3f4"))
        c.polygon([(12, 31), (24, 24), (12, 20)], hexcol("#f4b400"))
    else:
        c.fill(lambda x, y: 8 < y < 32 and abs((x - 21) ** 2 + (y - 14) ** 2 - 100) < 40, hexcol("#ff9900"))
        c.polygon([(10, 28), (32, 28), (28, 32)], hexcol("#ff9900"))
    lettering(c, "GET IT", 42, 13, 2, hexcol("#ffffff"))
    return c


def play_icon():
    c = Canvas(64, 64)
    c.circle(32, 32, 30, hexcol("#000000", 150))
    c.circle(32, 32, 27, hexcol("#ffffff", 40))
    c.polygon([(25, 18), (48, 32), (25, 46)], hexcol("#ffffff"))
    return c


def dot():
    c = Canvas(24, 24)
    c.circle(12, 12, 10, hexcol("#ffffff"))
    return c


# ---- templates --------------------------------------------------------------------------------

CENTER = (0.5, 0.5)


def rect(amin, amax, pivot=CENTER, pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def translatable(label):
    """Texts with a letter are looked up in the text table (numbers and symbols are not)."""
    return any(ch.isalpha() for ch in label)


def text(name, label, size, amin, amax, pos=(0, 0), box=(0, 0), color="#ffffff", align="MiddleCenter",
         bold=True, id=None, localize=True):
    """A label. `localize`: the text is a key of the text table
    (content/assets/localization/csvFile.csv), translated when shown and again when the language
    changes; labels that code fills in (a tile's game name) pass False."""
    comps = [rect(amin, amax, CENTER, pos, box),
             {"type": "Text", "text": label, "fontSize": size, "color": color, "alignment": align,
              "fontStyle": "Bold" if bold else "Normal", "raycastTarget": False}]
    if localize and translatable(label):
        comps.append({"type": "GameEngineLocalizeText"})
    obj = {"name": name, "components": comps}
    if id:
        obj["id"] = id
    return obj


def button(name, label, amin, amax, pos, size, color, method, font=24):
    return {"name": name, "components": [
        rect(amin, amax, CENTER, pos, size), {"type": "Image", "color": color},
        {"type": "Button", "onClick": [{"target": "@moreGamesRoot", "method": method}]}],
        "children": [text("Label", label, font, (0, 0), (1, 1))]}


def definitions_template():
    defs = []
    for name, package, priority, trailer, description, pic in GAMES:
        defs.append({"gameName": name, "priority": priority,
                     "storeLink": {"android": STORE + package, "iOS": "", "fallback": STORE + package},
                     "trailerLink": {"android": TRAILER + package} if trailer else {},
                     "description": description,
                     "previewSprite": "assets/moregames/%s.png" % package})
    return {"name": "MoreGamesDefinitions",
            "components": [{"type": "GameEngineMoreGames", "definitions": defs}]}


def tile():
    """The pattern tile: a card with the picture on top, the name and the store badge below and
    the play icon in the picture's lower right corner (clear of what the picture shows)."""
    card = {"name": "Card", "components": [rect((0, 0), (1, 1), CENTER, (0, 0), (-16, -16)),
                                           {"type": "Image", "color": "#16243ccc", "raycastTarget": False}],
            "children": [
                {"name": "Picture", "id": "tilePicture",
                 "components": [rect((0, 0.3), (1, 1), CENTER, (0, -4), (-8, -4)),
                                {"type": "Image", "color": "#ffffff", "raycastTarget": False}],
                 "children": [
                     {"name": "Play", "id": "tilePlay",
                      "components": [rect((1, 0), (1, 0), (1, 0), (-8, 8), (48, 48)),
                                     {"type": "Image", "sprite": "assets/moregames/play.png",
                                      "color": "#ffffff"},
                                     {"type": "Button"}]}]},
                # The game's name, set by the screen when it builds the tile (names stay as
                # they are in every language).
                text("Name", "GAME", 20, (0, 0), (0.64, 0.3), (6, 0), (-12, 0), align="MiddleLeft",
                     id="tileName", localize=False),
                {"name": "Get", "id": "tileGet",
                 "components": [rect((1, 0.15), (1, 0.15), (1, 0.5), (-8, 0), (96, 32)),
                                {"type": "Image", "color": "#ffffff", "preserveAspect": True,
                                 "raycastTarget": False}]}]}
    return {"name": "Tile", "components": [
        rect((0, 1), (0, 1), (0.5, 0.5), (0, 0), (300, 200)),
        {"type": "Image", "color": "#00000000"},
        {"type": "Button"},
        {"type": "GameEngineMoreGamesEntry", "labelDescription": "@tileName", "previewImage": "@tilePicture",
         "getImage": "@tileGet", "playVideo": "@tilePlay"}],
        "children": [card]}


def menu_template():
    view = {"name": "View", "id": "moreGamesView",
            "components": [rect((0, 0), (1, 1), CENTER, (0, -8), (-48, -176)),
                           {"type": "Image", "color": "#00000033"},
                           {"type": "RectMask2D"},
                           {"type": "ScrollRect", "content": "@moreGamesContent", "horizontal": True,
                            "vertical": False, "movementType": "Elastic", "inertia": False},
                           {"type": "GameEngineSnapScrollView", "itemsVisibleAtOnce": 3, "itemsPerPage": 2,
                            "scrollIndicators": "@moreGamesDots", "buttonAxisScrollLeft": "UIPageLeft",
                            "buttonAxisScrollRight": "UIPageRight", "autoscrollToFocusNode": True}],
            "children": [{"name": "Content", "id": "moreGamesContent",
                          "components": [rect((0, 0), (0, 1), (0, 1), (0, 0), (900, 0)),
                                         {"type": "GridLayoutGroup", "constraint": "FixedRowCount",
                                          "constraintCount": 2, "startAxis": "Vertical",
                                          "cellSize": [300, 200]}],
                          "children": [tile()]}]}
    dots = {"name": "Dots", "id": "moreGamesDots",
            "components": [rect((0.5, 0), (0.5, 0), CENTER, (0, 52), (240, 24)),
                           {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleCenter",
                            "childForceExpandWidth": False, "childForceExpandHeight": False},
                           {"type": "GameEngineScrollIndicators", "colorSelected": "#ffd34d",
                            "colorNotSelected": "#ffffff59"}],
            "children": [{"name": "Dot", "components": [rect(CENTER, CENTER, CENTER, (0, 0), (16, 16)),
                                                        {"type": "Image", "sprite": "assets/moregames/dot.png",
                                                         "raycastTarget": False},
                                                        {"type": "LayoutElement", "minWidth": 16,
                                                         "minHeight": 16, "preferredWidth": 16,
                                                         "preferredHeight": 16}]}]}
    # The panel keeps clear of a notch or rounded corners at the screen's sides.
    box = {"name": "Box", "components": [rect((0, 0), (1, 1), CENTER, (0, 0), (-64, -48)),
                                         {"type": "Image", "color": "#0b1a30"},
                                         {"type": "GameEngineSafeAreaInset", "insetLeft": "Inset",
                                          "insetRight": "Inset"}],
           "children": [
               text("Heading", "MORE GAMES", 40, (0, 1), (1, 1), (0, -46), (0, 64), color="#ffd34d"),
               text("Subheading", "More from the Kickabout studio", 20, (0, 1), (1, 1), (0, -84), (0, 28),
                    color="#c8d6ee", bold=False),
               button("Close", "Close", (1, 1), (1, 1), (-80, -46), (124, 52), "#d8863a", "OnCloseClicked"),
               view, dots,
               button("Trailers", "Trailers", (0, 0), (0, 0), (112, 52), (180, 46), "#2e7d9d",
                      "OnTrailersClicked", font=22),
               button("Social", "Follow us", (1, 0), (1, 0), (-112, 52), (180, 46), "#2e7d9d",
                      "OnFacebookClicked", font=22)]}
    return {"name": "MoreGamesMenu", "id": "moreGamesRoot",
            "components": [rect((0, 0), (1, 1)), {"type": "CanvasGroup"},
                           {"type": "Animator", "controller": "MenuPanel", "updateMode": "UnscaledTime"},
                           {"type": "GameEngineMoreGamesMenu", "location": "MoreGames",
                            "scrollView": "@moreGamesView", "content": "@moreGamesContent",
                            "grid": "@moreGamesContent", "trailersLink": TRAILERS, "socialLink": SOCIAL}],
            "children": [{"name": "Shade", "components": [rect((0, 0), (1, 1)),
                                                          {"type": "Image", "color": "#000000b3"}]},
                         box]}


def outputs():
    files = {"templates/MoreGamesDefinitions.json": json.dumps(definitions_template(), indent=1) + "\n",
             "templates/MoreGamesMenu.json": json.dumps(menu_template(), indent=1) + "\n"}
    for name, package, _, _, _, pic in GAMES:
        c = Canvas(PW, PH)
        PICTURES[pic](c)
        files["assets/moregames/%s.png" % package] = c.png()
    files["assets/moregames/GameEngineMoreGamesMenuGetAndroid.png"] = badge("#111111", "android").png()
    files["assets/moregames/GameEngineMoreGamesMenuGetAmazon.png"] = badge("#232f3e", "amazon").png()
    files["assets/moregames/play.png"] = play_icon().png()
    files["assets/moregames/dot.png"] = dot().png()
    return files


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = args[0] if args else "content"
    differ = []
    for rel, data in outputs().items():
        path = os.path.join(root, rel)
        blob = data.encode("utf-8") if isinstance(data, str) else data
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == blob:
            continue
        if check:
            differ.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(blob)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, path)
        print("wrote", path)
    if differ:
        print("out of date (run services/moregames/tools/make_more_games.py):", ", ".join(differ))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
