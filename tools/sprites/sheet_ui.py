"""The frame, HUD, common marks, continue and result sprites: the pieces every screen
is built from (Sprite/UI/Frame, Hud, Common, Continue, Result)."""
import math

from kit import P, Sprite, add, rect, circle, ellipse, path, poly, group, text, shade, mix, num, rounded_path, ngon, star_points
from style import (R, OW, SW, LIP, INK, BUTTONS, LIGHT, raised, raised_circle, star, white_mark, top_rounded,
                   facets)


def clip_def(cid, d):
    return '<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d)


def star_sprite(name, size, on, use):
    r = size / 2 - OW - 1
    cx, cy = size / 2, size / 2 + size * 0.03
    if on:
        base, light, dark = P.YELLOW, shade(P.YELLOW, 1.35), P.GOLD
    else:
        base, light, dark = P.UI_STAR_OFF, P.UI_STAR_OFF_LIGHT, P.UI_STAR_OFF_DARK
    outline = 3 if size < 64 else OW
    out, tris, d = star(cx, cy, r, base, light, dark, outline=outline, inner=0.5)
    body = out + [group(tris, clip="url(#s)")]
    if on:
        # a small glint on the upper left arm
        body.append(ellipse(cx - r * 0.28, cy - r * 0.3, r * 0.09, r * 0.16, fill=P.WHITE, opacity=0.85,
                            extra={"transform": "rotate(-35 %s %s)" % (num(cx - r * 0.28), num(cy - r * 0.3))}))
    add(Sprite("UI/Common/%s" % name, size, size, "".join(body), use, defs=clip_def("s", d)))


