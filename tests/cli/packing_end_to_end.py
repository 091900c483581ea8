"""Runs the real jointara-export with --layout pack and checks what it wrote
from the file alone: ezdxf reads the DXF, shapely tests the outlines as
exact polygons (jointed parts are not rectangles), so nothing here trusts
the packer's own numbers. The program comes from the environment ctest
sets."""
import json
import math
import os
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import ezdxf
from shapely.geometry import LinearRing, Polygon, box

from check_assembly import check_file  # the independent fold-and-mate check
from export_case import ExportCase

REFERENCE = Path(os.environ["DEFAULT_BOXFILE"])  # the default export, byte for byte
# The DXF keeps five decimals; a length read back is this close to the one meant.
SLACK = 5e-5
JOINTED_MM = ["--units", "mm", "--joints", "finger", "--thickness", "3"]


def read_layout(path):
    """The sheet outlines and the cut parts, as polygons, in file order. The
    panel's own file has no layers: its first outline is the sheet. A part's
    holes (clockwise) come before its outline."""
    doc = ezdxf.readfile(str(path))
    sheets, parts, holes = [], [], []
    polylines = list(doc.modelspace().query("POLYLINE"))
    layered = any(p.dxf.layer.upper() == "SHEET" for p in polylines)
    for i, polyline in enumerate(polylines):
        assert polyline.is_closed, "an open path"
        points = [(v.dxf.location.x, v.dxf.location.y) for v in polyline.vertices]
        if polyline.dxf.layer.upper() == "SHEET" if layered else i == 0:
            sheets.append(Polygon(points))
        elif LinearRing(points).is_ccw:
            parts.append(Polygon(points, holes))
            holes = []
        else:
            holes.append(points)
    assert not holes, "holes after the last outline"
    return sheets, parts


def size(polygon):
    x0, y0, x1, y1 = polygon.bounds
    return x1 - x0, y1 - y0


class PackTest(ExportCase):
    def packed(self, *args, name="box.dxf"):
        result = self.export("--layout", "pack", "-o", name, *args)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return read_layout(self.dir / name)

    def assert_packed(self, sheets, parts, gap):
        """Every part on one sheet, gap from its edges, gap from every other part."""
        self.assertTrue(sheets)
        for sheet in sheets:
            self.assertTrue(sheet.is_valid)
            self.assertAlmostEqual(sheet.area, box(*sheet.bounds).area, delta=SLACK)
        # Side by side along x, apart, none empty.
        ordered = sorted(sheets, key=lambda s: s.bounds[0])
        for left, right in zip(ordered, ordered[1:]):
            self.assertGreater(right.bounds[0], left.bounds[2])
        on_sheet = []
        for i, part in enumerate(parts):
            self.assertTrue(part.is_valid, f"part {i} crosses itself")
            holders = []
            for s, sheet in enumerate(sheets):
                x0, y0, x1, y1 = sheet.bounds
                inner = box(x0 + gap - SLACK, y0 + gap - SLACK, x1 - gap + SLACK, y1 - gap + SLACK)
                if inner.contains(part):
                    holders.append(s)
            self.assertEqual(len(holders), 1, f"part {i} is not within one sheet, gap {gap}")
            on_sheet.append(holders[0])
        self.assertEqual(sorted(set(on_sheet)), list(range(len(sheets))), "an empty sheet")
        # Parts whose boxes lie a gap apart along x or y are that far apart;
        # the others are measured as polygons. Swept along x, so that large
        # sets take no time.
        order = sorted(range(len(parts)), key=lambda k: parts[k].bounds[0])
        for n, i in enumerate(order):
            a = parts[i]
            for j in order[n + 1:]:
                b = parts[j]
                if b.bounds[0] - a.bounds[2] >= gap - SLACK:
                    break
                if max(b.bounds[1] - a.bounds[3], a.bounds[1] - b.bounds[3]) >= gap - SLACK:
                    continue
                # With no gap, parts may touch but never overlap.
                self.assertLess(a.intersection(b).area, SLACK, f"parts {i} and {j} overlap")
                self.assertGreaterEqual(a.distance(b), gap - SLACK, f"parts {i} and {j}")
        return on_sheet


