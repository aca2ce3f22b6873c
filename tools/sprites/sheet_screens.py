"""The lobby's, the store's, the popups' and the settings' sprites: the lobby background, top
bar counters, stage tiles, the challenge entry, guide pictures, mission and daily-word pieces,
menu and tab icons (UI/Lobby); price tags, sale sash, upgrade gauge, store tab icons (UI/Store);
the top banner, curtain call, confetti and light (UI/Popup); award tiers (UI/Award); and the
settings' icons (UI/Setting)."""
import math

import art
import make_characters as models
from art import at
from kit import P, Sprite, add, rect, circle, ellipse, path, poly, polyline, group, text, shade, mix, num, rounded_path, ngon
from kit import star_points
from sheet_startup import town_background, cloud, tree
from sheet_ui import check_mark, tap_hand
from style import INK, OW, SW, LIP, R, raised, raised_circle, white_mark, top_rounded

ICON = 96


def outlined(fn, *a, **kw):
    return fn(*a, stroke=INK, width=SW, **kw)


# ---------------------------------------------------------------- lobby

def lobby_background():
    w, h = 720, 1280
    ground = 780
    out = town_background(w, ground + 40, ground)[:-8]  # sky, sun, clouds, hills, houses, trees; no street
    out.append(rect(0, ground, w, h - ground, fill=P.GRASS))
    for i in range(5):
        out.append(rect(0, ground + 40 + i * 96, w, 48, fill=shade(P.GRASS, 1.06)))
    # the round stage the cat and its toy stand on
    out += [ellipse(360, 1000, 250, 78, fill=shade(P.WOOD, 0.7)), ellipse(360, 986, 250, 78, fill=P.WOOD, stroke=INK, width=8),
            ellipse(360, 986, 196, 58, fill=shade(P.WOOD, 1.15))]
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        out.append(path("M360 986L%s %s" % (num(360 + 196 * math.cos(a)), num(986 + 58 * math.sin(a))),
                        stroke=shade(P.WOOD, 0.85), width=3))
    for x, y in ((70, 900), (650, 930), (120, 1180), (610, 1200)):
        out += flowers(x, y)
    return out


def flowers(x, y):
    out = []
    for dx, dy, c in ((0, 0, P.PINK), (18, 10, P.YELLOW), (-16, 12, P.WHITE)):
        out += [circle(x + dx, y + dy, 8, fill=c, stroke=INK, width=4), circle(x + dx, y + dy, 3, fill=P.ORANGE)]
    return out


def stage_tile(face, lip, locked=False):
    w, h = 160, 176
    body = raised(OW, OW, w - 2 * OW, h - 2 * OW, face, lip)
    body.append(rect(20, 118, w - 40, 36, 18, fill=shade(lip, 0.85)))     # the star row's well
    if locked:
        body.append(rect(20, 118, w - 40, 36, 18, fill=shade(lip, 0.75)))
    return body


def challenge_art():
    """A gold cup before a flame: the challenge run."""
    flame = [path("M0 -70Q40 -30 30 10Q50 0 46 -24Q80 20 40 60H-40Q-80 20 -46 -24Q-50 0 -30 10Q-40 -30 0 -70Z",
                  fill=P.ORANGE, stroke=INK, width=8),
             path("M0 -36Q22 -8 14 20Q30 14 26 0Q46 30 20 56H-20Q-46 30 -26 0Q-30 14 -14 20Q-22 -8 0 -36Z", fill=P.YELLOW)]
    cup = [path("M-34 -20H34Q34 26 0 30Q-34 26 -34 -20Z", fill=P.GOLD, stroke=INK, width=8),
           path("M-34 -20H0V30Q-34 26 -34 -20Z", fill=shade(P.GOLD, 1.25)),
           path("M-34 -10Q-56 -10 -50 8Q-44 20 -28 16", stroke=INK, width=14), path("M-34 -10Q-56 -10 -50 8Q-44 20 -28 16", stroke=P.GOLD, width=6),
           path("M34 -10Q56 -10 50 8Q44 20 28 16", stroke=INK, width=14), path("M34 -10Q56 -10 50 8Q44 20 28 16", stroke=P.GOLD, width=6),
           rect(-8, 28, 16, 16, 2, fill=P.GOLD_DARK, stroke=INK, width=6),
           rect(-26, 42, 52, 14, 5, fill=P.BROWN, stroke=INK, width=6),
           poly(star_points(0, 2, 13), fill=P.WHITE)]
    return flame + cup


def guide_card(parts, w=240, h=240):
    body = [rect(OW, OW, w - 2 * OW, h - 2 * OW, R, fill=P.ICE, stroke=INK, width=SW),
            rect(OW + 12, OW + 12, w - 2 * OW - 24, h - 2 * OW - 24, R - 8, fill=shade(P.ICE, 1.3))]
    return body + parts


