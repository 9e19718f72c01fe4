#!/usr/bin/env python3
"""Writes the scenery effect templates (content/templates/Scenery*.json).

    python3 scenery/effects/tools/make_scenery_effects.py

SceneryClouds    a WeatherCloud and its three cloud shapes (SceneryClouds{Puff,Long,Tall})
SceneryAeroplane a PlaneSpawner and its aeroplane (SceneryAeroplaneModel)
SceneryMeteors   a WeatherSky with its Meteor (a glowing head and a trail)
SceneryFish      a FishSchool that fills every Water of the level with SceneryFishModel fish

The course scenery templates place these as children. The models are a few coloured
primitives each, built here; nothing carries a collider or a rigid body, so the levels'
pinned shot lines are untouched (a test checks the templates for that).
"""
import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "content")


def part(name, mesh, position, scale, color, lit=True, rotation=None, extra=None):
    """One coloured primitive of a model."""
    material = {"color": color}
    if not lit:
        material["lit"] = False
    obj = {"name": name, "position": position, "scale": scale,
           "components": [{"type": "MeshRenderer", "mesh": mesh, "material": material}]}
    if rotation is not None:
        obj["rotation"] = rotation
    if extra:
        obj.update(extra)
    return obj


# ---- clouds -------------------------------------------------------------------------------
# A cloud is drawn at about 0.4 of its model size (WeatherCloud's random full size), so the
# models are some 18 m wide: 7-8 m across on screen. Lighter puffs on top, a greyer belly.
WHITE = "#f6f8fb"
SOFT = "#e4e9f0"
BELLY = "#c9d2de"

CLOUD_SHAPES = {
    "Puff": [(-5, 0, 0, 8), (0, 2, 0, 10), (5, 0.5, 0, 8), (0, -1.5, 0.5, 9)],
    "Long": [(-8, 0, 0, 7), (-3, 1.5, 0, 9), (3, 1.2, 0, 9), (8, 0, 0, 7), (0, -1.5, 0.5, 10)],
    "Tall": [(-3, 0, 0, 8), (1, 3, 0, 9), (3, 6, 0, 7), (4, 0, 0, 8), (0, -1.5, 0.5, 9)],
}


def cloud_template(shape):
    children = []
    for i, (x, y, z, d) in enumerate(CLOUD_SHAPES[shape]):
        color = BELLY if y < 0 else (WHITE if y > 1 else SOFT)
        children.append(part(f"Puff{i}", "Sphere", [x, y, z], [d, d * 0.8, d * 0.7], color))
    return {"name": f"SceneryClouds{shape}", "layer": 2, "components": [
        {"type": "Cloud", "growSpeed": 1.0}], "children": children}


def clouds():
    return {"name": "SceneryClouds", "components": [
        {"type": "WeatherCloud",
         "cloudTemplates": ["SceneryCloudsPuff", "SceneryCloudsLong", "SceneryCloudsTall"],
         "maxClouds": 6, "borderOffsetHorizontal": 12, "borderOffsetTop": 3,
         "borderOffsetBottom": 3, "cloudZ": 25, "minDistanceY": 2}]}


# ---- aeroplane ----------------------------------------------------------------------------
# A small propeller plane, nose towards -x (it turns round to fly right), about 4 m long.
def aeroplane_model():
    red, cream, dark, glass = "#d8453a", "#f2ead8", "#3a3f48", "#8fc6e8"
    return {"name": "SceneryAeroplaneModel", "layer": 2, "components": [
        {"type": "Airplane", "propeller": "@propeller", "audioSource": "@engine",
         "scaleSpeed": 3, "startScale": 0.05}], "children": [
        part("Fuselage", "Capsule", [0, 0, 0], [0.8, 2.0, 0.8], cream,
             rotation=[0, 0, 90]),
        part("Nose", "Sphere", [-1.95, 0, 0], [0.75, 0.75, 0.75], red),
        part("Wing", "Box", [-0.3, 0.05, 0], [1.1, 0.12, 5.0], red),
        part("Tail", "Box", [1.75, 0.55, 0], [0.6, 0.9, 0.1], red),
        part("Stabiliser", "Box", [1.8, 0.1, 0], [0.5, 0.08, 1.6], red),
        part("Cockpit", "Sphere", [-0.6, 0.4, 0], [0.8, 0.5, 0.55], glass),
        {"name": "Propeller", "id": "propeller", "position": [-2.35, 0, 0], "children": [
            part("BladeA", "Box", [0, 0, 0], [0.06, 1.6, 0.18], dark),
            part("BladeB", "Box", [0, 0, 0], [0.06, 0.18, 1.6], dark),
            part("Hub", "Sphere", [0, 0, 0], [0.25, 0.25, 0.25], dark)]},
        {"name": "Engine", "id": "engine", "components": [
            {"type": "AudioSource", "volume": 0.6, "loop": True, "playOnAwake": False},
            {"type": "GameEngineAudioSourceDistance", "volume": 0.6,
             "useMainCameraAsTarget": True, "minDistance": 20, "maxDistance": 70}]},
    ]}


