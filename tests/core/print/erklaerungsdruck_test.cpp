// What the printed return declares beyond the single field: amounts wider
// than their boxes (printed whole and smaller, and named by the check), the
// page order of a job of several forms, a single return without anything of
// the spouse, the owner of each Anlage N, and a foreign tax declared the way
// the computation treats it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "calc/betrag.h"
#include "calc/deklaration.h"
#include "case/feldwerte.h"
#include "case/zeichensatz.h"
#include "print/bericht.h"
#include "print/formular.h"
#include "print/formularberechnung.h"
#include "print/formularwerte.h"
#include "results/pruefhilfe.h"
#include "results/pruefung_texte.h"
#include "testpfade.h"

using namespace quarnel;

namespace {

// Every character 2 mm wide at 11 points, in proportion to the size.
struct Masse : Textmass {
    // Width grows with both length and size: ten characters take 20 mm at 11 points and 10 mm at
    // 5.5, so the fitted sizes the tests expect depend only on character counts.
    double Breite(const Druckschrift& s, std::string_view t) const override {
        return 2.0 * static_cast<double>(t.size()) * s.punkte / 11;
    }
    // Fixed line height and ascent keep the layout independent of any real font.
    double Zeilenhoehe(const Druckschrift&) const override { return 5; }
    double Oberlaenge(const Druckschrift&) const override { return 4; }
};

// An amount line of field 1 with n places and d decimals; with 10 and 2 the box takes
// "9999999,99", the comma counting as one of the ten places, as the first case below shows.
// Callers change feld and index as needed.
Definitionszeile Betragszeile(int n, int d, char ausr = 'K') {
    Definitionszeile z;
    z.feld = 1;
    z.code = 'U';
    z.n = n;
    z.d = d;
    z.ausrichtung = ausr;
    return z;
}

// The field is looked up by name; a name that does not resolve, or a value FeldwertSetzen refuses
// by returning true, fails the test. As fatal assertions in a void helper they end only this call,
// not the calling test.
void Setze(CaseRecord& r, const char* feld, const char* wert) {
    const FeldSuche s = FeldAufloesen(feld);
    ASSERT_TRUE(s.adresse) << feld;
    ASSERT_FALSE(FeldwertSetzen(r, *s.adresse, wert)) << feld << "=" << wert;
}

// Asks the sheet's value routine for one field as printing does and returns the trimmed text. With
// no computation passed, the routines work out the foreign-tax treatment themselves, as the last
// test shows. n and d set the box, e.g. 2 and 0 for a count.
std::string Wert(int blatt, const CaseRecord& r, int feld, int instanz = 1, int index = 0,
                 const Formularberechnung* berechnung = nullptr, int n = 10, int d = 2) {
    Definitionszeile z = Betragszeile(n, d);
    z.feld = feld;
    z.index = index;
    Feldanfrage a;
    a.zeile = &z;
    a.instanz = instanz;
    a.berechnung = berechnung;
    return TextGetrimmt(WertroutineFuer(blatt)(r, a).text);
}

// QUARNEL_DATA_DIR comes from the build; the definition files are read from its form subdirectory.
std::string Formordner() { return std::string(QUARNEL_DATA_DIR) + "/form/"; }

// The environment keeps pointers to r and e, so both must outlive every use of it.
Formularumgebung Umgebung(const CaseRecord& r, const Einstellungen& e) {
    Formularumgebung u;
    u.fall = &r;
    u.einst = &e;
    u.formVerzeichnis = Formordner();
    return u;
}

// The job of the given sheets as the writer records it.
Bericht Gesetzt(const Formularumgebung& u, const std::vector<int>& blaetter, bool blanko) {
    // The writer refers to m and b and is finished once FormularblaetterSetzen returns, so b is
    // complete when returned.
    const Masse m;
    Bericht b;
    Berichtschreiber w(m, b);
    FormularblaetterSetzen(w, u, blaetter, blanko);
    return b;
}

}  // namespace

