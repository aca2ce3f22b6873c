"""The start-up screens' sprites (Sprite/UI/Startup): the studio's and the publisher's marks
(both this studio's own inventions), the loading screen (background, bar, the blinking runner),
the warning and permission marks, the terms' tick boxes, and the cross-promotion panel's
pictures with the icons of the studio's other (invented) games."""
import math

import art
from art import at
from kit import P, Sprite, add, rect, circle, ellipse, path, poly, group, text, shade, mix, num, rounded_path, ngon
from sheet_ui import check_mark, ribbon_sprite
from style import INK, OW, SW, LIP, R, raised, raised_circle, white_mark, top_rounded

F = "UI/Startup/"


def make_logos():
    s = 480
    # The studio's mark: a friendly round "b" of two lobes with a sprout, over the name.
    body = [circle(240, 196, 120, fill=shade(P.SKY, 1.45)),
            path("M186 96V260A74 74 0 1 0 262 186Q230 186 212 200V96Z", fill=P.BLUE, stroke=INK, width=16,
                 join="round"),
            path("M186 96V180Q200 150 212 140V96Z", fill=shade(P.BLUE, 1.25)),
            circle(262, 260, 30, fill=shade(P.SKY, 1.45), stroke=INK, width=12),
            path("M212 96Q196 56 160 60Q170 96 212 96Z", fill=P.GREEN, stroke=INK, width=10),
            path("M212 96Q232 48 270 52Q258 92 212 96Z", fill=shade(P.GREEN, 1.2), stroke=INK, width=10),
            text(240, 420, "BRELM", 92, P.INK, spacing=10),
            rect(150, 436, 180, 8, 4, fill=P.GOLD)]
    add(Sprite(F + "Logo_Studio", s, s, "".join(body), "the studio's mark on the logo screen (Brelm, our own invented name)"))
    # The publisher's mark: a gold oval ring with a star, the name under it.
    body = [ellipse(240, 190, 150, 118, fill=P.GOLD_DARK, stroke=INK, width=16),
            ellipse(240, 182, 150, 110, fill=P.GOLD),
            ellipse(240, 182, 96, 64, fill=P.UI_PANEL, stroke=INK, width=12),
            path("M90 182A150 110 0 0 1 390 182L336 182A96 64 0 0 0 144 182Z", fill=shade(P.GOLD, 1.3)),
            poly(art.star_points_at(240, 182, 46), fill=P.RED, stroke=INK, width=10),
            text(240, 392, "ORVALE", 84, P.INK, spacing=8),
            text(240, 448, "GAMES", 44, P.UI_SECOND_SHADE, spacing=18)]
    add(Sprite(F + "Logo_Publisher", s, s, "".join(body), "the publisher's mark on the logo screen (Orvale Games, our own invented name)"))


