#!/usr/bin/env bash
# Runs the named tests of a test binary as a user whom file permissions bind, since root
# reads and writes past them. As root: a copy of the binary runs as "nobody" in a temporary
# directory. Fails when the tests did not run (for instance were skipped). A binary built for
# another processor runs through the emulator that ORBISKOP_TEST_EMULATOR names.
set -euo pipefail
binary=$1
filter=$2
read -ra emulator <<<"${ORBISKOP_TEST_EMULATOR:-}"

if [[ $(id -u) -ne 0 ]]; then
  output=$(QT_QPA_PLATFORM=offscreen "${emulator[@]}" "$binary" --gtest_filter="$filter" 2>&1) || { echo "$output"; exit 1; }
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$binary" "$work/tests"
  chmod 755 "$work/tests"
  chown -R 65534:65534 "$work"
  output=$(cd "$work" && env -i PATH=/usr/bin:/bin HOME="$work" TMPDIR="$work" \
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" ORBISKOP_TEST_EMULATOR="${ORBISKOP_TEST_EMULATOR:-}" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "${emulator[@]}" ./tests --gtest_filter="$filter" 2>&1) \
    || { echo "$output"; exit 1; }
fi
echo "$output"
if grep -q "SKIPPED" <<<"$output" || ! grep -q "\[  PASSED  \]" <<<"$output"; then
  echo "the tests did not run"
  exit 1
fi
