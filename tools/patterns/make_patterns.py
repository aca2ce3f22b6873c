#!/usr/bin/env python3
"""Writes the track's pattern content: the stage and challenge pattern tables,
the pattern-item table that turns each cell into a kind and a template, and the
stage table's distance column to match the stage lengths.

Usage: tools/patterns/make_patterns.py [assets folder]

Rows are built in placement order (the first row lies under the standing
runner) and written last row first, which is how the tables are read back.
Every stage starts with a blank run-in and ends with an obstacle-free run-out;
each teaches one idea with plenty of room, then tests it more densely.
"""

import csv
import io
import os
import random
import sys

ROW_LENGTH = 2.625  # 10.5 / patternUnitCountPerBus (4)
RUN_IN = 20
RUN_OUT = 14

# Cell -> (kind, template, height). The height lifts pickups; obstacles sit
# on the road. The cells placed by name in code ("Coin", "Jetpack", "Magnet",
# "Shoes", "BigCoin", "DoubleScore") are here too.
PATTERN_ITEMS = [
    ("Coin", "Coin", "Coin", 0),
    ("BigCoin", "BigCoin", "BigCoin", 1),
    ("BigCoin_Up", "BigCoin", "BigCoin", 6),
    ("Magnet", "Magnet", "Magnet", 1),
    ("Magnet_Up", "Magnet", "Magnet", 6),
    ("Jetpack", "Jetpack", "Item", 1),
    ("Item", "Jetpack", "Item", 1),
    ("Shoes", "Shoes", "Shoes", 1),
    ("Shoes_Up", "Shoes", "Shoes", 6),
    ("DoubleScore", "DoubleScore", "DoubleScore", 1),
    ("DoubleScore_Up", "DoubleScore", "DoubleScore", 6),
    ("DailyItem", "DailyItem", "Alphabet", 1),
    ("GoldPocket", "GoldPocket", "GoldPocket", 1),
    ("CashItem", "CashItem", "CashItem", 1),
    ("RandomBox", "RandomBox", "RandomBox", 1),
    ("Spring", "Spring", "Spring", 1),
    ("WeeklyItem", "WeeklyItem", "WeeklyItem", 1),
    ("CatBox", "CatBox", "CatBox", 1),
    ("STAR", "STAR", "STAR", 1),
    ("STAR_Up", "STAR", "STAR", 6),
    ("CoinSet", "CoinSet", "CoinSet", 0),
    ("JO", "JumpObstacle", "JumpObstacle", 0),
    ("SO", "SlideObstacle", "SlideObstacle", 0),
    ("SO2", "SlideObstacle2", "SlideObstacle2", 0),
    ("F3", "Fence3", "Fence3", 0),
    ("Slope", "Slope", "Slope", 0),
    ("GT", "GroundTrap", "GroundTrap", 0),
    ("LB", "LongBench", "LongBench", 0),
    ("LB_c", "LongBench", "LongBench", 0),
    ("LB_Jc", "LongBenchJumpCoin", "LongBenchJumpCoin", 0),
    ("CB", "Climbable_Object", "Climbable_Object", 0),
    ("P", "Pillar", "Pillar", 0),
    ("FE", "FE", "FE", 0),
    ("FN", "FN", "FN", 0),
    ("FL", "FL", "FL", 0),
    ("FR", "FR", "FR", 0),
    ("FB", "FB", "FB", 0),
    ("FB2", "FB2", "FB2", 0),
    ("DropB", "DropB", "DropB", 0),
    ("SignL", "SignL", "SignL", 0),
    ("SignR", "SignR", "SignR", 0),
    ("Sewer", "Sewer", "Sewer", 0),
    ("SewerUp", "SewerUp", "SewerUp", 0),
    ("Airplane_Up", "Airplane_Up", "Airplane_Up", 0),
    ("Airplane_Drop", "Airplane_Drop", "Airplane_Drop", 0),
]
ITEM_NAMES = {row[0] for row in PATTERN_ITEMS}
# Cells with a rule of their own that need no pattern-item row: buses (with
# their tokens), rafts, and the companion's lane hint.
BUS_KEYS = {"B", "B2", "SB", "BS"}
BUS_TOKENS = {"", "Jc", "c"}
HINTS = {"L"}
PICKUPS = {"Coin", "BigCoin", "BigCoin_Up", "Magnet", "Magnet_Up", "Jetpack", "Item", "Shoes", "Shoes_Up",
           "DoubleScore", "DoubleScore_Up", "DailyItem", "GoldPocket", "CashItem", "RandomBox", "Spring",
           "WeeklyItem", "CatBox", "STAR", "STAR_Up", "CoinSet", "L", ""}


