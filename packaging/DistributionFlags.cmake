# Debian's compiler and linker flags for packages, as dpkg-buildflags gives them with every
# hardening feature on: stack protector, _FORTIFY_SOURCE, format checks, read-only relocations
# bound at start (BIND_NOW), a position-independent executable. Paths in the debug data are
# written relative to the source folder. The flags are those of the architecture the build is
# for. Sets ORBISKOP_HARDENED when the flags are in use.
set(ORBISKOP_HARDENED OFF)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags (Debian package dpkg-dev) not found: "
                 "built without the distribution's hardening flags")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/DebianArchitecture.cmake)
set(for_architecture)
if(ORBISKOP_DEBIAN_ARCHITECTURE)
  set(for_architecture DEB_HOST_ARCH=${ORBISKOP_DEBIAN_ARCHITECTURE})
endif()
foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${for_architecture}
            ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags_${kind} UNIX_COMMAND "${flags}")
endforeach()
add_compile_options(${flags_CPPFLAGS} ${flags_CXXFLAGS})
add_link_options(${flags_LDFLAGS})

# PIE stated, not left to the compiler's default.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(ORBISKOP_HARDENED ON)
