// The savings finder over worked cases (the hints each must and must not get)
// and over every whole case of the test tables: each saving is the burden of
// the case less that of the case with the hint's change, both computed anew,
// and the case stays byte for byte.
#include "results/sparhinweise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/fall.h"
#include "case/zeichensatz.h"
#include "results/fallhilfe.h"
#include "results/sparhinweise_bericht.h"
#include "shell/anzeige.h"
#include "shell/eingabeort.h"
#include "results/veranlagung.h"
#include "testpfade.h"

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

// A single employee: wages 50,000, no church.
constexpr const char* Ledig =
    "StpflGebDat = 12.05.1960\nErSie_FamilienstandLB = 0\nStpflReligionLB = 9\n"
    "BundeslandLb = 8\nBrutto[1] = 50000\nLStBrutto[1] = 9000\n";
// A married couple on the splitting table, both working.
constexpr const char* Paar =
    "Splitting = ja\nGrundtabelle = nein\nErSie_FamilienstandLB = 1\nFamStandSeit = 15.06.1990\n"
    "StpflGebDat = 12.05.1960\nEhegGebDat = 03.09.1962\nStpflReligionLB = 9\n"
    "EhegReligionLB = 9\nBundeslandLb = 8\n";
// A single parent's child of 1990, both parents alive, registered with him.
constexpr const char* EigenesKind =
    "GebAm[1] = 10.02.1990\nInlandVom[1] = 01.01.2001\nInlandBis[1] = 31.12.2001\n"
    "KindschaftZuEhemannLB[1] = 2\nGemeldetStpflCB[1] = ja\nErhKiGeld[1] = 3240\n"
    "KiZumHHGehoer[1] = ja\n";
// A child of the couple, born 1981, with Kindergeld.
constexpr const char* Kind1981 =
    "Vorname[1] = Anna\nGebAm[1] = 10.03.1981\nInlandVom[1] = 01.01.2001\n"
    "InlandBis[1] = 31.12.2001\nKindschaftZuEhemannLB[1] = 2\nKindschaftZuEhefrauLB[1] = 2\n"
    "GemeldetStpflCB[1] = ja\nErhKiGeld[1] = 3240\n";
constexpr const char* Ausbildung2001 =
    "BesHeit_1[1] = ja\nBesonderheitVom[1] = 01.01.2001\nBesonderheitBis[1] = 31.12.2001\n"
    "AusbildVom[1] = 01.01.2001\nAusbildBis[1] = 31.12.2001\n";

// One worked case: its parts are joined in order and read by Satz, so a later part can change a
// field an earlier base set. Every identifier in muss must be found and none in nicht, each by
// exact match through Hat.
struct Beispielfall {
    const char* name;
    std::vector<std::string> teile;  // [fall] lines, joined
    std::vector<const char*> muss;   // hints it must get
    std::vector<const char*> nicht;  // hints it must not get
    // True reads the lines as a [kurzfall] section, and the finder and the recomputation then run
    // in that mode too.
    bool kurz = false;
    // Left null, the finder gets a null previous-year case. When set, these lines are read as a
    // separate full case, never as a short one.
    const char* vorjahr = nullptr;   // [fall] lines of the previous year's case
};

