"""Input that waits while the program is stopped: typed text, a radio
button or arrow clicks and then the export button, all queued at the X
server during a SIGSTOP and run in one burst after SIGCONT. The export
must hold the new values, though no preview frame came in between.

    stall_test.py --list | PROGRAM CASE
"""
import os
import signal

from jointara_gui.cases import case, run_cases
from jointara_gui.panel_ui import Panel, wait_for_file
from panel_test import BOX_WIDTH, outlines

FRONT = 1  # the outlines: the sheet, then the front panel


def stalled_export(s, panel, work):
    """Stops the program, does work and presses the export button while it
    is stopped, resumes it and reads back the outlines it writes."""
    path = s.path("Boxfile.dxf")
    before = os.stat(path).st_mtime_ns if os.path.exists(path) else None
    button = panel.find("Create a DXF output file").centre
    os.kill(s.process.pid, signal.SIGSTOP)
    try:
        work()
        s.click(panel.window, *button)
    finally:
        os.kill(s.process.pid, signal.SIGCONT)
    return outlines(wait_for_file(s, "Boxfile.dxf", after=before))


@case
def typed_width_then_export(s):
    panel = Panel(s)
    sizes = stalled_export(s, panel, lambda: panel.type_into("Width:", "22", BOX_WIDTH))
    assert sizes[FRONT] == (22.0, 9.5), sizes


@case
def radio_then_export(s):
    panel = Panel(s)
    sizes = stalled_export(s, panel, lambda: panel.click_label("Dimension from inside box"))
    assert sizes[FRONT] == (5.5, 10.0), sizes  # inside: width and height plus the material


@case
def arrow_clicks_then_export(s):
    panel = Panel(s)

    def two_up():
        panel.click_arrow("Width:", up=True, index=BOX_WIDTH)
        panel.click_arrow("Width:", up=True, index=BOX_WIDTH)
    sizes = stalled_export(s, panel, two_up)
    assert sizes[FRONT] == (6.0, 9.5), sizes  # box sizes step by 0.5


if __name__ == "__main__":
    run_cases()