TEST(BreiteBetraege, GanzGedrucktKleinerGesetztNurBeschaedigteMitSternen) {
    struct Fall {
        double x;
        int n, d;
        char ausr;
        const char* text;
        bool breiter;
        double punkte;  // the size the sheet sets it in (11 points the form font)
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row: the amount, its box (places, decimals, alignment), the trimmed text FormularBetrag
    // gives, whether that text is wider than the box, and the size fitting picks from 11 points. A
    // too-wide amount is printed whole, never cut; NaN, infinity and 1e17 give the mask's stars,
    // which count as fitting and keep 11 points.
    const Fall faelle[] = {
        {9999999.99, 10, 2, 'K', "9999999,99", false, 11},
        {12500000.55, 10, 2, 'K', "12500000,55", true, 9.5},         // 7 of 8 digits' room
        {-1500000, 10, 2, 'K', "-1500000,00", true, 9.5},            // the minus takes a place
        {1e12, 10, 2, 'K', "1000000000000,00", true, 5.5},
        {1000, 3, 0, 'R', "1000", true, 8},                            // a count of three places
        {999, 3, 0, 'R', "999", false, 11},
        {1200000, 9, 2, 'K', "1200000,00", true, 9},
        {nan, 10, 2, 'K', "*******,**", false, 11},                     // damaged: the mask's stars
        {std::numeric_limits<double>::infinity(), 10, 2, 'K', "*******,**", false, 11},
        {1e17, 10, 2, 'K', "*******,**", false, 11},                    // beyond any amount: stars
    };
    const Masse m;
    Druckschrift s;
    s.punkte = 11;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const Definitionszeile z = Betragszeile(f.n, f.d, f.ausr);
        // The trimmed text is what both the width check and the fitting are given.
        const std::string t = TextGetrimmt(FormularBetrag(f.x, z));
        EXPECT_EQ(t, f.text);
        EXPECT_EQ(BreiterAlsKasten(z, t), f.breiter);
        EXPECT_DOUBLE_EQ(BetragsschriftEinpassen(m, s, z, t).punkte, f.punkte);
    }
    // Never below the smallest size.
    const Definitionszeile eng = Betragszeile(2, 0, 'R');
    // Twelve digits in a two-place box would need a size below the floor, so the fit stops at
    // BetragMinPunkte.
    EXPECT_DOUBLE_EQ(BetragsschriftEinpassen(m, s, eng, "123456789012").punkte, BetragMinPunkte);
}

TEST(BreiteBetraege, DasBlattSetztSieKleinerUndDieKontrolleNenntSie) {
    CaseRecord r = test::NeuerSatz();
    r.SetzeBool(Feld::Splitting, true);
    r.SetzeBool(Feld::Grundtabelle, false);
    // 12500000,55 needs eleven characters where the box takes ten.
    r.SetzeDbl(Feld::GewEr1, 12500000.55);  // Anlage GSE page 1, line 4
    r.SetzeDbl(Feld::GewSie1, 1500000);     // fits the box of 9,999,999.99
    r.SetzeBool(Feld::AnlGSEFlag, true);
    Einstellungen e;
    ErststartWerteSetzen(e);
    const Formularumgebung u = Umgebung(r, e);
    const Masse m;
    // Only sheet 51 and filled rather than blank, so its single page holds both amounts.
    const Bericht b = Gesetzt(u, {51}, false);
    ASSERT_EQ(b.Seitenzahl(), 1);
    // The font before each text: the wide amount smaller, the other in the form font.
    double punkte = 0, breit = 0, passt = 0;
    // Each Text gets the size of the latest Schrift element before it. The integer part is a text
    // of its own, which is why "12500000" and "1500000" find the two amounts.
    for (const Berichtselement& el : b.seiten[0].elemente) {
        if (el.art == Berichtselement::Art::Schrift) punkte = el.schrift.punkte;
        if (el.art == Berichtselement::Art::Text && el.text == "12500000") breit = punkte;
        if (el.art == Berichtselement::Art::Text && el.text == "1500000") passt = punkte;
    }
    EXPECT_DOUBLE_EQ(passt, FormularDruckschrift(e).punkte);
    // The wide amount is set smaller but not below the floor, with 0.01 of slack for rounding.
    EXPECT_GT(breit, BetragMinPunkte - 0.01);
    EXPECT_LT(breit, passt);

    // Across sheets 51 and 52 only the too-wide amount is listed, with its sheet, field and full
    // text; 1500000 fits and is absent.
    const std::vector<GekuerzterText> liste = BreiteBetraegeListe(u, {51, 52});
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].blatt, 51);
    EXPECT_EQ(liste[0].feld, 12);
    EXPECT_EQ(liste[0].text, "12500000,55");
    Befundtabelle t;
    // The check reports exactly one finding, BefundBreiterBetrag, and its extra text names the
    // place as "Anlage GSE, Seite 1".
    GekuerzteTexteMelden(u, m, t);
    EXPECT_EQ(t.AlleBefunde(), std::vector<int>{BefundBreiterBetrag});
    EXPECT_NE(std::string(t.Zusatz(11, 0)).find("Anlage GSE, Seite 1"), std::string::npos) << t.Zusatz(11, 0);
}

