#!/usr/bin/python3
"""Stands the parts of a written DXF in the box, where its JSON report places
them, and checks that they fill the box's walls exactly once.

Reads the closed polylines on layer CUT (ezdxf). Each counter-clockwise one is
a part's outline, and the clockwise ones inside it are its holes; the parts
come in the order of the report's "parts", and each one's "placement" sends
the point (u, v) as drawn in the file, at depth w in [0, T] across the
material, to origin + u x + v y + w z in the box. Each contour is first
brought back from the kerf: every edge moves K/2 towards the material on its
left, so outlines shrink and holes grow, and must still be one clean path.

The intended solid comes from the box's numbers alone: the outside
[0, W] x [0, H] x [0, D] less the inside, one thickness in from every face
(through the top when it is open), and the slab of each divider (see
divider_slabs). A lid makes the box open and one thickness lower, and adds
its own: flat, the plate [0, W] x [H - T, H] x [0, D] and under it a rim R
high whose outer faces stand P/2 inside the walls; a cap, R high and open
below, whose inside is the box's outside and P/2 all round. On a grid of
the distinct coordinates, every cell of the solid must be held by exactly
one part, and every other cell by none. With a clearance the joints have
play, so the parts cannot fill the solid: then every cell of the solid is
held by one part at most, and every other cell by none.

    check_solid.py FILE REPORT --width W --height H --depth D --thickness T
                   [--kerf K] [--open-top] [--inside] [--dividers-x N] [--dividers-z N]
                   [--compartments-x A,B,...] [--compartments-z A,B,...]
                   [--divider-height H] [--lid flat|cap --lid-height R --lid-play P]
                   [--clearance C]

exits 0 when the parts fill the solid, 1 with the faults found otherwise.
"""
import argparse
import json
import sys

import numpy as np

from written_box import (TOLERANCE, add_box_arguments, clean_path_faults, outside_box,
                         read_parts, say, twice_signed_area)

AXES = "xyz"
MOST_CELLS = 50_000_000  # a grid larger than this is beyond the test's sizes


class Fault(Exception):
    pass


def back_from_kerf(points, kerf):
    """Each edge moved kerf / 2 to its left, towards the material; the
    corners where neighbouring edges meet again."""
    half = kerf / 2
    lines = []  # per edge: (0, x) for an edge along y, (1, y) for one along x
    n = len(points)
    for i in range(n):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
        if abs(ax - bx) <= TOLERANCE:
            lines.append((0, ax - half if by > ay else ax + half))
        elif abs(ay - by) <= TOLERANCE:
            lines.append((1, ay + half if bx > ax else ay - half))
        else:
            raise Fault(f"has a slanted edge from ({ax:g}, {ay:g}) to ({bx:g}, {by:g})")
    corners = []
    for i in range(n):
        (k0, v0), (k1, v1) = lines[i - 1], lines[i]
        if k0 == k1:
            raise Fault(f"has two edges in a row along one axis at ({points[i][0]:g}, "
                        f"{points[i][1]:g})")
        corners.append((v0, v1) if k0 == 0 else (v1, v0))
    # An edge that shrinks to nothing or turns round took more than the
    # kerf's width: the cut burns that piece away.
    for i in range(n):
        along = 1 - lines[i][0]
        drawn = points[(i + 1) % n][along] - points[i][along]
        left = corners[(i + 1) % n][along] - corners[i][along]
        if left * drawn <= 0 or abs(left) <= TOLERANCE:
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            raise Fault(f"turns inside out, brought back from the kerf, at its edge from "
                        f"({ax:g}, {ay:g}) to ({bx:g}, {by:g}): narrower than the kerf")
    return corners


def encloses(points, x, y):
    """Ray casting to the right, for a point on no edge."""
    hit = False
    for i in range(len(points)):
        (ax, ay), (bx, by) = points[i - 1], points[i]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def group_parts(polylines):
    """Each outline with the holes inside it, the outlines in file order. A
    hole belongs to the smallest outline around it, so a part cut from
    another's hole keeps its own."""
    outlines, holes = [], []
    for index, (closed, points) in enumerate(polylines):
        if not closed:
            raise Fault(f"polyline {index + 1} on layer CUT is not closed")
        (outlines if twice_signed_area(points) > 0 else holes).append(points)
    parts = [[outline] for outline in outlines]
    for hole in holes:
        around = [p for p in parts if encloses(p[0], *hole[0])]
        if not around:
            raise Fault(f"the hole at ({hole[0][0]:g}, {hole[0][1]:g}) lies in no outline")
        min(around, key=lambda p: twice_signed_area(p[0])).append(hole)
    return parts


