"""Lids and clearance, from the written file alone. For a table of flat and
cap lids, with and without kerf and clearance, the parts jointara-export
writes are stood where its JSON report places them, and the independent
solid check (check_solid.py) counts them: the box and its lid fill their
solids exactly once without clearance, and with it nothing overlaps and
nothing stands outside, while the same design cut without clearance fills
them exactly once. Measured in the file, every finger is 2K - C wider than
the gap it enters, on every edge, and the lid stands its play clear of the
box. Nothing here uses the exporter's numbers beyond its placements."""
import json
import unittest

import check_solid
from export_case import ExportCase
from written_box import TOLERANCE, read_parts, twice_signed_area

T = 0.25
BOX = ["--joints", "finger", "--width", "4", "--height", "3", "--depth", "4", "--thickness",
       str(T), "--finger", "0.5"]
# The box the checker is told of: outside width, height with the lid on, depth.
SIZE = (4, 3, 4)
# Jointed edges: the open box's four upright and four along its bottom,
# then the rim's four corners, or the cap's four corners and four along its top.
EDGES = {"flat": 12, "cap": 16}

# Name, the lid's arguments (its style first), kerf, clearance, the lid as
# the checker is told of it (height and play), and the box's dividers.
CASES = [
    (f"{lid}, kerf {kerf}, clearance {clearance}{', dividers 1 x 1' if dividers else ''}",
     ["--lid", lid, *(["--dividers-x", "1", "--dividers-z", "1"] if dividers else [])], kerf,
     clearance, (3 * T, 0.008), {"dividers_x": 1, "dividers_z": 1} if dividers else {})
    for lid in ("flat", "cap") for kerf in (0, 0.01) for clearance in (0, 0.02)
    for dividers in (False, True)
] + [
    ("a flat lid with a tall rim, no play", ["--lid", "flat", "--lid-height", "2.5",
                                             "--lid-play", "0"], 0.005, 0.01, (2.5, 0), {}),
    ("a deep cap with wide play", ["--lid", "cap", "--lid-height", "2.9", "--lid-play", "0.3"],
     0.01, 0.03, (2.9, 0.3), {}),
    ("a flat lid over lower dividers", ["--lid", "flat", "--dividers-z", "1", "--divider-height",
                                        "1.6"], 0.01, 0.02, (3 * T, 0.008),
     {"dividers_z": 1, "divider_height": 1.6}),
    ("a flat lid packed onto small sheets, some parts turned",
     ["--lid", "flat", "--layout", "pack", "--sheet-width", "4.5", "--sheet-length", "6"], 0.01,
     0.02, (3 * T, 0.008), {}),
    ("a cap over dividers, packed", ["--lid", "cap", "--dividers-z", "1", "--layout", "pack",
                                     "--sheet-width", "9", "--sheet-length", "9"], 0, 0.02,
     (3 * T, 0.008), {"dividers_z": 1}),
]


def stood_extent(part):
    """Where a part stood in the box reaches: (lo, hi) along each axis."""
    lo, hi = [0.0] * 3, [0.0] * 3
    for axis in (part.a, part.b):
        values = part.values(axis)
        lo[axis], hi[axis] = min(values), max(values)
    lo[part.c], hi[part.c] = part.depth
    return lo, hi


