#!/usr/bin/env python3
"""Check the player-progress tables: missions, achievements, the daily word,
the weekly hunt, products, mystery boxes and free-coin offers, with their
phrase tables.

The game's table reader splits every line at commas, keeps double quotes as
text and trims nothing, and most of these tables are read by name into typed
rows, so a wrong header or a stray cell fails quietly on screen rather than
at load. The economy rules (no purchase loop that makes currency, skipping a
mission set costs more than it pays) are checked here too, because a table
edit is the only way to break them.

Usage: tools/check_progress_tables.py [repository root]   (exit status 0 when clean)
"""

import re
import sys
from fractions import Fraction
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_phrases import LANGUAGES, PHRASE_HEADER  # noqa: E402  (one list of the sixteen languages)

# Table files (the file name is the table id in decimal) and the columns their row types read.
GAME = {
    "MISSIONSET": ("1891393097.csv", ["SetIndex", "RewardItemID", "RewardItemCount", "RewardKeyCount", "RoundBase"]),
    "MISSION": ("282804844.csv", ["SetIndex", "Index", "EventType", "TargetItemIDList", "ResetEventType",
                                  "CompleteCount", "SkipPrice", "SkipType"]),
    "ACHIEVEMENT": ("1930809870.csv", ["Index", "EventType", "TargetItemIDList", "ResetEventType",
                                       "CompleteCountList", "RewardItemID", "RewardItemCountList"]),
    "DAILY_MISSION": ("502841161.csv", ["ID", "Text"]),
    "DAILY_MISSION_REWARD": ("1873096908.csv", ["ID", "RewardItemID", "RewardItemCount"]),
    "WEEKLY_EVENT": ("1662693836.csv", None),  # the loader ignores the text
    "PRODUCT": ("2058892670.csv", ["ID", "PrerequisiteItemID", "PrerequisiteItemCount", "ItemID", "Count",
                                   "BonusCount", "Price", "PaymentType", "IconID", "ExpireTime"]),
    "MYSTERY_BOX": ("1070308443.csv", ["ItemID", "CountMax", "CountMin", "Weight_COMMON", "Weight_AD"]),
    # The super box lottery has the one type COMMON, so only that weight column exists.
    "SUPER_MYSTERY_BOX": ("962682540.csv", ["ItemID", "CountMax", "CountMin", "Weight_COMMON"]),
    "EARN_COIN": ("596576910.csv", ["Available", "ID", "ItemIconID", "Title", "Description", "RewardItemID",
                                    "RewardItemCount", "URI"]),
}
STRING = {
    "MISSION": "1876436624.csv",
    "ACHIEVEMENT": "821677808.csv",
    "PRODUCT": "1841404433.csv",
}
# Tables of other features, read only when present, to check the ids these tables rely on.
OTHER = {
    "ITEM": "2002607933.csv",
    "COSTUME": "1786411910.csv",
    "STAGE": "1233896796.csv",
}

ITEM_ID = {
    "NULL": 0, "PEANUT": 1, "COIN": 2, "ADS": 3, "SCORE": 4, "S_MULTIPLY_SCORE": 5, "T_USE_RIDE": 6,
    "T_RANDOM_BOX": 7, "T_MEGA_HEAD_START": 8, "T_2X_OBTAIN_START": 9, "T_RIDE_TIME_BOOSTER": 10,
    "T_RIDE_COOLTIME_REDUCER": 11, "T_SKIP_MISSION_1": 12, "T_SKIP_MISSION_2": 13, "T_SKIP_MISSION_3": 14,
    "II_BOOSTER": 15, "II_SHOES": 16, "II_VACUUM_CLEANER": 17, "II_CATBOX": 18, "II_2X_OBTAIN": 19,
    "U_BOOSTER": 20, "U_SHOES": 21, "U_VACUUM_CLEANER": 22, "U_CATBOX": 23, "U_2X_OBTAIN": 24,
    "T_LOGIN_FACEBOOK": 25, "CASH": 26, "WEEKLY_EVENT_ITEM": 27, "COIN_2X_OBTAIN": 28, "T_SUPER_RANDOM_BOX": 29,
}
UPGRADE_ITEMS = ["U_BOOSTER", "U_SHOES", "U_VACUUM_CLEANER", "U_CATBOX", "U_2X_OBTAIN"]
MAX_UPGRADE_COUNT = 6
CURRENCIES = ["COIN", "PEANUT"]

