"""Portraits of the cats, their costumes, the companion toys and the wings, drawn from the
colours and shapes of their models (tools/gen/make_characters.py), so a portrait and the
model beside it on a tab are the same animal:
"Sprite/CharacterPortrait/<character id>" (and "<character id>_<costume id>" for each
costume), "Sprite/ToyPortrait/<character id>", "Sprite/WingPortrait/<vehicle id>"."""
import math

import make_characters as models
from kit import P, Sprite, add, rect, circle, ellipse, path, poly, group, shade, mix, num, rounded_path, star_points
from sheet_icons import rows
from style import INK, R

SIZE = 160
SW = 10            # the outline stroke (5 outside) of portrait art
COSTUME_TABLE = "1786411910"
TOY_TABLE = "1525214013"
VEHICLE_TABLE = "1107150586"

CARD = {0: P.PEACH, 1: P.ICE, 2: P.BUTTER}
EAR_PINK = models.PINK


def card(fill):
    """The portrait's card: a rounded square, its bottom lit, that the art sits in."""
    return [rect(5, 5, SIZE - 10, SIZE - 10, R, fill=fill, stroke=INK, width=SW),
            circle(SIZE / 2, SIZE * 0.62, SIZE * 0.42, fill=shade(fill, 1.35))]


def clip_card():
    return '<clipPath id="card"><rect x="5" y="5" width="%d" height="%d" rx="%d"/></clipPath>' % (SIZE - 10, SIZE - 10, R)


def frame_line():
    """The card's outline drawn again over the clipped art, so the art sits inside it."""
    return rect(5, 5, SIZE - 10, SIZE - 10, R, stroke=INK, width=6)


# ---------------------------------------------------------------- cats

