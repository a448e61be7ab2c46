#!/usr/bin/env bash
# Sets up what is missing, then builds and runs the tests three times: the CI build (warnings
# are errors; unit, GUI, end-to-end and package tests), the sanitizer build (unit and GUI
# tests) and the clang build (warnings are errors; unit and GUI tests); then runs each fuzz
# target for 30 seconds.
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$source_dir"
scripts/setup.sh --tests
cmake --workflow --preset ci
cmake --workflow --preset asan
cmake --workflow --preset clang
scripts/fuzz.sh 30
