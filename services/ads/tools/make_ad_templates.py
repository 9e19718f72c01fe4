#!/usr/bin/env python3
"""Writes the simulated ad network's screens and the ad service's template:
content/templates/GameEngineInterstitialCanvas.json, GameEngineRewardedCanvas.json,
GameEngineBannerCanvas.json and GameEngineAds.json.

The screens are our own UI: a dark backdrop that takes every touch, an "ADVERTISEMENT" card
with a countdown, a progress bar and a close button. They are drawn above every other canvas.
Run from the repository root: python3 services/ads/tools/make_ad_templates.py
"""
import json
import os

INK = "#14213d"
PAPER = "#fbf3dc"
ACCENT = "#ffd34d"
WHITE = "#ffffff"
RED = "#d62839"


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def fill(inset=0):
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-inset, -inset])


def image(color, raycast=False):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def text(value, size, color=WHITE, align="MiddleCenter", bold=False):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "fontStyle": "Bold" if bold else "Normal", "horizontalOverflow": "Overflow", "raycastTarget": False}


def label(name, value, size, r, ident=None, color=WHITE, align="MiddleCenter", bold=False):
    o = {"name": name, "components": [r, text(value, size, color, align, bold)]}
    if ident:
        o["id"] = ident
    return o


def canvas_components(order):
    return [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": order, "overrideSorting": True},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
             "matchWidthOrHeight": 0.5}]


def full_screen(name, component, duration, headline, body, close_caption, close_method, countdown):
    card = {"name": "Card", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [900, 500]),
                                           image(ACCENT)],
            "children": [
                {"name": "Paper", "components": [fill(12), image(PAPER)]},
                {"name": "Header", "components": [rect([0, 1], [1, 1], [0.5, 1], [0, -6], [-12, 64]), image(INK)],
                 "children": [
                     {"name": "Badge", "components": [rect([0, 0.5], [0, 0.5], [0, 0.5], [16, 0], [70, 40]),
                                                      image(ACCENT)],
                      "children": [label("Label", "AD", 26, fill(), color=INK, bold=True)]},
                     label("Title", "ADVERTISEMENT", 30, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                           bold=True),
                 ]},
                label("Headline", headline, 44, rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 90], [-60, 70]), color=INK,
                      bold=True),
                label("Body", body, 24, rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 30], [-60, 40]), color=INK),
                label("Note", "Simulated by the game: no ad network, nothing downloaded or sent.", 20,
                      rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, -10], [-60, 30]), color="#6b6455"),
                {"name": "Track", "components": [rect([0, 0], [1, 0], [0.5, 0], [0, 110], [-120, 22]),
                                                 image("#d3c9ae")],
                 "children": [{"name": "Progress", "id": "progress",
                               "components": [rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]), image("#2e9d5b")]}]},
                label("Countdown", countdown, 30, rect([0, 0], [1, 0], [0.5, 0], [0, 140], [-60, 44]), "countdown",
                      color=INK, bold=True),
                {"name": "Close", "id": "close",
                 "components": [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 24], [360, 70]), image(RED, True),
                                {"type": "Button", "onClick": [{"target": "@root", "method": close_method}]}],
                 "children": [label("Label", close_caption, 28, fill(), "closeLabel", bold=True)]},
            ]}
    backdrop = {"name": "Backdrop", "components": [fill(), image("#000000e0", True)]}
    return {"name": name, "id": "root",
            "components": canvas_components(1000) + [{"type": component, "duration": duration,
                                                      "labelCountdown": "@countdown", "labelClose": "@closeLabel",
                                                      "progressBar": "@progress"}],
            "children": [backdrop, card]}


def banner():
    strip = {"name": "Strip", "components": [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, 0], [728, 90]), image(INK, True),
                                             {"type": "GameEngineBannerAffectedArea"}],
             "children": [
                 {"name": "Badge", "components": [rect([0, 0.5], [0, 0.5], [0, 0.5], [12, 0], [56, 34]), image(ACCENT)],
                  "children": [label("Label", "AD", 22, fill(), color=INK, bold=True)]},
                 label("Text", "Advertisement - simulated banner", 26, rect([0, 0], [1, 1], [0.5, 0.5], [30, 0], [-80, 0])),
             ]}
    return {"name": "GameEngineBannerCanvas",
            "components": canvas_components(900) + [{"type": "GameEngineBannerCanvas"}], "children": [strip]}


def ads_service():
    # The values before the first remote configuration: no interstitial or banner anywhere
    # until the configuration names the locations (the level-end interstitials are asked for
    # by the level controller and need the configuration's "Ads" too).
    return {"name": "GameEngineAds",
            "components": [{"type": "GameEngineAds", "videosToWatch": 3, "videosWatchDisableForSeconds": 10800,
                            "showLocations": "", "hideLocations": "", "showLocationsBanner": "",
                            "hideLocationsBanner": "", "bannerOnTop": True, "bannerAdsEnabled": False}]}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    out = {
        "GameEngineInterstitialCanvas": full_screen(
            "GameEngineInterstitialCanvas", "GameEngineInterstitialCanvas", 3.0, "Night Course is open!",
            "Kick under the stars on nine new holes.", "Close", "OnClick", "Closes in 3 s"),
        "GameEngineRewardedCanvas": full_screen(
            "GameEngineRewardedCanvas", "GameEngineRewardedCanvas", 5.0, "Watch to the end for your reward",
            "Close early and the reward is lost.", "Close (no reward)", "OnClickClose", "Reward in 5 s"),
        "GameEngineBannerCanvas": banner(),
        "GameEngineAds": ads_service(),
    }
    for name, doc in out.items():
        path = os.path.join(root, "content", "templates", name + ".json")
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        os.replace(path + ".tmp", path)
        print("wrote", path)


if __name__ == "__main__":
    main()
