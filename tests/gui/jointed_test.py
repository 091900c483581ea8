"""jointara started with the exporter's layout options, on Xvfb: the
jointed preview, the panel's export of the jointed layout, GLUT's options
beside ours, and refusals before any window.

    jointed_test.py --list | PROGRAM CASE
"""
import os
import subprocess
import sys

import ezdxf

from jointara_gui.cases import case, run_cases
from jointara_gui.harness import Image, wait_until
from jointara_gui.panel_ui import MAIN, Panel, wait_for_file

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK_ASSEMBLY = os.path.join(HERE, "..", "assembly", "check_assembly.py")
BOX_WIDTH = 0  # the first "Width:" from the top


def export(s, panel):
    path = s.path("Boxfile.dxf")
    before = os.stat(path).st_mtime_ns if os.path.exists(path) else None
    panel.click_label("Create a DXF output file")
    return wait_for_file(s, "Boxfile.dxf", after=before)


def assembles(path, width, height, depth, thickness, *more):
    done = subprocess.run(
        [sys.executable, CHECK_ASSEMBLY, path, "--width", str(width), "--height", str(height),
         "--depth", str(depth), "--thickness", str(thickness), *more],
        capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stdout + done.stderr


@case(args=["--joints", "finger"])
def export_after_a_spinner_change_assembles(s):
    panel = Panel(s)
    panel.type_into("Width:", "7", BOX_WIDTH)
    panel.wait_for_spinner("Width:", 7.0, BOX_WIDTH)
    path = export(s, panel)
    layers = {e.dxf.layer for e in ezdxf.readfile(path).modelspace()}
    assert "CUT" in layers, layers
    assembles(path, 7, 10, 4, 0.25)
    # The next spinner change, the next export: the file follows again.
    panel.type_into("Thickness:", "0.3")
    panel.wait_for_spinner("Thickness:", 0.3)
    assembles(export(s, panel), 7, 10, 4, 0.3)


@case(args=["--joints", "finger", "--layout", "pack", "--kerf", "0.01"])
def packed_export_with_kerf_assembles(s):
    panel = Panel(s)
    panel.type_into("Depth:", "6")
    panel.wait_for_spinner("Depth:", 6.0)
    path = export(s, panel)
    with open(path) as f:
        assert "--layout pack" in f.readline() + f.readline()
    assembles(path, 5, 10, 6, 0.25, "--kerf", "0.01")


@case(args=["--joints", "finger", "--explode", "3"])
def exploded_preview_shows_gaps_and_follows_the_width(s):
    panel = Panel(s)
    panel.click_label("AutoRotate")
    main = s.find_window(MAIN)
    before = Image(s.screenshot_when_stable(main, "exploded"))
    (x0, _, x1, _), _ = before.lit_box()
    panel.type_into("Width:", "9", BOX_WIDTH)
    panel.wait_for_spinner("Width:", 9.0, BOX_WIDTH)
    after = Image(s.screenshot_when_stable(main, "exploded-wider"))
    (w0, _, w1, _), _ = after.lit_box()
    assert w1 - w0 > x1 - x0 + 30, ((x0, x1), (w0, w1))


# A millimetre design well beyond the inch ranges, as the exporter writes it.
MM_DESIGN = ["--joints", "finger", "--units", "mm", "--width", "400", "--height", "300",
             "--depth", "250", "--thickness", "6", "--sheet-width", "600",
             "--sheet-length", "1200"]


def design_writer(design):
    """What prepares a case: the design written as design.dxf by the exporter."""
    def write(directory):
        subprocess.run([os.environ["JOINTARA_EXPORT"], *design, "-o", "design.dxf"],
                       cwd=directory, check=True, timeout=20)
    return write


write_mm_design = design_writer(MM_DESIGN)


def exports_the_design_again(s, panel):
    """The panel's export, which must be design.dxf byte for byte; its bytes."""
    with open(export(s, panel), "rb") as made, open(s.path("design.dxf"), "rb") as design:
        made = made.read()
        assert made == design.read(), "Boxfile.dxf is not the design's file"
    return made


@case(args=["--from", "design.dxf"], prepare=write_mm_design)
def millimetre_design_from_its_file_exports_its_bytes_again(s):
    panel = Panel(s)
    shown = {(label, index): panel.read_spinner(label, index)
             for label, index in [("Width:", BOX_WIDTH), ("Height:", 0), ("Depth:", 0),
                                  ("Thickness:", 0), ("Width:", 1), ("Length:", 0)]}
    assert list(shown.values()) == [400, 300, 250, 6, 600, 1200], shown
    exports_the_design_again(s, panel)


@case(args=["--from", "design.dxf"],
      prepare=design_writer(["--joints", "finger", "--kerf", "0.01", "--dogbone", "0.125"]))
def design_with_dogbones_from_its_file_exports_its_arcs_again(s):
    made = exports_the_design_again(s, Panel(s))
    assert b"\n 42\n-1.00000000\n" in made, "no relief's arc"


@case(args=["--from", "design.dxf"],
      prepare=design_writer(["--joints", "finger", "--lid", "cap", "--clearance", "0.01",
                             "--lid-play", "0.02"]))
def lidded_design_from_its_file_exports_its_lid_again(s):
    made = exports_the_design_again(s, Panel(s))
    assert b"--clearance 0.01 --lid cap --lid-play 0.02\n" in made, "no lid in its settings"


@case(args=["--from", "design.dxf"],
      prepare=design_writer(["--joints", "finger", "--width", "8", "--height", "4", "--depth", "6",
                             "--thickness", "0.2", "--finger", "0.4", "--kerf", "0.01",
                             "--open-top", "--dividers-x", "2", "--compartments-z", "2.4,3"]))
def divided_tray_from_its_file_exports_its_bytes_again(s):
    exports_the_design_again(s, Panel(s))


@case(args=["--units", "mm"])
def millimetre_fields_clamp_to_millimetre_ranges(s):
    panel = Panel(s)
    for label, index, typed, shown in [("Width:", BOX_WIDTH, "1000", 1000.0),
                                       ("Width:", BOX_WIDTH, "5000", 1219.2),
                                       ("Thickness:", 0, "0", 1.27),
                                       ("Width:", 1, "1e39", 609.6),
                                       ("Length:", 0, "0", 2.54)]:
        panel.type_into(label, typed, index)
        panel.wait_for_spinner(label, shown, index)


@case
def glut_options_work_beside_ours(s):
    """A second jointara, told its display by GLUT's -display alone, opens
    its windows beside our options."""
    s.find_window(MAIN)
    env = dict(s.env)
    display = env.pop("DISPLAY")
    second = subprocess.Popen([s.program, "-display", display, "--explode", "1"], env=env,
                              cwd=s.dir, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        def both_up():
            assert second.poll() is None, second.stderr.read().decode()
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % MAIN],
                                   env=s.env, capture_output=True, text=True).stdout.split()
            return len(found) == 2
        wait_until(both_up, 10, "a second preview window")
    finally:
        second.kill()
        second.wait()