def town_background(w, h, ground_top):
    """A calm low-poly town under a bright sky: hills, a row of houses, trees, clouds."""
    out = [rect(0, 0, w, h, fill=P.SKY)]
    # the sky pales toward the horizon in flat steps, as the models' faces do
    for i in range(6):
        out.append(rect(0, ground_top - 560 + i * 70, w, 600, fill=mix(P.SKY, P.WHITE, 0.08 * (i + 1))))
    out.append(circle(560, 230, 78, fill=P.YELLOW, stroke=shade(P.YELLOW, 0.9), width=12))
    out.append(circle(560, 230, 56, fill=shade(P.YELLOW, 1.3)))
    for cx, cy, k in ((150, 190, 1.0), (420, 360, 0.8), (640, 520, 0.7), (90, 560, 0.6)):
        out.append(cloud(cx, cy, k))
    # hills in two rows
    out.append(path("M0 %sQ140 %s 300 %sT720 %sV%sH0Z" % (num(ground_top - 150), num(ground_top - 260), num(ground_top - 170),
                                                          num(ground_top - 190), num(h)), fill=shade(P.GRASS, 1.2)))
    out.append(path("M0 %sQ220 %s 420 %sT720 %sV%sH0Z" % (num(ground_top - 70), num(ground_top - 170), num(ground_top - 90),
                                                          num(ground_top - 120), num(h)), fill=P.GRASS))
    # houses along the street
    x = -20
    i = 0
    while x < w:
        bw = 96 + (i * 37) % 40
        bh = 120 + (i * 53) % 70
        wall, roof = P.WALLS[i % len(P.WALLS)], P.ROOFS[(i * 2) % len(P.ROOFS)]
        out += house(x, ground_top, bw, bh, wall, roof)
        x += bw + 14
        i += 1
    for tx in (60, 300, 520, 690):
        out += tree(tx, ground_top + 6)
    # the street and the pavement in front, plain so text over it reads
    out.append(rect(0, ground_top, w, 40, fill=P.PAVEMENT))
    out.append(rect(0, ground_top + 40, w, h - ground_top - 40, fill=mix(P.ASPHALT, P.WHITE, 0.1)))
    out.append(rect(0, ground_top + 40, w, 10, fill=shade(P.ASPHALT, 0.85)))
    for k in range(6):
        out.append(rect(k * 140 + 20, ground_top + 150, 80, 14, 7, fill=P.WHITE, opacity=0.85))
    return out


def cloud(cx, cy, k):
    parts = [ellipse(0, 10, 90, 30, fill=P.WHITE), circle(-40, 0, 34, fill=P.WHITE), circle(10, -16, 44, fill=P.WHITE),
             circle(54, 2, 30, fill=P.WHITE), ellipse(0, 22, 84, 14, fill=shade(P.ICE, 1.5))]
    return at(parts, cx, cy, k)


def house(x, ground, bw, bh, wall, roof):
    top = ground - bh
    out = [rect(x, top, bw, bh, 0, fill=wall, stroke=INK, width=6),
           poly([(x - 10, top + 4), (x + bw / 2, top - 48), (x + bw + 10, top + 4)], fill=roof, stroke=INK, width=6),
           poly([(x + bw / 2, top - 48), (x + bw + 10, top + 4), (x + bw / 2, top + 4)], fill=shade(roof, 0.85))]
    for wx in (x + 16, x + bw - 40):
        out.append(rect(wx, top + 24, 24, 26, 3, fill=P.WINDOW, stroke=INK, width=4))
    out.append(rect(x + bw / 2 - 14, ground - 44, 28, 44, 3, fill=shade(wall, 0.7), stroke=INK, width=4))
    return out


def tree(x, ground):
    return [rect(x - 6, ground - 50, 12, 50, 3, fill=P.BROWN, stroke=INK, width=4),
            poly(ngon(x, ground - 78, 36, 6), fill=P.TREE, stroke=INK, width=5),
            poly([(x, ground - 78), (x - 31, ground - 96), (x, ground - 114), (x + 31, ground - 96)], fill=shade(P.TREE, 1.15))]


def running_cat(fill, rim):
    """A cat in full stride, seen from the side, facing right: the blinking picture of the
    loading screen. Its pieces are drawn twice, rims first, so they read as one silhouette."""
    shapes = [
        ("ellipse", (62, 72, 34, 15, -8)),                  # body, leaning into the run
        ("circle", (100, 54, 17)),                         # head
        ("poly", [(88, 44), (92, 24), (102, 40)]),         # ears
        ("poly", [(100, 40), (112, 24), (114, 46)]),
        ("leg", (88, 78, 120, 92)),                        # front legs reaching forward
        ("leg", (82, 80, 100, 104)),
        ("leg", (42, 78, 10, 94)),                         # back legs pushing off
        ("leg", (48, 82, 36, 108)),
        ("tail", "M32 66Q12 60 14 36Q16 24 24 20"),
    ]

    def draw(paint):
        out = []
        for kind, a in shapes:
            if kind == "ellipse":
                cx, cy, rx, ry, rot = a
                out.append(ellipse(cx, cy, rx, ry, extra={"transform": "rotate(%s %s %s)" % (rot, cx, cy)}, **paint))
            elif kind == "circle":
                out.append(circle(*a, **paint))
            elif kind == "poly":
                out.append(path(rounded_path(a, 3), **paint))
            elif kind == "leg":
                x1, y1, x2, y2 = a
                w = 10 + (paint.get("width") or 0)
                out.append(path("M%s %sL%s %s" % (x1, y1, x2, y2), stroke=paint.get("stroke") or paint["fill"], width=w))
            else:
                w = 10 + (paint.get("width") or 0)
                out.append(path(a, stroke=paint.get("stroke") or paint["fill"], width=w))
        return out

    return draw({"fill": rim, "stroke": rim, "width": 10}) + draw({"fill": fill})