// The lines of a case; a later line of a field replaces an earlier one (the
// parts above are bases that a case changes).
std::unique_ptr<CaseRecord> Satz(const std::string& zeilen, bool kurz) {
    // Each field keeps the place where it first appears, but holds the last line given for it. For
    // example, Ledig followed by "StpflGebDat = 12.05.1935\n" yields a single StpflGebDat line
    // with 1935, still in the first position.
    std::vector<std::pair<std::string, std::string>> felder;
    std::istringstream in(zeilen);
    for (std::string z; std::getline(in, z);) {
        const auto gleich = z.find(" = ");
        // Lines without " = " are dropped, so a stray or blank line never becomes a field.
        if (gleich == std::string::npos) continue;
        const std::string name = z.substr(0, gleich);
        // The whole line is stored, not only the value, so the text rebuilt below repeats each
        // kept line exactly as written.
        auto it = std::find_if(felder.begin(), felder.end(),
                               [&](const auto& f) { return f.first == name; });
        if (it == felder.end())
            felder.emplace_back(name, z);
        else
            it->second = z;
    }
    // The header alone decides whether FallLesen treats the fields as a short case or a full case.
    std::string text = kurz ? "[kurzfall]\n" : "[fall]\n";
    for (const auto& f : felder) text += f.second + "\n";
    Fall f;
    FallFehler fehler;
    // EXPECT rather than ASSERT: a parse error is reported, but the test goes on. If no record was
    // read, an empty CaseRecord is returned, so the later checks still run.
    EXPECT_TRUE(FallLesen(text, f, fehler)) << fehler.zeile << ": " << fehler.text;
    // The caller gets its own copy of the parsed record, held apart from the local Fall.
    return std::make_unique<CaseRecord>(f.satz ? *f.satz : CaseRecord{});
}

// Matches the whole identifier only, so "vorjahr.FortbildDM[1]" does not count as
// "vorjahr.FortbildDM[2]".
bool Hat(const Sparhinweise& s, const std::string& kennung) {
    return std::any_of(s.liste.begin(), s.liste.end(),
                       [&](const Sparhinweis& h) { return h.kennung == kennung; });
}

// Every hint: the saving is the burden as it is less the burden with the
// change, each computed anew on its own copy; at least 1 DM; largest first.
void SparhinweiseNachrechnen(const CaseRecord& fall, bool kurz, const Sparhinweise& s) {
    // The burden of the unchanged case, computed here afresh. The finder's own figure must agree
    // with it to within half a cent.
    const double vorher = SparhinweisLast(fall, kurz);
    EXPECT_NEAR(s.last, vorher, 0.005);
    double summe = 0;
    for (std::size_t i = 0; i < s.liste.size(); ++i) {
        const Sparhinweis& h = s.liste[i];
        SCOPED_TRACE(h.kennung);
        // A fresh copy for each hint, so every saving is measured against the unchanged case alone
        // and never builds on an earlier hint's change.
        auto geaendert = std::make_unique<CaseRecord>(fall);
        SparhinweisAnwenden(*geaendert, h);
        const double nachher = SparhinweisLast(*geaendert, kurz);
        // The saving is the burden before less the burden after. For example, 10,000 before and
        // 9,400 after the change gives 600.
        EXPECT_NEAR(h.ersparnis, vorher - nachher, 0.005);
        EXPECT_NEAR(h.lastNachher, nachher, 0.005);
        // No listed hint may save less than the minimum, apart from the half-cent rounding
        // allowance.
        EXPECT_GE(h.ersparnis, SparhinweisMindestersparnis - 0.005);
        // Each saving may not exceed the one before it plus 0.001, so the list runs from largest
        // to smallest, and equal savings are allowed.
        if (i > 0) {
            EXPECT_LE(h.ersparnis, s.liste[i - 1].ersparnis + 0.001);
        }
        EXPECT_FALSE(h.aenderungen.empty());
        // Every hint has to name a field for which an input place exists.
        EXPECT_TRUE(EingabeortFuer(h.feld).has_value()) << h.feld;
        EXPECT_FALSE(h.paragraph.empty());
        EXPECT_FALSE(h.nachweis.empty());
        // After the change is taken back, every byte of the record must match the original, not
        // just the field the hint changed.
        SparhinweisZuruecknehmen(*geaendert, h);
        EXPECT_EQ(std::memcmp(geaendert->Daten(), fall.Daten(), CaseRecord::Groesse), 0);
        summe += h.ersparnis;
    }
    // The stored total must be the plain sum of the single savings, each measured on its own, not
    // a recomputation with all the changes at once.
    EXPECT_NEAR(s.summe, summe, 0.005);
}

// Joins the parts in the order given, just as the table test does with teile.
std::string Zusammen(std::initializer_list<const char*> teile) {
    std::string s;
    for (const char* t : teile) s += t;
    return s;
}

}  // namespace

