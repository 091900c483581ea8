"""Runs Jointara's benchmarks on a private Xvfb and prints one table, each
figure beside the same figure of the reference program (the same preview
and pacing in one window, without the control panel).

Usage: PYTHONPATH=tests/gui run_benchmarks.py BUILD_DIR (as tools/bench.sh
runs it: the GUI tests' harness starts the displays and programs)
"""
import contextlib
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import export_floor
import many_parts
from jointara_gui.harness import Session, Xvfb
from jointara_gui.panel_ui import Panel

IDLE_SECONDS = 10.0
WARM_UP_SECONDS = 2.0
STARTUP_RUNS = 5
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
JOINTED = ["--joints", "finger"]
FRAME_PERIOD = 1.0 / 60.0  # seconds; kFramePeriod of app/frame_pacer.h
MM = 1 / 25.4  # inches
# 300 x 200 x 200 mm in 3 mm with 3 mm fingers, in inches: the panel's
# ranges are in inches, and the same box in inches draws the same triangles.
LARGE_BOX = ["--joints", "finger", "--width", f"{300 * MM:.5f}", "--height", f"{200 * MM:.5f}",
             "--depth", f"{200 * MM:.5f}", "--thickness", f"{3 * MM:.5f}", "--finger",
             f"{3 * MM:.5f}", "--sheet-width", "24", "--sheet-length", "48"]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime + stime, all threads


def peak_resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def idle_cost(program, name, prepare=None, args=()):
    """CPU seconds per wall second over IDLE_SECONDS, and the peak RSS, of
    the program on a display of its own."""
    with Session(program, "bench_" + name, args) as session:
        session.find_window("Jointara")
        if prepare:
            prepare(session)
        time.sleep(WARM_UP_SECONDS)
        pid = session.process.pid
        cpu0, wall0 = cpu_seconds(pid), time.monotonic()
        time.sleep(IDLE_SECONDS)
        cpu1, wall1 = cpu_seconds(pid), time.monotonic()
        return (cpu1 - cpu0) / (wall1 - wall0), peak_resident_kib(pid)


def idle_costs_side_by_side(runs):
    """CPU seconds per wall second of several programs idling at once, each
    on a display of its own, over one and the same IDLE_SECONDS: the load of
    the machine weighs on all of them alike. runs maps a name to (program,
    arguments); returns a name to its cost."""
    with contextlib.ExitStack() as stack:
        sessions = {name: stack.enter_context(Session(program, "bench_" + name, args))
                    for name, (program, args) in runs.items()}
        for session in sessions.values():
            session.find_window("Jointara")
        time.sleep(WARM_UP_SECONDS)
        pids = {name: session.process.pid for name, session in sessions.items()}
        cpu0 = {name: cpu_seconds(pid) for name, pid in pids.items()}
        wall0 = time.monotonic()
        time.sleep(IDLE_SECONDS)
        cpu1 = {name: cpu_seconds(pid) for name, pid in pids.items()}
        wall = time.monotonic() - wall0
        for name, session in sessions.items():
            if not session.running():
                raise RuntimeError(f"{name} ended: {session.error_output()}")
        return {name: (cpu1[name] - cpu0[name]) / wall for name in runs}


def large_box_file(export, directory):
    """A DXF whose settings are LARGE_BOX: jointara --from it starts there."""
    path = os.path.join(directory, "large_box.dxf")
    subprocess.run([export, *LARGE_BOX, "-o", path], check=True, capture_output=True, timeout=60)
    return path


def jointed_idle_costs(jointara, maker_view, export):
    """The idle cost of the start box and of the large box, plain and
    jointed, each also in the maker's view, all side by side."""
    with tempfile.TemporaryDirectory() as work:
        large = ["--from", large_box_file(export, work)]
        plain = ["--joints", "none"]
        return idle_costs_side_by_side({
            "plain": (jointara, []),
            "jointed": (jointara, JOINTED),
            "plain maker": (maker_view, plain),
            "maker": (maker_view, JOINTED),
            "large plain": (jointara, large + plain),
            "large jointed": (jointara, large),
            "large plain maker": (maker_view, large + plain),
            "large maker": (maker_view, large),
        })