def make_loading():
    w, h = 720, 1280
    add(Sprite(F + "Loading_Background", w, h, "".join(town_background(w, h, 860)),
               "the loading screen's background; its bottom third is plain for the bar and the tip"))
    add(Sprite(F + "Loading_BarFrame", 96, 48,
               rect(OW, OW, 88, 40, 20, fill=P.UI_WELL_DARK, stroke=INK, width=SW) + rect(OW, OW, 88, 9, 4, fill=P.DARK),
               "the loading bar's frame", border=(28, 22, 28, 22), demo=(560, 48)))
    add(Sprite(F + "Loading_BarFill", 64, 32, rect(0, 0, 64, 32, 16, fill=P.GOLD) +
               path(top_rounded(0, 0, 64, 13, 16), fill=shade(P.GOLD, 1.35)),
               "the loading bar's fill, 8 units inside the frame (sliced: the slider stretches it)",
               border=(16, 16, 16, 16), demo=(400, 32)))
    add(Sprite(F + "Loading_Runner", 128, 128, "".join(running_cat(INK, P.WHITE)),
               "the blinking picture of the loading screen: a running cat"))
    s = 160
    body = [path(rounded_path([(80, 14), (150, 140), (10, 140)], 16), fill=P.YELLOW, stroke=INK, width=SW + 2),
            path(rounded_path([(80, 14), (150, 140), (80, 140)], 16), fill=shade(P.YELLOW, 0.9)),
            rect(72, 54, 16, 50, 8, fill=INK), circle(80, 120, 9, fill=INK)]
    add(Sprite(F + "Warning_Icon", s, s, "".join(body), "the notice mark of the warning screen and the permission notice"))
    s = 160
    body = [rect(44, 12, 72, 136, 16, fill=P.DARK, stroke=INK, width=SW), rect(52, 28, 56, 96, 6, fill=P.SKY),
            circle(80, 136, 5, fill=P.UI_DISABLED),
            path("M80 52L104 62V82Q104 100 80 112Q56 100 56 82V62Z", fill=P.UI_ON, stroke=INK, width=6)]
    body += white_mark("M70 82L78 90L92 72", 6)
    add(Sprite(F + "Permission_Icon", s, s, "".join(body), "the permission notice: the phone's state, asked for once"))
    body = [rect(28, 14, 96, 128, 12, fill=P.WHITE, stroke=INK, width=SW),
            path("M44 42H108M44 62H108M44 82H96M44 102H84", stroke=P.UI_DISABLED, width=7),
            group([rect(-8, -44, 16, 74, 4, fill=P.ORANGE, stroke=INK, width=6), poly([(-8, 30), (8, 30), (0, 46)], fill=P.PEACH, stroke=INK, width=5),
                   rect(-8, -44, 16, 12, 4, fill=P.PINK, stroke=INK, width=5)], transform="translate(120 104) rotate(35)")]
    add(Sprite(F + "Terms_Icon", s, s, "".join(body), "the consent and terms panels: the paper to agree to"))
    for on in (False, True):
        s = 72
        body = raised(OW, OW, s - 2 * OW, s - 2 * OW, P.WHITE, P.SILVER, r=16, lit=0)
        if on:
            body += check_mark(s)
        add(Sprite(F + "Check_%s" % ("On" if on else "Off"), s, s, "".join(body),
                   "the terms' tick box, %s" % ("ticked" if on else "empty")))


