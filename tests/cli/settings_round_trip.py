"""The settings a file carries, through the real jointara-export: a file
made again with --from is the same file, options given with --from win, and
files without Jointara settings are refused with nothing written. The
programs and data come from the environment ctest sets."""
import os
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import ezdxf
import ezdxf.comments
from export_case import ExportCase

OTHER_PROGRAM_DXF = Path(os.environ["OTHER_PROGRAM_DXF"])  # hand-written, with its own comment
MARK = "Jointara settings:"
SVG = "{http://www.w3.org/2000/svg}"

# Option sets whose files carry their settings, each with the format that
# does. None of them gives -o, which each run adds.
ROUND_TRIPS = [
    ["--format", "svg"],
    ["--format", "svg", "--inside", "--width", "7.3", "--height", "6.35", "--depth", "47.99",
     "--units", "mm"],
    ["--format", "svg", "--sheet-width=0.1", "--sheet-length", "4.8e1", "--thickness", "+.05",
     "--units", "in"],
    ["--format", "svg", "--height", "3.3333333333", "--inside", "--outside", "--report"],
    ["--format", "dxf", "--joints", "finger"],
    ["--format", "dxf", "--joints", "finger", "--finger", "0.6", "--kerf", "0.01", "--open-top",
     "--inside", "--units", "in"],
    ["--format", "dxf", "--joints", "finger", "--units", "mm", "--width", "100", "--height", "60",
     "--depth", "80", "--thickness", "3", "--kerf", "0.15", "--sheet-width", "300",
     "--sheet-length", "600"],
    ["--format", "svg", "--joints", "finger", "--thickness", "0.2", "--finger", "0.33333333333333",
     "--open-top"],
    # Numbers far from a handful of decimals: each is written so it reads back exactly.
    ["--format", "dxf", "--joints", "finger", "--kerf", "1e-320", "--finger", "0.1000000000000001"],
    ["--format", "svg", "--width", "4.0000005", "--thickness", "0.050000004"],
    # Packed: plain parts, unturned (which places them otherwise here), jointed parts on
    # several sheets with a gap of their own.
    ["--format", "dxf", "--layout", "pack"],
    ["--format", "dxf", "--layout", "pack", "--no-rotate", "--report-format", "json", "--report"],
    ["--format", "dxf", "--layout", "pack", "--gap", "0.5", "--joints", "finger", "--sheet-width",
     "11", "--sheet-length", "8"],
    ["--format", "svg", "--layout", "pack", "--units", "mm", "--width", "150", "--height", "90",
     "--depth", "120", "--thickness", "3", "--sheet-width", "300", "--sheet-length", "300",
     "--gap", "2", "--joints", "finger", "--kerf", "0.2"],
]
# The box of the example, in millimetres.
JOINTED_MM = ["--joints", "finger", "--units", "mm", "--width", "100", "--height", "60", "--depth",
              "80", "--thickness", "3", "--sheet-width", "300", "--sheet-length", "600"]


class SettingsTest(ExportCase):
    def made(self, *args):
        result = self.export(*args)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result

    def settings_of(self, name):
        """The settings of a written file, read as an SVG or DXF reader reads it."""
        path = self.dir / name
        if path.read_bytes().startswith(b"<?xml"):
            metadata = ElementTree.parse(path).getroot().find(SVG + "metadata")
            return metadata.text if metadata is not None else None
        comments = list(ezdxf.comments.from_file(str(path)))
        return comments[0].value if comments and path.read_bytes().startswith(b"999") else None


