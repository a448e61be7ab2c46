# Debian packages of another architecture for a cross build, unpacked instead of installed: each
# of ORBISKOP_UNPACKED_PACKAGES (name:architecture) is taken from apt's cache, where
# `scripts/setup.sh --tests` downloads it, and unpacked into the build folder (unpacked/), and
# the find commands look there as in the system's root.
include_guard(GLOBAL)
set(ORBISKOP_UNPACKED_PACKAGES "" CACHE STRING
  "Debian packages (name:architecture) unpacked into the build folder instead of installed")
set(unpacked_root ${CMAKE_BINARY_DIR}/unpacked)
foreach(package IN LISTS ORBISKOP_UNPACKED_PACKAGES)
  string(REPLACE ":" ";" name_and_architecture ${package})
  list(GET name_and_architecture 0 name)
  list(GET name_and_architecture 1 architecture)
  file(GLOB debs /var/cache/apt/archives/${name}_*_${architecture}.deb)
  if(NOT debs)
    message(FATAL_ERROR "${package} is not in apt's cache (/var/cache/apt/archives): "
                        "scripts/setup.sh --tests downloads it")
  endif()
  list(SORT debs COMPARE NATURAL)
  list(GET debs -1 deb)  # the newest version, should the cache hold several
  # Unpacked again only when another file is to be unpacked.
  set(record ${unpacked_root}/.${name}_${architecture})
  set(unpacked_before "")
  if(EXISTS ${record})
    file(READ ${record} unpacked_before)
  endif()
  if(NOT unpacked_before STREQUAL deb)
    file(MAKE_DIRECTORY ${unpacked_root})
    execute_process(COMMAND dpkg-deb -x ${deb} ${unpacked_root} COMMAND_ERROR_IS_FATAL ANY)
    file(WRITE ${record} ${deb})
  endif()
endforeach()
if(ORBISKOP_UNPACKED_PACKAGES)
  list(APPEND CMAKE_FIND_ROOT_PATH ${unpacked_root})
endif()
