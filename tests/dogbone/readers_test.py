"""Other programs read the reliefs where they are: GDAL (ogr2ogr, which
draws each bulge as points along its arc), dxflib (its vertices and
bulges, through a small program of its own), LibreCAD (dxf2pdf, whose
PDF draws the arcs as lines) and dxf2gcode (the G-code it writes, whose
G2 and G3 moves cut the arcs), besides ezdxf, which the other tests read
with. Each reader's lines must lie on the relieved outlines as ezdxf reads
them, pass through every corner that needs a relief, and leave the
straight corner where the relief is."""
import json
import math
import os
import re
import subprocess
import unittest
import zlib

from export_case import ExportCase
from relieved_file import (arc_centre, arc_points, contours_of_dxf, needed_corners,
                           parts_of_dxf, union)
from shapely.geometry import LineString, MultiLineString, Point

DXFLIB_DUMP = os.environ["DXFLIB_DUMP"]

TOOL = 6.35
DESIGN = ["--units", "mm", "--joints", "finger", "--width", "160", "--height", "90", "--depth",
          "110", "--thickness", "6", "--kerf", "0.2", "--sheet-width", "300", "--sheet-length",
          "450", "--layout", "pack", "--gap", "6"]


def gdal_lines(path, layer):
    """The file through ogr2ogr, as GeoJSON: each entity on the layer a line."""
    # Its arcs as points a degree apart.
    result = subprocess.run(["ogr2ogr", "--config", "OGR_ARC_STEPSIZE", "1", "-f", "GeoJSON",
                             "/vsistdout/", str(path)],
                            capture_output=True, check=True, timeout=60)
    lines = []
    for feature in json.loads(result.stdout)["features"]:
        if feature["properties"]["Layer"] != layer:
            continue
        geometry = feature["geometry"]
        assert geometry["type"] == "LineString", geometry["type"]
        lines.append([(x, y) for x, y, *_ in geometry["coordinates"]])
    return lines


def dxflib_lines(path, layer):
    """The polylines dxflib reads, their bulges flattened here."""
    result = subprocess.run([DXFLIB_DUMP, str(path)], capture_output=True, check=True,
                            timeout=60, text=True)
    polylines = []
    for line in result.stdout.splitlines():
        word, *values = line.split()
        if word == "polyline":
            polylines.append((values[0], int(values[1]), []))
        else:
            polylines[-1][2].append(tuple(float(v) for v in values))
    lines = []
    for name, flags, vertices in polylines:
        if name != layer:
            continue
        assert flags & 1, "an open polyline"
        points = []
        for i, (x, y, bulge) in enumerate(vertices):
            nx, ny, _ = vertices[(i + 1) % len(vertices)]
            points.append((x, y))
            if bulge:
                points.extend(arc_points((x, y), (nx, ny), bulge)[:-1])
        lines.append(points + points[:1])
    return lines


def pdf_paths(pdf):
    """The stroked paths of the PDF's page, in the page's coordinates."""
    paths = []
    for stream in re.findall(rb"stream\r?\n(.*?)\r?\nendstream", pdf, re.S):
        try:
            text = zlib.decompress(stream).decode("latin-1")
        except zlib.error:
            continue
        matrix = (1, 0, 0, 1, 0, 0)
        for m in re.finditer(r"(\S+) (\S+) (\S+) (\S+) (\S+) (\S+) cm", text):
            matrix = tuple(float(v) for v in m.groups())
        a, b, c, d, e, f = matrix
        current = []
        # Only what is stroked (S) is drawn; a path ended by n clips.
        for m in re.finditer(r"(-?[\d.]+) (-?[\d.]+) ([ml])\b|\b([Sn])\b", text):
            if m.group(4):
                if m.group(4) == "S" and len(current) > 1:
                    paths.append(current)
                current = []
                continue
            if m.group(3) == "m":
                current = []
            x, y = float(m.group(1)), float(m.group(2))
            current.append((a * x + c * y + e, b * x + d * y + f))
    return paths