EVENT_TYPES = [
    "NULL", "OBTAIN", "OBTAIN_AT_RUNNING", "OBTAIN_CHARACTER", "OBTAIN_COSTUME", "OBTAIN_FRIEND_COIN",
    "OBTAIN_COIN_BY_VACCUM_CLEANER", "OBTAIN_COIN_EXACTLY", "CONSUME", "CONSUME_COIN_FOR_BUYING", "BUY",
    "OPEN_RANDOMBOX", "ROLL", "JUMP", "BUMP", "ROLL_UNDER", "JUMP_OVER", "BUMP_INTO", "COMPLETE_RUN",
    "COMPLETE_DAILY_MISSION", "COMPLETE_SUB_MISSION", "COMPLETE_ACHIEVEMENT_RUNNING", "BEAT_FRIEND",
    "BREAK_MY_TOP_SCORE", "FACEBOOK_POKE", "COMPLETE_USING_ITEM_FULL_DURATION",
    "USE_ITEM_CONSECUTIVE_MILLISECOND", "AWARD_HUNTER", "CLEAR_STAGE", "MAX",
]
# The event types that something in the game really sends to the progress router, with the sender.
# The others are vocabulary only: NULL, OBTAIN, CONSUME_COIN_FOR_BUYING, ROLL_UNDER, BEAT_FRIEND and
# FACEBOOK_POKE have no sender at all; OBTAIN_FRIEND_COIN's router call is never made by the run;
# OPEN_RANDOMBOX is sent only when a queued box is opened, and no screen opens one; MAX is a bound.
ALLOWED_EVENTS = {
    "OBTAIN_AT_RUNNING": "router OnObtainItem while a run is on: run pickups, every coin, purchases and "
                         "award rewards during a run; run data AddScore with item SCORE",
    "OBTAIN_CHARACTER": "character inventory AddCostume, first costume of a new character "
                        "(count = all owned costumes, counted as a record)",
    "OBTAIN_COSTUME": "character inventory AddCostume, a new costume of an owned character",
    "OBTAIN_COIN_BY_VACCUM_CLEANER": "run hub AddCoin while the magnet is valid",
    "OBTAIN_COIN_EXACTLY": "router OnEndRunning with the run's coins (exact value)",
    "CONSUME": "inventory ConsumeItem on every successful consume (prices, skips, continues, rides, head starts)",
    "BUY": "product grant, once per item a bought product gives",
    "ROLL": "run manager NotifyTaskManager_OnRoll with the lane",
    "JUMP": "run manager NotifyTaskManager_OnJump with the lane",
    "BUMP": "run manager NotifyTaskManager_OnBump (buses and hurdles only) with the lane",
    "JUMP_OVER": "run manager NotifyTaskManager_OnJumpOver with AT_BUS or AT_HURDLE",
    "BUMP_INTO": "run manager NotifyTaskManager_OnBump with AT_BUS or AT_HURDLE",
    "COMPLETE_RUN": "router OnEndRunning at the end of every run",
    "COMPLETE_DAILY_MISSION": "daily word manager when the last letter of the word is collected",
    "COMPLETE_SUB_MISSION": "mission set when one of its missions completes or is skipped",
    "COMPLETE_ACHIEVEMENT_RUNNING": "achievement manager when a tier completes while the run state is PLAYING",
    "BREAK_MY_TOP_SCORE": "run hub AddRunningScore and profile SetMyTopScore, once per run",
    "COMPLETE_USING_ITEM_FULL_DURATION": "HUD item gauge expiry (OnEndUsingRunningItem with full duration)",
    "USE_ITEM_CONSECUTIVE_MILLISECOND": "HUD item gauge, the frame time of every running step",
    "AWARD_HUNTER": "achievement manager on every tier completion (other than award-hunter tiers)",
    "CLEAR_STAGE": "run hub FinishGame when a stage is cleared for the first time",
}
# Event types whose total over a player's life is bounded: never in the sets that repeat for ever.
FINITE_EVENTS = {"CLEAR_STAGE", "OBTAIN_COSTUME", "OBTAIN_CHARACTER", "AWARD_HUNTER"}
RESET_TYPES = {"NONE": 0, "START_RUNNING": 1, "OBTAIN_COIN": 2, "OBTAIN_ITEM": 4, "MAX": 8}
ACTION_TARGETS = {"AT_BUS": 0, "AT_HURDLE": 1}
LANE_TARGETS = {"AT_LANE_LEFT": 0, "AT_LANE_CENTER": 1, "AT_LANE_RIGHT": 2}
SKIP_TYPES = {"DIA": "PEANUT", "COIN": "COIN", "ADS": None}

# Run-start items sold in the run store; T_RIDE_TIME_BOOSTER is left out on purpose: using one changes nothing.
RUN_STORE_ITEMS = ["T_USE_RIDE", "T_MEGA_HEAD_START", "T_2X_OBTAIN_START", "T_RIDE_COOLTIME_REDUCER"]
NOT_FOR_SALE = {"T_RIDE_TIME_BOOSTER": "its use has no effect",
                "T_SUPER_RANDOM_BOX": "no screen ever opens a super box"}
EVENT_PRODUCT_COIN_DOUBLER = 1000000

MIN_MISSION_SETS = 31
MIN_DAILY_WORDS = 20
WORD_RE = re.compile(r"^[A-Z]{4,8}$")  # letters A to Z only: the run shows one capital letter per pickup
DAILY_REWARD_DAYS = 5
# Used when the stage or costume table is not in this tree yet.
ASSUMED_STAGE_COUNT = 30
ASSUMED_COSTUMES = {0: 4, 1: 4, 2: 4}

PLACEHOLDER_RE = re.compile(r"\{[^{}]*\}")
SCRIPT_RE = {
    "Korean": re.compile(r"[\uac00-\ud7a3]"),
    "Japanese": re.compile(r"[\u3040-\u30ff\u4e00-\u9fff]"),
    "ChineseSimplified": re.compile(r"[\u4e00-\u9fff]"),
    "ChineseTraditional": re.compile(r"[\u4e00-\u9fff]"),
    "Thai": re.compile(r"[\u0e00-\u0e7f]"),
    "Russian": re.compile(r"[\u0400-\u04ff]"),
    "Hindi": re.compile(r"[\u0900-\u097f]"),
}


class Report:
    def __init__(self):
        self.errors = []
        self.notes = []

    def error(self, where, message):
        self.errors.append(f"{where}: {message}")

    def note(self, message):
        self.notes.append(message)


def read_table(path, header, report, required=True):
    """Rows of a table as dicts (column -> cell), or None when the file cannot be read."""
    where = str(path)
    if not path.is_file():
        if required:
            report.error(where, "file is missing")
        return None
    raw = path.read_bytes()
    if raw.startswith(b"\xef\xbb\xbf"):
        report.error(where, "starts with a byte-order mark")
        raw = raw[3:]
    if b"\r" in raw:
        report.error(where, "has carriage returns (use LF line endings)")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as exc:
        report.error(where, f"is not UTF-8 ({exc})")
        return None
    if header is None:
        return []
    if not text.endswith("\n"):
        report.error(where, "does not end with a line feed")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines:
        report.error(where, "has no header line")
        return None
    got = lines[0].split(",")
    if got != header:
        report.error(where, f"header is {got}, the loader reads {header}")
        return None
    rows = []
    for n, line in enumerate(lines[1:], start=2):
        at = f"{where}:{n}"
        if line == "":
            report.error(at, "blank line")
            continue
        if '"' in line:
            report.error(at, "ASCII double quote in a cell")
        cells = line.split(",")
        if len(cells) != len(header):
            report.error(at, f"{len(cells)} cells, expected {len(header)} (an ASCII comma inside a cell?)")
            continue
        for col, cell in zip(header, cells):
            if cell != cell.strip():
                report.error(at, f"{col}: leading or trailing blanks")
        row = dict(zip(header, cells))
        row["_line"] = n
        rows.append(row)
    return rows


