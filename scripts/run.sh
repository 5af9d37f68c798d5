#!/usr/bin/env bash
# scripts/run.sh [Dexa17|Trisvan17|Pelgon17] [args]: builds the program (Dexa17 when the first argument
# names none) and the bundled sample unit (without sanitizers, in a build folder of its own) and
# starts it on the sample with the other arguments. On a machine without a display it runs on
# Qt's VNC platform, reachable from this machine only.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=Dexa17
case "${1:-}" in
  Dexa17|Trisvan17|Pelgon17) program="$1"; shift ;;
esac
"$root/scripts/setup.sh"
build="${QUIRA_RUN_BUILD_DIR:-$root/build/run}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRA_SANITIZE=OFF
cmake --build "$build" --parallel "${QUIRA_JOBS:-$(nproc)}" --target "$program" loopback_bind

# The program directory is the build folder: the programs beside ciselnik/ and ObjULT/, and qdl.ini
# naming the sample inside the build folder (the computation writes only there) on every start,
# unless QUIRA_KEEP_DATA=1 keeps the unit chosen last; its other settings stay.
sample="$build/samples/ZDROJ"
if [ ! -f "$build/qdl.ini" ] || [ "${QUIRA_KEEP_DATA:-0}" != 1 ]; then "$root/scripts/sample_data.sh" "$build/qdl.ini" "$sample"; fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # The first free port from 5900 (or QUIRA_VNC_PORT).
  port="${QUIRA_VNC_PORT:-5900}"
  while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
  echo "No display: $program runs on a VNC screen at 127.0.0.1:$port (this machine only)."
  echo "Connect a VNC viewer to 127.0.0.1:$port, from another machine through an SSH tunnel:"
  echo "  ssh -L $port:127.0.0.1:$port $(hostname)   then view localhost:$port"
  export QT_QPA_PLATFORM="vnc:size=1280x800:port=$port"
  export LD_PRELOAD="$build/libloopback_bind.so${LD_PRELOAD:+:$LD_PRELOAD}"
fi
cd "$build"
exec "$build/$program" "$@"
