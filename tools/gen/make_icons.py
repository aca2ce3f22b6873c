#!/usr/bin/env python3
"""Writes the item icons (one per ITEM row, "Sprite/ItemIcon/<ITEM_PREDEFINED_ID name>")
and the small vehicle-skill icons ("Sprite/VehicleSkill/Mini/<skill>") as
64 x 64 RGBA PNG files under assets/Sprite/: flat pictograms on a rounded tile,
in the colours of the run's pickups (python3 standard library only).

Run: python3 tools/gen/make_icons.py   (from the repository root)
"""
import csv
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import font5  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Sprite")
N = 64


def rgb(h, a=255):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * N for _ in range(N)]

    def put(self, x, y, c):
        if 0 <= x < N and 0 <= y < N:
            self.px[y][x] = c

    def fill(self, inside, c):
        for y in range(N):
            for x in range(N):
                if inside(x + 0.5, y + 0.5):
                    self.put(x, y, c)

    def circle(self, cx, cy, r, c):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c)

    def rect(self, x0, y0, x1, y1, c):
        self.fill(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, c)

    def poly(self, pts, c):
        def inside(x, y):
            hit = False
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit
        self.fill(inside, c)

    def tile(self, c):
        r = 12
        self.fill(lambda x, y: (min(x, N - x) >= r or min(y, N - y) >= r)
                  or (min(x, N - x) - r) ** 2 + (min(y, N - y) - r) ** 2 <= r * r, c)

    def text(self, s, x0, y0, cell, c):
        for k, ch in enumerate(s):
            for (col, row) in font5.cells(ch):
                self.rect(x0 + (k * 6 + col) * cell, y0 + row * cell, x0 + (k * 6 + col + 1) * cell - 0.01,
                          y0 + (row + 1) * cell - 0.01, c)

    def png(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in self.px)

        def chunk(t, d):
            return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


GOLD, RED, WHITE, DARK = rgb("#FFC629"), rgb("#E84A4A"), rgb("#FFFFFF"), rgb("#2B2F38")


def star(c, cx, cy, r, col):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.poly(pts, col)


def coin(c, cx=32, cy=32, r=18):
    c.circle(cx, cy, r, rgb("#E0A800"))
    c.circle(cx, cy, r * 0.78, GOLD)
    c.rect(cx - r * 0.12, cy - r * 0.45, cx + r * 0.12, cy + r * 0.45, rgb("#E0A800"))


def rocket(c):
    for x in (22, 38):
        c.rect(x - 6, 22, x + 6, 46, rgb("#FF8C2B"))
        c.poly([(x - 6, 22), (x + 6, 22), (x, 10)], RED)
        c.poly([(x - 4, 46), (x + 4, 46), (x, 56)], rgb("#FFD93B"))


def box(c, body, mark=True):
    c.rect(14, 18, 50, 52, body)
    c.rect(29, 18, 35, 52, rgb("#FFD93B"))
    c.rect(14, 30, 50, 36, rgb("#FFD93B"))
    if mark:
        c.text("?", 25, 20, 2.4, WHITE)


