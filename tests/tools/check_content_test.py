#!/usr/bin/env python3
"""tools/check_content.py against planted faults: each case copies the shipped tables into a scratch folder,
breaks one content rule in one table, and expects the measure to fail with that rule's message (and the
shipped content to pass).

Run: python3 tests/tools/check_content_test.py   (ctest runs it as content_rules_planted)
"""
import csv
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import check_content as cc  # noqa: E402


def read(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def write(path, rows):
    with open(path, "w", newline="", encoding="utf-8") as f:
        csv.writer(f, lineterminator="\n").writerows(rows)


class Planted(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="content_")
        for sub in ("GameData", "InGameData"):
            shutil.copytree(os.path.join(ROOT, "assets", sub), os.path.join(self.dir, sub))
        os.makedirs(os.path.join(self.dir, "ArtResources", "Prefabs", "InGame"))
        shutil.copy(os.path.join(ROOT, "assets", "ArtResources", "Prefabs", "InGame", "CoinSet.json"),
                    os.path.join(self.dir, "ArtResources", "Prefabs", "InGame"))

    def tearDown(self):
        shutil.rmtree(self.dir)

    def path(self, rel):
        return os.path.join(self.dir, rel)

    def fails_with(self, *texts):
        report = cc.check(self.dir)
        joined = "\n".join(report.failures)
        for t in texts:
            self.assertIn(t, joined, f"no failure mentions {t!r}; failures:\n{joined[:2000]}")

    def stage_lines(self, k):
        """(rows of the stage file, index of the first and last data line of stage k as written)."""
        rows = read(self.path(cc.T_STAGES))
        name = f"stage_{k:03d}"
        start = next(i for i, r in enumerate(rows) if r[:2] == ["Name", name])
        end = next(i for i in range(start, len(rows)) if rows[i][0] == "E")
        return rows, start + 1, end - 1

    def test_the_shipped_content_holds(self):
        report = cc.check(os.path.join(ROOT, "assets"))
        self.assertEqual(report.failures, [])

    def test_a_row_that_closes_every_lane(self):
        rows, first, last = self.stage_lines(5)
        # Rows are written last first: the line 40 rows above the stage's bottom is its 40th row.
        rows[last - 40] = ["BS", "P", "FN"]
        write(self.path(cc.T_STAGES), rows)
        self.fails_with("stage_005: every lane closes")

    def test_a_stage_that_copies_another(self):
        rows, first3, last3 = self.stage_lines(3)
        _, first4, last4 = self.stage_lines(4)
        body = rows[first3:last3 + 1]
        rows[first4:last4 + 1] = body
        write(self.path(cc.T_STAGES), rows)
        self.fails_with("stage_003 and stage_004 share 100 %")

    def test_a_stage_length_the_stage_table_gets_wrong(self):
        rows = read(self.path(cc.T_STAGE))
        k = next(i for i, r in enumerate(rows) if r[2] == "DISTANCE")
        rows[k][3] = str(int(float(rows[k][3])) + 30)
        write(self.path(cc.T_STAGE), rows)
        self.fails_with(f"stage_{k - 1:03d}: the stage table says")

    def test_a_challenge_pattern_that_begins_closed_breaks_the_cut_before_it(self):
        rows = read(self.path(cc.T_CHALLENGE))
        start = next(i for i, r in enumerate(rows) if r[:2] == ["Name", "Hard"])
        end = next(i for i in range(start, len(rows)) if rows[i][0] == "E")
        # The pattern's first rows are written last: close two lanes right at its start, the third just after.
        rows[end - 1] = ["BS", "P", ""]
        rows[end - 2] = ["", "", "BS"]
        write(self.path(cc.T_CHALLENGE), rows)
        self.fails_with("then Hard pattern 1: no way through")

    def test_a_spring_that_comes_down_on_a_bus(self):
        rows, first, last = self.stage_lines(10)
        # Written last first: the line `last - i` is the stage's row i. A spring 22 rows (58 units) before a
        # row with something in it lands right on it.
        body = [(i, rows[last - i]) for i in range(last - first + 1)]
        target = next(i for i, r in body if i > 60 and any(c.startswith(("B", "JO", "SO")) for c in r))
        rows[last - (target - 22)] = ["Spring", "", ""]
        write(self.path(cc.T_STAGES), rows)
        self.fails_with("stage_010: the spring at row", "lands its pogo jump among obstacles")

    def test_a_mission_for_an_item_nothing_places(self):
        rows = read(self.path(cc.T_MISSION))
        header = rows[0]
        r = rows[1]
        r[header.index("EventType")] = "OBTAIN_AT_RUNNING"
        r[header.index("TargetItemIDList")] = "T_SUPER_RANDOM_BOX"
        write(self.path(cc.T_MISSION), rows)
        self.fails_with("mission 0_0 (OBTAIN_AT_RUNNING T_SUPER_RANDOM_BOX", "cannot be reached by play")

    def test_an_upgrade_too_dear_for_the_first_runs(self):
        rows = read(self.path(cc.T_PRODUCT))
        for r in rows[1:]:
            if r[3].startswith("U_") and r[7] == "COIN":
                r[6] = str(int(r[6]) * 10)
        write(self.path(cc.T_PRODUCT), rows)
        self.fails_with("the first upgrade")

    def test_a_table_without_a_column_it_needs(self):
        rows = read(self.path(cc.T_STAGE))
        col = rows[0].index("CON_1")
        write(self.path(cc.T_STAGE), [r[:col] + r[col + 1:] for r in rows])
        self.fails_with("no column CON_1")

    def test_a_value_out_of_range(self):
        rows = read(self.path(cc.T_TUNING))
        rows[1][rows[0].index("initSpeed")] = "-3"
        write(self.path(cc.T_TUNING), rows)
        self.fails_with("initSpeed -3 is out of range")


if __name__ == "__main__":
    unittest.main()
