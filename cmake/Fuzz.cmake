# The libFuzzer target over ReadNumber, the formula reader and the plots. Configure with clang, e.g.
# CC=clang-14 CXX=clang++-14 cmake -B build/fuzz -DQUILLON_FUZZ=ON; `make fuzz` does so.
option(QUILLON_FUZZ "Build the libFuzzer target (needs clang)" OFF)

if(QUILLON_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUILLON_FUZZ needs clang (CXX=clang++-14)")
  endif()
  set(QUILLON_FUZZ_SANITIZERS -fsanitize=address,undefined,float-divide-by-zero
                              -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # The plot library gets the coverage the fuzzer steers by; the target adds its driver.
  target_compile_options(quillon_plot PRIVATE -fsanitize=fuzzer-no-link ${QUILLON_FUZZ_SANITIZERS})
  # The formula reader's own module too, which the fuzzer finds through QT_PLUGIN_PATH.
  target_compile_options(quillon-formula PRIVATE -fsanitize=fuzzer-no-link ${QUILLON_FUZZ_SANITIZERS})
  target_link_options(quillon-formula PRIVATE ${QUILLON_FUZZ_SANITIZERS})
  add_subdirectory(fuzz)
endif()
