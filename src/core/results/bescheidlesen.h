// Reading the office's notice from paper: the lines of a scan, a PDF or a
// text file, their figures found by caption, and the notice's own arithmetic
// that catches misreads. A figure read this way stays "gelesen" until a
// person confirms it; the comparison and the letter refuse until then.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/bescheidpruefung.h"

namespace quarnel {

// --- the lines as read ---------------------------------------------------------------
struct Lesezeile {
    std::string text;  // UTF-8
    int seite = 0;     // page 0.. of the document
    int x = 0, y = 0, breite = 0, hoehe = 0;  // in the page's pixels; 0 for text input
    float sicherheit = 100;                   // the engine's confidence, 0..100
};

struct Lesedokument {
    std::vector<Lesezeile> zeilen;
    int seiten = 0;
    bool erkannt = false;  // true: read by the text recognition (a scan)
    std::string fehler;    // UTF-8; empty: read
};

// Progress: pages done of pages, and the current page's share 0..100.
// Returning false stops the reading.
using Lesefortschritt = std::function<bool(int seite, int seiten, int prozent)>;

// The text recognition is built in (Tesseract and poppler were found).
bool TexterkennungVorhanden();

// Reads a scan or photo (PNG, JPEG, TIFF), a PDF (its text, or its pages
// recognised when they hold none) or a text file (UTF-8 or Windows-1252).
Lesedokument BescheidDokumentLesen(const std::string& pfad, const Lesefortschritt& f = {});
// Text as lines (UTF-8 or Windows-1252 bytes).
Lesedokument TextAlsDokument(std::string_view bytes);
// The page `seite` of a scan or PDF as an 8-bit gray image (the crops beside
// the figures); empty when it cannot be read.
struct Seitenbild {
    int breite = 0, hoehe = 0;
    std::vector<uint8_t> grau;
};
Seitenbild BescheidSeiteLaden(const std::string& pfad, int seite);

// --- German amounts ------------------------------------------------------------------
// "10.962,00", "10962,00 DM", "500,00-", "-3.915,00", "1 234,56": the
// amount in DM; nothing for anything else (an amount needs its comma and
// two decimals).
std::optional<double> DeutscherBetrag(std::string_view text);
// Every amount of a line, left to right.
std::vector<double> BetraegeDerZeile(std::string_view text);

// --- the figures ---------------------------------------------------------------------
enum class Eingabeart : uint8_t { Getippt, Gelesen, Bestaetigt };

struct GelesenerPosten {
    bool gefunden = false;
    double wert = 0;
    int zeile = -1;         // index into the document's lines
    std::string zweifel;    // UTF-8: why the figure is in doubt; empty: none
};

struct GelesenerBescheid {
    AmtsBescheid bescheid;  // the figures found; the others stay 0
    std::array<GelesenerPosten, AnzahlPosten> posten{};
    // Figures of the notice that are no line of the check but enter its sums.
    std::optional<double> einkommen, kiStGesamt, tarifZvE, tarifSteuer;
    std::optional<double> einbehaltenKiSt, einbehaltenSoli;
    std::optional<double> abNachEinkommen;
    // the settlement table: the three taxes fixed, and every amount credited against them
    std::optional<double> festgesetztTabelle, angerechnetTabelle;
    double weitereAbzuege = 0;        // off the Gesamtbetrag without a line of the check (§ 10e, loss carried)
    // the child allowances taken off the Einkommen (only those better than
    // the Kindergeld: not the check's line of all allowances)
    std::optional<double> kinderFbAbgezogen;  // the sum taken off the Einkommen (allowances, Härteausgleich)
    std::vector<std::string> hinweise;  // UTF-8: checks that failed without one figure to blame
    int Gefunden() const;
    int Zweifelhaft() const;
};

// The figures of a notice found by their captions. `zusammen`: a joint
// assessment (two columns of income).
GelesenerBescheid BescheidVerstehen(const Lesedokument& d);
// The notice's own arithmetic over the figures found: each figure a check
// fails on gets its reason (with the figure the others give) in `zweifel`.
void BescheidNachrechnen(GelesenerBescheid& g);

// Takes the figures read into the case's notice: each found figure becomes
// "gelesen" (the others keep their values and how they were entered); date,
// office, tax number and provisional points are taken when read.
void GeleseneUebernehmen(const GelesenerBescheid& g, AmtsBescheid& b);

// How line i was entered.
Eingabeart PostenEingabe(const AmtsBescheid& b, int i);
void PostenEingabeSetzen(AmtsBescheid& b, int i, Eingabeart a);
// The lines still read but not confirmed; empty: the comparison may run.
std::vector<int> Unbestaetigt(const AmtsBescheid& b);
// The refusal of the comparison and the letter while lines are unconfirmed
// (UTF-8), nothing when all are confirmed or typed.
std::optional<std::string> UnbestaetigtFehler(const AmtsBescheid& b);
const char* EingabeartText(Eingabeart a);  // "getippt", "gelesen", "bestätigt"

}  // namespace quarnel
