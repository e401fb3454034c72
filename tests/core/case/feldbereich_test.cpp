// The ranges of the field catalogue against every way a value comes in: text
// as typed (pages, setze), the import, the previous-year transfer; a value
// outside them is refused and the record stays byte for byte, and one that a
// file already holds opens and is named by the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "case/caserecord.h"
#include "case/feldwerte.h"
#include "case/vorjahr.h"
#include "case/zeichensatz.h"
#include "results/pruefung.h"

using namespace quarnel;

namespace {

std::unique_ptr<CaseRecord> Neu() {
    auto r = std::make_unique<CaseRecord>();
    NeuerFallDatensatz(*r);
    return r;
}

// As typed (decimal comma) and as a JSON number; whole numbers without decimals.
std::string Json(double x) {
    char b[64];
    std::snprintf(b, sizeof b, x == std::trunc(x) ? "%.0f" : "%.2f", x);
    return b;
}
std::string Text(double x) {
    std::string t = Json(x);
    for (char& c : t)
        if (c == '.') c = ',';
    return t;
}

}  // namespace

TEST(Feldbereich, Jeder_Bereich_gilt_fuer_Text_und_Import) {
    int geprueft = 0;
    const auto katalog = Feldkatalog();
    for (std::size_t i = 0; i < katalog.size(); ++i) {
        const FeldDef& d = katalog[i];
        if (!d.HatBereich()) continue;
        ASSERT_TRUE(d.typ == FeldTyp::Double || d.typ == FeldTyp::Ganzzahl) << d.id;
        ASSERT_LT(d.minimum, d.maximum) << d.id;
        const Feldadresse a{static_cast<Feld>(i), d.anzahl};
        const std::string name = FeldadresseText(a);
        auto r = Neu();
        // Both ends are taken, as text and as a JSON number.
        for (double x : {d.minimum, d.maximum}) {
            EXPECT_FALSE(FeldwertSetzen(*r, a, Text(x))) << name << "=" << x;
            EXPECT_FALSE(FallImportieren("{\"" + name + "\": " + Json(x) + "}", *r)) << name;
        }
        // One beyond either end is refused and changes nothing.
        const auto vorher = r->Bytes();
        for (double x : {d.minimum - 1, d.maximum + 1}) {
            const auto fehler = FeldwertSetzen(*r, a, Text(x));
            ASSERT_TRUE(fehler) << name << "=" << x;
            EXPECT_NE(fehler->find("Eingabebereichs " + BereichText(d)), std::string::npos) << *fehler;
            EXPECT_TRUE(FallImportieren("{\"" + name + "\": " + Json(x) + "}", *r)) << name;
            EXPECT_TRUE(FeldZahlSetzen(*r, a, x)) << name;
        }
        EXPECT_EQ(r->Bytes(), vorher) << name;
        ++geprueft;
    }
    EXPECT_GE(geprueft, 200);
}

TEST(Feldbereich, Feindliche_Eingaben_werden_abgelehnt) {
    // The commuting case of the probe: 9 working days, 123,456 km.
    struct Fall {
        const char* feld;
        const char* wert;
        bool angenommen;
    } faelle[] = {
        {"Arbeitstage1[1]", "5", true},     {"Arbeitstage1[1]", "7", true},
        {"Arbeitstage1[1]", "9", false},    {"Arbeitstage1[1]", "-1", false},
        {"Arbeitstage1[1]", "7,5", false},  {"LfdEntf1[1]", "9999", true},
        {"LfdEntf1[1]", "123456", false},   {"LfdTage1[1]", "5000", false},
        {"LfdPkw1[1]", "123456", false},    {"MonateRelEr", "13", false},
        {"MonateRelEr", "12", true},        {"KiGeld1", "5001", false},
        {"Brutto[1]", "60000", true},       {"Arbeitstage1[1]", "1e3", false},
    };
    for (const Fall& f : faelle) {
        auto r = Neu();
        const auto vorher = r->Bytes();
        const FeldSuche s = FeldAufloesen(f.feld);
        ASSERT_TRUE(s.adresse) << f.feld << ": " << s.fehler;
        const auto fehler = FeldwertSetzen(*r, *s.adresse, f.wert);
        EXPECT_EQ(!fehler, f.angenommen) << f.feld << "=" << f.wert;
        if (!f.angenommen) {
            EXPECT_EQ(r->Bytes(), vorher) << f.feld;
        }
        // The import takes or refuses the same, and refuses all of it.
        auto i = Neu();
        const std::string json = std::string("{\"Vorname[1]\": \"Anna\", \"") + f.feld + "\": \"" +
                                 f.wert + "\"}";
        EXPECT_EQ(!FallImportieren(json, *i), f.angenommen) << json;
        if (!f.angenommen) {
            EXPECT_EQ(i->Bytes(), vorher) << json;
        }
    }
}

