#!/usr/bin/env python3
"""Writes content/templates/Hud.json: the play screen every level places with {"template": "Hud"}.

The canvas scales from a 1280x720 reference, matching width and height halfway, so the layout
holds from 4:3 to 21:9. Elements hug the screen edges through their anchors; the middle stays
free for the course. Button numbers are those of custom controller 0 that GameManagement polls.
Run from the repository root: python3 presentation/hud/tools/make_hud_template.py
"""
import json
import math
import os

PANEL = "#14213dcc"
BUTTON = "#2e9d5b"
BUTTON_DARK = "#1f6f40"
ACCENT = "#ffd34d"
WHITE = "#ffffff"
DIALOG = "#14213d"
# The game font: Dosis (Debian's fonts-dosis, SIL Open Font Licence), a rounded sans that reads
# at small sizes; a machine without it falls back to DejaVu Sans.
FONT = "Dosis"


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def fill():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def image(color, raycast=True):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def shape(kind="RoundedRect", radius=16, thickness=0.25, rim=0):
    """A picture drawn in code for the image on the same object (HudShape)."""
    return {"type": "HudShape", "shape": kind, "radius": radius, "thickness": thickness, "rim": rim}


def rounded(color, radius=16, raycast=True, rim=0):
    """A rounded panel or button face: the image and its shape."""
    return [image(color, raycast), shape("RoundedRect", radius, rim=rim)]


def text(value, size, color=WHITE, align="MiddleCenter", bold=False):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "fontStyle": "Bold" if bold else "Normal", "horizontalOverflow": "Overflow",
            "raycastTarget": False, "font": FONT}


def label(name, value, size, r, ident=None, color=WHITE, align="MiddleCenter", bold=False, active=True):
    comps = [r, text(value, size, color, align, bold)]
    # Texts the content shows as they stand are keys of the text table and are translated where
    # they show (GameEngineLocalizeText); labels with an id are set by code, which translates them.
    if ident is None and any(ch.isalpha() for ch in value):
        comps.append({"type": "GameEngineLocalizeText"})
    o = {"name": name, "components": comps}
    if ident:
        o["id"] = ident
    if not active:
        o["active"] = False
    return o


def wrapped(o):
    """The label wraps its text within its width instead of running past it."""
    for c in o["components"]:
        if c["type"] == "Text":
            c["horizontalOverflow"] = "Wrap"
    return o


def button(name, ident, number, caption, r, color=BUTTON, size=24, active=True, children=()):
    o = {"name": name, "id": ident, "components": [r] + rounded(color, 18) + [{"type": "HudButton", "buttonNumber": number}],
         "children": list(children) + [label("Label", caption, size, fill(), bold=True)]}
    if not active:
        o["active"] = False
    return o


def dialog(name, ident, title, buttons, extra=(), size=(640, 300), components=(), title_id=None, y=0):
    """An opaque framed dialog: title on top, buttons along the bottom. Opaque, so the goal
    banner behind it never shows through."""
    w, h = size
    kids = [{"name": "Fill", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-8, -8])] + rounded(DIALOG, 22, False)},
            label("Title", title, 34, rect([0, 1], [1, 1], [0.5, 1], [0, -24], [-40, 50]), title_id, color=ACCENT,
                  bold=True)]
    kids += list(extra)
    n = len(buttons)
    for i, (bname, bid, number, caption) in enumerate(buttons):
        x = (i - (n - 1) / 2) * 230
        kids.append(button(bname, bid, number, caption, rect([0.5, 0], [0.5, 0], [0.5, 0], [x, 28], [210, 64])))
    return {"name": name, "id": ident, "active": False,
            "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, y], [w, h])] + rounded(ACCENT, 26) + list(components),
            "children": kids}


def star_image(name, ident, color, size, pos, extra=(), active=True):
    """A star picture (StarShape) tinted by its colour."""
    o = {"name": name, "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], pos, [size, size]),
                                      image(color, False), {"type": "StarShape"}] + list(extra)}
    if ident:
        o["id"] = ident
    if not active:
        o["active"] = False
    return o


