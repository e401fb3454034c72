// Amounts typed in euro: the conversion to DM at the fixed rate, its way
// back, and the euro mark read by every writer of amounts (page text,
// quarnel-cli setze and import, the what-if changes).
#include <gtest/gtest.h>

#include "testpfade.h"

#include <cmath>
#include <fstream>
#include <memory>

#include "calc/betrag.h"
#include "calc/euro.h"
#include "case/caserecord.h"
#include "case/feldkatalog.h"
#include "case/betragseingabe.h"
#include "case/feldwerte.h"

#include "testhilfe.h"

using namespace quarnel;
using quarnel::test::Ausfuehren;
using quarnel::test::TempVerzeichnis;
using quarnel::test::Zitiert;

// Every cent up to 100,000 euro comes back as itself when its DM value is
// shown in euro, and its DM value is the nearer Pfennig of cents × 1.95583.
TEST(Euro, Jeder_Cent_bis_100000_Euro_kommt_unveraendert_zurueck) {
    long long falsch = 0, ersterFalscher = -1;
    for (long long cent = 0; cent <= 10'000'000; ++cent) {
        const double dm = EuroCentInDM(cent);
        const double zurueck = DMinEuro(dm);
        if (zurueck != static_cast<double>(cent) / 100 || DMinEuro(-dm) != -zurueck) {
            if (falsch++ == 0) ersterFalscher = cent;
        }
        // The Pfennig is the nearer one, an exact half rounded up:
        // DM - cent × rate lies in (-1/2, +1/2] Pfennig.
        const long long rest = EuroCentInPfennig(cent) * 100000 - cent * 195583;
        if (rest <= -50000 || rest > 50000) {
            if (falsch++ == 0) ersterFalscher = cent;
        }
    }
    EXPECT_EQ(falsch, 0) << "erster falscher Cent: " << ersterFalscher;
}

TEST(Euro, Umrechnung_rundet_halbe_Pfennige_weg_von_null) {
    struct {
        long long cent, pfennig;
    } faelle[] = {
        {0, 0},           {1, 2},         {51129, 100000}, {100, 196},
        {10000000, 19558300}, {-51129, -100000},
        // 50,00 € = 97,7915 DM; 2,50 € = 4,889575 DM
        {5000, 9779},     {250, 489},
        {50, 98},  // 0,50 € = 0,977915 DM
        // the only exact halves: 500 €, 1.500 €, ... = 977,915 DM, 2.933,745 DM
        {50000, 97792}, {150000, 293375}, {-50000, -97792},
    };
    for (const auto& f : faelle) EXPECT_EQ(EuroCentInPfennig(f.cent), f.pfennig) << f.cent;
}

TEST(Euro, Betragstexte_mit_und_ohne_Euro) {
    struct {
        const char* text;
        bool gueltig;
        double dm;
        long long euroCent;  // -1: no euro amount
    } faelle[] = {
        {"511,29 €", true, 1000.00, 51129},
        {"511,29 EUR", true, 1000.00, 51129},
        {"511,29EUR", true, 1000.00, 51129},
        {"511,29 eur", true, 1000.00, 51129},
        {"511,29 Euro", true, 1000.00, 51129},
        {"€ 511,29", true, 1000.00, 51129},
        {"EUR 1.000,00", true, 1955.83, 100000},
        {"  1.234,56 €  ", true, 2414.59, 123456},
        {"-511,29 €", true, -1000.00, -51129},
        {"1234.5 EUR", true, 2414.47, 123450},
        {"0,01 €", true, 0.02, 1},
        {"511,29 \x80", true, 1000.00, 51129},  // "€" in Windows-1252
        {"511,29", true, 511.29, -1},        // a plain number stays DM
        {"1.234,567", true, 1234.567, -1},
        {"511,295 €", false, 0, -1},         // no part of a cent
        {"€", false, 0, -1},
        {"EUR", false, 0, -1},
        {"511,29 € €", false, 0, -1},
        {"511,29 DM €", false, 0, -1},
        {"abc €", false, 0, -1},
        {"1e3 €", false, 0, -1},
        {"99999999999 €", false, 0, -1},     // beyond ten thousand million euro
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const auto e = BetragseingabeLesen(f.text);
        ASSERT_EQ(e.has_value(), f.gueltig);
        EXPECT_EQ(BetragAusText(f.text).has_value(), f.gueltig);
        if (!e) continue;
        EXPECT_DOUBLE_EQ(e->dm, f.dm);
        EXPECT_EQ(e->euroCent.value_or(-1), f.euroCent);
        if (e->euroCent) {
            EXPECT_DOUBLE_EQ(DMinEuro(e->dm), static_cast<double>(f.euroCent) / 100);
        }
    }
    EXPECT_EQ(EuroHinweis(51129), "511,29 EUR eingegeben, umgerechnet 1.000,00 DM (Kurs 1,95583)");
    EXPECT_EQ(EuroHinweis(-5), "-0,05 EUR eingegeben, umgerechnet -0,10 DM (Kurs 1,95583)");
}

