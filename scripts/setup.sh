#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that building and running need, and only those
# that are missing; with --package also what making the Debian package needs, with --tests
# also what the tests need; with --web only what building the web edition needs. As root it installs them itself, otherwise through sudo; where
# there is no sudo it names the missing packages and the command that installs them, and stops.
# With --list it installs nothing and names the packages of the set, one a line.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-l10n-tools libgl-dev
  fonts-liberation fonts-dejavu-core
)
packaging=(dpkg-dev file librsvg2-bin)
tests=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libgif-dev
  python3 python3-pil xvfb xdotool x11-utils xauth desktop-file-utils lintian man-db chromium
  appstream
  gifsicle  # an optimizer whose rewrite of an animation must play the same frames
  fonts-urw-base35  # its hairline Courier clone, which the font tests must not see drawn
  locales  # the German locale's source, compiled by a test that reads numbers under it
  weston qt6-wayland  # a Wayland compositor, and Qt's platform for running under it
  # the 32-bit x86 build of the program and its unit tests
  g++-i686-linux-gnu qt6-base-dev:i386 libgtest-dev:i386 libgmock-dev:i386 libgif-dev:i386
  # the Raspberry Pi builds (64-bit arm64, 32-bit armhf) of the program and its tests, and the
  # big-endian s390x build of the libraries without Qt, all run through the user-mode emulator
  qemu-user-static g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-s390x-linux-gnu
  qt6-base-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64 libgif-dev:arm64
  qt6-base-dev:armhf libgtest-dev:armhf libgmock-dev:armhf libgif-dev:armhf
  # the web edition, its tests in two browsers (puppeteer-core from the npm registry)
  emscripten googletest firefox-esr npm
)
# The web edition alone: the same C++ compiled to WebAssembly, no Qt.
web=(cmake ninja-build emscripten googletest)
# A package that counts as installed when its command is there: npm comes with other builds
# of Node.js too (which Debian's npm package would conflict with).
provided_by_command() {
  case "$1" in
    npm) command -v npm >/dev/null ;;
    *) return 1 ;;
  esac
}
set_name= list_only=false
for argument in "$@"; do
  case "$argument" in
    --package | --tests | --web) set_name=$argument ;;
    --list) list_only=true ;;
    *) echo "usage: $0 [--package | --tests | --web] [--list]" >&2; exit 2 ;;
  esac
done
case "$set_name" in
  --package) packages+=("${packaging[@]}") ;;
  --tests) packages+=("${packaging[@]}" "${tests[@]}") ;;
  --web) packages=("${web[@]}") ;;
esac
if $list_only; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" &&
    ! provided_by_command "$package"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

cannot_install() {
  cat >&2 <<MESSAGE
These Debian packages are missing: ${missing[*]}
Install them as root (you are asked for root's password), then run this again:
  su -c 'apt-get install ${missing[*]}'
MESSAGE
  exit 1
}

# Packages of another architecture (name:arch) need that architecture enabled first.
foreign=$(printf '%s\n' "${missing[@]}" | sed -n 's/^[^:]*:\([a-z0-9]*\)$/\1/p' | sort -u)
enable_architectures() {
  for arch in $foreign; do
    dpkg --print-foreign-architectures | grep -qx "$arch" || "$@" dpkg --add-architecture "$arch"
  done
}

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing: ${missing[*]}"
  enable_architectures
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  command -v sudo >/dev/null || cannot_install
  echo "Installing through sudo: ${missing[*]}"
  enable_architectures sudo || cannot_install
  sudo apt-get update -qq || cannot_install
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" || cannot_install
fi