def librecad_lines(path, extent):
    """The file printed by LibreCAD's dxf2pdf, fitted to the page, and the
    page's lines brought back to the drawing's coordinates by the drawing's
    extent (LibreCAD draws all the layers). Returns them and the size of
    one unit of the page's grid in the drawing."""
    pdf = path.with_suffix(".pdf")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=str(path.parent))
    subprocess.run(["librecad", "dxf2pdf", "--fit", "-o", str(pdf), str(path)], env=env,
                   capture_output=True, check=True, timeout=120)
    paths = pdf_paths(pdf.read_bytes())
    xs = [p[0] for line in paths for p in line]
    ys = [p[1] for line in paths for p in line]
    x0, y0, x1, y1 = extent
    scale = (x1 - x0) / (max(xs) - min(xs))
    lines = [[(x0 + (x - min(xs)) * scale, y0 + (y - min(ys)) * scale) for x, y in line]
             for line in paths]
    return lines, scale * 0.06  # the page's content is drawn on a grid of 0.06 pt


# dxf2gcode's settings, in a home of its own: the drawing's own units, no
# cutter compensation (the tool's centre follows the drawn contour), one
# pass to the full depth, and coordinates to a millionth. The 3-D view:
# under this Python the 2-D view fails to draw the export's route (a font
# size that is not a whole number) before the export starts; the 3-D view
# needs no OpenGL context to export.
DXF2GCODE_SETTINGS = {
    "config/config.cfg": """[Version]
config_version = 9.10
[General]
mode3d = True
machine_type = milling
tool_units = mm
automatic_cutter_compensation = False
split_line_segments = False
[Depth_Coordinates]
axis3_slice_depth = -3.0
axis3_mill_depth = -3.0
""",
    "postpro_config/postpro_config.cfg": """[Version]
config_version = 7
[General]
abs_export = True
export_arcs_as_lines = False
export_ccw_arcs_only = False
[Number_Format]
post_decimals = 6
""",
}
GCODE_WORD = re.compile(r"([GXYZIJ])\s*(-?[\d.]+)")


def dxf2gcode_moves(path, layer):
    """The file through dxf2gcode's quiet mode, and the tool's moves on the
    layer in the G-code it writes: the cutting paths as lines (each run of
    moves from a rapid to the next, its arcs flattened here, a degree
    apart, about their centres as I and J give them), and the arcs as
    start, end, centre and signed sweep (counter-clockwise positive)."""
    home = path.parent / "dxf2gcode-home"
    for name, text in DXF2GCODE_SETTINGS.items():
        settings = home / ".config" / "dxf2gcode" / name
        settings.parent.mkdir(parents=True, exist_ok=True)
        settings.write_text(text)
    gcode = path.with_suffix(".ngc")
    env = dict(os.environ, HOME=str(home), QT_QPA_PLATFORM="offscreen",
               XDG_RUNTIME_DIR=str(path.parent))
    subprocess.run(["dxf2gcode", "--quiet", "--export", str(gcode), str(path)], env=env,
                   capture_output=True, check=True, timeout=120)
    text = gcode.read_text()
    assert "\nG21 " in text, "not in millimetres"
    lines, arcs, here, current = [], [], None, None
    for line in text.splitlines():
        m = re.match(r"\(\*\*\* LAYER: (.*) \*\*\*\)", line)
        if m:
            current = [] if m.group(1) == layer else None
            continue
        words = dict(GCODE_WORD.findall(line.split("(")[0]))
        if "X" not in words:
            continue  # a move of Z alone, or no move
        end = float(words["X"]), float(words["Y"])
        code = words.get("G")
        if code == "0":
            if current is not None:
                current = [end]
                lines.append(current)
        elif code == "1":
            if current is not None:
                current.append(end)
        elif code in ("2", "3"):
            if current is not None:
                centre = here[0] + float(words["I"]), here[1] + float(words["J"])
                start = math.atan2(here[1] - centre[1], here[0] - centre[0])
                turn = (math.atan2(end[1] - centre[1], end[0] - centre[0]) - start) % (2 * math.pi)
                sweep = turn if code == "3" else turn - 2 * math.pi
                radius = math.dist(here, centre)
                steps = max(2, int(abs(sweep) / math.radians(1)) + 1)
                current.extend((centre[0] + radius * math.cos(start + sweep * i / steps),
                                centre[1] + radius * math.sin(start + sweep * i / steps))
                               for i in range(1, steps))
                current.append(end)
                arcs.append((here, end, centre, sweep))
        else:
            raise AssertionError(line)
        here = end
    # The last rapid, back to the start, cuts nothing.
    return [line for line in lines if len(line) > 1], arcs


