"""The sprite generator's tools: SVG building, the registry of sprites, rasterising with
rsvg-convert, the border files of 9-slice frames, the contact sheets and the catalogue.

Every sprite is one SVG document written here (or kept by hand under hand/) and committed
beside its PNG, so a change to the look is a change to a script. Sizes are in reference
pixels of the 720x1280 screen: one sprite pixel is one UI unit, as the engine slices them.
"""
import base64
import math
import os
import shutil
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SVG_DIR = os.path.join(HERE, "svg")
HAND_DIR = os.path.join(HERE, "hand")
OUT_DIR = os.path.join(ROOT, "assets", "Sprite")
DOCS_DIR = os.path.join(ROOT, "docs")
SHEET_DIR = os.path.join(DOCS_DIR, "sprites")

sys.path.insert(0, os.path.join(ROOT, "tools", "gen"))
import palette as P  # noqa: E402,F401

FONT = "Noto Sans"


def num(v):
    """A number as SVG wants it: short, no trailing zeros."""
    if isinstance(v, int):
        return str(v)
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = num(v)
        out.append('%s="%s"' % (k, v))
    return (" " + " ".join(out)) if out else ""


def paint(fill=None, stroke=None, width=None, opacity=None, join="round", extra=None):
    """Fill and stroke attributes. A stroke is drawn under its fill (paint-order), so a
    stroke of width 2w shows an outline of w outside the shape, the house outline."""
    kw = {"fill": fill or "none"}
    if stroke:
        kw.update(stroke=stroke, stroke_width=width, stroke_linejoin=join, stroke_linecap="round",
                  paint_order="stroke")
    if opacity is not None:
        kw["opacity"] = opacity
    if extra:
        kw.update(extra)
    return kw


def rect(x, y, w, h, r=0, **p):
    r = min(r, w / 2, h / 2)
    return "<rect%s/>" % attrs(x=x, y=y, width=w, height=h, rx=r if r else None, **paint(**p))


def circle(cx, cy, r, **p):
    return "<circle%s/>" % attrs(cx=cx, cy=cy, r=r, **paint(**p))


def ellipse(cx, cy, rx, ry, **p):
    return "<ellipse%s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **paint(**p))


def poly(points, **p):
    return "<polygon%s/>" % attrs(points=" ".join("%s,%s" % (num(x), num(y)) for x, y in points), **paint(**p))


def polyline(points, **p):
    return "<polyline%s/>" % attrs(points=" ".join("%s,%s" % (num(x), num(y)) for x, y in points), **paint(**p))


def path(d, **p):
    return "<path%s/>" % attrs(d=d, **paint(**p))


def line(x1, y1, x2, y2, stroke, width):
    return "<line%s/>" % attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=width, stroke_linecap="round")


def text(x, y, s, size, fill, stroke=None, width=None, anchor="middle", weight="bold", spacing=None):
    """Numbers and signs only: words belong to the phrase tables, not to pictures."""
    kw = dict(x=x, y=y, font_family=FONT, font_size=size, font_weight=weight, text_anchor=anchor,
              letter_spacing=spacing)
    kw.update(paint(fill=fill, stroke=stroke, width=width))
    return "<text%s>%s</text>" % (attrs(**kw), s.replace("&", "&amp;").replace("<", "&lt;"))


def group(children, transform=None, opacity=None, clip=None):
    return "<g%s>%s</g>" % (attrs(transform=transform, opacity=opacity, clip_path=clip), "".join(children))


def rounded_path(points, r):
    """A closed polygon with its corners rounded by r (clamped to half of each side)."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        d.append(("M" if i == 0 else "L") + "%s %s" % (num(a[0]), num(a[1])))
        d.append("Q%s %s %s %s" % (num(p1[0]), num(p1[1]), num(b[0]), num(b[1])))
    return "".join(d) + "Z"


def star_points(cx, cy, r, inner=0.48, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(turn + i * 180.0 / n)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def ngon(cx, cy, r, n, turn=-90):
    return [(cx + r * math.cos(math.radians(turn + 360.0 * i / n)), cy + r * math.sin(math.radians(turn + 360.0 * i / n)))
            for i in range(n)]


def shade(hex_color, k):
    """The colour made lighter (k > 1) or darker (k < 1), the way the models' facets are."""
    h = hex_color.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    if k >= 1:
        rgb = [round(c + (255 - c) * (k - 1)) for c in rgb]
    else:
        rgb = [round(c * k) for c in rgb]
    return "#%02X%02X%02X" % tuple(max(0, min(255, c)) for c in rgb)


