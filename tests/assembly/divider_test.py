"""Divided boxes as jointara-export writes them, checked from the file alone:
the parts, stood where the JSON report places them, fill the box's walls and
the dividers' slabs exactly once (check_solid.py, with the slabs worked out
from the box's numbers here, not the exporter's); spoiled slots, tabs and
half-laps do not; and measured in the file every slot is the kerf twice
narrower than the tab through it, and with a clearance C that much longer
(C - 2K in all) and C wider. Shares nothing with the exporter."""
import json
import subprocess
import sys
import unittest

import numpy as np

import check_solid
from export_case import ExportCase
from written_box import read_parts

# 8 x 4 x 6 in 0.2 stock, fingers of 0.4: room for 3 dividers each way.
BASE = ["--width", "8", "--height", "4", "--depth", "6", "--thickness", "0.2", "--finger", "0.4"]


def box(width=8, height=4, depth=6, t=0.2, kerf=0.0, open_top=False, inside=False, **dividers):
    """The outside box, the kerf, whether it is open, and the slabs, from the
    numbers the exporter is given."""
    if inside:
        width, depth = width + 2 * t, depth + 2 * t
        height += t if open_top else 2 * t
    slabs = check_solid.divider_slabs(width, height, depth, t, open_top, **dividers)
    return (width, height, depth, t, kerf, open_top), slabs


CASES = [  # name, the exporter's arguments, what the checker is told
    ("1 x 0", BASE + ["--dividers-x", "1"], box(dividers_x=1)),
    ("0 x 2 with a kerf", BASE + ["--dividers-z", "2", "--kerf", "0.01"],
     box(kerf=0.01, dividers_z=2)),
    ("2 x 3 crossing", BASE + ["--dividers-x", "2", "--dividers-z", "3", "--kerf", "0.01"],
     box(kerf=0.01, dividers_x=2, dividers_z=3)),
    ("compartments as lists", BASE + ["--compartments-x", "2,1.6,3.6", "--compartments-z",
                                      "2.4,3", "--kerf", "0.02"],
     box(kerf=0.02, compartments_x=[2, 1.6, 3.6], compartments_z=[2.4, 3])),
    ("an open tray, 3 x 3", BASE + ["--open-top", "--dividers-x", "3", "--dividers-z", "3",
                                    "--kerf", "0.01"],
     box(kerf=0.01, open_top=True, dividers_x=3, dividers_z=3)),
    ("lower dividers", BASE + ["--dividers-x", "2", "--dividers-z", "1", "--divider-height", "2",
                               "--kerf", "0.01"],
     box(kerf=0.01, dividers_x=2, dividers_z=1, divider_height=2)),
    ("as high as the inside, keyed into the top", BASE + ["--dividers-z", "1",
                                                          "--divider-height", "3.6"],
     box(dividers_z=1, divider_height=3.6)),
    ("a lower tray measured inside", BASE + ["--inside", "--open-top", "--dividers-x", "1",
                                             "--dividers-z", "2", "--divider-height", "2.5",
                                             "--kerf", "0.005"],
     box(kerf=0.005, open_top=True, inside=True, dividers_x=1, dividers_z=2, divider_height=2.5)),
    ("inside in mm, packed onto sheets, some parts turned",
     ["--units", "mm", "--inside", "--width", "150", "--height", "60", "--depth", "100",
      "--thickness", "3", "--finger", "6", "--kerf", "0.15", "--dividers-x", "2",
      "--compartments-z", "40,57", "--layout", "pack", "--sheet-width", "300",
      "--sheet-length", "400"],
     box(150, 60, 100, 3, kerf=0.15, inside=True, dividers_x=2, compartments_z=[40, 57])),
]


class Written(ExportCase):
    def write(self, args):
        result = self.export("--joints", "finger", *args, "-o", "box.dxf", "--report-format",
                             "json")
        self.assertEqual(result.returncode, 0, result.stderr)
        (self.dir / "box.json").write_text(result.stdout.decode())
        return self.dir / "box.dxf", self.dir / "box.json"

    def parts(self, args):
        dxf, report = self.write(args)
        return check_solid.matched_parts(read_parts(dxf), json.loads(report.read_text()))


