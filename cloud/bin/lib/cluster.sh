# PostgreSQL cluster helpers shared by cloud/bin/backend, cloud/tests/run and the gateway
# benchmark. A cluster is one folder holding data/ and socket/; it listens on its Unix socket only.
# PostgreSQL refuses to run as root, so under root the server runs as the postgres account and its
# folder must be one that account can reach.

QUORL_CLOUD_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUORL_DB_NAME=quorl

quorl_pg_bin() {
  local dir
  dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -n "$dir" ] || { echo "error: PostgreSQL server binaries not found (install postgresql)" >&2; return 1; }
  echo "$dir"
}

quorl_pg_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# Prints the folder for a cluster that belongs with WANTED: WANTED itself when the server account
# can reach it, else a folder of that account's own keyed by WANTED's path.
quorl_cluster_dir_for() {
  local wanted=$1
  if [ "$(id -u)" -ne 0 ]; then echo "$wanted"; return; fi
  mkdir -p "$wanted"
  if runuser -u postgres -- test -x "$wanted"; then echo "$wanted"; return; fi
  local key
  key=$(printf '%s' "$(realpath -m "$wanted")" | sha256sum | cut -c1-16)
  echo "$(getent passwd postgres | cut -d: -f6)/quorl-clusters/$key"
}

quorl_cluster_socket() { echo "$1/socket"; }

quorl_cluster_conninfo() { # DIR ROLE
  echo "host=$(quorl_cluster_socket "$1") port=5432 dbname=$QUORL_DB_NAME user=$2"
}

quorl_cluster_psql() { # DIR [psql args...]
  local dir=$1
  shift
  PGOPTIONS="-c client_min_messages=warning" psql -X -q -v ON_ERROR_STOP=1 -h "$(quorl_cluster_socket "$dir")" -p 5432 -U postgres -d "$QUORL_DB_NAME" "$@"
}

# Creates the cluster on first use: trust on the owner-only socket folder, no TCP at all.
quorl_cluster_init() { # DIR
  local dir=$1 bin
  bin=$(quorl_pg_bin) || return 1
  [ -f "$dir/data/PG_VERSION" ] && return 0
  mkdir -p "$dir/data" "$dir/socket"
  if [ "$(id -u)" -eq 0 ]; then chown -R postgres:postgres "$dir"; fi
  chmod 700 "$dir" "$dir/data" "$dir/socket"
  quorl_pg_as_owner "$bin/initdb" -D "$dir/data" -U postgres --auth-local=trust --auth-host=reject \
    -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || {
    tail -n 20 "$dir/initdb.log" >&2
    echo "error: initdb failed" >&2
    return 1
  }
}

# The pid of a server still running on the cluster, or nothing.
quorl_cluster_running_pid() { # DIR
  local pid
  pid=$(head -n 1 "$1/data/postmaster.pid" 2>/dev/null) || return 0
  # A pid file left by a crash may name a process that is no server at all.
  [ -n "$pid" ] && [ "$(ps -p "$pid" -o comm= 2>/dev/null)" = postgres ] && echo "$pid"
  return 0
}

quorl_cluster_start() { # DIR
  local dir=$1 bin
  bin=$(quorl_pg_bin) || return 1
  # A project save converts tens of megabytes of JSON and so grows a backend's heap by some hundred
  # megabytes. With the allocator's defaults the heap is handed back to the system at the end of
  # each statement, and the next save takes every page of it afresh; that fault work cost a 20 MB
  # save four times its conversion. The backends keep their heap instead (pooled connections, so
  # only the few that do large saves grow).
  MALLOC_MMAP_THRESHOLD_=67108864 MALLOC_TRIM_THRESHOLD_=1073741824 \
    quorl_pg_as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/postgres.log" -w -t 60 start \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir/socket' -p 5432 -c max_connections=200 -c fsync=${QUORL_PG_FSYNC:-on}" \
    >/dev/null || {
    tail -n 20 "$dir/postgres.log" >&2
    echo "error: PostgreSQL did not start" >&2
    return 1
  }
  if ! psql -X -qAt -h "$dir/socket" -p 5432 -U postgres -d postgres \
    -c "select 1 from pg_database where datname = '$QUORL_DB_NAME'" | grep -q 1; then
    psql -X -q -h "$dir/socket" -p 5432 -U postgres -d postgres -c "create database $QUORL_DB_NAME" || return 1
  fi
}

quorl_cluster_stop() { # DIR
  local dir=$1 bin
  bin=$(quorl_pg_bin) || return 1
  [ -f "$dir/data/postmaster.pid" ] || return 0
  quorl_pg_as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 60 stop >/dev/null 2>&1 || true
}

