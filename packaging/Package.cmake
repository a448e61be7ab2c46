# What the Debian package holds beyond the program: the German manual page, the icon in
# raster sizes for menus that do not draw SVG, the copyright file and the changelog; and the
# CPack settings, so that `cpack -G DEB` in a build folder makes orbiskop_VERSION_ARCH.deb.

set(ORBISKOP_MAINTAINER "Orbiskop developers <maintainers@users.noreply.c-seed-495bdb6c.example>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")
set(package_out ${CMAKE_BINARY_DIR}/packaging)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/orbiskop)
# Installed directories get the usual modes, whatever the umask of whoever builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

find_program(GZIP_PROGRAM gzip REQUIRED)
find_program(RSVG_CONVERT rsvg-convert)

# Manual page and changelog, compressed as Debian wants them: gzip -9 without name and time.
configure_file(${CMAKE_CURRENT_LIST_DIR}/orbiskop.1.in ${package_out}/orbiskop.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${package_out}/changelog @ONLY)
set(package_files)
foreach(name orbiskop.1 changelog)
  add_custom_command(OUTPUT ${package_out}/${name}.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${package_out}/${name} > ${package_out}/${name}.gz
    DEPENDS ${package_out}/${name} VERBATIM)
  list(APPEND package_files ${package_out}/${name}.gz)
endforeach()
install(FILES ${package_out}/orbiskop.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${package_out}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${doc_dir})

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
save the screen as a GIF file. All texts of the program are German.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Beyond the libraries: the faces the library's font names resolve to, which the program
# finds through fontconfig at run time and shlibdeps therefore cannot see. Qt's platform plugins
# for X11 (xcb) and for running without a display (offscreen) come with libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-liberation2, fonts-dejavu-core")
include(CPack)