def joint_pieces(name, points, placement, kerf):
    """The outline's fingers and gaps as drawn: each edge both of whose
    corners turn the same way, between two steps one thickness long (a
    finger's face turns out at both ends, a gap's floor in), with its length
    as drawn and the line through the middle of the joint it lies in, stood
    in the box half a thickness into the material, as (axis, the two other
    coordinates, from, to)."""
    origin, vectors, axes = check_solid.frame(placement, name)
    n = len(points)
    pieces = {"finger": [], "gap": []}
    for i in range(n):
        p0, p1 = points[i], points[(i + 1) % n]
        before, after = points[i - 1], points[(i + 2) % n]

        def turn(a, b, c):
            return (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])

        def length(a, b):
            return abs(a[0] - b[0]) + abs(a[1] - b[1])

        turns = (turn(before, p0, p1), turn(p0, p1, after))
        if not all(abs(length(*step) - T) <= TOLERANCE for step in ((before, p0), (p1, after))):
            continue
        if min(turns) > 0:
            kind, into = "finger", T / 2 + kerf / 2  # its face lies outside, kerf / 2 beyond
        elif max(turns) < 0:
            kind, into = "gap", -(T / 2 - kerf / 2)  # its floor lies inside, kerf / 2 towards it
        else:
            continue
        # The material lies left of the edge; the joint's middle line is
        # half a thickness that way from a finger's face.
        du, dv = p1[0] - p0[0], p1[1] - p0[1]
        size = abs(du) + abs(dv)
        left = (-dv / size, du / size)
        ends = [origin + (u + into * left[0]) * vectors[0] + (v + into * left[1]) * vectors[1] +
                T / 2 * vectors[2] for u, v in (p0, p1)]
        axis = max(range(3), key=lambda k: abs(ends[1][k] - ends[0][k]))
        across = tuple(round(ends[0][k] / TOLERANCE) for k in range(3) if k != axis)
        lo, hi = sorted((ends[0][axis], ends[1][axis]))
        pieces[kind].append((axis, across, lo, hi, size))
    return pieces


