// The office's figures against a hostile user: any double formats, a figure
// beyond the limit is refused as typed and read back as 0 from a file, and
// the comparison and the letter stay whole with the largest figures allowed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "calc/betrag.h"
#include "case/caserecord.h"
#include "results/bescheidpruefung.h"
#include "results/einspruch.h"

using namespace quarnel;

namespace {

int Nr(const char* schluessel) {
    return *PostenSuchen(schluessel);
}

}  // namespace

TEST(BescheidWerte, DMText_jeder_Double) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        double x;
        const char* text;
    } faelle[] = {
        {0, "0,00"},
        {-0.004, "0,00"},
        {1234.5, "1.234,50"},
        {-500, "-500,00"},
        {999999999.99, "999.999.999,99"},
        {9.2e16, "92.000.000.000.000.000,00"},
        {-9.3e16, "-93.000.000.000.000.000,00"},
        {1e20, "100.000.000.000.000.000.000,00"},
        {inf, "ung\xFCltig"},
        {-inf, "ung\xFCltig"},
        {std::nan(""), "ung\xFCltig"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(DMText(f.x), f.text) << f.x;
    // The extremes: digits and points only, never a crash.
    for (double x : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::denorm_min(), 1e15, 1e15 - 0.01, 4.5e15}) {
        const std::string t = DMText(x);
        EXPECT_EQ(t.find_first_not_of("-0123456789.,"), std::string::npos) << t;
        EXPECT_EQ(t.substr(t.size() - 3, 1), ",") << t;
    }
}

TEST(BescheidWerte, Eingabe_ausserhalb_der_Grenze_wird_abgelehnt) {
    struct Fall {
        const char* posten;
        const char* text;
        bool angenommen;
        double wert;
    } faelle[] = {
        {"EkNsaEr", "12.345,67", true, 12345.67},
        {"EkNsaEr", "999.999.999,99", true, 999999999.99},
        {"Saldo", "-999999999.99", true, -999999999.99},
        {"EkNsaEr", "1.000.000.000,00", false, 0},
        {"EkNsaEr", "92233720368547758,08", false, 0},
        {"EkNsaEr", "-92233720368547758,08", false, 0},
        {"Saldo", "1e309", false, 0},
        {"EkNsaEr", "abc", false, 0},
        {"EkNsaEr", "", false, 0},
        {"Tarif", "Splitting", true, 2},
        {"Tarif", "Grundtabelle", true, 1},
        {"Tarif", "3", false, 0},
    };
    for (const Fall& f : faelle) {
        double w = -7;
        const auto fehler = BescheidWertLesen(Nr(f.posten), f.text, w);
        EXPECT_EQ(!fehler, f.angenommen) << f.posten << "=" << f.text;
        EXPECT_EQ(w, f.angenommen ? f.wert : -7) << f.text;  // a refused figure changes nothing
        if (fehler) {
            EXPECT_NE(fehler->find(f.posten), std::string::npos) << *fehler;
        }
    }
    double w = 0;
    EXPECT_NE(BescheidWertLesen(Nr("LSt"), "5000000000", w)->find("999.999.999,99"),
              std::string::npos);
}

TEST(BescheidWerte, Gespeicherte_Riesenwerte_lesen_als_0_und_vergleichen_sich) {
    // A file written before the limit: its absurd figures read as 0, the rest stays.
    AmtsBescheid b;
    b.vorhanden = true;
    b.wert[Nr("EkNsaEr")] = 9.3e16;
    b.wert[Nr("LSt")] = -1e300;
    b.wert[Nr("Saldo")] = 1234.5;
    b.aufgabeDatum = TagesNummer(9999, 12, 31);  // the deadline would print stars
    b.bescheidDatum = TagesNummer(2002, 5, 2);
    Listensatz l;
    AmtsBescheidSchreiben(b, l);
    const AmtsBescheid gelesen = AmtsBescheidLesen(l);
    EXPECT_EQ(gelesen.wert[Nr("EkNsaEr")], 0);
    EXPECT_EQ(gelesen.wert[Nr("LSt")], 0);
    EXPECT_EQ(gelesen.wert[Nr("Saldo")], 1234.5);
    EXPECT_EQ(gelesen.aufgabeDatum, KeinDatum);
    EXPECT_EQ(gelesen.bescheidDatum, TagesNummer(2002, 5, 2));

    // The largest figures allowed, on every line: the comparison, its text and the letter.
    auto fall = std::make_unique<CaseRecord>();
    NeuerFallDatensatz(*fall);
    for (double grenze : {BescheidHoechstbetrag, -BescheidHoechstbetrag}) {
        AmtsBescheid amt = AmtsBescheidVorbelegen(*fall);
        for (int i = 0; i < AnzahlPosten; ++i)
            if (Posten()[i].format == PostenFormat::Betrag) amt.wert[i] = grenze;
        amt.aufgabeDatum = TagesNummer(2002, 6, 3);
        const Bescheidvergleich v = BescheidVergleichen(*fall, amt);
        EXPECT_FALSE(v.Abweichungen().empty());
        for (const std::string& z : VergleichText(v, amt, 9, TagesNummer(2002, 6, 10)))
            EXPECT_LE(z.size(), 120u) << z;
        const Einspruchsbrief brief =
            EinspruchErstellen(*fall, amt, v, AngefochteneZeilen(v, amt), TagesNummer(2002, 6, 10));
        for (const std::string& z : brief.zeilen) EXPECT_EQ(z.find('\n'), std::string::npos);
    }
}
