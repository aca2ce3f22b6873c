#!/usr/bin/env python3
"""Writes the run's model files: track pieces, obstacles, pickups, effects and
their animator controllers, under assets/ArtResources/.

Art direction: a bright low-poly toy town. Flat shading from vertex colours,
every kind told apart by shape and colour at a glance.

Track objects are placed facing the runner: a model's local +z points back
toward the player, so fronts (bus cabs, plane noses) are modelled at +z and a
ramp climbs toward -z. Sizes that the run's rules depend on (hurdle, barrier,
bench, ramp, wall, bus) come from SIZES below; docs/run_content.md gives the
arithmetic that ties them to the tuning row.

Run: python3 tools/gen/make_models.py   (from the repository root)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lowpoly import Mesh, node, box_collider, write_model, write_json, shade, rot_x, rot_y, rot_z  # noqa: E402
import font5  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "assets", "ArtResources")
PREFABS = os.path.join(ART, "Prefabs")
ANIMATORS = os.path.join(ART, "Animators")

LANE = 3.3
ROAD_HALF = 4.95
KERB_OUT = 5.35
WALK_OUT = 8.5
KERB_H = 0.2

# The sizes the run's rules depend on (track units). Keep docs/run_content.md in step.
SIZES = {
    "car_length": 10.5, "car_height": 5.0, "car_width": 2.8,
    "hurdle_height": 1.0, "hurdle_depth": 0.5,
    "barrier_bottom": 0.1, "barrier_top": 3.2, "barrier_depth": 0.4,
    "gantry_bottom": 0.1, "gantry_top": 3.6,
    "fence3_bottom": 0.1, "fence3_top": 3.0,
    "bench_height": 1.5, "bench_length": 9.0, "bench_width": 2.4,
    "ramp_length": 10.5, "ramp_height": 5.0,
    "trap_height": 0.15, "trap_depth": 2.0,
    "wall_height": 7.0, "wall_length": 21.0, "wall_width": 3.0,
    "pillar_height": 8.0, "pillar_width": 1.4,
    "raft_height": 0.3,
}

PIECES = {"start": 100.0, "ground_01": 200.0, "ground_hanok": 200.0, "ground_village": 200.0, "ground_end": 100.0}
# The stop wall across the road where a stage ends is its own template, "EndWall", placed by the track where
# the stage's rows end: its face END_WALL_FACE past that point, the finish banner right over it.
END_WALL_FACE = 12.0
END_WALL_DEPTH = 2.0
END_WALL_HEIGHT = 8.0

KINEMATIC = {"kinematic": True}

# Palette: shared with the characters, icons and UI sprites.
from palette import (ASPHALT, ASPHALT2, LINE, KERB_A, KERB_B, GRASS, GOLD, RED, ORANGE, YELLOW, GREEN,  # noqa: E402
                     BLUE, SKY, PURPLE, PINK, WHITE, DARK, BROWN, WOOD, SILVER, WINDOW, WALLS, ROOFS)


def ensure(path):
    os.makedirs(path, exist_ok=True)
    return path


class Rand:
    """A tiny fixed generator so every run writes the same files."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (1103515245 * self.s + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF

    def pick(self, xs):
        return xs[int(self.next() * len(xs)) % len(xs)]

    def uniform(self, a, b):
        return a + (b - a) * self.next()


# ---------------------------------------------------------------- track pieces

