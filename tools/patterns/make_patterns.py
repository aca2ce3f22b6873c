#!/usr/bin/env python3
"""Writes the track's pattern content: the stage and challenge pattern tables,
the pattern-item table that turns each cell into a kind and a template, and the
stage table's distance column to match the stage lengths.

Usage: tools/patterns/make_patterns.py [assets folder]

Rows are built in placement order (the first row lies under the standing
runner) and written last row first, which is how the tables are read back.

A stage is built from phrases: two or three decisions a few rows apart, then a
rest of at least 2.5 seconds. The spacing inside a phrase tightens from 10 rows
in the first stage to 4 or 5 in the last, stages grow longer, and each stage
ends with a breath and a closing phrase that tests its idea, then a run-out of
coins only. Every stage has its own idea and its own rows; power-ups come back
in later stages after the stage that teaches them. The challenge run's classes
rise the same way, every pattern begins with open track so that a class change
never closes every lane, and from the Easy class on each pattern holds one
power-up. tools/check_content.py measures all of this; every pattern written
here passes its rules, which this script runs before it writes anything.
"""

import csv
import io
import math
import os
import random
import sys
from types import SimpleNamespace

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import check_content as cc  # noqa: E402

RUN_IN = 20
RUN_OUT = 14
LANES = (-1, 0, 1)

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
BUS_KEYS = {"B", "B2", "SB", "BS"}
BUS_TOKENS = {"", "Jc", "c"}
HINTS = {"L"}
PICKUPS = {name for name, kind, _, _ in PATTERN_ITEMS if kind in cc.PICKUPS} | HINTS | {""}
# What a runner does about a cell in its lane (the rest are left for another lane).
JUMP = {"JO", "GT", "LB", "LB_c", "LB_Jc", "SewerUp", "FE", "FL", "FR", "FB"}
ROLL = {"SO", "SO2", "F3"}


def cell_key(cell):
    return cell.partition("_")[0]


def cell_ok(cell):
    if cell == "" or cell in ITEM_NAMES or cell in HINTS:
        return True
    key, _, rest = cell.partition("_")
    if key in BUS_KEYS:
        return rest in BUS_TOKENS
    return False


def measure_content(tuning_row):
    """The object the measures of tools/check_content.py read, for patterns not yet written."""
    items = {name: (kind, prefab, float(y)) for name, kind, prefab, y in PATTERN_ITEMS}
    return SimpleNamespace(tuning=cc.Tuning(tuning_row, "tuning"), items=items, coinset=8)


class Pattern:
    """Rows in placement order."""

    def __init__(self):
        self.rows = []

    def blank(self, n=1):
        for _ in range(n):
            self.rows.append(["", "", ""])
        return self

    def row(self, left="", middle="", right=""):
        self.rows.append([left, middle, right])
        return self

    def put(self, index, lane, cell, force=False):
        """Sets a cell; a cell already taken keeps what it has unless forced."""
        if index < 0:
            return False
        while len(self.rows) <= index:
            self.rows.append(["", "", ""])
        if self.rows[index][lane + 1] and not force:
            return False
        self.rows[index][lane + 1] = cell
        return True

    def end(self):
        return len(self.rows)


# --- the composer: phrases, rests, coins ----------------------------------------------------------------------

