#!/usr/bin/env bash
# sample_data.sh on qdl.ini files a program rewrote: the two keys name the folder again, nothing
# else changes.
set -euo pipefail
script="$(cd "$(dirname "$0")/.." && pwd)/sample_data.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
check() {  # name, ini before, ini expected after (lines joined by |, CRLF in the file)
  printf '%s' "$2" | tr '|' '\n' | sed 's/$/\r/' > "$work/qdl.ini"
  [ -z "$2" ] && rm "$work/qdl.ini"
  "$script" "$work/qdl.ini" /data/ZDROJ
  expected="$(printf '%s' "$3" | tr '|' '\n' | sed 's/$/\r/')"
  if [ "$(cat "$work/qdl.ini")" != "$expected" ]; then
    echo "FAIL $1:"; cat -A "$work/qdl.ini"; fail=1
  fi
}
check "another unit chosen" \
  "[DATABASE]|DATA=PATH=/jinde/ZDROJ|DATA_OBECNE=/jinde/ZDROJ|MANAGER=NE|[Jine]|Data=x" \
  "[DATABASE]|Data=PATH=/data/ZDROJ|DATA_OBECNE=/data/ZDROJ|MANAGER=NE|[Jine]|Data=x"
check "keys missing from their section" \
  "[Jine]|a=1|[database]|MANAGER=NE|[Dalsi]|b=2" \
  "[Jine]|a=1|[database]|MANAGER=NE|Data=PATH=/data/ZDROJ|DATA_OBECNE=/data/ZDROJ|[Dalsi]|b=2"
check "no section" "[Jine]|a=1" "[Jine]|a=1|[DATABASE]|Data=PATH=/data/ZDROJ|DATA_OBECNE=/data/ZDROJ"
check "no file" "" "[DATABASE]|Data=PATH=/data/ZDROJ|DATA_OBECNE=/data/ZDROJ"
exit $fail
