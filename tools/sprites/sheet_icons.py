"""Item, currency and product icons: "Sprite/ItemIcon/<ITEM NAME>" for every row of the item
table, "Sprite/StoreProductIcon/<id>" for every asset pack and free-coin offer,
"Sprite/EventProductIcon/<id>" for every event package, and the vehicle skills
("Sprite/VehicleSkill/<skill>" and ".../Mini/<skill>").

Every icon has its own silhouette and colour; each item looks the way its pickup model does
(tools/gen/make_models.py), so a player who took a magnet on the track knows its icon."""
import csv
import math
import os

import art
from art import at
from kit import P, ROOT, Sprite, add, rect, circle, ellipse, path, poly, polyline, group, text, shade, num, ngon
from style import INK

GAMEDATA = os.path.join(ROOT, "assets", "GameData")
ITEM_TABLE = "2002607933"
PRODUCT_TABLE = "2058892670"
EARN_COIN_TABLE = "596576910"
VEHICLE_TABLE = "1107150586"

ICON = 128


def rows(table, folder="GameData"):
    """A table's rows by column name, read the way the game reads it (blank lines dropped)."""
    with open(os.path.join(ROOT, "assets", folder, table + ".csv"), newline="", encoding="utf-8-sig") as f:
        return [r for r in csv.DictReader(f) if any(v.strip() for v in r.values() if v)]


def icon(parts, defs=""):
    return "".join(parts), defs


def upgraded(base_fn):
    """The upgrade of a power-up: its picture with the green arrow up."""
    def draw():
        body, defs = base_fn()
        return body + at(art.up_badge(0.95), 100, 100, 0.95), defs
    return draw


# Each item's drawing, centred in a 128 box.
def _coin():
    return icon([at(art.coin(1.0), 64, 64, 1.0)])


def _key():
    return icon([at(art.key(0.95), 62, 66, 0.95, rotate=-35)])


def _multiply_score():
    parts = [at(art.burst(56, 46, 14, P.ORANGE), 64, 64)]
    parts += [circle(64, 64, 38, fill=shade(P.ORANGE, 0.8)), circle(64, 62, 36, fill=P.PURPLE),
              path("M28 62A36 36 0 0 1 100 62Z", fill=shade(P.PURPLE, 1.25)),
              text(64, 80, "x", 56, P.WHITE, stroke=INK, width=7)]
    parts.append(at(art.up_badge(0.95), 100, 100, 0.95))
    return icon(parts)


def _ride_ticket():
    return icon([at(art.ticket(1.0), 64, 64, 1.0, rotate=-14)])


def _random_box():
    return icon([at(art.gift_box(1.0), 64, 68, 1.0)])


def _super_random_box():
    parts = [at(art.gift_box(0.92, box=P.GOLD, ribbon=P.RED, bow=True), 64, 70, 0.92)]
    parts += [at(art.sparkle(11), 18, 30), at(art.sparkle(8), 110, 22), at(art.sparkle(7), 112, 96)]
    return icon(parts)


def _mega_head_start():
    parts = []
    for i, (y, l) in enumerate(((30, 34), (52, 44), (74, 30))):
        parts.append(path("M%s %sH%s" % (num(8), num(y), num(8 + l)), stroke=P.WHITE, width=7))
        parts.append(path("M%s %sH%s" % (num(8), num(y), num(8 + l)), stroke=INK, width=2.5,
                          extra={"opacity": "0.0"}))
    parts.append(at(art.jetpack(0.78, flame=1.6), 72, 50, 0.78, rotate=35))
    return icon(parts)


def _booster():
    return icon([at(art.jetpack(0.95, flame=0.7), 64, 56, 0.95)])


def _double_start():
    defs = art.flag_clip_def()
    parts = [at(art.start_flag(0.7), 58, 62, 0.7), at(art.double_disc(0.78), 50, 72, 0.78)]
    return icon(parts, defs)


