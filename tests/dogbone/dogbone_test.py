"""Dogbones from the written files alone: the real jointara-export writes a
design with and without --dogbone, and shapely, on regions read here from
the files (arcs flattened finely), checks that a round tool of the diameter
clears all the waste, that the reliefs take material only within the
tool's diameter of the corners that need them, and that the SVG draws the
same arcs. Shares nothing with the exporter."""
import json
import math
import os
import re
import unittest
from pathlib import Path

from export_case import ExportCase
from relieved_file import (contours_of_dxf, needed_corners, parts_of_dxf, parts_of_svg,
                           union)
from shapely.geometry import Point

SMALL = Path(os.environ["DOGBONE_SMALL"])  # a small relieved file, reviewed by hand
SMALL_ARGS = ["--joints", "finger", "--width", "1", "--height", "1.2", "--depth", "1",
              "--thickness", "0.2", "--finger", "0.2", "--kerf", "0.01", "--open-top",
              "--units", "in", "--dogbone", "0.1"]

# Designs and the tool: (what, the exporter's arguments without --dogbone, the tool).
DESIGNS = [
    ("the start box with a 1/8 in tool", ["--joints", "finger"], 0.125),
    ("a millimetre box with a kerf and a 1/4 in tool, packed",
     ["--units", "mm", "--joints", "finger", "--width", "160", "--height", "90", "--depth", "110",
      "--thickness", "6", "--kerf", "0.2", "--sheet-width", "300", "--sheet-length", "450",
      "--layout", "pack", "--gap", "6"], 6.35),
    # Gaps from 0.529: the reliefs at the two ends of each floor meet.
    ("thick stock, a tool nearly as wide as the gaps",
     ["--joints", "finger", "--thickness", "0.5", "--finger", "0.5"], 0.52),
    ("an open tray, turned to pack", ["--joints", "finger", "--open-top", "--layout", "pack",
                                      "--sheet-width", "8", "--sheet-length", "24"], 0.2),
    # Slots are holes: each of their corners needs a relief, inside the waste of the hole.
    ("crossed dividers under a flat lid, with kerf and clearance",
     ["--units", "mm", "--joints", "finger", "--width", "160", "--height", "90", "--depth", "110",
      "--thickness", "6", "--kerf", "0.1", "--clearance", "0.1", "--dividers-x", "1",
      "--dividers-z", "1", "--lid", "flat", "--layout", "pack", "--sheet-width", "600",
      "--sheet-length", "1200", "--gap", "6"], 3),
    ("two dividers under a cap",
     ["--units", "mm", "--joints", "finger", "--width", "160", "--height", "90", "--depth", "110",
      "--thickness", "6", "--dividers-x", "2", "--lid", "cap", "--layout", "pack",
      "--sheet-width", "600", "--sheet-length", "1200", "--gap", "6"], 3),
]


class DogboneCase(ExportCase):
    def write(self, name, args):
        result = self.export(*args, "-o", name)
        self.assertEqual(result.returncode, 0, result.stderr)
        return self.dir / name

    def pair(self, args, tool):
        """The design's file without reliefs and with them."""
        return (self.write("plain.dxf", args),
                self.write("relieved.dxf", args + ["--dogbone", str(tool)]))


class Clearing(DogboneCase):
    @staticmethod
    def uncleared(part, tool):
        """The pieces of waste round and inside the part (its holes) that
        no disc of the tool's diameter within the waste reaches: what the
        waste's opening by the tool's radius leaves. The radius is a hair
        smaller, so that a relief of exactly the tool's disc opens."""
        radius = 0.999 * tool / 2
        waste = part.buffer(2 * tool).difference(part)
        opened = waste.buffer(-radius, resolution=64).buffer(radius, resolution=64)
        left = waste.difference(opened)
        return [g for g in getattr(left, "geoms", [left]) if not g.is_empty]

    def test_a_round_tool_clears_all_the_waste(self):
        for what, args, tool in DESIGNS:
            with self.subTest(what):
                plain, relieved = self.pair(args, tool)
                # A square corner leaves (1 - pi / 4) r^2 of it; a relief a sliver.
                corner = (1 - math.pi / 4) * (tool / 2) ** 2
                for part in parts_of_dxf(relieved):
                    pieces = self.uncleared(part, tool)
                    largest = max((p.area for p in pieces), default=0)
                    self.assertLess(largest, corner / 4, pieces[:1])
                # Without the reliefs the same tool leaves every needed corner.
                left = [p for part in parts_of_dxf(plain) for p in self.uncleared(part, tool)
                        if p.area > corner / 2]
                self.assertEqual(len(left), len(needed_corners(plain)))


