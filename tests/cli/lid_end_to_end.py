"""Lids and clearance through the real jointara-export: the exact bytes of a
small lidded box, what the report says of the lid and the play, the
settings that make the file again, and the designs it refuses. The program
and the reviewed file come from the environment ctest sets."""
import json
import os
import unittest
from pathlib import Path

import ezdxf
from export_case import ExportCase

LIDDED_SMALL = Path(os.environ["LIDDED_SMALL"])  # a small capped box, reviewed by hand
LIDDED_ARGS = ["--joints", "finger", "--width", "1.2", "--height", "1.4", "--depth", "1",
               "--thickness", "0.2", "--finger", "0.2", "--kerf", "0.01", "--clearance", "0.02",
               "--lid", "cap", "--units", "in"]
JOINTED = ["--joints", "finger"]


class LiddedSmallFile(ExportCase):
    def test_is_the_reviewed_file_byte_for_byte(self):
        result = self.export(*LIDDED_ARGS)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual((self.dir / "Boxfile.dxf").read_bytes(), LIDDED_SMALL.read_bytes())

    def test_holds_the_open_box_and_the_caps_five_parts_on_the_cut_layer(self):
        doc = ezdxf.readfile(str(LIDDED_SMALL))
        self.assertFalse(doc.audit().has_errors)
        cut = [e for e in doc.modelspace() if e.dxf.layer == "CUT"]
        self.assertEqual(len(cut), 10)
        self.assertTrue(all(e.dxftype() == "POLYLINE" and e.is_closed for e in cut))


class Report(ExportCase):
    def report(self, *args):
        result = self.export(*JOINTED, *args, "--report")
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.decode()

    def test_says_where_the_lid_sits_and_what_the_check_proved(self):
        flat = self.report("--lid", "flat")
        for line in ["  front and back  5 x 9.75\n",
                     "  top and bottom  5 x 4 (no top: the lid closes the box)\n",
                     "Lid: flat, a plate 5 x 4 on the walls; under it a rim 4.492 x 3.492 outside "
                     "and 0.75 high, 0.004 inside the walls all round\n",
                     "  rim front and rim side 1: 3 of 0.25 (2 on rim front, 1 on rim side 1)\n",
                     "(the 10 panel outlines)\n",
                     "Assembly check: passed; stood where their placements put them, the kerf "
                     "taken off, the parts fill its walls and lid exactly once, no point held "
                     "twice or left empty and none outside them, every contour a clean path\n"]:
            self.assertIn(line, flat)
        cap = self.report("--lid", "cap", "--lid-height", "1", "--lid-play", "0.02",
                          "--clearance", "0.01", "--units", "in")
        for line in ["Lid: a cap 5.52 x 4.52 in outside and 1 in high over the box, its inside "
                     "0.01 in clear of the box's outside all round\n",
                     "  cap front and cap top: 9 of 0.55778 in (5 on cap front, 4 on cap top)\n",
                     "Clearance: 0.01 in, the play in each joint: each finger 0.005 in narrower "
                     "than its division, each gap as much wider\n",
                     "Assembly check: passed; stood where their placements put them, the kerf "
                     "taken off, the parts hold its walls and lid at most once, nothing outside "
                     "them, and leave "]:
            self.assertIn(line, cap)
        self.assertNotIn("Lid:", self.report())
        self.assertNotIn("Clearance:", self.report())

    def test_the_json_gives_the_lids_inputs_parts_and_the_empty_volume(self):
        result = self.export(*JOINTED, "--lid", "cap", "--clearance", "0.01", "--units", "mm",
                             "--report-format", "json")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout)
        inputs = report["inputs"]
        self.assertEqual((inputs["clearance"], inputs["lid"], inputs["lid_height"],
                          inputs["lid_play"]), (0.01, "cap", 19.05, 0.2))
        self.assertEqual([p["name"] for p in report["parts"]][5:],
                         ["cap front", "cap back", "cap side 1", "cap side 2", "cap top"])
        self.assertGreater(report["assembly"]["empty"], 0)
        self.assertEqual(len(report["assembly"]["edges"]), 20)
        plain = json.loads(self.export(*JOINTED, "--report-format", "json").stdout)
        self.assertNotIn("lid_height", plain["inputs"])
        self.assertNotIn("empty", plain["assembly"])


