#!/bin/sh
# debian/ agrees with itself and with the build: one version in the
# changelog, the project and the AppStream release; one maintainer in
# control, copyright and changelog, a real address; every package that
# tools/pakete.sh installs for building and running is named in control
# (Build-Depends, Depends or Recommends), except the compiler and dpkg-dev
# (build-essential) and file (only CPack needs it).
# Aufruf: debian_test.sh QUELLVERZEICHNIS BAUVERZEICHNIS
set -eu
quelle=$1 bau=$2
fehler() { echo "FEHLER: $*" >&2; exit 1; }
cd "$quelle"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$bau/CMakeCache.txt")
[ "$(dpkg-parsechangelog -S Version)" = "$version" ] ||
  fehler "debian/changelog: $(dpkg-parsechangelog -S Version), Projekt: $version"
grep -q "<release version=\"$version\"" "$bau/installation/de.quarnel.Quarnel.metainfo.xml" ||
  fehler "Metainfo ohne Ausgabe $version"
betreuer=$(sed -n 's/^Maintainer: //p' debian/control)
case "$betreuer" in
  *"<"*@*.*">"*) ;;
  *) fehler "Maintainer ohne Adresse: $betreuer" ;;
esac
! grep -rqi 'example' debian/control debian/copyright ||
  fehler "Platzhalteradresse in debian/"
[ "$(dpkg-parsechangelog -S Maintainer)" = "$betreuer" ] ||
  fehler "debian/changelog: $(dpkg-parsechangelog -S Maintainer), debian/control: $betreuer"
[ "$(sed -n 's/^Upstream-Contact: //p' debian/copyright)" = "$betreuer" ] ||
  fehler "debian/copyright nennt einen anderen Kontakt als debian/control"
grep -q '^Homepage: https://' debian/control || fehler "debian/control ohne Homepage"
[ ! -e debian/watch ] || fehler "debian/watch in einem nativen Paket"

pakete=$(sed -n '/^bauen=(/,/)/p' tools/pakete.sh | tr -d '()' | sed 's/^bauen=//' | tr -s ' \n' '\n')
[ -n "$pakete" ] || fehler "tools/pakete.sh ohne Liste bauen=(...)"
for p in $pakete; do
  case "$p" in g++|dpkg-dev|file) continue ;; esac
  grep -Eq "^[A-Za-z-]*:? *$p( |,|\$)|^ +$p( |,|\$)" debian/control ||
    fehler "$p (tools/pakete.sh) fehlt in debian/control"
done
echo "debian/ in Ordnung"
