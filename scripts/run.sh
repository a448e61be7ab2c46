#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the program in the current directory
# (where it looks for orbiskop.txt and writes its snapshots). Arguments are passed on.
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$source_dir/scripts/setup.sh"
cmake -S "$source_dir" --preset default -DORBISKOP_TESTS=OFF >/dev/null
cmake --build "$source_dir/build/default"
exec "$source_dir/build/default/orbiskop" "$@"