class Settings(ExportCase):
    def made(self, *args):
        result = self.export(*args)
        self.assertEqual(result.returncode, 0, result.stderr)

    def settings(self, name):
        return (self.dir / name).read_text().split("\n")[1]

    def test_a_lidded_file_is_made_again_from_its_settings(self):
        for args in [LIDDED_ARGS, [*JOINTED, "--lid", "flat", "--lid-height", "12", "--lid-play",
                                   "0.05", "--inside", "--units", "mm", "--width", "90",
                                   "--height", "40", "--depth", "60", "--thickness", "4"]]:
            with self.subTest(args=args):
                self.made(*args, "-o", "first.dxf")
                self.made("--from", "first.dxf", "-o", "again.dxf")
                self.assertEqual((self.dir / "again.dxf").read_bytes(),
                                 (self.dir / "first.dxf").read_bytes())

    def test_the_lids_play_is_left_out_at_its_units_default(self):
        self.made(*JOINTED, "--lid", "flat", "--units", "in", "-o", "in.dxf")
        self.assertTrue(self.settings("in.dxf").endswith("--units in --joints finger --lid flat"))
        # The same lid in mm: the inch default is the mm one, a round 0.2.
        self.made("--from", "in.dxf", "--units", "mm", "-o", "mm.dxf")
        self.assertTrue(self.settings("mm.dxf").endswith("--units mm --joints finger --lid flat"))
        self.assertIn("(default 0.2); half of it on each side",
                      self.export("--units", "mm", "--help").stdout.decode())
        # A play of its own converts, so the lid stays the lid.
        self.made(*JOINTED, "--lid", "flat", "--lid-play", "0.01", "--units", "in", "-o", "p.dxf")
        self.made("--from", "p.dxf", "--units", "mm", "-o", "pmm.dxf")
        self.assertIn(" --lid-play 0.254", self.settings("pmm.dxf"))

    def test_a_lid_given_again_drops_the_files_lid_details(self):
        self.made(*JOINTED, "--lid", "cap", "--lid-height", "1", "--lid-play", "0.02",
                  "--clearance", "0.01", "-o", "cap.dxf")
        for override, direct in [(["--lid", "none"], [*JOINTED, "--clearance", "0.01"]),
                                 (["--joints", "none"], [])]:
            with self.subTest(override=override):
                self.made("--from", "cap.dxf", *override, "--format", "svg", "-o", "remade.svg")
                self.made(*direct, "--format", "svg", "-o", "direct.svg")
                self.assertEqual((self.dir / "remade.svg").read_bytes(),
                                 (self.dir / "direct.svg").read_bytes())


class Refusal(ExportCase):
    # Arguments, and what the one line on stderr must name.
    REFUSED = [
        (["--lid", "flat"], ["--lid needs --joints finger: a lid is finger-jointed"]),
        (["--clearance", "0.01"], ["--clearance", "--joints finger"]),
        ([*JOINTED, "--lid", "lid"], ["--lid", '"lid"', "none, flat or cap"]),
        ([*JOINTED, "--lid-height", "1"], ["--lid-height only applies with --lid flat or --lid"]),
        ([*JOINTED, "--lid-play", "0.1"], ["--lid-play only applies with --lid flat or --lid"]),
        ([*JOINTED, "--lid", "flat", "--lid-height", "9.6"],
         ["--lid-height 9.6: the rim, 9.6 high, would reach below the bottom's inner face: the "
          "box is 9.5 high inside", "lower --lid-height"]),
        ([*JOINTED, "--lid", "cap", "--lid-height", "10.5"],
         ["--lid-height 10.5: the cap, 10.5 high, would reach below the box", "lower"]),
        ([*JOINTED, "--lid", "flat", "--width", "1.5", "--lid-play", "0.5"],
         ["--lid-play 0.5: the rim would be 0.5 across its width inside the walls, with no room",
          "smaller --lid-play"]),
        ([*JOINTED, "--lid", "flat", "--lid-height", "0.1"],
         ["rim front and rim side 1 is 0.1 long, too short for 3 divisions of at least 0.05",
          "higher --lid-height"]),
        ([*JOINTED, "--lid", "cap", "--lid-height", "0.35"],
         ["cap front and cap side 1 is 0.1 long, too short for 3 divisions", "higher"]),
        ([*JOINTED, "--units", "mm", "--lid", "flat", "--lid-height", "2.5"],
         ["rim front and rim side 1 is 2.5 long, too short for 3 divisions of at least 1.27"]),
        ([*JOINTED, "--lid", "flat", "--lid-height", "0"], ["--lid-height 0", "0.05 to 48"]),
        ([*JOINTED, "--lid", "flat", "--lid-play", "-0.01"], ["--lid-play -0.01 is negative"]),
        ([*JOINTED, "--clearance", "0.3"], ["--clearance 0.3", "0 to 0.25"]),
        ([*JOINTED, "--clearance", "0.0005"],
         ["--clearance 5e-04 is finer than the file's five decimals hold", "0.001 at least"]),
        ([*JOINTED, "--finger", "0.1", "--clearance", "0.16"],
         ["--clearance 0.16 leaves fingers of 0.02", "quarter of their division of 0.1 "]),
        ([*JOINTED, "--finger", "0.1", "--kerf", "0.0995"], ["--kerf 0.0995 leaves gaps of 0.0005"]),
        # The box's fingers 0.136, the dividers' tabs 0.105 between their crossing.
        ([*JOINTED, "--width", "0.78", "--height", "0.78", "--depth", "0.78", "--thickness",
          "0.05", "--finger", "0.1", "--dividers-x", "1", "--dividers-z", "1", "--clearance",
          "0.18"], ["--clearance 0.18 leaves tabs of 0.015 on divider x 1 at its bottom, "
                    "narrower than a quarter of their division of 0.105"]),
        ([*JOINTED, "--lid", "flat", "--dividers-x", "1", "--divider-height", "9"],
         ["--divider-height 9: the dividers would reach into the flat lid's rim, which hangs "
          "down to 8.75 above the bottom's inner face"]),
    ]

    def test_refused_designs_write_nothing_and_exit_2(self):
        for args, named in self.REFUSED:
            with self.subTest(args=args):
                self.assert_refused(args, named)

    def test_the_clearance_widens_the_gaps_a_kerf_leaves(self):
        result = self.export(*JOINTED, "--finger", "0.1", "--kerf", "0.0995", "--clearance",
                             "0.002")
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
