# Builds what changed: the front end's production build (the desktop host embeds it), then the
# native tree, or only the named targets of it. Sourced by ./run, ./test and bench/run.

QUORL_BUILD_DIR=${QUORL_BUILD_DIR:-build}
source "$(dirname "${BASH_SOURCE[0]}")/update-feed.sh"

# True when dist/ is missing or older than any front-end source.
quorl_frontend_stale() {
  [ -f dist/index.html ] || return 0
  local newer
  newer=$(find src public locales index.html vite.config.ts tsconfig.json package-lock.json \
    -newer dist/index.html -print -quit 2>/dev/null)
  [ -n "$newer" ]
}

quorl_build_frontend() {
  quorl_frontend_stale || return 0
  echo "Building the front end"
  npx tsc --noEmit -p tsconfig.json && npx vite build --logLevel error
}

quorl_build_native() { # [TARGET...]: every target when none is named
  local jobs targets=()
  [ "$#" -eq 0 ] || targets=(--target "$@")
  jobs=$(nproc 2>/dev/null || echo 2)
  if [ ! -f "$QUORL_BUILD_DIR/CMakeCache.txt" ]; then
    cmake -S . -B "$QUORL_BUILD_DIR" -DCMAKE_BUILD_TYPE="${QUORL_BUILD_TYPE:-RelWithDebInfo}" >/dev/null || return 1
  else
    # A build folder made before a target was added learns of it before that target is asked for.
    cmake -S . -B "$QUORL_BUILD_DIR" >/dev/null || return 1
  fi
  quorl_configure_update_feed "$jobs" || { echo "build: the update feed's key could not be set up" >&2; return 1; }
  cmake --build "$QUORL_BUILD_DIR" -j "$jobs" "${targets[@]}" 2>&1 | { grep -v -E '^\[ *[0-9]+%\]|^Consolidate|^Scanning|^Built target' || true; }
  return "${PIPESTATUS[0]}"
}

quorl_build_all() { # [TARGET...]
  quorl_build_frontend && quorl_build_native "$@"
}

# What ./run starts: the gateway and the file service of the local backend, and for the desktop
# program the host's installable package (the update feed's tool is built with the configuration).
QUORL_BACKEND_TARGETS=(quorl-gateway quorl-files)
QUORL_HOST_TARGETS=(quorl-package)