def as_int(row, col, report, where, lo=None):
    text = row[col]
    if not re.fullmatch(r"-?\d+", text):
        report.error(f"{where}:{row['_line']}", f"{col} '{text}' is not a whole number")
        return None
    value = int(text)
    if lo is not None and value < lo:
        report.error(f"{where}:{row['_line']}", f"{col} {value} is below {lo}")
    return value


def item_name(text, report, at, what):
    """An item-id cell that must be an ITEM_PREDEFINED_ID name (exact case)."""
    if text not in ITEM_ID or text == "NULL":
        report.error(at, f"{what} '{text}' is not an item name")
        return None
    return text


def parse_targets(text, report, at):
    """TargetItemIDList: ';'-separated item names, action targets or lanes; empty means any target."""
    if text == "":
        return None
    out = []
    for entry in [e for e in text.split(";") if e]:
        if entry in ITEM_ID and entry != "NULL":
            out.append(ITEM_ID[entry])
        elif entry in ACTION_TARGETS:
            out.append(ACTION_TARGETS[entry])
        elif entry in LANE_TARGETS:
            out.append(LANE_TARGETS[entry])
        else:
            report.error(at, f"target '{entry}' is not an item, lane or obstacle name")
    if not out:
        report.error(at, f"target list '{text}' names nothing (it would match no event)")
    return frozenset(out)


def parse_reset(text, report, at):
    mask = 0
    for entry in [e for e in text.split(";") if e]:
        if entry not in RESET_TYPES or entry in ("NONE", "MAX"):
            report.error(at, f"reset type '{entry}' is not OBTAIN_COIN, OBTAIN_ITEM or START_RUNNING")
            continue
        if entry == "START_RUNNING":
            report.error(at, "START_RUNNING is never sent, so this reset never happens")
        mask |= RESET_TYPES[entry]
    return mask


def check_event(name, report, at):
    if name not in EVENT_TYPES:
        report.error(at, f"event type '{name}' does not exist")
        return False
    if name not in ALLOWED_EVENTS:
        report.error(at, f"event type '{name}' is never sent, so the task can never progress")
        return False
    return True


# ---------------------------------------------------------------- phrases

def check_phrases(path, report, expected_ids, kind_of):
    """kind_of(id) -> 'plain', 'template' ({0} once), 'set' (main;sub) or 'single' (no ';')."""
    rows = read_table(path, PHRASE_HEADER, report)
    if rows is None:
        return
    where = str(path)
    seen = set()
    for row in rows:
        pid = row["ID"]
        at = f"{where}:{row['_line']}"
        if pid in seen:
            report.error(at, f"id {pid} appears twice")
        seen.add(pid)
        if pid not in expected_ids:
            report.error(at, f"id {pid} belongs to no row")
            continue
        kind = kind_of(pid)
        english = row["English"]
        for lang in LANGUAGES:
            cell = row[lang]
            if cell == "":
                report.error(at, f"{lang} is empty")
                continue
            holders = PLACEHOLDER_RE.findall(cell)
            if kind == "template":
                if holders != ["{0}"]:
                    report.error(at, f"{lang} must hold {{0}} exactly once, has {holders}")
            elif holders:
                report.error(at, f"{lang} has placeholders {holders} that no code fills")
            if "{" in PLACEHOLDER_RE.sub("", cell) or "}" in PLACEHOLDER_RE.sub("", cell):
                report.error(at, f"{lang} has a stray brace")
            if "\\" in cell:
                report.error(at, f"{lang} has a backslash (these texts are shown as they stand)")
            parts = cell.split(";")
            if kind == "set":
                if len(parts) != 2 or not all(p.strip() for p in parts):
                    report.error(at, f"{lang} must be 'name;description' with exactly one ';'")
            elif ";" in cell:
                report.error(at, f"{lang} has a ';' (only event packages split their text there)")
            if lang in SCRIPT_RE and not SCRIPT_RE[lang].search(cell):
                report.error(at, f"{lang} is not written in the language's script: '{cell}'")
            if lang != "English" and cell == english:
                report.error(at, f"{lang} is a copy of the English text '{cell}'")
            if lang == "French" and re.search(r" [?!:;%]", cell):
                report.error(at, "French needs a no-break space before ? ! : and %")
    for pid in sorted(expected_ids - seen):
        report.error(where, f"no phrase for id {pid}")


# ---------------------------------------------------------------- missions

