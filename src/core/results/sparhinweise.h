// The savings finder: every election and allowance of 2001 the case has not
// used, and entries that look forgotten, each as a rule of the law with a test
// on the case ("may apply"), the change it would make to the case (fields and
// values), what the user must have or prove, and its saving: the burden
// (income tax, Solidaritätszuschlag and church tax under the chosen
// assessment) of the case as it is, less that of the case with the change,
// both computed in full on private copies. The case itself is never touched.
//
// This header is the finder's stable interface for the windows, the command
// line and the folder overview.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "case/caserecord.h"
#include "pages/veranlagungsart.h"

namespace quarnel {

enum class HinweisFamilie {
    Wahlrecht,     // an election the law gives (Übernehmen applies it)
    Freibetrag,    // an allowance or lump sum the case does not use
    Vergessen,     // an entry that looks forgotten
};

// One field the hint would set: element `element` of `feld` to `neu` (a
// boolean as 0/1, a choice or a date as its number); `alt` the value the
// case holds now.
struct HinweisAenderung {
    Feld feld{};
    int element = 1;
    double alt = 0;
    double neu = 0;
};

struct Sparhinweis {
    std::string kennung;    // stable key, e.g. "veranlagung.getrennt", "ausbildung.auswaerts.2"
    HinweisFamilie familie = HinweisFamilie::Freibetrag;
    std::string titel;      // UTF-8
    std::string paragraph;  // UTF-8, e.g. "§ 26a EStG"
    std::string eingabe;    // UTF-8: what to enter, and where
    std::string nachweis;   // UTF-8: what the user must have or prove
    std::vector<HinweisAenderung> aenderungen;
    // A question ("Haben Sie …?"): the change is an example amount, and so
    // is the saving.
    bool beispiel = false;
    // The field the user enters it in, as a catalogue place ("AuswaertsVom[2]").
    std::string feld;
    // The burdens of both computations and their difference.
    double lastVorher = 0;
    double lastNachher = 0;
    double ersparnis = 0;
};

// Savings below this are not shown.
inline constexpr double SparhinweisMindestersparnis = 1.0;

struct Sparhinweise {
    Veranlagungsart art = Veranlagungsart::Zusammen;  // the assessment computed
    bool ehegatten = false;  // a couple who may choose the assessment
    double last = 0;  // the case's burden as it is
    std::vector<Sparhinweis> liste;  // by saving, the largest first
    // The sum of the single savings (they need not add up when several are
    // taken together), with and without the example amounts.
    double summe = 0;
    double summeOhneBeispiele = 0;
};

// Every hint of the case that saves at least SparhinweisMindestersparnis.
// kurz: the quick variant (only the hints its entries allow). vorjahr: the
// previous year's case taken over in full (every transfer entry ticked),
// or nullptr: entries it had and 2001 lacks.
Sparhinweise SparhinweiseFinden(const CaseRecord& fall, bool kurz = false,
                                const CaseRecord* vorjahr = nullptr);

// The previous year's case of a previous-year file (.S00) taken over with
// every transfer entry ticked, for SparhinweiseFinden; nothing when the file
// cannot be read or is no previous-year file.
std::unique_ptr<CaseRecord> SparhinweisVorjahrLesen(const std::string& pfad);
// The previous-year file beside a case file: the same name with ".S00"
// ("" for a name without the ".S01" of a case file).
std::string SparhinweisVorjahrPfad(const std::string& fallPfad);

// The case's burden (income tax + Solidaritätszuschlag + church tax) under
// its chosen assessment, computed on a copy.
double SparhinweisLast(const CaseRecord& fall, bool kurz = false);

// Sets the hint's fields in the case (Übernehmen); undone by
// SparhinweisZuruecknehmen with the same hint.
void SparhinweisAnwenden(CaseRecord& fall, const Sparhinweis& h);
void SparhinweisZuruecknehmen(CaseRecord& fall, const Sparhinweis& h);

// "Wahlrecht", "Freibetrag", "Vergessen" (UTF-8; the CLI's and the JSON's key
// is the same in lower case).
const char* HinweisFamilieText(HinweisFamilie f);
const char* HinweisFamilieSchluessel(HinweisFamilie f);

}  // namespace quarnel
