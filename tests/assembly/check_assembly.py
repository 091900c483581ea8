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

import ezdxf

TOLERANCE = 1e-4  # the file holds five decimals


class Fault(Exception):
    pass


def read_parts(path):
    doc = ezdxf.readfile(str(path))
    parts = []
    for entity in doc.modelspace():
        if entity.dxftype() not in ("POLYLINE", "LWPOLYLINE") or entity.dxf.layer != "CUT":
            continue
        if entity.dxftype() == "POLYLINE":
            points = [(v.dxf.location[0], v.dxf.location[1]) for v in entity.vertices]
        else:
            points = [(p[0], p[1]) for p in entity.get_points()]
        parts.append((entity.is_closed, points))
    return parts


def near(a, b):
    return abs(a - b) <= TOLERANCE


def clean_path_faults(points):
    """What keeps the polyline from being one clean counter-clockwise path."""
    n = len(points)
    if n < 4:
        return ["fewer than 4 corners"]
    faults = []
    for i in range(n):
        (ax, ay), (bx, by), (cx, cy) = points[i - 1], points[i], points[(i + 1) % n]
        if near(ax, bx) and near(ay, by):
            faults.append(f"a repeated corner at ({bx}, {by})")
        cross = (bx - ax) * (cy - by) - (by - ay) * (cx - bx)
        if abs(cross) <= TOLERANCE * (abs(bx - ax) + abs(by - ay) + abs(cx - bx) + abs(cy - by)):
            faults.append(f"a straight or doubled-back corner at ({bx}, {by})")
    area = sum(points[i - 1][0] * points[i][1] - points[i][0] * points[i - 1][1]
               for i in range(n))
    if area <= 0:
        faults.append("runs clockwise")
    for i, j in nearby_pairs(points):
        if j == i + 1 or (i == 0 and j == n - 1):
            continue
        if segments_meet(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]):
            faults.append(f"crosses or touches itself near ({points[i][0]}, {points[i][1]})")
            break
    return faults


def nearby_pairs(points):
    """The pairs of segments (i < j) that share a square of a grid laid over
    the outline, about one square per segment; others cannot meet."""
    n = len(points)
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    size = max(max(xs) - min(xs), max(ys) - min(ys), TOLERANCE) / max(1.0, n ** 0.5)
    squares = {}
    for i in range(n):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
        for gx in range(int((min(ax, bx) - TOLERANCE) // size), int((max(ax, bx) + TOLERANCE) // size) + 1):
            for gy in range(int((min(ay, by) - TOLERANCE) // size),
                            int((max(ay, by) + TOLERANCE) // size) + 1):
                squares.setdefault((gx, gy), []).append(i)
    pairs = set()
    for members in squares.values():
        pairs.update(itertools.combinations(members, 2))
    return sorted(pairs)


def segments_meet(p, q, r, s):
    """Axis-parallel segments that share a point (within the tolerance)."""
    def box(a, b):
        return (min(a[0], b[0]) - TOLERANCE, max(a[0], b[0]) + TOLERANCE,
                min(a[1], b[1]) - TOLERANCE, max(a[1], b[1]) + TOLERANCE)
    x0, x1, y0, y1 = box(p, q)
    u0, u1, v0, v1 = box(r, s)
    return x0 <= u1 and u0 <= x1 and y0 <= v1 and v0 <= y1


def without_kerf(points, kerf):
    """Each edge moved half the kerf inward; the corners where they meet again."""
    n = len(points)
    lines = []  # per edge: ("x", value) for a vertical edge, ("y", value) for a horizontal one
    area = sum(points[i - 1][0] * points[i][1] - points[i][0] * points[i - 1][1]
               for i in range(n))
    inward = kerf / 2 if area > 0 else -kerf / 2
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
    for name in ("width", "height", "depth", "thickness"):
        parser.add_argument(f"--{name}", type=float, required=True)
    parser.add_argument("--kerf", type=float, default=0.0)
    parser.add_argument("--open-top", action="store_true")
    parser.add_argument("--inside", action="store_true",
                        help="the dimensions are the inside; the outside adds two thicknesses, "
                             "or one upward when the top is open")
    args = parser.parse_args(argv)
    grow = 2 * args.thickness if args.inside else 0
    grow_up = args.thickness if args.inside and args.open_top else grow
    faults = check_file(args.file, args.width + grow, args.height + grow_up, args.depth + grow,
                        args.thickness, args.kerf, args.open_top)
    for fault in faults:
        print(f"{args.file}: {fault}", file=sys.stderr)
    if not faults:
        print(f"{args.file}: the parts make the box")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