def arrow(x1, y1, x2, y2, color):
    """A fat arrow from (x1, y1) to (x2, y2), outlined."""
    a = math.atan2(y2 - y1, x2 - x1)
    L = math.hypot(x2 - x1, y2 - y1)
    shaft, head_w, head_l = 12, 28, 34
    pts = [(0, -shaft), (L - head_l, -shaft), (L - head_l, -head_w), (L, 0), (L - head_l, head_w), (L - head_l, shaft), (0, shaft)]
    ca, sa = math.cos(a), math.sin(a)
    pts = [(x1 + px * ca - py * sa, y1 + px * sa + py * ca) for px, py in pts]
    return [path(rounded_path(pts, 4), fill=color, stroke=INK, width=SW)]


def hand(cx, cy, k=0.8):
    return at(tap_hand()[2:], cx, cy, k)   # the glove and its cuff, without the tap rings


def make_guide():
    g = "UI/Lobby/"
    add(Sprite(g + "GuideSwipeSide", 240, 240, "".join(guide_card(
        arrow(100, 80, 28, 80, P.ORANGE) + arrow(140, 80, 212, 80, P.ORANGE) + [hand(56, 96, 0.85)])),
        "the guide's control page: swipe left or right to change lanes"))
    add(Sprite(g + "GuideSwipeUp", 240, 240, "".join(guide_card(
        arrow(170, 170, 170, 36, P.GREEN) + [hand(56, 92, 0.85)])), "the guide's control page: swipe up to jump"))
    add(Sprite(g + "GuideSwipeDown", 240, 240, "".join(guide_card(
        arrow(170, 40, 170, 190, P.BLUE) + [hand(56, 92, 0.85)])), "the guide's control page: swipe down to roll"))
    rings = [circle(118, 64, 26, stroke=P.ORANGE, width=7), circle(118, 64, 44, stroke=P.ORANGE, width=6, opacity=0.6)]
    add(Sprite(g + "GuideDoubleTap", 240, 240, "".join(guide_card(rings + [hand(66, 44, 0.85), at(art.ticket(0.5), 186, 190, 0.5, rotate=-14)])),
               "the guide's control page: tap twice to ride (a ride ticket)"))
    segs = []
    for i in range(6):
        on = i < 4
        segs.append(rect(30 + i * 30, 150, 24, 40, 7, fill=P.ORANGE if on else P.UI_SLOT_OFF, stroke=INK, width=6))
    add(Sprite(g + "GuideUpgrade", 240, 240, "".join(guide_card([at(art.magnet(0.7), 104, 80, 0.7)] + segs +
                                                                [at(art.up_badge(1.2), 176, 72, 1.2)])),
               "the guide's upgrade page: each level lasts longer"))


def icon_settings():
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(rect(-9, -44, 18, 20, 4, fill=P.SILVER, stroke=INK, width=SW,
                          extra={"transform": "rotate(%d)" % (i * 45)}))
    body = teeth + [circle(0, 0, 32, fill=P.SILVER, stroke=INK, width=SW), circle(0, 0, 32, fill=P.SILVER),
                    path("M-32 0A32 32 0 0 1 32 0Z", fill=shade(P.SILVER, 1.2)), circle(0, 0, 12, fill=P.DARK)]
    for i in range(8):
        body.insert(8 + i, rect(-9, -44, 18, 20, 4, fill=P.SILVER, extra={"transform": "rotate(%d)" % (i * 45)}))
    return [at(body, 48, 48)]


def icon_guide():
    return [rect(14, 14, 68, 72, 10, fill=P.BLUE, stroke=INK, width=SW), rect(14, 14, 14, 72, 6, fill=P.UI_SECOND_SHADE),
            rect(30, 74, 52, 10, 3, fill=P.WHITE), text(56, 62, "?", 48, P.WHITE, stroke=INK, width=6)]


def trophy(k=1.0):
    return [path("M-30 -38H30Q30 10 0 14Q-30 10 -30 -38Z", fill=P.GOLD, stroke=INK, width=SW / k),
            path("M-30 -38H0V14Q-30 10 -30 -38Z", fill=shade(P.GOLD, 1.25)),
            path("M-30 -28Q-50 -28 -44 -10Q-38 2 -24 0", stroke=INK, width=14 / k),
            path("M-30 -28Q-50 -28 -44 -10Q-38 2 -24 0", stroke=P.GOLD, width=6 / k),
            path("M30 -28Q50 -28 44 -10Q38 2 24 0", stroke=INK, width=14 / k),
            path("M30 -28Q50 -28 44 -10Q38 2 24 0", stroke=P.GOLD, width=6 / k),
            rect(-8, 12, 16, 14, 2, fill=P.GOLD_DARK, stroke=INK, width=6 / k),
            rect(-24, 24, 48, 14, 5, fill=P.BROWN, stroke=INK, width=6 / k),
            poly(star_points(0, -16, 12), fill=P.WHITE)]


