#!/usr/bin/env python3
"""Writes the scenery effect templates (content/templates/Scenery*.json).

    python3 scenery/effects/tools/make_scenery_effects.py

SceneryClouds    a WeatherCloud and its three cloud shapes (SceneryClouds{Puff,Long,Tall})
SceneryAeroplane a PlaneSpawner and its aeroplane (SceneryAeroplaneModel)
SceneryMeteors   a WeatherSky with its Meteor (a glowing head and a trail)
SceneryFish      a FishSchool that fills every Water of the level with SceneryFishModel fish

The course scenery templates place these as children. The models are low-poly, vertex-coloured
meshes built by code (SceneryModel); nothing carries a collider or a rigid body, so the levels'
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
# The models are built by code (scenery/effects/SceneryModel.cpp): low-poly and vertex-coloured.
def model(name, kind, position=None, extra=None):
    """An object drawing one of SceneryModel's meshes (white material: the vertex colours show)."""
    obj = {"name": name, "components": [
        {"type": "MeshRenderer", "material": {"color": "#ffffff"}},
        {"type": "SceneryModel", "model": kind}]}
    if position is not None:
        obj["position"] = position
    if extra:
        obj.update(extra)
    return obj


# A cloud is drawn at about 0.4 of its model size (WeatherCloud's random full size); the models
# are some 18 m wide, 7-8 m across on screen.
CLOUD_SHAPES = ["Puff", "Long", "Tall"]


def cloud_template(shape):
    return {"name": f"SceneryClouds{shape}", "layer": 2, "components": [
        {"type": "Cloud", "growSpeed": 1.0}], "children": [model("Model", "Cloud" + shape)]}


def clouds():
    return {"name": "SceneryClouds", "components": [
        {"type": "WeatherCloud",
         "cloudTemplates": ["SceneryCloudsPuff", "SceneryCloudsLong", "SceneryCloudsTall"],
         "maxClouds": 6, "borderOffsetHorizontal": 12, "borderOffsetTop": 3,
         "borderOffsetBottom": 3, "cloudZ": 25, "minDistanceY": 2}]}


# ---- aeroplane ----------------------------------------------------------------------------
# A small propeller plane, nose towards -x (it turns round to fly right), about 4.7 m long.
def aeroplane_model():
    return {"name": "SceneryAeroplaneModel", "layer": 2, "components": [
        {"type": "Airplane", "propeller": "@propeller", "audioSource": "@engine",
         "scaleSpeed": 3, "startScale": 0.05}], "children": [
        model("Body", "Aeroplane"),
        model("Propeller", "Propeller", [-2.35, 0, 0], {"id": "propeller"}),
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
    return {"name": "SceneryFishModel", "layer": 2, "components": [
        {"type": "Fish", "body": "@body"}], "children": [model("Body", "Fish", None, {"id": "body"})]}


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
