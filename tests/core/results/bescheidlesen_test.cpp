// Reading the office's notice from text: German amounts, the figures of the
// program's own notices of the worked cases found by caption, seeded
// misreads caught by the notice's arithmetic, and how each figure was
// entered kept in the notice's list record.
#include "results/bescheidlesen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "calc/berechnung.h"
#include "calc/betrag.h"
#include "calc/deklaration.h"
#include "case/feldwerte.h"
#include "case/zeichensatz.h"
#include "results/bescheid.h"
#include "results/bescheid_veranlagung.h"
#include "results/fallhilfe.h"
#include "testpfade.h"

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

int P(const char* s) {
    return *PostenSuchen(s);
}

struct Gerechnet {
    std::string name;
    std::string text;      // the program's notice, UTF-8
    AmtsBescheid eigen;    // the program's own figures
};

// The notices of the worked cases with a case record (computed, joint or single).
const std::vector<Gerechnet>& Faelle() {
    static const std::vector<Gerechnet> faelle = [] {
        std::vector<Gerechnet> v;
        std::vector<fs::path> pfade;
        for (const auto& e : fs::directory_iterator(fs::path(QUARNEL_TEST_CASES_DIR) / "erklaerung"))
            if (e.path().extension() == ".fall") pfade.push_back(e.path());
        std::sort(pfade.begin(), pfade.end());
        for (const fs::path& p : pfade) {
            auto fall = test::FallDateiLesen(p);
            if (!fall || !fall->satz || fall->kurz) continue;
            if (fall->satz->Int(Feld::Veranlagungsart) > 1) continue;  // one notice per case
            Gerechnet g{p.stem().string(), "", AmtsBescheidVorbelegen(*fall->satz)};
            for (const std::string& z : test::EigenerBescheid(*fall->satz, "15.05.2002")) g.text += z + "\n";
            v.push_back(std::move(g));
        }
        return v;
    }();
    return faelle;
}

std::string Ersetzen(std::string s, const std::string& alt, const std::string& neu) {
    const auto p = s.find(alt);
    EXPECT_NE(p, std::string::npos) << alt;
    if (p != std::string::npos) s.replace(p, alt.size(), neu);
    return s;
}

}  // namespace

TEST(BescheidLesen, Deutsche_Betraege) {
    struct {
        const char* text;
        std::optional<double> wert;
    } tabelle[] = {
        {"10.962,00", 10962},   {"10962,00", 10962},     {"10962,00 DM", 10962},
        {"500,00-", -500},      {"500,00 DM-", -500},    {"-3.915,00", -3915},
        {"1 234,56", 1234.56},  {"0,05", 0.05},          {"1.234.567,89", 1234567.89},
        {"10962", std::nullopt}, {"12,5", std::nullopt}, {"1.23,00", std::nullopt},
        {"abc", std::nullopt},  {"", std::nullopt},      {"12,345", std::nullopt},
        {"99999999999,00", std::nullopt},
    };
    for (const auto& z : tabelle) {
        SCOPED_TRACE(z.text);
        const auto w = DeutscherBetrag(z.text);
        ASSERT_EQ(w.has_value(), z.wert.has_value());
        if (w) {
            EXPECT_DOUBLE_EQ(*w, *z.wert);
        }
    }
    EXPECT_EQ(BetraegeDerZeile("| Festgesetzt werden |  10.962,00 |  876,96 |  602,91 |"),
              (std::vector<double>{10962, 876.96, 602.91}));
    EXPECT_EQ(BetraegeDerZeile("zu versteuern nach der Grundtabelle  53977,00  . . .  10962,00"),
              (std::vector<double>{53977, 10962}));
}

