# The Debian architecture the build is for (ORBISKOP_DEBIAN_ARCHITECTURE): the machine's own, or,
# with a cross compiler, the one its target names (aarch64-linux-gnu is arm64). The hardening
# flags, the package's Architecture and the libraries its dependencies are looked up in are
# that architecture's.
include_guard(GLOBAL)
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
    OUTPUT_VARIABLE target OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(query dpkg-architecture -t ${target} -qDEB_HOST_ARCH)
else()
  set(query dpkg --print-architecture)
endif()
execute_process(COMMAND ${query} OUTPUT_VARIABLE architecture ERROR_QUIET
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed OR NOT architecture)
  message(STATUS "The Debian architecture is not known (dpkg-dev missing?): packages name none")
  set(architecture "")
endif()
set(ORBISKOP_DEBIAN_ARCHITECTURE "${architecture}" CACHE INTERNAL
  "The Debian architecture the build is for")
