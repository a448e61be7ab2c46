# The page: the program's layers (without Qt) and the page's front end (web/) linked into one
# WebAssembly module with its script, which web/Inline.cmake writes into the page's shell:
# build/web/orbiskop.html, one file that asks nothing of the network.
#
# The questions and the message box that is waited for are asynchronous in the page: the
# module's stack is put aside while the page waits (Asyncify), so the run control stays the
# desktop's C++ as it is. Only the functions that can be on the stack then are instrumented
# (web/asyncify.json), which keeps the module small and its steps fast.
orbiskop_layer(orbiskop_web web)
target_link_libraries(orbiskop_web PUBLIC orbiskop_program)

add_executable(orbiskop_web_module web/main.cpp)
target_link_libraries(orbiskop_web_module PRIVATE orbiskop_web)
set_target_properties(orbiskop_web_module PROPERTIES OUTPUT_NAME orbiskop_module)
set(web_async_imports invoke_*,PageAsk,PageShowMessageAndWait,PageProgress)
target_link_options(orbiskop_web_module PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=OrbiskopModule -sSINGLE_FILE=1 -sENVIRONMENT=web -sINVOKE_RUN=0
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_IMPORTS=${web_async_imports}"
  "-sASYNCIFY_ONLY=@${CMAKE_SOURCE_DIR}/web/asyncify.json"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall)
set_property(TARGET orbiskop_web_module APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/asyncify.json)

set(web_page ${CMAKE_BINARY_DIR}/orbiskop.html)
add_custom_command(OUTPUT ${web_page}
  COMMAND ${CMAKE_COMMAND} -DSHELL=${CMAKE_SOURCE_DIR}/web/shell.html
    -DMODULE=$<TARGET_FILE:orbiskop_web_module> -DPAGE=${CMAKE_SOURCE_DIR}/web/page.js
    -DOUTPUT=${web_page} -P ${CMAKE_SOURCE_DIR}/web/Inline.cmake
  DEPENDS orbiskop_web_module ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/page.js
    ${CMAKE_SOURCE_DIR}/web/Inline.cmake
  VERBATIM)
add_custom_target(orbiskop_page ALL DEPENDS ${web_page})

# The page in real browsers: Debian's chromium and firefox-esr through puppeteer-core
# (tests/web, installed by scripts/web.sh --test from its package-lock.json).
if(BUILD_TESTING)
  find_program(ORBISKOP_NODE NAMES node nodejs REQUIRED)
  add_test(NAME web_page_in_browsers
    COMMAND ${ORBISKOP_NODE} --test --test-concurrency=1 ${CMAKE_SOURCE_DIR}/tests/web/page.test.mjs
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/web)
  set_tests_properties(web_page_in_browsers PROPERTIES LABELS web-browser TIMEOUT 600
    ENVIRONMENT "ORBISKOP_PAGE=${web_page}")
endif()
