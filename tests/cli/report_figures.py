"""The report's figures of each sheet (its parts, their area, its use and its
cut length) and of each part (its size as designed and as cut), checked
against the written DXF alone: ezdxf reads it, arcs are flattened finely
(tests/dogbone/relieved_file.py), shapely measures the regions and takes the
kerf back off, so nothing here uses the exporter's numbers beyond the
report's inputs. And the JSON report's schema: the keys that files and
callers rely on stay, in their order, with their types. The program comes
from the environment ctest sets."""
import json
import math
import re
import unittest

import ezdxf
from shapely.geometry import JOIN_STYLE, Point, Polygon

from export_case import ExportCase
from relieved_file import flattened, twice_signed_area

MM = ["--units", "mm", "--thickness", "6", "--sheet-width", "609.6", "--sheet-length", "1219.2"]
JOINTED = ["--joints", "finger"]
# Each: arguments, and what they exercise.
CASES = [
    ([], "the panel's rows, sticking out of the one sheet"),
    (["--layout", "pack"], "plain panels on two sheets"),
    (JOINTED + ["--kerf", "0.01", "--layout", "pack", "--sheet-width", "8", "--sheet-length",
                "11"], "fingers and a kerf, several sheets, parts turned"),
    (MM + JOINTED + ["--width", "500", "--height", "200", "--depth", "400", "--kerf", "0.2",
                     "--dividers-x", "2", "--dividers-z", "1", "--layout", "pack"],
     "dividers, their slots holes in the walls"),
    (MM + JOINTED + ["--width", "300", "--height", "100", "--depth", "200", "--kerf", "0.15",
                     "--dogbone", "3", "--layout", "pack", "--sheet-width", "300",
                     "--sheet-length", "400"], "reliefs: arcs in every contour"),
    (JOINTED + ["--lid", "cap", "--clearance", "0.01", "--kerf", "0.005", "--layout", "pack"],
     "a cap with clearance"),
    (JOINTED + ["--copies", "4", "--kerf", "0.02", "--layout", "pack"], "a job of four boxes"),
]
# Coordinates are written to five decimals; lengths and areas read back from
# them are this close, relative to their size, to the program's own.
RELATIVE = 2e-6
WRITTEN = 1e-5  # and the report's own five decimals


def close(a, b, scale=1.0):
    return abs(a - b) <= WRITTEN + RELATIVE * max(abs(b), scale)


def read_file(path):
    """The sheets as rectangles (x0, y0, x1, y1) and the parts, in the
    file's order, each (outline points, region, cut length). The panel's
    own file has no layers: its first outline is the sheet."""
    polylines = list(ezdxf.readfile(str(path)).modelspace().query("POLYLINE"))
    layered = any(p.dxf.layer == "SHEET" for p in polylines)
    sheets, parts, holes, hole_length = [], [], [], 0.0
    for i, polyline in enumerate(polylines):
        vertices = list(polyline.vertices)
        corners = [(v.dxf.location[0], v.dxf.location[1]) for v in vertices]
        if (polyline.dxf.layer == "SHEET") if layered else i == 0:
            xs, ys = [c[0] for c in corners], [c[1] for c in corners]
            sheets.append((min(xs), min(ys), max(xs), max(ys)))
            continue
        points = flattened(corners, [v.dxf.bulge for v in vertices])
        length = sum(math.dist(points[k - 1], points[k]) for k in range(len(points)))
        if twice_signed_area(points) < 0:  # a hole, written before its part's outline
            holes.append(points)
            hole_length += length
            continue
        parts.append((points, Polygon(points, holes), length + hole_length))
        holes, hole_length = [], 0.0
    return sheets, parts


def sheet_of(part, sheets):
    if len(sheets) == 1:
        return 0  # the rows' parts need not lie on it
    inside = [s for s, (x0, y0, x1, y1) in enumerate(sheets)
              if Polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)]).contains(part)]
    assert len(inside) == 1, "a part on no sheet, or on two"
    return inside[0]


def measured(path, kerf):
    """What the file shows: for each sheet its parts, their area and cut
    length, and its area; for each part its sheet, its size as designed (the
    kerf taken back off the outline, square corners kept) and as cut. kerf:
    one for every part, or each part's in a list."""
    sheets, parts = read_file(path)
    per_sheet = [{"parts": 0, "area": 0.0, "cut": 0.0,
                  "sheet_area": (x1 - x0) * (y1 - y0)} for x0, y0, x1, y1 in sheets]
    sizes = []
    for i, (outline, region, length) in enumerate(parts):
        k = kerf[i] if isinstance(kerf, list) else kerf
        s = per_sheet[sheet_of(region, sheets)]
        s["parts"] += 1
        s["area"] += region.area
        s["cut"] += length
        x0, y0, x1, y1 = region.bounds
        nominal = Polygon(outline).buffer(-k / 2, join_style=JOIN_STYLE.mitre,
                                          mitre_limit=100) if k else Polygon(outline)
        n0, m0, n1, m1 = nominal.bounds
        sizes.append(((n1 - n0, m1 - m0), (x1 - x0, y1 - y0)))
    return per_sheet, sizes