def icon_quest():
    return [path("M20 16H70Q80 16 80 26V80H30Q20 80 20 70Z", fill=P.PEACH, stroke=INK, width=SW),
            path("M20 16Q10 16 10 26Q10 34 20 34", fill=shade(P.PEACH, 0.85), stroke=INK, width=SW),
            path("M32 34H66M32 48H66M32 62H54", stroke=shade(P.PEACH, 0.72), width=6)] + \
           [at(check_mark(72)[i:i + 1], 0, 0) for i in range(3)] if False else \
           [path("M20 16H70Q80 16 80 26V82H30Q20 82 20 72Z", fill=P.PEACH, stroke=INK, width=SW),
            path("M14 14Q4 16 6 28Q8 36 20 34", fill=shade(P.PEACH, 0.85), stroke=INK, width=SW),
            path("M32 32H66M32 46H66M32 60H50", stroke=shade(P.PEACH, 0.72), width=6),
            path("M54 66L62 74L80 52", stroke=INK, width=16), path("M54 66L62 74L80 52", stroke=P.UI_ON, width=8)]


def icon_store():
    out = [rect(14, 36, 68, 48, 6, fill=P.WHITE, stroke=INK, width=SW), rect(38, 56, 20, 28, 3, fill=P.BLUE, stroke=INK, width=5)]
    stripes = []
    for i in range(4):
        x = 10 + i * 19
        stripes.append(path("M%s 16H%sV34Q%s 44 %s 34Z" % (num(x), num(x + 19), num(x + 19), num(x)),
                            fill=P.RED if i % 2 == 0 else P.WHITE, stroke=INK, width=5))
    return out + [path("M10 16H86V34H10Z", fill=P.RED, stroke=INK, width=SW)] + stripes


def icon_stage():
    return [path("M10 22L34 12L62 22L86 12V74L62 84L34 74L10 84Z", fill=P.PEACH, stroke=INK, width=SW),
            path("M34 12V74M62 22V84", stroke=shade(P.PEACH, 0.8), width=4),
            path("M18 66Q34 46 48 58Q62 70 76 44", stroke=P.RED, width=5, extra={"stroke-dasharray": "8 7"}),
            rect(70, 14, 5, 34, 2, fill=INK), path("M75 14H92L86 22L92 30H75Z", fill=P.GREEN, stroke=INK, width=4)]


def icon_character():
    c = art  # noqa: F841
    return [poly([(22, 40), (26, 10), (44, 28)], fill=P.ORANGE, stroke=INK, width=SW),
            poly([(74, 40), (70, 10), (52, 28)], fill=P.ORANGE, stroke=INK, width=SW),
            ellipse(48, 54, 38, 32, fill=P.ORANGE, stroke=INK, width=SW),
            ellipse(48, 66, 16, 11, fill=P.PEACH), circle(34, 50, 5, fill=INK), circle(62, 50, 5, fill=INK),
            poly([(44, 60), (52, 60), (48, 65)], fill=P.PINK), path("M38 30V38M48 26V36M58 30V38", stroke=models.CATS[0]["mark"], width=5)]


def icon_wings(color=P.WHITE):
    out = []
    for s in (-1, 1):
        for k in range(3):
            ang = 30 - k * 30
            out.append(path("M0 -7Q24 -13 42 0Q24 9 0 7Z", fill=shade(color, 1 - 0.08 * k) if color != P.WHITE else
                            [P.WHITE, shade(P.SILVER, 1.4), shade(P.SILVER, 1.15)][k], stroke=INK, width=5,
                            extra={"transform": "translate(%s 52) scale(%d 1) rotate(%d)" % (num(48 + s * 8), s, -ang)}))
    out.append(rect(40, 42, 16, 22, 5, fill=P.SKY, stroke=INK, width=5))
    return out


def icon_feather():
    return [path("M70 12Q90 40 60 70L30 88Q22 78 30 60Q44 26 70 12Z", fill=P.SKY, stroke=INK, width=SW),
            path("M70 12Q60 44 30 86", stroke=P.WHITE, width=4),
            path("M56 34L66 38M48 48L60 52M40 62L52 66", stroke=shade(P.SKY, 0.8), width=3)]