def check_missions(root, report, facts):
    gd = root / "assets" / "GameData"
    sets = read_table(gd / GAME["MISSIONSET"][0], GAME["MISSIONSET"][1], report)
    missions = read_table(gd / GAME["MISSION"][0], GAME["MISSION"][1], report)
    if sets is None or missions is None:
        return
    ws = str(gd / GAME["MISSIONSET"][0])
    wm = str(gd / GAME["MISSION"][0])
    set_info = {}
    round_base = []
    for row in sets:
        at = f"{ws}:{row['_line']}"
        s = as_int(row, "SetIndex", report, ws, 0)
        if s is None:
            continue
        if s in set_info:
            report.error(at, f"set {s} appears twice")
        item = item_name(row["RewardItemID"], report, at, "RewardItemID")
        count = as_int(row, "RewardItemCount", report, ws, 0)
        keys = as_int(row, "RewardKeyCount", report, ws, 0)
        rb = as_int(row, "RoundBase", report, ws, 0)
        if rb not in (0, 1):
            report.error(at, "RoundBase must be 0 or 1")
        if rb == 1:
            round_base.append(s)
        if item != "S_MULTIPLY_SCORE":
            report.error(at, "the mission screens show the reward as the score multiplier; use S_MULTIPLY_SCORE")
        set_info[s] = (item, count, keys)
    count_sets = len(set_info)
    if sorted(set_info) != list(range(count_sets)):
        report.error(ws, f"set numbers must run 0..{count_sets - 1} without gaps")
    if count_sets < MIN_MISSION_SETS:
        report.error(ws, f"{count_sets} sets; at least {MIN_MISSION_SETS} (0 to {MIN_MISSION_SETS - 1}) wanted")
    if len(round_base) != 1:
        report.error(ws, f"exactly one row must have RoundBase 1, found {len(round_base)}")
        base = count_sets
    else:
        base = round_base[0]
        if base >= count_sets:
            report.error(ws, "the RoundBase row must lie inside the table")
    prev_keys = -1
    for s in sorted(set_info):
        keys = set_info[s][2]
        if keys is not None and keys < prev_keys:
            report.error(ws, f"set {s} pays fewer keys than the set before it")
        prev_keys = keys if keys is not None else prev_keys

    by_set = {}
    goals = {}
    for row in missions:
        at = f"{wm}:{row['_line']}"
        s = as_int(row, "SetIndex", report, wm, 0)
        pos = as_int(row, "Index", report, wm, 0)
        goal = as_int(row, "CompleteCount", report, wm, 1)
        price = as_int(row, "SkipPrice", report, wm, 0)
        if s is None or pos is None:
            continue
        if s not in set_info:
            report.error(at, f"set {s} has no row in the mission-set table")
        if pos not in (0, 1, 2):
            report.error(at, f"position {pos} is not 0, 1 or 2")
        by_set.setdefault(s, {})
        if pos in by_set[s]:
            report.error(at, f"set {s} has two missions at position {pos}")
        ev = row["EventType"]
        ok = check_event(ev, report, at)
        targets = parse_targets(row["TargetItemIDList"], report, at)
        mask = parse_reset(row["ResetEventType"], report, at)
        skip = row["SkipType"]
        if skip not in SKIP_TYPES:
            report.error(at, f"SkipType '{skip}' is not DIA, COIN or ADS")
        elif skip == "ADS" and price != 0:
            report.error(at, "an ad skip costs nothing; SkipPrice must be 0")
        elif skip != "ADS" and price is not None and price <= 0:
            report.error(at, "a paid skip needs a price above 0")
        if ok:
            check_task_rules(ev, targets, mask, goal, report, at, mission=True)
            if s >= base and (ev in FINITE_EVENTS or (ev == "BUY" and targets
                                                         and targets & {ITEM_ID[u] for u in UPGRADE_ITEMS})):
                report.error(at, f"set {s} repeats for ever, but {ev} can only happen a limited number of times")
            if ev == "CLEAR_STAGE" and goal is not None and goal > facts["stages"]:
                report.error(at, f"only {facts['stages']} stages can be cleared")
        by_set[s][pos] = dict(ev=ev, targets=targets, mask=mask, goal=goal, skip=skip, price=price)
        key = (ev, targets, mask)
        if goal is not None and key in goals and goal < goals[key][1]:
            report.error(at, f"goal {goal} is easier than the same mission's {goals[key][1]} in set {goals[key][0]}")
        if goal is not None:
            goals[key] = (s, goal)
    for s in sorted(set_info):
        got = by_set.get(s, {})
        if sorted(got) != [0, 1, 2]:
            report.error(wm, f"set {s} needs missions at positions 0, 1 and 2, has {sorted(got)}")
            continue
        if sum(1 for m in got.values() if m["skip"] == "ADS") > 1:
            report.error(wm, f"set {s}: at most one mission per set may be skipped by watching an ad")
    facts["mission_sets"] = (count_sets, base, by_set, set_info)
    expected = {f"{s}_{p}" for s in by_set for p in by_set[s]}
    check_phrases(root / "assets" / "StringData" / STRING["MISSION"], report, expected, lambda _id: "plain")


def check_task_rules(ev, targets, mask, goal, report, at, mission):
    """Rules that keep a task reachable and its text true."""
    if ev == "OBTAIN_AT_RUNNING" and mask:
        # The reset flags travel with OBTAIN_AT_RUNNING events; a task of that same type ignores them.
        report.error(at, "a reset on an OBTAIN_AT_RUNNING task never fires")
    if ev in ("USE_ITEM_CONSECUTIVE_MILLISECOND", "COMPLETE_USING_ITEM_FULL_DURATION") and not targets:
        report.error(at, f"{ev} needs the item in the target list (its streak is cleared by item)")
    if ev == "USE_ITEM_CONSECUTIVE_MILLISECOND" and goal is not None and goal % 1000:
        report.error(at, "streak goals are whole seconds (the tier text shows milliseconds / 1000)")
    if ev == "OBTAIN_COIN_EXACTLY" and goal is not None and goal % 2:
        report.error(at, "exact coin goals must be even: with the coin doubler every coin counts 2")
    if ev == "OBTAIN_CHARACTER" and goal is not None and goal > 2:
        report.error(at, "OBTAIN_CHARACTER carries the owned costume count (at least 2); keep the goal at 1 or 2")
    if ev == "JUMP_OVER" and targets and not targets <= set(ACTION_TARGETS.values()):
        report.error(at, "JUMP_OVER carries AT_BUS or AT_HURDLE only")
    if ev in ("JUMP", "ROLL", "BUMP") and targets and not targets <= set(LANE_TARGETS.values()):
        report.error(at, f"{ev} carries a lane only")
    if ev == "BUMP_INTO" and targets and not targets <= set(ACTION_TARGETS.values()):
        report.error(at, "BUMP_INTO carries AT_BUS or AT_HURDLE only")


# ---------------------------------------------------------------- achievements