def cat_bust(cid, costume):
    c = models.CATS[cid % len(models.CATS)]
    fur, mark, belly, eye = c["fur"], c["mark"], c["belly"], c["eye"]
    h = c["head"]
    b = c["body"]
    main, trim = models.COSTUME_COLORS[cid % len(models.COSTUME_COLORS)]
    cx, cy = 80, 86
    rx, ry = 52 * h, 45 * h
    out = []
    # cape behind the shoulders (crown costume)
    if costume == 3:
        out.append(path("M20 160L34 116Q80 100 126 116L140 160Z", fill=P.PURPLE, stroke=INK, width=SW))
    # shoulders and chest
    sh = 46 * b
    out.append(path("M%s 164Q%s 120 80 116Q%s 120 %s 164Z" % (num(80 - sh - 10), num(80 - sh), num(80 + sh), num(80 + sh + 10)),
                    fill=fur, stroke=INK, width=SW))
    bib = P.WHITE if c["pattern"] == "tuxedo" else belly
    out.append(ellipse(80, 150, 24 * b, 26, fill=bib))
    if costume == 2:  # the explorer's scarf
        out.append(path("M46 124Q80 140 114 124L112 136Q80 152 48 136Z", fill=main, stroke=INK, width=SW * 0.7))
        out.append(rect(88, 132, 14, 26, 5, fill=main, stroke=INK, width=SW * 0.7))
    if costume == 3:
        out.append(path("M44 124Q80 138 116 124", stroke=P.WHITE, width=10))
    # ears
    for s in (-1, 1):
        if c["ears"] == "pointed":
            outer = [(cx + s * 20 * h, cy - 36 * h), (cx + s * 44 * h, cy - 74 * h), (cx + s * 50 * h, cy - 22 * h)]
            inner = [(cx + s * 27 * h, cy - 34 * h), (cx + s * 42 * h, cy - 60 * h), (cx + s * 45 * h, cy - 28 * h)]
        elif c["ears"] == "tall":
            outer = [(cx + s * 18 * h, cy - 36 * h), (cx + s * 36 * h, cy - 86 * h), (cx + s * 48 * h, cy - 26 * h)]
            inner = [(cx + s * 25 * h, cy - 36 * h), (cx + s * 36 * h, cy - 72 * h), (cx + s * 43 * h, cy - 30 * h)]
        else:
            outer = inner = None
        if outer:
            out.append(path(rounded_path(outer, 6), fill=fur, stroke=INK, width=SW))
            out.append(path(rounded_path(inner, 4), fill=EAR_PINK))
        else:
            out.append(circle(cx + s * 36 * h, cy - 34 * h, 17 * h, fill=fur, stroke=INK, width=SW))
            out.append(circle(cx + s * 36 * h, cy - 33 * h, 9 * h, fill=EAR_PINK))
    # the head, lit above
    out.append(ellipse(cx, cy, rx, ry, fill=fur, stroke=INK, width=SW))
    out.append(path("M%s %sA%s %s 0 0 1 %s %sZ" % (num(cx - rx), num(cy - 4), num(rx), num(ry), num(cx + rx), num(cy - 4)),
                    fill=shade(fur, 1.1)))
    if c["pattern"] == "stripes":
        for k in (-1, 0, 1):
            out.append(path("M%s %sL%s %s" % (num(cx + 13 * k), num(cy - ry + 4), num(cx + 10 * k), num(cy - ry + 20)),
                            stroke=mark, width=7))
        for s in (-1, 1):
            out.append(path("M%s %sL%s %s" % (num(cx + s * rx), num(cy + 2), num(cx + s * (rx - 14)), num(cy + 4)),
                            stroke=mark, width=6))
    elif c["pattern"] == "tuxedo":
        out.append(path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (num(cx - 8), num(cy - ry + 6), num(cx - 26), num(cy + 22),
                                                          num(cx), num(cy + ry), num(cx + 26), num(cy + 22), num(cx + 8),
                                                          num(cy - ry + 6)), fill=P.WHITE))
    else:  # calico: an orange patch over one eye, a dark one over the other ear
        out.append(group([ellipse(cx - 24 * h, cy - 10, 24 * h, 22 * h, fill=mark),
                          ellipse(cx + 30 * h, cy - 26, 22 * h, 18 * h, fill=INK)], clip="url(#head)"))
    # muzzle, eyes, nose, mouth, whiskers, cheeks
    out.append(ellipse(cx, cy + 18 * h, 24 * h, 15 * h, fill=belly if c["pattern"] != "tuxedo" else P.WHITE))
    for s in (-1, 1):
        ex = cx + s * 20 * h
        out.append(ellipse(ex, cy - 2, 10 * h, 12 * h, fill=P.WHITE, stroke=INK, width=4))
        out.append(ellipse(ex + s * 1.5, cy, 7 * h, 9 * h, fill=eye))
        out.append(ellipse(ex + s * 1.5, cy + 1, 3.6 * h, 6 * h, fill=INK))
        out.append(circle(ex - 2, cy - 5, 2.6 * h, fill=P.WHITE))
        out.append(ellipse(cx + s * 36 * h, cy + 16, 8 * h, 5 * h, fill=EAR_PINK, opacity=0.8))
        for k in (-1, 1):
            out.append(path("M%s %sL%s %s" % (num(cx + s * 30 * h), num(cy + 18 + 4 * k), num(cx + s * 58 * h), num(cy + 16 + 8 * k)),
                            stroke=INK, width=2.5))
    out.append(path("M%s %sL%s %sL%s %sZ" % (num(cx - 6), num(cy + 10), num(cx + 6), num(cy + 10), num(cx), num(cy + 16)),
                    fill=EAR_PINK, stroke=INK, width=3))
    out.append(path("M%s %sQ%s %s %s %sQ%s %s %s %s" % (num(cx - 10), num(cy + 20), num(cx - 5), num(cy + 26), num(cx), num(cy + 18),
                                                     num(cx + 5), num(cy + 26), num(cx + 10), num(cy + 20)), stroke=INK, width=3))
    # hats
    top = cy - ry
    if costume == 1:  # a cap, brim forward
        out.append(path("M%s %sQ%s %s 80 %sQ%s %s %s %sZ" % (num(cx - 40), num(top + 22), num(cx - 38), num(top - 22), num(top - 24),
                                                            num(cx + 38), num(top - 22), num(cx + 40), num(top + 22)),
                        fill=main, stroke=INK, width=SW))
        out.append(path("M%s %sQ80 %s %s %sQ80 %s %s %sZ" % (num(cx - 44), num(top + 20), num(top + 12), num(cx + 44), num(top + 20),
                                                            num(top + 34), num(cx - 44), num(top + 20)),
                        fill=shade(main, 0.8), stroke=INK, width=SW * 0.8))
        out.append(circle(80, top - 22, 6, fill=trim, stroke=INK, width=4))
    elif costume == 2:  # the explorer's hat
        hat = P.HAT_FELT
        out.append(ellipse(80, top + 10, 62, 14, fill=hat, stroke=INK, width=SW))
        out.append(path("M%s %sQ%s %s 80 %sQ%s %s %s %sZ" % (num(cx - 32), num(top + 10), num(cx - 30), num(top - 28), num(top - 30),
                                                            num(cx + 30), num(top - 28), num(cx + 32), num(top + 10)),
                        fill=hat, stroke=INK, width=SW))
        out.append(path("M%s %sQ80 %s %s %s" % (num(cx - 31), num(top + 2), num(top + 8), num(cx + 31), num(top + 2)),
                        stroke=P.HAT_BAND, width=9))
    elif costume == 3:  # the crown
        pts = [(cx - 34, top + 10), (cx - 38, top - 22), (cx - 18, top - 6), (cx, top - 30), (cx + 18, top - 6),
               (cx + 38, top - 22), (cx + 34, top + 10)]
        out.append(path(rounded_path(pts, 3), fill=P.YELLOW, stroke=INK, width=SW))
        out.append(rect(cx - 34, top - 2, 68, 12, 3, fill=shade(P.YELLOW, 0.85)))
        out.append(circle(cx, top - 2, 5, fill=P.RED))
        for x, y in ((cx - 38, top - 22), (cx, top - 30), (cx + 38, top - 22)):
            out.append(circle(x, y, 5, fill=P.YELLOW, stroke=INK, width=4))
    defs = '<clipPath id="head"><ellipse cx="%s" cy="%s" rx="%s" ry="%s"/></clipPath>' % (num(cx), num(cy), num(rx), num(ry))
    return out, defs


