#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks; prints one table.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
PYTHONPATH=tests/gui PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 bench/run_benchmarks.py build
