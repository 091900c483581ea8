#!/usr/bin/env bash
# Sets up, builds and starts Jointara; arguments go to GLUT.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
exec build/jointara "$@"