def make_frame():
    # --- panels
    w, h = 80, 88
    add(Sprite("UI/Frame/Panel", w, h, "".join(raised(OW, OW, w - 2 * OW, h - 2 * OW, P.UI_PANEL, P.UI_PANEL_SHADE, lit=0)),
               "every popup and screen panel: dialog, pause, continue, result, stage, store, settings",
               border=(32, 40, 32, 32), demo=(520, 360)))
    w, h = 64, 64
    add(Sprite("UI/Frame/PanelInner", w, h,
               rect(2, 2, w - 4, h - 4, R, fill=P.UI_WELL_SHADE) + rect(2, 8, w - 4, h - 10, R, fill=P.UI_PANEL_INNER),
               "a row or well inside a panel: result score and coin rows, mission rows, store rows",
               border=(28, 28, 28, 32), demo=(440, 96)))
    # --- ribbons: a band over two notched tails
    for name, face, use in (("Ribbon", P.RED, "the popup title ribbon (title text over it), the result screen's clear"),
                            ("RibbonGrey", P.UI_DISABLED, "the result screen's fail title"),
                            ("RibbonBlue", P.BLUE, "the start banner plate and calmer titles (settings, guide)")):
        add(ribbon_sprite("UI/Frame/" + name, 400, 128, face, use))

    # --- buttons, normal and pressed
    w, h = 96, 120
    for kind, (face, lip) in BUTTONS.items():
        for pressed in (False, True):
            name = "Button%s%s" % (kind, "Pressed" if pressed else "")
            use = {"Gold": "the main action (start, OK, buy, continue)",
                   "Blue": "a second action (cancel, later, stage select)",
                   "Red": "a warning or destructive action (quit, give up)",
                   "Grey": "a button that cannot be pressed now",
                   "Green": "a free or reward action (watch an ad, claim)"}[kind]
            if pressed:
                use = "pressed look of Button%s" % kind
            add(Sprite("UI/Frame/" + name, w, h, "".join(raised(OW, OW, w - 2 * OW, h - 2 * OW, face, lip, pressed=pressed)),
                       use, border=(36, 44, 36, 52), demo=(300, 112)))

    # --- round buttons: close and back
    def round_button(name, face, lip, mark, use):
        s, r = 96, 44
        body = raised_circle(48, 48, r, face, lip) + mark
        add(Sprite("UI/Frame/" + name, s, s + LIP, "".join(body), use))

    x = "M32 32L64 64M64 32L32 64"
    round_button("ButtonClose", P.RED, P.UI_WARN_SHADE, white_mark(x, 12), "the close (X) of every popup")
    back = "M58 28L38 48L58 68"
    round_button("ButtonBack", P.BLUE, P.UI_SECOND_SHADE, white_mark(back, 13), "the back button of full screens (stage, store, settings)")

    # --- the dimmed backdrop: one see-through dark pixel block, stretched over the screen
    r, g, b, a = P.UI_BACKDROP
    add(Sprite("UI/Frame/Backdrop", 4, 4, rect(0, 0, 4, 4, fill="#%02X%02X%02X" % (r, g, b), opacity=a),
               "the full-screen dim behind every popup, also its input blocker (stretch it)"))

    # --- the busy spinner: eight capsules, fading round the circle (turned by code in 45 degree steps)
    body = []
    for i in range(8):
        a = math.radians(-90 + i * 45)
        cx, cy = 64 + 38 * math.cos(a), 64 + 38 * math.sin(a)
        k = 1.0 - i * 0.1
        body.append(group([rect(-10, -20, 20, 40, 10, fill=mix(P.UI_PANEL, P.GOLD, 0.15 + 0.85 * (1 - i / 8)),
                                stroke=INK, width=SW)],
                          transform="translate(%s %s) rotate(%s)" % (num(cx), num(cy), num(i * 45)), opacity=k))
    add(Sprite("UI/Frame/Spinner", 128, 128, "".join(body), "the busy indicator and the connect overlay (turned by code)"))

    # --- switches and checks
    w, h = 136, 80
    for on in (True, False):
        track = P.UI_ON if on else P.UI_DISABLED
        lip = P.UI_ON_SHADE if on else P.UI_DISABLED_SHADE
        body = [rect(OW, 10, w - 2 * OW, 64, 32, fill=lip, stroke=INK, width=SW),
                rect(OW, 10, w - 2 * OW, 58, 29, fill=track)]
        kx = w - OW - 34 if on else OW + 34
        body += raised_circle(kx, 38, 30, P.WHITE, P.SILVER, lip=6)
        if on:
            body += white_mark("M26 40L36 50L52 30", 8)
        else:
            body.append(circle(w - 36, 40, 12, stroke=P.WHITE, width=7))
        add(Sprite("UI/Frame/Toggle%s" % ("On" if on else "Off"), w, h, "".join(body),
                   "a setting switch (sound, music) %s" % ("on" if on else "off")))
    for on in (False, True):
        s = 72
        body = raised(OW, OW, s - 2 * OW, s - 2 * OW + 4, P.WHITE, P.SILVER, r=16, lit=0)
        if on:
            body += check_mark(s, 2)
        add(Sprite("UI/Frame/CheckBox%s" % ("On" if on else ""), s, s + 4, "".join(body),
                   "a tick box %s (consent, options, language list)" % ("ticked" if on else "empty")))

    # --- list rows: a white raised row on a cream panel, and the highlighted one
    w, h = 80, 88
    add(Sprite("UI/Frame/Row", w, h, "".join(raised(OW, OW, w - 2 * OW, h - 2 * OW, P.WHITE, P.UI_ROW_SHADE, lit=0)),
               "a row of a list on a panel: missions, awards, store rows, languages, countries",
               border=(32, 40, 32, 32), demo=(600, 140)))
    add(Sprite("UI/Frame/RowHighlight", w, h, "".join(raised(OW, OW, w - 2 * OW, h - 2 * OW, P.BUTTER, shade(P.BUTTER, 0.82), lit=0)),
               "the row that stands out: today's day, the selected language, a finished mission",
               border=(32, 40, 32, 32), demo=(600, 140)))
    # --- progress bars: a dark well and a green fill (slice the fill: a slider stretches it)
    w, h = 72, 40
    add(Sprite("UI/Frame/BarFrame", w, h, rect(OW, OW, w - 2 * OW, h - 2 * OW, 16, fill=P.UI_WELL_DARK, stroke=INK, width=SW) +
               rect(OW, OW, w - 2 * OW, 8, 4, fill=P.DARK),
               "the well of a progress bar: mission progress, the quest gauge, the loading bar",
               border=(24, 18, 24, 18), demo=(400, 40)))
    w, h = 48, 32
    add(Sprite("UI/Frame/BarFill", w, h, rect(0, 0, w, h, 16, fill=P.UI_ON) +
               path(top_rounded(0, 0, w, 13, 16), fill=shade(P.UI_ON, 1.3)),
               "the fill inside BarFrame (sliced: stretch it to the value), 8 units inside the frame",
               border=(16, 16, 16, 16), demo=(300, 32)))
    add(Sprite("UI/Frame/BarFillGold", w, h, rect(0, 0, w, h, 16, fill=P.GOLD) +
               path(top_rounded(0, 0, w, 13, 16), fill=shade(P.GOLD, 1.35)),
               "a gold fill for BarFrame: the weekly hunt, the loading bar",
               border=(16, 16, 16, 16), demo=(300, 32)))
    # --- page arrows: carousels, the guide's pages, the store's sub-tabs
    for name, d in (("ArrowLeft", "M56 28L36 48L56 68"), ("ArrowRight", "M40 28L60 48L40 68")):
        round_button(name, P.BLUE, P.UI_SECOND_SHADE, white_mark(d, 13),
                     "turns a page %s (guide, carousels, the store's sub-tabs)" % ("back" if name == "ArrowLeft" else "on"))

    # --- tabs: the selected tab sits on the panel, the others behind it
    w, h = 96, 104
    for name, face, lip, use in (("TabOn", P.UI_PANEL, P.UI_PANEL_SHADE, "the selected tab of a tab bar"),
                                 ("TabOff", P.UI_TAB_OFF, P.UI_TAB_OFF_SHADE, "a tab that is not selected")):
        body = [path(top_rounded(OW, OW, w - 2 * OW, h, R), fill=lip, stroke=INK, width=SW),
                path(top_rounded(OW, OW, w - 2 * OW, h - (0 if name == "TabOn" else LIP), R), fill=face)]
        add(Sprite("UI/Frame/" + name, w, h, "".join(body), use, border=(32, 8, 32, 36), demo=(200, 104)))


