"""The control panel of the real program under Xvfb, worked by pointer and
keyboard through xdotool and read back from screenshots.

    panel_test.py --list | PROGRAM CASE
"""
import os
import stat
import time

import ezdxf

from jointara_gui.cases import case, run_cases
from jointara_gui.harness import Image, wait_until
from jointara_gui.panel_ui import MAIN, Panel, wait_for_file

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DXF = os.path.join(HERE, "..", "data", "default_boxfile.dxf")

LABELS = [  # top to bottom, and left to right within a row
    "User Interface Window", "Axes", "Fog depth cue:", "Perspective", "Box dimensions",
    "Dimension from outside box", "Dimension from inside box", "Alpha:", "Width:",
    "Height:", "Depth:", "Thickness:", "AutoRotate", "Material Dimensions", "Width:",
    "Length:", "Create a DXF output file", "Object Transformation", "Rotation", "Scale",
    "Trans XY", "Trans Z", "Debug", "Reset", "Quit",
]
BOX_WIDTH, MATERIAL_WIDTH = 0, 1  # which "Width:" from the top


def outlines(path):
    """(width, height) of the sheet and the six panels, as exported."""
    doc = ezdxf.readfile(path)
    sizes = []
    for polyline in doc.modelspace().query("POLYLINE"):
        xs = [v.dxf.location[0] for v in polyline.vertices]
        ys = [v.dxf.location[1] for v in polyline.vertices]
        sizes.append((round(max(xs) - min(xs), 5), round(max(ys) - min(ys), 5)))
    return sizes


def export(s, panel):
    """Presses the export button and reads the outlines it writes."""
    path = s.path("Boxfile.dxf")
    before = os.stat(path).st_mtime_ns if os.path.exists(path) else None
    panel.click_label("Create a DXF output file")
    return outlines(wait_for_file(s, "Boxfile.dxf", after=before))


def pixels(s, window, label):
    return Image(s.screenshot(window, label)).pixels


def crop_pixels(image, box):
    x0, y0, w, h = box
    return [image.at(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w)]


@case
def labels_in_order(s):
    panel = Panel(s)
    panel.words.in_order(LABELS)
    main = s.find_window(MAIN)
    x, y, w, h = s.geometry(main)
    assert (x, y) == (400, 50), (x, y)
    assert (w, h) == (400, 400), (w, h)
    # The panel sits apart from the main window, sized to its controls.
    px, py, pw, ph = s.geometry(panel.window)
    assert px + pw <= 400 or px >= 800, (px, pw)
    last = panel.find("Quit")
    assert ph - last.bottom < 30, (ph, last)


@case
def quick_click_exports_the_default_file(s):
    panel = Panel(s)
    panel.click_label("Create a DXF output file")  # xdotool click: no hold
    path = wait_for_file(s, "Boxfile.dxf")
    with open(path, "rb") as got, open(DEFAULT_DXF, "rb") as want:
        assert got.read() == want.read(), "Boxfile.dxf differs from the default export"
    panel.look("after-export")
    assert panel.read_spinner("Width:", BOX_WIDTH) == 5.0  # the controls stay as they were


@case
def typed_values_are_clamped(s):
    panel = Panel(s)
    panel.type_into("Width:", "100", BOX_WIDTH)
    panel.wait_for_spinner("Width:", 48.0, BOX_WIDTH)
    panel.type_into("Thickness:", "0")
    panel.wait_for_spinner("Thickness:", 0.05)
    panel.type_into("Width:", "30", MATERIAL_WIDTH)
    panel.wait_for_spinner("Width:", 24.0, MATERIAL_WIDTH)
    panel.type_into("Length:", "30")
    panel.wait_for_spinner("Length:", 30.0)
    sizes = export(s, panel)
    assert sizes[0] == (30.0, 24.0), sizes  # the sheet: length by width
    assert sizes[1] == (48.0, 9.9), sizes  # the front: the width, the height less 2 x 0.05


@case
def alpha_takes_both_ends(s):
    panel = Panel(s)
    main = s.find_window(MAIN)
    panel.click_label("AutoRotate")  # so that only alpha changes the picture
    panel.type_into("Alpha:", "0")
    panel.wait_for_spinner("Alpha:", 0.0)
    clear = Image(s.screenshot_when_stable(main, "alpha-0")).lit_box()[1]
    panel.type_into("Alpha:", "1")
    panel.wait_for_spinner("Alpha:", 1.0)
    solid = Image(s.screenshot_when_stable(main, "alpha-1")).lit_box()[1]
    assert solid > 2 * clear, (clear, solid)  # at 0 only the axes show


