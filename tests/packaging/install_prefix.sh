# Sourced by the packaging checks: installs the build tree BUILD (cmake --install, default components) into a
# fresh temporary prefix outside the source and build trees. Sets TMP (removed on exit) and PREFIX.
TMP=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-install.XXXXXX")
trap 'rm -rf -- "$TMP"' EXIT
PREFIX=$TMP/prefix
cmake --install "$BUILD" --prefix "$PREFIX" >"$TMP/install.log" || { cat "$TMP/install.log"; exit 1; }
