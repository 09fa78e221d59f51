# Installation as a desktop program and the Debian package built from it by CPack.
option(QUILLON_GALLERY "Build quillon-gallery, which renders the README's pictures" OFF)

include(GNUInstallDirs)
add_subdirectory(${PROJECT_SOURCE_DIR}/tools ${PROJECT_BINARY_DIR}/tools)

install(TARGETS quillon quillon-plot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quillon-audio LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/quillon)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quillon.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUILLON_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR "Quillon developers")
set(CPACK_PACKAGE_CONTACT "Quillon developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "graphs of elementary functions and conic sections")
set(CPACK_PACKAGE_DESCRIPTION
  "Quillon draws graphs of the sine, cosine, tangent, cotangent, power, exponential and \
logarithm functions and of circles, ellipses, hyperbolas and parabolas on a square canvas. \
The interface is in Simplified Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows name faces that these packages provide under other names; without them
# the Chinese captions fall back to whatever font is at hand.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming, fonts-arphic-ukai, fonts-liberation2, qt6-translations-l10n")
include(CPack)

if(QUILLON_TESTS)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  add_test(NAME install_tree
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                   -DPREFIX=${PROJECT_BINARY_DIR}/install-check
                   "-DPROGRAMS=quillon;quillon-plot" -DVALIDATE=${DESKTOP_FILE_VALIDATE}
                   -P ${PROJECT_SOURCE_DIR}/packaging/check-install.cmake)
endif()
