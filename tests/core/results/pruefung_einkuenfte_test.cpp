// Check rules of the income pages: rental objects, trade, self-employment,
// farming, annuities and the other income.
#include <gtest/gtest.h>

#include "testpfade.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "calc/betrag.h"
#include "calc/fall.h"
#include "case/zeichensatz.h"
#include "pruefhilfe.h"

using namespace quarnel;
using quarnel::test::Befunde;

namespace {
// Einzel sets only the second flag and Zusammen only the first. The spouse's findings below appear
// only under Zusammen.
const Veranlagung Einzel{false, true, 0};
const Veranlagung Zusammen{true, false, 0};
}  // namespace

TEST(PruefungEinkuenfte, Vermietungsobjekt) {
    CaseRecord r = test::NeuerSatz();
    // Receipts on object 3 alone make list 73 report 161 and 163, while list 71 stays empty, so
    // the object's index decides which list checks it.
    r.SetzeDbl(Feld::ObjEinnahmenSumme, 12000, 3);
    EXPECT_EQ(Befunde(r, Einzel, 73), (std::vector<int>{161, 163}));
    EXPECT_TRUE(Befunde(r, Einzel, 71).empty());
    r.SetzeText(Feld::Objekt, "Kiel, Weg 2", 3);
    r.SetzeInt(Feld::AnschaffDat, TagesNummer(1990, 1, 1), 3);
    r.SetzeInt(Feld::FertigDat, TagesNummer(1960, 1, 1), 3);
    r.SetzeDbl(Feld::ObjWerbKostSumme, 3000, 3);
    // A location, a date and costs complete object 3 and clear both findings.
    EXPECT_TRUE(Befunde(r, Einzel, 73).empty());
    r.SetzeDbl(Feld::ObjEinnahmenSumme, 0, 3);
    // With no receipts but a rented floor area, the list reports 162 and 164. Giving the rent and
    // its count clears 164 and leaves 162.
    r.SetzeDbl(Feld::MieteQm4, 80, 3);
    EXPECT_EQ(Befunde(r, Einzel, 73), (std::vector<int>{162, 164}));
    r.SetzeDbl(Feld::MieteDM4, 9600, 3);
    r.SetzeDbl(Feld::MieteZahl4, 1, 3);
    EXPECT_EQ(Befunde(r, Einzel, 73), (std::vector<int>{162}));
}

// A bought flat has no completion date, a built house no purchase date: the
// location with either date is complete.
TEST(PruefungEinkuenfte, Vermietungsobjekt_braucht_Lage_und_ein_Datum) {
    const int32_t datum = TagesNummer(1995, 3, 1);
    struct {
        bool lage, anschaffung, fertigstellung, warnung;
    } faelle[] = {
        {true, true, false, false}, {true, false, true, false}, {true, true, true, false},
        {true, false, false, true}, {false, true, true, true},  {false, false, false, true},
    };
    // Each row starts from a fresh record. 161 is expected whenever the location is missing or
    // both dates are.
    for (const auto& f : faelle) {
        CaseRecord r = test::NeuerSatz();
        r.SetzeDbl(Feld::ObjEinnahmenSumme, 9000, 1);
        r.SetzeDbl(Feld::ObjWerbKostSumme, 2000, 1);
        if (f.lage) r.SetzeText(Feld::Objekt, "Kiel, Weg 2", 1);
        if (f.anschaffung) r.SetzeInt(Feld::AnschaffDat, datum, 1);
        if (f.fertigstellung) r.SetzeInt(Feld::FertigDat, datum, 1);
        // The streamed flags print as digits, such as "100", and so name the row that failed.
        EXPECT_EQ(Befunde(r, Einzel, 71), f.warnung ? std::vector<int>{161} : std::vector<int>{})
            << f.lage << f.anschaffung << f.fertigstellung;
    }
}

