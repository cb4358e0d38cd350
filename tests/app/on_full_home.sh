#!/bin/sh
# on_full_home.sh HOME PREFERENCES COMMAND [ARGUMENTS...]: mounts a 2 MB file system on the folder HOME, with
# the XDG cache, configuration and data folders in it and, unless PREFERENCES is empty, that file as the
# application's preference file; fills it to the last byte and runs COMMAND. Run in a mount namespace of its
# own (unshare --mount), so that the mount goes with it.
set -eu
home=$1
preferences=$2
shift 2
mount -t tmpfs -o size=2m kestrel-full-home "$home"
mkdir -p "$home/.cache" "$home/.config/Kestrel/Kestrel TV" "$home/.local/share"
if [ -n "$preferences" ]; then
  cp "$preferences" "$home/.config/Kestrel/Kestrel TV/preferences.ini"
fi
dd if=/dev/zero of="$home/filler" bs=4096 2>/dev/null || true
exec "$@"
