# The web edition, built with Debian's emscripten (the web preset): the program's own C++ once
# more, compiled to WebAssembly, and the unit tests of the layers that need no window system,
# run under node. Included by the top-level CMakeLists.txt when the compiler is emscripten's.

# Exceptions are the language's: emscripten turns catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# --- the unit tests of the shared layers, in WebAssembly under node ---
if(BUILD_TESTING)
  # GoogleTest from Debian's sources (googletest), compiled for WebAssembly like the tests.
  set(googletest_dir /usr/src/googletest/googletest)
  if(NOT EXISTS ${googletest_dir}/src/gtest-all.cc)
    message(FATAL_ERROR "GoogleTest's sources are missing: apt-get install googletest")
  endif()
  add_library(orbiskop_web_gtest STATIC ${googletest_dir}/src/gtest-all.cc ${googletest_dir}/src/gtest_main.cc)
  target_include_directories(orbiskop_web_gtest SYSTEM PUBLIC ${googletest_dir}/include PRIVATE ${googletest_dir})
  target_compile_options(orbiskop_web_gtest PRIVATE -w)
  include(GoogleTest)

  # Each test file of tests/ named here, linked with the layers it tests, run by node (the
  # toolchain's emulator) with the machine's own file system, so that files are real files.
  function(orbiskop_web_unit_test name)
    add_executable(web_${name} ${CMAKE_SOURCE_DIR}/tests/${name}.cpp)
    target_link_libraries(web_${name} PRIVATE orbiskop_web_gtest ${ARGN})
    target_link_options(web_${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1
      -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
    gtest_discover_tests(web_${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX web. PROPERTIES LABELS web-unit)
  endfunction()
endif()

# The layers that build without a window system today.
add_library(orbiskop_web_base STATIC ${CMAKE_SOURCE_DIR}/base/ErrorReason.cpp ${CMAKE_SOURCE_DIR}/base/InOutError.cpp
  ${CMAKE_SOURCE_DIR}/base/Translation.cpp ${CMAKE_SOURCE_DIR}/base/RegularFile.cpp ${CMAKE_SOURCE_DIR}/base/Echo.cpp
  ${CMAKE_SOURCE_DIR}/base/OutputFile.cpp ${CMAKE_SOURCE_DIR}/base/SignalCleanup.cpp)
target_include_directories(orbiskop_web_base PUBLIC ${CMAKE_SOURCE_DIR})
file(GLOB web_gif_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/gif/*.cpp)
add_library(orbiskop_web_gif STATIC ${web_gif_sources})
target_link_libraries(orbiskop_web_gif PUBLIC orbiskop_web_base)
add_library(orbiskop_web_orbit STATIC ${CMAKE_SOURCE_DIR}/program/OrbitModel.cpp ${CMAKE_SOURCE_DIR}/program/Mathe.cpp
  ${CMAKE_SOURCE_DIR}/graphics/WorldCoordinates.cpp)
target_link_libraries(orbiskop_web_orbit PUBLIC orbiskop_web_base)
add_library(orbiskop_web_number STATIC ${CMAKE_SOURCE_DIR}/graphics/RealNumber.cpp)
target_include_directories(orbiskop_web_number PUBLIC ${CMAKE_SOURCE_DIR})

if(BUILD_TESTING)
  orbiskop_web_unit_test(test_errorreason orbiskop_web_base)
  orbiskop_web_unit_test(test_exactmath orbiskop_web_base)
  orbiskop_web_unit_test(test_gif_runscan orbiskop_web_gif)
  orbiskop_web_unit_test(test_orbit orbiskop_web_orbit)
  # The number parser on the C library of emscripten: the same values as the desktop's.
  orbiskop_web_unit_test(test_strtoreal orbiskop_web_number)
  orbiskop_web_unit_test(test_world orbiskop_web_orbit)
endif()