class Containment(PackTest):
    # Arguments, the gap they keep, the parts and the sheets they need.
    CASES = [
        # The start box needs two 12 x 12 sheets: its parts cover 201.5.
        ([], 0.1, 6, 2),
        # Unturned, with a gap of 0.5, the tops fit beside neither the sides nor the front.
        (["--gap", "0.5", "--no-rotate"], 0.5, 6, 3),
        (["--gap", "0"], 0, 6, 2),
        # A big sheet holds everything.
        (["--sheet-width", "24", "--sheet-length", "48", "--gap", "1"], 1, 6, 1),
        # Each part is wider and taller than half the sheet: one a sheet.
        (["--width", "10", "--height", "10", "--depth", "10"], 0.1, 6, 6),
        (JOINTED_MM + ["--width", "100", "--height", "60", "--depth", "80", "--sheet-width",
                       "304.8", "--sheet-length", "304.8"], 0.1, 6, 1),
        # Front, back and sides two by two on one sheet, only just.
        (JOINTED_MM + ["--kerf", "0.2", "--width", "180", "--height", "150", "--depth", "120",
                       "--sheet-width", "304.8", "--sheet-length", "304.8", "--gap", "0.5"],
         0.5, 6, 2),
        # With a gap of 2 a front pairs only with a top or bottom.
        (JOINTED_MM + ["--kerf", "0.2", "--width", "180", "--height", "150", "--depth", "120",
                       "--sheet-width", "304.8", "--sheet-length", "304.8", "--gap", "2"],
         2, 6, 3),
        (JOINTED_MM + ["--open-top", "--inside", "--width", "120", "--height", "40",
                       "--depth", "90", "--sheet-width", "200", "--sheet-length", "250",
                       "--no-rotate"], 0.1, 5, 1),
    ]

    def test_every_part_within_a_sheet_and_apart(self):
        for args, gap, count, sheet_count in self.CASES:
            with self.subTest(args=args):
                sheets, parts = self.packed(*args)
                self.assertEqual(len(parts), count)
                self.assertEqual(len(sheets), sheet_count)
                self.assert_packed(sheets, parts, gap)

    def test_the_sheets_of_several_are_each_the_size_asked(self):
        sheets, _ = self.packed("--width", "10", "--height", "10", "--depth", "10",
                                "--sheet-width", "11", "--sheet-length", "13")
        self.assertEqual(len(sheets), 6)
        for sheet in sheets:
            w, h = size(sheet)
            self.assertAlmostEqual(w, 13, delta=SLACK)
            self.assertAlmostEqual(h, 11, delta=SLACK)
            self.assertAlmostEqual(sheet.bounds[1], 0, delta=SLACK)


class Assembly(PackTest):
    # Outside width, height, depth, and further arguments; each packed with
    # parts turned, on one sheet or several.
    BOXES = [
        (170, 90, 130, ["--kerf", "0.2"]),
        (180, 150, 120, ["--gap", "2"]),
        (60, 200, 40, ["--sheet-width", "120", "--sheet-length", "250", "--open-top"]),
        (100, 100, 100, ["--kerf", "0.1", "--no-rotate", "--sheet-width", "150"]),
    ]

    def test_packed_jointed_parts_still_make_the_box(self):
        for width, height, depth, extra in self.BOXES:
            with self.subTest(box=(width, height, depth), extra=extra):
                args = JOINTED_MM + ["--width", str(width), "--height", str(height), "--depth",
                                     str(depth), "--sheet-width", "304.8", "--sheet-length",
                                     "304.8", *extra]
                sheets, parts = self.packed(*args)
                self.assertEqual(len(parts), 5 if "--open-top" in extra else 6)
                kerf = float(extra[extra.index("--kerf") + 1]) if "--kerf" in extra else 0.0
                faults = check_file(str(self.dir / "box.dxf"), width, height, depth, 3, kerf,
                                    "--open-top" in extra)
                self.assertEqual(faults, [])


