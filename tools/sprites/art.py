"""Drawings of the game's things (coins, keys, power-ups, boxes...) as the models show them,
shared by the item icons, the store's packs and the HUD pieces that carry a coin or a key.

Each drawing is made around (0, 0) in a 128-unit box and placed with `at(cx, cy, k)`; its
outlines keep the icon outline width whatever k is, so a small coin in a pack has the same
ink as a large one."""
import math

from kit import P, rect, circle, ellipse, path, poly, group, text, shade, num, rounded_path, ngon, star_points
from style import INK

ICON_OW = 5          # the outline of icon art at its drawn size (the frames' 4, a touch heavier for small pictures)


class Pen:
    """Shapes in a drawing's own units, with outlines of ICON_OW at the drawn size."""

    def __init__(self, k):
        self.k = k
        self.sw = 2 * ICON_OW / k

    def out(self, fn, *args, **kw):
        return fn(*args, stroke=INK, width=self.sw, **kw)

    def ink(self, d, width):
        return path(d, stroke=INK, width=width)


def at(parts, cx, cy, k=1.0, rotate=0):
    t = "translate(%s %s)" % (num(cx), num(cy))
    if k != 1.0:
        t += " scale(%s)" % num(k)
    if rotate:
        t += " rotate(%s)" % num(rotate)
    return group(parts, transform=t)


def facets(points, centre, light, dark):
    return [poly([centre, points[i], points[(i + 1) % len(points)]], fill=light if i % 2 == 0 else dark)
            for i in range(len(points))]


# ---------------------------------------------------------------- currencies

def coin(k=1.0):
    """The twelve-sided gold coin of the run, with a star struck in it (radius 54)."""
    p = Pen(k)
    r = 54
    outer = ngon(0, 0, r, 12, turn=-75)
    inner = ngon(0, 0, r * 0.68, 12, turn=-75)
    out = [poly(outer, fill=P.GOLD_DARK, stroke=INK, width=p.sw)]
    out += facets(outer, (0, 0), P.GOLD, shade(P.GOLD, 0.9))
    out += [poly(inner, fill=shade(P.GOLD, 1.25))]
    out += facets(inner, (0, 0), shade(P.GOLD, 1.34), shade(P.GOLD, 1.12))
    out.append(poly(star_points(0, 0, r * 0.36, inner=0.45), fill=P.GOLD_DARK))
    return out


def coin_edge(k=1.0):
    """A coin seen from its edge, for stacks: a flat twelve-sided slab."""
    p = Pen(k)
    return [rect(-54, -12, 108, 24, 10, fill=P.GOLD_DARK, stroke=INK, width=p.sw),
            rect(-54, -12, 108, 11, 6, fill=P.GOLD),
            path("M-30 -12V12M0 -12V12M30 -12V12", stroke=shade(P.GOLD_DARK, 0.85), width=3)]


def key(k=1.0, color=None, light=None):
    """The key, the premium currency: a round bow with a hole, a shaft and two teeth."""
    p = Pen(k)
    color = color or P.KEY
    light = light or shade(color, 1.45)
    dark = shade(color, 0.8)
    sw = p.sw
    parts = [circle(-30, 0, 26, fill=color, stroke=INK, width=sw),
             rect(-8, -9, 64, 18, 6, fill=color, stroke=INK, width=sw),
             rect(30, 4, 11, 20, 3, fill=color, stroke=INK, width=sw),
             rect(46, 4, 10, 14, 3, fill=color, stroke=INK, width=sw),
             # ink-free fills over the joins, so the parts read as one piece of metal
             circle(-30, 0, 26, fill=color), rect(-10, -9, 66, 18, 6, fill=color),
             rect(30, 2, 11, 10, 0, fill=color), rect(46, 2, 10, 8, 0, fill=color),
             rect(-8, -1, 64, 10, 0, fill=dark),
             path("M-52 -6A22 22 0 0 1 -18 -22", stroke=light, width=6),
             circle(-32, 0, 9.5, fill=INK)]
    return parts


