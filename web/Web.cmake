# The web edition, built with Debian's emscripten (the web preset): the layers without Qt once
# more, compiled to WebAssembly, the page (web/Page.cmake), and the unit tests of those layers
# run under node. Included by the top-level CMakeLists.txt after the layers when the compiler
# is emscripten's.

include(${CMAKE_SOURCE_DIR}/web/Page.cmake)

if(BUILD_TESTING)
  # GoogleTest from Debian's sources (googletest), compiled for WebAssembly like the tests.
  set(googletest_dir /usr/src/googletest/googletest)
  if(NOT EXISTS ${googletest_dir}/src/gtest-all.cc)
    message(FATAL_ERROR "GoogleTest's sources are missing: apt-get install googletest")
  endif()
  add_library(orbiskop_web_gtest STATIC ${googletest_dir}/src/gtest-all.cc)
  target_include_directories(orbiskop_web_gtest SYSTEM PUBLIC ${googletest_dir}/include PRIVATE ${googletest_dir})
  target_compile_options(orbiskop_web_gtest PRIVATE -w)
  include(GoogleTest)

  # The tests' support without the decoder that needs giflib (no WebAssembly build of it
  # exists): the tests that use that decoder run on the desktop builds only.
  set(giflib_support GifDecoders GiflibEncoder)
  file(GLOB web_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  list(FILTER web_support_sources EXCLUDE REGEX "/(GifDecoders|GiflibEncoder)\\.cpp$")
  add_library(orbiskop_web_test_support STATIC ${web_support_sources})
  target_link_libraries(orbiskop_web_test_support PUBLIC orbiskop_program orbiskop_web_gtest)
  target_include_directories(orbiskop_web_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)

  # Each test of the units without Qt (tests/PlainTests.cmake) that needs no giflib, run by node
  # (the toolchain's emulator) with the machine's own file system, so that files are real files.
  # Not run here: a test in a child process that a signal ends (WebAssembly has no processes),
  # one that expects the texts of GCC's C++ library (libc++ names its errors differently:
  # "bad_optional_access"), and the failing close and rename, which the desktop's linker
  # puts in (--wrap).
  set(web_not_run ProgressLine.ASignalThatEndsTheRunClearsTheLine ErrorText.OwnMessagesAsTheyAreTheLibrarysInOurWords
    Ways/OutputFileFault.*)
  list(JOIN web_not_run ":" web_not_run)
  include(${CMAKE_SOURCE_DIR}/tests/PlainTests.cmake)
  foreach(name IN LISTS plain_tests)
    file(STRINGS ${CMAKE_SOURCE_DIR}/tests/${name}.cpp giflib_includes REGEX "#include \"(GifDecoders|GiflibEncoder)\\.h\"")
    if(giflib_includes)
      continue()
    endif()
    add_executable(web_${name} ${CMAKE_SOURCE_DIR}/tests/${name}.cpp)
    target_link_libraries(web_${name} PRIVATE orbiskop_web_test_support)
    target_link_options(web_${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1
      -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
    gtest_discover_tests(web_${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX web. TEST_FILTER -${web_not_run}
      PROPERTIES LABELS web-unit)
  endforeach()
endif()
