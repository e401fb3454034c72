#!/usr/bin/env bash
# Builds the Debian package from a configured build tree (default: build) with
# CPack and checks it: its name, its files, the dependency line computed from
# the binaries plus the run-time packages the program loads without linking
# them, and (QUARNEL_PAKETPRUEFUNG, on when the tools are there) lintian and
# hardening-check. The files the package holds beyond the programs (manual
# pages, compressed changelog and README) are built first. File dates in the
# package are those of SOURCE_DATE_EPOCH, by default the date of the newest
# entry of debian/changelog, so that the same source gives the same package.
# debian/rules builds the same package the Debian way (dpkg-buildpackage).
# Aufruf: tools/paket-bauen.sh [BAUVERZEICHNIS]
set -euo pipefail
cd "$(dirname "$0")/.."
bau=${1:-build}
fehler() { echo "FEHLER: $*" >&2; exit 1; }
[ -f "$bau/CMakeCache.txt" ] || fehler "$bau ist kein Bauverzeichnis (cmake -S . -B $bau -G Ninja)"
cache() { sed -n "s/^$1:[A-Z]*=//p" "$bau/CMakeCache.txt"; }
cmake --build "$bau" --target quarnel quarnel-cli paketinhalt > "$bau/paketinhalt.log" 2>&1 ||
  { cat "$bau/paketinhalt.log"; fehler "Bau der Paketinhalte"; }
version=$(cache CMAKE_PROJECT_VERSION)
[ "$(dpkg-parsechangelog -S Version)" = "$version" ] ||
  fehler "debian/changelog nennt $(dpkg-parsechangelog -S Version), das Projekt $version"
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -S Timestamp)}
arch=$(dpkg --print-architecture)
paket="$bau/quarnel_${version}_${arch}.deb"
rm -f "$paket"
(cd "$bau" && cpack -G DEB > cpack.log 2>&1) || { cat "$bau/cpack.log"; fehler "cpack"; }
[ -f "$paket" ] || fehler "$paket fehlt"

info=$(dpkg-deb -I "$paket")
inhalt=$(dpkg-deb -c "$paket" | awk '{print $6}')
feld() { dpkg-deb -f "$paket" "$1"; }
[ "$(feld Package)" = quarnel ] || fehler "Paketname $(feld Package)"
[ "$(feld Version)" = "$version" ] || fehler "Version $(feld Version)"
[ "$(feld Maintainer)" = "$(sed -n 's/^Maintainer: //p' debian/control)" ] ||
  fehler "Maintainer $(feld Maintainer)"
depends=$(feld Depends)
namen=$(tr ',' '\n' <<< "$depends" | sed 's/^ *//; s/ *(.*//')
# Computed from the binaries (each with its version): the C++ runtime, Qt and
# libjpeg; added from debian/control: the Qt platform plugins and the fonts.
for p in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6gui6 libqt6printsupport6 \
         libqt6svg6 libjpeg62-turbo qt6-qpa-plugins fonts-liberation2; do
  grep -qxF "$p" <<< "$namen" || fehler "Depends ohne $p: $depends"
done
grep -qF "libqt6core6 (>= " <<< "$depends" || fehler "Depends ohne Versionen: $depends"
echo "Depends geprüft: $depends"
for f in ./usr/bin/quarnel ./usr/bin/quarnel-cli ./usr/share/quarnel/form/Quar01.prf \
         ./usr/share/quarnel/htmlhelp/std/seite0.htm ./usr/share/quarnel/beispiele/Beispiel.S01 \
         ./usr/share/applications/de.quarnel.Quarnel.desktop \
         ./usr/share/metainfo/de.quarnel.Quarnel.metainfo.xml \
         ./usr/share/mime/packages/quarnel.xml \
         ./usr/share/icons/hicolor/scalable/apps/de.quarnel.Quarnel.svg \
         ./usr/share/man/man1/quarnel.1.gz ./usr/share/man/man1/quarnel-cli.1.gz \
         ./usr/share/man/de/man1/quarnel.1.gz ./usr/share/man/de/man1/quarnel-cli.1.gz \
         ./usr/share/doc/quarnel/copyright ./usr/share/doc/quarnel/changelog.gz \
         ./usr/share/doc/quarnel/README.md.gz ./usr/share/lintian/overrides/quarnel; do
  grep -qx "$f" <<< "$inhalt" || fehler "$f fehlt im Paket"
done
# Only below /usr, nothing of the build tree, no scripts that could leave anything behind.
! grep -v '^\./usr/' <<< "$inhalt" | grep -qv '^\./$' || fehler "Dateien außerhalb von /usr"
! grep -q 'quarnel-daten' <<< "$inhalt" || fehler "Verweis des Bauverzeichnisses im Paket"
# File dates not after SOURCE_DATE_EPOCH.
spaeter=$(dpkg-deb --fsys-tarfile "$paket" | tar -tv --full-time | awk -v g="$(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T')" '($4 " " $5) > g' | head -n 3)
[ -z "$spaeter" ] || fehler "Dateien jünger als SOURCE_DATE_EPOCH: $spaeter"
# The installed programs carry no search path and no path of the build tree.
auspack=$(mktemp -d)
trap 'rm -rf "$auspack"' EXIT
dpkg-deb -x "$paket" "$auspack"
quelle=$(cache CMAKE_HOME_DIRECTORY)
bauabs=$(cd "$bau" && pwd)
for b in quarnel quarnel-cli; do
  ! readelf -d "$auspack/usr/bin/$b" | grep -Eq "R(UN)?PATH" || fehler "$b mit RPATH"
  ! grep -aqF -e "$quelle" -e "$bauabs" "$auspack/usr/bin/$b" || fehler "$b nennt den Bau- oder Quellpfad"
done
! grep -Eq "(postinst|prerm|postrm|preinst)$" <<< "$info" || fehler "Paket mit Betreuerskripten"

if [ "$(cache QUARNEL_PAKETPRUEFUNG_WIRKSAM)" != ON ]; then
  echo "Paketprüfung aus: lintian oder hardening-check fehlt (tools/pakete.sh --test installiert sie)"
else
  # Hardened as Debian builds its programs. Control-flow protection is not
  # asked for: Debian 12's C start-up files carry no IBT/SHSTK mark, so no
  # program linked there can show it.
  for b in quarnel quarnel-cli; do
    hardening-check --nocfprotection "$auspack/usr/bin/$b" > "$bau/hardening-$b.log" ||
      { cat "$bau/hardening-$b.log"; fehler "hardening-check $b"; }
  done
  # lintian: no error and no warning (the overrides say why where a tag is
  # meant). As root it warns that it should not run as root: then it runs as
  # nobody, on a copy of the package nobody may read.
  pruefling=$paket
  als=()
  if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    chmod 755 "$auspack"
    cp "$paket" "$auspack/" && chmod 644 "$auspack/$(basename "$paket")"
    pruefling="$auspack/$(basename "$paket")"
    als=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$auspack")
  fi
  "${als[@]}" lintian --fail-on error,warning --display-info "$pruefling" > "$bau/lintian.log" 2>&1 ||
    { cat "$bau/lintian.log"; fehler "lintian"; }
  sed 's/^/lintian: /' "$bau/lintian.log"
fi
dpkg-deb -f "$paket" | sed "s/^/  /"
echo "Paket in Ordnung: $paket"