class Readers(ExportCase):
    def setUp(self):
        super().setUp()
        for name, args in [("plain.dxf", DESIGN), ("relieved.dxf", DESIGN + ["--dogbone", str(TOOL)])]:
            result = self.export(*args, "-o", name)
            self.assertEqual(result.returncode, 0, result.stderr)
        self.relieved = self.dir / "relieved.dxf"
        self.parts = parts_of_dxf(self.relieved)
        self.corners = needed_corners(self.dir / "plain.dxf", sides=True)
        self.assertGreater(len(self.corners), 100)

    def assert_reads_the_reliefs(self, lines, tolerance, step=0, also=()):
        """Every point read lies on the outlines (or on also, what the
        reader draws besides); each needed corner is on a line read (or
        on its chord, for arcs drawn as chords step radians apart); and
        the sides near it are not, where the relief takes them away."""
        ours = union([p.boundary for p in self.parts] + list(also))
        far = max(ours.distance(Point(p)) for line in lines for p in line)
        self.assertLess(far, tolerance)
        on_chord = tolerance + TOOL / 2 * (1 - math.cos(step / 2))
        read = MultiLineString([LineString(line) for line in lines])
        chord = TOOL / math.sqrt(2)
        # Halfway along the chord the rim lies this far from the side.
        sagitta = TOOL / 2 - math.sqrt((TOOL / 2) ** 2 - (chord / 2) ** 2)
        for (x, y), back, on in self.corners:
            self.assertLess(read.distance(Point(x, y)), on_chord, (x, y))
            for dx, dy in (back, on):
                side = Point(x + dx * chord / 2, y + dy * chord / 2)
                self.assertGreater(read.distance(side), sagitta / 2, (x, y))

    def sheets(self):
        return [LineString(line) for line in gdal_lines(self.relieved, "SHEET")]

    def test_gdal(self):
        self.assert_reads_the_reliefs(gdal_lines(self.relieved, "CUT"), 1e-4, math.radians(1))

    def test_dxflib(self):
        self.assert_reads_the_reliefs(dxflib_lines(self.relieved, "CUT"), 1e-4)

    def test_librecad(self):
        sheets = self.sheets()
        bounds = union(sheets).bounds
        lines, unit = librecad_lines(self.relieved, bounds)
        self.assert_reads_the_reliefs(lines, 2 * unit + 0.01, also=sheets)

    def test_dxf2gcode(self):
        """Its tool path runs along the outlines and through the reliefs,
        and each of its arcs is a relief of the file, cut one way or the
        other (it turns every contour clockwise): the same centre, the same
        ends and the same sweep, each relief once."""
        lines, arcs = dxf2gcode_moves(self.relieved, "CUT")
        self.assert_reads_the_reliefs(lines, 1e-4, math.radians(1))
        reliefs = []
        for corners, bulges in contours_of_dxf(self.relieved):
            for i, bulge in enumerate(bulges):
                if bulge:
                    a, b = corners[i], corners[(i + 1) % len(corners)]
                    reliefs.append((a, b, arc_centre(a, b, bulge), 4 * math.atan(bulge)))
        self.assertEqual(len(arcs), len(reliefs))
        for a, b, centre, sweep in reliefs:
            found = [arc for arc in arcs
                     if math.dist(arc[2], centre) < 1e-5 and
                     ((math.dist(arc[0], a) < 1e-5 and math.dist(arc[1], b) < 1e-5 and
                       abs(arc[3] - sweep) < 1e-4) or
                      (math.dist(arc[0], b) < 1e-5 and math.dist(arc[1], a) < 1e-5 and
                       abs(arc[3] + sweep) < 1e-4))]
            self.assertEqual(len(found), 1, (a, b))


if __name__ == "__main__":
    unittest.main()
