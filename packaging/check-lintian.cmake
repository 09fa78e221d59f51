# Builds the package of a build tree into a scratch folder and has lintian look at it for
# binaries built without Debian's hardening flags (tags lintian gives as information).
# An unoptimised build cannot have fortified calls, so that one tag is allowed there.
# cmake -DBUILD_DIR=... -DSCRATCH=... -DOPTIMISED=ON|OFF -DLINTIAN=... -P check-lintian.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake
                        -B ${SCRATCH}
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB deb ${SCRATCH}/*.deb)
if(rc OR NOT deb)
  message(FATAL_ERROR "cpack made no package: ${rc}\n${log}")
endif()
execute_process(COMMAND ${LINTIAN} --display-info --tag-display-limit 0 ${deb}
                OUTPUT_VARIABLE tags ERROR_VARIABLE tags)
string(REGEX MATCHALL "[^\n]* hardening-[a-z-]+[^\n]*" found "${tags}")
if(NOT OPTIMISED)
  list(FILTER found EXCLUDE REGEX "hardening-no-fortify-functions")
endif()
if(found)
  list(JOIN found "\n" found)
  message(FATAL_ERROR "lintian finds binaries built without Debian's hardening flags:\n${found}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
