#!/usr/bin/env bash
# Builds the Debian package of the build tree with CPack into a temporary folder and checks its metadata (the
# computed dependencies among them), its file list and lintian's verdict (no errors).
# Usage: check_debian_package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1
id=$2
version=$3
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-deb.XXXXXX")
trap 'rm -rf -- "$tmp"' EXIT
fail() { echo "$*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
deb=$(echo "$tmp"/*.deb)
[ -f "$deb" ] || fail "no package: $(cat "$tmp/cpack.log")"
dpkg-deb --info "$deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kestrel ] || fail "package name: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version: $(field Version)"
[ "$(field Section)" = video ] || fail "section: $(field Section)"
depends=", $(field Depends),"
# From the shared libraries (dpkg-shlibdeps), then those loaded at run time that it cannot see.
for package in libc6 libmpv2 libqt6core6 libqt6quick6 libqt6webenginequick6 \
  qml6-module-qtquick-controls qml6-module-qt5compat-graphicaleffects qml6-module-qtwebengine fonts-noto-core; do
  [[ $depends =~ [,\ ]$package[\ ,] ]] || fail "Depends lacks $package: $depends"
done

dpkg-deb --contents "$deb" | awk '{print $6}' >"$tmp/files"
for path in ./usr/bin/kestrel ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/icons/hicolor/{48x48,64x64,128x128,256x256,512x512}/apps/$id.png \
  ./usr/share/man/man1/kestrel.1.gz ./usr/share/doc/kestrel/copyright ./usr/share/doc/kestrel/changelog.gz; do
  grep -qxF "$path" "$tmp/files" || fail "the package lacks $path"
done
if grep -q demo "$tmp/files"; then fail "the demo backend is in the package: $(grep demo "$tmp/files")"; fi

lintian --fail-on error "$deb"
echo "debian package: built, checked and lintian-clean of errors"
