"""Runs the real jointara-export and reads what it writes with independent
readers: ezdxf for the DXF, librsvg (rendered, then the pixels looked at)
for the SVG. The programs come from the environment ctest sets."""
import os
import stat
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import ezdxf
from export_case import EARLIER, EXPORT, ExportCase

WRITE_BOXFILE = os.environ["WRITE_DEFAULT_BOXFILE"]  # the panel's export, WriteBoxDxf
REFERENCE = Path(os.environ["DEFAULT_BOXFILE"])  # the hand-written default export
RSVG_CONVERT = os.environ["RSVG_CONVERT"]
IMAGEMAGICK = os.environ["IMAGEMAGICK_CONVERT"]
SMALL = Path(os.environ["JOINTED_SMALL"])  # a small jointed file, reviewed by hand
SMALL_ARGS = ["--joints", "finger", "--width", "1", "--height", "1.2", "--depth", "1",
              "--thickness", "0.2", "--finger", "0.2", "--kerf", "0.01", "--open-top", "--units",
              "in"]

# x from, x to, y from, y to of the sheet and the six panels.
DEFAULT_SPANS = [
    (0, 12, 0, 12), (0, 5, 0, 9.5), (5, 10, 0, 9.5), (0, 3.5, 9.6, 19.1),
    (3.6, 7.1, 9.6, 19.1), (8.6, 13.6, 9.6, 13.6), (10.1, 15.1, 0, 4),
]
# The same box measured from the inside: front 5.5 x 10, sides 4 x 10, top 5.5 x 4.5.
INSIDE_SPANS = [
    (0, 12, 0, 12), (0, 5.5, 0, 10), (5.5, 11, 0, 10), (0, 4, 10.1, 20.1),
    (4.1, 8.1, 10.1, 20.1), (9.6, 15.1, 10.1, 14.6), (11.1, 16.6, 0, 4.5),
]
# A box in mm whose numbers floats hold exactly, outside and inside; the rows'
# gap is 0.1 in any unit.
MM_BOX = ["--units", "mm", "--width", "125", "--height", "250", "--depth", "100", "--thickness",
          "6.25", "--sheet-width", "300", "--sheet-length", "600"]
MM_SPANS = [
    (0, 600, 0, 300), (0, 125, 0, 237.5), (125, 250, 0, 237.5), (0, 87.5, 237.6, 475.1),
    (87.6, 175.1, 237.6, 475.1), (212.6, 337.6, 237.6, 337.6), (250.1, 375.1, 0, 100),
]
MM_INSIDE_SPANS = [
    (0, 600, 0, 300), (0, 137.5, 0, 250), (137.5, 275, 0, 250), (0, 100, 250.1, 500.1),
    (100.1, 200.1, 250.1, 500.1), (237.6, 375.1, 250.1, 362.6), (275.1, 412.6, 0, 112.5),
]


class ExportTest(ExportCase):
    def full_device(self):
        """A node of the full device, made here (writes to it fail with
        ENOSPC), so that no test touches the machine's /dev."""
        if os.geteuid() != 0:
            self.skipTest("making a device node needs root")
        path = self.dir / "full"
        os.mknod(path, 0o666 | stat.S_IFCHR, os.makedev(1, 7))
        return path

    def assert_refused_table(self, table):
        for args, named in table:
            with self.subTest(args=args):
                self.assert_refused(args, named)

    def assert_layout(self, path, spans, insunits=None):
        doc = ezdxf.readfile(str(path))
        auditor = doc.audit()
        self.assertFalse(auditor.has_errors, [str(e) for e in auditor.errors])
        if insunits is None:  # ezdxf would report its own default
            self.assertNotIn(b"HEADER", path.read_bytes())
        else:
            self.assertEqual(doc.header.get("$INSUNITS"), insunits)
            # Inkscape scales by $MEASUREMENT alone: 1 for mm, 0 for inches.
            self.assertEqual(doc.header.get("$MEASUREMENT"), 1 if insunits == 4 else 0)
        polylines = list(doc.modelspace().query("POLYLINE"))
        self.assertEqual(len(polylines), len(spans))
        for polyline, (x0, x1, y0, y1) in zip(polylines, spans):
            self.assertTrue(polyline.is_closed)
            points = [tuple(v.dxf.location) for v in polyline.vertices]
            want = [(x0, y0, 1.0), (x1, y0, 1.0), (x1, y1, 1.0), (x0, y1, 1.0)]
            self.assertEqual(len(points), 4)
            for got, expected in zip(points, want):
                for g, e in zip(got, expected):
                    self.assertAlmostEqual(g, e, places=6, msg=(points, want))


