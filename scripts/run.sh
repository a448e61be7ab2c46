#!/usr/bin/env bash
# Sets up what is missing, builds the program alone (no tests) in a build folder of its own,
# and starts it in the current directory (where it looks for orbiskop.txt and writes its
# snapshots). Arguments are passed on.
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$source_dir/scripts/setup.sh"
(cd "$source_dir" && cmake --preset run >/dev/null && cmake --build --preset run)
exec "$source_dir/build/run/orbiskop" "$@"