def game_icon(kind):
    """Icons of the studio's other games (invented), each a little scene on a rounded card."""
    s = 160
    bg = {"BubbleHarbor": mix(P.SKY, P.BLUE, 0.4), "SkyBakery": P.WALLS[0], "PuzzleBurrow": P.WALLS[3], "MoonKart": mix(P.DARK, P.PURPLE, 0.25)}[kind]
    out = [rect(5, 5, s - 10, s - 10, R, fill=bg, stroke=INK, width=SW)]
    inner = []
    if kind == "BubbleHarbor":
        inner += [rect(0, 104, s, 60, fill=shade(P.BLUE, 0.95)), path("M0 104Q20 96 40 104T80 104T120 104T160 104V112H0Z", fill=P.WHITE),
                  path("M36 96H124L112 122H48Z", fill=P.RED, stroke=INK, width=6), rect(74, 54, 8, 42, 2, fill=P.WOOD, stroke=INK, width=4),
                  path("M82 58L116 84H82Z", fill=P.WHITE, stroke=INK, width=5)]
        for cx, cy, r in ((40, 50, 14), (58, 30, 9), (124, 40, 12), (104, 22, 7)):
            inner += [circle(cx, cy, r, fill=P.WHITE, stroke=INK, width=4, opacity=0.9), circle(cx - r * 0.35, cy - r * 0.35, r * 0.25, fill=P.WHITE)]
    elif kind == "SkyBakery":
        inner += [at([ellipse(0, 0, 60, 18, fill=P.WHITE)], 80, 126),
                  path("M40 112H120L112 70H48Z", fill=shade(P.WOOD, 1.1), stroke=INK, width=6),
                  path("M44 70Q80 40 116 70Z", fill=P.PINK, stroke=INK, width=6),
                  circle(80, 44, 10, fill=P.RED, stroke=INK, width=4)]
        for sx in (-1, 1):
            inner.append(path("M%s 88Q%s 60 %s 70Q%s 84 %s 96Z" % (num(80 + sx * 40), num(80 + sx * 76), num(80 + sx * 70),
                                                                  num(80 + sx * 64), num(80 + sx * 40)),
                              fill=P.WHITE, stroke=INK, width=5))
    elif kind == "PuzzleBurrow":
        inner += [path("M0 112Q80 86 160 112V160H0Z", fill=P.BROWN), ellipse(80, 118, 40, 20, fill=shade(P.BROWN, 0.55)),
                  circle(80, 90, 26, fill=P.CARDBOARD, stroke=INK, width=6),
                  ellipse(66, 58, 8, 22, fill=P.CARDBOARD, stroke=INK, width=5), ellipse(94, 58, 8, 22, fill=P.CARDBOARD, stroke=INK, width=5),
                  circle(71, 88, 4, fill=INK), circle(89, 88, 4, fill=INK), circle(80, 98, 4, fill=P.PINK),
                  path("M112 30H132V40A6 6 0 1 1 132 52V62H112V52A6 6 0 1 0 112 40Z", fill=P.ORANGE, stroke=INK, width=5),
                  path("M22 40H42V50A6 6 0 1 1 42 62V72H22Z", fill=P.BLUE, stroke=INK, width=5)]
    else:  # MoonKart
        inner += [circle(120, 40, 24, fill=P.BUTTER, stroke=INK, width=5), circle(112, 34, 5, fill=shade(P.BUTTER, 0.88)),
                  path("M0 118Q80 96 160 118V160H0Z", fill=P.UI_DISABLED), ellipse(40, 128, 12, 4, fill=P.UI_DISABLED_SHADE),
                  path("M34 98H118L126 112H28Z", fill=P.RED, stroke=INK, width=6), rect(62, 82, 30, 18, 6, fill=P.SKY, stroke=INK, width=5),
                  circle(48, 116, 11, fill=INK), circle(110, 116, 11, fill=INK), circle(48, 116, 4, fill=P.SILVER),
                  circle(110, 116, 4, fill=P.SILVER), path("M18 100H4M22 90H8", stroke=P.WHITE, width=5)]
        for x, y in ((30, 30), (60, 20), (84, 50)):
            inner.append(circle(x, y, 2.5, fill=P.WHITE))
    out.append(group(inner, clip="url(#card)"))
    out.append(rect(5, 5, s - 10, s - 10, R, stroke=INK, width=6))
    defs = '<clipPath id="card"><rect x="5" y="5" width="%d" height="%d" rx="%d"/></clipPath>' % (s - 10, s - 10, R)
    return "".join(out), defs