# Cells that neither a jump nor a roll passes: the lane must be left.
WALLS = {"B", "B2", "SB", "BS", "CB", "P", "FN", "DropB", "FB2"}


def PatternCellKey(cell):
    return cell.partition("_")[0]


def cell_ok(cell):
    if cell == "" or cell in ITEM_NAMES or cell in HINTS:
        return True
    key, _, rest = cell.partition("_")
    if key in BUS_KEYS:
        return rest in BUS_TOKENS
    return False


class Pattern:
    """Rows in placement order; `at` is the row the next put lands on."""

    def __init__(self):
        self.rows = []

    def blank(self, n=1):
        for _ in range(n):
            self.rows.append(["", "", ""])
        return self

    def row(self, left="", middle="", right=""):
        self.rows.append([left, middle, right])
        return self

    def put(self, index, lane, cell):
        while len(self.rows) <= index:
            self.rows.append(["", "", ""])
        self.rows[index][lane + 1] = cell
        return self

    def coins(self, lane, count, start=None):
        """A coin line: a "Coin" cell every second row lays a gapless line."""
        start = len(self.rows) if start is None else start
        for i in range(count):
            self.put(start + 2 * i, lane, "Coin")
        return self

    def end(self):
        return len(self.rows)


def jump(p, lane, cell="JO", gap=7, coin=True):
    """A hurdle with a coin arc over it, then room to land."""
    at = p.end()
    if coin:
        p.put(at, lane, "Coin")
    p.put(at + 1, lane, cell)
    p.blank(gap)


def run_in(p):
    p.blank(RUN_IN)


def run_out(p, rng):
    lane = rng.choice([-1, 0, 1])
    start = p.end()
    p.blank(RUN_OUT)
    p.coins(lane, 4, start + 2)


def exam(p, k, rng):
    """A last row no runner passes without a move: hurdles across all lanes."""
    p.blank(tight(k))
    at = p.end()
    lane = rng.choice([-1, 0, 1])
    p.put(at, lane, "Coin")
    for x in (-1, 0, 1):
        p.put(at + 1, x, "JO")
    p.blank(8)


def tutorial(p):
    """The first-run tutorial's five obstacles, each alone: a gate ahead (swipe left), a gate on the left
    (swipe right), a hurdle (up), a gantry (down), a wall on the right (climb it). The first run of a fresh
    profile is stage 0; later runs of stage 0 meet the same five as plain obstacles."""
    p.blank(4)
    for row in (("", "FN", ""), ("FN", "", ""), ("", "JO", ""), ("", "SO2", ""), ("", "", "CB")):
        p.row(*row)
        p.blank(10)
    p.blank(20)


def stage(idea, k, rng):
    """One stage: run-in, the idea shown alone, then tested, then the run-out.
    Every stage but the first (coins only) ends its test with a row that needs a move."""
    p = Pattern()
    run_in(p)
    if k == 0:
        tutorial(p)
    idea(p, k, rng)
    if k > 0:
        exam(p, k, rng)
    run_out(p, rng)
    return p


# --- the ideas, easiest first --------------------------------------------------

def rep(k):
    """How many test rounds a stage has: more later on."""
    return 6 + k // 3


