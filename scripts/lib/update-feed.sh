# The local update feed: it stands in for the release server, signs the packages the build makes
# with a key of its own (made on first use, kept in the data folder, never printed), and every
# build of the host carries that key's public half and the feed's address. Sourced by build.sh.

QUORL_UPDATE_FEED_PORT=${QUORL_UPDATE_FEED_PORT:-54330}
quorl_update_feed_state() { printf '%s\n' "${QUORL_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/quorl}/update-feed"; }
quorl_update_feed_tool() { printf '%s\n' "$QUORL_BUILD_DIR/shell/quorl-update-feed"; }
# Where ./run installs the desktop host for this user (one folder per version and a `current` link).
quorl_install_root() { printf '%s\n' "${QUORL_INSTALL_ROOT:-$HOME/.local/lib/quorl}"; }

# Points the build at the feed: builds the feed's tool, makes its key if there is none yet, and
# configures the feed's address and public key when the build does not carry them already.
quorl_configure_update_feed() {
  cmake --build "$QUORL_BUILD_DIR" -j "${1:-2}" --target quorl-update-feed >/dev/null || return 1
  local key endpoint cached_key cached_endpoint
  key=$("$(quorl_update_feed_tool)" key "$(quorl_update_feed_state)") || return 1
  endpoint="http://127.0.0.1:$QUORL_UPDATE_FEED_PORT/latest.json"
  cached_key=$(sed -n 's/^QUORL_UPDATE_PUBLIC_KEY:STRING=//p' "$QUORL_BUILD_DIR/CMakeCache.txt")
  cached_endpoint=$(sed -n 's/^QUORL_UPDATE_ENDPOINT:STRING=//p' "$QUORL_BUILD_DIR/CMakeCache.txt")
  if [ "$key" != "$cached_key" ] || [ "$endpoint" != "$cached_endpoint" ]; then
    cmake "$QUORL_BUILD_DIR" -DQUORL_UPDATE_PUBLIC_KEY="$key" -DQUORL_UPDATE_ENDPOINT="$endpoint" >/dev/null || return 1
  fi
}

# Installs the build's host as a version of the install folder and makes it current, when that
# version folder does not hold this very build yet.
quorl_install_host() {
  local root version package
  root=$(quorl_install_root)
  version=$(sed -n 's/^QUORL_APP_VERSION:STRING=//p' "$QUORL_BUILD_DIR/CMakeCache.txt")
  package="$QUORL_BUILD_DIR/packages/quorl-$version-linux-x86_64.tar.gz"
  [ -f "$package" ] || { echo "run: $package is not built" >&2; return 1; }
  if [ -f "$root/versions/$version/.package" ] && cmp -s "$package" "$root/versions/$version/.package"; then
    ln -sfn "versions/$version" "$root/current.new" && mv -T "$root/current.new" "$root/current"
    return 0
  fi
  local staged="$root/versions/.$version.incoming"
  rm -rf "$staged" && mkdir -p "$staged"
  tar xzf "$package" -C "$staged" && cp "$package" "$staged/.package" || return 1
  rm -rf "$root/versions/$version" && mv "$staged" "$root/versions/$version"
  ln -sfn "versions/$version" "$root/current.new" && mv -T "$root/current.new" "$root/current"
  mkdir -p "$HOME/.local/bin" && ln -sfn "$root/current/quorl" "$HOME/.local/bin/quorl"
}