# Scoreboard card: a paper card in a green frame; rows of level, par, shots and five star slots.
# Centred 54 units above the middle: at 21:9 (628 units high) it clears both the buttons below
# it and the top edge.
CARD_W, CARD_H = 700, 496
ROW_TOP, ROW_H, ROW_STEP = -96, 36, 38
COL_LEVEL, COL_PAR, COL_SHOTS, COL_STARS, STAR_STEP, STAR_SIZE = 90, 200, 310, 420, 42, 34
PAPER = "#fbf3dc"
INK = "#14213d"
GOLD = "#f5b301"
GREY_STAR = "#d3c9ae"


def cell(name, value, x, ident=None, color=INK, bold=False, size=26):
    return label(name, value, size, rect([0, 0.5], [0, 0.5], [0.5, 0.5], [x, 0], [100, ROW_H]), ident, color=color,
                 bold=bold)


def scoreboard_row(level):
    lv = str(level)
    slots = []
    for k in range(5):
        x = COL_STARS + k * STAR_STEP
        slots.append({"name": "Slot%d" % (k + 1),
                      "components": [rect([0, 0.5], [0, 0.5], [0.5, 0.5], [x, 0], [STAR_SIZE, STAR_SIZE])],
                      "children": [
                          star_image("Grey", "starGrey%s_%d" % (lv, k), GREY_STAR, STAR_SIZE, [0, 0], active=False),
                          star_image("Gold", "star%s_%d" % (lv, k), GOLD, STAR_SIZE, [0, 0], [{"type": "Star"}],
                                     active=False)]})
    thrower = {"name": "Thrower", "id": "thrower" + lv,
               "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                              {"type": "StarThrower", "starTemplate": "@throwStar" + lv}],
               "children": [star_image("ThrowStar", "throwStar" + lv, GOLD, 40, [0, 0], [{"type": "ThrowStar"}],
                                       active=False)]}
    stars = {"name": "Stars", "id": "starPanel" + lv,
             "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                            {"type": "StarPanel", "stars": ["@star%s_%d" % (lv, k) for k in range(5)],
                             "starsGrey": ["@starGrey%s_%d" % (lv, k) for k in range(5)],
                             "starThrower": "@thrower" + lv}],
             "children": slots + [thrower]}
    band = "#1f6f4014" if level % 2 == 1 else "#00000000"
    return {"name": lv,
            "components": [rect([0, 1], [1, 1], [0.5, 1], [0, ROW_TOP - (level - 1) * ROW_STEP], [-32, ROW_H]),
                           image(band, False),
                           {"type": "ScoreboardEntry", "labelGoal": "@rowLevel" + lv, "labelPar": "@rowPar" + lv,
                            "labelShots": "@rowShots" + lv, "starPanel": "@starPanel" + lv}],
            "children": [cell("Level", lv, COL_LEVEL - 16, "rowLevel" + lv, bold=True),
                         cell("Par", "", COL_PAR - 16, "rowPar" + lv),
                         cell("Shots", "", COL_SHOTS - 16, "rowShots" + lv, color="#000000", bold=True),
                         stars]}


def scoreboard():
    header_y = ROW_TOP + ROW_STEP - 4
    header = [label(name, caption, 20, rect([0, 1], [0, 1], [0.5, 1], [x, header_y], [120, 28]), color="#1f6f40",
                    bold=True)
              for name, caption, x in [("HeadLevel", "LEVEL", COL_LEVEL), ("HeadPar", "PAR", COL_PAR),
                                       ("HeadShots", "SHOTS", COL_SHOTS),
                                       ("HeadStars", "STARS", COL_STARS + 2 * STAR_STEP)]]
    total = {"name": "StarsTotal", "id": "labelStarsCountEx", "active": False,
             "components": [rect([0.5, 0], [0.5, 0], [0, 0.5], [-20, 34], [220, 44]),
                            text("", 30, INK, "MiddleLeft", True)],
             "children": [star_image("Icon", None, GOLD, 38, [-28, 0])]}
    kids = [{"name": "Paper", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-16, -16])] + rounded(PAPER, 20, False)},
            label("Title", "Scoreboard", 36, rect([0, 1], [1, 1], [0.5, 1], [0, -14], [-40, 46]), color="#1f6f40",
                  bold=True)] + header + [scoreboard_row(level) for level in range(1, 10)] + [total]
    return {"name": "Scoreboard", "id": "scoreboard", "active": False,
            "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 54], [CARD_W, CARD_H])] + rounded("#1f6f40", 26) + [
                           {"type": "Scoreboard", "colorFinishedShot": "#9a9280",
                            "labelStarsCountEx": "@labelStarsCountEx"}],
            "children": kids}


