# Links run downward: each folder of src includes only itself and the folders below it,
# so core stays free of windows and plots, the shell of the plots it hosts, and nothing
# but the composition root and the command line reaches the top.
# cmake -DSOURCE_DIR=... -P layering.cmake
set(allowed_core    core)
set(allowed_shell   core shell)
set(allowed_trig    core shell trig)
set(allowed_algebra core shell algebra)
set(allowed_conics  core shell conics)
set(allowed_func    core shell func)
set(allowed_catalog core trig algebra conics func catalog)
set(allowed_cli     core catalog cli)
set(allowed_app     core shell trig algebra conics func catalog app)

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/src/${folder})
    continue()
  endif()
  if(NOT DEFINED allowed_${folder})
    message(SEND_ERROR "src/${folder}: a folder the layering does not know; add its row")
    continue()
  endif()
  list(JOIN allowed_${folder} "|" pattern)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/src/${folder}/*.h ${SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^#include \"")
    foreach(line ${includes})
      if(NOT line MATCHES "^#include \"((${pattern})/|[a-z_]+\\.moc\")")
        message(SEND_ERROR "${source}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

# A dialog's window hands its press to the main window, which runs it as a replay does:
# no window or dialog entry calls a plot itself.
file(GLOB windows ${SOURCE_DIR}/src/*/*_windows.* ${SOURCE_DIR}/src/*/*_dialogs.*)
foreach(source ${windows})
  file(STRINGS ${source} plots REGEX "^#include \"[a-z]+/[a-z_]+_plots\\.h\"")
  foreach(line ${plots})
    message(SEND_ERROR "${source}: ${line} (a window's OK runs through the document)")
  endforeach()
endforeach()
