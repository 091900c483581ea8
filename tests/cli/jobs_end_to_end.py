"""Jobs of several boxes through the real jointara-export: --copies, --from
given again, and --split-sheets. Everything is checked from the written
files (ezdxf, shapely) and the JSON report alone, each box with the
independent solid check (check_solid.py), which shares nothing with the
exporter. The program comes from the environment ctest sets."""
import json
import re
import unittest

import ezdxf
from shapely.geometry import Polygon
from shapely.strtree import STRtree

import check_solid
from export_case import EARLIER, ExportCase

SLACK = 5e-5  # five decimals in the file
SHEET = ["--sheet-width", "300", "--sheet-length", "600"]
MM = ["--units", "mm", "--joints", "finger", "--thickness", "3", "--kerf", "0.1"]

# Designs as given, and what the solid check must be told of each box.
DIVIDED = (MM + ["--width", "100", "--height", "60", "--depth", "80", "--dividers-x", "1"] +
           SHEET, {"size": (100, 60, 80, 3), "kerf": 0.1, "dividers_x": 1})
CAPPED = (MM + ["--width", "60", "--height", "40", "--depth", "50", "--lid", "cap"] + SHEET,
          {"size": (60, 40, 50, 3), "kerf": 0.1, "lid": ("cap", 9, 0.2)})
OPEN = (MM + ["--width", "120", "--height", "30", "--depth", "70", "--open-top",
              "--clearance", "0.05"] + SHEET,
        {"size": (120, 30, 70, 3), "kerf": 0.1, "open_top": True, "clearance": 0.05})
# In inches, 4 x 3 x 5 in the 3 mm stock: in a job in millimetres, the same box.
INCHES = (["--units", "in", "--joints", "finger", "--thickness", "0.11811024", "--width", "4",
           "--height", "3", "--depth", "5"],
          {"size": (101.6, 76.2, 127, 3), "kerf": 0.1})

BOX_NAME = re.compile(r"box (\d+): (.*)")


def box_faults(parts, spec):
    """The solid check's faults for one box's parts (name, contours, placement)."""
    w, h, d, t = spec["size"]
    open_top = spec.get("open_top", False)
    lid = check_solid.Lid(*spec["lid"]) if "lid" in spec else None
    slabs = check_solid.divider_slabs(w, h, d, t, open_top, spec.get("dividers_x", 0), lid=lid)
    return check_solid.check_parts(parts, w, h, d, t, spec["kerf"], open_top, slabs, lid,
                                   at_most_once=spec.get("clearance", 0) > 0)


def by_box(parts):
    """The parts of a job grouped by their box's number, each under its own name."""
    boxes = {}
    for name, contours, placement in parts:
        match = BOX_NAME.fullmatch(name)
        assert match, f"{name!r} is not named by its box"
        boxes.setdefault(int(match[1]), []).append((match[2], contours, placement))
    return boxes


def sheet_outlines(path):
    doc = ezdxf.readfile(str(path))
    return [[(v.dxf.location.x, v.dxf.location.y) for v in p.vertices]
            for p in doc.modelspace().query("POLYLINE") if p.dxf.layer == "SHEET"]


class JobCase(ExportCase):
    def job(self, *args, name="job.dxf"):
        """Exports with a JSON report; returns the report."""
        result = self.export("-o", name, "--report-format", "json", *args)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return json.loads(result.stdout)

    def design_file(self, name, design):
        result = self.export("-o", name, *design[0])
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return name

    def assert_boxes_assemble(self, parts, specs):
        """Each box, by its number, fills its own solid (specs: box number to spec)."""
        boxes = by_box(parts)
        self.assertEqual(sorted(boxes), sorted(specs))
        for number, own in boxes.items():
            with self.subTest(box=number):
                self.assertEqual(box_faults(own, specs[number]), [])