TEST(Druckfolge, FortsetzungsblattAmEndeUndJedeFormAufDerVorderseite) {
    CaseRecord mit = test::NeuerSatz();
    // A grade of disability of 50 for persons 1, 3 and 5 makes continuation sheet 15 necessary, as
    // asserted next.
    for (int person : {1, 3, 5}) mit.SetzeInt(Feld::GradBehinderung, 50, person);
    ASSERT_TRUE(Fortsetzungsblatt14Noetig(mit));
    const CaseRecord ohne = test::NeuerSatz();
    struct Fall {
        const char* name;
        const CaseRecord* fall;
        std::vector<int> blaetter;
        bool duplex;
        std::vector<int> folge;
    };
    // L marks a blank back page in the expected order.
    const int L = LeereRueckseite;
    // Sheet 15 goes after all others whenever the case needs it, and never without a case. In
    // duplex each form starts on a front: a form with an odd page count is followed by L unless it
    // is last, e.g. 11, 12, 14 then L, 41 then L, 81 and 82 none, and after {14} sheet 15 also
    // gets a front.
    const Fall faelle[] = {
        {"ohne Fortsetzung", &ohne, {11, 12, 13, 14, 21, 22}, false, {11, 12, 13, 14, 21, 22}},
        {"kein Fall", nullptr, {11, 12, 13, 14, 21, 22}, true, {11, 12, 13, 14, 21, 22}},
        {"Fortsetzung am Ende", &mit, {11, 12, 13, 14, 21, 22, 311, 321}, false,
         {11, 12, 13, 14, 21, 22, 311, 321, 15}},
        {"Fortsetzung am Ende, duplex", &mit, {11, 12, 13, 14, 21, 22}, true, {11, 12, 13, 14, 21, 22, 15}},
        {"einzelne Seiten, duplex", &mit, {11, 12, 14, 41, 81, 82}, true, {11, 12, 14, L, 41, L, 81, 82, 15}},
        {"einzelne Seiten, einseitig", &mit, {11, 12, 14, 41, 81, 82}, false, {11, 12, 14, 41, 81, 82, 15}},
        {"Fortsetzung auf die Vorderseite", &mit, {13, 14}, true, {13, 14, 15}},
        {"Fortsetzung nach ungerader Zahl", &mit, {14}, true, {14, L, 15}},
        {"zwei Anlagen N", &ohne, {311, 321, 312, 322, 41}, true, {311, 321, 312, 322, 41}},
        {"eine Seite je Form", &ohne, {311, 312, 711, 712}, true, {311, L, 312, L, 711, L, 712}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Druckfolge(f.fall, f.blaetter, f.duplex), f.folge) << f.name;

    // The job holds those pages, the blank backs empty.
    Einstellungen e;
    e.formDuplex = true;
    // Blank printing of the duplex case with single pages; the nine pages must follow that case's
    // order.
    const Bericht b = Gesetzt(Umgebung(mit, e), {11, 12, 14, 41, 81, 82}, true);
    ASSERT_EQ(b.Seitenzahl(), 9);
    // A page counts as empty when it holds no Text or Bild element; other kinds, such as font
    // changes, may remain.
    auto leer = [&](int seite) {
        for (const Berichtselement& el : b.seiten[static_cast<std::size_t>(seite)].elemente)
            if (el.art == Berichtselement::Art::Text || el.art == Berichtselement::Art::Bild) return false;
        return true;
    };
    // Pages 3 and 5 are the two blank backs; page 8 is sheet 15, which still has content in a
    // blank job.
    EXPECT_TRUE(leer(3));
    EXPECT_TRUE(leer(5));
    EXPECT_FALSE(leer(8));
}

TEST(Einzelerklaerung, KeinTextEinerZeileMitNurEhegattenbetraegen) {
    struct Fall {
        int blatt, feld;
        const char* textfeld;
        const char* ehegatte;  // the spouse's amount of the line
        const char* stpfl;     // the taxpayer's amount of the line
        const char* text;
    };
    const Fall faelle[] = {
        {52, 11, "FreibArt1", "FreibGewinnSie", "FreibGewinnEr", "Übersetzungen"},
        {52, 62, "AndSelbArt2", "AndSelbGewinnSie", "AndSelbGewinnEr", "Gutachten"},
        {51, 11, "ArtGew1", "GewSie1", "GewEr1", "Kiosk"},
        {51, 151, "Organschaft", "OrganschaftDMSie", "OrganschaftDMEr", "Holding"},
        {82, 50, "VWigu_Bez", "VWigu_VerkPreis2", "VWigu_VerkPreis1", "Aktien Telekom"},
        {82, 10, "VGrund_Bez", "VGrund_Eink2", "VGrund_Eink1", "Bauplatz"},
        {82, 110, "AnteileBez", "AnteileWert2", "AnteileWert1", "GmbH-Anteile"},
        {81, 80, "LeistEinAus", "LeistEinSie", "LeistEinEr", "Vermittlung"},
    };
    // A line with only the spouse's amount prints its text under joint assessment, loses it under
    // single assessment, and gets it back once the taxpayer's own amount is set. A fresh record
    // per line keeps earlier values out.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.textfeld);
        CaseRecord r = test::NeuerSatz();
        Setze(r, f.textfeld, f.text);
        Setze(r, f.ehegatte, "4377,77");
        // The routines give text in CP-1252, so the expected "Übersetzungen" is converted first.
        const std::string text = Utf8ZuCp1252(f.text);
        r.SetzeBool(Feld::Splitting, true);
        r.SetzeBool(Feld::Grundtabelle, false);
        EXPECT_EQ(Wert(f.blatt, r, f.feld), text) << "gemeinsam";
        r.SetzeBool(Feld::Splitting, false);
        r.SetzeBool(Feld::Grundtabelle, true);
        EXPECT_EQ(Wert(f.blatt, r, f.feld), "") << "einzeln";
        Setze(r, f.stpfl, "100");
        EXPECT_EQ(Wert(f.blatt, r, f.feld), text) << "einzeln mit eigenem Betrag";
    }
    // The dates of the sale go with its description.
    CaseRecord r = test::NeuerSatz();
    r.SetzeBool(Feld::Splitting, false);
    r.SetzeBool(Feld::Grundtabelle, true);
    Setze(r, "VWigu_KaufDat", "02.01.2001");
    Setze(r, "VWigu_VerkPreis2", "9000");
    // On a single return the dates field 51 stays empty when the sale has only the spouse's price,
    // as its description does.
    EXPECT_EQ(Wert(82, r, 51), "");
}

