#!/usr/bin/env python3
"""Writes the course scenery templates (content/templates/CourseScenery_<course>.json).

Every level of a course places its course's template as a root object. A template holds only
what the player sees: the terrain dressing component, the backdrop, hills and props behind the
level and the course's scenery effects. Nothing here may carry a collider or a rigid body: the
levels' shot lines are pinned and must not change.

    python3 scenery/tools/make_scenery.py
"""
import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

COURSES = ["meadow", "seaside", "night"]


def hill(name, x, y, width, height, z, color):
    """A low-poly hill far behind the level: an extruded outline, no collider."""
    half = width / 2.0
    outline = [[-half, 0.0], [half, 0.0], [half * 0.6, height * 0.7], [half * 0.2, height],
               [-half * 0.3, height * 0.85], [-half * 0.7, height * 0.5]]
    return {"name": name, "position": [x, y, z], "components": [
        {"type": "MeshRenderer", "mesh": "Extruded", "outline": outline, "depth": 2.0,
         "material": {"color": color}}]}


def template(course):
    return {"name": f"CourseScenery_{course}", "children": [
        hill("HillFar", 20, -12, 120, 30, 60, "#6fa860"),
    ]}


def write(name, doc):
    path = os.path.join(CONTENT, "templates", name + ".json")
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    os.replace(tmp, path)


def main():
    for c in COURSES:
        write(f"CourseScenery_{c}", template(c))


if __name__ == "__main__":
    main()
