// The foreign-tax credit of a pass.
#include <algorithm>
#include <string>
#include <vector>

#include "calc/betrag.h"
#include "calc/durchgang.h"
#include "calc/erklaerung.h"
#include "calc/rechenregeln.h"

namespace quarnel {

// §34c EStG: foreign tax on foreign income is credited up to the share of the
// tariff tax that falls on that income (§34c(1) sentence 2: the tax in the
// ratio of the foreign income to the Summe der Einkünfte, cut to the Pfennig),
// or, in a computation without the credit, deducted with the expenses
// (§34c(2)). The Sparer-Freibetrag and a Pauschbetrag above the actual
// expenses fall on the foreign receipts in the ratio of the receipts.
// The cap holds for the income and the tax of each state separately
// (§68a EStDV); entries without a state count as one state, and with a single
// state the values per person are the state's.
namespace {

constexpr int MaxStaaten = 16;

int Staaten(const CalcInput& e) {
    return std::clamp(e.AuslStaaten, 1, MaxStaaten);
}

bool Abgezogen(const CalcResult& r, int k) {
    return (static_cast<uint32_t>(r.AuslAbzugStaaten) >> k) & 1u;
}

struct Staatswert {
    double einn, wk, steuer;
};

Staatswert Wert(const CalcInput& e, int p, int k) {
    if (Staaten(e) == 1) return {e.AuslEinn(p), e.AuslWk(p), e.AuslSteuer(p)};
    return {e.AuslStaatEinn(p)[k], e.AuslStaatWk(p)[k], e.AuslStaatSteuer(p)[k]};
}

double StaatSteuer(const CalcInput& e, int k) {
    double steuer = 0;
    for (int p = 0; p < Personen(e); ++p) steuer += NichtNegativ(Wert(e, p, k).steuer);
    return steuer;
}

// The names of the trace: one state keeps the names of the pooled credit,
// several carry the number of the state's slot.
struct Namen {
    bool mehrere;
    int k;
    std::string Schritt(std::string_view name, int p = -1) const {
        std::string n(name);
        if (mehrere) n += "Staat" + std::to_string(k + 1);
        return p < 0 ? n : PersonName(n, p);
    }
    Wertangabe Ein(const CalcInput& e, std::string_view pooled, std::string_view art, int p,
                   double wert, double faktor = 1) const {
        if (!mehrere) return quarnel::Ein(PersonName(pooled, p), wert, faktor);
        Wertangabe w = AuslStaatEin(e, art, p, k, wert);
        w.faktor = faktor;
        return w;
    }
};

// The Sparer-Freibetrag and the Pauschbetrag above the actual expenses of
// person p, which fall on the foreign receipts in their ratio.
double Allgemein(const CalcInput& e, const CalcResult& r, int p) {
    const double tatsaechlich = AufrundenDM(e.WkKapIn(p) - AuslSteuerAngerechnet(e, r, p));
    return r.SparerFb(p) + NichtNegativ(r.WkKap(p) - tatsaechlich);
}

struct Staatsergebnis {
    double einkuenfte = 0, hoechst = 0, steuer = 0;
};

Staatsergebnis StaatRechnen(const CalcInput& e, const CalcResult& r, int k) {
    Staatsergebnis s;
    s.steuer = StaatSteuer(e, k);
    double einkuenfte = 0;
    for (int p = 0; p < Personen(e); ++p) {
        const Staatswert w = Wert(e, p, k);
        if (!IstPositiv(w.einn)) continue;
        const double anteil = MinWert(1, Quotient(r.KapEinn(p), w.einn));
        einkuenfte += NichtNegativ(w.einn - w.wk - Allgemein(e, r, p) * anteil);
    }
    s.einkuenfte = QUARNEL_RUNDEN("AuslEinkuenfte", einkuenfte);
    if (IstPositiv(r.SummeEk))
        s.hoechst =
            QUARNEL_RUNDEN("AuslHoechstbetrag", NichtNegativ(r.EStTariflich) *
                                                    MinWert(1, Quotient(r.SummeEk, s.einkuenfte)));
    return s;
}

// A state whose tax is credited: with several states only those with a tax
// of their own and not deducted.
bool Angerechnet(const CalcInput& e, const CalcResult& r, int k) {
    return Staaten(e) == 1 || (!Abgezogen(r, k) && IstPositiv(StaatSteuer(e, k)));
}

// The steps of a person's general deductions: the actual expenses without
// the credited tax, the Pauschbetrag above them, with the Sparer-Freibetrag.
[[gnu::noinline, gnu::cold]] void AllgemeinErklaeren(Erklaerung& spur, const CalcInput& e,
                                                     const CalcResult& r, int p) {
    auto n = [p](std::string_view name) { return PersonName(name, p); };
    const double tatsaechlich = AufrundenDM(e.WkKapIn(p) - AuslSteuerAngerechnet(e, r, p));
    const double ueber = NichtNegativ(r.WkKap(p) - tatsaechlich);
    std::vector<Wertangabe> wk{Ein(n("WkKapIn"), e.WkKapIn(p)),
                               Ein(n("AuslSteuer"), e.AuslSteuer(p), -1)};
    if (Staaten(e) > 1)
        for (int k = 0; k < Staaten(e); ++k)
            if (Abgezogen(r, k))
                wk.push_back(AuslStaatEin(e, "Steuer", p, k, e.AuslStaatSteuer(p)[k]));
    spur.Schritt("AuslWkTatsaechlich", n("AuslWkTatsaechlich"), tatsaechlich, std::move(wk));
    spur.Schritt("AuslWkUeberschuss", n("AuslWkUeberschuss"), ueber,
                 {Erg(n("WkKap"), r.WkKap(p)), Erg(n("AuslWkTatsaechlich"), tatsaechlich, -1)});
    spur.Schritt("AuslAllgemein", n("AuslAllgemein"), r.SparerFb(p) + ueber,
                 {Erg(n("SparerFb"), r.SparerFb(p)), Erg(n("AuslWkUeberschuss"), ueber)});
}

// The steps of one state: its income, its cap and the tax credited for it.
[[gnu::noinline, gnu::cold]] void StaatErklaeren(Erklaerung& spur, const CalcInput& e,
                                                 const CalcResult& r, const Namen& n,
                                                 const Staatsergebnis& s) {
    std::vector<Wertangabe> steuern, teile;
    for (int p = 0; p < Personen(e); ++p) {
        const Staatswert w = Wert(e, p, n.k);
        steuern.push_back(n.Ein(e, "AuslSteuer", "Steuer", p, w.steuer));
        if (!IstPositiv(w.einn)) continue;
        const double allgemein = Allgemein(e, r, p);
        const double anteil = MinWert(1, Quotient(r.KapEinn(p), w.einn));
        const double teil = NichtNegativ(w.einn - w.wk - allgemein * anteil);
        spur.Schritt(
            "AuslAnteil", n.Schritt("AuslAnteil", p), anteil,
            {n.Ein(e, "AuslEinn", "Einn", p, w.einn), Erg(PersonName("KapEinn", p), r.KapEinn(p))});
        spur.Schritt("AuslAllgemeinAnteil", n.Schritt("AuslAllgemeinAnteil", p), allgemein * anteil,
                     {Erg(PersonName("AuslAllgemein", p), allgemein),
                      Erg(n.Schritt("AuslAnteil", p), anteil)});
        spur.Schritt(
            "AuslEinkuenfteTeil", n.Schritt("AuslEinkuenfte", p), teil,
            {n.Ein(e, "AuslEinn", "Einn", p, w.einn), n.Ein(e, "AuslWk", "Wk", p, w.wk, -1),
             Erg(n.Schritt("AuslAllgemeinAnteil", p), allgemein * anteil, -1)});
        teile.push_back(Erg(n.Schritt("AuslEinkuenfte", p), teil));
    }
    spur.Schritt("AuslEinkuenfte", n.Schritt("AuslEinkuenfte"), s.einkuenfte, std::move(teile));
    if (IstPositiv(r.SummeEk)) {
        const double verhaeltnis = MinWert(1, Quotient(r.SummeEk, s.einkuenfte));
        spur.Schritt("AuslVerhaeltnis", n.Schritt("AuslVerhaeltnis"), verhaeltnis,
                     {Erg(n.Schritt("AuslEinkuenfte"), s.einkuenfte), Erg("SummeEk", r.SummeEk)});
        spur.Schritt(
            "AuslHoechstbetrag", n.Schritt("AuslHoechstbetrag"), s.hoechst,
            {Erg("EStTariflich", r.EStTariflich), Erg(n.Schritt("AuslVerhaeltnis"), verhaeltnis)});
    } else {
        spur.Schritt("AuslHoechstbetragKein", n.Schritt("AuslHoechstbetrag"), 0,
                     {Erg("SummeEk", r.SummeEk, 0)});
    }
    spur.Schritt("AuslSteuerSumme", n.Schritt("AuslSteuerSumme"), s.steuer, std::move(steuern));
    spur.Schritt("AuslSteuerAnrechnung", n.Schritt("AuslSteuerAnrechnung"),
                 MinWert(s.steuer, s.hoechst),
                 {Erg(n.Schritt("AuslSteuerSumme"), s.steuer),
                  Erg(n.Schritt("AuslHoechstbetrag"), s.hoechst)});
}

[[gnu::noinline, gnu::cold]] void AuslaendischeSteuerErklaeren(Erklaerung& spur, const CalcInput& e,
                                                               const CalcResult& r) {
    for (int p = 0; p < Personen(e); ++p)
        if (IstPositiv(e.AuslEinn(p)) || Staaten(e) > 1) AllgemeinErklaeren(spur, e, r, p);
    const bool mehrere = Staaten(e) > 1;
    std::vector<Wertangabe> einkuenfte, hoechst, anrechnung;
    for (int k = 0; k < Staaten(e); ++k) {
        if (!Angerechnet(e, r, k)) continue;
        const Namen n{mehrere, k};
        const Staatsergebnis s = StaatRechnen(e, r, k);
        StaatErklaeren(spur, e, r, n, s);
        einkuenfte.push_back(Erg(n.Schritt("AuslEinkuenfte"), s.einkuenfte));
        hoechst.push_back(Erg(n.Schritt("AuslHoechstbetrag"), s.hoechst));
        anrechnung.push_back(Erg(n.Schritt("AuslSteuerAnrechnung"), MinWert(s.steuer, s.hoechst)));
    }
    if (!mehrere) return;
    spur.Schritt("AuslEinkuenfte", "AuslEinkuenfte", r.AuslEinkuenfte, std::move(einkuenfte));
    spur.Schritt("AuslHoechstbetragStaaten", "AuslHoechstbetrag", r.AuslHoechstbetrag,
                 std::move(hoechst));
    spur.Schritt("AuslSteuerAnrechnungStaaten", "AuslSteuerAnrechnung", r.AuslSteuerAnrechnung,
                 std::move(anrechnung));
}

}  // namespace

Wertangabe AuslStaatEin(const CalcInput& e, std::string_view art, int p, int k, double wert) {
    const int eintrag = k < MaxStaaten ? e.AuslStaatEintrag[k] : 0;
    const bool beteiligung = eintrag > 100;
    Wertangabe w =
        Ein(PersonName("AuslStaat" + std::string(art), p) + "[" + std::to_string(k) + "]", wert);
    if (eintrag > 0) {
        const std::string feld = art == "Einn" ? "EinBetrag" : art == "Wk" ? "EinWk" : "EinSteuern";
        w.quelle = (beteiligung ? "B_" : "A_") + feld + "[" +
                   std::to_string(beteiligung ? eintrag - 100 : eintrag) + "]";
    }
    return w;
}

uint32_t AuslStaatenMitSteuer(const CalcInput& e) {
    if (Staaten(e) == 1) return 0;
    uint32_t staaten = 0;
    for (int k = 0; k < Staaten(e); ++k)
        if (IstPositiv(StaatSteuer(e, k))) staaten |= 1u << k;
    return staaten;
}

double AuslSteuerAngerechnet(const CalcInput& e, const CalcResult& r, int p) {
    if (r.FlagAuslAnrechnung != 1) return 0;
    double steuer = e.AuslSteuer(p);
    if (Staaten(e) > 1)
        for (int k = 0; k < Staaten(e); ++k)
            if (Abgezogen(r, k)) steuer -= e.AuslStaatSteuer(p)[k];
    return steuer;
}

void AuslaendischeSteuer(const CalcInput& e, CalcResult& r) {
    r.AuslEinkuenfte = r.AuslHoechstbetrag = r.AuslSteuerAnrechnung = r.AuslSteuerAbzug = 0;
    double steuer = 0;
    for (int p = 0; p < Personen(e); ++p) steuer += NichtNegativ(e.AuslSteuer(p));
    if (!IstPositiv(steuer) || r.FlagAuslAnrechnung != 1) {
        if (IstPositiv(steuer)) r.AuslSteuerAbzug = steuer;
        QUARNEL_ERKLAERE(
            IstPositiv(steuer) ? "AuslSteuerAbgezogen" : "AuslSteuerKein", "AuslSteuerAnrechnung",
            0, {Ein("AuslSteuerEr", e.AuslSteuerEr, 0), Ein("AuslSteuerSie", e.AuslSteuerSie, 0)});
        return;
    }
    for (int k = 0; k < Staaten(e); ++k) {
        if (!Angerechnet(e, r, k)) {
            r.AuslSteuerAbzug += StaatSteuer(e, k);
            continue;
        }
        const Staatsergebnis s = StaatRechnen(e, r, k);
        r.AuslEinkuenfte += s.einkuenfte;
        r.AuslHoechstbetrag += s.hoechst;
        r.AuslSteuerAnrechnung += MinWert(s.steuer, s.hoechst);
    }
    if (Erklaerung* spur = AktiveErklaerung()) [[unlikely]]
        AuslaendischeSteuerErklaeren(*spur, e, r);
}

}  // namespace quarnel