def tight(k):
    """Rows between two decisions: less later on."""
    return max(6, 12 - k // 4)


def idea_coins(p, k, rng):
    for lane in (0, -1, 1, 0, 1, -1, 0):
        p.coins(lane, 6)
        p.blank(14)
    for _ in range(rep(k)):
        lane = rng.choice([-1, 0, 1])
        p.coins(lane, 5)
        p.blank(10)


def idea_hurdles(p, k, rng):
    for lane in (0, 0, -1, 1):
        p.coins(lane, 3)
        p.blank(1)
        jump(p, lane, gap=14)
    for _ in range(rep(k)):
        at = p.end()
        p.put(at, -1, "JO").put(at, 0, "JO").put(at, 1, "JO")
        p.blank(tight(k))


def idea_barriers(p, k, rng):
    for lane in (0, 1, -1):
        p.coins(lane, 3)
        p.put(p.end(), lane, "SO")
        p.blank(14)
    for _ in range(rep(k)):
        at = p.end()
        p.put(at, -1, "SO").put(at, 0, "SO").put(at, 1, "SO")
        p.coins(rng.choice([-1, 0, 1]), 2, at + 2)
        p.blank(tight(k))


def idea_jump_or_roll(p, k, rng):
    for _ in range(rep(k) + 2):
        at = p.end()
        cell = rng.choice(["JO", "SO", "F3"])
        for lane in (-1, 0, 1):
            p.put(at, lane, cell)
        p.blank(tight(k))


def stars(p, count=3):
    """Three stars spread over the stage, each in a lane of its own."""
    return count


def idea_stars_lanes(p, k, rng):
    star_rows = set(rng.sample(range(rep(k) + 3), 3))
    for i in range(rep(k) + 3):
        lane = rng.choice([-1, 0, 1])
        at = p.end()
        for other in (-1, 0, 1):
            if other != lane:
                p.put(at, other, rng.choice(["JO", "SO"]))
        if i in star_rows:
            p.put(at + 3, lane, "STAR")
        else:
            p.coins(lane, 2, at + 2)
        p.blank(tight(k) + 2)


def idea_ground_traps(p, k, rng):
    for lane in (0, -1, 1):
        jump(p, lane, "GT", gap=14)
    for _ in range(rep(k)):
        at = p.end()
        free = rng.choice([-1, 0, 1])
        for lane in (-1, 0, 1):
            p.put(at, lane, "GT" if lane != free else "Coin")
        p.blank(tight(k))


def idea_standing_buses(p, k, rng):
    for lane in (0, -1, 1):
        p.put(p.end(), lane, "BS")
        p.coins(-lane if lane else 1, 3)
        p.blank(14)
    for _ in range(rep(k)):
        free = rng.choice([-1, 0, 1])
        at = p.end()
        for lane in (-1, 0, 1):
            if lane != free:
                p.put(at, lane, "BS")
        p.coins(free, 3, at)
        p.blank(tight(k) + 2)


def idea_bus_roofs(p, k, rng):
    """A ramp up onto a train of standing buses, with coins on the roofs."""
    for _ in range(2 + rep(k) // 2):
        lane = rng.choice([-1, 0, 1])
        at = p.end()
        p.put(at, lane, "Slope")
        for car in range(3):
            p.put(at + 4 + 4 * car, lane, "BS_c")
        other = rng.choice([x for x in (-1, 0, 1) if x != lane])
        p.put(at + 8, other, "BS")
        p.blank(12)


def idea_benches(p, k, rng):
    for cell, lane in (("LB", 0), ("LB_c", -1), ("LB_Jc", 1)):
        p.put(p.end(), lane, cell)
        p.blank(14)
    for _ in range(rep(k)):
        at = p.end()
        free = rng.choice([-1, 0, 1])
        for lane in (-1, 0, 1):
            if lane != free:
                p.put(at, lane, rng.choice(["LB", "LB_c", "LB_Jc"]))
        p.blank(tight(k) + 2)


def idea_pillars_stars(p, k, rng):
    star_rows = set(rng.sample(range(rep(k) + 3), 3))
    for i in range(rep(k) + 3):
        at = p.end()
        blocked = rng.sample([-1, 0, 1], 2)
        for lane in blocked:
            p.put(at, lane, "P")
        free = [x for x in (-1, 0, 1) if x not in blocked][0]
        if i in star_rows:
            p.put(at + 3, free, "STAR")
        p.blank(tight(k))


def idea_moving_buses(p, k, rng, cell="B"):
    for lane in (0, -1, 1):
        p.put(p.end(), lane, cell)
        p.coins(1 if lane != 1 else -1, 3)
        p.blank(16)
    for _ in range(rep(k)):
        at = p.end()
        lane = rng.choice([-1, 0, 1])
        p.put(at, lane, cell + rng.choice(["", "_Jc", "_c"]))
        other = rng.choice([x for x in (-1, 0, 1) if x != lane])
        p.put(at + 2, other, rng.choice(["JO", "SO", "BS"]))
        p.blank(tight(k) + 6)


def idea_fast_buses(p, k, rng):
    idea_moving_buses(p, k, rng, "B2")


def idea_shifting_buses(p, k, rng):
    for lane in (0, -1, 1):
        p.put(p.end(), lane, "SB")
        p.blank(18)
    for _ in range(rep(k)):
        at = p.end()
        p.put(at, rng.choice([-1, 0, 1]), rng.choice(["SB", "SB_c"]))
        p.blank(tight(k) + 8)


def idea_fences(p, k, rng):
    for cell in ("FE", "FL", "FR", "FB"):
        p.put(p.end(), 0, cell)
        p.blank(12)
    for _ in range(rep(k)):
        at = p.end()
        for lane in (-1, 0, 1):
            p.put(at, lane, rng.choice(["FE", "FL", "FR", "FB", "JO"]))
        p.blank(tight(k))


def idea_signs_stars(p, k, rng):
    star_rows = set(rng.sample(range(rep(k) + 3), 3))
    for i in range(rep(k) + 3):
        at = p.end()
        lane = rng.choice([-1, 0, 1])
        p.put(at, lane, rng.choice(["SignL", "SignR"]))
        free = rng.choice([x for x in (-1, 0, 1) if x != lane])
        if i in star_rows:
            p.put(at + 3, free, "STAR")
        else:
            p.coins(free, 2, at)
        p.blank(tight(k))


def idea_sewers(p, k, rng):
    for lane in (0, 1, -1):
        p.put(p.end(), lane, "SewerUp")
        p.put(p.end() - 1, -lane if lane else 1, "Sewer")
        p.blank(14)
    for _ in range(rep(k)):
        at = p.end()
        for lane in (-1, 0, 1):
            p.put(at, lane, rng.choice(["SewerUp", "Sewer", "SewerUp"]))
        p.blank(tight(k))


def idea_gantries(p, k, rng):
    for cell in ("SO2", "F3", "SO2"):
        at = p.end()
        for lane in (-1, 0, 1):
            p.put(at, lane, cell)
        p.blank(12)
    for _ in range(rep(k)):
        at = p.end()
        for lane in (-1, 0, 1):
            p.put(at, lane, rng.choice(["SO2", "F3", "SO"]))
        p.blank(tight(k))


def idea_walls(p, k, rng):
    for lane in (0, -1, 1):
        p.put(p.end(), lane, "CB")
        p.blank(16)
    for _ in range(rep(k)):
        at = p.end()
        free = rng.choice([-1, 0, 1])
        for lane in (-1, 0, 1):
            if lane != free:
                p.put(at, lane, rng.choice(["CB", "P", "BS"]))
        p.coins(free, 3, at)
        p.blank(tight(k) + 6)


def idea_planes(p, k, rng):
    for cell in ("Airplane_Up", "Airplane_Drop"):
        p.put(p.end(), 0, cell)
        p.blank(20)
    for _ in range(rep(k)):
        at = p.end()
        lane = rng.choice([-1, 0, 1])
        p.put(at, lane, rng.choice(["Airplane_Up", "Airplane_Drop"]))
        p.coins(rng.choice([x for x in (-1, 0, 1) if x != lane]), 3, at)
        p.blank(tight(k) + 8)


def idea_drops_stars(p, k, rng):
    star_rows = set(rng.sample(range(rep(k) + 3), 3))
    for i in range(rep(k) + 3):
        at = p.end()
        free = rng.choice([-1, 0, 1])
        for lane in (-1, 0, 1):
            if lane != free:
                p.put(at, lane, rng.choice(["DropB", "FB2", "FN"]))
        if i in star_rows:
            p.put(at + 3, free, "STAR")
        else:
            p.coins(free, 2, at)
        p.blank(tight(k))


def idea_magnet(p, k, rng):
    p.put(p.end(), 0, "Magnet")
    p.blank(4)
    for _ in range(rep(k)):
        at = p.end()
        for lane in (-1, 0, 1):
            p.coins(lane, 3, at)
        p.put(at + 7, rng.choice([-1, 0, 1]), "JO")
        p.blank(tight(k))
    p.put(p.end(), rng.choice([-1, 1]), "Magnet")
    p.blank(8)


def idea_jetpack(p, k, rng):
    for _ in range(2):
        # In a side lane: a runner that never moves must not fly over the stage.
        p.put(p.end(), rng.choice([-1, 1]), "Item")
        p.blank(60)
        for _ in range(rep(k) // 2):
            at = p.end()
            free = rng.choice([-1, 0, 1])
            for lane in (-1, 0, 1):
                if lane != free:
                    p.put(at, lane, "JO")
            p.blank(tight(k))


def idea_shoes(p, k, rng):
    p.put(p.end(), rng.choice([-1, 1]), "Shoes")
    p.blank(6)
    for _ in range(rep(k)):
        at = p.end()
        free = rng.choice([-1, 0, 1])
        for lane in (-1, 0, 1):
            if lane != free:
                p.put(at, lane, "BS")
        p.put(at, free, "BigCoin")
        p.blank(tight(k) + 2)
    p.put(p.end(), rng.choice([-1, 1]), "Spring")
    p.blank(60)


def idea_roof_coins(p, k, rng):
    for _ in range(rep(k)):
        lane = rng.choice([-1, 0, 1])
        at = p.end()
        p.put(at, lane, "Slope")
        p.put(at + 4, lane, "BS_c")
        p.put(at + 8, lane, rng.choice(["BS_c", "BS"]))
        p.put(at + 9, lane, "Magnet_Up" if rng.random() < 0.3 else "BigCoin_Up")
        other = rng.choice([x for x in (-1, 0, 1) if x != lane])
        p.put(at + 12, other, "B_Jc")
        p.blank(12)


def idea_mixed_buses_stars(p, k, rng):
    star_rows = set(rng.sample(range(rep(k) + 3), 3))
    for i in range(rep(k) + 3):
        at = p.end()
        lane = rng.choice([-1, 0, 1])
        p.put(at, lane, rng.choice(["B", "B2", "SB"]))
        other = rng.choice([x for x in (-1, 0, 1) if x != lane])
        p.put(at + 1, other, "BS")
        free = [x for x in (-1, 0, 1) if x not in (lane, other)][0]
        if i in star_rows:
            p.put(at + 3, free, "STAR")
        else:
            p.coins(free, 2, at)
        p.blank(tight(k) + 8)


MIX = ["JO", "SO", "F3", "GT", "LB", "P", "FE", "FN", "SO2", "SewerUp", "SignL", "SignR", "DropB", "BS"]


def mixed_row(p, k, rng, stars_here=False):
    at = p.end()
    free = rng.choice([-1, 0, 1])
    for lane in (-1, 0, 1):
        if lane == free:
            continue
        p.put(at, lane, rng.choice(MIX))
    if stars_here:
        p.put(at + 3, free, "STAR")
    elif rng.random() < 0.5:
        p.coins(free, 2, at)
    if rng.random() < 0.25 + k * 0.01:
        p.put(at + 4, rng.choice([-1, 0, 1]), rng.choice(["B", "SB", "Airplane_Up", "Airplane_Drop"]))
        p.blank(8)
    p.blank(tight(k))


def idea_mix(p, k, rng):
    for _ in range(rep(k) + 4):
        mixed_row(p, k, rng)


def idea_mix_stars(p, k, rng):
    count = rep(k) + 4
    star_rows = set(rng.sample(range(count), 3))
    for i in range(count):
        mixed_row(p, k, rng, i in star_rows)


IDEAS = [
    idea_coins, idea_hurdles, idea_barriers, idea_jump_or_roll, idea_stars_lanes,
    idea_ground_traps, idea_standing_buses, idea_bus_roofs, idea_benches, idea_pillars_stars,
    idea_moving_buses, idea_fast_buses, idea_shifting_buses, idea_fences, idea_signs_stars,
    idea_sewers, idea_gantries, idea_walls, idea_planes, idea_drops_stars,
    idea_magnet, idea_jetpack, idea_shoes, idea_roof_coins, idea_mixed_buses_stars,
    idea_mix, idea_mix, idea_mix, idea_mix, idea_mix_stars,
]
STAR_STAGES = {4, 9, 14, 19, 24, 29}


# --- challenge patterns ----------------------------------------------------------

def challenge(rng, cells, rounds, gap, buses=()):
    p = Pattern()
    for _ in range(rounds):
        at = p.end()
        free = rng.choice([-1, 0, 1])
        blocked = [x for x in (-1, 0, 1) if x != free]
        for lane in rng.sample(blocked, rng.choice([1, 2])):
            p.put(at, lane, rng.choice(cells))
        if rng.random() < 0.6:
            p.coins(free, 3, at)
        if buses and rng.random() < 0.3:
            p.put(at + 3, rng.choice([-1, 0, 1]), rng.choice(buses))
            p.blank(8)
        p.blank(gap)
    return p


def challenge_start():
    """The run-in, a coin line, then one first choice: jump the hurdles or take the coin lane."""
    p = Pattern()
    run_in(p)
    p.coins(0, 6)
    p.blank(10)
    p.row("JO", "JO", "Coin")
    p.blank(10)
    return p


def check(name, p, stage_run):
    for i, row in enumerate(p.rows):
        assert len(row) == 3, (name, i)
        for cell in row:
            assert cell_ok(cell), (name, i, cell)
        if all(PatternCellKey(cell) in WALLS for cell in row):
            raise AssertionError(f"{name}: row {i} closes every lane: {row}")
    if stage_run:
        assert all(c == "" for row in p.rows[:RUN_IN] for c in row), name
        assert all(c in PICKUPS for row in p.rows[-RUN_OUT:] for c in row), name


def table(patterns):
    """Patterns as (name or None, Pattern): "Name" row, rows last first, "E"."""
    out = io.StringIO()
    w = csv.writer(out, lineterminator="\n")
    w.writerow(["path0", "path1", "path2"])
    for name, p in patterns:
        if name:
            w.writerow(["Name", name, ""])
        for row in reversed(p.rows):
            w.writerow(row)
        w.writerow(["E", "", ""])
    return out.getvalue()


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    rng = random.Random(20261226)

    stages = []
    for k, idea in enumerate(IDEAS):
        p = stage(idea, k, rng)
        name = f"stage_{k:03d}"
        check(name, p, True)
        stars = sum(c.startswith("STAR") for row in p.rows for c in row)
        assert stars == (3 if k in STAR_STAGES else 0), (name, stars)
        stages.append((name, p))

    classes = [
        ("VeryEasy", ["JO", "SO", "GT"], 6, 12, ()),
        ("Easy", ["JO", "SO", "GT", "LB", "BS", "P", "F3"], 8, 10, ("BS",)),
        ("Normal", ["JO", "SO", "SO2", "GT", "LB_c", "BS", "P", "FE", "FN", "SignL", "SignR"], 10, 9, ("B", "BS_c")),
        ("Hard", MIX + ["CB", "LB_Jc"], 12, 7, ("B", "B2", "SB", "Airplane_Up", "Airplane_Drop")),
    ]
    challenges = [("Start", challenge_start())]
    for name, cells, rounds, gap, buses in classes:
        for _ in range(4):
            challenges.append((name, challenge(rng, cells, rounds, gap, buses)))
    for _ in range(4):
        challenges.append((None, challenge(rng, MIX, 8, 9, ("B", "BS"))))
    for name, p in challenges:
        check(name or "unnamed", p, False)

    ingame = os.path.join(assets, "InGameData")
    with open(os.path.join(ingame, "0.csv"), "w", encoding="utf-8") as f:
        f.write(table(stages))
    with open(os.path.join(ingame, "930737728.csv"), "w", encoding="utf-8") as f:
        f.write(table(challenges))
    with open(os.path.join(ingame, "637830684.csv"), "w", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["PatternName", "Type", "PrefabName", "posY"])
        for row in PATTERN_ITEMS:
            w.writerow(row)

    # The stage table's first condition is the stage's length in track units.
    stage_csv = os.path.join(assets, "GameData", "1233896796.csv")
    with open(stage_csv, encoding="utf-8") as f:
        rows = list(csv.reader(f))
    header, body = rows[0], rows[1:]
    assert len(body) == len(stages), "one stage row per stage pattern"
    for k, row in enumerate(body):
        length = len(stages[k][1].rows) + 2
        if k in STAR_STAGES:
            row[2:6] = ["STARS", "1", "2", "3"]
        else:
            row[2:6] = ["DISTANCE", str(int(round(length * ROW_LENGTH / 10.0)) * 10), "", ""]
    with open(stage_csv, "w", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        w.writerows(body)

    for name, p in stages:
        print(f"{name}: {len(p.rows)} rows, {len(p.rows) * ROW_LENGTH:.0f} units")


if __name__ == "__main__":
    main()
