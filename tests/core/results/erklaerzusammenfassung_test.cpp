// The sentences above "Wie berechnet?" on the worked cases: two to four of
// them, every amount they name is the amount of a node of the tree, and the
// balance names the tax whose balance moves it most.
#include <gtest/gtest.h>

#include "testpfade.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "calc/berechnung.h"
#include "results/erklaerzusammenfassung.h"
#include "results/wieberechnet.h"
#include "shell/anzeige.h"

#include "fallhilfe.h"

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

bool HatKnoten(const Vergleichsknoten& k, const std::string& name, double wert) {
    if (k.name == name && std::fabs(std::fabs(k.vorher) - wert) < 0.005) return true;
    for (const auto& c : k.kinder)
        if (HatKnoten(c, name, wert)) return true;
    return false;
}

int Saetze(const std::string& text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '.' && (i + 1 == text.size() || text[i + 1] == ' ')) ++n;
    return n;
}

struct Geprueft {
    int faelle = 0, mitGrund = 0, mitGrundlage = 0;
};

// The summary of one tree against the tree.
void Pruefen(const std::string& fall, const Vergleichsknoten& baum, Geprueft& g) {
    SCOPED_TRACE(fall + ": " + baum.name);
    const Zusammenfassung z = ErklaerungZusammenfassen(baum);
    ASSERT_FALSE(z.text.empty());
    const int saetze = Saetze(z.text);
    EXPECT_GE(saetze, 1) << z.text;
    EXPECT_LE(saetze, 4) << z.text;
    for (const auto& n : z.genannt) {
        EXPECT_TRUE(HatKnoten(baum, n.knoten, n.wert)) << n.knoten << " " << n.wert << ": " << z.text;
        EXPECT_NE(z.text.find(BetragDM(n.wert)), std::string::npos) << n.knoten << ": " << z.text;
    }
    if (z.text.find("vor allem weil") != std::string::npos) ++g.mitGrund;
    if (z.text.find("zu versteuernden Einkommen von") != std::string::npos) ++g.mitGrundlage;
}

// The balance whose amount moves the total most, the way the total goes.
std::string GroessterSaldo(const Vergleichsknoten& gesamt) {
    const Vergleichsknoten* best = nullptr;
    for (const auto& c : gesamt.kinder)
        if (c.name.ends_with("Saldo") && std::fabs(c.vorher) >= 0.005 &&
            (c.vorher < 0) == (gesamt.vorher < 0) &&
            (!best || std::fabs(c.vorher) > std::fabs(best->vorher)))
            best = &c;
    return best ? best->name : std::string();
}

}  // namespace

TEST(ErklaerZusammenfassung, Gesamtergebnis_und_Steuer_der_bearbeiteten_Faelle) {
    Geprueft g;
    for (const char* ordner : {"berechnung", "erklaerung"}) {
        for (const auto& eintrag : fs::directory_iterator(fs::path(QUARNEL_TEST_CASES_DIR) / ordner)) {
            if (eintrag.path().extension() != ".fall") continue;
            const auto fall = test::FallDateiLesen(eintrag.path());
            if (!fall || !fall->satz) continue;
            Erklaerung spur;
            RechnungErklaeren(*fall->satz, fall->kurz, spur);
            const std::string name = eintrag.path().filename().string();
            for (const char* ergebnis : {"GesamtSaldo", "EStFestzusetzen", "SummeEk"}) {
                Erklaerknoten baum;
                if (!ErklaerBaum(spur, ergebnis, baum)) continue;
                const Vergleichsknoten v = BaeumeVergleichen(&baum, nullptr);
                Pruefen(name, v, g);
                if (std::string(ergebnis) != "GesamtSaldo") continue;
                ++g.faelle;
                const Zusammenfassung z = ErklaerungZusammenfassen(v);
                // the refund or payment first, then the tax that drives it
                if (v.vorher < -0.005) {
                    EXPECT_TRUE(z.text.starts_with("Sie bekommen " + BetragDM(-v.vorher) + " zurück"))
                        << name << ": " << z.text;
                }
                if (v.vorher > 0.005) {
                    EXPECT_TRUE(z.text.starts_with("Sie zahlen " + BetragDM(v.vorher) + " nach"))
                        << name << ": " << z.text;
                }
                const std::string saldo = GroessterSaldo(v);
                if (!saldo.empty()) {
                    bool genannt = false;
                    for (const auto& n : z.genannt) genannt = genannt || n.knoten == saldo;
                    // a balance is named by its due and its paid amount
                    const Vergleichsknoten* s = nullptr;
                    for (const auto& c : v.kinder)
                        if (c.name == saldo) s = &c;
                    ASSERT_TRUE(s);
                    for (const auto& teil : s->kinder)
                        for (const auto& n : z.genannt) genannt = genannt || n.knoten == teil.name;
                    EXPECT_TRUE(genannt) << name << ": " << saldo << " fehlt in: " << z.text;
                }
            }
        }
    }
    EXPECT_GE(g.faelle, 20);
    EXPECT_GE(g.mitGrund, g.faelle / 2);
    EXPECT_GE(g.mitGrundlage, g.faelle / 2);
}

// A small tree by hand: what lowers the taxable income most is named first,
// a zero leaf adds nothing.
TEST(ErklaerZusammenfassung, Minderungen_der_Reihe_nach_und_Nullposten) {
    auto blatt = [](const char* name, double wert, double faktor) {
        Vergleichsknoten k;
        k.name = name;
        k.hatVorher = true;
        k.vorher = wert;
        k.angabe.faktor = faktor;
        k.angabe.herkunft = Herkunft::Eingabe;
        return k;
    };
    Vergleichsknoten zve = blatt("ZvE", 40000, 1);
    zve.kinder = {blatt("Brutto", 52000, 1), blatt("Werbungskosten", 2000, -1),
                  blatt("Sonderausgaben", 9000, -1), blatt("Entschaedigungen", 0, 1),
                  blatt("Spenden", 1000, -1)};
    const Zusammenfassung z = ErklaerungZusammenfassen(zve);
    ASSERT_FALSE(z.text.empty());
    ASSERT_GE(z.genannt.size(), 3u);
    EXPECT_EQ(z.genannt[0].knoten, "ZvE");
    EXPECT_EQ(z.genannt[1].knoten, "Sonderausgaben");
    EXPECT_EQ(z.genannt[2].knoten, "Werbungskosten");
    EXPECT_FALSE(TraegtBei(zve.kinder[3]));
    EXPECT_TRUE(TraegtBei(zve.kinder[1]));
    // a reduction of 0 adds nothing, though its limit below it is an amount
    Vergleichsknoten leer = blatt("Ermaessigung", 0, -1);
    leer.kinder = {blatt("Zuwendungen", 0, 1), blatt("Hoechstbetrag", 3000, 0)};
    EXPECT_FALSE(TraegtBei(leer));
    EXPECT_TRUE(TraegtBei(leer.kinder[1]));
    // in a comparison, a node that only the other side has adds
    Vergleichsknoten neu = blatt("Neu", 0, 1);
    neu.hatVorher = false;
    neu.hatNachher = true;
    neu.nachher = 12;
    EXPECT_TRUE(TraegtBei(neu));
}
