# Installs a build tree into a scratch prefix and checks that the desktop finds what the
# .desktop entry names: the program, its icon as a 32 x 32 PNG, and a valid entry; that
# every program has its manual page; that the installed program finds its modules; and that
# the AppStream metainfo launches the entry.
# cmake -DBUILD_DIR=... -DPREFIX=... -DPROGRAMS=a;b [-DVALIDATE=desktop-file-validate]
#       [-DAPPSTREAMCLI=appstreamcli] -P check-install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(entry ${PREFIX}/share/applications/quillon.desktop)
if(NOT EXISTS ${entry})
  message(FATAL_ERROR "no ${entry}")
endif()
file(STRINGS ${entry} exec REGEX "^Exec=")
file(STRINGS ${entry} icon REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec "${exec}")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")

foreach(program ${exec} ${PROGRAMS})
  if(NOT EXISTS ${PREFIX}/bin/${program} OR IS_DIRECTORY ${PREFIX}/bin/${program})
    message(FATAL_ERROR "the entry or the build names ${program}, but bin/${program} is missing")
  endif()
endforeach()

set(png ${PREFIX}/share/icons/hicolor/32x32/apps/${icon}.png)
if(NOT EXISTS ${png})
  message(FATAL_ERROR "the entry names the icon '${icon}', but ${png} is missing")
endif()
# PNG signature, then the IHDR chunk with width and height as 32-bit big-endian numbers.
file(READ ${png} header LIMIT 24 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a0000000d494844520000002000000020")
  message(FATAL_ERROR "${png} is not a 32 x 32 PNG: ${header}")
endif()

if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${entry} RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "${VALIDATE} rejects ${entry}")
  endif()
endif()

foreach(program ${PROGRAMS})
  if(NOT EXISTS ${PREFIX}/share/man/man1/${program}.1.gz)
    message(FATAL_ERROR "${program} has no manual page share/man/man1/${program}.1.gz")
  endif()
endforeach()
# The entry opens the session files whose type the package registers.
file(STRINGS ${entry} mime REGEX "^MimeType=")
file(STRINGS ${PREFIX}/share/mime/packages/quillon.xml registered REGEX "mime-type type=")
string(REGEX REPLACE "^MimeType=([^;]+);.*" "\\1" mime "${mime}")
if(NOT mime OR NOT registered MATCHES "\"${mime}\"")
  message(FATAL_ERROR "the entry opens '${mime}', which share/mime/packages/quillon.xml does not register")
endif()
foreach(file share/doc/quillon/copyright share/doc/quillon/changelog.gz
             share/bash-completion/completions/quillon-plot)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "no ${file}")
  endif()
endforeach()

# The installed program finds the modules that braille, speech and a typed formula load.
set(jobs "--braille|-o|${PREFIX}/job.txt|sin" "--speak|-o|${PREFIX}/job.wav|sin"
         "-o|${PREFIX}/job.png|func|txtExpr=x^2")
foreach(job IN LISTS jobs)
  string(REPLACE "|" ";" job "${job}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QT_PLUGIN_PATH ${PREFIX}/bin/quillon-plot ${job}
                  RESULT_VARIABLE rc ERROR_VARIABLE said)
  if(rc)
    message(FATAL_ERROR "the installed quillon-plot ${job}: ${rc} ${said}")
  endif()
endforeach()

file(GLOB metainfo ${PREFIX}/share/metainfo/*.metainfo.xml)
list(LENGTH metainfo count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one metainfo file in share/metainfo, found ${count}")
endif()
file(READ ${metainfo} text)
if(NOT text MATCHES "<launchable type=\"desktop-id\">quillon.desktop</launchable>")
  message(FATAL_ERROR "${metainfo} does not launch quillon.desktop")
endif()
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo} RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "${APPSTREAMCLI} rejects ${metainfo}")
  endif()
endif()
