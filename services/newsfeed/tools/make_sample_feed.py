#!/usr/bin/env python3
"""Draws a sample newsfeed - a promotional picture for another (fictional) game of the studio,
in landscape (1280 x 720) and portrait (720 x 1280) form - and writes a remote configuration
that shows it, for trying the newsfeed with a local web server:

    python3 services/newsfeed/tools/make_sample_feed.py /tmp/feed   # writes the three files
    (cd /tmp/feed && python3 -m http.server 8080 --bind 127.0.0.1 &)
    kickabout --config-url http://127.0.0.1:8080/appconfig.plist

Standard library only: the pictures are drawn pixel by pixel (sky, planet, stars, a ball, a
goal and a blocky title) and written as PNG with zlib.
"""
import math
import os
import plistlib
import struct
import sys
import zlib

# 5 x 7 letters for the titles.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    " ": ["00000"] * 7,
}


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 3)

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            row = (y * self.w) * 3
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.px[row + x * 3:row + x * 3 + 3] = bytes(c)

    def disc(self, cx, cy, r, colour_at):
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r) + 1)):
            for x in range(max(0, int(cx - r)), min(self.w, int(cx + r) + 1)):
                d = math.hypot(x - cx, y - cy)
                if d <= r:
                    self.set(x, y, colour_at(x, y, d))

    def text(self, s, cx, y, scale, c, shadow=None):
        width = len(s) * 6 * scale - scale
        x0 = int(cx - width / 2)
        for dx, dy, colour in ([(scale // 2, scale // 2, shadow)] if shadow else []) + [(0, 0, c)]:
            for i, ch in enumerate(s):
                rows = FONT[ch]
                for ry, row in enumerate(rows):
                    for rx, bit in enumerate(row):
                        if bit == "1":
                            px = x0 + (i * 6 + rx) * scale + dx
                            py = int(y) + ry * scale + dy
                            self.rect(px, py, px + scale, py + scale, colour)

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(w, h):
    c = Canvas(w, h)
    top, bottom = (18, 16, 58), (92, 46, 120)
    for y in range(h):
        c.rect(0, y, w, y + 1, mix(top, bottom, y / h))
    # Stars from a fixed sequence, so the picture is the same on every run.
    seed = 12345
    for _ in range(w * h // 2500):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        x = seed % w
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        y = seed % int(h * 0.7)
        size = 1 + seed % 3
        c.rect(x, y, x + size, y + size, (255, 250, 220))
    # A ringed planet.
    portrait = h > w
    pr = min(w, h) * 0.13
    px, py = (w * 0.72, h * 0.30) if portrait else (w * 0.84, h * 0.36)
    c.disc(px, py, pr, lambda x, y, d: mix((255, 170, 90), (190, 70, 80), (y - py + pr) / (2 * pr)))
    for t in range(0, 3600):
        a = t / 3600 * 2 * math.pi
        x, y = px + math.cos(a) * pr * 1.7, py + math.sin(a) * pr * 0.35
        if math.sin(a) > 0 or math.hypot(x - px, y - py) > pr:
            c.rect(x - 2, y - 2, x + 2, y + 2, (250, 220, 160))
    # The pitch: a curved green horizon with stripes.
    for x in range(w):
        ground = h * 0.72 + math.cos((x / w - 0.5) * math.pi) * -h * 0.04
        for y in range(int(ground), h):
            stripe = int((x + (y - ground) * 0.6) / (w / 10)) % 2
            c.set(x, y, (46, 160, 84) if stripe else (38, 140, 72))
    # A goal on the right, a ball in flight on the left.
    gx, gy, gw, gh = w * 0.70, h * 0.56, w * 0.22, h * 0.17
    post = max(4, int(min(w, h) * 0.012))
    for i in range(1, 8):
        c.rect(gx + gw * i / 8, gy, gx + gw * i / 8 + 1, gy + gh, (200, 200, 220))
    for i in range(1, 5):
        c.rect(gx, gy + gh * i / 5, gx + gw, gy + gh * i / 5 + 1, (200, 200, 220))
    c.rect(gx - post, gy - post, gx + gw + post, gy, (255, 255, 255))
    c.rect(gx - post, gy, gx, gy + gh, (255, 255, 255))
    c.rect(gx + gw, gy, gx + gw + post, gy + gh, (255, 255, 255))
    br = min(w, h) * 0.07
    bx, by = w * 0.26, h * 0.52
    for k in range(1, 14):  # its trail
        c.disc(bx - k * br * 0.55, by + k * br * 0.22, br * (0.5 - k * 0.03), lambda x, y, d: (255, 214, 90))
    patches = [(math.cos(a) * br * 0.55, math.sin(a) * br * 0.55) for a in [i * 2 * math.pi / 5 + 0.3 for i in range(5)]]

    def ball(x, y, d):
        if d > br - 3:
            return (20, 20, 30)
        if math.hypot(x - bx, y - by) < br * 0.28 or any(math.hypot(x - bx - ox, y - by - oy) < br * 0.2 for ox, oy in patches):
            return (30, 30, 40)
        return mix((255, 255, 255), (200, 205, 220), d / br)

    c.disc(bx, by, br, ball)
    scale = max(6, int(w / (64 if portrait else 105)))
    c.text("SPACE KICK", w / 2, h * (0.14 if portrait else 0.07), scale, (255, 226, 90), shadow=(60, 20, 60))
    small = max(4, scale // 2)
    half = (14 * 6 * small) / 2 + 3 * small
    c.rect(w / 2 - half, h * 0.905 - 6 * small, w / 2 + half, h * 0.905 + 6 * small, (255, 205, 60))
    c.text("PLAY FREE NOW!", w / 2, h * 0.905 - 3.5 * small, small, (40, 24, 70))
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    base = sys.argv[2] if len(sys.argv) > 2 else "http://127.0.0.1:8080/"
    os.makedirs(out, exist_ok=True)
    for name, (w, h) in {"newsfeed_landscape.png": (1280, 720), "newsfeed_portrait.png": (720, 1280)}.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(draw(w, h).png())
    config = {"Newsfeed": {
        "Enabled": True, "ShowLocations": "All", "HideLocations": "", "ShowEverySeconds": 3600,
        "CloseButtonDelay": 2000, "CloseButtonFade": 1000, "CloseButtonPosition": "Right",
        "Feeds": [{"Enabled": True, "Name": "SpaceKick", "Link": "https://example.org/space-kick",
                   "ImageURLLandscape": base + "newsfeed_landscape.png",
                   "ImageURLPortrait": base + "newsfeed_portrait.png",
                   "ImageLocalFileNameLandscape": "spacekick_landscape.png",
                   "ImageLocalFileNamePortrait": "spacekick_portrait.png"}]}}
    with open(os.path.join(out, "appconfig.plist"), "wb") as f:
        plistlib.dump(config, f)
    print("wrote", out)


if __name__ == "__main__":
    main()
