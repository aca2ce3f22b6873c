"""The house look of the screens, shared by every sprite: one corner radius, one outline
width, one shadow style (the lip: a band of the piece's darker shade under its face, as a
toy's side shows under its top), two-tone faces like the models' flat-shaded facets.

All numbers are reference pixels (720x1280)."""
from kit import P, rect, circle, path, poly, group, shade, rounded_path, num

R = P.UI_CORNER_RADIUS        # 24
OW = P.UI_OUTLINE_WIDTH       # 4: the outline seen outside a shape
SW = 2 * OW                   # the stroke drawn under a fill to show OW outside it
LIP = P.UI_LIP                # 8
DROP = P.UI_PRESSED_DROP      # 6
INK = P.UI_OUTLINE

# Faces and their lips, by kind of button.
BUTTONS = {
    "Gold": (P.UI_MAIN, P.UI_MAIN_SHADE),
    "Blue": (P.UI_SECOND, P.UI_SECOND_SHADE),
    "Red": (P.UI_WARN, P.UI_WARN_SHADE),
    "Grey": (P.UI_DISABLED, P.UI_DISABLED_SHADE),
    "Green": (P.UI_ON, P.UI_ON_SHADE),
}

LIGHT = 1.22   # the lit upper facet of a face


def top_rounded(x, y, w, h, r):
    """A rectangle with only its top corners rounded (the lit upper facet)."""
    r = min(r, w / 2, h)
    return ("M%s %sL%s %sQ%s %s %s %sL%s %sQ%s %s %s %sL%s %sZ"
            % (num(x), num(y + h), num(x), num(y + r), num(x), num(y), num(x + r), num(y), num(x + w - r), num(y),
               num(x + w), num(y), num(x + w), num(y + r), num(x + w), num(y + h)))


def raised(x, y, w, h, face, lip_color, r=R, lip=LIP, lit=0.42, pressed=False):
    """A raised piece: outline and lip around a face whose upper part is lit. Pressed,
    the face sits DROP lower in the same outer box and keeps only a sliver of lip."""
    if pressed:
        y, h = y + DROP, h - DROP
        lip = lip - DROP
        face = shade(face, 0.94)
    fh = h - lip
    out = [rect(x, y, w, h, r, fill=lip_color, stroke=INK, width=SW),
           rect(x, y, w, fh, r, fill=face)]
    if lit and not pressed:
        out.append(path(top_rounded(x, y, w, fh * lit, r), fill=shade(face, LIGHT)))
    return out


def raised_circle(cx, cy, r, face, lip_color, lip=LIP, pressed=False):
    """A round raised piece (close, back, pause): a capsule of lip under a round face."""
    if pressed:
        cy += DROP
        lip -= DROP
        face = shade(face, 0.94)
    out = [rect(cx - r, cy - r, 2 * r, 2 * r + lip, r, fill=lip_color, stroke=INK, width=SW),
           circle(cx, cy, r, fill=face)]
    if not pressed:
        # the lit upper half of the disc
        out.append(path("M%s %sA%s %s 0 0 1 %s %sZ" % (num(cx - r), num(cy - r * 0.1), num(r), num(r), num(cx + r),
                                                       num(cy - r * 0.1)), fill=shade(face, LIGHT)))
    return out


def outlined(element_fn, *args, **kw):
    """Any shape with the house outline under its fill."""
    return element_fn(*args, stroke=INK, width=SW, **kw)


def facets(points, centre, light, dark):
    """Low-poly facets of a convex outline: triangles from the centre, lit and shaded in
    turn, the way the flat-shaded models catch the light."""
    out = []
    n = len(points)
    for i in range(n):
        a, b = points[i], points[(i + 1) % n]
        out.append(poly([centre, a, b], fill=light if i % 2 == 0 else dark))
    return out


def star(cx, cy, r, base, light, dark, outline=OW, inner=0.5, round_=None):
    """The game's star: five points, rounded tips, each arm lit on one side."""
    pts = []
    import math
    for i in range(10):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(-90 + i * 36)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    rr = round_ if round_ is not None else r * 0.12
    outline_d = rounded_path(pts, rr)
    out = [path(outline_d, fill=base, stroke=INK, width=2 * outline)]
    # each arm: the half left of its tip lit, the right half shaded; clipped to the rounded outline
    tris = []
    for i in range(0, 10, 2):
        tip, left, right = pts[i], pts[i - 1], pts[(i + 1) % 10]
        tris.append(poly([(cx, cy), left, tip], fill=light))
        tris.append(poly([(cx, cy), tip, right], fill=dark))
    return out, tris, outline_d


def ink_stroke(d, width):
    """A line drawn as ink with round ends (ticks, crosses, arrows)."""
    return path(d, stroke=INK, width=width)


def white_mark(d, width):
    """A white mark with the house outline: ink under, white over."""
    return [path(d, stroke=INK, width=width + SW), path(d, stroke=P.WHITE, width=width)]