# ---------------------------------------------------------------- run power-ups

def jetpack(k=1.0, flame=1.0):
    """Two orange tanks with red noses on a silver pack, as the pickup; flames below."""
    p = Pen(k)
    out = []
    if flame:
        for s in (-1, 1):
            out.append(path("M%s 30Q%s %s %s %sQ%s %s %s 30Z" % (num(s * 26 - 12), num(s * 26 - 12), num(30 + 28 * flame),
                                                                 num(s * 26), num(34 + 40 * flame), num(s * 26 + 12),
                                                                 num(30 + 28 * flame), num(s * 26 + 12)),
                            fill=P.ORANGE, stroke=INK, width=p.sw))
            out.append(path("M%s 32Q%s %s %s %sQ%s %s %s 32Z" % (num(s * 26 - 6), num(s * 26 - 6), num(32 + 16 * flame),
                                                                 num(s * 26), num(36 + 24 * flame), num(s * 26 + 6),
                                                                 num(32 + 16 * flame), num(s * 26 + 6)),
                            fill=P.YELLOW))
    out.append(rect(-16, -30, 32, 52, 8, fill=P.SILVER, stroke=INK, width=p.sw))
    out.append(rect(-16, -30, 14, 52, 6, fill=shade(P.SILVER, 1.15)))
    for s in (-1, 1):
        cx = s * 26
        out.append(path(rounded_path([(cx - 17, -22), (cx, -52), (cx + 17, -22), (cx + 17, 30), (cx - 17, 30)], 6),
                        fill=P.ORANGE, stroke=INK, width=p.sw))
        out.append(path("M%s -22L%s -52L%s -22Z" % (num(cx - 17), num(cx), num(cx + 17)), fill=P.RED))
        out.append(path("M%s -22L%s -52L%s -22Z" % (num(cx - 17), num(cx), num(cx)), fill=shade(P.RED, 1.25)))
        out.append(rect(cx - 17, -22, 17, 52, 0, fill=shade(P.ORANGE, 1.2)))
        out.append(rect(cx - 17, 30, 34, 8, 3, fill=INK))
        out.append(path(rounded_path([(cx - 17, -22), (cx, -52), (cx + 17, -22), (cx + 17, 30), (cx - 17, 30)], 6),
                        stroke=INK, width=p.sw / 2))
    return out


def magnet(k=1.0):
    """The red U magnet with silver tips (the vacuum cleaner's pickup)."""
    p = Pen(k)
    d = "M-46 -40V4A46 46 0 0 0 46 4V-40H20V4A20 20 0 0 1 -20 4V-40Z"
    out = [path(d, fill=P.RED, stroke=INK, width=p.sw),
           path("M-46 -4V4A46 46 0 0 0 0 50V24A20 20 0 0 1 -20 4V-4Z", fill=shade(P.RED, 1.2)),
           rect(-46, -52, 26, 22, 3, fill=P.SILVER, stroke=INK, width=p.sw),
           rect(20, -52, 26, 22, 3, fill=P.SILVER, stroke=INK, width=p.sw),
           rect(-46, -52, 12, 22, 2, fill=shade(P.SILVER, 1.2)),
           rect(20, -52, 12, 22, 2, fill=shade(P.SILVER, 1.2))]
    return out