class DefaultDxf(ExportTest):
    def test_is_the_panels_export_byte_for_byte(self):
        result = self.export()
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"", b""))
        self.assertEqual(self.files(), ["Boxfile.dxf"])
        written = (self.dir / "Boxfile.dxf").read_bytes()
        self.assertEqual(written, REFERENCE.read_bytes())
        with tempfile.TemporaryDirectory() as panel:
            subprocess.run([WRITE_BOXFILE, panel], check=True, timeout=60)
            self.assertEqual(written, (Path(panel) / "Boxfile.dxf").read_bytes())
        self.assert_layout(self.dir / "Boxfile.dxf", DEFAULT_SPANS)

    def test_goes_to_standard_output_with_a_dash(self):
        result = self.export("-o", "-")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, REFERENCE.read_bytes())
        self.assertEqual(self.files(), [])


class OptionCases(ExportTest):
    # Arguments, the outlines ezdxf must find, and the $INSUNITS the header states.
    ACCEPTED = [
        (["--inside"], INSIDE_SPANS, None),
        (MM_BOX, MM_SPANS, 4),
        (["--units", "in"], DEFAULT_SPANS, 1),
        (["--inside", *MM_BOX, "-o", "box.dxf"], MM_INSIDE_SPANS, 4),
    ]
    # Arguments, and what the one line on stderr must name.
    REFUSED = [
        (["--width", "5x"], ["--width", '"5x"', "0.25 to 48"]),
        (["--height", "nan"], ["--height", '"nan"', "0.25 to 48"]),
        (["--depth", "inf"], ["--depth", '"inf"', "0.25 to 48"]),
        (["--width", "-inf"], ["--width", '"-inf"', "0.25 to 48"]),
        (["--thickness", "0.5mm"], ["--thickness", '"0.5mm"', "0.05 to 2"]),
        (["--width", "48.5"], ["--width", '"48.5"', "0.25 to 48"]),
        (["--thickness", "2.5"], ["--thickness", '"2.5"', "0.05 to 2"]),
        (["--sheet-width", "25"], ["--sheet-width", '"25"', "0.1 to 24"]),
        (["--sheet-length", "0.01", "--format", "svg"], ["--sheet-length", '"0.01"', "0.1 to 48"]),
        (["--height", "0.5"], ["--height 0.5", "twice --thickness 0.25"]),
        (["--depth", "1", "--thickness", "0.5", "-o", "-"], ["--depth 1", "twice --thickness 0.5"]),
        (["--format", "pdf"], ["--format", '"pdf"', "dxf or svg"]),
        (["--units", "cm"], ["--units", '"cm"', "mm, in or auto"]),
        (["--widht", "5"], ['"--widht"']),
        (["-\u00e9"], ['unrecognised option "-\u00e9"']),
        (["--output="], ["--output: give a file name"]),
        (["--output"], ["--output needs a value"]),
        (["--s", "3"], ['ambiguous option "--s"', "--sheet-width, --sheet-length or --split-sheets"]),
    ]

    def test_accepted_options_reach_the_file(self):
        for args, spans, insunits in self.ACCEPTED:
            with self.subTest(args=args):
                result = self.export(*args)
                self.assertEqual(result.returncode, 0, result.stderr)
                path = self.dir / (args[-1] if "-o" in args else "Boxfile.dxf")
                self.assert_layout(path, spans, insunits)

    def test_a_stated_unit_only_adds_the_header(self):
        self.assertEqual(self.export("--units", "in").returncode, 0)
        written = (self.dir / "Boxfile.dxf").read_bytes()
        header = (b"  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n     1\n"
                  b"  9\n$MEASUREMENT\n 70\n     0\n  0\nENDSEC\n")
        self.assertEqual(written, header + REFERENCE.read_bytes())

    def test_refused_options_write_nothing_and_exit_2(self):
        self.assert_refused_table(self.REFUSED)

    def test_unwritable_output_keeps_the_earlier_file_and_exits_1(self):
        (self.dir / "adir").mkdir()
        # A file size limit (in KiB) fails the writes, part-way for the DXF, as a
        # full disk would; SIGXFSZ is ignored so the write reports EFBIG instead.
        def size_limit(kib):
            return ["bash", "-c", f'trap "" XFSZ; ulimit -f {kib}; exec "$0" "$@"']

        cases = [
            ([], size_limit(1), "File too large"),
            (["--format", "svg", "-o", "Boxfile.dxf"], size_limit(0), "File too large"),
            (["-o", "missing/Boxfile.dxf"], (), "No such file or directory"),
            (["-o", "adir"], (), "Is a directory"),
        ]
        for args, prefix, reason in cases:
            with self.subTest(args=args, prefix=prefix):
                (self.dir / "Boxfile.dxf").write_bytes(EARLIER)
                result = self.export(*args, prefix=prefix)
                self.assertEqual(result.returncode, 1, result.stderr)
                message = result.stderr.decode()
                self.assertTrue(message.startswith("jointara-export: cannot write "), message)
                self.assertIn(reason, message)
                self.assertEqual(self.files(), ["Boxfile.dxf", "adir"], "a temporary was left")
                self.assertEqual((self.dir / "Boxfile.dxf").read_bytes(), EARLIER)
                self.assertEqual(list((self.dir / "adir").iterdir()), [])

    def test_a_full_standard_output_exits_1(self):
        with open(self.full_device(), "wb") as full:
            result = self.export("-o", "-", stdout=full)
        self.assertEqual(result.returncode, 1)
        self.assertIn("No space left on device", result.stderr.decode())

    def test_help_writes_the_usage_only(self):
        result = self.export("--help")
        self.assertEqual(result.returncode, 0)
        self.assertIn(b"Usage: jointara-export [options]", result.stdout)
        # Not always six panels: an open box has five, a packed layout several sheets.
        self.assertNotIn(b"six", result.stdout)
        self.assertIn(b"its parts (five for an open box)", result.stdout)
        self.assertEqual(self.files(), [])


