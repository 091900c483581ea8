"""The installed tree and the Debian package: what they hold, that the
installed programs run, and that the man pages say what --help says. The
paths come from the environment ctest sets."""
import gzip
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

BUILD_DIR = os.environ["JOINTARA_BUILD_DIR"]
VERSION = os.environ["JOINTARA_VERSION"]
DEB = Path(os.environ["JOINTARA_DEB"])  # the one .deb the fixture built, by its expected name
DEFAULT_BOXFILE = Path(os.environ["DEFAULT_BOXFILE"])

PROGRAMS = ["jointara", "jointara-export"]
MAN_PAGES = PROGRAMS  # each made from the program's --help
# Every file installed, relative to the prefix.
INSTALLED = sorted(
    [f"bin/{p}" for p in PROGRAMS] + [f"share/man/man1/{p}.1.gz" for p in MAN_PAGES] + [
        "share/applications/jointara.desktop",
        "share/icons/hicolor/scalable/apps/jointara.svg",
        "share/doc/jointara/copyright",
        "share/doc/jointara/changelog.gz",
    ])


def run(*command, **kwargs):
    return subprocess.run(command, capture_output=True, timeout=120, check=True, **kwargs)


def files_under(root):
    return sorted(str(p.relative_to(root)) for p in root.rglob("*") if not p.is_dir())


class Installed(unittest.TestCase):
    """cmake --install into a DESTDIR staging tree, and what it put there."""

    @classmethod
    def setUpClass(cls):
        cls._tmp = tempfile.TemporaryDirectory()
        cls.stage = Path(cls._tmp.name) / "stage"
        cls.prefix = cls.stage / "usr"
        run("cmake", "--install", BUILD_DIR, "--prefix", "/usr",
            env={**os.environ, "DESTDIR": str(cls.stage)})

    @classmethod
    def tearDownClass(cls):
        cls._tmp.cleanup()

    def test_puts_each_file_where_a_desktop_looks_for_it(self):
        self.assertEqual(files_under(self.prefix), INSTALLED)
        for program in PROGRAMS:
            self.assertTrue(os.access(self.prefix / "bin" / program, os.X_OK), program)

    def test_the_installed_exporter_writes_the_panels_export(self):
        export = self.prefix / "bin/jointara-export"
        self.assertEqual(run(export, "--version").stdout.decode(), f"jointara-export {VERSION}\n")
        with tempfile.TemporaryDirectory() as work:
            run(export, cwd=work)
            self.assertEqual((Path(work) / "Boxfile.dxf").read_bytes(),
                             DEFAULT_BOXFILE.read_bytes())
            run(export, "--format", "svg", "-o", "box.svg", cwd=work)
            self.assertEqual(ElementTree.parse(Path(work) / "box.svg").getroot().tag,
                             "{http://www.w3.org/2000/svg}svg")

    def test_the_desktop_entry_is_valid_and_names_what_is_installed(self):
        entry = self.prefix / "share/applications/jointara.desktop"
        result = subprocess.run(["desktop-file-validate", entry], capture_output=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout + result.stderr, b"")
        fields = dict(line.split("=", 1) for line in entry.read_text().splitlines() if "=" in line)
        self.assertIn("Graphics", fields["Categories"].split(";"))
        command = fields["Exec"].split()
        self.assertTrue((self.prefix / "bin" / command[0]).exists())
        # The options the menu starts it with are ones it takes: --help after
        # them prints the usage instead of a refusal.
        started = subprocess.run([self.prefix / "bin" / command[0], *command[1:], "--help"],
                                 capture_output=True)
        self.assertEqual(started.returncode, 0, started.stderr)
        icon = self.prefix / "share/icons/hicolor/scalable/apps" / (fields["Icon"] + ".svg")
        self.assertEqual(ElementTree.parse(icon).getroot().tag, "{http://www.w3.org/2000/svg}svg")

    def test_each_man_page_says_what_its_help_says(self):
        for program in MAN_PAGES:
            page = self.prefix / f"share/man/man1/{program}.1.gz"
            help_text = run(self.prefix / "bin" / program, "--help").stdout.decode()
            shown = run("man", "--warnings", "-E", "ascii", "-l", page,
                        env={**os.environ, "MANWIDTH": "300"})
            self.assertEqual(shown.stderr, b"", f"{program}: groff's warnings")
            page_words = shown.stdout.decode().split()
            # The usage line becomes the synopsis; the rest is the description,
            # word for word and in order, however it is wrapped.
            usage, rest = help_text.split("\n", 1)
            self.assertEqual(usage.split()[:2], ["Usage:", program])
            words = iter(page_words)
            missing = [w for w in rest.split() if not any(w == p for p in words)]
            self.assertEqual(missing, [], f"{program}: --help words not in the man page, in order")
            self.assertIn(f"{program} {VERSION}", gzip.decompress(page.read_bytes()).decode())