def shoes(k=1.0):
    """A green jump shoe with a white sole and a little white wing at the heel."""
    p = Pen(k)
    wing = "M-30 -8Q-62 -40 -58 -6Q-70 -22 -66 4Q-58 10 -32 8Z"
    upper = "M-36 10V-18Q-36 -32 -22 -32H2Q10 -32 12 -22L16 -6Q44 -2 54 8Q60 14 58 22H-36Z"
    out = [path(wing, fill=P.WHITE, stroke=INK, width=p.sw),
           path("M-58 -6Q-50 -8 -40 -2M-62 4Q-52 4 -40 6", stroke=P.SILVER, width=3),
           path(upper, fill=P.GREEN, stroke=INK, width=p.sw),
           path("M-36 -2V-18Q-36 -32 -22 -32H2Q10 -32 12 -22L14 -12Z", fill=shade(P.GREEN, 1.25)),
           rect(-42, 18, 104, 16, 8, fill=P.WHITE, stroke=INK, width=p.sw),
           path("M-4 -10L8 -12M0 0L14 -2", stroke=P.WHITE, width=5),
           circle(40, 10, 4, fill=P.WHITE)]
    return out


def catbox(k=1.0):
    """The cardboard box with cat ears that hides the runner."""
    p = Pen(k)
    box = P.CARDBOARD
    top = P.CARDBOARD_TAPE
    out = []
    for s in (-1, 1):
        out.append(poly([(s * 22, -30), (s * 42, -56), (s * 46, -24)], fill=box, stroke=INK, width=p.sw))
        out.append(poly([(s * 28, -30), (s * 41, -48), (s * 42, -28)], fill=P.PINK))
    out += [poly([(-52, -24), (8, -34), (52, -22), (-6, -12)], fill=top, stroke=INK, width=p.sw),
            poly([(-52, -24), (-6, -12), (-6, 50), (-52, 38)], fill=box, stroke=INK, width=p.sw),
            poly([(-6, -12), (52, -22), (52, 36), (-6, 50)], fill=shade(box, 0.85), stroke=INK, width=p.sw),
            poly([(-32, -16), (30, -27), (34, -25), (-28, -14)], fill=shade(box, 0.8)),
            poly([(-40, 4), (-18, 9), (-18, 14), (-40, 9)], fill=shade(box, 0.7)),
            path("M12 14Q20 22 28 14", stroke=INK, width=3.5), path("M34 10Q40 16 46 10", stroke=INK, width=3.5)]
    return out


def double_disc(k=1.0, face=None, rim=None, mark=None):
    """The double-score pickup: a disc with "x2" on it (radius 52)."""
    p = Pen(k)
    face = face or P.YELLOW
    rim = rim or P.DOUBLE_SCORE
    mark = mark or P.RED
    outer = ngon(0, 0, 52, 12, turn=-75)
    out = [poly(outer, fill=shade(rim, 0.85), stroke=INK, width=p.sw)]
    out += facets(outer, (0, 0), rim, shade(rim, 0.9))
    out.append(circle(0, 0, 38, fill=face))
    out.append(path("M-38 0A38 38 0 0 1 38 0Z", fill=shade(face, 1.3)))
    out.append(text(0, 17, "x2", 46, mark, stroke=INK, width=6, spacing=-2))
    return out


def fish(k=1.0):
    """The weekly hunt's fish: sky blue, a blue tail, a dark eye."""
    p = Pen(k)
    body = "M-30 0Q-10 -36 26 -30Q56 -24 58 0Q56 24 26 30Q-10 36 -30 0Z"
    tail = "M-26 0L-58 -30Q-64 0 -58 30Z"
    out = [path(tail, fill=P.BLUE, stroke=INK, width=p.sw),
           path(body, fill=P.SKY, stroke=INK, width=p.sw),
           path("M-30 0Q-10 -36 26 -30Q56 -24 58 0Z", fill=shade(P.SKY, 1.25)),
           path("M2 -28Q12 -46 30 -40Q30 -34 26 -30Z", fill=P.BLUE, stroke=INK, width=p.sw * 0.8),
           path("M4 -20Q0 0 4 20", stroke=shade(P.SKY, 0.75), width=4),
           circle(34, -6, 7.5, fill=P.WHITE, stroke=INK, width=3), circle(35.5, -6, 4, fill=INK)]
    return out


# ---------------------------------------------------------------- tickets and boxes

