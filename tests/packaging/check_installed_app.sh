#!/usr/bin/env bash
# Installs into a temporary prefix and runs the installed executable's --version and --help from that
# prefix's folder, with a bare environment and, where a private mount namespace can be had (root), with the
# source and build trees hidden under empty file systems: the installed application needs neither.
# Usage: check_installed_app.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
BUILD=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
version=$3
. "$(dirname "$0")/install_prefix.sh"
mkdir "$TMP/home"

# Runs the installed kestrel with ARGUMENTS, its output in $TMP/out.
run_installed() {
  local hide=()
  if unshare --mount true 2>/dev/null; then
    # The build tree first: it may lie inside the source tree, which the second mount then covers.
    hide=(unshare --mount sh -ec 'for d in "$1" "$2"; do mount -t tmpfs none "$d"; done
      if [ -e "$1/CMakeCache.txt" ] || [ -e "$2/CMakeLists.txt" ]; then echo "trees still visible" >&2; exit 1; fi
      shift 2; exec "$@"' hide "$BUILD" "$source_dir")
  else
    echo "note: no private mount namespace here; the trees stay visible, the environment is bare"
  fi
  (cd "$TMP" && env -i HOME="$TMP/home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
    ${hide[@]+"${hide[@]}"} "$PREFIX/bin/kestrel" "$@") >"$TMP/out" 2>&1 ||
    { echo "kestrel $* failed:" >&2; cat "$TMP/out" >&2; exit 1; }
}

run_installed --version
grep -qx "Kestrel TV $version" "$TMP/out" || { echo "--version printed:" >&2; cat "$TMP/out" >&2; exit 1; }
run_installed --help
grep -q -- '--api-base-url' "$TMP/out" || { echo "--help printed:" >&2; cat "$TMP/out" >&2; exit 1; }
echo "installed kestrel: --version and --help answer"
