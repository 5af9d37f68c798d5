#!/usr/bin/env bash
# Builds the report program Dexa17 and the bundled sample unit (without sanitizers, in a build
# folder of its own) and starts Dexa17 on the sample. On a machine without a display it runs on
# Qt's VNC platform, reachable from this machine only.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="${QUIRA_RUN_BUILD_DIR:-$root/build/run}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRA_SANITIZE=OFF
cmake --build "$build" --parallel "${QUIRA_JOBS:-$(nproc)}" --target Dexa17 loopback_bind

# The program directory is the build folder: Dexa17 beside ciselnik/ and ObjULT/, and qdl.ini
# naming the sample inside the build folder (the computation writes only there) on every start,
# unless QUIRA_KEEP_DATA=1 keeps the unit chosen last; its other settings stay.
sample="$build/samples/ZDROJ"
if [ ! -f "$build/qdl.ini" ] || [ "${QUIRA_KEEP_DATA:-0}" != 1 ]; then "$root/scripts/sample_data.sh" "$build/qdl.ini" "$sample"; fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # The first free port from 5900 (or QUIRA_VNC_PORT).
  port="${QUIRA_VNC_PORT:-5900}"
  while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
  echo "No display: Dexa17 runs on a VNC screen at 127.0.0.1:$port (this machine only)."
  echo "Connect a VNC viewer to 127.0.0.1:$port, from another machine through an SSH tunnel:"
  echo "  ssh -L $port:127.0.0.1:$port $(hostname)   then view localhost:$port"
  export QT_QPA_PLATFORM="vnc:size=1280x800:port=$port"
  export LD_PRELOAD="$build/libloopback_bind.so${LD_PRELOAD:+:$LD_PRELOAD}"
fi
cd "$build"
exec "$build/Dexa17" "$@"