TEST(PruefungEinkuenfte, Gewerbebetrieb_Zeilen_Messbetrag_Halbeinkuenfte) {
    CaseRecord r = test::NeuerSatz();
    r.SetzeText(Feld::ArtGew1, "Kiosk");
    // A description without an amount gives 171, and joint assessment adds 172.
    EXPECT_EQ(Befunde(r, Einzel, 81), (std::vector<int>{171}));
    EXPECT_EQ(Befunde(r, Zusammen, 81), (std::vector<int>{171, 172}));
    r.SetzeDbl(Feld::GewEr1, 1000);  // code 4: complete for the taxpayer
    // With the profit in place, 173 takes the place of 171 under either assessment.
    EXPECT_EQ(Befunde(r, Einzel, 81), (std::vector<int>{173}));
    EXPECT_EQ(Befunde(r, Zusammen, 81), (std::vector<int>{173}));
    r.SetzeDbl(Feld::GewStMessbEr, 50);
    // The half-income part is checked against the profit of 1,000 with a small tolerance:
    // 1,000.005 passes, while 1,000.02 raises 177.
    r.SetzeDbl(Feld::GSE1_EinkHalbTeilEr, 1000.005);
    EXPECT_TRUE(Befunde(r, Einzel, 81).empty());
    r.SetzeDbl(Feld::GSE1_EinkHalbTeilEr, 1000.02);
    EXPECT_EQ(Befunde(r, Einzel, 81), (std::vector<int>{177}));
    r.SetzeDbl(Feld::GSE1_EinkHalbTeilEr, 0);
    r.SetzeDbl(Feld::GewEr1, -500);  // a loss: the half-income part may not be below it
    // With a loss of 500, a part of -500.01 lies below it and raises 175 beside 177.
    r.SetzeDbl(Feld::GSE1_EinkHalbTeilEr, -500.01);
    EXPECT_EQ(Befunde(r, Einzel, 81), (std::vector<int>{175, 177}));

    // the spouse: an amount without description is code 5 (joint) or 0 (single)
    r = test::NeuerSatz();
    r.SetzeDbl(Feld::GewSie2, 0.02);
    // An amount of 0.02 for the spouse is ignored under single assessment, while joint assessment
    // reports 172 and 174.
    EXPECT_TRUE(Befunde(r, Einzel, 81).empty());
    EXPECT_EQ(Befunde(r, Zusammen, 81), (std::vector<int>{172, 174}));
    r.SetzeDbl(Feld::OrganschaftDMSie, 0.02);  // an Organschaft amount is no profit here
    r.SetzeText(Feld::ArtWeitere1, "Laden");
    r.SetzeText(Feld::Organschaft, "Organ GmbH");
    // A description, the Organschaft name and the spouse's base amount together clear the joint
    // list.
    r.SetzeDbl(Feld::GewStMessbSie, 10);
    EXPECT_TRUE(Befunde(r, Zusammen, 81).empty());
}