def _double_score():
    return icon([at(art.double_disc(1.0), 64, 64, 1.0)])


def _double_coins():
    parts = [at(art.coin(0.72), 80, 48, 0.72), at(art.coin(0.72), 48, 68, 0.72)]
    parts += [rect(60, 80, 60, 38, 12, fill=P.RED, stroke=INK, width=2 * art.ICON_OW),
              text(90, 110, "x2", 32, P.WHITE, stroke=INK, width=5, spacing=-1)]
    return icon(parts)


def _ride_time():
    return icon([at(art.stopwatch(0.92), 60, 62, 0.92)])


def _ride_cooldown():
    return icon([at(art.hourglass(0.95), 64, 64, 0.95, rotate=-10)])


def _shoes():
    return icon([at(art.shoes(1.0), 68, 64, 1.0)])


def _magnet():
    parts = [path("M%s 22Q64 6 %s 22" % (num(30), num(98)), stroke=P.WHITE, width=5),
             path("M%s 10Q64 -8 %s 10" % (num(20), num(108)), stroke=P.WHITE, width=5, extra={"opacity": "0.6"})]
    return icon([group(parts, transform="translate(0 6)"), at(art.magnet(0.92), 64, 72, 0.92)])


def _catbox():
    return icon([at(art.catbox(1.0), 64, 70, 1.0)])


def _fish():
    return icon([at(art.fish(1.0), 64, 64, 1.0, rotate=-12)])


ITEMS = {
    "PEANUT": (_key, "keys, the premium currency"),
    "COIN": (_coin, "coins"),
    "S_MULTIPLY_SCORE": (_multiply_score, "the score multiplier level (mission rewards)"),
    "T_USE_RIDE": (_ride_ticket, "the ride ticket (vehicle rides)"),
    "T_RANDOM_BOX": (_random_box, "the mystery box"),
    "T_SUPER_RANDOM_BOX": (_super_random_box, "the super mystery box"),
    "T_MEGA_HEAD_START": (_mega_head_start, "the head start (a jetpack flight at the start)"),
    "T_2X_OBTAIN_START": (_double_start, "double score from the start"),
    "T_RIDE_TIME_BOOSTER": (_ride_time, "a longer ride"),
    "T_RIDE_COOLTIME_REDUCER": (_ride_cooldown, "a shorter ride cooldown"),
    "II_BOOSTER": (_booster, "the jetpack"),
    "II_SHOES": (_shoes, "the jump shoes"),
    "II_VACUUM_CLEANER": (_magnet, "the magnet"),
    "II_CATBOX": (_catbox, "the cat box"),
    "II_2X_OBTAIN": (_double_score, "double score"),
    "U_BOOSTER": (upgraded(_booster), "the jetpack's upgrade"),
    "U_SHOES": (upgraded(_shoes), "the jump shoes' upgrade"),
    "U_VACUUM_CLEANER": (upgraded(_magnet), "the magnet's upgrade"),
    "U_CATBOX": (upgraded(_catbox), "the cat box's upgrade"),
    "U_2X_OBTAIN": (upgraded(_double_score), "double score's upgrade"),
    "WEEKLY_EVENT_ITEM": (_fish, "the weekly hunt's fish"),
    "COIN_2X_OBTAIN": (_double_coins, "double coins, owned for good (the event package)"),
}


def make_item_icons():
    names = [r["ID"].strip() for r in rows(ITEM_TABLE)]
    missing = [n for n in names if n not in ITEMS]
    if missing:
        raise SystemExit("the item table has rows without an icon drawing: %s (add them to sheet_icons.ITEMS)"
                         % ", ".join(missing))
    for name in names:
        draw, what = ITEMS[name]
        body, defs = draw()
        add(Sprite("ItemIcon/" + name, ICON, ICON, body,
                   "%s: HUD slots, store rows, reward popups, mission rows" % what, defs=defs))


