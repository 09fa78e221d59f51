# Installation as a desktop program and the Debian package built from it by CPack.
option(QUILLON_GALLERY "Build quillon-gallery, which renders the README's pictures" OFF)

include(GNUInstallDirs)
add_subdirectory(${PROJECT_SOURCE_DIR}/tools ${PROJECT_BINARY_DIR}/tools)

install(TARGETS quillon quillon-plot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quillon-audio quillon-speech quillon-braille quillon-formula quillon-svg quillon-exact
        quillon-print LIBRARY DESTINATION ${QUILLON_MODULE_DIR})
# The desktop entry, the icons and the metainfo are named after the application id, which
# the program gives Qt as its desktop file name (src/core/desktop).
set(entry ${PROJECT_BINARY_DIR}/packaging/${QUILLON_APPLICATION_ID}.desktop)
configure_file(${PROJECT_SOURCE_DIR}/packaging/quillon.desktop.in ${entry} @ONLY)
install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The session files' type, which the entry opens; dpkg's trigger updates the database.
set(mime ${PROJECT_BINARY_DIR}/packaging/${QUILLON_APPLICATION_ID}.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/quillon-mime.xml.in ${mime} @ONLY)
install(FILES ${mime} DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(DIRECTORY ${QUILLON_ICON_THEME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Who and where: the metainfo, the Debian copyright file, the changelog and the package
# take them from here. The project has no home on the web yet; these stand in for it.
set(QUILLON_HOMEPAGE "https://quillon.example.org" CACHE STRING "the project's home page")
set(QUILLON_MAINTAINER "Orvek <orvek@quillon.example.org>" CACHE STRING "the package's maintainer")
set(QUILLON_LICENSE GPL-3.0-or-later) # SPDX; packaging/copyright.in says the same
# The release's date is its changelog entry's (the newest, at the top), not the build's:
# the metainfo and the manual pages say when this version came out.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog.in trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog.in: no date in its first entry's trailer: ${trailer}")
endif()
set(year ${CMAKE_MATCH_3})
set(day ${CMAKE_MATCH_1})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
if(month LESS 0)
  message(FATAL_ERROR "packaging/changelog.in: '${CMAKE_MATCH_2}' is not a month")
endif()
math(EXPR month "${month} + 1")
foreach(part month day)
  if(${part} LESS 10)
    set(${part} 0${${part}})
  endif()
endforeach()
set(QUILLON_RELEASE_DATE ${year}-${month}-${day})
set(QUILLON_MAN_DATE ${QUILLON_RELEASE_DATE})

set(metainfo ${PROJECT_BINARY_DIR}/packaging/${QUILLON_APPLICATION_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/quillon.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages, compressed as Debian wants them: quillon-plot's is made from its --help,
# so the two always agree.
find_program(GZIP gzip REQUIRED)
find_program(AWK awk REQUIRED)
set(man_dir ${PROJECT_BINARY_DIR}/packaging/man)
configure_file(${PROJECT_SOURCE_DIR}/packaging/quillon.1 ${man_dir}/quillon.1 @ONLY)
add_custom_command(
  OUTPUT ${man_dir}/quillon-plot.1.gz ${man_dir}/quillon.1.gz
  COMMAND $<TARGET_FILE:quillon-plot> --help > quillon-plot.help
  COMMAND ${AWK} -v name=quillon-plot -v version=${PROJECT_VERSION} -v date=${QUILLON_MAN_DATE}
          "-v" "summary=draw Quillon's graphs into a picture file, without a display"
          -v seealso=quillon\(1\) -f ${PROJECT_SOURCE_DIR}/packaging/help-to-man.awk
          quillon-plot.help > quillon-plot.1
  COMMAND ${GZIP} -9nf quillon-plot.1
  COMMAND ${GZIP} -9nkf quillon.1
  DEPENDS quillon-plot ${PROJECT_SOURCE_DIR}/packaging/help-to-man.awk ${man_dir}/quillon.1
  WORKING_DIRECTORY ${man_dir}
  COMMENT "Manual pages"
  VERBATIM)
add_custom_target(quillon_man ALL DEPENDS ${man_dir}/quillon-plot.1.gz ${man_dir}/quillon.1.gz)
install(FILES ${man_dir}/quillon.1.gz ${man_dir}/quillon-plot.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# What lintian cannot see for itself, with the reasons beside it.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quillon)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/quillon-plot.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quillon-plot)

# The Debian package's copyright file and changelog.
set(doc_dir ${PROJECT_BINARY_DIR}/packaging/doc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${doc_dir}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${doc_dir}/changelog @ONLY)
add_custom_command(OUTPUT ${doc_dir}/changelog.gz
                   COMMAND ${GZIP} -9nkf changelog
                   DEPENDS ${doc_dir}/changelog
                   WORKING_DIRECTORY ${doc_dir} VERBATIM)
add_custom_target(quillon_changelog ALL DEPENDS ${doc_dir}/changelog.gz)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillon)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR "Quillon developers")
set(CPACK_PACKAGE_CONTACT "${QUILLON_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILLON_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "graphs of elementary functions and conic sections")
# Wrapped for dpkg, which shows each line as it is.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quillon draws graphs of the sine, cosine, tangent, cotangent, power,"
  "exponential and logarithm functions and of circles, ellipses, hyperbolas and"
  "parabolas on a square canvas with arrowed axes. Each function has a small"
  "dialog laid out like its formula; graphs can share one coordinate system, and"
  "the canvas can be copied, saved as PNG, BMP, SVG or PDF, printed, or played as"
  "sound. Every control has a spoken name for screen readers. quillon-plot draws"
  "the same graphs from the command line, without a display, also as captioned"
  "PDF worksheets and in batches."
  "The interface is in Simplified Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows name faces that these packages provide under other names; without them
# the Chinese captions fall back to whatever font is at hand. The braille tables and the
# Mandarin voice are data the libraries read at run time, which shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming, fonts-arphic-ukai, fonts-liberation2, qt6-translations-l10n, liblouis-data, espeak-ng-data")
include(CPack)

if(QUILLON_TESTS)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  add_test(NAME install_tree
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                   -DPREFIX=${PROJECT_BINARY_DIR}/install-check
                   "-DPROGRAMS=quillon;quillon-plot" -DAPP_ID=${QUILLON_APPLICATION_ID}
                   -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVALIDATE=${DESKTOP_FILE_VALIDATE}
                   -DAPPSTREAMCLI=${APPSTREAMCLI}
                   -P ${PROJECT_SOURCE_DIR}/packaging/check-install.cmake)
  # A sanitized build's programs run as the tests run them (tests/CMakeLists.txt).
  set_tests_properties(install_tree PROPERTIES ENVIRONMENT
                       "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  # The package of this very build, checked by lintian for the hardening flags.
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" AND NOT QUILLON_SANITIZE)
    set(optimised ON)
  else()
    set(optimised OFF)
  endif()
  # Skipped, with the reason, where lintian is not installed when the test runs.
  add_test(NAME package_hardening
           COMMAND /bin/sh -c "lintian=$(command -v lintian) || { echo 'lintian is not installed (scripts/install-deps.sh package): not checked'; exit 77; }; exec \"$0\" -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSCRATCH=${PROJECT_BINARY_DIR}/lintian-check -DOPTIMISED=${optimised} -DLINTIAN=$lintian -P ${PROJECT_SOURCE_DIR}/packaging/check-lintian.cmake"
                   ${CMAKE_COMMAND})
  set_tests_properties(package_hardening PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
endif()
