// The office's notice: its lines, its list record, and the comparison by
// full computations on copies.
#include "results/bescheidpruefung.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "calc/berechnung.h"
#include "calc/betrag.h"
#include "calc/deklaration.h"
#include "calc/durchgang.h"
#include "case/zeichensatz.h"
#include "results/einspruch.h"
#include "results/einspruchsfrist.h"
#include "results/veranlagung.h"

namespace quarnel {
namespace {

using A = PostenArt;

// --- the lines: their value and the lever that moves them ------------------------------

// The seven kinds of income of a person, as the computation sums them.
double Einkunftsart(const CalcResult& r, int art, int p) {
    // Indices 0 to 6 follow the order of the EINKUNFT entries in Tabelle; index 6 and any other
    // value fall to the default sum. Wages count net of Versorgungsfreibetrag and Werbungskosten,
    // and capital income net of its Werbungskosten and the Sparerfreibetrag, so each value is the
    // net figure a notice prints for that kind of income.
    switch (art) {
        case 0: return r.EkLuF(p);
        case 1: return r.EkGew(p);
        case 2: return r.EkSelb(p);
        case 3: return r.ArbLohn(p) - r.VersFb(p) - r.WkNsa(p);
        case 4: return r.KapEinn(p) - r.WkKap(p) - r.SparerFb(p);
        case 5: return r.EkVuV(p);
        default:
            return r.SonstRente(p) + r.Bezuege(p) - r.WkSonst(p) + r.PrivVeraeuss(p) +
                   r.Leistungen(p) + r.Abgeordneten(p);
    }
}
// The what-if adjustment that moves each kind of income one for one.
constexpr int WhatIfZeile[7] = {0, 1, 2, 3, 5, 6, 7};

// The line value is the deductible part the computation left in AgBAbziehbar plus five lump sums
// and allowances taken straight from the input; the lever for this line moves only UnterhaltIn.
double Agb(const CalcInput& e, const CalcResult& r) {
    return r.AgBAbziehbar + e.BehindertenPauschIn + e.HinterblPauschIn +
           e.HaushaltshilfePflegeIn + e.UnterhaltIn + e.AusbildungsFbIn;
}

// The office did not count (x < 0) or counted more (x > 0) child allowances:
// children are taken away from the last one; a child without allowances
// brings no Kindergeld back either.
void KinderAendern(CalcInput& e, double x) {
    // A reduction is spread over the records from the last to the first, each record scaled as a
    // whole. Example: rest 1000 against KinderFb 3000 plus BetreuungsFb 1000 gives weg 1000 and
    // anteil 0.75, and rest becomes 0. A rest of 5000 against the same record clears it and
    // carries 1000 on to the record before it.
    if (x < 0) {
        double rest = -x;
        for (int k = AnzahlKindSaetze - 1; k >= 0 && rest > 0.000001; --k) {
            KindSatz& s = e.KindSaetze[k];
            // Records without a Kinderfreibetrag are skipped; the negated comparison also skips a
            // NaN value. This check keeps `summe` above 0.001 for the division below.
            if (!(s.KinderFb > 0.001)) continue;
            const double summe = s.KinderFb + s.BetreuungsFb;
            const double weg = MinWert(rest, summe);
            const double anteil = (summe - weg) / summe;
            s.KinderFb *= anteil;
            s.KinderFbJahr *= anteil;
            s.BetreuungsFb *= anteil;
            s.BetreuungsFbJahr *= anteil;
            // A record scaled to nothing is cleared as a whole and given Schluessel 200000, the
            // same as in KinderEntfernen, and the child count drops by one without going below
            // zero.
            if (anteil < 0.000001) {
                s = KindSatz{};
                s.Schluessel = 200000;
                if (e.AnzahlKinder > 0) --e.AnzahlKinder;
            }
            rest -= weg;
        }
    } else if (x > 0) {
        // An increase adds at most one child: the whole amount goes into the first record without
        // a Kinderfreibetrag. When every record already holds one, the input stays unchanged.
        for (KindSatz& s : e.KindSaetze)
            if (!(s.KinderFb > 0.001)) {
                s = KindSatz{};
                s.KinderFb = s.KinderFbJahr = x;
                ++e.AnzahlKinder;
                return;
            }
    }
}

// The office refused the named children: each taken away whole, its
// allowances and its Kindergeld (§ 31 sentence 5: no allowance, no
// Kindergeld to set against the tax).
void KinderEntfernen(CalcInput& e, const std::vector<int>& kinder) {
    // Indices outside 0..AnzahlKindSaetze-1 are ignored. A repeated index does nothing the second
    // time, because the cleared record has neither an allowance to decrement the count nor any
    // Kindergeld left to subtract.
    for (int k : kinder) {
        if (k < 0 || k >= AnzahlKindSaetze) continue;
        KindSatz& s = e.KindSaetze[k];
        if (s.KinderFb > 0.001 && e.AnzahlKinder > 0) --e.AnzahlKinder;
        // The child's Kindergeld leaves the total together with its allowances; NichtNegativ is
        // applied to the difference.
        e.KindergeldSumme = NichtNegativ(e.KindergeldSumme - s.Kindergeld);
        s = KindSatz{};
        s.Schluessel = 200000;
    }
}

using Hebel = void (*)(CalcInput& e, CalcResult& r, int person, double x);

// One row of Tabelle: the line's definition, a reader that takes the line's value from an input
// and result for the entry's person, the lever that moves the line in a what-if run, and the
// reason text for the letter (nullptr for totals).
struct Posteneintrag {
    PostenDef def;
    double (*wert)(const CalcInput& e, const CalcResult& r, int person);
    Hebel hebel;  // nullptr: a total or tax without a lever of its own
    const char* begruendung;  // UTF-8, the reason in the letter
};

// Expands to two entries, "Er" with person 0 and "Sie" with person 1; the string literals join
// into keys such as "EkGewEr". The lever adds x to WhatIfDelta[2 * WhatIfZeile[art] + p]. Example:
// capital income (art 4) maps to row 5, so slot 10 is the filer's and slot 11 the spouse's. The
// lambdas capture nothing, because `art` is a literal, so they convert to the plain function
// pointers of Posteneintrag.
#define EINKUNFT(schl, text, art, begr)                                                     \
    {{schl "Er", text, 0, A::Grund},                                                       \
     [](const CalcInput&, const CalcResult& r, int p) { return Einkunftsart(r, art, p); }, \
     [](CalcInput&, CalcResult& r, int p, double x) { r.WhatIfDelta[2 * WhatIfZeile[art] + p] += x; }, \
     begr},                                                                                \
    {{schl "Sie", text, 1, A::Grund},                                                      \
     [](const CalcInput&, const CalcResult& r, int p) { return Einkunftsart(r, art, p); }, \
     [](CalcInput&, CalcResult& r, int p, double x) { r.WhatIfDelta[2 * WhatIfZeile[art] + p] += x; }, \
     begr}

// The shared reason for every income line except wages, which brings its own text about
// Werbungskosten.
constexpr const char* EinkuenfteBegruendung =
    "Die Einkünfte sind in der erklärten Höhe anzusetzen; die geltend gemachten "
    "Aufwendungen sind durch die Unterlagen zur Erklärung nachgewiesen.";

// The position of an entry is its line index everywhere: in PostenSuchen, in record rows i+1 and
// in the bit masks gelesen, bestaetigt and angefochten. BescheidVergleichen walks the lines in
// this order, so incomes come before their sums and the sums before the taxes and the balance. A
// deviation found early therefore shows up in the later lines as a consequence (Folge).
const Posteneintrag Tabelle[AnzahlPosten] = {
    EINKUNFT("EkLuF", "Einkünfte aus Land- und Forstwirtschaft", 0, EinkuenfteBegruendung),
    EINKUNFT("EkGew", "Einkünfte aus Gewerbebetrieb", 1, EinkuenfteBegruendung),
    EINKUNFT("EkSelb", "Einkünfte aus selbständiger Arbeit", 2, EinkuenfteBegruendung),
    EINKUNFT("EkNsa", "Einkünfte aus nichtselbständiger Arbeit", 3,
             "Die erklärten Werbungskosten (§ 9 EStG) sind in voller Höhe abzuziehen; sie "
             "sind beruflich veranlasst und durch die Unterlagen zur Erklärung nachgewiesen."),
    EINKUNFT("EkKap", "Einkünfte aus Kapitalvermögen", 4, EinkuenfteBegruendung),
    EINKUNFT("EkVuV", "Einkünfte aus Vermietung und Verpachtung", 5, EinkuenfteBegruendung),
    EINKUNFT("EkSonst", "Sonstige Einkünfte", 6, EinkuenfteBegruendung),
    {{"SummeEk", "Summe der Einkünfte", -1, A::Folge},
     [](const CalcInput&, const CalcResult& r, int) { return r.SummeEk; }, nullptr, nullptr},
    {{"AltEntl", "Altersentlastungsbetrag", -1, A::Folge},
     [](const CalcInput&, const CalcResult& r, int) { return r.AltEntlEr + r.AltEntlSie; },
     nullptr, nullptr},
    {{"GesamtbetragEk", "Gesamtbetrag der Einkünfte", -1, A::Folge},
     [](const CalcInput&, const CalcResult& r, int) { return r.GesamtbetragEk; }, nullptr,
     nullptr},
    {{"Vorsorge", "Sonderausgaben: Vorsorgeaufwendungen", -1, A::Grund},
     [](const CalcInput&, const CalcResult& r, int) { return r.VorsorgeAbziehbar; },
     [](CalcInput&, CalcResult& r, int, double x) { r.WhatIfDelta[16] += x; },
     "Die Vorsorgeaufwendungen sind im Rahmen der Höchstbeträge des § 10 Abs. 3 EStG wie "
     "erklärt abzuziehen."},
    {{"SaUebrige", "Sonderausgaben: übrige", -1, A::Grund},
     [](const CalcInput&, const CalcResult& r, int) { return r.SonderausgabenUebrige; },
     [](CalcInput& e, CalcResult&, int, double x) { e.SteuerberatungIn += x; },
     "Die übrigen Sonderausgaben (§§ 10, 10b EStG) sind wie erklärt abzuziehen."},
    {{"Agb", "Außergewöhnliche Belastungen", -1, A::Grund},
     [](const CalcInput& e, const CalcResult& r, int) { return Agb(e, r); },
     [](CalcInput& e, CalcResult&, int, double x) { e.UnterhaltIn += x; },
     "Die außergewöhnlichen Belastungen (§§ 33 bis 33c EStG) sind wie erklärt zu "
     "berücksichtigen."},
    {{"Verlustabzug", "Verlustabzug", -1, A::Grund},
     [](const CalcInput& e, const CalcResult&, int) { return e.VerlustabzugIn; },
     [](CalcInput& e, CalcResult&, int, double x) { e.VerlustabzugIn += x; },
     "Der Verlustabzug nach § 10d EStG ist in der festgestellten Höhe vorzunehmen."},
    {{"KinderFb", "Kinderfreibeträge und Betreuungsfreibeträge", -1, A::Grund},
     [](const CalcInput&, const CalcResult& r, int) { return r.KindFbSummeAlle; },
     [](CalcInput& e, CalcResult&, int, double x) { KinderAendern(e, x); },
     "Für jedes der erklärten Kinder stehen die Freibeträge nach § 32 Abs. 6 EStG zu; die "
     "Voraussetzungen des § 32 Abs. 1 bis 5 EStG sind erfüllt."},
    {{"HaushaltsFb", "Haushaltsfreibetrag", -1, A::Grund},
     [](const CalcInput&, const CalcResult& r, int) { return r.HaushaltsFb; },
     [](CalcInput& e, CalcResult&, int, double x) {
         // Only the sign of x counts here: a negative move drops the Haushaltsfreibetrag by
         // setting the child count to 0, and a positive move raises the count to at least 1.
         if (x < 0) e.AnzahlKinderHhFb = 0;
         if (x > 0 && e.AnzahlKinderHhFb < 1) e.AnzahlKinderHhFb = 1;
     },
     "Der Haushaltsfreibetrag nach § 32 Abs. 7 EStG steht zu, da ein Kind in meiner "
     "Wohnung gemeldet ist."},
    {{"ZvE", "Zu versteuerndes Einkommen", -1, A::Folge},
     [](const CalcInput&, const CalcResult& r, int) { return r.ZvE; }, nullptr, nullptr},
    {{"Tarif", "Einkommensteuertarif", -1, A::Grund, PostenFormat::Tabelle},
     [](const CalcInput& e, const CalcResult&, int) { return double(F2(e)); },
     [](CalcInput& e, CalcResult&, int, double x) {
         // Only the sign counts, with a threshold of ±0.5. A negative move clears
         // FlagWitwenSplitting, and a positive move sets it only outside a joint assessment. Under
         // a joint assessment, Rechner::Rechnen turns a negative move into separate runs for the
         // two spouses.
         if (x < -0.5) e.FlagWitwenSplitting = 0;
         if (x > 0.5 && e.FlagZusammen != 1) e.FlagWitwenSplitting = 1;
     },
     "Die Einkommensteuer ist nach dem Splittingverfahren (§ 32a Abs. 5 und 6 EStG) zu "
     "ermitteln."},
    {{"ESt", "Festzusetzende Einkommensteuer", -1, A::Folge},
     [](const CalcInput&, const CalcResult& r, int) { return r.EStFestzusetzen; }, nullptr,
     nullptr},
    {{"Soli", "Solidaritätszuschlag", -1, A::Folge},
     [](const CalcInput&, const CalcResult& r, int) { return r.SoliFestzusetzen; }, nullptr,
     nullptr},
    {{"KiStEr", "Kirchensteuer Steuerpflichtiger", 0, A::Folge},
     [](const CalcInput&, const CalcResult& r, int) { return r.KiStFestEr; }, nullptr, nullptr},
    {{"KiStSie", "Kirchensteuer Ehegatte", 1, A::Folge},
     [](const CalcInput&, const CalcResult& r, int) { return r.KiStFestSie; }, nullptr, nullptr},
    {{"LSt", "Anzurechnende Lohnsteuer", -1, A::Grund},
     [](const CalcInput& e, const CalcResult&, int) { return e.LStSumme; },
     [](CalcInput& e, CalcResult&, int, double x) { e.LStEr += x; },
     "Die Lohnsteuer ist in der Höhe anzurechnen, die laut Lohnsteuerbescheinigung "
     "einbehalten wurde (§ 36 Abs. 2 Nr. 2 EStG)."},
    {{"KapESt", "Zinsabschlag und Kapitalertragsteuer", -1, A::Grund},
     [](const CalcInput& e, const CalcResult&, int) { return e.KapEStAnrechIn; },
     [](CalcInput& e, CalcResult&, int, double x) { e.KapEStAnrechIn += x; },
     "Zinsabschlag und Kapitalertragsteuer sind laut den beigefügten Steuerbescheinigungen "
     "anzurechnen (§ 36 Abs. 2 Nr. 2 EStG)."},
    {{"KSt", "Anzurechnende Körperschaftsteuer", -1, A::Grund},
     [](const CalcInput& e, const CalcResult&, int) { return e.KStAnrechIn; },
     [](CalcInput& e, CalcResult&, int, double x) { e.KStAnrechIn += x; },
     "Die Körperschaftsteuer ist laut den beigefügten Steuerbescheinigungen anzurechnen "
     "(§ 36 Abs. 2 Nr. 3 EStG)."},
    {{"Vorauszahlungen", "Einkommensteuer-Vorauszahlungen", -1, A::Grund},
     [](const CalcInput& e, const CalcResult&, int) { return e.EStVzSumme; },
     [](CalcInput& e, CalcResult&, int, double x) { e.EStVzEr += x; },
     "Die geleisteten Vorauszahlungen sind in voller Höhe anzurechnen (§ 36 Abs. 2 Nr. 1 "
     "EStG)."},
    {{"Saldo", "Verbleibende Nachzahlung (-: Erstattung)", -1, A::Folge},
     [](const CalcInput&, const CalcResult& r, int) { return r.GesamtSaldo; }, nullptr,
     nullptr},
};
#undef EINKUNFT

// Built once at static initialisation by copying the definitions out of Tabelle, so Posten() can
// hand out a span of plain PostenDef values without the function pointers.
const std::array<PostenDef, AnzahlPosten> Definitionen = [] {
    std::array<PostenDef, AnzahlPosten> d{};
    for (int i = 0; i < AnzahlPosten; ++i) d[i] = Tabelle[i].def;
    return d;
}();

// Entry i describes bit i of AmtsBescheid::vorlaeufig; AmtsBescheidLesen masks that field to
// AnzahlVorlaeufig bits.
constexpr const char* Vorlaeufigkeiten[AnzahlVorlaeufig] = {
    "Beschränkte Abziehbarkeit von Vorsorgeaufwendungen (§ 10 Abs. 3 EStG)",
    "Höhe des Grundfreibetrags (§ 32a Abs. 1 EStG)",
    "Höhe der kindbezogenen Freibeträge (§ 32 Abs. 6 EStG)",
    "Abziehbarkeit der Kinderbetreuungskosten",
    "Besteuerung der Einkünfte aus Leibrenten (§ 22 Nr. 1 EStG)",
};

// --- the list record -----------------------------------------------------------------
constexpr std::string_view Kennung = "QUARNEL BESCHEID 2001";
// Byte 0 of the record holds the identifier's length and the text follows from byte 1; this cap
// stops a damaged length byte from reading more than 25 bytes.
constexpr int KennungLaenge = 25;
// Rows 1..AnzahlPosten hold the lines (key, figure); then the data of the notice.
constexpr int ZeileFinanzamt = 41;   // text: tax office; amount: date of the notice
constexpr int ZeileSteuernr = 42;    // text: tax number; amount: posting date
constexpr int ZeileBrief = 43;       // amount: date of the letter
constexpr int ZeileVorlaeufig = 44;  // amount: the provisional points as bits
constexpr int ZeileAngefochten = 45; // amount: the disputed lines as bits
constexpr int ZeileAussetzung = 46;  // amount: 1 = ask to suspend enforcement
constexpr int ZeileKinder = 47;      // amount: the refused children as bits
constexpr int ZeileGelesen = 48;     // amount: the lines read from paper as bits
constexpr int ZeileBestaetigt = 49;  // amount: the lines read and confirmed as bits
// The rows of the lines, 1..AnzahlPosten, must end before the rows of the notice's data begin, or
// the writer would overwrite line figures with the office and the dates.
static_assert(AnzahlPosten < ZeileFinanzamt);

// Builds exactly n bytes starting at byte 1; AmtsBescheidLesen compares the result with Kennung to
// decide whether the record holds a notice at all.
std::string KennungLesen(const Listensatz& l) {
    const int n = std::min<int>(l.bytes[0], KennungLaenge);
    return std::string(reinterpret_cast<const char*>(l.bytes.data() + 1), n);
}

// A date of the notice, its posting or the letter: the years 2001 to 2100
// (a file of an older version may hold any number).
int32_t AlsDatum(double d) {
    // The bounds are computed once. Any value outside them, or not finite, becomes -1, which the
    // readers of the dates treat as no date; a fractional day number is truncated.
    static const double von = TagesNummer(2001, 1, 1), bis = TagesNummer(2100, 12, 31);
    return std::isfinite(d) && d >= von && d <= bis ? static_cast<int32_t>(d) : -1;
}

// --- computations on copies ----------------------------------------------------------
struct Zug {
    // One move of a what-if run: the index of a line in Tabelle and the amount handed to that
    // line's lever.
    int posten;
    double x;
};

// Owns one run's input and result on the heap. Steuer is the sum of income tax, Soli and church
// tax, and both effect figures of the comparison are differences of Steuer and Saldo between two
// such runs.
struct Rechnung {
    std::unique_ptr<CalcInput> e;
    std::unique_ptr<CalcResult> r;
    double Wert(int i) const { return Tabelle[i].wert(*e, *r, Tabelle[i].def.person); }
    double Steuer() const { return r->EStFestzusetzen + r->SoliFestzusetzen + r->KiStFestzusetzen; }
    double Saldo() const { return r->GesamtSaldo; }
};

// The office taxed a couple assessed jointly by the basic table: for spouses
// that is separate assessment (§ 26a EStG), each spouse on the basic table
// with his or her own income. `vorher` is the joint input before its run,
// `g` the joint run; the taxes, the church tax of each and the balance
// become the sums of the two separate runs, the table line the basic one.
// The what-if moves of the joint run go to the spouse they belong to.
void GetrenntVeranlagen(const CalcInput& vorher, Rechnung& g) {
    // The deduction for extraordinary burdens is taken from the joint run before the split, and
    // each spouse's input is derived from the joint input before that run.
    const double agb = AgbAbgezogen(vorher, *g.r);
    auto e = std::make_unique<CalcInput>();
    auto r = std::make_unique<CalcResult>();
    double est = 0, soli = 0, kist = 0, saldo = 0, kistPerson[2] = {0, 0};
    for (int p = 0; p < 2; ++p) {
        GetrennteEingabe(vorher, p, agb, 0.5, *e);
        *r = CalcResult{};
        ParameterSetzen(*e, *r);
        // WhatIfDelta holds nine pairs, with slot 2k for the filer and slot 2k+1 for the spouse.
        // Each separate run gets its own spouse's move in slot 2k and 0 in slot 2k+1. Example:
        // joint slot 7 (row 3, the spouse) becomes slot 6 of the spouse's run.
        for (int k = 0; k < 9; ++k) {
            r->WhatIfDelta[2 * k] = g.r->WhatIfDelta[2 * k + p];
            r->WhatIfDelta[2 * k + 1] = 0;
        }
        Berechne(*e, *r);
        est += r->EStFestzusetzen;
        soli += r->SoliFestzusetzen;
        kist += r->KiStFestzusetzen;
        saldo += r->GesamtSaldo;
        // The church tax of each separate run is read from its first-person field (KiStFestEr) and
        // stored as that spouse's share.
        kistPerson[p] = r->KiStFestEr;
    }
    // Only the taxes, the church tax fields and the balance are replaced; incomes, sums and ZvE in
    // the joint result stay as the joint run gave them.
    g.r->EStFestzusetzen = est;
    g.r->SoliFestzusetzen = soli;
    g.r->KiStFestzusetzen = g.r->KiStFestGesamt = kist;
    g.r->KiStFestEr = kistPerson[0];
    g.r->KiStFestSie = kistPerson[1];
    g.r->GesamtSaldo = saldo;
    // The flags are cleared after the run, so the Tarif line, which is read from the input, now
    // reports the basic table.
    g.e->FlagZusammen = 0;
    g.e->FlagWitwenSplitting = 0;
}

// Runs what-if computations over one filled input. It keeps a reference to that input, so the
// caller's input must outlive the Rechner. It also keeps the indices of the refused children and
// counts the runs.
class Rechner {
  public:
    explicit Rechner(const CalcInput& gefuellt, std::vector<int> kinder = {})
        : gefuellt_(gefuellt), kinder_(std::move(kinder)) {}
    const CalcInput& Gefuellt() const { return gefuellt_; }