class Composer:
    """Lays decisions into a pattern and keeps the lanes a runner can be in after the last one."""

    def __init__(self, content, rng, spacing, base=0.0):
        self.content, self.rng, self.s, self.base = content, rng, spacing, base
        self.p = Pattern()
        self.open = {0}
        self.first = True   # the first decision puts something in the middle lane
        self.floor = 0      # no cell goes below this row (the run-in under the standing runner)
        self.first_start = False
        self.tun = content.tuning

    @property
    def at(self):
        return self.p.end()

    def speed(self, row):
        return self.tun.speed(self.base + row * self.tun.row)

    def rows_for(self, seconds, row=None):
        row = self.at if row is None else row
        return int(math.ceil(seconds * self.speed(row) / self.tun.row))

    def put(self, row, lane, cell):
        if row < self.floor:
            return False
        return self.p.put(row, lane, cell)

    def place(self, row, lane, cell):
        """An obstacle whose near end is at `row`: the long ones (walls, benches) stand further on."""
        return self.p.put(row + LEAD.get(cell.partition("_")[0], 0), lane, cell)

    def line(self, lane, row, cells=1):
        """A gapless coin line: a "Coin" cell every second row."""
        for i in range(cells):
            self.put(row + 2 * i, lane, "Coin")

    def lanes(self, n_block, middle=None):
        """n lanes to close and the ones left open, keeping an open lane within a side step of where the
        runner may be (and, for the first decision, closing the middle lane)."""
        reach = 1
        options = []
        for blocked in _combos(n_block):
            free = [l for l in LANES if l not in blocked]
            if self.first and 0 not in blocked:
                continue
            if middle is True and 0 not in blocked or middle is False and 0 in blocked:
                continue
            # From every lane the runner may be in, one side step reaches an open lane.
            if all(any(abs(f - o) <= reach for f in free) for o in self.open):
                options.append((list(blocked), free))
        if not options:
            options = [(list(b), [l for l in LANES if l not in b]) for b in _combos(n_block)]
        blocked, free = self.rng.choice(options)
        return blocked, free

    def lane(self):
        """One lane for a single hazard (the middle one for the first decision)."""
        return 0 if self.first else self.rng.choice(LANES)

    def tail_decisions(self, back=60):
        """The decision points (rows) of the last `back` rows."""
        lo = max(0, self.at - back)
        m = cc.Measure(self.content, "", self.p.rows[lo:], self.base + lo * self.tun.row)
        return [lo + z / self.tun.row for z, _ in m.decisions]

    def rest(self, seconds, margin=2):
        """Blank rows until `seconds` have passed since the last decision (and `margin` rows more)."""
        points = self.tail_decisions()
        last = int(math.ceil(points[-1])) if points else self.at
        self.p.blank(max(0, last + self.rows_for(seconds, last) + margin - self.at))

    def way_through(self, back=80):
        """Whether the last `back` rows still leave a way through, from wherever the runner may be, with no
        lane a runner can take past a decision that leads nowhere (a trap)."""
        lo = max(0, self.at - back)
        rows = self.p.rows[lo:]
        base = self.base + lo * self.tun.row
        m = cc.Measure(self.content, "", rows, base)
        g = cc.Grid(self.content, m.objs, 0.0, len(rows), lambda z: base + z)
        start = 0 if lo == 0 else 3 * 24  # rows before are context: start where whatever they hold has passed
        reach = g.forward({0} if lo == 0 or self.first_start else set(LANES), start if lo else 0)
        if not all(reach[i] for i in range(start if lo else 0, len(reach))):
            return False
        back_sets = g.backward()
        for z0, group in m.decisions:
            i0 = int(math.floor(z0 / g.step))
            if not start <= i0 <= g.n:
                continue
            early = max(0, i0 - int(math.ceil(cc.TRAP_SECONDS * self.tun.speed(base + z0) / g.step)))
            if {l for l in reach[i0] if not g.blocked[l + 1][i0]} - back_sets[i0] - back_sets[early]:
                return False
        return True

    def attempt(self, moves, tries=30):
        """Lays one of `moves`, drawing again while it closes every lane; returns the rows it takes."""
        for pause in range(3):
            # Nothing fits this close to the last decision: leave a little more room and draw again.
            if pause:
                self.p.blank(1)
            at, saved, state = self.at, [list(r) for r in self.p.rows], (set(self.open), self.first)
            for _ in range(tries):
                used = max(pick(self.rng, moves)(self), footprint(self.p, at))
                self.p.blank(max(0, at + max(self.s, used) - self.at))
                if self.way_through():
                    return used
                self.p.rows, (self.open, self.first) = [list(r) for r in saved], state
        used = max(pick(self.rng, moves)(self), footprint(self.p, at))
        self.p.blank(max(0, at + max(self.s, used) - self.at))
        return used

    def decisions_since(self, row):
        return sum(1 for r in self.tail_decisions(self.at - row + 12) if r >= row - 2)

    def closed(self, free):
        self.open = set(free)
        self.first = False

    def open_of(self, row, free):
        """The lanes of `free` that hold nothing to jump, roll or leave at `row` (or jump and roll ones)."""
        return [l for l in free if self.p.rows[row][l + 1] in PICKUPS or self.p.rows[row][l + 1] in JUMP | ROLL] or free

    def passed(self):
        self.open = set(LANES)
        self.first = False


# Rows from a long obstacle's near end to the row it is placed at, and from that row to its far end.
LEAD = {"CB": 4, "LB": 2, "BS": 2, "B": 1, "B2": 1, "SB": 1}
TAIL = {"CB": 4, "LB": 2, "BS": 2, "B": 2, "B2": 2, "SB": 2, "Slope": 2, "Airplane": 1}


def footprint(p, at):
    """Rows from `at` until what a move laid there has passed, plus room for a side step."""
    last = at
    for i in range(at, min(len(p.rows), at + 24)):
        for cell in p.rows[i]:
            if cell and cell not in PICKUPS:
                last = max(last, i + TAIL.get(cell_key(cell), 0))
    return last - at + 2


def _combos(n):
    if n == 0:
        return [()]
    if n == 1:
        return [(-1,), (0,), (1,)]
    if n == 2:
        return [(-1, 0), (-1, 1), (0, 1)]
    return [(-1, 0, 1)]


# --- decisions ------------------------------------------------------------------------------------------------
# Each move lays one decision at the composer's current row and returns the rows it takes; coins go on the
# riskier line: over the hurdle, into the lane that closes, on the roof.

def coins_into(c, row, lane, cell, back=4):
    """Coins on the way into an obstacle: an arc into a hurdle, else a line ending just before it."""
    if cell == "JO":
        c.put(row - 1, lane, "Coin")
    else:
        c.line(lane, row - back, 2)


def lone(cell, coins="line"):
    def move(c):
        at, lane = c.at, c.lane()
        if coins == "arc" and cell == "JO":
            c.put(at - 1, lane, "Coin")
        elif coins == "line":
            c.line(lane, at - 4, 2)
        c.put(at, lane, cell)
        c.passed() if cell in JUMP or cell in ROLL else c.closed([l for l in LANES if l != lane])
        return 1
    return move


def passables(cells, n=2, coins=True):
    """n lanes of jump and roll obstacles, the kinds drawn from `cells` (never one kind in every lane)."""
    def move(c):
        at = c.at
        blocked, free = c.lanes(n)
        picks = [c.rng.choice(cells) for _ in blocked]
        if len(picks) == 3 and len(set(picks)) == 1:
            picks[c.rng.randrange(3)] = c.rng.choice([x for x in cells if x != picks[0]] or cells)
        for lane, cell in zip(blocked, picks):
            c.put(at, lane, cell)
        if coins:
            lane = c.rng.choice(blocked)
            coins_into(c, at, lane, c.p.rows[at][lane + 1])
        c.passed()
        return 1
    return move


