# Helpers shared by scripts/test and scripts/run to run a private PostgreSQL 15 cluster.
PG_BIN="${PG_BIN:-/usr/lib/postgresql/15/bin}"

# Runs a command as the cluster's owner: postgres when we are root, else ourselves.
pg_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# Prepares a folder the owner can write.
pg_own_dir() {
  mkdir -p "$1"
  if [ "$(id -u)" -eq 0 ]; then chown -R postgres:postgres "$1"; fi
}

# A TCP port nobody listens on, from a range.
pg_free_port() {
  local from="$1" to="$2" p
  for _ in $(seq 1 200); do
    p=$(( from + RANDOM % (to - from) ))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return 0; fi
  done
  return 1
}

# The roles the program logs in as (db/admin/01_papeis.sql), once per server, as its
# administrator: the stations' owner role "zunfo" and the reports' reader "zunfo_leitor".
pg_prepare_roles() {
  local port="$1"
  "$PG_BIN/psql" -X -q -h 127.0.0.1 -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 \
    -f "$ROOT/db/admin/01_papeis.sql" >/dev/null
}

# Applies every schema file in order to a database made with "createdb -O zunfo": as the owner
# role, so the program's objects belong to it; then the administrator's steps
# (db/admin/02_servidor.sql) with the reader's password (third argument; empty: a random one).
pg_load_schema() {
  local port="$1" db="$2" senha="${3:-}" f
  for f in "$ROOT"/db/schema/*.sql; do
    [ -e "$f" ] || continue
    PGOPTIONS="-c role=zunfo" "$PG_BIN/psql" -X -q -h 127.0.0.1 -p "$port" -U postgres -d "$db" -v ON_ERROR_STOP=1 \
      -f "$f" >/dev/null
  done
  "$PG_BIN/psql" -X -q -h 127.0.0.1 -p "$port" -U postgres -d "$db" -v ON_ERROR_STOP=1 -v senha_leitor="$senha" \
    -f "$ROOT/db/admin/02_servidor.sql" >/dev/null
}