PLATFORM_ROWS = {
    # row position -> (event, item that must be among the targets); the platform maps positions 1, 2 and 4.
    1: ("BUY", "T_USE_RIDE"),
    2: ("BUY", "U_BOOSTER"),
    4: ("OBTAIN_AT_RUNNING", "SCORE"),
}
PLATFORM_ANY_ITEM = ["OBTAIN_COSTUME", "AWARD_HUNTER", "CLEAR_STAGE"]


def check_achievements(root, report, facts):
    gd = root / "assets" / "GameData"
    path = gd / GAME["ACHIEVEMENT"][0]
    rows = read_table(path, GAME["ACHIEVEMENT"][1], report)
    if rows is None:
        return
    where = str(path)
    tiers_total = 0
    award_hunter_gold = []
    by_event = {}
    for pos, row in enumerate(rows):
        at = f"{where}:{row['_line']}"
        index = as_int(row, "Index", report, where)
        if index is not None and index != pos:
            report.error(at, f"Index {index} differs from the row position {pos} the game uses")
        ev = row["EventType"]
        ok = check_event(ev, report, at)
        targets = parse_targets(row["TargetItemIDList"], report, at)
        if row["ResetEventType"] != "":
            report.error(at, "achievements take no reset: every flagged event would wipe them, own type included")
        item = item_name(row["RewardItemID"], report, at, "RewardItemID")
        if item != "PEANUT":
            report.error(at, "the awards list shows the tier reward as a key count; reward PEANUT")
        try:
            goals = [int(x) for x in row["CompleteCountList"].split(";") if x]
            rewards = [int(x) for x in row["RewardItemCountList"].split(";") if x]
        except ValueError:
            report.error(at, "count lists must be ';'-separated whole numbers")
            continue
        if len(goals) != 3 or len(rewards) != 3:
            report.error(at, "three tiers (bronze, silver, gold) with one reward each")
            continue
        if any(g <= 0 for g in goals) or goals != sorted(set(goals)):
            report.error(at, f"tier goals {goals} must be above 0 and rising")
        if any(g < 2 for g in goals):
            report.error(at, "tier goals below 2 read wrongly in the plural tier texts")
        if any(r <= 0 for r in rewards) or rewards != sorted(rewards):
            report.error(at, f"tier rewards {rewards} must be above 0 and not falling")
        if ok:
            for g in goals:
                check_task_rules(ev, targets, 0, g, report, at, mission=False)
            if ev in ("OBTAIN_AT_RUNNING", "BUY") and not targets:
                # The platform unlock follows the event's item: an open row would unlock the wrong one.
                report.error(at, f"an {ev} achievement needs a target list")
            if ev == "CLEAR_STAGE" and goals[-1] > facts["stages"]:
                report.error(at, f"gold tier {goals[-1]} but only {facts['stages']} stages can be cleared")
            if ev == "OBTAIN_COSTUME" and goals[-1] > facts["costume_events"]:
                report.error(at, f"gold tier {goals[-1]} but only {facts['costume_events']} costumes "
                                 "of owned characters exist")
            if ev == "BUY" and targets and targets <= {ITEM_ID[u] for u in UPGRADE_ITEMS}:
                limit = len(targets) * MAX_UPGRADE_COUNT
                if goals[-1] > limit:
                    report.error(at, f"gold tier {goals[-1]} but only {limit} upgrades can be bought")
            if ev == "AWARD_HUNTER":
                award_hunter_gold.append((at, goals[-1]))
            else:
                tiers_total += 3
        by_event.setdefault(ev, []).append(pos)
        facts.setdefault("achievement_rows", []).append((ev, targets))
    for at, gold in award_hunter_gold:
        if gold > tiers_total:
            report.error(at, f"gold tier {gold} but the other achievements have only {tiers_total} tiers")
    rowlist = facts.get("achievement_rows", [])
    for pos, (ev, item) in PLATFORM_ROWS.items():
        if pos >= len(rowlist) or rowlist[pos][0] != ev or not rowlist[pos][1] \
                or ITEM_ID[item] not in rowlist[pos][1]:
            report.error(where, f"row {pos} must be {ev} with {item} among its targets (platform mapping)")
    for ev in ("BUY",):
        if len(by_event.get(ev, [])) != 2:
            report.error(where, "exactly the two platform BUY rows; a third would unlock their platform entries")
    for ev in PLATFORM_ANY_ITEM:
        if len(by_event.get(ev, [])) != 1:
            report.error(where, f"exactly one {ev} row (it maps to one platform achievement)")
    expected = set()
    for pos in range(len(rows)):
        expected |= {str(pos), f"{pos}s"}
    check_phrases(root / "assets" / "StringData" / STRING["ACHIEVEMENT"], report, expected,
                  lambda pid: "template" if "s" in pid else "plain")
    facts["achievements"] = len(rows)


# ---------------------------------------------------------------- daily word and weekly hunt

def check_daily(root, report, facts):
    gd = root / "assets" / "GameData"
    path = gd / GAME["DAILY_MISSION"][0]
    rows = read_table(path, GAME["DAILY_MISSION"][1], report)
    if rows is not None:
        where = str(path)
        ids, words = set(), set()
        for row in rows:
            at = f"{where}:{row['_line']}"
            i = as_int(row, "ID", report, where, 0)
            if i in ids:
                report.error(at, f"ID {i} appears twice")
            ids.add(i)
            w = row["Text"]
            if not WORD_RE.match(w):
                report.error(at, f"word '{w}' must be 4 to 8 capital letters A to Z")
            if w in words:
                report.error(at, f"word '{w}' appears twice")
            words.add(w)
        if len(words) < MIN_DAILY_WORDS:
            report.error(where, f"{len(words)} words; at least {MIN_DAILY_WORDS} wanted")
        facts["words"] = len(words)
    path = gd / GAME["DAILY_MISSION_REWARD"][0]
    rows = read_table(path, GAME["DAILY_MISSION_REWARD"][1], report)
    if rows is not None:
        where = str(path)
        if len(rows) != DAILY_REWARD_DAYS:
            report.error(where, f"one row per streak day: {DAILY_REWARD_DAYS} rows, found {len(rows)}")
        for day, row in enumerate(rows, start=1):
            at = f"{where}:{row['_line']}"
            if as_int(row, "ID", report, where) != day:
                report.error(at, f"ID should be the day number {day}")
            item = item_name(row["RewardItemID"], report, at, "RewardItemID")
            as_int(row, "RewardItemCount", report, where, 1)
            if item == "T_RANDOM_BOX":
                report.error(at, "a box added to the inventory is never opened; reward something else")
        facts["daily_rewards"] = [(r["RewardItemID"], r["RewardItemCount"]) for r in rows]
    read_table(gd / GAME["WEEKLY_EVENT"][0], None, report)


