"""The preview window of the real program under Xvfb: how it opens, and how
its pointer, keyboard and window events change what a person sees.

    preview_events_test.py --list | PROGRAM CASE
"""
import time

from jointara_gui.cases import case, run_cases
from jointara_gui.harness import Image, wait_until
from jointara_gui.panel_ui import MAIN, Panel

UNKNOWN_A = "Don't know what to do with keyboard hit:: 'a' (0x61)\n"


def still_preview(s, name):
    """A session whose box stands still, and the preview window's id."""
    panel = Panel(s)
    panel.click_label("AutoRotate")
    main = s.find_window(MAIN)
    s.screenshot_when_stable(main, name + "-still")
    return panel, main


def lit(s, window, label):
    box, count = Image(s.screenshot(window, label)).lit_box()
    return box, count


@case
def window_opens(s):
    main = s.find_window(MAIN)
    Panel(s)  # the panel is up, so it has moved the preview
    assert s.geometry(main) == (400, 50, 400, 400), s.geometry(main)
    image = Image(s.screenshot(main, "default"))
    (x0, y0, x1, y1), count = image.lit_box()
    # The default box, about 9 by 11 units on a 24-unit view, in the middle.
    assert 120 < x0 < 170 and 230 < x1 < 280, (x0, x1)
    assert 95 < y0 < 130 and 270 < y1 < 305, (y0, y1)
    assert count > 12000, count
    for corner in [(5, 5), (394, 5), (5, 394), (394, 394)]:
        assert image.at(*corner) == (0, 0, 0), corner
    r, g, b = image.at(200, 200)
    assert b > r > g, (r, g, b)  # purple


@case
def left_drag_turns(s):
    _, main = still_preview(s, "left_drag")
    before = Image(s.screenshot(main, "before")).pixels
    s.drag(main, 200, 200, 60, 20)
    after = s.screenshot_when_stable(main, "after")
    assert Image(after).pixels != before


def middle_drag(s, main, dx, dy):
    s.move(main, 200, 200)
    s.xdotool("mousedown", 2)
    steps = max(abs(dx), abs(dy))
    for i in range(1, steps + 1):
        s.move(main, 200 + dx * i // steps, 200 + dy * i // steps)
    s.xdotool("mouseup", 2)


@case
def middle_drag_scales(s):
    _, main = still_preview(s, "middle_drag")
    _, start = lit(s, main, "start")
    middle_drag(s, main, 40, -40)  # right and up: 80 pixels, scale 1.4
    s.screenshot_when_stable(main, "larger")
    _, larger = lit(s, main, "larger")
    assert larger > 1.5 * start, (start, larger)
    middle_drag(s, main, -40, 60)  # left and down: 100 pixels, back to 0.9
    s.screenshot_when_stable(main, "smaller")
    _, smaller = lit(s, main, "smaller")
    assert smaller < start, (start, smaller)


def quit_key(s, key):
    main = s.find_window(MAIN)
    Panel(s)
    s.xdotool("windowfocus", "--sync", main)
    s.key(key)
    status = s.wait_exit(timeout=5)
    assert status == 0, (status, s.error_output())
    assert s.error_output() == "", s.error_output()


@case
def quit_q(s):
    quit_key(s, "q")


@case
def quit_Q(s):
    quit_key(s, "Q")


@case
def quit_escape(s):
    quit_key(s, "Escape")


@case
def unknown_key(s):
    main = s.find_window(MAIN)
    panel = Panel(s)
    s.xdotool("windowfocus", "--sync", main)
    s.key("a")
    wait_until(lambda: s.error_output(), 5, "the message")
    time.sleep(0.3)
    assert s.error_output() == UNKNOWN_A, repr(s.error_output())
    assert s.running()

    panel.click_label("Debug")
    s.xdotool("windowfocus", "--sync", main)
    s.key("a")
    traced = "DoKeyboard: 'a' (0x61)\n" + UNKNOWN_A
    wait_until(lambda: traced in s.error_output(), 5, "the traced key")
    assert "Display\n" in s.error_output()


@case
def resize_centres(s):
    _, main = still_preview(s, "resize")
    (x0, y0, x1, y1), count = lit(s, main, "square")
    s.xdotool("windowsize", "--sync", main, 600, 400)
    wait_until(lambda: s.geometry(main)[2:] == (600, 400), 5, "the new size")
    s.screenshot_when_stable(main, "wide")
    (wx0, wy0, wx1, wy1), wide_count = lit(s, main, "wide")
    # The same picture, in the square centred in the wider window.
    assert (wx0, wy0, wx1, wy1) == (x0 + 100, y0, x1 + 100, y1), ((x0, x1), (wx0, wx1))
    assert abs(wide_count - count) <= count // 100


if __name__ == "__main__":
    run_cases()