TEST(Sparhinweise, Durchgerechnete_Faelle) {
    // Most cases come in pairs around a threshold. For example, work costs of 1950 and 2000 must
    // get "werbungskosten.beleg.1", while 1800 and 2600 must not.
    const std::vector<Beispielfall> faelle = {
        {"WK knapp unter dem Pauschbetrag", {Ledig, "Kosten4[1] = 1950\n"},
         {"werbungskosten.beleg.1"}, {"werbungskosten.beleg.2"}},
        {"WK genau am Pauschbetrag", {Ledig, "Kosten4[1] = 2000\n"}, {"werbungskosten.beleg.1"}, {}},
        {"WK weit unter dem Pauschbetrag", {Ledig, "Kosten4[1] = 1800\n"}, {},
         {"werbungskosten.beleg.1"}},
        {"WK über dem Pauschbetrag", {Ledig, "Kosten4[1] = 2600\n"}, {},
         {"werbungskosten.beleg.1"}},
        {"Schnellberechnung: WK knapp unter dem Pauschbetrag",
         {"Kurz_FamilienstandLB = 0\nBundeslandLB = 8\nGebDatStpfl = 12.05.1960\n"
          "BruttoEr = 50000\nBruttoWkEr = 1990\n"},
         {"werbungskosten.beleg.1"}, {"veranlagung.getrennt"}, true},
        {"Getrennte Veranlagung spart (Arbeitslosengeld der Ehefrau)",
         {Paar, "Brutto[1] = 42000\nBrutto[3] = 42000\nAndLoErs1[3] = 60000\n"},
         {"veranlagung.getrennt"}, {"veranlagung.zusammen", "veranlagung.besondere"}},
        {"Getrennte Veranlagung spart: Verdienerin und arbeitsloser Ehemann",
         {Paar, "Brutto[1] = 30000\nAndLoErs1[1] = 40000\nBrutto[3] = 35000\n"},
         {"veranlagung.getrennt"}, {}},
        {"Zusammenveranlagung spart, gewählt ist getrennt",
         {Paar, "Brutto[1] = 80000\nVeranlagungsart = 1\n"}, {"veranlagung.zusammen"},
         {"veranlagung.getrennt"}},
        {"Zusammenveranlagung ist schon die günstigste", {Paar, "Brutto[1] = 80000\n"}, {},
         {"veranlagung.getrennt", "veranlagung.besondere", "veranlagung.zusammen"}},
        {"Heirat 2001: besondere Veranlagung spart",
         {"Splitting = ja\nGrundtabelle = nein\nErSie_FamilienstandLB = 1\n"
          "FamStandSeit = 15.06.2001\nVerwitwetVorjahrEr = ja\nStpflGebDat = 12.05.1960\n"
          "EhegGebDat = 03.09.1966\nStpflReligionLB = 9\nEhegReligionLB = 9\nBundeslandLb = 8\n"
          "Brutto[1] = 80000\nBrutto[3] = 30000\nGebAm[1] = 10.02.1995\n"
          "InlandVom[1] = 01.01.2001\nInlandBis[1] = 31.12.2001\nKindschaftZuEhemannLB[1] = 1\n"
          "KindschaftZuEhefrauLB[1] = 2\nGemeldetStpflCB[1] = ja\nErhKiGeld[1] = 3240\n"},
         {"veranlagung.besondere"}, {"veranlagung.zusammen"}},
        {"Getrennt veranlagt: Krankheitskosten ganz beim Verdiener",
         {Paar, "Brutto[1] = 90000\nBrutto[3] = 20000\nAndLoErs1[3] = 30000\n"
                "Veranlagungsart = 1\nAufwand1 = 12000\n"},
         {"getrennt.belastungen"}, {}},
        {"Getrennt veranlagt: Krankheitskosten schon ganz beim Verdiener",
         {Paar, "Brutto[1] = 90000\nBrutto[3] = 20000\nAndLoErs1[3] = 30000\n"
                "Veranlagungsart = 1\nAufwand1 = 12000\nGetVerAnteilAuGeBel = 100\n"},
         {}, {"getrennt.belastungen"}},
        {"Fahrten mit Behinderung 80: tatsächliche Kosten",
         {Ledig, "GradBehinderung[1] = 80\nLfdOrt1CB[1] = 1\nLfdTage1[1] = 220\n"
                 "LfdPkw1[1] = 25\n"},
         {"fahrten.behinderung.1"}, {}},
        {"Fahrten mit Behinderung 50 ohne G: Pauschale",
         {Ledig, "GradBehinderung[1] = 50\nLfdOrt1CB[1] = 1\nLfdTage1[1] = 220\n"
                 "LfdPkw1[1] = 25\n"},
         {}, {"fahrten.behinderung.1"}},
        {"Fahrten mit Behinderung 50 und G: tatsächliche Kosten",
         {Ledig, "GradBehinderung[1] = 50\nGehbehindertCB[1] = ja\nLfdOrt1CB[1] = 1\n"
                 "LfdTage1[1] = 220\nLfdPkw1[1] = 25\n"},
         {"fahrten.behinderung.1"}, {}},
        {"Kirchensteuer-Vorauszahlungen nicht als Sonderausgabe",
         {Ledig, "StpflReligionLB = 0\nStpflReligionVon = 01.01.2001\n"
                 "StpflReligionBis = 31.12.2001\nKistVzEr = 800\n"},
         {"kirchensteuer.vorauszahlungen"}, {}},
        {"Kirchensteuer-Vorauszahlungen schon erklärt",
         {Ledig, "StpflReligionLB = 0\nStpflReligionVon = 01.01.2001\n"
                 "StpflReligionBis = 31.12.2001\nKistVzEr = 800\nKiWeitere = 800\n"},
         {}, {"kirchensteuer.vorauszahlungen"}},
        {"Kind von 20 Jahren ohne Angabe", {Paar, "Brutto[1] = 70000\n", Kind1981},
         {"kind.status.1"}, {"ausbildung.auswaerts.1"}},
        {"Kind von 20 Jahren in Ausbildung, zu Hause",
         {Paar, "Brutto[1] = 70000\n", Kind1981, Ausbildung2001},
         {"ausbildung.auswaerts.1"}, {"kind.status.1"}},
        {"Kind von 20 Jahren in Ausbildung, auswärts",
         {Paar, "Brutto[1] = 70000\n", Kind1981, Ausbildung2001,
          "AuswaertsVom[1] = 01.01.2001\nAuswaertsBis[1] = 31.12.2001\n"},
         {}, {"ausbildung.auswaerts.1", "kind.status.1"}},
        {"Kind von 11 Jahren: keine Frage nach dem Status",
         {Paar, "Brutto[1] = 70000\n", "GebAm[1] = 10.03.1990\nInlandVom[1] = 01.01.2001\n"
          "InlandBis[1] = 31.12.2001\nKindschaftZuEhemannLB[1] = 2\nKindschaftZuEhefrauLB[1] = 2\n"
          "GemeldetStpflCB[1] = ja\nErhKiGeld[1] = 3240\n"},
         {}, {"kind.status.1", "ausbildung.auswaerts.1"}},
        {"Haushaltshilfe mit 66 Jahren", {Ledig, "StpflGebDat = 12.05.1935\n"},
         {"haushaltshilfe.alter"}, {}},
        {"Haushaltshilfe mit 41 Jahren", {Ledig}, {}, {"haushaltshilfe.alter"}},
        {"Haushaltshilfe schon erklärt",
         {Ledig, "StpflGebDat = 12.05.1935\nBeschVom = 01.01.2001\nBeschBis = 31.12.2001\n"
                 "AufwandDm = 3000\nAbAlterCB = ja\n"},
         {}, {"haushaltshilfe.alter"}},
        {"Hilfloses Kind: Pflege-Pauschbetrag",
         {Paar, "Brutto[1] = 70000\n", Kind1981, "BesHeit_6[1] = ja\n"
                                                 "GradBehinderung[3] = 100\nHilfLosCB[3] = ja\n"},
         {"pflege.pauschbetrag"}, {"kind.status.1"}},
        {"Pflege schon erklärt",
         {Paar, "Brutto[1] = 70000\n", Kind1981, "BesHeit_6[1] = ja\n"
          "GradBehinderung[3] = 100\nHilfLosCB[3] = ja\nZahlKraefte = 1\nNachweisBeigef = ja\n"},
         {}, {"pflege.pauschbetrag"}},
        {"Alleinerziehend: Kinderfreibetrag und Behinderten-Pauschbetrag des Kindes",
         {Ledig, "Brutto[1] = 90000\n", EigenesKind, "GradBehinderung[3] = 80\n"},
         {"kinderfreibetrag.uebertragung.1", "behinderung.kind.anteil.1"}, {}},
        {"Alleinerziehend, Übertragung schon beantragt",
         {Ledig, "Brutto[1] = 90000\n", EigenesKind, "BeantrageKiFbWg75CB[1] = ja\n"},
         {}, {"kinderfreibetrag.uebertragung.1"}},
        {"Alleinerziehend: Ausbildungsfreibetrag ganz",
         {Ledig, "Brutto[1] = 90000\n",
          "GebAm[1] = 10.03.1981\nInlandVom[1] = 01.01.2001\nInlandBis[1] = 31.12.2001\n"
          "KindschaftZuEhemannLB[1] = 2\nGemeldetStpflCB[1] = ja\nErhKiGeld[1] = 3240\n",
          Ausbildung2001},
         {"ausbildungsfreibetrag.anteil.1", "ausbildung.auswaerts.1"}, {"kind.status.1"}},
        {"Veräußerung mit 61: halber Steuersatz",
         {Ledig, "StpflGebDat = 12.05.1940\nGSE1_VG55LjEr = 200000\n"},
         {"halber_steuersatz.1.1"}, {"fuenftelregelung.1.1"}},
        {"Veräußerung mit 41: kein halber Steuersatz",
         {Ledig, "GSE1_VG55LjEr = 200000\n"}, {}, {"halber_steuersatz.1.1"}},
        {"Ausländische Steuer abgezogen statt angerechnet",
         {Ledig, "Brutto[1] = 60000\nA_StpflCB[1] = 1\nA_ArtAusland[1] = 2\n"
                 "A_EinBetrag[1] = 10000\nA_EinSteuern[1] = 1500\nAuslStWahl = 2\n"},
         {"auslaendische_steuer.anrechnung"}, {"auslaendische_steuer.abzug"}},
        {"Ausländische Steuer: günstigere Methode gewählt",
         {Ledig, "Brutto[1] = 60000\nA_StpflCB[1] = 1\nA_ArtAusland[1] = 2\n"
                 "A_EinBetrag[1] = 10000\nA_EinSteuern[1] = 1500\nAuslStWahl = 0\n"},
         {}, {"auslaendische_steuer.anrechnung", "auslaendische_steuer.abzug"}},
        {"Selbständig ohne Vorsorge: weitere Beiträge",
         {"StpflGebDat = 12.05.1960\nErSie_FamilienstandLB = 0\nStpflReligionLB = 9\n"
          "BundeslandLb = 8\nFreibGewinnEr = 60000\n"},
         {"vorsorge.beitraege"}, {"werbungskosten.beleg.1"}},
        {"Vorjahr: Behinderung und Fortbildung fehlen", {Ledig},
         {"vorjahr.GradBehinderung[1]", "vorjahr.FortbildDM[1]"}, {"vorjahr.FortbildDM[2]"},
         false, "GradBehinderung[1] = 50\nFortbildDM[1] = 2500\n"},
        {"Vorjahr: Fortbildung auch 2001 erklärt", {Ledig, "FortbildDM[1] = 900\n"}, {},
         {"vorjahr.FortbildDM[1]"}, false, "FortbildDM[1] = 1500\n"},
        {"Ohne Einkünfte: kein Hinweis", {"StpflGebDat = 12.05.1960\nErSie_FamilienstandLB = 0\n"},
         {}, {"vorsorge.beitraege", "werbungskosten.beleg.1"}},
    };
    // Collects the family of each hint found across all the cases, that is its identifier up to
    // the first dot. An identifier without a dot counts whole, because find returns npos.
    std::set<std::string> gesehen;
    for (const Beispielfall& b : faelle) {
        SCOPED_TRACE(b.name);
        std::string zeilen;
        for (const std::string& t : b.teile) zeilen += t;
        const auto fall = Satz(zeilen, b.kurz);
        const auto vorjahr = b.vorjahr ? Satz(b.vorjahr, false) : nullptr;
        // A copy taken before the search; the memcmp after it checks that the finder left the case
        // exactly as it was.
        auto vorher = std::make_unique<CaseRecord>(*fall);
        const Sparhinweise s = SparhinweiseFinden(*fall, b.kurz, vorjahr.get());
        EXPECT_EQ(std::memcmp(vorher->Daten(), fall->Daten(), CaseRecord::Groesse), 0);
        for (const char* k : b.muss) EXPECT_TRUE(Hat(s, k)) << "fehlt: " << k;
        for (const char* k : b.nicht) EXPECT_FALSE(Hat(s, k)) << "zu viel: " << k;
        SparhinweiseNachrechnen(*fall, b.kurz, s);
        // For example, "werbungskosten.beleg.1" is recorded as "werbungskosten".
        for (const Sparhinweis& h : s.liste) gesehen.insert(h.kennung.substr(0, h.kennung.find('.')));
    }
    // every family of the catalogue met at least once
    for (const char* f : {"veranlagung", "getrennt", "auslaendische_steuer", "halber_steuersatz",
                          "kinderfreibetrag", "ausbildungsfreibetrag", "behinderung",
                          "werbungskosten", "fahrten", "vorsorge", "pflege", "ausbildung", "haushaltshilfe",
                          "kirchensteuer", "kind", "vorjahr"})
        EXPECT_TRUE(gesehen.count(f)) << f;
}