# ---------------------------------------------------------------- products, boxes, offers

def check_products(root, report, facts):
    gd = root / "assets" / "GameData"
    path = gd / GAME["PRODUCT"][0]
    rows = read_table(path, GAME["PRODUCT"][1], report)
    if rows is None:
        return
    where = str(path)
    products = {}
    order = []
    for row in rows:
        at = f"{where}:{row['_line']}"
        pid = as_int(row, "ID", report, where, 1)
        if pid is None:
            continue
        if pid in products:
            report.error(at, f"ID {pid} appears twice (the later row would replace the earlier)")
        price = as_int(row, "Price", report, where, 0)
        pay = row["PaymentType"]
        if pay not in CURRENCIES:
            report.error(at, f"PaymentType '{pay}' must be COIN or PEANUT")
        expire = as_int(row, "ExpireTime", report, where, 0)
        if row["IconID"] == "":
            report.error(at, "IconID is empty")
        pre_text = row["PrerequisiteItemID"]
        pre = item_name(pre_text, report, at, "PrerequisiteItemID") if pre_text else None
        pre_count = as_int(row, "PrerequisiteItemCount", report, where, 0)
        is_set = ";" in row["ItemID"]
        items = [e for e in row["ItemID"].split(";") if e]
        counts = [e for e in row["Count"].split(";") if e]
        bonuses = [e for e in row["BonusCount"].split(";") if e]
        if not bonuses and is_set:
            bonuses = ["0"] * len(items)
        if not is_set and not bonuses:
            report.error(at, "a single product states its BonusCount (0 for none)")
            bonuses = ["0"]
        if len(items) != len(counts) or len(items) != len(bonuses):
            report.error(at, "ItemID, Count and BonusCount need the same number of entries")
            continue
        if not is_set and (";" in row["Count"] or ";" in row["BonusCount"]):
            report.error(at, "a single product has one count and one bonus")
        grants = []
        for it, c, b in zip(items, counts, bonuses):
            name = item_name(it, report, at, "ItemID")
            if not re.fullmatch(r"\d+", c) or not re.fullmatch(r"\d+", b):
                report.error(at, "counts and bonuses are whole numbers, 0 or more")
                continue
            if int(c) <= 0:
                report.error(at, f"count of {it} must be above 0")
            if name in NOT_FOR_SALE:
                report.error(at, f"{name} is not sold: {NOT_FOR_SALE[name]}")
            if name == "T_RANDOM_BOX" and int(c) + int(b) != 1:
                report.error(at, "a box product grants one box: only one is queued to open per grant")
            grants.append((name, int(c) + int(b)))
        if is_set and pre:
            report.error(at, "event packages have no prerequisite")
        if not is_set and expire:
            report.error(at, "only event packages have a sale window")
        if price is not None and price <= 0:
            report.error(at, "a product needs a price above 0")
        products[pid] = dict(at=at, set=is_set, grants=grants, price=price, pay=pay, pre=pre,
                             pre_count=pre_count, item=items[0] if items else None, expire=expire)
        order.append(pid)

    # Upgrade chains: six levels, each needing exactly the level below, consecutive ids, a gap after.
    for up in UPGRADE_ITEMS:
        chain = sorted((p for p in order if not products[p]["set"] and products[p]["item"] == up),
                       key=lambda p: products[p]["pre_count"] if products[p]["pre_count"] is not None else -1)
        if len(chain) != MAX_UPGRADE_COUNT:
            report.error(where, f"{up}: {len(chain)} upgrade products, expected {MAX_UPGRADE_COUNT}")
            continue
        for level, pid in enumerate(chain, start=1):
            p = products[pid]
            if p["pre"] != up or p["pre_count"] != level - 1:
                report.error(p["at"], f"{up} level {level} must need {up} at exactly {level - 1}")
            if pid != chain[0] + level - 1:
                report.error(p["at"], f"{up} level ids must be consecutive in level order")
            if p["grants"] != [(up, 1)]:
                report.error(p["at"], "an upgrade product grants exactly one level")
            if p["pay"] != "COIN":
                report.error(p["at"], "upgrades are paid in coins")
        prices = [products[p]["price"] for p in chain]
        if prices != sorted(prices):
            report.error(where, f"{up}: prices must rise with the level")
        after = products.get(chain[-1] + 1)
        if after and not after["set"] and after["item"] in UPGRADE_ITEMS:
            report.error(after["at"], f"no gap after the last {up} level: the store would move on to another item")
    for pid in order:
        p = products[pid]
        if not p["set"] and p["item"] in UPGRADE_ITEMS:
            continue
        if p["pre"] is not None:
            report.error(p["at"], "only upgrade levels have a prerequisite")

    singles = [p for p in order if not products[p]["set"]]
    for cur in CURRENCIES:
        if not any(products[p]["item"] == cur for p in singles):
            report.error(where, f"no asset pack sells {cur}: the shortfall popup would have nothing to offer")
    for item in RUN_STORE_ITEMS:
        if not any(products[p]["item"] == item for p in singles):
            report.error(where, f"the run store sells no {item}")
    first_ride = next((p for p in singles if products[p]["item"] == "T_USE_RIDE"), None)
    if first_ride is not None and products[first_ride]["grants"] != [("T_USE_RIDE", 1)]:
        report.error(products[first_ride]["at"], "the ride-ticket popup sells the first ride product: make it one ticket")
    doubler = products.get(EVENT_PRODUCT_COIN_DOUBLER)
    if doubler is None or not doubler["set"] or not any(g[0] == "COIN_2X_OBTAIN" for g in doubler["grants"]):
        report.error(where, f"event package {EVENT_PRODUCT_COIN_DOUBLER} with COIN_2X_OBTAIN is missing")

    expected = {str(p) for p in order}
    check_phrases(root / "assets" / "StringData" / STRING["PRODUCT"], report, expected,
                  lambda pid: "set" if products[int(pid)]["set"] else "single")
    facts["products"] = products
    facts["product_order"] = order