# ---------------------------------------------------------------- asset packs and offers

PACK = 144


def coin_pile(n):
    """Coins heaped up: more coins for bigger packs, a sack and a chest at the top."""
    parts = []
    if n == 1:
        parts += [at(art.coin_edge(0.6), 72, 108, 0.6), at(art.coin_edge(0.6), 68, 94, 0.6),
                  at(art.coin(0.8), 72, 58, 0.8)]
    elif n == 2:
        for i, (x, y) in enumerate(((40, 112), (104, 112), (40, 98), (104, 98), (40, 84))):
            parts.append(at(art.coin_edge(0.5), x, y, 0.5))
        parts += [at(art.coin(0.62), 96, 66, 0.62), at(art.coin(0.7), 58, 52, 0.7)]
    elif n == 3:
        sack = P.SACK
        parts += [path("M26 126Q14 90 42 66L56 52H88L102 66Q130 90 118 126Z", fill=sack, stroke=INK, width=10),
                  path("M26 126Q14 90 42 66L56 52H72V126Z", fill=shade(sack, 1.15)),
                  rect(52, 40, 40, 16, 6, fill=shade(sack, 0.8), stroke=INK, width=10),
                  path("M56 40Q44 20 60 18L72 30L84 18Q100 20 88 40Z", fill=sack, stroke=INK, width=10),
                  at(art.coin(0.4), 72, 94, 0.4)]
        parts += [at(art.coin(0.5), 28, 112, 0.5), at(art.coin(0.46), 118, 116, 0.46)]
    else:
        wood, band = P.BROWN, P.GOLD_DARK
        parts += [path("M18 66Q18 30 72 30Q126 30 126 66Z", fill=wood, stroke=INK, width=10),
                  path("M18 66Q18 30 72 30V66Z", fill=shade(wood, 1.15)),
                  rect(18, 62, 108, 60, 6, fill=shade(wood, 0.85), stroke=INK, width=10),
                  rect(18, 62, 108, 14, 4, fill=band, stroke=INK, width=6),
                  rect(62, 70, 20, 24, 4, fill=P.GOLD, stroke=INK, width=6), circle(72, 82, 3.5, fill=INK)]
        for x, y, k in ((34, 50, 0.34), (60, 38, 0.4), (90, 42, 0.36), (112, 54, 0.3), (76, 56, 0.3)):
            parts.append(at(art.coin(k), x, y, k))
        parts += [at(art.sparkle(9), 14, 22), at(art.sparkle(7), 128, 18)]
    return parts


def key_pile(n):
    parts = []
    if n == 1:
        parts.append(at(art.key(0.85), 72, 74, 0.85, rotate=-35))
    elif n == 2:
        parts += [at(art.key(0.68), 60, 56, 0.68, rotate=-60), at(art.key(0.68), 84, 88, 0.68, rotate=-20)]
    elif n == 3:
        parts.append(circle(52, 44, 22, stroke=INK, width=16))
        parts.append(circle(52, 44, 22, stroke=P.SILVER, width=7))
        for i, rot in enumerate((30, 65, 100)):
            a = math.radians(rot)
            parts.append(at(art.key(0.55), 52 + 48 * math.cos(a), 44 + 48 * math.sin(a), 0.55, rotate=rot))
    else:
        parts += [path("M16 70L72 58L128 70L120 124H24Z", fill=P.PURPLE, stroke=INK, width=10),
                  path("M16 70L72 58V124H24Z", fill=shade(P.PURPLE, 1.2)),
                  rect(20, 64, 104, 12, 4, fill=P.GOLD, stroke=INK, width=6)]
        parts += [at(art.key(0.42), 44, 46, 0.42, rotate=-50), at(art.key(0.42), 76, 36, 0.42, rotate=-20),
                  at(art.key(0.42), 104, 50, 0.42, rotate=-70)]
        parts += [at(art.sparkle(9), 16, 24), at(art.sparkle(7), 126, 20)]
    return parts