    Rechnung Rechnen(const std::vector<Zug>& zuege) {
        // Each call starts from a fresh copy of the filled input, so the moves of one call never
        // leak into the next; the order is parameters, then levers, then Berechne.
        Rechnung g{std::make_unique<CalcInput>(gefuellt_), std::make_unique<CalcResult>()};
        ParameterSetzen(*g.e, *g.r);
        // The indices are looked up once per process; dereferencing them relies on both keys being
        // in Tabelle.
        static const int tarif = *PostenSuchen("Tarif");
        static const int kinderFb = *PostenSuchen("KinderFb");
        bool getrennt = false;
        for (const Zug& z : zuege) {
            // A downward move of the table under a joint assessment marks the run for separate
            // assessment; the lever itself only clears the widow's splitting flag.
            getrennt = getrennt || (z.posten == tarif && z.x < -0.5 && g.e->FlagZusammen == 1);
            // the children the office refused, one lever each: whole children
            if (z.posten == kinderFb && z.x < 0 && !kinder_.empty())
                KinderEntfernen(*g.e, kinder_);
            else
                Tabelle[z.posten].hebel(*g.e, *g.r, Tabelle[z.posten].def.person, z.x);
        }
        std::unique_ptr<CalcInput> vorher;
        // The input after the levers but before Berechne is kept, because GetrenntVeranlagen
        // derives both spouses' inputs from that state.
        if (getrennt) vorher = std::make_unique<CalcInput>(*g.e);
        Berechne(*g.e, *g.r);
        if (getrennt) GetrenntVeranlagen(*vorher, g);
        // Counts every run, including those of Verschieben; BescheidVergleichen reports the count
        // as `rechnungen`.
        ++anzahl_;
        return g;
    }