def ribbon_sprite(p, w, h, face, use):
    """A band over two notched tails that hang behind its ends, a fold where each turns under."""
    dark, darker = shade(face, 0.72), shade(face, 0.5)
    band_top, band_h = 8, 84
    tail_top, tail_bottom = 36, h - OW - 2
    inset = 52
    notch = 22
    body = []
    for s in (-1, 1):
        x0 = OW if s < 0 else w - OW
        x1 = inset + 34 if s < 0 else w - inset - 34
        mid = (tail_top + tail_bottom) / 2
        body.append(poly([(x0, tail_top), (x1, tail_top), (x1, tail_bottom), (x0, tail_bottom), (x0 - s * notch, mid)],
                         fill=dark, stroke=INK, width=SW))
        xb = inset if s < 0 else w - inset
        body.append(poly([(xb, band_top + band_h + LIP), (x1, band_top + band_h + LIP), (x1, tail_bottom)],
                         fill=darker, stroke=INK, width=SW))
    body += raised(inset, band_top, w - 2 * inset, band_h + LIP, face, dark, r=12)
    return Sprite(p, w, h, "".join(body), use, border=(100, 64, 100, 64), demo=(560, 128))


def check_mark(size, stretch=0):
    k = size / 72
    d = "M%s %sL%s %sL%s %s" % (num(18 * k), num(38 * k), num(31 * k), num(51 * k), num(55 * k), num(22 * k))
    return [path(d, stroke=INK, width=14 * k + SW), path(d, stroke=P.UI_ON, width=14 * k),
            path(d, stroke=shade(P.UI_ON, 1.4), width=4 * k, extra={"transform": "translate(0 -2)"})]


