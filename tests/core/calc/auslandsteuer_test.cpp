// The foreign-tax credit per state (§ 34c(1) sentence 2 EStG, § 68a EStDV)
// and the choice between credit and deduction made per state (§ 34c(2)).
#include <gtest/gtest.h>

#include <vector>

#include "calc/berechnung.h"
#include "rechnen_hilfe.h"

using namespace quarnel;
using namespace quarnel::test;

namespace {

struct Staat {
    double einn, steuer;
};

// A single employee with wages 60,000 and foreign interest from the states,
// the fill's values: the taxes among the expenses, receipts and taxes per state.
CalcInput MitStaaten(const std::vector<Staat>& staaten, int wahl = 0) {
    CalcInput e = Einzeln();
    e.LohnEr = e.LohnVorwegKuerzEr = e.LohnVorsPauschEr = 60000;
    e.AuslStaaten = static_cast<int32_t>(staaten.size());
    for (std::size_t k = 0; k < staaten.size(); ++k) {
        e.KapInEr += staaten[k].einn;
        e.WkKapInEr += staaten[k].steuer;
        e.AuslEinnEr += staaten[k].einn;
        e.AuslSteuerEr += staaten[k].steuer;
        e.AuslStaatNr[k] = static_cast<int32_t>(k + 1);
        e.AuslStaatEinnEr[k] = staaten[k].einn;
        e.AuslStaatSteuerEr[k] = staaten[k].steuer;
    }
    e.AuslSteuerWahl = wahl;
    return e;
}

CalcResult Rechnen(CalcInput e) {
    CalcResult r{};
    Berechne(e, r);
    return r;
}

}  // namespace

// Each state's cap (tariff tax 17,008 on a Summe der Einkünfte of 74,900 for
// 20,000 receipts; the Pauschbetrag and the Sparer-Freibetrag of 3,100 fall on
// each state in the ratio of its receipts).
TEST(Auslandsteuer, Hoechstbetrag_je_Staat) {
    struct Fall {
        const char* name;
        std::vector<Staat> staaten;
        double anrechnung, festzusetzen;
    };
    const Fall faelle[] = {
        // one state: the pooled cap 17,008 * 16,900 / 74,900 = 3,837.58
        {"ein Staat", {{20000, 3000}}, 3000, 14008},
        // the tax of one state against the income of both
        {"zwei Staaten, einer mit Steuer", {{10000, 3000}, {10000, 0}}, 1918.79, 15089.21},
        // each state up to its own cap: 1,918.79 and the 800 paid
        {"zwei Staaten mit Steuer", {{10000, 3000}, {10000, 800}}, 2718.79, 14289.21},
        // the order of the states does not matter
        {"umgekehrt", {{10000, 800}, {10000, 3000}}, 2718.79, 14289.21},
    };
    for (const Fall& f : faelle) {
        const CalcResult r = Rechnen(MitStaaten(f.staaten, 1));
        EXPECT_EQ(r.EStTariflich, 17008) << f.name;
        EXPECT_NEAR(r.AuslSteuerAnrechnung, f.anrechnung, 0.001) << f.name;
        EXPECT_NEAR(r.EStFestzusetzen, f.festzusetzen, 0.001) << f.name;
    }
}

// Without a choice every split of the states is tried: a state whose tax
// lies far above its cap is deducted while the other's is credited, and the
// burden is never above either uniform choice.
TEST(Auslandsteuer, Abzug_je_Staat_wo_guenstiger) {
    const std::vector<Staat> staaten{{10000, 1500}, {500, 400}};
    const CalcResult guenstiger = Rechnen(MitStaaten(staaten));
    const CalcResult anrechnung = Rechnen(MitStaaten(staaten, 1));
    const CalcResult abzug = Rechnen(MitStaaten(staaten, 2));
    EXPECT_EQ(guenstiger.FlagAuslAnrechnung, 1);
    EXPECT_EQ(guenstiger.AuslAbzugStaaten, 2);  // the second state deducted
    EXPECT_NEAR(guenstiger.AuslSteuerAbzug, 400, 0.001);
    EXPECT_NEAR(guenstiger.AuslSteuerAnrechnung, 1470.52, 0.001);  // its cap
    EXPECT_LT(guenstiger.EStFestzusetzen, anrechnung.EStFestzusetzen);
    EXPECT_LT(guenstiger.EStFestzusetzen, abzug.EStFestzusetzen);
    EXPECT_EQ(anrechnung.AuslAbzugStaaten, 0);
    EXPECT_EQ(abzug.FlagAuslAnrechnung, 0);
    // the deducted tax stays among the expenses: 400 above the Pauschbetrag
    EXPECT_NEAR(guenstiger.WkKapEr, 400, 0.001);
}

// A couple's income from one state counts together, whoever received it.
TEST(Auslandsteuer, Ehegatten_je_Staat_zusammen) {
    CalcInput e = Zusammen();
    e.LohnEr = e.LohnVorwegKuerzEr = e.LohnVorsPauschEr = 60000;
    e.KapInEr = e.KapInSie = e.AuslEinnEr = e.AuslEinnSie = 10000;
    e.WkKapInEr = e.AuslSteuerEr = 3000;
    e.AuslStaaten = 2;
    e.AuslStaatEinnEr[0] = 5000;
    e.AuslStaatEinnSie[0] = 5000;
    e.AuslStaatSteuerEr[0] = 3000;
    e.AuslStaatEinnEr[1] = 5000;
    e.AuslStaatEinnSie[1] = 5000;
    e.AuslSteuerWahl = 1;
    const CalcResult r = Rechnen(e);
    // state 1: 10,000 less half of each spouse's 3,100 = 6,900
    EXPECT_EQ(r.AuslEinkuenfte, 6900);
    EXPECT_NEAR(r.AuslHoechstbetrag,
                static_cast<int64_t>(r.EStTariflich * 6900 / r.SummeEk * 100) / 100.0, 0.001);
    EXPECT_NEAR(r.AuslSteuerAnrechnung, std::min(3000.0, r.AuslHoechstbetrag), 0.001);
}
