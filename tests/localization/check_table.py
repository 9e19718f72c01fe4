#!/usr/bin/env python3
"""Checks the shipped text table with Python's csv module as the reader: the header names the
key column and the four languages, every row has a non-empty cell in each, keys are unique, and
every text a Text or TextMesh component of the generated scenes and templates shows (anything
with a letter in it) is a key. Demo scenes of the toolkit are left out.

Usage: check_table.py CONTENT_DIR      exit 0 when the table is complete, 1 with the gaps listed.
"""
import csv
import glob
import json
import os
import sys

LANGUAGES = ["English", "German", "French", "Spanish"]
DEMOS = {"UiDemo.json", "RenderDemo.json"}


def content_texts(root):
    texts = {}

    def walk(node, source):
        if isinstance(node, dict):
            if node.get("type") in ("Text", "TextMesh") and isinstance(node.get("text"), str):
                texts.setdefault(node["text"], source)
            for value in node.values():
                walk(value, source)
        elif isinstance(node, list):
            for value in node:
                walk(value, source)

    for path in sorted(glob.glob(os.path.join(root, "templates", "*.json")) +
                       glob.glob(os.path.join(root, "scenes", "*.json"))):
        if os.path.basename(path) in DEMOS:
            continue
        with open(path, encoding="utf-8") as f:
            walk(json.load(f), os.path.relpath(path, root))
    return {t: s for t, s in texts.items() if any(ch.isalpha() for ch in t)}


def main(root):
    problems = []
    path = os.path.join(root, "assets", "localization", "csvFile.csv")
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f, delimiter=";", strict=True))
    if rows[0] != ["Key"] + LANGUAGES:
        problems.append(f"header is {rows[0]}, expected {['Key'] + LANGUAGES}")
    keys = {}
    for number, row in enumerate(rows[1:], start=2):
        if len(row) != 1 + len(LANGUAGES):
            problems.append(f"line {number}: {len(row)} cells")
            continue
        key = row[0].replace("\\n", "\n")
        if key in keys:
            problems.append(f"line {number}: key {key!r} repeats line {keys[key]}")
        keys[key] = number
        for language, cell in zip(LANGUAGES, row[1:]):
            if not cell.strip():
                problems.append(f"line {number}: {key!r} has no {language} text")
        if row[1] != row[0]:
            problems.append(f"line {number}: the English text differs from its key {key!r}")
    for text, source in sorted(content_texts(root).items()):
        if text not in keys:
            problems.append(f"{source}: {text!r} is not in the table")
    for p in problems:
        print("check_table:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "content"))
