#!/usr/bin/env python3
"""Measures the run's content the way a designer reads it, and fails when a rule breaks.

For every stage and for the challenge run it measures decisions per second, the spacing of decisions
(phrases and rests), obstacles and coins per 100 units, the kinds in play, the rows two stages share,
whether every stretch of track and every cut at a class change leaves a way through, whether every
mission and award the tables ship can be reached by playing, and a model of the economy (coins per
minute, runs and minutes to the first upgrade, costume, vehicle and toy). The rules it enforces and
their figures are written up in docs/run_content.md, docs/patterns.md and docs/progress_content.md.

Usage: tools/check_content.py [--assets DIR] [--markdown FILE] [--quiet]
Exit status 0 when every rule holds, 1 when one breaks (each broken rule is printed), 2 on bad usage.
Only the standard library; tools/patterns/make_patterns.py imports the measures from here.
"""

import argparse
import csv
import io
import json
import math
import os
import statistics
import sys
from collections import Counter
from itertools import combinations

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# Table files, by table id.
T_TUNING = "InGameData/1072829231.csv"
T_ITEMS = "InGameData/637830684.csv"
T_STAGES = "InGameData/0.csv"
T_CHALLENGE = "InGameData/930737728.csv"
T_STAGE = "GameData/1233896796.csv"
T_PRODUCT = "GameData/2058892670.csv"
T_COSTUME = "GameData/1786411910.csv"
T_TOY = "GameData/1525214013.csv"
T_VEHICLE = "GameData/1107150586.csv"
T_DURATION = "GameData/1425593076.csv"
T_MISSION = "GameData/282804844.csv"
T_MISSIONSET = "GameData/1891393097.csv"
T_ACHIEVEMENT = "GameData/1930809870.csv"
T_DAILY_WORDS = "GameData/502841161.csv"
T_DAILY_REWARD = "GameData/1873096908.csv"
T_BOX = "GameData/1070308443.csv"
T_ETC = "GameData/0.csv"

CAR_LENGTH = 10.5
RADIUS = 0.6          # the runner's sphere: colliders are met this far ahead of their face
ARC_SHARE = 0.3       # a coin arc covers this share of a jump
ARC_GAP, LINE_GAP = 1.5, 2.5
REST_SECONDS = 2.5    # a gap between decisions at least this long is a rest
BREATH_SECONDS = 3.0  # the rest before a stage's closing test
MERGE_ROWS = 2        # decisions this close (rows) are one decision
TRAP_SECONDS = 0.6    # a lane that has had no way on for this long before a decision is a trap
REACT_SECONDS = 0.35  # from the end of a side step to a jump or roll in the new lane, at the least
SIDE_SPARE_SECONDS = 0.15  # a side step needs its gap this much longer than the step itself

CLASSES = ["Start", "VeryEasy", "Easy", "Normal", "Hard"]

# What each kind asks of a runner in its lane, and half its length along the track.
HAZARDS = {
    "JumpObstacle": ("jump", 0.25), "GroundTrap": ("jump", 1.0), "LongBench": ("jump", 4.5),
    "LongBenchJumpCoin": ("jump", 4.5), "FE": ("jump", 0.2), "FB": ("jump", 0.2), "FL": ("jump", 0.2),
    "FR": ("jump", 0.2), "SewerUp": ("jump", 0.9),
    "SlideObstacle": ("roll", 0.2), "SlideObstacle2": ("roll", 0.2), "Fence3": ("roll", 0.15),
    # A plane flies at the runner at its own speed: rolling under or jumping over it takes a timing no one can
    # count on, so the track must leave a lane beside it (what it asks shows in its shape).
    "Airplane_Up": ("dodge", 2.4), "Airplane_Drop": ("dodge", 2.4),
    "Climbable_Object": ("climb", 10.5), "Pillar": ("dodge", 0.7), "FN": ("dodge", 0.25),
    "FB2": ("dodge", 0.25), "DropB": ("dodge", 1.3), "SignL": ("dodge", 1.5), "SignR": ("dodge", 1.5),
}
PICKUPS = {"CashItem", "Coin", "BigCoin", "Magnet", "Jetpack", "Shoes", "DailyItem", "GoldPocket", "STAR",
           "RandomBox", "Spring", "WeeklyItem", "DoubleScore", "CatBox", "CoinSet"}
POWERUPS = {"Magnet", "Jetpack", "Shoes", "CatBox", "DoubleScore", "Spring"}
PROTECTS = {"Jetpack", "Shoes", "CatBox", "Spring"}  # a runner who takes one is carried past what follows
SPECIALS = {"GoldPocket", "RandomBox"}
BUS_KEYS = {"B": 1.0, "B2": 2.0, "SB": 1.0, "BS": 0.0}
# Items a pickup kind gives (for the missions and awards that count pickups).
KIND_ITEM = {"CashItem": "PEANUT", "Coin": "COIN", "BigCoin": "COIN", "Magnet": "II_VACUUM_CLEANER",
             "Jetpack": "II_BOOSTER", "Shoes": "II_SHOES", "DoubleScore": "II_2X_OBTAIN", "CatBox": "II_CATBOX",
             "RandomBox": "T_RANDOM_BOX", "WeeklyItem": "WEEKLY_EVENT_ITEM", "GoldPocket": "COIN", "CoinSet": "COIN"}
# The spring's closing set draws from these (each with a 30 % chance per lane).
SPRING_BONUS = {"Jetpack", "Magnet", "Shoes", "BigCoin", "DoubleScore"}
INSTANT_OF_UPGRADE = {"U_BOOSTER": "II_BOOSTER", "U_SHOES": "II_SHOES", "U_VACUUM_CLEANER": "II_VACUUM_CLEANER",
                      "U_CATBOX": "II_CATBOX", "U_2X_OBTAIN": "II_2X_OBTAIN"}


class Broken(Exception):
    """A table that cannot be measured at all."""


# ------------------------------------------------------------------------------------------ tables

def read_csv(assets, rel, columns, required=True):
    """The rows of a table as dicts; a missing file or column is a broken table."""
    path = os.path.join(assets, rel)
    if not os.path.exists(path):
        if required:
            raise Broken(f"{rel}: missing")
        return []
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    if not rows:
        raise Broken(f"{rel}: empty")
    header = rows[0]
    missing = [c for c in columns if c not in header]
    if missing:
        raise Broken(f"{rel}: no column {', '.join(missing)}")
    out = []
    for line, r in enumerate(rows[1:], start=2):
        if len(r) == 1 and not r[0]:
            continue
        r = r + [""] * (len(header) - len(r))
        d = dict(zip(header, r))
        d["_line"] = line
        out.append(d)
    return out


def num(row, col, rel, lo=None, hi=None, integer=False):
    text = row.get(col, "")
    try:
        v = int(text) if integer else float(text)
    except ValueError:
        raise Broken(f"{rel} line {row['_line']}: {col} '{text}' is not a number")
    if not math.isfinite(v) or (lo is not None and v < lo) or (hi is not None and v > hi):
        raise Broken(f"{rel} line {row['_line']}: {col} {text} is out of range")
    return v


