#!/usr/bin/env bash
# Points the [DATABASE] keys Data and DATA_OBECNE of a qdl.ini at a data folder; every other line
# of the file stays as it is (the keys found without regard to case, CRLF line ends kept).
# Usage: sample_data.sh QDL_INI DATA_FOLDER
set -euo pipefail
ini="$1"
data="$2"
if [ ! -f "$ini" ]; then
  printf '[DATABASE]\r\nData=PATH=%s\r\nDATA_OBECNE=%s\r\n' "$data" "$data" > "$ini"
  exit 0
fi
tmp="$(mktemp "$ini.XXXXXX")"
LC_ALL=C awk -v data="$data" '
  function keys() {
    if (!wrote["DATA"]) printf "Data=PATH=%s\r\n", data
    if (!wrote["DATA_OBECNE"]) printf "DATA_OBECNE=%s\r\n", data
    done = 1
  }
  {
    line = $0
    sub(/\r$/, "", line)
    if (line ~ /^[ \t]*\[/) {
      if (inside) keys()
      name = toupper(line)
      gsub(/[][ \t]/, "", name)
      inside = name == "DATABASE"
    } else if (inside) {
      key = toupper(line)
      sub(/[ \t]*=.*$/, "", key)
      sub(/^[ \t]*/, "", key)
      if (key == "DATA") { if (!wrote[key]++) printf "Data=PATH=%s\r\n", data; next }
      if (key == "DATA_OBECNE") { if (!wrote[key]++) printf "DATA_OBECNE=%s\r\n", data; next }
    }
    print $0
  }
  END {
    if (inside) keys()
    else if (!done) { printf "[DATABASE]\r\n"; keys() }
  }
' "$ini" > "$tmp"
mv "$tmp" "$ini"