class RoundTrip(SettingsTest):
    def test_a_file_made_again_from_its_settings_is_the_same_file(self):
        for args in ROUND_TRIPS:
            with self.subTest(args=args):
                self.made(*args, "-o", "first")
                settings = self.settings_of("first")
                self.assertTrue(settings == MARK or settings.startswith(MARK + " --"), settings)
                self.made("--from", "first", "--format", args[1], "-o", "again")
                self.assertEqual((self.dir / "again").read_bytes(),
                                 (self.dir / "first").read_bytes())

    def test_the_settings_make_the_same_design_in_another_format(self):
        for args in ROUND_TRIPS:
            with self.subTest(args=args):
                other = "dxf" if args[1] == "svg" else "svg"
                self.made(*args, "-o", "first")
                self.made("--from", "first", "--format", other, "-o", "remade")
                self.made(*args, "--format", other, "-o", "direct")
                self.assertEqual((self.dir / "remade").read_bytes(),
                                 (self.dir / "direct").read_bytes())

    def test_options_given_with_from_override_the_files(self):
        self.made(*JOINTED_MM, "-o", "box.dxf")
        self.made("--from", "box.dxf", "--kerf", "0.15", "-o", "box2.dxf")
        self.made(*JOINTED_MM, "--kerf", "0.15", "-o", "direct.dxf")
        self.assertEqual((self.dir / "box2.dxf").read_bytes(),
                         (self.dir / "direct.dxf").read_bytes())
        self.assertIn(" --kerf 0.15", self.settings_of("box2.dxf"))
        self.assertNotEqual((self.dir / "box2.dxf").read_bytes(),
                            (self.dir / "box.dxf").read_bytes())

    def test_a_jointed_packed_file_made_plain_or_in_rows(self):
        packed = ["--layout", "pack", "--gap", "0.3", "--no-rotate"]
        jointed = ["--joints", "finger", "--kerf", "0.02"]
        self.made(*packed, *jointed, "-o", "box.dxf")
        for override, direct in [(["--joints", "none"], packed), (["--layout", "rows"], jointed)]:
            with self.subTest(override=override):
                self.made("--from", "box.dxf", *override, "-o", "remade.dxf")
                self.made(*direct, "-o", "direct.dxf")
                self.assertEqual((self.dir / "remade.dxf").read_bytes(),
                                 (self.dir / "direct.dxf").read_bytes())

    def test_another_unit_converts_the_files_design(self):
        """The box stays the box: a file made in one unit and taken with --from
        in another is made again from its converted settings, every length
        1/25.4 of the millimetres."""
        self.made(*JOINTED_MM, "--finger", "10", "--kerf", "0.2", "-o", "mm.dxf")
        self.made("--from", "mm.dxf", "--units", "in", "-o", "in.dxf")
        settings = self.settings_of("in.dxf")
        self.assertIn(" --width 3.937008 ", settings)
        self.assertIn(" --units in ", settings)
        self.made("--from", "in.dxf", "-o", "again.dxf")
        self.assertEqual((self.dir / "again.dxf").read_bytes(),
                         (self.dir / "in.dxf").read_bytes())
        # Each part the same shape (the rows' gap is 0.1 in either unit).
        mm = ezdxf.readfile(str(self.dir / "mm.dxf")).modelspace().query("POLYLINE[layer=='CUT']")
        inches = ezdxf.readfile(str(self.dir / "in.dxf")).modelspace().query(
            "POLYLINE[layer=='CUT']")
        self.assertEqual(len(mm), len(inches))
        for a, b in zip(mm, inches):
            p0, q0 = a.vertices[0].dxf.location, b.vertices[0].dxf.location
            self.assertEqual(len(a.vertices), len(b.vertices))
            for p, q in zip(a.vertices, b.vertices):
                for u, v in zip(p.dxf.location - p0, q.dxf.location - q0):
                    self.assertAlmostEqual(u / 25.4, v, delta=2e-5)
        # Back in mm, and with a length given in the unit given.
        self.made("--from", "in.dxf", "--units", "mm", "--depth", "90", "-o", "back.dxf")
        self.assertIn(" --depth 90 ", self.settings_of("back.dxf"))
        self.assertIn(" --width 100 ", self.settings_of("back.dxf"))

    def test_the_plain_layout_carries_none_and_keeps_its_bytes(self):
        self.made("--width", "60", "--units", "mm", "-o", "plain.dxf")
        self.assertIsNone(self.settings_of("plain.dxf"))
        self.assertNotIn(b"999", (self.dir / "plain.dxf").read_bytes().split(b"\n"))


class Refusal(SettingsTest):
    def assert_refused(self, source, message):
        (self.dir / "out.svg").write_bytes(b"an earlier export\n")
        result = self.export("--from", source, "--format", "svg", "-o", "out.svg", timeout=10)
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertEqual(result.stderr.decode(), f"jointara-export: --from {source}: {message}\n")
        self.assertEqual(result.stdout, b"")
        self.assertEqual((self.dir / "out.svg").read_bytes(), b"an earlier export\n")
        self.assertFalse(list(self.dir.glob("Boxfile.*")))

    def test_a_file_of_another_program_is_refused(self):
        self.assert_refused(str(OTHER_PROGRAM_DXF),
                            "it carries no Jointara settings (an SVG, or a jointed or packed "
                            "DXF, that jointara-export wrote does)")

    def test_a_plain_layout_is_refused(self):
        self.made("-o", "plain.dxf")
        self.assert_refused("plain.dxf", "it carries no Jointara settings (an SVG, or a jointed "
                            "or packed DXF, that jointara-export wrote does)")

    def test_settings_that_do_not_parse_are_refused(self):
        self.made("--format", "svg", "--width", "5.5", "-o", "box.svg")
        text = (self.dir / "box.svg").read_text()
        for written, edited, why in [
                ("--width 5.5", "--width six",
                 '--width: "six" is not a number; give a number from 0.25 to 48'),
                (MARK, MARK + " -o /dev/null", '"-o" is not a setting of the design')]:
            with self.subTest(edited=edited):
                self.assertIn(written, text)
                (self.dir / "edited.svg").write_text(text.replace(written, edited))
                self.assert_refused("edited.svg", f"its Jointara settings do not parse: {why}")

    def test_a_jointed_dxf_whose_settings_do_not_parse_is_refused(self):
        self.made("--joints", "finger", "-o", "box.dxf")
        text = (self.dir / "box.dxf").read_text()
        self.assertTrue(text.startswith(f"999\n{MARK} --joints finger\n"), text[:80])
        (self.dir / "edited.dxf").write_text(text.replace("--joints finger", "--joints dovetail", 1))
        self.assert_refused("edited.dxf", "its Jointara settings do not parse: --joints: "
                            '"dovetail" is not a kind of joint; give none or finger')

    def test_only_a_regular_file_is_read_and_nothing_waits(self):
        os.mkfifo(self.dir / "fifo")  # no writer: reading it would wait for one
        os.symlink("fifo", self.dir / "link")
        (self.dir / "folder").mkdir()
        for source, kind in [("fifo", "a FIFO"), ("link", "a FIFO"), ("folder", "a directory"),
                             ("/dev/null", "a character device")]:
            with self.subTest(source=source):
                self.assert_refused(source, f"it is {kind}, not a regular file")

    def test_settings_longer_than_what_is_read_are_refused(self):
        self.made("--format", "svg", "--width", "6", "-o", "box.svg")
        text = (self.dir / "box.svg").read_text()
        (self.dir / "long.svg").write_text(text.replace("--width 6", "--width 6" + " " * 70000 +
                                                        "-o X"))
        self.assert_refused("long.svg", "its Jointara settings run past the first 64 KiB of the "
                            "file, which is all that is read")

    def test_a_missing_file_is_refused(self):
        self.assert_refused("missing.svg", "cannot read it: No such file or directory")


if __name__ == "__main__":
    unittest.main()
