# The project's addresses and the package's description have one place,
# debian/control: maintainer, homepage (faults are reported on its page
# fehler/), description and the run-time packages beside the computed ones.
# The CPack package and the AppStream metainfo take them from there.
file(READ ${PROJECT_SOURCE_DIR}/debian/control _quarnel_control)

# One field of a control paragraph, its continuation lines joined by "\n".
function(quarnel_feld text name aus)
  if(NOT "\n${text}" MATCHES "\n${name}:[ ]*([^\n]*)((\n[ \t][^\n]*)*)")
    message(FATAL_ERROR "debian/control: Feld ${name} fehlt")
  endif()
  set(wert "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  string(REGEX REPLACE "\n[ \t]+" "\n" wert "${wert}")
  string(STRIP "${wert}" wert)
  set(${aus} "${wert}" PARENT_SCOPE)
endfunction()

# A relation field without the substitution variables, as one line.
function(quarnel_beziehungen text name aus)
  quarnel_feld("${text}" ${name} wert)
  string(REGEX REPLACE "\\$\\{[^}]*\\}" "" wert "${wert}")
  string(REPLACE "\n" " " wert "${wert}")
  string(REGEX REPLACE "[ ]*,[ ,]*" ", " wert "${wert}")
  string(REGEX REPLACE "^, |, $" "" wert "${wert}")
  string(STRIP "${wert}" wert)
  set(${aus} "${wert}" PARENT_SCOPE)
endfunction()

string(REGEX REPLACE "\n\n.*" "" _quarnel_quelle "${_quarnel_control}")
string(REGEX REPLACE "^.*\n\nPackage:" "Package:" _quarnel_binaer "${_quarnel_control}")
quarnel_feld("${_quarnel_quelle}" Maintainer QUARNEL_BETREUER)
quarnel_feld("${_quarnel_quelle}" Homepage QUARNEL_HOMEPAGE)
quarnel_feld("${_quarnel_quelle}" Section QUARNEL_PAKET_SECTION)
quarnel_feld("${_quarnel_quelle}" Priority QUARNEL_PAKET_PRIORITY)
set(QUARNEL_FEHLERADRESSE "${QUARNEL_HOMEPAGE}fehler/")
quarnel_beziehungen("${_quarnel_binaer}" Depends QUARNEL_PAKET_DEPENDS)
quarnel_beziehungen("${_quarnel_binaer}" Recommends QUARNEL_PAKET_RECOMMENDS)
quarnel_feld("${_quarnel_binaer}" Description _quarnel_beschreibung)
# The first line is the summary; in the rest a lone "." is an empty line.
string(FIND "${_quarnel_beschreibung}" "\n" _quarnel_stelle)
string(SUBSTRING "${_quarnel_beschreibung}" 0 ${_quarnel_stelle} QUARNEL_PAKET_KURZ)
math(EXPR _quarnel_stelle "${_quarnel_stelle} + 1")
string(SUBSTRING "${_quarnel_beschreibung}" ${_quarnel_stelle} -1 QUARNEL_PAKET_BESCHREIBUNG)
string(REPLACE "\n.\n" "\n\n" QUARNEL_PAKET_BESCHREIBUNG "${QUARNEL_PAKET_BESCHREIBUNG}")
if(NOT QUARNEL_BETREUER MATCHES "^(.+) <([^>]+)>$")
  message(FATAL_ERROR "debian/control: Maintainer ohne Adresse: ${QUARNEL_BETREUER}")
endif()
set(QUARNEL_BETREUER_NAME "${CMAKE_MATCH_1}")
set(QUARNEL_BETREUER_ADRESSE "${CMAKE_MATCH_2}")