def check_boxes(root, report, facts):
    gd = root / "assets" / "GameData"
    facts["boxes"] = {}
    for table, types in (("MYSTERY_BOX", ["COMMON", "AD"]), ("SUPER_MYSTERY_BOX", ["COMMON"])):
        path = gd / GAME[table][0]
        rows = read_table(path, GAME[table][1], report)
        if rows is None:
            continue
        where = str(path)
        draws = {t: [] for t in types}
        for row in rows:
            at = f"{where}:{row['_line']}"
            item = item_name(row["ItemID"], report, at, "ItemID")
            lo = as_int(row, "CountMin", report, where, 1)
            hi = as_int(row, "CountMax", report, where, 1)
            if lo is not None and hi is not None and hi < lo:
                report.error(at, "CountMax below CountMin")
            if item in ("T_RANDOM_BOX", "T_SUPER_RANDOM_BOX"):
                report.error(at, "a box inside a box is never opened")
            for t in types:
                w = as_int(row, "Weight_" + t, report, where, 1)
                if w and lo is not None and hi is not None:
                    # CountMax is never drawn: the count runs from CountMin to CountMax - 1.
                    mean = Fraction(lo + hi - 1, 2) if lo < hi else Fraction(lo)
                    draws[t].append((item, w, mean))
        for t in types:
            total = sum(w for _, w, _ in draws[t])
            if total < 2:
                report.error(where, f"Weight_{t} totals {total}; the draw needs at least 2")
            elif draws[t][-1][1] < 2:
                report.error(where, f"the last Weight_{t} row must weigh 2 or more (the draw never reaches the total)")
        facts["boxes"][table] = draws


def check_offers(root, report, facts):
    gd = root / "assets" / "GameData"
    path = gd / GAME["EARN_COIN"][0]
    rows = read_table(path, GAME["EARN_COIN"][1], report)
    if rows is None:
        return
    where = str(path)
    ids = set()
    for row in rows:
        at = f"{where}:{row['_line']}"
        if row["Available"] not in ("0", "1"):
            report.error(at, "Available is 0 or 1")
        oid = row["ID"]
        if not re.fullmatch(r"[a-z0-9_]+", oid):
            report.error(at, f"offer id '{oid}' must be lower-case letters, digits and underscores")
        if oid in ids:
            report.error(at, f"offer id '{oid}' appears twice")
        ids.add(oid)
        for col in ("ItemIconID", "Title", "Description"):
            if row[col] == "":
                report.error(at, f"{col} is empty")
        item_name(row["RewardItemID"], report, at, "RewardItemID")
        as_int(row, "RewardItemCount", report, where, 1)
        if not re.fullmatch(r"https://[a-z0-9.-]+(/[A-Za-z0-9._~/-]*)?", row["URI"]):
            report.error(at, f"URI '{row['URI']}' must be an https address")
    facts["offers"] = len(rows)


# ---------------------------------------------------------------- economy

def check_economy(report, facts):
    products = facts.get("products")
    if not products:
        return
    # Best exchange rate between the currencies through asset packs (amount received per unit paid).
    rate = {(a, b): Fraction(0) for a in CURRENCIES for b in CURRENCIES}
    for a in CURRENCIES:
        rate[(a, a)] = Fraction(1)
    for p in products.values():
        if p["set"] or p["pay"] not in CURRENCIES or not p["price"]:
            continue
        for item, amount in p["grants"]:
            if item in CURRENCIES:
                if item == p["pay"]:
                    report.error(p["at"], f"{item} bought with {item}")
                r = Fraction(amount, p["price"])
                rate[(p["pay"], item)] = max(rate[(p["pay"], item)], r)
    # Closure: the best any chain of packs gives; a loop that returns more than 1 makes currency.
    for k in CURRENCIES:
        for a in CURRENCIES:
            for b in CURRENCIES:
                rate[(a, b)] = max(rate[(a, b)], rate[(a, k)] * rate[(k, b)])
    loop = rate[("COIN", "PEANUT")] * rate[("PEANUT", "COIN")]
    if loop >= 1:
        report.error("economy", f"coins -> keys -> coins returns {float(loop):.3f} of the coins spent")
    sell = rate[("PEANUT", "COIN")]   # coins per key when keys buy coins
    buy = 1 / rate[("COIN", "PEANUT")] if rate[("COIN", "PEANUT")] else None  # coins per key when coins buy keys
    facts["rates"] = (sell, buy, loop)

    def value(grants, cur):
        return sum(Fraction(amount) * rate[(item, cur)] for item, amount in grants if item in CURRENCIES)

    # Event packages and boxes must hold less currency than they cost, valued at the best exchange.
    for pid, p in products.items():
        if p["pay"] not in CURRENCIES or not p["price"]:
            continue
        if p["set"]:
            v = value(p["grants"], p["pay"])
            if v >= p["price"]:
                report.error(p["at"], f"package {pid} holds {float(v):.1f} {p['pay']} of currency for {p['price']}")
        if any(item == "T_RANDOM_BOX" for item, _ in p["grants"]):
            draws = facts.get("boxes", {}).get("MYSTERY_BOX", {}).get("COMMON", [])
            total = sum(w for _, w, _ in draws)
            if total:
                ev = sum(Fraction(w, total) * mean * rate[(item, p["pay"])]
                         for item, w, mean in draws if item in CURRENCIES)
                facts["box_value"] = (pid, ev, p["price"], p["pay"])
                if ev >= p["price"]:
                    report.error(p["at"], f"a box holds {float(ev):.1f} {p['pay']} on average for {p['price']}")

    # Skipping a whole set must cost more than the set pays (the ad skip is free, at most one per set).
    ms = facts.get("mission_sets")
    if ms and sell:
        _, _, by_set, set_info = ms
        worst = None
        for s, missions in by_set.items():
            if s not in set_info or set_info[s][2] is None:
                continue
            item, count, keys = set_info[s]
            pay_value = Fraction(keys) + (value([(item, count)], "PEANUT") if item in CURRENCIES else 0)
            cost = Fraction(0)
            for m in missions.values():
                if m["skip"] == "DIA" and m["price"]:
                    cost += m["price"]
                elif m["skip"] == "COIN" and m["price"]:
                    # in keys, at the cheapest way a key holder gets coins (the best coin pack)
                    cost += Fraction(m["price"]) / sell
            margin = cost - pay_value
            if worst is None or margin < worst[1]:
                worst = (s, margin)
            if cost <= pay_value:
                report.error("economy", f"set {s}: skipping its paid missions costs {float(cost):.2f} keys "
                                        f"and the set pays {float(pay_value):.2f}")
        facts["skip_margin"] = worst


