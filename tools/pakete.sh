#!/usr/bin/env bash
# Installs the Debian packages that are missing: without an argument those
# that building and running the program need (also the Debian package made by
# tools/paket-bauen.sh), with --test also those of the tests, benchmarks, fuzz
# targets and the package check. The lists hold for a minimal Debian 12
# (debootstrap --variant=minbase). A package added here for building or
# running belongs into Build-Depends (and Depends) of debian/control as well;
# the test debian_steuerdatei checks that.
# Aufruf: tools/pakete.sh [--test]
set -euo pipefail
# Building and running: compiler, CMake, Qt 6, libjpeg; libxkbcommon-dev is
# asked for by Qt's own CMake files; dpkg-dev for the hardening flags and,
# with file, for the package; the fonts and Qt's German texts at run time;
# Tesseract with its German data and poppler's C++ library for reading the
# office's notice from a scan or a PDF (without them the program builds
# without that reading).
bauen=(cmake ninja-build g++ pkg-config
       qt6-base-dev qt6-svg-dev libgl-dev libjpeg-dev libxkbcommon-dev
       libtesseract-dev tesseract-ocr-deu libpoppler-cpp-dev
       qt6-translations-l10n fonts-liberation2
       dpkg-dev file)
# Tests (Google Test, the form read-back with pdftotext, the desktop files'
# validators, the manual pages), benchmarks, fuzz targets (clang) and the
# package check (lintian, hardening-check from devscripts).
testen=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
        python3 poppler-utils xvfb xauth
        desktop-file-utils appstream shared-mime-info libglib2.0-bin man-db
        lintian devscripts ca-certificates)
case "${1:-}" in
  "") pakete=("${bauen[@]}") ;;
  --test) pakete=("${bauen[@]}" "${testen[@]}") ;;
  *) echo "Aufruf: tools/pakete.sh [--test]" >&2; exit 2 ;;
esac
fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
done
if [ ${#fehlend[@]} -gt 0 ]; then
  echo "Installiere: ${fehlend[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
fi