class Copies(JobCase):
    def test_each_copy_assembles_in_its_own_box(self):
        for layout in (["--layout", "pack"], ["--layout", "rows"]):
            with self.subTest(layout=layout):
                report = self.job(*DIVIDED[0], "--copies", "3", *layout)
                parts = check_solid.matched_parts(
                    check_solid.read_parts(self.dir / "job.dxf"), report)
                self.assert_boxes_assemble(parts, {n: DIVIDED[1] for n in (1, 2, 3)})
                self.assertEqual(report["inputs"]["copies"], 3)

    def test_copies_are_named_by_their_box_in_order(self):
        report = self.job("--copies", "2", "--joints", "finger", "--open-top", "--layout", "pack")
        names = ["front", "back", "side 1", "side 2", "bottom"]
        self.assertEqual([p["name"] for p in report["parts"]],
                         [f"box {b}: {n}" for b in (1, 2) for n in names])

    def test_one_copy_is_todays_file_to_the_byte(self):
        for args in ([], DIVIDED[0] + ["--layout", "pack"], ["--format", "svg"]):
            with self.subTest(args=args):
                self.assertEqual(self.export("-o", "plain", *args).returncode, 0)
                self.assertEqual(self.export("-o", "one", "--copies", "1", *args).returncode, 0)
                self.assertEqual((self.dir / "one").read_bytes(),
                                 (self.dir / "plain").read_bytes())

    def test_one_copy_keeps_todays_report(self):
        report = self.job(*DIVIDED[0])
        self.assertNotIn("copies", report["inputs"])
        self.assertNotIn("designs", report)
        self.assertEqual(report["parts"][0]["name"], "front")

    def test_copies_out_of_range_are_refused(self):
        for value in ("0", "101", "2.5", "-1"):
            with self.subTest(value=value):
                self.assert_refused(["--copies", value], ["--copies", "1 to 100"])


