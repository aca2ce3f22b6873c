"""The country flags of the settings' country list ("Sprite/Flag/<code>", the code of the
country table), drawn here in the house style: simplified to what reads at list size, on a
rounded card with the house outline. One flag per row of the country table."""
from kit import P, Sprite, add, rect, circle, ellipse, path, poly, group, num, star_points
from sheet_icons import rows
from style import INK

COUNTRY_TABLE = "110851459"
W, H = 96, 64
X0, Y0, FW, FH = 4, 4, 88, 56      # the cloth inside the outline
RADIUS = 10

NAVY, DGREEN, CARMINE = P.FLAG_NAVY, P.FLAG_DARK_GREEN, P.FLAG_CARMINE
RED, BLUE, WHITE, YELLOW, GREEN, BLACK, SKY, ORANGE = P.RED, P.BLUE, P.WHITE, P.YELLOW, P.GREEN, P.INK, P.SKY, P.ORANGE


def bands(colors, weights=None, across=True):
    """Stripes over the cloth, top to bottom (across) or left to right, in proportion to weights."""
    weights = weights or [1] * len(colors)
    total = float(sum(weights))
    out, at_ = [], 0.0
    for c, w in zip(colors, weights):
        size = (FH if across else FW) * w / total
        if across:
            out.append(rect(X0, Y0 + at_, FW, size + 0.5, fill=c))
        else:
            out.append(rect(X0 + at_, Y0, size + 0.5, FH, fill=c))
        at_ += size
    return out


def hbands(colors, weights=None):
    return bands(colors, weights, across=True)


def vbands(colors, weights=None):
    return bands(colors, weights, across=False)


def nordic(bg, cross, inner=None):
    cx = X0 + FW * 0.36
    cy = Y0 + FH / 2
    out = [rect(X0, Y0, FW, FH, fill=bg), rect(cx - 8, Y0, 16, FH, fill=cross), rect(X0, cy - 8, FW, 16, fill=cross)]
    if inner:
        out += [rect(cx - 4, Y0, 8, FH, fill=inner), rect(X0, cy - 4, FW, 8, fill=inner)]
    return out


def star(cx, cy, r, color):
    return poly(star_points(cx, cy, r, inner=0.42), fill=color)


def union_canton(x, y, w, h):
    """The union canton, simplified: white and red diagonals and cross on blue."""
    out = [rect(x, y, w, h, fill=NAVY)]
    out.append(path("M%s %sL%s %sM%s %sL%s %s" % (num(x), num(y), num(x + w), num(y + h), num(x + w), num(y), num(x), num(y + h)),
                    stroke=WHITE, width=h * 0.2))
    out.append(path("M%s %sL%s %sM%s %sL%s %s" % (num(x), num(y), num(x + w), num(y + h), num(x + w), num(y), num(x), num(y + h)),
                    stroke=RED, width=h * 0.07))
    out += [rect(x + w / 2 - h * 0.16, y, h * 0.32, h, fill=WHITE), rect(x, y + h * 0.34, w, h * 0.32, fill=WHITE),
            rect(x + w / 2 - h * 0.09, y, h * 0.18, h, fill=RED), rect(x, y + h * 0.41, w, h * 0.18, fill=RED)]
    return out


def stripes13(a, b, n=13):
    return hbands([a if i % 2 == 0 else b for i in range(n)])


def crescent(cx, cy, r, color, bg, dx):
    return [circle(cx, cy, r, fill=color), circle(cx + dx, cy, r * 0.8, fill=bg)]


def maple(cx, cy, k, color):
    pts = [(0, -22), (5, -12), (12, -15), (9, -2), (20, -8), (17, 2), (24, 4), (12, 12), (14, 18), (2, 14), (2, 24), (-2, 24),
           (-2, 14), (-14, 18), (-12, 12), (-24, 4), (-17, 2), (-20, -8), (-9, -2), (-12, -15), (-5, -12)]
    return poly([(cx + x * k, cy + y * k) for x, y in pts], fill=color)