def turn_auto_rotation_off(session):
    Panel(session).click_label("AutoRotate")


def startup_seconds(probe, program, titles, env, args=()):
    runs = []
    for _ in range(STARTUP_RUNS):
        with tempfile.TemporaryDirectory() as work:
            out = subprocess.run([probe, "20", *titles, "--", program, *args], cwd=work, env=env,
                                 capture_output=True, text=True, timeout=60)
        if out.returncode != 0:
            raise RuntimeError(f"{program} did not show {titles}: {out.stdout}")
        runs.append(float(out.stdout.splitlines()[-1].split("\t")[1]))
    return statistics.median(runs)


def google_benchmark(binary, env):
    out = subprocess.run([binary, "--benchmark_format=json"], env=env, capture_output=True,
                         text=True, timeout=240, check=True)
    return {b["name"]: b for b in json.loads(out.stdout)["benchmarks"]}


def packing_figures(build):
    out = subprocess.run([os.path.join(build, "bench", "packing_bench")], capture_output=True,
                         text=True, timeout=600, check=True)
    return json.loads(out.stdout)


PACK_PROCESS_RUNS = 3  # per box; the fastest is the box's own cost, the rest the machine's


def pack_process_ms(export, packing, extra=()):
    """Wall time of one jointara-export --layout pack per box, the process
    started and its file written (and flushed to disk): the mean and the
    slowest over the boxes, in ms, each box the fastest of PROCESS_RUNS."""
    times = []
    with tempfile.TemporaryDirectory() as work:
        for width, height, depth, _ in packing["box_list"]:
            args = [export, "--units", "mm", "--layout", "pack", "--width", str(width),
                    "--height", str(height), "--depth", str(depth), "--thickness",
                    str(packing["thickness"]), "--sheet-width", str(packing["sheet"]),
                    "--sheet-length", str(packing["sheet"]), "-o", "box.dxf", *extra]
            times.append(many_parts.fastest_run_ms(args, work, PACK_PROCESS_RUNS))
    return statistics.mean(times), max(times)


PROCESS_RUNS = 50

# A tray of 4 x 4 compartments, 200 x 50 x 150 mm in 3 mm stock: its 11
# parts and their slots cut, checked against the shell and the dividers'
# slabs, packed onto sheets and written.
DIVIDED_TRAY = ["--units", "mm", "--joints", "finger", "--width", "200", "--height", "50",
                "--depth", "150", "--thickness", "3", "--kerf", "0.1", "--open-top",
                "--dividers-x", "3", "--dividers-z", "3", "--sheet-width", "300",
                "--sheet-length", "600", "--layout", "pack"]


def process_ms(program, args):
    """Median wall time of the whole process, from fork to exit, writing its
    file (flushed to disk) into a directory of its own."""
    runs = []
    with tempfile.TemporaryDirectory() as work:
        for _ in range(PROCESS_RUNS):
            start = time.perf_counter()
            subprocess.run([program, *args], cwd=work, check=True, stdout=subprocess.DEVNULL,
                           timeout=60)
            runs.append(time.perf_counter() - start)
    return statistics.median(runs) * 1000


def figure(value):
    return str(value) if isinstance(value, int) else f"{value:.3f}"


def row(name, ours, reference, unit, goal=""):
    ratio = f"{ours / reference:.2f}" if reference else ""
    ref = figure(reference) if reference else "-"
    return f"| {name} | {figure(ours)} | {ref} | {unit} | {ratio} | {goal} |"


