#!/usr/bin/env python3
"""Draws model files side by side into a PNG, so the look of the run's kinds, vehicles and toys can be judged
without building the game: flat-shaded vertex colours under one sun, as the game's world renderer lights them
(ambient plus Lambert), seen from behind and above the runner's shoulder.

Usage: tools/gen/model_sheet.py            (from the repository root: writes every sheet under docs/images/)
       tools/gen/model_sheet.py NAME...    (only those sheets)

A sheet is a list of models, each with an optional animator state whose last frame is shown (a fence up, a
sign fallen), drawn at one scale so that sizes compare. Standard library only (zlib for the PNG).
"""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import font5  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "assets", "ArtResources")
OUT = os.path.join(ROOT, "docs", "images")

SKY_TOP, SKY_LOW = (0.56, 0.83, 1.0), (0.86, 0.95, 1.0)
GROUND = (0.48, 0.79, 0.37)
ROAD = (0.36, 0.39, 0.45)
AMBIENT, SUN = 0.55, 0.55
TO_SUN = None  # set in main()

# Digits and marks the label font needs beyond the game's own glyphs.
EXTRA = {
    "0": [".###.", "#..##", "#.#.#", "##..#", ".###."], "1": ["..#..", ".##..", "..#..", "..#..", ".###."],
    "3": ["####.", "....#", ".###.", "....#", "####."], "4": ["#..#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "####."], "6": [".###.", "#....", "####.", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", "..#.."], "8": [".###.", "#...#", ".###.", "#...#", ".###."],
    "9": [".###.", "#...#", ".####", "....#", ".###."], "_": [".....", ".....", ".....", ".....", "#####"],
    "-": [".....", ".....", "#####", ".....", "....."], " ": [".....", ".....", ".....", ".....", "....."],
    "/": ["....#", "...#.", "..#..", ".#...", "#...."],
}


# ------------------------------------------------------------------------------------------ math

def quat_axis(deg, axis):
    h = math.radians(deg) / 2
    s = math.sin(h)
    return (math.cos(h), axis[0] * s, axis[1] * s, axis[2] * s)


def qmul(a, b):
    w1, x1, y1, z1 = a
    w2, x2, y2, z2 = b
    return (w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2, w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
            w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2, w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2)


def euler(e):
    """The engine's Euler order: z, then x, then y."""
    return qmul(qmul(quat_axis(e[1], (0, 1, 0)), quat_axis(e[0], (1, 0, 0))), quat_axis(e[2], (0, 0, 1)))


def qrot(q, v):
    w, x, y, z = q
    p = (0.0, v[0], v[1], v[2])
    r = qmul(qmul(q, p), (w, -x, -y, -z))
    return (r[1], r[2], r[3])


class Xf:
    """A node's world transform: scale, then rotate, then move."""

    def __init__(self, pos=(0, 0, 0), rot=(1, 0, 0, 0), scale=(1, 1, 1)):
        self.pos, self.rot, self.scale = pos, rot, scale

    def then(self, pos, rot, scale):
        s = (self.scale[0] * scale[0], self.scale[1] * scale[1], self.scale[2] * scale[2])
        p = self.apply(pos)
        return Xf(p, qmul(self.rot, rot), s)

    def apply(self, v):
        v = (v[0] * self.scale[0], v[1] * self.scale[1], v[2] * self.scale[2])
        v = qrot(self.rot, v)
        return (v[0] + self.pos[0], v[1] + self.pos[1], v[2] + self.pos[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    n = math.sqrt(dot(a, a)) or 1.0
    return (a[0] / n, a[1] / n, a[2] / n)


def color_of(text):
    t = text.lstrip("#")
    rgb = tuple(int(t[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    alpha = int(t[6:8], 16) / 255.0 if len(t) >= 8 else 1.0
    return rgb, alpha


# ------------------------------------------------------------------------------------------ models

def load_model(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)["root"]


def pose_of(root, state):
    """Node name -> (position, rotation, scale) overrides: the last keyframe of `state`'s clip."""
    anim = root.get("animator")
    if not anim:
        return {}
    ctl_path = os.path.join(ROOT, "assets", anim["controller"] + ".json")
    with open(ctl_path, encoding="utf-8") as f:
        ctl = json.load(f)
    state = state or ctl.get("defaultState")
    st = next((s for s in ctl["states"] if s["name"] == state), None)
    if not st:
        raise SystemExit(f"{anim['controller']}: no state {state}")
    clip = next(c for c in ctl["clips"] if c["name"] == st["clip"])
    out = {}
    for tr in clip.get("tracks", []):
        entry = out.setdefault(tr["node"], {})
        for key in ("position", "rotation", "scale"):
            if key in tr:
                entry[key] = tuple(tr[key][-1][1:])
    return out


def triangles(root, pose, xf=None):
    """World-space triangles (a, b, c, rgb, alpha) of a model."""
    xf = xf or Xf()
    out = []

    def walk(n, parent):
        if n.get("active") is False:
            return
        over = pose.get(n["name"], {})
        pos = over.get("position", n.get("position", (0, 0, 0)))
        rot = euler(over.get("rotation", n.get("rotation", (0, 0, 0))))
        scale = over.get("scale", n.get("scale", (1, 1, 1)))
        here = parent.then(tuple(pos), rot, tuple(scale))
        mesh = n.get("mesh")
        if mesh:
            vs = [here.apply(tuple(v)) for v in mesh["vertices"]]
            cols = mesh["colors"]
            t = mesh["triangles"]
            for i in range(0, len(t), 3):
                rgb, a = color_of(cols[t[i]])
                out.append((vs[t[i]], vs[t[i + 1]], vs[t[i + 2]], rgb, a))
        for c in n.get("children", []):
            walk(c, here)

    walk(root, xf)
    return out


# ------------------------------------------------------------------------------------------ drawing

class Canvas:
    def __init__(self, w, h, ss=2):
        self.w, self.h, self.ss = w, h, ss
        W, H = w * ss, h * ss
        self.W, self.H = W, H
        self.px = [[0.0, 0.0, 0.0] for _ in range(W * H)]
        self.z = [0.0] * (W * H)  # inverse depth: larger is nearer
        for y in range(H):
            t = y / max(1, H - 1)
            c = tuple(SKY_TOP[i] + (SKY_LOW[i] - SKY_TOP[i]) * t for i in range(3))
            row = y * W
            for x in range(W):
                self.px[row + x] = list(c)

    def tri(self, p0, p1, p2, rgb, alpha=1.0):
        """A screen triangle (x, y, depth) in supersampled pixels, flat colour, depth-tested."""
        xs = (p0[0], p1[0], p2[0])
        ys = (p0[1], p1[1], p2[1])
        x0, x1 = max(0, int(math.floor(min(xs)))), min(self.W - 1, int(math.ceil(max(xs))))
        y0, y1 = max(0, int(math.floor(min(ys)))), min(self.H - 1, int(math.ceil(max(ys))))
        if x0 > x1 or y0 > y1:
            return
        area = (p1[0] - p0[0]) * (p2[1] - p0[1]) - (p1[1] - p0[1]) * (p2[0] - p0[0])
        if abs(area) < 1e-9:
            return
        inv = 1.0 / area
        for y in range(y0, y1 + 1):
            py = y + 0.5
            row = y * self.W
            for x in range(x0, x1 + 1):
                px = x + 0.5
                w0 = ((p1[0] - px) * (p2[1] - py) - (p1[1] - py) * (p2[0] - px)) * inv
                if w0 < 0:
                    continue
                w1 = ((p2[0] - px) * (p0[1] - py) - (p2[1] - py) * (p0[0] - px)) * inv
                if w1 < 0:
                    continue
                w2 = 1.0 - w0 - w1
                if w2 < 0:
                    continue
                d = w0 * p0[2] + w1 * p1[2] + w2 * p2[2]
                i = row + x
                if d > self.z[i]:
                    if alpha >= 0.99:
                        self.z[i] = d
                        self.px[i] = [rgb[0], rgb[1], rgb[2]]
                    else:
                        c = self.px[i]
                        self.px[i] = [c[k] * (1 - alpha) + rgb[k] * alpha for k in range(3)]

    def text(self, s, x, y, size, rgb=(0.17, 0.18, 0.22)):
        """Block letters `size` screen pixels per cell, centred on x, top at y."""
        s = s.upper()
        cell = size * self.ss
        width = len(s) * 6 * cell
        left = x * self.ss - width / 2
        for k, ch in enumerate(s):
            rows = font5.GLYPHS.get(ch) or EXTRA.get(ch) or EXTRA[" "]
            for r, line in enumerate(rows):
                for c, mark in enumerate(line):
                    if mark != "#":
                        continue
                    x0 = int(left + (k * 6 + c) * cell)
                    y0 = int(y * self.ss + r * cell)
                    for yy in range(y0, min(self.H, y0 + int(cell))):
                        for xx in range(x0, min(self.W, x0 + int(cell))):
                            if 0 <= xx and 0 <= yy:
                                self.px[yy * self.W + xx] = list(rgb)

    def png(self, path):
        ss = self.ss
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                acc = [0.0, 0.0, 0.0]
                for dy in range(ss):
                    row = (y * ss + dy) * self.W
                    for dx in range(ss):
                        c = self.px[row + x * ss + dx]
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                n = ss * ss
                raw += bytes(max(0, min(255, int(round(255 * v / n)))) for v in acc)
        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png)


class Camera:
    """Looks at `target` from `eye`; perspective with a vertical field of view."""

    def __init__(self, eye, target, fov, w, h):
        self.eye = eye
        f = norm(sub(target, eye))
        r = norm(cross(f, (0, 1, 0)))
        u = cross(r, f)
        self.f, self.r, self.u = f, r, u
        self.k = (h / 2) / math.tan(math.radians(fov) / 2)
        self.cx, self.cy = w / 2, h / 2

    def project(self, p):
        d = sub(p, self.eye)
        z = dot(d, self.f)
        if z < 0.05:
            return None
        return (self.cx + self.k * dot(d, self.r) / z, self.cy - self.k * dot(d, self.u) / z, z)


def draw(canvas, cam, tris):
    for a, b, c, rgb, alpha in tris:
        n = norm(cross(sub(b, a), sub(c, a)))
        if dot(n, sub(cam.eye, a)) <= 0 and alpha >= 0.99:
            continue  # facing away
        lam = max(0.0, dot(n, TO_SUN))
        lit = tuple(min(1.0, ch * (AMBIENT + SUN * lam)) for ch in rgb)
        pa, pb, pc = cam.project(a), cam.project(b), cam.project(c)
        if not (pa and pb and pc):
            continue
        ss = canvas.ss
        # Inverse depth goes linearly across the screen, so the depth test holds for big faces near the eye.
        canvas.tri((pa[0] * ss, pa[1] * ss, 1.0 / pa[2]), (pb[0] * ss, pb[1] * ss, 1.0 / pb[2]),
                   (pc[0] * ss, pc[1] * ss, 1.0 / pc[2]), lit, alpha)


def ground(road=True, half=6.0):
    """A patch of ground, with the three lanes of road, kerbs and lane lines when `road`, as triangles."""
    tris = []

    def quad(x0, x1, za, zb, y, rgb, tile=1.5):
        # In tiles, so that the ones behind the camera drop out whole instead of taking the rest along.
        nx, nz = max(1, int(math.ceil((x1 - x0) / tile))), max(1, int(math.ceil((zb - za) / tile)))
        for i in range(nx):
            for j in range(nz):
                u0, u1 = x0 + (x1 - x0) * i / nx, x0 + (x1 - x0) * (i + 1) / nx
                v0, v1 = za + (zb - za) * j / nz, za + (zb - za) * (j + 1) / nz
                a, b, c, d = (u0, y, v0), (u1, y, v0), (u1, y, v1), (u0, y, v1)
                tris.append((a, c, b, rgb, 1.0))
                tris.append((a, d, c, rgb, 1.0))
    quad(-24, 24, -30, 24, -0.03, GROUND)
    if road:
        quad(-4.95, 4.95, -30, 24, -0.02, ROAD)
        for x in (-1.65, 1.65):
            quad(x - 0.07, x + 0.07, -30, 24, -0.01, (0.95, 0.95, 0.95), tile=3.0)
        for x0, x1 in ((-5.35, -4.95), (4.95, 5.35)):
            quad(x0, x1, -30, 24, -0.01, (0.91, 0.29, 0.29), tile=3.0)
    return tris


def sheet(name, items, cols=None, cell=(340, 300), eye=(4.0, 5.0, 12.0), target=(0.0, 1.0, 0.0), fov=36.0,
          road=True, label_size=2):
    """Models in a grid of `cols`, each in a cell of its own seen from the same `eye` (relative to the model),
    so that sizes compare across the sheet; each model's label under it."""
    cols = cols or len(items)
    rows = int(math.ceil(len(items) / cols))
    cw, ch = cell
    canvas = Canvas(cw * cols, ch * rows)
    base = ground(road)
    for k, item in enumerate(items):
        label, path, state = item[:3]
        lift = item[3] if len(item) > 3 else 0.0  # where it moves to in play (a plane's flying height)
        root = load_model(os.path.join(ART, path + ".json"))
        tris = base + triangles(root, pose_of(root, state), Xf((0.0, lift, 0.0)))
        band = Canvas(cw, ch)
        cam = Camera(eye, target, fov, cw, ch - 26)
        draw(band, cam, tris)
        band.text(label, cw / 2, ch - 20, label_size)
        r, c = divmod(k, cols)
        for y in range(band.H):
            src = y * band.W
            dst = (r * ch * canvas.ss + y) * canvas.W + c * cw * canvas.ss
            canvas.px[dst:dst + band.W] = band.px[src:src + band.W]
    path = os.path.join(OUT, name + ".png")
    canvas.png(path)
    print(path)


def costume_rows():
    import csv
    with open(os.path.join(ROOT, "assets", "GameData", "1786411910.csv"), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def item_names():
    import csv
    with open(os.path.join(ROOT, "assets", "GameData", "2002607933.csv"), newline="", encoding="utf-8") as f:
        return [r["ID"] for r in csv.DictReader(f)]


def vehicle_rows():
    import csv
    with open(os.path.join(ROOT, "assets", "GameData", "1107150586.csv"), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def sheets():
    G = "Prefabs/InGame/"
    low = dict(eye=(3.2, 3.6, 8.5), target=(0.0, 0.6, 0.0))
    tall = dict(eye=(5.5, 7.5, 17.0), target=(0.0, 3.0, 0.0))
    return {
        "kinds_jump": lambda: sheet("kinds_jump", [
            ("JO hurdle", G + "JumpObstacle", None), ("FE picket fence", G + "FE", "TriggerAt1_5_FE"),
            ("FB sawhorse", G + "FB", "TriggerAt1_5_B"), ("FL swing gate", G + "FL", "TriggerAt1_5_L"),
            ("SewerUp risen", G + "SewerUp", "Up"), ("GT trap", G + "GroundTrap", None),
            ("SewerUp waiting", G + "SewerUp", "Idle"), ("Sewer never rises", G + "Sewer", None)], cols=4, **low),
        "kinds_roll": lambda: sheet("kinds_roll", [
            ("SO barrier", G + "SlideObstacle", None), ("SO2 gantry", G + "SlideObstacle2", None),
            ("F3 fence", G + "Fence3", None), ("Airplane_Up roll", G + "Airplane_Up", None, 2.0)], cols=4,
            eye=(4.5, 4.5, 11.0), target=(0.0, 1.6, 0.0)),
        "kinds_leave": lambda: sheet("kinds_leave", [
            ("FN no entry", G + "FN", "TriggerAt2_0_FN"), ("FB2 brick wall", G + "FB2", "TriggerAt2_0_B2"),
            ("DropB block", G + "DropB", "TriggerAt2_0_D"), ("P pillar", G + "Pillar", None),
            ("FB2 lying in wait", G + "FB2", "Idle"), ("Airplane_Drop jump", G + "Airplane_Drop", None, 1.0),
            ("SignL fallen", G + "SignL", "Down_Right"), ("SignR standing", G + "SignR", "Idle_Left")], cols=4, **tall),
        "kinds_walls": lambda: sheet("kinds_walls", [
            ("CB wall head-on", G + "Climbable_Object", None), ("P pillar", G + "Pillar", None),
            ("BS parked bus", G + "BusStatic", None), ("Slope ramp", G + "Slope", None)], cols=4,
            eye=(3.0, 6.5, 31.0), target=(0.0, 3.0, 0.0), fov=30.0),
        "vehicles": lambda: sheet("vehicles", [
            (f"{r['VehicleID']} {r['Skills'] or 'Basic'}", "Prefabs/Wing/" + r["PrefabGameModelFile"], None, 0.8)
            for r in vehicle_rows()], cols=4, cell=(300, 260), eye=(0.7, 2.0, -2.2), target=(0.0, 0.75, 0.0),
            road=False),
        "toys": lambda: sheet("toys", [
            ("Toy 0_0", "Prefabs/Toy/Hamster_0_0", None), ("Toy 0_1", "Prefabs/Toy/Hamster_0_1", None),
            ("Toy 1_0", "Prefabs/Toy/Hamster_1_0", None), ("Toy 2_0", "Prefabs/Toy/Hamster_2_0", None)],
            cols=4, cell=(300, 280), eye=(0.9, 1.0, 2.4), target=(0.0, 0.38, 0.0), road=False),
        "items": lambda: sheet("items", [
            (name.replace("_", " "), "Prefabs/Item/" + name, None, 1.0) for name in item_names()],
            cols=6, cell=(230, 220), eye=(1.2, 2.2, 3.4), target=(0.0, 0.9, 0.0), road=False, label_size=1),
        "costumes": lambda: sheet("costumes", [
            (f"Cat {r['CharacterID']}_{r['CostumeID']}", "Prefabs/Character/" + r["PrefabGameModelFile"], None)
            for r in costume_rows()], cols=4, cell=(300, 300), eye=(2.6, 1.7, 2.6), target=(0.0, 0.85, 0.0),
            road=False),
    }


def main(names):
    global TO_SUN
    TO_SUN = norm((0.45, 0.8, 0.55))
    all_sheets = sheets()
    for n in names or list(all_sheets):
        all_sheets[n]()


if __name__ == "__main__":
    main(sys.argv[1:])