TEST(PruefungEinkuenfte, Selbstaendige_Arbeit) {
    CaseRecord r = test::NeuerSatz();
    r.SetzeText(Feld::AusBetArt2, "Gutachten");  // a description without amount
    // Joint assessment adds 192 for the same description.
    EXPECT_EQ(Befunde(r, Einzel, 91), (std::vector<int>{191}));
    EXPECT_EQ(Befunde(r, Zusammen, 91), (std::vector<int>{191, 192}));
    r.SetzeDbl(Feld::AusBetGewinnEr, 5000);
    r.SetzeDbl(Feld::AusBetGewinnSie, 5000);  // code 9 with joint, 4 with single
    EXPECT_TRUE(Befunde(r, Einzel, 91).empty());
    EXPECT_TRUE(Befunde(r, Zusammen, 91).empty());
    r.SetzeDbl(Feld::Gewinn2bDMSie, 1);  // code 5: only counts with joint assessment
    EXPECT_TRUE(Befunde(r, Einzel, 91).empty());
    // The code-5 amount brings back 191 and 192 only under joint assessment.
    EXPECT_EQ(Befunde(r, Zusammen, 91), (std::vector<int>{191, 192}));

    r = test::NeuerSatz();
    r.SetzeDbl(Feld::GSE2_EinkHalbTeilEr, 0.02);
    // A half-income part of 0.02 without any profit raises 203.
    EXPECT_EQ(Befunde(r, Einzel, 91), (std::vector<int>{203}));
    r.SetzeDbl(Feld::StFAufEntFreiB, 2000, 2);
    r.SetzeDbl(Feld::AufEntStFrei, 1600);
    // The numbers fit a limit of 3,600 less the 2,000 set on record 2: 1,600 adds only 197, while
    // 1,600.01 adds 201 as well.
    EXPECT_EQ(Befunde(r, Einzel, 91), (std::vector<int>{203, 197}));
    r.SetzeDbl(Feld::AufEntStFrei, 1600.01);
    EXPECT_EQ(Befunde(r, Einzel, 91), (std::vector<int>{203, 201, 197}));
    r.SetzeDbl(Feld::AufEntStFrei, 3600.01);
    r.SetzeText(Feld::AufEntArt, "Chorleiter");
    r.SetzeDbl(Feld::AufEntDM, 4000);
    // Above 3,600, with a described activity and an amount of 4,000, 198 takes the place of 197.
    EXPECT_EQ(Befunde(r, Einzel, 91), (std::vector<int>{203, 201, 198}));
}

TEST(PruefungEinkuenfte, Land_und_Forst_Freibetrag) {
    CaseRecord r = test::NeuerSatz();
    r.SetzeDbl(Feld::LfdGewEr, 55000);  // 2000 - 5000 * 0.2 = 1000
    r.SetzeDbl(Feld::SteuerAbzugEr, 1000);
    EXPECT_TRUE(Befunde(r, Einzel, 101).empty());
    // Half a mark above the reduced allowance of 1,000 raises 211.
    r.SetzeDbl(Feld::SteuerAbzugEr, 1000.5);
    EXPECT_EQ(Befunde(r, Einzel, 101), (std::vector<int>{211}));
    // At 49,999, below the 50,000 the worked reduction starts from, the same deduction of 1,000
    // passes.
    r.SetzeDbl(Feld::LfdGewEr, 49999);
    EXPECT_TRUE(Befunde(r, Einzel, 101).empty());
    r.SetzeDbl(Feld::LfdGewSie, 70000);  // the allowance is gone entirely
    r.SetzeDbl(Feld::SteuerAbzugSie, 0.01);
    EXPECT_TRUE(Befunde(r, Einzel, 101).empty());
    // The spouse's deduction is checked only under joint assessment, where it raises 212.
    EXPECT_EQ(Befunde(r, Zusammen, 101), (std::vector<int>{212}));
}

