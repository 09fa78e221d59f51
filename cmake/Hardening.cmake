# Debian's build flags for every program built here (what dpkg-buildflags gives with
# hardening=+all): the stack protector, format-string checks, a read-only relocation
# table and, for optimised builds, the fortified C library calls, which need -O and
# which the sanitizers do their own way.
option(QUILLON_BIND_NOW "Resolve every symbol at start (-z now), so the whole relocation table can be read-only" ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
if(NOT QUILLON_SANITIZE)
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro)
if(QUILLON_BIND_NOW)
  add_link_options(LINKER:-z,now)
endif()
