# Debian's build flags for every program built here (what dpkg-buildflags gives with
# hardening=+all): the stack protector, format-string checks, a read-only relocation
# table and, for optimised builds, the fortified C library calls, which need -O and
# which the sanitizers do their own way. Fortified at level 3, as newer Debian builds:
# besides the sizes known when compiling it checks those known only when running
# (compilers that lack it get level 2).
option(QUILLON_BIND_NOW "Resolve every symbol at start (-z now), so the whole relocation table can be read-only" ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
if(NOT QUILLON_SANITIZE)
  set(optimising $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  add_compile_options($<${optimising}:-U_FORTIFY_SOURCE> $<${optimising}:-D_FORTIFY_SOURCE=3>)
endif()
add_link_options(LINKER:-z,relro)
if(QUILLON_BIND_NOW)
  add_link_options(LINKER:-z,now)
endif()
