#!/usr/bin/python3
"""Folds the parts of a written DXF into the box and checks that they mate.

Reads the closed polylines on layer CUT (ezdxf), takes half the kerf off
each, and looks for a way to lay every part on a face of the box (any turn,
either side up) so that the box's walls are filled exactly once: each part
within its face and holding the face's middle, each edge strip one thickness
deep either wholly material or wholly empty at every point, along each of the
12 edges exactly one of the two faces there at every point (the wall alone
where the top is open), and each corner cube held by exactly one face.

Knows nothing of how the parts were made: only the box's outside size, the
thickness and the kerf.

    check_assembly.py FILE --width W --height H --depth D --thickness T
                      [--kerf K] [--open-top] [--inside]

exits 0 when the box assembles, 1 with the faults found otherwise.
"""
import argparse
import bisect
import itertools
import sys

from written_box import (TOLERANCE, add_box_arguments, clean_path_faults, near, outside_box,
                         read_parts, say, twice_signed_area)


class Fault(Exception):
    pass


def without_kerf(points, kerf):
    """Each edge moved half the kerf inward; the corners where they meet again."""
    n = len(points)
    lines = []  # per edge: ("x", value) for a vertical edge, ("y", value) for a horizontal one
    inward = kerf / 2 if twice_signed_area(points) > 0 else -kerf / 2
    for i in range(n):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
        if near(ax, bx):
            # Going up, a counter-clockwise outline has its inside to the left.
            lines.append(("x", ax - inward if by > ay else ax + inward))
        elif near(ay, by):
            lines.append(("y", ay + inward if bx > ax else ay - inward))
        else:
            raise Fault(f"has a slanted edge from ({ax}, {ay}) to ({bx}, {by})")
    corners = []
    for i in range(n):
        before, after = lines[i - 1], lines[i]
        if before[0] == after[0]:
            raise Fault(f"has a straight corner at {points[i]}")
        x = before[1] if before[0] == "x" else after[1]
        y = before[1] if before[0] == "y" else after[1]
        corners.append((x, y))
    return corners


def orientations(points):
    """The part in each of its eight placements, lower-left corner at the origin."""
    for turns in range(4):
        for flip in (False, True):
            moved = []
            for x, y in points:
                for _ in range(turns):
                    x, y = -y, x
                moved.append((-x if flip else x, y))
            x0 = min(p[0] for p in moved)
            y0 = min(p[1] for p in moved)
            yield [(x - x0, y - y0) for x, y in moved]


def inside(points, x, y):
    """Ray casting; never asked at a corner's own coordinates."""
    hit = False
    n = len(points)
    for i in range(n):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def crossings(points, along, depth):
    """Where the line at depth (y = depth when along is 0, x = depth when 1)
    crosses the outline, in order along it: inside between odd and even."""
    found = []
    n = len(points)
    for i in range(n):
        a, b = points[i], points[(i + 1) % n]
        da, db = a[1 - along], b[1 - along]
        if (da > depth) != (db > depth):
            found.append(a[along] + (depth - da) * (b[along] - a[along]) / (db - da))
    return sorted(found)


def levels(values, low, high):
    """The breakpoints of the outline between low and high, in order."""
    found = sorted({low, high, *(v for v in values if low + TOLERANCE < v < high - TOLERANCE)})
    return [(a, b) for a, b in zip(found, found[1:]) if b - a > TOLERANCE]


class Face:
    """One face of the box: the plane where axis `normal` is 0 or its full size."""

    def __init__(self, normal, far, size, thickness):
        self.normal, self.far = normal, far
        self.axes = [a for a in range(3) if a != normal]  # the part's x and y
        self.size = [size[a] for a in self.axes]
        self.t = thickness

    def __repr__(self):
        return ("left right", "bottom top", "back front")[self.normal].split()[self.far]

    def read(self, points):
        """The part laid on this face: per side (axis, far) the intervals along
        the edge where its strip is material, and per corner whether it holds
        it. Raises Fault when the part does not fit the face cleanly."""
        a, b, t = self.size[0], self.size[1], self.t
        if not (near(max(p[0] for p in points), a) and near(max(p[1] for p in points), b)):
            raise Fault("is not the face's size")
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        # The middle, inside one thickness from every edge, is wholly material:
        # its centre is, and no edge runs through it.
        if not inside(points, a / 2, b / 2):
            raise Fault("does not hold the face's middle")
        for (px, py), (qx, qy) in zip(points, points[1:] + points[:1]):
            if (max(px, qx) > t + TOLERANCE and min(px, qx) < a - t - TOLERANCE and
                    max(py, qy) > t + TOLERANCE and min(py, qy) < b - t - TOLERANCE):
                raise Fault(f"has an edge through the face's middle at ({px:g}, {py:g})")
        sides, corners = {}, {}
        # The strips along x (bottom, top) and along y (left, right): at each
        # cell along the strip, every cell across its depth alike.
        for along in (0, 1):
            length, across = (a, b) if along == 0 else (b, a)
            cuts = levels([*(xs if along == 0 else ys), t, length - t], 0, length)
            depth_values = ys if along == 0 else xs
            for far in (False, True):
                band = (across - t, across) if far else (0, t)
                lines = [crossings(points, along, (d0 + d1) / 2)
                         for d0, d1 in levels(depth_values, *band)]
                states = []
                for s0, s1 in cuts:
                    s = (s0 + s1) / 2
                    cells = [bisect.bisect_left(line, s) % 2 == 1 for line in lines]
                    if len(set(cells)) != 1:
                        raise Fault(f"has a strip that is only partly material near {s0}")
                    states.append((s0, s1, cells[0]))
                neighbour = (self.axes[1 - along], far)
                sides[neighbour] = [(s0, s1) for s0, s1, m in states
                                    if m and s0 >= t - TOLERANCE and s1 <= length - t + TOLERANCE]
                for end in (False, True):
                    span = (length - t, length) if end else (0, t)
                    held = {m for s0, s1, m in states if s0 >= span[0] - TOLERANCE
                            and s1 <= span[1] + TOLERANCE}
                    if len(held) != 1:
                        raise Fault("has a corner square that is only partly material")
                    corner = {self.normal: self.far, self.axes[along]: end,
                              self.axes[1 - along]: far}
                    corners[(corner[0], corner[1], corner[2])] = held.pop()
        return sides, corners


