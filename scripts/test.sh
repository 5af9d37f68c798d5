#!/usr/bin/env bash
# Set-up, configure, build and run every test, with AddressSanitizer and UBSan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="${QUIRA_TEST_BUILD_DIR:-$root/build/test}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIRA_SANITIZE=ON \
  -DQUIRA_BENCH=OFF -DQUIRA_UNITY_TESTS=ON -DQUIRA_CTEST_PER_SUITE=ON -DQUIRA_NO_PIE=ON
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
# Leaks inside third-party libraries only (see the file); our own code is never suppressed.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The SQL tests run on SQLite and on a throw-away PostgreSQL server, stopped on every exit.
# Without a server they skip, unless QUIRA_REQUIRE_PG=1 (CI), where no server fails the run.
. "$root/scripts/pg_test_server.sh"
trap pg_test_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
if ! pg_test_start "$build/tmp"; then
  [ "${QUIRA_REQUIRE_PG:-0}" = 1 ] && { echo "The PostgreSQL test server is required" >&2; exit 1; }
fi
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
