#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs one of them on its seeds.
#
#   scripts/fuzz.sh                      builds every target and lists them
#   scripts/fuzz.sh TARGET [ARGS...]     builds TARGET and runs it; ARGS go to libFuzzer
#                                        (default -max_total_time=1800 -rss_limit_mb=2048)
#
# The corpus grows in build/fuzz/fuzz-corpus/<target without _fuzz>; a finding is written to the
# current folder as crash-*/leak-*/oom-*. Not part of the test command.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
missing=()
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DQUIRA_FUZZ=ON -DQUIRA_BENCH=OFF -DQUIRA_UNITY_TESTS=ON >/dev/null
targets=(paradox_read_fuzz paradox_protected_fuzz paradox_recovery_fuzz db_sql_fuzz expr_parse_fuzz
         model_reader_fuzz script_fuzz fst_fuzz lhp160_fuzz ini_fuzz)
jobs="${QUIRA_JOBS:-4}"
if [ $# -eq 0 ]; then
  cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"
  printf '%s\n' "${targets[@]}"
  exit 0
fi
target="$1"
shift
cmake --build "$build" --parallel "$jobs" --target "$target"
exe="$(find "$build" -type f -name "$target" -perm -u+x | head -1)"
corpus="$build/fuzz-corpus/${target%_fuzz}"
mkdir -p "$corpus"
[ $# -gt 0 ] || set -- -max_total_time=1800 -rss_limit_mb=2048
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$exe" "$corpus" "$@"