def make_common():
    for size, label, use in ((48, "Small", "mission rows, stage tiles, award rows"),
                             (80, "Medium", "the stage screen's entries, the award popup"),
                             (128, "Large", "the result screen's three stars")):
        star_sprite("StarOn" + label, size, True, "an earned star: " + use)
        star_sprite("StarOff" + label, size, False, "a star not earned yet: " + use)

    # padlock: silver body, ink keyhole, a thick shackle
    s = 96
    body = [path("M30 46V34A18 18 0 0 1 66 34V46", stroke=INK, width=14 + SW),
            path("M30 46V34A18 18 0 0 1 66 34V46", stroke=P.SILVER, width=14),
            path("M30 46V34A18 18 0 0 1 48 16", stroke=P.WHITE, width=5)]
    body += raised(16, 42, 64, 48, P.GOLD, P.GOLD_DARK, r=14)
    body += [circle(48, 60, 7, fill=INK), rect(45, 60, 6, 16, 3, fill=INK)]
    add(Sprite("UI/Common/Lock", s, s, "".join(body), "a locked stage, costume, vehicle or tab (over a TileShade)"))
    add(Sprite("UI/Common/TileShade", 64, 64, rect(0, 0, 64, 64, R, fill=P.INK, opacity=0.55),
               "dims a locked or unavailable tile under a Lock", border=(28, 28, 28, 28), demo=(180, 180)))
    add(Sprite("UI/Common/Check", 72, 72, "".join(check_mark(72)), "a done mission, a claimed day, a bought item"))

    # stopwatch
    s = 72
    body = [rect(30, 4, 12, 12, 3, fill=P.RED, stroke=INK, width=SW),
            rect(50, 12, 10, 10, 3, fill=P.RED, stroke=INK, width=SW,
                 extra={"transform": "rotate(40 55 17)"}),
            circle(36, 42, 26, fill=P.BLUE, stroke=INK, width=SW),
            circle(36, 42, 19, fill=P.WHITE),
            path("M36 42V28M36 42L46 48", stroke=INK, width=5),
            circle(36, 42, 3.5, fill=P.RED)]
    add(Sprite("UI/Common/Clock", s, s, "".join(body), "time left: the daily mission, sale windows, the continue clock"))

    # no-entry mark over an icon that cannot be used now
    s = 96
    body = [circle(48, 48, 38, stroke=INK, width=14 + SW),
            circle(48, 48, 38, stroke=P.RED, width=14),
            path("M22 74L74 22", stroke=INK, width=14 + SW),
            path("M22 74L74 22", stroke=P.RED, width=14)]
    add(Sprite("UI/Common/Disabled", s, s, "".join(body), "the disabled mark of a HUD slot (the refused ride blinks it)"))

    # the ad mark: a film clapper with a play sign
    s = 72
    body = [rect(8, 22, 56, 42, 10, fill=P.PURPLE, stroke=INK, width=SW),
            path(top_rounded(8, 22, 56, 14, 10), fill=shade(P.PURPLE, 1.2)),
            poly([(30, 33), (30, 55), (49, 44)], fill=P.WHITE, stroke=INK, width=6),
            group([rect(8, 8, 56, 12, 4, fill=P.WHITE, stroke=INK, width=SW)] +
                  [poly([(16 + 14 * i, 8), (24 + 14 * i, 8), (18 + 14 * i, 20), (10 + 14 * i, 20)], fill=INK) for i in range(4)],
                  transform="rotate(-12 8 20)")]
    add(Sprite("UI/Common/AdIcon", s, s, "".join(body), "marks a reward for watching an ad (continue, result, lobby, mission skip)"))