# Ball colours of the refill offer, by BallSkinType (Standard, Spike, Predictor, Bouncer,
# Resistor, Explodable, None).
BALL_COLORS = ["#ffffff", "#c0c0c0", "#7fd4ff", "#ff9f43", "#a3e048", "#ff5a5a", "#ffffff"]


def dialogs():
    end_rows = []
    for i, (name, ident, icon) in enumerate([("Stars", "labelEndStars", True), ("Shots", "labelEndShots", False)]):
        y = 40 - i * 64
        kids = [label("Caption", name, 32, rect([0.5, 0.5], [0.5, 0.5], [1, 0.5], [-10, 0], [180, 50]),
                      align="MiddleRight"),
                label("Value", ": 0", 32, rect([0.5, 0.5], [0.5, 0.5], [0, 0.5], [0, 0], [180, 50]), ident,
                      color=ACCENT, align="MiddleLeft", bold=True)]
        if icon:
            kids.append(star_image("Icon", None, GOLD, 40, [-125, 0]))
        end_rows.append({"name": name + "Row", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, y], [600, 56])],
                         "children": kids})
    record = {"name": "NewRecord", "id": "imageNewRecord", "active": False,
              "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [228, 8], [210, 50]), image("#d62839", False)],
              "children": [label("Label", "NEW RECORD!", 24, fill(), bold=True)]}
    ball = {"name": "Ball", "id": "videoBall",
            "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [-230, 10], [90, 90]),
                           text("\u25cf", 96, WHITE, "MiddleCenter", False)]}
    return [
        dialog("PanelBadResult", "panelBadResult", "Over par",
               [("Replay", "buttonBadResultReplay", 10, "Replay (video)"),
                ("Accept", "buttonBadResultAccept", 11, "Accept")],
               [label("Result", "", 30, rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 10], [-40, 50]), "labelBadResult")],
               components=[{"type": "PanelBadResult", "labelInfo": "@labelBadResult"}]),
        dialog("PanelVideoForBalls", "panelVideoForBalls", "More balls?",
               [("Watch", "buttonVideoWatch", 25, "Watch video"), ("Close", "buttonVideoClose", 26, "Close")],
               [ball,
                label("InfoTop", "", 28, rect([0, 0.5], [1, 0.5], [0.5, 0.5], [50, 34], [-160, 44]), "videoInfoTop"),
                label("InfoBottom", "", 28, rect([0, 0.5], [1, 0.5], [0.5, 0.5], [50, -14], [-160, 44]),
                      "videoInfoBottom")],
               size=(700, 320),
               components=[{"type": "PanelVideoForBalls", "infoTop": "@videoInfoTop",
                            "infoBottom": "@videoInfoBottom", "imageBall": "@videoBall",
                            "ballColors": BALL_COLORS}]),
        dialog("PanelRestartLevel", "panelRestartLevel", "Restart the level?",
               [("Cancel", "buttonRestartCancel", 29, "Cancel"), ("Restart", "buttonRestartVideo", 30, "Restart (video)")],
               [label("Info", "Watch a video to start this level again from shot 1.", 26,
                      rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 10], [-40, 50]))],
               components=[{"type": "PanelRestartLevel"}]),
        dialog("PanelEndGame", "panelEndGame", "Course complete",
               [("Close", "buttonEndGameClose", 31, "Close")], end_rows + [record], size=(720, 400),
               components=[{"type": "PanelEndGame", "labelHeader": "@labelEndHeader",
                            "labelStarsCount": "@labelEndStars", "labelShotsCount": "@labelEndShots",
                            "imageNewRecord": "@imageNewRecord"}],
               title_id="labelEndHeader", y=28),
        dialog("PanelRate", "panelRate", "Enjoying the game?",
               [("Later", "buttonRateLater", 32, "Later"), ("Rate", "buttonRateNow", 33, "Rate now")],
               [label("Info", "A rating helps us a lot. Thank you!", 26,
                      rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 10], [-40, 50]))],
               components=[{"type": "PanelRate"}]),
        dialog("PanelMessage", "panelMessage", "",
               [("Ok", "buttonMessageOk", 27, "OK")],
               [label("Message", "", 30, rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 20], [-40, 90]), "labelMessage")],
               size=(700, 300), components=[{"type": "PanelMessage", "labelMessage": "@labelMessage"}]),
    ]