class Rotation(PackTest):
    # A 6 wide, 48 long sheet: the 9.5 tall parts fit only lying down, and
    # then only with the top and bottom turned too.
    NARROW = ["--sheet-width", "6", "--sheet-length", "48"]

    def test_turns_parts_where_it_must(self):
        sheets, parts = self.packed(*self.NARROW)
        self.assertEqual(len(sheets), 1)
        self.assert_packed(sheets, parts, 0.1)
        for i in (0, 1):  # front and back, 5 x 9.5 standing
            w, h = size(parts[i])
            self.assertAlmostEqual(w, 9.5, delta=SLACK)
            self.assertAlmostEqual(h, 5, delta=SLACK)

    def test_no_rotate_keeps_every_part_as_the_rows_have_it(self):
        for args in ([], JOINTED_MM + ["--width", "150", "--height", "60", "--depth", "40",
                                       "--sheet-width", "300", "--sheet-length", "200"]):
            with self.subTest(args=args):
                self.assertEqual(self.export("-o", "rows.dxf", *args).returncode, 0)
                _, upright = read_layout(self.dir / "rows.dxf")
                sheets, parts = self.packed("--no-rotate", *args)
                self.assert_packed(sheets, parts, 0.1)
                self.assertEqual(len(parts), len(upright))
                for got, want in zip(parts, upright):
                    for g, w in zip(size(got), size(want)):
                        self.assertAlmostEqual(g, w, delta=SLACK)

    def test_no_rotate_refuses_what_only_fits_turned(self):
        result = self.export("--layout", "pack", "--no-rotate", *self.NARROW)
        self.assertEqual(result.returncode, 2)
        message = result.stderr.decode()
        self.assertIn("front, 5 x 9.5", message)
        self.assertIn("--no-rotate", message)
        self.assertEqual(self.files(), [])


class Refusal(PackTest):
    CASES = [
        # Arguments, and what the one line on stderr must name.
        (["--sheet-width", "4", "--sheet-length", "4"], ["front, 5 x 9.5", "4 x 4"]),
        (["--depth", "20", "--sheet-width", "10", "--sheet-length", "10", "--format", "svg"],
         ["side 1, 19.5 x 9.5", "10 x 10"]),
        # A gap at each edge leaves a 5 x 12 sheet too small for a 5 wide part.
        (["--sheet-width", "12", "--sheet-length", "5", "--gap", "0.1", "--units", "in"],
         ["front, 5 x 9.5 in", "5 x 12 in", "0.1 in"]),
    ]

    def test_a_part_larger_than_the_sheet_writes_nothing_and_exits_2(self):
        for args, named in self.CASES:
            for output in ("Boxfile.dxf", "-"):
                with self.subTest(args=args, output=output):
                    self.assert_refused(["--layout", "pack", "-o", output, "--report", *args],
                                        named)


class Determinism(PackTest):
    def test_the_same_input_gives_the_same_bytes(self):
        args = JOINTED_MM + ["--kerf", "0.15", "--width", "170", "--height", "90", "--depth",
                             "130", "--sheet-width", "304.8", "--sheet-length", "304.8"]
        for fmt in ("dxf", "svg"):
            with self.subTest(format=fmt):
                runs = [self.export("--layout", "pack", "--format", fmt, "-o", "-", *args)
                        for _ in range(3)]
                self.assertEqual(runs[0].returncode, 0, runs[0].stderr.decode())
                self.assertTrue(runs[0].stdout)
                for run in runs[1:]:
                    self.assertEqual(run.stdout, runs[0].stdout)

    def test_a_packed_dxf_makes_itself_again(self):
        args = JOINTED_MM + ["--width", "150", "--height", "80", "--depth", "120",
                             "--sheet-width", "304.8", "--sheet-length", "304.8", "--gap", "1.5",
                             "--no-rotate"]
        self.assertEqual(self.export("--layout", "pack", "-o", "first.dxf", *args).returncode, 0)
        result = self.export("--from", "first.dxf", "-o", "again.dxf")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual((self.dir / "again.dxf").read_bytes(),
                         (self.dir / "first.dxf").read_bytes())

    def test_rows_stays_the_default_to_the_byte(self):
        result = self.export("--layout", "rows")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual((self.dir / "Boxfile.dxf").read_bytes(), REFERENCE.read_bytes())


