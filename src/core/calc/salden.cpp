// Credits, the income tax assessed, the solidarity surcharge, premiums and the
// balances of a pass.
#include "calc/betrag.h"
#include "calc/durchgang.h"
#include "calc/erklaerung.h"
#include "calc/parameter.h"
#include "calc/rechenregeln.h"
#include "calc/schritt.h"

namespace quarnel {

// § 35 EStG 2001: the tariff tax, less the other reductions, falls by 1.8
// times the Gewerbesteuer-Messbetrag, but only as far as it falls on the
// business income contained in the zvE: the Ermäßigungshöchstbetrag is that
// tax in the ratio of the business income (without the sale gains of § 16,
// which bear no trade tax) to the Summe der Einkünfte, cut to the Pfennig;
// the deductions from the Summe der Einkünfte fall on every kind of income in
// its ratio, as § 34c(1) sentence 2 shares them.
void Gewerbesteueranrechnung(const CalcInput& e, CalcResult& r) {
    const double zusammen = e.FlagZusammen == 1 ? 1 : 0;
    if (!(e.GewStMessEr + zusammen * e.GewStMessSie > 0)) {
        r.GewStAnrechnung = Schritt<"GewStAnrechnungKein">("GewStAnrechnung", Ein("GewStMessEr", 0),
                                                           Ein("GewStMessSie", 0, zusammen));
        return;
    }
    const double voll = Schritt<"GewStAnrechnungVoll">(
        Ein("GewStMessEr", e.GewStMessEr), Ein("GewStMessSie", e.GewStMessSie, zusammen),
        Par("ParamGewStFaktor", param::GewStFaktor));
    double teil[2] = {};
    for (int p = 0; p < Personen(e); ++p) {
        const PersonNamen n{p};
        teil[p] = Schritt<"GewStEinkuenfteTeil">(n("GewStEinkuenfte"), Erg(n("EkGew"), r.EkGew(p)),
                                                 Ein(n("GewVeraeuss"), e.GewVeraeuss(p), -1));
    }
    const double einkuenfte = Schritt<"GewStEinkuenfte">(
        Erg("GewStEinkuenfteEr", teil[0]), Wenn(zusammen != 0, Erg("GewStEinkuenfteSie", teil[1])));
    const double verhaeltnis =
        Schritt<"GewStVerhaeltnis">(Erg("GewStEinkuenfte", einkuenfte), Erg("SummeEk", r.SummeEk));
    const double hoechst = Schritt<"GewStHoechstbetrag">(
        Erg("EStTariflich", r.EStTariflich),
        Erg("AuslSteuerAnrechnung", r.AuslSteuerAnrechnung, -1), Erg("ErmLuF", r.ErmLuF, -1),
        Erg("Baukindergeld", r.Baukindergeld, -1), Erg("ErmParteiSpenden", r.ErmParteiSpenden, -1),
        Erg("GewStVerhaeltnis", verhaeltnis));
    r.GewStAnrechnung = Schritt<"GewStAnrechnung">(Erg("GewStAnrechnungVoll", voll),
                                                   Erg("GewStHoechstbetrag", hoechst));
}

void FestzusetzendeEinkommensteuer(CalcResult& r) {
    // reductions beyond the tariff tax first eat into a reclaimed Kindergeld
    r.EStFestzusetzen = Schritt<"EStFestzusetzen">(
        Erg("EStTariflich", r.EStTariflich),
        Erg("AuslSteuerAnrechnung", r.AuslSteuerAnrechnung, -1), Erg("ErmLuF", r.ErmLuF, -1),
        Erg("Baukindergeld", r.Baukindergeld, -1), Erg("ErmParteiSpenden", r.ErmParteiSpenden, -1),
        Erg("GewStAnrechnung", r.GewStAnrechnung, -1), Erg("KindergeldHinzu", r.KindergeldHinzu));
    if (r.FlagEndPass == 1) {
        r.GewStAnzeige = r.GewStAnrechnung;
        // the Gewerbesteueranrechnung does not reduce the church-tax base
        r.MassstabESt = Schritt<"MassstabESt">(
            Erg("EStTariflich", r.EStTariflich),
            Erg("AuslSteuerAnrechnung", r.AuslSteuerAnrechnung, -1), Erg("ErmLuF", r.ErmLuF, -1),
            Erg("Baukindergeld", r.Baukindergeld, -1),
            Erg("ErmParteiSpenden", r.ErmParteiSpenden, -1));
    }
    if (r.FlagSoliPass == 1)
        r.SoliBasisESt = Schritt<"SoliBasisESt">(
            Erg("EStTariflich", r.EStTariflich),
            Erg("AuslSteuerAnrechnung", r.AuslSteuerAnrechnung, -1), Erg("ErmLuF", r.ErmLuF, -1),
            Erg("Baukindergeld", r.Baukindergeld, -1),
            Erg("ErmParteiSpenden", r.ErmParteiSpenden, -1),
            Erg("GewStAnrechnung", r.GewStAnrechnung, -1));
}

// The surcharge on a base income tax: nothing up to the zero zone, then the
// full rate, but at most 20 % of the amount above the zero zone; §4 SolZG
// drops the fractions of a Pfennig of either amount.
double SoliAufSteuer(double steuer, int f2) {
    const double nullzone = param::SoliNullzone * f2;
    if (steuer <= nullzone) return 0;
    return CentAb(
        MinWert(steuer * param::SoliSatz, (steuer - nullzone) * param::SoliUebergangSatz));
}

// §3(1) No. 1 SolZG: the assessed tax less the corporation tax credited or
// refunded, both as certified, to the Pfennig
double Solidaritaetszuschlag(const CalcInput& e, const CalcResult& r) {
    return Schritt<"SoliFestzusetzen">(Ziel("SoliFestzusetzen", F2(e)),
                                       Erg("SoliBasisESt", r.SoliBasisESt),
                                       Ein("KStAnrechIn", NichtNegativ(e.KStAnrechIn), -1),
                                       Ein("KStVerguetIn", NichtNegativ(e.KStVerguetIn), -1),
                                       Par("ParamSoliSatz", param::SoliSatz));
}

void AnrechnungUndSalden(CalcInput& e, CalcResult& r) {
    const bool zusammen = e.FlagZusammen == 1;
    auto summe = [&](double& er, double& sie, double& gesamt) {
        gesamt = er + (zusammen ? sie : 0);
    };
    summe(e.SoliLohnEr, e.SoliLohnSie, e.SoliLohnSumme);
    summe(e.KiStLohnEr, e.KiStLohnSie, e.KiStLohnSumme);
    summe(e.EStVzEr, e.EStVzSie, e.EStVzSumme);
    summe(e.KiStVzEr, e.KiStVzSie, e.KiStVzSumme);
    summe(e.SoliVzEr, e.SoliVzSie, e.SoliVzSumme);
    // wage tax with cents counts as the next full DM, exact amounts stay; the
    // Zinsabschlag, Kapitalertragsteuer and Körperschaftsteuer are credited as
    // withheld and certified, to the Pfennig (§36(2) No. 2 and 3 EStG)
    const double sie = zusammen ? 1 : 0;
    e.LStSumme = Schritt<"LStSumme">(Ein("LStEr", e.LStEr), Ein("LStSie", e.LStSie, sie));
    r.EStGezahlt = Schritt<"EStGezahlt">(Erg("LStSumme", e.LStSumme), Ein("EStVzEr", e.EStVzEr),
                                         Ein("EStVzSie", e.EStVzSie, sie));
    r.EStSaldo = Schritt<"EStSaldo">(Erg("EStFestzusetzen", r.EStFestzusetzen),
                                     Erg("EStGezahlt", r.EStGezahlt, -1));
    if (r.FlagSoliPass != 1) return;
    r.SoliFestzusetzen = Solidaritaetszuschlag(e, r);
    r.SoliGezahlt = Schritt<"SoliGezahlt">(
        Ein("SoliLohnEr", e.SoliLohnEr), Ein("SoliLohnSie", e.SoliLohnSie, sie),
        Ein("SoliVzEr", e.SoliVzEr), Ein("SoliVzSie", e.SoliVzSie, sie),
        Ein("SoliKapEStIn", e.SoliKapEStIn));
    r.SoliSaldo = Schritt<"SoliSaldo">(Erg("SoliFestzusetzen", r.SoliFestzusetzen),
                                       Erg("SoliGezahlt", r.SoliGezahlt, -1));
}

void Praemien(const CalcInput& e, CalcResult& r) {
    using namespace param;
    double zulage = 0;
    const int land = e.Bundesland;
    const bool neuesLand = land == 3 || land == 7 || land == 12 || land == 13 || land == 15;
    const double satz = neuesLand ? SparzulageBeteiligungSatzOst : SparzulageBeteiligungSatz;
    for (int p = 0; p < Personen(e); ++p)
        zulage +=
            Stutzen(0, MinWert(SparzulageBausparenHoechst, NichtNegativ(e.VlBausparen(p))) *
                               SparzulageBausparenSatz +
                           0.99) +
            Stutzen(0,
                    MinWert(SparzulageBeteiligungHoechst, NichtNegativ(e.VlBeteiligung(p))) * satz +
                        0.99);
    r.ArbnSparzulage = zulage;
    r.Wohnungsbaupraemie = r.ParamFaktor * WopSatz * r.ParamWopHoechst;
    // the income test uses the taxable income as if all allowances were deducted
    const double z = r.ZvE - NichtNegativ(r.KindFbSumme - r.KindFbAbzug);
    if (z > r.ParamSparzulageGrenze * r.ParamFaktor) r.ArbnSparzulage = 0;
    if (z > r.ParamWopGrenze * r.ParamFaktor) r.Wohnungsbaupraemie = 0;
}

void Gesamtsaldo(const CalcInput& e, CalcResult& r) {
    r.GesamtSaldo = Schritt<"GesamtSaldo">(
        Erg("EStSaldo", r.EStSaldo), Erg("KiStSaldo", r.KiStSaldo), Erg("SoliSaldo", r.SoliSaldo),
        Ein("KStAnrechIn", e.KStAnrechIn, -1), Ein("KapEStAnrechIn", e.KapEStAnrechIn, -1));
}

}  // namespace quarnel