# Tutorial cards: id, title, two lines of text. Levels name the ids they show (at the start,
# after the first aim, or in a marked area); several cards may share an id.
TUTORIAL_CARDS = [
    ("aim", "Aim your kick", "Press on the field and drag away from the ball.",
     "The longer the drag, the harder the kick."),
    ("kick", "Kick!", "Happy with the line? Press KICK to shoot.", "Every kick counts as a shot."),
    ("zoom", "Look around", "Pinch to zoom, drag two fingers to move the view.",
     "Overview shows the whole hole at once."),
    ("goal", "Reach the goal", "Get the ball into the goal in as few shots as you can.",
     "Par or better earns three stars or more."),
    ("balls", "Special balls", "The balls on the left change how your next kick flies.",
     "Each one lasts for one shot."),
    ("spike", "Spiked balls", "You found spiked balls: they stick where they land.",
     "The next kick uses one. Try it!"),
    ("bouncer", "Bouncing balls", "You found bouncing balls: they jump off every surface.",
     "The next kick uses one."),
    ("predictor", "Predicting balls", "You found predicting balls: they show the whole path.",
     "The next kick uses one."),
    ("resistor", "Resisting balls", "You found resisting balls: wind cannot push them.",
     "The next kick uses one."),
    ("explodable", "Exploding balls", "You found exploding balls: they blast crates and planks.",
     "The next kick uses one."),
]


def tutorial_panel():
    cards = []
    for ident, title, line1, line2 in TUTORIAL_CARDS:
        cards.append({"name": "Card_" + ident, "active": False,
                      "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                     {"type": "TutorialStep", "tutorialID": ident}],
                      "children": [
                          label("Title", title, 38, rect([0, 1], [1, 1], [0.5, 1], [0, -26], [-40, 54]), color=ACCENT,
                                bold=True),
                          label("Line1", line1, 28, rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 34], [-40, 40])),
                          label("Line2", line2, 28, rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, -8], [-40, 40])),
                      ]})
    card = {"name": "Card", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 40], [820, 330])]
                                          + rounded(ACCENT, 26, False),
            "children": [{"name": "Fill", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-8, -8])]
                                                        + rounded(DIALOG, 22, False)}] + cards + [
                button("Ok", "buttonTutorialOk", 24, "OK", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 26], [210, 64]))]}
    hint = {"name": "Continue", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -160], [600, 40]),
                                               text("Press OK to play on", 26, WHITE, "MiddleCenter", False),
                                               {"type": "TextAttentionFader"}]}
    return {"name": "TutorialPanel", "id": "tutorialPanel", "active": False,
            "components": [fill(), image("#00000088"), {"type": "Tutorial"}],
            "children": [card, hint]}


def finger(name, ident, pos, size=40):
    """A fingertip: a soft ring round a bright core."""
    return {"name": name, "id": ident,
            "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], pos, [size, size]), image("#ffffff66", False),
                           shape("Disc")],
            "children": [{"name": "Core", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0],
                                                              [size * 0.55, size * 0.55]), image(ACCENT, False),
                                                         shape("Disc")]}]}


def hand_hints():
    # The aiming hand is placed by the controller at a point beside the ball (below and ahead of
    # it, clear of the kicker); its label sits further out so neither covers the ball.
    aim = {"name": "TutorialFinger", "id": "tutorialFinger", "active": False,
           "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [10, 10]),
                          {"type": "HandHint", "fingers": ["@aimFinger"], "travel": [[150, 90]], "cycle": 1.6}],
           "children": [finger("Finger", "aimFinger", [0, 0], 48),
                        label("Label", "Press and drag to aim", 30,
                              rect([0.5, 0.5], [0.5, 0.5], [0, 0.5], [40, -60], [420, 44]), align="MiddleLeft",
                              bold=True)]}
    zoom = {"name": "TutorialTwoFinger", "id": "tutorialTwoFinger", "active": False,
            "components": [rect([0.5, 0], [0.5, 0], [0.5, 0], [-120, 120], [10, 10]),
                           {"type": "HandHint", "fingers": ["@zoomFingerA", "@zoomFingerB"],
                            "travel": [[-70, -45], [70, 45]], "cycle": 1.8}],
            "children": [finger("FingerA", "zoomFingerA", [-30, 60], 44),
                         finger("FingerB", "zoomFingerB", [30, 100], 44),
                         # Above the fingers: the hands reach in from below them and would cover it.
                         # Wrapped on two short lines: one wide line would reach the goal's arrow on 4:3.
                         wrapped(label("Label", "Pinch to zoom, drag two fingers to look around", 28,
                                       rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 210], [440, 76]), bold=True))]}
    return [aim, zoom]