class SeveralDesigns(JobCase):
    def test_each_design_assembles_in_its_own_box(self):
        files = [self.design_file(f"{k}.dxf", d) for k, d in
                 (("divided", DIVIDED), ("capped", CAPPED), ("open", OPEN))]
        report = self.job("--from", files[0], "--from", files[1], "--copies", "2", "--from",
                          files[2], "--layout", "pack")
        parts = check_solid.matched_parts(check_solid.read_parts(self.dir / "job.dxf"), report)
        # --copies given applies to every design: boxes 1-2, 3-4, 5-6.
        specs = {1: DIVIDED[1], 2: DIVIDED[1], 3: CAPPED[1], 4: CAPPED[1], 5: OPEN[1],
                 6: OPEN[1]}
        self.assert_boxes_assemble(parts, specs)
        self.assertEqual([d["boxes"] for d in report["designs"]], [[1, 2], [3, 4], [5, 6]])
        self.assertEqual([d["inputs"]["lid"] for d in report["designs"]],
                         ["none", "cap", "none"])
        self.assertTrue(all(d["assembly"]["ok"] for d in report["designs"]))

    def test_the_text_report_gives_each_design_its_boxes_then_the_job(self):
        files = [self.design_file("divided.dxf", DIVIDED), self.design_file("capped.dxf", CAPPED)]
        result = self.export("--from", files[0], "--copies", "2", "--from", files[1],
                             "--copies", "1", "--layout", "pack", "-o", "job.dxf", "--report")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        text = result.stdout.decode()
        headings = re.findall(r"^((?:Box|Boxes) .*, design \d of \d):$", text, re.M)
        self.assertEqual(headings, ["Box 1, design 1 of 2", "Box 2, design 2 of 2"])
        self.assertEqual(text.count("Assembly check: passed"), 2)
        self.assertIn("Lid: a cap", text)
        self.assertRegex(text, r"\nThe job: 2 boxes, 17 parts on \d+ sheets? \(area bound \d+\)\n")
        self.assertIn("  box 2: cap top: sheet ", text)

    def test_a_design_in_another_unit_is_the_same_box_in_the_first_ones(self):
        files = [self.design_file("mm.dxf", DIVIDED), self.design_file("in.dxf", INCHES)]
        report = self.job("--from", files[0], "--from", files[1], "--kerf", "0.1",
                          "--layout", "pack", *SHEET)
        parts = check_solid.matched_parts(check_solid.read_parts(self.dir / "job.dxf"), report)
        self.assert_boxes_assemble(parts, {1: DIVIDED[1], 2: INCHES[1]})
        self.assertEqual(report["designs"][1]["inputs"]["unit"], "mm")
        self.assertEqual(report["designs"][1]["inputs"]["width"], 101.6)

    def test_the_file_makes_itself_again(self):
        files = [self.design_file("divided.dxf", DIVIDED), self.design_file("capped.dxf", CAPPED)]
        for fmt, ext in (("dxf", "dxf"), ("svg", "svg")):
            with self.subTest(format=fmt):
                first = f"job.{ext}"
                self.assertEqual(self.export("--from", files[0], "--copies", "2", "--from",
                                             files[1], "--format", fmt, "-o", first).returncode, 0)
                again = self.export("--from", first, "--format", fmt, "-o", f"again.{ext}")
                self.assertEqual(again.returncode, 0, again.stderr.decode())
                self.assertEqual((self.dir / f"again.{ext}").read_bytes(),
                                 (self.dir / first).read_bytes())
        # Its settings name each design, in the order given, with its copies.
        head = (self.dir / "job.dxf").read_text().splitlines()[1]
        self.assertEqual(head.count(" --and "), 1, head)
        self.assertIn("--copies 2 --and ", head)
        # And a job's file is a design like any other beside a further one.
        report = self.job("--from", "job.dxf", "--from", files[0], "--copies", "1")
        self.assertEqual([d["boxes"] for d in report["designs"]], [[1], [2], [3]])

    def test_designs_that_differ_in_what_a_job_shares_are_refused(self):
        self.design_file("divided.dxf", DIVIDED)
        cases = [
            # What the second design is, the words of the refusal.
            (MM + ["--width", "60", "--sheet-width", "400", "--sheet-length", "600"],
             ["--from b.dxf", "--sheet-width is 400", "300", "give --sheet-width"]),
            (MM[:-2] + ["--kerf", "0.2", "--width", "60"] + SHEET,
             ["--from b.dxf", "--kerf is 0.2", "0.1"]),
            (MM + ["--width", "60", "--layout", "pack"] + SHEET, ["--layout is pack", "rows"]),
        ]
        for design, named in cases:
            with self.subTest(design=design):
                self.design_file("b.dxf", (design,))
                self.assert_refused_beside(["--from", "divided.dxf", "--from", "b.dxf"], named)
        # Given on the command line, the value is every design's.
        self.assertEqual(self.export("--from", "divided.dxf", "--from", "b.dxf", "--layout",
                                     "rows", "-o", "x.dxf").returncode, 0)

    def test_a_design_its_layout_refuses_is_named(self):
        self.design_file("capped.dxf", CAPPED)
        self.design_file("divided.dxf", DIVIDED)
        # 11 mm fingers fit the divided box's 54 mm edges, not the capped box's 31 mm ones.
        self.assert_refused_beside(["--from", "divided.dxf", "--from", "capped.dxf", "--finger",
                                    "11", "-o", "job.dxf"],
                                   ["design 2 of 2: the edge of front and side 1 is 31 long"])

    def assert_refused_beside(self, args, named):
        before = self.files()
        result = self.export(*args)
        self.assertEqual(result.returncode, 2, result.stderr)
        for text in named:
            self.assertIn(text, result.stderr.decode())
        self.assertEqual(self.files(), before)


