"""--units auto, in both programs, under locales of each measurement system:
the unit comes from LC_MEASUREMENT (or LC_ALL, or LANG under it). The
locales are compiled for the test into a directory of its own (LOCPATH),
so the machine needs only their sources (Debian's locales package).

    JOINTARA=... JOINTARA_EXPORT=... units_auto_test.py
"""
import os
import re
import subprocess
import tempfile
import unittest

JOINTARA = os.environ["JOINTARA"]
EXPORT = os.environ["JOINTARA_EXPORT"]
LOCALES = {"en_US.UTF-8": "en_US", "de_DE.UTF-8": "de_DE"}  # US, and metric


class UnitsAuto(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._tmp = tempfile.TemporaryDirectory()
        for name, source in LOCALES.items():
            subprocess.run(["localedef", "-i", source, "-f", "UTF-8",
                            os.path.join(cls._tmp.name, name)], check=True, timeout=120,
                           capture_output=True)

    @classmethod
    def tearDownClass(cls):
        cls._tmp.cleanup()

    def run_in(self, program, locale, *args):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE", "DISPLAY")}
        env.update(locale, LOCPATH=self._tmp.name)
        done = subprocess.run([program, *args], env=env, capture_output=True, text=True,
                              timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout

    def settings(self, locale):
        svg = self.run_in(EXPORT, locale, "--units", "auto", "--format", "svg", "-o", "-")
        return re.search(r"Jointara settings:([^<]*)", svg).group(1).strip()

    def test_the_exporter_takes_the_unit_of_the_measurement_system(self):
        for locale, unit in [({"LC_ALL": "en_US.UTF-8"}, "in"),
                             ({"LC_ALL": "de_DE.UTF-8"}, "mm"),
                             ({"LANG": "de_DE.UTF-8", "LC_MEASUREMENT": "en_US.UTF-8"}, "in"),
                             ({"LANG": "en_US.UTF-8", "LC_MEASUREMENT": "de_DE.UTF-8"}, "mm"),
                             ({"LANG": "en_US.UTF-8"}, "in"),
                             ({"LC_ALL": "xx_XX.UTF-8"}, "mm"),  # not installed: the C locale's
                             ({}, "mm")]:
            with self.subTest(locale=locale):
                self.assertEqual(self.settings(locale), f"--units {unit}")

    def test_jointara_starts_its_panel_in_the_unit(self):
        # --help answers before any window, so no display is needed.
        us = self.run_in(JOINTARA, {"LC_ALL": "en_US.UTF-8"}, "--units", "auto", "--help")
        self.assertIn("box width, 0.25 to 48 in (default 5)", us)
        metric = self.run_in(JOINTARA, {"LC_ALL": "de_DE.UTF-8"}, "--units", "auto", "--help")
        self.assertIn("box width, 6.35 to 1219.2 mm (default 127)", metric)


if __name__ == "__main__":
    unittest.main()
