"""Stands the parts of written boxes in the box by the placements of the JSON
report, from the file alone, and checks the solid they make: every point of
the walls covered by exactly one part, nothing outside them. ezdxf (or the
SVG's paths) gives the contours as drawn, shapely takes the kerf off and
tests points; nothing here uses the exporter's numbers beyond the report's
inputs and placements. The program comes from the environment ctest sets."""
import json
import re
import unittest
import xml.etree.ElementTree as ElementTree

import ezdxf
import numpy
from shapely import vectorized
from shapely.geometry import Polygon

from export_case import ExportCase

# The files keep five decimals: positions closer than this are one.
SNAP = 1e-4
SVG = "{http://www.w3.org/2000/svg}"


def signed_area(points):
    return sum(x0 * y1 - x1 * y0
               for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def group_parts(contours):
    """A part's holes (clockwise) come before its outline (counter-clockwise)."""
    parts, holes = [], []
    for points in contours:
        if signed_area(points) < 0:
            holes.append(points)
        else:
            parts.append((points, holes))
            holes = []
    assert not holes, "holes after the last outline"
    return parts


def dxf_contours(path):
    doc = ezdxf.readfile(str(path))
    contours = []
    for polyline in doc.modelspace().query("POLYLINE"):
        if polyline.dxf.layer.upper() != "CUT":
            continue
        assert polyline.is_closed, "an open path"
        contours.append([(v.dxf.location.x, v.dxf.location.y) for v in polyline.vertices])
    return contours


def svg_contours(path):
    panels = [g for g in ElementTree.parse(path).iter(SVG + "g") if g.get("id") == "panels"]
    contours = []
    for element in panels[0].iter(SVG + "path"):
        for subpath in re.findall(r"M([^Z]*)Z", element.get("d")):
            contours.append([tuple(float(n) for n in corner.split(","))
                             for corner in subpath.replace("L", " ").split()])
    return contours


def merged(values):
    """The distinct positions, those closer than SNAP taken as one."""
    out = []
    for v in sorted(values):
        if not out or v - out[-1] > SNAP:
            out.append(v)
    return numpy.array(out)


class PlacedSolid:
    """The parts of one file stood in the box."""

    def __init__(self, report, contours):
        inputs = report["inputs"]
        self.t = inputs["thickness"]
        self.open_top = inputs.get("open_top", False)
        # Measured inside, each wall adds a thickness; an open box has no top
        # to add.
        inside = inputs["dimensions"] == "inside"
        walls = 2 * self.t if inside else 0
        floor = (self.t if self.open_top else 2 * self.t) if inside else 0
        self.size = [inputs["width"] + walls, inputs["height"] + floor, inputs["depth"] + walls]
        kerf = inputs.get("kerf", 0)
        drawn = group_parts(contours)
        assert len(drawn) == len(report["parts"]), "the file and the report differ in parts"
        self.parts = []
        for part, (outline, holes) in zip(report["parts"], drawn):
            # Brought back from the kerf: the outline shrinks, the holes grow.
            polygon = Polygon(outline, holes).buffer(-kerf / 2, join_style=2)
            placement = part["placement"]
            self.parts.append((part["name"], polygon,
                               numpy.array(placement["origin"], dtype=float),
                               numpy.array([placement[a] for a in "xyz"], dtype=float)))

    def in_box(self, origin, axes, u, v, w):
        return origin + u * axes[0] + v * axes[1] + w * axes[2]

    def grid(self):
        """The cells between the distinct coordinates of the parts' corners, the
        box's faces and the walls' inner faces, along each axis."""
        coordinates = [[0, self.t, s - self.t, s] for s in self.size]
        for _, polygon, origin, axes in self.parts:
            rings = [polygon.exterior, *polygon.interiors]
            for ring in rings:
                for u, v in ring.coords:
                    for w in (0, self.t):
                        p = self.in_box(origin, axes, u, v, w)
                        for a in range(3):
                            coordinates[a].append(p[a])
        return [merged(c) for c in coordinates]

    def counts(self, edges):
        """How many parts hold the middle of each cell."""
        mids = [(e[:-1] + e[1:]) / 2 for e in edges]
        counts = numpy.zeros([len(m) for m in mids], dtype=int)
        for _, polygon, origin, axes in self.parts:
            normal = int(numpy.argmax(numpy.abs(axes[2])))
            lo, hi = sorted([origin[normal], origin[normal] + self.t * axes[2][normal]])
            across = numpy.nonzero((mids[normal] > lo) & (mids[normal] < hi))[0]
            others = [a for a in range(3) if a != normal]
            g0, g1 = numpy.meshgrid(mids[others[0]], mids[others[1]], indexing="ij")
            for k in across:
                p = numpy.zeros(g0.shape + (3,))
                p[..., others[0]] = g0
                p[..., others[1]] = g1
                p[..., normal] = mids[normal][k]
                d = p - origin
                inside = vectorized.contains(polygon, d @ axes[0], d @ axes[1])
                index = [slice(None)] * 3
                index[normal] = k
                counts[tuple(index)] += inside
        return mids, counts

    def wanted(self, mids):
        """1 in the walls, 0 elsewhere: the box less its inside, which runs out
        through the top when the top is open."""
        x, y, z = numpy.meshgrid(*mids, indexing="ij")
        w, h, d = self.size
        t = self.t
        in_box = (x > 0) & (x < w) & (y > 0) & (y < h) & (z > 0) & (z < d)
        inside = (x > t) & (x < w - t) & (y > t) & (z > t) & (z < d - t)
        inside &= (y < h) if self.open_top else (y < h - t)
        return (in_box & ~inside).astype(int)


class PlacementContract(ExportCase):
    def written(self, args, name):
        result = self.export("-o", name, "--report-format", "json", *args)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return json.loads(result.stdout)

    def assert_placements_are_unit_axes(self, report):
        for part in report["parts"]:
            axes = numpy.array([part["placement"][a] for a in "xyz"], dtype=float)
            numpy.testing.assert_allclose(axes @ axes.T, numpy.eye(3), atol=1e-9,
                                          err_msg=part["name"])
            self.assertTrue(((numpy.abs(axes) == 0) | (numpy.abs(axes) == 1)).all(), part)

    def assert_shell(self, args, svg=False):
        name = "box.svg" if svg else "box.dxf"
        report = self.written([*args, "--format", "svg"] if svg else args, name)
        self.assert_placements_are_unit_axes(report)
        contours = (svg_contours if svg else dxf_contours)(self.dir / name)
        solid = PlacedSolid(report, contours)
        mids, counts = solid.counts(solid.grid())
        wrong = numpy.argwhere(counts != solid.wanted(mids))
        if len(wrong):
            i, j, k = wrong[0]
            self.fail(f"{args}: {len(wrong)} cells wrong, the first at "
                      f"({mids[0][i]:.5f}, {mids[1][j]:.5f}, {mids[2][k]:.5f}) held by "
                      f"{counts[i, j, k]} parts")

    def test_the_parts_of_each_box_fill_its_walls_once(self):
        cases = [
            ["--joints", "finger"],
            ["--joints", "finger", "--kerf", "0.01", "--width", "5.3", "--depth", "4.1"],
            ["--joints", "finger", "--open-top", "--kerf", "0.02"],
            # Packed onto several small sheets, turned where that helps.
            ["--joints", "finger", "--kerf", "0.01", "--layout", "pack", "--width", "7",
             "--height", "5", "--depth", "3", "--finger", "0.7", "--sheet-width", "8",
             "--sheet-length", "8"],
            ["--joints", "finger", "--layout", "pack", "--no-rotate", "--open-top",
             "--width", "3", "--height", "2", "--depth", "2.5", "--thickness", "0.125",
             "--finger", "0.3", "--inside", "--kerf", "0.005"],
            ["--units", "mm", "--joints", "finger", "--width", "100", "--height", "60",
             "--depth", "80", "--thickness", "3", "--kerf", "0.2", "--layout", "pack",
             "--sheet-width", "300", "--sheet-length", "300", "--gap", "3"],
            # Plain panels, packed: front and back between top and bottom.
            ["--layout", "pack"],
            ["--layout", "pack", "--inside", "--width", "6", "--height", "3", "--depth", "4",
             "--sheet-width", "9", "--sheet-length", "9"],
        ]
        for args in cases:
            with self.subTest(args=args):
                self.assert_shell(args)

    def test_the_svg_draws_what_the_placements_stand(self):
        self.assert_shell(["--joints", "finger", "--kerf", "0.01", "--layout", "pack",
                           "--sheet-width", "7", "--sheet-length", "11"], svg=True)

    def test_a_part_stood_wrong_is_seen(self):
        """The check itself: the same file with one placement turned about its
        own face no longer fills the walls."""
        report = self.written(["--joints", "finger", "--layout", "pack"], "box.dxf")
        placement = report["parts"][0]["placement"]
        placement["x"], placement["y"] = placement["y"], placement["x"]
        solid = PlacedSolid(report, dxf_contours(self.dir / "box.dxf"))
        mids, counts = solid.counts(solid.grid())
        self.assertTrue((counts != solid.wanted(mids)).any())


if __name__ == "__main__":
    unittest.main()