class Report(ExportTest):
    def test_the_start_box_does_not_fit_its_sheet(self):
        result = self.export("--report")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = result.stdout.decode()
        self.assertIn("Sheet fit: does not fit, 4 of 6 panels stick out\n", report)
        for line in ["  side 1: 7.1 past the top edge\n", "  side 2: 7.1 past the top edge\n",
                     "  top: 1.6 past the right edge, 1.6 past the top edge\n",
                     "  bottom: 3.1 past the right edge\n", "Total cut length: 146"]:
            self.assertIn(line, report)
        # Front and back lie within the sheet: the list of those that stick out omits them.
        sticking_out = report.split("Sheet fit: ")[1].split("Overlapping outlines")[0]
        self.assertNotIn("front:", sticking_out)
        self.assertNotIn("back:", sticking_out)
        self.assertEqual((self.dir / "Boxfile.dxf").read_bytes(), REFERENCE.read_bytes())

    def test_a_small_box_fits_a_large_sheet(self):
        result = self.export("--width", "3", "--height", "4", "--depth", "2", "--sheet-width",
                             "24", "--sheet-length", "48", "--units", "in", "--report")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = result.stdout.decode()
        self.assertIn("Layout extent: 9.1 x 7.1 in (x 0 to 9.1, y 0 to 7.1)\n", report)
        self.assertIn("Sheet fit: fits, every panel lies within the sheet\n", report)

    def test_keeps_apart_from_a_document_on_standard_output(self):
        result = self.export("-o", "-", "--report")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout, REFERENCE.read_bytes())
        self.assertIn(b"Sheet fit: does not fit", result.stderr)

    def test_a_report_that_cannot_be_written_exits_1(self):
        result = self.export("--report", prefix=["bash", "-c", 'exec "$0" "$@" >&-'])
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stderr.decode(),
                         "jointara-export: cannot write the report: Bad file descriptor\n")
        self.assertEqual((self.dir / "Boxfile.dxf").read_bytes(), REFERENCE.read_bytes())

    def test_a_report_to_a_full_stream_exits_1(self):
        with open(self.full_device(), "wb") as full:
            result = self.export("--report", stdout=full)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertEqual(result.stderr.decode(),
                             "jointara-export: cannot write the report: No space left on device\n")
            self.assertEqual((self.dir / "Boxfile.dxf").read_bytes(), REFERENCE.read_bytes())
            # With the document on standard output the report goes to standard error.
            result = subprocess.run([EXPORT, "-o", "-", "--report"], cwd=self.dir,
                                    stdout=subprocess.PIPE, stderr=full, timeout=60)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stdout, REFERENCE.read_bytes())

    def test_is_not_printed_when_the_write_fails(self):
        result = self.export("--report", "-o", "missing/box.dxf")
        self.assertEqual((result.returncode, result.stdout), (1, b""))