def gate(cells, n=1, extra=None, coins="grab"):
    """n lanes closed by what must be left; `extra` may put a jump or roll obstacle in an open lane."""
    def move(c):
        at = c.at
        blocked, free = c.lanes(n)
        for lane in blocked:
            c.place(at, lane, c.rng.choice(cells))
        if extra and free and c.rng.random() < 0.5:
            lane = c.rng.choice(free)
            c.place(at, lane, c.rng.choice(extra))
        if coins == "grab":
            # Coins run up to the closed lane: take them and step aside late.
            c.line(c.rng.choice(blocked), at - 5, 2)
        elif coins == "free" and free:
            c.line(c.rng.choice(free), at, 2)
        c.closed(c.open_of(at, free))
        # A wall or bench takes its length, and a side step after it, before the next decision.
        return max([1] + [2 * LEAD[cell_key(x)] + 3 for x in c.p.rows[at] if cell_key(x) in LEAD] +
                   [2 * LEAD[cell_key(x)] + 3 for r in c.p.rows[at:at + 5] for x in r if cell_key(x) in LEAD])
    return move


def standing(n=1, extra=None, chance=0.5):
    """Parked buses in n lanes; the coins wait just behind one of them."""
    def move(c):
        at = c.at
        blocked, free = c.lanes(n)
        for lane in blocked:
            c.place(at, lane, "BS")
        if extra and free and c.rng.random() < chance:
            # In the buses' own row: one decision, and a row of its own.
            c.put(at + LEAD["BS"], c.rng.choice(free), c.rng.choice(extra))
        c.line(c.rng.choice(blocked), at + 5, 2)
        c.closed(free)
        return 7
    return move


def roof(cars=3, side=None, car_cells=("BS_c", "BS"), flank=None, bonus=("BigCoin_Up",)):
    """A ramp onto a train of parked buses with coins on their roofs; `side` fills another lane beside the
    ramp, `flank` puts something beside every car (the roof is the way through)."""
    def move(c):
        at = c.at
        lane = c.rng.choice([l for l in LANES if l != 0]) if c.first else c.rng.choice(LANES)
        c.put(at, lane, "Slope")
        # The flank: a line of obstacles in one other lane from the ramp's foot on, leaving the roof and the
        # third lane as the ways past.
        flank_lane = c.rng.choice([l for l in LANES if l != lane and abs(l - lane) == 1] or [l for l in LANES if l != lane])
        if flank:
            c.put(at, flank_lane, c.rng.choice(flank))
        for car in range(cars):
            c.put(at + 4 + 4 * car, lane, car_cells[car % len(car_cells)])
            if flank:
                c.put(at + 4 + 4 * car, flank_lane, c.rng.choice(flank))
        if c.rng.random() < 0.3:
            # A prize on the last roof: a big coin (a magnet too once the magnet has been taught).
            c.put(at + 5 + 4 * (cars - 1), lane, c.rng.choice(bonus))
        if side:
            others = [l for l in LANES if l != lane]
            other = 0 if c.first else c.rng.choice(others)
            c.place(at + 2, other, c.rng.choice(side))
        c.first = False
        c.open = set(LANES)
        return 4 + 4 * cars
    return move


def moving(cells, extra=None, tokens=("", "_Jc", "_c")):
    """A bus train that comes at the runner in one lane, with something else to handle beside it."""
    def move(c):
        at = c.at
        cell = c.rng.choice(cells)
        if cell == "SB":
            # It arrives in a side lane from the middle one, its tail sweeping the middle as it comes: the
            # other side lane is the way past.
            lane = c.rng.choice([l for l in (-1, 1) if any(abs(-l - o) <= 1 for o in c.open)] or [-1, 1])
            free = [l for l in LANES if l != lane]
            first, c.first = c.first, False
            if first:
                free = [0] + [l for l in free if l != 0]
        else:
            blocked, free = c.lanes(1)
            lane = blocked[0]
            first = False
        row = at + 1  # the train's cab meets the runner a row before its row
        c.put(row, lane, cell + c.rng.choice(tokens))
        if extra:
            # Beside it in the same row: one decision, and a row of its own.
            other = free[0] if first else c.rng.choice(free)
            cell = c.rng.choice(extra)
            c.put(row, other, cell)
            coins_into(c, row, other, cell, back=5)
        else:
            c.line(lane, at - 6, 1)
        c.closed(c.open_of(row, free))
        return 4
    return move


def wall(extra=("P",)):
    """A climbing wall in one lane, something to leave in another; coins up the wall's side lane."""
    def move(c):
        at = c.at
        blocked, free = c.lanes(2)
        c.place(at, blocked[0], "CB")
        c.place(at, blocked[1], c.rng.choice(extra))
        # Coins run up to the wall: take them and step aside late (or climb).
        c.line(blocked[0], at - 5, 2)
        c.closed(free)
        return 11
    return move


def weave(beside=("P",), cross=("SewerUp", "GT")):
    """A climbing wall along a side lane while the other two lanes close in turn: step across, and across
    again (or climb the wall from the lane beside it)."""
    def move(c):
        at = c.at
        wall_lane = c.rng.choice([-1, 1])
        near, far = (0, -wall_lane) if c.rng.random() < 0.5 else (-wall_lane, 0)
        c.place(at, wall_lane, "CB")
        c.put(at, near, c.rng.choice(beside))
        c.line(near, at - 5, 2)
        second = at + max(c.s, 7)
        c.put(second, far, c.rng.choice(beside))
        c.put(second, near, c.rng.choice(cross))
        c.first = False
        c.open = {near}
        return second - at + 4
    return move


def planes(extra=("JO", "SO")):
    def move(c):
        at = c.at
        blocked, free = c.lanes(1)
        c.put(at, blocked[0], c.rng.choice(["Airplane_Up", "Airplane_Drop"]))
        other = c.rng.choice(free)
        cell = c.rng.choice(extra)
        c.put(at, other, cell)
        coins_into(c, at, other, cell)
        c.closed(free)
        return 2
    return move


