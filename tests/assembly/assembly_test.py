"""The real jointara-export writes jointed boxes, and the independent checker
folds each file into its box: a table of boxes that must assemble, and
spoiled files that must not."""
import subprocess
import sys
import unittest

import check_assembly
from export_case import ExportCase

# Arguments for the exporter, and the box the checker is told of: outside
# width, height, depth, thickness, kerf, open top.
BOXES = [
    ("the start box", [], (5, 10, 4, 0.25, 0, False)),
    ("odd sizes with a kerf", ["--width", "5.3", "--height", "9.7", "--depth", "4.1",
                               "--kerf", "0.01"], (5.3, 9.7, 4.1, 0.25, 0.01, False)),
    ("even sizes, thick", ["--width", "6", "--height", "8", "--depth", "4", "--thickness", "0.5"],
     (6, 8, 4, 0.5, 0, False)),
    ("inside", ["--inside", "--kerf", "0.005"], (5.5, 10.5, 4.5, 0.25, 0.005, False)),
    ("open top", ["--open-top", "--kerf", "0.02"], (5, 10, 4, 0.25, 0.02, True)),
    # Measured inside, an open box runs from the bottom's inner face to the walls' top edge.
    ("open top, inside, no kerf", ["--open-top", "--inside", "--width", "3", "--depth", "3"],
     (3.5, 10.25, 3.5, 0.25, 0, True)),
    ("open top, inside, in mm", ["--units", "mm", "--open-top", "--inside", "--width", "100",
                                 "--height", "50", "--depth", "80", "--thickness", "3"],
     (106, 53, 86, 3, 0, True)),
    ("thickness close to the finger", ["--finger", "0.26", "--kerf", "0.2"],
     (5, 10, 4, 0.25, 0.2, False)),
    ("the narrowest gap a kerf may leave, 0.001",
     ["--width", "5.1", "--thickness", "0.2", "--finger", "0.1", "--kerf", "0.099"],
     (5.1, 10, 4, 0.2, 0.099, False)),
    ("a cube", ["--width", "3", "--height", "3", "--depth", "3", "--kerf", "0.01"],
     (3, 3, 3, 0.25, 0.01, False)),
    ("the smallest sizes", ["--inside", "--width", "0.25", "--height", "0.25", "--depth", "0.25",
                            "--thickness", "0.05", "--finger", "0.05"],
     (0.35, 0.35, 0.35, 0.05, 0, False)),
    ("the largest sizes", ["--width", "48", "--height", "48", "--depth", "48", "--thickness", "2",
                           "--kerf", "0.25"], (48, 48, 48, 2, 0.25, False)),
    ("the largest box of the thinnest material, 479 fingers an edge",
     ["--width", "48", "--height", "48", "--depth", "48", "--thickness", "0.05", "--kerf",
      "0.04"], (48, 48, 48, 0.05, 0.04, False)),
    ("the largest sizes in mm", ["--units", "mm", "--width", "1219.2", "--height", "600",
                                 "--depth", "600", "--thickness", "50.8", "--kerf", "6.35",
                                 "--open-top"], (1219.2, 600, 600, 50.8, 6.35, True)),
    ("a real box in mm", ["--units", "mm", "--width", "150", "--height", "80", "--depth", "101",
                          "--thickness", "3", "--kerf", "0.15", "--inside"],
     (156, 86, 107, 3, 0.15, False)),
]


class WrittenBoxes(ExportCase):
    def write(self, args, name="box.dxf"):
        result = self.export("--joints", "finger", *args, "-o", name)
        self.assertEqual(result.returncode, 0, result.stderr)
        return self.dir / name

    def test_each_box_assembles(self):
        for name, args, (w, h, d, t, kerf, open_top) in BOXES:
            with self.subTest(box=name):
                path = self.write(args)
                self.assertEqual(check_assembly.check_file(path, w, h, d, t, kerf, open_top), [])

    def test_the_command_line_says_so_by_its_status(self):
        path = self.write(["--kerf", "0.01", "--open-top"])
        base = [sys.executable, check_assembly.__file__, str(path), "--width", "5", "--height",
                "10", "--depth", "4", "--thickness", "0.25", "--kerf", "0.01"]
        passed = subprocess.run([*base, "--open-top"], capture_output=True, timeout=60)
        self.assertEqual(passed.returncode, 0, passed.stderr)
        failed = subprocess.run(base, capture_output=True, timeout=60)
        self.assertEqual(failed.returncode, 1)
        self.assertIn(b"5 parts on layer CUT, the box has 6 faces", failed.stderr)

    def test_inside_dimensions_on_the_command_line(self):
        for more in ([], ["--open-top"]):
            with self.subTest(more=more):
                path = self.write(["--inside", "--kerf", "0.01", *more])
                done = subprocess.run(
                    [sys.executable, check_assembly.__file__, str(path), "--width", "5",
                     "--height", "10", "--depth", "4", "--thickness", "0.25", "--kerf", "0.01",
                     "--inside", *more], capture_output=True, timeout=60)
                self.assertEqual(done.returncode, 0, done.stderr)

    def spoiled(self, change):
        """The start box with a kerf, its text changed; the checker's faults."""
        path = self.write(["--kerf", "0.01"])
        path.write_text(change(path.read_text()))
        return check_assembly.check_file(path, 5, 10, 4, 0.25, 0.01)

    def test_spoiled_files_do_not_assemble(self):
        def widen_first_finger(text):
            # Both corners of one vertical edge of the first part move left:
            # its finger grows into its neighbour's.
            first = text.index("\nCUT\n")
            for _ in range(2):
                at = text.index(" 10\n0.76000\n", first)
                text = text[:at] + " 10\n0.70000\n" + text[at + len(" 10\n0.76000\n"):]
            return text

        def drop_last_part(text):
            last = text.rindex("POLYLINE")
            end = text.index("SEQEND", last) + len("SEQEND\n  8\nCUT\n 62\n     1\n")
            return text[:text.rindex("  0\n", 0, last)] + text[end:]

        def move_a_corner(text):
            return text.replace(" 10\n0.76000\n", " 10\n0.75000\n", 1)

        cases = [
            ("a finger too wide", widen_first_finger, " holds "),
            ("a part missing", drop_last_part, "5 parts on layer CUT"),
            ("a slanted edge", move_a_corner, "slanted edge"),
            ("the kerf taken as more", lambda t: t, None),
        ]
        for name, change, named in cases:
            with self.subTest(fault=name):
                if named is None:
                    path = self.write(["--kerf", "0.01"])
                    faults = check_assembly.check_file(path, 5, 10, 4, 0.25, 0.03)
                    self.assertTrue(faults)
                    continue
                faults = self.spoiled(change)
                self.assertTrue(any(named in f for f in faults), faults)


if __name__ == "__main__":
    unittest.main()
