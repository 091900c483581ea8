"""The whole jointara-export process against its floor (bench/export_floor.c),
the least a program can do to write the same file as durably, for each case
of the floor's table, with and without the flushes to disk on both sides.
All of them run in one run, interleaved round after round
(bench/interleaved_runs.c), so the machine's load weighs on each alike;
each figure is the median wall time of a case's process, from its spawn to
its end, writing its file over the one of the round before.

Before it measures, it checks that the floor makes the calls the exporter's
atomic writer makes (under strace, where it is installed), and after, that
each file the exporter wrote holds the floor's bytes.

Usage: export_floor.py BUILD_DIR [ROUNDS]   (run_benchmarks.py imports it)
"""
import csv
import filecmp
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROUNDS = 200
WARM_UP = 5
GOAL = 2.0  # the exporter's time over its floor's, flushed

# The calls that make a file durable, from the first that touches it: the
# two programs must make the same ones in the same order (their writes may
# be cut differently, and the exporter's stream asks about its descriptor).
DURABLE_CALLS = "openat,linkat,renameat,unlinkat,fsync,fdatasync,fchown,fchmod,umask,access,close"


def floor_cases(build):
    """The floor's table: (name, label, the exporter's options)."""
    with open(os.path.join(build, "bench", "floor", "floor_cases.tsv"), newline="") as table:
        return [(name, label, options.split()) for name, label, options in
                csv.reader(table, delimiter="\t")]


def programs(build):
    bench = os.path.join(build, "bench")
    return {
        (True, "floor"): os.path.join(bench, "export_floor"),
        (True, "export"): os.path.join(build, "cli", "jointara-export"),
        (False, "floor"): os.path.join(bench, "export_floor_unflushed"),
        (False, "export"): os.path.join(bench, "jointara-export-unflushed"),
    }


def command(build, flushed, side, case, work):
    """The command line of one side of a case, and the file it writes."""
    name, _, options = case
    path = os.path.join(work, f"{name}-{side}-{'flushed' if flushed else 'unflushed'}.dxf")
    program = programs(build)[(flushed, side)]
    if side == "floor":
        return [program, name, path], path
    return [program, *options, "-o", path], path


def durable_calls(argv, path):
    """The names of the durable calls a command makes, from the first that
    names its file's directory or the file."""
    with tempfile.NamedTemporaryFile("r") as trace:
        subprocess.run(["strace", "-qq", "-o", trace.name, "-e", "trace=" + DURABLE_CALLS, *argv],
                       check=True, stdout=subprocess.DEVNULL)
        lines = trace.read().splitlines()
    directory = os.path.dirname(path)
    first = next(i for i, line in enumerate(lines) if directory in line)
    return [line.split("(", 1)[0] for line in lines[first:] if not line.startswith("+++")]


def check_same_calls(build, cases, work):
    if not shutil.which("strace"):
        return
    for case in cases:
        for exists in (False, True):  # a new file, then one replaced
            calls = {}
            for side in ("floor", "export"):
                argv, path = command(build, True, side, case, work)
                if not exists and os.path.exists(path):
                    os.unlink(path)
                calls[side] = durable_calls(argv, path)
            if calls["floor"] != calls["export"]:
                raise RuntimeError(f"the floor of {case[0]} makes other calls than the exporter:"
                                   f" {calls['floor']} against {calls['export']}")


def measure(build, rounds=ROUNDS):
    """Per case: its label and the median ms of the exporter and of its
    floor, flushed and not."""
    cases = floor_cases(build)
    runner = os.path.join(build, "bench", "interleaved_runs")
    with tempfile.TemporaryDirectory(prefix="jointara-floor-") as work:
        check_same_calls(build, cases, work)
        keys, argv = [], [runner, str(rounds), str(WARM_UP)]
        for case in cases:
            for flushed in (True, False):
                for side in ("floor", "export"):
                    keys.append((case[0], flushed, side))
                    argv += ["--", *command(build, flushed, side, case, work)[0]]
        out = subprocess.run(argv, check=True, capture_output=True, text=True)
        lines = out.stdout.splitlines()
        ms = {key: statistics.median(float(t) for t in line.split("\t")) / 1000
              for key, line in zip(keys, lines)}
        for case in cases:
            for flushed in (True, False):
                floor_file = command(build, flushed, "floor", case, work)[1]
                export_file = command(build, flushed, "export", case, work)[1]
                if not filecmp.cmp(floor_file, export_file, shallow=False):
                    raise RuntimeError(f"the floor of {case[0]} wrote other bytes than the "
                                       "exporter: rebuild bench/")
    return [(label, {flushed: (ms[(name, flushed, "export")], ms[(name, flushed, "floor")])
                     for flushed in (True, False)}) for name, label, _ in cases]


def rows(figures, row):
    """The benchmark table's rows, through run_benchmarks.py's row()."""
    lines = []
    for label, sides in figures:
        ours, floor = sides[True]
        lines.append(row(f"jointara-export, {label}, flushed, against its floor", ours, floor,
                         "ms", f"<= {GOAL:g}"))
        ours, floor = sides[False]
        lines.append(row("... without flush to disk, on both sides", ours, floor, "ms",
                         "reported"))
    return lines


def main():
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else ROUNDS

    def row(name, ours, reference, unit, goal):
        return f"| {name} | {ours:.3f} | {reference:.3f} | {unit} | {ours / reference:.2f} | {goal} |"
    print("| figure | Jointara | floor | unit | ratio | goal |")
    print("|---|---|---|---|---|---|")
    print("\n".join(rows(measure(build, rounds), row)))


if __name__ == "__main__":
    main()
