# Sourced by test.sh: a throw-away PostgreSQL server on 127.0.0.1 for the SQL tests.
# pg_test_start <folder> starts it in a fresh folder under <folder> and exports QUIRA_PG_HOST,
# QUIRA_PG_PORT, QUIRA_PG_USER and QUIRA_PG_PASSWORD (an administrator made for this run);
# pg_test_stop stops it and removes the folder. Returns non-zero when no server could start.

pg_test_bin() {
  local d
  for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ] && { echo "$d"; return 0; }
  done
  command -v initdb >/dev/null && command -v pg_ctl >/dev/null && { dirname "$(command -v initdb)"; return 0; }
  return 1
}

# Runs a server program as an unprivileged user: under root, the package's `postgres` user.
pg_test_as() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

pg_test_start() {
  local bin; bin="$(pg_test_bin)" || { echo "PostgreSQL test server: initdb and pg_ctl not found" >&2; return 1; }
  mkdir -p "$1"
  PG_TEST_DIR="$(mktemp -d "$(cd "$1" && pwd)/pgtest.XXXXXX")"
  chmod 700 "$PG_TEST_DIR"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$PG_TEST_DIR"
  local password; password="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
  printf '%s\n' "$password" > "$PG_TEST_DIR/pw"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$PG_TEST_DIR/pw"
  if ! pg_test_as "$bin/initdb" -D "$PG_TEST_DIR/data" -U quira_admin --pwfile="$PG_TEST_DIR/pw" \
       -A scram-sha-256 -E UTF8 --no-locale --no-sync > "$PG_TEST_DIR/initdb.log" 2>&1; then
    echo "PostgreSQL test server: initdb failed:" >&2; cat "$PG_TEST_DIR/initdb.log" >&2; return 1
  fi
  rm -f "$PG_TEST_DIR/pw"
  local try port
  for try in 1 2 3 4 5; do
    port=$(( 20000 + RANDOM % 40000 ))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue  # taken
    if pg_test_as "$bin/pg_ctl" -D "$PG_TEST_DIR/data" -l "$PG_TEST_DIR/server.log" -w -t 30 \
         -o "-c listen_addresses=127.0.0.1 -p $port -k $PG_TEST_DIR -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
         start > /dev/null; then
      PG_TEST_BIN="$bin"
      export QUIRA_PG_HOST=127.0.0.1 QUIRA_PG_PORT="$port" QUIRA_PG_USER=quira_admin QUIRA_PG_PASSWORD="$password"
      echo "PostgreSQL test server on 127.0.0.1:$port"
      return 0
    fi
  done
  echo "PostgreSQL test server did not start:" >&2; tail -20 "$PG_TEST_DIR/server.log" >&2
  return 1
}

pg_test_stop() {
  [ -n "${PG_TEST_DIR:-}" ] || return 0
  if [ -n "${PG_TEST_BIN:-}" ]; then
    pg_test_as "$PG_TEST_BIN/pg_ctl" -D "$PG_TEST_DIR/data" -m immediate -w stop > /dev/null 2>&1 || true
  fi
  rm -rf "$PG_TEST_DIR"
  PG_TEST_DIR=""
}