class Tuning:
    def __init__(self, row, rel):
        self.init = num(row, "initSpeed", rel, lo=0.1)
        self.final = num(row, "finalSpeed", rel, lo=self.init)
        self.inc = num(row, "speedIncreasePerDistance", rel, lo=1e-6)
        self.row = CAR_LENGTH / num(row, "patternUnitCountPerBus", rel, lo=0.1)
        self.jump_height = num(row, "jumpHeight", rel, lo=0.01)
        self.rolling = num(row, "rollingDuration", rel, lo=0.0)
        self.gravity = num(row, "gravityScale", rel, lo=0.01)
        self.times = [num(row, c, rel, lo=0) for c in ("easyPatternTime", "normalPatternTime", "hardPatternTime")]
        self.gold_coins = num(row, "goldPocketCoin", rel, lo=0)
        self.jump_time = 2.0 * math.sqrt(2.0 * self.jump_height * self.gravity) / self.gravity
        self.top_z = (self.final - self.init) / self.inc

    def speed(self, z):
        return min(self.final, self.init + self.inc * max(0.0, z))

    def time_at(self, z):
        """Seconds from distance 0 to z under the speed law."""
        z = max(0.0, z)
        if z <= self.top_z:
            return math.log(self.speed(z) / self.init) / self.inc
        return math.log(self.final / self.init) / self.inc + (z - self.top_z) / self.final

    def z_at(self, t):
        t_top = math.log(self.final / self.init) / self.inc
        if t <= t_top:
            return self.init / self.inc * (math.exp(self.inc * t) - 1.0)
        return self.top_z + (t - t_top) * self.final

    def jump_length(self, z):
        return self.jump_time * self.speed(z)

    def side_span(self, z):
        """Distance covered while stepping one lane aside."""
        v = self.speed(z)
        return v / (min(1.5, v / self.init) * 5.0)


def read_patterns(assets, rel):
    """(name, rows in placement order) per pattern; unnamed ones have the name ''."""
    rows = read_csv(assets, rel, ["path0", "path1", "path2"])
    out, cur, name = [], [], None
    for r in rows:
        cells = [r["path0"], r["path1"], r["path2"]]
        if cells[0] == "Name":
            name = cells[1]
        elif cells[0] == "E":
            if cur:
                out.append((name or "", list(reversed(cur))))
                cur, name = [], None
        else:
            cur.append(cells)
    return out


class Content:
    """Every table the measures read."""

    def __init__(self, assets):
        self.assets = assets
        tun = read_csv(assets, T_TUNING, ["initSpeed"])
        if not tun:
            raise Broken(f"{T_TUNING}: no tuning row")
        self.tuning = Tuning(tun[0], T_TUNING)
        self.items = {}
        for r in read_csv(assets, T_ITEMS, ["PatternName", "Type", "PrefabName", "posY"]):
            self.items[r["PatternName"]] = (r["Type"], r["PrefabName"], num(r, "posY", T_ITEMS))
        self.stages = read_patterns(assets, T_STAGES)
        self.challenge = read_patterns(assets, T_CHALLENGE)
        self.stage_rows = read_csv(assets, T_STAGE, ["ID", "STAGE", "CLEAR_CONDITION_TYPE", "CON_1", "CON_2", "CON_3"])
        self.coinset = 8
        path = os.path.join(assets, "ArtResources", "Prefabs", "InGame", "CoinSet.json")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                self.coinset = len(json.load(f)["root"].get("children", []))


# ------------------------------------------------------------------------------------------ cells

def cell_key(cell):
    return cell.partition("_")[0]


def cell_kind(content, cell):
    """The kind a cell places: the pattern-item row's type, a bus or raft key, or '' for nothing."""
    if not cell or cell == "L":
        return ""
    key = cell_key(cell)
    if key in BUS_KEYS:
        return key
    if key in ("R", "r"):
        return "Raft"
    if key == "Item":
        return "Jetpack"
    item = content.items.get(cell)
    return item[0] if item else "?" + cell


class Obj:
    """One placed thing: a hazard (with what it asks), a pickup or a ramp, in one lane."""
    __slots__ = ("lane", "row", "z", "z0", "z1", "kind", "action", "cell", "moving", "speed_mul", "coins", "risky")

    def __init__(self, lane, row, z, kind, cell):
        self.lane, self.row, self.z, self.kind, self.cell = lane, row, z, kind, cell
        self.z0 = self.z1 = z
        self.action = None
        self.moving = False
        self.speed_mul = 0.0
        self.coins = 0
        self.risky = False


def arc_coins(tuning, z):
    length = ARC_SHARE * tuning.jump_length(z)
    return max(0, math.ceil(length / ARC_GAP - 1e-9)) if length > 0 else 0


def line_coins(tuning, z):
    return max(0, math.ceil(0.5 * tuning.jump_length(z) / LINE_GAP - 1e-9))


def layout(content, rows, z_offset=0.0):
    """The objects a pattern's rows place (rows in placement order), with bus trains joined."""
    tun = content.tuning
    objs = []
    last_bus = [None, None, None]
    for i, row in enumerate(rows):
        z = z_offset + i * tun.row
        nxt = rows[i + 1] if i + 1 < len(rows) else ["", "", ""]
        for lane in range(3):
            cell = row[lane]
            kind = cell_kind(content, cell)
            if not kind:
                continue
            o = Obj(lane - 1, i, z, kind, cell)
            key = cell_key(cell)
            if kind in BUS_KEYS:
                o.action = "dodge"
                o.speed_mul = BUS_KEYS[kind]
                o.moving = o.speed_mul > 0
                tokens = cell.split("_")[1:]
                cars = 2 if o.moving else 1
                prev = last_bus[lane]
                reach = (0.7 if o.moving else 1.5) * CAR_LENGTH
                linked = prev is not None and z - prev.z < reach
                head = kind == "SB" and not linked
                if "Jc" in tokens:
                    o.coins = arc_coins(tun, z) * cars
                elif "c" in tokens:
                    o.coins = 4 * (cars - (1 if head else 0))
                o.risky = o.coins > 0
                if o.moving:
                    # A moving train is timed to reach its row with the runner: its cab meets a runner who
                    # stays in the lane 5.25 / (1 + m) before the row, and its two cars have passed
                    # 21 / (1 + m) later.
                    o.z0 = z - CAR_LENGTH / 2 / (1.0 + o.speed_mul)
                    o.z1 = o.z0 + 2 * CAR_LENGTH / (1.0 + o.speed_mul)
                else:
                    o.z0, o.z1 = z - CAR_LENGTH / 2, z + CAR_LENGTH / 2
                last_bus[lane] = o
                if linked and not o.moving and not prev.moving:
                    # A standing car joins the train ahead of it: one obstacle.
                    prev.z1 = max(prev.z1, o.z1)
                    prev.coins += o.coins
                    continue
            elif kind in HAZARDS:
                o.action, half = HAZARDS[kind]
                o.z0, o.z1 = z - half, z + half
                if kind == "LongBench" and "_c" in cell:
                    o.coins = 3
                elif kind == "LongBenchJumpCoin":
                    o.coins = arc_coins(tun, z)
                o.risky = o.coins > 0
            elif kind == "Slope":
                o.action = "ramp"
                o.z0, o.z1 = z - CAR_LENGTH / 2, z + CAR_LENGTH / 2
            elif kind == "Coin" and key == "Coin":
                if nxt[lane] == "JO":
                    o.coins, o.risky = arc_coins(tun, z), True
                else:
                    o.coins = line_coins(tun, z)
                o.z1 = z + 0.5 * tun.jump_length(z)
            elif kind == "CoinSet":
                o.coins = content.coinset
            elif kind == "BigCoin":
                o.coins = 1
            if content.items.get(cell, (None, None, 0))[2] >= 3:
                o.risky = True  # raised onto a roof
            objs.append(o)
    # Coins next to a hazard in their own lane are on the riskier line.
    hazards = [o for o in objs if o.action in ("jump", "roll", "dodge", "climb")]
    for o in objs:
        if o.coins and not o.risky:
            for h in hazards:
                if h.lane == o.lane and h.z0 - 4 * tun.row <= o.z1 and o.z <= h.z1 + 2 * tun.row:
                    o.risky = True
                    break
    return objs


def roof_ends(objs, roofs):
    """(lane, z) where each roof train ends."""
    ends = {}
    for o in objs:
        if id(o) in roofs:
            key = (o.lane, round(o.z0, 3))
            ends[key] = o.z1
    # A train is a run of touching cars: keep only the last car's end of each run.
    out = []
    for (lane, z0), z1 in sorted(ends.items()):
        if out and out[-1][0] == lane and z0 <= out[-1][1] + 1.0:
            out[-1] = (lane, max(out[-1][1], z1))
        else:
            out.append((lane, z1))
    return out


