#!/usr/bin/env bash
# Sets up what is missing, then builds and runs the tests nine times: the CI build (warnings
# are errors; unit, GUI, end-to-end and package tests), the release build (-O3, warnings are
# errors; unit and GUI tests), the sanitizer build (unit and GUI tests), the clang build
# (warnings are errors; unit and GUI tests), the 32-bit x86 build (warnings are errors;
# unit and GUI tests), the Raspberry Pi builds for arm64 and armhf (warnings are errors;
# unit, GUI and package tests and the same bytes as this machine's build, under the emulator)
# the big-endian s390x build of the libraries without Qt (warnings are errors; their unit
# tests and the GIF writer's same bytes, under the emulator) and the build without Qt on this
# machine (warnings are errors; the libraries without Qt and their unit tests, Qt not looked
# for); then the web edition (its unit
# tests in WebAssembly, the page in two browsers), and runs each fuzz target for 30 seconds.
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$source_dir"
scripts/setup.sh --tests
cmake --workflow --preset ci
cmake --workflow --preset release
cmake --workflow --preset asan
cmake --workflow --preset clang
cmake --workflow --preset i386
cmake --workflow --preset arm64
cmake --workflow --preset armhf
cmake --workflow --preset s390x
cmake --workflow --preset noqt
scripts/web.sh --test
scripts/fuzz.sh 30
