# Installs what a fresh machine lacks, quietly and only when missing, so a second run starts at once.
# Sourced by ./run, ./test and bench/run.

QUORL_APT_PACKAGES=(
  build-essential cmake pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev libx11-dev
  libboost-dev libssl-dev libsodium-dev libbrotli-dev nlohmann-json3-dev libpq-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  postgresql postgresql-contrib
  xvfb xauth webkit2gtk-driver chromium
  poppler-utils qpdf python3-ezdxf
  woff2 libarchive-dev minisign librsvg2-common
  libpng-dev libjpeg-dev zlib1g-dev
  # What the interface typeface lacks, for the page and the desktop host (which draw with the
  # system's fonts): emoji marks of labels, and the language names in Arabic, Devanagari, Thai,
  # Chinese, Japanese, Korean and Hebrew.
  fonts-noto-color-emoji fonts-noto-ui-core fonts-wqy-microhei fonts-dejavu-core
  # Whole interfaces in Hebrew, Arabic, Persian and the CJK languages, not only their names.
  fonts-noto-core fonts-noto-cjk
)

quorl_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

quorl_missing_apt_packages() {
  local pkg status
  for pkg in "${QUORL_APT_PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || printf '%s\n' "$pkg"
  done
}

quorl_ensure_apt() {
  local missing
  mapfile -t missing < <(quorl_missing_apt_packages)
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "Installing system packages: ${missing[*]}"
  local log
  log=$(mktemp)
  if ! { quorl_as_root apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive quorl_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    rm -f "$log"
    echo "error: installing system packages failed" >&2
    return 1
  fi
  rm -f "$log"
}

# npm ci only when the lock file changed since the last install.
quorl_ensure_npm() {
  local stamp=node_modules/.quorl-lock-hash
  local want
  want=$(sha256sum package-lock.json | cut -d' ' -f1)
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then return 0; fi
  echo "Installing front-end packages (npm ci)"
  local log
  log=$(mktemp)
  if ! npm ci --no-audit --no-fund --loglevel=error >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    rm -f "$log"
    echo "error: npm ci failed" >&2
    return 1
  fi
  rm -f "$log"
  echo "$want" >"$stamp"
}

quorl_ensure_deps() {
  quorl_ensure_apt && quorl_ensure_npm
}