def frame(placement, name):
    """The box axes of u, v and w, and the placement as vectors."""
    origin = np.array(placement["origin"], dtype=float)
    vectors = [np.array(placement[k], dtype=float) for k in "xyz"]
    axes = []
    for v in vectors:
        k = int(np.argmax(np.abs(v)))
        if v.shape != (3,) or abs(abs(v[k]) - 1) > 1e-9 or np.abs(np.delete(v, k)).max() > 1e-9:
            raise Fault(f"the {name}'s placement has {list(v)}, not a unit vector along an axis")
        axes.append(k)
    if len(set(axes)) != 3:
        raise Fault(f"the {name}'s placement has two vectors along one axis")
    return origin, vectors, axes


class Grid:
    """The distinct coordinates along one axis, merged where closer than the
    tolerance; the cells lie between neighbouring lines."""

    def __init__(self, values):
        self.values = np.unique(np.asarray(values, dtype=float))
        starts = np.concatenate(([True], np.diff(self.values) > TOLERANCE))
        self.index = np.cumsum(starts) - 1
        ends = np.concatenate((starts[1:], [True]))
        self.lines = (self.values[starts] + self.values[ends]) / 2
        self.centres = (self.lines[:-1] + self.lines[1:]) / 2

    def line(self, value):
        return int(self.index[np.searchsorted(self.values, value)])

    def span(self, axis, lo, hi):
        return f"{AXES[axis]} {self.lines[lo]:g} to {self.lines[hi]:g}"


class StoodPart:
    """A part brought back from the kerf and stood in the box: its contours
    in box coordinates of its plane (axes a and b) and its depth along c."""

    def __init__(self, name, contours, placement, thickness, kerf):
        self.name = name
        origin, vectors, (self.a, self.b, self.c) = frame(placement, name)
        self.contours = []
        for k, points in enumerate(contours):
            what = f"the {name}'s outline" if k == 0 else f"hole {k} of the {name}"
            drawn = points if k == 0 else points[::-1]
            faults = clean_path_faults(drawn)
            if faults:
                raise Fault(f"{what} is not a clean path: {faults[0]}")
            try:
                nominal = back_from_kerf(points, kerf)
            except Fault as fault:
                raise Fault(f"{what} {fault}") from None
            faults = clean_path_faults(nominal if k == 0 else nominal[::-1])
            if faults:
                raise Fault(f"{what}, brought back from the kerf, is not a clean path: "
                            f"{faults[0]}")
            stood = [origin + u * vectors[0] + v * vectors[1] for u, v in nominal]
            self.contours.append([(p[self.a], p[self.b]) for p in stood])
        self.depth = sorted([origin[self.c], origin[self.c] + thickness * vectors[2][self.c]])

    def values(self, axis):
        if axis == self.c:
            return self.depth
        return [p[0 if axis == self.a else 1] for c in self.contours for p in c]

    def section(self, grids):
        """The cells of its plane it holds: inside the outline and in no hole."""
        ga, gb = grids[self.a], grids[self.b]
        inside = [self.enclosed(c, ga, gb) for c in self.contours]
        holes = np.zeros_like(inside[0], dtype=np.int32)
        for k, hole in enumerate(inside[1:], 1):
            if (hole & ~inside[0]).any():
                raise Fault(f"hole {k} of the {self.name} reaches outside its outline")
            holes += hole
        if (holes > 1).any():
            raise Fault(f"holes of the {self.name} overlap")
        return inside[0] & (holes == 0)

    @staticmethod
    def enclosed(contour, ga, gb):
        """Per cell of the plane, whether its centre lies inside the contour:
        the parity of the contour's edges along b on its side of higher a."""
        flips = np.zeros((len(ga.lines), len(gb.centres)), dtype=np.int32)
        n = len(contour)
        for i in range(n):
            (a0, b0), (a1, b1) = contour[i], contour[(i + 1) % n]
            la, l0, l1 = ga.line(a0), gb.line(b0), gb.line(b1)
            if ga.line(a1) == la and l0 != l1:
                flips[la, min(l0, l1):max(l0, l1)] += 1
        beyond = np.cumsum(flips[::-1], axis=0)[::-1]  # edges at this line or higher
        return beyond[1:] % 2 == 1


