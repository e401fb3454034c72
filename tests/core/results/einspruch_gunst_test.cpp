// The notice check and the Einspruch letter on the filer's side: deviations
// in the filer's favour are never disputed unless ticked, a refused child is
// taken away whole with its Kindergeld, the suspension asked for is that of
// all disputed lines together, a late letter and a figure below a
// Pauschbetrag are said.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../calc/rechnen_hilfe.h"
#include "calc/berechnung.h"
#include "calc/durchgang.h"
#include "case/zeichensatz.h"
#include "results/bescheidpruefung.h"
#include "results/einspruch.h"

using namespace quarnel;

namespace {

int32_t D(const char* t) {
    int tag, monat, jahr;
    std::sscanf(t, "%d.%d.%d", &tag, &monat, &jahr);
    return TagesNummer(jahr, monat, tag);
}

// A couple in NRW: he earns 62,000 with 3,500 Werbungskosten, she 24,000;
// the older child all year, the younger born in July (half the allowances).
CalcInput Familie() {
    CalcInput e = test::Zusammen();
    e.Bundesland = 9;
    e.KonfEr = e.KonfSie = 0;
    e.KiStMonateEr = e.KiStMonateSie = 12;
    e.LohnEr = 62000;
    e.LohnVorsPauschEr = e.LohnVorwegKuerzEr = 62000;
    e.WerbKostEr = 3500;
    e.LohnSie = 24000;
    e.LohnVorsPauschSie = e.LohnVorwegKuerzSie = 24000;
    e.VorsorgeIn = 14000;
    e.SteuerberatungIn = 400;
    e.LStEr = 9800;
    e.LStSie = 1900;
    e.AnzahlKinder = 2;
    const double monate[2] = {12, 6};
    for (int k = 0; k < 2; ++k) {
        KindSatz& s = e.KindSaetze[k];
        s.Schluessel = 140000 + k;
        s.KinderFb = 576 * monate[k];
        s.KinderFbJahr = 6912;
        s.BetreuungsFb = 252 * monate[k];
        s.BetreuungsFbJahr = 3024;
        s.Kindergeld = 270 * monate[k];
    }
    e.KindergeldSumme = 270 * 18;
    return e;
}

struct Gerechnet {
    double steuer, saldo;
};
Gerechnet Rechnen(CalcInput e) {
    auto r = std::make_unique<CalcResult>();
    ParameterSetzen(e, *r);
    Berechne(e, *r);
    return {r->EStFestzusetzen + r->SoliFestzusetzen + r->KiStFestzusetzen, r->GesamtSaldo};
}

AmtsBescheid Amt(const CalcInput& geaendert) {
    AmtsBescheid amt = AmtsBescheidVorbelegen(geaendert);
    amt.finanzamt = "Bonn";
    amt.bescheidDatum = amt.aufgabeDatum = D("02.05.2002");
    amt.briefDatum = D("21.05.2002");
    return amt;
}

CaseRecord Absender() {
    CaseRecord f;
    NeuerFallDatensatz(f);
    f.SetzeTextUtf8(Feld::StpflVorname, "Jens");
    f.SetzeTextUtf8(Feld::StpflName, "Kranz");
    f.SetzeBool(Feld::Splitting, true);
    f.SetzeInt(Feld::BundeslandLb, 9);
    f.SetzeTextUtf8(Feld::Vorname, "Lena", 1);
    f.SetzeInt(Feld::GebAm, D("03.04.1994"), 1);
    return f;
}

// The letter as one text, each run of blanks and line breaks one blank.
std::string Text(const Einspruchsbrief& b) {
    std::string s;
    for (const std::string& z : b.zeilen)
        for (char c : Cp1252ZuUtf8(z) + "\n")
            if (c != ' ' && c != '\n')
                s += c;
            else if (!s.empty() && s.back() != ' ')
                s += ' ';
    return s;
}

int P(const char* schluessel) {
    return *PostenSuchen(schluessel);
}

}  // namespace

// One deviation against the filer (Werbungskosten cut), one in the filer's
// favour (more wage tax credited): with nothing ticked only the first is
// disputed; ticked, the second is said as what it is, with the risk.
TEST(EinspruchGunst, Nur_Abweichungen_gegen_den_Steuerpflichtigen_von_selbst) {
    CalcInput geaendert = Familie();
    geaendert.WerbKostEr -= 500;
    geaendert.LStEr += 367;
    AmtsBescheid amt = Amt(geaendert);
    const Bescheidvergleich v = BescheidVergleichen(Familie(), amt);
    ASSERT_EQ(v.Abweichungen().size(), 2u);
    for (const Postenvergleich* z : v.Abweichungen())
        EXPECT_EQ(Zugunsten(*z), z->posten == P("LSt")) << Posten()[z->posten].schluessel;
    EXPECT_EQ(AngefochteneZeilen(v, amt), std::vector<int>{P("EkNsaEr")});

    const Einspruchsbrief brief =
        EinspruchErstellen(Absender(), amt, v, AngefochteneZeilen(v, amt), -1);
    ASSERT_EQ(brief.fehler, EinspruchFehler::Keiner) << brief.meldung;
    const std::string text = Text(brief);
    EXPECT_EQ(text.find("Lohnsteuer"), std::string::npos) << text;
    EXPECT_EQ(text.find("um -"), std::string::npos) << text;
    EXPECT_TRUE(brief.hinweise.empty());

    // ticked by the user: disputed, said as a reduction, with the warning beside the letter
    amt.angefochten = uint64_t{1} << P("LSt");
    const Einspruchsbrief gunst =
        EinspruchErstellen(Absender(), amt, v, AngefochteneZeilen(v, amt), -1);
    const std::string g = Text(gunst);
    EXPECT_NE(g.find("mindert die Abschlusszahlung um 367,00 DM"), std::string::npos) << g;
    EXPECT_EQ(g.find("um -"), std::string::npos) << g;
    ASSERT_EQ(gunst.hinweise.size(), 1u);
    EXPECT_NE(gunst.hinweise[0].find("§ 367 Abs. 2 Satz 2 AO"), std::string::npos);

    // only deviations in the filer's favour: nothing to dispute
    CalcInput nurGunst = Familie();
    nurGunst.LStEr += 367;
    const AmtsBescheid amt2 = Amt(nurGunst);
    const Bescheidvergleich v2 = BescheidVergleichen(Familie(), amt2);
    const Einspruchsbrief keiner =
        EinspruchErstellen(Absender(), amt2, v2, AngefochteneZeilen(v2, amt2), -1);
    EXPECT_EQ(keiner.fehler, EinspruchFehler::KeineAbweichung);
    EXPECT_NE(keiner.meldung.find("zu Ihren Gunsten"), std::string::npos);
}

