# The Debian package by CPack (cpack -G DEB in the build directory, which
# tools/paket-bauen.sh runs and checks): quarnel_<version>_amd64.deb, with the
# same files as the package debian/rules builds. Names, addresses, the
# description and the run-time packages come from debian/control; the library
# dependencies are computed from the binaries by dpkg-shlibdeps.
include(${PROJECT_SOURCE_DIR}/cmake/projektangaben.cmake)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${QUARNEL_BETREUER_NAME}")
set(CPACK_PACKAGE_CONTACT "${QUARNEL_BETREUER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${QUARNEL_PAKET_KURZ}")
set(CPACK_PACKAGE_DESCRIPTION "${QUARNEL_PAKET_BESCHREIBUNG}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUARNEL_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION ${QUARNEL_PAKET_SECTION})
set(CPACK_DEBIAN_PACKAGE_PRIORITY ${QUARNEL_PAKET_PRIORITY})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(QUARNEL_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${QUARNEL_PAKET_DEPENDS}")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${QUARNEL_PAKET_RECOMMENDS}")
endif()
include(CPack)
