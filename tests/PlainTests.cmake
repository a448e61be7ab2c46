# The tests of the units without Qt: they link no QApplication, and run where Qt is not
# installed (-DORBISKOP_QT=OFF). Every other test file tests the desktop front end or needs
# its fonts and windows. The web build runs them in WebAssembly too (web/Web.cmake).
set(plain_tests test_canvas_triangle test_catalogue test_errorreason test_errortext
  test_exactmath test_folder_paths test_pages test_front_end test_gif_animation test_gif_conformance test_gif_file test_gif_runscan
  test_gif_writer test_options test_orbit test_output_file test_output_file_faults test_palette
  test_progress test_snapshot test_strtoreal test_translation test_win1252 test_world)
# Without Qt as well, but on what only a native build has (fifos, sockets, devices, a /proc of
# its own): not in the web build.
set(plain_tests_native test_memorylimit test_regularfile)
