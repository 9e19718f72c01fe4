#!/usr/bin/env python3
"""Writes the main menu's content: the scene content/scenes/Menu.json and the templates
SettingsPanel, PauseMenu and MenuCoursePresentation under content/templates/.

Run from the repository root:   python3 tools/menu_scene/make_menu_scene.py [--check] [ROOT]
ROOT defaults to content/. With --check nothing is written: the exit status is 1 when a file
under ROOT differs from what the script writes (the menu tests run this, so a hand edit of a
generated file fails the suite: change this script instead).

Layout: one canvas scaled from a 1280x720 reference (width and height matched halfway), so the
screen reads the same from 4:3 to 21:9. The title screen keeps the middle free for the first
course's 3D presentation; course selection puts the course name on top, the star total in the
top-right corner and the play button at the bottom. On-screen buttons press numbered buttons of
custom controller 0 (HudButton), which MainMenu polls:
  14 previous course, 15 next course, 16 play, 17 start again, 18 continue, 19 sound,
  20 settings, 21 back to the title, 22 quit, 23 stay, 24 touch to play, 25 more games.
Every button can be reached with keys, a controller or a remote: each carries a
GameEngineFocusable with explicit links to its neighbours and a focus frame, and a submit on it
presses its number (SubmitButtonPress). Texts that are content are keys of the text table
(content/assets/localization/csvFile.csv) and carry GameEngineLocalizeText.
Panels (continue dialog, quit question, settings, pause) are GameEngineMenu panels animated by
the controller content/assets/anim/MenuPanel.json.
"""
import json
import os
import sys

GENERATED_BY = ("tools/menu_scene/make_menu_scene.py; run it again from the repository root "
                "instead of editing this file")

PANEL_BG = "#0b1a30e6"
BUTTON = "#2e7d9d"
BUTTON_DARK = "#1c2a44cc"
GO = "#2e9d5b"
WARN = "#d8863a"
STOP = "#d8483a"
ACCENT = "#ffd34d"
WHITE = "#ffffff"
CENTER = (0.5, 0.5)


# ---- UI building blocks --------------------------------------------------------------------