// The office refused the older child: taken away whole, allowances and
// Kindergeld, the effect is that of the office's own computation; the
// letter names the child.
TEST(EinspruchGunst, Abgelehntes_Kind_ganz_mit_seinem_Kindergeld) {
    CalcInput geaendert = Familie();
    geaendert.KindSaetze[0] = KindSatz{};
    geaendert.KindSaetze[0].Schluessel = 200000;
    geaendert.AnzahlKinder = 1;
    geaendert.KindergeldSumme = 270 * 6;
    AmtsBescheid amt = Amt(geaendert);
    amt.abgelehnteKinder = 1;  // the page's first child
    const Bescheidvergleich v = BescheidVergleichen(Familie(), amt, {0});
    const auto abw = v.Abweichungen();
    ASSERT_EQ(abw.size(), 1u);
    EXPECT_EQ(abw[0]->posten, P("KinderFb"));
    const Gerechnet vorher = Rechnen(Familie()), nachher = Rechnen(geaendert);
    EXPECT_NEAR(abw[0]->wirkung.steuer, nachher.steuer - vorher.steuer, 0.005);
    EXPECT_NEAR(abw[0]->wirkung.saldo, nachher.saldo - vorher.saldo, 0.005);
    EXPECT_NEAR(v.saldoErklaert, v.saldoDifferenz, 0.005);

    const std::string text =
        Text(EinspruchErstellen(Absender(), amt, v, AngefochteneZeilen(v, amt), -1));
    EXPECT_NE(text.find("das Kind Lena (geb. 03.04.1994)"), std::string::npos) << text;

    // the list record keeps the refused children
    Listensatz l{};
    AmtsBescheidSchreiben(amt, l);
    EXPECT_EQ(AmtsBescheidLesen(l).abgelehnteKinder, 1u);
}

// The suspension asked for is what the balance falls by when the objection
// succeeds in full: both disputed lines in one computation.
TEST(EinspruchGunst, Aussetzung_aller_strittigen_Posten_zusammen) {
    CalcInput geaendert = Familie();
    geaendert.WerbKostEr -= 1500;
    geaendert.SteuerberatungIn = 0;
    AmtsBescheid amt = Amt(geaendert);
    amt.aussetzung = true;
    const Bescheidvergleich v = BescheidVergleichen(Familie(), amt);
    ASSERT_EQ(v.Abweichungen().size(), 2u);
    const std::vector<int> posten = AngefochteneZeilen(v, amt);
    const Wirkung zusammen = StrittigeWirkung(v, posten);
    const double gesamt = Rechnen(geaendert).saldo - Rechnen(Familie()).saldo;
    EXPECT_NEAR(zusammen.saldo, gesamt, 0.005);
    const std::string text = Text(EinspruchErstellen(Absender(), amt, v, posten, -1));
    EXPECT_NE(text.find("Betrags von " + Cp1252ZuUtf8(DMText(gesamt)) + " DM"), std::string::npos)
        << text;
    // one line of the two disputed: only its part
    const Wirkung eine = StrittigeWirkung(v, {P("SaUebrige")});
    EXPECT_GT(eine.saldo, 0);
    EXPECT_LT(eine.saldo, zusammen.saldo);
}

// A letter dated after the deadline is written, with the hint on the
// request for reinstatement beside it; a figure below the Pauschbetrag is
// said in the reasons.
TEST(EinspruchGunst, Verspaetet_mit_Hinweis_und_Pauschbetrag_unterschritten) {
    CalcInput geaendert = Familie();
    geaendert.SteuerberatungIn = 0;
    AmtsBescheid amt = Amt(geaendert);
    amt.wert[std::size_t(P("SaUebrige"))] = 100;  // below the joint Pauschbetrag of 216
    amt.briefDatum = D("10.07.2002");
    const Bescheidvergleich v = BescheidVergleichen(Familie(), amt);
    const Einspruchsbrief b =
        EinspruchErstellen(Absender(), amt, v, AngefochteneZeilen(v, amt), -1);
    ASSERT_EQ(b.fehler, EinspruchFehler::Keiner) << b.meldung;
    const std::string text = Text(b);
    EXPECT_NE(text.find("Sonderausgaben-Pauschbetrag von 216,00 DM"), std::string::npos) << text;
    EXPECT_EQ(text.find("Wiedereinsetzung"), std::string::npos);
    ASSERT_FALSE(b.hinweise.empty());
    EXPECT_NE(b.hinweise[0].find("§ 110 AO"), std::string::npos) << b.hinweise[0];
    // in time: no hint
    amt.briefDatum = D("21.05.2002");
    EXPECT_TRUE(
        EinspruchErstellen(Absender(), amt, v, AngefochteneZeilen(v, amt), -1).hinweise.empty());
}
