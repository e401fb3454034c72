// quarnel-cli ordner: every case file of a folder, one line each, with what
// `berechne`, `pruefen` and `frist` say of that file alone; a file that does
// not read is listed with the reason those commands give. The folder is only
// read.
#include "ordner.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "befehle.h"
#include "calc/betrag.h"
#include "case/falldatei.h"
#include "case/feldwerte.h"
#include "case/json.h"
#include "case/zeichensatz.h"
#include "results/bescheidpruefung.h"
#include "results/fallordner.h"
#include "results/sparhinweise.h"
#include "results/veranlagung.h"
#include "shell/verzeichnisse.h"

namespace quarnel::cli {

// Lists every case file of a folder, one line per file, as text, JSON lines or CSV. Ordner builds
// an OrdnerAuftrag from the options: folder, recursion, the day counted as today, preset password,
// check catalog and a savings callback. OrdnerLesen then passes each file's OrdnerZeile to a
// callback that formats and prints it at once. OrdnerTextpruefung is a process-wide hook that
// stays empty until something is assigned through the returned reference. When it is set, Ordner
// calls it once per run and puts the pruefung of the result into the job as ergaenzen. The exit
// code becomes 1 as soon as any file fails to read.
std::function<ParalleleTextpruefung()>& OrdnerTextpruefung() {
    static std::function<ParalleleTextpruefung()> f;
    return f;
}

namespace {

constexpr const char* kAufruf =
    "ordner VERZEICHNIS [--rekursiv] [--json | --csv] [--heute TT.MM.JJJJ]";

// An amount as JSON: cents, no "-0.00".
std::string Zahl(double x) {
    if (!std::isfinite(x)) return "null";
    char b[48];
    // Rounds to whole cents first, so -0.004 becomes zero; the c == 0 test then drops the sign,
    // and the value prints as 0.00. Infinite or NaN values print as null.
    const double c = RundenCent(x);
    std::snprintf(b, sizeof b, "%.2f", c == 0 ? 0.0 : c);
    return b;
}
std::string Datum(int32_t d) {
    // A negative day number marks a missing date and becomes JSON null; any other date is quoted.
    return d < 0 ? "null" : "\"" + DatumText(d) + "\"";
}
std::string Text(const std::string& utf8) {
    return JsonZeichenkette(utf8);
}

const char* BescheidSchluessel(Bescheidstand b) {
    switch (b) {
        case Bescheidstand::Keiner: return "kein";
        case Bescheidstand::OhneAbweichung: return "ohne_abweichung";
        case Bescheidstand::Abweichungen: return "abweichungen";
        case Bescheidstand::Einspruch: return "einspruch";
    }
    // Reached only for a value outside the listed enumerators.
    return "kein";
}

std::string JsonZeile(const OrdnerZeile& z, int32_t heute) {
    std::string s = "{\"datei\": " + Text(z.datei) + ", \"gespeichert\": " +
                    (z.gespeichert ? Text(GespeichertText(z.gespeichert)) : "null");
    // An unreadable file gets only its name, save time, reason and code 2; all result fields are
    // left out.
    if (!z.Gelesen())
        return s + ", \"fehler\": " + Text(OhneSteuerzeichen(z.grund)) + ", \"code\": 2}";
    s += ", \"namen\": " + Text(z.namen) + ", \"veranlagung\": \"" +
         VeranlagungsartSchluessel(z.art) + "\"";
    // berechne
    s += ", \"berechne\": {";
    // One key per main value, in Hauptwerte order.
    for (std::size_t i = 0; i < AnzahlHauptwerte; ++i)
        s += std::string(i ? ", " : "") + "\"" + Hauptwerte()[i].schluessel + "\": " + Zahl(z.werte[i]);
    // Per-part results and the combined totals appear only when the case has parts.
    if (!z.teile.empty()) {
        s += ", \"teile\": [";
        for (std::size_t p = 0; p < z.teile.size(); ++p) {
            const Ordnerteil& t = z.teile[p];
            s += std::string(p ? ", " : "") + "{\"ZvE\": " + Zahl(t.zvE) + ", \"EStFestzusetzen\": " +
                 Zahl(t.est) + ", \"SoliFestzusetzen\": " + Zahl(t.soli) +
                 ", \"KiStFestzusetzen\": " + Zahl(t.kist) + ", \"GesamtSaldo\": " + Zahl(t.saldo) + "}";
        }
        s += "], \"Steuerbelastung\": " + Zahl(z.lastGesamt) + ", \"Gesamtsaldo\": " + Zahl(z.lastSaldo);
    }
    s += "}, \"saldo\": {\"ESt\": " + Zahl(z.saldoESt) + ", \"SolZ\": " + Zahl(z.saldoSoli) +
         ", \"KiSt\": " + Zahl(z.saldoKiSt) + ", \"gesamt\": " + Zahl(z.saldoGesamt) + "}";
    // pruefen
    s += ", \"pruefen\": {\"fehler\": " + std::to_string(z.fehler) + ", \"warnungen\": " +
         std::to_string(z.warnungen) + ", \"hinweise\": " + std::to_string(z.hinweise) +
         ", \"tip\": " + std::to_string(z.tips) + ", \"befunde\": [";
    for (std::size_t i = 0; i < z.befunde.size(); ++i)
        s += (i ? ", " : "") + std::to_string(z.befunde[i]);
    s += "]";
    if (!z.katalogfehler.empty()) s += ", \"katalogfehler\": " + Text(z.katalogfehler);
    s += "}";
    // frist
    if (z.aufgabe < 0) {
        s += ", \"frist\": {\"fehler\": \"Das Datum der Aufgabe zur Post fehlt.\"}";
    } else {
        // tage is null when there is no deadline end. abgelaufen is true only after the end day;
        // with heute equal to ende it is still false.
        s += ", \"frist\": {\"aufgabe\": " + Datum(z.aufgabe) + ", \"bekanntgabe\": " +
             Datum(z.frist.bekanntgabe) + ", \"fristende\": " + Datum(z.frist.ende) + ", \"tage\": " +
             (z.frist.ende < 0 ? "null" : std::to_string(z.tage)) + ", \"abgelaufen\": " +
             (z.frist.ende >= 0 && heute > z.frist.ende ? "true" : "false") + "}";
    }
    // the notice check
    s += ", \"bescheid\": {\"stand\": \"" + std::string(BescheidSchluessel(z.bescheid)) + "\"";
    // Counts, effects and letter date are added only when a notice exists.
    if (z.bescheid != Bescheidstand::Keiner)
        s += ", \"abweichungen\": " + std::to_string(z.abweichungen) + ", \"steuerwirkung\": " +
             Zahl(z.steuerwirkung) + ", \"saldowirkung\": " + Zahl(z.saldowirkung) +
             ", \"brief\": " + Datum(z.briefDatum);
    s += "}";
    // null when the savings callback returned no value.
    s += ", \"ersparnis\": " + (z.ersparnis ? Zahl(*z.ersparnis) : std::string("null"));
    return s + "}";
}

// A line for the terminal: name, balance, check counts, notice and deadline.
std::string TextZeile(const OrdnerZeile& z) {
    // An unreadable file prints as name and reason, with control characters removed so that it
    // stays on one line.
    if (!z.Gelesen()) return z.datei + ": " + OhneSteuerzeichen(z.grund);
    std::string frist = "keine Frist";
    // A negative tage reads as expired; otherwise the remaining days are shown.
    if (z.HatFrist())
        frist = "Frist " + DatumText(z.frist.ende) +
                (z.tage < 0 ? " (abgelaufen)" : " (noch " + std::to_string(z.tage) + " Tage)");
    return z.datei + ": " + (z.namen.empty() ? "(ohne Namen)" : z.namen) + "; " +
           VeranlagungsartText(z.art) + "; Gesamtsaldo " + Cp1252ZuUtf8(DMText(z.saldoGesamt)) +
           " DM; " + std::to_string(z.fehler) + " Fehler, " + std::to_string(z.warnungen) +
           " Warnungen; " + BescheidstandText(z) + "; " + frist;
}

int32_t HeuteSystem() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // Uses the local calendar date; tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    localtime_r(&t, &tm);
    return TagesNummer(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int Ordner(const std::vector<std::string>& args) {
    OrdnerAuftrag a;
    // Today defaults to the system date; --heute overrides it for the deadline arithmetic.
    a.heute = HeuteSystem();
    a.befehlszeile = true;
    bool json = false, csv = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& x = args[i];
        if (x == "--rekursiv") {
            a.rekursiv = true;
        } else if (x == "--json") {
            json = true;
        } else if (x == "--csv") {
            csv = true;
        } else if (x == "--heute") {
            if (i + 1 >= args.size()) return Fehler("--heute erwartet einen Wert");
            // Only exactly ten characters, as in 01.02.2001, reach DatumAusText; anything else,
            // and a result of KeinDatum, is rejected.
            const auto d = args[++i].size() == 10 ? DatumAusText(args[i]) : std::nullopt;
            if (!d || *d == KeinDatum) return Fehler("ungültiges Datum (TT.MM.JJJJ): " + args[i]);
            a.heute = *d;
        } else if (!x.empty() && x[0] == '-') {
            return Fehler("unbekannte Option: " + x);
        } else if (a.verzeichnis.empty()) {
            a.verzeichnis = x;
        } else {
            return Fehler("ordner erwartet genau ein Verzeichnis");
        }
    }
    if (a.verzeichnis.empty()) return Fehler(std::string("Aufruf: ") + kAufruf);
    if (json && csv) return Fehler("--json und --csv schließen sich aus");
    // Checked before any output, so a wrong folder prints nothing but the error.
    if (!VerzeichnisErreichbar(a.verzeichnis))
        return Fehler("Verzeichnis nicht lesbar: " + a.verzeichnis);
    a.passwort = VorgegebenesPasswort();

    const Verzeichnisse v = VerzeichnisseBestimmen(VerzeichnisQuellenDesProzesses(), false);
    const Pruefkatalog katalog = PruefkatalogLaden(v.formular + PruefkatalogName);
    // The job holds a pointer to this local catalog, which lives until OrdnerLesen has returned.
    a.katalog = &katalog;
    ParalleleTextpruefung texte;
    if (OrdnerTextpruefung()) texte = OrdnerTextpruefung()();
    a.ergaenzen = texte.pruefung;
    // what the savings finder names for the case (its hints that are no example)
    a.ersparnis = [](const CaseRecord& fall) -> std::optional<double> {
        return SparhinweiseFinden(fall).summeOhneBeispiele;
    };

    // The CSV header is printed once, even when the folder holds no case file.
    if (csv) std::fputs(OrdnerCsvKopf().c_str(), stdout);
    bool alleGelesen = true;
    // Each line is printed as soon as its file is done; a failed read clears alleGelesen, but the
    // listing goes on.
    OrdnerLesen(a, [&](OrdnerZeile&& z) {
        alleGelesen = alleGelesen && z.Gelesen();
        // A newline is appended only to JSON and text lines; the CSV line is written exactly as
        // OrdnerCsvZeile returns it.
        const std::string zeile = csv ? OrdnerCsvZeile(z)
                                  : (json ? JsonZeile(z, a.heute) : TextZeile(z)) + "\n";
        std::fputs(zeile.c_str(), stdout);
    });
    return alleGelesen ? 0 : 1;
}

const BefehlEintrag kOrdner("ordner", kAufruf,
                            "berechnet und prüft jeden Fall eines Verzeichnisses (mit Fristen); "
                            "eine Zeile je Datei, unlesbare mit ihrem Grund",
                            &Ordner);

}  // namespace
}  // namespace quarnel::cli
