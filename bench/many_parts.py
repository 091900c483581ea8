"""The table of many parts: for sets of 6 to 1,000 finger-jointed parts of
random boxes, the sheets the packer uses against the plain MaxRects
baseline and the area bound, the packer's time in process, and the time of
the whole jointara-export process that makes, packs, checks and writes
each set, every box of it given with --from.

Usage: many_parts.py BUILD_DIR (tools/bench.sh runs it within
run_benchmarks.py; alone it prints the table by itself)
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

PROCESS_RUNS = 3  # per set; the fastest is the set's own cost, the rest the machine's
PROCESS_SIZES = (6, 30, 60, 200, 500)  # the sizes the process is timed for, with its goals
GOAL_MS = {60: 50, 500: 1000}


def figures(build, sets=None):
    """many_parts_bench's figures; of the first sets of each size only, when given."""
    out = subprocess.run([os.path.join(build, "bench", "many_parts_bench"),
                          *([str(sets)] if sets else [])], capture_output=True, text=True,
                         timeout=600, check=True)
    return json.loads(out.stdout)


def fastest_run_ms(command, directory, runs):
    """The wall time of the fastest of runs runs of the command, in ms: the
    rest is the machine's."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, cwd=directory, check=True, timeout=60)
        times.append((time.perf_counter() - start) * 1000)
    return min(times)


def box_files(export, many, boxes, directory):
    """Each box's own file, as jointara-export writes it: --from reads its
    design back."""
    sheet = ["--sheet-width", f"{many['sheet'][1]:g}", "--sheet-length", f"{many['sheet'][0]:g}"]
    paths = []
    for i, (width, height, depth, open_top) in enumerate(boxes):
        path = os.path.join(directory, f"box-{i + 1}.dxf")
        subprocess.run([export, "--units", "mm", "--joints", "finger", "--thickness",
                        f"{many['thickness']:g}", "--width", f"{width:.1f}", "--height",
                        f"{height:.1f}", "--depth", f"{depth:.1f}", *sheet, "--layout", "pack",
                        "--gap", f"{many['gap']:g}", *(["--open-top"] if open_top else []),
                        "-o", path], check=True, capture_output=True, timeout=60)
        paths.append(path)
    return paths


def whole_process(export, many, sizes=PROCESS_SIZES, sets=None):
    """Per size of sizes: the sheets the process took over the sets, and the
    mean and slowest wall time, in ms, of one jointara-export of a whole
    set, from the spawn to the end of the process, its file written and
    flushed to disk, each set the fastest of PROCESS_RUNS; of the first sets
    of each size only, when given. Each set must make its parts. (Its parts
    are the ones the packer took in process, but the exporter moves them
    into rows before it packs them, and a size measured there may differ in
    its last bits, so the sheets may too.)"""
    results = {}
    for size in many["sizes"]:
        if size["parts"] not in sizes:
            continue
        times, sheets = [], 0
        for entry in size["set_list"][:sets]:
            with tempfile.TemporaryDirectory() as work:
                command = [export]
                for path in box_files(export, many, entry["boxes"], work):
                    command += ["--from", path]
                command += ["-o", "set.dxf"]
                report = subprocess.run(command + ["--report-format", "json"], cwd=work,
                                        check=True, capture_output=True, timeout=60)
                doc = json.loads(report.stdout)
                if len(doc["parts"]) != size["parts"]:
                    raise RuntimeError(f"a set of {size['parts']} parts made "
                                       f"{len(doc['parts'])} in the process")
                sheets += doc["sheets_used"]
                times.append(fastest_run_ms(command, work, PROCESS_RUNS))
        results[size["parts"]] = {"sheets": sheets, "mean": statistics.mean(times),
                                  "slowest": max(times)}
    return results


def table(many, process):
    """Per set size: the sheets of all its sets, the packer's, the plain
    MaxRects baseline's and the area bound; the packer's time per set; and
    the whole process's sheets and time."""
    lines = ["| parts | sets | sheets used | baseline | area bound | sets with fewer than baseline "
             "| pack mean | pack slowest | baseline mean | whole process: sheets | mean "
             "| slowest | goal |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for s in many["sizes"]:
        timed = process.get(s["parts"])
        whole = (f"{timed['sheets']} | {timed['mean']:.2f} ms | {timed['slowest']:.2f} ms"
                 if timed else "- | - | -")
        goal = f"< {GOAL_MS[s['parts']]} ms" if s["parts"] in GOAL_MS else ""
        lines.append(f"| {s['parts']} | {s['sets']} | {s['sheets']} | {s['baseline']} "
                     f"| {s['area_bound']} | {s['fewer_than_baseline']} "
                     f"| {s['ms_mean']:.2f} ms | {s['ms_max']:.2f} ms "
                     f"| {s['baseline_ms_mean']:.2f} ms | {whole} | {goal} |")
    return "\n".join(lines)


def measure(build):
    many = figures(build)
    return many, whole_process(os.path.join(build, "cli", "jointara-export"), many)


def main():
    print(table(*measure(os.path.abspath(sys.argv[1]))))


if __name__ == "__main__":
    main()