def offer_icon(kind):
    """The free-coin offers, each a picture of what it asks: visit, read, join, answer."""
    parts = []
    if kind == "Website":
        parts += [circle(72, 72, 54, fill=P.SKY, stroke=INK, width=10),
                  path("M40 40Q52 32 60 44Q52 60 40 56Q30 50 40 40ZM84 30Q104 36 112 60Q96 64 88 52Q80 42 84 30Z"
                       "M72 92Q90 84 104 96Q96 118 76 120Q66 104 72 92Z", fill=P.GREEN),
                  path("M18 72H126M72 18V126", stroke=shade(P.SKY, 0.75), width=3),
                  ellipse(72, 72, 26, 54, stroke=shade(P.SKY, 0.75), width=3),
                  poly([(92, 88), (92, 132), (102, 122), (110, 138), (118, 134), (110, 118), (124, 116)],
                       fill=P.WHITE, stroke=INK, width=6)]
    elif kind == "News":
        parts += [rect(20, 26, 104, 96, 10, fill=P.WHITE, stroke=INK, width=10),
                  rect(20, 26, 104, 24, 8, fill=P.RED), rect(32, 62, 36, 30, 4, fill=P.SKY),
                  path("M80 64H112M80 76H112M80 88H104M32 104H112", stroke=P.UI_DISABLED_SHADE, width=6),
                  path("M40 38H104", stroke=P.WHITE, width=7)]
    elif kind == "Community":
        parts += [path("M14 30Q14 18 26 18H86Q98 18 98 30V70Q98 82 86 82H46L28 98V82H26Q14 82 14 70Z",
                       fill=P.BLUE, stroke=INK, width=10),
                  path("M50 62Q50 52 60 52H118Q128 52 128 62V100Q128 110 118 110H112V126L96 110H60Q50 110 50 100Z",
                       fill=P.ORANGE, stroke=INK, width=10),
                  circle(34, 50, 6, fill=P.WHITE), circle(56, 50, 6, fill=P.WHITE), circle(78, 50, 6, fill=P.WHITE),
                  path("M74 82Q89 96 104 82", stroke=P.WHITE, width=7)]
    else:  # Survey
        parts += [rect(26, 22, 92, 110, 10, fill=P.WOOD, stroke=INK, width=10),
                  rect(36, 34, 72, 90, 4, fill=P.WHITE),
                  rect(52, 14, 40, 18, 5, fill=P.SILVER, stroke=INK, width=6)]
        for i, done in enumerate((True, True, False)):
            y = 52 + i * 24
            parts.append(rect(44, y - 8, 16, 16, 3, fill=P.WHITE, stroke=P.UI_DISABLED_SHADE, width=3))
            if done:
                parts.append(path("M46 %sL51 %sL60 %s" % (num(y), num(y + 5), num(y - 7)), stroke=P.UI_ON, width=5))
            parts.append(path("M68 %sH100" % num(y), stroke=P.UI_DISABLED_SHADE, width=6))
    return parts


def make_store_icons():
    coin_packs, key_packs = [], []
    for r in rows(PRODUCT_TABLE):
        item = r["ItemID"].strip()
        if ";" in item:
            continue
        if item == "COIN":
            coin_packs.append(r)
        elif item == "PEANUT":
            key_packs.append(r)
    for packs, pile, what in ((coin_packs, coin_pile, "coins"), (key_packs, key_pile, "keys")):
        packs.sort(key=lambda r: int(r["Count"]) + int(r["BonusCount"]))
        if len(packs) > 4:
            raise SystemExit("more %s packs than pictures of piles (4): draw one more" % what)
        for i, r in enumerate(packs):
            amount = int(r["Count"]) + int(r["BonusCount"])
            add(Sprite("StoreProductIcon/" + r["ID"].strip(), PACK, PACK, "".join(pile(i + 1)),
                       "the store's pack of %d %s" % (amount, what)))
    for r in rows(EARN_COIN_TABLE):
        icon_id = r["ItemIconID"].strip()
        kind = icon_id[len("FreeCoin"):] if icon_id.startswith("FreeCoin") else None
        if kind not in ("Website", "News", "Community", "Survey"):
            raise SystemExit("free-coin offer %s names icon %s, which has no drawing" % (r["ID"], icon_id))
        add(Sprite("StoreProductIcon/" + icon_id, PACK, PACK, "".join(offer_icon(kind)),
                   "the free-coin offer \"%s\"" % r["Title"].strip()))