class Lid:
    """A lid on the box: "flat" or "cap", its height R and its play P."""

    def __init__(self, style, height, play):
        self.style, self.height, self.play = style, height, play

    def blocks(self, width, height, depth, thickness):
        """Its solid as (outer, cavity) pairs of boxes (lo, hi), the box
        height H the one with the lid on; a cavity may be None."""
        t, half, r = thickness, self.play / 2, self.height
        if self.style == "cap":
            out = t + half
            return [((-out, height - r, -out), (width + out, height, depth + out)),
                    ((-half, height - r, -half), (width + half, height - t, depth + half))]
        inner = t + half
        return [((0, height - t, 0), (width, height, depth)), None,
                ((inner, height - t - r, inner), (width - inner, height - t, depth - inner)),
                ((inner + t, height - t - r, inner + t),
                 (width - inner - t, height - t, depth - inner - t))]

    def values(self, width, height, depth, thickness, axis):
        return [corner[axis] for pair in self.blocks(width, height, depth, thickness)
                if pair for corner in pair]


def inside(x, y, z, lo, hi):
    return ((x > lo[0]) & (x < hi[0]) & (y > lo[1]) & (y < hi[1]) & (z > lo[2]) &
            (z < hi[2]))


def divider_slabs(width, height, depth, thickness, open_top, dividers_x=0, dividers_z=0,
                  compartments_x=None, compartments_z=None, divider_height=None, lid=None):
    """The blocks the dividers fill, (low corner, high corner), from the box's
    outside numbers alone: divider k of n across the width stands at
    x = t + k c + (k - 1) t, c = (W - 2t - n t) / (n + 1), or after the
    compartments given, from z = t to D - t and from y = t up to the top's
    inner face (the walls' top edge when open; under a lid, whose walls are
    one thickness lower, that edge, or a flat lid's rim's foot), or t + the
    height given; the same across the depth."""
    t = thickness

    def faces(count, compartments, size):
        if compartments:
            return [t + sum(compartments[:k]) + (k - 1) * t for k in range(1, len(compartments))]
        c = (size - 2 * t - count * t) / (count + 1)
        return [t + k * c + (k - 1) * t for k in range(1, count + 1)]

    top = height if open_top else height - t
    if lid:
        top = height - t - (lid.height if lid.style == "flat" else 0)
    if divider_height is not None:
        top = min(top, t + divider_height)
    return ([((x, t, t), (x + t, top, depth - t)) for x in faces(dividers_x, compartments_x, width)] +
            [((t, t, z), (width - t, top, z + t)) for z in faces(dividers_z, compartments_z, depth)])


def intended_solid(grids, width, height, depth, thickness, open_top, slabs=(), lid=None):
    """Per cell, whether the box's walls, one of the slabs or the lid hold
    it. Under a lid the box is open and one thickness lower."""
    x, y, z = np.meshgrid(*(g.centres for g in grids), indexing="ij", sparse=True)
    walls = height - thickness if lid else height
    outer = inside(x, y, z, (0, 0, 0), (width, walls, depth))
    top = walls if open_top or lid else walls - thickness
    cavity = inside(x, y, z, (thickness,) * 3, (width - thickness, top, depth - thickness))
    solid = outer & ~cavity
    for lo, hi in slabs:
        solid = solid | inside(x, y, z, lo, hi)
    if lid:
        pieces = lid.blocks(width, height, depth, thickness)
        for outer_box, cavity_box in zip(pieces[::2], pieces[1::2]):
            piece = inside(x, y, z, *outer_box)
            if cavity_box:
                piece &= ~inside(x, y, z, *cavity_box)
            solid = solid | piece
    return solid


def matched_parts(polylines, report):
    """The report's parts, each with its contours from the file: the n-th
    outline is the n-th part, and must lie where the report says."""
    grouped = group_parts(polylines)
    parts = report["parts"]
    if len(grouped) != len(parts):
        raise Fault(f"{len(grouped)} outlines on layer CUT, the report lists {len(parts)} parts")
    sheets = report.get("sheets", [])
    for contours, part in zip(grouped, parts):
        if "x" in part and sheets:
            sheet = sheets[part["sheet"]]
            want = (sheet["x"] + part["x"], sheet["y"] + part["y"], part["width"], part["height"])
            xs, ys = [p[0] for p in contours[0]], [p[1] for p in contours[0]]
            got = (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))
            if max(abs(g - w) for g, w in zip(got, want)) > TOLERANCE:
                raise Fault(f"the outline drawn at ({got[0]:g}, {got[1]:g}) is not where the "
                            f"report puts the {part['name']}")
        if "placement" not in part:
            raise Fault(f"the report gives the {part['name']} no placement")
    return [(part["name"], contours, part["placement"]) for contours, part in zip(grouped, parts)]