class OnlyNearCorners(DogboneCase):
    def test_the_reliefs_take_only_material_within_the_tool_of_the_corners(self):
        for what, args, tool in DESIGNS:
            with self.subTest(what):
                plain, relieved = self.pair(args, tool)
                before, after = parts_of_dxf(plain), parts_of_dxf(relieved)
                self.assertEqual(len(before), len(after))
                corners = needed_corners(plain)
                near = union([Point(c).buffer(tool, resolution=64) for c in corners])
                removed = 0
                for b, a in zip(before, after):
                    self.assertLess(a.difference(b).area, 1e-9 * b.area, "material added")
                    taken = b.difference(a)
                    self.assertLess(taken.difference(near).area, 1e-9 * b.area,
                                    "material taken away from the corners")
                    removed += taken.area
                # Apart from where two meet, each relief takes the half disc
                # beyond its chord less the triangle to the corner.
                if "nearly as wide" not in what:
                    each = (math.pi / 8 - 1 / 4) * tool * tool
                    self.assertAlmostEqual(removed / (len(corners) * each), 1, delta=0.002)

    def test_every_needed_corner_is_cut_through_and_the_report_counts_it(self):
        for what, args, tool in DESIGNS:
            with self.subTest(what):
                plain, relieved = self.pair(args, tool)
                corners = needed_corners(plain)
                boundary = union([p.boundary for p in parts_of_dxf(relieved)])
                for c in corners:
                    self.assertLess(boundary.distance(Point(c)), 1e-4, c)
                result = self.export(*args, "--dogbone", str(tool), "-o", "x.dxf",
                                     "--report-format", "json")
                report = json.loads(result.stdout)
                self.assertEqual(report["reliefs"], len(corners))
                self.assertEqual(report["inputs"]["dogbone"], tool)
                self.assertTrue(report["assembly"]["ok"])


def arc_length(corners, bulges):
    length = 0
    for i, bulge in enumerate(bulges):
        (ax, ay), (bx, by) = corners[i], corners[(i + 1) % len(corners)]
        chord = math.hypot(bx - ax, by - ay)
        if bulge == 0:
            length += chord
        else:
            sweep = 4 * math.atan(abs(bulge))
            length += chord / (2 * math.sin(sweep / 2)) * sweep
    return length


class FileAndReport(DogboneCase):
    def test_the_small_file_is_the_reviewed_one_byte_for_byte(self):
        result = self.export(*SMALL_ARGS)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual((self.dir / "Boxfile.dxf").read_bytes(), SMALL.read_bytes())

    def test_the_cut_length_follows_the_arcs(self):
        result = self.export(*SMALL_ARGS, "--report-format", "json")
        report = json.loads(result.stdout)
        length = sum(arc_length(c, b) for c, b in contours_of_dxf(SMALL))
        self.assertAlmostEqual(report["cut_length"], length, delta=1e-4)
        text = self.export(*SMALL_ARGS, "--report").stdout.decode()
        self.assertIn(f"Dogbones: a 0.1 in tool, a relief at each of the {report['reliefs']} "
                      "corners it cannot reach", text)

    def test_from_makes_the_file_again(self):
        self.write("first.dxf", SMALL_ARGS)
        again = self.write("again.dxf", ["--from", "first.dxf"])
        self.assertEqual(again.read_bytes(), SMALL.read_bytes())
        self.assertIn(b"--dogbone 0.1", SMALL.read_bytes()[:400])

    def test_the_svg_draws_the_same_arcs(self):
        for what, args, tool in DESIGNS:
            with self.subTest(what):
                dxf = parts_of_dxf(self.write("relieved.dxf", args + ["--dogbone", str(tool)]))
                result = self.export(*args, "--dogbone", str(tool), "--format", "svg", "-o", "-")
                svg = parts_of_svg(result.stdout)
                self.assertEqual(len(svg), len(dxf))
                for s, d in zip(svg, dxf):
                    self.assertLess(s.symmetric_difference(d).area, 1e-6 * d.area)