TEST(PruefungEinkuenfte, Sonstige_Einkuenfte) {
    CaseRecord r = test::NeuerSatz();
    r.SetzeDbl(Feld::WerbKoste2, 50);  // only costs: counts as one entry
    r.SetzeDbl(Feld::Zahlung4, 1200);
    // The lone costs and the payment give 222, and joint assessment adds 224.
    EXPECT_EQ(Befunde(r, Einzel, 111), (std::vector<int>{222}));
    EXPECT_EQ(Befunde(r, Zusammen, 111), (std::vector<int>{222, 224}));
    r.SetzeInt(Feld::Rente_Art2, 1);
    r.SetzeInt(Feld::LaeuftSeit2, TagesNummer(1995, 1, 1));
    r.SetzeText(Feld::EndeMitTodVon2, "Stpfl.");
    r.SetzeDbl(Feld::Zahlung2, 12000);
    // A kind, a start date, an ending and a payment complete annuity 2 and clear the single list.
    EXPECT_TRUE(Befunde(r, Einzel, 111).empty());

    r.SetzeText(Feld::WBEinAus, "Rente Versorgungswerk");
    r.SetzeDbl(Feld::WbWerbkStp, 0.01);
    r.SetzeDbl(Feld::LeistEinSie, 300);
    r.SetzeDbl(Feld::LeistWKSie, 300.01);
    EXPECT_EQ(Befunde(r, Einzel, 112), (std::vector<int>{231, 233}));
    // Joint assessment adds 232, 246 and 238, which come from the spouse's entries.
    EXPECT_EQ(Befunde(r, Zusammen, 112), (std::vector<int>{231, 233, 232, 246, 238}));

    r.SetzeDbl(Feld::AbgEinVbezEr, 1);
    r.SetzeDbl(Feld::AbgMjVbSie, 1);
    EXPECT_EQ(Befunde(r, Einzel, 113), (std::vector<int>{239}));
    // Joint assessment adds 242 to 239.
    EXPECT_EQ(Befunde(r, Zusammen, 113), (std::vector<int>{239, 242}));

    r.SetzeText(Feld::VWigu_Bez, "Gemälde");
    r.SetzeInt(Feld::VWigu_KaufDat, TagesNummer(2001, 1, 5));
    r.SetzeDbl(Feld::VWigu_Eink2, 800);
    r.SetzeDbl(Feld::AnteileWertDavonHT1, 100.01);
    r.SetzeDbl(Feld::AnteileWert1, 100);
    EXPECT_EQ(Befunde(r, Einzel, 114), (std::vector<int>{}));
    // The private-sale entries pass under single assessment, while joint assessment reports 514.
    EXPECT_EQ(Befunde(r, Zusammen, 114), (std::vector<int>{514}));
    r.SetzeDbl(Feld::AnteileWertDavonHT1, 100.02);
    r.SetzeInt(Feld::VWigu_VerkaufDat, TagesNummer(2001, 9, 5));
    // Raising the part to 100.02 and adding a sale date turns 514 into 517.
    EXPECT_EQ(Befunde(r, Zusammen, 114), (std::vector<int>{517}));
}

// Half the average rate dearer than the Fünftelregelung: the whole case of
// tests/cases/erklaerung, and the same sale at a rate above the floor.
TEST(PruefungEinkuenfte, Halber_Satz_teurer_als_Fuenftelregelung) {
    // The whole case is read from the shared test-case directory in binary mode.
    std::ifstream in(std::string(QUARNEL_TEST_CASES_DIR) +
                         "/erklaerung/26_halber_satz_teurer_als_fuenftelregelung.fall",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Fall fall;
    FallFehler fehler;
    // A parse failure reports the offending line and its text.
    ASSERT_TRUE(FallLesen(text.str(), fall, fehler)) << fehler.zeile << ": " << fehler.text;
    const Befundtabelle t = RegelnPruefen(*fall.satz, Einzel);
    // Positionen(81) lists the finding numbers of list 81 in order. The index of 179 in that list
    // selects the matching Zusatz, which is CP1252 and is converted to UTF-8 before searching.
    const auto positionen = t.Positionen(81);
    const auto stelle = std::find(positionen.begin(), positionen.end(), 179);
    ASSERT_NE(stelle, positionen.end());
    const std::string zusatz =
        Cp1252ZuUtf8(t.Zusatz(81, std::size_t(stelle - positionen.begin())));
    // The note carries both amounts of the comparison, 7,960 against 4,130, each with its
    // paragraph.
    EXPECT_NE(zusatz.find("(§ 34 Abs. 3 EStG): 7.960,00 DM"), std::string::npos) << zusatz;
    EXPECT_NE(zusatz.find("(§ 34 Abs. 1 EStG): 4.130,00 DM"), std::string::npos) << zusatz;

    // a large gain on a high income: the half rate is the cheaper, no hint
    CaseRecord r = *fall.satz;
    // A copy of the case gets a profit of 400,000 and a gain of 600,000. Counting 179 rather than
    // comparing the whole list keeps the check free of the case's other findings.
    r.SetzeDbl(Feld::GewEr1, 400000);
    r.SetzeDbl(Feld::GSE1_VG55LjErmEr, 600000);
    const std::vector<int> befunde = Befunde(r, Einzel, 81);
    EXPECT_EQ(std::count(befunde.begin(), befunde.end(), 179), 0);
}
