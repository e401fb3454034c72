/*
 * Checks a case file without writing it and reads its image. FallbildLaden runs the checks in a
 * fixed order: extension, another program's lock, readability and signature, exact length, then
 * the case password from the record at the image start. FallbefundText turns each outcome into its
 * German message. FremdeSperren reads the lock table once when it is built; Gesperrt then only
 * looks up the file's device and inode.
 */
#include "case/fallbild.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "case/caserecord.h"
#include "case/falldatei.h"
#include "case/passwort.h"
#include "case/sicherung.h"
#include "case/zeichensatz.h"

namespace quarnel {

Fallbefund FallbildLaden(const std::string& pfad, const std::optional<std::string>& passwort,
                         std::vector<uint8_t>& abbild, const FremdeSperren* sperren) {
    // Cleared first, so every early return leaves the image empty, as callers expect.
    abbild.clear();
    if (VolleEndung(pfad) != "S01") return Fallbefund::FalscheEndung;
    if (sperren && sperren->Gesperrt(pfad)) return Fallbefund::Gesperrt;
    const Dateipruefung p = DateiPruefen(pfad);
    if (p == Dateipruefung::NichtLesbar) return Fallbefund::NichtLesbar;
    if (p == Dateipruefung::Ungueltig) return Fallbefund::Ungueltig;
    // DateiLesenIn fails on a file longer than FallDateiGroesse, and the size test catches a
    // shorter one; both come out Lesefehler.
    if (!DateiLesenIn(pfad, FallDateiGroesse, abbild) || abbild.size() != FallDateiGroesse) {
        abbild.clear();
        return Fallbefund::Lesefehler;
    }
    // The case password guards every reader of the case.
    CaseRecord satz;
    // The record is the first CaseRecord::Groesse bytes of the image, so the password can be
    // checked before anything else is taken from it.
    std::copy_n(abbild.begin(), CaseRecord::Groesse, satz.Bytes().begin());
    const std::string gespeichert = satz.Text(Feld::FallPasswort);
    if (PasswortGetrimmt(gespeichert).empty()) return Fallbefund::Gelesen;
    Fallbefund b = Fallbefund::Gelesen;
    if (!passwort) {
        b = Fallbefund::Passwort;
    } else {
        // At most four UTF-8 bytes make one character, so this cut keeps every character that can
        // still reach the PasswortEingabeLaenge characters compared after conversion.
        const std::string cp = Utf8ZuCp1252(passwort->substr(0, 4 * PasswortEingabeLaenge));
        if (!PasswortPasst(cp.substr(0, PasswortEingabeLaenge), gespeichert))
            b = Fallbefund::PasswortFalsch;
    }
    // A protected case that stays shut hands back no bytes.
    if (b != Fallbefund::Gelesen) abbild.clear();
    return b;
}

std::string FallbefundText(Fallbefund b, const std::string& pfad, bool befehlszeile) {
    // A damaged case names its newest backup that still reads.
    auto mitSicherung = [&](std::string t) {
        // When no backup reads, the message stays as it was.
        if (const auto s = NeuesteLesbareSicherung(pfad))
            t += "\nLetzte lesbare Sicherung (" + SicherungsZeit(*s) + "): " + *s;
        return t;
    };
    switch (b) {
        case Fallbefund::Gelesen:
            return {};
        case Fallbefund::FalscheEndung:
            return "Fehler: Nur Dateien mit der Endung (.S01) können gelesen werden: " + pfad;
        case Fallbefund::NichtLesbar:
            return "Datei nicht lesbar: " + pfad;
        case Fallbefund::Ungueltig:
            return mitSicherung("Die ausgewählte Datei ist keine gültige Datendatei! (" + pfad + ")");
        case Fallbefund::Lesefehler:
            return mitSicherung("Schwerer Lesefehler - Datendatei eventuell unbrauchbar (" + pfad + ")");
        case Fallbefund::Passwort:
            return befehlszeile ? "Fall ist durch ein Passwort geschützt; --passwort angeben"
                                : "Fall ist durch ein Passwort geschützt";
        case Fallbefund::PasswortFalsch:
            return "Ungültiges Passwort";
        case Fallbefund::Gesperrt:
            return "Der Fall ist in einem anderen Programmfenster geöffnet: " + pfad;
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// Lines of the lock table look like
//   "1: FLOCK  ADVISORY  WRITE 4711 08:02:1311 0 EOF"
// (a waiting request has "->" after the number); the device is major:minor
// in hex, the inode decimal.
FremdeSperren::FremdeSperren() {
    std::ifstream in("/proc/locks");
    const long selbst = static_cast<long>(::getpid());
    std::string zeile;
    while (std::getline(in, zeile)) {
        std::istringstream z(zeile);
        std::string nummer, art, beratend, modus, geraet;
        long pid = 0;
        // Waiting requests and lock types other than FLOCK are skipped.
        if (!(z >> nummer >> art) || art == "->" || art != "FLOCK") continue;
        // This process's own locks do not count, so the case this window holds is not reported as
        // locked.
        if (!(z >> beratend >> modus >> pid >> geraet) || pid == selbst) continue;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        // A line whose device field does not parse is skipped.
        if (std::sscanf(geraet.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
        gesperrt_.push_back({static_cast<uint64_t>(::makedev(major, minor)), inode});
    }
    // Sorted so that Gesperrt can use binary_search.
    std::sort(gesperrt_.begin(), gesperrt_.end());
}

bool FremdeSperren::Gesperrt(const std::string& pfad) const {
    struct stat st;
    // A path that cannot be stat'd counts as not locked. The lookup uses the device and inode, so
    // any name or hard link of a locked file matches.
    if (gesperrt_.empty() || ::stat(pfad.c_str(), &st) != 0) return false;
    return std::binary_search(gesperrt_.begin(), gesperrt_.end(),
                              Schluessel{static_cast<uint64_t>(st.st_dev),
                                         static_cast<uint64_t>(st.st_ino)});
}

}  // namespace quarnel
