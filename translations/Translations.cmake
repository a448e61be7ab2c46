# The texts in other languages. German is the source language: every text stands in the code in
# German (Translation::Tr). translations/orbiskop_<language>.ts holds one other language each;
# lrelease compiles it at build time into a catalogue that is built into the program as a
# resource (:/i18n/orbiskop_<language>.qm), so that a copied, unpacked or uninstalled program
# speaks every language it knows.
get_target_property(orbiskop_qmake Qt6::qmake IMPORTED_LOCATION)
get_filename_component(orbiskop_qt_bin "${orbiskop_qmake}" DIRECTORY)
find_program(ORBISKOP_LRELEASE lrelease HINTS "${orbiskop_qt_bin}" /usr/lib/qt6/bin NO_DEFAULT_PATH REQUIRED)
find_program(ORBISKOP_LUPDATE lupdate HINTS "${orbiskop_qt_bin}" /usr/lib/qt6/bin NO_DEFAULT_PATH REQUIRED)

set(ORBISKOP_TS_FILES ${CMAKE_SOURCE_DIR}/translations/orbiskop_en.ts)
# Where lupdate gathers the texts, and how: Tr is read as Qt's translate(context, text), and
# the catalogue holds no line numbers, so that an edit elsewhere in a file leaves it alone.
set(ORBISKOP_TEXT_DIRS base platform gif graphics program desktop web)
set(ORBISKOP_LUPDATE_OPTIONS -silent -tr-function-alias translate+=Tr -locations none
  -source-language de)

set(orbiskop_qm_dir ${CMAKE_BINARY_DIR}/i18n)
set(orbiskop_qm_files)
foreach(ts IN LISTS ORBISKOP_TS_FILES)
  get_filename_component(name ${ts} NAME_WE)
  set(qm ${orbiskop_qm_dir}/${name}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${ORBISKOP_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts} VERBATIM)
  list(APPEND orbiskop_qm_files ${qm})
endforeach()
qt_add_resources(orbiskop_program orbiskop_translations PREFIX /i18n BASE ${orbiskop_qm_dir}
  FILES ${orbiskop_qm_files})

# cmake --build <dir> --target update_translations: the catalogues take in every text of the
# code (new ones unfinished, gone ones marked vanished), for translating.
add_custom_target(update_translations
  COMMAND ${ORBISKOP_LUPDATE} ${ORBISKOP_LUPDATE_OPTIONS} ${ORBISKOP_TEXT_DIRS} -ts ${ORBISKOP_TS_FILES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
