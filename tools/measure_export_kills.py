#!/usr/bin/env python3
"""Kills jointara-export at random moments of its run and counts what it
leaves behind: temporary files beside the target, and targets that are
neither the earlier file nor a complete export.

    tools/measure_export_kills.py build/cli/jointara-export [--kills N]
        [--signals KILL,TERM,INT] [--window-ms MS]

Each kill comes a random time after the start, within the window, with an
earlier Boxfile.dxf in place. Prints one line per signal; of the temporaries
left, those that hold the complete export were left by a kill after the
file was complete and named, before it replaced the earlier one."""
import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

EARLIER = b"an earlier export\n"


def reference(export, scratch):
    subprocess.run([export, "-o", str(scratch / "reference.dxf")], check=True)
    data = (scratch / "reference.dxf").read_bytes()
    (scratch / "reference.dxf").unlink()
    return data


def measure(export, signal_number, kills, window, rng):
    with tempfile.TemporaryDirectory(prefix="jointara-kills-") as name:
        work = Path(name)
        complete = reference(export, work)
        target = work / "Boxfile.dxf"
        killed = left = complete_left = corrupt = 0
        for _ in range(kills):
            target.write_bytes(EARLIER)
            process = subprocess.Popen([export], cwd=work, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0, window))
            process.send_signal(signal_number)
            status = process.wait()
            if status == -signal_number:
                killed += 1
            strays = [p for p in work.iterdir() if p.name != "Boxfile.dxf"]
            left += len(strays)
            for stray in strays:
                complete_left += stray.read_bytes() == complete
                stray.unlink()
            if target.read_bytes() not in (EARLIER, complete):
                corrupt += 1
        return killed, left, complete_left, corrupt


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("export")
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--signals", default="KILL,TERM,INT")
    parser.add_argument("--window-ms", type=float, default=3.0)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    export = os.path.abspath(args.export)
    rng = random.Random(args.seed)
    print(f"{'signal':8} {'sent':>6} {'killed':>7} {'temporaries left':>17} "
          f"{'complete ones':>14} {'corrupt':>8}")
    for name in args.signals.split(","):
        number = getattr(signal, "SIG" + name)
        killed, left, complete_left, corrupt = measure(export, number, args.kills,
                                                       args.window_ms / 1000, rng)
        print(f"{name:8} {args.kills:6} {killed:7} {left:17} {complete_left:14} {corrupt:8}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
