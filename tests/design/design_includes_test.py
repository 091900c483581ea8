"""design/ is the window-free library both programs stand on: none of its
files may include the folders of the programs, the GUI, its state or the
preview.

    design_includes_test.py SOURCE_DIR
"""
import re
import sys
import unittest
from pathlib import Path

SOURCE = Path(sys.argv.pop(1))
FORBIDDEN = ("app", "cli", "panel", "preview", "glui", "state")


class DesignIncludes(unittest.TestCase):
    def test_includes_no_program_folder(self):
        files = sorted((SOURCE / "design").glob("*.[ch]*"))
        self.assertTrue(files)
        for path in files:
            for number, line in enumerate(path.read_text().splitlines(), 1):
                found = re.match(r'\s*#\s*include\s+"([a-z]+)/', line)
                with self.subTest(file=path.name, line=number):
                    self.assertFalse(found and found.group(1) in FORBIDDEN, line)


if __name__ == "__main__":
    unittest.main()