# ---------------------------------------------------------------- other features' tables

def load_facts(root, report):
    gd = root / "assets" / "GameData"
    facts = {"stages": ASSUMED_STAGE_COUNT, "other_tables": []}
    costumes = dict(ASSUMED_COSTUMES)
    stage = gd / OTHER["STAGE"]
    if stage.is_file():
        lines = [l for l in stage.read_text(encoding="utf-8-sig").splitlines()[1:] if "," in l]
        facts["stages"] = len(lines)
        facts["other_tables"].append(f"STAGE ({len(lines)} rows)")
    costume = gd / OTHER["COSTUME"]
    if costume.is_file():
        lines = costume.read_text(encoding="utf-8-sig").splitlines()
        head = lines[0].split(",")
        if "CharacterID" in head:
            col = head.index("CharacterID")
            costumes = {}
            for l in lines[1:]:
                cells = l.split(",")
                if len(cells) > col and cells[col].strip().lstrip("-").isdigit():
                    costumes[int(cells[col])] = costumes.get(int(cells[col]), 0) + 1
            facts["other_tables"].append(f"COSTUME ({sum(costumes.values())} rows)")
    # A character's first costume reports OBTAIN_CHARACTER (character 0 comes owned), the rest OBTAIN_COSTUME.
    facts["costume_events"] = sum(costumes.values()) - len(costumes)
    item = gd / OTHER["ITEM"]
    if item.is_file():
        lines = item.read_text(encoding="utf-8-sig").splitlines()
        head = lines[0].split(",")
        if "ID" in head:
            col = head.index("ID")
            ids = set()
            for l in lines[1:]:
                cells = l.split(",")
                if len(cells) > col:
                    ids.add(ITEM_ID.get(cells[col], int(cells[col]) if cells[col].isdigit() else -1))
            facts["item_ids"] = ids
            facts["other_tables"].append(f"ITEM ({len(ids)} ids)")
    return facts


def referenced_items(root):
    """Every item name our tables hand to the inventory or show with an icon."""
    names = set()
    gd = root / "assets" / "GameData"
    for table, cols in (("MISSIONSET", ["RewardItemID"]), ("ACHIEVEMENT", ["RewardItemID"]),
                        ("DAILY_MISSION_REWARD", ["RewardItemID"]), ("PRODUCT", ["ItemID", "PaymentType"]),
                        ("MYSTERY_BOX", ["ItemID"]), ("SUPER_MYSTERY_BOX", ["ItemID"]),
                        ("EARN_COIN", ["RewardItemID"])):
        path = gd / GAME[table][0]
        if not path.is_file():
            continue
        lines = path.read_text(encoding="utf-8").splitlines()
        head = lines[0].split(",")
        for l in lines[1:]:
            cells = dict(zip(head, l.split(",")))
            for c in cols:
                names |= {e for e in cells.get(c, "").split(";") if e in ITEM_ID}
    return names


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    report = Report()
    facts = load_facts(root, report)
    check_missions(root, report, facts)
    check_achievements(root, report, facts)
    check_daily(root, report, facts)
    check_products(root, report, facts)
    check_boxes(root, report, facts)
    check_offers(root, report, facts)
    check_economy(report, facts)
    if "item_ids" in facts:
        for name in sorted(referenced_items(root)):
            if ITEM_ID[name] not in facts["item_ids"]:
                report.error("ITEM", f"{name} is used by these tables but has no item row")

    if report.errors:
        for e in report.errors:
            print(e)
        print(f"FAILED: {len(report.errors)} problem(s)")
        return 1
    count, base, _, _ = facts["mission_sets"]
    sell, buy, loop = facts["rates"]
    print(f"mission sets: {count} (0..{count - 1}), repeating from set {base}")
    print(f"achievements: {facts['achievements']}, daily words: {facts['words']}, "
          f"products: {len(facts['products'])}, free-coin offers: {facts['offers']}")
    print(f"keys -> coins best {float(sell):.0f} coins per key; coins -> keys best {float(buy):.0f} coins per key; "
          f"a round trip keeps {float(loop) * 100:.1f} %")
    if "box_value" in facts:
        pid, ev, price, pay = facts["box_value"]
        print(f"mystery box {pid}: {float(ev):.0f} {pay} of currency on average for {price}")
    if facts.get("skip_margin"):
        s, margin = facts["skip_margin"]
        print(f"closest set to a free skip: set {s}, skipping costs {float(margin):.2f} keys more than it pays")
    others = ", ".join(facts["other_tables"]) or "none (assumed stages 0..29, characters 0..2 with 4 costumes each)"
    print(f"other features' tables read: {others}")
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
