#!/usr/bin/env bash
# Sets the machine up, builds, and runs the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
dir=$("$root/scripts/build.sh")
exec "$dir/apps/quorvel-map/quorvel-map" "$@"