def main():
    build = os.path.abspath(sys.argv[1])
    jointara = os.path.join(build, "jointara")
    reference = os.path.join(build, "bench", "reference_preview")
    probe = os.path.join(build, "bench", "startup_probe")
    ours_idle, ours_rss = idle_cost(jointara, "rotating")
    ref_idle, ref_rss = idle_cost(reference, "reference")
    off_idle, _ = idle_cost(jointara, "still", turn_auto_rotation_off)
    maker_view = os.path.join(build, "bench", "maker_view_jointara")
    exporter = os.path.join(build, "cli", "jointara-export")
    side = jointed_idle_costs(jointara, maker_view, exporter)
    with Xvfb(subprocess.DEVNULL) as server:
        env = server.env
        ours_start = startup_seconds(probe, jointara, ["Jointara", "User Interface Window"], env)
        ref_start = startup_seconds(probe, reference, ["Jointara"], env)
        jointed_start = startup_seconds(probe, jointara, ["Jointara", "User Interface Window"],
                                        env, JOINTED)
        frame = google_benchmark(os.path.join(build, "bench", "frame_bench"), env)
        export = google_benchmark(os.path.join(build, "bench", "export_bench"), env)

    packing = packing_figures(build)
    many, many_process = many_parts.measure(build)
    floor = export_floor.measure(build)
    jointed_process = process_ms(exporter, ["--joints", "finger", "--kerf", "0.01", "-o",
                                            "box.dxf"])
    tray_process = process_ms(exporter, DIVIDED_TRAY + ["-o", "tray.dxf"])
    export_program = os.path.join(build, "cli", "jointara-export")
    plain_mean, plain_max = pack_process_ms(export_program, packing)
    jointed_mean, jointed_max = pack_process_ms(export_program, packing, ["--joints", "finger"])

    def frame_ms(box, view):
        return frame[f"BM_Display/{box}/{view}/process_time"]["cpu_time"]

    def rebuild_ms(largest, maker):
        return frame[f"BM_RebuildJointedBox/{largest}/{maker}"]["real_time"]
    idle_wait_ms = frame["BM_IdlePassBetweenSteps/real_time"]["real_time"]
    flushed = export["BM_ExportFlushedToDisk"]["real_time"] / 1000.0
    unflushed = export["BM_ExportWithoutFlush"]["real_time"] / 1000.0
    print("| figure | Jointara | reference | unit | ratio | goal |")
    print("|---|---|---|---|---|---|")
    print(row("idle, auto-rotation on", ours_idle, ref_idle, "CPU s / s", "<= 1.3"))
    print(row("idle, auto-rotation off", off_idle, ref_idle, "CPU s / s", "<= rotation on"))
    print(row("start-up to first frame of every window", ours_start, ref_start, "s", "<= 1.5"))
    print(row("peak resident memory after 10 s", ours_rss / 1024, ref_rss / 1024, "MiB", "<= 1.3"))
    # The reference program draws with the same Display: no figure of its own.
    print(row("one Display at 400 x 400, all threads", frame_ms(0, 0), None, "ms CPU",
              "reported"))
    # With joints, against the plain program of the same box in the
    # reference column; the idle figures of one window of time, side by side.
    print(row("idle with --joints finger, against plain", side["jointed"], side["plain"],
              "CPU s / s", "<= 1.15"))
    print(row("... in the maker's view", side["maker"], side["plain"], "CPU s / s", "<= 1.15"))
    print(row("... in the maker's view, against plain in it", side["maker"], side["plain maker"],
              "CPU s / s", "reported"))
    print(row("idle, 300 x 200 x 200 mm in 3 mm jointed, against plain", side["large jointed"],
              side["large plain"], "CPU s / s", "<= 1.3"))
    print(row("... in the maker's view", side["large maker"], side["large plain"], "CPU s / s",
              "<= 1.3"))
    print(row("... in the maker's view, against plain in it", side["large maker"],
              side["large plain maker"], "CPU s / s", "reported"))
    print(row("start-up with --joints finger, against plain", jointed_start, ours_start, "s",
              "<= 1.2"))
    print(row("one Display with joints, against plain", frame_ms(0, 1), frame_ms(0, 0), "ms CPU",
              "reported"))
    print(row("... in the maker's view", frame_ms(0, 2), frame_ms(0, 0), "ms CPU", "reported"))
    print(row("... 300 x 200 x 200 mm in 3 mm", frame_ms(1, 1), frame_ms(1, 0), "ms CPU",
              "reported"))
    print(row("... 300 x 200 x 200 mm in 3 mm, maker's view", frame_ms(1, 2), frame_ms(1, 0),
              "ms CPU", "reported"))
    # The start box's maker's view apart: what the frame costs without the
    # box, and with only its faces or only its lines.
    def share_ms(share):
        return frame[f"BM_MakerViewShare/{share}/process_time"]["cpu_time"]
    print(row("one Display in the maker's view without the box, against plain", share_ms(0),
              frame_ms(0, 0), "ms CPU", "reported"))
    print(row("... with its faces alone", share_ms(1), frame_ms(0, 0), "ms CPU", "reported"))
    print(row("... with its lines alone", share_ms(2), frame_ms(0, 0), "ms CPU", "reported"))
    print(row("jointed start box rebuilt after a change", rebuild_ms(0, 0), None, "ms",
              f"< {1000 * FRAME_PERIOD:.1f} ms"))
    print(row("... in the maker's view", rebuild_ms(0, 1), None, "ms",
              f"< {1000 * FRAME_PERIOD:.1f} ms"))
    print(row("jointed 48 x 48 x 48 in 0.05 rebuilt after a change", rebuild_ms(1, 0), None, "ms",
              "reported"))
    print(row("... in the maker's view", rebuild_ms(1, 1), None, "ms", "reported"))
    print(row("idle pass between two steps, wall", idle_wait_ms, None, "ms",
              f"<= {1000 * FRAME_PERIOD:.1f} ms"))
    print(row("export without flush to disk", unflushed, None, "ms", "< 1 ms"))
    print(row("export with flush to disk", flushed, None, "ms", "reported"))
    jointed = export["BM_JointedExportWithoutFlush/0"]["real_time"] / 1000.0
    checked = export["BM_JointedLayoutAndCheck/0"]["real_time"] / 1000.0
    print(row("jointed export without flush to disk", jointed, None, "ms", "< 1 ms"))
    print(row("jointed layout and its assembly check", checked, None, "ms", "reported"))
    # The largest box in the thinnest material: the check's share of its export.
    large = export["BM_JointedExportWithoutFlush/1"]["real_time"] / 1000.0
    large_check = export["BM_PartsFillCheck/1"]["real_time"] / 1000.0
    print(row("jointed 48 x 48 x 48 in 0.05 export without flush", large, None, "ms",
              "reported"))
    print(row("... its assembly check alone", large_check, large, "ms", "reported"))
    copies = export["BM_PartsFillCheckOfCopies/100"]["real_time"] / 1000.0
    one = export["BM_PartsFillCheckOfCopies/1"]["real_time"] / 1000.0
    print(row("check of 100 copies of the start box, against one", copies, one, "ms",
              "reported"))
    print(row("jointed export, whole process, flushed", jointed_process, None, "ms", "< 10 ms"))
    print(row("3 x 3 divided tray exported and checked, whole process, flushed", tray_process,
              None, "ms", "< 10 ms"))
    tray_check = export["BM_DividedTrayLayoutAndCheck"]["real_time"] / 1000.0
    print(row("... its layout and assembly check in process", tray_check, None, "ms",
              "reported"))
    # The reference column holds the floor of each case: bench/export_floor.c.
    print("\n".join(export_floor.rows(floor, row)))
    # The reference column holds the exhaustive MaxRects search of bench/.
    boxes = f"of {packing['boxes']} boxes"
    print(row("random boxes on one sheet, two rows", packing["fit_rows"],
              packing["fit_reference"], boxes, "reported"))
    print(row("random boxes on one sheet, pack", packing["fit_pack"], packing["fit_reference"],
              boxes, ">= reference"))
    print(row("random boxes that fit one sheet at all", packing["fit_exact"], None, boxes,
              "exact search, the bound"))
    print(row("pack in process, mean per box", packing["pack_ms_mean"],
              packing["reference_ms_mean"], "ms", "reported"))
    print(row("pack in process, slowest box", packing["pack_ms_max"], None, "ms", "reported"))
    print(row("jointara-export --layout pack, mean per box", plain_mean, None, "ms",
              "< 20 ms"))
    print(row("jointara-export --layout pack, slowest box", plain_max, None, "ms", "< 20 ms"))
    print(row("... with --joints finger, mean per box", jointed_mean, None, "ms", "< 20 ms"))
    print(row("... with --joints finger, slowest box", jointed_max, None, "ms", "< 20 ms"))
    print()
    print(many_parts.table(many, many_process))


if __name__ == "__main__":
    main()
