"""Divided boxes through the real jointara-export: the bytes of one small
divided box, the designs it refuses and why, the reports of the dividers and
their compartments, and the settings that make a divided file again. The
program and the reviewed file come from the environment ctest sets."""
import json
import os
import unittest
from pathlib import Path

import ezdxf
from export_case import ExportCase

DIVIDED_SMALL = Path(os.environ["DIVIDED_SMALL"])  # reviewed by hand
SMALL_ARGS = ["--units", "mm", "--joints", "finger", "--width", "60", "--height", "30", "--depth",
              "50", "--thickness", "3", "--finger", "6", "--kerf", "0.1", "--dividers-x", "1",
              "--dividers-z", "1", "--sheet-width", "120", "--sheet-length", "300"]
# 8 x 4 x 6 in 0.2 stock, fingers of 0.4: an inside of 7.6 x 3.6 x 5.6.
BASE = ["--joints", "finger", "--width", "8", "--height", "4", "--depth", "6", "--thickness",
        "0.2", "--finger", "0.4"]


def twice_area(points):
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(points, points[1:] + points[:1]))


class GoldenFile(ExportCase):
    def test_is_the_reviewed_file_byte_for_byte(self):
        result = self.export(*SMALL_ARGS)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual((self.dir / "Boxfile.dxf").read_bytes(), DIVIDED_SMALL.read_bytes())

    def test_each_parts_slots_come_before_its_outline(self):
        doc = ezdxf.readfile(str(DIVIDED_SMALL))
        self.assertFalse(doc.audit().has_errors)
        turns = [twice_area([tuple(v.dxf.location)[:2] for v in e.vertices]) > 0
                 for e in doc.modelspace().query("POLYLINE[layer=='CUT']")]
        # Holes (clockwise) then their outline: the top and bottom have 4
        # slots, each wall 1, the dividers none.
        holes, runs = 0, []
        for counter_clockwise in turns:
            if counter_clockwise:
                runs.append(holes)
                holes = 0
            else:
                holes += 1
        self.assertEqual(holes, 0)
        self.assertEqual(runs, [1, 1, 1, 1, 4, 4, 0, 0])


class Refusals(ExportCase):
    REFUSED = [  # the arguments, and what the message must name
        (["--dividers-x", "1"], ["--dividers-x needs --joints finger"]),
        (["--compartments-z", "1,2"], ["--compartments-z needs --joints finger"]),
        (BASE + ["--dividers-x", "2", "--compartments-x", "3.7,3.7"],
         ["--dividers-x and --compartments-x say the same thing two ways"]),
        (BASE + ["--compartments-x", "3,4"],
         ["--compartments-x: the compartments sum to 7,", "fill 7.2, not the inside width 7.6",
          "sum to 7.4"]),
        (BASE + ["--inside", "--compartments-z", "2,2"],
         ["sum to 4,", "fill 4.2, not the inside depth 6"]),
        (BASE + ["--dividers-x", "21"], ["--dividers-x: \"21\" is out of range",
                                         "give a whole number from 0 to 20"]),
        (BASE + ["--dividers-z", "2.5"], ["--dividers-z: \"2.5\" is not a whole number"]),
        (BASE + ["--compartments-x", "3,,4"], ["\"3,,4\" is not a list of numbers"]),
        (BASE + ["--compartments-x", "7.6"], ["\"7.6\" is out of range",
                                              "give 2 to 21 numbers from 0.05 to 48"]),
        (BASE + ["--divider-height", "2"], ["--divider-height only applies to dividers"]),
        (BASE + ["--dividers-x", "1", "--divider-height", "3.7"],
         ["--divider-height 3.7 is higher than the box's inside height 3.6"]),
        (BASE + ["--open-top", "--dividers-x", "1", "--divider-height", "3.81"],
         ["inside height 3.8"]),
        (BASE + ["--dividers-x", "5"],
         ["compartment 1 of 6 along x is 1.1 wide inside, too short for 3 divisions of at "
          "least 0.4"]),
        (BASE + ["--compartments-z", "4.4,1"], ["compartment 2 of 2 along z is 1 deep inside"]),
        (BASE + ["--thickness", "0.4", "--dividers-x", "20"],
         ["the 20 dividers along x, each 0.4 thick, leave no room for compartment 1"]),
        (BASE + ["--dividers-x", "1", "--divider-height", "1"],
         ["the dividers stand 1 high above the bottom, too short at their ends"]),
        (BASE + ["--dividers-x", "1", "--kerf", "0.1995"],
         ["--kerf 0.1995 leaves the dividers' slots 0.0005 across the material"]),
    ]

    def test_refused_designs_write_nothing_and_exit_2(self):
        for args, named in self.REFUSED:
            with self.subTest(args=args):
                self.assert_refused(args, named)


