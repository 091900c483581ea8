"""The independent solid check, check_solid.py: the parts of a file, stood in
the box where the report places them, fill the box's walls exactly once.
First on files made here by hand (plain panels, a top with a hole and the
plug that fills it), then on the real exporter's files over a table of
boxes, and on both spoiled."""
import copy
import json
import subprocess
import sys
import unittest

import ezdxf

import check_solid
from written_box import twice_signed_area
from export_case import ExportCase

# Where each face's own drawing lies in a box of outside size w x h x d:
# the box point of its origin, the directions of its u and v, and of w into
# the material from its outer face; and its size along u and v.
FACES = {
    "front": lambda w, h, d: ((0, 0, d), (1, 0, 0), (0, 1, 0), (0, 0, -1), (w, h)),
    "back": lambda w, h, d: ((0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1), (w, h)),
    "side 1": lambda w, h, d: ((0, 0, 0), (0, 0, 1), (0, 1, 0), (1, 0, 0), (d, h)),
    "side 2": lambda w, h, d: ((w, 0, 0), (0, 0, 1), (0, 1, 0), (-1, 0, 0), (d, h)),
    "top": lambda w, h, d: ((0, h, 0), (1, 0, 0), (0, 0, 1), (0, -1, 0), (w, d)),
    "bottom": lambda w, h, d: ((0, 0, 0), (1, 0, 0), (0, 0, 1), (0, 1, 0), (w, d)),
}


def combine(*terms):
    """The sum of scale * vector over (scale, vector) terms."""
    return [sum(s * v[k] for s, v in terms) for k in range(3)]


def placements_by_hand(report, box):
    """Each part's placement from its face and where the report puts its
    bounding box, for reports that do not carry placements yet. The cut part
    spans its face grown by half the kerf; a turned part was turned a
    quarter counter-clockwise, sending its own (u, v) to (-v, u)."""
    w, h, d, _, kerf, _ = box
    for part in report["parts"]:
        origin, u, v, into, (_, b) = FACES[part["name"]](w, h, d)
        sheet = report["sheets"][part["sheet"]]
        x0, y0 = sheet["x"] + part["x"] + kerf / 2, sheet["y"] + part["y"] + kerf / 2
        if part["rotated"]:
            part["placement"] = {"origin": combine((1, origin), (-y0, u), (x0 + b, v)),
                                 "x": combine((-1, v)), "y": list(u), "z": list(into)}
        else:
            part["placement"] = {"origin": combine((1, origin), (-x0, u), (-y0, v)),
                                 "x": list(u), "y": list(v), "z": list(into)}
    return report