def draw_item(name):
    c = Canvas()
    base = name.split("_", 1)[1] if name.startswith(("II_", "U_")) else name
    c.tile(rgb({"PEANUT": "#FFE2C2", "COIN": "#FFF1B5", "WEEKLY_EVENT_ITEM": "#CDEBFF"}.get(name, "#DDE7FF")))
    if name == "PEANUT":
        c.circle(32, 22, 11, rgb("#D9A866"))
        c.circle(32, 40, 12, rgb("#C99656"))
    elif name == "COIN":
        coin(c)
    elif name in ("T_2X_OBTAIN_START", "COIN_2X_OBTAIN"):
        coin(c, 24, 36, 14)
        coin(c, 40, 28, 14)
    elif base in ("2X_OBTAIN",) or name == "S_MULTIPLY_SCORE":
        c.circle(32, 32, 22, rgb("#FF6B6B"))
        c.text("x2", 15, 26, 2.2, rgb("#FFD93B"))
    elif name == "T_USE_RIDE":
        c.rect(8, 20, 56, 44, rgb("#FF8C2B"))
        c.rect(16, 26, 48, 38, WHITE)
    elif name in ("T_RANDOM_BOX",):
        box(c, rgb("#9A5AE0"))
    elif name == "T_SUPER_RANDOM_BOX":
        box(c, GOLD)
        star(c, 50, 14, 9, RED)
    elif base in ("BOOSTER", "MEGA_HEAD_START") or name == "T_MEGA_HEAD_START":
        rocket(c)
    elif name == "T_RIDE_TIME_BOOSTER":
        c.circle(32, 34, 20, rgb("#4CBF5A"))
        c.circle(32, 34, 16, WHITE)
        c.rect(31, 22, 33, 35, DARK)
        c.rect(31, 33, 42, 35, DARK)
    elif name == "T_RIDE_COOLTIME_REDUCER":
        c.poly([(18, 10), (46, 10), (32, 32)], rgb("#8FD3FF"))
        c.poly([(18, 54), (46, 54), (32, 32)], rgb("#8FD3FF"))
        c.rect(14, 6, 50, 10, rgb("#D9A066"))
        c.rect(14, 54, 50, 58, rgb("#D9A066"))
    elif base == "SHOES":
        c.poly([(10, 44), (54, 44), (54, 36), (34, 30), (30, 18), (16, 18), (12, 30)], rgb("#4CBF5A"))
        c.rect(10, 44, 56, 50, WHITE)
        c.poly([(14, 22), (4, 12), (6, 26)], WHITE)
    elif base == "VACUUM_CLEANER":
        c.fill(lambda x, y: 12 <= ((x - 32) ** 2 + (y - 30) ** 2) ** 0.5 <= 22 and y >= 30, RED)
        c.rect(10, 14, 20, 30, RED)
        c.rect(44, 14, 54, 30, RED)
        c.rect(10, 8, 20, 14, rgb("#CFD6E0"))
        c.rect(44, 8, 54, 14, rgb("#CFD6E0"))
    elif base == "CATBOX":
        c.rect(12, 24, 52, 54, rgb("#C89B63"))
        c.poly([(16, 24), (26, 24), (20, 12)], rgb("#C89B63"))
        c.poly([(38, 24), (48, 24), (44, 12)], rgb("#C89B63"))
        c.rect(12, 24, 52, 28, rgb("#E0C28F"))
    elif name == "WEEKLY_EVENT_ITEM":
        c.fill(lambda x, y: ((x - 28) / 18) ** 2 + ((y - 32) / 11) ** 2 <= 1, rgb("#3C8DE0"))
        c.poly([(44, 32), (58, 20), (58, 44)], rgb("#3C8DE0"))
        c.circle(18, 29, 3, WHITE)
    else:
        c.text(name[:1], 18, 18, 5.6, DARK)
    if name.startswith("U_"):
        star(c, 50, 50, 11, rgb("#FFD93B"))
    return c


def draw_skill(skill):
    c = Canvas()
    c.tile(rgb("#2B2F38"))
    y = rgb("#FFD93B")
    if skill == "StarTrail":
        star(c, 32, 32, 22, y)
    elif skill == "DoubleJump":
        for oy in (8, 28):
            c.poly([(16, oy + 18), (32, oy), (48, oy + 18)], y)
    elif skill == "SuperJump":
        c.poly([(12, 30), (32, 6), (52, 30)], y)
        c.rect(24, 30, 40, 58, y)
    elif skill == "Glide":
        c.poly([(6, 36), (32, 20), (58, 36), (32, 30)], WHITE)
    elif skill == "Teleport":
        for r, col in ((24, rgb("#9A5AE0")), (17, rgb("#2B2F38")), (11, rgb("#9A5AE0")), (5, rgb("#2B2F38"))):
            c.circle(32, 32, r, col)
    elif skill == "Speedup":
        for ox in (8, 26):
            c.poly([(ox, 12), (ox + 14, 32), (ox, 52), (ox + 10, 52), (ox + 24, 32), (ox + 10, 12)], y)
    elif skill == "Scoreup":
        c.text("x2", 15, 26, 2.2, y)
    else:  # Null: an empty ring
        c.fill(lambda x, yy: 16 <= ((x - 32) ** 2 + (yy - 32) ** 2) ** 0.5 <= 22, rgb("#8A93A6"))
    return c


SKILLS = ["Null", "StarTrail", "DoubleJump", "SuperJump", "Glide", "Teleport", "Speedup", "Scoreup"]


def main():
    with open(os.path.join(ROOT, "assets", "GameData", "2002607933.csv"), newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            draw_item(row["ID"]).png(os.path.join(OUT, "ItemIcon", row["ID"] + ".png"))
    for skill in SKILLS:
        draw_skill(skill).png(os.path.join(OUT, "VehicleSkill", "Mini", skill + ".png"))


if __name__ == "__main__":
    main()