TEST(AnlageN, NenntWessenAnlageSieIst) {
    CaseRecord r = test::NeuerSatz();
    r.SetzeBool(Feld::Splitting, true);
    r.SetzeBool(Feld::Grundtabelle, false);
    struct Fall {
        int blatt, feld, instanz;
        const char* text;
    };
    const Fall faelle[] = {
        {31, 55, 1, "X"}, {31, 56, 1, ""}, {31, 55, 2, ""}, {31, 56, 2, "X"},
        {32, 195, 1, "X"}, {32, 196, 1, ""}, {32, 195, 2, ""}, {32, 196, 2, "X"},
    };
    // Under joint assessment instance 1 ticks the first box of each pair (31/55, 32/195) and
    // instance 2 the second (31/56, 32/196).
    for (const Fall& f : faelle)
        EXPECT_EQ(Wert(f.blatt, r, f.feld, f.instanz), f.text) << f.blatt << "/" << f.feld << "/" << f.instanz;
    // Splitting stays set; the basic table alone clears the spouse's box.
    r.SetzeBool(Feld::Grundtabelle, true);
    EXPECT_EQ(Wert(31, r, 56, 2), "");  // no spouse's annex under the basic table
}

TEST(AuslaendischeSteuer, KapUndAnlageAusWieDieBerechnung) {
    // As the computation decides, given: credited, deducted, none.
    CaseRecord r = test::NeuerSatz();
    // Kap amounts 300 and 50 for rows 95 and 115, and two Anlagen AUS ticked on the persons page.
    r.SetzeDbl(Feld::WKZ5Er, 300);
    r.SetzeDbl(Feld::WKZ5geseinh, 50);
    r.SetzeBool(Feld::AnlAUS, true);
    r.SetzeDbl(Feld::AnlAusZahl, 2);
    struct Fall {
        const char* name;
        Formularberechnung f;
        const char* kap95;
        const char* kap115;
        const char* aus;
        const char* zahl;
    };
    // Each computation is given as foreign tax, credited, deducted. Credited tax leaves the Kap
    // rows empty and shows the tick and count; deducted tax keeps the Kap amounts and drops AUS;
    // with neither, all the record's values print.
    const Fall faelle[] = {
        {"angerechnet", {300, true, false}, "", "", "X", "2"},
        {"abgezogen", {300, false, true}, "300,00", "50,00", "", ""},
        {"keine", {0, false, false}, "300,00", "50,00", "X", "2"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Wert(42, r, 95, 1, 0, &f.f), f.kap95);
        EXPECT_EQ(Wert(42, r, 115, 1, 0, &f.f), f.kap115);
        EXPECT_EQ(Wert(42, r, 94, 1, 0, &f.f), "");  // the other rows stay
        EXPECT_EQ(Wert(12, r, 12, 1, 0, &f.f), f.aus);
        // Two places without decimals, so the count prints "2", not "2,00".
        EXPECT_EQ(Wert(12, r, 13, 1, 0, &f.f, 2, 0), f.zahl);
    }
    // Credited without a tick of the persons page: one Anlage AUS.
    CaseRecord ohneHaken = test::NeuerSatz();
    const Formularberechnung an{300, true, false};
    // The record ticks no Anlage AUS, yet crediting ticks it and counts one.
    EXPECT_EQ(Wert(12, ohneHaken, 12, 1, 0, &an), "X");
    EXPECT_EQ(Wert(12, ohneHaken, 13, 1, 0, &an, 2, 0), "1");
}

