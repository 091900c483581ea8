"""tools/install-deps.sh against stand-ins for dpkg-query, sudo and apt-get
on the PATH: one package missing, and an apt-get that finds its lock held a
few times (as while an unattended upgrade runs) before it gets it. The
script waits for the lock, and fails at once on any other error.

    JOINTARA_SOURCE=... install_deps_test.py
"""
import os
import subprocess
import tempfile
import textwrap
import unittest
from pathlib import Path

SCRIPT = Path(os.environ["JOINTARA_SOURCE"]) / "tools" / "install-deps.sh"
LOCKED = ("E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 "
          "(apt-get)\nE: Unable to acquire the dpkg frontend lock "
          "(/var/lib/dpkg/lock-frontend), is another process using it?")


class InstallDeps(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.bin = Path(self._tmp.name)
        self.calls = self.bin / "calls"
        self.fake("dpkg-query", """
            # Every package is installed but xdotool.
            [ "${@: -1}" = xdotool ] && exit 1
            printf 'install ok installed'
            """)
        self.fake("sudo", 'exec "$@"')

    def tearDown(self):
        self._tmp.cleanup()

    def fake(self, name, body):
        path = self.bin / name
        path.write_text("#!/bin/bash\n" + textwrap.dedent(body))
        path.chmod(0o755)

    def fake_apt_get(self, failures, message):
        """An apt-get whose first `failures` calls fail with message."""
        self.fake("apt-get", f"""
            echo "$*" >> {self.calls}
            if [ "$(wc -l < {self.calls})" -le {failures} ]; then
              echo "{message}" >&2
              exit 100
            fi
            """)

    def run_script(self):
        env = dict(os.environ, PATH=f"{self.bin}:{os.environ['PATH']}")
        return subprocess.run(["bash", str(SCRIPT)], env=env, capture_output=True, text=True,
                              timeout=120)

    def test_waits_while_another_apt_get_holds_the_lock(self):
        self.fake_apt_get(2, LOCKED)
        done = self.run_script()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("Waiting for another apt-get or dpkg", done.stderr)
        calls = self.calls.read_text().splitlines()
        self.assertEqual(len(calls), 4, calls)  # update twice refused, then update and install
        self.assertIn("update", calls[2])
        self.assertIn("install", calls[3])
        self.assertTrue(calls[3].endswith("xdotool"), calls[3])

    def test_any_other_failure_ends_it_at_once(self):
        self.fake_apt_get(1, "E: Unable to locate package xdotool")
        done = self.run_script()
        self.assertEqual(done.returncode, 100)
        self.assertIn("Unable to locate package", done.stderr)
        self.assertEqual(len(self.calls.read_text().splitlines()), 1)


if __name__ == "__main__":
    unittest.main()