class Reports(ExportCase):
    ARGS = BASE + ["--dividers-x", "2", "--compartments-z", "1.2,2.2,1.8", "--open-top"]

    def test_the_text_report_gives_the_compartments_and_each_dividers_tabs(self):
        result = self.export(*self.ARGS, "--report")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = result.stdout.decode()
        for line in [
            "Dividers (0.2 thick, 3.8 high above the bottom, half-lapped where they cross):\n"
            "  across the width  2, at x 2.6 and 5.2\n"
            "  across the depth  2, at z 1.4 and 3.8\n"
            "Compartments (inside, 3.8 high):\n"
            "  widths  2.4, 2.4 and 2.4\n"
            "  depths  1.2, 2.2 and 1.8\n",
            "  divider x 1, bottom: 3 of 0.4, 5 of 0.44, 3 of 0.6\n"
            "  divider x 1, ends: 9 of 0.42222\n",
            "  divider z 2, bottom: 5 of 0.48, 5 of 0.48, 5 of 0.48\n",
            "Total cut length: ",
        ]:
            self.assertIn(line, report)
        # The length counts the slots too, and the words say how many the file holds.
        cut = [e for e in ezdxf.readfile(str(self.dir / "Boxfile.dxf")).modelspace()
               if e.dxf.layer == "CUT"]
        self.assertIn(f" (the 9 panel outlines and their {len(cut) - 9} slots)\n", report)
        self.assertNotIn(", top:", report)  # an open tray: nothing above to key into

    def test_the_json_names_and_places_each_divider(self):
        result = self.export(*self.ARGS, "--report-format", "json")
        self.assertEqual(result.returncode, 0, result.stderr)
        doc = json.loads(result.stdout)
        names = [p["name"] for p in doc["parts"]]
        self.assertEqual(names, ["front", "back", "side 1", "side 2", "bottom", "divider x 1",
                                 "divider x 2", "divider z 1", "divider z 2"])
        inputs = doc["inputs"]
        self.assertEqual((inputs["dividers_x"], inputs["dividers_z"], inputs["compartments_x"],
                          inputs["compartments_z"], inputs["divider_height"]),
                         (2, 0, None, [1.2, 2.2, 1.8], 3.8))
        x1 = doc["parts"][5]["placement"]
        self.assertEqual((x1["x"], x1["y"], x1["z"], x1["origin"][0]),
                         ([0, 0, 1], [0, 1, 0], [1, 0, 0], 2.6))
        z2 = doc["parts"][8]["placement"]
        self.assertEqual((z2["x"], z2["y"], z2["z"], z2["origin"][2]),
                         ([1, 0, 0], [0, 1, 0], [0, 0, 1], 3.8))
        dividers = doc["dividers"]
        self.assertEqual(dividers["compartments"],
                         {"widths": [2.4, 2.4, 2.4], "depths": [1.2, 2.2, 1.8], "height": 3.8})
        self.assertEqual(dividers["edges"][0],
                         {"divider": "divider x 1", "edge": "bottom", "stretches": [
                             {"from": 0.2, "to": 1.4, "divisions": 3, "width": 0.4},
                             {"from": 1.6, "to": 3.8, "divisions": 5, "width": 0.44},
                             {"from": 4.0, "to": 5.8, "divisions": 3, "width": 0.6}]})
        self.assertTrue(doc["assembly"]["ok"])

    def test_a_box_without_dividers_reports_as_before(self):
        result = self.export(*BASE, "--report-format", "json")
        doc = json.loads(result.stdout)
        self.assertNotIn("dividers", doc)
        self.assertFalse(any(k.startswith(("divider", "compartments")) for k in doc["inputs"]))


class Settings(ExportCase):
    def made(self, *args):
        result = self.export(*args)
        self.assertEqual(result.returncode, 0, result.stderr)

    def same(self, a, b):
        self.assertEqual((self.dir / a).read_bytes(), (self.dir / b).read_bytes())

    def test_a_divided_file_is_made_again_from_its_settings(self):
        for args in [BASE + ["--dividers-x", "2", "--dividers-z", "3", "--kerf", "0.01"],
                     BASE + ["--compartments-x", "2,1.6,3.6", "--divider-height", "2.5",
                             "--layout", "pack"],
                     BASE + ["--open-top", "--compartments-z", "2.4,3", "--format", "svg"]]:
            with self.subTest(args=args):
                self.made(*args, "-o", "first")
                self.made("--from", "first", "-o", "again",
                          *(["--format", "svg"] if "svg" in args else []))
                self.same("first", "again")

    def test_options_given_with_from_take_the_place_of_the_files(self):
        self.made(*BASE, "--dividers-x", "2", "--divider-height", "2.5", "-o", "box.dxf")
        for override, direct in [
            # A list instead of the file's count, and the count back again.
            (["--compartments-x", "3,4.4"], ["--compartments-x", "3,4.4",
                                             "--divider-height", "2.5"]),
            # No dividers: their height goes with them, as the joints' details go
            # with the joints.
            (["--dividers-x", "0"], []),
        ]:
            with self.subTest(override=override):
                self.made("--from", "box.dxf", *override, "-o", "remade.dxf")
                self.made(*BASE, *direct, "-o", "direct.dxf")
                self.same("remade.dxf", "direct.dxf")
        self.made("--from", "box.dxf", "--joints", "none", "-o", "plain.dxf")
        self.made(*BASE[2:10], "-o", "direct.dxf")  # without the joints
        self.same("plain.dxf", "direct.dxf")

    def test_another_unit_converts_the_compartments(self):
        self.made(*BASE, "--compartments-x", "2,5.4", "--divider-height", "2", "-o", "in.dxf")
        self.made("--from", "in.dxf", "--units", "mm", "-o", "mm.dxf")
        settings = (self.dir / "mm.dxf").read_text().split("\n")[1]
        self.assertIn(" --compartments-x 50.8,137.16 --divider-height 50.8", settings)


if __name__ == "__main__":
    unittest.main()