def mix(a, b, t):
    ha, hb = a.lstrip("#"), b.lstrip("#")
    ca = [int(ha[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(hb[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def document(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
            % (w, h, w, h, ("<defs>%s</defs>" % defs) if defs else "", body))


# ---------------------------------------------------------------- the registry

class Sprite:
    """One picture: its path under assets/Sprite (no extension), its size, its 9-slice
    border (left, bottom, right, top) when it is a frame, and where the screens use it."""

    def __init__(self, path, w, h, body, use, border=None, defs="", hand=False, sheet_scale=0.75, demo=None):
        self.path, self.w, self.h, self.body, self.use = path, w, h, body, use
        self.border, self.defs, self.hand, self.sheet_scale = border, defs, hand, sheet_scale
        # A frame is shown on its sheet stretched to this size too (reference pixels).
        self.demo = demo

    @property
    def folder(self):
        return os.path.dirname(self.path)

    @property
    def name(self):
        return os.path.basename(self.path)

    def svg(self):
        if self.hand:
            with open(os.path.join(HAND_DIR, self.path + ".svg"), encoding="utf-8") as f:
                return f.read()
        return document(self.w, self.h, self.body, self.defs)


REGISTRY = []


def add(sprite):
    if any(s.path == sprite.path for s in REGISTRY):
        raise SystemExit("sprite %s is made twice" % sprite.path)
    if sprite.border:
        l, b, r, t = sprite.border
        if l + r > sprite.w or b + t > sprite.h or min(sprite.border) < 0:
            raise SystemExit("the borders of %s do not fit its %dx%d picture" % (sprite.path, sprite.w, sprite.h))
    REGISTRY.append(sprite)
    return sprite


# ---------------------------------------------------------------- rasterising

def rsvg():
    tool = shutil.which("rsvg-convert")
    if not tool:
        raise SystemExit("rsvg-convert is missing: install the Debian package librsvg2-bin "
                         "(the generator's only tool; the build uses the committed PNG files)")
    return tool


def png_size(file):
    with open(file, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise SystemExit("%s is not a PNG file" % file)
    return struct.unpack(">II", head[16:24])


def write_if_changed(file, data):
    """Leaves a file untouched when its content is the same, so a rerun changes nothing."""
    mode = "wb" if isinstance(data, bytes) else "w"
    if os.path.exists(file):
        with open(file, "rb" if mode == "wb" else "r", **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
            if f.read() == data:
                return False
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, mode, **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
        f.write(data)
    return True


def rasterise(svg_file, png_file, w, h):
    os.makedirs(os.path.dirname(png_file), exist_ok=True)
    tmp = png_file + ".tmp"
    subprocess.run([rsvg(), "--format=png", "--width=%d" % w, "--height=%d" % h, "--output", tmp, svg_file],
                   check=True)
    got = png_size(tmp)
    if got != (w, h):
        os.remove(tmp)
        raise SystemExit("%s rasterised to %dx%d, not %dx%d" % (svg_file, got[0], got[1], w, h))
    with open(tmp, "rb") as f:
        data = f.read()
    os.remove(tmp)
    write_if_changed(png_file, data)


def border_json(border):
    l, b, r, t = border
    return '{"left": %s, "bottom": %s, "right": %s, "top": %s}\n' % (num(l), num(b), num(r), num(t))


def build(sprites):
    for s in sprites:
        svg_file = os.path.join(SVG_DIR, s.path + ".svg")
        if not s.hand:
            write_if_changed(svg_file, s.svg())
        else:
            svg_file = os.path.join(HAND_DIR, s.path + ".svg")
        png_file = os.path.join(OUT_DIR, s.path + ".png")
        rasterise(svg_file, png_file, s.w, s.h)
        sidecar = os.path.join(OUT_DIR, s.path + ".border.json")
        if s.border:
            write_if_changed(sidecar, border_json(s.border))
        elif os.path.exists(sidecar):
            os.remove(sidecar)


def check(sprites):
    """What differs between the committed files and what the scripts make (nothing rasterised:
    a source that matches and a PNG of the right size are taken as up to date)."""
    out = []
    for s in sprites:
        svg_file = os.path.join(HAND_DIR if s.hand else SVG_DIR, s.path + ".svg")
        png_file = os.path.join(OUT_DIR, s.path + ".png")
        sidecar = os.path.join(OUT_DIR, s.path + ".border.json")
        if not s.hand:
            if not os.path.exists(svg_file):
                out.append("%s: no SVG source" % s.path)
            else:
                with open(svg_file, encoding="utf-8") as f:
                    if f.read() != s.svg():
                        out.append("%s: the SVG source is not what the script writes" % s.path)
        if not os.path.exists(png_file):
            out.append("%s: no PNG" % s.path)
        elif png_size(png_file) != (s.w, s.h):
            out.append("%s: the PNG is not %dx%d" % (s.path, s.w, s.h))
        if s.border:
            want = border_json(s.border)
            if not os.path.exists(sidecar) or open(sidecar, encoding="utf-8").read() != want:
                out.append("%s: the border file is missing or differs" % s.path)
        elif os.path.exists(sidecar):
            out.append("%s: a border file for a sprite that is not a frame" % s.path)
    return out


def stale_files(sprites, folders):
    """PNG, border and SVG files in the generated folders that no sprite makes any more."""
    made = set()
    for s in sprites:
        made.add(os.path.join(OUT_DIR, s.path + ".png"))
        made.add(os.path.join(OUT_DIR, s.path + ".border.json"))
        made.add(os.path.join(SVG_DIR, s.path + ".svg"))
    out = []
    for folder in folders:
        for base in (OUT_DIR, SVG_DIR):
            d = os.path.join(base, folder)
            if not os.path.isdir(d):
                continue
            for name in os.listdir(d):
                f = os.path.join(d, name)
                if os.path.isfile(f) and f not in made:
                    out.append(f)
    return out


# ---------------------------------------------------------------- contact sheets

def data_uri(png_file):
    with open(png_file, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


def sliced_image(uri, s, x, y, w, h):
    """The nine pieces of a frame at (x, y, w, h) the way the engine draws a sliced image:
    corners at their size, edges and middle stretched (borders shrink evenly when they
    do not fit)."""
    l, b, r, t = s.border
    kx = min(1.0, w / (l + r)) if l + r > 0 else 1.0
    ky = min(1.0, h / (b + t)) if b + t > 0 else 1.0
    xs = [0, l * kx, w - r * kx, w]
    ys = [0, t * ky, h - b * ky, h]  # downward: top first
    us = [0, l, s.w - r, s.w]
    vs = [0, t, s.h - b, s.h]
    out = []
    for j in range(3):
        for i in range(3):
            dw, dh = xs[i + 1] - xs[i], ys[j + 1] - ys[j]
            sw, sh = us[i + 1] - us[i], vs[j + 1] - vs[j]
            if dw <= 0 or dh <= 0 or sw <= 0 or sh <= 0:
                continue
            # pieces overlap by a hair, so the sheet shows no antialiased seams between them
            dw += 0.6 if i < 2 else 0
            dh += 0.6 if j < 2 else 0
            out.append('<svg x="%s" y="%s" width="%s" height="%s" viewBox="%s %s %s %s" preserveAspectRatio="none">'
                       '<image width="%d" height="%d" xlink:href="%s"/></svg>'
                       % (num(x + xs[i]), num(y + ys[j]), num(dw), num(dh), num(us[i]), num(vs[j]), num(sw), num(sh),
                          s.w, s.h, uri))
    return "".join(out)


# The contact sheets' own greys (documentation, not game art).
SHEET_BACK, CHECK_A, CHECK_B = "#EEF1F6", "#B8C4D6", "#CBD5E3"


def checker(x, y, w, h):
    return ('<rect x="%s" y="%s" width="%s" height="%s" fill="url(#checker)"/>' % (num(x), num(y), num(w), num(h)))


def contact_sheet(folder, sprites, out_file, columns_width=1080):
    """All sprites of one folder at the size a 540x960 window shows them (0.75 of the
    reference), on a checker so their clear parts show, each named with its size; frames
    also stretched to a typical size."""
    scale = 0.75
    pad, label_h = 16, 30
    cells = []
    for s in sprites:
        sw, sh = s.w * scale, s.h * scale
        cw = sw
        if s.border and s.demo:
            cw = max(cw, sw + 16 + s.demo[0] * scale)
            sh = max(sh, s.demo[1] * scale)
        cells.append((s, max(cw, 7.2 * len("%s %dx%d" % (s.name, s.w, s.h)), 110), sh))
    # Shelf packing in rows.
    x, y, row_h, placed = pad, pad + 40, 0, []
    for s, cw, ch in cells:
        if x + cw > columns_width - pad and x > pad:
            x, y = pad, y + row_h + label_h + pad
            row_h = 0
        placed.append((s, x, y, cw, ch))
        x += cw + pad
        row_h = max(row_h, ch)
    height = int(y + row_h + label_h + pad)
    body = [rect(0, 0, columns_width, height, fill=SHEET_BACK),
            text(pad, 30, "Sprite/%s  (shown at 540x960 window scale)" % folder, 22, P.INK, anchor="start")]
    for s, x, y, cw, ch in placed:
        uri = data_uri(os.path.join(OUT_DIR, s.path + ".png"))
        sw, sh = s.w * scale, s.h * scale
        body.append(checker(x, y, sw, sh))
        body.append('<image x="%s" y="%s" width="%s" height="%s" xlink:href="%s"/>' % (num(x), num(y), num(sw), num(sh), uri))
        if s.border and s.demo:
            dx = x + sw + 16
            dw, dh = s.demo[0] * scale, s.demo[1] * scale
            body.append(checker(dx, y, dw, dh))
            body.append(group([sliced_image(uri, s, 0, 0, s.demo[0], s.demo[1])],
                              transform="translate(%s %s) scale(%s)" % (num(dx), num(y), num(scale))))
        label = "%s %dx%d" % (s.name, s.w, s.h)
        body.append(text(x, y + ch + 18, label, 13, P.INK, anchor="start", weight="normal"))
    defs = ('<pattern id="checker" width="24" height="24" patternUnits="userSpaceOnUse">'
            '<rect width="24" height="24" fill="%s"/><rect width="12" height="12" fill="%s"/>'
            '<rect x="12" y="12" width="12" height="12" fill="%s"/></pattern>' % (CHECK_A, CHECK_B, CHECK_B))
    svg = document(columns_width, height, "".join(body), defs)
    os.makedirs(os.path.dirname(out_file), exist_ok=True)
    tmp_svg = out_file + ".svg.tmp"
    with open(tmp_svg, "w", encoding="utf-8") as f:
        f.write(svg)
    try:
        rasterise(tmp_svg, out_file, columns_width, height)
    finally:
        os.remove(tmp_svg)


# ---------------------------------------------------------------- the catalogue

def catalogue(sprites, folders_doc):
    """The table of docs/sprites.md: every sprite with its size, border and use."""
    lines = []
    by_folder = {}
    for s in sprites:
        by_folder.setdefault(s.folder, []).append(s)
    for folder in sorted(by_folder, key=lambda f: (folders_doc.get(f, (99, ""))[0], f)):
        items = by_folder[folder]
        order, about = folders_doc.get(folder, (99, ""))
        lines.append("### Sprite/%s" % folder)
        lines.append("")
        if about:
            lines.append(about)
            lines.append("")
        lines.append("![Sprite/%s](sprites/%s.png)" % (folder, folder.replace("/", "_")))
        lines.append("")
        lines.append("| sprite | size | 9-slice border (l, b, r, t) | used by |")
        lines.append("|---|---|---|---|")
        for s in items:
            border = ", ".join(num(v) for v in s.border) if s.border else ""
            lines.append("| `%s` | %dx%d | %s | %s |" % (s.name, s.w, s.h, border, s.use))
        lines.append("")
    return "\n".join(lines)


def replace_between(file, start, end, content):
    with open(file, encoding="utf-8") as f:
        doc = f.read()
    a, b = doc.index(start) + len(start), doc.index(end)
    new = doc[:a] + "\n" + content + "\n" + doc[b:]
    write_if_changed(file, new)