def make_hud():
    s = 96
    bars = [rect(30, 28, 13, 36, 4, fill=P.WHITE, stroke=INK, width=SW), rect(53, 28, 13, 36, 4, fill=P.WHITE, stroke=INK, width=SW)]
    add(Sprite("UI/Hud/PauseButton", s, s + LIP, "".join(raised(OW, OW, s - 2 * OW, s - 2 * OW + LIP, P.BLUE, P.UI_SECOND_SHADE) + bars),
               "the pause button, top left of the HUD"))

    hud = P.UI_HUD_PLATE
    plate_fill = "#%02X%02X%02X" % hud[:3]
    add(Sprite("UI/Hud/Plate", 72, 64, rect(0, 0, 72, 64, R, fill=plate_fill, opacity=hud[3]),
               "the see-through plate behind the score, the stage label and the weekly count",
               border=(28, 28, 28, 28), demo=(300, 64)))
    # coin plate: the plate with its coin at the left end
    w, h = 150, 72
    body = [rect(24, 10, w - 24, 52, 26, fill=plate_fill, opacity=hud[3])] + coin_art(36, 36, 31)
    add(Sprite("UI/Hud/CoinPlate", w, h, "".join(body), "the coin counter of the HUD (the coin drawn in; count text to its right)",
               border=(84, 36, 30, 36), demo=(300, 72)))

    # multiplier badge: a burst with a bright middle (the game writes "x5" over it)
    s = 104
    burst = []
    for i in range(24):
        rr = 48 if i % 2 == 0 else 40
        a = math.radians(-90 + i * 15)
        burst.append((52 + rr * math.cos(a), 52 + rr * math.sin(a)))
    body = [poly(burst, fill=P.ORANGE, stroke=INK, width=SW),
            circle(52, 52, 33, fill=shade(P.ORANGE, 0.82)), circle(52, 50, 31, fill=P.YELLOW),
            path("M24 46A28 28 0 0 1 80 46Z", fill=shade(P.YELLOW, 1.3))]
    add(Sprite("UI/Hud/MultiplierBadge", s, s, "".join(body), "the score multiplier badge (text over it)"))

    s = 104
    add(Sprite("UI/Hud/ItemSlot", s, s + LIP, "".join(raised_circle(52, 52, 46, P.UI_PANEL, P.UI_PANEL_SHADE)),
               "a timed-item slot of the HUD, the item icon over it"))
    w, h = 120, 40
    body = [rect(OW, OW, w - 2 * OW, h - 2 * OW, 16, fill=P.INK, stroke=INK, width=SW, opacity=None),
            rect(OW + 3, OW + 3, w - 2 * OW - 6, 6, 3, fill=P.UI_WELL_DARK)]
    add(Sprite("UI/Hud/GaugeFrame", w, h, "".join(body), "the frame of a timed-item gauge; its segments or fill sit inside",
               border=(24, 18, 24, 18), demo=(200, 40)))
    w, h = 96, 24
    body = [rect(0, 0, w, h, 12, fill=P.UI_ON), path(top_rounded(0, 0, w, 10, 12), fill=shade(P.UI_ON, 1.3))]
    add(Sprite("UI/Hud/GaugeFill", w, h, "".join(body), "a continuous gauge fill (Image type Filled, horizontal)"))
    w, h = 20, 24
    body = [rect(0, 0, w, h, 7, fill=P.UI_ON), path(top_rounded(0, 0, w, 10, 7), fill=shade(P.UI_ON, 1.3))]
    add(Sprite("UI/Hud/GaugeSegment", w, h, "".join(body), "one segment of a timed-item gauge (N in a row; they go out as time runs)"))
    body = [rect(0, 0, w, h, 7, fill=P.UI_WELL_DARK)]
    add(Sprite("UI/Hud/GaugeSegmentOff", w, h, "".join(body), "a spent segment, under GaugeSegment"))

    # head-start button: a tab in from the right edge, flat on its right side
    w, h = 200, 112
    body = [path(rounded_tab(OW, OW, w, h - 2 * OW), fill=P.UI_MAIN_SHADE, stroke=INK, width=SW),
            path(rounded_tab(OW, OW, w, h - 2 * OW - LIP), fill=P.UI_MAIN),
            path(rounded_tab(OW, OW, w, (h - 2 * OW - LIP) * 0.42, bottom=False), fill=shade(P.UI_MAIN, LIGHT))]
    add(Sprite("UI/Hud/HeadStartButton", w, h, "".join(body),
               "a head-start button sliding in from the right (item icon and count over it)",
               border=(36, 44, 8, 52), demo=(240, 112)))

    add(Sprite("UI/Hud/TapHand", 160, 160, "".join(tap_hand()), "the gold-pocket tap hint at the centre of the HUD"))

    for d in "123":
        add(countdown_digit(d))

    add(ribbon_sprite("UI/Hud/StartBanner", 640, 128, P.BLUE, "the run's start banner plate (the stage text over it)"))
    REG = None  # noqa: F841


def rounded_tab(x, y, w, h, bottom=True):
    r = R
    d = "M%s %sL%s %sQ%s %s %s %s" % (num(w), num(y), num(x + r), num(y), num(x), num(y), num(x), num(y + r))
    if bottom:
        d += "L%s %sQ%s %s %s %sL%s %sZ" % (num(x), num(y + h - r), num(x), num(y + h), num(x + r), num(y + h), num(w), num(y + h))
    else:
        d += "L%s %sL%s %sZ" % (num(x), num(y + h), num(w), num(y + h))
    return d