def star_behind(move_fn):
    """A move with a star in its riskiest spot: just past the obstacle in its lane."""
    def move(c):
        at = c.at
        used = move_fn(c)
        lanes = [l for l in LANES if c.p.rows[at][l + 1] and c.p.rows[at][l + 1] not in PICKUPS]
        lane = c.rng.choice(lanes) if lanes else 0
        c.put(at + 2, lane, "STAR")
        return used
    return move


# --- stages ---------------------------------------------------------------------------------------------------

def spacing_for(k, stages=30):
    """Rows between two decisions of a phrase: 10 in the first stage, 4 or 5 in the last."""
    return max(4, int(round(10.0 - 6.5 * k / (stages - 1))))


def phrase_size(k, rng):
    if k < 4:
        return rng.choice([1, 2, 2])
    if k < 14:
        return rng.choice([2, 2, 3])
    return rng.choice([2, 3, 3])


def stage_rows(k):
    """Body length in rows (run-in, breath, closing test and run-out come on top)."""
    return int((440 + 32 * k) / 2.625)


def tutorial(p):
    """The first-run tutorial's five obstacles, each alone: a gate ahead (swipe left), a gate on the left
    (swipe right), a hurdle (up), a gantry (down), a wall on the right (climb it). The first run of a fresh
    profile is stage 0; later runs of stage 0 meet the same five as plain obstacles. Each stands more than
    2.5 s from the next, so each is a decision of its own."""
    p.blank(4)
    for row in (("", "FN", ""), ("FN", "", ""), ("", "JO", ""), ("", "SO2", ""), ("", "", "CB")):
        p.row(*row)
        p.blank(17)
    p.blank(6)


class Idea:
    def __init__(self, name, moves, closing=None, extras=None):
        self.name, self.moves, self.closing, self.extras = name, moves, closing, extras or {}


def pick(rng, moves):
    total = sum(w for w, _ in moves)
    r = rng.random() * total
    for w, m in moves:
        r -= w
        if r <= 0:
            return m
    return moves[-1][1]


# The spring's pogo jump lands this far on (ZibRunnerController's pogoJumpDistance, 60) with room to spare: its
# rest runs at least this long after it.
SPRING_FLIGHT = 72.0


def lay_spring(c, row, rng):
    """A spring at `row` in a side lane, the rest after it long enough for the pogo jump to land on open track."""
    c.put(row, rng.choice([-1, 1]), "Spring")
    c.p.blank(max(0, row + int(math.ceil(SPRING_FLIGHT / c.tun.row)) - c.at))


def lay_extras(c, extras, rest_start, rest_end, rng, counters, protect_middle=True):
    """Pickups in a rest: power-ups, peanuts, letters, boxes, big coins, in a lane of their own."""
    slots = list(range(rest_start + 3, max(rest_start + 4, rest_end - 3)))
    spring = False
    for cell, every in extras.items():
        counters[cell] = counters.get(cell, 0) + 1
        if counters[cell] % every:
            continue
        if cell == "Spring":
            spring = True
            continue
        if not slots:
            break
        row = slots.pop(rng.randrange(len(slots)))
        lanes = [-1, 1] if protect_middle or cell in ("Jetpack", "Item", "CatBox", "Shoes") else list(LANES)
        c.put(row, rng.choice(lanes), cell)
    if spring:
        lay_spring(c, rest_start + 2, rng)


def stage(k, idea, rng, content):
    tun = content.tuning
    c = Composer(content, rng, spacing_for(k))
    c.p.blank(RUN_IN)
    c.floor = RUN_IN
    if k == 0:
        tutorial(c.p)
        c.first = True
        c.floor = c.at
    body_end = c.at + stage_rows(k)
    counters = {}
    while True:
        size = phrase_size(k, rng)
        start_row = c.at
        for j in range(size):
            at, saved, state = c.at, [list(r) for r in c.p.rows], (set(c.open), c.first)
            c.attempt(idea.moves)
            count = c.decisions_since(start_row)
            if count > 3 and j:
                # That move brought more decisions than the phrase has room for: the phrase ends before it.
                c.p.rows, (c.open, c.first) = saved, state
                break
            if count >= size:
                break
        start = c.at
        c.rest(cc.REST_SECONDS)
        for i in range(start + 2, c.at - 4, 4):
            if rng.random() < (0.9 if k < 3 else 0.6 if k < 6 else 0.25):
                c.line(rng.choice(LANES), i, 1)
        lay_extras(c, idea.extras, start, c.at, rng, counters)
        if c.at >= body_end:
            break
    # The breath, then the closing test: the idea's hardest moves, three in a row.
    c.rest(cc.BREATH_SECONDS)
    closing_row = c.at
    for j, move in enumerate(idea.closing or [m for _, m in idea.moves][-1:] * 3):
        saved = [list(r) for r in c.p.rows]
        c.attempt([(1, move)])
        count = c.decisions_since(closing_row)
        if count > 3 and j:
            c.p.rows = saved
            break
        if count >= 3:
            break
    # The run-out: coins only, the stage's length a whole number of units (rows in eights).
    c.p.blank(max(0, 8 - (c.at - max(i for i, r in enumerate(c.p.rows) if any(r)) - 1)))
    start = c.at
    c.p.blank(RUN_OUT)
    c.line(rng.choice(LANES), start + 2, 4)
    c.p.blank((-c.at) % 8)
    return c.p


def star_stage(moves, closing=None, extras=None):
    """Stars ride on three of the stage's moves, one per third of the stage."""
    return moves, closing, extras