// Übernehmen and its undo touch only the hint's fields.
TEST(Sparhinweise, Uebernehmen_und_Zuruecknehmen) {
    // The same couple as the table case in which separate assessment saves, so its largest hint is
    // expected to be "veranlagung.getrennt".
    const auto fall = Satz(Zusammen({Paar, "Brutto[1] = 42000\nBrutto[3] = 42000\n"
                                           "AndLoErs1[3] = 60000\n"}),
                           false);
    const Sparhinweise s = SparhinweiseFinden(*fall);
    ASSERT_FALSE(s.liste.empty());
    // The front of the list holds the largest saving, because the list is sorted from largest to
    // smallest.
    const Sparhinweis& h = s.liste.front();
    EXPECT_EQ(h.kennung, "veranlagung.getrennt");
    EXPECT_EQ(h.familie, HinweisFamilie::Wahlrecht);
    auto kopie = std::make_unique<CaseRecord>(*fall);
    SparhinweisAnwenden(*kopie, h);
    // Taking over the hint stores 1 in the choice field, the value that veranlagung_test reads
    // back as separate assessment.
    EXPECT_EQ(kopie->Int(Feld::Veranlagungsart), 1);
    EXPECT_NEAR(SparhinweisLast(*kopie), h.lastNachher, 0.005);
    // after taking it over, the assessment hint is gone
    EXPECT_FALSE(Hat(SparhinweiseFinden(*kopie), "veranlagung.getrennt"));
    SparhinweisZuruecknehmen(*kopie, h);
    EXPECT_EQ(std::memcmp(kopie->Daten(), fall->Daten(), CaseRecord::Groesse), 0);
}

