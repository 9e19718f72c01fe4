#!/usr/bin/env python3
"""Writes the newsfeed's templates: content/templates/GameEngineNewsfeedMenu.json (the panel)
and content/templates/GameEngineNewsfeed.json (the service's values before the first remote
configuration).

The panel is our own UI: a dark backdrop that takes every touch, the feed's picture in the
middle (a button: a tap opens the feed's link) and four close buttons in the picture's top
corners (left and right, for landscape and for portrait); the menu component uses one of them.
The picture itself comes from the remote configuration at run time. Fixed texts are keys of
the text table (content/assets/localization/csvFile.csv) and carry GameEngineLocalizeText.

Run from the repository root:
    python3 services/newsfeed/tools/make_newsfeed_template.py [--check] [ROOT]
ROOT defaults to content/. With --check nothing is written: the exit status is 1 when a file
under ROOT differs from what the script writes (the newsfeed tests run this, so a hand edit of
a generated file fails the suite: change this script instead).
"""
import json
import os
import sys

INK = "#14213d"
WHITE = "#ffffff"


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def fill(inset=0):
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-inset, -inset])


def image(color, raycast=False):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def close_button(name, ident, right, size, margin):
    # A dark disc-like square with a white ring and an "X", in a top corner of the picture.
    x = -margin if right else margin
    corner = [1 if right else 0, 1]
    return {"name": name, "id": ident,
            "components": [rect(corner, corner, corner, [x, -margin], [size, size]),
                           image("#ffffffee", True),
                           {"type": "CanvasGroup", "alpha": 0.0},
                           {"type": "Button", "interactable": False,
                            "onClick": [{"target": "@root", "method": "OnCloseClicked"}]}],
            "children": [
                {"name": "Face", "components": [fill(8), image(INK)]},
                {"name": "Label", "components": [
                    fill(), {"type": "Text", "text": "X", "fontSize": int(size * 0.5), "color": WHITE,
                             "alignment": "MiddleCenter", "fontStyle": "Bold",
                             "horizontalOverflow": "Overflow", "raycastTarget": False},
                    {"type": "GameEngineLocalizeText"}]},
            ]}


def menu():
    picture = {"name": "Picture", "id": "picture",
               "components": [fill(), image(WHITE, True),
                              {"type": "Button", "transition": "None",
                               "onClick": [{"target": "@root", "method": "OnImageClicked"}]}],
               "children": [
                   close_button("CloseLandscapeLeft", "closeLL", False, 72, 20),
                   close_button("CloseLandscapeRight", "closeLR", True, 72, 20),
                   close_button("ClosePortraitLeft", "closePL", False, 84, 24),
                   close_button("ClosePortraitRight", "closePR", True, 84, 24),
               ]}
    backdrop = {"name": "Backdrop", "components": [fill(), image("#000000e6", True)]}
    return {"name": "GameEngineNewsfeedMenu", "id": "root",
            "components": [
                {"type": "RectTransform"},
                {"type": "Canvas", "sortingOrder": 980, "overrideSorting": True},
                {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                 "matchWidthOrHeight": 0.5},
                {"type": "GameEngineNewsfeedMenu", "newsFeedImage": "@picture",
                 "buttonCloseLandscapeLeft": "@closeLL", "buttonCloseLandscapeRight": "@closeLR",
                 "buttonClosePortraitLeft": "@closePL", "buttonClosePortraitRight": "@closePR",
                 "canvasGroupCloseLandscapeLeft": "@closeLL", "canvasGroupCloseLandscapeRight": "@closeLR",
                 "canvasGroupClosePortraitLeft": "@closePL", "canvasGroupClosePortraitRight": "@closePR",
                 "timeCloseButtonDelay": 2.0, "timeCloseButtonFade": 1.0},
            ],
            "children": [backdrop, picture]}


def service():
    # Until a remote configuration switches the newsfeed on there are no feeds; these lists
    # and the gap apply when a configuration leaves them out.
    return {"name": "GameEngineNewsfeed",
            "components": [{"type": "GameEngineNewsfeed", "menuTemplate": "GameEngineNewsfeedMenu",
                            "showLocations": "", "hideLocations": "", "showEverySeconds": 3600}]}


def render(document):
    return json.dumps(document, indent=1) + "\n"


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    root = rest[0] if rest else os.path.join(
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))),
        "content")
    out = {"GameEngineNewsfeedMenu": menu(), "GameEngineNewsfeed": service()}
    stale = []
    for name, doc in out.items():
        path = os.path.join(root, "templates", name + ".json")
        content = render(doc)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != content:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        # Beside the old file, then renamed over it: a failed run never leaves half a template.
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write(content)
            f.flush()
            os.fsync(f.fileno())
        os.replace(path + ".tmp", path)
        print("wrote", path)
    for path in stale:
        print(f"make_newsfeed_template: {path} differs from what "
              "services/newsfeed/tools/make_newsfeed_template.py writes")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