def ideas():
    T = {}
    T[0] = Idea("first steps", [(3, gate(["FN"], 1)), (2, lone("JO", "arc")), (1, passables(["SO"], 1))],
                closing=[gate(["FN"], 1), lone("JO", "arc"), gate(["FN"], 1)], extras={"BigCoin": 1})
    T[1] = Idea("hurdles", [(3, lone("JO", "arc")), (2, passables(["JO"], 2))],
                closing=[passables(["JO"], 2), lone("JO", "arc"), passables(["JO"], 2)], extras={"BigCoin": 1})
    T[2] = Idea("barriers", [(3, lone("SO")), (2, passables(["SO"], 2))],
                closing=[passables(["SO"], 2), passables(["SO"], 2), lone("SO")], extras={"BigCoin": 1})
    T[3] = Idea("jump or roll", [(3, passables(["JO", "SO"], 2)), (1, lone("F3"))],
                closing=[passables(["JO", "SO"], 2), passables(["F3", "JO"], 2), passables(["SO", "F3"], 2)],
                extras={"DailyItem": 2})
    trio = passables(["JO", "SO", "F3"], 3)
    T[4] = Idea("stars over the first hurdles", [(3, trio), (1, star_behind(passables(["JO", "F3"], 3)))],
                closing=[trio, star_behind(trio), trio])
    T[5] = Idea("ground traps", [(3, passables(["GT"], 1)), (2, passables(["GT", "JO"], 2))],
                closing=[passables(["GT"], 2), passables(["GT", "JO"], 2), passables(["GT", "SO"], 2)],
                extras={"BigCoin": 2})
    T[6] = Idea("parked buses", [(3, standing(1)), (2, standing(2))],
                closing=[standing(2), standing(1, extra=["JO"]), standing(2)], extras={"CashItem": 2})
    cars = ("BS_c",)
    T[7] = Idea("bus roofs", [(2, roof(3, car_cells=cars)), (2, roof(2, side=["BS", "SO"], car_cells=cars)),
                              (1, standing(1, extra=["SO"]))],
                closing=[roof(2, side=["SO"], car_cells=cars), roof(2, side=["BS"], car_cells=cars),
                         roof(2, car_cells=cars)], extras={"BigCoin": 2})
    T[8] = Idea("benches", [(3, gate(["LB", "LB_c", "LB_Jc"], 1, coins="free")), (2, gate(["LB_c", "LB_Jc"], 2)),
                            (1, passables(["LB", "SO"], 2))],
                closing=[gate(["LB", "LB_Jc"], 2), passables(["LB_c", "SO"], 2), gate(["LB_Jc", "LB"], 2)],
                extras={"DailyItem": 2})
    T[9] = Idea("pillars and stars", [(3, gate(["P"], 2, extra=["GT"])), (1, star_behind(gate(["P"], 1, extra=["JO"])))],
                closing=[gate(["P"], 2), star_behind(gate(["P"], 2, extra=["GT"])), gate(["P"], 1, extra=["JO", "GT"])])
    T[10] = Idea("buses on the move", [(3, moving(["B"], extra=["JO", "SO"])), (1, moving(["B"]))],
                 closing=[moving(["B"], extra=["SO"]), moving(["B"], extra=["JO"]), moving(["B"])],
                 extras={"RandomBox": 3, "BigCoin": 2})
    T[11] = Idea("express lane", [(3, moving(["B2"], extra=["BS", "F3"])), (1, gate(["BS"], 2))],
                 closing=[moving(["B2"], extra=["BS"]), moving(["B2"], extra=["F3"]), moving(["B2"], extra=["BS"])],
                 extras={"CashItem": 3})
    T[12] = Idea("buses that change lanes", [(3, moving(["SB"], extra=["GT"], tokens=("", "_c"))), (1, moving(["SB"], tokens=("", "_c")))],
                 closing=[moving(["SB"], extra=["GT"]), moving(["SB"]), moving(["SB"], extra=["GT"])],
                 extras={"BigCoin": 2})
    T[13] = Idea("pop-up fences", [(3, passables(["FE", "FL", "FR", "FB"], 2)), (2, passables(["FE", "FB", "F3"], 3))],
                 closing=[passables(["FL", "FR"], 2), passables(["FE", "FB", "FL"], 3), passables(["FR", "FB"], 2)],
                 extras={"DailyItem": 2})
    T[14] = Idea("falling signs and stars", [(3, gate(["SignL", "SignR"], 1, extra=["FE", "JO"])),
                                            (1, star_behind(gate(["SignL", "SignR"], 2)))],
                 closing=[gate(["SignL", "SignR"], 2), star_behind(gate(["SignR"], 1, extra=["FE"])), gate(["SignL", "SignR"], 2)])
    T[15] = Idea("manholes", [(3, passables(["SewerUp", "Sewer"], 2)), (2, gate(["P"], 1, extra=["SewerUp"]))],
                 closing=[passables(["SewerUp"], 2), gate(["P"], 1, extra=["SewerUp"]), passables(["SewerUp", "Sewer", "GT"], 3)],
                 extras={"GoldPocket": 4, "CashItem": 2})
    T[16] = Idea("gantries", [(3, passables(["SO2", "F3"], 2)), (2, gate(["FN"], 1, extra=["SO2"]))],
                 closing=[passables(["SO2", "F3", "SO"], 3), gate(["FN"], 1, extra=["SO2"]), passables(["SO2"], 2)],
                 extras={"BigCoin": 2})
    T[17] = Idea("climbing walls", [(3, wall(("P", "BS"))), (2, weave(("P",), ("JO", "GT"))),
                                    (1, gate(["CB"], 1, coins="free"))],
                 closing=[weave(("P",), ("JO",)), wall(("BS",)), gate(["CB", "P"], 2)], extras={"DailyItem": 2})
    T[18] = Idea("low planes", [(3, planes(("JO", "SO"))), (1, planes(("F3", "GT")))],
                 closing=[planes(("SO",)), planes(("JO",)), planes(("F3", "GT"))], extras={"CashItem": 2})
    T[19] = Idea("drops and stars", [(3, gate(["DropB", "FB2", "FN"], 2)), (1, star_behind(gate(["DropB", "FB2"], 1, extra=["FE"])))],
                 closing=[gate(["DropB", "FB2"], 2), star_behind(gate(["FB2", "FN"], 2)), gate(["DropB"], 1, extra=["FE", "SO"])])
    T[20] = Idea("the magnet", [(3, passables(["GT", "SO", "JO"], 2)), (2, gate(["P", "FN"], 1, extra=["SO", "GT"]))],
                 closing=[passables(["GT", "SO"], 3), gate(["P"], 2), passables(["JO", "SO2"], 2)],
                 extras={"Magnet": 1, "RandomBox": 4})
    T[21] = Idea("the jetpack", [(3, gate(["P", "DropB"], 2, extra=["SO2"])), (2, passables(["SO2", "LB", "GT"], 2))],
                 closing=[gate(["P", "DropB"], 2), passables(["SO2", "LB"], 3), gate(["DropB"], 1, extra=["SO2"])],
                 extras={"Item": 3, "DailyItem": 3})
    T[22] = Idea("jump shoes and the spring", [(3, standing(2, extra=["JO", "GT"], chance=1.0)),
                                               (2, gate(["BS", "FB2"], 2, extra=["F3"]))],
                 closing=[standing(2, extra=["JO"], chance=1.0), gate(["BS", "FB2"], 2),
                          standing(2, extra=["GT"], chance=1.0)],
                 extras={"Shoes": 3, "Spring": 5, "BigCoin": 2})
    sky = ("BS_Jc",)
    prize = ("BigCoin_Up", "BigCoin_Up", "Magnet_Up")
    T[23] = Idea("roof coins", [(3, roof(2, car_cells=sky, flank=["P", "FN"], bonus=prize)),
                                (2, moving(["B"], extra=["GT", "SO2"], tokens=("_Jc",)))],
                 closing=[roof(2, car_cells=sky, flank=["P"]), roof(2, car_cells=sky, side=["SO2"]),
                          roof(2, car_cells=sky, flank=["FN"])],
                 extras={"Magnet": 3, "CashItem": 3})
    T[24] = Idea("mixed traffic and stars", [(3, moving(["B", "B2", "SB"], extra=["BS", "SO2"], tokens=("", "_Jc"))),
                                             (1, star_behind(moving(["B2", "SB"], extra=["BS"], tokens=("", "_Jc"))))],
                 closing=[moving(["B2"], extra=["BS"]), star_behind(moving(["SB"], extra=["SO2"])), moving(["B"], extra=["BS"])],
                 extras={"Item": 3, "Spring": 5, "DailyItem": 3})
    T[25] = Idea("the cat box and double score", [(3, gate(["P", "FN", "DropB"], 2, extra=["LB", "F3"])),
                                                 (2, passables(["LB_c", "F3", "FE"], 3))],
                 closing=[gate(["DropB", "P"], 2), passables(["LB_Jc", "F3", "FE"], 3), gate(["FN", "P"], 2)],
                 extras={"CatBox": 3, "DoubleScore": 3, "Shoes": 4, "Magnet": 4, "GoldPocket": 5})
    T[26] = Idea("the old town", [(3, weave(("SignL", "SignR"), ("SewerUp", "Sewer", "GT"))),
                                  (2, passables(["SewerUp", "GT", "LB"], 2)),
                                  (1, gate(["CB"], 1, extra=["Sewer"], coins="free"))],
                 closing=[weave(("SignR",), ("GT",)), passables(["SewerUp", "GT", "LB_c"], 2),
                          weave(("SignL",), ("SewerUp",))],
                 extras={"Item": 3, "DoubleScore": 3, "DailyItem": 3})
    relay = ("BS_c", "BS_Jc")
    T[27] = Idea("rooftop relay", [(3, roof(2, car_cells=relay, flank=["FN", "DropB", "P"], bonus=prize)),
                                   (2, planes(("FN", "SO2", "GT")))],
                 closing=[roof(2, car_cells=relay, flank=["FN", "P"]), planes(("FN",)),
                          roof(2, car_cells=relay, flank=["DropB"])],
                 extras={"Magnet": 3, "Shoes": 4, "CatBox": 4, "CashItem": 3})
    T[28] = Idea("rush hour", [(3, moving(["B", "B2", "SB"], extra=["FE", "FL", "FR", "SO2"])),
                               (2, passables(["FL", "FR", "SO2", "FB"], 3))],
                 closing=[moving(["SB"], extra=["FL"]), passables(["FR", "FB"], 2), moving(["B2"], extra=["SO2"])],
                 extras={"Item": 3, "Spring": 4, "DoubleScore": 3, "RandomBox": 4})
    T[29] = Idea("the finale and stars", [(2, gate(["P", "DropB", "FB2", "SignL", "SignR"], 2, extra=["JO", "SO2", "GT"])),
                                          (2, moving(["B", "B2", "SB"], extra=["LB", "F3", "SewerUp"])),
                                          (1, wall(("P", "FN"))), (1, star_behind(planes(("FE", "SO"))))],
                 closing=[star_behind(gate(["FB2", "DropB"], 2, extra=["SO2"])), moving(["B2"], extra=["FL"]),
                          star_behind(wall(("DropB",)))],
                 extras={"Magnet": 3, "CatBox": 4, "DoubleScore": 3, "DailyItem": 3})
    return [T[k] for k in range(30)]