def ticket(k=1.0, color=None):
    """The ride ticket: an orange ticket with notched sides and a white wing on it."""
    p = Pen(k)
    color = color or P.ORANGE
    d = ("M-54 -34H54V-10A10 10 0 0 0 54 10V34H-54V10A10 10 0 0 0 -54 -10Z")
    out = [path(d, fill=color, stroke=INK, width=p.sw),
           path("M-54 -34H54V-10A10 10 0 0 0 44 -2H-44A10 10 0 0 0 -54 -10Z", fill=P.YELLOW),
           path("M30 -30V30", stroke=shade(color, 0.75), width=4, extra={"stroke-dasharray": "6 6"}),
           path("M-30 6Q-22 -20 8 -22Q-4 -14 -2 -8Q6 -12 14 -10Q2 -2 4 4Q12 2 16 6Q0 14 -30 6Z",
                fill=P.WHITE, stroke=INK, width=3.5)]
    return out


def gift_box(k=1.0, box=None, ribbon=None, mark="?", bow=False):
    """A box seen from above and in front, low-poly, with a ribbon cross and a mark."""
    p = Pen(k)
    box = box or P.PURPLE
    ribbon = ribbon or P.YELLOW
    out = []
    if bow:
        for s in (-1, 1):
            out.append(path("M0 -40Q%s -78 %s -52Q%s -38 0 -40Z" % (num(s * 40), num(s * 36), num(s * 20)),
                            fill=ribbon, stroke=INK, width=p.sw))
    top = [(-50, -30), (4, -42), (52, -28), (-2, -16)]
    left = [(-50, -30), (-2, -16), (-2, 50), (-50, 36)]
    right = [(-2, -16), (52, -28), (52, 34), (-2, 50)]
    out += [poly(top, fill=shade(box, 1.3), stroke=INK, width=p.sw),
            poly(left, fill=box, stroke=INK, width=p.sw),
            poly(right, fill=shade(box, 0.8), stroke=INK, width=p.sw),
            # the ribbon over the top and down both faces
            poly([(-26, -23), (-20, -24.6), (30, -35.2), (24, -33.6)], fill=ribbon),
            poly([(-24, -37), (-16, -39), (26, -23), (18, -21)], fill=shade(ribbon, 0.92)),
            poly([(-30, -22), (-20, -19), (-20, 45), (-30, 42)], fill=ribbon),
            poly([(22, -22), (32, -24.5), (32, 39), (22, 42)], fill=shade(ribbon, 0.85))]
    if mark:
        out.append(text(-26, 26, mark, 40, P.WHITE, stroke=INK, width=6))
    return out


def stopwatch(k=1.0, color=None, plus=True):
    """A stopwatch with a plus: the ride lasts longer."""
    p = Pen(k)
    color = color or P.GREEN
    out = [rect(-10, -58, 20, 16, 4, fill=color, stroke=INK, width=p.sw),
           rect(30, -50, 14, 14, 3, fill=color, stroke=INK, width=p.sw, extra={"transform": "rotate(40 37 -43)"}),
           circle(0, 4, 48, fill=color, stroke=INK, width=p.sw),
           path("M-48 4A48 48 0 0 1 48 4Z", fill=shade(color, 1.2)),
           circle(0, 4, 36, fill=P.WHITE),
           path("M0 4V-22M0 4L18 14", stroke=INK, width=7),
           circle(0, 4, 5, fill=P.RED)]
    for i in range(12):
        a = math.radians(i * 30)
        out.append(line_tick(30 * math.cos(a), 4 + 30 * math.sin(a), 25 * math.cos(a), 4 + 25 * math.sin(a)))
    if plus:
        out += [circle(36, 36, 20, fill=P.WHITE, stroke=INK, width=p.sw), path("M36 24V48M24 36H48", stroke=color, width=8)]
    return out


def line_tick(x1, y1, x2, y2):
    return path("M%s %sL%s %s" % (num(x1), num(y1), num(x2), num(y2)), stroke=P.UI_DISABLED_SHADE, width=3)