class DividedBoxes(Written):
    def test_each_fills_the_shell_and_the_slabs_once(self):
        for name, args, (numbers, slabs) in CASES:
            with self.subTest(box=name):
                dxf, report = self.write(args)
                self.assertEqual(check_solid.check_file(dxf, report, *numbers, slabs), [])

    def test_with_clearance_each_holds_them_at_most_once(self):
        for name, args, (numbers, slabs) in CASES:
            with self.subTest(box=name):
                dxf, report = self.write(args + ["--clearance", "0.01"])
                self.assertEqual(check_solid.check_file(dxf, report, *numbers, slabs,
                                                        at_most_once=True), [])

    def test_the_command_line_says_so_by_its_status(self):
        dxf, report = self.write(BASE + ["--dividers-x", "2", "--dividers-z", "1", "--kerf",
                                         "0.01"])
        base = [sys.executable, check_solid.__file__, str(dxf), str(report), *BASE[:8],
                "--kerf", "0.01"]
        passed = subprocess.run([*base, "--dividers-x", "2", "--dividers-z", "1"],
                                capture_output=True, timeout=60)
        self.assertEqual(passed.returncode, 0, passed.stderr)
        # Told of the dividers across the width alone, the checker finds the
        # other one where the box has nothing.
        failed = subprocess.run([*base, "--dividers-x", "2"], capture_output=True, timeout=60)
        self.assertEqual(failed.returncode, 1)
        self.assertIn(b"outside the box: divider z 1 at", failed.stderr)


def stand(placement, points):
    """The drawing's points in the box."""
    origin, vectors, _ = check_solid.frame(placement, "part")
    return [origin + u * vectors[0] + v * vectors[1] for u, v in points]


def moved(parts, name, change, holes=False):
    """The parts with the outline (or the holes) of the one named changed:
    change(box point) says how far to move each corner, in the drawing's u
    and v."""
    out = []
    for part, contours, placement in parts:
        if part == name:
            changed = []
            for k, contour in enumerate(contours):
                if (k > 0) != holes:
                    changed.append(contour)
                    continue
                box_points = stand(placement, contour)
                changed.append([(u + du, v + dv) for (u, v), p in zip(contour, box_points)
                                for du, dv in [change(p)]])
            contours = changed
        out.append((part, contours, placement))
    return out


class SpoiledDividers(Written):
    ARGS = BASE + ["--dividers-x", "2", "--dividers-z", "3", "--kerf", "0.01"]
    NUMBERS, SLABS = box(kerf=0.01, dividers_x=2, dividers_z=3)

    def faults(self, parts):
        return check_solid.check_parts(parts, *self.NUMBERS, self.SLABS)

    def test_the_written_box_passes_and_each_spoiled_one_fails(self):
        parts = self.parts(self.ARGS)
        self.assertEqual(self.faults(parts), [])
        near = lambda a, b: abs(a - b) < 1e-3  # noqa: E731

        def slot_moved(p):
            # The bottom's slots under divider x 1, at x 2.6 to 2.8, move 0.05
            # along the divider: drawn u along x and v along z.
            return (0, 0.05) if 2.59 < p[0] < 2.81 else (0, 0)

        def tab_short(p):
            # The tabs of divider z 1's ends through side 1, whose tips lie at
            # x = 0: made 0.05 short, drawn u along x.
            return (0.05, 0) if near(p[0], -0.005) else (0, 0)

        def half_lap_deep(p):
            # Divider x 2's half-laps, slotted from the top down to y = 2.
            return (0, -0.1) if near(p[1], 2.005) else (0, 0)

        cases = [
            ("a slot moved", moved(parts, "bottom", slot_moved, holes=True),
             "doubled: bottom and divider x 1"),
            ("a tab too short", moved(parts, "divider z 1", tab_short),
             "to 0.05, y 0.6 to 1, z 1.45 to 1.49231"),
            ("a half-lap too deep", moved(parts, "divider x 2", half_lap_deep),
             "missing: no part at x 5.2 to 5.4, y 1.9 to 2"),
            ("a divider left out", parts[:-1], "missing: no part at"),
            ("a slot left out",
             [(n, c[:-1] if n == "front" else c, pl) for n, c, pl in parts],
             "doubled: front and divider x 2"),
        ]
        for name, spoiled, named in cases:
            with self.subTest(fault=name):
                faults = self.faults(spoiled)
                self.assertTrue(any(named in f for f in faults), faults)


