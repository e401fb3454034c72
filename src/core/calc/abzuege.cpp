// Deduction steps of a computation pass: from the Gesamtbetrag der Einkünfte
// to the zu versteuerndes Einkommen.
#include "calc/betrag.h"
#include "calc/durchgang.h"
#include "calc/erklaerung.h"
#include "calc/parameter.h"
#include "calc/rechenregeln.h"
#include "calc/schritt.h"

namespace quarnel {

// Reads r.GesamtbetragEk and r.ParamFaktor, so it must run after both are set. Its
// SpendenAbziehbar feeds SonstigeSonderausgaben.
void Spenden(const CalcInput& e, CalcResult& r) {
    r.WaehlerSpenden = e.WaehlerSpendenIn;

    // § 34g EStG: half of the contributions reduces the tax, up to half the cap
    const double grenze = param::ParteiSpendenHoechst * r.ParamFaktor;
    const double r1 = Schritt<"ErmParteiSpendenP">(Ein("ParteiSpendenIn", e.ParteiSpendenIn),
                                                   Par("ParamParteiSpendenHoechst", grenze));
    // donations to voters' associations only reduce the tax, never the income
    const double r2 = Schritt<"ErmWaehlerSpenden">(Ein("WaehlerSpendenIn", e.WaehlerSpendenIn),
                                                   Par("ParamParteiSpendenHoechst", grenze));
    // Both reductions are measured against the same grenze and then combined into one result.
    r.ErmParteiSpenden =
        Schritt<"ErmParteiSpenden">(Erg("ErmParteiSpendenP", r1), Erg("ErmWaehlerSpenden", r2));
    // what the reduction used is no special expense
    r.ParteiSpenden =
        e.ParteiSpendenIn > 0 ? NichtNegativ(e.ParteiSpendenIn - grenze) : e.ParteiSpendenIn;

    // Two donation ceilings: g from the Gesamtbetrag, and g2 derived from g. SpendenA is measured
    // against g and SpendenB against g2.
    const double g = Schritt<"SpendenGrenze">(Erg("GesamtbetragEk", r.GesamtbetragEk),
                                              Par("ParamSpendenSatz", param::SpendenSatz));
    const double g2 = Schritt<"SpendenGrenzeErhoeht">(
        Erg("SpendenGrenze", g), Par("ParamSpendenSatzFaktor", param::SpendenSatzFaktor));
    r.SpendenA = Schritt<"SpendenA">(Ein("SpendenIn1", e.SpendenIn1), Erg("SpendenGrenze", g));
    r.SpendenB =
        Schritt<"SpendenB">(Ein("SpendenIn2", e.SpendenIn2), Erg("SpendenGrenzeErhoeht", g2));
    const double allgemein = Schritt<"SpendenAllgemein">(
        Erg("SpendenA", r.SpendenA), Erg("SpendenB", r.SpendenB), Erg("SpendenGrenzeErhoeht", g2));
    // Both branches report under the name "ParteiSpendenAbziehbar": the leading string names the
    // result when the step's own name differs.
    const double partei =
        e.ParteiSpendenIn > 0
            ? Schritt<"ParteiSpendenAbziehbar">(Ein("ParteiSpendenIn", e.ParteiSpendenIn),
                                                Par("ParamParteiSpendenHoechst", grenze, -1),
                                                Par("ParamParteiSpendenHoechst", grenze))
            : Schritt<"ParteiSpendenOhne">("ParteiSpendenAbziehbar",
                                           Ein("ParteiSpendenIn", e.ParteiSpendenIn),
                                           Par("ParamParteiSpendenHoechst", grenze));
    const double stiftung = Schritt<"StiftungSpendenAbziehbar">(
        Ein("StiftungSpendenIn", e.StiftungSpendenIn),
        Par("ParamStiftungSpendenHoechst", param::StiftungSpendenHoechst));
    const double stock = Schritt<"StiftungStockAbziehbar">(
        Ein("StiftungStockIn", e.StiftungStockIn),
        Par("ParamStiftungStockHoechst", param::StiftungStockHoechst));
    // The sum of the four parts. SonstigeSonderausgaben reads it, so Spenden must run first.
    r.SpendenAbziehbar = Schritt<"SpendenAbziehbar">(
        Erg("SpendenAllgemein", allgemein), Erg("ParteiSpendenAbziehbar", partei),
        Erg("StiftungSpendenAbziehbar", stiftung), Erg("StiftungStockAbziehbar", stock));
}

void SonstigeSonderausgaben(const CalcInput& e, CalcResult& r) {
    r.Schulgeld = Schritt<"Schulgeld">(Ein("SchulgeldIn", e.SchulgeldIn),
                                       Par("ParamSchulgeldSatz", param::SchulgeldSatz));
    // The flat allowance depends on PauschbetragFaktor(e).
    const double pausch = Schritt<"SaPauschbetrag">(Par("ParamSaPausch", r.ParamSaPausch, 1),
                                                    Par("ParamFaktor", PauschbetragFaktor(e)));
    // The Wenn operands enter only when their input is nonzero.
    r.SonderausgabenUebrige = Schritt<"SonderausgabenUebrige">(
        Ein("RentenLastenIn", e.RentenLastenIn), Ein("KiStGezahltIn", e.KiStGezahltIn),
        Ein("HausBeschIn", e.HausBeschIn), Erg("Schulgeld", r.Schulgeld),
        Ein("SteuerberatungIn", e.SteuerberatungIn), Ein("AusbildungSaIn", e.AusbildungSaIn),
        Erg("SpendenAbziehbar", r.SpendenAbziehbar),
        Wenn(e.UnterhaltsleistIn != 0, Ein("UnterhaltsleistIn", e.UnterhaltsleistIn)),
        Wenn(e.SteuerZinsenIn != 0, Ein("SteuerZinsenIn", e.SteuerZinsenIn)),
        Erg("SaPauschbetrag", pausch));
}

namespace {

// The Pauschale itself, inlined into the pass: 20 % of the wage within the
// caps of the Höchstbetragsrechnung (Vorwegabzug less its cut, Grundhöchst-
// betrag, half of the rest up to the half cap), or of the reduced Pauschale.
[[gnu::always_inline]] inline double VorsorgepauschaleRechnen(double lohnEr, double lohnSie,
                                                              int ungekuerztEr, int ungekuerztSie,
                                                              bool zusammen) {
    using namespace param;
    // f2 doubles the caps only jointly. When not jointly assessed, the wife's wage is ignored
    // through w2 = 0.
    const int f2 = zusammen ? 2 : 1;
    const double w1 = lohnEr;
    const double w2 = zusammen ? lohnSie : 0;
    // The mixed case needs a joint return, a positive wage for her (above 0.000001, so rounding
    // residue does not count), and different flags. Otherwise her flag is ignored and his decides
    // for both.
    const bool gemischt = lohnSie > 0.000001 && zusammen && ungekuerztEr != ungekuerztSie;
    double ergebnis;
    if (gemischt) {
        // rLohn is the wage of the partner whose flag is 0; uLohn is that of the other.
        const double rLohn = ungekuerztEr == 0 ? w1 : w2;  // reduced Pauschale
        const double uLohn = ungekuerztEr == 0 ? w2 : w1;  // full Pauschale
        const double s =
            VorsPauschSatz * uLohn + MinWert(VorsPauschGekMax, VorsPauschSatzGek * rLohn);
        // The Vorwegabzug is cut by a share of both wages and never goes below zero.
        const double ev =
            NichtNegativ(Vorwegabzug * FaktorZusammen - VorwegKuerzSatz * (rLohn + uLohn));
        const double a = MinWert(ev, s);
        const double grund = Grundhoechstbetrag * FaktorZusammen;
        const double b = MinWert(grund, s - a);
        const double c = MinWert(HalbHoechstbetrag * FaktorZusammen,
                                 NichtNegativ(s - a - grund) * HalbHoechstSatz);
        // The result is never below the reduced Pauschale of the reduced partner alone.
        ergebnis = MaxWert(MinWert(FaktorZusammen * VorsPauschGekMax, VorsPauschSatzGek * rLohn),
                           a + b + c);
    } else if (ungekuerztEr == 1) {
        const double w = w1 + w2;
        double p = VorsPauschSatz * w;
        // The same cascade as the Höchstbetragsrechnung: a uses the remaining Vorwegabzug, then
        // the Grundhöchstbetrag, then half of what is left up to the half cap.
        const double ev = NichtNegativ(Vorwegabzug * f2 - VorwegKuerzSatz * w);
        const double a = MinWert(ev, p);
        p -= a;
        const double b = MinWert(Grundhoechstbetrag * f2, p);
        const double c = MinWert(HalbHoechstbetrag * f2, NichtNegativ((p - b) * HalbHoechstSatz));
        ergebnis = a + b + c;
    } else {
        // Reduced Pauschale: the reduced rate on both wages, capped at VorsPauschGekMax per
        // person.
        ergebnis = MinWert(VorsPauschGekMax * f2, VorsPauschSatzGek * (w1 + w2));
    }
    return ergebnis;
}

}  // namespace

// Exported wrapper around the inlined calculation, giving the value before the 54 DM step
// rounding.
double VorsorgepauschaleVorStufe(double lohnEr, double lohnSie, int ungekuerztEr, int ungekuerztSie,
                                 bool zusammen) {
    return VorsorgepauschaleRechnen(lohnEr, lohnSie, ungekuerztEr, ungekuerztSie, zusammen);
}

// §10c(2) EStG: down to the next full DM amount divisible by 54, the plain
// floor of the quotient (4805.80 gives 88 steps, never 89)
double Vorsorgepauschale(const CalcInput& e) {
    const bool zusammen = PauschbetragFaktor(e) == 2;
    return Schritt<"Vorsorgepauschale">(Ein("LohnVorsPauschEr", e.LohnVorsPauschEr),
                                        Ein("LohnVorsPauschSie", e.LohnVorsPauschSie, zusammen),
                                        Ein("UngekuerztEr", e.UngekuerztEr, 0),
                                        Ein("UngekuerztSie", e.UngekuerztSie, 0));
}

void Vorsorgeaufwendungen(const CalcInput& e, CalcResult& r) {
    double zusatz[2] = {}, ueberschuss[2] = {}, kuerzung[2] = {};
    for (int p = 0; p < Personen(e); ++p) {
        const PersonNamen n{p};
        const double pflege = e.PflegeVers(p);
        // The care insurance supplement applies only where NachStichtag(p) is 1. Otherwise a step
        // with that name still records the flag.
        zusatz[p] = e.NachStichtag(p) == 1
                        ? Schritt<"PflegeZusatz">(
                              n("PflegeZusatz"), Ein(n("PflegeVers"), pflege),
                              Par("ParamPflegeZusatzHoechst", param::PflegeZusatzHoechst))
                        : Schritt<"PflegeZusatzKein">(n("PflegeZusatz"),
                                                      Ein(n("NachStichtag"), e.NachStichtag(p), 0));
        // The care insurance above the supplement.
        ueberschuss[p] =
            Schritt<"PflegeUeberschuss">(n("PflegeUeberschuss"), Ein(n("PflegeVers"), pflege),
                                         Erg(n("PflegeZusatz"), zusatz[p], -1));
        kuerzung[p] = Schritt<"VorwegKuerzung">(
            n("VorwegKuerzung"), Ein(n("LohnVorwegKuerz"), e.LohnVorwegKuerz(p)),
            Par("ParamVorwegKuerzSatz", r.ParamVorwegKuerzSatz));
    }
    const bool sie = Personen(e) == 2;
    r.PflegeZusatz = Schritt<"PflegeZusatzSumme">("PflegeZusatz", Erg("PflegeZusatzEr", zusatz[0]),
                                                  Wenn(sie, Erg("PflegeZusatzSie", zusatz[1])));
    r.PflegeUeberschuss = ueberschuss[0] + ueberschuss[1];
    // Reads r.VorsorgeAufw itself, so that field must already hold the entered amount before this
    // call. VorsAufwBasis keeps the value after the overflow has been added.
    r.VorsorgeAufw = Schritt<"VorsorgeAufw">(
        Erg("VorsorgeAufw", r.VorsorgeAufw), Erg("PflegeUeberschussEr", ueberschuss[0]),
        Wenn(sie, Erg("PflegeUeberschussSie", ueberschuss[1])));
    r.VorsAufwBasis = r.VorsorgeAufw;
    r.VorwegKuerzung =
        Schritt<"VorwegKuerzungGesamt">("VorwegKuerzung", Erg("VorwegKuerzungEr", kuerzung[0]),
                                        Wenn(sie, Erg("VorwegKuerzungSie", kuerzung[1])));

    // Höchstbetragsrechnung: Vorwegabzug, Grundhöchstbetrag, half of the rest
    r.VorwegabzugVoll = Schritt<"VorwegabzugVoll">(Par("ParamVorwegabzug", r.ParamVorwegabzug, 1),
                                                   Par("ParamFaktor", r.ParamFaktor));
    // What remains of the Vorwegabzug after the wage-based cut.
    r.VorwegabzugRest = Schritt<"VorwegabzugRest">(Erg("VorwegabzugVoll", r.VorwegabzugVoll),
                                                   Erg("VorwegKuerzung", r.VorwegKuerzung, -1));
    r.VorwegabzugGenutzt = Schritt<"VorwegabzugGenutzt">(Erg("VorsorgeAufw", r.VorsorgeAufw),
                                                         Erg("VorwegabzugRest", r.VorwegabzugRest));
    // Kept as a plain difference, outside the recorded steps.
    r.VorsNachVorweg = r.VorsAufwBasis - r.VorwegabzugGenutzt;
    r.VorsRest1 = Schritt<"VorsRest1">(Erg("VorsorgeAufw", r.VorsorgeAufw),
                                       Erg("VorwegabzugGenutzt", r.VorwegabzugGenutzt, -1));
    r.Grundhoechst = Schritt<"Grundhoechst">(
        Erg("VorsRest1", r.VorsRest1),
        Par("ParamGrundhoechstbetrag", param::Grundhoechstbetrag * r.ParamFaktor));
    r.VorsRest2 = Schritt<"VorsRest2">(Erg("VorsRest1", r.VorsRest1),
                                       Erg("Grundhoechst", r.Grundhoechst, -1));
    const double halb = Schritt<"HalbHoechstVoll">(
        Erg("VorsRest2", r.VorsRest2), Par("ParamHalbHoechstSatz", param::HalbHoechstSatz));
    r.HalbHoechst = Schritt<"HalbHoechst">(
        Erg("HalbHoechstVoll", halb),
        Par("ParamHalbHoechstbetrag", param::HalbHoechstbetrag * r.ParamFaktor));
    // Combines the supplement, the used Vorwegabzug, the Grundhöchstbetrag, the half amount and
    // the minimum into one result.
    r.VorsHoechstErgebnis = Schritt<"VorsHoechstErgebnis">(
        Erg("PflegeZusatz", r.PflegeZusatz), Erg("VorwegabzugGenutzt", r.VorwegabzugGenutzt),
        Erg("Grundhoechst", r.Grundhoechst), Erg("HalbHoechst", r.HalbHoechst),
        Par("ParamVorsorgeMin", r.ParamVorsorgeMin));
    // Computed after the Höchstbetragsrechnung. VorsorgeAbziehbar then uses both results.
    r.Vorsorgepauschale = Vorsorgepauschale(e);
    r.VorsorgeAbziehbar =
        Schritt<"VorsorgeAbziehbar">(Erg("VorsHoechstErgebnis", r.VorsHoechstErgebnis),
                                     Erg("Vorsorgepauschale", r.Vorsorgepauschale));
}

// Row 0 is for more than 2 children, row 1 for 1 or 2, row 2 for no children jointly, row 3 for
// single. The column follows the two income thresholds. The index reaches up to 11. For example, 2
// children with the income between the thresholds gives row 1, column 1, index 4.
int ZumutbareBelastungProzent(int kinder, int f2, double gdE) {
    const int zeile = kinder > 2 ? 0 : kinder >= 1 ? 1 : f2 == 2 ? 2 : 3;
    const int spalte = gdE <= param::ZumutbarGrenzen[0]   ? 0
                       : gdE <= param::ZumutbarGrenzen[1] ? 1
                                                          : 2;
    return static_cast<int>(param::ZumutbarProzent[zeile * 3 + spalte]);
}

void AussergewoehnlicheBelastungen(const CalcInput& e, CalcResult& r) {
    // Passed to the step as a fraction, so 4 becomes 0.04.
    const int prozent = ZumutbareBelastungProzent(e.AnzahlKinder, F2(e), r.GesamtbetragEk);
    r.ZumutbareBelastung = Schritt<"ZumutbareBelastung">(
        Ein("AnzahlKinder", e.AnzahlKinder, 0), Ein("FlagZusammen", F2(e) == 2, 0),
        Erg("GesamtbetragEk", r.GesamtbetragEk), Par("ParamZumutbarProzent", prozent / 100.0));
    // The burden operand carries -1 only when other burdens were entered, otherwise 0.
    r.AgBAbziehbar = Schritt<"AgBAbziehbar">(
        Ein("AgbAndereIn", e.AgbAndereIn),
        Erg("ZumutbareBelastung", r.ZumutbareBelastung, e.AgbAndereIn > 0 ? -1 : 0));
}

// Fixed positions, "dd.mm.yyyy": month at 3, year at 6. The day is never read. Missing characters
// count as '0', so an empty date gives year 0 and category 0. For example, "15.10.1991" gives 5,
// while "01.03.1991" gives 4.
int WohnKategorie(std::string_view datum) {
    // day.month.year; blanks count as zeros, anything else that is no digit too
    auto ziffern = [&](std::size_t von, std::size_t anzahl) {
        int wert = 0;
        for (std::size_t i = von; i < von + anzahl; ++i) {
            const char c = i < datum.size() ? datum[i] : '0';
            wert = wert * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
        }
        return wert;
    };
    const int monat = ziffern(3, 2), jahr = ziffern(6, 4);
    if (jahr >= 1900 && jahr <= 1986) return 1;
    if (jahr >= 1987 && jahr <= 1989) return 2;
    if (jahr == 1990) return 3;
    if (jahr == 1991) return monat >= 10 ? 5 : 4;
    if (jahr >= 1992 && jahr <= 1994) return 6;
    if (jahr == 1995) return 7;
    if (jahr >= 1996 && jahr <= 2005) return 8;
    return 0;
}

void WohneigentumBaukindergeld(const CalcInput& e, CalcResult& r) {
    const int c = WohnKategorie(e.WohnDatum1.Sicht());
    double x = e.WohnAbzug, y = e.WohnAbzug2, z = e.WohnVorkosten + e.WohnAbzug3;
    // Category 0 drops all three amounts. y survives only for 6. x is lost for 6 and 7 above the
    // income limit, and always for 8.
    if (c == 0) x = y = z = 0;
    if (c != 6) y = 0;
    if ((c == 6 || c == 7) && r.GesamtbetragEk > param::WohnEinkunftsgrenze * r.ParamFaktor) x = 0;
    if (c == 8) x = 0;

    // Each input enters only if its reduced value is nonzero. WohnAbzug4 always enters.
    r.WohneigentumAbzug = Schritt<"WohneigentumAbzug">(
        Ein("WohnAbzug", e.WohnAbzug, x != 0), Ein("WohnAbzug2", e.WohnAbzug2, y != 0),
        Ein("WohnVorkosten", e.WohnVorkosten, z != 0), Ein("WohnAbzug3", e.WohnAbzug3, z != 0),
        Ein("WohnAbzug4", e.WohnAbzug4));

    // Without a remaining x, Baukindergeld is recorded empty, except in category 8, which has no x
    // at all.
    if (!(x > 0 || c == 8)) {
        r.Baukindergeld = Schritt<"BaukindergeldKein">(
            "Baukindergeld", Ein("AnzahlKinderBaukg", e.AnzahlKinderBaukg, 0));
        return;
    }
    // the building's start picks the amount per child
    const int d = WohnKategorie(e.WohnDatum2.Sicht());
    const double satz = d == 1 || d == 2 ? param::Baukindergeld[0]
                        : d == 3         ? param::Baukindergeld[1]
                        : d >= 4         ? param::Baukindergeld[2]
                                         : 0;
    r.Baukindergeld = Schritt<"Baukindergeld">(
        Ein("AnzahlKinderBaukg", e.AnzahlKinderBaukg),
        Par("ParamBaukindergeldErstesKind", param::BaukindergeldErstesKind, d == 1 ? -1 : 0),
        Par("ParamBaukindergeld", satz));
}

// §10d(2) EStG 2001: a loss carried forward is deducted from the Gesamtbetrag
// der Einkünfte, never below 0. The part that meets income of the same kind
// goes in full; the rest reduces income of other kinds up to 100,000 DM
// (200,000 DM jointly) and beyond that up to half of the remainder (the half
// rounded up to the DM, as in the loss offset of §2(3)). What is not deducted
// stays carried forward.
void Verlustabzug(const CalcInput& e, CalcResult& r) {
    // A zero or negative carryforward records an empty step and leaves nothing remaining.
    if (!(NichtNegativ(e.VerlustabzugIn) != 0)) {
        r.VerlustabzugAbziehbar = Schritt<"VerlustabzugKein">(
            "VerlustabzugAbziehbar", Ein("VerlustabzugIn", e.VerlustabzugIn));
        r.VerlustabzugVerbleibend = 0;
        return;
    }
    const double verlust = Schritt<"VerlustVortrag">(Ein("VerlustabzugIn", e.VerlustabzugIn));
    const double gleicheArt = Schritt<"VerlustGleicheArt">(
        Ein("VerlustGleicheArtIn", e.VerlustGleicheArtIn), Erg("VerlustVortrag", verlust));
    const double abzugGleich = Schritt<"VerlustAbzugGleich">(
        Erg("VerlustGleicheArt", gleicheArt), Erg("GesamtbetragEk", r.GesamtbetragEk));
    // The income left after the deduction of the same kind, on which the cap of the other kinds is
    // measured.
    const double rest = Schritt<"VerlustRest">(Erg("GesamtbetragEk", r.GesamtbetragEk),
                                               Erg("VerlustAbzugGleich", abzugGleich, -1));
    const double kappe = Schritt<"VerlustKappe">(
        Erg("VerlustRest", rest),
        Par("ParamVerlustabzugGrenze", param::VerlustabzugGrenze * r.ParamFaktor));
    const double uebrig = Schritt<"VerlustUebrig">(Erg("VerlustVortrag", verlust),
                                                   Erg("VerlustGleicheArt", gleicheArt, -1),
                                                   Erg("VerlustKappe", kappe));
    r.VerlustabzugAbziehbar = Schritt<"VerlustabzugAbziehbar">(
        Erg("VerlustAbzugGleich", abzugGleich), Erg("VerlustUebrig", uebrig));
    // What was not deducted stays carried forward to later years.
    r.VerlustabzugVerbleibend = verlust - r.VerlustabzugAbziehbar;
}

// Verlustabzug runs first because its result is the last operand. Every deduction above must
// already be in r.
void EinkommenErmitteln(const CalcInput& e, CalcResult& r) {
    Verlustabzug(e, r);
    r.Einkommen = Schritt<"Einkommen">(
        Erg("GesamtbetragEk", r.GesamtbetragEk),
        Erg("SonderausgabenUebrige", r.SonderausgabenUebrige, -1),
        Erg("VorsorgeAbziehbar", r.VorsorgeAbziehbar, -1),
        Ein("BehindertenPauschIn", e.BehindertenPauschIn, -1),
        Ein("HaushaltshilfePflegeIn", e.HaushaltshilfePflegeIn, -1),
        Ein("HinterblPauschIn", e.HinterblPauschIn, -1), Ein("UnterhaltIn", e.UnterhaltIn, -1),
        Ein("AusbildungsFbIn", e.AusbildungsFbIn, -1), Erg("AgBAbziehbar", r.AgBAbziehbar, -1),
        Erg("WohneigentumAbzug", r.WohneigentumAbzug, -1),
        Erg("VerlustabzugAbziehbar", r.VerlustabzugAbziehbar, -1));
    // The End values are kept only on the end pass.
    if (r.FlagEndPass == 1) r.EndEinkommen = r.Einkommen;
}

void Haushaltsfreibetrag(const CalcInput& e, CalcResult& r) {
    // The Kinderfreibetrag sum must exceed 0.000001, so rounding residue does not grant the
    // allowance. It is also given only for individual assessment, with children counted for it,
    // and without widow splitting.
    const bool zusteht = r.KindFbSumme > 0.000001 && e.FlagEinzel == 1 && e.AnzahlKinderHhFb > 0 &&
                         e.FlagWitwenSplitting != 1;
    r.HaushaltsFb = Schritt<"HaushaltsFb">(Par("ParamHaushaltsFb", r.ParamHaushaltsFb, zusteht));
}

// Without wage income, counting hers only jointly, a step with weights 0 records an equalization
// of 0.
void Haerteausgleich(const CalcInput& e, CalcResult& r) {
    if (!(r.ArbLohnEr + (e.FlagZusammen == 1 ? r.ArbLohnSie : 0) > 0)) {
        r.Haertausgleich = Schritt<"HaertausgleichKein">(
            "Haertausgleich", Erg("ArbLohnEr", r.ArbLohnEr, 0), Erg("ArbLohnSie", r.ArbLohnSie, 0));
        return;
    }
    // Her operands carry sie or -sie, so when not jointly assessed they enter with weight 0.
    const double sie = e.FlagZusammen == 1 ? 1 : 0;
    const double n = Schritt<"HaertNebeneinkuenfte">(
        Erg("SummeEkEr", r.SummeEkEr), Erg("FreibetragLuF", r.FreibetragLuF, -1),
        Erg("ArbLohnEr", r.ArbLohnEr, -1), Erg("VersFbEr", r.VersFbEr), Erg("WkNsaEr", r.WkNsaEr),
        Erg("SummeEkSie", r.SummeEkSie, sie), Erg("ArbLohnSie", r.ArbLohnSie, -sie),
        Erg("VersFbSie", r.VersFbSie, sie), Erg("WkNsaSie", r.WkNsaSie, sie));
    const double rest = Schritt<"HaertLohnOhneVersorgung">(
        Erg("ArbLohnEr", r.ArbLohnEr), Erg("VersBezEr", r.VersBezEr, -1),
        Erg("ArbLohnSie", r.ArbLohnSie, sie), Erg("VersBezSie", r.VersBezSie, -sie));
    r.Haertausgleich = Schritt<"Haertausgleich">(
        Erg("HaertNebeneinkuenfte", n), Erg("AltEntlEr", r.AltEntlEr),
        Erg("HaertLohnOhneVersorgung", rest), Erg("FreibetragLuF", r.FreibetragLuF));
}

// § 46 Abs. 3 EStG, § 70 EStDV: side income up to 800 DM goes free, up to
// 1,600 DM what it falls short of 1,600 DM; the Altersentlastungsbetrag
// beyond its share of the wage reduces it, under § 70 at most by 40 %.
double HaerteausgleichBetrag(double n, double altEntl, double lohnOhneVersorgung,
                             double freibetragLuF) {
    // 999999 means no cap. Above HaerteGrenzeGemildert, h stays 0. For example, n = 1000 gives h =
    // 1600 - 1000 = 600, and the cap is 40 % of that, 240.
    double h = 0, kappe = 999999;  // no cap
    if (n <= param::HaerteGrenze) {
        h = n;
    } else if (n <= param::HaerteGrenzeGemildert) {
        h = param::HaerteGrenzeGemildert - n;
        kappe = param::HaerteAltEntlSatz * h;
    }
    // Only the Altersentlastungsbetrag beyond its share of the wage reduces h. The result never
    // goes below 0.
    double t = NichtNegativ(altEntl - param::AltEntlSatz * lohnOhneVersorgung);
    if (t > kappe) t = kappe;
    return NichtNegativ(h - t - freibetragLuF);
}

void ZuVersteuerndesEinkommen(CalcResult& r) {
    r.ZvE =
        Schritt<"ZvE">(Erg("Einkommen", r.Einkommen), Erg("KindFbAbzug", r.KindFbAbzug, -1),
                       Erg("HaushaltsFb", r.HaushaltsFb, -1),
                       Erg("Haertausgleich", r.Haertausgleich, -1), Erg("ZvEHinzu", r.ZvEHinzu));
    if (r.FlagEndPass == 1) r.EndZvE = r.ZvE;
}

}  // namespace quarnel