STAR_STAGES = {4, 9, 14, 19, 24, 29}


def place_stars(p, k, rng):
    """A stars stage holds exactly three stars: the ones its moves laid, topped up or thinned to three, each
    in a third of the stage of its own where it can."""
    spots = [(i, l) for i, r in enumerate(p.rows) for l in LANES if r[l + 1] == "STAR"]
    rng.shuffle(spots)
    for i, l in spots[3:]:
        p.rows[i][l + 1] = ""
    spots = spots[:3]
    if len(spots) < 3:
        hazards = [(i, l) for i, r in enumerate(p.rows) for l in LANES
                   if r[l + 1] and r[l + 1] not in PICKUPS and i + 2 < len(p.rows) - RUN_OUT and not p.rows[i + 2][l + 1]]
        rng.shuffle(hazards)
        for i, l in hazards[:3 - len(spots)]:
            p.rows[i + 2][l + 1] = "STAR"


# --- challenge patterns ---------------------------------------------------------------------------------------

CLASS_PLAN = {
    # spacing (rows), phrase sizes, patterns, body rows, moves
    "VeryEasy": (10, [1, 1, 2], 6, 84),
    "Easy": (8, [1, 2, 2], 6, 126),
    "Normal": (6, [2, 2, 3], 8, 138),
    "Hard": (6, [2, 3, 3], 12, 150),
}


