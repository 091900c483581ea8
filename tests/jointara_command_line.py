"""jointara's own options, answered before any window opens: run with no
display at all, so that anything that reached GLUT would fail there.

    JOINTARA=path/to/jointara jointara_command_line.py
"""
import os
import subprocess
import tempfile
import unittest

JOINTARA = os.environ["JOINTARA"]


def run(*args):
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    with tempfile.TemporaryDirectory() as work:
        done = subprocess.run([JOINTARA, *args], cwd=work, env=env, capture_output=True,
                              text=True, timeout=20)
        left = os.listdir(work)
    return done, left


class WithoutADisplay(unittest.TestCase):
    def test_help_and_version_need_no_display(self):
        done, _ = run("--help")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertTrue(done.stdout.startswith("Usage: jointara "), done.stdout)
        self.assertIn("-display DISPLAY", done.stdout)
        done, _ = run("-display", ":99", "--version")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertRegex(done.stdout, r"^jointara \S+\n$")

    def test_refused_options_exit_2_before_any_window(self):
        for args, said in [(["--explode", "11"], "--explode: \"11\" is out of range"),
                           (["--width", "50"], "--width: \"50\" is out of range"),
                           (["--report"], "unrecognised option \"--report\""),
                           (["--dividers-x", "2"], "--dividers-x needs --joints finger"),
                           (["-geometry", "300x300", "stray"], "unexpected argument \"stray\"")]:
            done, left = run(*args)
            self.assertEqual(done.returncode, 2, (args, done.stderr))
            self.assertTrue(done.stderr.startswith("jointara: " + said), done.stderr)
            self.assertEqual(done.stdout, "")
            self.assertEqual(left, [])

    def test_from_a_fifo_is_refused_before_any_window(self):
        with tempfile.TemporaryDirectory() as work:
            fifo = os.path.join(work, "fifo")
            os.mkfifo(fifo)  # no writer: reading it would wait for one
            done, left = run("--from", fifo)
        self.assertEqual(done.returncode, 2, done.stderr)
        self.assertEqual(done.stderr, f"jointara: --from {fifo}: it is a FIFO, not a regular file\n")
        self.assertEqual(left, [])

    def test_without_a_display_our_options_reach_glut(self):
        # Accepted options go on to GLUT, which finds no display: proof that
        # the refusals above came first. That ends with status 1, with
        # options or without, as --help says.
        for args in [["--explode", "1"], []]:
            done, _ = run(*args)
            self.assertEqual(done.returncode, 1, (args, done.stderr))
            self.assertIn("display", done.stderr)
        done, _ = run("--help")
        self.assertIn("1 no display to open", done.stdout)


if __name__ == "__main__":
    unittest.main()