namespace {

std::string ErstesBetragsfeld() {
    for (const FeldDef& d : Feldkatalog())
        if (d.typ == FeldTyp::Double && d.art == FeldArt::Eingabe && d.anzahl == 1 &&
            !d.HatBereich())  // a negative amount must be allowed here
            return d.id;
    return {};
}

}  // namespace

// The same texts through the field writer, the JSON import and quarnel-cli:
// the case holds DM, a plain number stays DM.
TEST(Euro, Setzen_Import_und_Cli_speichern_DM) {
    const std::string feld = ErstesBetragsfeld();
    const Feldadresse a = *FeldAufloesen(feld).adresse;
    struct {
        const char* text;
        double dm;
    } faelle[] = {
        {"511,29 €", 1000.00}, {"511,29 EUR", 1000.00}, {"100.000,00 EUR", 195583.00},
        {"2,50 €", 4.89},      {"511,29", 511.29},      {"-0,01 Euro", -0.02},
    };
    TempVerzeichnis t;
    ASSERT_EQ(Ausfuehren(std::string(QUARNEL_CLI_PATH) + " neu " + Zitiert(t / "a.S01")).code, 0);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        auto r = std::make_unique<CaseRecord>();
        NeuerFallDatensatz(*r);
        ASSERT_FALSE(FeldwertSetzen(*r, a, f.text));
        EXPECT_DOUBLE_EQ(r->Dbl(a.feld), f.dm);

        auto i = std::make_unique<CaseRecord>();
        NeuerFallDatensatz(*i);
        ASSERT_FALSE(FallImportieren("{\"" + feld + "\": \"" + f.text + "\"}", *i));
        EXPECT_DOUBLE_EQ(i->Dbl(a.feld), f.dm);

        const std::string cli = std::string(QUARNEL_CLI_PATH) + " ";
        const auto s = Ausfuehren(cli + "setze " + Zitiert(t / "a.S01") + " " +
                                  Zitiert(feld + "=" + f.text) + " 2>&1");
        ASSERT_EQ(s.code, 0) << s.aus;
        EXPECT_EQ(s.aus.find("EUR eingegeben") != std::string::npos,
                  BetragseingabeLesen(f.text)->euroCent.has_value())
            << s.aus;
        const auto z = Ausfuehren(cli + "zeige " + Zitiert(t / "a.S01") + " " + feld);
        std::string wert = z.aus.substr(z.aus.find('=') + 1);
        while (!wert.empty() && (wert.back() == '\n' || wert.back() == '\r')) wert.pop_back();
        ASSERT_TRUE(BetragAusText(wert)) << z.aus;
        EXPECT_DOUBLE_EQ(*BetragAusText(wert), f.dm) << z.aus;
    }
    auto r = std::make_unique<CaseRecord>();
    NeuerFallDatensatz(*r);
    const auto fehler = FeldwertSetzen(*r, a, "511,295 €");
    ASSERT_TRUE(fehler);
    EXPECT_NE(fehler->find("511,29 EUR"), std::string::npos) << *fehler;
    EXPECT_DOUBLE_EQ(r->Dbl(a.feld), 0);
}
