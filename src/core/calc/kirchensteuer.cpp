// The church-tax step of the church-tax pass: liability by state and religion,
// shares of the spouses, proration by months, Kirchgeld and Kappung.
#include <optional>
#include <string>
#include <vector>

#include "calc/berechnung.h"
#include "calc/betrag.h"
#include "calc/durchgang.h"
#include "calc/erklaerung.h"
#include "calc/parameter.h"
#include "calc/rechenregeln.h"

namespace quarnel {
namespace {

// The sixteen state indices follow the order of KirchgeldLaender below: 0 is Baden-Württemberg, 1
// Bayern, 2 Berlin, 3 Brandenburg, 6 Hessen, 9 Nordrhein-Westfalen, 11 Saarland, and so on.
constexpr int AnzahlLaender = 16;
// Any index outside 0..15 (Kirchensteuer passes -1 for an unknown state) gets rate 0, Kappung rate
// 0, Kirchgeld 0 and no assessment by the office from the helpers below.
bool GueltigesLand(int land) {
    return land >= 0 && land < AnzahlLaender;
}

// Kappung rate by state (0: no capping).
double KappungsSatz(int land) {
    // Makes the build fail unless the parameter table holds exactly one Kappung rate per state, so
    // the checked index can never read past it.
    static_assert(param::KiStKappungSatz.size() == AnzahlLaender);
    return GueltigesLand(land) ? param::KiStKappungSatz[land] : 0;
}

// The besonderes Kirchgeld of a glaubensverschiedene Ehe whose liable spouse
// has no income of his or her own: whether the state's church-tax law has
// the tax office assess it with the income tax (then it is that spouse's
// church tax in the notice and the balance), and the law it rests on, with
// the churches' levy resolutions for 2001 that set its table.
struct KirchgeldLand {
    bool durchFinanzamt;
    const char* quelle;
};
// Indexed by state, so the entries must stay in the same state order as every other per-state
// table and switch in this file.
constexpr KirchgeldLand KirchgeldLaender[AnzahlLaender] = {
    {true, "Kirchensteuergesetz Baden-Württemberg (KiStG)"},
    {false,
     "Bayerisches Kirchensteuergesetz (KirchStG): Kirchgeld nur als örtliches Kirchgeld der "
     "Kirchengemeinden, nicht vom Finanzamt"},
    {true, "Kirchensteuergesetz Berlin (KiStG)"},
    {true, "Kirchensteuergesetz Brandenburg (BbgKiStG)"},
    {true, "Bremisches Kirchensteuergesetz (BremKiStG)"},
    {true, "Hamburgisches Kirchensteuergesetz (HmbKiStG)"},
    {true, "Hessisches Kirchensteuergesetz (KiStG)"},
    {true, "Kirchensteuergesetz Mecklenburg-Vorpommern (KiStG M-V)"},
    {true, "Niedersächsisches Kirchensteuerrahmengesetz (KiStRG)"},
    {true, "Kirchensteuergesetz Nordrhein-Westfalen (KiStG NW)"},
    {true, "Kirchensteuergesetz Rheinland-Pfalz (KiStG)"},
    {true, "Saarländisches Kirchensteuergesetz (KiStG-Saar)"},
    {true, "Sächsisches Kirchensteuergesetz (SächsKiStG)"},
    {true, "Kirchensteuergesetz Sachsen-Anhalt (KiStG LSA)"},
    {true, "Kirchensteuergesetz Schleswig-Holstein (KiStG)"},
    {true, "Thüringer Kirchensteuergesetz (ThürKiStG)"},
};

// An unknown state reads as not assessed by the office, so its Kirchgeld is never booked as church
// tax.
bool KirchgeldDurchFinanzamt(int land) {
    return GueltigesLand(land) && KirchgeldLaender[land].durchFinanzamt;
}

// One tier of a Kirchgeld table: from income `ab` upward the annual amount is `betrag`, until the
// next tier starts.
struct KirchgeldStufe {
    double ab;
    double betrag;
};
// Used for every state that KirchgeldBetrag does not route to another table. All three tables must
// stay sorted by ascending `ab`, because Stufenbetrag keeps the last tier reached.
constexpr KirchgeldStufe KirchgeldAllgemein[] = {
    {54001, 216},   {65000, 360},   {80000, 480},   {100000, 660},  {150000, 1200},
    {200000, 1800}, {250000, 2400}, {300000, 2820}, {350000, 3240}, {400000, 4500}};
constexpr KirchgeldStufe KirchgeldBerlinBrandenburg[] = {
    {54001, 216},   {65000, 300},   {80000, 396},   {100000, 552},  {150000, 996},
    {200000, 1512}, {250000, 2100}, {300000, 2760}, {350000, 3492}, {400000, 3996}};
constexpr KirchgeldStufe KirchgeldNrwSaar[] = {
    {60000, 180},   {75000, 300},   {100000, 540},  {125000, 780},  {150000, 1080},
    {175000, 1380}, {200000, 1680}, {250000, 2400}, {300000, 3120}, {350000, 3720},
    {400000, 4440}, {500000, 5880}, {600000, 7200}};

// Walks every tier and keeps the amount of the last one whose threshold y reaches. For example, y
// = 70000 in KirchgeldAllgemein passes 54001 (216) and 65000 (360) and stops short of 80000,
// giving 360. Any y below the first threshold gives 0.
template <std::size_t N>
double Stufenbetrag(const KirchgeldStufe (&tabelle)[N], double y) {
    double betrag = 0;
    for (const auto& s : tabelle)
        if (y >= s.ab) betrag = s.betrag;
    return betrag;
}

// Values shared by the church-tax steps: state index (-1 if unknown), church-tax rate of that
// state, and the taxable income of the whole return.
struct Kontext {
    int land;
    double satz;
    double zvE;
};

// Kappung for m months, church tax t and taxable income z: the cap when reached, else 0.
double Kappung(const Kontext& k, double monate, double t, double z) {
    // The state's Kappung rate comes from the context. The argument order here (months, tax,
    // income) differs from KirchensteuerKappung (income, months, rate, tax).
    return KirchensteuerKappung(z, monate, KappungsSatz(k.land), t);
}

// Kirchgeld for `monate` months. Outside Hessen the income is prorated before the table lookup:
// zvE 120000 over 6 months looks up 60000, giving 216 in the general table. Hessen looks up the
// full annual income and then takes monate/12 of that amount through CentAb. Outside Hessen, 0
// months gives income 0 and so no Kirchgeld.
double Kirchgeld(const Kontext& k, int monate) {
    const bool hessen = k.land == 6;
    const double y = (monate < 12 && !hessen) ? k.zvE / 12 * monate : k.zvE;
    const double betrag = KirchgeldBetrag(k.land, y);
    if (hessen && monate < 12) return CentAb(monate * betrag / 12);
    return betrag;
}

double Anteilig(double jahresbetrag, int monate) {
    // A full year is returned unchanged and unrounded. Shorter periods take jahresbetrag/12 per
    // month and are rounded under the key "KiStAnteilig". Callers pass months already clamped to
    // 0..12.
    return monate < 12 ? QUARNEL_RUNDEN("KiStAnteilig", jahresbetrag / 12 * monate) : jahresbetrag;
}

// The taxpayer's share of the church tax of a couple: by the incomes in Bayern,
// by their tariff tax elsewhere.
double AnteilEr(double summeEr, double summeSie, bool bayern) {
    // In Bayern the key is the income sums themselves. Elsewhere it is the Tarif of each sum.
    // Quotient receives the couple's total first and the taxpayer's own value second, and the
    // result goes through Stutzen with 7.
    const double pe = bayern ? summeEr : Tarif(summeEr);
    const double ps = bayern ? summeSie : Tarif(summeSie);
    return Stutzen(7, Quotient(pe + ps, pe));
}

// The steps of the church tax of each spouse.
class KiStSpur {
  public:
    // Holds references only, so it must not outlive the trace, input and result it was built from.
    // Kirchensteuer builds one only when a trace is active.
    KiStSpur(Erklaerung& spur, const CalcInput& e, const CalcResult& r, double satz)
        : spur_(spur), e_(e), r_(r), satz_(satz) {}
    // Records a fixed church tax of 0 for person p, with that person's Konf as the only input.
    void Keine(int p) {
        spur_.Schritt("KiStKeine", PersonName("KiStFest", p), 0,
                      {Ein(PersonName("Konf", p), e_.Konf(p), 0)});
    }
    // the tax of a year on `basis` and the share of its months
    void Jahr(int p, const Wertangabe& basis, double jahr, double fest, int monate) {
        // Always records the annual tax on the basis at the state rate. A second step then records
        // either the prorated amount or the full-year amount as the fixed tax.
        spur_.Schritt("KiStJahrEr", PersonName("KiStJahr", p), jahr,
                      {basis, Par("ParamKiStSatz", satz_)});
        if (monate < 12)
            spur_.Schritt(
                "KiStAnteilig", PersonName("KiStFest", p), fest,
                {Erg(PersonName("KiStJahr", p), jahr), Par("ParamMonateJahr", param::MonateJahr[0]),
                 Ein(PersonName("KiStMonate", p), monate)});
        else
            spur_.Schritt("KiStVolljahr", PersonName("KiStFest", p), fest,
                          {Erg(PersonName("KiStJahr", p), jahr)});
    }
    // the taxpayer's share and the wife's
    void Anteile(double anteil, int land) {
        // the state decides the key: Bayern (1) by the incomes
        spur_.Schritt("KiStAnteil", "KiStAnteilEr", anteil,
                      {Erg("SummeEkEr", r_.SummeEkEr), Erg("SummeEkSie", r_.SummeEkSie),
                       Ein("Bundesland", land, 0)});
        // The wife's share is recorded as the exact complement of the taxpayer's, so the two
        // always add up to 1.
        spur_.Schritt("KiStAnteilSie", "KiStAnteilSie", 1 - anteil, {Erg("KiStAnteilEr", anteil)});
    }
    // Public because Kirchensteuer writes its own steps straight into the trace through this
    // member.
    Erklaerung& spur_;
    const CalcInput& e_;
    const CalcResult& r_;
    double satz_;
};

}  // namespace

// Exposes AnteilEr outside this file, with the Bayern key chosen by the caller's flag.
double KirchensteuerAnteilEr(double summeEr, double summeSie, bool bayern) {
    return AnteilEr(summeEr, summeSie, bayern);
}

namespace {

// The Kirchgeld of `monate` months by the state's table, step by step; the
// name of the last step.
std::string KirchgeldStufeErklaeren(Erklaerung& spur, const Kontext& k, const Wertangabe& monate) {
    // The months arrive as a value in the trace and are truncated to whole months. The branches
    // mirror Kirchgeld(): income prorated outside Hessen, amount prorated in Hessen.
    const int m = static_cast<int>(monate.wert);
    const bool hessen = k.land == 6;
    Wertangabe einkommen = Erg("ZvE", k.zvE);
    if (m < 12 && !hessen) {
        const double y = k.zvE / 12 * m;
        spur.Schritt("KirchgeldEinkommen", "KirchgeldEinkommen", y,
                     {einkommen, Par("ParamMonateJahr", param::MonateJahr[0]), monate});
        einkommen = Erg("KirchgeldEinkommen", y);
    }
    // The table lookup uses whichever income was recorded last, prorated or full, so the trace
    // shows the same input the amount came from.
    const double betrag = KirchgeldBetrag(k.land, einkommen.wert);
    spur.Schritt("KirchgeldStufe", "KirchgeldStufe", betrag,
                 {einkommen, Ein("Bundesland", k.land, 0)});
    // The returned step name lets the caller cite the final Kirchgeld amount, prorated or not, as
    // an input to its own steps.
    if (!hessen || m >= 12) return "KirchgeldStufe";
    spur.Schritt(
        "KirchgeldAnteilig", "KirchgeldAnteilig", Kirchgeld(k, m),
        {Erg("KirchgeldStufe", betrag), Par("ParamMonateJahr", param::MonateJahr[0]), monate});
    return "KirchgeldAnteilig";
}

// One part of the Kappung: the taxable income z of m months, the tax t.
void KappungErklaeren(Erklaerung& spur, const Kontext& k, std::string ergebnis, const Wertangabe& z,
                      const Wertangabe& m, const Wertangabe& t) {
    // Recomputes the part with KirchensteuerKappung from the three traced values and the state's
    // Kappung rate. The inputs are rebuilt with their third field set to 0, keeping their names
    // and origins.
    spur.Schritt("KiStKappungTeil", std::move(ergebnis),
                 KirchensteuerKappung(z.wert, m.wert, KappungsSatz(k.land), t.wert),
                 {{z.name, z.wert, 0, z.herkunft, z.quelle},
                  {m.name, m.wert, 0, m.herkunft, m.quelle},
                  Par("ParamKiStKappungSatz", KappungsSatz(k.land)),
                  {t.name, t.wert, 0, t.herkunft, t.quelle}});
}

// The taxable income in the ratio of the incomes of the liable spouse l.
Wertangabe KappungEinkommenErklaeren(Erklaerung& spur, const CalcResult& r, int l) {
    // The expression matches the income the main pass gives the second Kappung part and the
    // one-liable-spouse case, so the traced value equals the computed one. l must be 0 or 1.
    const double summe[2] = {r.SummeEkEr, r.SummeEkSie};
    const double z = r.ZvE * Quotient(r.SummeEkEr + r.SummeEkSie, summe[l]);
    spur.Schritt("KappungEinkommen", "KappungEinkommen", z,
                 {Erg("ZvE", r.ZvE, 0), Erg(PersonName("SummeEk", l), summe[l], 0),
                  Erg(PersonName("SummeEk", 1 - l), summe[1 - l], 0)});
    return Erg("KappungEinkommen", z);
}

// The Kirchgeld, the comparison and the Kappung as the church-tax pass
// computed them, recomputed from its inputs by the same rules.
[[gnu::noinline, gnu::cold]] void KirchgeldKappungErklaeren(Erklaerung& spur, const CalcInput& e,
                                                            const CalcResult& r, const Kontext& k,
                                                            const bool pflichtig[2],
                                                            const int monate[2]) {
    // Replays the branches of Kirchensteuer from the finished result. It must run after the result
    // is filled, because it reads KiStKappung, Kirchgeld, KirchgeldVergleich and the fixed taxes
    // from r.
    const bool zusammen = e.FlagZusammen == 1;
    bool kappung = false, kirchgeld = false;
    if (!zusammen) {
        // A separate assessment has no Kirchgeld. Only the taxpayer's Kappung is shown, on the
        // full taxable income.
        if (!pflichtig[0]) return;
        KappungErklaeren(spur, k, "KiStKappung", Erg("ZvE", r.ZvE), Ein("KiStMonateEr", monate[0]),
                         Erg("KiStFestEr", r.KiStFestEr));
        kappung = true;
    } else if (pflichtig[0] && pflichtig[1]) {
        // t is the months both spouses were liable, d the months only one was, and laenger the
        // spouse with more months (a tie picks the taxpayer). For example, 12 and 8 months give t
        // = 8, d = 4, laenger = 0.
        const int t = monate[0] < monate[1] ? monate[0] : monate[1];
        const int d = monate[0] > monate[1] ? monate[0] - monate[1] : monate[1] - monate[0];
        const int laenger = monate[0] >= monate[1] ? 0 : 1;
        // The joint-period basis u is read back from the result, where the main pass stored it as
        // the basis of each spouse.
        const double u = r.KiStBasisAnteilEr;
        spur.Schritt("KiStGemeinsamBeide", "KiStGemeinsamBeide", 2 * u,
                     {Erg("KiStGemeinsam", u), Par("ParamFaktor", param::FaktorZusammen)});
        const double gemeinsam = 2 * u * k.satz;
        spur.Schritt("KiStGemeinsamSteuer", "KiStGemeinsamSteuer", gemeinsam,
                     {Erg("KiStGemeinsamBeide", 2 * u), Par("ParamKiStSatz", k.satz)});
        KappungErklaeren(spur, k, "KiStKappungGemeinsam", Erg("ZvE", r.ZvE),
                         Erg("KiStMonateGemeinsam", t), Erg("KiStGemeinsamSteuer", gemeinsam));
        std::vector<Wertangabe> teile = {Erg("KiStKappungGemeinsam", 0)};
        // The value of the joint Kappung part is taken from the step KappungErklaeren just
        // recorded, so the total lists the same number the trace shows.
        teile[0].wert = spur.Schritte().back().wert;
        if (d > 0) {
            const double p = AnteilEr(r.SummeEkEr, r.SummeEkSie, k.land == 1);
            // Rebuilds the overhang basis with the same rounding keys as the main pass. The longer
            // spouse takes the share p if it is the taxpayer, 1 - p otherwise.
            const double v = QUARNEL_RUNDEN("KiStUeberhang", NichtNegativ(r.MassstabESt) / 12 * d);
            const double w = QUARNEL_RUNDEN("KiStUeberhangAnteil", v * (laenger == 0 ? p : 1 - p));
            const std::string ueberhang = PersonName("KiStUeberhang", laenger);
            spur.Schritt("KiStUeberhangSteuer", "KiStUeberhangSteuer", w * k.satz,
                         {Erg(ueberhang, w), Par("ParamKiStSatz", k.satz)});
            KappungErklaeren(spur, k, "KiStKappungUeberhang",
                             KappungEinkommenErklaeren(spur, r, laenger),
                             Erg("KiStMonateAllein", d), Erg("KiStUeberhangSteuer", w * k.satz));
            teile.push_back(Erg("KiStKappungUeberhang", spur.Schritte().back().wert));
        }
        // The total is stated as the stored result, with the one or two recorded parts as inputs.
        spur.Schritt("KiStKappung", "KiStKappung", r.KiStKappung, std::move(teile));
        kappung = true;
        // Recomputed with the overhang months d, like the main pass, which looks at the comparison
        // only when this amount is positive.
        const Wertangabe stufe = Erg("KirchgeldStufe", Kirchgeld(k, d));
        if (stufe.wert > 0) {
            const std::string name = KirchgeldStufeErklaeren(spur, k, Erg("KiStMonateAllein", d));
            // The comparison basis is the joint-period tax of both spouses cut with CentAb plus
            // the Kirchgeld, the same expression the main pass compares against the combined fixed
            // tax.
            const double basis = CentAb(u * 2 * k.satz) + stufe.wert;
            spur.Schritt("KirchgeldVergleichBasis", "KirchgeldVergleichBasis", basis,
                         {Erg("KiStGemeinsamSteuer", gemeinsam), Erg(name, stufe.wert)});
            spur.Schritt("KirchgeldVergleichHoeher", "KirchgeldVergleich", r.KirchgeldVergleich,
                         {Erg("KirchgeldVergleichBasis", basis), Erg("KiStFestEr", r.KiStFestEr, 0),
                          Erg("KiStFestSie", r.KiStFestSie, 0)});
            spur.Schritt(
                "KirchgeldMitVergleich", "Kirchgeld", r.Kirchgeld,
                {Erg(name, stufe.wert), Erg("KirchgeldVergleich", r.KirchgeldVergleich, 0)});
            kirchgeld = true;
        }
    } else if (pflichtig[0] || pflichtig[1]) {
        // glaubensverschiedene Ehe
        const int l = pflichtig[0] ? 0 : 1;
        const double summe[2] = {r.SummeEkEr, r.SummeEkSie};
        const double grenze = r.ParamGrundfreibetrag;
        // These two returns match the main-pass branches that set no Kirchgeld: only the
        // non-liable spouse below the limit, or both below it.
        if (summe[l] >= grenze && summe[1 - l] < grenze) return;
        if (summe[l] < grenze && summe[1 - l] < grenze) return;
        const Wertangabe m = Ein(PersonName("KiStMonate", l), monate[l]);
        // In the main pass, a liable spouse below the limit gets a positive fixed tax only when
        // the office assesses the Kirchgeld. Those steps were already recorded there, so only
        // their link to Kirchgeld is shown here.
        if (summe[l] < grenze && r.KiStFest(l) > 0) {
            // assessed as the church tax: its steps stand there
            spur.Schritt("KirchgeldErhoben", "Kirchgeld", r.Kirchgeld,
                         {Erg(PersonName("KiStFest", l), r.KiStFest(l))});
            spur.Schritt("KirchgeldVergleich", "KirchgeldVergleich", r.KirchgeldVergleich,
                         {Erg("Kirchgeld", r.Kirchgeld)});
            return;
        }
        const std::string name = KirchgeldStufeErklaeren(spur, k, m);
        // Recomputed with the liable spouse's months, as in the main pass.
        const Wertangabe betrag = Erg(name, Kirchgeld(k, monate[l]));
        if (summe[l] < grenze) {
            spur.Schritt("KirchgeldStattKiSt", "Kirchgeld", r.Kirchgeld,
                         {betrag, Erg(PersonName("SummeEk", l), summe[l], 0),
                          Erg(PersonName("SummeEk", 1 - l), summe[1 - l], 0),
                          Par("ParamGrundfreibetrag", grenze, 0)});
        } else {
            spur.Schritt("KirchgeldMindestens", "Kirchgeld", r.Kirchgeld,
                         {betrag, Erg(PersonName("KiStFest", l), r.KiStFest(l), 0)});
            // With both incomes above the limit, the Kappung uses the liable spouse's share of the
            // taxable income and the total fixed church tax.
            KappungErklaeren(spur, k, "KiStKappung", KappungEinkommenErklaeren(spur, r, l), m,
                             Erg("KiStFestzusetzen", r.KiStFestzusetzen));
            kappung = true;
        }
        spur.Schritt("KirchgeldVergleich", "KirchgeldVergleich", r.KirchgeldVergleich,
                     {Erg("Kirchgeld", r.Kirchgeld)});
        kirchgeld = true;
    }
    // The combined step appears only when both parts were traced in this call and both stored
    // amounts are positive.
    if (kappung && kirchgeld && r.KiStKappung > 0 && r.Kirchgeld > 0)
        spur.Schritt("KiStKappungMitKirchgeld", "KiStKappungMitKirchgeld",
                     r.KiStKappung + r.Kirchgeld,
                     {Erg("KiStKappung", r.KiStKappung), Erg("Kirchgeld", r.Kirchgeld)});
}

}  // namespace

// Konf 0, 1 and 7 are liable in every state, even an unknown one, because they are checked before
// the switch. Other codes are liable only in the states listed. States 3, 5, 7 and 12 to 15 fall
// to default.
bool Kirchensteuerpflichtig(int konf, int land) {
    if (konf == 0 || konf == 1 || konf == 7) return true;
    switch (land) {
        case 0:
            return konf == 2 || konf == 4 || konf == 5;
        case 1:
            return konf == 2 || konf == 4;
        case 2:
        case 9:
            return konf == 2 || konf == 3;
        case 4:
            return konf == 4;
        case 6:
        case 10:
            return konf == 2 || konf == 3 || konf == 5;
        case 8:
        case 11:
            return konf == 2;
        default:
            return false;
    }
}

double KirchensteuerSatz(int land) {
    if (!GueltigesLand(land)) return 0;
    // States 0 and 1 take the first rate of the parameter table. Every other valid state takes the
    // second.
    return land == 0 || land == 1 ? param::KiStSatz[0] : param::KiStSatz[1];
}

double KirchensteuerKappung(double zvE, double monate, double satz, double steuer) {
    // The months' share of the income is divided by 54, passed through Stutzen with 0, multiplied
    // back by 54 and by the rate, and then rounded.
    const double kappe = QUARNEL_RUNDEN(
        "KiStKappungTeil", Stutzen(0, (zvE / param::MonateJahr[0] * monate) / 54) * 54 * satz);
    // The result is the cap itself when the tax reaches it, and 0 when the tax stays below. It is
    // never the excess over the cap.
    return steuer >= kappe ? kappe : 0;
}

double KirchgeldBetrag(int land, double y) {
    // Bayern (1) and unknown states never get a Kirchgeld from the table. This holds in every
    // caller, since all of them go through this function.
    if (!GueltigesLand(land) || land == 1) return 0;
    if (land == 2 || land == 3) return Stufenbetrag(KirchgeldBerlinBrandenburg, y);
    if (land == 9 || land == 11) return Stufenbetrag(KirchgeldNrwSaar, y);
    return Stufenbetrag(KirchgeldAllgemein, y);
}

void Kirchensteuer(const CalcInput& e, CalcResult& r) {
    // An invalid state becomes -1, so the rate is 0. A liable person then owes 0, because
    // Kirchensteuerpflichtig still accepts Konf 0, 1 and 7 for it.
    const int land = GueltigesLand(e.Bundesland) ? e.Bundesland : -1;
    const bool zusammen = e.FlagZusammen == 1;
    // The wife is liable only in a joint assessment. In a separate one she always counts as not
    // liable.
    const bool pflichtig[2] = {Kirchensteuerpflichtig(e.KonfEr, land),
                               zusammen && Kirchensteuerpflichtig(e.KonfSie, land)};
    int monate[2];
    for (int p = 0; p < 2; ++p) {
        // Clamps the stated months into 0..12: -3 becomes 0 and 15 becomes 12. A person who is not
        // liable gets 0 months in every later step.
        const int m = e.KiStMonate(p) < 0 ? 0 : e.KiStMonate(p) > 12 ? 12 : e.KiStMonate(p);
        monate[p] = pflichtig[p] ? m : 0;
    }
    const Kontext k{land, KirchensteuerSatz(land), r.ZvE};
    const double satz = k.satz;
    // Negative values of the assessment basis count as 0 for every church-tax amount below.
    const double b = NichtNegativ(r.MassstabESt);

    double anteil[2] = {0, 0}, basis[2] = {0, 0}, jahr[2] = {0, 0}, fest[2] = {0, 0};
    double gesamt = 0, kirchgeld = 0, vergleich = 0, kappung = 0;

    auto anteilEr = [&] { return AnteilEr(r.SummeEkEr, r.SummeEkSie, land == 1); };
    const double summeBeide = r.SummeEkEr + r.SummeEkSie;
    // When no trace is active, spur stays empty and massstab keeps its default. Every trace call
    // below checks spur first, so the computation is the same either way.
    Erklaerung* const aktiv = AktiveErklaerung();
    std::optional<KiStSpur> spur;
    if (aktiv) spur.emplace(*aktiv, e, r, satz);
    const Wertangabe massstab = aktiv ? Erg("MassstabESt", b) : Wertangabe{};

    if (!zusammen) {
        if (pflichtig[0]) {
            jahr[0] = QUARNEL_RUNDEN("KiStJahrEr", b * satz);
            fest[0] = Anteilig(jahr[0], monate[0]);
            anteil[0] = 1.0;
            basis[0] = b;
            gesamt = fest[0];
            // A separate assessment uses the full taxable income and the prorated fixed tax.
            kappung = Kappung(k, monate[0], gesamt, r.ZvE);
            if (spur) [[unlikely]]
                spur->Jahr(0, massstab, jahr[0], fest[0], monate[0]);
        } else if (spur) [[unlikely]] {
            spur->Keine(0);
        }
        if (spur) [[unlikely]]
            spur->Keine(1);
    } else if (pflichtig[0] && pflichtig[1]) {
        // Example with b = 12000 and months 12 and 8: t = 8, d = 4, laenger = 0, u = 12000/24*8 =
        // 4000, v = 12000/12*4 = 4000, and w[0] = 4000*p. Each spouse then owes (u + w)*satz.
        const int t = monate[0] < monate[1] ? monate[0] : monate[1];
        const int d = monate[0] > monate[1] ? monate[0] - monate[1] : monate[1] - monate[0];
        const int laenger = monate[0] >= monate[1] ? 0 : 1;
        const double p = anteilEr();
        const double anteile[2] = {p, 1 - p};
        // b/24 per joint month gives each spouse half of the annual basis for a full joint year:
        // 12000/24*12 = 6000.
        const double u = QUARNEL_RUNDEN("KiStGemeinsam", b / 24 * t);
        basis[0] = basis[1] = u;
        const double v = QUARNEL_RUNDEN("KiStUeberhang", b / 12 * d);
        double w[2] = {0, 0};
        // Only the spouse with more months gets an overhang, weighted by his or her share. When d
        // is 0, both overhangs stay 0.
        if (d > 0) w[laenger] = QUARNEL_RUNDEN("KiStUeberhangAnteil", v * anteile[laenger]);
        for (int q = 0; q < 2; ++q) fest[q] = QUARNEL_RUNDEN("KiStFestEhegatte", (u + w[q]) * satz);
        gesamt = fest[0] + fest[1];
        if (spur) [[unlikely]] {
            Erklaerung& x = spur->spur_;
            const Wertangabe mEr = Ein("KiStMonateEr", monate[0]),
                             mSie = Ein("KiStMonateSie", monate[1]);
            x.Schritt("KiStMonateGemeinsam", "KiStMonateGemeinsam", t, {mEr, mSie});
            x.Schritt("KiStMonateAllein", "KiStMonateAllein", d, {mEr, mSie});
            x.Schritt("KiStGemeinsam", "KiStGemeinsam", u,
                      {massstab, Par("ParamMonateJahr", param::MonateJahr[1]),
                       Erg("KiStMonateGemeinsam", t)});
            if (d > 0) {
                spur->Anteile(p, land);
                x.Schritt("KiStUeberhang", "KiStUeberhang", v,
                          {massstab, Par("ParamMonateJahr", param::MonateJahr[0]),
                           Erg("KiStMonateAllein", d)});
                x.Schritt("KiStUeberhangAnteil", PersonName("KiStUeberhang", laenger), w[laenger],
                          {Erg("KiStUeberhang", v),
                           Erg(PersonName("KiStAnteil", laenger), anteile[laenger])});
            }
            for (int q = 0; q < 2; ++q) {
                std::vector<Wertangabe> werte = {Erg("KiStGemeinsam", u)};
                if (d > 0 && q == laenger)
                    werte.push_back(Erg(PersonName("KiStUeberhang", q), w[q]));
                werte.push_back(Par("ParamKiStSatz", satz));
                x.Schritt("KiStFestEhegatte", PersonName("KiStFest", q), fest[q], std::move(werte));
            }
        }
        // The Kappung is the sum of two parts. The joint part uses the joint months, the tax of
        // both spouses and the full income. The overhang part uses d months, the longer spouse's
        // overhang tax and the income scaled by Quotient from the couple's total to that spouse's
        // sum.
        kappung = Kappung(k, t, 2 * u * satz, r.ZvE) +
                  Kappung(k, d, w[laenger] * satz,
                          r.ZvE * Quotient(summeBeide, laenger == 0 ? r.SummeEkEr : r.SummeEkSie));
        kirchgeld = Kirchgeld(k, d);
        // The Kirchgeld survives only if the joint-period tax plus the Kirchgeld is at least the
        // combined fixed tax. Otherwise both it and the comparison value are set to 0. The fixed
        // taxes are left unchanged either way.
        if (kirchgeld > 0) {
            vergleich = CentAb(u * 2 * satz) + kirchgeld;
            if (gesamt > vergleich) kirchgeld = vergleich = 0;
        }
    } else if (pflichtig[0] || pflichtig[1]) {
        // glaubensverschiedene Ehe: only one spouse belongs to a church that raises the tax
        const int l = pflichtig[0] ? 0 : 1;
        const int n = 1 - l;
        const double grenze = r.ParamGrundfreibetrag;
        const double summe[2] = {r.SummeEkEr, r.SummeEkSie};
        if (summe[0] < grenze && summe[1] < grenze) {
            // no church tax, no Kirchgeld
            if (spur) [[unlikely]]
                spur->Keine(0), spur->Keine(1);
        } else if (summe[l] < grenze) {
            // The Kirchgeld and comparison are stored even when the office does not assess it. In
            // that case they never reach the fixed tax or the balance.
            kirchgeld = vergleich = Kirchgeld(k, monate[l]);
            if (KirchgeldDurchFinanzamt(land) && kirchgeld > 0) {
                // assessed by the office: the liable spouse's church tax
                fest[l] = gesamt = kirchgeld;
                if (spur) [[unlikely]] {
                    const std::string name = KirchgeldStufeErklaeren(
                        spur->spur_, k, Ein(PersonName("KiStMonate", l), monate[l]));
                    spur->spur_.Schritt("KiStKirchgeld", PersonName("KiStFest", l), kirchgeld,
                                        {Erg(name, kirchgeld), Ein("Bundesland", land, 0)});
                    spur->Keine(n);
                }
            } else if (spur) [[unlikely]] {
                spur->Keine(0), spur->Keine(1);
            }
        } else if (summe[n] < grenze) {
            // The other spouse has no income that counts, so the liable spouse bears the whole
            // assessment basis.
            anteil[l] = 1.0;
            basis[l] = b;
            jahr[l] = QUARNEL_RUNDEN("KiStJahrEr", satz * b);
            fest[l] = Anteilig(jahr[l], monate[l]);
            gesamt = fest[l];
            if (spur) [[unlikely]]
                spur->Jahr(l, massstab, jahr[l], fest[l], monate[l]), spur->Keine(n);
        } else {
            const double p = anteilEr();
            anteil[0] = p;
            anteil[1] = 1 - p;
            basis[0] = QUARNEL_RUNDEN("KiStBasisEr", p * b);
            // Taken as the remainder, so the two bases always add up to exactly b, whatever the
            // rounding of the first.
            basis[1] = b - basis[0];
            for (int q = 0; q < 2; ++q) {
                jahr[q] = QUARNEL_RUNDEN("KiStJahrEr", satz * basis[q]);
                fest[q] = Anteilig(jahr[q], monate[q]);
            }
            if (spur) [[unlikely]] {
                spur->Anteile(p, land);
                spur->spur_.Schritt("KiStBasisEr", "KiStBasisEr", basis[0],
                                    {massstab, Erg("KiStAnteilEr", p)});
                spur->spur_.Schritt("KiStBasisSie", "KiStBasisSie", basis[1],
                                    {massstab, Erg("KiStBasisEr", basis[0], -1)});
                for (int q = 0; q < 2; ++q)
                    spur->Jahr(q, Erg(PersonName("KiStBasis", q), basis[q]), jahr[q], fest[q],
                               monate[q]);
            }
            gesamt = fest[0] + fest[1];
            kirchgeld = Kirchgeld(k, monate[l]);
            // The Kirchgeld stays only if the liable spouse's fixed tax does not exceed it. The
            // Kappung uses the total fixed tax and the taxable income scaled from both sums to the
            // liable spouse's.
            if (fest[l] > kirchgeld) kirchgeld = 0;
            vergleich = kirchgeld;
            kappung = Kappung(k, monate[l], gesamt, r.ZvE * Quotient(summeBeide, summe[l]));
        }
    }

    // A negative total counts as 0. A positive balance means the fixed tax exceeds what was
    // withheld and prepaid, and a negative one means more was paid than fixed.
    r.KiStFestzusetzen = NichtNegativ(gesamt);
    r.KiStGezahlt = e.KiStLohnSumme + e.KiStVzSumme;
    r.KiStSaldo = r.KiStFestzusetzen - r.KiStGezahlt;
    // A joint assessment with neither spouse liable entered none of the branches above, so both
    // zero steps are recorded here.
    if (zusammen && !pflichtig[0] && !pflichtig[1] && spur) spur->Keine(0), spur->Keine(1);
    QUARNEL_ERKLAERE("KiStFestzusetzen", r.KiStFestzusetzen,
                     {Erg("KiStFestEr", fest[0]), Erg("KiStFestSie", fest[1])});
    QUARNEL_ERKLAERE(
        "KiStSaldo", r.KiStSaldo,
        {Erg("KiStFestzusetzen", r.KiStFestzusetzen), Ein("KiStLohnEr", e.KiStLohnEr, -1),
         Ein("KiStLohnSie", e.KiStLohnSie, zusammen ? -1 : 0), Ein("KiStVzEr", e.KiStVzEr, -1),
         Ein("KiStVzSie", e.KiStVzSie, zusammen ? -1 : 0)});

    r.KiStBasis = b;
    // Konf 8 and 9 show a rate of 0 even though the amounts above use satz. The rates and shares
    // are stored as percentages.
    r.KiStSatzEr = (e.KonfEr == 8 || e.KonfEr == 9) ? 0 : satz * 100;
    r.KiStSatzSie = (!zusammen || e.KonfSie == 8 || e.KonfSie == 9) ? 0 : satz * 100;
    for (int q = 0; q < 2; ++q) {
        r.KiStMonateAnz(q) = monate[q];
        r.KiStAnteil(q) = anteil[q] * 100;
        r.KiStBasisAnteil(q) = basis[q];
        r.KiStJahr(q) = jahr[q];
        r.KiStFest(q) = fest[q];
    }
    r.KiStFestGesamt = gesamt;
    r.Kirchgeld = kirchgeld;
    r.KirchgeldVergleich = vergleich;
    r.KiStKappung = kappung;
    // Runs last because it reads the stored results back. It is marked cold and not inlined, since
    // it runs only when a trace is active.
    if (aktiv) [[unlikely]]
        KirchgeldKappungErklaeren(*aktiv, e, r, k, pflichtig, monate);
}

}  // namespace quarnel
