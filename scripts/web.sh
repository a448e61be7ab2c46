#!/usr/bin/env bash
# Builds the web edition: installs what is missing (the web set of scripts/setup.sh, Debian's
# emscripten), then compiles the program's C++ to WebAssembly and makes build/web/orbiskop.html,
# one self-contained page. With --test it then runs the web edition's tests: the unit tests of
# the shared layers in WebAssembly under node, and the page in Debian's chromium and
# firefox-esr (puppeteer-core, installed from the npm registry as tests/web/package-lock.json
# names it).
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$source_dir"
test=false
for argument in "$@"; do
  case "$argument" in
    --test) test=true ;;
    *) echo "usage: $0 [--test]" >&2; exit 2 ;;
  esac
done
if $test; then
  scripts/setup.sh --tests
else
  scripts/setup.sh --web
fi
# Node.js builds other than Debian's do not look for Debian's JavaScript packages (acorn, which
# emscripten's optimizer needs) by themselves.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --preset web
cmake --build --preset web -j 6
if $test; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  ctest --preset web
fi