TEST(Feldbereich, Import_nimmt_jede_Feldangabe_einmal_und_nur_so_wie_sie_heisst) {
    const char* abgelehnt[] = {
        R"({"Vorname[01]": "A"})",
        R"({"Vorname[ 1 ]": "A"})",
        R"({"Vorname[+1]": "A"})",
        R"({"Vorname[1]": "A", "Vorname[1]": "B"})",
        R"({"FallFreigabe": false})",
    };
    for (const char* json : abgelehnt) {
        auto r = Neu();
        const auto vorher = r->Bytes();
        EXPECT_TRUE(FallImportieren(json, *r)) << json;
        EXPECT_EQ(r->Bytes(), vorher) << json;
    }
    // What the export writes, the import takes: the release flag is the program's own.
    auto r = Neu();
    ASSERT_FALSE(FeldwertSetzen(*r, {Feld::Arbeitstage1, 1}, "5"));
    r->SetzeBool(Feld::FallFreigabe, false);
    const std::string json = FallExportieren(*r);
    EXPECT_EQ(json.find("FallFreigabe"), std::string::npos) << json;
    auto zurueck = Neu();
    EXPECT_FALSE(FallImportieren(json, *zurueck)) << json;
    EXPECT_EQ(zurueck->Dbl(Feld::Arbeitstage1, 1), 5);
}

TEST(Feldbereich, Vorhandener_Wert_ausserhalb_oeffnet_und_der_Bericht_nennt_ihn) {
    auto r = Neu();
    r->SetzeDbl(Feld::Arbeitstage1, 9, 1);  // as an older program wrote it
    r->SetzeInt(Feld::MonateRelEr, 13);
    Veranlagung v;
    const Befundtabelle t = RegelnPruefen(*r, v);
    std::vector<std::string> genannt;
    for (int kennung = 0; kennung <= HoechsteSeitenkennung; ++kennung) {
        const auto pos = t.Positionen(kennung);
        for (std::size_t p = 0; p < pos.size(); ++p)
            if (pos[p] == 601) genannt.push_back(Cp1252ZuUtf8(std::string(t.Zusatz(kennung, p))));
    }
    ASSERT_EQ(genannt.size(), 2u);
    const std::string alle = genannt[0] + "|" + genannt[1];
    EXPECT_NE(alle.find("Arbeitstage1[1]"), std::string::npos) << alle;
    EXPECT_NE(alle.find(": 9 (Eingabebereich 0 bis 7)"), std::string::npos) << alle;
    EXPECT_NE(alle.find("MonateRelEr"), std::string::npos) << alle;
    // In range again: no finding.
    r->SetzeDbl(Feld::Arbeitstage1, 7, 1);
    r->SetzeInt(Feld::MonateRelEr, 12);
    const std::vector<int> danach = RegelnPruefen(*r, v).AlleBefunde();
    EXPECT_EQ(std::count(danach.begin(), danach.end(), 601), 0);
}

TEST(Feldbereich, Vorjahr_uebernimmt_keinen_Wert_ausserhalb) {
    // An old record of zeros with every tick: in range everywhere.
    std::vector<uint8_t> alt(VorjahrSatzGroesse, 0);
    VorjahrAuswahl alle;
    VorjahrAlle(alle);
    auto r = std::make_unique<CaseRecord>();
    EXPECT_TRUE(VorjahrUebernehmen(alt.data(), *r, alle).empty());
    // Every byte 0xFF: every ranged amount is no number, every whole number -1.
    std::fill(alt.begin(), alt.end(), 0xFF);
    const std::vector<std::string> verworfen = VorjahrUebernehmen(alt.data(), *r, alle);
    EXPECT_FALSE(verworfen.empty());
    const auto katalog = Feldkatalog();
    for (std::size_t i = 0; i < katalog.size(); ++i) {
        const FeldDef& d = katalog[i];
        if (!d.HatBereich()) continue;
        for (int e = 1; e <= d.anzahl; ++e) {
            const Feld f = static_cast<Feld>(i);
            const double x = d.typ == FeldTyp::Double ? r->Dbl(f, e) : r->Int(f, e);
            EXPECT_TRUE(d.ImBereich(x)) << d.id << "[" << e << "] = " << x;
        }
    }
}