// The previous year's file sits in the same directory under the same stem. Its extension ends in
// "00" in place of "01", and the letter case is kept.
TEST(Sparhinweise, Vorjahresdatei_neben_der_Falldatei) {
    EXPECT_EQ(SparhinweisVorjahrPfad("/a/Meier.S01"), "/a/Meier.S00");
    EXPECT_EQ(SparhinweisVorjahrPfad("/a/meier.s01"), "/a/meier.s00");
    // A name that does not fit the pattern yields an empty path, and reading a file that does not
    // exist yields null.
    EXPECT_EQ(SparhinweisVorjahrPfad("/a/meier.txt"), "");
    EXPECT_EQ(SparhinweisVorjahrLesen("/nicht/da.S00"), nullptr);
}

// Over every whole case of the test tables and the sample case: each saving
// equals the recomputation, and the case stays byte for byte.
TEST(Sparhinweise, Jede_Ersparnis_stimmt_in_allen_Faellen) {
    // Counting the cases makes sure the sweep cannot pass on an empty or missing directory: at
    // least 30 must have been checked.
    int faelle = 0;
    for (const auto& eintrag : fs::recursive_directory_iterator(QUARNEL_TEST_CASES_DIR)) {
        if (eintrag.path().extension() != ".fall") continue;
        const auto fall = test::FallDateiLesen(eintrag.path());
        // Files that cannot be read, or that have no record, are skipped without a failure.
        if (!fall || !fall->satz) continue;
        SCOPED_TRACE(eintrag.path().filename().string());
        auto vorher = std::make_unique<CaseRecord>(*fall->satz);
        const Sparhinweise s = SparhinweiseFinden(*fall->satz, fall->kurz);
        // The finder must leave the stored case byte for byte as it was, as in the worked cases.
        EXPECT_EQ(std::memcmp(vorher->Daten(), fall->satz->Daten(), CaseRecord::Groesse), 0);
        SparhinweiseNachrechnen(*fall->satz, fall->kurz, s);
        ++faelle;
    }
    EXPECT_GE(faelle, 30);
}