def rect(amin, amax, pivot=CENTER, pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def translatable(label):
    """Texts with a letter are looked up in the text table (numbers and symbols are not)."""
    return any(ch.isalpha() for ch in label)


def text(name, label, size, amin, amax, pos=(0, 0), box=(0, 0), color=WHITE, bold=True, id=None,
         align="MiddleCenter", shadow=False, localize=True):
    """A label. `localize`: the text is a key of the text table, translated when shown (labels
    that code sets pass False: the code translates them)."""
    comps = [rect(amin, amax, CENTER, pos, box),
             {"type": "Text", "text": label, "fontSize": size, "color": color, "alignment": align,
              "fontStyle": "Bold" if bold else "Normal", "raycastTarget": False}]
    if localize and translatable(label):
        comps.append({"type": "GameEngineLocalizeText"})
    obj = {"name": name, "components": comps}
    if shadow:
        # A dark copy one step down-right keeps light text readable over the bright course.
        obj = {"name": name, "components": [rect(amin, amax, CENTER, pos, box)],
               "children": [
                   text("Shadow", label, size, (0, 0), (1, 1), (3, -3), color="#00000099", bold=bold,
                        align=align, localize=localize),
                   text("Text", label, size, (0, 0), (1, 1), color=color, bold=bold, align=align,
                        localize=localize)]}
    if id:
        obj["id"] = id
    return obj


FOCUS_FRAME = 4     # width of the focus frame's bars (canvas units)
FOCUS_MARGIN = 7    # how far the frame stands off the button


def focus_frame():
    """The frame a focused button shows for keys, controllers and remotes (GameEngineFocusable
    shows its child "Focus"): four bars just outside the button."""
    m, w = FOCUS_MARGIN, FOCUS_FRAME

    def bar(name, amin, amax, pos, size):
        return {"name": name, "components": [rect(amin, amax, CENTER, pos, size),
                                             {"type": "Image", "color": ACCENT, "raycastTarget": False}]}
    return {"name": "Focus", "active": False,
            "components": [rect((0, 0), (1, 1), CENTER, (0, 0), (2 * m, 2 * m))],
            "children": [bar("Top", (0, 1), (1, 1), (0, -w / 2), (0, w)),
                         bar("Bottom", (0, 0), (1, 0), (0, w / 2), (0, w)),
                         bar("Left", (0, 0), (0, 1), (w / 2, 0), (w, 0)),
                         bar("Right", (1, 0), (1, 1), (-w / 2, 0), (w, 0))]}


def button(name, label, amin, amax, pos, size, color, number=None, calls=None, id=None, label_id=None,
           font=24, nav=None, localize=True):
    """A button: a HudButton with `number` presses that controller button (also on a keyboard or
    controller submit, SubmitButtonPress); `calls` are onClick method calls on scene objects.
    `nav` maps up/down/left/right to lists of button ids: the focus moves to the first one that
    is shown (explicit links, so every control is reachable and the way back is the same)."""
    comps = [rect(amin, amax, CENTER, pos, size), {"type": "Image", "color": color},
             {"type": "Button", "onClick": calls or []}]
    if number is not None:
        comps.append({"type": "HudButton", "buttonNumber": number})
        comps.append({"type": "SubmitButtonPress"})
    focusable = {"type": "GameEngineFocusable", "overideStandardNavigation": True,
                 "activateFocusObject": True, "highlightText": False, "flashFocusObject": False,
                 "flashFocusText": False, "flashFocusImage": False}
    for direction, targets in (nav or {}).items():
        focusable[direction] = ["@" + t for t in targets]
    comps.append(focusable)
    obj = {"name": name, "components": comps,
           "children": [text("Label", label, font, (0, 0), (1, 1), id=label_id,
                             localize=localize and label_id is None),
                        focus_frame()]}
    if id:
        obj["id"] = id
    return obj


def panel(name, component, children, id, box=(560, 300), bg=PANEL_BG, initial=None):
    """A GameEngineMenu panel stretched over the screen: a shade that takes every touch (nothing
    beneath is pressed while the panel is up) and a centred box with the contents. A component
    that is not itself a panel gets a plain Menu beside it."""
    comps = [rect((0, 0), (1, 1)), {"type": "CanvasGroup"},
             {"type": "Animator", "controller": "MenuPanel", "updateMode": "UnscaledTime"}, component]
    if component["type"] not in ("Menu", "SettingsPanel", "PauseMenu"):
        comps.append({"type": "Menu", "location": name})
    if initial:
        # The control that takes the focus when the panel opens.
        comps[-1]["initialSelectables"] = ["@" + i for i in initial]
    return {"name": name, "id": id, "components": comps,
            "children": [{"name": "Shade", "components": [rect((0, 0), (1, 1)), {"type": "Image", "color": "#00000080"}]},
                         {"name": "Box", "components": [rect(CENTER, CENTER, CENTER, (0, 0), box),
                                                        {"type": "Image", "color": bg}],
                          "children": children}]}


# Edge buttons stand at least this far above the screen's bottom (canvas units): on the squarest
# screen (4:3) it is 24 units of the 1136x640 safe-area reference, clear of a phone's home bar
# at the bottom (21 units); the safe-area components move only sideways.
BOTTOM_MARGIN = 32


def keep_clear_of_notch(obj):
    """Corner and side elements move sideways, whole, out of a notch or rounded corner on the
    screen's left or right (GameEngineSafeAreaInset measures the element against the safe area
    every frame and moves it back when the notch is gone)."""
    obj["components"].append({"type": "GameEngineSafeAreaInset", "insetLeft": "Move", "insetRight": "Move"})
    return obj


def canvas(name, order, children):
    return {"name": name,
            "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": order},
                           {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                            "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
            "children": children}


# ---- templates -----------------------------------------------------------------------------

def settings_panel():
    """Sound, music, control scheme, fullscreen, language, graphics quality and usage data; keys
    1-7 switch them, Return closes. Row labels are set (and translated) by SettingsPanel; the box
    is wide enough for the longest translation at full size."""
    me = "@settingsRoot"
    rows = [("Sound", "Sound: on", "ToggleSound", "lSound"),
            ("Music", "Music: on", "ToggleMusic", "lMusic"),
            ("Controls", "Controls: WYSIWYG", "NextControlMethod", "lControl"),
            ("Fullscreen", "Fullscreen: off", "ToggleFullscreen", "lFull"),
            ("Language", "Language: English", "NextLanguage", "lLanguage"),
            ("Quality", "Graphics: High", "NextQuality", "lQuality"),
            ("Analytics", "Share usage data: on", "ToggleAnalytics", "lAnalytics")]
    ids = ["set" + name for name, _, _, _ in rows] + ["setClose"]
    children = [text("Heading", "Settings", 40, (0, 1), (1, 1), (0, -40), (0, 56), color=ACCENT)]
    for i, (name, label, method, label_id) in enumerate(rows):
        nav = {"down": [ids[i + 1]]}
        if i > 0:
            nav["up"] = [ids[i - 1]]
        children.append(button(name, label, CENTER, CENTER, (0, 206 - 60 * i), (600, 52), BUTTON,
                               calls=[{"target": me, "method": method}], label_id=label_id, font=25,
                               id=ids[i], nav=nav))
    children.append(button("Close", "Close", CENTER, CENTER, (0, -240), (240, 52), WARN,
                           calls=[{"target": me, "method": "Close"}], font=25, id="setClose",
                           nav={"up": [ids[len(rows) - 1]]}))
    return panel("SettingsPanel",
                 {"type": "SettingsPanel", "location": "Settings", "labelSound": "@lSound",
                  "labelMusic": "@lMusic", "labelControl": "@lControl", "labelFullscreen": "@lFull",
                  "labelLanguage": "@lLanguage", "labelQuality": "@lQuality",
                  "labelAnalytics": "@lAnalytics", "initialSelectables": ["@" + ids[0]]},
                 children, "settingsRoot", box=(680, 600))


def pause_menu():
    """Self-contained for level scenes: its own manager and canvas (sorted above the HUD's), a
    pause button in the top-right corner left of the HUD's scores button (clear of the HUD's
    buttons and of its aiming areas), its own settings, and the keyboard and controller focus of
    the play screen's dialogs (PlayScreenFocus)."""
    pp = "@pausePanel"
    return {"name": "PauseMenu", "children": [
        {"name": "MenuManager", "components": [{"type": "MenuManager"}]},
        {"name": "PlayScreenFocus", "components": [{"type": "PlayScreenFocus"}]},
        canvas("PauseCanvas", 20, [
            button("PauseButton", "II", (1, 1), (1, 1), (-230, -50), (60, 60), BUTTON_DARK,
                   calls=[{"target": pp, "method": "Pause"}], id="pauseButton", font=28),
            panel("PausePanel", {"type": "PauseMenu", "location": "Pause", "menuSettings": "@pauseSettings",
                                 "buttonPause": "@pauseButton", "initialSelectables": ["@pauseResume"]}, [
                text("Heading", "Paused", 40, (0, 1), (1, 1), (0, -44), (0, 60), color=ACCENT),
                button("Resume", "Resume", CENTER, CENTER, (0, 40), (400, 56), GO,
                       calls=[{"target": pp, "method": "Resume"}], font=26, id="pauseResume",
                       nav={"down": ["pauseSettingsButton"]}),
                button("Settings", "Settings", CENTER, CENTER, (0, -30), (400, 56), BUTTON,
                       calls=[{"target": pp, "method": "OpenSettings"}], font=26, id="pauseSettingsButton",
                       nav={"up": ["pauseResume"], "down": ["pauseToMenu"]}),
                button("ToMenu", "Back to menu", CENTER, CENTER, (0, -100), (400, 56), WARN,
                       calls=[{"target": pp, "method": "BackToMenu"}], font=26, id="pauseToMenu",
                       nav={"up": ["pauseSettingsButton"]}),
            ], "pausePanel", box=(520, 330)),
            {"template": "SettingsPanel", "id": "pauseSettings"},
        ])]}


def box_mesh(name, pos, size, color, mesh="Box"):
    return {"name": name, "position": list(pos), "scale": list(size),
            "components": [{"type": "MeshRenderer", "mesh": mesh, "material": {"color": color}}]}


def padlock():
    """The padlock on a locked course's goal, and the hidden hinged body that swings it. The
    padlock's origin is the hinge point under the crossbar, so it turns like the body; the body
    hangs 0.75 below it (a body turns about its own origin, so gravity needs that lever to bring
    it back). The animator plays "Unlock" (shackle up, then the lock drops away)."""
    pivot = [4.3, 2.33, -0.3]
    hang = 0.75
    metal = "#8a96a8"
    return [
        {"name": "Padlock", "id": "padlock", "position": pivot,
         "components": [{"type": "PadLock", "textMeshStars": "@padlockStars", "padlockRotator": "@padlockHinge"},
                        {"type": "Animator", "controller": "Padlock"}],
         "children": [{"name": "Model", "components": [], "children": [
             {"name": "Shackle", "position": [0, -0.3, 0], "components": [], "children": [
                 box_mesh("Left", (-0.22, 0, 0), (0.09, 0.5, 0.09), metal),
                 box_mesh("Right", (0.22, 0, 0), (0.09, 0.5, 0.09), metal),
                 box_mesh("Top", (0, 0.25, 0), (0.53, 0.09, 0.09), metal)]},
             box_mesh("Body", (0, -hang, 0), (0.78, 0.62, 0.22), "#d9a520"),
             {"name": "Star", "position": [-0.2, -hang, -0.12], "rotation": [0, 0, 45], "scale": [0.2, 0.2, 0.03],
              "components": [{"type": "MeshRenderer", "mesh": "Box", "material": {"color": WHITE}}]},
             {"name": "Stars", "id": "padlockStars", "position": [0.12, -hang, -0.13],
              "components": [{"type": "TextMesh", "text": "0", "characterSize": 0.26, "color": "#3a2a08"}]}]}]},
        {"name": "PadlockHinge", "id": "padlockHinge", "position": [pivot[0], pivot[1] - hang, pivot[2]],
         "components": [{"type": "Rigidbody", "mass": 10, "angularDrag": 0.6},
                        {"type": "HingeJoint", "anchor": [0, hang, 0], "axis": [0, 0, 1],
                         "motor": {"targetVelocity": 0, "force": 6, "freeSpin": False}},
                        {"type": "PadlockRotator"}]},
    ]


def course_presentation():
    """One course's diorama: a pitch with the kicker and ball on the left and the goal on the
    right, the sign that tells the stars a lock needs, and the firework of the unlock. The
    carousel places one per catalog course; border markers give its width, the child
    "PresentationCamera" where the menu camera stands."""
    return {"name": "CoursePresentation",
            "components": [{"type": "CoursePresentation", "borderLeft": "@bl", "borderRight": "@br",
                            "borderTop": "@bt", "borderBottom": "@bb", "levelSign": "@sign",
                            "firework": "@firework", "striker": "@figure", "padLock": "@padlock"}],
            "children": [
                {"name": "BorderLeft", "id": "bl", "position": [-7, 0, 0], "components": []},
                {"name": "BorderRight", "id": "br", "position": [7, 0, 0], "components": []},
                {"name": "BorderTop", "id": "bt", "position": [0, 8, 0], "components": []},
                {"name": "BorderBottom", "id": "bb", "position": [0, -2, 0], "components": []},
                {"name": "PresentationCamera", "position": [0, 3.2, -13], "components": []},
                box_mesh("Ground", (0, -1, 0), (14, 2, 6), "#54a03c"),
                box_mesh("Hill", (3.5, 0.2, 1), (4, 0.8, 3), "#4a9134"),
                box_mesh("PostLeft", (3.3, 1.2, 0), (0.15, 2.4, 0.15), WHITE),
                box_mesh("PostRight", (5.3, 1.2, 0), (0.15, 2.4, 0.15), WHITE),
                box_mesh("Crossbar", (4.3, 2.4, 0), (2.15, 0.15, 0.15), WHITE),
                box_mesh("Net", (4.3, 1.2, 0.6), (2, 2.3, 0.05), "#e6e6e6"),
                box_mesh("Ball", (-1.8, 0.3, 0), (0.6, 0.6, 0.6), "#f4f4f4", mesh="Sphere"),
                {"template": "Kicker", "name": "Figure", "id": "figure", "position": [-3, 0, 0]},
                {"name": "Sign", "id": "sign", "position": [0.6, 0, -1],
                 "components": [{"type": "LevelSign", "trModel": "@signModel", "textMeshStars": "@signStars",
                                 "textMeshWelcome": "@signWelcome", "star": "@signStar"}],
                 "children": [
                     box_mesh("Pole", (0, 1.2, 0.1), (0.15, 2.4, 0.15), "#7a5230"),
                     {"name": "Model", "id": "signModel", "position": [0, 2.6, 0], "components": [], "children": [
                         box_mesh("Board", (0, 0, 0.05), (2.6, 1.2, 0.1), "#9a6a3a"),
                         {"name": "Star", "id": "signStar", "position": [-0.6, 0, -0.05], "rotation": [0, 0, 45],
                          "scale": [0.45, 0.45, 0.05],
                          "components": [{"type": "MeshRenderer", "mesh": "Box", "material": {"color": ACCENT}}]},
                         {"name": "Stars", "id": "signStars", "position": [0.35, 0, -0.08],
                          "components": [{"type": "TextMesh", "text": "0", "characterSize": 0.5, "color": WHITE}]},
                         {"name": "Welcome", "id": "signWelcome", "active": False, "position": [0, 0, -0.08],
                          "components": [{"type": "TextMesh", "text": "Welcome!", "characterSize": 0.32,
                                          "color": WHITE}]}]}]},
                *padlock(),
                {"name": "Firework", "id": "firework", "active": False, "position": [0, 5, 1],
                 "components": [{"type": "Firework"}, {"type": "ParticleSystem"}]},
            ]}


# ---- the scene -----------------------------------------------------------------------------

def menu_ui():
    # Focus links (keys, controller, remote). Title: Play in the middle, More games and Settings
    # on the left, Sound on the right. Course selection: Back, the two arrows and Play form one
    # column (left and right page through the courses); hidden arrows are skipped.
    return [
        # Title screen
        text("Title", "KICKABOUT", 96, (0, 1), (1, 1), (0, -110), (0, 130), color=ACCENT, id="title",
             shadow=True),
        {"name": "TouchToPlay", "id": "touchToPlay",
         "components": [rect((0.5, 0), (0.5, 0), CENTER, (0, 120), (460, 70)), {"type": "Image", "color": "#00000000"},
                        {"type": "Button", "onClick": []}, {"type": "HudButton", "buttonNumber": 24},
                        {"type": "SubmitButtonPress"},
                        {"type": "GameEngineFocusable", "overideStandardNavigation": True,
                         "activateFocusObject": True, "highlightText": False, "flashFocusObject": False,
                         "flashFocusText": False, "flashFocusImage": False,
                         "left": ["@buttonMoreGames"], "right": ["@buttonAudio"], "down": ["@buttonSettings"]}],
         "children": [text("Label", "Touch to play", 36, (0, 0), (1, 1), shadow=True), focus_frame()]},
        keep_clear_of_notch(button(
            "SoundButton", "Sound: on", (1, 0), (1, 0), (-130, BOTTOM_MARGIN + 28), (220, 56), BUTTON_DARK,
            number=19, id="buttonAudio", label_id="labelAudio", font=22,
            nav={"left": ["buttonSettings"], "up": ["touchToPlay"]})),
        keep_clear_of_notch(button(
            "SettingsButton", "Settings", (0, 0), (0, 0), (130, BOTTOM_MARGIN + 28), (220, 56), BUTTON_DARK,
            number=20, id="buttonSettings", font=22,
            nav={"up": ["buttonMoreGames"], "right": ["buttonAudio"]})),
        keep_clear_of_notch(button(
            "MoreGamesButton", "More games", (0, 0), (0, 0), (130, BOTTOM_MARGIN + 96), (220, 56), BUTTON_DARK,
            number=25, id="buttonMoreGames", font=22,
            nav={"down": ["buttonSettings"], "right": ["touchToPlay"]})),
        # Course selection
        # A dark band keeps the course name and its stars readable over any sky.
        {"name": "CourseHeader", "id": "courseHeader",
         "components": [rect((0.5, 1), (0.5, 1), CENTER, (0, -82), (620, 132)), {"type": "Image", "color": "#14213db3"}]},
        text("CourseName", "", 56, (0, 1), (1, 1), (0, -62), (0, 80), color=ACCENT, id="courseName"),
        text("CourseInfo", "", 26, (0, 1), (1, 1), (0, -122), (0, 44), id="courseInfo"),
        keep_clear_of_notch(
            {"name": "Stars", "id": "stars",
             "components": [rect((1, 1), (1, 1), CENTER, (-120, -50), (200, 56)), {"type": "Image", "color": BUTTON_DARK},
                            {"type": "PanelOverallStars", "labelStarCount": "@starCount"}],
             "children": [text("Icon", "\u2605", 32, (0, 0), (0.4, 1), color=ACCENT),
                          text("Count", ": 0", 28, (0.35, 0), (1, 1), id="starCount", align="MiddleLeft")]}),
        button("Start", "Play", (0.5, 0), (0.5, 0), (0, 80), (300, 72), GO, number=16, id="buttonStart", font=34,
               localize=False, nav={"up": ["buttonRight", "buttonLeft", "buttonBack"]}),
        keep_clear_of_notch(button(
            "Back", "Back", (0, 1), (0, 1), (100, -50), (160, 56), BUTTON_DARK, number=21, id="buttonBack", font=22,
            nav={"down": ["buttonLeft", "buttonRight", "buttonStart"]})),
        keep_clear_of_notch(button(
            "Left", "<", (0, 0.5), (0, 0.5), (70, 0), (80, 110), BUTTON_DARK, number=14, id="buttonLeft", font=48,
            nav={"up": ["buttonBack"], "down": ["buttonRight", "buttonStart"]})),
        keep_clear_of_notch(button(
            "Right", ">", (1, 0.5), (1, 0.5), (-70, 0), (80, 110), BUTTON_DARK, number=15, id="buttonRight",
            font=48, nav={"up": ["buttonLeft", "buttonBack"], "down": ["buttonStart"]})),
        text("SwipeFinger", "\u2190 swipe \u2192", 30, (0.5, 0), (0.5, 0), (0, 170), (400, 50), id="swipeFinger"),
        # Dialogs and panels
        panel("PanelPlaySaved", {"type": "PanelPlaySaved", "labelInfo": "@savedInfo", "labelInfo2": "@savedInfo2"}, [
            text("Info", "", 30, (0, 1), (1, 1), (0, -60), (0, 44), id="savedInfo"),
            text("Info2", "", 30, (0, 1), (1, 1), (0, -105), (0, 44), id="savedInfo2"),
            button("Continue", "Continue", CENTER, CENTER, (-140, -70), (250, 64), GO, number=18, font=26,
                   id="savedContinue", nav={"right": ["savedRestart"]}),
            button("Restart", "Start again", CENTER, CENTER, (140, -70), (250, 64), WARN, number=17, font=26,
                   id="savedRestart", nav={"left": ["savedContinue"]}),
        ], "panelPlaySaved", box=(680, 300), initial=["savedContinue"]),
        panel("PanelQuit", {"type": "Menu", "location": "Quit"}, [
            text("Question", "Quit Kickabout?", 36, (0, 1), (1, 1), (0, -70), (0, 60)),
            button("Yes", "Quit", CENTER, CENTER, (-120, -50), (210, 64), STOP, number=22, font=26,
                   id="quitYes", nav={"right": ["quitNo"]}),
            button("No", "Stay", CENTER, CENTER, (120, -50), (210, 64), GO, number=23, font=26,
                   id="quitNo", nav={"left": ["quitYes"]}),
        ], "panelQuit", box=(540, 260), initial=["quitNo"]),
        {"template": "SettingsPanel", "id": "settings"},
        {"name": "Loading", "id": "loading", "active": False,
         "components": [rect((0, 0), (1, 1)), {"type": "Image", "color": "#0b1a30"}],
         "children": [text("Label", "Loading...", 40, (0, 0), (1, 1))]},
    ]


def menu_scene():
    main_menu = {"type": "MainMenu", "buttonStartCourse": "@buttonStart", "buttonBackToMain": "@buttonBack",
                 "labelTouchToPlay": "@touchToPlay", "swipeFinger": "@swipeFinger", "titleMain": "@title",
                 "titleCourseName": "@courseName", "labelCourseInfo": "@courseInfo", "courseHeader": "@courseHeader",
                 "buttonCourseLeft": "@buttonLeft", "buttonCourseRight": "@buttonRight",
                 "buttonAudio": "@buttonAudio", "buttonSettings": "@buttonSettings", "imageAudio": "@labelAudio",
                 "buttonMoreGames": "@buttonMoreGames", "canvasMenu": "@menuCanvas",
                 "titleSelectables": ["@touchToPlay", "@buttonSettings", "@buttonMoreGames", "@buttonAudio"],
                 "courseSelectables": ["@buttonStart", "@buttonBack", "@buttonRight", "@buttonLeft"],
                 "representationManager": "@carousel", "swipeDetector": "@swipe", "storageManager": "@storage",
                 "panelOverallStars": "@stars", "panelPlaySaved": "@panelPlaySaved",
                 "menuPlaySaved": "@panelPlaySaved", "menuQuit": "@panelQuit", "menuSettings": "@settings"}
    return {"name": "Menu",
            "settings": {"generatedBy": GENERATED_BY,
                         "render": {"ambientLight": [0.45, 0.48, 0.58], "fog": True, "fogColor": "#9ec8f0",
                                    "fogStartDistance": 40, "fogEndDistance": 160}},
            "objects": [
                {"name": "MenuManager", "components": [{"type": "MenuManager", "canvasLoading": "@loading"}]},
                {"name": "StorageManager", "id": "storage", "components": [{"type": "StorageManager"}]},
                {"template": "AudioBox", "name": "AudioBox", "tag": "AudioBox"},
                {"name": "Main Camera", "id": "camera", "tag": "MainCamera", "position": [0, 3.2, -13],
                 "rotation": [8, 0, 0],
                 "components": [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 300,
                                 "backgroundColor": "#9ec8f0"}]},
                {"name": "Sun", "rotation": [50, -30, 0],
                 "components": [{"type": "Light", "color": [1.0, 0.96, 0.88], "intensity": 0.9}]},
                {"name": "Courses", "components": [], "children": [
                    {"name": "Carousel", "id": "carousel",
                     "components": [{"type": "RepresentationManager", "cameraTransform": "@camera"}]}]},
                {"name": "SwipeDetector", "id": "swipe",
                 "components": [{"type": "SwipeDetector", "minDistanceForSwipe": 40}]},
                {"name": "MainMenu", "components": [main_menu]},
                {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
                dict(canvas("Canvas", 0, menu_ui()), id="menuCanvas"),
            ]}


def render(document):
    return json.dumps(document, indent=1, ensure_ascii=False) + "\n"


def write(path, content):
    # Beside the old file, then renamed over it: a failed run never leaves half a scene.
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(content)
        f.flush()
        os.fsync(f.fileno())
    os.replace(path + ".tmp", path)


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    root = rest[0] if rest else "content"
    files = {"templates/SettingsPanel.json": settings_panel(),
             "templates/PauseMenu.json": pause_menu(),
             "templates/MenuCoursePresentation.json": course_presentation(),
             "scenes/Menu.json": menu_scene()}
    stale = []
    for relative, document in files.items():
        path = os.path.join(root, relative)
        content = render(document)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != content:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            write(path, content)
    for path in stale:
        print(f"make_menu_scene: {path} differs from what tools/menu_scene/make_menu_scene.py writes")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