def report_of(case, args, form):
    result = case.export(*args, "-o", "box.dxf", "--report-format", form)
    case.assertEqual(result.returncode, 0, result.stderr.decode())
    return result.stdout.decode()


NUMBER = r"(-?[0-9.]+)"


class Figures(ExportCase):
    def test_each_sheets_use_and_each_parts_sizes_agree_with_the_file(self):
        for args, what in CASES:
            with self.subTest(what):
                doc = json.loads(report_of(self, args, "json"))
                per_sheet, sizes = measured(self.dir / "box.dxf", doc["inputs"].get("kerf", 0))
                self.assertEqual(len(doc["sheets"]), len(per_sheet))
                self.assertEqual(doc["sheets_used"], len(per_sheet))
                for entry, got in zip(doc["sheets"], per_sheet):
                    self.assertEqual(entry["parts"], got["parts"])
                    self.assertTrue(close(entry["part_area"], got["area"]), (entry, got))
                    use = 100 * got["area"] / got["sheet_area"]
                    self.assertTrue(close(entry["use_percent"], use, 100), (entry, use))
                    self.assertTrue(close(entry["cut_length"], got["cut"]), (entry, got))
                self.assertTrue(close(sum(s["cut_length"] for s in doc["sheets"]),
                                      doc["cut_length"], doc["cut_length"]))
                self.assertEqual(len(doc["parts"]), len(sizes))
                for part, (nominal, cut) in zip(doc["parts"], sizes):
                    for key, want in (("nominal", nominal), ("cut", cut)):
                        got = (part[key]["width"], part[key]["height"])
                        self.assertTrue(all(close(g, w) for g, w in zip(got, want)),
                                        (part["name"], key, got, want))
                    # The cut size is the box the part has always reported.
                    self.assertEqual((part["width"], part["height"]),
                                     (part["cut"]["width"], part["cut"]["height"]))

    def test_a_job_takes_each_designs_kerf_off_its_own_parts(self):
        for args in (["--layout", "pack", "-o", "plain.dxf"],
                     JOINTED + ["--kerf", "0.1", "--layout", "pack", "-o", "cut.dxf"]):
            self.assertEqual(self.export(*args).returncode, 0)
        doc = json.loads(report_of(self, ["--from", "plain.dxf", "--from", "cut.dxf"], "json"))
        kerf_of_box = {box: design["inputs"].get("kerf", 0)
                       for design in doc["designs"] for box in design["boxes"]}
        kerfs = [kerf_of_box[int(re.match(r"box (\d+): ", p["name"]).group(1))]
                 for p in doc["parts"]]
        self.assertEqual(sorted(set(kerfs)), [0, 0.1])
        _, sizes = measured(self.dir / "box.dxf", kerfs)
        for part, (nominal, _) in zip(doc["parts"], sizes):
            got = (part["nominal"]["width"], part["nominal"]["height"])
            self.assertTrue(all(close(g, w) for g, w in zip(got, nominal)),
                            (part["name"], got, nominal))

    def test_the_text_says_the_same_figures(self):
        for args, what in CASES:
            with self.subTest(what):
                text = report_of(self, args, "text")
                doc = json.loads(report_of(self, args, "json"))
                sheets = re.findall(rf"\n  sheet (\d+): (\d+) parts?, {NUMBER} %, cut length "
                                    rf"{NUMBER}", text.split("\nSheet use (")[1])
                self.assertEqual([(int(n), int(k), float(u), float(c))
                                  for n, k, u, c in sheets],
                                 [(i + 1, s["parts"], s["use_percent"], s["cut_length"])
                                  for i, s in enumerate(doc["sheets"])])
                listed = re.findall(rf"\n  (.+): {NUMBER} x {NUMBER}{self.unit(args)}, cut "
                                    rf"{NUMBER} x {NUMBER}{self.unit(args)}(?=\n)",
                                    "\n" + text.split("\nPart sizes (")[1].split("\n", 1)[1])
                self.assertEqual([(name, *map(float, sizes)) for name, *sizes in listed],
                                 [(p["name"], p["nominal"]["width"], p["nominal"]["height"],
                                   p["cut"]["width"], p["cut"]["height"]) for p in doc["parts"]])

    @staticmethod
    def unit(args):
        return " mm" if "mm" in args else ""

    def test_the_area_bound_stands_beside_the_sheets_used(self):
        text = report_of(self, ["--layout", "pack"], "text")
        self.assertRegex(text, r"\nSheets: 2\n(  sheet \d: .*\n){2}Area bound: 2 sheets \(")