def held_at(intervals, s):
    return any(s0 < s < s1 for s0, s1 in intervals)


def mating_fault(box, t, face, reading, other, other_reading):
    """Along the edge the two faces share: exactly one holds each point."""
    axis = 3 - face.normal - other.normal
    mine = reading[0][(other.normal, other.far)]
    theirs = other_reading[0][(face.normal, face.far)] if other_reading else []
    cuts = sorted({t, box[axis] - t, *itertools.chain(*mine, *theirs)})
    for s0, s1 in zip(cuts, cuts[1:]):
        if s1 - s0 <= TOLERANCE:
            continue
        s = (s0 + s1) / 2
        holders = held_at(mine, s) + held_at(theirs, s)
        if holders != 1:
            what = "both hold" if holders else "neither holds"
            return f"along the edge of {face} and {other}, {what} {s0:g} to {s1:g}"
    return None


def check_parts(parts, width, height, depth, thickness, kerf=0.0, open_top=False):
    """The faults that keep the parts from making the box; none when it assembles."""
    box = (width, height, depth)
    faces = [Face(n, far, box, thickness) for n in (2, 0, 1) for far in (True, False)
             if not (open_top and n == 1 and far)]
    faults = []
    if len(parts) != len(faces):
        return [f"{len(parts)} parts on layer CUT, the box has {len(faces)} faces"]
    shapes = []
    for index, (closed, points) in enumerate(parts):
        problems = ([] if closed else ["is not closed"]) + clean_path_faults(points)
        faults += [f"part {index + 1} {p}" for p in problems]
        try:
            shapes.append(without_kerf(points, kerf))
        except Fault as fault:
            faults.append(f"part {index + 1} {fault}")
    if faults:
        return faults

    # Every distinct reading of every part on every face it could lie on.
    readings = {}
    last = "no part fits any face"
    for index, shape in enumerate(shapes):
        for face_index, face in enumerate(faces):
            seen = set()
            for placed in orientations(shape):
                try:
                    reading = face.read(placed)
                except Fault as fault:
                    last = f"part {index + 1} on the {face} {fault}"
                    continue
                key = repr((sorted((k, [(round(a, 3), round(b, 3)) for a, b in v])
                                   for k, v in reading[0].items()), sorted(reading[1].items())))
                if key not in seen:
                    seen.add(key)
                    readings.setdefault((index, face_index), []).append(reading)
    deepest = [0, None]

    def fits(face_index, reading, chosen):
        for other_index, other_reading in chosen.items():
            face, other = faces[face_index], faces[other_index]
            if face.normal == other.normal:
                continue
            fault = mating_fault(box, thickness, face, reading, other, other_reading)
            if fault:
                return fault
        return None

    def search(face_index, used, chosen):
        if face_index == len(faces):
            return True
        face = faces[face_index]
        for index in range(len(shapes)):
            if index in used:
                continue
            for reading in readings.get((index, face_index), []):
                fault = fits(face_index, reading, chosen)
                if fault is None:
                    # A wall beside the open top holds its whole top strip.
                    if open_top and face.normal != 1:
                        fault = mating_fault(box, thickness, face, reading, Face(1, True, box,
                                             thickness), None)
                if fault is None:
                    fault = corner_fault(face_index, reading, chosen)
                if fault:
                    if face_index >= deepest[0]:
                        deepest[:] = [face_index, f"part {index + 1} on the {face}: {fault}"]
                    continue
                chosen[face_index] = reading
                if search(face_index + 1, used | {index}, chosen):
                    return True
                del chosen[face_index]
        return False

    def corner_fault(face_index, reading, chosen):
        final = len(chosen) == len(faces) - 1
        for corner in itertools.product((False, True), repeat=3):
            holders = sum(r[1].get(corner, False) for r in [*chosen.values(), reading])
            if holders > 1 or (final and holders != 1):
                return f"the corner at {tuple(b and box[a] or 0 for a, b in enumerate(corner))}" \
                       f" is held by {holders} faces"
        return None

    if search(0, frozenset(), {}):
        return []
    return [deepest[1] or last]


def check_file(path, width, height, depth, thickness, kerf=0.0, open_top=False):
    return check_parts(read_parts(path), width, height, depth, thickness, kerf, open_top)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("file")
    add_box_arguments(parser)
    args = parser.parse_args(argv)
    return say(args.file, check_file(args.file, *outside_box(args)), "the parts make the box")


if __name__ == "__main__":
    sys.exit(main())
