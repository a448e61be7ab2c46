# Makes the one self-contained page: the shell with the module's script (WebAssembly inside,
# as base64) and the page's own script written into its two script elements.
#   cmake -DSHELL=shell.html -DMODULE=orbiskop.js -DPAGE=page.js -DOUTPUT=orbiskop.html -P Inline.cmake
file(READ "${SHELL}" shell)
file(READ "${MODULE}" module)
file(READ "${PAGE}" page)
foreach(script IN ITEMS module page)
  string(TOLOWER "${${script}}" lower)
  string(FIND "${lower}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${script} holds </script, which would end its element early")
  endif()
endforeach()
string(REPLACE "/*@ORBISKOP_MODULE@*/" "${module}" shell "${shell}")
string(REPLACE "/*@ORBISKOP_PAGE@*/" "${page}" shell "${shell}")
file(WRITE "${OUTPUT}.part" "${shell}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