def class_moves(cls):
    if cls == "VeryEasy":
        return [(3, lone("JO", "arc")), (3, lone("SO")), (2, lone("GT")), (1, gate(["P"], 1))]
    if cls == "Easy":
        return [(3, passables(["JO", "SO", "GT"], 2)), (2, gate(["P", "FN"], 1, extra=["F3"])), (2, standing(1)),
                (1, gate(["LB", "LB_c"], 1, coins="free")), (1, passables(["FE", "FB"], 1))]
    if cls == "Normal":
        return [(3, passables(["JO", "SO2", "GT", "SewerUp", "FE"], 2)), (2, gate(["P", "FN", "SignL", "SignR"], 2)),
                (2, moving(["B", "SB"], extra=["JO", "SO"])), (1, roof(2, side=["BS"])), (1, standing(2, extra=["F3"])),
                (1, wall(("P",)))]
    return [(3, moving(["B", "B2", "SB"], extra=["JO", "SO2", "BS", "FL", "FR"])),
            (2, gate(["P", "DropB", "FB2", "FN", "SignL", "SignR"], 2, extra=["GT", "SO", "LB"])),
            (2, planes(("JO", "SO", "FE", "F3"))), (2, wall(("P", "BS", "DropB"))),
            (1, roof(3, side=["B_Jc", "Airplane_Up"])), (1, passables(["FL", "FR", "FB", "SO2", "SewerUp"], 3))]


def challenge(cls, rng, content, index):
    spacing, sizes, _, body = CLASS_PLAN[cls]
    # Laid and checked at the speed the class ends at, its hardest.
    base = cc.class_end_z(content, cls)
    c = Composer(content, rng, spacing, base)
    c.first = False
    c.open = set(LANES)
    # Open track first, a second and a half at the class's top speed: whatever the pattern before left in
    # the lanes has passed and a runner anywhere has room to step across.
    c.p.blank(max(10, c.rows_for(1.5, 0)))
    moves = class_moves(cls)
    powerups = ["Magnet", "Item", "Shoes", "CatBox", "DoubleScore", "Spring"]
    extras = []
    if cls != "VeryEasy":
        extras.append(powerups[index % len(powerups)])
        if cls == "Hard" and index % 3 == 1:
            extras.append(powerups[(index + 3) % len(powerups)])
        if index % 3 == 1:
            extras.append("GoldPocket" if index % 2 else "RandomBox")
        if index % 2 == 0:
            extras.append("CashItem")
        if index % 2 == 1:
            extras.append("DailyItem")
        if index % 3 == 0:
            extras.append("WeeklyItem")
    else:
        extras.append("DailyItem" if index % 2 else "CashItem")
    end = body
    rests = []
    spring = "Spring" in extras
    extras = [e for e in extras if e != "Spring"]
    while c.at < end:
        for _ in range(rng.choice(sizes)):
            c.attempt(moves)
        start = c.at
        c.rest(cc.REST_SECONDS)
        if spring and len(rests) == 1:
            spring = False
            lay_spring(c, start + 2, rng)
        rests.append((start, c.at))
        for i in range(start + 2, c.at - 4, 4):
            if rng.random() < 0.3:
                c.line(rng.choice(LANES), i, 1)
    for n, cell in enumerate(extras):
        for tries in range(50):
            start, stop = rests[(n * 2 + 1 + tries) % len(rests)]
            row = rng.randrange(start + 3, max(start + 4, stop - 4))
            if c.put(row, rng.choice(LANES), cell):
                break
    return c.p


def challenge_start():
    """The run-in, a coin line, then one first choice: jump the hurdles or take the coin lane."""
    p = Pattern()
    p.blank(RUN_IN)
    for i in range(6):
        p.put(p.end() + 2 * i, 0, "Coin")
    p.blank(10)
    p.row("JO", "JO", "Coin")
    p.blank(10)
    return p


# --- checking and writing -------------------------------------------------------------------------------------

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