def coin_art(cx, cy, r, ow=OW):
    """The coin as the run's pickup shows it: a faceted twelve-sided gold disc."""
    outer = ngon(cx, cy, r, 12, turn=-90 + 15)
    inner = ngon(cx, cy, r * 0.68, 12, turn=-90 + 15)
    out = [poly(outer, fill=P.GOLD_DARK, stroke=INK, width=2 * ow)]
    out += facets(outer, (cx, cy), P.GOLD, shade(P.GOLD, 0.92))
    out += [poly(inner, fill=shade(P.GOLD, 1.25))]
    out += facets(inner, (cx, cy), shade(P.GOLD, 1.32), shade(P.GOLD, 1.12))
    # a simple star struck in the middle
    st = []
    for i in range(10):
        rr = r * 0.36 if i % 2 == 0 else r * 0.16
        a = math.radians(-90 + i * 36)
        st.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    out.append(poly(st, fill=P.GOLD_DARK))
    return out


def tap_hand():
    """A pointing hand in a white glove, its finger tip near the top, tap rings round it."""
    out = []
    for rr, op in ((30, 0.9), (46, 0.55)):
        out.append(path("M%s %sA%s %s 0 0 1 %s %s" % (num(62 - rr), num(40), num(rr), num(rr), num(62 + rr), num(40)),
                        stroke=P.WHITE, width=7, opacity=op,
                        extra=None))
    glove = ("M52 36Q52 24 62 24Q72 24 72 36L72 72Q76 64 84 66Q92 68 90 78Q96 72 104 76Q110 80 108 90"
             "Q114 88 118 94Q122 100 120 110L116 128Q112 146 96 150L74 150Q62 150 54 140L32 110"
             "Q26 102 32 96Q38 90 46 96L52 102Z")
    out.append(path(glove, fill=P.WHITE, stroke=INK, width=SW))
    out.append(path("M72 90L72 104M90 92L90 106M106 96L106 108", stroke=P.SILVER, width=4))
    out.append(path("M56 142L108 142L106 154L58 154Z", fill=P.BLUE, stroke=INK, width=SW))
    return out


def countdown_digit(d):
    w, h = 200, 256
    size = 236
    y = 210
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0.5" stop-color="%s"/><stop offset="0.5" stop-color="%s"/></linearGradient>'
            % (shade(P.YELLOW, 1.25), P.GOLD))
    lip = 12
    # both outlines first, then the lip's colour, then the face: the lip shows under the face
    body = [text(w / 2, y + lip, d, size, INK, stroke=INK, width=24), text(w / 2, y, d, size, INK, stroke=INK, width=24),
            text(w / 2, y + lip, d, size, P.GOLD_DARK), text(w / 2, y, d, size, "url(#g)")]
    return Sprite("UI/Hud/Countdown%s" % d, w, h, "".join(body), "the resume countdown's digit %s" % d, defs=defs)


def make_continue():
    s = 240
    body = raised_circle(120, 116, 104, P.KEY, P.KEY_SHADE)
    body += key_art(120, 118, 1.55, color=P.WHITE, shade_=shade(P.KEY, 1.5))
    add(Sprite("UI/Continue/KeyButton", s, s + LIP, "".join(body), "the continue offer's button: pay keys to run on"))
    s = 296
    c = s / 2
    body = [circle(c, c, 128, stroke=INK, width=30 + SW), circle(c, c, 128, stroke=P.UI_WELL_DARK, width=30)]
    add(Sprite("UI/Continue/RingBack", s, s, "".join(body), "the continue clock's track round the key button"))
    body = [circle(c, c, 128, stroke=P.GOLD, width=30), circle(c, c, 120, stroke=shade(P.GOLD, 1.35), width=8)]
    add(Sprite("UI/Continue/RingFill", s, s, "".join(body), "the continue clock's time left (Image type Filled, radial 360, over RingBack)"))


def key_art(cx, cy, k, color=None, shade_=None, ow=OW):
    """The key of the premium currency: a round bow with a hole, a shaft and two teeth."""
    color = color or P.KEY
    shade_ = shade_ or shade(P.KEY, 1.35)
    g = []
    bow = "M0 -30A22 22 0 1 1 -0.1 -30Z"
    g.append(circle(-26, 0, 24, fill=color, stroke=INK, width=2 * ow / k))
    g.append(rect(-6, -8, 50, 16, 5, fill=color, stroke=INK, width=2 * ow / k))
    g.append(rect(24, 4, 10, 16, 3, fill=color, stroke=INK, width=2 * ow / k))
    g.append(rect(38, 4, 8, 12, 3, fill=color, stroke=INK, width=2 * ow / k))
    g.append(circle(-26, 0, 24, fill=color))
    g.append(rect(-8, -8, 52, 16, 5, fill=color))
    g.append(path("M-44 -8A20 20 0 0 1 -14 -18", stroke=shade_, width=5))
    g.append(circle(-28, 0, 9, fill=INK))
    return [group(g, transform="translate(%s %s) scale(%s) rotate(-30)" % (num(cx), num(cy), num(k)))]