TEST(AuslaendischeSteuer, DieBerechnungEntscheidetUndDieKontrolleNenntAnlageAus) {
    // Single return with interest of 60000 and a foreign line of 20000 carrying 3000 tax;
    // AuslStWahl "1" leads to crediting and "2" to deducting.
    CaseRecord r = test::NeuerSatz();
    r.SetzeBool(Feld::Splitting, false);
    r.SetzeBool(Feld::Grundtabelle, true);
    Setze(r, "I_ArtZinsen[1]", "1");
    Setze(r, "I_EinBetrag[1]", "60000");
    Setze(r, "A_ArtAusland[1]", "2");
    Setze(r, "A_EinBetrag[1]", "20000");
    Setze(r, "A_EinSteuern[1]", "3000");
    struct Fall {
        const char* wahl;
        bool angerechnet, abgezogen;
    };
    for (const Fall& f : {Fall{"1", true, false}, Fall{"2", false, true}}) {
        SCOPED_TRACE(f.wahl);
        Setze(r, "AuslStWahl", f.wahl);
        // As a form job leaves the record: the capital list summed up.
        auto e = std::make_unique<CalcInput>();
        // The filled declaration is thrown away; the call is made for what it leaves in r, which
        // FormularberechnungFuer reads next.
        DeklarationFuellen(r, *e, false);
        const Formularberechnung b = FormularberechnungFuer(r);
        // Both choices carry the 3000 of foreign tax; only the two flags differ.
        EXPECT_DOUBLE_EQ(b.auslSteuer, 3000);
        EXPECT_EQ(b.angerechnet, f.angerechnet);
        EXPECT_EQ(b.abgezogen, f.abgezogen);
        // The routines compute it themselves when the job gives none.
        EXPECT_EQ(Wert(42, r, 95), f.abgezogen ? "3000,00" : "");
        EXPECT_EQ(Wert(12, r, 12), f.angerechnet ? "X" : "");
        const std::vector<int> befunde = test::Befunde(r, {false, true, 0}, 61);
        // Finding 615 appears once when the tax is credited and never when it is deducted.
        EXPECT_EQ(std::count(befunde.begin(), befunde.end(), 615), f.angerechnet ? 1 : 0);
    }
    const CaseRecord ohne = test::NeuerSatz();
    // An empty record yields neither flag.
    const Formularberechnung keine = FormularberechnungFuer(ohne);
    EXPECT_FALSE(keine.angerechnet || keine.abgezogen);
}