GAUGE_RADIUS = 78   # needle length and the scale's radius, canvas units
GAUGE_HUB_Y = 10     # the needle's hub above the gauge's centre


def gauge_scale(name, ident, ticks, labels, active):
    """Ticks along the needle's arc (22 degrees: strong end, right; 158: weak end, left) and
    the end labels. ticks: (angle, colour, length); labels: (angle, text, colour)."""
    kids = []
    for i, (angle, color, length) in enumerate(ticks):
        a = math.radians(angle)
        r = GAUGE_RADIUS - length / 2
        kids.append({"name": "Tick%d" % i, "rotation": angle,
                     "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5],
                                         [round(r * math.cos(a), 2), round(GAUGE_HUB_Y + r * math.sin(a), 2)],
                                         [length, 5]), image(color, False)]})
    for i, (angle, value, color) in enumerate(labels):
        a = math.radians(angle)
        r = GAUGE_RADIUS - 30
        kids.append(label("End%d" % i, value, 24 if len(value) == 1 else 16,
                          rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5],
                               [round(r * math.cos(a), 2), round(GAUGE_HUB_Y - 16 + r * math.sin(a), 2)], [60, 24]),
                          color=color, bold=True))
    o = {"name": name, "id": ident, "components": [fill()], "children": kids}
    if not active:
        o["active"] = False
    return o


def shoot_button(side):
    """The round-cornered kick button with its strength gauge: a half-dial with a scale over
    which the needle swings; small needle angles (right) are strong."""
    right = side == "Right"
    anchor = [1, 0] if right else [0, 0]
    x = -36 if right else 36
    ident = "buttonShoot" + side
    # Standard: the needle scatters the dragged strength, +15 % at the strong end, -15 % at the
    # weak end, exact in the middle band.
    standard_ticks = [(a, c, 14) for a, c in [(22, "#ff6b4a"), (44, "#ffa64a"), (66, "#ffd34d"),
                                             (114, "#ffd34d"), (136, "#ffa64a"), (158, "#ff6b4a")]]
    standard_ticks.append((90, WHITE, 22))
    standard = gauge_scale("ScaleStandard", "scaleStandard" + side, standard_ticks,
                           [(22, "+", "#ff6b4a"), (158, "-", "#ff6b4a")], True)
    # Simple: the needle is the strength, weak (green, left) to strong (red, right).
    ramp = ["#ff4a3d", "#ff7a3d", "#ffa63d", "#ffd34d", "#c8e04a", "#8fd14a", "#52c24a"]
    simple_ticks = [(22 + k * (136 / 6), ramp[k], 16) for k in range(7)]
    simple = gauge_scale("ScaleSimple", "scaleSimple" + side, simple_ticks,
                         [(22, "MAX", "#ff4a3d"), (158, "MIN", "#52c24a")], False)
    gauge = {
        "name": "Speedometer", "id": "speedometer" + side,
        "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [200, 200]),
                       {"type": "Speedometer", "arrow": "@needle" + side,
                        "LastStrengthIndicator": "@lastStrength" + side, "imageAufsatz": "@aufsatz" + side,
                        "scaleStandard": "@scaleStandard" + side, "scaleSimple": "@scaleSimple" + side,
                        "faceWysiwyg": "@faceWysiwyg" + side}],
        "children": [
            # The dial is the gauge's overlay (the upper half of a disc round the hub):
            # WYSIWYG switches it off and hides the needle.
            {"name": "Dial", "id": "aufsatz" + side,
             "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, GAUGE_HUB_Y],
                                 [2 * GAUGE_RADIUS + 16, 2 * GAUGE_RADIUS + 16]),
                            {"type": "Image", "color": "#0b1a2e99", "raycastTarget": False, "imageType": "Filled",
                             "fillMethod": "Radial360", "fillOrigin": 1, "fillAmount": 0.5, "fillClockwise": False},
                            shape("Disc")]},
            standard, simple,
            # WYSIWYG has no needle: the button shows a ball on its way instead.
            {"name": "FaceWysiwyg", "id": "faceWysiwyg" + side, "active": False,
             "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 18], [1, 1])],
             "children": [{"name": "Ball", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [-14, -8], [64, 64]),
                                                          image(WHITE, False), shape("Disc", rim=5)]},
                          {"name": "Arrow", "rotation": -90,
                           "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [44, -8], [40, 44]),
                                          image(ACCENT, False), shape("Arrow")]}]},
            {"name": "LastStrength", "id": "lastStrength" + side, "active": False,
             "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0], [0, GAUGE_HUB_Y], [6, GAUGE_RADIUS + 6]),
                            image("#ffffffaa", False)]},
            {"name": "Needle", "id": "needle" + side,
             "components": [rect([0.5, 0.5], [0.5, 0.5], [0, 0.5], [0, GAUGE_HUB_Y], [GAUGE_RADIUS - 4, 8]),
                            image(ACCENT, False), shape("RoundedRect", 4)],
             "children": [{"name": "Hub", "components": [rect([0, 0.5], [0, 0.5], [0.5, 0.5], [0, 0], [20, 20]),
                                                         image(WHITE, False), shape("Disc", rim=3)]}]},
        ]}
    return {"name": "ButtonShoot" + side, "id": ident, "active": right,
            "components": [rect(anchor, anchor, anchor, [x, 36], [220, 200])] + rounded("#1f6f40e6", 32) + [
                           {"type": "HudButton", "buttonNumber": 3}],
            "children": [gauge, label("Label", "KICK", 32, rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 12], [200, 40]),
                                      bold=True)]}