class SplitSheets(JobCase):
    # Small sheets, so that three boxes take several.
    ARGS = ["--copies", "3", "--layout", "pack", "--sheet-width", "150", "--sheet-length",
            "250", "--split-sheets"]

    def read_split(self, report):
        """Each report part with its contours from its own sheet's file, which
        holds that sheet alone, at the origin."""
        files = report["files"]
        self.assertEqual(len(files), len(report["sheets"]))
        self.assertEqual(files, [f"job-{n}.dxf" for n in range(1, len(files) + 1)])
        self.assertNotIn("job.dxf", self.files())
        parts = []
        for k, name in enumerate(files):
            self.assertEqual(report["sheets"][k]["x"], 0)
            outlines = sheet_outlines(self.dir / name)
            self.assertEqual(len(outlines), 1, name)
            xs, ys = [p[0] for p in outlines[0]], [p[1] for p in outlines[0]]
            self.assertEqual((min(xs), min(ys), max(xs), max(ys)), (0, 0, 250, 150))
            own = {"parts": [p for p in report["parts"] if p["sheet"] == k],
                   "sheets": report["sheets"]}
            self.assertTrue(own["parts"], f"{name} holds no part")
            parts += check_solid.matched_parts(check_solid.read_parts(self.dir / name), own)
        return parts

    def test_each_file_holds_one_sheet_and_together_every_part_once(self):
        report = self.job(*DIVIDED[0], *self.ARGS)
        parts = self.read_split(report)
        self.assertEqual(sorted(p[0] for p in parts), sorted(p["name"] for p in report["parts"]))
        self.assertEqual(len(set(p[0] for p in parts)), len(parts))
        # Stood where the report places them, the parts of the files make each box.
        self.assert_boxes_assemble(parts, {n: DIVIDED[1] for n in (1, 2, 3)})

    def test_every_file_makes_the_whole_job_again(self):
        report = self.job(*DIVIDED[0], *self.ARGS)
        for name in report["files"]:
            result = self.export("--from", name, "--split-sheets", "-o", "again.dxf")
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            for n in range(1, len(report["files"]) + 1):
                self.assertEqual((self.dir / f"again-{n}.dxf").read_bytes(),
                                 (self.dir / f"job-{n}.dxf").read_bytes())

    def test_svg_sheets_each_have_their_own_file(self):
        result = self.export(*DIVIDED[0], *self.ARGS, "--format", "svg", "-o", "job.svg")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        svgs = [n for n in self.files() if n.endswith(".svg")]
        self.assertGreater(len(svgs), 1)
        for name in svgs:
            text = (self.dir / name).read_text()
            self.assertEqual(text.count("<path"), 1 + len(re.findall(r'<path id="box', text)))
            self.assertEqual(text.count('<g id="sheet"'), 1)
            # Each part's id is an XML name without a colon: box-2-side-1.
            for part_id in re.findall(r'<path id="([^"]*)"', text):
                self.assertRegex(part_id, r"^box-\d+-[a-z0-9-]+$")

    def test_the_text_report_lists_the_files(self):
        result = self.export(*DIVIDED[0], *self.ARGS, "-o", "job.dxf", "--report")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        listed = re.findall(r"^  sheet (\d+): (\S+)$", result.stdout.decode(), re.M)
        self.assertEqual([f for _, f in listed],
                         sorted((n for n in self.files() if n.startswith("job-")),
                                key=lambda n: int(n[4:-4])))

    def test_a_file_that_cannot_be_written_writes_none_of_them(self):
        (self.dir / "job-1.dxf").write_bytes(EARLIER)
        (self.dir / "job-2.dxf").mkdir()
        result = self.export(*DIVIDED[0], *self.ARGS, "-o", "job.dxf")
        self.assertEqual(result.returncode, 1)
        message = result.stderr.decode()
        self.assertIn("cannot write job-2.dxf: Is a directory", message)
        self.assertRegex(message, r"none of the \d+ files was written")
        self.assertEqual((self.dir / "job-1.dxf").read_bytes(), EARLIER)
        self.assertEqual(self.files(), ["job-1.dxf", "job-2.dxf"])

    def test_an_earlier_exports_further_sheets_are_named(self):
        report = self.job(*DIVIDED[0], *self.ARGS)
        count = len(report["files"])
        for n in (count + 1, count + 2):
            (self.dir / f"job-{n}.dxf").write_bytes(EARLIER)
        result = self.export(*DIVIDED[0], *self.ARGS, "-o", "job.dxf")
        self.assertEqual(result.returncode, 0)
        message = result.stderr.decode()
        for n in (count + 1, count + 2):
            self.assertIn(f"job-{n}.dxf is left from an earlier export", message)
            self.assertEqual((self.dir / f"job-{n}.dxf").read_bytes(), EARLIER)

    def test_standard_output_is_refused(self):
        self.assert_refused(["--split-sheets", "-o", "-"], ["--split-sheets", "-o NAME.dxf"])


