// Credits, the income tax assessed, the solidarity surcharge, premiums and the
// balances of a pass.
#include "calc/betrag.h"
#include "calc/durchgang.h"
#include "calc/erklaerung.h"
#include "calc/parameter.h"
#include "calc/rechenregeln.h"

namespace quarnel {

// § 35 EStG 2001: the tariff tax, less the other reductions, falls by 1.8
// times the Gewerbesteuer-Messbetrag, but only as far as it falls on the
// business income contained in the zvE: the Ermäßigungshöchstbetrag is that
// tax in the ratio of the business income (without the sale gains of § 16,
// which bear no trade tax) to the Summe der Einkünfte, cut to the Pfennig;
// the deductions from the Summe der Einkünfte fall on every kind of income in
// its ratio, as § 34c(1) sentence 2 shares them.
namespace {

[[gnu::noinline, gnu::cold]] void GewerbesteuerErklaeren(Erklaerung& spur, const CalcInput& e,
                                                         const CalcResult& r, double voll,
                                                         double einkuenfte, double verhaeltnis,
                                                         double hoechst) {
    const int zusammen = e.FlagZusammen == 1 ? 1 : 0;
    spur.Schritt("GewStAnrechnungVoll", "GewStAnrechnungVoll", voll,
                 {Ein("GewStMessEr", e.GewStMessEr), Ein("GewStMessSie", e.GewStMessSie, zusammen),
                  Par("ParamGewStFaktor", param::GewStFaktor)});
    std::vector<Wertangabe> teile;
    for (int p = 0; p < Personen(e); ++p) {
        auto n = [p](std::string_view name) { return PersonName(name, p); };
        const double teil = NichtNegativ(r.EkGew(p) - e.GewVeraeuss(p));
        spur.Schritt("GewStEinkuenfteTeil", n("GewStEinkuenfte"), teil,
                     {Erg(n("EkGew"), r.EkGew(p)), Ein(n("GewVeraeuss"), e.GewVeraeuss(p), -1)});
        teile.push_back(Erg(n("GewStEinkuenfte"), teil));
    }
    spur.Schritt("GewStEinkuenfte", "GewStEinkuenfte", einkuenfte, std::move(teile));
    spur.Schritt("GewStVerhaeltnis", "GewStVerhaeltnis", verhaeltnis,
                 {Erg("GewStEinkuenfte", einkuenfte), Erg("SummeEk", r.SummeEk)});
    spur.Schritt(
        "GewStHoechstbetrag", "GewStHoechstbetrag", hoechst,
        {Erg("EStTariflich", r.EStTariflich),
         Erg("AuslSteuerAnrechnung", r.AuslSteuerAnrechnung, -1), Erg("ErmLuF", r.ErmLuF, -1),
         Erg("Baukindergeld", r.Baukindergeld, -1), Erg("ErmParteiSpenden", r.ErmParteiSpenden, -1),
         Erg("GewStVerhaeltnis", verhaeltnis)});
    spur.Schritt("GewStAnrechnung", "GewStAnrechnung", r.GewStAnrechnung,
                 {Erg("GewStAnrechnungVoll", voll), Erg("GewStHoechstbetrag", hoechst)});
}

}  // namespace

void Gewerbesteueranrechnung(const CalcInput& e, CalcResult& r) {
    double mess = e.GewStMessEr;
    if (e.FlagZusammen == 1) mess += e.GewStMessSie;
    if (!(mess > 0)) {
        r.GewStAnrechnung = 0;
        QUARNEL_ERKLAERE(
            "GewStAnrechnungKein", "GewStAnrechnung", 0,
            {Ein("GewStMessEr", 0), Ein("GewStMessSie", 0, e.FlagZusammen == 1 ? 1 : 0)});
        return;
    }
    const double voll = QUARNEL_RUNDEN("GewStAnrechnungVoll", param::GewStFaktor * mess);
    double einkuenfte = 0;
    for (int p = 0; p < Personen(e); ++p) einkuenfte += NichtNegativ(r.EkGew(p) - e.GewVeraeuss(p));
    const double verhaeltnis = MinWert(1, Quotient(r.SummeEk, einkuenfte));
    const double hoechst = QUARNEL_RUNDEN(
        "GewStHoechstbetrag", NichtNegativ((r.EStTariflich - r.AuslSteuerAnrechnung - r.ErmLuF -
                                            r.Baukindergeld - r.ErmParteiSpenden) *
                                           verhaeltnis));
    r.GewStAnrechnung = MinWert(voll, hoechst);
    if (Erklaerung* spur = AktiveErklaerung()) [[unlikely]]
        GewerbesteuerErklaeren(*spur, e, r, voll, einkuenfte, verhaeltnis, hoechst);
}

void FestzusetzendeEinkommensteuer(CalcResult& r) {
    // reductions beyond the tariff tax first eat into a reclaimed Kindergeld
    const double nachErmaessigung =
        r.EStTariflich - r.AuslSteuerAnrechnung - r.ErmLuF - r.Baukindergeld - r.ErmParteiSpenden;
    r.EStFestzusetzen = NichtNegativ(nachErmaessigung - r.GewStAnrechnung + r.KindergeldHinzu);
    QUARNEL_ERKLAERE_ERGEBNIS(
        "EStFestzusetzen", r.EStFestzusetzen,
        {Erg("EStTariflich", r.EStTariflich),
         Erg("AuslSteuerAnrechnung", r.AuslSteuerAnrechnung, -1), Erg("ErmLuF", r.ErmLuF, -1),
         Erg("Baukindergeld", r.Baukindergeld, -1), Erg("ErmParteiSpenden", r.ErmParteiSpenden, -1),
         Erg("GewStAnrechnung", r.GewStAnrechnung, -1), Erg("KindergeldHinzu", r.KindergeldHinzu)});
    if (r.FlagEndPass == 1) {
        r.GewStAnzeige = r.GewStAnrechnung;
        // the Gewerbesteueranrechnung does not reduce the church-tax base
        r.MassstabESt = NichtNegativ(nachErmaessigung);
        QUARNEL_ERKLAERE_ERGEBNIS(
            "MassstabESt", r.MassstabESt,
            {Erg("EStTariflich", r.EStTariflich),
             Erg("AuslSteuerAnrechnung", r.AuslSteuerAnrechnung, -1), Erg("ErmLuF", r.ErmLuF, -1),
             Erg("Baukindergeld", r.Baukindergeld, -1),
             Erg("ErmParteiSpenden", r.ErmParteiSpenden, -1)});
    }
    if (r.FlagSoliPass == 1) {
        r.SoliBasisESt = NichtNegativ(nachErmaessigung - r.GewStAnrechnung);
        QUARNEL_ERKLAERE_ERGEBNIS(
            "SoliBasisESt", r.SoliBasisESt,
            {Erg("EStTariflich", r.EStTariflich),
             Erg("AuslSteuerAnrechnung", r.AuslSteuerAnrechnung, -1), Erg("ErmLuF", r.ErmLuF, -1),
             Erg("Baukindergeld", r.Baukindergeld, -1),
             Erg("ErmParteiSpenden", r.ErmParteiSpenden, -1),
             Erg("GewStAnrechnung", r.GewStAnrechnung, -1)});
    }
}

// The surcharge on a base income tax: nothing up to the zero zone, then the
// full rate, but at most 20 % of the amount above the zero zone; §4 SolZG
// drops the fractions of a Pfennig of either amount.
double SoliAufSteuer(double steuer, int f2) {
    const double nullzone = 1836.0 * f2;
    if (steuer <= nullzone) return 0;
    return CentAb(MinWert(steuer * param::SoliSatz, (steuer - nullzone) * 0.2));
}

double Solidaritaetszuschlag(const CalcInput& e, const CalcResult& r) {
    // §3(1) No. 1 SolZG: the assessed tax less the corporation tax credited
    // or refunded, both as certified, to the Pfennig
    const double basis =
        NichtNegativ(r.SoliBasisESt - NichtNegativ(e.KStAnrechIn) - NichtNegativ(e.KStVerguetIn));
    return SoliAufSteuer(basis, F2(e));
}

void AnrechnungUndSalden(CalcInput& e, CalcResult& r) {
    const bool zusammen = e.FlagZusammen == 1;
    auto summe = [&](double& er, double& sie, double& gesamt) {
        gesamt = er + (zusammen ? sie : 0);
    };
    summe(e.SoliLohnEr, e.SoliLohnSie, e.SoliLohnSumme);
    summe(e.LStEr, e.LStSie, e.LStSumme);
    summe(e.KiStLohnEr, e.KiStLohnSie, e.KiStLohnSumme);
    summe(e.EStVzEr, e.EStVzSie, e.EStVzSumme);
    summe(e.KiStVzEr, e.KiStVzSie, e.KiStVzSumme);
    summe(e.SoliVzEr, e.SoliVzSie, e.SoliVzSumme);
    // wage tax with cents counts as the next full DM, exact amounts stay; the
    // Zinsabschlag, Kapitalertragsteuer and Körperschaftsteuer are credited as
    // withheld and certified, to the Pfennig (§36(2) No. 2 and 3 EStG)
    e.LStSumme = Stutzen(0, e.LStSumme + 0.99);
    r.EStGezahlt = e.LStSumme + e.EStVzSumme;
    r.EStSaldo = r.EStFestzusetzen - r.EStGezahlt;
    const double sie = zusammen ? 1 : 0;
    if (Erklaerung* spur = AktiveErklaerung()) [[unlikely]]
        ErklaereAbseits([=, &e, &r] {
            spur->Schritt("LStSumme", e.LStSumme,
                          {Ein("LStEr", e.LStEr), Ein("LStSie", e.LStSie, sie)});
            spur->Schritt("EStGezahlt", r.EStGezahlt,
                          {Erg("LStSumme", e.LStSumme), Ein("EStVzEr", e.EStVzEr),
                           Ein("EStVzSie", e.EStVzSie, sie)});
            spur->Schritt(
                "EStSaldo", r.EStSaldo,
                {Erg("EStFestzusetzen", r.EStFestzusetzen), Erg("EStGezahlt", r.EStGezahlt, -1)});
        });
    if (r.FlagSoliPass == 1) {
        r.SoliFestzusetzen = Solidaritaetszuschlag(e, r);
        r.SoliGezahlt = e.SoliLohnSumme + e.SoliVzSumme + e.SoliKapEStIn;
        r.SoliSaldo = r.SoliFestzusetzen - r.SoliGezahlt;
        if (Erklaerung* spur = AktiveErklaerung()) [[unlikely]]
            ErklaereAbseits([=, &e, &r] {
                spur->Schritt("SoliFestzusetzen", r.SoliFestzusetzen,
                              {Erg("SoliBasisESt", r.SoliBasisESt),
                               Ein("KStAnrechIn", NichtNegativ(e.KStAnrechIn), -1),
                               Ein("KStVerguetIn", NichtNegativ(e.KStVerguetIn), -1),
                               Par("ParamSoliSatz", param::SoliSatz)},
                              F2(e));
                spur->Schritt(
                    "SoliGezahlt", r.SoliGezahlt,
                    {Ein("SoliLohnEr", e.SoliLohnEr), Ein("SoliLohnSie", e.SoliLohnSie, sie),
                     Ein("SoliVzEr", e.SoliVzEr), Ein("SoliVzSie", e.SoliVzSie, sie),
                     Ein("SoliKapEStIn", e.SoliKapEStIn)});
                spur->Schritt("SoliSaldo", r.SoliSaldo,
                              {Erg("SoliFestzusetzen", r.SoliFestzusetzen),
                               Erg("SoliGezahlt", r.SoliGezahlt, -1)});
            });
    }
}

void Praemien(const CalcInput& e, CalcResult& r) {
    double zulage = 0;
    const int land = e.Bundesland;
    const bool neuesLand = land == 3 || land == 7 || land == 12 || land == 13 || land == 15;
    const double satz = neuesLand ? 0.25 : 0.2;
    for (int p = 0; p < Personen(e); ++p)
        zulage += Stutzen(0, MinWert(936, NichtNegativ(e.VlBausparen(p))) * 0.1 + 0.99) +
                  Stutzen(0, MinWert(800, NichtNegativ(e.VlBeteiligung(p))) * satz + 0.99);
    r.ArbnSparzulage = zulage;
    r.Wohnungsbaupraemie = r.ParamFaktor * 0.1 * r.ParamWopHoechst;
    // the income test uses the taxable income as if all allowances were deducted
    const double z = r.ZvE - NichtNegativ(r.KindFbSumme - r.KindFbAbzug);
    if (z > r.ParamSparzulageGrenze * r.ParamFaktor) r.ArbnSparzulage = 0;
    if (z > r.ParamWopGrenze * r.ParamFaktor) r.Wohnungsbaupraemie = 0;
}

void Gesamtsaldo(const CalcInput& e, CalcResult& r) {
    r.GesamtSaldo = r.EStSaldo + r.KiStSaldo + r.SoliSaldo - e.KStAnrechIn - e.KapEStAnrechIn;
    QUARNEL_ERKLAERE(
        "GesamtSaldo", r.GesamtSaldo,
        {Erg("EStSaldo", r.EStSaldo), Erg("KiStSaldo", r.KiStSaldo), Erg("SoliSaldo", r.SoliSaldo),
         Ein("KStAnrechIn", e.KStAnrechIn, -1), Ein("KapEStAnrechIn", e.KapEStAnrechIn, -1)});
}

}  // namespace quarnel
