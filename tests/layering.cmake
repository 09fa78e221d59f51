# Links run downward: the main window and what the windows share (src/shell) include
# only src/core and themselves, so the plotters they host stay out of them.
# cmake -DSOURCE_DIR=... -P layering.cmake
file(GLOB sources ${SOURCE_DIR}/src/shell/*.h ${SOURCE_DIR}/src/shell/*.cpp)
foreach(source ${sources})
  file(STRINGS ${source} includes REGEX "^#include \"")
  foreach(line ${includes})
    if(NOT line MATCHES "^#include \"(core|shell)/")
      message(SEND_ERROR "${source}: ${line}")
    endif()
  endforeach()
endforeach()
