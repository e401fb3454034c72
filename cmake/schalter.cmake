# The build switches that follow the tools at hand, Debian's hardening flags
# and the flags that keep two builds of the same source byte-identical.

# A switch is AUTO (on when its tools are there), ON (its tools must be there)
# or OFF. Afterwards the variable holds ON or OFF for the rest of the
# configuration, and one line says what became of it and why; AUTO stays in
# the cache, so that tools installed later switch it on at the next run.
macro(quarnel_schalter name text vorhanden fehlt)
  set(${name} AUTO CACHE STRING "${text}: AUTO (wenn die Werkzeuge da sind), ON oder OFF")
  set_property(CACHE ${name} PROPERTY STRINGS AUTO ON OFF)
  string(TOUPPER "${${name}}" _quarnel_wert)
  set(_quarnel_grund "")
  if(NOT (${vorhanden}))
    set(_quarnel_grund "${fehlt}")
  endif()
  if(NOT _quarnel_wert STREQUAL "AUTO" AND NOT ${name})
    set(_quarnel_grund "ausgeschaltet (${name}=OFF)")
  elseif(NOT _quarnel_wert STREQUAL "AUTO" AND _quarnel_grund)
    message(FATAL_ERROR "${name}=ON, aber ${fehlt}")
  endif()
  if(_quarnel_grund)
    set(${name} OFF)
    message(STATUS "${text}: aus, ${_quarnel_grund}")
  else()
    set(${name} ON)
    message(STATUS "${text}: an")
  endif()
  # What became of it, for the scripts that read the cache.
  set(${name}_WIRKSAM ${${name}} CACHE INTERNAL "${text}, wie eingestellt")
endmacro()

find_package(GTest QUIET)
quarnel_schalter(QUARNEL_TESTS "Tests" GTest_FOUND
  "Google Test fehlt (tools/pakete.sh --test installiert es)")
option(QUARNEL_GUI_TESTS "Build the Qt Test programs of the windows (with QUARNEL_TESTS)" ON)
find_package(benchmark QUIET)
quarnel_schalter(QUARNEL_BENCH "Benchmarks" benchmark_FOUND
  "Google Benchmark fehlt (tools/pakete.sh --test installiert es)")
# The fuzz targets belong to a clang build instrumented for libFuzzer, as
# tools/fuzz-kurz.sh makes it.
set(QUARNEL_FUZZ_MOEGLICH OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND CMAKE_CXX_FLAGS MATCHES "fuzzer-no-link")
  set(QUARNEL_FUZZ_MOEGLICH ON)
endif()
quarnel_schalter(QUARNEL_FUZZ "Fuzz-Ziele" QUARNEL_FUZZ_MOEGLICH
  "nur in einem clang-Bau mit -fsanitize=fuzzer-no-link (tools/fuzz-kurz.sh baut ihn)")
# The check of the built package by tools/paket-bauen.sh.
find_program(QUARNEL_LINTIAN lintian)
find_program(QUARNEL_HARDENING_CHECK hardening-check)
set(QUARNEL_PAKETPRUEFUNG_MOEGLICH OFF)
if(QUARNEL_LINTIAN AND QUARNEL_HARDENING_CHECK)
  set(QUARNEL_PAKETPRUEFUNG_MOEGLICH ON)
endif()
quarnel_schalter(QUARNEL_PAKETPRUEFUNG "Paketprüfung (lintian, hardening-check)"
  QUARNEL_PAKETPRUEFUNG_MOEGLICH "lintian oder hardening-check fehlt (tools/pakete.sh --test installiert sie)")

# Debian's hardening flags (dpkg-buildflags, with bindnow): stack protector,
# fortified libc calls, format checks, read-only relocations bound at start.
# The build type keeps its own optimisation and debug flags; the sanitizer,
# fuzz and unoptimised builds go without. Without dpkg-buildflags (package
# dpkg-dev) the same flags of Debian 12 are taken as they are written here.
# A caller that brings the flags itself (debian/rules through dh) is left
# alone.
option(QUARNEL_HAERTEN "Build with Debian's hardening flags from dpkg-buildflags" ON)
find_program(QUARNEL_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT QUARNEL_HAERTEN)
  message(STATUS "Gehärtet: nein (QUARNEL_HAERTEN=OFF)")
elseif(QUARNEL_SANITIZE OR QUARNEL_FUZZ OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  message(STATUS "Gehärtet: nein (Sanitizer-, Fuzz- oder Debug-Bau)")
elseif("${CMAKE_CXX_FLAGS}" MATCHES "-fstack-protector-strong"
       AND "${CMAKE_EXE_LINKER_FLAGS}" MATCHES "-z,now")
  message(STATUS "Gehärtet: mit den Flags des Aufrufers (CXXFLAGS, LDFLAGS)")
else()
  if(QUARNEL_DPKG_BUILDFLAGS)
    set(QUARNEL_HAERTEN_QUELLE "dpkg-buildflags")
    foreach(art CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                              ${QUARNEL_DPKG_BUILDFLAGS} --get ${art}
                      OUTPUT_VARIABLE QUARNEL_${art} OUTPUT_STRIP_TRAILING_WHITESPACE)
    endforeach()
  else()
    set(QUARNEL_HAERTEN_QUELLE "feste Flags, dpkg-buildflags fehlt (Paket dpkg-dev)")
    set(QUARNEL_CPPFLAGS "-Wdate-time -D_FORTIFY_SOURCE=2")
    set(QUARNEL_CXXFLAGS "-fstack-protector-strong -Wformat -Werror=format-security")
    set(QUARNEL_LDFLAGS "-Wl,-z,relro -Wl,-z,now")
  endif()
  foreach(art CPPFLAGS CXXFLAGS LDFLAGS)
    separate_arguments(wert UNIX_COMMAND "${QUARNEL_${art}}")
    list(FILTER wert EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*)$")
    if(art STREQUAL "LDFLAGS")
      add_link_options(${wert})
    else()
      add_compile_options(${wert})
    endif()
    string(REPLACE ";" " " QUARNEL_${art} "${wert}")
  endforeach()
  message(STATUS "Gehärtet (${QUARNEL_HAERTEN_QUELLE}): ${QUARNEL_CPPFLAGS} ${QUARNEL_CXXFLAGS} ${QUARNEL_LDFLAGS}")
endif()

# Reproducible: no path of the build machine goes into the objects (source
# file names of assertions, the debug information), whichever folders the
# checkout and the build tree lie in. The later option wins, so the build
# tree (often inside the checkout) comes second.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
