"""--version of the built programs: one line, the version CMake sets."""
import os
import subprocess
import sys
import unittest

VERSION = os.environ["JOINTARA_VERSION"]
PROGRAMS = os.environ["JOINTARA_PROGRAMS"].split(":")  # paths of the programs to ask


class Version(unittest.TestCase):
    def test_each_program_prints_one_line_with_the_version(self):
        for program in PROGRAMS:
            name = os.path.basename(program)
            result = subprocess.run([program, "--version"], capture_output=True, timeout=30,
                                    env={**os.environ, "DISPLAY": ""})  # no window for this
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stdout.decode(), f"{name} {VERSION}\n")
            self.assertEqual(result.stderr, b"")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + ["-v"])
