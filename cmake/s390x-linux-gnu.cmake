# Builds for IBM Z (s390x), a big-endian processor, with Debian's cross compiler. Its C and C++
# libraries are the cross compiler's own, in /usr/s390x-linux-gnu, where the user-mode emulator
# looks for them too. Debian's s390x packages cannot be relied on to install beside this
# machine's: multiarch needs equal versions of a library for both, and s390x's lag at times
# (libc6, so Qt too). So this build is the one without Qt (ORBISKOP_QT off), and the few s390x
# packages the tests need are unpacked into the build folder (ORBISKOP_UNPACKED_PACKAGES).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-s390x-static -L /usr/s390x-linux-gnu)
set(PKG_CONFIG_EXECUTABLE s390x-linux-gnu-pkg-config CACHE FILEPATH "")
# Libraries and headers only of s390x: from the cross compiler's folder and the unpacked packages,
# never this machine's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