    // Moves line i from its value in `vorher` (the computation with `basis`)
    // to `ziel` by its lever; the lever's amount is searched by secant steps,
    // since limits and allowances make most lines only piecewise linear.
    // Returns the lever's amount and leaves the closest computation in `nachher`.
    double Verschieben(std::vector<Zug> basis, const Rechnung& vorher, int i, double ziel,
                       Rechnung& nachher) {
        // The first guess assumes the lever moves the line one for one. Example: line at 5000,
        // target 4200, so x1 = -800. A linear line lands on 4200 in one run and the loop never
        // starts. On a plateau, where the value stays at 5000, the slope is 0 and x doubles to
        // -1600, then -3200, and so on. Taking x0 = 0 with f0 from `vorher` assumes `vorher` is
        // the run of `basis` without this move.
        double x0 = 0, f0 = vorher.Wert(i);
        double x1 = ziel - f0;
        basis.push_back({i, x1});
        nachher = Rechnen(basis);
        double f1 = nachher.Wert(i);
        double bestesX = x1, besterAbstand = std::fabs(f1 - ziel);
        // At most eight further runs, ending early once a run comes within half a cent of the
        // target.
        for (int schritt = 0; schritt < 8 && besterAbstand > 0.005; ++schritt) {
            const double steigung = x1 != x0 ? (f1 - f0) / (x1 - x0) : 0;
            double x2;
            if (std::fabs(steigung) < 1e-6)
                x2 = x1 * 2;  // on a plateau (an allowance, a lump sum): go further
            else
                x2 = x1 + (ziel - f1) / steigung;
            // The search stops on a non-finite or huge step, or when the step no longer changes x.
            if (!std::isfinite(x2) || std::fabs(x2) > 1e9 || x2 == x1) break;
            basis.back().x = x2;
            Rechnung g = Rechnen(basis);
            const double f2 = g.Wert(i);
            x0 = x1, f0 = f1, x1 = x2, f1 = f2;
            // `nachher` starts as the first guess's run and is replaced only by a strictly closer
            // one, so it always belongs to bestesX.
            if (std::fabs(f2 - ziel) < besterAbstand) {
                besterAbstand = std::fabs(f2 - ziel);
                bestesX = x2;
                nachher = std::move(g);
            }
        }
        // The best amount found, which may still miss the target when nine runs did not reach it;
        // callers use it and the matching `nachher` as they are.
        return bestesX;
    }

