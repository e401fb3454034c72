// The case folder: every case file of a folder (optionally with its
// subfolders) in one list, each row with the names, the assessment chosen,
// the computed balances, the check's counts, the state of the notice check
// and the objection deadline. Each case is read from its file alone and
// computed on its own copy; the cases run in parallel on a small pool of
// threads and each row is handed on as soon as it and all rows before it are
// made, so that no case is kept after its row. Nothing in the folder is ever
// written, locked or created.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "case/caserecord.h"
#include "case/fallbild.h"
#include "pages/veranlagungsart.h"
#include "results/einspruchsfrist.h"
#include "results/pruefbericht.h"
#include "results/pruefkatalog.h"

namespace quarnel {

// The main results the computation prints, in its order.
struct Hauptwert {
    const char* schluessel;  // the result field's name ("SummeEk")
    const char* text;        // the label (UTF-8)
};
inline constexpr std::size_t AnzahlHauptwerte = 11;
const std::array<Hauptwert, AnzahlHauptwerte>& Hauptwerte();

// One spouse's part of a separate or special assessment.
struct Ordnerteil {
    double zvE = 0, est = 0, soli = 0, kist = 0, saldo = 0;
};

enum class Bescheidstand {
    Keiner,           // no notice of the office entered
    OhneAbweichung,   // entered, and it agrees with the own computation
    Abweichungen,     // deviations with their tax effect
    Einspruch,        // deviations, and the letter is dated
};

struct OrdnerZeile {
    std::string pfad;   // as found: the folder joined with the relative name
    std::string datei;  // relative to the folder
    Fallbefund befund = Fallbefund::Gelesen;
    std::string grund;  // why it did not read (UTF-8), "" when it did
    int64_t gespeichert = 0;  // the file's last change, seconds since 1970 (0: unknown)

    // --- only for a case that read ---
    std::string namen;  // UTF-8: "Vorname Name", for a couple "… und …"
    Veranlagungsart art = Veranlagungsart::Zusammen;  // the one it is computed by
    std::array<double, AnzahlHauptwerte> werte{};     // the joint computation
    std::vector<Ordnerteil> teile;  // two for a separate or special assessment
    double lastGesamt = 0, lastSaldo = 0;  // both spouses (with teile)
    // The balance of the assessment chosen (sums of both parts with teile);
    // positive: to pay.
    double saldoESt = 0, saldoSoli = 0, saldoKiSt = 0, saldoGesamt = 0;
    int fehler = 0, warnungen = 0, hinweise = 0, tips = 0;
    std::vector<int> befunde;   // finding numbers in report order
    std::string katalogfehler;  // UTF-8; what the check catalogue lacked
    Bescheidstand bescheid = Bescheidstand::Keiner;
    int abweichungen = 0;
    double steuerwirkung = 0, saldowirkung = 0;  // all deviations together
    int32_t briefDatum = -1;                      // the dated Einspruch letter
    int32_t aufgabe = -1;                         // the notice posted
    int bundesland = -1;
    Einspruchsfrist frist;  // ende -1: no deadline (no posting date)
    int tage = 0;           // days left to frist.ende (negative: passed)
    // The saving the savings finder names for the case; empty until a
    // finder is connected (OrdnerAuftrag::ersparnis).
    std::optional<double> ersparnis;

    bool Gelesen() const { return befund == Fallbefund::Gelesen; }
    bool HatFrist() const { return Gelesen() && frist.ende >= 0; }
};

struct OrdnerAuftrag {
    std::string verzeichnis;
    bool rekursiv = false;
    std::optional<std::string> passwort;  // UTF-8: opens protected cases it fits
    int32_t heute = -1;                   // day number for the days left
    const Pruefkatalog* katalog = nullptr;  // loaded once, shared by all threads
    // Findings beyond the rules (the printed texts); called from several
    // threads at once, so it must keep no shared mutable state.
    Befundergaenzung ergaenzen;
    // The savings finder, once there is one: called from several threads.
    std::function<std::optional<double>(const CaseRecord&)> ersparnis;
    bool befehlszeile = false;  // reasons worded for the command line
    bool sperrenBeachten = true;  // a file another program holds is listed as such
    unsigned threads = 0;         // 0: the machine's cores, at most 8
};

// The case files of the folder in a fixed order: every file whose name ends
// in ".S01" (any case), sorted by name byte for byte; with `rekursiv` the
// subfolders follow after the files, each in name order. Hidden files and
// folders (the backups among them) and links to folders are passed over.
std::vector<std::string> OrdnerDateien(const std::string& verzeichnis, bool rekursiv);

// The row of one file (the full path; `datei` is its name relative to the
// folder). Safe to call from several threads at once.
OrdnerZeile FallZeileRechnen(const std::string& pfad, const std::string& datei,
                             const OrdnerAuftrag& auftrag, const FremdeSperren* sperren = nullptr);

// Reads the folder: `zeile` gets each row in the order of OrdnerDateien, on
// the calling thread; `fortschritt` (fertig, gesamt) after each row, also on
// the calling thread; returning false from it stops the scan (the rows
// already under way are finished, none is handed on after it).
// Returns the number of rows handed on.
std::size_t OrdnerLesen(const OrdnerAuftrag& auftrag,
                        const std::function<void(OrdnerZeile&&)>& zeile,
                        const std::function<bool(std::size_t, std::size_t)>& fortschritt = {});

// The sums over the rows that read: the household's balance.
struct OrdnerSumme {
    int faelle = 0, unlesbar = 0, fehler = 0, warnungen = 0;
    double saldoESt = 0, saldoSoli = 0, saldoKiSt = 0, saldoGesamt = 0;
    int faelligBald = 0, abgelaufen = 0;  // deadlines within 14 days / passed
};
inline constexpr int FristWarnTage = 14;
OrdnerSumme OrdnerSummieren(const std::vector<OrdnerZeile>& zeilen);

// Texts of a row (UTF-8) for the list and its exports.
std::string BescheidstandText(const OrdnerZeile& z);
std::string GespeichertText(int64_t sekunden);  // "13.12.2026 14:05", local time

// The list as CSV (UTF-8, ';' between fields, decimal comma, CR LF): a
// header row and one row per file; a file that did not read carries its
// reason and nothing else.
std::string OrdnerCsv(const std::vector<OrdnerZeile>& zeilen);
std::string OrdnerCsvKopf();
std::string OrdnerCsvZeile(const OrdnerZeile& z);

}  // namespace quarnel