def roof_lanes(objs):
    """Standing bus trains that a ramp leads onto: the runner passes them on the roof."""
    roofs = set()
    for ramp in (o for o in objs if o.action == "ramp"):
        end = ramp.z1
        for o in sorted((b for b in objs if b.kind == "BS" and b.lane == ramp.lane and b.z0 >= ramp.z0), key=lambda b: b.z0):
            if o.z0 > end + 1.0:
                break
            roofs.add(id(o))
            end = max(end, o.z1)
    return roofs


# ------------------------------------------------------------------------------------------ a way through

def pair_gap(tun, a, b, z):
    """The room a runner needs between two jump or roll obstacles in one lane: a jump lands, a roll ends, and a
    unit to press again."""
    v = tun.speed(z)
    air = tun.jump_time if a.action == "jump" else tun.rolling
    return air * v + 1.0


class Grid:
    """Which lanes a runner can hold along a stretch of track, in steps of a third of a row.

    A lane is closed by what must be left (buses, walls, pillars, tall panels, signs, drops) from the
    runner's reach before its face, and by two jumps or rolls in one lane too close to land between; a
    lane change needs both lanes free of everything for as long as the side step lasts."""

    def __init__(self, content, objs, z_from, rows, speed_z=None):
        tun = content.tuning
        self.tun, self.z_from = tun, z_from
        self.step = tun.row / 3.0
        self.n = rows * 3
        self.speed_z = speed_z or (lambda z: z)
        n = self.n
        self.blocked = [[False] * (n + 2) for _ in range(3)]
        self.busy = [[False] * (n + 2) for _ in range(3)]
        self.hazard = [[False] * (n + 2) for _ in range(3)]
        z_to = z_from + n * self.step
        roofs = roof_lanes(objs)
        for ramp in (o for o in objs if o.action == "ramp"):
            # Only a runner already in the ramp's lane at its foot gets up it: no side step into or out of the
            # lane along the ramp and the roofs it leads onto.
            end = max([ramp.z1] + [o.z1 for o in objs if id(o) in roofs and o.lane == ramp.lane and o.z0 >= ramp.z0
                                   and o.z0 <= ramp.z1 + 40.0])
            self.mark(self.busy, ramp.lane, ramp.z0, end)
        for lane, end in roof_ends(objs, roofs):
            # Off the end of a roof the runner drops 5 units: no side step until it lands.
            fall = math.sqrt(2.0 * 5.0 / tun.gravity) * tun.speed(self.speed_z(end)) + 1.0
            self.mark(self.busy, lane, end, end + fall)
        per_lane = {-1: [], 0: [], 1: []}
        for o in objs:
            if o.action in (None, "ramp") or o.z1 < z_from - 30 or o.z0 > z_to + 30 or id(o) in roofs:
                continue
            # A bus that changes lanes comes from the middle lane to a side one, or from a side to the middle,
            # and its tail car sweeps the lane it left as it arrives.
            lanes = [o.lane]
            if o.kind == "SB":
                lanes = [o.lane, 0] if o.lane else [-1, 0, 1]
            for lane in lanes:
                self.mark(self.busy, lane, o.z0, o.z1)
                if o.action in ("jump", "roll"):
                    self.mark(self.hazard, lane, o.z0 - RADIUS, o.z1)
                if o.action in ("dodge", "climb"):
                    self.mark(self.blocked, lane, o.z0 - RADIUS, o.z1)
            if o.action not in ("dodge", "climb"):
                per_lane[o.lane].append(o)
        for lane, hs in per_lane.items():
            hs.sort(key=lambda h: h.z0)
            for a, b in zip(hs, hs[1:]):
                if b.z0 - a.z1 < pair_gap(tun, a, b, self.speed_z(a.z)):
                    self.mark(self.blocked, lane, a.z0 - RADIUS, b.z1)
        # A side step, with a little to spare for the player to see the gap and press (0.15 s and half a unit).
        self.k, self.react = [], []
        for s in range(n + 2):
            z = self.speed_z(z_from + s * self.step)
            span = tun.side_span(z) + SIDE_SPARE_SECONDS * tun.speed(z) + 0.5
            self.k.append(max(1, int(math.ceil(span / self.step))))
            self.react.append(int(math.ceil(REACT_SECONDS * tun.speed(z) / self.step)))
        # Running counts, so that "nothing in these steps" is two look-ups.
        def sums(grid):
            out = []
            for row in grid:
                acc, c = [0], 0
                for v in row:
                    c += v
                    acc.append(c)
                out.append(acc)
            return out
        self.busy_sum, self.blocked_sum, self.hazard_sum = sums(self.busy), sums(self.blocked), sums(self.hazard)

    def mark(self, grid, lane, a, b):
        i0 = max(0, int(math.floor((a - self.z_from) / self.step)))
        i1 = min(self.n + 1, int(math.ceil((b - self.z_from) / self.step)))
        for i in range(i0, i1 + 1):
            grid[lane + 1][i] = True

    @staticmethod
    def _any(sums, lane, a, b):
        """Anything marked in steps a..b (inclusive) of a lane."""
        row = sums[lane + 1]
        b = min(b, len(row) - 2)
        return b >= a and row[b + 1] - row[a] > 0

    def can_change(self, s, lane, to):
        k = self.k[s]
        if to < -1 or to > 1 or s + k > self.n:
            return False
        if self._any(self.busy_sum, lane, s, s + k) or self._any(self.busy_sum, to, s, s + k):
            return False
        if self._any(self.blocked_sum, to, s, s + k):
            return False
        # A jump or roll just after the step needs a moment to see and press.
        return not self._any(self.hazard_sum, to, s + k, min(self.n, s + k + self.react[s]))

    def forward(self, start, from_step=0):
        """Reachable lanes at every step from `start` at `from_step` (empty sets once every lane closed)."""
        reach = [set() for _ in range(self.n + 1)]
        reach[from_step] = {l for l in start if not self.blocked[l + 1][from_step]}
        for s in range(from_step, self.n):
            for lane in reach[s]:
                if not self.blocked[lane + 1][s + 1]:
                    reach[s + 1].add(lane)
                for d in (-1, 1):
                    if self.can_change(s, lane, lane + d):
                        reach[s + self.k[s]].add(lane + d)
        return reach

    def backward(self, end=(-1, 0, 1)):
        """Lanes at every step from which the end of the stretch can be reached."""
        can = [set() for _ in range(self.n + 1)]
        can[self.n] = {l for l in end if not self.blocked[l + 1][self.n]}
        for s in range(self.n - 1, -1, -1):
            for lane in (-1, 0, 1):
                if self.blocked[lane + 1][s]:
                    continue
                if lane in can[s + 1] and not self.blocked[lane + 1][s + 1]:
                    can[s].add(lane)
                    continue
                for d in (-1, 1):
                    if self.can_change(s, lane, lane + d) and (lane + d) in can[s + self.k[s]]:
                        can[s].add(lane)
                        break
        return can


def traps(content, measure, start, speed_z=None):
    """Places where a runner who has just passed a decision in a lane it could reach has no way on from it:
    the choice there was a trap. [(z, lanes)]."""
    rows = len(measure.rows)
    g = Grid(content, measure.objs, 0.0, rows, speed_z)
    fwd, back = g.forward(start), g.backward()
    out = []
    for z0, group in measure.decisions:
        s0 = int(math.floor(z0 / g.step))
        if not 0 <= s0 <= g.n:
            continue
        # A lane that is open where the decision starts, that a runner can be in there, and that has led
        # nowhere for the last second already (leaving it late is the runner's doing; a lane that was never a
        # way on is the track's).
        sp = g.speed_z(z0)
        early = max(0, s0 - int(math.ceil(TRAP_SECONDS * content.tuning.speed(sp) / g.step)))
        bad = {l for l in fwd[s0] if not g.blocked[l + 1][s0]} - back[s0] - back[early]
        if bad and fwd[s0] & back[s0]:
            out.append((z0, sorted(bad)))
    return out