def road_mesh(length, style):
    """The road: three lanes at y 0, kerbs and sidewalks, rows every ~1.5 units
    along z so that the bent (baked) surface follows the curve closely."""
    m = Mesh()
    rows = max(2, int(round(length / 1.5)))
    dz = length / rows
    walk = {"city": ("#F2C59B", "#E8B68A"), "hanok": ("#CFC6B8", "#BDB3A4"),
            "village": ("#E9D8A6", "#DCC78F"), "start": ("#FFFFFF", "#3A3F4B")}[style]
    for i in range(rows):
        z0, z1 = i * dz, (i + 1) * dz
        dash = (i // 2) % 2 == 0
        tar = ASPHALT if (i // 8) % 2 == 0 else ASPHALT2
        if style == "start" and i < 4:
            tar = WHITE if i % 2 == 0 else DARK
        strips = [(-ROAD_HALF, -4.8, LINE), (-4.8, -1.725, tar), (-1.725, -1.575, LINE if dash else tar),
                  (-1.575, 1.575, tar), (1.575, 1.725, LINE if dash else tar), (1.725, 4.8, tar), (4.8, ROAD_HALF, LINE)]
        for x0, x1, col in strips:
            m.quad_up(x0, x1, z0, z1, 0.0, col)
        kerb = KERB_A if (i // 2) % 2 == 0 else KERB_B
        tile = walk[(i // 2) % 2] if style != "start" else walk[((i // 2) + 0) % 2]
        for s in (-1, 1):
            # Kerb: its road-side face, its top; then the sidewalk and its outer face.
            xk = s * ROAD_HALF
            m.face([(xk, 0, z0), (xk, KERB_H, z0), (xk, KERB_H, z1), (xk, 0, z1)], shade(kerb, 0.85), ('dir', (-s, 0, 0)))
            a, b = sorted((s * ROAD_HALF, s * KERB_OUT))
            m.quad_up(a, b, z0, z1, KERB_H, kerb)
            a, b = sorted((s * KERB_OUT, s * WALK_OUT))
            m.quad_up(a, b, z0, z1, KERB_H, tile)
            xo = s * WALK_OUT
            m.face([(xo, -0.6, z0), (xo, KERB_H, z0), (xo, KERB_H, z1), (xo, -0.6, z1)], shade(tile, 0.7), ('dir', (s, 0, 0)))
    return m


def end_wall(m, z0, z1):
    """The stop wall across the road and the sidewalks: red and white blocks."""
    n = 8
    w = 2 * WALK_OUT / n
    rows = int(END_WALL_HEIGHT / 2.0)
    for k in range(n):
        for j in range(rows):
            col = RED if (k + j) % 2 == 0 else WHITE
            m.box((-WALK_OUT + (k + 0.5) * w, 1.0 + 2.0 * j, (z0 + z1) / 2), (w, 2.0, z1 - z0), col)


def window_row(m, x_face, side, z0, z1, y0, y1, count, color=WINDOW):
    """Windows on a wall that faces the road (x_face, facing -side along x)."""
    span = (z1 - z0) / count
    for k in range(count):
        a = z0 + span * (k + 0.25)
        b = z0 + span * (k + 0.75)
        x = x_face - side * 0.03
        m.face([(x, y0, a), (x, y1, a), (x, y1, b), (x, y0, b)], color, ('dir', (-side, 0, 0)))


def gable_roof(m, cx, cz, wx, wz, y, h, color, along_z=True):
    """A two-sided roof with its ridge along z (or x)."""
    ox, oz = wx / 2 + 0.3, wz / 2 + 0.3
    if along_z:
        A, B = (cx - ox, y, cz - oz), (cx + ox, y, cz - oz)
        C, D = (cx + ox, y, cz + oz), (cx - ox, y, cz + oz)
        R0, R1 = (cx, y + h, cz - oz), (cx, y + h, cz + oz)
        inside = (cx, y + h * 0.3, cz)
        m.face([A, R0, R1, D], color, inside)
        m.face([B, R0, R1, C], shade(color, 0.85), inside)
        m.face([A, B, R0], shade(color, 1.1), inside)
        m.face([D, C, R1], shade(color, 1.1), inside)
    else:
        A, B = (cx - ox, y, cz - oz), (cx - ox, y, cz + oz)
        C, D = (cx + ox, y, cz + oz), (cx + ox, y, cz - oz)
        R0, R1 = (cx - ox, y + h, cz), (cx + ox, y + h, cz)
        inside = (cx, y + h * 0.3, cz)
        m.face([A, R0, R1, D], color, inside)
        m.face([B, R0, R1, C], shade(color, 0.85), inside)
        m.face([A, B, R0], shade(color, 1.1), inside)
        m.face([D, C, R1], shade(color, 1.1), inside)


def hip_roof(m, cx, cz, wx, wz, y, h, color, flare=0.5):
    """A tiled roof with upturned eaves for the old-town houses."""
    ox, oz = wx / 2 + 0.8, wz / 2 + 0.8
    eave = [(cx - ox, y + flare, cz - oz), (cx + ox, y + flare, cz - oz), (cx + ox, y + flare, cz + oz), (cx - ox, y + flare, cz + oz)]
    low = [(cx - ox * 0.85, y, cz - oz * 0.85), (cx + ox * 0.85, y, cz - oz * 0.85), (cx + ox * 0.85, y, cz + oz * 0.85), (cx - ox * 0.85, y, cz + oz * 0.85)]
    ridge = [(cx, y + h, cz - oz * 0.45), (cx, y + h, cz + oz * 0.45)]
    inside = (cx, y + h * 0.2, cz)
    # eave lip (flared edge) then the main slopes up to the ridge
    for i in range(4):
        j = (i + 1) % 4
        m.face([eave[i], eave[j], low[j], low[i]], shade(color, 0.7), ('dir', (0, -1, 0)))
    m.face([low[0], low[1], ridge[0]], shade(color, 1.1), inside)
    m.face([low[2], low[3], ridge[1]], shade(color, 1.1), inside)
    m.face([low[1], low[2], ridge[1], ridge[0]], shade(color, 0.9), inside)
    m.face([low[3], low[0], ridge[0], ridge[1]], color, inside)
    m.box((cx, y + h + 0.1, cz), (0.3, 0.2, oz * 0.9 + 0.2), "#2B2F38")


def tree(m, x, z, r, style="round"):
    m.prism((x, 0.9, z), 0.25, 1.8, BROWN, n=6)
    if style == "round":
        m.ball((x, 2.6, z), r, shade(GREEN, 0.9 + 0.2 * (x % 1)), rings=3, segs=6)
    else:  # cone
        m.prism((x, 3.0, z), r, 3.0, "#2E9E4F", n=6, radius_top=0)


def lamp(m, x, z):
    m.prism((x, 2.0, z), 0.12, 4.0, DARK, n=6)
    m.box((x, 4.1, z), (0.5, 0.35, 0.5), YELLOW)


def scenery_city(m, length, rnd):
    z = 2.0
    while z < length - 6:
        for s in (-1, 1):
            w = rnd.uniform(7.0, 11.0)
            if z + w > length - 1:
                continue
            h = rnd.uniform(6.0, 13.0)
            d = rnd.uniform(6.0, 9.0)
            x_in = s * 10.0
            cx = x_in + s * d / 2
            wall = rnd.pick(WALLS)
            m.box((cx, h / 2, z + w / 2), (d, h, w), wall, top=shade(wall, 0.8))
            # parapet and a shop awning facing the road
            m.box((cx, h + 0.2, z + w / 2), (d + 0.2, 0.4, w + 0.2), shade(wall, 0.75))
            aw = rnd.pick(ROOFS)
            m.face([(x_in, 3.0, z + 0.5), (x_in - s * 1.4, 2.5, z + 0.5), (x_in - s * 1.4, 2.5, z + w - 0.5), (x_in, 3.0, z + w - 0.5)],
                   aw, ('dir', (0, 1, 0)))
            window_row(m, x_in, s, z + 0.5, z + w - 0.5, 0.6, 2.3, 2, "#6FC3E8")
            floors = int((h - 3.5) // 2.4)
            for f in range(floors):
                window_row(m, x_in, s, z + 0.3, z + w - 0.3, 3.6 + f * 2.4, 4.9 + f * 2.4, 3)
        z += 11.5
    z = 6.0
    while z < length - 2:
        for s in (-1, 1):
            lamp(m, s * 7.9, z)
        z += 20.0


def scenery_hanok(m, length, rnd):
    z = 3.0
    while z < length - 10:
        for s in (-1, 1):
            w = rnd.uniform(7.0, 9.0)
            d = rnd.uniform(5.0, 7.0)
            cx = s * (11.0 + d / 2)
            wall = rnd.pick(["#F4EBDD", "#EFE3CF", "#F7F0E4"])
            m.box((cx, 0.3, z + w / 2), (d + 0.8, 0.6, w + 0.8), "#B9AE9C")  # stone base
            m.box((cx, 2.0, z + w / 2), (d, 2.8, w), wall, top=wall)
            # timber posts at the corners and middle of the road side
            for zz in (z + 0.2, z + w / 2, z + w - 0.2):
                m.box((s * 11.0 - s * 0.05, 2.0, zz), (0.3, 2.8, 0.3), "#7A4A2A")
            window_row(m, s * 11.0, s, z + 0.8, z + w - 0.8, 1.2, 2.8, 2, "#E9D7B0")
            hip_roof(m, cx, z + w / 2, d, w, 3.4, 2.0, rnd.pick(["#4A5668", "#3F4A5C", "#566273"]))
        # low stone wall along the sidewalk
        z += 10.5
    zz = 0.0
    while zz + 4.5 <= length + 1e-6:
        for s in (-1, 1):
            m.box((s * 9.3, 0.6, zz + 2.25), (0.6, 0.8, 4.3), "#C9BFAF", top="#8A7F6E")
        zz += 4.5
    z = 8.0
    while z < length - 4:
        for s in (-1, 1):
            tree(m, s * 9.3, z, 1.3, "cone")
        z += 31.5


def scenery_village(m, length, rnd):
    z = 4.0
    while z < length - 9:
        for s in (-1, 1):
            w = rnd.uniform(5.5, 7.5)
            d = rnd.uniform(5.0, 6.5)
            h = rnd.uniform(2.8, 3.6)
            cx = s * (12.0 + d / 2)
            wall = rnd.pick(WALLS)
            m.box((cx, h / 2, z + w / 2), (d, h, w), wall)
            gable_roof(m, cx, z + w / 2, d, w, h, 2.2, rnd.pick(ROOFS), along_z=rnd.next() < 0.5)
            m.box((s * 12.0 - s * 0.03, 1.0, z + w / 2), (0.06, 2.0, 1.1), "#A0522D")  # door
            window_row(m, s * 12.0, s, z + 0.4, z + w - 0.4, 1.3, 2.3, 2)
            tree(m, s * 10.2, z + w + 1.2, 1.2)
        z += 12.0
    # picket fence along the sidewalks
    zz = 0.0
    while zz < length - 0.5:
        for s in (-1, 1):
            m.box((s * 9.0, 0.8, zz + 0.2), (0.12, 1.2, 0.3), WHITE)
        zz += 1.0
    for s in (-1, 1):
        m.box((s * 9.0, 1.0, length / 2), (0.08, 0.15, length - 0.5), WHITE)


def scenery_start(m, length, rnd):
    # The start gate: two towers and a banner high over the road.
    for s in (-1, 1):
        m.box((s * 9.5, 6.0, 20.0), (2.0, 12.0, 2.0), BLUE, top=YELLOW)
        m.prism((s * 9.5, 13.0, 20.0), 1.4, 2.0, RED, n=4, radius_top=0, phase=0.5)
    m.box((0, 11.0, 20.0), (17.0, 1.6, 0.4), YELLOW)
    for k in range(8):
        m.box((-7.0 + 2.0 * k, 11.0, 19.75), (1.0, 1.0, 0.1), RED if k % 2 == 0 else WHITE)
    # balloons and the square's trees
    for k, z in enumerate(range(30, int(length) - 5, 12)):
        for s in (-1, 1):
            tree(m, s * 10.5, z, 1.3)
            col = [RED, YELLOW, BLUE, PINK, GREEN][(k + (s > 0)) % 5]
            m.ball((s * 12.5, 5.0, z + 5.0), 0.7, col, rings=4, segs=6, squash=(1, 1.2, 1))
            m.prism((s * 12.5, 2.2, z + 5.0), 0.03, 4.4, WHITE, n=3)
    m.quad_up(-40, -WALK_OUT, 0, length, 0.05, GRASS)
    m.quad_up(WALK_OUT, 40, 0, length, 0.05, GRASS)


def track_piece(name, length):
    style = {"start": "start", "ground_01": "city", "ground_hanok": "hanok",
             "ground_village": "village", "ground_end": "city"}[name]
    rnd = Rand(sum(map(ord, name)))
    road = road_mesh(length, style)
    scenery = Mesh()
    if style != "start":
        scenery.quad_up(-40, -WALK_OUT, 0, length, -0.05, GRASS if style != "city" else "#9BB7C9")
        scenery.quad_up(WALK_OUT, 40, 0, length, -0.05, GRASS if style != "city" else "#9BB7C9")
    {"start": scenery_start, "city": scenery_city, "hanok": scenery_hanok, "village": scenery_village}[style](scenery, length, rnd)
    # The track code lays the piece's bones over its meshes' extent along z:
    # nothing may stick out past either end, or the piece grows a gap.
    for mesh in (road, scenery):
        zs = [v[2] for v in mesh.vertices]
        if min(zs) < -1e-6 or max(zs) > length + 1e-6:
            raise SystemExit("%s: geometry from z %.3f to %.3f leaves the piece's 0..%g" % (name, min(zs), max(zs), length))
    return node(name, layer="Ground", children=[
        node("Road", layer="Ground", mesh=road, colliders=[{"kind": "mesh"}]),
        node("Scenery", layer="Ground", mesh=scenery),
    ])


# ---------------------------------------------------------------- obstacles

def obstacle(name, mesh, colliders, children=None, animator=None):
    return node(name, mesh=mesh, colliders=colliders, rigidbody=dict(KINEMATIC), children=children, animator=animator)


def striped_board(m, x0, x1, y0, y1, z, depth, a, b, stripes=5):
    w = (x1 - x0) / stripes
    for k in range(stripes):
        m.box((x0 + (k + 0.5) * w, (y0 + y1) / 2, z), (w, y1 - y0, depth), a if k % 2 == 0 else b)


def make_hurdle():
    h, d, w = SIZES["hurdle_height"], SIZES["hurdle_depth"], SIZES["car_width"]
    m = Mesh()
    for s in (-1, 1):
        m.box((s * (w / 2 - 0.1), h / 2, 0), (0.2, h, d), WHITE)
        m.box((s * (w / 2 - 0.1), 0.05, 0), (0.4, 0.1, 1.2), DARK)
    striped_board(m, -w / 2 + 0.2, w / 2 - 0.2, 0.25, h, 0, 0.2, RED, WHITE, 5)
    return obstacle("JumpObstacle", m, [box_collider((0, h / 2, 0), (w, h, d))])


def make_barrier(name, bottom, top, color_a, color_b, gantry=False):
    w, d = SIZES["car_width"], SIZES["barrier_depth"]
    m = Mesh()
    board_bottom = 1.35
    for s in (-1, 1):
        m.box((s * (w / 2 + 0.05), top / 2, 0), (0.25, top, 0.25), DARK if gantry else WHITE)
    if gantry:
        m.box((0, (board_bottom + top) / 2, 0), (w + 0.3, top - board_bottom, d), color_a)
        # a white arrow pointing down on the sign, both faces: the gantry is rolled under, so its sign must not
        # send the runner sideways
        for zz in (d / 2 + 0.02, -d / 2 - 0.02):
            m.face([(-0.22, 2.45, zz), (0.22, 2.45, zz), (0.22, 3.0, zz), (-0.22, 3.0, zz)], WHITE, ('dir', (0, 0, 1 if zz > 0 else -1)))
            m.face([(-0.55, 2.45, zz), (0.0, 1.9, zz), (0.55, 2.45, zz)], WHITE, ('dir', (0, 0, 1 if zz > 0 else -1)))
    else:
        striped_board(m, -w / 2, w / 2, board_bottom, top, 0, d, color_a, color_b, 6)
        m.ball((w / 2 + 0.05, top + 0.2, 0), 0.22, YELLOW, rings=3, segs=6)
        m.ball((-w / 2 - 0.05, top + 0.2, 0), 0.22, YELLOW, rings=3, segs=6)
    return obstacle(name, m, [box_collider((0, (bottom + top) / 2, 0), (w, top - bottom, d))])


def make_fence3():
    w, bottom, top = SIZES["car_width"], SIZES["fence3_bottom"], SIZES["fence3_top"]
    m = Mesh()
    for s in (-1, 0, 1):
        m.box((s * (w / 2 - 0.1), top / 2, 0), (0.2, top, 0.2), "#2E8B57")
    for y in (1.4, 2.1, 2.8):
        m.box((0, y, 0), (w, 0.3, 0.15), GREEN)
    return obstacle("Fence3", m, [box_collider((0, (bottom + top) / 2, 0), (w, top - bottom, 0.3))])


def make_slope():
    L, H, w = SIZES["ramp_length"], SIZES["ramp_height"], SIZES["car_width"]
    angle = math.degrees(math.atan2(H, L))
    hyp = math.hypot(L, H)
    t = 0.4
    m = Mesh()
    # Planks on the incline: y 0 at local z +L/2 (the runner's side), y H at -L/2.
    n = 10
    for k in range(n):
        za = L / 2 - L * k / n
        zb = L / 2 - L * (k + 1) / n
        ya, yb = H * k / n, H * (k + 1) / n
        col = WOOD if k % 2 == 0 else shade(WOOD, 0.88)
        m.face([(-w / 2, ya, za), (w / 2, ya, za), (w / 2, yb, zb), (-w / 2, yb, zb)], col, ('dir', (0, 1, 0.3)))
        for s in (-1, 1):
            m.face([(s * w / 2, 0, za), (s * w / 2, ya, za), (s * w / 2, yb, zb), (s * w / 2, 0, zb)], shade(BROWN, 1.1), ('dir', (s, 0, 0)))
    m.face([(-w / 2, 0, -L / 2), (w / 2, 0, -L / 2), (w / 2, H, -L / 2), (-w / 2, H, -L / 2)], BROWN, ('dir', (0, 0, -1)))
    for s in (-1, 1):
        # Hand rails along the incline, half a unit above the planks.
        def along(p, c=(0.0, H / 2 + 0.5, 0.0)):
            q = rot_x((p[0] - c[0], p[1] - c[1], p[2] - c[2]), angle)
            return (q[0] + c[0], q[1] + c[1], q[2] + c[2])
        m.box((s * (w / 2 + 0.1), H / 2 + 0.5, 0), (0.12, 0.12, hyp), RED, xf=along)
    # The collider: a box turned so that its top face is the incline.
    cy = H / 2 - (t / 2) * math.cos(math.radians(angle))
    cz = -(t / 2) * math.sin(math.radians(angle))
    # Turned about x by +angle, the box's +z end goes down: its top runs from y 0 at +L/2 to H at -L/2.
    incline = node("Incline", position=(0, cy, cz), rotation=(angle, 0, 0),
                   colliders=[box_collider((0, 0, 0), (w, t, hyp))])
    return obstacle("Slope", m, [], children=[incline])


def make_ground_trap():
    w, h, d = SIZES["car_width"], SIZES["trap_height"], SIZES["trap_depth"]
    m = Mesh()
    m.box((0, h / 2, 0), (w, h, d), PURPLE, top="#B57BFF")
    for i in range(5):
        for j in range(3):
            m.prism((-1.1 + 0.55 * i, h + 0.12, -0.6 + 0.6 * j), 0.14, 0.24, WHITE, n=4, radius_top=0)
    return obstacle("GroundTrap", m, [box_collider((0, h / 2, 0), (w, h, d))])


def make_bench(name, color):
    w, h, L = SIZES["bench_width"], SIZES["bench_height"], SIZES["bench_length"]
    m = Mesh()
    m.box((0, h - 0.15, 0), (w, 0.3, L), color, top=shade(color, 1.15))
    for k in range(6):  # slats
        m.box((0, h + 0.01, -L / 2 + 0.75 + k * 1.5), (w - 0.1, 0.02, 1.2), shade(color, 1.25))
    for zz in (-L / 2 + 0.6, 0, L / 2 - 0.6):
        for s in (-1, 1):
            m.box((s * (w / 2 - 0.2), (h - 0.3) / 2, zz), (0.3, h - 0.3, 0.3), DARK)
    for zz in (-L / 2 + 0.8, L / 2 - 0.8):  # flower boxes at the ends
        m.box((0, (h - 0.3) / 2, zz), (w - 0.6, h - 0.3, 1.2), "#C0703A")
    return obstacle(name, m, [box_collider((0, h / 2, 0), (w, h, L))])


def make_wall():
    w, h, L = SIZES["wall_width"], SIZES["wall_height"], SIZES["wall_length"]
    m = Mesh()
    colors = [RED, YELLOW, BLUE, GREEN, ORANGE, PURPLE]
    rows, cols = 7, 7
    for r in range(rows):
        for c in range(cols):
            off = 0.5 if r % 2 else 0.0
            z0 = -L / 2 + (c + off) * L / cols
            z1 = min(L / 2, z0 + L / cols)
            if z1 - z0 < 0.2:
                continue
            m.box((0, (r + 0.5) * h / rows, (z0 + z1) / 2), (w, h / rows - 0.04, z1 - z0 - 0.04), colors[(r * 3 + c) % len(colors)])
    for s in (-1, 1):  # climbing holds on both long faces
        for k in range(12):
            m.ball((s * (w / 2 + 0.1), 0.8 + (k % 6) * 1.0, -L / 2 + 1.5 + k * 1.5), 0.16, WHITE, rings=2, segs=4)
    # Seen head-on it must not read as a pillar: the front face is wide and flat, a rope ladder of white rungs
    # between two ropes and bright holds climbs it, and a grass-green top with a flag crowns it.
    zf = L / 2 + 0.06
    for x in (-0.9, 0.9):
        m.box((x, h / 2, zf), (0.12, h - 0.4, 0.1), BROWN)
    for k in range(9):
        m.box((0, 0.6 + k * 0.75, zf + 0.02), (1.9, 0.14, 0.12), WHITE)
    for k, (x, y) in enumerate([(-1.25, 1.2), (1.25, 2.4), (-1.25, 3.6), (1.25, 4.8), (-1.25, 6.0)]):
        m.ball((x, y, zf + 0.08), 0.2, [YELLOW, PINK, SKY, ORANGE, GREEN][k], rings=2, segs=5)
    m.box((0, h + 0.1, 0), (w + 0.2, 0.2, L + 0.2), GREEN, top=shade(GREEN, 1.2))
    m.prism((0, h + 1.0, L / 2 - 0.6), 0.05, 1.8, DARK, n=4)
    m.face([(0, h + 1.9, L / 2 - 0.6), (0, h + 1.3, L / 2 - 0.6), (0, h + 1.6, L / 2 + 0.4)], RED, ('dir', (1, 0, 0)))
    return obstacle("Climbable_Object", m, [box_collider((0, h / 2, 0), (w, h, L))])


def make_end_wall():
    """Where a stage ends: the stop wall (the companion waits at it) and, END_WALL_FACE + half the wall's depth
    toward the runner (local +z), the chequered finish banner over the end line. The origin is the wall's
    centre; only the wall has a collider."""
    m = Mesh()
    d = END_WALL_DEPTH
    end_wall(m, -d / 2, d / 2)
    line = END_WALL_FACE + d / 2
    for s in (-1, 1):
        m.box((s * 9.0, 5.0, line), (0.8, 10.0, 0.8), WHITE)
    for k in range(9):
        for j in range(2):
            m.box((-8.0 + 2.0 * k, 9.0 + j, line), (2.0, 1.0, 0.3), DARK if (k + j) % 2 == 0 else WHITE)
    return obstacle("EndWall", m, [box_collider((0, END_WALL_HEIGHT / 2, 0), (2 * WALK_OUT, END_WALL_HEIGHT, d))])


def make_pillar():
    w, h = SIZES["pillar_width"], SIZES["pillar_height"]
    m = Mesh()
    for k in range(8):
        m.box((0, (k + 0.5) * h / 8, 0), (w, h / 8, w), WHITE if k % 2 == 0 else BLUE)
    m.box((0, h + 0.2, 0), (w + 0.4, 0.4, w + 0.4), DARK)
    m.ball((0, h + 0.8, 0), 0.5, YELLOW, rings=3, segs=6)
    return obstacle("Pillar", m, [box_collider((0, h / 2, 0), (w, h, w))])


def bus_body(m, color, trim, cab, static=False):
    L, H, W = SIZES["car_length"], SIZES["car_height"], SIZES["car_width"]
    m.box((0, 0.45 + (H - 0.45) / 2, 0), (W, H - 0.45, L), color, top=shade(color, 1.1))
    m.box((0, H - 0.05, 0), (W - 0.3, 0.1, L - 0.6), WHITE)   # roof panel
    m.box((0, 1.3, 0), (W + 0.04, 0.35, L + 0.04), trim)      # stripe
    for s in (-1, 1):
        for k in range(5):
            z0 = -L / 2 + 0.6 + k * 1.95
            m.face([(s * (W / 2 + 0.03), 2.2, z0), (s * (W / 2 + 0.03), 3.8, z0), (s * (W / 2 + 0.03), 3.8, z0 + 1.6),
                    (s * (W / 2 + 0.03), 2.2, z0 + 1.6)], WINDOW, ('dir', (s, 0, 0)))
        for zz in (-L / 2 + 1.8, L / 2 - 1.8):
            m.prism((s * (W / 2 - 0.15), 0.5, zz), 0.5, 0.4, DARK, n=8, axis='x', top=SILVER)
    if cab:
        z = L / 2 + 0.03
        m.face([(-W / 2 + 0.2, 2.0, z), (W / 2 - 0.2, 2.0, z), (W / 2 - 0.2, 4.2, z), (-W / 2 + 0.2, 4.2, z)], WINDOW, ('dir', (0, 0, 1)))
        for s in (-1, 1):
            m.box((s * 0.95, 1.0, L / 2 + 0.05), (0.45, 0.35, 0.1), "#FFF6C2")
        m.box((0, 0.6, L / 2 + 0.1), (W, 0.3, 0.2), SILVER)   # bumper
    else:
        m.face([(-W / 2 + 0.3, 2.2, L / 2 + 0.03), (W / 2 - 0.3, 2.2, L / 2 + 0.03), (W / 2 - 0.3, 3.8, L / 2 + 0.03),
                (-W / 2 + 0.3, 3.8, L / 2 + 0.03)], WINDOW, ('dir', (0, 0, 1)))
    if static:
        # Parked: a big P painted flat on the roof and on the cab's face, and hazard lamps; nothing stands on
        # the roof for a runner up there to pass through.
        # The runner looks along local -z at both: the letter's top row lies furthest on the roof.
        for c, r in font5.cells("P"):
            m.box(((c - 2) * 0.36, H + 0.005, -2.0 + (r - 2) * 0.36), (0.34, 0.01, 0.34), YELLOW)
        for c, r in font5.cells("P"):
            m.box(((c - 2) * 0.14, 4.55 + (2 - r) * 0.14, L / 2 + 0.05), (0.13, 0.13, 0.02), YELLOW)
        for s_ in (-1, 1):
            m.box((s_ * 1.2, 1.65, L / 2 + 0.06), (0.3, 0.22, 0.08), ORANGE)


def make_bus(name, color, trim, cab, signal=False, static=False):
    L, H, W = SIZES["car_length"], SIZES["car_height"], SIZES["car_width"]
    m = Mesh()
    bus_body(m, color, trim, cab, static)
    children = []
    animator = None
    if signal:
        for side, x in (("Signal_Left", -1.1), ("Signal_Right", 1.1)):
            lm = Mesh()
            lm.box((0, 0, 0), (0.35, 0.3, 0.12), "#FFA31A")
            children.append(node(side, position=(x, 1.6, L / 2 + 0.08), mesh=lm))
        animator = {"controller": "ArtResources/Animators/BusHead"}
    return obstacle(name, m, [box_collider((0, H / 2, 0), (W, H, L))], children=children or None, animator=animator)


def make_raft():
    L, W, H = SIZES["car_length"], SIZES["car_width"], SIZES["raft_height"]
    m = Mesh()
    for k in range(4):
        x = -W / 2 + (k + 0.5) * W / 4
        m.prism((x, H / 2, 0), W / 8, L, BROWN if k % 2 == 0 else shade(BROWN, 1.15), n=6, axis='z')
    for zz in (-L / 2 + 1.0, 0, L / 2 - 1.0):
        m.box((0, H + 0.02, zz), (W, 0.06, 0.3), "#E8D3A9")
    m.prism((0, H + 1.2, -2.0), 0.06, 2.4, DARK, n=4)
    m.face([(0, H + 2.3, -2.0), (0, H + 1.3, -2.0), (0.9, H + 1.8, -2.0)], RED, ('dir', (0, 0, 1)))
    return obstacle("Raft", m, [box_collider((0, H / 2, 0), (W, H, L))])


def make_airplane(name, body, wing, collider_y):
    """The two planes differ in shape by what they ask: "Airplane_Up" flies high with a long banner in the
    barriers' orange and white hanging under it (roll under), "Airplane_Drop" skims in low on two fat floats
    striped like the hurdles (jump over). Both colliders keep to their own lane."""
    m = Mesh()
    lo, hi = collider_y
    high = name == "Airplane_Up"
    if high:
        # A chunky high-wing cabin plane, its wing on top, the banner on two cords below the tail.
        m.prism((0, 0, 0), 0.65, 4.2, body, n=8, axis='z', top=shade(body, 1.2))
        m.prism((0, 0, 2.5), 0.65, 0.8, shade(body, 1.15), n=8, axis='z', radius_top=0.2)
        m.box((0, 0.75, 0.5), (6.0, 0.16, 1.3), wing, top=shade(wing, 1.15))
        for sx in (-1, 1):
            m.box((sx * 1.2, 0.35, 0.5), (0.1, 0.7, 0.1), DARK)
        m.box((0, 0.25, -1.9), (2.2, 0.1, 0.6), wing)
        m.box((0, 0.8, -1.9), (0.1, 1.1, 0.7), wing)
        m.face([(-0.4, 0.5, 1.2), (0.4, 0.5, 1.2), (0.4, 0.5, 1.9), (-0.4, 0.5, 1.9)], WINDOW, ('dir', (0, 1, 0)))
        # The banner: a barrier's orange and white board on two cords, its bottom edge at the collider's
        # bottom, as wide as the lane: it reads like the barrier a runner rolls under.
        top = -0.3
        for sx in (-1, 1):
            m.box((sx * 1.25, top / 2, 0.2), (0.05, -top, 0.05), DARK)
        striped_board(m, -1.4, 1.4, lo + 0.05, top, 0.2, 0.1, ORANGE, WHITE, 6)
    else:
        # A stubby low seaplane on two floats: the floats' red and white is the hurdle's, so it reads "jump".
        m.prism((0, 0.55, 0.2), 0.55, 3.4, body, n=8, axis='z', top=shade(body, 1.2))
        m.prism((0, 0.55, 2.1), 0.55, 0.6, shade(body, 1.15), n=8, axis='z', radius_top=0.15)
        m.box((0, 0.95, 0.4), (5.6, 0.12, 1.0), wing, top=shade(wing, 1.15))
        m.box((0, 0.75, -1.5), (1.8, 0.1, 0.5), wing)
        m.box((0, 1.2, -1.5), (0.1, 0.8, 0.5), wing)
        m.face([(-0.3, 1.06, 0.9), (0.3, 1.06, 0.9), (0.3, 1.06, 1.5), (-0.3, 1.06, 1.5)], WINDOW, ('dir', (0, 1, 0)))
        for sx in (-1, 1):
            for k in range(4):
                m.box((sx * 0.9, lo + 0.25, -1.6 + 1.0 * k), (0.42, 0.42, 0.98), RED if k % 2 == 0 else WHITE)
            m.box((sx * 0.9, (lo + 0.45 + 0.55) / 2, 0.3), (0.08, 0.55 - lo - 0.45, 0.08), DARK)
    prop = Mesh()
    prop.box((0, 0, 0), (1.8, 0.18, 0.06), DARK)
    prop.box((0, 0, 0), (0.18, 1.8, 0.06), DARK)
    prop_at = (0, 0, 2.95) if high else (0, 0.55, 2.45)
    width = SIZES["car_width"]
    return obstacle(name, m, [box_collider((0, (lo + hi) / 2, 0.2), (width, hi - lo, 4.8))],
                    children=[node("Propeller", position=prop_at, mesh=prop)],
                    animator={"controller": "ArtResources/Animators/Airplane"})


# ---------------------------------------------------------------- trackside animations

def make_sign(name):
    m = Mesh()
    m.box((0, 0.05, 0), (0.6, 0.1, 0.6), DARK)
    board = Mesh()
    board.box((0, 1.3, 0), (0.18, 2.6, 0.18), SILVER)              # pole
    board.box((0, 2.6, 0), (0.2, 1.2, 1.2), YELLOW)                  # diamond-ish board
    board.box((0.11, 2.6, 0), (0.02, 0.6, 0.6), RED)
    board.box((-0.11, 2.6, 0), (0.02, 0.6, 0.6), RED)
    # Upright at the lane's edge; "Down_*" lays it across the lane as a hurdle (top at ~1.0).
    pivot = node("Board", position=(1.5, 0, 0), mesh=board, colliders=[box_collider((0, 1.6, 0), (0.6, 3.2, 0.6))])
    return node(name, mesh=m, rigidbody=dict(KINEMATIC), children=[pivot],
                animator={"controller": "ArtResources/Animators/Sign"})


def make_sewer(name):
    """Two manholes that look apart by what they do. "Sewer" never rises: a plain flat grate flush with the road,
    nothing to do. "SewerUp" is ringed in yellow and black with steam already curling out, and its pipe pushes up
    to a low, jumpable stack when the runner comes near."""
    m = Mesh()
    pipe = Mesh()
    if name == "Sewer":
        m.prism((0, 0.01, 0), 1.0, 0.02, "#6C7383", n=10, top="#7A8191")
        for k in range(-2, 3):
            m.box((0.32 * k, 0.025, 0), (0.12, 0.01, 1.5 - 0.3 * abs(k)), "#4B5260")
        m.box((0, 0.03, 0), (1.5, 0.01, 0.1), "#4B5260")
    else:
        for k in range(12):
            a0, a1 = 2 * math.pi * k / 12, 2 * math.pi * (k + 1) / 12
            col = YELLOW if k % 2 == 0 else DARK
            m.face([(1.0 * math.cos(a0), 0.02, 1.0 * math.sin(a0)), (1.25 * math.cos(a0), 0.02, 1.25 * math.sin(a0)),
                    (1.25 * math.cos(a1), 0.02, 1.25 * math.sin(a1)), (1.0 * math.cos(a1), 0.02, 1.0 * math.sin(a1))],
                   col, ('dir', (0, 1, 0)))
        m.prism((0, 0.015, 0), 1.0, 0.03, "#4B5260", n=10)
        for k in range(3):
            m.ball((0.35 * (k - 1), 0.5 + 0.35 * k, -0.2 * k), 0.22 + 0.06 * k, "#F2F4F8", rings=3, segs=6)
        pipe.prism((0, 0.45, 0), 0.85, 0.9, "#8A93A6", n=10, top="#C7CEDB")
        pipe.prism((0, 0.95, 0), 1.0, 0.1, "#59606E", n=10)
        for k in range(8):
            a = 2 * math.pi * k / 8
            pipe.box((0.88 * math.cos(a), 0.7, 0.88 * math.sin(a)), (0.18, 0.3, 0.18), YELLOW if k % 2 else DARK)
    # Both keep the pipe node the controller moves; the flat one's never comes up.
    pipe_node = node("Pipe", position=(0, -1.1, 0), mesh=pipe, colliders=[box_collider((0, 0.5, 0), (1.8, 1.0, 1.8))])
    return node(name, mesh=m, rigidbody=dict(KINEMATIC), children=[pipe_node],
                animator={"controller": "ArtResources/Animators/Sewer"})


def picket_fence(m, w, h):
    """A low white picket fence with a red rail: a jump."""
    for k in range(7):
        x = -w / 2 + 0.2 + k * (w - 0.4) / 6
        m.box((x, (h - 0.2) / 2 + 0.05, 0), (0.22, h - 0.2, 0.1), WHITE)
        m.prism((x, h - 0.05, 0), 0.15, 0.2, WHITE, n=4, radius_top=0, phase=0.5)
    for y in (0.35, 0.75):
        m.box((0, y, -0.08), (w, 0.12, 0.06), RED)


def sawhorse(m, w, h):
    """A road-works sawhorse: a striped bar on two A-frame legs with amber lamps, a jump."""
    striped_board(m, -w / 2, w / 2, h - 0.35, h, 0, 0.16, RED, WHITE, 6)
    top = h - 0.35
    for sx in (-1, 1):
        x = sx * (w / 2 - 0.25)
        for tilt in (-20, 20):
            # A leg hangs from the bar and splays forward or back.
            def turn(p, x=x, tilt=tilt):
                q = rot_x((p[0] - x, p[1] - top, p[2]), tilt)
                return (q[0] + x, q[1] + top, q[2])
            m.box((x, top / 2, 0), (0.1, top, 0.1), ORANGE, xf=turn)
        m.ball((x, h + 0.15, 0), 0.15, "#FFB020", rings=2, segs=6)


def no_entry_panel(m, w, h):
    """A tall blue panel with a round red no-entry sign: leave the lane."""
    m.box((0, h / 2, 0), (w, h, 0.3), BLUE, top=shade(BLUE, 1.2))
    m.box((0, h / 2, 0), (w - 0.3, h - 0.3, 0.34), shade(BLUE, 1.15))
    for zz in (0.18, -0.18):
        d = ('dir', (0, 0, 1 if zz > 0 else -1))
        pts = [(0.9 * math.cos(2 * math.pi * k / 14), h * 0.6 + 0.9 * math.sin(2 * math.pi * k / 14), zz) for k in range(14)]
        m.face(pts, RED, d)
        zz2 = zz + (0.01 if zz > 0 else -0.01)
        m.face([(-0.6, h * 0.6 - 0.16, zz2), (0.6, h * 0.6 - 0.16, zz2), (0.6, h * 0.6 + 0.16, zz2), (-0.6, h * 0.6 + 0.16, zz2)],
               WHITE, ('dir', (0, 0, 1 if zz > 0 else -1)))


def brick_panel(m, w, h):
    """A tall wall of toy bricks with studs on top: leave the lane."""
    colors = [PURPLE, PINK, "#7B4BD6", "#FF6FA3"]
    rows = 5
    for r in range(rows):
        off = 0.35 if r % 2 else 0.0
        k = 0
        x = -w / 2 - off
        while x < w / 2 - 0.05:
            x0, x1 = max(-w / 2, x), min(w / 2, x + 0.7)
            if x1 - x0 > 0.1:
                m.box(((x0 + x1) / 2, (r + 0.5) * h / rows, 0), (x1 - x0 - 0.04, h / rows - 0.04, 0.5), colors[(r + k) % 4])
            x += 0.7
            k += 1
    for k in range(4):
        m.prism((-w / 2 + 0.35 + k * (w - 0.7) / 3, h + 0.08, 0), 0.14, 0.16, colors[k % 4], n=8)


def make_fence_anim(name, controller, kind):
    """Trackside fences that spring into the lane shortly before the runner. Each kind has its own shape and
    its own way in: "FE" (picket fence) rises from the road and "FB" (sawhorse) drops in from above, both low
    to jump; "FN" (no-entry panel) rises and "FB2" (brick wall) swings up from the road, both tall to leave."""
    w = SIZES["car_width"]
    base = Mesh()
    part = Mesh()
    rotation = None
    if kind == "rise_low":      # FE: a picket fence rises; jump it
        picket_fence(part, w, 1.0)
        col = box_collider((0, 0.5, 0), (w, 1.0, 0.4))
        start = (0, -1.2, 0)
        base.box((0, 0.02, 0), (w, 0.04, 0.6), DARK)
    elif kind == "drop_low":    # FB: a sawhorse drops in; jump it
        sawhorse(part, w, 1.0)
        col = box_collider((0, 0.5, 0), (w, 1.0, 0.4))
        start = (0, 9.0, 0)
        for k in range(4):      # its shadow-spot of chevrons on the road
            base.box((-0.9 + 0.6 * k, 0.02, 0), (0.3, 0.02, 0.5), YELLOW)
    elif kind == "rise_high":   # FN: a no-entry panel rises; change lane
        no_entry_panel(part, w, 4.0)
        col = box_collider((0, 2.0, 0), (w, 4.0, 0.5))
        start = (0, -4.2, 0)
        base.box((0, 0.02, 0), (w, 0.04, 0.7), DARK)
    elif kind == "swing_high":  # FB2: a brick wall swings up from lying flat on the road; change lane
        brick_panel(part, w, 4.0)
        col = box_collider((0, 2.0, 0), (w, 4.0, 0.5))
        start = (0, 0, 0)
        rotation = (-90, 0, 0)
        base.box((0, 0.02, 0.3), (w + 0.2, 0.04, 0.3), DARK)
    elif kind == "drop":        # DropB: a toy block drops into the lane, change lane
        part.box((0, 1.5, 0), (w, 3.0, 2.6), RED, top=YELLOW)
        for s in (-1, 1):
            part.ball((s * 0.7, 3.2, 0), 0.35, YELLOW, rings=2, segs=6)
        col = box_collider((0, 1.5, 0), (w, 3.0, 2.6))
        start = (0, 9.0, 0)
        base.prism((0, 0.01, 0), 1.6, 0.02, "#4B5260", n=8)
    else:                       # FL, FR: a low gate swings in from the lane's side; jump it
        hinge_x = -w / 2 if kind == "swing_left" else w / 2
        striped_board(part, 0 if hinge_x < 0 else -w, w if hinge_x < 0 else 0, 0.1, 1.0, 0, 0.25, GREEN, WHITE, 4)
        col = box_collider((w / 2 if hinge_x < 0 else -w / 2, 0.5, 0), (w, 1.0, 0.35))
        base.box((hinge_x, 0.6, 0), (0.3, 1.2, 0.3), DARK)
        start = (hinge_x, 0, 0)
    moving = node("Gate", position=start, rotation=rotation, mesh=part, colliders=[col])
    return node(name, mesh=base, rigidbody=dict(KINEMATIC), children=[moving],
                animator={"controller": "ArtResources/Animators/" + controller})


# ---------------------------------------------------------------- pickups

def letter_mesh(ch, color, size=0.16, depth=0.2, y0=0.0):
    m = Mesh()
    for c, r in font5.cells(ch):
        m.box(((c - 2) * size, y0 + (2 - r) * size, 0), (size, size, depth), color, top=shade(color, 1.2))
    return m


def pickup(name, mesh, children=None):
    return node(name, mesh=mesh, children=children)


def make_coin(name="Coin", r=0.5, color=GOLD, star=False):
    m = Mesh()
    m.prism((0, 0, 0), r, 0.14, shade(color, 0.9), n=12, axis='z', top=color)
    m.prism((0, 0, 0), r * 0.7, 0.18, shade(color, 1.15), n=12, axis='z', top=shade(color, 1.2))
    if star:
        star_mesh(m, (0, 0, 0.1), r * 0.55, 0.06, RED)
    return pickup(name, m)


def star_mesh(m, c, r, depth, color, axis_z=True):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.pi / 2 + i * math.pi / 5
        pts.append((c[0] + rr * math.cos(a), c[1] + rr * math.sin(a)))
    front, back = c[2] + depth / 2, c[2] - depth / 2
    centre = (c[0], c[1], c[2])
    for i in range(10):
        j = (i + 1) % 10
        a, b = pts[i], pts[j]
        m.face([(c[0], c[1], front), (a[0], a[1], front), (b[0], b[1], front)], color, ('dir', (0, 0, 1)))
        m.face([(c[0], c[1], back), (a[0], a[1], back), (b[0], b[1], back)], shade(color, 0.8), ('dir', (0, 0, -1)))
        m.face([(a[0], a[1], back), (b[0], b[1], back), (b[0], b[1], front), (a[0], a[1], front)], shade(color, 0.9), centre)


def make_star():
    m = Mesh()
    star_mesh(m, (0, 0, 0), 0.8, 0.3, YELLOW)
    return pickup("STAR", m)


def make_magnet():
    m = Mesh()
    m.box((0, -0.35, 0), (1.0, 0.3, 0.3), RED)
    for s in (-1, 1):
        m.box((s * 0.35, 0.05, 0), (0.3, 0.6, 0.3), RED)
        m.box((s * 0.35, 0.45, 0), (0.3, 0.22, 0.3), SILVER)
    return pickup("Magnet", m)


def make_jetpack_pickup(name="Item", scale=1.0):
    m = Mesh()
    for s in (-1, 1):
        m.prism((s * 0.25 * scale, 0, 0), 0.22 * scale, 0.8 * scale, ORANGE, n=8)
        m.prism((s * 0.25 * scale, 0.55 * scale, 0), 0.22 * scale, 0.3 * scale, RED, n=8, radius_top=0)
        m.prism((s * 0.25 * scale, -0.48 * scale, 0), 0.12 * scale, 0.16 * scale, DARK, n=6)
    m.box((0, 0, -0.05 * scale), (0.3 * scale, 0.5 * scale, 0.3 * scale), SILVER)
    return m


def make_shoes():
    m = Mesh()
    m.box((0, -0.25, 0.1), (0.45, 0.12, 1.0), WHITE)
    m.box((0, 0.0, -0.05), (0.45, 0.4, 0.7), GREEN, top=shade(GREEN, 1.2))
    m.box((0, -0.05, 0.4), (0.45, 0.3, 0.35), GREEN)
    m.face([(0.23, 0.1, -0.3), (0.23, 0.5, -0.6), (0.23, 0.0, -0.7)], WHITE, ('dir', (1, 0, 0)))
    m.face([(-0.23, 0.1, -0.3), (-0.23, 0.5, -0.6), (-0.23, 0.0, -0.7)], WHITE, ('dir', (-1, 0, 0)))
    return pickup("Shoes", m)


def sack(m, color, y=0.0, s=1.0):
    m.ball((0, y, 0), 0.55 * s, color, rings=4, segs=8, squash=(1, 0.9, 1))
    m.prism((0, y + 0.55 * s, 0), 0.2 * s, 0.25 * s, shade(color, 0.8), n=6)
    m.ball((0, y + 0.75 * s, 0), 0.2 * s, color, rings=2, segs=6)


def make_goldpocket():
    m = Mesh()
    sack(m, "#B5793B")
    m.prism((0, 0, 0.5), 0.25, 0.06, GOLD, n=10, axis='z')
    return pickup("GoldPocket", m)


def make_cash():
    m = Mesh()
    m.ball((0, 0.25, 0), 0.32, "#E3B778", rings=3, segs=6)
    m.ball((0, -0.25, 0), 0.35, "#D9A866", rings=3, segs=6)
    return pickup("CashItem", m)


def make_randombox():
    m = Mesh()
    m.box((0, 0, 0), (0.9, 0.9, 0.9), PURPLE, top=shade(PURPLE, 1.2))
    m.box((0, 0, 0), (0.2, 0.92, 0.92), YELLOW)
    m.box((0, 0, 0), (0.92, 0.92, 0.2), YELLOW)
    q = letter_mesh("?", WHITE, size=0.1, depth=0.05)
    return pickup("RandomBox", m, children=[node("Mark", position=(0, 0.05, 0.47), mesh=q)])


def make_spring():
    m = Mesh()
    for k in range(5):
        m.prism((0, -0.5 + k * 0.22, 0), 0.35, 0.08, SILVER, n=8)
        m.box((0.0, -0.4 + k * 0.22, 0.3), (0.08, 0.22, 0.08), SILVER)
    m.prism((0, 0.7, 0), 0.45, 0.16, RED, n=8, top=shade(RED, 1.2))
    m.prism((0, -0.62, 0), 0.45, 0.1, DARK, n=8)
    return pickup("Spring", m)


def make_weekly():
    m = Mesh()
    m.ball((0, 0, 0.1), 0.45, SKY, rings=3, segs=8, squash=(0.5, 0.8, 1.2))
    m.face([(0, 0, -0.4), (0, 0.4, -0.8), (0, -0.4, -0.8)], BLUE, ('dir', (1, 0, 0)))
    m.face([(0, 0, -0.4), (0, 0.4, -0.8), (0, -0.4, -0.8)], BLUE, ('dir', (-1, 0, 0)))
    m.ball((0.18, 0.12, 0.45), 0.06, DARK, rings=2, segs=4)
    m.ball((-0.18, 0.12, 0.45), 0.06, DARK, rings=2, segs=4)
    return pickup("WeeklyItem", m)


def make_double():
    m = Mesh()
    m.prism((0, 0, 0), 0.7, 0.14, "#FF6B6B", n=12, axis='z', top=YELLOW)
    x = letter_mesh("x", RED, size=0.1, depth=0.06)
    two = letter_mesh("2", RED, size=0.14, depth=0.06)
    return pickup("DoubleScore", m, children=[node("x", position=(-0.28, -0.05, 0.1), mesh=x),
                                              node("2", position=(0.22, 0.0, 0.1), mesh=two)])


def make_catbox():
    m = Mesh()
    m.box((0, 0, 0), (1.0, 0.8, 1.0), "#C89B63", top="#B58A55")
    m.box((0, 0.41, 0), (1.02, 0.02, 0.15), "#E0C28F")
    for s in (-1, 1):
        m.prism((s * 0.3, 0.55, 0.1), 0.18, 0.3, "#C89B63", n=3, radius_top=0, phase=0.25)
    return pickup("CatBox", m)


def make_alphabet():
    children = []
    colors = [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE, PINK]
    for i, ch in enumerate("ABCDEFGHIJKLMNOPQRSTUVWXYZ"):
        children.append(node("Alphabet_" + ch, mesh=letter_mesh(ch, colors[i % len(colors)], size=0.2, depth=0.25),
                             active=False))
    ring = Mesh()
    ring.prism((0, 0, -0.2), 0.75, 0.06, "#FFFFFF", n=12, axis='z', top="#FFF3B0")
    return pickup("Alphabet", ring, children=children)


def make_coinset():
    # An invisible layout: a zigzag of coin spots through one lane.
    kids = [node("Coin_%d" % k, position=(0.8 if k % 2 else -0.8, 1.0, -1.5 * k)) for k in range(8)]
    return node("CoinSet", children=kids)


def make_gold_attachment():
    m = Mesh()
    sack(m, GOLD, y=0.0, s=0.8)
    return node("GoldForAttachment", mesh=m)


def make_jetpack_attachment():
    m = make_jetpack_pickup(scale=1.1)
    flame = Mesh()
    for s in (-1, 1):
        flame.prism((s * 0.275, -0.75, 0), 0.16, 0.5, "#FFB020", n=6, radius_top=0.02, top=YELLOW)
    return node("JetpackForAttachment", mesh=m, children=[node("Flame", mesh=flame, rotation=(180, 0, 0),
                                                                position=(0, -1.5, 0))])


# ---------------------------------------------------------------- effects

def sparkle_ring(color, n=8, r=0.8, size=0.18, y=0.0):
    m = Mesh()
    for k in range(n):
        a = 2 * math.pi * k / n
        m.prism((r * math.cos(a), y + r * math.sin(a), 0), size, size * 2, color, n=4, radius_top=0)
    return m


def puffs(color, n=6, r=0.9, size=0.45, y=0.3):
    m = Mesh()
    for k in range(n):
        a = 2 * math.pi * k / n
        m.ball((r * math.cos(a), y + 0.15 * (k % 2), r * math.sin(a)), size, shade(color, 0.9 + 0.05 * (k % 3)), rings=3, segs=6)
    return m


def effect(name, body):
    return node(name, children=[node("Body", mesh=body)], animator={"controller": "ArtResources/Animators/FX_Pulse"})


def make_effects():
    out = {}
    out["FX_coin_gain"] = effect("FX_coin_gain", sparkle_ring(GOLD))
    out["FX_Item_Gain"] = effect("FX_Item_Gain", sparkle_ring(SKY, n=10, r=1.0))
    bubble = Mesh()
    bubble.ball((0, 1.0, 0), 1.3, "#8FD3FF66", rings=5, segs=10)
    out["SplashEffect"] = effect("SplashEffect", bubble)
    wings = Mesh()
    for s in (-1, 1):
        for k in range(3):
            wings.face([(s * 0.2, 1.2, -0.3), (s * (0.9 + 0.3 * k), 1.8 - 0.35 * k, -0.4), (s * (0.7 + 0.3 * k), 1.1 - 0.3 * k, -0.4)],
                       WHITE if k % 2 == 0 else "#E6F2FF", ('dir', (0, 0, -1)))
    out["angelwing"] = effect("angelwing", wings)
    out["FX_Smoke_smash"] = effect("FX_Smoke_smash", puffs("#E6E6E6"))
    boom = puffs("#9DA3AE", n=8, r=1.4, size=0.8, y=0.8)
    boom.extend(puffs(ORANGE, n=5, r=0.6, size=0.6, y=0.9))
    out["FX_Smoke_explosion"] = effect("FX_Smoke_explosion", boom)
    mag = Mesh()
    for k in range(6):
        a = 2 * math.pi * k / 6
        mag.box((1.0 * math.cos(a), 0.8, 1.0 * math.sin(a)), (0.2, 0.2, 0.2), RED if k % 2 else BLUE)
    out["FX_Magnet"] = effect("FX_Magnet", mag)
    shards = Mesh()
    for k in range(7):
        a = 2 * math.pi * k / 7
        shards.box((0.9 * math.cos(a), 0.5 + 0.2 * (k % 3), 0.9 * math.sin(a)), (0.35, 0.05, 0.3), "#C89B63")
    out["Fx_Box"] = effect("Fx_Box", shards)
    sparks = Mesh()
    for k in range(6):
        sparks.prism(((k % 3 - 1) * 0.3, 0.1 + 0.05 * k, -0.4 * k), 0.08, 0.2, YELLOW if k % 2 else ORANGE, n=4, radius_top=0)
    out["FX_Bike_Sliding"] = effect("FX_Bike_Sliding", sparks)
    burst = Mesh()
    for k in range(10):
        a = 2 * math.pi * k / 10
        burst.prism((1.2 * math.cos(a), 1.0 + 1.2 * math.sin(a), 0), 0.25, 0.06, GOLD, n=8, axis='z')
    out["FX_GoldPocket_Coin_Explosion"] = effect("FX_GoldPocket_Coin_Explosion", burst)
    return out


# ---------------------------------------------------------------- animator controllers

def clip(name, length, tracks=None, events=None):
    c = {"name": name, "length": length}
    if tracks:
        c["tracks"] = tracks
    if events:
        c["events"] = events
    return c


def state(name, clip_name, loop=False, transitions=None, speed=None):
    s = {"name": name, "clip": clip_name}
    if loop:
        s["loop"] = True
    if speed is not None:
        s["speed"] = speed
    if transitions:
        s["transitions"] = transitions
    return s


def pos_track(node_name, keys):
    return {"node": node_name, "position": [[round(x, 4) for x in k] for k in keys]}


def rot_track(node_name, keys):
    return {"node": node_name, "rotation": [[round(x, 4) for x in k] for k in keys]}


def scale_track(node_name, keys):
    return {"node": node_name, "scale": [[round(x, 4) for x in k] for k in keys]}


def controllers():
    ctl = {}
    # Trackside fences: "Idle" holds the start pose; the trigger state brings the part in and stays.
    def fence(name, trigger, start, end, rotate=None, length=0.5, axis=1):
        def turned(deg):
            e = [0, 0, 0]
            e[axis] = deg
            return e
        if rotate is None:
            idle = clip("idle", 1.0, [pos_track("Gate", [[0] + list(start)])])
            go = clip("trigger", length, [pos_track("Gate", [[0] + list(start), [length] + list(end)])])
        else:
            idle = clip("idle", 1.0, [rot_track("Gate", [[0] + turned(rotate[0])])])
            go = clip("trigger", length, [rot_track("Gate", [[0] + turned(rotate[0]), [length * 0.8] + turned(rotate[1] - 8 * (1 if rotate[1] >= rotate[0] else -1)), [length] + turned(rotate[1])])])
        return {"name": name, "clips": [idle, go], "defaultState": "Idle",
                "states": [state("Idle", "idle", loop=True), state(trigger, "trigger")]}
    w = SIZES["car_width"]
    ctl["Fence_FE"] = fence("Fence_FE", "TriggerAt1_5_FE", (0, -1.2, 0), (0, 0, 0))
    ctl["Fence_FB"] = fence("Fence_FB", "TriggerAt1_5_B", (0, 9.0, 0), (0, 0, 0))
    ctl["Fence_FN"] = fence("Fence_FN", "TriggerAt2_0_FN", (0, -4.2, 0), (0, 0, 0), length=0.6)
    ctl["Fence_FB2"] = fence("Fence_FB2", "TriggerAt2_0_B2", None, None, rotate=(-90, 0), length=0.6, axis=0)
    ctl["Fence_DropB"] = fence("Fence_DropB", "TriggerAt2_0_D", (0, 9.0, 0), (0, 0, 0), length=0.7)
    ctl["Fence_FL"] = fence("Fence_FL", "TriggerAt1_5_L", None, None, rotate=(-90, 0), length=0.5)
    ctl["Fence_FR"] = fence("Fence_FR", "TriggerAt1_5_R", None, None, rotate=(90, 0), length=0.5)
    # Signs: stand at the lane's edge, fall across it. The fall calls PlayEffect at its end.
    ctl["Sign"] = {
        "name": "Sign",
        "clips": [
            clip("idle_right", 1.0, [rot_track("Board", [[0, 0, 0, 0]]), pos_track("Board", [[0, 1.5, 0, 0]])]),
            clip("idle_left", 1.0, [rot_track("Board", [[0, 0, 0, 0]]), pos_track("Board", [[0, -1.5, 0, 0]])]),
            clip("down_right", 0.6, [rot_track("Board", [[0, 0, 0, 0], [0.45, 0, 0, 80], [0.6, 0, 0, 72]]),
                                     pos_track("Board", [[0, 1.5, 0, 0], [0.6, 1.5, 0.0, 0]])],
                 events=[{"time": 1.0, "function": "PlayEffect"}]),
            clip("down_left", 0.6, [rot_track("Board", [[0, 0, 0, 0], [0.45, 0, 0, -80], [0.6, 0, 0, -72]]),
                                    pos_track("Board", [[0, -1.5, 0, 0], [0.6, -1.5, 0.0, 0]])],
                 events=[{"time": 1.0, "function": "PlayEffect"}]),
        ],
        "defaultState": "Idle_Right",
        "states": [state("Idle_Right", "idle_right", loop=True), state("Idle_Left", "idle_left", loop=True),
                   state("Down_Right", "down_right"), state("Down_Left", "down_left")],
    }
    ctl["Sewer"] = {
        "name": "Sewer",
        "clips": [clip("idle", 1.0, [pos_track("Pipe", [[0, 0, -1.1, 0]])]),
                  clip("up", 0.4, [pos_track("Pipe", [[0, 0, -1.1, 0], [0.3, 0, 0.1, 0], [0.4, 0, 0, 0]])],
                       events=[{"time": 0.75, "function": "PlayEffect"}])],
        "defaultState": "Idle",
        "states": [state("Idle", "idle", loop=True), state("Up", "up")],
    }
    spin = [rot_track("Propeller", [[0, 0, 0, 0], [0.05, 0, 0, 120], [0.1, 0, 0, 240], [0.15, 0, 0, 360]])]
    ctl["Airplane"] = {
        "name": "Airplane",
        "clips": [clip("run", 0.15, spin),
                  clip("up", 0.15, spin + [rot_track("Airplane_Body", [[0, -10, 0, 0]])]),
                  clip("down", 0.15, spin + [rot_track("Airplane_Body", [[0, 10, 0, 0]])])],
        "defaultState": "Run",
        "states": [state("Run", "run", loop=True), state("Up", "up", loop=True), state("Down", "down", loop=True)],
    }
    blink = lambda n: [scale_track(n, [[0, 1, 1, 1], [0.25, 1, 1, 1], [0.26, 0.01, 0.01, 0.01], [0.5, 0.01, 0.01, 0.01]])]
    ctl["BusHead"] = {
        "name": "BusHead",
        "clips": [clip("idle", 1.0, [scale_track("Signal_Left", [[0, 0.01, 0.01, 0.01]]), scale_track("Signal_Right", [[0, 0.01, 0.01, 0.01]])]),
                  clip("left", 0.5, blink("Signal_Left") + [scale_track("Signal_Right", [[0, 0.01, 0.01, 0.01]])]),
                  clip("right", 0.5, blink("Signal_Right") + [scale_track("Signal_Left", [[0, 0.01, 0.01, 0.01]])])],
        "defaultState": "Idle",
        "states": [state("Idle", "idle", loop=True), state("leftsignal", "left", loop=True), state("rightsignal", "right", loop=True)],
    }
    def swipe(dx, dy):
        # The hand slides 1.5 along the swipe in 0.6 s, then waits and starts over. Its scale is keyed too: a
        # channel without keys keeps what "Hidden" left, and the hand would stay shrunk to nothing.
        return [pos_track("Hand", [[0, 0, 0, 0], [0.6, 1.5 * dx, 1.5 * dy, 0], [1.0, 1.5 * dx, 1.5 * dy, 0]]),
                scale_track("Hand", [[0, 1, 1, 1]]),
                pos_track("Trail", [[0, 0, 0, 0], [0.7, 1.2 * dx, 1.2 * dy, 0], [1.0, 1.2 * dx, 1.2 * dy, 0]]),
                scale_track("Trail", [[0, 0.2, 0.2, 0.2], [0.6, 1, 1, 1], [1.0, 0.2, 0.2, 0.2]])]
    ctl["TutorialPointer"] = {
        "name": "TutorialPointer",
        "clips": [clip("hidden", 1.0, [scale_track("Hand", [[0, 0.001, 0.001, 0.001]]), scale_track("Trail", [[0, 0.001, 0.001, 0.001]])]),
                  clip("left", 1.0, swipe(-1, 0)), clip("right", 1.0, swipe(1, 0)),
                  clip("up", 1.0, swipe(0, 1)), clip("down", 1.0, swipe(0, -1))],
        "defaultState": "Hidden",
        "states": [state("Hidden", "hidden", loop=True), state("Swipe_Left_New", "left", loop=True),
                   state("Swipe_Right_New", "right", loop=True), state("Swipe_Up_New", "up", loop=True),
                   state("Swipe_Down_New", "down", loop=True)],
    }
    ctl["FX_Pulse"] = {
        "name": "FX_Pulse",
        "clips": [clip("pulse", 0.6, [scale_track("Body", [[0, 0.6, 0.6, 0.6], [0.2, 1.15, 1.15, 1.15], [0.6, 1.0, 1.0, 1.0]]),
                                     rot_track("Body", [[0, 0, 0, 0], [0.3, 0, 90, 0], [0.6, 0, 180, 0]])])],
        "defaultState": "Play",
        "states": [state("Play", "pulse", loop=True)],
    }
    return ctl


# ---------------------------------------------------------------- item models (the box reward display)

def item_models():
    """One model per ITEM row, "ArtResources/Prefabs/Item/<ITEM_PREDEFINED_ID name>",
    built from the pickup shapes so an item looks the same in a box as on the track."""
    def mesh_of(n):
        """A model's mesh with its children's meshes moved in (the badge letters, the box's mark)."""
        m = Mesh.from_json(n["mesh"])
        for c in n.get("children", []):
            if "mesh" in c:
                m.extend(Mesh.from_json(c["mesh"]).moved(tuple(c.get("position", (0, 0, 0)))))
        return m

    def with_star(m):
        m = Mesh.from_json(m)
        star_mesh(m, (0.45, 0.45, 0.3), 0.25, 0.1, YELLOW)
        return m

    def clock(color):
        m = Mesh()
        m.prism((0, 0, 0), 0.6, 0.2, color, n=12, axis='z', top=WHITE)
        m.box((0, 0.18, 0.12), (0.06, 0.36, 0.04), DARK)
        m.box((0.12, 0, 0.12), (0.26, 0.06, 0.04), DARK)
        m.box((0, 0.68, 0), (0.2, 0.16, 0.2), color)
        return m

    def hourglass():
        m = Mesh()
        m.prism((0, 0.3, 0), 0.4, 0.5, SKY, n=6, radius_top=0.05)
        m.prism((0, -0.3, 0), 0.05, 0.5, SKY, n=6, radius_top=0.4)
        m.box((0, 0.6, 0), (0.9, 0.1, 0.9), WOOD)
        m.box((0, -0.6, 0), (0.9, 0.1, 0.9), WOOD)
        return m

    def ticket():
        m = Mesh()
        m.box((0, 0, 0), (1.2, 0.7, 0.08), ORANGE, top=YELLOW)
        m.box((0, 0, 0.05), (0.8, 0.4, 0.02), WHITE)
        return m

    def peanut_bowl():
        # The keys a player holds: a little bowl heaped with peanuts (the track's pickup is one peanut).
        m = Mesh()
        m.prism((0, -0.3, 0), 0.6, 0.3, BLUE, n=10, radius_top=0.75, top=shade(BLUE, 1.2))
        for k, (x, z) in enumerate([(-0.25, 0.05), (0.25, 0.05), (0.0, -0.2), (0.0, 0.25)]):
            m.ball((x, 0.0 + 0.08 * (k % 2), z), 0.2, "#E3B778", rings=3, segs=6, squash=(1.3, 0.8, 0.9))
        return m

    def coin_stack():
        # Every coin counts twice: two coins standing side by side under a "x2".
        m = Mesh()
        for x in (-0.3, 0.3):
            m.extend(Mesh.from_json(mesh_of(make_coin(r=0.45))).moved((x, -0.15, 0)))
        m.extend(letter_mesh("x", RED, size=0.08, depth=0.05).moved((-0.2, 0.55, 0.1)))
        m.extend(letter_mesh("2", RED, size=0.1, depth=0.05).moved((0.2, 0.58, 0.1)))
        return m

    def trophy():
        # The run's score multiplier doubled at the start: a gold cup with "x2" on it.
        m = Mesh()
        m.prism((0, 0.2, 0), 0.45, 0.6, GOLD, n=10, radius_top=0.55, top=shade(GOLD, 0.8))
        m.prism((0, -0.2, 0), 0.1, 0.3, GOLD, n=6)
        m.box((0, -0.42, 0), (0.6, 0.14, 0.4), BROWN)
        for sx in (-1, 1):
            m.box((sx * 0.58, 0.25, 0), (0.1, 0.35, 0.1), GOLD)
        m.extend(letter_mesh("x", RED, size=0.06, depth=0.04).moved((-0.13, 0.2, 0.5)))
        m.extend(letter_mesh("2", RED, size=0.07, depth=0.04).moved((0.15, 0.2, 0.5)))
        return m

    def rosette():
        # One more score multiplier level: a blue ribbon rosette with a star.
        m = Mesh()
        m.prism((0, 0.15, 0), 0.55, 0.1, BLUE, n=12, axis='z', top=shade(BLUE, 1.2))
        m.prism((0, 0.15, 0.06), 0.35, 0.12, YELLOW, n=12, axis='z')
        star_mesh(m, (0, 0.15, 0.14), 0.25, 0.05, RED)
        for sx in (-1, 1):
            m.face([(sx * 0.1, -0.2, 0), (sx * 0.35, -0.75, 0), (sx * 0.15, -0.65, 0)], BLUE, ('dir', (0, 0, 1)))
        return m

    def super_box():
        # The super box: bigger than the plain one, gold, with a crown of stars on its lid.
        m = Mesh()
        m.box((0, 0, 0), (1.15, 1.0, 1.15), GOLD, top=shade(GOLD, 1.2))
        m.box((0, 0.55, 0), (1.3, 0.16, 1.3), shade(GOLD, 0.85))
        m.box((0, 0, 0), (0.22, 1.02, 1.17), RED)
        m.box((0, 0, 0), (1.17, 1.02, 0.22), RED)
        for k in range(5):
            a = 2 * math.pi * k / 5
            star_mesh(m, (0.35 * math.cos(a), 0.85, 0.35 * math.sin(a)), 0.14, 0.05, YELLOW)
        return m

    def head_start():
        # The head start: the jetpack with its flames lit and a chequered start flag.
        m = make_jetpack_pickup(scale=1.1)
        for sx in (-1, 1):
            m.prism((sx * 0.275, -0.8, 0), 0.16, 0.5, "#FFB020", n=6, radius_top=0.02, top=YELLOW)
        m.prism((0.55, 0.4, 0), 0.03, 1.2, DARK, n=4)
        for i in range(3):
            for j in range(2):
                m.box((0.7 + 0.12 * i, 0.85 + 0.12 * j, 0), (0.12, 0.12, 0.03), DARK if (i + j) % 2 else WHITE)
        return m

    coin = make_coin()
    box = make_randombox()
    shapes = {
        "PEANUT": peanut_bowl(), "COIN": mesh_of(coin), "S_MULTIPLY_SCORE": rosette(),
        "T_USE_RIDE": ticket(), "T_RANDOM_BOX": mesh_of(box), "T_MEGA_HEAD_START": head_start(),
        "T_2X_OBTAIN_START": trophy(), "T_RIDE_TIME_BOOSTER": clock(GREEN), "T_RIDE_COOLTIME_REDUCER": hourglass(),
        "II_BOOSTER": make_jetpack_pickup(), "II_SHOES": mesh_of(make_shoes()), "II_VACUUM_CLEANER": mesh_of(make_magnet()),
        "II_CATBOX": mesh_of(make_catbox()), "II_2X_OBTAIN": mesh_of(make_double()),
        "WEEKLY_EVENT_ITEM": mesh_of(make_weekly()), "COIN_2X_OBTAIN": coin_stack(), "T_SUPER_RANDOM_BOX": super_box(),
    }
    for base in ("BOOSTER", "SHOES", "VACUUM_CLEANER", "CATBOX", "2X_OBTAIN"):
        shapes["U_" + base] = with_star(shapes["II_" + base])
    return {name: node(name, mesh=m) for name, m in shapes.items()}


# ---------------------------------------------------------------- tutorial pointer

def make_pointer():
    """The tutorial's pointing hand: a white glove with a finger, moved along
    the swipe it asks for. Hidden under "Hidden" between steps."""
    m = Mesh()
    m.ball((0, 0, 0), 0.5, WHITE, rings=4, segs=8, squash=(1, 0.8, 0.5))
    m.box((0, 0.6, 0), (0.22, 0.7, 0.22), WHITE)
    m.ball((0, 0.95, 0), 0.12, WHITE, rings=2, segs=6)
    m.box((0, -0.5, 0), (0.5, 0.3, 0.3), "#3C8DE0")
    trail = Mesh()
    for k in range(3):
        trail.ball((0, 0, 0), 0.18 - 0.04 * k, "#FFD93B", rings=2, segs=6)
    return node("TutorialPointer", children=[node("Hand", mesh=m), node("Trail", mesh=trail)],
                animator={"controller": "ArtResources/Animators/TutorialPointer", "unscaledTime": True})


# ---------------------------------------------------------------- far scenery

def make_far():
    """Backdrops that ride along with the player (the camera's far plane is at
    130, so they stand just inside it): hills, clouds and balloons. Each is one
    mesh on its root, modelled ahead of the player along +z."""
    rnd = Rand(4242)
    hills = Mesh()
    x = -160.0
    while x < 160.0:
        w = rnd.uniform(25, 45)
        h = rnd.uniform(12, 32)
        col = rnd.pick(["#8CCB5E", "#7BC95F", "#A3D977", "#6DB84F"])
        z = rnd.uniform(112, 122)
        hills.prism((x + w / 2, h / 2 - 2, z), w / 2, h, col, n=6, radius_top=w * 0.12, top=shade(col, 1.15))
        if rnd.next() < 0.4:
            hills.prism((x + w / 2, h + 1.5, z), w * 0.16, 3.0, WHITE, n=6, radius_top=0)
        x += w * 0.7
    clouds = Mesh()
    for k in range(9):
        cx, cy, cz = rnd.uniform(-140, 140), rnd.uniform(38, 55), rnd.uniform(100, 118)
        for j in range(3):
            clouds.ball((cx + (j - 1) * 5.5, cy + (2.0 if j == 1 else 0.0), cz), 4.5 + (j == 1) * 1.5, WHITE, rings=3, segs=7,
                        squash=(1.2, 0.8, 1.0))
    balloons = Mesh()
    for k in range(6):
        bx, by, bz = rnd.uniform(-90, 90), rnd.uniform(18, 32), rnd.uniform(90, 110)
        col = [RED, YELLOW, BLUE, PINK, GREEN, ORANGE][k]
        balloons.ball((bx, by, bz), 3.2, col, rings=4, segs=8, squash=(1, 1.2, 1))
        balloons.box((bx, by - 5.2, bz), (1.4, 1.0, 1.4), BROWN)
    return {"Far_Hills": node("Far_Hills", mesh=hills), "Far_Clouds": node("Far_Clouds", mesh=clouds),
            "Far_Balloons": node("Far_Balloons", mesh=balloons)}


# ---------------------------------------------------------------- main

def in_game_models():
    out = {}
    def add(n):
        out[n["name"]] = n
    add(make_hurdle())
    add(make_barrier("SlideObstacle", SIZES["barrier_bottom"], SIZES["barrier_top"], ORANGE, WHITE))
    add(make_barrier("SlideObstacle2", SIZES["gantry_bottom"], SIZES["gantry_top"], BLUE, WHITE, gantry=True))
    add(make_fence3())
    add(make_slope())
    add(make_ground_trap())
    add(make_bench("LongBench", "#3FA7A0"))
    add(make_bench("LongBenchJumpCoin", "#F28C28"))
    add(make_wall())
    add(make_pillar())
    add(make_end_wall())
    add(make_bus("Bus.Old", YELLOW, "#2B2F38", cab=True))
    add(make_bus("BusHead", RED, WHITE, cab=True, signal=True))
    add(make_bus("Bus", RED, WHITE, cab=False))
    add(make_bus("BusStatic", GREEN, WHITE, cab=True, static=True))
    add(make_raft())
    up = make_airplane("Airplane_Up", YELLOW, BLUE, (-1.45, 0.8))
    drop = make_airplane("Airplane_Drop", RED, WHITE, (-0.8, 0.4))
    for plane in (up, drop):
        # the body pitches in "Up"/"Down": move the plane's mesh to a child so the root's colliders stay put
        body = node("Airplane_Body", mesh=plane.pop("mesh"), children=plane.pop("children"))
        plane["children"] = [body]
        add(plane)
    add(make_sign("SignL"))
    add(make_sign("SignR"))
    add(make_sewer("Sewer"))
    add(make_sewer("SewerUp"))
    add(make_fence_anim("FE", "Fence_FE", "rise_low"))
    add(make_fence_anim("FB", "Fence_FB", "drop_low"))
    add(make_fence_anim("FN", "Fence_FN", "rise_high"))
    add(make_fence_anim("FB2", "Fence_FB2", "swing_high"))
    add(make_fence_anim("DropB", "Fence_DropB", "drop"))
    add(make_fence_anim("FL", "Fence_FL", "swing_left"))
    add(make_fence_anim("FR", "Fence_FR", "swing_right"))
    # pickups
    add(make_coin())
    add(make_coin("BigCoin", r=0.8, color="#FFB000", star=True))
    add(make_coin("GoldPocket_Coin", r=0.45, color="#FFD54A"))
    add(make_magnet())
    add(pickup("Item", make_jetpack_pickup()))
    add(make_shoes())
    add(make_goldpocket())
    add(make_cash())
    add(make_randombox())
    add(make_spring())
    add(make_weekly())
    add(make_double())
    add(make_catbox())
    add(make_star())
    add(make_alphabet())
    add(make_coinset())
    add(make_gold_attachment())
    add(make_jetpack_attachment())
    return out


def main():
    track = ensure(os.path.join(PREFABS, "Track"))
    for name, length in PIECES.items():
        write_model(os.path.join(track, name + ".json"), track_piece(name, length))
    ingame = ensure(os.path.join(PREFABS, "InGame"))
    for name, root in in_game_models().items():
        write_model(os.path.join(ingame, name + ".json"), root)
    fx = ensure(os.path.join(PREFABS, "Effect"))
    for name, root in make_effects().items():
        write_model(os.path.join(fx, name + ".json"), root)
    items = ensure(os.path.join(PREFABS, "Item"))
    for name, root in item_models().items():
        write_model(os.path.join(items, name + ".json"), root)
    runner = ensure(os.path.join(PREFABS, "Runner"))
    write_model(os.path.join(runner, "TutorialPointer.json"), make_pointer())
    far = ensure(os.path.join(PREFABS, "Far"))
    for name, root in make_far().items():
        write_model(os.path.join(far, name + ".json"), root)
    anim = ensure(ANIMATORS)
    for name, c in controllers().items():
        write_json(os.path.join(anim, name + ".json"), c)


if __name__ == "__main__":
    main()