class DebianPackage(unittest.TestCase):
    """The .deb that cpack -G DEB built."""

    @classmethod
    def setUpClass(cls):
        cls.deb = DEB
        assert [p.name for p in DEB.parent.glob("*.deb")] == [DEB.name], "one .deb, by that name"
        cls._tmp = tempfile.TemporaryDirectory()
        cls.root = Path(cls._tmp.name)
        run("dpkg-deb", "-x", cls.deb, cls.root)

    @classmethod
    def tearDownClass(cls):
        cls._tmp.cleanup()

    def field(self, name):
        return run("dpkg-deb", "-f", self.deb, name).stdout.decode().strip()

    def test_holds_the_installed_files_under_usr(self):
        self.assertEqual(files_under(self.root / "usr"), INSTALLED)
        self.assertEqual(sorted(p.name for p in self.root.iterdir()), ["usr"])

    def test_names_the_package_and_its_version(self):
        self.assertEqual(self.field("Package"), "jointara")
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Section"), "graphics")
        self.assertRegex(self.field("Maintainer"), r"^[^<>]+ <[^@<>]+@[^@<>]+>$")
        changelog = gzip.decompress(
            (self.root / "usr/share/doc/jointara/changelog.gz").read_bytes()).decode()
        self.assertTrue(changelog.startswith(f"jointara ({VERSION}) "), changelog.split("\n")[0])

    def test_depends_on_the_package_of_every_library_the_programs_load(self):
        depends = {alternative.split()[0] for item in self.field("Depends").split(",")
                   for alternative in item.split("|") if alternative.strip()}
        self.assertFalse({d for d in depends if d.endswith("-dev")}, depends)
        for program in PROGRAMS:
            binary = self.root / "usr/bin" / program
            self.assertNotIn(".debug_info", run("readelf", "-S", binary).stdout.decode(),
                             f"{program} is not stripped")
            for library in self.needed_paths(binary):
                self.assertIn(self.owner(library), depends, f"{program} loads {library}")

    @staticmethod
    def needed_paths(binary):
        """The files of the libraries the binary names itself, as the loader finds them."""
        dynamic = run("readelf", "-d", binary).stdout.decode()
        needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^]]+)\]", dynamic)
        listed = run("ldd", binary).stdout.decode()
        loaded = dict(re.findall(r"^\s*(\S+) => (/\S+)", listed, re.M))
        # The dynamic loader, needed for its own symbols, is listed by its path alone.
        loaded.update((os.path.basename(path), path)
                      for path in re.findall(r"^\s*(/\S+) \(0x", listed, re.M))
        return [loaded[n] for n in needed]

    @staticmethod
    def owner(path):
        """The package that holds a file; /lib and /usr/lib are one folder here."""
        merged = path[4:] if path.startswith("/usr/") else "/usr" + path
        for candidate in (path, merged):
            found = subprocess.run(["dpkg", "-S", candidate], capture_output=True)
            if found.returncode == 0:
                return found.stdout.decode().split(":")[0]
        raise AssertionError(f"no package holds {path}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + ["-v"] + sys.argv[1:])
