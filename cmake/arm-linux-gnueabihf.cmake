# Builds for 32-bit ARM (armhf: ARMv7 with hardware floating point, a Raspberry Pi 2 or later with
# a 32-bit system) with Debian's cross compiler and the armhf multiarch libraries
# (qt6-base-dev:armhf, libgtest-dev:armhf, libgif-dev:armhf); Qt's code generators are the
# build machine's own. The programs run through the user-mode emulator, which
# finds the armhf libraries where multiarch puts them, in /usr/lib/arm-linux-gnueabihf.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-arm-static)
set(PKG_CONFIG_EXECUTABLE arm-linux-gnueabihf-pkg-config CACHE FILEPATH "")
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
