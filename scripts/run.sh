#!/usr/bin/env bash
# Sets up, builds and starts the player on the bundled sample course (or on the course given
# with --course DIR; every other argument goes to the player).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" default
exec "$root/build/src/tessaline" "$@"