// Every figure found in the program's own notice is its own figure, and
// nothing is in doubt in a notice that is right.
TEST(BescheidLesen, Die_eigenen_Bescheide_der_Rechenfaelle) {
    ASSERT_GE(Faelle().size(), 5u);
    int gefunden = 0, gesamt = 0;
    for (const Gerechnet& f : Faelle()) {
        SCOPED_TRACE(f.name);
        const GelesenerBescheid g = BescheidVerstehen(TextAlsDokument(f.text));
        for (int i = 0; i < AnzahlPosten; ++i) {
            if (!g.posten[i].gefunden) continue;
            SCOPED_TRACE(Posten()[i].schluessel);
            EXPECT_NEAR(g.posten[i].wert, f.eigen.wert[i], 0.005);
            EXPECT_EQ(g.posten[i].zweifel, "");
            ++gefunden;
        }
        for (const char* s : {"SummeEk", "GesamtbetragEk", "ZvE", "Tarif", "ESt", "Soli", "Saldo"})
            EXPECT_TRUE(g.posten[P(s)].gefunden) << s;
        EXPECT_EQ(g.hinweise, std::vector<std::string>{});
        ++gesamt;
    }
    EXPECT_GE(gefunden, 8 * gesamt);
}

// Seeded misreads of one figure: each is flagged on that figure (or the
// figure is not taken at all).
TEST(BescheidLesen, Gesaete_Lesefehler_werden_markiert) {
    ASSERT_FALSE(Faelle().empty());
    const std::string text = Faelle().front().text;
    const GelesenerBescheid sauber = BescheidVerstehen(TextAlsDokument(text));
    ASSERT_TRUE(sauber.posten[P("ZvE")].gefunden);
    auto betrag = [&](const char* s) {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", sauber.posten[P(s)].wert);
        std::string t = b;
        t[t.size() - 3] = ',';
        return t;
    };
    // the line of a caption with its last amount changed by f
    auto aendern = [&](const std::string& caption, auto f) {
        std::string t = text;
        const auto p = t.find(caption);
        EXPECT_NE(p, std::string::npos) << caption;
        if (p == std::string::npos) return t;
        const auto ende = t.find('\n', p);
        const auto komma = t.rfind(',', ende);
        auto anfang = komma;
        while (anfang > p && std::isdigit(static_cast<unsigned char>(t[anfang - 1]))) --anfang;
        const std::string alt = t.substr(anfang, komma + 3 - anfang);
        t.replace(anfang, alt.size(), f(alt));
        return t;
    };
    struct Fehler {
        const char* name;
        std::string text;
        const char* posten;
    } fehler[] = {
        {"Ziffer verloren", aendern("Zu versteuerndes Einkommen", [](std::string a) { return a.erase(1, 1); }),
         "ZvE"},
        {"Ziffer zu viel",
         aendern("Festzusetzende Einkommensteuer", [](std::string a) { return a.insert(1, "0"); }), "ESt"},
        {"Komma verloren",
         aendern("Gesamtbetrag der Eink", [](std::string a) { return a.erase(a.size() - 3, 1); }),
         "GesamtbetragEk"},
    };
    (void)betrag;
    for (const Fehler& f : fehler) {
        SCOPED_TRACE(f.name);
        const GelesenerBescheid g = BescheidVerstehen(TextAlsDokument(f.text));
        const GelesenerPosten& p = g.posten[P(f.posten)];
        EXPECT_TRUE(!p.gefunden || !p.zweifel.empty()) << p.wert;
    }
}

