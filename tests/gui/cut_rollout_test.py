"""The "Cut" rollout of the real program under Xvfb, worked as a person
works it: the unit, the joints, the kerf, the layout and the file set by
pointer and keyboard, the export's outcome read off the status line, the
file checked by the independent assembly test and against the exporter's
bytes; a refusal that keeps the earlier file; --units auto under a US and
a metric locale.

    cut_rollout_test.py --list | PROGRAM CASE
"""
import os
import re
import subprocess
import sys

from jointara_gui.cases import case, run_cases
from jointara_gui.harness import wait_until
from jointara_gui.panel_ui import Panel, wait_for_file

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK_ASSEMBLY = os.path.join(HERE, "..", "assembly", "check_assembly.py")
BOX_WIDTH = 0  # the first "Width:" from the top


def export(s, panel, name):
    path = s.path(name)
    before = os.stat(path).st_mtime_ns if os.path.exists(path) else None
    panel.click_label("Create a DXF output file")
    return wait_for_file(s, name, after=before)


def status(panel, pattern):
    """The status line once it reads as pattern (a regular expression)."""
    def reads():
        panel.look()
        text = panel.text_below("File:")
        return text if re.search(pattern, text) else None
    try:
        return wait_until(reads, 10, "the status line to read %r" % pattern)
    except AssertionError as e:
        raise AssertionError("%s; it reads %r" % (e, panel.text_below("File:")))


def exporter(s, *args):
    subprocess.run([os.environ["JOINTARA_EXPORT"], *args], cwd=s.dir, check=True, timeout=60)


@case(args=["--units", "in"])
def a_person_sets_up_a_cut_and_exports_it(s):
    panel = Panel(s)
    panel.words.in_order(["Reset", "Quit", "Cut", "Units", "Inches", "Millimetres", "Joints",
                          "Finger width:", "Kerf:", "Gap:", "Open top", "Dividers X:",
                          "Dividers Z:", "File:"])
    for phrase in ["Lid", "Flat", "Cap", "Clearance:", "Lid play:", "Dogbone:", "Layout",
                   "Rows", "Pack", "Turn parts", "Explode:"]:
        panel.find(phrase)
    assert panel.marked("Inches") and not panel.marked("Millimetres")
    status(panel, r"4 of 6 parts stick out of the sheet")
    try:  # without joints their fields stand greyed: no field to type into
        panel.field("Kerf:")
        raise AssertionError("the kerf takes input without joints")
    except AssertionError as e:
        assert "no field" in str(e), e

    panel.click_label("Millimetres")
    panel.wait_for_spinner("Thickness:", 6.35)
    assert panel.read_spinner("Width:", BOX_WIDTH) == 127.0
    panel.type_into("Width:", "100", BOX_WIDTH)
    panel.wait_for_spinner("Width:", 100.0, BOX_WIDTH)
    panel.click_label("Finger")
    wait_until(lambda: panel.look() and panel.marked("Finger"), 5, "joints to be on")
    panel.type_into("Kerf:", "0.1")  # no longer greyed
    panel.wait_for_spinner("Kerf:", 0.1)
    panel.click_label("Pack")
    panel.look()
    assert panel.marked("Pack") and panel.marked("Finger")
    status(panel, r"Fits \d sheets?, [\d.]+ % used")
    panel.type_into_field("File:", "cut.dxf")
    path = export(s, panel, "cut.dxf")
    said = status(panel, r"Wrote .*cut\.dxf: 6 parts on \d sheets?, assembly checked")
    assert "/" in said.split("cut.dxf")[0], said  # the whole path

    design = ["--units", "mm", "--width", "100", "--joints", "finger", "--kerf", "0.1",
              "--layout", "pack"]
    exporter(s, *design, "-o", "want.dxf")
    with open(path, "rb") as made, open(s.path("want.dxf"), "rb") as want:
        assert made.read() == want.read(), "cut.dxf is not the exporter's file"
    done = subprocess.run(
        [sys.executable, CHECK_ASSEMBLY, path, "--width", "100", "--height", "254", "--depth",
         "101.6", "--thickness", "6.35", "--kerf", "0.1"],
        capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stdout + done.stderr


@case(args=["--joints", "finger"])
def a_refused_box_is_said_and_the_earlier_file_kept(s):
    panel = Panel(s)
    path = export(s, panel, "Boxfile.dxf")
    status(panel, r"Wrote .*Boxfile\.dxf: 6 parts on 1 sheet, assembly checked")
    with open(path, "rb") as f:
        good = f.read()
    panel.type_into("Thickness:", "2")
    panel.wait_for_spinner("Thickness:", 2.0)
    status(panel, r"Cannot export: --depth 4 is not larger than twice --thickness 2")
    panel.click_label("Create a DXF output file")
    status(panel, r"Not written: --depth 4 is not larger than twice --thickness 2")
    wait_until(lambda: "Boxfile.dxf was not written" in s.error_output(), 5,
               "the refusal on standard error")
    with open(path, "rb") as f:
        assert f.read() == good, "the earlier file was not kept"


LOCALES = {"en_US.UTF-8": "en_US", "de_DE.UTF-8": "de_DE"}


def compile_locales(directory):
    for name, source in LOCALES.items():
        subprocess.run(["localedef", "-i", source, "-f", "UTF-8", os.path.join(directory, name)],
                       check=True, timeout=120, capture_output=True)


def measured_in(locale):
    def env(directory):
        return {"LC_ALL": "", "LANG": "C", "LC_MEASUREMENT": locale, "LOCPATH": directory}
    return env


@case(args=["--joints", "finger", "--units", "auto"], prepare=compile_locales,
      env=measured_in("en_US.UTF-8"))
def units_auto_in_a_us_locale_starts_in_inches(s):
    panel = Panel(s)
    assert panel.marked("Inches") and not panel.marked("Millimetres")
    assert panel.read_spinner("Width:", BOX_WIDTH) == 5.0


@case(args=["--joints", "finger", "--units", "auto"], prepare=compile_locales,
      env=measured_in("de_DE.UTF-8"))
def units_auto_in_a_metric_locale_starts_in_millimetres(s):
    panel = Panel(s)
    assert panel.marked("Millimetres") and not panel.marked("Inches")
    assert panel.read_spinner("Width:", BOX_WIDTH) == 127.0
    assert panel.read_spinner("Finger width:") == 12.7


if __name__ == "__main__":
    run_cases()
