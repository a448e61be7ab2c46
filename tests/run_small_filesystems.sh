#!/usr/bin/env bash
# Runs the named tests of a test binary with two small file systems of their own: a full one
# (ORBISKOP_FULL_DIR) and a read-only one (ORBISKOP_READONLY_DIR), mounted in a private mount
# namespace, so nothing outside sees them and they go when the tests end. Not as root, a user
# namespace gives the right to mount. Exit 77 (skipped) where the system allows neither;
# fails when the tests did not run. A binary built for another processor runs through the
# emulator that ORBISKOP_TEST_EMULATOR names.
set -euo pipefail
binary=$1
filter=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/full" "$work/readonly"
if [[ $(id -u) -eq 0 ]]; then
  namespace=(unshare --mount --propagation private)
else
  namespace=(unshare --map-root-user --mount --propagation private)
fi
if ! "${namespace[@]}" true 2>/dev/null; then
  echo "no mount namespace here: skipped"
  exit 77
fi

export ORBISKOP_TEST_EMULATOR=${ORBISKOP_TEST_EMULATOR:-}
output=$("${namespace[@]}" bash -c '
  set -e
  mount -t tmpfs -o size=64k tmpfs "$1/full"
  cat /dev/zero > "$1/full/filler" 2>/dev/null || true
  mount -t tmpfs -o ro,size=64k tmpfs "$1/readonly"
  ORBISKOP_FULL_DIR="$1/full" ORBISKOP_READONLY_DIR="$1/readonly" QT_QPA_PLATFORM=offscreen \
    $ORBISKOP_TEST_EMULATOR "$2" --gtest_filter="$3"' _ "$work" "$binary" "$filter" 2>&1) || { echo "$output"; exit 1; }
echo "$output"
if grep -q "SKIPPED" <<<"$output" || ! grep -q "\[  PASSED  \]" <<<"$output"; then
  echo "the tests did not run"
  exit 1
fi
