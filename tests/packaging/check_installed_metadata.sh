#!/usr/bin/env bash
# Installs into a temporary prefix and checks what the desktop reads there: the desktop entry, the AppStream
# metainfo (offline), each hicolor icon at the size its folder names, the executable and the license text.
# Usage: check_installed_metadata.sh BUILD_DIR APP_ID
set -euo pipefail
BUILD=$1
id=$2
. "$(dirname "$0")/install_prefix.sh"
share=$PREFIX/share

desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$share/metainfo/$id.metainfo.xml"
# The tree as a whole: the metainfo's launchable names a desktop entry that is there, with an icon.
appstreamcli validate-tree --no-net --explain "$PREFIX"

test -x "$PREFIX/bin/kestrel" || { echo "no executable bin/kestrel" >&2; exit 1; }
test -s "$share/doc/kestrel/LICENSE" || { echo "no license text" >&2; exit 1; }
file "$share/icons/hicolor/scalable/apps/$id.svg" | grep -q 'SVG' || { echo "no scalable icon" >&2; exit 1; }
for size in 48 64 128 256 512; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  file "$icon" | grep -q "PNG image data, $size x $size," || { echo "not a ${size}x$size PNG: $(file "$icon")" >&2; exit 1; }
done
echo "installed metadata: valid"