def passable(content, objs, z_from, z_to, start, speed_z=None):
    """Whether a runner starting in one of the lanes `start` at z_from gets to z_to; (ok, z where it fails)."""
    rows = max(1, int(math.ceil((z_to - z_from) / content.tuning.row)))
    g = Grid(content, objs, z_from, rows, speed_z)
    reach = g.forward(start)
    for s, r in enumerate(reach):
        if not r:
            return False, z_from + s * g.step
    return True, z_to


# ------------------------------------------------------------------------------------------ measures

class Measure:
    """The figures of one pattern."""

    def __init__(self, content, name, rows, base=0.0):
        """`base`: the run's distance where the pattern starts (0 for a stage), for the speed law."""
        tun = content.tuning
        self.name, self.rows, self.base = name, rows, base
        self.length = len(rows) * tun.row
        self.objs = layout(content, rows)
        t = lambda z: tun.time_at(base + z)
        hz = sorted((o for o in self.objs if o.action in ("jump", "roll", "dodge", "climb")), key=lambda o: o.z0)
        self.hazards = hz
        points = []
        for o in hz:
            if points and o.z0 - points[-1][0] <= MERGE_ROWS * tun.row + 1e-6:
                points[-1][1].append(o)
            else:
                points.append([o.z0, [o]])
        self.decisions = points
        filled = [i for i, r in enumerate(rows) if any(r)]
        first = filled[0] * tun.row if filled else 0.0
        last_h = hz[-1].z1 if hz else first
        self.body = (first, max(first + tun.row, last_h))
        body_len = self.body[1] - self.body[0]
        self.obstacles_per_100 = 100.0 * len(hz) / body_len if hz else 0.0
        coins = [o for o in self.objs if o.coins and self.body[0] - 1e-6 <= o.z <= self.body[1] + 1e-6]
        self.coin_count = sum(o.coins for o in coins)
        self.coins_per_100 = 100.0 * self.coin_count / body_len if body_len > 0 else 0.0
        self.risky_share = (sum(o.coins for o in coins if o.risky) / self.coin_count) if self.coin_count else 0.0
        self.all_coins = sum(o.coins for o in self.objs)
        self.coin_value = sum(o.coins * (10 if o.kind == "BigCoin" else 1) for o in self.objs) + \
            tun.gold_coins * sum(1 for o in self.objs if o.kind == "GoldPocket")
        self.kinds = sorted({o.kind for o in hz})
        self.pickups = Counter(o.kind for o in self.objs if o.kind in PICKUPS)
        self.powerups = sum(n for k, n in self.pickups.items() if k in POWERUPS)
        times = [t(p[0]) for p in points]
        self.duration = t(self.length) - t(0.0)
        self.gaps = [b - a for a, b in zip(times, times[1:])]
        self.gap_rows = [(b[0] - a[0]) / tun.row for a, b in zip(points, points[1:])]
        span = times[-1] - times[0] if len(times) > 1 else 0.0
        self.dps = (len(times) - 1) / span if span > 0 else 0.0
        phrases, cur = [], [0]
        for i, g in enumerate(self.gaps):
            if g >= REST_SECONDS:
                phrases.append(cur)
                cur = []
            cur.append(i + 1)
        if points:
            phrases.append(cur)
        self.phrases = phrases if points else []
        inner = [self.gap_rows[i - 1] for ph in self.phrases for i in ph[1:]]
        self.spacing = statistics.median(inner) if inner else (statistics.median(self.gap_rows) if self.gap_rows else 0.0)
        self.longest_phrase = max((len(p) for p in self.phrases), default=0)
        self.breath = self.gaps[-len(self.phrases[-1])] if len(self.phrases) > 1 else 0.0
        full = 0
        for _, group in points:
            row = {o.row for o in group}
            for r in row:
                cells = rows[r]
                kinds = [cell_kind(content, c) for c in cells]
                if all(k and (k in HAZARDS or k in BUS_KEYS) for k in kinds) and len(set(kinds)) == 1:
                    full += 1
                    break
        self.full_width = full
        self.middle_guard = self._middle_guard()

    def _middle_guard(self):
        """Whether a runner who never leaves the middle lane meets a hazard there before any pickup that
        would carry it through."""
        first_hazard = min((o.z0 for o in self.hazards if o.lane == 0), default=None)
        first_carry = min((o.z for o in self.objs if o.lane == 0 and o.kind in PROTECTS), default=None)
        return first_hazard is not None and (first_carry is None or first_hazard < first_carry)


POGO_FLIGHT = 60.0  # the spring's pogo jump covers this many units (the runner's pogoJumpDistance)


def spring_landings(measure):
    """Springs whose pogo jump comes down onto an obstacle: anything in any lane over the last third of its flight
    or just past it (the runner comes down with no say in where)."""
    bad = []
    for s in (o for o in measure.objs if o.kind == "Spring"):
        land = s.z + POGO_FLIGHT
        if any(h.z0 < land + 8.0 and h.z1 > land - POGO_FLIGHT / 3 for h in measure.hazards):
            bad.append(s.z)
    return bad


def obstacle_rows(content, rows):
    """The rows with something to avoid, pickups left out and bus tokens kept: for the shared-row measure."""
    out = Counter()
    for r in rows:
        t = tuple("" if cell_kind(content, c) in PICKUPS or cell_kind(content, c) in ("", "Sewer") else c for c in r)
        if any(t):
            out[t] += 1
    return out


def shared_share(a, b):
    inter = sum((a & b).values())
    small = min(sum(a.values()), sum(b.values()))
    return inter / small if small else 0.0


# ------------------------------------------------------------------------------------------ stages

class Report:
    def __init__(self):
        self.failures = []
        self.lines = []

    def fail(self, message):
        self.failures.append(message)

    def out(self, line=""):
        self.lines.append(line)


