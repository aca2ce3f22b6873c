"""Flat-shaded low-poly meshes with vertex colours, written as model-file JSON.

Every face gets its own vertices, so the engine's computed normals come out
flat. Faces wind so that cross(b - a, c - a) points out of the solid, as the
engine expects; the builders pass the solid's centre and the winding is fixed
up from it, so callers never think about vertex order.
"""
import json
import math


def v_add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def v_sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def v_scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def v_cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def v_dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def rot_y(p, deg):
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    return (c * p[0] + s * p[2], p[1], -s * p[0] + c * p[2])


def rot_x(p, deg):
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    return (p[0], c * p[1] - s * p[2], s * p[1] + c * p[2])


def rot_z(p, deg):
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    return (c * p[0] - s * p[1], s * p[0] + c * p[1], p[2])


def hex_color(c):
    return c if isinstance(c, str) else "#%02X%02X%02X" % tuple(int(round(x * 255)) for x in c)


def shade(c, f):
    """A colour made lighter (f > 1) or darker (f < 1)."""
    c = c.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(x * f)))) for x in rgb)


class Mesh:
    def __init__(self):
        self.vertices = []
        self.colors = []
        self.triangles = []

    def face(self, pts, color, outward):
        """A convex planar polygon; `outward` is any point inside the solid
        (the face turns away from it) or a direction tuple given as ('dir', d)."""
        pts = [tuple(float(x) for x in p) for p in pts]
        n = v_cross(v_sub(pts[1], pts[0]), v_sub(pts[2], pts[0]))
        if len(pts) > 3 and abs(v_dot(n, n)) < 1e-12:
            n = v_cross(v_sub(pts[2], pts[0]), v_sub(pts[3], pts[0]))
        if isinstance(outward, tuple) and len(outward) == 2 and outward[0] == 'dir':
            d = outward[1]
        else:
            centre = v_scale(pts[0], 0.0)
            for p in pts:
                centre = v_add(centre, p)
            centre = v_scale(centre, 1.0 / len(pts))
            d = v_sub(centre, outward)
        if v_dot(n, d) < 0:
            pts = list(reversed(pts))
        base = len(self.vertices)
        col = hex_color(color)
        for p in pts:
            self.vertices.append(p)
            self.colors.append(col)
        for i in range(1, len(pts) - 1):
            self.triangles += [base, base + i, base + i + 1]

    def quad_up(self, x0, x1, z0, z1, y, color):
        """A horizontal rectangle facing up."""
        self.face([(x0, y, z0), (x1, y, z0), (x1, y, z1), (x0, y, z1)], color, ('dir', (0, 1, 0)))

    def box(self, center, size, color, top=None, sides=None, bottom=False, xf=None):
        """An axis-aligned box (optionally turned by `xf`, a point function)."""
        cx, cy, cz = center
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        c = [(cx + sx * hx, cy + sy * hy, cz + sz * hz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        # index: sx, sy, sz bits (x major)
        def P(ix, iy, iz):
            p = c[ix * 4 + iy * 2 + iz]
            return xf(p) if xf else p
        inside = xf(center) if xf else center
        top = top or color
        sides = sides or color
        faces = [
            ([P(0, 1, 0), P(1, 1, 0), P(1, 1, 1), P(0, 1, 1)], top),
            ([P(0, 0, 0), P(0, 1, 0), P(0, 1, 1), P(0, 0, 1)], shade(sides, 0.85)),
            ([P(1, 0, 0), P(1, 1, 0), P(1, 1, 1), P(1, 0, 1)], shade(sides, 0.85)),
            ([P(0, 0, 1), P(1, 0, 1), P(1, 1, 1), P(0, 1, 1)], sides),
            ([P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0)], shade(sides, 0.92)),
        ]
        if bottom:
            faces.append(([P(0, 0, 0), P(1, 0, 0), P(1, 0, 1), P(0, 0, 1)], shade(sides, 0.6)))
        for pts, col in faces:
            self.face(pts, col, inside)

    def prism(self, center, radius, height, color, n=8, axis='y', top=None, xf=None, radius_top=None, phase=0.0):
        """An n-sided prism (or frustum, or pyramid with radius_top 0) along an axis, centred."""
        rt = radius if radius_top is None else radius_top
        def place(a, r, h):
            ang = 2 * math.pi * (a + phase) / n
            u, w = r * math.cos(ang), r * math.sin(ang)
            if axis == 'y':
                p = (center[0] + u, center[1] + h, center[2] + w)
            elif axis == 'x':
                p = (center[0] + h, center[1] + u, center[2] + w)
            else:
                p = (center[0] + u, center[1] + w, center[2] + h)
            return xf(p) if xf else p
        inside = xf(center) if xf else center
        h = height / 2
        top = top or color
        for i in range(n):
            j = (i + 1) % n
            if rt > 1e-6:
                pts = [place(i, radius, -h), place(j, radius, -h), place(j, rt, h), place(i, rt, h)]
            else:
                pts = [place(i, radius, -h), place(j, radius, -h), place(i, 0, h)]
            self.face(pts, shade(color, 0.8 + 0.2 * abs(math.cos(2 * math.pi * (i + 0.5) / n))), inside)
        if rt > 1e-6:
            self.face([place(i, rt, h) for i in range(n)], top, inside)
        self.face([place(i, radius, -h) for i in range(n)], shade(color, 0.7), inside)

    def ball(self, center, radius, color, rings=4, segs=8, squash=(1, 1, 1)):
        """A low-poly sphere (faceted)."""
        def pt(i, j):
            th = math.pi * i / rings
            ph = 2 * math.pi * j / segs
            return (center[0] + squash[0] * radius * math.sin(th) * math.cos(ph),
                    center[1] + squash[1] * radius * math.cos(th),
                    center[2] + squash[2] * radius * math.sin(th) * math.sin(ph))
        for i in range(rings):
            for j in range(segs):
                a, b, c, d = pt(i, j), pt(i, j + 1), pt(i + 1, j + 1), pt(i + 1, j)
                f = 0.8 + 0.25 * math.cos(math.pi * (i + 0.5) / rings)
                if i == 0:
                    self.face([a, c, d], shade(color, f), center)
                elif i == rings - 1:
                    self.face([a, b, d], shade(color, f), center)
                else:
                    self.face([a, b, c, d], shade(color, f), center)

    @staticmethod
    def from_json(data):
        """A copy of a mesh (a Mesh or its JSON form) to add to."""
        if isinstance(data, Mesh):
            data = data.to_json()
        m = Mesh()
        m.vertices = [tuple(v) for v in data["vertices"]]
        m.colors = list(data["colors"])
        m.triangles = list(data["triangles"])
        return m

    def moved(self, offset):
        self.vertices = [v_add(v, offset) for v in self.vertices]
        return self

    def recolor(self, mapping):
        self.colors = [mapping.get(c, c) for c in self.colors]
        return self

    def extend(self, other):
        base = len(self.vertices)
        self.vertices += other.vertices
        self.colors += other.colors
        self.triangles += [t + base for t in other.triangles]

    def empty(self):
        return not self.triangles

    def to_json(self):
        return {
            "vertices": [[round(c, 4) for c in v] for v in self.vertices],
            "triangles": self.triangles,
            "colors": self.colors,
        }


def node(name, position=None, rotation=None, scale=None, mesh=None, colliders=None, rigidbody=None,
         animator=None, children=None, layer=None, active=None, tag=None):
    n = {"name": name}
    if position is not None and any(abs(c) > 0 for c in position):
        n["position"] = [round(c, 4) for c in position]
    if rotation is not None and any(abs(c) > 0 for c in rotation):
        n["rotation"] = [round(c, 4) for c in rotation]
    if scale is not None:
        n["scale"] = [round(c, 4) for c in scale]
    if active is not None:
        n["active"] = active
    if layer is not None:
        n["layer"] = layer
    if tag is not None:
        n["tag"] = tag
    if mesh is not None and not (isinstance(mesh, Mesh) and mesh.empty()):
        n["mesh"] = mesh.to_json() if isinstance(mesh, Mesh) else mesh
    if colliders:
        n["colliders"] = colliders
    if rigidbody is not None:
        n["rigidbody"] = rigidbody
    if animator is not None:
        n["animator"] = animator
    if children:
        n["children"] = children
    return n


def box_collider(center, size, trigger=False):
    c = {"kind": "box", "center": [round(x, 4) for x in center], "size": [round(x, 4) for x in size]}
    if trigger:
        c["trigger"] = True
    return c


def write_model(path, root):
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"version": 1, "root": root}, f, separators=(",", ":"))
        f.write("\n")


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