# A tray of 20 by 20 dividers, 46 parts, most of them long and thin.
LARGE = ["--units", "mm", "--joints", "finger", "--thickness", "6", "--finger", "6", "--width",
         "1200", "--height", "150", "--depth", "600", "--dividers-x", "20", "--dividers-z", "20",
         "--sheet-width", "609.6", "--sheet-length", "1219.2"]


class LargeSets(PackTest):
    # Arguments, the gap they keep, and the parts.
    CASES = [
        (LARGE + ["--gap", "3"], 3, 46),
        (LARGE + ["--gap", "0", "--no-rotate", "--kerf", "0.2"], 0, 46),
        # A hundred open boxes, 500 parts, on 24 x 48 in sheets.
        (["--joints", "finger", "--open-top", "--copies", "100", "--kerf", "0.01",
          "--sheet-width", "24", "--sheet-length", "48", "--gap", "0.05"], 0.05, 500),
    ]

    def test_every_part_within_a_sheet_and_apart(self):
        for args, gap, count in self.CASES:
            for fmt in ("dxf", "svg"):
                with self.subTest(args=args, format=fmt):
                    if fmt == "dxf":
                        sheets, parts = self.packed(*args)
                    else:
                        result = self.export("--layout", "pack", "--format", "svg", "-o", "-",
                                             *args)
                        self.assertEqual(result.returncode, 0, result.stderr.decode())
                        sheets, parts = svg_layout(result.stdout)
                    self.assertEqual(len(parts), count)
                    self.assert_packed(sheets, parts, gap)
                    boxes = sum(box(*p.bounds).area for p in parts)
                    self.assertLessEqual(math.ceil(boxes / sheets[0].area - 1e-9), len(sheets))

    def test_the_same_input_gives_the_same_bytes_whatever_the_process_holds(self):
        """Nothing of the layout may come from uninitialised memory, the
        addresses of things or the environment."""
        args = ["--layout", "pack", "-o", "-", *LARGE]
        runs = [self.export(*args, prefix=["env", *environment])
                for environment in ([], ["MALLOC_PERTURB_=165"], ["MALLOC_PERTURB_=90",
                                                                    "LC_ALL=C.UTF-8",
                                                                    "GLIBC_TUNABLES=glibc.malloc."
                                                                    "mmap_threshold=4096"])]
        self.assertEqual(runs[0].returncode, 0, runs[0].stderr.decode())
        self.assertGreater(runs[0].stdout.count(b"\nCUT\n"), 46)
        for run in runs[1:]:
            self.assertEqual(run.stdout, runs[0].stdout)


def svg_layout(document):
    """The SVG's sheets and parts as polygons, in the file's coordinates:
    each path of a group one part, its outline the subpath that encloses
    the others (its holes, left out)."""
    root = ElementTree.fromstring(document)
    layout = []
    for group in ("sheet", "panels"):
        polygons = []
        for path in root.findall(f".//{{http://www.w3.org/2000/svg}}g[@id='{group}']//"
                                 "{http://www.w3.org/2000/svg}path"):
            contours = [Polygon([tuple(map(float, p.split(",")))
                                 for p in subpath.replace("L", " ").split()])
                        for subpath in path.get("d").replace("M", "").split("Z") if subpath.strip()]
            polygons.append(max(contours, key=lambda c: c.area))
        layout.append(polygons)
    return layout


class Svg(PackTest):
    def test_shows_every_sheet(self):
        result = self.export("--layout", "pack", "--format", "svg", "-o", "-", "--units", "in")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        root = ElementTree.fromstring(result.stdout)
        ns = {"svg": "http://www.w3.org/2000/svg"}
        sheet_paths = root.findall(".//svg:g[@id='sheet']//svg:path", ns)
        self.assertEqual(len(sheet_paths), 2)
        # The view box reaches past the second sheet, which starts past x = 12.
        vx, _, vw, _ = map(float, root.get("viewBox").split())
        self.assertLessEqual(vx, 0)
        self.assertGreater(vx + vw, 24)