def stage_problems(content, name, p, k):
    """The content rules one stage breaks (the same rules tools/check_content.py applies)."""
    m = cc.Measure(content, name, p.rows)
    bad = []
    ok, z = cc.passable(content, m.objs, 0.0, m.length, {0})
    if not ok:
        bad.append(f"closed at row {z / content.tuning.row:.0f}")
    if cc.traps(content, m, {0}):
        bad.append("trap")
    if not m.middle_guard:
        bad.append("middle lane")
    if m.longest_phrase > 3:
        bad.append(f"phrase of {m.longest_phrase}")
    if len(m.phrases) > 1 and m.breath < cc.BREATH_SECONDS:
        bad.append(f"breath {m.breath:.1f}")
    if m.full_width > max(1, len(m.decisions) // 10):
        bad.append("full width")
    if not 5.0 <= m.coins_per_100 <= 25.0:
        bad.append(f"coins {m.coins_per_100:.1f}")
    if m.risky_share < 0.5:
        bad.append(f"risky {m.risky_share:.2f}")
    for i, row in enumerate(p.rows):
        for cell in row:
            if not cell_ok(cell):
                bad.append(f"cell {cell!r} at row {i}")
    return bad, m


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    with open(os.path.join(assets, "InGameData", "1072829231.csv"), encoding="utf-8") as f:
        tuning_row = next(csv.DictReader(f))
    tuning_row["_line"] = 2
    content = measure_content(tuning_row)
    rng = random.Random(20270104)

    stages, shared = [], []
    for k, idea in enumerate(ideas()):
        name = f"stage_{k:03d}"
        for attempt in range(400):
            p = stage(k, idea, rng, content)
            if k in STAR_STAGES:
                place_stars(p, k, rng)
            else:
                for r in p.rows:
                    for l in LANES:
                        if r[l + 1] == "STAR":
                            r[l + 1] = ""
            bad, m = stage_problems(content, name, p, k)
            rows = cc.obstacle_rows(content, p.rows)
            worst = max(((cc.shared_share(rows, other), j) for j, other in enumerate(shared)), default=(0.0, 0))
            if worst[0] > 0.45:
                bad.append(f"shares {100 * worst[0]:.0f} % with stage_{worst[1]:03d}")
            if not bad:
                break
        else:
            raise SystemExit(f"{name} ({idea.name}): no draw keeps the rules: {', '.join(bad)}")
        stages.append((name, p))
        shared.append(rows)

    challenges = [("Start", challenge_start())]
    by = {"Start": [challenges[0][1].rows]}
    for cls in ("VeryEasy", "Easy", "Normal", "Hard"):
        count = CLASS_PLAN[cls][2]
        made = []
        for index in range(count):
            for attempt in range(400):
                p = challenge(cls, rng, content, index)
                m = cc.Measure(content, cls, p.rows, cc.class_end_z(content, cls))
                ok = all(cc.passable(content, m.objs, 0.0, m.length, {l}, lambda z, b=m.base: b + z)[0] for l in LANES)
                ok = ok and not cc.traps(content, m, set(LANES), lambda z, b=m.base: b + z)
                ok = ok and m.longest_phrase <= 3 and all(cell_ok(x) for r in p.rows for x in r)
                rows = cc.obstacle_rows(content, p.rows)
                ok = ok and all(cc.shared_share(rows, cc.obstacle_rows(content, q.rows)) <= 0.45 for q in made)
                if ok:
                    break
            else:
                raise SystemExit(f"challenge {cls} {index}: no draw keeps the rules")
            made.append(p)
            challenges.append((cls, p))
        by[cls] = [q.rows for q in made]
    # Every cut at a class change and every join leaves a way through; a pattern that leaves none is drawn again.
    for round_ in range(20):
        _, bad = cc.cut_rules(content, by)
        if not bad:
            break
        redo = set()
        for line in bad:
            words = line.split()
            redo.add((words[1], int(words[3]) - 1))
        for cls, index in sorted(redo):
            for attempt in range(400):
                p = challenge(cls, rng, content, index)
                m = cc.Measure(content, cls, p.rows, cc.class_end_z(content, cls))
                rows = cc.obstacle_rows(content, p.rows)
                others = [q for i, q in enumerate(by[cls]) if i != index]
                if all(cc.passable(content, m.objs, 0.0, m.length, {l}, lambda z, b=m.base: b + z)[0] for l in LANES) \
                        and not cc.traps(content, m, set(LANES), lambda z, b=m.base: b + z) and m.longest_phrase <= 3 \
                        and all(cc.shared_share(rows, cc.obstacle_rows(content, q)) <= 0.45 for q in others):
                    break
            by[cls][index] = p.rows
            pos = [i for i, (n, _) in enumerate(challenges) if n == cls][index]
            challenges[pos] = (cls, p)
    else:
        raise SystemExit("challenge cuts: no draw leaves a way through at every cut")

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

    # The stage table's first condition is the stage's length in track units: the distance at which the
    # runner has passed its last row.
    stage_csv = os.path.join(assets, "GameData", "1233896796.csv")
    with open(stage_csv, encoding="utf-8") as f:
        rows = list(csv.reader(f))
    header, body = rows[0], rows[1:]
    assert len(body) == len(stages), "one stage row per stage pattern"
    for k, row in enumerate(body):
        length = len(stages[k][1].rows) * content.tuning.row
        if k in STAR_STAGES:
            row[2:6] = ["STARS", "1", "2", "3"]
        else:
            row[2:6] = ["DISTANCE", f"{length:g}", "", ""]
    with open(stage_csv, "w", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        w.writerows(body)

    for name, p in stages:
        print(f"{name}: {len(p.rows)} rows, {len(p.rows) * content.tuning.row:.0f} units")


if __name__ == "__main__":
    main()