def icon_more_games():
    cols = [P.RED, P.BLUE, P.GREEN, P.YELLOW]
    out = []
    for i, c in enumerate(cols):
        x, y = 14 + (i % 2) * 38, 14 + (i // 2) * 38
        out.append(rect(x, y, 30, 30, 9, fill=c, stroke=INK, width=SW))
        out.append(path(top_rounded(x, y, 30, 12, 9), fill=shade(c, 1.25)))
    return out


def icon_publisher():
    return [path("M20 34H76L70 86H26Z", fill=P.PURPLE, stroke=INK, width=SW),
            path("M20 34H48V86H26Z", fill=shade(P.PURPLE, 1.2)),
            path("M36 40V26Q36 12 48 12Q60 12 60 26V40", stroke=INK, width=SW),
            poly(star_points(48, 62, 15), fill=P.YELLOW, stroke=INK, width=4)]


def medal(face, ribbon=P.BLUE, k=1.0, star=True):
    out = [poly([(-20, -48), (-4, -48), (4, -14), (-12, -14)], fill=ribbon, stroke=INK, width=SW / k),
           poly([(20, -48), (4, -48), (-4, -14), (12, -14)], fill=shade(ribbon, 0.8), stroke=INK, width=SW / k),
           circle(0, 12, 34, fill=shade(face, 0.8), stroke=INK, width=SW / k), circle(0, 10, 32, fill=face),
           path("M-32 10A32 32 0 0 1 32 10Z", fill=shade(face, 1.25)), circle(0, 10, 22, fill=shade(face, 0.92))]
    if star:
        out.append(poly(star_points(0, 10, 16), fill=shade(face, 1.35), stroke=INK, width=4 / k))
    return out


def icon_leaderboard():
    return [rect(36, 30, 24, 56, 4, fill=P.GOLD, stroke=INK, width=SW), rect(12, 46, 24, 40, 4, fill=P.SILVER, stroke=INK, width=SW),
            rect(60, 56, 24, 30, 4, fill=P.BRONZE, stroke=INK, width=SW),
            text(48, 56, "1", 22, P.WHITE, stroke=INK, width=4), poly(star_points(48, 16, 11), fill=P.YELLOW, stroke=INK, width=4)]


def icon_gamepad():
    return [path("M22 30H74Q90 30 90 56Q90 80 76 80Q66 80 60 66H36Q30 80 20 80Q6 80 6 56Q6 30 22 30Z",
                 fill=P.DARK, stroke=INK, width=SW),
            path("M22 48V60M16 54H28", stroke=P.WHITE, width=6), circle(68, 48, 5, fill=P.RED), circle(78, 58, 5, fill=P.GREEN),
            circle(58, 58, 5, fill=P.BLUE), circle(68, 68, 5, fill=P.YELLOW)]


def icon_menu():
    return [rect(14, 18 + i * 24, 68, 14, 7, fill=P.WHITE, stroke=INK, width=SW) for i in range(3)]


def make_lobby():
    g = "UI/Lobby/"
    add(Sprite(g + "Background", 720, 1280, "".join(lobby_background()),
               "the lobby behind the UI: sky, town and the round stage the cat stands on"))
    add(Sprite(g + "CounterPlate", 120, 64, rect(OW, OW, 112, 56, R, fill=P.WHITE, stroke=INK, width=SW) +
               rect(OW + 18, OW + 5, 76, 7, 3.5, fill=P.UI_WHITE_SHADE),
               "a top-bar counter (coins, keys, ride tickets); its item icon sits over the left end",
               border=(32, 28, 32, 28), demo=(220, 64)))
    body = raised_circle(32, 32, 28, P.UI_ON, P.UI_ON_SHADE, lip=6) + white_mark("M32 20V44M20 32H44", 8)
    add(Sprite(g + "PlusButton", 64, 70, "".join(body), "the + of a counter: opens the store"))
    for name, face, lip, locked, use in (("StageTile", P.BLUE, P.UI_SECOND_SHADE, False, "a cleared stage on the stage screen"),
                                         ("StageTileNext", P.GOLD, P.GOLD_DARK, False, "the next stage to play"),
                                         ("StageTileLocked", P.UI_DISABLED, P.UI_DISABLED_SHADE, True, "a stage not reached yet (Lock over it)")):
        add(Sprite(g + name, 160, 176, "".join(stage_tile(face, lip, locked)),
                   use + "; its name above the star row, three StarOnSmall in the row", border=(36, 64, 36, 52)))
    w, h = 640, 200
    body = raised(OW, OW, w - 2 * OW, h - 2 * OW, P.RED, P.UI_WARN_SHADE) + [at(challenge_art(), 110, 96, 1.0)]
    add(Sprite(g + "ChallengeTile", w, h, "".join(body), "the challenge run's entry on the stage screen (its title to the right of the cup)",
               border=(220, 44, 40, 52), demo=(640, 200)))
    make_guide()
    # missions and the daily word
    s = 96
    scallop = []
    for i in range(16):
        a = math.radians(i * 22.5)
        scallop.append(circle(48 + 36 * math.cos(a), 48 + 36 * math.sin(a), 10, fill=P.UI_ON, stroke=INK, width=SW))
    body = scallop + [circle(48, 48, 38, fill=P.UI_ON)] + \
        [circle(48 + 36 * math.cos(math.radians(i * 22.5)), 48 + 36 * math.sin(math.radians(i * 22.5)), 10, fill=P.UI_ON) for i in range(16)] + \
        [circle(48, 48, 28, fill=shade(P.UI_ON, 1.2))] + white_mark("M34 50L44 60L62 38", 9)
    add(Sprite(g + "ClearStamp", s, s, "".join(body), "a finished mission's mark on its row and in the mission popup"))
    for name, face, lip, use in (("LetterTile", P.UI_PANEL, P.UI_PANEL_SHADE, "a letter of the daily word not found yet"),
                                 ("LetterTileLit", P.GOLD, P.GOLD_DARK, "a letter of the daily word found (the letter over it)")):
        add(Sprite(g + name, 72, 80, "".join(raised(OW, OW, 64, 72, face, lip, r=16)), use))
    add(Sprite(g + "DayCell", 80, 88, "".join(raised(OW, OW, 72, 80, P.WHITE, P.SILVER, lit=0.42)),
               "a day of the five-day strip; white so the day's colour tints it (today green, other days blue)",
               border=(32, 40, 32, 32), demo=(120, 150)))
    # menu and tab icons
    icons = [("IconSettings", icon_settings(), "the settings"), ("IconGuide", icon_guide(), "the guide (how to play)"),
             ("IconAwards", [at(trophy(), 48, 50)], "the awards tab"), ("IconQuest", icon_quest(), "the quests (missions) tab"),
             ("IconStore", icon_store(), "the store and its tab"), ("IconStage", icon_stage(), "the stage screen and its tab"),
             ("IconCharacter", icon_character(), "the character tab"), ("IconVehicle", icon_wings(), "the vehicle tab"),
             ("IconWing", icon_feather(), "the wing tab"), ("IconMoreGames", icon_more_games(), "the cross-promotion panel"),
             ("IconPublisher", icon_publisher(), "the publisher's page at the store"),
             ("IconAchievements", [at(medal(P.GOLD, P.RED), 48, 54)], "the game services' achievements"),
             ("IconLeaderboard", icon_leaderboard(), "the game services' leaderboard"),
             ("IconGameServices", icon_gamepad(), "the game services menu"), ("IconMenu", icon_menu(), "the menu that folds out")]
    for name, parts, what in icons:
        add(Sprite(g + name, ICON, ICON, "".join(parts), "%s: lobby menu buttons and tabs (over a button or a tab)" % what))


# ---------------------------------------------------------------- store

def make_store():
    g = "UI/Store/"
    add(Sprite(g + "PriceTag", 120, 56, rect(OW, OW, 112, 48, R, fill=P.WHITE, stroke=INK, width=SW) +
               rect(OW + 18, OW + 5, 76, 6, 3, fill=P.UI_WHITE_SHADE),
               "a price on a store row; the currency icon sits over its left end", border=(28, 26, 28, 26), demo=(200, 56)))
    s = 128
    body = [path("M0 64L64 0H104L0 104Z", fill=P.RED, stroke=INK, width=SW),
            path("M0 64L64 0H80L0 80Z", fill=shade(P.RED, 1.2)),
            path("M0 104L0 112L8 104ZM104 0L112 0L104 8Z", fill=shade(P.RED, 0.6))]
    for x, y in ((22, 60), (44, 38), (66, 16)):
        body.append(poly(star_points(x + 6, y + 6, 7), fill=P.YELLOW))
    add(Sprite(g + "SaleSash", s, s, "".join(body), "the sash across the corner of an event package on sale"))
    for name, on in (("UpgradeSegment", True), ("UpgradeSegmentOff", False)):
        face = P.ORANGE if on else P.UI_SLOT_OFF
        body = [rect(OW, OW, 20, 28, 7, fill=face, stroke=INK, width=SW)]
        if on:
            body.append(path(top_rounded(OW, OW, 20, 12, 7), fill=shade(face, 1.3)))
        add(Sprite(g + name, 28, 36, "".join(body), "a level of an upgrade row's gauge, %s" % ("reached" if on else "not reached")))
    s = 96
    body = [at(art.burst(44, 36, 12, P.GOLD), 48, 48)] + [circle(48, 48, 28, fill=shade(P.GOLD, 1.25))] + white_mark("M36 50L44 58L60 38", 8)
    add(Sprite(g + "FullBadge", s, s, "".join(body), "an upgrade at its last level (in place of the price and button)"))
    body = [at(art.burst(44, 34, 10, P.YELLOW), 48, 48), circle(48, 48, 26, fill=shade(P.YELLOW, 1.3))]
    add(Sprite(g + "BonusBurst", s, s, "".join(body), "behind a pack's bonus amount (text over it)"))
    tabs = [("IconBoosts", [poly([(52, 8), (22, 54), (44, 54), (36, 88), (74, 38), (52, 38), (62, 8)], fill=P.YELLOW, stroke=INK, width=SW)],
             "the boosts tab (items, toys, upgrades)"),
            ("IconAssets", [at(art.coin(0.42), 36, 58, 0.42), at(art.coin(0.42), 58, 46, 0.42), at(art.key(0.4), 60, 70, 0.4, rotate=-30)],
             "the packs tab (coins and keys)"),
            ("IconFreeCoin", [at(art.coin(0.6), 46, 52, 0.6), rect(54, 54, 34, 30, 6, fill=P.RED, stroke=INK, width=SW),
                              rect(66, 54, 10, 30, 0, fill=P.YELLOW), rect(50, 48, 42, 12, 4, fill=P.RED, stroke=INK, width=6)],
             "the free-coin tab"),
            ("IconUpgrade", [at(art.up_badge(1.8), 48, 48, 1.8)], "the upgrades tab")]
    for name, parts, what in tabs:
        add(Sprite(g + name, ICON, ICON, "".join(parts), "%s: the store's tab buttons" % what))


# ---------------------------------------------------------------- popups and awards

def curtain(side):
    """A red stage curtain drawn back to one side, with a gold tie."""
    w, h = 300, 1280
    folds = 5
    out = []
    x0 = 0 if side == "Left" else w
    s = 1 if side == "Left" else -1
    d = "M%s 0H%s" % (num(x0), num(x0 + s * w))
    d += "Q%s 500 %s 640Q%s 780 %s %sH%sZ" % (num(x0 + s * w * 0.55), num(x0 + s * w * 0.34), num(x0 + s * w * 0.6),
                                             num(x0 + s * w * 0.8), num(h), num(x0))
    out.append(path(d, fill=P.RED, stroke=INK, width=SW))
    for k in range(1, folds):
        fx = x0 + s * w * k / folds * 0.9
        out.append(path("M%s 0Q%s 500 %s 640Q%s 800 %s %s" % (num(fx), num(fx + s * 0.3 * k * 10), num(x0 + s * (30 + k * 16)),
                                                             num(fx - s * 10), num(fx + s * 6 * k), num(h)),
                        stroke=shade(P.RED, 0.75), width=10))
        out.append(path("M%s 0Q%s 500 %s 640" % (num(fx + s * 14), num(fx + s * 14), num(x0 + s * (44 + k * 16))),
                        stroke=shade(P.RED, 1.2), width=6))
    out.append(path("M%s 620Q%s 650 %s 680" % (num(x0), num(x0 + s * 120), num(x0 + s * 180)), stroke=INK, width=30))
    out.append(path("M%s 620Q%s 650 %s 680" % (num(x0), num(x0 + s * 120), num(x0 + s * 180)), stroke=P.GOLD, width=20))
    out.append(circle(x0 + s * 186, 684, 16, fill=P.GOLD, stroke=INK, width=SW))
    out.append(path("M%s 700L%s 770L%s 770Z" % (num(x0 + s * 186), num(x0 + s * 170), num(x0 + s * 202)),
                    fill=P.GOLD, stroke=INK, width=SW))
    return out, w, h


def make_popup():
    g = "UI/Popup/"
    w, h = 160, 120
    body = raised(OW, OW, w - 2 * OW, h - 2 * OW, P.UI_PANEL, P.UI_PANEL_SHADE, lit=0)
    body += [circle(58, 54, 40, fill=P.UI_PANEL_INNER, stroke=P.UI_WELL_SHADE, width=6)]
    add(Sprite(g + "Banner", w, h, "".join(body), "a top notification banner; its icon in the round socket, the title to its right",
               border=(108, 44, 36, 52), demo=(640, 120)))
    for side in ("Left", "Right"):
        parts, cw, ch = curtain(side)
        add(Sprite(g + "Curtain" + side, cw, ch, "".join(parts), "the curtain call: the %s drape" % side.lower()))
    w, h = 720, 200
    body = [rect(0, 0, w, 120, fill=P.RED, stroke=INK, width=SW)]
    for i in range(9):
        cx = 40 + i * 80
        body.append(path("M%s 116Q%s 190 %s 116Z" % (num(cx - 40), num(cx), num(cx + 40)), fill=shade(P.RED, 0.85), stroke=INK, width=SW))
        body.append(circle(cx, 170, 9, fill=P.GOLD, stroke=INK, width=5))
    body += [rect(0, 96, w, 20, fill=P.GOLD, stroke=INK, width=6), rect(0, 0, w, 24, fill=shade(P.RED, 0.7))]
    add(Sprite(g + "CurtainTop", w, h, "".join(body), "the curtain call: the valance across the top"))
    w, h = 480, 720
    defs = ('<linearGradient id="beam" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0.15"/></linearGradient>' % (P.LIGHT_BEAM, P.LIGHT_BEAM))
    body = [poly([(200, 0), (280, 0), (480, 660), (0, 660)], fill="url(#beam)"), ellipse(240, 660, 240, 56, fill=P.LIGHT_BEAM, opacity=0.45)]
    add(Sprite(g + "Spotlight", w, h, "".join(body), "the curtain call: the light on the unlocked costume", defs=defs))
    s = 480
    pieces = []
    seed = 7
    cols = [P.RED, P.YELLOW, P.BLUE, P.GREEN, P.PINK, P.PURPLE, P.ORANGE]
    for i in range(46):
        seed = (seed * 1103515245 + 12345) % (2 ** 31)
        x = 20 + seed % 440
        seed = (seed * 1103515245 + 12345) % (2 ** 31)
        y = 20 + seed % 440
        rot = (i * 47) % 180
        c = cols[i % len(cols)]
        if i % 3 == 0:
            pieces.append(circle(x, y, 6, fill=c, stroke=INK, width=3))
        else:
            pieces.append(rect(x - 9, y - 4, 18, 8, 2, fill=c, stroke=INK, width=3,
                               extra={"transform": "rotate(%d %d %d)" % (rot, x, y)}))
    add(Sprite(g + "Confetti", s, s, "".join(pieces), "confetti over an award, a mission set done, a weekly hunt won"))


def make_awards():
    tiers = [("Tier0", P.BRONZE, "bronze"), ("Tier1", P.SILVER, "silver"), ("Tier2", P.GOLD, "gold")]
    for name, face, what in tiers:
        add(Sprite("UI/Award/" + name, 128, 128, at(medal(face, [P.GREEN, P.BLUE, P.RED][int(name[-1])], k=1.25), 64, 68, 1.25),
                   "the %s tier of an achievement (the UI sprite set's tier icon %s)" % (what, name[-1])))


# ---------------------------------------------------------------- settings

def speaker(on):
    out = [path("M14 36H30L50 18V78L30 60H14Z", fill=P.WHITE, stroke=INK, width=SW)]
    if on:
        out += [path("M60 34Q70 48 60 62", stroke=INK, width=14), path("M60 34Q70 48 60 62", stroke=P.UI_ON, width=6),
                path("M70 22Q88 48 70 74", stroke=INK, width=14), path("M70 22Q88 48 70 74", stroke=P.UI_ON, width=6)]
    else:
        out += [path("M60 34L82 62M82 34L60 62", stroke=INK, width=16), path("M60 34L82 62M82 34L60 62", stroke=P.RED, width=8)]
    return out


def note(on):
    out = [path("M36 70V20L78 12V60", stroke=INK, width=16), path("M36 70V20L78 12V60", stroke=P.PURPLE, width=8),
           ellipse(28, 72, 14, 11, fill=P.PURPLE, stroke=INK, width=SW), ellipse(70, 62, 14, 11, fill=P.PURPLE, stroke=INK, width=SW)]
    if not on:
        out += [path("M14 14L82 82", stroke=INK, width=16), path("M14 14L82 82", stroke=P.RED, width=8)]
    return out


def cloud_arrow(up):
    out = [path("M24 70Q6 70 8 52Q10 38 26 38Q30 20 50 20Q68 20 72 38Q90 38 90 54Q90 70 74 70Z", fill=P.WHITE, stroke=INK, width=SW)]
    pts = [(48, 34), (66, 54), (56, 54), (56, 78), (40, 78), (40, 54), (30, 54)] if up else \
          [(48, 82), (66, 62), (56, 62), (56, 38), (40, 38), (40, 62), (30, 62)]
    out.append(poly(pts, fill=P.BLUE if up else P.UI_ON, stroke=INK, width=6))
    return out


def make_settings():
    g = "UI/Setting/"
    globe = [circle(44, 48, 34, fill=P.SKY, stroke=INK, width=SW),
             path("M22 34Q32 28 38 36Q34 48 24 46ZM52 22Q66 26 72 42Q62 44 56 36Z", fill=P.GREEN),
             ellipse(44, 48, 14, 34, stroke=shade(P.SKY, 0.75), width=3), path("M10 48H78", stroke=shade(P.SKY, 0.75), width=3),
             path("M58 58H90V80H74L66 88V80H58Z", fill=P.WHITE, stroke=INK, width=6), path("M64 68H84", stroke=INK, width=4)]
    support = [path("M16 56V46Q16 16 48 16Q80 16 80 46V56", stroke=INK, width=14), path("M16 56V46Q16 16 48 16Q80 16 80 46V56", stroke=P.DARK, width=6),
               rect(8, 46, 20, 30, 8, fill=P.BLUE, stroke=INK, width=SW), rect(68, 46, 20, 30, 8, fill=P.BLUE, stroke=INK, width=SW),
               path("M78 74Q78 86 60 86", stroke=INK, width=6), circle(56, 86, 6, fill=P.DARK)]
    person = [circle(40, 32, 18, fill=P.PEACH, stroke=INK, width=SW),
              path("M10 84Q10 56 40 56Q70 56 70 84Z", fill=P.BLUE, stroke=INK, width=SW),
              poly([(66, 40), (86, 56), (66, 72), (66, 62), (54, 62), (54, 50), (66, 50)], fill=P.UI_ON, stroke=INK, width=6)]
    gift_check = [rect(16, 38, 64, 46, 6, fill=P.RED, stroke=INK, width=SW), rect(42, 38, 12, 46, 0, fill=P.YELLOW),
                  rect(12, 28, 72, 16, 5, fill=P.RED, stroke=INK, width=SW), rect(42, 28, 12, 16, 0, fill=P.YELLOW),
                  path("M48 28Q30 8 26 20Q24 30 48 28ZM48 28Q66 8 70 20Q72 30 48 28Z", fill=P.YELLOW, stroke=INK, width=5)]
    gift_check += [circle(74, 74, 17, fill=P.UI_ON, stroke=INK, width=6)] + white_mark("M66 74L72 80L82 68", 5)
    flag = [rect(18, 10, 7, 80, 3, fill=P.SILVER, stroke=INK, width=6),
            path("M25 14Q42 6 56 14Q70 22 84 14V50Q70 58 56 50Q42 42 25 50Z", fill=P.RED, stroke=INK, width=SW),
            poly(star_points(54, 32, 10), fill=P.WHITE)]
    shield = [path("M48 10L80 22V46Q80 72 48 88Q16 72 16 46V22Z", fill=P.BLUE, stroke=INK, width=SW),
              path("M48 10V88Q16 72 16 46V22Z", fill=shade(P.BLUE, 1.2))] + white_mark("M34 48L44 58L62 36", 8)
    people = [circle(32, 34, 13, fill=P.PEACH, stroke=INK, width=SW), path("M10 80Q10 54 32 54Q54 54 54 80Z", fill=P.ORANGE, stroke=INK, width=SW),
              circle(64, 30, 13, fill=P.PEACH, stroke=INK, width=SW), path("M42 80Q42 50 64 50Q86 50 86 80Z", fill=P.GREEN, stroke=INK, width=SW)]
    card = [rect(8, 20, 80, 56, 10, fill=P.WHITE, stroke=INK, width=SW), circle(30, 44, 10, fill=P.PEACH, stroke=INK, width=4),
            path("M18 66Q18 56 30 56Q42 56 42 66Z", fill=P.BLUE), path("M52 38H78M52 50H78M52 62H70", stroke=P.UI_DISABLED_SHADE, width=5)]
    icons = [("IconMusicOn", note(True), "the music switch, on"), ("IconMusicOff", note(False), "the music switch, off"),
             ("IconSoundOn", speaker(True), "the sound effects switch, on"), ("IconSoundOff", speaker(False), "the sound effects switch, off"),
             ("IconLanguage", globe, "the language choice"), ("IconSupport", support, "the support pages"),
             ("IconSignIn", person, "game services sign-in"), ("IconCloudSave", cloud_arrow(True), "cloud save"),
             ("IconCloudLoad", cloud_arrow(False), "cloud load"), ("IconRewardCheck", gift_check, "the reward check"),
             ("IconCountry", flag, "the country list"), ("IconPrivacy", shield, "the privacy consent options"),
             ("IconCommunity", people, "the publisher's social page"), ("IconUserId", card, "the player's user id")]
    for name, parts, what in icons:
        add(Sprite(g + name, ICON, ICON, "".join(parts), "%s: a settings row's icon" % what))


def make_all():
    make_lobby()
    make_store()
    make_popup()
    make_awards()
    make_settings()