def make_cats():
    costumes = {}
    for r in rows(COSTUME_TABLE):
        costumes.setdefault(int(r["CharacterID"]), []).append(int(r["CostumeID"]))
    for cid in sorted(costumes):
        look = models.CATS[cid % len(models.CATS)]
        what = {"stripes": "the orange tabby", "tuxedo": "the grey tuxedo cat", "calico": "the calico"}[look["pattern"]]
        for costume in [None] + sorted(costumes[cid]):
            body, defs = cat_bust(cid, costume or 0)
            parts = card(CARD.get(cid, P.PEACH)) + [group(body, clip="url(#card)"), frame_line()]
            name = str(cid) if costume is None else "%d_%d" % (cid, costume)
            use = ("%s: the character tab's character buttons" % what if costume is None else
                   "%s in costume %d: curtain calls, banners and lists of costumes" % (what, costume))
            add(Sprite("CharacterPortrait/" + name, SIZE, SIZE, "".join(parts), use, defs=clip_card() + defs))


# ---------------------------------------------------------------- toys

def toy_art(cid, costume):
    fur, belly = models.TOYS.get(cid, models.TOYS[0])
    out = []
    cx, cy = 80, 96
    for s in (-1, 1):
        out.append(circle(cx + s * 30, cy - 38, 14, fill=EAR_PINK, stroke=INK, width=SW))
        out.append(circle(cx + s * 30, cy - 38, 7, fill=shade(EAR_PINK, 0.85)))
    out.append(ellipse(cx, cy + 38, 52, 40, fill=fur, stroke=INK, width=SW))   # body
    out.append(ellipse(cx, cy + 46, 32, 28, fill=belly))
    out.append(ellipse(cx, cy - 4, 44, 40, fill=fur, stroke=INK, width=SW))   # head
    out.append(path("M36 -4A44 40 0 0 1 124 -4Z", fill=shade(fur, 1.12), extra={"transform": "translate(0 %s)" % num(cy - 4)}))
    for s in (-1, 1):
        out.append(ellipse(cx + s * 22, cy + 12, 16, 12, fill=belly))               # cheeks
        out.append(circle(cx + s * 16, cy - 6, 6, fill=INK))
        out.append(circle(cx + s * 16 - 2, cy - 8, 2, fill=P.WHITE))
        out.append(circle(cx + s * 34, cy + 30, 9, fill=EAR_PINK, stroke=INK, width=4))  # hands
    out.append(ellipse(cx, cy + 4, 5, 4, fill=EAR_PINK, stroke=INK, width=3))
    out.append(path("M%s %sQ%s %s %s %s" % (num(cx - 6), num(cy + 12), num(cx), num(cy + 17), num(cx + 6), num(cy + 12)),
                    stroke=INK, width=3))
    if costume == 1 and 1 in models.TOY_COSTUME:
        col = models.TOY_COSTUME[1]
        out.append(path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (num(cx - 32), num(cy - 28), num(cx - 30), num(cy - 62), num(cx), num(cy - 62),
                                                          num(cx + 30), num(cy - 62), num(cx + 32), num(cy - 28)),
                        fill=col, stroke=INK, width=SW))
        out.append(path("M%s %sH%s" % (num(cx - 10), num(cy - 30), num(cx + 50)), stroke=INK, width=14))
        out.append(path("M%s %sH%s" % (num(cx - 10), num(cy - 30), num(cx + 50)), stroke=shade(col, 0.8), width=6))
    return out


