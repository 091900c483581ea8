"""What both independent assembly checks share: the closed polylines on layer
CUT of a written DXF, whether each is one clean path, and the box they are
told of on the command line. Shares nothing with the exporter."""
import itertools
import sys

import ezdxf

TOLERANCE = 1e-4  # the file holds five decimals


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


def twice_signed_area(points):
    """Positive when the path runs counter-clockwise."""
    return sum(points[i - 1][0] * points[i][1] - points[i][0] * points[i - 1][1]
               for i in range(len(points)))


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
    if twice_signed_area(points) <= 0:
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


def add_box_arguments(parser):
    """The box's numbers, as given to the exporter."""
    for name in ("width", "height", "depth", "thickness"):
        parser.add_argument(f"--{name}", type=float, required=True)
    parser.add_argument("--kerf", type=float, default=0.0)
    parser.add_argument("--open-top", action="store_true")
    parser.add_argument("--inside", action="store_true",
                        help="the dimensions are the inside; the outside adds two thicknesses, "
                             "or one upward when the top is open")


def outside_box(args):
    """Width, height, depth (outside), thickness, kerf and open top."""
    grow = 2 * args.thickness if args.inside else 0
    grow_up = args.thickness if args.inside and args.open_top else grow
    return (args.width + grow, args.height + grow_up, args.depth + grow, args.thickness, args.kerf,
            args.open_top)


def say(path, faults, passed):
    """Each fault on stderr, or what passed on stdout; the exit status."""
    for fault in faults:
        print(f"{path}: {fault}", file=sys.stderr)
    if not faults:
        print(f"{path}: {passed}")
    return 1 if faults else 0