    int Anzahl() const { return anzahl_; }

  private:
    // A reference, not a copy: see the class comment on lifetime.
    const CalcInput& gefuellt_;
    std::vector<int> kinder_;
    int anzahl_ = 0;
};

// Inserts a dot every three digits from the right, so 1234567 becomes "1.234.567". DMText passes
// only the non-negative whole part of an amount.
std::string Tausender(long long ganz) {
    std::string s = std::to_string(ganz);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(i, ".");
    return s;
}

// Pads on the left to right-align; a longer string is returned whole, not cut.
std::string Rechts(const std::string& s, int breite) {
    return static_cast<int>(s.size()) >= breite ? s : Leerzeichen(breite - static_cast<int>(s.size())) + s;
}
// Pads on the right, and unlike Rechts cuts a longer string to `breite`.
std::string Links(const std::string& s, int breite) {
    return static_cast<int>(s.size()) >= breite ? s.substr(0, breite)
                                                : s + Leerzeichen(breite - static_cast<int>(s.size()));
}

}  // namespace

// --- lines ---------------------------------------------------------------------------
std::span<const PostenDef> Posten() {
    // The span points into the static array, so it stays valid for the whole program.
    return Definitionen;
}

// Compares the key with every entry in order; an unknown key gives nothing, and callers such as
// AmtsBescheidLesen then skip that row.
std::optional<int> PostenSuchen(std::string_view schluessel) {
    for (int i = 0; i < AnzahlPosten; ++i)
        if (schluessel == Tabelle[i].def.schluessel) return i;
    return std::nullopt;
}

// The same reader as Rechnung::Wert, for callers outside this file.
double PostenWert(int i, const CalcInput& e, const CalcResult& r) {
    return Tabelle[i].wert(e, r, Tabelle[i].def.person);
}

// Person-independent lines (person -1) and the filer's lines always apply; the spouse's lines
// apply only when FlagZusammen is exactly 1.
bool PostenGilt(int i, const CalcInput& e) {
    return Tabelle[i].def.person != 1 || e.FlagZusammen == 1;
}

// Totals have no reason text, so callers get "" instead of nullptr.
const char* PostenBegruendung(int i) {
    return Tabelle[i].begruendung ? Tabelle[i].begruendung : "";
}

// An index outside 0..AnzahlVorlaeufig-1 gives "", not an out-of-range read.
const char* VorlaeufigText(int i) {
    return i >= 0 && i < AnzahlVorlaeufig ? Vorlaeufigkeiten[i] : "";
}

// --- the list record -----------------------------------------------------------------
AmtsBescheid AmtsBescheidLesen(const Listensatz& l) {
    // A record without the identifier yields a default notice with vorhanden false.
    AmtsBescheid b;
    if (KennungLesen(l) != Kennung) return b;
    b.vorhanden = true;
    // Rows are matched by their key text, not by position, so a row with an unknown key is ignored
    // and a line without a row keeps 0; BescheidBetragGueltig decides which figures are kept.
    for (int z = 1; z <= AnzahlPosten; ++z)
        if (auto i = PostenSuchen(l.ZeilenText(z))) {
            const double w = l.ZeilenBetrag(z);
            b.wert[*i] = BescheidBetragGueltig(w) ? w : 0;
        }
    b.finanzamt = l.ZeilenText(ZeileFinanzamt);
    b.steuernummer = l.ZeilenText(ZeileSteuernr);
    b.bescheidDatum = AlsDatum(l.ZeilenBetrag(ZeileFinanzamt));
    b.aufgabeDatum = AlsDatum(l.ZeilenBetrag(ZeileSteuernr));
    b.briefDatum = AlsDatum(l.ZeilenBetrag(ZeileBrief));
    const double v = l.ZeilenBetrag(ZeileVorlaeufig), a = l.ZeilenBetrag(ZeileAngefochten);
    // Each value is checked for range before the cast, then masked to the defined bits. Example: a
    // stored 37 (binary 100101) with five provisional points is masked to 31 and leaves 5.
    b.vorlaeufig = std::isfinite(v) && v >= 0 && v < 4e9 ? static_cast<uint32_t>(v) : 0;
    b.angefochten = std::isfinite(a) && a >= 0 && a < 9e15 ? static_cast<uint64_t>(a) : 0;
    b.vorlaeufig &= (1u << AnzahlVorlaeufig) - 1;
    b.angefochten &= (uint64_t{1} << AnzahlPosten) - 1;
    // Only the exact value 1 asks for suspension; any other number counts as no.
    b.aussetzung = l.ZeilenBetrag(ZeileAussetzung) == 1;
    const double k = l.ZeilenBetrag(ZeileKinder);
    // Six bits, one per child on the page: the value must be below 64 and is masked to 63.
    b.abgelehnteKinder = std::isfinite(k) && k >= 0 && k < 64 ? static_cast<uint32_t>(k) & 63u : 0;
    const auto bits = [&](int zeile) {
        const double x = l.ZeilenBetrag(zeile);
        return std::isfinite(x) && x >= 0 && x < 9e15
                   ? static_cast<uint64_t>(x) & ((uint64_t{1} << AnzahlPosten) - 1)
                   : 0;
    };
    b.gelesen = bits(ZeileGelesen);
    // A confirmation counts only for a line that was also read, the same rule the writer keeps.
    b.bestaetigt = bits(ZeileBestaetigt) & b.gelesen;
    return b;
}

void AmtsBescheidSchreiben(const AmtsBescheid& b, Listensatz& l) {
    // The record is cleared and prepared even for an absent notice, so that case leaves a record
    // without the identifier, which the reader turns back into vorhanden false.
    l.bytes.fill(0);
    ListeVorbereiten(l, BescheidListe);
    if (!b.vorhanden) return;
    // Length byte first, then the text from byte 1, the layout KennungLesen reads.
    l.bytes[0] = static_cast<uint8_t>(Kennung.size());
    std::memcpy(l.bytes.data() + 1, Kennung.data(), Kennung.size());
    l.SetzeTitel("Bescheid des Finanzamts");
    for (int i = 0; i < AnzahlPosten; ++i) {
        // Row i+1 gets the line's key and figure; the reader finds the line again by that key.
        l.SetzeZeilenText(i + 1, Tabelle[i].def.schluessel);
        l.SetzeZeilenBetrag(i + 1, b.wert[i]);
    }
    l.SetzeZeilenText(ZeileFinanzamt, b.finanzamt);
    // Dates are kept as day numbers in the amount column of the text rows; the reader accepts
    // 2001..2100 and turns anything else into -1.
    l.SetzeZeilenBetrag(ZeileFinanzamt, b.bescheidDatum);
    l.SetzeZeilenText(ZeileSteuernr, b.steuernummer);
    l.SetzeZeilenBetrag(ZeileSteuernr, b.aufgabeDatum);
    l.SetzeZeilenBetrag(ZeileBrief, b.briefDatum);
    l.SetzeZeilenBetrag(ZeileVorlaeufig, b.vorlaeufig);
    // The masks stay below 2^AnzahlPosten, under 2^40 by the static_assert, so they fit a double
    // without loss.
    l.SetzeZeilenBetrag(ZeileAngefochten, static_cast<double>(b.angefochten));
    l.SetzeZeilenBetrag(ZeileAussetzung, b.aussetzung ? 1 : 0);
    l.SetzeZeilenBetrag(ZeileKinder, b.abgelehnteKinder & 63u);
    l.SetzeZeilenBetrag(ZeileGelesen, static_cast<double>(b.gelesen));
    // Written with the same rule the reader applies: a confirmation only for a line that was also
    // read.
    l.SetzeZeilenBetrag(ZeileBestaetigt, static_cast<double>(b.bestaetigt & b.gelesen));
}

namespace {

// The declaration filled from a copy, with the records of the input the
// office's refused children are (`abgelehnt`: bit k-1 for the page's child k).
std::unique_ptr<CalcInput> Gefuellt(const CaseRecord& fall, uint32_t abgelehnt,
                                    std::vector<int>* kinder) {
    // the fill runs the page computations and rewrites the annex flags: on a copy
    auto kopie = std::make_unique<CaseRecord>(fall);
    // The fill runs on the copy `kopie`; only `e` and the child indices leave this function.
    auto e = std::make_unique<CalcInput>();
    DeklarationFuellen(*kopie, *e, false);
    if (kinder) {
        // Maps page children to input records. Bit k of `abgelehnt` stands for page child k+1, and
        // satz[k] is its record index or negative when there is none. Example: abgelehnt 5 (binary
        // 101) refuses page children 1 and 3.
        const std::array<int, 6> satz = KindSatzIndizes(*kopie, *e);
        for (int k = 0; k < 6; ++k)
            if ((abgelehnt & (1u << k)) && satz[k] >= 0) kinder->push_back(satz[k]);
    }
    // getrennte or besondere Veranlagung: the office's notice is that of one part
    const Veranlagungsart art = WirksameVeranlagungsart(fall, *e);
    // For a joint assessment the whole input is compared; otherwise the input of part
    // VergleichsTeil of the split computation is compared, and the rest of that computation is
    // dropped.
    if (art == Veranlagungsart::Zusammen) return e;
    VeranlagungsRechnung v =
        VeranlagungRechnen(*e, art, VeranlagungsAngabenAusFall(*kopie, *e, false));
    return std::move(v.teile[std::size_t(VergleichsTeil)].e);
}

}  // namespace

// The filled input without any refused children.
std::unique_ptr<CalcInput> Gefuellt(const CaseRecord& fall) {
    return Gefuellt(fall, 0, nullptr);
}

// The same fill on a copy as in Gefuellt, only to decide which part the comparison uses; a joint
// assessment needs no note, so the result is empty.
std::string VergleichsteilHinweis(const CaseRecord& fall) {
    auto kopie = std::make_unique<CaseRecord>(fall);
    auto e = std::make_unique<CalcInput>();
    DeklarationFuellen(*kopie, *e, false);
    switch (WirksameVeranlagungsart(fall, *e)) {
        case Veranlagungsart::Zusammen:
            return {};
        case Veranlagungsart::Getrennt:
            return "Verglichen mit Teil 1 (Steuerpflichtiger) der getrennten Veranlagung";
        case Veranlagungsart::Besondere:
            break;
    }
    return "Verglichen mit Teil 1 (Steuerpflichtiger) der besonderen Veranlagung";
}

// Fills each applicable line with the case's own figure from a run without moves, and sets the
// others to 0. A notice taken over unchanged therefore compares as equal on every line.
AmtsBescheid AmtsBescheidVorbelegen(const CalcInput& gefuellt) {
    AmtsBescheid b;
    b.vorhanden = true;
    Rechner rechner(gefuellt);
    const Rechnung g = rechner.Rechnen({});
    for (int i = 0; i < AnzahlPosten; ++i) b.wert[i] = PostenGilt(i, *g.e) ? g.Wert(i) : 0;
    return b;
}

// The office and tax number come from the case with blanks trimmed at both ends; an all-blank text
// becomes empty.
AmtsBescheid AmtsBescheidVorbelegen(const CaseRecord& fall) {
    AmtsBescheid b = AmtsBescheidVorbelegen(*Gefuellt(fall));
    auto getrimmt = [](std::string s) {
        const auto a = s.find_first_not_of(' ');
        if (a == std::string::npos) return std::string();
        return s.substr(a, s.find_last_not_of(' ') - a + 1);
    };
    b.finanzamt = getrimmt(fall.Text(Feld::Finanzamt));
    b.steuernummer = getrimmt(fall.Text(Feld::Steuernummer));
    return b;
}

// --- the comparison ------------------------------------------------------------------
std::vector<const Postenvergleich*> Bescheidvergleich::Abweichungen() const {
    // The pointers point into `zeilen` and stay valid only while this comparison lives and its
    // lines are not changed.
    std::vector<const Postenvergleich*> a;
    for (const Postenvergleich& z : zeilen)
        if (z.befund == Befund::Abweichung) a.push_back(&z);
    return a;
}

// The tax effect decides whenever it reaches half a cent; otherwise the balance decides. Example:
// a credited tax line leaves the tax at 0 but moves the balance by -120, so it counts as in the
// filer's favour.
bool Zugunsten(const Postenvergleich& z) {
    if (z.befund != Befund::Abweichung) return false;
    if (std::fabs(z.wirkung.steuer) >= 0.005) return z.wirkung.steuer < 0;
    return z.wirkung.saldo < -0.005;
}

namespace {

// Where the office's figure falls short of what the law grants without any
// proof: the Pauschbeträge of §§ 9a, 10c EStG (UTF-8, "" where none).
std::string PauschbetragHinweis(int i, const CalcInput& e, const CalcResult& r, double amt) {
    // The hint is matched by key: Sonderausgaben lump sum, Vorsorgepauschale, or the
    // Arbeitnehmer-Pauschbetrag for either person's wages.
    const std::string_view s = Tabelle[i].def.schluessel;
    auto text = [&](const char* was, double betrag, const char* paragraph,
                    const char* der = "der") {
        return std::string("Der Bescheid unterschreitet ") + was + " von " +
               Cp1252ZuUtf8(DMText(betrag)) + " DM (" + paragraph + "), " + der +
               " ohne Nachweis zu gewähren ist.";
    };
    if (s == "SaUebrige") {
        // The lump sum is the parameter scaled by PauschbetragFaktor of the input.
        const double pausch = r.ParamSaPausch * PauschbetragFaktor(e);
        if (amt < pausch - Rundungstoleranz)
            return text("den Sonderausgaben-Pauschbetrag", pausch, "§ 10c Abs. 1 EStG");
    } else if (s == "Vorsorge") {
        if (amt < r.Vorsorgepauschale - Rundungstoleranz)
            return text("die Vorsorgepauschale", r.Vorsorgepauschale, "§ 10c Abs. 2 EStG", "die");
    } else if (s == "EkNsaEr" || s == "EkNsaSie") {
        const int p = Tabelle[i].def.person;
        // The office may deduct no less than the lump sum from the wage net of
        // Versorgungsfreibetrag. Example: lohn 40000 and pausch 2000 mean an office figure above
        // 38000 plus the tolerance draws the hint.
        const double lohn = r.ArbLohn(p) - r.VersFb(p);
        const double pausch = MinWert(r.ParamArbnPausch, NichtNegativ(lohn));
        if (lohn > 0 && amt > lohn - pausch + Rundungstoleranz)
            return text("mit den abgezogenen Werbungskosten den Arbeitnehmer-Pauschbetrag", pausch,
                        "§ 9a Satz 1 Nr. 1 EStG");
    }
    // No hint for any other line, or when the office's figure respects the lump sum.
    return {};
}

}  // namespace

// The refused children become input record indices here, so Rechner can remove them whole.
Bescheidvergleich BescheidVergleichen(const CaseRecord& fall, const AmtsBescheid& amt) {
    std::vector<int> kinder;
    const auto e = Gefuellt(fall, amt.abgelehnteKinder, &kinder);
    return BescheidVergleichen(*e, amt, std::move(kinder));
}

Bescheidvergleich BescheidVergleichen(const CalcInput& gefuellt, const AmtsBescheid& amt,
                                      std::vector<int> kinder) {
    Bescheidvergleich v;
    // The refused children and a shared copy of the input are kept so StrittigeWirkung can replay
    // the levers later without the case.
    v.kinder = kinder;
    v.gefuellt = std::make_shared<const CalcInput>(gefuellt);
    Rechner rechner(gefuellt, std::move(kinder));
    // `basis` is the case as entered, with no moves. `stand` accumulates every deviation accepted
    // so far and starts equal to `basis`.
    const Rechnung basis = rechner.Rechnen({});
    // the deviations found so far, and the computation with all of them
    std::vector<Zug> angenommen;
    Rechnung stand{std::make_unique<CalcInput>(*basis.e), std::make_unique<CalcResult>(*basis.r)};
    for (int i = 0; i < AnzahlPosten; ++i) {
        // The spouse's lines of a non-joint input are left out of the comparison altogether.
        if (!PostenGilt(i, *basis.e)) continue;
        Postenvergleich z;
        z.posten = i;
        z.eigen = basis.Wert(i);
        // With no notice recorded, the office's figure is taken as the own figure, so every line
        // compares as equal.
        z.amt = amt.vorhanden ? amt.wert[i] : z.eigen;
        z.differenz = z.amt - z.eigen;
        // amounts agree within the rounding; the table only when it is the same
        const double toleranz =
            Tabelle[i].def.format == PostenFormat::Tabelle ? 0.5 : Rundungstoleranz;
        // Example: the office lowers EkNsaEr by 1000. That line has a lever, so it is a deviation
        // and `stand` takes it on. SummeEk then differs from `basis` by 1000 but matches `stand`,
        // so it is marked as a consequence (Folge) rather than a deviation of its own.
        if (std::fabs(z.differenz) <= toleranz) {
            z.befund = Befund::Gleich;
        } else if (std::fabs(z.amt - stand.Wert(i)) <= toleranz) {
            z.befund = Befund::Folge;
        } else if (Tabelle[i].hebel) {
            z.befund = Befund::Abweichung;
            // its own effect: the case as entered with only this line moved
            Rechnung allein;
            // The isolated effect is measured from `basis` alone, so it does not depend on the
            // deviations listed before this line.
            rechner.Verschieben({}, basis, i, z.amt, allein);
            z.wirkung = {allein.Steuer() - basis.Steuer(), allein.Saldo() - basis.Saldo()};
            z.pauschbetrag = PauschbetragHinweis(i, *basis.e, *basis.r, z.amt);
            // and on top of the deviations before it, for the lines that follow
            Rechnung weiter;
            // The amount for the lever is found on top of the earlier deviations; it is stored in
            // `hebel` for StrittigeWirkung, and `stand` moves forward only on a deviation.
            const double x = rechner.Verschieben(angenommen, stand, i, z.amt, weiter);
            angenommen.push_back({i, x});
            z.hebel = x;
            stand = std::move(weiter);
        } else {
            // The office's figure differs from both the own run and `stand`, and the line has no
            // lever to explain it.
            z.befund = Befund::Unerklaert;
        }
        v.zeilen.push_back(z);
    }
    const int saldo = *PostenSuchen("Saldo");
    v.saldoEigen = basis.Wert(saldo);
    v.saldoAmt = amt.vorhanden ? amt.wert[saldo] : v.saldoEigen;
    v.saldoDifferenz = v.saldoAmt - v.saldoEigen;
    // The combined effect of all deviations; its balance part is the share of the balance
    // difference the deviations explain, and VergleichText prints the rest as unexplained.
    v.gesamt = {stand.Steuer() - basis.Steuer(), stand.Saldo() - basis.Saldo()};
    v.saldoErklaert = v.gesamt.saldo;
    v.rechnungen = rechner.Anzahl();
    return v;
}

Wirkung StrittigeWirkung(const Bescheidvergleich& v, const std::vector<int>& posten) {
    // Without the stored input there is nothing to replay, and the result is a zero effect.
    if (!v.gefuellt) return {};
    Rechner rechner(*v.gefuellt, v.kinder);
    std::vector<Zug> alle, ohneStrittige;
    for (const Postenvergleich* z : v.Abweichungen()) {
        // Each deviation is replayed with the lever amount found during the comparison; the
        // disputed lines are left out of the second list.
        alle.push_back({z->posten, z->hebel});
        if (std::find(posten.begin(), posten.end(), z->posten) == posten.end())
            ohneStrittige.push_back({z->posten, z->hebel});
    }
    // When no disputed line is a deviation, the two runs would be equal, so the zero effect is
    // returned without running them.
    if (alle.size() == ohneStrittige.size()) return {};
    const Rechnung bescheid = rechner.Rechnen(alle);
    const Rechnung erfolg = rechner.Rechnen(ohneStrittige);
    // Notice minus success: the tax and balance that winning the dispute would remove.
    return {bescheid.Steuer() - erfolg.Steuer(), bescheid.Saldo() - erfolg.Saldo()};
}

// --- text ----------------------------------------------------------------------------
std::string DMText(double x) {
    if (!std::isfinite(x)) return "ung\xFCltig";  // Windows-1252, as every result line
    const double c = RundenCent(x);
    // Whole cents fit a long long up to about 9.2e16 DM; beyond that (only a
    // damaged or hostile figure) the digits come from the decimal printer.
    if (std::fabs(c) >= 1e15) {
        // Above the long long range the figure is printed with %.2f and split at the decimal
        // point; the buffer holds any finite double in that format.
        char b[400];
        std::snprintf(b, sizeof b, "%.2f", std::fabs(c));
        std::string ganz(b, std::strchr(b, '.'));
        for (int i = static_cast<int>(ganz.size()) - 3; i > 0; i -= 3) ganz.insert(i, ".");
        return (c < 0 ? "-" : "") + ganz + "," + (std::strchr(b, '.') + 1);
    }
    // Works on whole cents of the magnitude. Example: -1234.5 gives cent 123450, "1.234,50" and
    // finally "-1.234,50".
    const long long cent = std::llround(std::fabs(c) * 100);
    // Cents below 10 get a leading zero, so 7 cents print as "07".
    std::string s = Tausender(cent / 100) + "," + (cent % 100 < 10 ? "0" : "") +
                    std::to_string(cent % 100);
    // The sign is dropped when the rounded cents are zero, so a tiny negative prints as "0,00".
    return (c < 0 && cent != 0 ? "-" : "") + s;
}

std::string PostenWertText(int posten, double wert) {
    // The table line holds a code, not an amount: a value above 1.5 names the splitting table,
    // anything else the basic table.
    if (Tabelle[posten].def.format == PostenFormat::Tabelle)
        return wert > 1.5 ? "Splittingtabelle" : "Grundtabelle";
    return DMText(wert);
}

namespace {
std::string Zelle(int posten, double wert) {
    // The short table names fit the 12-character columns of the comparison table.
    if (Posten()[posten].format == PostenFormat::Tabelle) return wert > 1.5 ? "Splitting" : "Grund";
    return DMText(wert);
}
}  // namespace

namespace {
// The line's name with the person of an income: "Einkünfte aus
// nichtselbständiger Arbeit (Ehegatte)", Windows-1252.
std::string PostenName(int posten) {
    // The text is converted to Windows-1252 like every result line. Only keys starting with 'E'
    // and belonging to a person get a suffix, so ESt, with person -1, stays bare.
    const PostenDef& d = Tabelle[posten].def;
    std::string name = Utf8ZuCp1252(d.text);
    if (d.schluessel[0] == 'E' && d.person == 0) name += " (Stpfl.)";
    if (d.schluessel[0] == 'E' && d.person == 1) name += " (Ehegatte)";
    return name;
}

// A name broken at its blanks into lines of at most `breite` characters (a
// word longer than a line alone is cut); the last line padded to `breite`.
std::vector<std::string> NameUmbrechen(const std::string& text, int breite) {
    // Example with breite 33: "Einkünfte aus nichtselbständiger" is 32 characters, and adding "
    // Arbeit" would make 39. "Arbeit (Ehegatte)" therefore opens a second line, which is then
    // padded to 33.
    std::vector<std::string> zeilen(1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t ende = text.find(' ', pos);
        if (ende == std::string::npos) ende = text.size();
        std::string wort = text.substr(pos, ende - pos);
        pos = ende + 1;
        std::string& z = zeilen.back();
        if (z.empty() || static_cast<int>(z.size() + 1 + wort.size()) <= breite) {
            z += (z.empty() ? "" : " ") + wort;
        } else {
            zeilen.push_back(wort);
        }
        // A word longer than the line stays alone and is cut to `breite`.
        if (static_cast<int>(zeilen.back().size()) > breite)
            zeilen.back().resize(static_cast<std::size_t>(breite));
    }
    // The padding puts the figures that follow on the last line at the same column.
    zeilen.back() = Links(zeilen.back(), breite);
    return zeilen;
}
}  // namespace

std::vector<std::string> VergleichText(const Bescheidvergleich& v, const AmtsBescheid& amt,
                                       int bundesland, int32_t heute, std::string_view hinweis) {
    // The lines are in Windows-1252 and at most 80 characters; without a notice only the title and
    // a single sentence are produced.
    std::vector<std::string> t;
    auto ansi = [](const char* utf8) { return Utf8ZuCp1252(utf8); };
    t.push_back(ansi("P R Ü F U N G   D E S   B E S C H E I D E S   2 0 0 1"));
    t.push_back("");
    if (!amt.vorhanden) {
        t.push_back(ansi("Es ist kein Bescheid des Finanzamts erfasst."));
        return t;
    }
    std::string kopf = "Finanzamt " + amt.finanzamt;
    if (!amt.steuernummer.empty()) kopf += ", Steuernummer " + amt.steuernummer;
    t.push_back(kopf.substr(0, 80));
    if (amt.bescheidDatum >= 0) t.push_back("Bescheid vom " + DatumText(amt.bescheidDatum));
    if (!hinweis.empty()) t.push_back(Utf8ZuCp1252(hinweis).substr(0, 80));
    t.push_back("");
    // The columns add up to 80: 34 for the name, 12 and 12 for the figures, 11 and 11 for the
    // difference and the tax.
    t.push_back(Links("Posten", 34) + Rechts("Eigene Werte", 12) + Rechts("Finanzamt", 12) +
                Rechts("Differenz", 11) + Rechts("Steuer", 11));
    t.push_back(Striche(80));
    for (const Postenvergleich& z : v.zeilen) {
        // Lines that agree and are zero on both sides are left out of the table.
        if (z.befund == Befund::Gleich && std::fabs(z.eigen) < 0.005) continue;
        // a long name takes the lines above its figures, broken between words
        std::vector<std::string> name = NameUmbrechen(PostenName(z.posten), 33);
        for (std::size_t i = 0; i + 1 < name.size(); ++i) t.push_back(name[i]);
        std::string zeile = name.back() + " " + Rechts(Zelle(z.posten, z.eigen), 12) +
                            Rechts(Zelle(z.posten, z.amt), 12);
        switch (z.befund) {
            case Befund::Gleich:
                break;
            case Befund::Abweichung:
                // The difference of the table codes is not an amount, so a deviating table shows
                // only "*".
                zeile += Rechts(Tabelle[z.posten].def.format == PostenFormat::Tabelle
                                    ? "*"
                                    : DMText(z.differenz),
                                11) +
                         Rechts(DMText(z.wirkung.steuer), 11);
                break;
            case Befund::Folge:
                zeile += Rechts(DMText(z.differenz), 11) + Rechts("Folge", 11);
                break;
            case Befund::Unerklaert:
                zeile += Rechts(DMText(z.differenz), 11) + Rechts("unerkl.", 11);
                break;
        }
        t.push_back(zeile.substr(0, 80));
    }
    t.push_back(Striche(80));
    const auto abw = v.Abweichungen();
    if (abw.empty()) {
        t.push_back(ansi("Der Bescheid stimmt mit der eigenen Berechnung überein (±1 DM)."));
    } else {
        t.push_back(ansi("Abweichungen des Finanzamts: ") + std::to_string(abw.size()));
        bool gunst = false;
        for (const Postenvergleich* z : abw) {
            gunst = gunst || Zugunsten(*z);
            // "+ " marks a deviation in the filer's favour, on the line that opens the row
            const std::string marke = Zugunsten(*z) ? "+ " : "  ";
            // Width 45 leaves room for the two-character marker and the effect columns within 80.
            std::vector<std::string> name = NameUmbrechen(PostenName(z->posten), 45);
            for (std::size_t i = 0; i + 1 < name.size(); ++i)
                t.push_back((i == 0 ? marke : std::string("  ")) + name[i]);
            // The marker goes on the first printed line of the name, which is the figures line
            // itself when the name fits on one line.
            t.push_back(((name.size() == 1 ? marke : std::string("  ")) + name.back() + " " +
                         Rechts(DMText(z->wirkung.steuer), 12) + " DM Steuer" +
                         Rechts(DMText(z->wirkung.saldo), 10))
                            .substr(0, 80));
        }
        // The warning about asking for a higher tax is printed only when at least one deviation
        // favours the filer.
        if (gunst)
            for (auto& l :
                 Umbrechen(ansi("+ zu Ihren Gunsten: der Einspruch ficht diese Abweichung "
                                "nur an, wenn Sie sie ankreuzen. Er beantragte damit eine "
                                "höhere Steuer, und im Einspruchsverfahren kann das "
                                "Finanzamt den Bescheid auch zu Ihrem Nachteil ändern "
                                "(§ 367 Abs. 2 Satz 2 AO)."),
                           78, 2))
                t.push_back(l);
    }
    t.push_back("");
    // These three lines reconcile the balance: the total difference, the part the deviations
    // explain, and the remainder.
    t.push_back(Links(ansi("Differenz in der Abrechnung (Finanzamt - eigene):"), 56) +
                Rechts(DMText(v.saldoDifferenz), 14) + " DM");
    t.push_back(Links(ansi("davon durch die Abweichungen erklärt:"), 56) +
                Rechts(DMText(v.saldoErklaert), 14) + " DM");
    t.push_back(Links(ansi("nicht erklärt:"), 56) +
                Rechts(DMText(v.saldoDifferenz - v.saldoErklaert), 14) + " DM");
    if (amt.vorlaeufig) {
        t.push_back("");
        t.push_back(ansi("Vorläufig nach § 165 Abs. 1 AO hinsichtlich:"));
        // Each set bit of the provisional points lists its text, cut to 80 characters.
        for (int i = 0; i < AnzahlVorlaeufig; ++i)
            if (amt.vorlaeufig & (1u << i)) t.push_back(("  - " + ansi(Vorlaeufigkeiten[i])).substr(0, 80));
    }
    t.push_back("");
    const Einspruchsfrist f = FristBerechnen(amt.aufgabeDatum, bundesland);
    // A negative end from FristBerechnen is taken as a missing posting date.
    if (f.ende < 0) {
        t.push_back(ansi("Einspruchsfrist: das Datum der Aufgabe zur Post fehlt."));
    } else {
        t.push_back(Links(ansi("Bekanntgabe (§ 122 Abs. 2 Nr. 1 AO):"), 40) +
                    WochentagName(f.bekanntgabe) + ", " + DatumText(f.bekanntgabe));
        std::string ende = Links(ansi("Ende der Einspruchsfrist (§ 355 AO):"), 40) +
                           WochentagName(f.ende) + ", " + DatumText(f.ende);
        t.push_back(ende);
        // A negative `heute` leaves out the day count; tage < 0 means the period has run out, and
        // 0 means it ends today.
        if (heute >= 0) {
            const int tage = TageBisFristende(f, heute);
            t.push_back(tage < 0    ? ansi("Die Einspruchsfrist ist abgelaufen.")
                        : tage == 0 ? ansi("Die Einspruchsfrist endet heute.")
                                    : ansi("Noch ") + std::to_string(tage) +
                                          (tage == 1 ? " Tag" : " Tage") + " bis zum Fristende.");
        }
    }
    return t;
}

}  // namespace quarnel