def make_result():
    s = 480
    c = s / 2
    rays = []
    for i in range(16):
        a0 = math.radians(i * 22.5 - 6.5)
        a1 = math.radians(i * 22.5 + 6.5)
        rays.append(poly([(c, c), (c + 250 * math.cos(a0), c + 250 * math.sin(a0)), (c + 250 * math.cos(a1), c + 250 * math.sin(a1))],
                         fill=P.YELLOW if i % 2 == 0 else P.WHITE))
    defs = ('<radialGradient id="fade" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0.15" stop-color="#FFFFFF" stop-opacity="1"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>'  # a mask: white shows
            '</radialGradient><mask id="m"><rect width="480" height="480" fill="url(#fade)"/></mask>')
    body = '<g mask="url(#m)" opacity="0.7">%s</g>' % "".join(rays)
    add(Sprite("UI/Result/Rays", s, s, body, "the light behind the result screen's stars (turned slowly by code)", defs=defs))

    # the crown of a new top score
    w, h = 112, 88
    pts = [(10, 30), (32, 50), (56, 14), (80, 50), (102, 30), (94, 76), (18, 76)]
    body = [path(rounded_path(pts, 5), fill=P.GOLD_DARK, stroke=INK, width=SW),
            poly([(18, 76), (10, 30), (32, 50), (56, 14), (56, 76)], fill=P.GOLD),
            poly([(56, 76), (56, 14), (80, 50), (102, 30), (94, 76)], fill=shade(P.GOLD, 0.9)),
            rect(16, 60, 80, 16, 4, fill=shade(P.GOLD, 1.25)),
            circle(36, 68, 5, fill=P.RED), circle(56, 68, 6, fill=P.BLUE), circle(76, 68, 5, fill=P.RED)]
    for x, y in ((10, 30), (56, 14), (102, 30)):
        body.append(circle(x, y, 7, fill=P.YELLOW, stroke=INK, width=6))
    add(Sprite("UI/Result/Crown", w, h, "".join(body), "marks a new top score on the result screen and the lobby's best score"))

    # the challenge run's badge, in the stars' place: white with ink, so the screen tints it
    w, h = 300, 120
    plate = rounded_path([(40, 12), (260, 12), (292, 60), (260, 108), (40, 108), (8, 60)], 18)
    flame = ("M0 -40Q24 -16 18 8Q30 2 28 -12Q46 12 26 36H-26Q-46 12 -28 -12Q-30 2 -18 8Q-24 -16 0 -40Z")
    body = [path(plate, fill=P.WHITE, stroke=INK, width=SW), path(plate, stroke=INK, width=3, extra={"transform": "translate(150 60) scale(0.86) translate(-150 -60)"}),
            path(flame, fill=INK, extra={"transform": "translate(150 62) scale(0.95)"}),
            path("M0 -14Q10 -2 8 10Q14 6 14 0Q20 12 12 22H-12Q-20 12 -14 0Q-14 6 -8 10Q-10 -2 0 -14Z", fill=P.WHITE,
                 extra={"transform": "translate(150 66) scale(0.95)"})]
    for sx in (-1, 1):
        body.append(poly(star_points(150 + sx * 70, 60, 17), fill=INK))
        body.append(poly(star_points(150 + sx * 108, 60, 11), fill=INK))
    add(Sprite("UI/Result/ChallengeBadge", w, h, "".join(body),
               "the challenge run's badge on the result screen, in the stars' place (white and ink: tint it)"))


