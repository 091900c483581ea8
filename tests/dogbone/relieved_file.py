"""The parts of a written DXF or SVG as exact regions, arcs and all, for the
tests of the reliefs. Reads the files alone and shares nothing with the
exporter: bulges and SVG arcs are turned into points here, from their
definitions, finely enough that what is left is far below the reliefs."""
import math
import re
from xml.etree import ElementTree

import ezdxf
from shapely.geometry import Polygon
from shapely.ops import unary_union

STEP = math.radians(0.5)  # the angle between the points an arc is flattened to


def arc_centre(a, b, bulge):
    """The centre of the arc from a to b of the bulge: on the chord's
    perpendicular bisector, to the left of a counter-clockwise arc of less
    than a half turn."""
    (ax, ay), (bx, by) = a, b
    k = (1 - bulge * bulge) / (4 * bulge)
    return (ax + bx) / 2 - k * (by - ay), (ay + by) / 2 + k * (bx - ax)


def arc_points(a, b, bulge):
    """The points after a on the arc from a to b of the bulge (b included)."""
    (ax, ay), (bx, by) = a, b
    sweep = 4 * math.atan(bulge)  # signed, counter-clockwise positive
    chord = math.hypot(bx - ax, by - ay)
    radius = chord / (2 * abs(math.sin(sweep / 2)))
    cx, cy = arc_centre(a, b, bulge)
    start = math.atan2(ay - cy, ax - cx)
    steps = max(2, int(abs(sweep) / STEP) + 1)
    points = [(cx + radius * math.cos(start + sweep * i / steps),
               cy + radius * math.sin(start + sweep * i / steps)) for i in range(1, steps)]
    return points + [b]


def flattened(corners, bulges):
    """The closed path's points, each arc flattened."""
    points = []
    n = len(corners)
    for i in range(n):
        points.append(corners[i])
        if bulges[i]:
            points.extend(arc_points(corners[i], corners[(i + 1) % n], bulges[i])[:-1])
    return points


def twice_signed_area(points):
    return sum(points[i - 1][0] * points[i][1] - points[i][0] * points[i - 1][1]
               for i in range(len(points)))


def contours_of_dxf(path):
    """The closed polylines of layer CUT, in the file's order: each its
    corners and bulges."""
    doc = ezdxf.readfile(str(path))
    contours = []
    for e in doc.modelspace():
        if e.dxftype() != "POLYLINE" or e.dxf.layer != "CUT":
            continue
        assert e.is_closed, "an open polyline"
        vertices = list(e.vertices)
        contours.append(([(v.dxf.location[0], v.dxf.location[1]) for v in vertices],
                         [v.dxf.bulge for v in vertices]))
    return contours


def parts_of(contours):
    """Each part's region: its holes come before its outline (clockwise,
    then counter-clockwise), as the files write them."""
    parts, holes = [], []
    for corners, bulges in contours:
        points = flattened(corners, bulges)
        if twice_signed_area(points) < 0:
            holes.append(points)
            continue
        parts.append(Polygon(points, holes))
        holes = []
    assert not holes, "holes after the last outline"
    return parts


def parts_of_dxf(path):
    return parts_of(contours_of_dxf(path))


SVG = "{http://www.w3.org/2000/svg}"
NUMBER = r"-?\d+(?:\.\d+)?(?:e-?\d+)?"


def svg_arc_points(a, b, rx, large, sweep):
    """The SVG arc's points after a (b included), a circle of radius rx:
    its centre found by SVG's own rules for arcs, the radius scaled up
    where it cannot reach."""
    (ax, ay), (bx, by) = a, b
    mx, my = (ax - bx) / 2, (ay - by) / 2
    r = max(rx, math.hypot(mx, my))
    factor = math.sqrt(max(0.0, (r * r - mx * mx - my * my) / (mx * mx + my * my)))
    if large == sweep:
        factor = -factor
    cx = factor * my + (ax + bx) / 2
    cy = factor * -mx + (ay + by) / 2
    start = math.atan2(ay - cy, ax - cx)
    turn = (math.atan2(by - cy, bx - cx) - start) % (2 * math.pi)
    if not sweep:
        turn -= 2 * math.pi
    steps = max(2, int(abs(turn) / STEP) + 1)
    return [(cx + r * math.cos(start + turn * i / steps),
             cy + r * math.sin(start + turn * i / steps)) for i in range(1, steps)] + [b]


def parts_of_svg(text):
    """The paths of the panels group: each subpath one contour."""
    root = ElementTree.fromstring(text)
    group = root.find(f".//{SVG}g[@id='panels']")
    contours = []
    for path in group.findall(f"{SVG}path"):
        for subpath in re.findall(r"M[^M]*", path.get("d")):
            points = []
            for command in re.finditer(rf"([MLA])((?:\s*{NUMBER}[ ,]?)+)|Z", subpath):
                if command.group(0) == "Z":
                    break
                numbers = [float(v) for v in re.findall(NUMBER, command.group(2))]
                if command.group(1) == "A":
                    rx, _, _, large, sweep, x, y = numbers
                    points.extend(svg_arc_points(points[-1], (x, y), rx, large, sweep))
                else:
                    points.append((numbers[0], numbers[1]))
            if points[-1] == points[0]:
                points.pop()  # an arc back to the start, before Z
            contours.append((points, [0] * len(points)))
    return parts_of(contours)


def right_turns(points):
    """The corners where the path turns right: with the material on its
    left, the corners a round tool cannot reach. Each with the unit
    directions back along the side it came by and on along the next."""
    n = len(points)
    corners = []
    for i in range(n):
        (ax, ay), (bx, by), (cx, cy) = points[i - 1], points[i], points[(i + 1) % n]
        if (bx - ax) * (cy - by) - (by - ay) * (cx - bx) < 0:
            back, on = math.hypot(ax - bx, ay - by), math.hypot(cx - bx, cy - by)
            corners.append(((bx, by), ((ax - bx) / back, (ay - by) / back),
                            ((cx - bx) / on, (cy - by) / on)))
    return corners


def needed_corners(path, sides=False):
    """The corners of the straight (unrelieved) file that need a relief,
    with the directions of their sides when asked."""
    corners = []
    for points, _ in contours_of_dxf(path):
        corners.extend(right_turns(points))
    return corners if sides else [c for c, _, _ in corners]


def union(regions):
    return unary_union(regions)