def touch_area(side):
    # Everything but the top bar, the ball panel on the left and the column of the shoot
    # button's side (the right column also holds the scoreboard and overview buttons).
    right = side == "Right"
    left_margin = 120 if right else 300
    right_margin = 300 if right else 200
    return {"name": "TouchArea" + side, "id": "touchArea" + side, "active": right,
            "components": [rect([0, 0], [1, 1], [0, 0], [left_margin, 0], [-(left_margin + right_margin), -110]),
                           {"type": "TouchArea", "connectedShootButton": "@buttonShoot" + side}]}


# Ball-selection buttons: skin and the custom-controller number that selects it.
BALL_SKINS = [("Standard", 5, "#ffffff"), ("Spike", 4, "#c0c0c0"), ("Predictor", 6, "#7fd4ff"),
              ("Bouncer", 7, "#ff9f43"), ("Resistor", 8, "#a3e048"), ("Explodable", 12, "#ff5a5a")]


def ball_panel():
    buttons = []
    for i, (skin, number, color) in enumerate(BALL_SKINS):
        buttons.append({
            "name": "Ball" + skin, "components": [
                rect([0, 1], [0, 1], [0, 1], [10, -10 - i * 68], [80, 60])] + rounded("#14213dcc", 14) + [
                {"type": "HudButton", "buttonNumber": number},
                {"type": "BallSkinButton", "skinType": skin, "labelCount": "@ballCount" + skin}],
            "children": [
                {"name": "Ball", "components": [rect([0, 0.5], [0, 0.5], [0, 0.5], [8, 0], [34, 34]), image(color, False),
                                                shape("Disc", rim=3)]},
                label("Count", "", 22, rect([1, 0.5], [1, 0.5], [1, 0.5], [-4, 0], [34, 34]), "ballCount" + skin,
                      color=ACCENT, bold=True)]})
    return {"name": "BallPanel", "id": "ballPanel",
            "components": [rect([0, 0.5], [0, 0.5], [0, 0.5], [10, 0], [100, 420])], "children": buttons}