# The keys of each object of the JSON report, in their order: files and
# callers rely on them. New keys may come between them; none may go, move or
# change its type. Each key's type: a Python type, a tuple of them, or the
# name of another entry here.
SCHEMA = {
    "report": [("inputs", "inputs"), ("parts", ["part"]), ("sheets", ["sheet"]), ("fit", "fit"),
               ("overlaps", ["overlap"]), ("cut_length", (int, float)), ("sheets_used", int),
               ("area_bound", int)],
    "inputs": [("unit", (str, type(None))), ("dimensions", str), ("width", (int, float)),
               ("height", (int, float)), ("depth", (int, float)), ("thickness", (int, float)),
               ("sheet_width", (int, float)), ("sheet_length", (int, float)), ("layout", str),
               ("gap", (int, float)), ("rotate", bool), ("joints", str)],
    "part": [("name", str), ("sheet", int), ("x", (int, float)), ("y", (int, float)),
             ("rotated", bool), ("width", (int, float)), ("height", (int, float)),
             ("nominal", "size"), ("cut", "size")],
    "size": [("width", (int, float)), ("height", (int, float))],
    "sheet": [("x", (int, float)), ("y", (int, float)), ("width", (int, float)),
              ("height", (int, float)), ("parts", int), ("part_area", (int, float)),
              ("use_percent", (int, float)), ("cut_length", (int, float))],
    "fit": [("fits", bool), ("protrusions", ["protrusion"])],
    "protrusion": [("part", str), ("left", (int, float)), ("right", (int, float)),
                   ("below", (int, float)), ("above", (int, float))],
    "overlap": [("first", str), ("second", str), ("x0", (int, float)), ("y0", (int, float)),
                ("x1", (int, float)), ("y1", (int, float))],
    "placement": [("origin", list), ("x", list), ("y", list), ("z", list)],
    "assembly": [("ok", bool), ("problem", (str, type(None))), ("edges", ["edge"])],
    "edge": [("first", str), ("second", str), ("divisions", int), ("width", (int, float))],
    "dividers": [("compartments", "compartments"), ("edges", ["divider edge"])],
    "compartments": [("widths", list), ("depths", list), ("height", (int, float))],
    "divider edge": [("divider", str), ("edge", str), ("stretches", ["stretch"])],
    "stretch": [("from", (int, float)), ("to", (int, float)), ("divisions", int),
                ("width", (int, float))],
}
# Keys only some reports have, each after the key named.
OPTIONAL = {
    "report": [("reliefs", "area_bound", int), ("assembly", "area_bound", "assembly"),
               ("dividers", "assembly", "dividers")],
    "part": [("placement", "height", "placement")],
    "assembly": [("empty", "problem", (int, float))],
    "inputs": [(name, "joints", object) for name in (
        "finger", "kerf", "open_top", "dogbone", "clearance", "lid", "dividers_x",
        "dividers_z", "compartments_x", "compartments_z", "divider_height", "lid_height",
        "lid_play")],
}


class JsonSchema(ExportCase):
    def assert_schema(self, value, kind, where):
        self.assertIsInstance(value, dict, where)
        keys = list(value)
        expected = [key for key, _ in SCHEMA[kind]]
        # In their order among whatever else the object holds.
        self.assertEqual([k for k in keys if k in expected], expected, where)
        types = dict(SCHEMA[kind])
        for name, after, of_type in OPTIONAL.get(kind, []):
            if name in value:
                self.assertGreater(keys.index(name), keys.index(after), (where, name))
                types[name] = of_type
        for key, of_type in types.items():
            if key in value:
                self.assert_typed(value[key], of_type, f"{where}.{key}")

    def assert_typed(self, value, of_type, where):
        if isinstance(of_type, list):
            self.assertIsInstance(value, list, where)
            for i, item in enumerate(value):
                self.assert_typed(item, of_type[0], f"{where}[{i}]")
        elif isinstance(of_type, str):
            self.assert_schema(value, of_type, where)
        else:
            self.assertIsInstance(value, of_type, where)
            # A flag is no number, though Python's bool is an int.
            self.assertFalse(isinstance(value, bool) and of_type not in (bool, object), where)

    def test_every_report_keeps_its_keys_their_order_and_types(self):
        for args, what in CASES + [(["--width", "20", "--sheet-width", "12"], "protrusions"),
                                   (JOINTED + ["--width", "8", "--sheet-width", "20",
                                               "--sheet-length", "30", "--dividers-x", "1"],
                                    "the rows of a divided box")]:
            with self.subTest(what):
                doc = json.loads(report_of(self, args, "json"))
                self.assert_schema(doc, "report", "report")
                jointed = "--joints" in args
                self.assertEqual("assembly" in doc, jointed)
                self.assertEqual("dividers" in doc, "--dividers-x" in args)
                self.assertEqual("reliefs" in doc, "--dogbone" in args)
                self.assertEqual(all("placement" in p for p in doc["parts"]),
                                 jointed or "pack" in args)

    def test_a_schema_fault_is_seen(self):
        doc = json.loads(report_of(self, ["--layout", "pack"], "json"))
        del doc["sheets"][1]["use_percent"]
        with self.assertRaises(AssertionError):
            self.assert_schema(doc, "report", "report")
        doc = json.loads(report_of(self, ["--layout", "pack"], "json"))
        doc["parts"][0]["sheet"] = True
        with self.assertRaises(AssertionError):
            self.assert_schema(doc, "report", "report")


if __name__ == "__main__":
    unittest.main()