# ---------------------------------------------------------------- event packages

def make_event_icons():
    """A package is a gift with what it holds peeking out: each its own wrapping colour."""
    wraps = [(P.RED, P.GOLD), (P.BLUE, P.YELLOW), (P.GREEN, P.WHITE), (P.PURPLE, P.GOLD), (P.ORANGE, P.RED)]
    size = 160
    small = {"COIN": art.coin, "PEANUT": art.key, "T_USE_RIDE": art.ticket, "T_MEGA_HEAD_START": art.jetpack,
             "T_2X_OBTAIN_START": art.double_disc, "T_RIDE_COOLTIME_REDUCER": art.hourglass,
             "COIN_2X_OBTAIN": art.double_disc, "T_RIDE_TIME_BOOSTER": art.stopwatch}
    sets = [r for r in rows(PRODUCT_TABLE) if ";" in r["ItemID"] or int(r["ID"]) >= 1000000]
    for n, r in enumerate(sets):
        items = [i.strip() for i in r["ItemID"].split(";")]
        box, ribbon = wraps[n % len(wraps)]
        parts = []
        # what the package holds, fanned out behind the box
        shown = [i for i in items if i in small][:3]
        spots = [(40, 54, -25), (80, 40, 0), (120, 54, 25)] if len(shown) == 3 else \
                [(52, 48, -18), (108, 48, 18)] if len(shown) == 2 else [(80, 44, 0)]
        for item, (x, y, rot) in zip(shown, spots):
            parts.append(at(small[item](0.5), x, y, 0.5, rotate=rot))
        parts.append(rect(18, 78, 124, 74, 10, fill=box, stroke=INK, width=10))
        parts.append(rect(18, 78, 124, 30, 8, fill=shade(box, 1.2)))
        parts.append(rect(70, 78, 20, 74, 0, fill=ribbon))
        parts.append(rect(12, 66, 136, 26, 8, fill=shade(box, 1.1), stroke=INK, width=10))
        parts.append(rect(70, 66, 20, 26, 0, fill=ribbon))
        parts.append(path("M80 66Q56 44 52 60Q50 70 80 66ZM80 66Q104 44 108 60Q110 70 80 66Z", fill=ribbon,
                          stroke=INK, width=6))
        if "COIN_2X_OBTAIN" in items:
            parts += [rect(94, 112, 58, 40, 12, fill=P.RED, stroke=INK, width=10),
                      text(123, 143, "x2", 32, P.WHITE, stroke=INK, width=5, spacing=-1)]
        add(Sprite("EventProductIcon/" + r["ID"].strip(), size, size, "".join(parts),
                   "the event package %s (%s)" % (r["ID"].strip(), ", ".join(items))))


# ---------------------------------------------------------------- vehicle skills