class Refusal(DogboneCase):
    def test_each_refusal_names_its_reason_and_keeps_the_earlier_file(self):
        cases = [
            (["--dogbone", "0.1"], ["--dogbone shapes finger joints; give --joints finger"]),
            (["--joints", "finger", "--dogbone", "-0.1"], ["--dogbone -0.1 is negative"]),
            (["--joints", "finger", "--dogbone", "1.5"],
             ["--dogbone 1.5 is out of range; give the tool's diameter, from 0 to 1"]),
            (["--units", "mm", "--joints", "finger", "--dogbone", "30"], ["from 0 to 25.4"]),
            (["--joints", "finger", "--dogbone", "wide"], ['"wide" is not a number']),
            (["--joints", "finger", "--dogbone", "0.6"],
             ["--dogbone 0.6: the tool is wider than the narrowest opening it must enter, the "
              "0.5 wide gap in the outline of the front at (1, 0.25) from the part's lower-left "
              "corner", "give at most 0.35341"]),
            # The kerf narrows the gaps the tool must enter.
            (["--joints", "finger", "--kerf", "0.02", "--dogbone", "0.49"], ["the 0.48 wide gap"]),
            (["--joints", "finger", "--thickness", "0.5", "--finger", "0.5", "--kerf", "0.02",
              "--dogbone", "0.6"],
             ["the 0.50941 wide gap in the outline of the front", "give at most 0.50941"]),
            # A slot is an opening the tool must enter too.
            (["--units", "mm", "--joints", "finger", "--width", "160", "--height", "90",
              "--depth", "110", "--thickness", "6", "--finger", "20", "--dividers-x", "1",
              "--dogbone", "7"], ["the 6 wide slot (hole 1 of the front)", "give at most 6"]),
            # Fingers 0.25 deep: a wider relief would take all of a finger's side.
            (["--joints", "finger", "--dogbone", "0.4"],
             ["takes 0.28284 of a side only 0.25 long; give at most 0.35341"]),
        ]
        for args, named in cases:
            with self.subTest(args=args):
                self.assert_refused(args, named)

    def test_the_widest_tool_it_names_is_taken(self):
        for args in [["--joints", "finger", "--thickness", "0.5", "--finger", "0.5", "--kerf", "0.02"],
                     ["--joints", "finger"]]:
            with self.subTest(args=args):
                result = self.export(*args, "--dogbone", "0.9", "-o", "x.dxf")
                self.assertEqual(result.returncode, 2)
                widest = re.search(r"give at most (\S+)\n", result.stderr.decode()).group(1)
                self.write("x.dxf", args + ["--dogbone", widest])
                result = self.export(*args, "--dogbone", str(float(widest) + 1e-5), "-o", "x.dxf")
                self.assertEqual(result.returncode, 2, "the limit is the widest")

    def test_no_tool_is_no_reliefs(self):
        self.assertEqual(self.write("a.dxf", ["--joints", "finger"]).read_bytes(),
                         self.write("b.dxf", ["--joints", "finger", "--dogbone", "0"])
                         .read_bytes().replace(b"Jointara settings: --joints finger --dogbone 0",
                                               b"Jointara settings: --joints finger"))
        self.assertNotIn(b"\n 42\n", (self.dir / "b.dxf").read_bytes())


if __name__ == "__main__":
    unittest.main()
