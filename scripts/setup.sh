#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that building and running need, and only those
# that are missing; with --package also what making the Debian package needs, with --tests
# also what the tests need; with --web only what building the web edition needs. As root it installs them itself, otherwise through sudo; where
# there is no sudo it names the missing packages and the command that installs them, and stops.
# With --list it installs nothing and names the packages of the set, one a line.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3
  qt6-base-dev qt6-l10n-tools libgl-dev
  fonts-liberation fonts-dejavu-core
)
packaging=(dpkg-dev file librsvg2-bin)
tests=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libgif-dev
  python3-pil xvfb xdotool x11-utils xauth desktop-file-utils lintian man-db chromium
  appstream
  gifsicle  # an optimizer whose rewrite of an animation must play the same frames
  fonts-urw-base35  # its hairline Courier clone, which the font tests must not see drawn
  locales  # the German locale's source, compiled by a test that reads numbers under it
  weston qt6-wayland  # a Wayland compositor, and Qt's platform for running under it
  # the desktops the end-to-end tests show the window on besides weston: a window manager,
  # X compositors, Xwayland, a terminal to drag about, and xrdb for a desktop's Xft.dpi
  openbox picom xcompmgr xwayland xterm x11-xserver-utils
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
# Packages of another architecture that a build unpacks into its build folder instead of
# installing them (cmake/UnpackedPackages.cmake): giflib for the s390x build's tests. With
# --tests they are downloaded into apt's cache, /var/cache/apt/archives, when not there yet.
unpacked=(libgif7:s390x libgif-dev:s390x)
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
archives=/var/cache/apt/archives
undownloaded=()
if [[ $set_name == --tests ]]; then
  for package in "${unpacked[@]}"; do
    compgen -G "$archives/${package%%:*}_*_${package##*:}.deb" >/dev/null || undownloaded+=("$package")
  done
fi
if ((${#missing[@]} == 0 && ${#undownloaded[@]} == 0)); then
  exit 0
fi

cannot_install() {
  cat >&2 <<MESSAGE
These Debian packages are missing: ${missing[*]} ${undownloaded[*]}
Install them as root (you are asked for root's password), then run this again:
  su -c 'apt-get install ${missing[*]}'
MESSAGE
  ((${#undownloaded[@]} == 0)) || echo "  su -c 'cd $archives && apt-get download ${undownloaded[*]}'" >&2
  exit 1
}

# Packages of another architecture (name:arch) need that architecture enabled first.
foreign=$(printf '%s\n' "${missing[@]}" "${undownloaded[@]}" | sed -n 's/^[^:]*:\([a-z0-9]*\)$/\1/p' |
  sort -u)
enable_architectures() {
  for arch in $foreign; do
    dpkg --print-foreign-architectures | grep -qx "$arch" || "$@" dpkg --add-architecture "$arch"
  done
}

# As root apt-get's own message stands; through sudo a failure names what is missing.
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
  give_up() { exit 1; }
else
  command -v sudo >/dev/null || cannot_install
  as_root=(sudo)
  give_up() { cannot_install; }
fi
enable_architectures "${as_root[@]}" || give_up
"${as_root[@]}" apt-get update -qq || give_up
if ((${#missing[@]} > 0)); then
  echo "Installing${as_root:+ through sudo}: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" || give_up
fi
if ((${#undownloaded[@]} > 0)); then
  echo "Downloading into $archives${as_root:+ through sudo}: ${undownloaded[*]}"
  (cd "$archives" && "${as_root[@]}" apt-get download -qq "${undownloaded[@]}") || give_up
fi