def skill_art(skill):
    """A wing's skill: a white mark on a disc of the skill's colour."""
    marks = {
        "Null": (P.UI_DISABLED, [path("M-22 0H22", stroke=INK, width=18), path("M-22 0H22", stroke=P.WHITE, width=10)]),
        "StarTrail": (P.PURPLE, [poly([(x, y) for x, y in art_star(8, -6, 20)], fill=P.YELLOW, stroke=INK, width=6),
                                 path("M-30 22Q-14 6 -4 8", stroke=P.YELLOW, width=6),
                                 path("M-32 8Q-20 -2 -8 -2", stroke=P.WHITE, width=5)]),
        "DoubleJump": (P.BLUE, [polyline([(-20, 8), (0, -10), (20, 8)], stroke=INK, width=17),
                                polyline([(-20, 8), (0, -10), (20, 8)], stroke=P.WHITE, width=9),
                                polyline([(-20, -12), (0, -30), (20, -12)], stroke=INK, width=17),
                                polyline([(-20, -12), (0, -30), (20, -12)], stroke=P.WHITE, width=9),
                                rect(-22, 20, 44, 9, 4, fill=P.WHITE, stroke=INK, width=5)]),
        "SuperJump": (P.RED, [poly([(0, -32), (22, -6), (9, -6), (9, 26), (-9, 26), (-9, -6), (-22, -6)],
                                   fill=P.WHITE, stroke=INK, width=6)]),
        "Glide": (P.SKY, [path("M-32 -2Q-10 -26 30 -14Q8 -10 2 4Q-10 -6 -32 -2Z", fill=P.WHITE, stroke=INK, width=6),
                          path("M-28 16Q-4 10 28 18", stroke=P.WHITE, width=6),
                          path("M-20 28Q0 24 18 28", stroke=P.WHITE, width=5)]),
        "Teleport": (P.PINK, [ellipse(0, 18, 28, 9, fill=P.PURPLE, stroke=INK, width=6),
                              path("M-14 14V-14M0 10V-26M14 14V-14", stroke=P.WHITE, width=6),
                              circle(0, -28, 4, fill=P.WHITE)]),
        "Speedup": (P.ORANGE, [poly([(-6, -28), (16, -28), (4, -4), (20, -4), (-14, 30), (-4, 4), (-20, 4)],
                                    fill=P.YELLOW, stroke=INK, width=6)]),
        "Scoreup": (P.GREEN, [text(0, 14, "+", 56, P.WHITE, stroke=INK, width=7),
                              poly([(x, y) for x, y in art_star(20, -18, 11)], fill=P.YELLOW, stroke=INK, width=4)]),
    }
    return marks[skill]


def art_star(cx, cy, r):
    from kit import star_points
    return star_points(cx, cy, r)


SKILLS = ["Null", "StarTrail", "DoubleJump", "SuperJump", "Glide", "Teleport", "Speedup", "Scoreup"]
SKILL_WHAT = {"Null": "no skill", "StarTrail": "a trail of stars", "DoubleJump": "a second jump in the air",
              "SuperJump": "a higher jump", "Glide": "a slow glide down", "Teleport": "a jump ahead",
              "Speedup": "more speed", "Scoreup": "more score"}


def make_skill_icons():
    for r in rows(VEHICLE_TABLE):
        for s in (r.get("Skills") or "").replace(";", "|").split("|"):
            s = s.strip()
            if s and s not in SKILLS:
                raise SystemExit("vehicle %s has the skill %s, which has no icon" % (r["VehicleID"], s))
    for skill in SKILLS:
        color, mark = skill_art(skill)
        for folder, size in (("VehicleSkill", 96), ("VehicleSkill/Mini", 56)):
            k = size / 96
            parts = [circle(0, 0, 40, fill=shade(color, 0.8), stroke=INK, width=10 / k),
                     circle(0, -3, 37, fill=color), path("M-37 -3A37 37 0 0 1 37 -3Z", fill=shade(color, 1.2))] + mark
            add(Sprite("%s/%s" % (folder, skill), size, size, at(parts, size / 2, size / 2, k),
                       "the vehicle skill %s (%s): %s" % (skill, SKILL_WHAT[skill],
                                                          "the vehicle tab's option slots" if folder.endswith("Mini")
                                                          else "the vehicle tab's skill line")))


def make_all():
    make_item_icons()
    make_store_icons()
    make_event_icons()
    make_skill_icons()