def section(points, axis, level):
    """Where a closed axis-parallel path, in 2D, lies across the line where
    coordinate axis (0 or 1) is level: the intervals along the other one."""
    along = 1 - axis
    hits = []
    for i in range(len(points)):
        a, b = points[i - 1], points[i]
        if (a[axis] > level) != (b[axis] > level) and abs(a[along] - b[along]) < 1e-9:
            hits.append(a[along])
    hits.sort()
    return list(zip(hits[::2], hits[1::2]))


class KerfInTheFile(Written):
    def test_every_slot_is_the_clearance_less_twice_the_kerf_longer_than_its_tab(self):
        for kerf, clearance in ((0, 0), (0.01, 0), (0.03, 0), (0, 0.02), (0.01, 0.02)):
            with self.subTest(kerf=kerf, clearance=clearance):
                self.check_slots(kerf, clearance)

    def check_slots(self, kerf, clearance):
        t = 0.2
        parts = self.parts(BASE + ["--dividers-x", "2", "--dividers-z", "2", "--kerf",
                                   str(kerf), *(["--clearance", str(clearance)] if clearance
                                                else [])])
        shell = [p for p in parts if not p[0].startswith("divider")]
        measured = 0
        for name, contours, placement in parts:
            if not name.startswith("divider"):
                continue
            _, _, (a, b, normal) = check_solid.frame(placement, name)
            outline = [(p[a], p[b]) for p in stand(placement, contours[0])]
            face = placement["origin"][normal] + min(0, t * placement["z"][normal])
            for wall, wall_contours, wall_placement in shell:
                _, _, (_, _, across_wall) = check_solid.frame(wall_placement, wall)
                if across_wall not in (a, b):
                    continue
                wall_origin = wall_placement["origin"][across_wall]
                middle = wall_origin + t / 2 * wall_placement["z"][across_wall]
                axis = 0 if across_wall == a else 1
                along = (a, b)[1 - axis]
                tabs = section(outline, axis, middle)
                # The wall's slots across from this divider.
                slots = []
                for hole in wall_contours[1:]:
                    stood = np.array(stand(wall_placement, hole))
                    lo, hi = stood.min(axis=0), stood.max(axis=0)
                    if (lo[normal] > face - clearance / 2 - 1e-6 and
                            hi[normal] < face + t + clearance / 2 + 1e-6):
                        slots.append((lo, hi))
                self.assertEqual(len(slots), len(tabs), f"{name} through {wall}")
                for lo, hi in slots:
                    centre = (lo[along] + hi[along]) / 2
                    tab = [s for s in tabs if s[0] < centre < s[1]]
                    self.assertEqual(len(tab), 1, f"{name} through {wall} at {centre}")
                    tab_width = tab[0][1] - tab[0][0]
                    self.assertAlmostEqual((hi[along] - lo[along]) - tab_width,
                                           clearance - 2 * kerf, delta=2e-5,
                                           msg=f"{name} through {wall}")
                    # Across the material the slot is the kerf narrower than
                    # the divider's sheet and the clearance wider.
                    self.assertAlmostEqual(hi[normal] - lo[normal], t + clearance - kerf,
                                           delta=2e-5)
                    measured += 1
        self.assertGreater(measured, 40)


if __name__ == "__main__":
    unittest.main()