class Lids(ExportCase):
    def write(self, args, name="box"):
        result = self.export(*BOX, *args, "-o", f"{name}.dxf", "--report-format", "json")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        (self.dir / f"{name}.json").write_text(result.stdout.decode())
        return self.dir / f"{name}.dxf", self.dir / f"{name}.json"

    def parts_of(self, dxf, report):
        return check_solid.matched_parts(read_parts(dxf), json.loads(report.read_text()))

    @staticmethod
    def cut(kerf, clearance):
        return [*(["--kerf", str(kerf)] if kerf else []),
                *(["--clearance", str(clearance)] if clearance else [])]

    def test_box_and_lid_fill_their_solids_and_with_clearance_overlap_nowhere(self):
        for name, args, kerf, clearance, (height, play), dividers in CASES:
            with self.subTest(case=name):
                lid = check_solid.Lid(args[1], height, play)
                slabs = check_solid.divider_slabs(*SIZE, T, False, lid=lid, **dividers)
                dxf, report = self.write([*args, *self.cut(kerf, clearance)])
                faults = check_solid.check_parts(self.parts_of(dxf, report), *SIZE, T, kerf,
                                                 slabs=slabs, lid=lid,
                                                 at_most_once=clearance > 0)
                self.assertEqual(faults, [])
                if clearance:
                    # It cannot fill the walls; without the clearance it does.
                    self.assertTrue(any(f.startswith("missing") for f in check_solid.check_parts(
                        self.parts_of(dxf, report), *SIZE, T, kerf, slabs=slabs, lid=lid)))
                    tight = self.write([*args, *self.cut(kerf, 0)], "tight")
                    self.assertEqual(check_solid.check_parts(self.parts_of(*tight), *SIZE, T,
                                                             kerf, slabs=slabs, lid=lid), [])

    def test_every_finger_is_2k_less_c_wider_than_the_gap_it_enters_on_every_edge(self):
        for name, args, kerf, clearance, (height, play), dividers in CASES:
            with self.subTest(case=name):
                dxf, report = self.write([*args, *self.cut(kerf, clearance)])
                fingers, gaps = [], []
                for part, contours, placement in self.parts_of(dxf, report):
                    pieces = joint_pieces(part, contours[0], placement, kerf)
                    fingers += pieces["finger"]
                    gaps += pieces["gap"]
                edges = set()
                for axis, across, lo, hi, width in fingers:
                    middle = (lo + hi) / 2
                    around = [g for g in gaps if g[:2] == (axis, across) and g[2] < middle < g[3]]
                    if not around:
                        continue  # the top strip of an open wall, between its corners
                    self.assertEqual(len(around), 1, (axis, across, lo, hi))
                    self.assertAlmostEqual(width - around[0][4], 2 * kerf - clearance,
                                           delta=4 * 1e-5, msg=(axis, across, lo, hi))
                    edges.add((axis, across))
                self.assertEqual(len(edges), EDGES[args[1]])

    def test_the_lid_stands_its_play_clear_of_the_box(self):
        lo, hi = 0, 1
        # The gaps between the lid and the box across x (the sides) and z
        # (the back and front): each the face of one part less that of
        # another, (part, its low or high end, part, its end, axis).
        gaps = {
            "flat": [("rim side 1", lo, "side 1", hi, 0), ("side 2", lo, "rim side 2", hi, 0),
                     ("rim back", lo, "back", hi, 2), ("front", lo, "rim front", hi, 2)],
            "cap": [("side 1", lo, "cap side 1", hi, 0), ("cap side 2", lo, "side 2", hi, 0),
                    ("back", lo, "cap back", hi, 2), ("cap front", lo, "front", hi, 2)],
        }
        for name, args, kerf, clearance, (height, play), dividers in CASES:
            with self.subTest(case=name):
                dxf, report = self.write([*args, *self.cut(kerf, clearance)])
                stood = {part: stood_extent(check_solid.StoodPart(part, contours, placement,
                                                                  T, kerf))
                         for part, contours, placement in self.parts_of(dxf, report)}
                for first, first_end, second, second_end, axis in gaps[args[1]]:
                    self.assertAlmostEqual(
                        stood[first][first_end][axis] - stood[second][second_end][axis],
                        play / 2, delta=2 * TOLERANCE, msg=(first, second))
                # The plate (the cap's top) lies on the walls' top edge; the
                # rim hangs its height under it, the cap's walls reach down
                # from the lid's top.
                walls = SIZE[1] - T
                plate = "lid" if args[1] == "flat" else "cap top"
                self.assertAlmostEqual(stood[plate][lo][1], walls, delta=TOLERANCE)
                self.assertAlmostEqual(stood["side 1"][hi][1], walls, delta=TOLERANCE)
                skirt = stood["rim front" if args[1] == "flat" else "cap front"]
                bottom = walls - height if args[1] == "flat" else SIZE[1] - height
                self.assertAlmostEqual(skirt[lo][1], bottom, delta=TOLERANCE)

    def test_a_lid_out_of_place_is_seen(self):
        dxf, report = self.write(["--lid", "flat", "--clearance", "0.02"])
        cap_dxf, cap_report = self.write(["--lid", "cap"], "cap")
        flat, cap = check_solid.Lid("flat", 3 * T, 0.008), check_solid.Lid("cap", 3 * T, 0.008)

        def moved(parts, name, axis, by):
            for part, _, placement in parts:
                if part == name:
                    placement["origin"][axis] += by
            return parts

        cases = [  # the fault, the parts, the lid, at most once, what is said
            ("a rim strip pushed into its wall", moved(self.parts_of(dxf, report), "rim side 1",
                                                       0, -0.014), flat, True,
             "doubled: side 1 and rim side 1"),
            ("the plate lifted off the walls", moved(self.parts_of(dxf, report), "lid", 1, 0.01),
             flat, True, "outside the box: lid"),
            ("a cap lifted off the walls", moved(self.parts_of(cap_dxf, cap_report), "cap top", 1,
                                                 0.01), cap, False, "missing"),
            ("a cap told of as a flat lid", self.parts_of(cap_dxf, cap_report), flat, False,
             "outside the box: cap"),
        ]
        for name, parts, lid, at_most_once, named in cases:
            with self.subTest(fault=name):
                faults = check_solid.check_parts(parts, *SIZE, T, 0, lid=lid,
                                                 at_most_once=at_most_once)
                self.assertTrue(any(named in f for f in faults), faults)


if __name__ == "__main__":
    unittest.main()