def make_more_game():
    # the panel's backgrounds, landscape and portrait
    for name, w, h in (("MoreGame_BgRow", 660, 420), ("MoreGame_BgCol", 420, 660)):
        body = raised(OW, OW, w - 2 * OW, h - 2 * OW, P.UI_PANEL, P.UI_PANEL_SHADE, lit=0)
        body.append(path(top_rounded(OW, OW, w - 2 * OW, 88, R), fill=P.BLUE))
        body.append(rect(OW, 88, w - 2 * OW, 8, 0, fill=P.UI_SECOND_SHADE))
        for i in range(0, w, 36):
            body.append(circle(i + 18, 46, 5, fill=shade(P.BLUE, 1.2)))
        body.append(rect(OW + 20, 112, w - 2 * OW - 40, h - 140, R, fill=P.UI_PANEL_INNER))
        add(Sprite(F + name, w, h, "".join(body), "the cross-promotion panel's %s background" %
                   ("landscape" if w > h else "portrait")))
    s = 88
    add(Sprite(F + "MoreGame_Close", s, s + LIP, "".join(raised_circle(44, 44, 40, P.RED, P.UI_WARN_SHADE) +
                                                       white_mark("M30 30L58 58M58 30L30 58", 11)),
               "the cross-promotion panel's close button"))
    w, h = 480, 96
    rib = ribbon_sprite(F + "MoreGame_More", w, h + 32, P.PURPLE, "")
    body = rib.body + text(w / 2, 80, "MORE GAMES", 44, P.WHITE, stroke=INK, width=8, spacing=3)
    add(Sprite(F + "MoreGame_More", w, h + 32, body, "the cross-promotion panel's title art"))
    w, h = 240, 96
    body = raised(OW, OW, w - 2 * OW, h - 2 * OW, P.UI_ON, P.UI_ON_SHADE)
    body.append(poly([(104, 28), (104, 68), (140, 48)], fill=P.WHITE, stroke=INK, width=6))
    add(Sprite(F + "MoreGame_Start", w, h, "".join(body), "the cross-promotion panel's start (play) badge"))
    s = 64
    body = [circle(32, 32, 27, fill=P.UI_ON, stroke=INK, width=SW)] + white_mark("M20 33L28 41L44 23", 7)
    add(Sprite(F + "MoreGame_GotIt", s, s, "".join(body), "marks a promoted game that is already installed"))
    s = 176
    body = raised(OW + 4, OW + 4, s - 2 * OW - 8, s - 2 * OW - 8 + 4, P.WHITE, P.UI_ROW_SHADE, lit=0)
    add(Sprite(F + "MoreGame_IconBack", s, s, "".join(body), "the plate behind a promoted game's icon"))
    for kind in ("BubbleHarbor", "SkyBakery", "PuzzleBurrow", "MoonKart"):
        body, defs = game_icon(kind)
        add(Sprite(F + "MoreGame_Icon_" + kind, 160, 160, body, "the icon of the studio's (invented) game %s" % kind, defs=defs))


def make_all():
    make_logos()
    make_loading()
    make_more_game()