def make_glyphs():
    """White marks with the house outline, to sit on a round button or a plate and be tinted by
    the screen (a tint turns the white and leaves the ink): pause, play, home, retry, next, close,
    check, shop, character, video, challenge, lock."""
    s = 96
    W = P.WHITE

    def mark(d, width):
        return white_mark(d, width)

    def shape(d):
        return [path(d, fill=W, stroke=INK, width=SW)]

    glyphs = {
        "Pause": shape("M30 24H42V72H30ZM54 24H66V72H54Z"),
        "Play": [path(rounded_path([(32, 20), (78, 48), (32, 76)], 6), fill=W, stroke=INK, width=SW)],
        "Home": [path(rounded_path([(16, 46), (48, 18), (80, 46), (72, 46), (72, 78), (24, 78), (24, 46)], 4), fill=W, stroke=INK, width=SW),
                 rect(41, 56, 14, 22, 3, fill=INK)],
        # an arrow running clockwise round a circle, its head at the top right
        "Retry": mark("M71.6 54.2A24 24 0 1 1 65 33", 12) + [poly([(74.9, 42.9), (53.7, 38.7), (70.7, 21.7)], fill=W, stroke=INK, width=6)],
        "Next": mark("M30 26L52 48L30 70M50 26L72 48L50 70", 11),
        "Close": mark("M30 30L66 66M66 30L30 66", 13),
        "Check": mark("M24 50L40 66L72 30", 13),
        "Shop": [path("M18 36H78L72 80H24Z", fill=W, stroke=INK, width=SW), path("M34 42V30Q34 16 48 16Q62 16 62 30V42", stroke=INK, width=SW + 6),
                 path("M34 42V30Q34 16 48 16Q62 16 62 30V42", stroke=W, width=6)],
        "Character": [poly([(22, 42), (26, 12), (44, 28)], fill=W, stroke=INK, width=SW), poly([(74, 42), (70, 12), (52, 28)], fill=W, stroke=INK, width=SW),
                      ellipse(48, 54, 36, 30, fill=W, stroke=INK, width=SW), circle(36, 52, 5, fill=INK), circle(60, 52, 5, fill=INK),
                      poly([(44, 62), (52, 62), (48, 67)], fill=INK)],
        "Video": [rect(10, 26, 56, 44, 10, fill=W, stroke=INK, width=SW), poly([(66, 40), (86, 28), (86, 68), (66, 56)], fill=W, stroke=INK, width=SW),
                  poly([(30, 36), (30, 60), (50, 48)], fill=INK)],
        "Challenge": [path("M48 8Q74 34 66 58Q78 52 76 38Q92 62 72 84H24Q4 62 20 38Q18 52 30 58Q22 34 48 8Z", fill=W, stroke=INK, width=SW),
                      path("M48 44Q60 58 56 70Q62 66 62 60Q68 74 58 84H38Q28 74 34 60Q34 66 40 70Q36 58 48 44Z", fill=INK)],
        "Lock": [path("M32 46V34A16 16 0 0 1 64 34V46", stroke=INK, width=12 + SW), path("M32 46V34A16 16 0 0 1 64 34V46", stroke=W, width=12),
                 rect(20, 44, 56, 40, 10, fill=W, stroke=INK, width=SW), circle(48, 60, 6, fill=INK), rect(45, 60, 6, 14, 3, fill=INK)],
    }
    for name, parts in glyphs.items():
        add(Sprite("UI/Glyph/" + name, s, s, "".join(parts), "a white %s mark for a round button or plate (tint it)" % name.lower()))

    # round plates without a mark, for the glyphs
    for kind in ("Blue", "Gold", "Red", "Green"):
        face, lip = BUTTONS[kind]
        add(Sprite("UI/Frame/ButtonRound%s" % kind, 96, 96 + LIP, "".join(raised_circle(48, 48, 44, face, lip)),
                   "a round %s button plate; a Glyph mark over it" % kind.lower()))
    # white pieces to tint: a pill plate and a clock ring
    add(Sprite("UI/Hud/PillWhite", 72, 64, rect(0, 0, 72, 64, R, fill=P.WHITE),
               "a white pill plate to tint (HUD counters, badges); the dark see-through one is Plate",
               border=(28, 28, 28, 28), demo=(300, 64)))
    c = 148
    add(Sprite("UI/Continue/RingWhite", 296, 296, circle(c, c, 128, stroke=INK, width=30 + SW) + circle(c, c, 128, stroke=P.WHITE, width=30),
               "a white clock ring to tint (Image type Filled, radial 360)"))


def make_all():
    make_glyphs()
    make_frame()
    make_common()
    make_hud()
    make_continue()
    make_result()