def make_toys():
    toys = sorted({int(r["CharacterID"]) for r in rows(TOY_TABLE)})
    for cid in toys:
        parts = card([mix(P.GRASS, P.WHITE, 0.8), mix(P.PINK, P.WHITE, 0.8), mix(P.WOOD, P.WHITE, 0.8)][cid % 3]) + [group(toy_art(cid, 0), clip="url(#card)"), frame_line()]
        add(Sprite("ToyPortrait/%d" % cid, SIZE, SIZE, "".join(parts), "companion toy %d: the store's toy rows" % cid,
                   defs=clip_card()))


# ---------------------------------------------------------------- wings

def wing_art(vid):
    """A pair of wings spread from a small pack, one feather more for every third wing, as the
    model grows them; odd wings carry a gold bead."""
    col = models.WING_COLORS[vid % len(models.WING_COLORS)]
    dark_wing = col == P.INK
    feathers = 3 + vid % 3
    out = []
    for s in (-1, 1):
        for k in reversed(range(feathers)):
            length = 70 - 9 * k
            w = 13 - k
            angle = 38 - k * (70 / max(1, feathers - 1))
            c = shade(col, 1.0 + 0.22 * k) if dark_wing else shade(col, 1.0 - 0.07 * k)
            leaf = "M0 %sQ%s %s %s 0Q%s %s 0 %sZ" % (num(-w), num(length * 0.55), num(-w * 1.7), num(length),
                                                    num(length * 0.55), num(w * 1.2), num(w))
            out.append(path(leaf, fill=c, stroke=INK, width=SW * 0.75,
                            extra={"transform": "translate(%s 94) scale(%d 1) rotate(%s)" % (num(80 + s * 14), s, num(-angle))}))
            out.append(path("M4 0H%s" % num(length * 0.7), stroke=shade(c, 1.25 if not dark_wing else 1.4), width=3,
                            extra={"transform": "translate(%s 94) scale(%d 1) rotate(%s)" % (num(80 + s * 14), s, num(-angle))}))
        if vid % 2 == 1:
            a = math.radians(38)
            out.append(circle(80 + s * (14 + 40 * math.cos(a)), 94 - 40 * math.sin(a), 7, fill=P.YELLOW, stroke=INK, width=4))
    base = shade(col, 0.8) if not dark_wing else shade(P.DARK, 1.12)
    out.append(rect(66, 80, 28, 30, 8, fill=base, stroke=INK, width=SW * 0.8))
    out.append(rect(66, 80, 28, 12, 6, fill=shade(base, 1.2)))
    return out


def make_wings():
    for r in rows(VEHICLE_TABLE):
        vid = int(r["VehicleID"])
        bg = P.SKY if models.WING_COLORS[vid % len(models.WING_COLORS)] in (P.WHITE, P.YELLOW) else shade(P.ICE, 1.25)
        parts = card(bg) + [group(wing_art(vid), clip="url(#card)"), frame_line()]
        skill = (r.get("Skills") or "").strip() or "no skill"
        add(Sprite("WingPortrait/%d" % vid, SIZE, SIZE, "".join(parts), "wing %d (%s): the wing tab's toggles" % (vid, skill),
                   defs=clip_card()))


def make_all():
    make_cats()
    make_toys()
    make_wings()
