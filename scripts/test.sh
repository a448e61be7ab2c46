#!/usr/bin/env bash
# Sets up what is missing, then builds and runs every test twice: the CI build (warnings are
# errors; unit, GUI and end-to-end tests) and the sanitizer build (unit and GUI tests); then
# runs each fuzz target for 30 seconds.
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$source_dir"
scripts/setup.sh --tests
cmake --workflow --preset ci
cmake --workflow --preset asan
scripts/fuzz.sh 30