def stage_rules(content, report):
    tun = content.tuning
    measures = [Measure(content, name, rows) for name, rows in content.stages]
    if len(content.stage_rows) != len(measures):
        report.fail(f"the stage table has {len(content.stage_rows)} rows for {len(measures)} stage patterns")
    for k, m in enumerate(measures):
        want = f"stage_{k:03d}"
        if m.name != want:
            report.fail(f"stage pattern {k} is named '{m.name}', not {want}")
    report.out("### Stages")
    report.out("")
    report.out("| stage | units | s | decisions | per s | spacing (rows) | longest phrase | breath (s) | "
               "obstacles /100 | coins /100 | coins on the risky line | full-width | kinds | power-ups |")
    report.out("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for k, m in enumerate(measures):
        report.out(f"| {m.name} | {m.length:.0f} | {m.duration:.0f} | {len(m.decisions)} | {m.dps:.2f} | "
                   f"{m.spacing:.1f} | {m.longest_phrase} | {m.breath:.1f} | {m.obstacles_per_100:.1f} | "
                   f"{m.coins_per_100:.1f} | {100 * m.risky_share:.0f} % | {m.full_width} | {len(m.kinds)} | "
                   f"{m.powerups} |")
    report.out("")
    for k, m in enumerate(measures):
        where = m.name
        ok, z = passable(content, m.objs, 0.0, m.length, {0})
        if not ok:
            report.fail(f"{where}: every lane closes at row {z / tun.row:.0f} (z {z:.1f})")
        for z, lanes in traps(content, m, {0})[:3]:
            report.fail(f"{where}: past the decision at row {z / tun.row:.0f}, lane {lanes[0]} has no way on (a trap)")
        for z in spring_landings(m):
            report.fail(f"{where}: the spring at row {z / tun.row:.0f} lands its pogo jump among obstacles")
        if not m.middle_guard:
            report.fail(f"{where}: a runner who never leaves the middle lane meets nothing there before a "
                        "pickup carries it (or meets nothing at all)")
        if any(any(c for c in r) for r in m.rows[:20]):
            report.fail(f"{where}: the first 20 rows (under the standing runner) are not blank")
        if m.longest_phrase > 3:
            report.fail(f"{where}: a phrase of {m.longest_phrase} decisions without a rest of {REST_SECONDS} s")
        if len(m.phrases) > 1 and m.breath < BREATH_SECONDS:
            report.fail(f"{where}: only {m.breath:.1f} s of breath before the closing test (at least {BREATH_SECONDS})")
        if m.full_width > max(1, len(m.decisions) // 10):
            report.fail(f"{where}: {m.full_width} of {len(m.decisions)} decisions put one obstacle across every lane")
        if not 5.0 <= m.coins_per_100 <= 25.0:
            report.fail(f"{where}: {m.coins_per_100:.1f} coins per 100 units in play (5 to 25)")
        if m.risky_share < 0.5:
            report.fail(f"{where}: only {100 * m.risky_share:.0f} % of its coins are on the riskier line (half at least)")
        row = content.stage_rows[k] if k < len(content.stage_rows) else None
        if row and row["CLEAR_CONDITION_TYPE"] == "DISTANCE":
            try:
                con = float(row["CON_1"])
            except ValueError:
                con = float("nan")
            if not abs(con - m.length) < 1.0:
                report.fail(f"{where}: the stage table says {row['CON_1']} units, the stage plays {m.length:.1f}")
        elif row and row["CLEAR_CONDITION_TYPE"] == "STARS":
            stars = m.pickups.get("STAR", 0)
            if stars < 3:
                report.fail(f"{where}: a stars stage with {stars} stars")
    # The curve: decisions come closer and stages grow longer from the first third to the last.
    thirds = [measures[i * len(measures) // 3:(i + 1) * len(measures) // 3] for i in range(3)]
    if all(thirds):
        sp = [statistics.mean(m.spacing for m in t) for t in thirds]
        ln = [statistics.mean(m.length for m in t) for t in thirds]
        dp = [statistics.mean(m.dps for m in t) for t in thirds]
        report.out(f"By thirds of the campaign: spacing {sp[0]:.1f} / {sp[1]:.1f} / {sp[2]:.1f} rows, "
                   f"decisions per second {dp[0]:.2f} / {dp[1]:.2f} / {dp[2]:.2f}, "
                   f"length {ln[0]:.0f} / {ln[1]:.0f} / {ln[2]:.0f} units.")
        if not (sp[0] >= 8.0 and sp[2] <= 5.5 and sp[0] > sp[1] > sp[2]):
            report.fail(f"decision spacing does not tighten from about 10 rows to 4 or 5 (thirds {sp[0]:.1f}, "
                        f"{sp[1]:.1f}, {sp[2]:.1f})")
        if not ln[2] >= 1.5 * ln[0]:
            report.fail(f"late stages are not longer (first third {ln[0]:.0f} units, last {ln[2]:.0f})")
        if not dp[0] < dp[1] < dp[2]:
            report.fail(f"decisions per second do not rise over the campaign ({dp[0]:.2f}, {dp[1]:.2f}, {dp[2]:.2f})")
    # Every stage its own rows.
    rows = [obstacle_rows(content, m.rows) for m in measures]
    pairs = sorted(((shared_share(rows[a], rows[b]), a, b) for a, b in combinations(range(len(rows)), 2)), reverse=True)
    top = ", ".join(f"{measures[a].name} and {measures[b].name} {100 * s:.0f} %" for s, a, b in pairs[:3])
    report.out(f"Most shared obstacle rows between two stages: {top}.")
    for s, a, b in pairs:
        if s > 0.5:
            report.fail(f"{measures[a].name} and {measures[b].name} share {100 * s:.0f} % of their obstacle rows (half at most)")
    # Power-ups come back after the stage that teaches them.
    first = {}
    for k, m in enumerate(measures):
        for kind in m.pickups:
            if kind in POWERUPS:
                first.setdefault(kind, k)
    again = []
    for kind, k in sorted(first.items(), key=lambda e: e[1]):
        later = [j for j in range(k + 1, len(measures)) if measures[j].pickups.get(kind)]
        again.append(f"{kind} taught in {measures[k].name}, again in {len(later)} later stages")
        if k + 1 < len(measures) and not later:
            report.fail(f"{kind} appears in {measures[k].name} and in no later stage")
    report.out("Power-ups: " + ("; ".join(again) if again else "none") + ".")
    report.out("")
    return measures


# ------------------------------------------------------------------------------------------ the challenge run

def class_speed_z(content, cls):
    """A distance that stands for the speed of a class: where the run clock is halfway through it."""
    tun = content.tuning
    e, n, h = tun.times
    t_top = math.log(tun.final / tun.init) / tun.inc
    mid = {"Start": 3.0, "VeryEasy": e / 2, "Easy": (e + n) / 2, "Normal": (n + h) / 2, "Hard": max(h + 60, t_top)}[cls]
    return tun.z_at(mid)


def class_end_z(content, cls):
    """The distance where a class ends at the latest (top speed for the last): its hardest speed."""
    tun = content.tuning
    e, n, h = tun.times
    t = {"Start": e, "VeryEasy": e, "Easy": n, "Normal": h}.get(cls)
    return tun.z_at(t) if t is not None else tun.top_z


def challenge_rules(content, report):
    tun = content.tuning
    by = {c: [] for c in CLASSES}
    unnamed = 0
    for name, rows in content.challenge:
        if name in by:
            by[name].append(rows)
        elif name == "":
            unnamed += 1
        else:
            report.fail(f"challenge pattern '{name}' has a name the run never asks for")
    if unnamed and all(by[c] for c in CLASSES):
        report.fail(f"{unnamed} unnamed challenge patterns never play (every class has patterns)")
    for c in CLASSES:
        need = 1 if c == "Start" else (8 if c == "Hard" else 3)
        if len(by[c]) < need:
            report.fail(f"the challenge run has {len(by[c])} '{c}' patterns ({need} at least)")
    report.out("### The challenge run")
    report.out("")
    report.out("| class | patterns | units each | decisions per s | spacing (rows) | obstacles /100 | coins /100 | "
               "units per power-up | units per gold pocket or box | peanuts, letters, weekly items | kinds |")
    report.out("|---|---|---|---|---|---|---|---|---|---|---|")
    figures = {}
    for c in CLASSES:
        if not by[c]:
            continue
        base = class_speed_z(content, c)
        ms = [Measure(content, c, rows, base) for rows in by[c]]
        units = sum(m.length + 2 * tun.row for m in ms)
        pu = sum(m.powerups for m in ms)
        sp = sum(m.pickups.get(k, 0) for m in ms for k in SPECIALS)
        extras = [sum(m.pickups.get(k, 0) for m in ms) for k in ("CashItem", "DailyItem", "WeeklyItem")]
        kinds = sorted({k for m in ms for k in m.kinds})
        per_pu = units / pu if pu else float("inf")
        per_sp = units / sp if sp else float("inf")
        figures[c] = dict(ms=ms, per_pu=per_pu, per_sp=per_sp, extras=extras, kinds=kinds,
                          dps=statistics.mean(m.dps for m in ms),
                          coin_value=sum(m.coin_value for m in ms) / units, units=units)
        report.out(f"| {c} | {len(ms)} | {statistics.mean(m.length for m in ms):.0f} | "
                   f"{statistics.mean(m.dps for m in ms):.2f} | {statistics.mean(m.spacing for m in ms):.1f} | "
                   f"{statistics.mean(m.obstacles_per_100 for m in ms):.1f} | "
                   f"{statistics.mean(m.coins_per_100 for m in ms):.1f} | "
                   f"{per_pu:.0f} | {per_sp:.0f} | {extras[0]}, {extras[1]}, {extras[2]} | {len(kinds)} |")
        for i, (m, rows) in enumerate(zip(ms, by[c])):
            end = class_end_z(content, c)
            for lane in (-1, 0, 1):
                ok, z = passable(content, m.objs, 0.0, m.length, {lane}, speed_z=lambda z, b=end: b + z)
                if not ok:
                    report.fail(f"challenge {c} pattern {i + 1}: from lane {lane} at its start every lane closes "
                                f"at row {z / tun.row:.0f}")
                    break
            for z in spring_landings(m):
                report.fail(f"challenge {c} pattern {i + 1}: the spring at row {z / tun.row:.0f} lands its pogo "
                            "jump among obstacles")
            for z, lanes in traps(content, m, {-1, 0, 1}, lambda z, b=end: b + z)[:3]:
                report.fail(f"challenge {c} pattern {i + 1}: past the decision at row {z / tun.row:.0f}, lane "
                            f"{lanes[0]} has no way on (a trap)")
        if c in ("Easy", "Normal", "Hard") and not 300.0 <= per_pu <= 500.0:
            report.fail(f"challenge {c}: a power-up every {per_pu:.0f} units (300 to 500)")
        if c in ("Easy", "Normal", "Hard") and not per_sp <= 2500.0:
            report.fail(f"challenge {c}: a gold pocket or random box every {per_sp:.0f} units (2500 at most)")
    report.out("")
    later = [figures[c] for c in ("Easy", "Normal", "Hard") if c in figures]
    for k, name in zip(range(3), ("peanuts", "daily letters", "weekly items")):
        if later and not any(f["extras"][k] for f in later):
            report.fail(f"the challenge run from the Easy class on places no {name}")
    order = [c for c in ("VeryEasy", "Easy", "Normal", "Hard") if c in figures]
    dps = [figures[c]["dps"] for c in order]
    if any(b <= a for a, b in zip(dps, dps[1:])):
        report.fail("decisions per second do not rise from class to class: " +
                    ", ".join(f"{c} {d:.2f}" for c, d in zip(order, dps)))
    if "Hard" in figures:
        hard = figures["Hard"]
        needed = {"B", "B2", "SB", "Airplane_Up", "Airplane_Drop", "Climbable_Object"}
        missing = needed - set(hard["kinds"])
        if missing:
            report.fail("the Hard class lacks " + ", ".join(sorted(missing)))
        rows = [obstacle_rows(content, m.rows) for m in hard["ms"]]
        worst = max((shared_share(rows[a], rows[b]) for a, b in combinations(range(len(rows)), 2)), default=0.0)
        report.out(f"Hard: {len(hard['ms'])} patterns, {len(hard['kinds'])} kinds, at most {100 * worst:.0f} % of "
                   "obstacle rows shared between two of them.")
        if worst > 0.5:
            report.fail(f"two Hard patterns share {100 * worst:.0f} % of their obstacle rows (half at most)")
    cuts, bad = cut_rules(content, by)
    report.out(f"Cuts at a class change and pattern joins checked: {cuts}, without a way through: {len(bad)}.")
    for b in bad[:10]:
        report.fail(b)
    if len(bad) > 10:
        report.fail(f"... and {len(bad) - 10} more cuts without a way through")
    report.out("")
    return figures


def cut_rules(content, by):
    """Every place where one challenge pattern gives way to the next leaves a way through: each row at which
    a class change cuts a pattern, followed by every pattern of the next class, and each pattern's own end
    (after its two blank rows) followed by every pattern of its class and the next."""
    tun = content.tuning
    before, after = 14, 18  # rows of context either side of the seam
    e_time, n_time, h_time = tun.times
    changes = [("VeryEasy", "Easy", e_time), ("Easy", "Normal", n_time), ("Normal", "Hard", h_time)]
    joins = [("Start", "VeryEasy", 0.0)] + [(c, c, 0.0) for c in ("VeryEasy", "Easy", "Normal", "Hard")] + changes
    count, bad = 0, []
    cache_back = {}

    def tail_ok(q_rows, seam_rows, speed):
        key = (id(q_rows), speed)
        if key not in cache_back:
            objs = layout(content, q_rows)
            g = Grid(content, objs, 0.0, len(q_rows), lambda z: speed)
            cache_back[key] = g.backward()
        return cache_back[key]

    seen = {}
    # Room for two side steps at the top speed: a joint with that much open track needs no check of its own.
    top = tun.top_z
    seam_room = 2.0 * (tun.side_span(top) + SIDE_SPARE_SECONDS * tun.final + 0.5) + 1.0
    q_firsts = {}
    for cls, patterns in by.items():
        out = []
        for q in patterns:
            zs = [o.z0 for o in layout(content, q) if o.action is not None]
            out.append(min(zs) if zs else float("inf"))
        q_firsts[cls] = out
    for c, d, t in changes + joins:
        if not by.get(c) or not by.get(d):
            continue
        cut = (c, d, t) in changes
        z_speed = tun.z_at(t) if t else class_speed_z(content, d)
        for pi, p_rows in enumerate(by[c]):
            p_objs = layout(content, p_rows)
            pg = Grid(content, p_objs, 0.0, len(p_rows), lambda z: z_speed)
            p_reach = pg.forward({-1, 0, 1})
            ends = range(len(p_rows)) if cut else [len(p_rows) + 1]
            # A cut is quiet when no object of the pattern is within the window behind it and every lane is
            # open there.
            near = [False] * (len(p_rows) + 3)
            for o in p_objs:
                if o.action is None:
                    continue
                r0 = max(0, int(math.floor(o.z0 / tun.row)))
                r1 = min(len(near) - 1, int(math.ceil(o.z1 / tun.row)) + before)
                for r in range(r0, r1 + 1):
                    near[r] = True
            quiet = [not near[i] and p_reach[min(3 * i, len(p_reach) - 1)] == {-1, 0, 1} for i in range(len(p_rows) + 2)]
            # How far past a cut after row i what the pattern laid up to row i still reaches.
            tail = []
            reach_end = -1e9
            by_row = {}
            for o in p_objs:
                if o.action is not None:
                    by_row.setdefault(o.row, []).append(o)
            for i in range(len(p_rows) + 2):
                for o in by_row.get(i, []):
                    reach_end = max(reach_end, o.z1 + (10.0 if o.action == "ramp" else 0.0))
                tail.append(reach_end - (i + 1) * tun.row)
            q_first = q_firsts[d]
            for qi, q_rows in enumerate(by[d]):
                q_back = tail_ok(q_rows, after, z_speed)
                for i in ends:
                    count += 1
                    lead = p_rows + [["", "", ""]] * 2
                    if cut and quiet[i]:
                        continue  # nothing of the pattern near the cut: the next one's own start decides
                    if tail[i] + seam_room < q_first[qi]:
                        # What the pattern left behind has passed before the next one's first obstacle comes, with
                        # room for two side steps: the next pattern, passable from every lane, decides.
                        continue
                    lo = max(0, i - before)
                    ctx = max(0, lo - 16)
                    window = lead[ctx:i + 1] + q_rows[:after]
                    key = (tuple(map(tuple, window)), lo - ctx, frozenset(p_reach[min(3 * lo, len(p_reach) - 1)]), z_speed)
                    if key in seen:
                        ok = seen[key]
                    else:
                        objs = layout(content, window)
                        g = Grid(content, objs, 0.0, len(window), lambda z: z_speed)
                        start = p_reach[min(3 * lo, len(p_reach) - 1)] or {-1, 0, 1}
                        reach = g.forward(start, 3 * (lo - ctx))
                        last = 3 * len(window)
                        q_step = 3 * min(after, len(q_rows))
                        ok = all(reach[s] for s in range(3 * (lo - ctx), last + 1)) and \
                            bool(reach[last] & q_back[min(q_step, len(q_back) - 1)])
                        seen[key] = ok
                    if not ok:
                        how = f"cut after row {i}" if cut else "its end"
                        bad.append(f"challenge {c} pattern {pi + 1} ({how}) then {d} pattern {qi + 1}: no way through")
    return count, bad


# ------------------------------------------------------------------------------------------ missions and awards

def split(text):
    return [t for t in text.split(";") if t]


class Facts:
    """What play can give: kinds placed, items sold, costumes, durations, longest item streaks."""

    def __init__(self, content, stage_measures, challenge_figures):
        tun = content.tuning
        self.stage_kinds, self.challenge_kinds = Counter(), Counter()
        self.roofs = 0
        self.all_measures = list(stage_measures)
        for m in stage_measures:
            self.stage_kinds.update(o.kind for o in m.objs)
            self.roofs += len(roof_lanes(m.objs))
        for f in challenge_figures.values():
            for m in f["ms"]:
                self.challenge_kinds.update(o.kind for o in m.objs)
                self.roofs += len(roof_lanes(m.objs))
                self.all_measures.append(m)
        self.kinds = self.stage_kinds + self.challenge_kinds
        self.items_placed = {KIND_ITEM[k] for k in self.kinds if k in KIND_ITEM}
        if self.kinds.get("Spring"):
            self.items_placed |= {KIND_ITEM[k] for k in SPRING_BONUS if k in KIND_ITEM}
        if self.kinds.get("GoldPocket") or self.kinds.get("BigCoin"):
            self.items_placed.add("COIN")
        self.sold = {}
        for r in read_csv(content.assets, T_PRODUCT, ["ID", "ItemID", "Price", "PaymentType"]):
            for item in split(r["ItemID"]):
                self.sold.setdefault(item, []).append(r)
        self.costumes = read_csv(content.assets, T_COSTUME, ["CharacterID", "CostumeID", "PaymentType", "Price"])
        self.toys = read_csv(content.assets, T_TOY, ["CharacterID", "CostumeID", "PaymentType", "Price"])
        self.vehicles = read_csv(content.assets, T_VEHICLE, ["VehicleID", "PaymentType", "Price"])
        self.rewards = [r["RewardItemID"] for r in read_csv(content.assets, T_DAILY_REWARD, ["RewardItemID"])]
        self.rewards += [r["ItemID"] for r in read_csv(content.assets, T_BOX, ["ItemID"], required=False)]
        # The longest item a player can hold: the top level the store sells.
        levels = Counter()
        for item, rows in self.sold.items():
            if item in INSTANT_OF_UPGRADE:
                levels[INSTANT_OF_UPGRADE[item]] = len(rows)
        self.duration = {}
        for r in read_csv(content.assets, T_DURATION, ["ID", "Upgrade", "Duration"]):
            lvl = num(r, "Upgrade", T_DURATION, lo=0)
            if lvl <= levels.get(r["ID"], 0):
                self.duration[r["ID"]] = max(self.duration.get(r["ID"], 0.0), num(r, "Duration", T_DURATION, lo=0))
        self.tun = tun

    def streak(self, kind, item):
        """Seconds of one unbroken use of an item: each pickup before the last runs out refills it."""
        d = self.duration.get(item, 0.0)
        best = 0.0
        for m in self.all_measures:
            zs = sorted(o.z for o in m.objs if o.kind == kind)
            run = 0.0
            for a, b in zip(zs, zs[1:]):
                g = self.tun.time_at(m.base + b) - self.tun.time_at(m.base + a)
                run = run + g if g < d else 0.0
                best = max(best, run + d)
            if zs:
                best = max(best, d)
        return best


def reachable(facts, event, targets, goal):
    """(reachable, why) for one task."""
    k = facts.kinds
    if event in ("ROLL", "JUMP", "BUMP", "COMPLETE_RUN", "COMPLETE_SUB_MISSION", "COMPLETE_ACHIEVEMENT_RUNNING",
                 "BREAK_MY_TOP_SCORE", "AWARD_HUNTER"):
        return True, "every run"
    if event == "OBTAIN_AT_RUNNING":
        if not targets or "SCORE" in targets:
            return True, "every run"
        got = [t for t in targets if t in facts.items_placed]
        return (True, "placed: " + ", ".join(got)) if got else (False, "nothing on the track gives " + ", ".join(targets))
    if event == "OBTAIN_COIN_BY_VACCUM_CLEANER":
        return (True, "magnets placed") if k.get("Magnet") else (False, "no magnet on the track")
    if event == "OBTAIN_COIN_EXACTLY":
        return (True, "the challenge run has no end of coins") if facts.challenge_kinds.get("Coin") else (False, "no coins")
    if event == "OBTAIN_CHARACTER":
        chars = {r["CharacterID"] for r in facts.costumes}
        return (goal <= len(chars), f"{len(chars)} characters")
    if event == "OBTAIN_COSTUME":
        extra = sum(1 for r in facts.costumes if r["CostumeID"] != "0")
        return (goal <= extra, f"{extra} costumes beyond the first of each cat")
    if event == "CLEAR_STAGE":
        n = len(facts.all_measures) - sum(1 for m in facts.all_measures if not m.name.startswith("stage_"))
        return (goal <= n, f"{n} stages")
    if event == "BUY":
        got = [t for t in targets if t in facts.sold]
        return (True, "sold: " + ", ".join(got)) if got else (False, "no product sells " + ", ".join(targets))
    if event == "CONSUME":
        obtainable = set(facts.sold) | set(facts.rewards) | facts.items_placed | {"COIN", "PEANUT"}
        got = [t for t in (targets or ["COIN"]) if t in obtainable]
        if "T_USE_RIDE" in got and not facts.vehicles:
            got.remove("T_USE_RIDE")
        return (True, "obtainable: " + ", ".join(got)) if got else (False, "nothing gives " + ", ".join(targets))
    if event == "JUMP_OVER":
        if "AT_BUS" in targets:
            return (True, f"{facts.roofs} bus roofs a ramp leads onto") if facts.roofs else (False, "no ramp onto a bus roof")
        return (True, "hurdles placed") if k.get("JumpObstacle") else (False, "no hurdles")
    if event == "BUMP_INTO":
        if "AT_BUS" in targets:
            buses = sum(k.get(b, 0) for b in BUS_KEYS)
            return (True, "buses placed") if buses else (False, "no buses")
        n = k.get("JumpObstacle", 0) + k.get("SlideObstacle", 0) + k.get("SlideObstacle2", 0)
        return (True, "hurdles and barriers placed") if n else (False, "no hurdles or barriers")
    if event == "COMPLETE_DAILY_MISSION":
        return (True, "letters placed") if k.get("DailyItem") else (False, "no daily letters on the track")
    kind_of = {v: kk for kk, v in KIND_ITEM.items() if kk not in ("Coin", "BigCoin", "GoldPocket", "CoinSet")}
    if event == "COMPLETE_USING_ITEM_FULL_DURATION":
        got = [t for t in targets if t in facts.items_placed]
        return (True, "placed: " + ", ".join(got)) if got else (False, "not placed: " + ", ".join(targets))
    if event == "USE_ITEM_CONSECUTIVE_MILLISECOND":
        best = max((facts.streak(kind_of[t], t) for t in targets if t in kind_of), default=0.0)
        return (best * 1000.0 >= goal, f"longest unbroken use {best:.0f} s")
    return False, "nothing in the game sends it"


def task_rules(content, facts, report):
    rows = []
    for r in read_csv(content.assets, T_MISSION, ["SetIndex", "Index", "EventType", "TargetItemIDList", "CompleteCount"]):
        rows.append((f"mission {r['SetIndex']}_{r['Index']}", r["EventType"], split(r["TargetItemIDList"]),
                     [num(r, "CompleteCount", T_MISSION, lo=0)]))
    for r in read_csv(content.assets, T_ACHIEVEMENT, ["Index", "EventType", "TargetItemIDList", "CompleteCountList"]):
        goals = []
        for g in split(r["CompleteCountList"]):
            try:
                goals.append(float(g))
            except ValueError:
                raise Broken(f"{T_ACHIEVEMENT} line {r['_line']}: goal '{g}' is not a number")
        rows.append((f"award {r['Index']}", r["EventType"], split(r["TargetItemIDList"]), goals))
    ok_count = 0
    notes = Counter()
    for where, ev, targets, goals in rows:
        good = True
        for g in goals:
            ok, why = reachable(facts, ev, targets, g)
            if not ok:
                report.fail(f"{where} ({ev} {';'.join(targets)} {g:g}) cannot be reached by play: {why}")
                good = False
                break
        ok_count += good
        notes[ev] += 1
    if not facts.challenge_kinds.get("WeeklyItem"):
        report.fail("the weekly hunt cannot be played: the challenge run places no weekly items")
    report.out("### Missions and awards")
    report.out("")
    report.out(f"{ok_count} of {len(rows)} missions and awards can be reached by play. Weekly items in the "
               f"challenge run: {facts.challenge_kinds.get('WeeklyItem', 0)}; daily letters: "
               f"{facts.kinds.get('DailyItem', 0)}; longest unbroken magnet {facts.streak('Magnet', 'II_VACUUM_CLEANER'):.0f} s, "
               f"jump shoes {facts.streak('Shoes', 'II_SHOES'):.0f} s.")
    report.out("")


# ------------------------------------------------------------------------------------------ the economy

TAKE = 0.65          # share of the coins laid that a new player takes (the test autopilot takes about two in three)
BETWEEN_RUNS = 20.0  # seconds of lobby, start banner, finish and result screen around one run
CHALLENGE_RUN = 120.0  # seconds a new player's challenge run lasts


def economy_rules(content, stage_measures, challenge_figures, facts, report):
    tun = content.tuning
    # A new player plays the campaign in order; later stages take more tries (a failed try plays half the
    # stage and keeps what it took), then plays challenge runs.
    timeline = []  # (minutes so far, coins so far, runs so far)
    minutes, coins, runs = 0.0, 0.0, 0
    stage_coins, stage_seconds = 0.0, 0.0
    for k, m in enumerate(stage_measures):
        tries = 1.0 + k / 30.0
        seconds = m.duration * (1.0 + 0.5 * (tries - 1.0))
        got = TAKE * m.coin_value * (1.0 + 0.5 * (tries - 1.0))
        stage_coins += got
        stage_seconds += seconds
        runs += tries
        minutes += (seconds + tries * BETWEEN_RUNS) / 60.0
        coins += got
        timeline.append((minutes, coins, int(math.ceil(runs - 1e-9))))
    per_class = {}
    challenge_coins = 0.0
    e, n, h = tun.times
    bounds = {"Start": (0, 0), "VeryEasy": (0, e), "Easy": (e, n), "Normal": (n, h), "Hard": (h, 1e9)}
    for c, f in challenge_figures.items():
        v = tun.speed(class_speed_z(content, c))
        per_class[c] = TAKE * f["coin_value"] * v * 60.0
        a, b = bounds[c]
        a, b = min(a, CHALLENGE_RUN), min(b, CHALLENGE_RUN)
        challenge_coins += TAKE * f["coin_value"] * (tun.z_at(b) - tun.z_at(a))
    def when(price):
        for t, c, r in timeline:
            if c >= price:
                return t, r
        if challenge_coins <= 0:
            return float("inf"), None
        # After the campaign, challenge runs one after another.
        t, c, r = timeline[-1] if timeline else (0.0, 0.0, 0)
        more = int(math.ceil((price - c) / challenge_coins))
        return t + more * (CHALLENGE_RUN + BETWEEN_RUNS) / 60.0, r + more

    def cheapest(rows, extra=lambda r: True):
        prices = [int(r["Price"]) for r in rows if r.get("PaymentType") == "COIN" and r["Price"].isdigit()
                  and int(r["Price"]) > 0 and extra(r)]
        return min(prices) if prices else None

    upgrades = [int(r["Price"]) for item, rs in facts.sold.items() if item in INSTANT_OF_UPGRADE for r in rs
                if r["PaymentType"] == "COIN" and r["Price"].isdigit()]
    first_upgrade = min(upgrades) if upgrades else None
    costume = cheapest(facts.costumes)
    ticket_rows = facts.sold.get("T_USE_RIDE", [])
    ticket = int(ticket_rows[0]["Price"]) if ticket_rows and ticket_rows[0]["PaymentType"] == "COIN" else 0
    vehicle = cheapest(facts.vehicles)
    toy = cheapest(facts.toys)
    report.out("### Economy model")
    report.out("")
    report.out(f"A new player takes {100 * TAKE:.0f} % of the coins laid, plays the campaign in order (stage k takes "
               f"1 + k/30 tries, a failed try plays half the stage), spends {BETWEEN_RUNS:.0f} s around each run, "
               f"then plays challenge runs of {CHALLENGE_RUN:.0f} s. Stars, mission keys, award keys, daily "
               "rewards, boxes and ads are left out.")
    report.out("")
    report.out(f"- Coins per minute of play: campaign {60 * stage_coins / stage_seconds:.0f} "
               f"(first ten stages {coins_per_minute(stage_measures[:10]):.0f}, last ten "
               f"{coins_per_minute(stage_measures[-10:]):.0f}); challenge run " +
               ", ".join(f"{c} {v:.0f}" for c, v in per_class.items()) +
               f"; {challenge_coins:.0f} coins in a {CHALLENGE_RUN:.0f} s challenge run.")
    lines = []
    for what, price in (("the first upgrade", first_upgrade), ("the first costume", costume),
                        ("the first vehicle and a ticket", (vehicle or 0) + ticket if vehicle else None),
                        ("the first companion toy", toy), ("every upgrade level", sum(upgrades) if upgrades else None)):
        if price is None:
            lines.append((what, None, None, None))
            continue
        t, r = when(price)
        lines.append((what, price, t, r))
        report.out(f"- {what}: {price} coins, run {r}, {t:.0f} minutes ({t / 60:.1f} h)" if r else
                   f"- {what}: {price} coins, out of reach")
    report.out("")
    up = lines[0]
    if up[1] is None or up[3] is None or up[3] > 4:
        report.fail(f"the first upgrade ({up[1]} coins) is not reached within the first four runs (run {up[3]})")
    co = lines[1]
    if co[1] is None or co[2] is None or not 30.0 <= co[2] <= 75.0:
        report.fail(f"the first costume ({co[1]} coins) comes after {co[2]:.0f} minutes of play (about an hour: 30 to 75)")


def coins_per_minute(ms):
    secs = sum(m.duration for m in ms)
    return 60.0 * TAKE * sum(m.coin_value for m in ms) / secs if secs else 0.0


# ------------------------------------------------------------------------------------------ main

def check(assets):
    report = Report()
    try:
        content = Content(assets)
        stages = stage_rules(content, report)
        challenge = challenge_rules(content, report)
        facts = Facts(content, stages, challenge)
        task_rules(content, facts, report)
        economy_rules(content, stages, challenge, facts, report)
    except Broken as e:
        report.fail(str(e))
    return report


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="the assets folder to measure")
    ap.add_argument("--markdown", help="also write the figures to this file")
    ap.add_argument("--quiet", action="store_true", help="print only the broken rules")
    args = ap.parse_args(argv)
    if not os.path.isdir(args.assets):
        ap.error(f"no folder {args.assets}")
    report = check(args.assets)
    text = "\n".join(report.lines) + "\n"
    if not args.quiet:
        sys.stdout.write(text)
    if args.markdown:
        with open(args.markdown, "w", encoding="utf-8") as f:
            f.write(text)
    for f in report.failures:
        print("FAIL: " + f)
    if report.failures:
        print(f"{len(report.failures)} content rules broken")
        return 1
    print("content rules hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