def flag(code):
    mx, my = X0 + FW / 2, Y0 + FH / 2
    f = {
        "ar": lambda: hbands([SKY, WHITE, SKY]) + [circle(mx, my, 7, fill=YELLOW, stroke=P.GOLD_DARK, width=2)],
        "at": lambda: hbands([RED, WHITE, RED]),
        "au": lambda: [rect(X0, Y0, FW, FH, fill=NAVY)] + union_canton(X0, Y0, FW / 2, FH / 2) +
        [star(X0 + 22, Y0 + 44, 7, WHITE), star(X0 + 66, Y0 + 14, 4, WHITE), star(X0 + 76, Y0 + 28, 4, WHITE),
         star(X0 + 58, Y0 + 32, 4, WHITE), star(X0 + 68, Y0 + 46, 4.5, WHITE)],
        "be": lambda: vbands([BLACK, YELLOW, RED]),
        "bg": lambda: hbands([WHITE, DGREEN, RED]),
        "br": lambda: [rect(X0, Y0, FW, FH, fill=DGREEN), poly([(mx, Y0 + 6), (X0 + FW - 8, my), (mx, Y0 + FH - 6), (X0 + 8, my)], fill=YELLOW),
                       circle(mx, my, 14, fill=NAVY), path("M%s %sQ%s %s %s %s" % (num(mx - 14), num(my - 2), num(mx), num(my - 8),
                                                                              num(mx + 14), num(my + 3)), stroke=WHITE, width=3)],
        "ca": lambda: vbands([RED, WHITE, RED], [1, 2, 1]) + [maple(mx, my + 2, 0.9, RED)],
        "ch": lambda: [rect(X0, Y0, FW, FH, fill=RED), rect(mx - 5, my - 17, 10, 34, fill=WHITE), rect(mx - 17, my - 5, 34, 10, fill=WHITE)],
        "cl": lambda: hbands([WHITE, RED]) + [rect(X0, Y0, 28, FH / 2, fill=NAVY), star(X0 + 14, Y0 + 14, 8, WHITE)],
        "cn": lambda: [rect(X0, Y0, FW, FH, fill=RED), star(X0 + 16, Y0 + 16, 10, YELLOW)] +
        [star(X0 + x, Y0 + y, 3.5, YELLOW) for x, y in ((32, 6), (38, 13), (38, 23), (32, 30))],
        "co": lambda: hbands([YELLOW, NAVY, RED], [2, 1, 1]),
        "cy": lambda: [rect(X0, Y0, FW, FH, fill=WHITE), path("M30 26Q42 16 62 20Q74 18 70 26Q58 30 44 34Q32 36 30 26Z", fill=P.FLAG_COPPER),
                       path("M36 46Q48 52 60 46", stroke=DGREEN, width=4)],
        "cz": lambda: hbands([WHITE, RED]) + [poly([(X0, Y0), (X0 + 40, my), (X0, Y0 + FH)], fill=NAVY)],
        "de": lambda: hbands([BLACK, RED, YELLOW]),
        "dk": lambda: nordic(RED, WHITE),
        "ee": lambda: hbands([BLUE, BLACK, WHITE]),
        "es": lambda: hbands([RED, YELLOW, RED], [1, 2, 1]) + [rect(X0 + 20, my - 8, 12, 16, 3, fill=RED, stroke=P.GOLD_DARK, width=2)],
        "fi": lambda: nordic(WHITE, NAVY),
        "fr": lambda: vbands([NAVY, WHITE, RED]),
        "gb": lambda: union_canton(X0, Y0, FW, FH),
        "gr": lambda: hbands([BLUE if i % 2 == 0 else WHITE for i in range(9)]) +
        [rect(X0, Y0, 32, 31, fill=BLUE), rect(X0 + 13, Y0, 6, 31, fill=WHITE), rect(X0, Y0 + 12.5, 32, 6, fill=WHITE)],
        "hk": lambda: [rect(X0, Y0, FW, FH, fill=RED)] +
        [ellipse(mx, my - 9, 6, 10, fill=WHITE, extra={"transform": "rotate(%d %s %s)" % (a, num(mx), num(my))}) for a in range(0, 360, 72)],
        "hr": lambda: hbands([RED, WHITE, NAVY]) + [rect(mx - 8, my - 10, 16, 20, 3, fill=WHITE, stroke=RED, width=3)] +
        [rect(mx - 8 + (i % 4) * 4, my - 10 + (i // 4) * 5, 4, 5, fill=RED) for i in range(16) if (i + i // 4) % 2 == 0],
        "hu": lambda: hbands([RED, WHITE, DGREEN]),
        "id": lambda: hbands([RED, WHITE]),
        "ie": lambda: vbands([DGREEN, WHITE, ORANGE]),
        "in": lambda: hbands([ORANGE, WHITE, DGREEN]) + [circle(mx, my, 7, stroke=NAVY, width=2.5), circle(mx, my, 1.8, fill=NAVY)],
        "is": lambda: nordic(BLUE, WHITE, RED),
        "it": lambda: vbands([DGREEN, WHITE, RED]),
        "jp": lambda: [rect(X0, Y0, FW, FH, fill=WHITE), circle(mx, my, 16, fill=RED)],
        "kr": lambda: [rect(X0, Y0, FW, FH, fill=WHITE), circle(mx, my, 14, fill=NAVY), path("M%s %sA14 14 0 0 1 %s %sA7 7 0 0 1 %s %sA7 7 0 0 0 %s %sZ" % (
            num(mx - 14), num(my), num(mx + 14), num(my), num(mx), num(my), num(mx - 14), num(my)), fill=RED)] +
        [rect(X0 + x, Y0 + y, 10, 3, fill=BLACK, extra={"transform": "rotate(%d %s %s)" % (r, num(X0 + x + 5), num(Y0 + y + 1.5))})
         for x, y, r in ((10, 8, -34), (10, 13, -34), (68, 8, 34), (68, 13, 34), (10, 42, 34), (10, 47, 34), (68, 42, -34), (68, 47, -34))],
        "li": lambda: hbands([NAVY, RED]) + [path("M16 10H30L28 20H18Z", fill=YELLOW, stroke=P.GOLD_DARK, width=1.5)],
        "lt": lambda: hbands([YELLOW, DGREEN, RED]),
        "lu": lambda: hbands([RED, WHITE, SKY]),
        "lv": lambda: hbands([CARMINE, WHITE, CARMINE], [2, 1, 2]),
        "mt": lambda: vbands([WHITE, RED]) + [rect(X0 + 7, Y0 + 6, 12, 12, 2, fill=P.SILVER, stroke=P.UI_DISABLED_SHADE, width=1.5)],
        "mx": lambda: vbands([DGREEN, WHITE, RED]) + [circle(mx, my, 7, fill=P.BROWN), path("M%s %sQ%s %s %s %s" % (
            num(mx - 7), num(my + 6), num(mx), num(my + 11), num(mx + 7), num(my + 6)), stroke=DGREEN, width=2.5)],
        "my": lambda: stripes13(RED, WHITE, 14) + [rect(X0, Y0, 44, 32, fill=NAVY)] + crescent(X0 + 18, Y0 + 16, 10, YELLOW, NAVY, 4) +
        [star(X0 + 32, Y0 + 16, 6, YELLOW)],
        "nl": lambda: hbands([RED, WHITE, NAVY]),
        "no": lambda: nordic(RED, WHITE, NAVY),
        "nz": lambda: [rect(X0, Y0, FW, FH, fill=NAVY)] + union_canton(X0, Y0, FW / 2, FH / 2) +
        sum([[star(X0 + x, Y0 + y, 5.5, WHITE), star(X0 + x, Y0 + y, 3.8, RED)] for x, y in ((66, 12), (58, 28), (76, 26), (66, 46))], []),
        "pe": lambda: vbands([RED, WHITE, RED]),
        "ph": lambda: hbands([NAVY, RED]) + [poly([(X0, Y0), (X0 + 44, my), (X0, Y0 + FH)], fill=WHITE), circle(X0 + 14, my, 6, fill=YELLOW)] +
        [star(X0 + x, Y0 + y, 3, YELLOW) for x, y in ((5, 7), (5, 49), (34, 28))],
        "pl": lambda: hbands([WHITE, RED]),
        "pt": lambda: vbands([DGREEN, RED], [2, 3]) + [circle(X0 + 35, my, 9, fill=YELLOW, stroke=P.GOLD_DARK, width=2),
                                                       rect(X0 + 31, my - 5, 8, 10, 2, fill=RED, stroke=WHITE, width=1.5)],
        "ro": lambda: vbands([NAVY, YELLOW, RED]),
        "ru": lambda: hbands([WHITE, BLUE, RED]),
        "se": lambda: nordic(BLUE, YELLOW),
        "sg": lambda: hbands([RED, WHITE]) + crescent(X0 + 16, Y0 + 14, 9, WHITE, RED, 3.5) +
        [star(X0 + x, Y0 + y, 2.6, WHITE) for x, y in ((24, 8), (29, 12), (28, 19), (21, 19), (20, 12))],
        "si": lambda: hbands([WHITE, BLUE, RED]) + [path("M16 12H32V24Q32 32 24 34Q16 32 16 24Z", fill=BLUE, stroke=RED, width=2),
                                                    path("M18 26L22 20L24 24L26 20L30 26Z", fill=WHITE)],
        "sk": lambda: hbands([WHITE, BLUE, RED]) + [path("M22 14H40V32Q40 42 31 46Q22 42 22 32Z", fill=RED, stroke=WHITE, width=2.5),
                                                    rect(29.5, 18, 3, 20, fill=WHITE), rect(25, 22, 12, 3, fill=WHITE), rect(26.5, 28, 9, 3, fill=WHITE)],
        "th": lambda: hbands([RED, WHITE, NAVY, WHITE, RED], [1, 1, 2, 1, 1]),
        "tr": lambda: [rect(X0, Y0, FW, FH, fill=RED)] + crescent(X0 + 34, my, 16, WHITE, RED, 5) + [star(X0 + 50, my, 7, WHITE)],
        "tw": lambda: [rect(X0, Y0, FW, FH, fill=RED), rect(X0, Y0, 44, 28, fill=NAVY), star(X0 + 22, Y0 + 14, 9, WHITE),
                       circle(X0 + 22, Y0 + 14, 5, fill=WHITE, stroke=NAVY, width=1.5)],
        "ua": lambda: hbands([BLUE, YELLOW]),
        "us": lambda: stripes13(RED, WHITE) + [rect(X0, Y0, 40, 30, fill=NAVY)] +
        [circle(X0 + 5 + (i % 5) * 7.5, Y0 + 5 + (i // 5) * 6.5, 1.6, fill=WHITE) for i in range(20)],
        "vn": lambda: [rect(X0, Y0, FW, FH, fill=RED), star(mx, my + 1, 17, YELLOW)],
    }.get(code)
    return f() if f else None


def make_flags():
    defs = '<clipPath id="cloth"><rect x="%d" y="%d" width="%d" height="%d" rx="%d"/></clipPath>' % (X0, Y0, FW, FH, RADIUS)
    missing = []
    for r in rows(COUNTRY_TABLE, "StringData"):
        code = (r.get("Code") or "").strip()
        if not code:
            continue
        art = flag(code)
        if art is None:
            missing.append(code)
            continue
        body = [rect(X0, Y0, FW, FH, RADIUS, fill=WHITE, stroke=INK, width=6), group(art, clip="url(#cloth)"),
                rect(X0, Y0, FW, FH, RADIUS, stroke=INK, width=3),
                rect(X0 + 4, Y0 + 3, FW - 8, 5, 2.5, fill=WHITE, opacity=0.35)]
        add(Sprite("Flag/" + code, W, H, "".join(body), "the flag of %s in the country list" % r["Name"].strip(), defs=defs))
    if missing:
        raise SystemExit("the country table names codes without a flag drawing: %s (add them to sheet_flags.flag)"
                         % ", ".join(missing))


def make_all():
    make_flags()
