"""Every command the README gives, run as written, so that none can drift
from the programs again: each command of its indented blocks, in the order
the README gives them, in one fresh directory laid out like the source tree
(build/, tests/ and tools/ lead to the real ones) with the built programs on
the PATH as an installed pair would be, and a HOME of its own. The desktop
program runs on an Xvfb of the test's own until its window is up.

A few commands are not run, each for a reason given in NOT_RUN; a command
of any other program fails the test until it is run or given a reason.

    JOINTARA_SOURCE=... JOINTARA_BUILD=... readme_commands_test.py
"""
import os
import re
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from jointara_gui.harness import Xvfb, wait_until

SOURCE = Path(os.environ["JOINTARA_SOURCE"])
BUILD = Path(os.environ["JOINTARA_BUILD"])
README = SOURCE / "README.md"

# The programs whose commands run, by the first word of the command.
RUN = {"jointara-export", "build/cli/jointara-export", "/usr/bin/python3", "cmake"}
GUI = "jointara"  # runs until its window is up, on an Xvfb of the test's own
NOT_RUN = {
    "tools/run.sh": "builds, then runs the desktop program until someone quits it; the "
                    "jointara commands run that program",
    "tools/test.sh": "this very suite",
    "tools/install.sh": "installs the .deb into /usr as root; tests/packaging builds and "
                        "checks the same package",
    "tools/bench.sh": "minutes of benchmarks that want a quiet machine",
}
# Blocks that show what a file holds rather than a command, by their first word.
SAMPLES = {"999"}


def blocks(text):
    """The indented blocks of the Markdown text: lists of their lines."""
    found, block, after_blank = [], [], True
    for line in text.splitlines():
        if line.startswith("    ") and (block or after_blank):
            block.append(line[4:])
            continue
        if block:
            found.append(block)
            block = []
        after_blank = not line.strip()
    if block:
        found.append(block)
    return found


def commands(block):
    """A block's commands, a line ending in a backslash joined to the next;
    comment lines left out."""
    joined = re.sub(r"\\\n\s*", "", "\n".join(block))
    return [line for line in joined.splitlines() if line.strip() and
            not line.lstrip().startswith("#")]


def readme_commands():
    out = []
    for block in blocks(README.read_text()):
        if block[0].split()[0] in SAMPLES:
            continue
        out.extend(commands(block))
    return out


class ReadmeCommands(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.work = Path(self._tmp.name)
        for name, target in (("build", BUILD), ("tests", SOURCE / "tests"),
                             ("tools", SOURCE / "tools")):
            (self.work / name).symlink_to(target)
        (self.work / "home").mkdir()
        self.env = dict(os.environ, HOME=str(self.work / "home"),
                        PATH=f"{BUILD / 'cli'}:{BUILD}:{os.environ['PATH']}")
        self.env.pop("DISPLAY", None)

    def tearDown(self):
        self._tmp.cleanup()

    def run_command(self, command):
        done = subprocess.run(["bash", "-c", command], cwd=self.work, env=self.env,
                              capture_output=True, timeout=120)
        self.assertEqual(done.returncode, 0, (command, done.stderr.decode()))

    def run_gui(self, command, xvfb):
        process = subprocess.Popen(["bash", "-c", "exec " + command], cwd=self.work,
                                   env=dict(self.env, DISPLAY=xvfb.env["DISPLAY"]),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            def window_up():
                if process.poll() is not None:
                    self.fail((command, process.returncode, process.stderr.read().decode()))
                return subprocess.run(["xdotool", "search", "--name", "^Jointara$"],
                                      env=xvfb.env, capture_output=True,
                                      timeout=20).returncode == 0
            wait_until(window_up, 60, f"the window of {command}")
            time.sleep(0.5)  # a refusal or a crash soon after start shows here
            self.assertIsNone(process.poll(), command)
        finally:
            process.send_signal(signal.SIGTERM)
            process.communicate(timeout=20)

    def test_every_command_runs_as_written(self):
        listed = readme_commands()
        self.assertGreater(len(listed), 10, listed)
        xvfb = None
        try:
            for command in listed:
                program = command.split()[0]
                with self.subTest(command=command):
                    if program in NOT_RUN:
                        continue
                    if program == GUI:
                        xvfb = xvfb or Xvfb(subprocess.DEVNULL)
                        self.run_gui(command, xvfb)
                        continue
                    self.assertIn(program, RUN, "neither run nor given a reason in NOT_RUN")
                    self.run_command(command)
        finally:
            if xvfb:
                xvfb.close()
        # The prefix install gave working programs.
        installed = self.work / "home" / ".local" / "bin" / "jointara-export"
        done = subprocess.run([installed, "--version"], capture_output=True, timeout=20)
        self.assertEqual(done.returncode, 0, done.stderr)


if __name__ == "__main__":
    print("Not run, and why:")
    for name, why in NOT_RUN.items():
        print(f"  {name}: {why}")
    unittest.main()
