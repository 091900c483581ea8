#!/usr/bin/env bash
# Sets up, builds and runs every test. Without a display it starts its own
# Xvfb for the tests that need one (GUI tests also start their own).
#
#   tools/test.sh              # build/, the build everyone uses
#   tools/test.sh --sanitize   # build-asan/: the same suite under ASan+UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

build=build
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  tools/build.sh "$build" -DJOINTARA_SANITIZE=ON
  # Any report fails the test that shows it: a leak or an error ends the
  # process with status 1, and the GUI tests also see it on standard error.
  # intercept_tls_get_addr=0: this libsanitizer now and then takes a block of
  # dynamic TLS for one of an old glibc's and crashes while it scans it for
  # leaks ("Tracer caught signal 11"); the threads' stacks, static TLS and
  # the globals are still scanned.
  export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:intercept_tls_get_addr=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
else
  tools/build.sh
fi

if [ -z "${DISPLAY:-}" ]; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null; rm -f "$display_file"' EXIT
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n 1 "$display_file")"
fi

cd "$build"
ctest --output-on-failure -j "$(nproc)"