@case
def reset_shows_reset_values_at_once(s):
    panel = Panel(s)
    flags = ["Axes", "Fog depth cue:", "Perspective", "Debug",
             "Dimension from outside box", "Dimension from inside box"]
    start = panel.marks(flags)
    assert start == {"Axes": True, "Fog depth cue:": False, "Perspective": False,
                     "Debug": False, "Dimension from outside box": True,
                     "Dimension from inside box": False}, start
    x, y = panel.pad_centre("Rotation")
    ball = (x - 30, y - 30, 60, 60)
    ball_start = crop_pixels(panel.image, ball)

    panel.click_label("Perspective")
    panel.click_label("Debug")
    panel.click_label("Axes")
    panel.click_label("Dimension from inside box")
    panel.type_into("Width:", "8", BOX_WIDTH)
    s.drag(panel.window, x - 10, y, 20, 8)
    panel.look("changed")
    changed = panel.marks(flags)
    assert changed == {"Axes": False, "Fog depth cue:": False, "Perspective": True,
                       "Debug": True, "Dimension from outside box": False,
                       "Dimension from inside box": True}, changed
    assert crop_pixels(panel.image, ball) != ball_start, "the ball did not turn"
    wait_until(lambda: "Display" in s.error_output(), 5, "trace lines with Debug on")

    panel.click_label("Reset")
    panel.look("reset")
    assert panel.marks(flags) == start, panel.marks(flags)
    assert crop_pixels(panel.image, ball) == ball_start, "the ball is not back at rest"
    assert panel.read_spinner("Width:", BOX_WIDTH) == 8.0  # a reset keeps the box inputs
    assert panel.read_spinner("Thickness:") == 0.25


@case
def quit_ends_with_status_0(s):
    panel = Panel(s)
    panel.click_label("Quit")
    status = s.wait_exit(timeout=10)
    assert status == 0, (status, s.error_output())


@case
def spinner_takes_text_and_arrows(s):
    panel = Panel(s)
    panel.type_into("Depth:", "7.5")
    panel.wait_for_spinner("Depth:", 7.5)
    panel.click_arrow("Depth:", up=True)
    panel.wait_for_spinner("Depth:", 8.0)  # box sizes step by 0.5
    panel.click_arrow("Depth:", up=False)
    panel.click_arrow("Depth:", up=False)
    panel.wait_for_spinner("Depth:", 7.0)
    panel.type_into("Depth:", "x4")  # not a number: the value stays
    panel.wait_for_spinner("Depth:", 7.0)
    panel.type_into("Depth:", "4,0")  # a comma is the decimal point
    panel.wait_for_spinner("Depth:", 4.0)
    panel.click_arrow("Alpha:", up=False)
    panel.wait_for_spinner("Alpha:", 0.69)
    sizes = export(s, panel)
    assert sizes[5] == (5.0, 4.0), sizes  # the top: width by depth


@case
def autorotate_off_stops_turning(s):
    panel = Panel(s)
    main = s.find_window(MAIN)
    first = pixels(s, main, "turning-1")
    wait_until(lambda: pixels(s, main, "turning-2") != first, 3, "the model to turn")
    panel.click_label("AutoRotate")
    panel.look("autorotate-off")
    assert not panel.marked("AutoRotate")
    time.sleep(0.3)
    before = pixels(s, main, "still-1")
    time.sleep(1.0)
    assert pixels(s, main, "still-2") == before, "the model still turns"


@case
def dragging_scale_up_enlarges_the_model(s):
    panel = Panel(s)
    main = s.find_window(MAIN)
    panel.click_label("AutoRotate")
    panel.look("autorotate-off")
    (x0, y0, x1, y1), _ = Image(s.screenshot_when_stable(main, "scale-before")).lit_box()
    x, y = panel.pad_centre("Scale")
    s.drag(panel.window, x, y, 0, -20)  # 20 pixels up at 0.01: 1.2 times as large
    (u0, v0, u1, v1), _ = Image(s.screenshot_when_stable(main, "scale-after")).lit_box()
    grown = (u1 - u0) / (x1 - x0), (v1 - v0) / (y1 - y0)
    assert all(1.12 < g < 1.28 for g in grown), grown


@case
def export_into_a_fifo_never_holds_the_panel_up(s):
    """A Boxfile.dxf that is a FIFO: a reader gets the whole file; without
    one the export fails at once, traced, and the panel goes on."""
    fifo = s.path("Boxfile.dxf")
    os.mkfifo(fifo)
    panel = Panel(s)
    reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    try:
        with open(DEFAULT_DXF, "rb") as f:
            want = f.read()
        got = b""

        def received():
            nonlocal got
            try:
                got += os.read(reader, 65536)
            except BlockingIOError:
                pass
            return len(got) >= len(want)
        panel.click_label("Create a DXF output file")
        wait_until(received, 5, "the export through the FIFO")
        assert got == want, "the FIFO's reader got other bytes than the default file"
    finally:
        os.close(reader)
    panel.click_label("Debug")
    panel.click_label("Create a DXF output file")
    panel.type_into("Width:", "7", BOX_WIDTH)
    panel.wait_for_spinner("Width:", 7.0, BOX_WIDTH)
    assert "Problem with DXF output file boxfile.dxf\n" in s.error_output()
    assert stat.S_ISFIFO(os.lstat(fifo).st_mode)


if __name__ == "__main__":
    run_cases()