def check_parts(parts, width, height, depth, thickness, kerf=0.0, open_top=False, slabs=(),
                lid=None, at_most_once=False):
    """parts: (name, contours as drawn, placement). The faults that keep them
    from filling the box's walls, the slabs (of divider_slabs) and the lid's
    exactly once, or with at_most_once from holding them at most once with
    nothing outside; none when they do."""
    try:
        stood = [StoodPart(name, contours, placement, thickness, kerf)
                 for name, contours, placement in parts]
        box_values = [[0, thickness, size - thickness, size] +
                      [corner[k] for slab in slabs for corner in slab] +
                      (lid.values(width, height, depth, thickness, k) if lid else [])
                      for k, size in enumerate((width, height, depth))]
        grids = [Grid(box_values[k] + [v for p in stood for v in p.values(k)]) for k in range(3)]
        shape = tuple(len(g.centres) for g in grids)
        if np.prod(shape) > MOST_CELLS:
            raise Fault(f"a grid of {shape} cells is too large to check")
        count = np.zeros(shape, dtype=np.int16)
        held = []
        for p in stood:
            section = p.section(grids)
            c0, c1 = grids[p.c].line(p.depth[0]), grids[p.c].line(p.depth[1])
            np.transpose(count, (p.a, p.b, p.c))[:, :, c0:c1] += section[:, :, None]
            held.append((section, c0, c1))
    except Fault as fault:
        return [str(fault)]
    solid = intended_solid(grids, width, height, depth, thickness, open_top, slabs, lid)

    def holders(cell):
        return [p.name for p, (section, c0, c1) in zip(stood, held)
                if c0 <= cell[p.c] < c1 and section[cell[p.a], cell[p.b]]]

    faults = []
    kinds = [("doubled", count > 1), ("missing", solid & (count == 0)),
             ("outside the box", ~solid & (count > 0))]
    for kind, cells in kinds[::2] if at_most_once else kinds:
        found = np.argwhere(cells)
        if len(found):
            cell = found[0]
            where = ", ".join(grids[k].span(k, cell[k], cell[k] + 1) for k in range(3))
            names = " and ".join(holders(cell)) or "no part"
            more = f" (and {len(found) - 1} more cells)" if len(found) > 1 else ""
            faults.append(f"{kind}: {names} at {where}{more}")
    return faults


def check_file(path, report_path, width, height, depth, thickness, kerf=0.0, open_top=False,
               slabs=(), lid=None, at_most_once=False):
    with open(report_path) as f:
        report = json.load(f)
    try:
        parts = matched_parts(read_parts(path), report)
    except Fault as fault:
        return [str(fault)]
    return check_parts(parts, width, height, depth, thickness, kerf, open_top, slabs, lid,
                       at_most_once)


def lengths(text):
    return [float(n) for n in text.split(",")]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("file")
    parser.add_argument("report", help="the JSON report of the export (--report-format json)")
    add_box_arguments(parser)
    parser.add_argument("--dividers-x", type=int, default=0)
    parser.add_argument("--dividers-z", type=int, default=0)
    parser.add_argument("--compartments-x", type=lengths)
    parser.add_argument("--compartments-z", type=lengths)
    parser.add_argument("--divider-height", type=float)
    parser.add_argument("--lid", choices=("flat", "cap"))
    parser.add_argument("--lid-height", type=float, help="default three thicknesses")
    parser.add_argument("--lid-play", type=float, default=0.0)
    parser.add_argument("--clearance", type=float, default=0.0)
    args = parser.parse_args(argv)
    lid = None
    if args.lid:
        lid = Lid(args.lid, args.lid_height or 3 * args.thickness, args.lid_play)
        # Under a lid the walls are open whatever is given, and measured
        # inside the lid's plate adds a thickness as a top would.
        args.open_top = False
    box = outside_box(args)
    w, h, d, t, _, open_top = box
    slabs = divider_slabs(w, h, d, t, open_top, args.dividers_x, args.dividers_z,
                          args.compartments_x, args.compartments_z, args.divider_height, lid)
    at_most_once = args.clearance > 0
    held = ["the box's walls"] + (["its dividers' slabs"] if slabs else []) + \
        (["its lid"] if lid else [])
    what = ", ".join(held[:-1]) + " and " + held[-1] if len(held) > 1 else held[0]
    return say(args.file, check_file(args.file, args.report, *box, slabs, lid, at_most_once),
               f"the parts hold {what} at most once" if at_most_once else
               f"the parts fill {what} exactly once")


if __name__ == "__main__":
    sys.exit(main())