class JsonReport(PackTest):
    def report(self, *args):
        result = self.export("--layout", "pack", "-o", "box.dxf", "--report-format", "json",
                             *args)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return json.loads(result.stdout), read_layout(self.dir / "box.dxf")

    def test_parts_and_sheets_agree_with_the_file(self):
        for args in ([], ["--no-rotate", "--sheet-width", "20"],
                     JOINTED_MM + ["--width", "150", "--height", "80", "--depth", "120",
                                   "--sheet-width", "304.8", "--sheet-length", "304.8"]):
            with self.subTest(args=args):
                doc, (sheets, parts) = self.report(*args)
                self.assertEqual(len(doc["sheets"]), len(sheets))
                self.assertEqual(len(doc["parts"]), len(parts))
                for entry, part in zip(doc["parts"], parts):
                    sheet = sheets[entry["sheet"]]
                    x0, y0, x1, y1 = part.bounds
                    self.assertAlmostEqual(entry["x"], x0 - sheet.bounds[0], delta=SLACK)
                    self.assertAlmostEqual(entry["y"], y0 - sheet.bounds[1], delta=SLACK)
                    self.assertAlmostEqual(entry["width"], x1 - x0, delta=SLACK)
                    self.assertAlmostEqual(entry["height"], y1 - y0, delta=SLACK)
                    self.assertIsInstance(entry["rotated"], bool)
                self.assertTrue(doc["fit"]["fits"])
                self.assertEqual(doc["overlaps"], [])
                cut = sum(p.length for p in parts)
                self.assertAlmostEqual(doc["cut_length"], cut, delta=1e-3)
                # The material itself, holes taken out: no nesting needs fewer sheets.
                material = sum(p.area for p in parts)
                self.assertEqual(doc["area_bound"], math.ceil(material / sheets[0].area - 1e-9))
                self.assertLessEqual(doc["area_bound"], len(sheets))
                self.assertEqual("assembly" in doc, "--joints" in args)

    def test_states_the_inputs_and_their_unit(self):
        doc, _ = self.report("--units", "mm", "--width", "100", "--height", "50", "--depth",
                             "70", "--thickness", "3", "--gap", "1.5", "--no-rotate",
                             "--sheet-width", "304.8", "--sheet-length", "609.6")
        inputs = doc["inputs"]
        self.assertEqual(inputs["unit"], "mm")
        self.assertEqual((inputs["width"], inputs["height"], inputs["depth"]), (100, 50, 70))
        self.assertEqual((inputs["layout"], inputs["gap"], inputs["rotate"]), ("pack", 1.5, False))
        self.assertEqual(inputs["dimensions"], "outside")
        self.assertEqual((inputs["sheet_width"], inputs["sheet_length"]), (304.8, 609.6))
        # The sheets' sizes read as given too, not as their float's five decimals.
        self.assertEqual({(s["width"], s["height"]) for s in doc["sheets"]}, {(609.6, 304.8)})
        self.assertEqual(inputs["joints"], "none")
        names = [p["name"] for p in doc["parts"]]
        self.assertEqual(names, ["front", "back", "side 1", "side 2", "top", "bottom"])

    def test_goes_to_standard_error_beside_a_document_on_standard_output(self):
        result = self.export("--layout", "pack", "-o", "-", "--report-format", "json")
        self.assertEqual(result.returncode, 0)
        self.assertIn(b"\nSECTION\n", result.stdout)
        self.assertEqual(len(json.loads(result.stderr)["sheets"]), 2)


class TextReport(PackTest):
    def test_lists_the_sheets_and_where_each_part_lies(self):
        result = self.export("--layout", "pack", "--report")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        report = result.stdout.decode()
        self.assertIn("\nSheets: 2\n", report)
        # The start box's parts cover 201.5 of a 144 sheet.
        self.assertIn("\nArea bound: 2 sheets (", report)
        self.assertIn("\nSheet fit: fits, every panel lies within its sheet\n", report)
        for name in ("front", "back", "side 1", "side 2", "top", "bottom"):
            self.assertRegex(report, rf"\n  {name}: sheet [12] at [0-9.]+, [0-9.]+(, turned)?\n")


if __name__ == "__main__":
    unittest.main()
