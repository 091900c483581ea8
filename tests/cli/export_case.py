"""What the end-to-end tests of jointara-export share: a fresh directory for
each test, the real program run in it (its path comes from the environment
ctest sets), and the check that a refused command left everything as it was."""
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

EXPORT = os.environ["JOINTARA_EXPORT"]
EARLIER = b"an earlier export\n"  # what Boxfile.dxf holds before a refused command


class ExportCase(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.dir = Path(self._tmp.name)

    def tearDown(self):
        self._tmp.cleanup()

    def export(self, *args, prefix=(), stdout=subprocess.PIPE, timeout=60):
        return subprocess.run([*prefix, EXPORT, *args], cwd=self.dir, stdout=stdout,
                              stderr=subprocess.PIPE, timeout=timeout)

    def files(self):
        return sorted(p.name for p in self.dir.iterdir())

    def assert_refused(self, args, named):
        """The command exits 2 with one line on stderr that names the texts
        given, and leaves the earlier Boxfile.dxf as it was."""
        (self.dir / "Boxfile.dxf").write_bytes(EARLIER)
        result = self.export(*args)
        self.assertEqual((result.returncode, result.stdout), (2, b""), result.stderr)
        message = result.stderr.decode()
        self.assertTrue(message.startswith("jointara-export: "), message)
        self.assertEqual(message.count("\n"), 1, message)
        for text in named:
            self.assertIn(text, message)
        self.assertEqual(self.files(), ["Boxfile.dxf"])
        self.assertEqual((self.dir / "Boxfile.dxf").read_bytes(), EARLIER)
