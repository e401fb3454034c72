// Income steps of a computation pass: from the declared lines to the
// Gesamtbetrag der Einkünfte.
#include <cmath>

#include "calc/betrag.h"
#include "calc/durchgang.h"
#include "calc/erklaerung.h"
#include "calc/feldnamen.h"
#include "calc/parameter.h"
#include "calc/rechenregeln.h"

namespace quarnel {

void ParameterSetzen(const CalcInput& e, CalcResult& r) {
    using namespace param;
    // Only the factor depends on the input: FaktorZusammen when FlagZusammen is exactly 1,
    // FaktorEinzel for any other value. Everything else is a plain copy of the param constants, so
    // later steps read them from r and not from the namespace.
    r.ParamFaktor = e.FlagZusammen == 1 ? FaktorZusammen : FaktorEinzel;
    r.ParamStichjahr = Stichjahr;
    r.ParamJahr = Jahr;
    r.ParamGrundfreibetrag = Grundfreibetrag;
    // The fixed counts (4 Kindergeld, 3 AusbFb and, further down, 10 Saetze entries) must match
    // the array sizes on both sides.
    for (int i = 0; i < 4; ++i) r.ParamKindergeld[i] = Kindergeld[i];
    r.ParamBetreuungsFb = BetreuungsFb;
    r.ParamKinderFb = KinderFb;
    r.ParamAusbGrenze = AusbGrenze;
    for (int i = 0; i < 3; ++i) r.ParamAusbFb[i] = AusbFb[i];
    r.ParamUnterhAnrechnungsfrei = UnterhAnrechnungsfrei;
    r.ParamUnterhHoechst = UnterhHoechst;
    r.ParamHaushaltsFb = HaushaltsFb;
    r.ParamArbnPausch = ArbnPausch;
    r.ParamSaPausch = SaPausch;
    r.ParamAltEntlMax = AltEntlMax;
    r.ParamLuFFb = LuFFb;
    r.ParamVersFbMax = VersFbMax;
    r.ParamWkSonstPausch = WkSonstPausch;
    r.ParamWkKapPausch = WkKapPausch;
    r.ParamSparerFb = SparerFb;
    r.ParamVorwegabzug = Vorwegabzug;
    r.ParamVorsorgeMin = VorsorgeMin;
    r.ParamVorsPauschSatz = VorsPauschSatz;
    r.ParamVorsPauschSatzGek = VorsPauschSatzGek;
    r.ParamVorwegKuerzSatz = VorwegKuerzSatz;
    r.ParamVorsPauschGekMax = VorsPauschGekMax;
    r.ParamWopGrenze = WopGrenze;
    r.ParamWopHoechst = WopHoechst;
    r.ParamSparzulageGrenze = SparzulageGrenze;
    r.ParamHinterblPausch = HinterblPausch;
    for (int i = 0; i < 10; ++i) r.ParamSaetze[i] = Saetze[i];
}

namespace {

// The steps of the declared incomes of person p.
[[gnu::noinline, gnu::cold]] void EinkuenfteErklaeren(Erklaerung& spur, const CalcInput& e,
                                                      const CalcResult& r, int p) {
    // Turns a base name into the name of person p through PersonName, so each step and each cited
    // value is tied to the right person.
    auto n = [p](std::string_view name) { return PersonName(name, p); };
    // Records one step whose rule is regel and whose target is the person's version of the same
    // name.
    auto schritt = [&](std::string_view regel, double wert, std::vector<Wertangabe> werte) {
        spur.Schritt(regel, n(regel), wert, std::move(werte));
    };
    schritt("EkLuF", r.EkLuF(p), {Ein(n("LuFIn"), e.LuFIn(p))});
    schritt("EkGew", r.EkGew(p),
            {Ein(n("GewIn"), e.GewIn(p)), Ein(n("GewAo"), e.GewAo(p)),
             Ein(n("GewVeraeuss"), e.GewVeraeuss(p))});
    // The sum of SelbAo and SelbVeraeuss gets its own step because EinkuenfteUebernehmen rounds
    // these two as one addend, and EkSelb then cites this sum as a result.
    schritt("SelbAoVeraeuss", e.SelbAo(p) + e.SelbVeraeuss(p),
            {Ein(n("SelbAo"), e.SelbAo(p)), Ein(n("SelbVeraeuss"), e.SelbVeraeuss(p))});
    schritt(
        "EkSelb", r.EkSelb(p),
        {Ein(n("SelbIn"), e.SelbIn(p)), Erg(n("SelbAoVeraeuss"), e.SelbAo(p) + e.SelbVeraeuss(p))});
    schritt("AbfindungFrei", r.AbfindungFrei(p),
            {Ein(n("Abfindung"), e.Abfindung(p)), Ein(n("AbfindungFreiIn"), e.AbfindungFreiIn(p))});
    // The free part is cited with -1 because it is taken off the severance payment, matching
    // AbfindungStpfl = Abfindung - AbfindungFrei.
    schritt("AbfindungStpfl", r.AbfindungStpfl(p),
            {Ein(n("Abfindung"), e.Abfindung(p)), Erg(n("AbfindungFrei"), r.AbfindungFrei(p), -1)});
    schritt("ArbLohn", r.ArbLohn(p),
            {Ein(n("Lohn"), e.Lohn(p)), Ein(n("LohnMehrj"), e.LohnMehrj(p)),
             Erg(n("AbfindungStpfl"), r.AbfindungStpfl(p))});
    schritt("VersBez", r.VersBez(p),
            {Ein(n("VersBezIn"), e.VersBezIn(p)), Ein(n("VersBezMehrj"), e.VersBezMehrj(p))});
    schritt("KapEinn", r.KapEinn(p), {Ein(n("KapIn"), e.KapIn(p))});
    // AuslSteuer carries -1 only while crediting is on (FlagAuslAnrechnung 1), because WkKap then
    // loses the credited tax. Each state whose bit k is set in AuslAbzugStaaten, for k below both
    // AuslStaaten and 16, is cited as an added input. For example, AuslAbzugStaaten 5 (binary 101)
    // with three states lists states 0 and 2.
    std::vector<Wertangabe> wkKap{
        Ein(n("WkKapIn"), e.WkKapIn(p)),
        Ein(n("AuslSteuer"), e.AuslSteuer(p), r.FlagAuslAnrechnung == 1 ? -1 : 0)};
    // the tax of a state deducted while the others' is credited stays
    if (r.FlagAuslAnrechnung == 1 && r.AuslAbzugStaaten != 0)
        for (int k = 0; k < e.AuslStaaten && k < 16; ++k)
            if ((static_cast<uint32_t>(r.AuslAbzugStaaten) >> k) & 1u)
                wkKap.push_back(AuslStaatEin(e, "Steuer", p, k, e.AuslStaatSteuer(p)[k]));
    // The list is moved into the step because it was built up conditionally and is not used
    // afterwards.
    schritt("WkKap", r.WkKap(p), std::move(wkKap));
    schritt("EkVuV", r.EkVuV(p), {Ein(n("VuVIn"), e.VuVIn(p))});
    schritt("SonstRente", r.SonstRente(p), {Ein(n("RenteIn"), e.RenteIn(p))});
    schritt("WkRente", r.WkRente(p), {Ein(n("WkRenteIn"), e.WkRenteIn(p))});
    schritt("Bezuege", r.Bezuege(p), {Ein(n("BezuegeIn"), e.BezuegeIn(p))});
    schritt("WkBezuege", r.WkBezuege(p), {Ein(n("WkBezuegeIn"), e.WkBezuegeIn(p))});
    schritt("PrivVeraeuss", r.PrivVeraeuss(p), {Ein(n("PrivVeraeussIn"), e.PrivVeraeussIn(p))});
    schritt("Leistungen", r.Leistungen(p), {Ein(n("LeistungenIn"), e.LeistungenIn(p))});
    schritt("Abgeordneten", r.Abgeordneten(p),
            {Ein(n("AbgeordnetenIn"), e.AbgeordnetenIn(p)),
             Ein(n("AbgeordnetenMehrj"), e.AbgeordnetenMehrj(p))});
    // The rule is WkNsaErklaert, not WkNsa, because this step shows only the declared WerbKost.
    // WerbungskostenArbeit later adds the extra amount and the Pauschbetrag under the rule WkNsa
    // or WkNsaPausch.
    spur.Schritt("WkNsaErklaert", n("WkNsa"), r.WkNsa(p), {Ein(n("WerbKost"), e.WerbKost(p))});
}

}  // namespace

void EinkuenfteUebernehmen(const CalcInput& e, CalcResult& r) {
    // Both persons are always copied, whatever FlagEinzel or FlagZusammen say. Clearing the second
    // person's values is left to EhegattenwerteLoeschen.
    for (int p = 0; p < 2; ++p) {
        r.EkLuF(p) = QUARNEL_RUNDEN("EkLuF", e.LuFIn(p));
        // Each addend is rounded on its own before summing, so the result is the sum of rounded
        // parts. This can differ from rounding the sum. The macro's first argument names the
        // target the rounding belongs to.
        r.EkGew(p) = QUARNEL_RUNDEN("EkGew", e.GewIn(p)) + QUARNEL_RUNDEN("EkGew", e.GewAo(p)) +
                     QUARNEL_RUNDEN("EkGew", e.GewVeraeuss(p));
        r.EkSelb(p) = QUARNEL_RUNDEN("EkSelb", e.SelbIn(p)) +
                      QUARNEL_RUNDEN("EkSelb", e.SelbAo(p) + e.SelbVeraeuss(p));
        // Example: Abfindung 30000 and AbfindungFreiIn 24000 give 24000 free and 6000 taxable. If
        // the free amount entered exceeds the payment, all of the payment is free and nothing is
        // taxable. Neither value is rounded here; the taxable part is rounded only where it enters
        // ArbLohn.
        r.AbfindungFrei(p) = MinWert(e.Abfindung(p), e.AbfindungFreiIn(p));
        r.AbfindungStpfl(p) = e.Abfindung(p) - r.AbfindungFrei(p);
        r.ArbLohn(p) = QUARNEL_RUNDEN("ArbLohn", e.Lohn(p)) +
                       QUARNEL_RUNDEN("ArbLohn", e.LohnMehrj(p)) +
                       QUARNEL_RUNDEN("ArbLohn", r.AbfindungStpfl(p));
        r.VersBez(p) = QUARNEL_RUNDEN("VersBez", e.VersBezIn(p)) +
                       QUARNEL_RUNDEN("VersBez", e.VersBezMehrj(p));
        r.KapEinn(p) = QUARNEL_RUNDEN("KapEinn", e.KapIn(p));
        // the foreign taxes among the expenses leave them when they are credited
        r.WkKap(p) = QUARNEL_RUNDEN("WkKap", e.WkKapIn(p) - AuslSteuerAngerechnet(e, r, p));
        r.EkVuV(p) = QUARNEL_RUNDEN("EkVuV", e.VuVIn(p));
        r.SonstRente(p) = QUARNEL_RUNDEN("SonstRente", e.RenteIn(p));
        r.WkRente(p) = QUARNEL_RUNDEN("WkRente", e.WkRenteIn(p));
        r.Bezuege(p) = QUARNEL_RUNDEN("Bezuege", e.BezuegeIn(p));
        r.WkBezuege(p) = QUARNEL_RUNDEN("WkBezuege", e.WkBezuegeIn(p));
        r.PrivVeraeuss(p) = QUARNEL_RUNDEN("PrivVeraeuss", e.PrivVeraeussIn(p));
        r.Leistungen(p) = QUARNEL_RUNDEN("Leistungen", e.LeistungenIn(p));
        r.Abgeordneten(p) = QUARNEL_RUNDEN("Abgeordneten", e.AbgeordnetenIn(p)) +
                            QUARNEL_RUNDEN("Abgeordneten", e.AbgeordnetenMehrj(p));
        // WkNsa and WkNsaZusatz are taken unrounded. A what-if change can still alter WkNsa, and
        // WerbungskostenArbeit rounds their sum afterwards.
        r.WkNsa(p) = e.WerbKost(p);
        r.WkNsaZusatz(p) = e.WerbKostZus(p);
    }
    // The Vorsorge expenses form one joint value, not a pair per person.
    r.VorsorgeAufw = e.VorsorgeIn;
    // The explanation is built only when an Erklaerung is active. It is handed to ErklaereAbseits
    // and reads the values just stored in r.
    if (Erklaerung* spur = AktiveErklaerung()) [[unlikely]]
        ErklaereAbseits([spur, &e, &r] {
            for (int p = 0; p < 2; ++p) EinkuenfteErklaeren(*spur, e, r, p);
            spur->Schritt("VorsorgeAufwErklaert", "VorsorgeAufw", r.VorsorgeAufw,
                          {Ein("VorsorgeIn", e.VorsorgeIn)});
        });
}

namespace {

// A what-if rise of the Werbungskosten counts up to the next full DM; a cut is
// taken as entered, so that -100 lowers them by 100 and not by 99.
double WerbungskostenAenderung(double d) {
    // Only positive changes pass through Int with 0.9 added; zero and every negative change,
    // fractional ones included, are returned unchanged.
    return d > 0 ? Int(d + 0.9) : d;
}

}  // namespace

namespace {

// A change the what-if analysis assumes: no entry on a page, named by its row.
Wertangabe Annahme(int i, double wert) {
    // The row names follow the WhatIfDelta index: even indices are person 0 (Er), odd ones person
    // 1 (Sie), and indices 16 and 17 both name the Vorsorge row.
    static constexpr const char* zeilen[] = {
        "LufEr",    "LufSie",    "GewEr",      "GewSie",      "SelbEr",   "SelbSie",
        "BruttoEr", "BruttoSie", "WerbKostEr", "WerbKostSie", "KapEr",    "KapSie",
        "VuVEr",    "VuVSie",    "RenteEr",    "RenteSie",    "Vorsorge", "Vorsorge"};
    Wertangabe w = Ein("WhatIfDelta[" + std::to_string(i) + "]", wert);
    // The source is WasWaereQuelle followed by the row name, so the step points to the page row
    // that holds the assumption.
    w.quelle = std::string(WasWaereQuelle) + zeilen[i];
    return w;
}

// The steps of the values a what-if assumption changed.
[[gnu::noinline, gnu::cold]] void WhatIfErklaeren(Erklaerung& spur, const CalcResult& vorher,
                                                  const CalcResult& r) {
    // Delta i changes namen[i / 2] of person i % 2. For example, i = 7 is ArbLohn of person 1 and
    // i = 8 is WkNsa of person 0. The order must match WhatIfAendern.
    static constexpr const char* namen[] = {"EkLuF", "EkGew",   "EkSelb", "ArbLohn",
                                            "WkNsa", "KapEinn", "EkVuV",  "SonstRente"};
    // Only the 16 per-person deltas are walked here; 16 and 17 feed the joint VorsorgeAufw below.
    for (int i = 0; i < 16; ++i) {
        const double d = r.WhatIfDelta[i];
        if (d == 0) continue;
        const std::string name = PersonName(namen[i / 2], i % 2);
        // A name without a result field is skipped, so no step is recorded for it.
        const auto feld = ErgebnisFeld(name);
        if (!feld) continue;
        const double alt = *Zahlenwert(vorher, *feld), neu = *Zahlenwert(r, *feld);
        // The assumption is cited as neu - alt and not as the raw delta. For WkNsa the applied
        // change is the DM-rounded value from WerbungskostenAenderung, so 10.3 entered shows as
        // the rounded amount actually added.
        spur.Schritt("WasWaereWenn", name, neu, {Erg(name, alt), Annahme(i, neu - alt)});
    }
    // The Vorsorge step appears only when the value really changed, and it cites both deltas that
    // were added into it.
    if (vorher.VorsorgeAufw != r.VorsorgeAufw)
        spur.Schritt("WasWaereWenn", "VorsorgeAufw", r.VorsorgeAufw,
                     {Erg("VorsorgeAufw", vorher.VorsorgeAufw), Annahme(16, r.WhatIfDelta[16]),
                      Annahme(17, r.WhatIfDelta[17])});
}

// The values a what-if assumption changes, inlined into the pass.
[[gnu::always_inline]] inline void WhatIfAendern(CalcResult& r) {
    // The deltas lie in pairs, [2k + p] for value k of person p, plus the joint pair 16 and 17.
    const double* d = r.WhatIfDelta;
    for (int p = 0; p < 2; ++p) {
        r.EkLuF(p) += d[0 + p];
        r.EkGew(p) += d[2 + p];
        r.EkSelb(p) += d[4 + p];
        r.ArbLohn(p) += d[6 + p];
        // Unlike the other values, the Werbungskosten change is rounded first, so that a rise
        // counts in full DM.
        r.WkNsa(p) += WerbungskostenAenderung(d[8 + p]);
        r.KapEinn(p) += d[10 + p];
        r.EkVuV(p) += d[12 + p];
        r.SonstRente(p) += d[14 + p];
    }
    // Both entries of the Vorsorge pair go into the single joint value.
    r.VorsorgeAufw += d[16] + d[17];
}

}  // namespace

void WhatIfAnwenden(CalcResult& r) {
    // With an active explanation, the change is made inside the lambda. A copy of r taken just
    // before it keeps the old values for the steps.
    if (Erklaerung* spur = AktiveErklaerung()) [[unlikely]] {
        ErklaereAbseits([spur, &r] {
            const CalcResult vorher = r;
            WhatIfWerteAendern(r);
            WhatIfErklaeren(*spur, vorher, r);
        });
        // Returning here keeps WhatIfAendern from adding the deltas a second time.
        return;
    }
    WhatIfAendern(r);
}

// A callable, non-inlined form of the same change, used on the explanation path of WhatIfAnwenden.
void WhatIfWerteAendern(CalcResult& r) {
    WhatIfAendern(r);
}

void EhegattenwerteLoeschen(const CalcInput& e, CalcResult& r) {
    // Only an explicit FlagEinzel of 1 clears anything; any other value leaves the second person's
    // values as they are.
    if (e.FlagEinzel != 1) return;
    // The 20 fields of the second person are zeroed through their addresses, so later sums that
    // always run over both persons add nothing for person 1.
    for (double* w :
         {&r.EkLuFSie,      &r.EkGewSie,        &r.EkSelbSie,     &r.ArbLohnSie, &r.VersBezSie,
          &r.KapEinnSie,    &r.EkVuVSie,        &r.SonstRenteSie, &r.BezuegeSie, &r.PrivVeraeussSie,
          &r.LeistungenSie, &r.AbgeordnetenSie, &r.WkKapSie,      &r.WkRenteSie, &r.WkBezuegeSie,
          &r.WkSonstSie,    &r.SparerFbSie,     &r.VersFbSie,     &r.WkNsaSie,   &r.WkNsaZusatzSie})
        *w = 0;
    // Steps are recorded for the sixteen listed names. The zeroed WkSonstSie, SparerFbSie,
    // VersFbSie and WkNsaZusatzSie get no step of their own.
    if (Erklaerung* spur = AktiveErklaerung()) [[unlikely]]
        ErklaereAbseits([spur] {
            for (const char* name :
                 {"EkLuFSie", "EkGewSie", "EkSelbSie", "ArbLohnSie", "VersBezSie", "KapEinnSie",
                  "EkVuVSie", "SonstRenteSie", "BezuegeSie", "PrivVeraeussSie", "LeistungenSie",
                  "AbgeordnetenSie", "WkKapSie", "WkRenteSie", "WkBezuegeSie", "WkNsaSie"})
                spur->Schritt("EhegatteEinzeln", name, 0, {});
        });
}

void FreibetragLandForst(CalcResult& r) {
    // The amount is the joint farm income capped at ParamLuFFb times the factor, floored at 0.
    // With a cap of 4000 and farm incomes 3000 and 500 it is 3500; a joint farm loss gives 0.
    r.FreibetragLuF =
        r.FlagLuFFreibetrag == 0
            ? 0
            : NichtNegativ(MinWert(r.ParamLuFFb * r.ParamFaktor, r.EkLuFEr + r.EkLuFSie));
    if (r.FlagLuFFreibetrag == 0) {
        // the first run of the pass found the Einkommen above the limit
        QUARNEL_ERKLAERE_ERGEBNIS(
            "FreibetragLuFEntfaellt", "FreibetragLuF", 0,
            {Erg("Einkommen", r.Einkommen, 0),
             Par("ParamLuFEinkommensgrenze", param::LuFEinkommensgrenze * r.ParamFaktor)});
        return;
    }
    // The cap is recorded as its own step so that FreibetragLuF can cite it as a result.
    QUARNEL_ERKLAERE_ERGEBNIS(
        "LuFFbHoechst", "LuFFbHoechst", r.ParamLuFFb * r.ParamFaktor,
        {Par("ParamLuFFb", r.ParamLuFFb, 1), Par("ParamFaktor", r.ParamFaktor)});
    QUARNEL_ERKLAERE_ERGEBNIS("FreibetragLuF", "FreibetragLuF", r.FreibetragLuF,
                              {Erg("EkLuFEr", r.EkLuFEr), Erg("EkLuFSie", r.EkLuFSie),
                               Erg("LuFFbHoechst", r.ParamLuFFb * r.ParamFaktor)});
}

void VersorgungsFreibetrag(CalcResult& r) {
    // The full amount is VersBez times VersFbSatz, rounded, then capped at ParamVersFbMax. This is
    // done for both persons, whether or not a second one is declared.
    for (int p = 0; p < 2; ++p)
        r.VersFb(p) = MinWert(r.ParamVersFbMax,
                              QUARNEL_RUNDEN("VersFbVoll", r.VersBez(p) * param::VersFbSatz));
    if (Erklaerung* spur = AktiveErklaerung()) [[unlikely]]
        ErklaereAbseits([spur, &r] {
            for (int p = 0; p < 2; ++p) {
                // The rounding is repeated with the same target name, so the explained full amount
                // equals the one the cap was applied to.
                const double voll = QUARNEL_RUNDEN("VersFbVoll", r.VersBez(p) * param::VersFbSatz);
                spur->Schritt("VersFbVoll", PersonName("VersFbVoll", p), voll,
                              {Erg(PersonName("VersBez", p), r.VersBez(p)),
                               Par("ParamVersFbSatz", param::VersFbSatz)});
                spur->Schritt("VersFb", PersonName("VersFb", p), r.VersFb(p),
                              {Erg(PersonName("VersFbVoll", p), voll),
                               Par("ParamVersFbMax", r.ParamVersFbMax)});
            }
        });
}

void WerbungskostenArbeit(const CalcInput& e, CalcResult& r) {
    // The lambda receives aufzeichnen, and Spur(aufzeichnen) yields the Erklaerung only when steps
    // are to be recorded. The calculation itself is the same either way.
    ErklaerbarRechnen([&e, &r](auto aufzeichnen) {
        // Only declared persons are handled; for a single filer, WkNsa of person 1 stays as it
        // was.
        for (int p = 0; p < Personen(e); ++p) {
            double& wk = r.WkNsa(p);
            // The declared value is kept before the change, so the step can cite it beside the
            // result.
            const double erklaert = wk;
            wk = QUARNEL_RUNDEN("WkNsa", wk + r.WkNsaZusatz(p));
            // The limit for the Pauschbetrag is the wage after the Versorgungsfreibetrag.
            const double lohn = r.ArbLohn(p) - r.VersFb(p);
            // the Pauschbetrag never creates a loss; actual expenses above the wages do
            const bool pausch = lohn > wk && wk < r.ParamArbnPausch;
            if (pausch) wk = MinWert(r.ParamArbnPausch, lohn);
            // Both the lump sum and the declared expenses are rounded up to full DM.
            wk = AufrundenDM(wk);
            if (Erklaerung* spur = Spur(aufzeichnen)) [[unlikely]] {
                const std::string name = PersonName("WkNsa", p);
                if (pausch)
                    spur->Schritt("WkNsaPausch", name, wk,
                                  {Erg(name, erklaert, 0),
                                   Ein(PersonName("WerbKostZus", p), r.WkNsaZusatz(p), 0),
                                   Erg(PersonName("ArbLohn", p), r.ArbLohn(p)),
                                   Erg(PersonName("VersFb", p), r.VersFb(p), -1),
                                   Par("ParamArbnPausch", r.ParamArbnPausch)});
                else
                    spur->Schritt(
                        "WkNsa", name, wk,
                        {Erg(name, erklaert), Ein(PersonName("WerbKostZus", p), r.WkNsaZusatz(p))});
            }
        }
    });
}

int KapitalPauschFall(const CalcInput& e, const CalcResult& r) {
    // Case 0 means no joint assessment; the couple cases are chosen only when FlagZusammen is 1.
    if (e.FlagZusammen != 1) return 0;
    return KapitalPauschFallEhegatten(r.KapEinnEr, r.KapEinnSie, r.WkKapEr, r.WkKapSie,
                                      r.ParamWkKapPausch);
}

// The first matching rule wins. Case 1: both persons' expenses exceed the Pauschbetrag. Case 2:
// each stays within the own income and together within twice the Pauschbetrag. Otherwise, case 4
// when Sie's expenses exceed 100, else case 3. Example with Pauschbetrag 100: expenses 30 and 50
// against incomes 200 and 300 give case 2. Expenses 150 and 40 against an Er income of 100 give
// case 3.
int KapitalPauschFallEhegatten(double einnEr, double einnSie, double wkEr, double wkSie,
                               double pausch) {
    if (wkEr > pausch && wkSie > pausch) return 1;
    if (wkEr <= einnEr && wkSie <= einnSie && wkEr + wkSie <= 2 * pausch) return 2;
    if (wkSie > 100) return 4;
    return 3;
}

namespace {

// Tops up the Werbungskosten of a couple to the joint Pauschbetrag of 200,
// person B first.
void KapitalPauschAuffuellen(double& wkA, double& wkB, double einnA, double einnB) {
    constexpr double gemeinsam = 200;
    // Nothing is added once the couple's expenses already reach the joint 200.
    if (wkA + wkB >= gemeinsam) return;
    // ungenutzt is the part of 200 that the joint income cannot cover. It is kept out of each
    // top-up.
    const double ungenutzt = NichtNegativ(gemeinsam - einnA - einnB);
    // Example: wkA 20, wkB 30, einnA 40, einnB 100 give ungenutzt 60. B rises by 150 - 60 = 90 but
    // is capped at 100. A then rises by 80 - 60 = 20, to 40, so together they equal the joint
    // income of 140.
    if (einnB >= wkB)
        wkB = MinWert(wkB + NichtNegativ(NichtNegativ(gemeinsam - wkB - wkA) - ungenutzt), einnB);
    // A is topped up only if the joint 200 is still not reached after B, and only while A's
    // expenses do not exceed A's income.
    if (einnA >= wkA && wkA + wkB < gemeinsam)
        wkA = MinWert(wkA + NichtNegativ(NichtNegativ(gemeinsam - wkA - wkB) - ungenutzt), einnA);
}

}  // namespace

namespace {

// The shares themselves, inlined into the pass.
[[gnu::always_inline]] inline void KapitalPauschbetragVerteilen(double einnEr, double einnSie,
                                                                double& wkEr, double& wkSie,
                                                                double pausch) {
    switch (KapitalPauschFallEhegatten(einnEr, einnSie, wkEr, wkSie, pausch)) {
        case 1:
            // Both persons are already above the Pauschbetrag, so the expenses stay as declared.
            break;
        case 2:
            // The rest of twice the Pauschbetrag is shared only when the joint income exceeds the
            // joint expenses.
            if (einnEr + einnSie > wkEr + wkSie) {
                const double rest = NichtNegativ(2 * pausch - wkEr - wkSie);
                // Er's share comes from Quotient of the joint income and Er's income, times the
                // rest, rounded up to DM; Sie receives what remains of the rest.
                const double anteil = AufrundenDM(Quotient(einnEr + einnSie, einnEr) * rest);
                wkEr += anteil;
                wkSie += rest - anteil;
                // A share above Er's own income moves to Sie. For example, wkEr 120 against an
                // income of 100 moves 20 and leaves 100. Sie is then capped at her own income.
                if (wkEr > einnEr) {
                    wkSie += wkEr - einnEr;
                    wkEr = einnEr;
                }
                if (wkSie > einnSie) wkSie = einnSie;
            }
            break;
        case 3:
            // Case 3 passes Er as A and Sie as B, so Sie is topped up first; case 4 swaps them so
            // Er goes first.
            KapitalPauschAuffuellen(wkEr, wkSie, einnEr, einnSie);
            break;
        case 4:
            KapitalPauschAuffuellen(wkSie, wkEr, einnSie, einnEr);
            break;
    }
}

}  // namespace

// A callable, non-inlined form of the shared distribution for callers outside the pass.
void KapitalPauschbetragEhegatten(double einnEr, double einnSie, double& wkEr, double& wkSie,
                                  double pausch) {
    KapitalPauschbetragVerteilen(einnEr, einnSie, wkEr, wkSie, pausch);
}

void KapitalWerbungskostenSparerFb(const CalcInput& e, CalcResult& r) {
    ErklaerbarRechnen([&e, &r](auto aufzeichnen) {
        const double pausch = r.ParamWkKapPausch;
        // The expenses before any Pauschbetrag are saved so the steps can cite them after the
        // shares have been written back into r.
        const double erklaert[2] = {r.WkKapEr, r.WkKapSie};
        if (e.FlagZusammen != 1) {
            // For a non-joint return only Er is handled. Expenses within the income and below the
            // Pauschbetrag are raised to the Pauschbetrag, capped at the income: income 60,
            // expenses 10 and a Pauschbetrag of 100 give 60.
            if (r.WkKapEr <= r.KapEinnEr && r.WkKapEr < pausch) {
                r.WkKapEr = MinWert(pausch, r.KapEinnEr);
                if (Erklaerung* spur = Spur(aufzeichnen))
                    spur->Schritt("WkKapPausch", "WkKapEr", r.WkKapEr,
                                  {Erg("WkKapEr", erklaert[0], 0), Erg("KapEinnEr", r.KapEinnEr),
                                   Par("ParamWkKapPausch", pausch)});
            }
        } else {
            KapitalPauschbetragVerteilen(r.KapEinnEr, r.KapEinnSie, r.WkKapEr, r.WkKapSie, pausch);
            Erklaerung* const spur = Spur(aufzeichnen);
            // The couple steps are recorded only when the distribution changed at least one of the
            // two values.
            if (spur && (r.WkKapEr != erklaert[0] || r.WkKapSie != erklaert[1])) {
                // both shares rest on the expenses before the Pauschbetrag
                for (int p = 0; p < 2; ++p)
                    spur->Schritt("WkKapVorPausch", PersonName("WkKapVorPausch", p), erklaert[p],
                                  {Erg(PersonName("WkKap", p), erklaert[p])});
                for (int p = 0; p < 2; ++p)
                    spur->Schritt(
                        p == 0 ? "WkKapPauschEhegattenEr" : "WkKapPauschEhegattenSie",
                        PersonName("WkKap", p), r.WkKap(p),
                        {Erg("KapEinnEr", r.KapEinnEr, 0), Erg("KapEinnSie", r.KapEinnSie, 0),
                         Erg("WkKapVorPauschEr", erklaert[0], 0),
                         Erg("WkKapVorPauschSie", erklaert[1], 0),
                         Par("ParamWkKapPausch", pausch)});
            }
        }
        const double sfb = r.ParamSparerFb;
        // Each person's Sparerfreibetrag is limited to the capital income left after the expenses,
        // floored at 0.
        r.SparerFbEr = MinWert(sfb, NichtNegativ(r.KapEinnEr - r.WkKapEr));
        r.SparerFbSie = MinWert(sfb, NichtNegativ(r.KapEinnSie - r.WkKapSie));
        Erklaerung* const spur = Spur(aufzeichnen);
        if (spur) [[unlikely]]
            for (int p = 0; p < 2; ++p) {
                spur->Schritt("SparerFbRaum", PersonName("SparerFbRaum", p),
                              NichtNegativ(r.KapEinn(p) - r.WkKap(p)),
                              {Erg(PersonName("KapEinn", p), r.KapEinn(p)),
                               Erg(PersonName("WkKap", p), r.WkKap(p), -1)});
                spur->Schritt(
                    "SparerFb", PersonName("SparerFb", p), r.SparerFb(p),
                    {Erg(PersonName("SparerFbRaum", p), NichtNegativ(r.KapEinn(p) - r.WkKap(p))),
                     Par("ParamSparerFb", sfb)});
            }
        if (e.FlagZusammen == 1) {
            const double er = r.SparerFbEr, sie = r.SparerFbSie;
            // Joint returns pass Er's unused part to Sie first, capped at her room; then what Sie
            // leaves unused goes to Er, capped at his. Example with 6000: rooms 2000 (Er) and
            // 10000 (Sie) give Er 2000 and Sie 10000. Rooms 8000 and 1000 give frei 5000 and Er
            // 8000.
            r.SparerFbSie = MinWert(r.SparerFbSie + (sfb - r.SparerFbEr),
                                    NichtNegativ(r.KapEinnSie - r.WkKapSie));
            const double frei = NichtNegativ(sfb - r.SparerFbSie);
            r.SparerFbEr = MinWert(r.SparerFbEr + frei, NichtNegativ(r.KapEinnEr - r.WkKapEr));
            if (spur) [[unlikely]] {
                spur->Schritt("SparerFbUebertragen", "SparerFbSie", r.SparerFbSie,
                              {Erg("SparerFbSie", sie), Par("ParamSparerFb", sfb, 1),
                               Erg("SparerFbEr", er, -1),
                               Erg("SparerFbRaumSie", NichtNegativ(r.KapEinnSie - r.WkKapSie))});
                spur->Schritt(
                    "SparerFbUnverbraucht", "SparerFbUnverbraucht", frei,
                    {Par("ParamSparerFb", sfb, 1), Erg("SparerFbSie", r.SparerFbSie, -1)});
                spur->Schritt("SparerFbUebertragen", "SparerFbEr", r.SparerFbEr,
                              {Erg("SparerFbEr", er), Erg("SparerFbUnverbraucht", frei),
                               Erg("SparerFbRaumEr", NichtNegativ(r.KapEinnEr - r.WkKapEr))});
            }
        }
    });
}

void WerbungskostenSonstige(CalcResult& r) {
    ErklaerbarRechnen([&r](auto aufzeichnen) {
        for (int p = 0; p < 2; ++p) {
            // The declared total is the annuity expenses plus the Bezuege expenses.
            r.WkSonst(p) = r.WkRente(p) + r.WkBezuege(p);
            const double einnahmen = r.SonstRente(p) + r.Bezuege(p);
            // The declared Bezuege expenses are saved before the lump sum overwrites them, so the
            // steps can cite them.
            const double wkBezuege = r.WkBezuege(p);
            // The lump sum applies only when there is positive income of this kind and the
            // declared total is below the Pauschbetrag. The division below is therefore never by
            // zero or a negative amount.
            const bool pausch = einnahmen > 0 && r.WkSonst(p) < r.ParamWkSonstPausch;
            if (pausch) {
                r.WkSonst(p) = MinWert(r.ParamWkSonstPausch, einnahmen);
                // The Bezuege share of the lump sum follows the Bezuege share of the income. With
                // a Pauschbetrag of 200, annuity 3000 and Bezuege 1000 give WkSonst 200 and
                // WkBezuege 50. WkRente keeps its declared value.
                r.WkBezuege(p) = QUARNEL_RUNDEN("WkBezuegePausch",
                                                r.Bezuege(p) / einnahmen * r.ParamWkSonstPausch);
            }
            if (Erklaerung* spur = Spur(aufzeichnen)) {
                auto n = [p](std::string_view name) { return PersonName(name, p); };
                if (!pausch) {
                    spur->Schritt(
                        "WkSonst", n("WkSonst"), r.WkSonst(p),
                        {Erg(n("WkRente"), r.WkRente(p)), Erg(n("WkBezuege"), wkBezuege)});
                    continue;
                }
                spur->Schritt(
                    "SonstEinnahmen", n("SonstEinnahmen"), einnahmen,
                    {Erg(n("SonstRente"), r.SonstRente(p)), Erg(n("Bezuege"), r.Bezuege(p))});
                spur->Schritt(
                    "WkSonstPausch", n("WkSonst"), r.WkSonst(p),
                    {Erg(n("WkRente"), r.WkRente(p), 0), Erg(n("WkBezuege"), wkBezuege, 0),
                     Erg(n("SonstEinnahmen"), einnahmen),
                     Par("ParamWkSonstPausch", r.ParamWkSonstPausch)});
                spur->Schritt("WkBezuegePausch", n("WkBezuege"), r.WkBezuege(p),
                              {Erg(n("Bezuege"), r.Bezuege(p)), Erg(n("SonstEinnahmen"), einnahmen),
                               Par("ParamWkSonstPausch", r.ParamWkSonstPausch)});
            }
        }
    });
}

namespace {

// The seven income types of a person: employment, capital, rental, business,
// self-employment, farming, other.
void EinkunftsArten(const CalcResult& r, int p, double art[7]) {
    // Employment income is the wage less the Versorgungsfreibetrag and the Werbungskosten, and may
    // be negative.
    art[0] = r.ArbLohn(p) - r.VersFb(p) - r.WkNsa(p);
    art[1] = r.KapEinn(p) - r.WkKap(p) - r.SparerFb(p);
    art[2] = r.EkVuV(p);
    art[3] = r.EkGew(p);
    art[4] = r.EkSelb(p);
    art[5] = r.EkLuF(p);
    // Only the combined WkSonst is subtracted here, not WkRente and WkBezuege on their own.
    art[6] = r.SonstRente(p) + r.Bezuege(p) - r.WkSonst(p) + r.PrivVeraeuss(p) + r.Leistungen(p) +
             r.Abgeordneten(p);
}

// The steps of the loss offset with minimum taxation: the seven kinds of
// income of each person and the offset over them.
[[gnu::noinline, gnu::cold]] void VerlustausgleichErklaeren(Erklaerung& spur, const CalcInput& e,
                                                            const CalcResult& r,
                                                            const double art[2][7]) {
    std::vector<Wertangabe> werte;
    for (int p = 0; p < 2; ++p) {
        auto n = [p](std::string_view name) { return PersonName(name, p); };
        const std::vector<Wertangabe> teile[7] = {
            {Erg(n("ArbLohn"), r.ArbLohn(p)), Erg(n("VersFb"), r.VersFb(p), -1),
             Erg(n("WkNsa"), r.WkNsa(p), -1)},
            {Erg(n("KapEinn"), r.KapEinn(p)), Erg(n("WkKap"), r.WkKap(p), -1),
             Erg(n("SparerFb"), r.SparerFb(p), -1)},
            {Erg(n("EkVuV"), r.EkVuV(p))},
            {Erg(n("EkGew"), r.EkGew(p))},
            {Erg(n("EkSelb"), r.EkSelb(p))},
            {Erg(n("EkLuF"), r.EkLuF(p))},
            {Erg(n("SonstRente"), r.SonstRente(p)), Erg(n("Bezuege"), r.Bezuege(p)),
             Erg(n("WkSonst"), r.WkSonst(p), -1), Erg(n("PrivVeraeuss"), r.PrivVeraeuss(p)),
             Erg(n("Leistungen"), r.Leistungen(p)), Erg(n("Abgeordneten"), r.Abgeordneten(p))}};
        for (int t = 0; t < 7; ++t) {
            const std::string name = n("Einkunftsart" + std::to_string(t + 1));
            // Persons beyond those declared get an OhneEhegatte step with 0, so all fourteen names
            // exist and the final step can cite each.
            if (p < Personen(e))
                spur.Schritt("Einkunftsart", name, art[p][t], teile[t]);
            else
                spur.Schritt("OhneEhegatte", name, 0, {});
            werte.push_back(Erg(name, p < Personen(e) ? art[p][t] : 0, 0));
        }
    }
    werte.push_back(Ein("FlagZusammen", e.FlagZusammen, 0));
    werte.push_back(Ein("FlagEinzel", e.FlagEinzel, 0));
    werte.push_back(Par("ParamFaktor", r.ParamFaktor));
    // The flags and the factor are cited with the seven kinds of both persons because they choose
    // which offset rule applied.
    spur.Schritt("SummeEkMindestbesteuerung", "SummeEk", r.SummeEk, std::move(werte));
}

}  // namespace

void SummeDerEinkuenfte(CalcResult& r) {
    double s[2];
    // Both persons are always summed; values of an undeclared second person enter as they stand,
    // zero where EhegattenwerteLoeschen cleared them.
    for (int p = 0; p < 2; ++p) {
        double art[7];
        EinkunftsArten(r, p, art);
        s[p] = 0;
        for (double a : art) s[p] += a;
    }
    r.SummeEkEr = s[0];
    r.SummeEkSie = s[1];
    r.SummeEk = s[0] + s[1];
    if (Erklaerung* spur = AktiveErklaerung()) [[unlikely]]
        ErklaereAbseits([spur, &r] {
            for (int p = 0; p < 2; ++p) {
                const std::string t = p == 0 ? "Er" : "Sie";
                spur->Schritt(
                    "SummeEk" + t, p == 0 ? r.SummeEkEr : r.SummeEkSie,
                    {Erg("ArbLohn" + t, r.ArbLohn(p)), Erg("VersFb" + t, r.VersFb(p), -1),
                     Erg("WkNsa" + t, r.WkNsa(p), -1), Erg("KapEinn" + t, r.KapEinn(p)),
                     Erg("WkKap" + t, r.WkKap(p), -1), Erg("SparerFb" + t, r.SparerFb(p), -1),
                     Erg("EkVuV" + t, r.EkVuV(p)), Erg("EkGew" + t, r.EkGew(p)),
                     Erg("EkSelb" + t, r.EkSelb(p)), Erg("EkLuF" + t, r.EkLuF(p)),
                     Erg("SonstRente" + t, r.SonstRente(p)), Erg("Bezuege" + t, r.Bezuege(p)),
                     Erg("WkSonst" + t, r.WkSonst(p), -1),
                     Erg("PrivVeraeuss" + t, r.PrivVeraeuss(p)),
                     Erg("Leistungen" + t, r.Leistungen(p)),
                     Erg("Abgeordneten" + t, r.Abgeordneten(p))});
            }
            spur->Schritt("SummeEk", r.SummeEk,
                          {Erg("SummeEkEr", r.SummeEkEr), Erg("SummeEkSie", r.SummeEkSie)});
        });
}

namespace {

// The offset itself, inlined into the pass; `arten(p, art)` gives the seven
// kinds of income of person p.
template <class Arten>
[[gnu::always_inline]] inline bool VerlustausgleichRechnen(Arten arten, bool einzel, bool zusammen,
                                                           double faktor, double va[52]) {
    // va layout: 0-13 positive kinds (7p + t), 14-27 negative kinds as positive amounts, 28/29
    // positive and 30/31 negative sums, 32-35 first offset, 36-39 remainders, 40-43 half offset,
    // 44-47 what is left, 48-51 final positive and negative.
    for (int i = 0; i < 52; ++i) va[i] = 0;
    constexpr double grenze = 100000;
    const int personen = zusammen ? 2 : 1;
    for (int p = 0; p < personen; ++p) {
        double art[7];
        arten(p, art);
        for (int t = 0; t < 7; ++t) {
            // Values within 0.001 of zero count as neither gain nor loss.
            if (art[t] > 0.001)
                va[7 * p + t] = art[t];
            else if (art[t] < -0.001)
                va[14 + 7 * p + t] = -art[t];
            va[28 + p] += va[7 * p + t];
            va[30 + p] += va[14 + 7 * p + t];
        }
    }
    // A single return needs both its positive and its negative sum above 100000. A joint return
    // needs either person's positive sum and either person's negative sum above it. Otherwise the
    // function returns false with only slots 0-31 filled.
    const bool mindestEinzel = einzel && va[28] > grenze && va[30] > grenze;
    const bool mindestZusammen =
        zusammen && (va[28] > grenze || va[29] > grenze) && (va[30] > grenze || va[31] > grenze);
    if (!mindestEinzel && !mindestZusammen) return false;

    for (int p = 0; p < personen; ++p) {
        const double pos = va[28 + p], neg = va[30 + p];
        // Example: positives 300000 and negatives 250000 give a first offset of 100000 and
        // remainders 200000 and 150000. Half the positive remainder, rounded up, is 100000 and
        // under 150000, so 100000 and 50000 are left.
        const double a = MinWert(MinWert(grenze, pos), neg);
        va[32 + p] = va[34 + p] = a;
        va[36 + p] = pos - a;
        va[38 + p] = neg - a;
        const double h = MinWert(neg - a, AufrundenDM((pos - a) / 2));
        va[40 + p] = va[42 + p] = h;
        va[44 + p] = pos - a - h;
        va[46 + p] = neg - a - h;
        va[48 + p] = va[44 + p];
        va[50 + p] = va[46 + p];
    }

    if (zusammen) {
        // c is half of the joint positive sum above the factor times 100000, rounded up and not
        // negative. v is that amount plus c, less the negatives already used, and is floored at 0.
        const double c = AufrundenDM(NichtNegativ((va[28] + va[29] - faktor * grenze) / 2));
        double v = NichtNegativ(faktor * grenze + c - (va[30] - va[46] + va[31] - va[47]));
        if (v >= 0.001) {
            // The person with the larger remaining positive amount goes first; on a tie that is
            // person 0.
            const int x = va[44] >= va[45] ? 0 : 1;
            const int y = 1 - x;
            // offsets the negative slot of one person against the positive slot of another
            auto ausgleichen = [&](int negVon, int posVon) {
                const double betrag =
                    NichtNegativ(MinWert(MinWert(va[50 + negVon], va[48 + posVon]), v));
                va[50 + negVon] -= betrag;
                va[48 + posVon] -= betrag;
                v -= betrag;
            };
            // At most v is offset overall, in this order: x's losses against x's gains, then y's
            // losses against x's gains, then x's losses against y's gains.
            ausgleichen(x, x);
            ausgleichen(y, x);
            ausgleichen(x, y);
        }
    }
    return true;
}

}  // namespace

bool VerlustausgleichTabelle(const double art[2][7], bool einzel, bool zusammen, double faktor,
                             double va[52]) {
    // Reads the seven kinds from the given array instead of from a CalcResult, and otherwise runs
    // the same offset.
    return VerlustausgleichRechnen(
        [art](int p, double a[7]) {
            for (int t = 0; t < 7; ++t) a[t] = art[p][t];
        },
        einzel, zusammen, faktor, va);
}

void Verlustausgleich(const CalcInput& e, CalcResult& r) {
    double* va = r.VaTabelle;
    // The flag is reset first, so a pass that does not trigger the offset leaves it at 0 even
    // after an earlier pass set it.
    r.FlagMindestbesteuerung = 0;
    if (!VerlustausgleichRechnen([&r](int p, double art[7]) { EinkunftsArten(r, p, art); },
                                 e.FlagEinzel == 1, e.FlagZusammen == 1, r.ParamFaktor, va))
        return;
    r.FlagMindestbesteuerung = 1;
    // SummeEk becomes the two remaining positive slots only; the negatives left in slots 50 and 51
    // do not enter it.
    r.SummeEk = va[48] + va[49];
    if (Erklaerung* spur = AktiveErklaerung()) [[unlikely]]
        ErklaereAbseits([spur, &e, &r] {
            double arten[2][7] = {};
            for (int p = 0; p < Personen(e); ++p) EinkunftsArten(r, p, arten[p]);
            VerlustausgleichErklaeren(*spur, e, r, arten);
        });
}

void Altersentlastungsbetrag(const CalcInput& e, CalcResult& r) {
    // Both amounts start at 0, so skipped persons keep 0.
    r.AltEntlEr = r.AltEntlSie = 0;
    Erklaerung* const spur = AktiveErklaerung();
    for (int p = 0; p < 2; ++p) {
        // A person gets nothing when not declared or when born in or after ParamStichjahr.
        if (p >= Personen(e) || e.GebJahr(p) >= r.ParamStichjahr) {
            if (spur) [[unlikely]]
                ErklaereAbseits([=, &e, &r] {
                    spur->Schritt("AltEntlKein", PersonName("AltEntl", p), 0,
                                  {Ein(PersonName("GebJahr", p), e.GebJahr(p), 0),
                                   Par("ParamStichjahr", r.ParamStichjahr)});
                });
            continue;
        }
        // The other incomes exclude SonstRente, ArbLohn and VersBez and are floored at 0 as a
        // whole, not item by item.
        const double andere = NichtNegativ(
            r.EkLuF(p) + r.EkGew(p) + r.EkSelb(p) + r.KapEinn(p) - r.WkKap(p) - r.SparerFb(p) +
            r.EkVuV(p) + r.PrivVeraeuss(p) + r.Bezuege(p) - r.WkBezuege(p) + r.Leistungen(p));
        // never negative, even when the Versorgungsbezüge exceed the wages
        const double voll = QUARNEL_RUNDEN(
            "AltEntlVoll", (andere + r.ArbLohn(p) - r.VersBez(p)) * param::AltEntlSatz);
        r.AltEntl(p) = NichtNegativ(MinWert(r.ParamAltEntlMax, voll));
        if (!spur) [[likely]]
            continue;
        ErklaereAbseits([=, &r] {
            auto n = [p](std::string_view name) { return PersonName(name, p); };
            spur->Schritt("AltEntlAndere", n("AltEntlAndere"), andere,
                          {Erg(n("EkLuF"), r.EkLuF(p)), Erg(n("EkGew"), r.EkGew(p)),
                           Erg(n("EkSelb"), r.EkSelb(p)), Erg(n("KapEinn"), r.KapEinn(p)),
                           Erg(n("WkKap"), r.WkKap(p), -1), Erg(n("SparerFb"), r.SparerFb(p), -1),
                           Erg(n("EkVuV"), r.EkVuV(p)), Erg(n("PrivVeraeuss"), r.PrivVeraeuss(p)),
                           Erg(n("Bezuege"), r.Bezuege(p)), Erg(n("WkBezuege"), r.WkBezuege(p), -1),
                           Erg(n("Leistungen"), r.Leistungen(p))});
            spur->Schritt(
                "AltEntlVoll", n("AltEntlVoll"), voll,
                {Erg(n("AltEntlAndere"), andere), Erg(n("ArbLohn"), r.ArbLohn(p)),
                 Erg(n("VersBez"), r.VersBez(p), -1), Par("ParamAltEntlSatz", param::AltEntlSatz)});
            spur->Schritt("AltEntl", n("AltEntl"), r.AltEntl(p),
                          {Erg(n("AltEntlVoll"), voll), Par("ParamAltEntlMax", r.ParamAltEntlMax)});
        });
    }
}

void GesamtbetragDerEinkuenfte(CalcResult& r) {
    // Nothing floors the total, so it can be negative. FreibetragLuF and both
    // Altersentlastungsbeträge are taken as they stand in r at this point.
    r.GesamtbetragEk = r.SummeEk - r.AltEntlEr - r.FreibetragLuF - r.AltEntlSie;
    QUARNEL_ERKLAERE_ERGEBNIS(
        "GesamtbetragEk", r.GesamtbetragEk,
        {Erg("SummeEk", r.SummeEk), Erg("AltEntlEr", r.AltEntlEr, -1),
         Erg("AltEntlSie", r.AltEntlSie, -1), Erg("FreibetragLuF", r.FreibetragLuF, -1)});
}

}  // namespace quarnel
