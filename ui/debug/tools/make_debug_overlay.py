#!/usr/bin/env python3
"""Writes content/templates/GameEngineDebugOverlay.json: the testers' overlay that debug runs
(KICKABOUT_DEBUG=1 or --debug) show over every scene: the frame rate at the bottom centre, the
fold-out runtime menu at the top left and the shadow / vertical-sync panel at the top right.
The root carries GameEngineDestroy with ifNonDebug, so a release run removes the overlay even
where a scene places it.

Run from the repository root:  python3 ui/debug/tools/make_debug_overlay.py
"""
import json
import os
import sys

PANEL_W, ROW_H, GAP = 300, 34, 4
FONT = 18
BACK = "#1a1a1fcc"
WHITE = "#ffffff"


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def text(value, align="MiddleCenter", size=FONT, color=WHITE):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "horizontalOverflow": "Overflow", "raycastTarget": False}


def button(ident, label_id, method, row):
    y = -(ROW_H + GAP) * (row + 1)
    return {
        "name": ident, "id": ident,
        "components": [
            rect([0, 1], [0, 1], [0, 1], [0, y], [PANEL_W, ROW_H]),
            {"type": "Image", "color": BACK},
            {"type": "Button", "onClick": [{"target": "@panel", "method": method}]},
        ],
        "children": [{
            "name": "Label", "id": label_id,
            "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), text("")],
        }],
    }


def overlay():
    rows = [("shadow", "labelShadow", "OnShadowClicked"),
            ("shadowResolution", "labelShadowResolution", "OnShadowResolutionClicked"),
            ("shadowFit", "labelShadowFit", "OnShadowFitClicked"),
            ("shadowCascades", "labelShadowCascades", "OnShadowCascadesClicked"),
            ("vsync", "labelVSync", "OnVSyncClicked")]
    panel_h = (ROW_H + GAP) * (len(rows) + 1)
    perf = {
        "name": "PerformanceDebug", "id": "panel",
        "components": [
            # Below the play screen's pause and scores buttons.
            rect([1, 1], [1, 1], [1, 1], [-20, -100], [PANEL_W, panel_h]),
            {"type": "GameEnginePerformanceDebug", "labelFPS": "@labelFPS",
             **{label: "@" + label for _, label, _ in rows}},
        ],
        "children": [{
            "name": "FPS", "id": "labelFPS",
            "components": [rect([0, 1], [0, 1], [0, 1], [0, 0], [PANEL_W, ROW_H]),
                           text("", "MiddleRight", FONT + 4)],
        }] + [button(name, label, method, i) for i, (name, label, method) in enumerate(rows)],
    }
    canvas = {
        "name": "DebugPanels",
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "sortingOrder": 1000},
        ],
        "children": [perf],
    }
    return {
        "name": "GameEngineDebugOverlay",
        "components": [
            {"type": "GameEngineDestroy", "ifNonDebug": True},
            {"type": "GameEngineFPSDisplay"},
            {"type": "GameEngineRuntimeDebug"},
        ],
        "children": [canvas],
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    path = os.path.join(root, "content", "templates", "GameEngineDebugOverlay.json")
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(overlay(), f, indent=1)
        f.write("\n")
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, path)
    print("wrote", os.path.relpath(path, root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