NOBODY = 65534


def as_nobody():
    os.setgroups([])
    os.setgid(NOBODY)
    os.setuid(NOBODY)


class Targets(ExportTest):
    """What -o names when it is not a plain new file. Nodes and FIFOs are made
    here, or in a /dev of a private mount namespace, never the machine's."""

    def test_a_device_node_in_dev_is_written_into(self):
        if os.geteuid() != 0:
            self.skipTest("a private /dev needs root")
        script = ('mount -t tmpfs tmpfs /dev && mknod -m 666 /dev/null c 1 3 && '
                  'ln -s /proc/self/fd/1 /dev/stdout && "$0" -o /dev/null && '
                  '"$0" -o /dev/stdout && stat -c "%F %t,%T" /dev/null >&2 && '
                  'stat -c %F /dev/stdout >&2')
        result = subprocess.run(["unshare", "--mount", "--propagation", "private", "sh", "-c",
                                 script, EXPORT], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=60)
        if b"unshare" in result.stderr and result.returncode != 0:
            self.skipTest(result.stderr.decode())
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, REFERENCE.read_bytes())
        self.assertEqual(result.stderr.decode(), "character special file 1,3\nsymbolic link\n")

    def test_a_fifo_is_written_into(self):
        fifo = self.dir / "pipe"
        os.mkfifo(fifo)
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)  # the export's open need not wait
        try:
            result = self.export("-o", "pipe")
            received = os.read(reader, 1 << 16)
        finally:
            os.close(reader)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(received, REFERENCE.read_bytes())
        self.assertTrue(fifo.is_fifo())
        self.assertEqual(self.files(), ["pipe"])

    def test_a_link_is_followed_and_its_target_replaced_keeping_the_mode(self):
        (self.dir / "sub").mkdir()
        real = self.dir / "sub" / "real.dxf"
        real.write_bytes(EARLIER)
        real.chmod(0o600)
        (self.dir / "box.dxf").symlink_to("sub/real.dxf")
        result = self.export("-o", "box.dxf")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue((self.dir / "box.dxf").is_symlink())
        self.assertEqual(real.read_bytes(), REFERENCE.read_bytes())
        self.assertEqual(real.stat().st_mode & 0o7777, 0o600)
        self.assertEqual(sorted(p.name for p in (self.dir / "sub").iterdir()), ["real.dxf"])

    def test_a_link_to_nothing_or_to_a_directory_is_refused(self):
        (self.dir / "adir").mkdir()
        (self.dir / "dangling").symlink_to("nowhere.dxf")
        (self.dir / "todir").symlink_to("adir")
        for name, reason in [("dangling", "No such file or directory"),
                             ("todir", "Is a directory")]:
            with self.subTest(name=name):
                result = self.export("-o", name)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(f"cannot write {name}: {reason}", result.stderr.decode())
                self.assertEqual(self.files(), ["adir", "dangling", "todir"])
                self.assertEqual(list((self.dir / "adir").iterdir()), [])

    def test_a_read_only_file_is_refused_to_all_but_root(self):
        target = self.dir / "Boxfile.dxf"
        target.write_bytes(EARLIER)
        target.chmod(0o444)
        if os.geteuid() == 0:
            self.dir.chmod(0o777)
            os.chown(target, NOBODY, NOBODY)
            result = subprocess.run([EXPORT], cwd=self.dir, preexec_fn=as_nobody,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        else:
            result = self.export()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("cannot write Boxfile.dxf: Permission denied", result.stderr.decode())
        self.assertEqual(target.read_bytes(), EARLIER)
        self.assertEqual(self.files(), ["Boxfile.dxf"])

    def test_names_as_long_as_a_name_may_be(self):
        name = "b" * os.pathconf(self.dir, "PC_NAME_MAX")
        for _ in range(2):  # made, then replaced
            result = self.export("-o", name)
            self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual((self.dir / name).read_bytes(), REFERENCE.read_bytes())
        self.assertEqual(self.files(), [name])


class Pixels:
    """A PNG as ImageMagick decodes it to a binary PPM."""

    def __init__(self, png):
        ppm = subprocess.run([IMAGEMAGICK, str(png), "-depth", "8", "ppm:-"], check=True,
                             stdout=subprocess.PIPE, timeout=60).stdout
        magic, width, height, maximum, self.data = ppm.split(maxsplit=4)
        assert magic == b"P6" and maximum == b"255", ppm[:20]
        self.width, self.height = int(width), int(height)

    def near(self, px, py, radius):
        for y in range(max(0, py - radius), min(self.height, py + radius + 1)):
            for x in range(max(0, px - radius), min(self.width, px + radius + 1)):
                i = 3 * (y * self.width + x)
                yield tuple(self.data[i:i + 3])


def red(p):
    return p[0] > 180 and p[1] < 110 and p[2] < 110


def blue(p):
    return p[2] > 180 and p[0] < 110 and p[1] < 110


def white(p):
    return min(p) > 240


class SvgRendering(ExportTest):
    ZOOM = 40  # pixels per unit of the layout

    def write_svg(self, *args):
        result = self.export("--format", "svg", *args)
        self.assertEqual(result.returncode, 0, result.stderr)
        return self.dir / "Boxfile.svg"

    def test_outlines_land_where_the_layout_puts_them(self):
        svg = self.write_svg()
        png = self.dir / "layout.png"
        subprocess.run([RSVG_CONVERT, "-z", str(self.ZOOM), "--background-color", "white",
                        "-o", str(png), str(svg)], check=True, timeout=60)
        pixels = Pixels(png)
        vx, vy, vw, vh = map(float, ElementTree.parse(svg).getroot().get("viewBox").split())
        # The view box holds every outline; in it y runs down, so the layout's y is flipped.
        self.assertLessEqual(vx, 0)
        self.assertGreaterEqual(vx + vw, 15.1)
        self.assertLessEqual(vy, -19.1)
        self.assertGreaterEqual(vy + vh, 0)
        self.assertLessEqual(abs(pixels.width - vw * self.ZOOM), 1)
        self.assertLessEqual(abs(pixels.height - vh * self.ZOOM), 1)

        def at(x, y):
            return round((x - vx) * self.ZOOM), round((-y - vy) * self.ZOOM)

        def expect(x, y, colour, radius=2):
            seen = list(pixels.near(*at(x, y), radius))
            test = all if colour is white else any
            self.assertTrue(test(colour(p) for p in seen),
                            f"{colour.__name__} expected at layout ({x}, {y}), pixel {at(x, y)}")

        for x0, x1, y0, y1 in DEFAULT_SPANS[1:]:
            xm, ym = (x0 + x1) / 2, (y0 + y1) / 2
            for x, y in [(xm, y0), (xm, y1), (x0, ym), (x1, ym)]:
                expect(x, y, red)
            expect(xm, ym, white, radius=4)  # outlines are not filled
        # The sheet's right and top edges run where no panel's edge does.
        expect(12, 6, blue)
        expect(6, 12, blue)
        expect(14, 17, white, radius=4)  # beside the upper row, on no outline

    def test_a_unit_sizes_the_document_in_it(self):
        svg = self.write_svg("--units", "in")
        png = self.dir / "layout.png"
        dpi = 50  # one inch, one layout unit, is 50 pixels
        subprocess.run([RSVG_CONVERT, "--dpi-x", str(dpi), "--dpi-y", str(dpi), "-o", str(png),
                        str(svg)], check=True, timeout=60)
        pixels = Pixels(png)
        root = ElementTree.parse(svg).getroot()
        _, _, vw, vh = map(float, root.get("viewBox").split())
        self.assertEqual((root.get("width"), root.get("height")), (f"{vw:g}in", f"{vh:g}in"))
        self.assertLessEqual(abs(pixels.width - vw * dpi), 1)
        self.assertLessEqual(abs(pixels.height - vh * dpi), 1)

    def test_holds_the_sheet_and_six_panels_apart(self):
        root = ElementTree.fromstring(self.export("--format", "svg", "-o", "-").stdout)
        ns = {"svg": "http://www.w3.org/2000/svg"}
        sheet = root.find(".//svg:g[@id='sheet']", ns)
        panels = root.find(".//svg:g[@id='panels']", ns)
        self.assertEqual(len(sheet.findall("svg:path", ns)), 1)
        self.assertEqual(len(panels.findall("svg:path", ns)), 6)
        self.assertNotEqual(sheet.get("stroke"), panels.get("stroke"))
        self.assertEqual(self.files(), [])


class JointedSmallFile(ExportTest):
    def test_is_the_reviewed_file_byte_for_byte(self):
        result = self.export(*SMALL_ARGS)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual((self.dir / "Boxfile.dxf").read_bytes(), SMALL.read_bytes())

    def test_ezdxf_finds_the_sheet_and_the_cut_on_their_own_layers(self):
        doc = ezdxf.readfile(str(SMALL))
        auditor = doc.audit()
        self.assertFalse(auditor.has_errors, [str(e) for e in auditor.errors])
        self.assertEqual(doc.header.get("$INSUNITS"), 1)
        self.assertEqual(doc.header.get("$MEASUREMENT"), 0)
        layers = {layer.dxf.name: layer.dxf.color for layer in doc.layers}
        self.assertEqual((layers["SHEET"], layers["CUT"]), (5, 1))
        entities = list(doc.modelspace())
        self.assertEqual([e.dxftype() for e in entities], ["POLYLINE"] * 6)
        self.assertEqual([e.dxf.layer for e in entities], ["SHEET"] + ["CUT"] * 5)
        for e in entities:
            self.assertTrue(e.is_closed)
            self.assertEqual(e.dxf.color, layers[e.dxf.layer])
            points = [v.dxf.location for v in e.vertices]
            area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(points, points[1:] + points[:1]))
            self.assertGreater(area, 0, "counter-clockwise")
            self.assertTrue(all(v.dxf.layer == e.dxf.layer for v in e.vertices))

    def test_the_svg_draws_the_same_outlines_in_two_groups(self):
        result = self.export(*SMALL_ARGS, "--format", "svg", "-o", "-")
        self.assertEqual(result.returncode, 0, result.stderr)
        root = ElementTree.fromstring(result.stdout)
        ns = {"svg": "http://www.w3.org/2000/svg"}
        sheet = root.find(".//svg:g[@id='sheet']", ns).findall("svg:path", ns)
        parts = root.find(".//svg:g[@id='panels']", ns).findall("svg:path", ns)
        self.assertEqual(len(sheet), 1)
        self.assertEqual([p.get("id") for p in parts], ["front", "back", "side-1", "side-2",
                                                        "bottom"])
        doc = ezdxf.readfile(str(SMALL))
        cut = [e for e in doc.modelspace() if e.dxf.layer == "CUT"]
        for path, polyline in zip(parts, cut):
            corners = path.get("d").split()[:-1]  # "M x,y", "L x,y", ..., then "Z"
            self.assertEqual(len(corners), len(list(polyline.vertices)))
            for text, vertex in zip(corners, polyline.vertices):
                x, y = map(float, text[1:].split(","))
                self.assertAlmostEqual(x, vertex.dxf.location[0], places=5)
                self.assertAlmostEqual(y, vertex.dxf.location[1], places=5)