class LargeJobs(JobCase):
    def test_many_boxes_lie_within_their_sheets_and_apart(self):
        files = [self.design_file(f"{k}.dxf", d) for k, d in
                 (("divided", DIVIDED), ("capped", CAPPED), ("open", OPEN))]
        big = ["--layout", "pack", "--sheet-width", "609.6", "--sheet-length", "1219.2"]
        jobs = [
            # The job, and each box's design by its number.
            ([*DIVIDED[0], "--copies", "25", *big], {n: DIVIDED[1] for n in range(1, 26)}),
            (["--from", files[0], "--from", files[1], "--from", files[2], "--copies", "10",
              *big],
             {n: (DIVIDED, CAPPED, OPEN)[(n - 1) // 10][1] for n in range(1, 31)}),
        ]
        for args, specs in jobs:
            with self.subTest(args=args):
                report = self.job(*args)
                self.assert_within_sheets_and_apart(report, gap=2.54)
                parts = check_solid.matched_parts(
                    check_solid.read_parts(self.dir / "job.dxf"), report)
                self.assert_boxes_assemble(parts, specs)

    def assert_within_sheets_and_apart(self, report, gap):
        """From the file alone: each outline within one sheet, gap inside its
        edges, and gap from every other outline."""
        doc = ezdxf.readfile(str(self.dir / "job.dxf"))
        sheets, outlines = [], []
        for p in doc.modelspace().query("POLYLINE"):
            points = [(v.dxf.location.x, v.dxf.location.y) for v in p.vertices]
            if p.dxf.layer == "SHEET":
                sheets.append(Polygon(points))
            elif check_solid.twice_signed_area(points) > 0:
                outlines.append(Polygon(points))
        self.assertEqual(len(outlines), len(report["parts"]))
        self.assertGreater(len(outlines), 170)
        for k, part in enumerate(outlines):
            holders = [s for s in sheets if s.buffer(SLACK - gap).contains(part)]
            self.assertEqual(len(holders), 1, f"outline {k} is not within one sheet, gap inside")
        tree = STRtree(outlines)
        for k, part in enumerate(outlines):
            for j in tree.query(part.buffer(gap - SLACK)):
                j = int(j) if not hasattr(j, "bounds") else outlines.index(j)
                if j != k:
                    self.assertGreaterEqual(part.distance(outlines[j]), gap - SLACK)

    def test_the_same_job_gives_the_same_bytes(self):
        files = [self.design_file("a.dxf", DIVIDED), self.design_file("b.dxf", CAPPED)]
        args = ["--from", files[0], "--from", files[1], "--copies", "4", "--layout", "pack"]
        for run in ("first", "second"):
            self.assertEqual(self.export(*args, "-o", f"{run}.dxf").returncode, 0)
            self.assertEqual(self.export(*args, "--split-sheets", "-o", f"{run}.dxf").returncode,
                             0)
        names = [n for n in self.files() if n.startswith("first")]
        self.assertGreater(len(names), 1)
        for name in names:
            self.assertEqual((self.dir / name).read_bytes(),
                             (self.dir / name.replace("first", "second")).read_bytes())


if __name__ == "__main__":
    unittest.main()