def renderer_threads(s):
    """The software renderer's drawing threads in the running program."""
    s.find_window(MAIN)
    names = []
    for task in os.listdir(f"/proc/{s.process.pid}/task"):
        with open(f"/proc/{s.process.pid}/task/{task}/comm") as comm:
            names.append(comm.read().strip())
    return sum(name.startswith("llvmpipe-") for name in names)


@case(args=["--joints", "finger"])
def the_makers_view_draws_on_two_of_the_renderers_threads(s):
    assert renderer_threads(s) == 2


@case(args=["--joints", "finger"], env=lambda directory: {"LP_NUM_THREADS": "3"})
def a_renderer_thread_count_the_user_set_stays(s):
    assert renderer_threads(s) == 3


@case
def the_plain_program_leaves_the_renderer_its_own_count(s):
    if os.cpu_count() <= 2:
        return  # the renderer's own count is then no more than two either
    assert renderer_threads(s) > 2


@case(args=["--joints", "sideways"])
def refused_option_exits_2_without_a_window(s):
    assert s.wait_exit() == 2
    said = s.error_output()
    assert said.startswith("jointara: --joints"), said
    windows = subprocess.run(["xdotool", "search", "--name", "."], env=s.env,
                             capture_output=True, text=True).stdout.split()
    names = [subprocess.run(["xdotool", "getwindowname", w], env=s.env, capture_output=True,
                            text=True).stdout.strip() for w in windows]
    assert MAIN not in names and "User Interface Window" not in names, names


if __name__ == "__main__":
    run_cases()