class JointOptions(ExportTest):
    def test_every_file_that_states_a_unit_states_its_system(self):
        mm_box = ["--width", "100", "--height", "60", "--depth", "80", "--thickness", "3"]
        for args, insunits, measurement in [
                (["--units", "mm", *mm_box], 4, 1),
                (["--units", "mm", "--joints", "finger", *mm_box], 4, 1),
                (["--units", "in", "--layout", "pack"], 1, 0),
                (["--units", "in", "--joints", "finger", "--layout", "pack"], 1, 0)]:
            with self.subTest(args=args):
                self.assertEqual(self.export(*args, "-o", "box.dxf").returncode, 0)
                header = ezdxf.readfile(str(self.dir / "box.dxf")).header
                self.assertEqual((header.get("$INSUNITS"), header.get("$MEASUREMENT")),
                                 (insunits, measurement))

    def test_the_plain_file_stays_without_them(self):
        plain = self.export("--joints", "none", "-o", "none.dxf")
        self.assertEqual(plain.returncode, 0, plain.stderr)
        self.assertEqual(self.export("-o", "default.dxf").returncode, 0)
        self.assertEqual((self.dir / "none.dxf").read_bytes(),
                         (self.dir / "default.dxf").read_bytes())
        self.assertNotIn(b"LAYER", (self.dir / "none.dxf").read_bytes())

    def test_the_report_lists_each_edge_and_the_check(self):
        result = self.export("--joints", "finger", "--kerf", "0.01", "--report")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = result.stdout.decode()
        self.assertEqual(report.count(" of 0.5 ("), 12, report)
        for line in ["  front and side 1:  19 of 0.5 (10 on front, 9 on side 1)\n",
                     "  side 1 and top:    7 of 0.5 (4 on side 1, 3 on top)\n",
                     "Kerf: 0.01, each cut path half of it outside the part\n",
                     "Assembly check: passed;"]:
            self.assertIn(line, report)

    def test_millimetres_take_real_boxes_and_help_says_so(self):
        for args in (["--width", "100", "--height", "80", "--depth", "60", "--thickness", "3",
                      "--joints", "finger", "--kerf", "0.2"],
                     ["--sheet-width", "25"]):  # a 25 mm sheet, 2.54 to 609.6
            result = self.export("--units", "mm", *args)
            self.assertEqual(result.returncode, 0, result.stderr)
        usage = self.export("--units", "mm", "--help").stdout.decode()
        for text in ["box width, 6.35 to 1219.2 mm", "material thickness, 1.27 to 50.8 mm",
                     "sheet size along y, 2.54 to 609.6 mm", "sheet size along x, 2.54 to 1219.2",
                     "--finger N          nominal finger width, 1.27 to 304.8 mm",
                     "the full width of the cut (not half of it), 0 to 6.35 mm",
                     "3 the assembly\ncheck failed"]:
            self.assertIn(text, usage)
        # The defaults too are the inch ones in mm.
        for text in ["box width, 6.35 to 1219.2 mm (default 127)",
                     "material thickness, 1.27 to 50.8 mm (default 6.35)",
                     "sheet size along x, 2.54 to 1219.2 mm (default 304.8)",
                     "space around packed parts, 0 to 50.8 mm (default 2.54)"]:
            self.assertIn(text, usage)
        self.assertIn("box width, 0.25 to 48 (default 5)", self.export("--help").stdout.decode())

    # Arguments, and what the one line on stderr must name.
    REFUSED = [
        (["--joints", "dovetail"], ["--joints", '"dovetail"', "none or finger"]),
        (["--joints", "finger", "--finger", "0"], ["--finger 0", "0.05 to 12"]),
        (["--joints", "finger", "--finger", "1x"], ["--finger", '"1x"', "not a number"]),
        (["--joints", "finger", "--kerf", "-0.1"], ["--kerf -0.1 is negative", "full width"]),
        (["--joints", "finger", "--kerf", "0.3"], ["--kerf 0.3", "0 to 0.25"]),
        (["--joints", "finger", "--kerf", "0.25"], ["not smaller than --thickness 0.25"]),
        (["--joints", "finger", "--thickness", "0.5", "--finger", "0.2", "--kerf", "0.2"],
         ["not smaller than the finger width 0.2"]),
        (["--joints", "finger", "--units", "mm", "--kerf", "7"], ["0 to 6.35"]),
        (["--kerf", "0.1"], ["--kerf", "--joints finger"]),
        (["--open-top"], ["--open-top", "--joints finger"]),
        (["--finger", "0.5", "--joints", "none"], ["--finger", "--joints finger"]),
        (["--joints", "finger", "--depth", "1"],
         ["side 1 and top", "0.5 long", "3 fingers of 0.5", "smaller --finger"]),
        (["--joints", "finger", "--thickness", "0.2", "--finger", "0.1", "--width", "5.1",
          "--kerf", "0.09999"], ["--kerf 0.09999 leaves gaps of 0.00001", "front and top"]),
        (["--units", "mm", "--width", "1300"], ["--width", '"1300"', "6.35 to 1219.2"]),
        (["--units", "mm", "--thickness", "1"], ["--thickness", '"1"', "1.27 to 50.8"]),
    ]

    def test_refused_options_write_nothing_and_exit_2(self):
        self.assert_refused_table(self.REFUSED)


if __name__ == "__main__":
    unittest.main()