# Applies the platform shim, then the app migrations, each file once and in name order, each in
# one transaction with its record. An applied file that changed since is refused: migrations are
# append-only.
quorl_cluster_migrate() { # DIR
  local dir=$1 file name sum applied output
  quorl_cluster_psql "$dir" -c "create schema if not exists quorl_stand_in;
    create table if not exists quorl_stand_in.applied_migrations (
      name text primary key, sha256 text not null, applied_at timestamptz not null default now())" || return 1
  for file in "$QUORL_CLOUD_DIR"/migrations/platform/*.sql "$QUORL_CLOUD_DIR"/migrations/app/*.sql; do
    [ -f "$file" ] || continue
    name=${file#"$QUORL_CLOUD_DIR/migrations/"}
    sum=$(sha256sum "$file" | cut -d' ' -f1)
    if [[ ! "$name" =~ ^[A-Za-z0-9_/.-]+$ ]]; then
      echo "error: migration file name '$name' has characters other than letters, digits, _ . / -" >&2
      return 1
    fi
    applied=$(quorl_cluster_psql "$dir" -At \
      -c "select sha256 from quorl_stand_in.applied_migrations where name = '$name'") || return 1
    if [ -n "$applied" ]; then
      if [ "$applied" != "$sum" ]; then
        echo "error: migration $name changed after it was applied; add a new migration instead" >&2
        return 1
      fi
      continue
    fi
    # What a migration selects is no concern of whoever starts the backend; its warnings are.
    if ! output=$(quorl_cluster_psql "$dir" -1 -f "$file" \
      -c "insert into quorl_stand_in.applied_migrations (name, sha256) values ('$name', '$sum')" 2>&1 >/dev/null); then
      printf '%s\n' "$output" >&2
      echo "error: migration $name failed" >&2
      return 1
    fi
    [ -z "$output" ] || printf '%s\n' "$output" | quorl_without_expected_notices >&2
  done
}

# Drops the notices of a healthy start from psql's messages: the platform's publication for
# realtime warns that wal_level is not "logical", but change capture here runs on triggers and
# needs no logical decoding.
quorl_without_expected_notices() {
  grep -v -E 'wal_level is insufficient|Set wal_level' || true
}

quorl_cluster_publish_terms() { # DIR VERSION TEXT
  quorl_cluster_psql "$1" -v terms_version="$2" -v terms_text="$3" -f "$QUORL_CLOUD_DIR/migrations/local/publish_terms.sql"
}

# Change capture for realtime: every table in the supabase_realtime publication gets the
# stand-in's NOTIFY trigger (hosted projects use logical replication for the same purpose).
quorl_cluster_attach_change_capture() { # DIR
  quorl_cluster_psql "$1" -c "select quorl_stand_in.attach_change_capture()" >/dev/null
}

# Starts cloud/bin/backend on a throw-away cluster in WORK (a folder made by the caller) with
# FIXTURE applied first, so that the gateway's schema includes it. Sets QUORL_THROWAWAY_URL,
# QUORL_THROWAWAY_KEY, QUORL_THROWAWAY_FILES_URL, QUORL_THROWAWAY_PID, QUORL_THROWAWAY_CLUSTER and
# QUORL_THROWAWAY_DATA.
# Extra settings for the backend come from the environment as usual.
quorl_start_throwaway_backend() { # WORK FIXTURE
  local work=$1 fixture=$2 data=$1/data log=$1/backend.log
  chmod 755 "$work"
  mkdir -p "$data/backend"
  chmod 755 "$data"
  chmod 711 "$data/backend"
  QUORL_THROWAWAY_DATA=$data
  QUORL_THROWAWAY_CLUSTER=$(quorl_cluster_dir_for "$data/backend/postgres")
  {
    quorl_cluster_init "$QUORL_THROWAWAY_CLUSTER" &&
      quorl_cluster_start "$QUORL_THROWAWAY_CLUSTER" &&
      quorl_cluster_migrate "$QUORL_THROWAWAY_CLUSTER" &&
      quorl_cluster_psql "$QUORL_THROWAWAY_CLUSTER" -f "$fixture" &&
      quorl_cluster_stop "$QUORL_THROWAWAY_CLUSTER"
  } 2> >(quorl_without_expected_notices >&2) || {
    echo "error: preparing the throw-away cluster failed" >&2
    return 1
  }
  QUORL_DATA_DIR=$data QUORL_BACKEND_PORT=0 "$QUORL_CLOUD_DIR/bin/backend" >"$log" 2>&1 &
  QUORL_THROWAWAY_PID=$!
  QUORL_THROWAWAY_URL=
  local _
  for _ in $(seq 1 600); do
    QUORL_THROWAWAY_URL=$(sed -n 's/^Backend: \(http:\/\/127\.0\.0\.1:[0-9]*\/\)$/\1/p' "$log")
    [ -n "$QUORL_THROWAWAY_URL" ] && break
    kill -0 "$QUORL_THROWAWAY_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$QUORL_THROWAWAY_URL" ]; then
    cat "$log" >&2
    echo "error: the backend did not start" >&2
    return 1
  fi
  QUORL_THROWAWAY_KEY=$(sed -n 's/^Publishable key: //p' "$log")
  QUORL_THROWAWAY_FILES_URL=$(sed -n 's/^Files: //p' "$log")
}

quorl_stop_throwaway_backend() {
  if [ -n "${QUORL_THROWAWAY_PID:-}" ]; then
    kill -TERM "$QUORL_THROWAWAY_PID" 2>/dev/null || true
    wait "$QUORL_THROWAWAY_PID" 2>/dev/null || true
    QUORL_THROWAWAY_PID=
  fi
  if [ -n "${QUORL_THROWAWAY_CLUSTER:-}" ]; then
    quorl_cluster_stop "$QUORL_THROWAWAY_CLUSTER"
    # A throw-away cluster kept outside its folder (see quorl_cluster_dir_for) goes with it.
    case "$QUORL_THROWAWAY_CLUSTER" in */quorl-clusters/*) rm -rf "$QUORL_THROWAWAY_CLUSTER" ;; esac
    QUORL_THROWAWAY_CLUSTER=
  fi
  return 0
}
