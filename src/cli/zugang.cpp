// What every command of quarnel-cli shares: reading a case file under its
// password, writing an output file, and messages that are safe on a terminal.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "befehle.h"
#include "case/fallbild.h"
#include "case/falldatei.h"
#include "case/zeichensatz.h"

namespace quarnel::cli {
namespace {

// Function-local static shared by every case read in the process. It stays empty until
// PasswortVorgeben sets it.
std::optional<std::string>& Passwort() {
    static std::optional<std::string> p;
    return p;
}

}  // namespace

void PasswortVorgeben(std::optional<std::string> passwort) {
    Passwort() = std::move(passwort);
}

const std::optional<std::string>& VorgegebenesPasswort() {
    return Passwort();
}

// Control characters are stripped before the text reaches stderr. Exit code 2 marks a usage or
// input error.
int Fehler(const std::string& text) {
    std::fprintf(stderr, "quarnel-cli: %s\n", OhneSteuerzeichen(text).c_str());
    return 2;
}

// Same message path as Fehler but exit code 1, for a failure after valid input.
int Misserfolg(const std::string& text) {
    Fehler(text);
    return 1;
}

int FallbildLesen(const std::string& pfad, std::vector<uint8_t>& abbild) {
    // The checks and the case password, as every reader of a case makes them.
    const Fallbefund b = FallbildLaden(pfad, Passwort(), abbild);
    // Returns 0 only for Gelesen; otherwise it prints the case verdict and returns 2.
    return b == Fallbefund::Gelesen ? 0 : Fehler(FallbefundText(b, pfad, true));
}

int FallLesen(const std::string& pfad, CaseRecord& satz) {
    std::vector<uint8_t> abbild;
    if (const int code = FallbildLesen(pfad, abbild); code != 0) return code;
    // Copies the first CaseRecord::Groesse bytes of the image into the record.
    std::copy_n(abbild.begin(), CaseRecord::Groesse, satz.Bytes().begin());
    return 0;
}

void AusgabenWieFall(const std::string& fallPfad) {
    struct stat st;
    // If the case cannot be stat'ed, the umask stays as it was.
    if (::stat(fallPfad.c_str(), &st) != 0) return;
    // A umask can only be read by setting it, hence umask(0) followed by the real value. Every
    // permission bit the case file lacks is added to the mask for the rest of the process. For
    // example, case 0600 with umask 022: 022 | (~0600 & 0777) = 0177, so new files get 0600.
    const mode_t alt = ::umask(0);
    ::umask(static_cast<mode_t>(alt | (~st.st_mode & 0777)));
}

int AusgabeSichern(const std::string& pfad, std::span<const uint8_t> daten) {
    const Speicherfehler f = AusgabeSchreiben(pfad, daten);
    if (f == Speicherfehler::Keiner) return 0;
    std::string text = SpeicherfehlerText(f, pfad);
    // A write error gets its own message stating that an existing file stays unchanged.
    if (f == Speicherfehler::Schreibfehler)
        text = "Die Ausgabe konnte nicht vollständig geschrieben werden (Datenträger voll?), "
               "eine vorhandene Datei bleibt unverändert: " + pfad;
    return Misserfolg(text);
}

int AusgabeSichern(const std::string& pfad, std::string_view text) {
    // Views the characters as bytes and writes them through the byte overload.
    return AusgabeSichern(pfad, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace quarnel::cli
