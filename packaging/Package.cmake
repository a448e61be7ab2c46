# What the Debian package holds beyond the program: the manual pages, the icon in raster
# sizes for menus that do not draw SVG, the copyright file, the changelog and lintian's
# overrides; and the CPack settings, so that `cpack -G DEB` in a build folder makes
# orbiskop_VERSION_ARCH.deb.

set(ORBISKOP_MAINTAINER "Orbiskop developers <maintainers@users.noreply.c-seed-495bdb6c.example>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")
set(package_out ${CMAKE_BINARY_DIR}/packaging)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/orbiskop)
# Installed directories get the usual modes, whatever the umask of whoever builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

find_program(GZIP_PROGRAM gzip REQUIRED)
find_program(RSVG_CONVERT rsvg-convert)

# Manual pages: where the English page exists it goes to man1 and the German one to de/man1;
# otherwise the German page stays in man1. Their date and version are the newest release's.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/orbiskop.en.1.in)
  set(ORBISKOP_MANUAL_PAGES "orbiskop.en.1.in=man1" "orbiskop.1.in=de/man1")
else()
  set(ORBISKOP_MANUAL_PAGES "orbiskop.1.in=man1")
endif()
set(package_files)
# Compressed as Debian wants them: gzip -9 without name and time.
function(orbiskop_gzip file destination)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${file} > ${file}.gz
    DEPENDS ${file} VERBATIM)
  set(package_files ${package_files} ${file}.gz PARENT_SCOPE)
  install(FILES ${file}.gz DESTINATION ${destination})
endfunction()
foreach(page IN LISTS ORBISKOP_MANUAL_PAGES)
  string(REPLACE "=" ";" page "${page}")
  list(GET page 0 source)
  list(GET page 1 section)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${source} ${package_out}/${section}/orbiskop.1 @ONLY)
  orbiskop_gzip(${package_out}/${section}/orbiskop.1 ${CMAKE_INSTALL_MANDIR}/${section})
endforeach()
# The changelog, made from CHANGES.md.
file(CONFIGURE OUTPUT ${package_out}/changelog CONTENT "${ORBISKOP_DEBIAN_CHANGELOG}" @ONLY)
orbiskop_gzip(${package_out}/changelog ${doc_dir})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${doc_dir})

# Lintian's English spelling check reads German words as typos: "Programm" is the German for
# "program". Each override says why; the one for the manual page only while the German page
# is the one in man1 (lintian checks the spelling of man1 alone).
set(overrides "# The program holds its German texts beside the English ones: \"Programm\" is
# the German word, no typo.
orbiskop: spelling-error-in-binary Programm Program [usr/bin/orbiskop]
orbiskop: spelling-error-in-binary Programms Programs [usr/bin/orbiskop]
")
if(ORBISKOP_MANUAL_PAGES STREQUAL "orbiskop.1.in=man1")
  string(APPEND overrides "# The manual page in man1 is German: what the English spelling check
# finds there (\"Programm\", \"Plattform\") are German words.
orbiskop: typo-in-manual-page * [usr/share/man/man1/orbiskop.1.gz:*]
")
endif()
file(WRITE ${package_out}/lintian-overrides "${overrides}")
install(FILES ${package_out}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME orbiskop)

# The icon in raster sizes, drawn from the SVG at build time so that the two never differ.
set(ORBISKOP_ICON_SIZES 16 24 32 48 64 128 256)
if(RSVG_CONVERT)
  foreach(size IN LISTS ORBISKOP_ICON_SIZES)
    set(png ${package_out}/icons/${size}x${size}/orbiskop.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${package_out}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/data/orbiskop.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/data/orbiskop.svg VERBATIM)
    list(APPEND package_files ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert (Debian package librsvg2-bin) not found: the icon is installed "
                  "as SVG only, without its raster sizes")
endif()
add_custom_target(orbiskop_package_files ALL DEPENDS ${package_files})

set(CPACK_PACKAGE_NAME orbiskop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ORBISKOP_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "planet on a Kepler ellipse, for physics lessons")
set(CPACK_PACKAGE_DESCRIPTION
  "Orbiskop animates a planet on an elliptic orbit around the sun on the whole
screen, as Kepler's equation says, and traces its path. From the second
revolution on it draws a radius line every twentieth of the period, so that
the law of equal areas becomes visible. A comparison body on a circle can run
along. Keys pause the animation, switch to single steps, change the speed and
save the screen as a GIF file. The program speaks German and English: it
follows the system's language, and an option chooses.")
# Stripped as Debian's dh_strip strips: the symbols, the compiler's version strings (.comment)
# and a plain .note section go; the build id, the ABI tag and the GNU property note (which
# marks the code's control-flow protection) stay.
set(CPACK_STRIP_FILES ON)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/orbiskop\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
# A package is never made from a build without the distribution's flags.
if(NOT ORBISKOP_HARDENED)
  file(WRITE ${package_out}/RefuseUnhardened.cmake
    "message(FATAL_ERROR \"This build has no hardening flags (ORBISKOP_DISTRIBUTION_FLAGS off, \"
    \"or dpkg-buildflags missing: scripts/setup.sh --package installs it); configure again \"
    \"before making the package.\")\n")
  set(CPACK_PRE_BUILD_SCRIPTS ${package_out}/RefuseUnhardened.cmake)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A package for another architecture (a cross build) says so, and dpkg-shlibdeps looks up its
# libraries among that architecture's packages, with that architecture's objdump.
include(${CMAKE_CURRENT_LIST_DIR}/DebianArchitecture.cmake)
if(ORBISKOP_DEBIAN_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ORBISKOP_DEBIAN_ARCHITECTURE})
  file(WRITE ${package_out}/PackageArchitecture.cmake
    "set(ENV{DEB_HOST_ARCH} ${ORBISKOP_DEBIAN_ARCHITECTURE})\n")
  set(CPACK_PROJECT_CONFIG_FILE ${package_out}/PackageArchitecture.cmake)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Beyond the libraries: the faces the library's font names resolve to, which the program
# finds through fontconfig at run time and shlibdeps therefore cannot see. Qt's platform plugins
# for X11 (xcb) and for running without a display (offscreen) come with libqt6gui6; the
# program itself paints through Qt alone and links no X library.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-liberation2, fonts-dejavu-core")
include(CPack)