// The check report of every page names the three largest hints before its
// end row; the report of the current page names none.
TEST(Sparhinweise, Pruefbericht_nennt_die_drei_groessten) {
    // Several triggers are put into one case: the couple's separate-assessment saving, an older
    // taxpayer, work costs of 1950 and a church tax prepayment. That is why at least four hints
    // are required.
    const auto fall = Satz(Zusammen({Paar, "StpflGebDat = 12.05.1935\nBrutto[1] = 42000\n"
                                           "Brutto[3] = 42000\nAndLoErs1[3] = 60000\n"
                                           "Kosten4[1] = 1950\nKistVzEr = 600\n"}),
                           false);
    const Sparhinweise s = SparhinweiseFinden(*fall);
    ASSERT_GE(s.liste.size(), 4u);
    Pruefbericht b;
    // A bare report with its end row in the middle. After the insertion the report must have four
    // lines, with the new line at index 1 and the end row pushed down to index 2.
    b.zeilen = {"<html>", "<TR><TD colspan=2><b>ENDE</b></TD></TR>", "</TABLE></body></html>"};
    Pruefauftrag a;
    SparhinweiseInBericht(*fall, a, b);
    ASSERT_EQ(b.zeilen.size(), 4u);
    // The report lines are CP-1252, so the line is converted to UTF-8 before the hint titles are
    // looked for in it.
    const std::string zeile = Cp1252ZuUtf8(b.zeilen[1]);
    EXPECT_NE(b.zeilen[2].find("ENDE"), std::string::npos);
    // The three largest titles must appear and the fourth must not. The amount of the largest
    // saving must appear in the form BetragDM gives it.
    for (int i = 0; i < 3; ++i) EXPECT_NE(zeile.find(s.liste[std::size_t(i)].titel), std::string::npos);
    EXPECT_EQ(zeile.find(s.liste[3].titel), std::string::npos);
    EXPECT_NE(zeile.find(BetragDM(s.liste[0].ersparnis)), std::string::npos);
    // With only the current page asked for, nothing is added, so the empty report stays empty.
    a.nurAktuell = true;
    Pruefbericht nur;
    SparhinweiseInBericht(*fall, a, nur);
    EXPECT_TRUE(nur.zeilen.empty());
}