def hourglass(k=1.0):
    """The hourglass: the ride's cooldown runs shorter."""
    p = Pen(k)
    glass = "M-32 -44H32Q32 -14 8 0Q32 14 32 44H-32Q-32 14 -8 0Q-32 -14 -32 -44Z"
    out = [path(glass, fill=shade(P.ICE, 1.4), stroke=INK, width=p.sw),
           path("M-20 -26H20Q16 -12 0 -4Q-16 -12 -20 -26Z", fill=P.YELLOW),
           path("M0 0V30", stroke=P.YELLOW, width=4),
           path("M-26 40Q-22 22 0 20Q22 22 26 40Z", fill=P.YELLOW),
           path("M-22 -38Q-22 -20 -10 -10", stroke=P.WHITE, width=5),
           rect(-44, -58, 88, 16, 6, fill=P.WOOD, stroke=INK, width=p.sw),
           rect(-44, 42, 88, 16, 6, fill=P.WOOD, stroke=INK, width=p.sw),
           rect(-44, -58, 88, 7, 3, fill=shade(P.WOOD, 1.2)), rect(-44, 42, 88, 7, 3, fill=shade(P.WOOD, 1.2))]
    return out


def start_flag(k=1.0):
    """A chequered start flag on a pole."""
    p = Pen(k)
    out = [rect(-4, -50, 8, 100, 4, fill=P.SILVER, stroke=INK, width=p.sw),
           path("M4 -48Q24 -56 44 -48Q64 -40 80 -48V-8Q64 0 44 -8Q24 -16 4 -8Z", fill=P.WHITE, stroke=INK, width=p.sw)]
    cells = []
    for r in range(4):
        for c in range(4):
            if (r + c) % 2 == 0:
                x, y = 4 + c * 19, -48 + r * 10
                cells.append(rect(x, y + 2 * math.sin(c), 19, 10, 0, fill=INK))
    out.append(group(cells, clip="url(#flagclip)"))
    return out


def flag_clip_def():
    """The clip of start_flag's chequers, in the flag's own units (a clip path is read in the
    coordinates of the element that uses it)."""
    d = "M4 -48Q24 -56 44 -48Q64 -40 80 -48V-8Q64 0 44 -8Q24 -16 4 -8Z"
    return '<clipPath id="flagclip"><path d="%s"/></clipPath>' % d


def up_badge(k=1.0):
    """The upgrade mark: a green disc with a white arrow up (radius 22)."""
    p = Pen(k)
    return [circle(0, 0, 22, fill=P.UI_ON, stroke=INK, width=p.sw),
            path("M-22 0A22 22 0 0 1 22 0Z", fill=shade(P.UI_ON, 1.25)),
            poly([(0, -15), (13, 0), (5, 0), (5, 14), (-5, 14), (-5, 0), (-13, 0)], fill=P.WHITE, stroke=INK, width=3)]


def burst(r_out, r_in, n, color, k=1.0):
    p = Pen(k)
    pts = []
    for i in range(2 * n):
        rr = r_out if i % 2 == 0 else r_in
        a = math.radians(-90 + i * 180.0 / n)
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    return [poly(pts, fill=color, stroke=INK, width=p.sw)]


def sparkle(size, color=None):
    color = color or P.WHITE
    s = size
    return [path("M0 %sQ%s %s %s 0Q%s %s 0 %sQ%s %s %s 0Q%s %s 0 %sZ"
                 % (num(-s), num(s * 0.15), num(-s * 0.15), num(s), num(s * 0.15), num(s * 0.15), num(s),
                    num(-s * 0.15), num(s * 0.15), num(-s), num(-s * 0.15), num(-s * 0.15), num(-s)),
                 fill=color, stroke=INK, width=3)]


def star_points_at(cx, cy, r, inner=0.48):
    return star_points(cx, cy, r, inner=inner)