TEST(BescheidLesen, Spalten_vertauscht_und_Zeile_Einkommen_falsch) {
    const std::string text =
        "Finanzamt Musterstadt\n"
        "Steuernummer: 12/345/67890\n"
        "                                         15.05.2002\n"
        "| Festgesetzt werden        |    10962,00 |      602,91 |      876,96 |\n"
        "| - Abzug vom Lohn          |    13000,00 |     1000,00 |      700,00 |\n"
        "| Sie bekommen erstattet                        2258,13 DM            |\n"
        "Einkünfte aus nichtselbständiger Arbeit\n"
        "                      Einkünfte  . . . . . .      58000,00\n"
        "Summe der Einkünfte  . . . . . . . . . . . .      58000,00\n"
        "Gesamtbetrag der Einkünfte . . . . . . . . .      58000,00\n"
        "Ab Summe/Pauschbetrag  . . . . . . . . . . .       -108,00\n"
        "   Ab Summe/ Vorsorgepauschale . . . . . . .      -3915,00\n"
        "Einkommen  . . . . . . . . . . . . . . . . .      53977,00\n"
        "Zu versteuerndes Einkommen . . . . . . . . .      53977,00\n"
        "zu versteuern nach der Grundtabelle  53977,00  . . . .     10962,00\n"
        "Der Bescheid ist vorläufig hinsichtlich der Höhe des Grundfreibetrags.\n";
    GelesenerBescheid g = BescheidVerstehen(TextAlsDokument(text));
    EXPECT_EQ(g.bescheid.finanzamt, "Finanzamt Musterstadt");
    EXPECT_EQ(g.bescheid.steuernummer, "12/345/67890");
    EXPECT_EQ(g.bescheid.bescheidDatum, *DatumAusText("15.05.2002"));
    EXPECT_EQ(g.bescheid.vorlaeufig, 2u);
    EXPECT_NEAR(g.posten[P("Saldo")].wert, -2258.13, 0.001);
    EXPECT_NEAR(g.posten[P("Soli")].wert, 876.96, 0.001);
    EXPECT_NE(g.posten[P("Soli")].zweifel, "");  // above 5,5 % of the tax
    EXPECT_EQ(g.posten[P("ZvE")].zweifel, "");
    EXPECT_EQ(g.posten[P("GesamtbetragEk")].zweifel, "");
    // the same with the zvE misread as 63977: the chain and the tariff catch it
    g = BescheidVerstehen(TextAlsDokument(
        Ersetzen(text, "Zu versteuerndes Einkommen . . . . . . . . .      53977,00",
                 "Zu versteuerndes Einkommen . . . . . . . . .      63977,00")));
    EXPECT_NE(g.posten[P("ZvE")].zweifel.find("die Rechnung ergibt 53.977,00"), std::string::npos)
        << g.posten[P("ZvE")].zweifel;
    EXPECT_NE(g.posten[P("ZvE")].zweifel.find("Ziffer 1"), std::string::npos);
    // an income of 6000 read as 60000
    g = BescheidVerstehen(TextAlsDokument(
        Ersetzen(text, "Einkünfte  . . . . . .      58000,00", "Einkünfte  . . . . . .     580000,00")));
    EXPECT_NE(g.posten[P("EkNsaEr")].zweifel, "");
    EXPECT_EQ(g.posten[P("SummeEk")].zweifel, "");
}

// The list record keeps per line whether it was typed, read or confirmed;
// the comparison refuses while one is read but unconfirmed.
TEST(BescheidLesen, Eingabeart_im_Listensatz_und_Sperre) {
    ASSERT_FALSE(Faelle().empty());
    const Gerechnet& f = Faelle().front();
    AmtsBescheid amt = f.eigen;
    const GelesenerBescheid g = BescheidVerstehen(TextAlsDokument(f.text));
    GeleseneUebernehmen(g, amt);
    EXPECT_EQ(static_cast<int>(Unbestaetigt(amt).size()), g.Gefunden());
    ASSERT_TRUE(UnbestaetigtFehler(amt));
    Listensatz l;
    AmtsBescheidSchreiben(amt, l);
    EXPECT_EQ(AmtsBescheidLesen(l), amt);
    const int zve = P("ZvE");
    EXPECT_EQ(PostenEingabe(amt, zve), Eingabeart::Gelesen);
    for (int i : Unbestaetigt(amt)) PostenEingabeSetzen(amt, i, Eingabeart::Bestaetigt);
    EXPECT_FALSE(UnbestaetigtFehler(amt));
    PostenEingabeSetzen(amt, zve, Eingabeart::Getippt);
    AmtsBescheidSchreiben(amt, l);
    const AmtsBescheid zurueck = AmtsBescheidLesen(l);
    EXPECT_EQ(PostenEingabe(zurueck, zve), Eingabeart::Getippt);
    EXPECT_EQ(PostenEingabe(zurueck, P("ESt")), Eingabeart::Bestaetigt);
    // the figures are the own ones: read-and-confirmed compares like typed
    EXPECT_EQ(zurueck.wert, f.eigen.wert);
    // an older record (rows 48/49 empty) reads as typed
    Listensatz alt;
    AmtsBescheidSchreiben(f.eigen, alt);
    EXPECT_TRUE(Unbestaetigt(AmtsBescheidLesen(alt)).empty());
}
