"""The placement contract of the JSON report: the parts of written boxes,
stood in the box where the report's own placements say, fill its walls
exactly once. The file (the DXF's CUT layer, or the SVG's panels) gives the
contours as drawn; the independent solid check of tests/assembly stands and
counts them; nothing here uses the exporter's numbers beyond the report's
inputs and placements. The program comes from the environment ctest sets."""
import json
import re
import unittest
import xml.etree.ElementTree as ElementTree

import ezdxf

import check_solid
from export_case import ExportCase

SVG = "{http://www.w3.org/2000/svg}"


def dxf_contours(path):
    doc = ezdxf.readfile(str(path))
    return [(polyline.is_closed, [(v.dxf.location.x, v.dxf.location.y)
                                  for v in polyline.vertices])
            for polyline in doc.modelspace().query("POLYLINE") if polyline.dxf.layer == "CUT"]


def svg_contours(path):
    """Every subpath of the panels group, closed by its Z."""
    panels = [g for g in ElementTree.parse(path).iter(SVG + "g") if g.get("id") == "panels"]
    contours = []
    for element in panels[0].iter(SVG + "path"):
        for subpath in re.findall(r"M([^Z]*)Z", element.get("d")):
            contours.append((True, [tuple(float(n) for n in corner.split(","))
                                    for corner in subpath.replace("L", " ").split()]))
    return contours


def the_box(report):
    """The outside size, thickness, kerf and open top the report's inputs
    give: measured inside, each wall adds a thickness, and an open box has no
    top to add."""
    inputs = report["inputs"]
    t = inputs["thickness"]
    open_top = inputs.get("open_top", False)
    inside = inputs["dimensions"] == "inside"
    walls = 2 * t if inside else 0
    floor = (t if open_top else 2 * t) if inside else 0
    return (inputs["width"] + walls, inputs["height"] + floor, inputs["depth"] + walls, t,
            inputs.get("kerf", 0), open_top)


class PlacementContract(ExportCase):
    def written(self, args, svg=False):
        name = "box.svg" if svg else "box.dxf"
        result = self.export(*args, *(["--format", "svg"] if svg else []), "-o", name,
                             "--report-format", "json")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        report = json.loads(result.stdout)
        contours = (svg_contours if svg else dxf_contours)(self.dir / name)
        return report, contours

    def faults(self, report, contours):
        try:
            parts = check_solid.matched_parts(contours, report)
        except check_solid.Fault as fault:
            return [str(fault)]
        return check_solid.check_parts(parts, *the_box(report))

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
                self.assertEqual(self.faults(*self.written(args)), [])

    def test_the_svg_draws_what_the_placements_stand(self):
        report, contours = self.written(["--joints", "finger", "--kerf", "0.01", "--layout",
                                         "pack", "--sheet-width", "7", "--sheet-length", "11"],
                                        svg=True)
        self.assertEqual(self.faults(report, contours), [])

    def test_a_placement_turned_in_the_parts_plane_is_seen(self):
        report, contours = self.written(["--joints", "finger", "--layout", "pack"])
        placement = report["parts"][0]["placement"]
        placement["x"], placement["y"] = placement["y"], placement["x"]
        self.assertNotEqual(self.faults(report, contours), [])


if __name__ == "__main__":
    unittest.main()
