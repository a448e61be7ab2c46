# The AppStream metainfo, which software centers read: made from its template with the
# releases of CHANGES.md, the maintainer's name and, where it is published, the screenshot's
# address and size (the picture itself is data/screenshots/orbiskop.png, made by
# scripts/screenshot.py). Without an address the metainfo names no screenshot: a software
# center, and appstreamcli's check, would try to fetch one that nobody serves.
set(ORBISKOP_APPSTREAM_ID org.example.orbiskop)
set(ORBISKOP_SCREENSHOT_URL ""
    CACHE STRING "Where the published screenshot data/screenshots/orbiskop.png is found (https://...); empty: none named")

# The developer is the package's maintainer, without the mail address.
string(REGEX REPLACE " *<[^>]*>$" "" ORBISKOP_DEVELOPER_NAME "${ORBISKOP_MAINTAINER}")

# Width and height from the PNG header (big-endian, at byte 16).
set(screenshot ${CMAKE_CURRENT_LIST_DIR}/screenshots/orbiskop.png)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${screenshot})
file(READ ${screenshot} png_size OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING ${png_size} 0 8 width_hex)
string(SUBSTRING ${png_size} 8 8 height_hex)
math(EXPR ORBISKOP_SCREENSHOT_WIDTH "0x${width_hex}")
math(EXPR ORBISKOP_SCREENSHOT_HEIGHT "0x${height_hex}")
set(ORBISKOP_APPSTREAM_SCREENSHOTS "")
if(ORBISKOP_SCREENSHOT_URL)
  file(READ ${CMAKE_CURRENT_LIST_DIR}/screenshots.xml.in screenshots)
  string(CONFIGURE "${screenshots}" ORBISKOP_APPSTREAM_SCREENSHOTS @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/screenshots.xml.in)
endif()

set(metainfo ${CMAKE_BINARY_DIR}/data/${ORBISKOP_APPSTREAM_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${ORBISKOP_APPSTREAM_ID}.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ORBISKOP_APPSTREAM_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