def info_panel():
    # Shots with a ball icon, wind with an arrow (pointing up at rest; the panel turns it to the
    # wind's side and lets it sway).
    return {"name": "InfoPanel", "id": "infoPanel",
            "components": [rect([0, 1], [0, 1], [0, 1], [20, -20], [250, 96])] + rounded(PANEL, 18, False) + [
                           {"type": "InfoPanel", "windIndicator": "@windIndicator", "labelShots": "@labelShots",
                            "labelWindSpeed": "@labelWindSpeed"}],
            "children": [
                {"name": "ShotsIcon", "components": [rect([0, 1], [0, 1], [0.5, 0.5], [30, -27], [24, 24]),
                                                     image(WHITE, False), shape("Disc", rim=3)]},
                label("ShotsTitle", "Shots", 26, rect([0, 1], [0, 1], [0, 1], [50, -8], [90, 38]), align="MiddleLeft"),
                label("Shots", ": 1/3", 26, rect([0, 1], [0, 1], [0, 1], [140, -8], [100, 38]), "labelShots",
                      color=ACCENT, align="MiddleLeft", bold=True),
                {"name": "WindIcon", "id": "windIndicator",
                 "components": [rect([0, 0], [0, 0], [0.5, 0.5], [30, 27], [26, 34]), image("#9fd3ff", False),
                                shape("Arrow")]},
                label("WindTitle", "Wind", 26, rect([0, 0], [0, 0], [0, 0], [50, 8], [90, 38]), align="MiddleLeft"),
                label("WindSpeed", ": 0", 26, rect([0, 0], [0, 0], [0, 0], [140, 8], [100, 38]), "labelWindSpeed",
                      color=ACCENT, align="MiddleLeft", bold=True),
            ]}


def info_line():
    return {"name": "InfoLine", "components": [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -22], [640, 64])],
            "children": [
                {"name": "Glitter", "id": "glitterManager",
                 "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [10, 10]),
                                {"type": "GlitterManager", "glitterTemplate": "@glitterPiece"}],
                 "children": [{"name": "Piece", "id": "glitterPiece", "active": False,
                               "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [16, 16]),
                                              image(WHITE, False), {"type": "Glitter"}]}]},
                label("LabelInfo", "", 40, fill(), "labelInfo", bold=True),
            ]}


def ball_marker():
    """The ring round the ball while the player aims (BallMarker keeps it on the ball)."""
    return {"name": "BallMarker", "id": "ballMarker",
            "components": [rect([0, 0], [0, 0], [0.5, 0.5], [0, 0], [40, 40]), image("#ffd34de6", False),
                           shape("Ring", thickness=0.2), {"type": "BallMarker"}]}


def goal_indicator():
    """The arrow at the edge of the free part of the screen that points to a goal out of sight
    (the insets keep it, and the goal, clear of the HUD's panels and buttons)."""
    return {"name": "GoalIndicator", "id": "goalIndicator",
            "components": [rect([0, 0], [0, 0], [0.5, 0.5], [0, 0], [44, 56]), image("#ffd34d", False),
                           shape("Arrow"),
                           {"type": "GoalIndicatorArrow", "insetLeft": 130, "insetRight": 280, "insetTop": 140,
                            "insetBottom": 24}]}