def aeroplane():
    # The spawner's height is the lowest the aeroplane flies; the course scenery may move it.
    return {"name": "SceneryAeroplane", "position": [0, 16, 30], "components": [
        {"type": "PlaneSpawner", "airplaneTemplate": "SceneryAeroplaneModel",
         "maxUpOffset": 5, "horizontalOffset": 15}]}


# ---- meteors ------------------------------------------------------------------------------
def meteors():
    return {"name": "SceneryMeteors", "components": [
        {"type": "WeatherSky", "meteor": "@meteor", "borderOffsetHorizontal": 10,
         "borderOffsetTop": 3, "borderOffsetBottom": 3, "meteorZ": 20}],
        "children": [{"name": "Meteor", "id": "meteor", "layer": 2, "components": [
            {"type": "Meteor"},
            {"type": "TrailRenderer", "time": 0.4, "startWidth": 0.5, "endWidth": 0.0,
             "startColor": [1.0, 0.93, 0.7, 1.0], "endColor": [1.0, 0.55, 0.25, 0.0],
             "minVertexDistance": 0.2, "emitting": False}],
            "children": [part("Head", "Sphere", [0, 0, 0], [0.45, 0.45, 0.45], "#fff4d6",
                              lit=False)]}]}


# ---- fish ---------------------------------------------------------------------------------
# A fish about 0.6 m long, nose along +z of its body (Fish turns the body along its circle).
def fish_model():
    orange, fin, eye = "#f08a2c", "#e0622a", "#20242a"
    return {"name": "SceneryFishModel", "layer": 2, "components": [
        {"type": "Fish", "body": "@body"}], "children": [
        {"name": "Body", "id": "body", "children": [
            part("Belly", "Sphere", [0, 0, 0], [0.22, 0.28, 0.55], orange),
            part("Tail", "Box", [0, 0, -0.33], [0.04, 0.24, 0.16], fin,
                 rotation=[45, 0, 0]),
            part("Fin", "Box", [0, 0.15, 0], [0.03, 0.1, 0.18], fin),
            part("EyeL", "Sphere", [0.09, 0.05, 0.18], [0.05, 0.05, 0.05], eye, lit=False),
            part("EyeR", "Sphere", [-0.09, 0.05, 0.18], [0.05, 0.05, 0.05], eye, lit=False)]}]}


def fish():
    return {"name": "SceneryFish", "components": [
        {"type": "FishSchool", "fishTemplate": "SceneryFishModel", "fishPerWater": 3,
         "minSpeed": 20, "maxSpeed": 45, "maxRadius": 1.2}]}


def write(name, doc):
    path = os.path.join(CONTENT, "templates", name + ".json")
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, path)


def main():
    docs = {"SceneryClouds": clouds(), "SceneryAeroplane": aeroplane(),
            "SceneryAeroplaneModel": aeroplane_model(), "SceneryMeteors": meteors(),
            "SceneryFish": fish(), "SceneryFishModel": fish_model()}
    for shape in CLOUD_SHAPES:
        docs[f"SceneryClouds{shape}"] = cloud_template(shape)
    for name, doc in docs.items():
        write(name, doc)


if __name__ == "__main__":
    main()