def rectangle(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def grown(points, by):
    """A rectangle's path moved outward by by, running the same way: kerf / 2
    for an outline, and -kerf / 2 for a hole, which the cut makes smaller.
    Any path when by is 0."""
    if by == 0:
        return list(points)
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    path = rectangle(min(xs) - by, min(ys) - by, max(xs) + by, max(ys) + by)
    turns_left = twice_signed_area(points) > 0
    return path if turns_left else path[::-1]


# A box 6 x 4 x 5 of plain panels 0.5 thick, butted: the front and back
# whole, the sides between them, the top and bottom between all four. The
# top has a square hole, and a plug of the same material fills it.
PLAIN_BOX = (6, 4, 5, 0.5)
HOLE = rectangle(2, 1.5, 3, 2.5)
PLAIN_PARTS = [  # name, outline and holes in the face's own drawing, placement of it
    ("front", [rectangle(0, 0, 6, 4)], FACES["front"](6, 4, 5)),
    ("back", [rectangle(0, 0, 6, 4)], FACES["back"](6, 4, 5)),
    ("side 1", [rectangle(0.5, 0, 4.5, 4)], FACES["side 1"](6, 4, 5)),
    ("side 2", [rectangle(0.5, 0, 4.5, 4)], FACES["side 2"](6, 4, 5)),
    ("top", [rectangle(0.5, 0.5, 5.5, 4.5), HOLE[::-1]], FACES["top"](6, 4, 5)),
    ("bottom", [rectangle(0.5, 0.5, 5.5, 4.5)], FACES["bottom"](6, 4, 5)),
    ("plug", [HOLE], FACES["top"](6, 4, 5)),
]


def write_plain_box(directory, kerf, change=None):
    """The hand-made parts cut with the kerf and laid side by side along x,
    as a DXF and its report; change may spoil the parts first."""
    parts = copy.deepcopy(PLAIN_PARTS)
    if change:
        change(parts)
    doc = ezdxf.new("R12")
    space = doc.modelspace()
    report = {"sheets": [{"x": 0, "y": 0}], "parts": []}
    x = 0
    for name, contours, (origin, u, v, into, _) in parts:
        cut = [grown(c, kerf / 2 if k == 0 else -kerf / 2) for k, c in enumerate(contours)]
        xs, ys = [p[0] for p in cut[0]], [p[1] for p in cut[0]]
        low_x, low_y = min(xs), min(ys)
        shift = x - low_x
        for contour in cut:
            points = [(px + shift, py) for px, py in contour]
            space.add_polyline2d(points, close=True, dxfattribs={"layer": "CUT"})
        width, height = max(xs) - low_x, max(ys) - low_y
        report["parts"].append({
            "name": name, "sheet": 0, "x": x, "y": low_y, "width": width, "height": height,
            "placement": {"origin": combine((1, origin), (-shift, u)), "x": list(u), "y": list(v),
                          "z": list(into)}})
        x += width + 1
    doc.saveas(directory / "plain.dxf")
    (directory / "plain.json").write_text(json.dumps(report))
    return directory / "plain.dxf", directory / "plain.json"


class HandMadeParts(ExportCase):
    def check(self, kerf, change=None, checked_kerf=None):
        dxf, report = write_plain_box(self.dir, kerf, change)
        return check_solid.check_file(dxf, report, *PLAIN_BOX,
                                      kerf if checked_kerf is None else checked_kerf)

    def test_plain_parts_with_a_hole_and_its_plug_fill_the_box(self):
        for kerf in (0, 0.02, 0.3):
            with self.subTest(kerf=kerf):
                self.assertEqual(self.check(kerf), [])

    def test_spoiled_parts_do_not(self):
        def move_hole(parts):
            parts[4][1][1] = [(px + 0.25, py) for px, py in parts[4][1][1]]

        def move_hole_across(parts):
            parts[4][1][1] = [(px + 2.75, py) for px, py in parts[4][1][1]]

        def drop_plug(parts):
            parts.pop()

        def plug_twice(parts):
            parts.append(parts[-1])

        def side_turned_outward(parts):
            name, contours, face = parts[2]
            parts[2] = (name, contours, (*face[:3], (-1, 0, 0), face[4]))

        def hole_counter_clockwise(parts):
            parts[4][1][1] = parts[4][1][1][::-1]

        def slanted_edge(parts):
            parts[0][1][0][1] = (6, 0.1)

        cases = [  # the fault, the change, the kerf cut and the kerf checked, what is said
            ("a hole moved", move_hole, 0.02, 0.02, "doubled: top and plug at x 2 to 2.25"),
            ("the plug missing", drop_plug, 0.02, 0.02, "missing: no part at x 2 to 3"),
            ("the plug twice", plug_twice, 0.02, 0.02, "doubled: plug and plug at x 2 to 3"),
            ("a side turned to face outward", side_turned_outward, 0, 0,
             "outside the box: side 1 at x -0.5 to 0"),
            ("a hole counter-clockwise", hole_counter_clockwise, 0, 0,
             "8 outlines on layer CUT, the report lists 7 parts"),
            ("a slanted edge", slanted_edge, 0, 0, "the front's outline has a slanted edge"),
            ("a hole across its outline", move_hole_across, 0, 0,
             "hole 1 of the top reaches outside its outline"),
            ("the kerf not taken off", None, 0.02, 0, "outside the box: "),
            ("a kerf wider than the plug", None, 0, 1.2,
             "the plug's outline turns inside out, brought back from the kerf, at its edge"),
        ]
        for name, change, kerf, checked, named in cases:
            with self.subTest(fault=name):
                faults = self.check(kerf, change, checked)
                self.assertTrue(any(named in f for f in faults), faults)

    def test_a_fault_of_each_kind_is_named_once(self):
        # The plug moved onto the top: the hole is empty, the top doubled
        # where the plug lies, and nothing outside.
        def move_plug(parts):
            name, contours, face = parts[-1]
            parts[-1] = (name, [[(px + 2, py) for px, py in contours[0]]], face)

        faults = self.check(0, move_plug)
        self.assertEqual([f.split(":")[0] for f in faults], ["doubled", "missing"], faults)


# Arguments for the exporter, and the box the checker is told of: outside
# width, height, depth, thickness, kerf, open top.
BOXES = [
    ("the start box", [], (5, 10, 4, 0.25, 0, False)),
    ("odd sizes with a kerf", ["--width", "5.3", "--height", "9.7", "--depth", "4.1",
                               "--kerf", "0.01"], (5.3, 9.7, 4.1, 0.25, 0.01, False)),
    ("inside", ["--inside", "--kerf", "0.005"], (5.5, 10.5, 4.5, 0.25, 0.005, False)),
    ("open top", ["--open-top", "--kerf", "0.02"], (5, 10, 4, 0.25, 0.02, True)),
    ("open top, inside, no kerf", ["--open-top", "--inside", "--width", "3", "--depth", "3"],
     (3.5, 10.25, 3.5, 0.25, 0, True)),
    ("packed, some parts turned", ["--layout", "pack", "--kerf", "0.01", "--sheet-width", "11",
                                   "--sheet-length", "30"], (5, 10, 4, 0.25, 0.01, False)),
    ("packed onto two sheets", ["--layout", "pack", "--sheet-width", "10.5", "--sheet-length",
                                "11", "--gap", "0.2", "--kerf", "0.02"],
     (5, 10, 4, 0.25, 0.02, False)),
    ("packed, open, no turns", ["--layout", "pack", "--no-rotate", "--open-top",
                                "--sheet-length", "30"], (5, 10, 4, 0.25, 0, True)),
    ("a real box in mm", ["--units", "mm", "--width", "150", "--height", "80", "--depth", "101",
                          "--thickness", "3", "--kerf", "0.15", "--inside", "--sheet-width",
                          "300", "--sheet-length", "600"], (156, 86, 107, 3, 0.15, False)),
    ("the largest sizes in mm", ["--units", "mm", "--width", "1219.2", "--height", "600",
                                 "--depth", "600", "--thickness", "50.8", "--kerf", "6.35",
                                 "--open-top"], (1219.2, 600, 600, 50.8, 6.35, True)),
    ("packed in mm", ["--units", "mm", "--width", "160", "--height", "90", "--depth", "110",
                      "--thickness", "6", "--kerf", "0.2", "--sheet-width", "300",
                      "--sheet-length", "450", "--layout", "pack", "--gap", "6"],
     (160, 90, 110, 6, 0.2, False)),
]


class ExportedBoxes(ExportCase):
    def write(self, args, box):
        result = self.export("--joints", "finger", *args, "-o", "box.dxf", "--report-format",
                             "json")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = placements_by_hand(json.loads(result.stdout), box)
        (self.dir / "box.json").write_text(json.dumps(report))
        return self.dir / "box.dxf", self.dir / "box.json"

    def test_each_box_fills_its_walls(self):
        for name, args, box in BOXES:
            with self.subTest(box=name):
                dxf, report = self.write(args, box)
                self.assertEqual(check_solid.check_file(dxf, report, *box), [])

    def test_the_command_line_says_so_by_its_status(self):
        box = (5, 10, 4, 0.25, 0.01, True)
        dxf, report = self.write(["--kerf", "0.01", "--open-top"], box)
        base = [sys.executable, check_solid.__file__, str(dxf), str(report), "--width", "4.5",
                "--height", "9.75", "--depth", "3.5", "--thickness", "0.25", "--kerf", "0.01",
                "--inside"]
        passed = subprocess.run([*base, "--open-top"], capture_output=True, timeout=60)
        self.assertEqual(passed.returncode, 0, passed.stderr)
        failed = subprocess.run(base, capture_output=True, timeout=60)
        self.assertEqual(failed.returncode, 1)
        self.assertIn(b"missing: no part at", failed.stderr)

    def test_spoiled_files_do_not_fill_them(self):
        box = (5, 10, 4, 0.25, 0.01, False)

        def narrow_first_finger(text, report):
            # Both corners of one vertical edge of the first part move left:
            # its first finger, at the corner, ends short of its neighbour's.
            first = text.index("\nCUT\n")
            for _ in range(2):
                at = text.index(" 10\n0.76000\n", first)
                text = text[:at] + " 10\n0.70000\n" + text[at + len(" 10\n0.76000\n"):]
            return text

        def drop_last_part(text, report):
            last = text.rindex("POLYLINE")
            end = text.index("SEQEND", last) + len("SEQEND\n  8\nCUT\n 62\n     1\n")
            report["parts"].pop()
            return text[:text.rindex("  0\n", 0, last)] + text[end:]

        def first_part_twice(text, report):
            start = text.index("  0\nPOLYLINE\n  8\nCUT\n")
            end = text.index("SEQEND", start) + len("SEQEND\n  8\nCUT\n 62\n     1\n")
            report["parts"].insert(1, report["parts"][0])
            return text[:end] + text[start:end] + text[end:]

        def turn_the_back_outward(text, report):
            report["parts"][1]["placement"]["z"] = [0, 0, -1]
            return text

        def finger_too_long(text, report):
            # The front's left edge from its first corner up to its first
            # finger's end, at y 0.76, moves out beyond the box; the report
            # says so, as its placement does not.
            report["parts"][0]["x"] -= 0.1
            report["parts"][0]["width"] += 0.1
            first = text.index("POLYLINE\n  8\nCUT\n")
            for y in ("0.76000", "0.00000"):
                corner = f" 10\n0.00000\n 20\n{y}\n"
                at = text.index(corner, first)
                text = text[:at] + f" 10\n-0.10000\n 20\n{y}\n" + text[at + len(corner):]
            return text

        cases = [
            ("a finger too narrow", narrow_first_finger,
             "missing: no part at x 0.69 to 0.75, y 0 to 0.25, z 3.75 to 4"),
            ("a finger too long", finger_too_long, "outside the box: front at x -0.1 to "),
            ("a part missing", drop_last_part, "missing: no part at"),
            ("a part twice", first_part_twice, "doubled: front and front at"),
            ("a part turned the wrong way", turn_the_back_outward, "outside the box: back at"),
        ]
        for name, change, named in cases:
            with self.subTest(fault=name):
                dxf, report_path = self.write(["--kerf", "0.01"], box)
                report = json.loads(report_path.read_text())
                dxf.write_text(change(dxf.read_text(), report))
                report_path.write_text(json.dumps(report))
                faults = check_solid.check_file(dxf, report_path, *box)
                self.assertTrue(any(named in f for f in faults), faults)


if __name__ == "__main__":
    unittest.main()