def build():
    side_buttons = [
        button("ButtonScoreboard", "buttonScoreboard", 13, "Scores",
               rect([1, 1], [1, 1], [1, 1], [-20, -20], [160, 60])),
        button("ButtonRestart", "buttonRestart", 28, "Restart",
               rect([1, 1], [1, 1], [1, 1], [-20, -90], [160, 60]), color="#b5563a", active=False),
        button("ButtonZoomIn", "buttonZoomIn", 0, "Overview",
               rect([1, 0], [1, 0], [1, 0], [-36, 250], [220, 60]), color="#3a6ea5"),
    ]
    nav = [
        button("ButtonQuit", "buttonQuit", 21, "Menu", rect([0.5, 0], [0.5, 0], [0.5, 0], [-240, 40], [210, 64]),
               color="#3a6ea5", active=False),
        button("ButtonNextLevel", "buttonNextLevel", 20, "Next level",
               rect([0.5, 0], [0.5, 0], [0.5, 0], [240, 40], [210, 64]), active=False),
        button("ButtonToMenu", "buttonToMenu", 23, "To menu",
               rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 40], [210, 64]), color="#3a6ea5", active=False),
        button("ButtonFinalResult", "buttonFinalResult", 22, "Result",
               rect([0.5, 0], [0.5, 0], [0.5, 0], [240, 40], [210, 64]), active=False),
    ]
    banners = [
        label("ImageGoal", "GOAL!", 96, rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 120], [700, 130]), "imageGoal",
              color=ACCENT, bold=True, active=False),
        label("ImageGoalInOne", "HOLE IN ONE!", 84, rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 120], [900, 130]),
              "imageGoalInOne", color=ACCENT, bold=True, active=False),
    ]
    hints = hand_hints()
    ref_point = {"name": "TrajectoryRefPoint", "id": "imageTrajectoryRefPoint", "active": False,
                 "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [34, 34]), image("#ffffffcc", False),
                                shape("Ring", thickness=0.22)],
                 "children": [{"name": "Dot", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [10, 10]),
                                                            image("#14213d", False), shape("Disc")]}]}
    canvas = {"name": "Canvas",
              "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 10},
                             {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                              "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
              "children": [touch_area("Right"), touch_area("Left"), ball_marker(), goal_indicator(), ref_point,
                           ball_panel(),
                           info_panel(), info_line()] + side_buttons + [shoot_button("Right"), shoot_button("Left")]
                          + banners + hints + nav + [scoreboard()] + dialogs() + [tutorial_panel()]}
    hud = {"type": "Hud", "imageTrajectoryRefPoint": "@imageTrajectoryRefPoint", "buttonZoomIn": "@buttonZoomIn",
           "touchAreaRects": ["@touchAreaRight", "@touchAreaLeft"],
           "buttonShootLeft": "@buttonShootLeft", "buttonShootRight": "@buttonShootRight",
           "activeShootButton": "@buttonShootRight", "ballPanel": "@ballPanel", "infoPanel": "@infoPanel",
           "scoreboard": "@scoreboard", "labelInfo": "@labelInfo", "glitterManager": "@glitterManager",
           "labelMessage": "@labelMessage", "labelBadResult": "@labelBadResult",
           "tutorialFinger": "@tutorialFinger", "tutorialTwoFinger": "@tutorialTwoFinger",
           "imageGoal": "@imageGoal", "imageGoalInOne": "@imageGoalInOne",
           "trajectoryProjector": "@trajectory", "trajectoryProjectorSimple": "@trajectoryGhost"}
    for name in ["buttonQuit", "buttonScoreboard", "buttonRestart", "buttonNextLevel", "buttonToMenu",
                 "buttonFinalResult", "panelBadResult", "panelVideoForBalls", "panelRestartLevel", "panelEndGame",
                 "panelRate", "panelMessage"]:
        hud[name] = "@" + name
    # The path: about 7 pixels wide at its start at 1280x720 (19 pixels per unit), with a dark
    # outline; the Simple scheme's arrow head sits at its tip.
    trajectory = {"name": "Trajectory", "id": "trajectory",
                  "components": [{"type": "GradientLineRenderer", "startWidth": 0.36, "endWidth": 0.22,
                                  "outlineWidth": 0.06, "outlineColor": "#ffffffa6", "enabled": False},
                                 {"type": "TrajectoryProjector", "layerMask": 1, "arrowHead": "@trajectoryArrowHead"}],
                  "children": [{"name": "ArrowHead", "id": "trajectoryArrowHead", "active": False,
                                "components": [{"type": "SpriteRenderer", "size": [1.3, 1.3], "color": "#3fbf3f",
                                                "sortingOrder": 1}]}]}
    ghost = {"name": "TrajectoryGhost", "id": "trajectoryGhost",
             "components": [{"type": "GradientLineRenderer", "startWidth": 0.3, "endWidth": 0.2, "outlineWidth": 0.0,
                             "enabled": False},
                            {"type": "TrajectoryProjectorSimple", "colorStart": "#ffffff", "colorEnd": "#ffe08a",
                             "arrowHead": "@ghostArrowHead"}],
             "children": [{"name": "ArrowHead", "id": "ghostArrowHead", "active": False,
                           "components": [{"type": "SpriteRenderer", "size": [0.9, 0.9], "color": "#ffffff88"}]}]}
    return {"name": "HUD", "components": [hud],
            "children": [{"name": "EventSystem", "components": [{"type": "EventSystem"}]}, canvas, trajectory, ghost]}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    path = os.path.join(root, "content", "templates", "Hud.json")
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        json.dump(build(), f, indent=1)
        f.write("\n")
    os.replace(path + ".tmp", path)
    print("wrote", path)


if __name__ == "__main__":
    main()
