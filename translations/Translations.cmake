# The texts in other languages. German is the source language: every text stands in the code in
# German (Translation::Tr). translations/orbiskop_<language>.ts holds one other language each;
# translations/catalogue.py turns them at build time into C++ tables built into the program
# (Catalogue::All, in orbiskop_platform), so that a copied, unpacked or uninstalled program, and
# every front end, speaks every language it knows.
file(GLOB ORBISKOP_TS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translations/orbiskop_*.ts)
set(orbiskop_catalogues ${CMAKE_BINARY_DIR}/generated/Catalogues.cpp)
add_custom_command(OUTPUT ${orbiskop_catalogues}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/translations/catalogue.py ${orbiskop_catalogues}
    ${ORBISKOP_TS_FILES}
  DEPENDS ${CMAKE_SOURCE_DIR}/translations/catalogue.py ${ORBISKOP_TS_FILES} VERBATIM)
target_sources(orbiskop_platform PRIVATE ${orbiskop_catalogues})

# Where lupdate (Qt's tool, for those who translate) gathers the texts, and how: Tr is read as
# Qt's translate(context, text), and the catalogue holds no line numbers, so that an edit
# elsewhere in a file leaves it alone.
set(ORBISKOP_TEXT_DIRS base platform gif graphics program desktop web)
set(ORBISKOP_LUPDATE_OPTIONS -silent -tr-function-alias translate+=Tr -locations none
  -source-language de)
if(ORBISKOP_QT)
  get_target_property(orbiskop_qmake Qt6::qmake IMPORTED_LOCATION)
  get_filename_component(orbiskop_qt_bin "${orbiskop_qmake}" DIRECTORY)
  find_program(ORBISKOP_LUPDATE lupdate HINTS "${orbiskop_qt_bin}" /usr/lib/qt6/bin NO_DEFAULT_PATH REQUIRED)

  # cmake --build <dir> --target update_translations: the catalogues take in every text of the
  # code (new ones unfinished, gone ones marked vanished), for translating.
  add_custom_target(update_translations
    COMMAND ${ORBISKOP_LUPDATE} ${ORBISKOP_LUPDATE_OPTIONS} ${ORBISKOP_TEXT_DIRS} -ts ${ORBISKOP_TS_FILES}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
endif()
