/*
 * Fills a CalcInput from a CaseRecord in one of two ways, chosen by DeklarationFuellen after it
 * resets the input. The full variant first runs the page computations, then reads each person's
 * wages, profits, capital, annuities, deductions and home amounts from the record pages and writes
 * several attachment flags and church-tax months back into it. The quick variant reads one short
 * form with one field per amount and builds the child allowances from halves and months. In both,
 * the joint-assessment flag decides whether the second person is read at all, so it is set before
 * any per-person step.
 */
#include "calc/deklaration.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "calc/betrag.h"
#include "calc/durchgang.h"
#include "calc/parameter.h"
#include "pages/kapital.h"
#include "pages/personen.h"
#include "pages/seitenberechnung.h"
#include "pages/wohneigentum.h"

namespace quarnel {
namespace {

// Person indices: 0 and 1 select the Er or Sie field sets, the wage cards 2p+1 and 2p+2, and the
// first or second slot of the per-person accessors of CalcInput.
constexpr int Er = 0, Sie = 1;
constexpr int AnzahlKinderSeite = 6;

// Strips blanks only, at both ends; a text of blanks alone, or an empty one, gives an empty
// string.
std::string Getrimmt(std::string_view s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

// Birth date, birth year and the care-insurance mark of one person. Without a
// birth date the year is the tax year: an unknown year never counts as "born
// before 1937" (Altersentlastungsbetrag) nor as "born after 1957".
void GeburtSetzen(CalcInput& e, int p, int32_t geburt) {
    // Set before the early return, so a person without a birth date keeps the tax year as birth
    // year.
    e.GebJahr(p) = param::Jahr;
    // Any value of -1 or below means no date: the date text and the NachStichtag mark are left as
    // they stand.
    if (geburt <= -1) return;
    (p == Er ? e.GebDatumEr : e.GebDatumSie).Setzen(DatumText(geburt));
    int jahr = JahrVon(geburt);
    // Taken from the calendar year before the 1 January shift, so 1 January 1958 still gives 1.
    e.NachStichtag(p) = jahr > 1957 ? 1 : 0;
    // A birth on 1 January moves the year back by one: 1 January 1937 becomes 1936, while 2
    // January 1937 stays 1937.
    if (TagVon(geburt) == 1 && MonatVon(geburt) == 1)
        --jahr;  // 1 January counts for the year before
    // Any year up to 1899 is replaced by 1940; a birth in 1850 is stored as 1940.
    if (jahr <= 1899) jahr = 1940;
    e.GebJahr(p) = jahr;
}

// The states whose church tax ends with the month after leaving.
bool AustrittFolgemonat(int land) {
    return (land >= 2 && land <= 7) || (land >= 12 && land <= 15);
}

// Church-tax code and months of liability of one person.
void KirchensteuerSetzen(CaseRecord& r, CalcInput& e, int p, Feld religion, Feld von, Feld bis,
                         Feld monate) {
    // A religion of -1 (nothing chosen) becomes code 9; codes 8 and 9 then force zero months
    // below.
    const int32_t konf = r.Int(religion);
    e.Konf(p) = konf == -1 ? 9 : konf;
    const int32_t a = r.Int(von), b = r.Int(bis);
    // MonateZwischen counts both end months: March to June gives 4; a missing date on either side
    // gives 0.
    int m = (a == -1 || b == -1) ? 0 : MonateZwischen(a, b);
    if (e.Konf(p) == 8 || e.Konf(p) == 9) m = 0;
    e.KiStAustritt(p) = 0;
    // Liability that starts in January and ends before December gets one month more in the states
    // of AustrittFolgemonat: January to March gives 3 and then 4, with the leaving mark set.
    // Bundesland must be read before this call.
    if (m > 0 && MonatVon(a) == 1 && MonatVon(b) < 12 && AustrittFolgemonat(e.Bundesland)) {
        ++m;
        e.KiStAustritt(p) = 1;
    }
    // The months go both into the record field passed in and into CalcInput.
    r.SetzeInt(monate, m);
    e.KiStMonate(p) = m;
}

// Puts records 1..7 in ascending key order; records with an allowance but no
// birth date go last.
void KindSaetzeOrdnen(CalcInput& e) {
    // A missing key (-1) becomes 200000, larger than the day number of any date before the year
    // 2147, so such records sort after every dated child.
    for (KindSatz& k : e.KindSaetze)
        if (k.Schluessel == -1) k.Schluessel = 200000;
    // Selection sort by key over all AnzahlKindSaetze records; it is not stable, so two records
    // with the same key may change their order.
    for (int i = 0; i < AnzahlKindSaetze - 1; ++i) {
        int klein = i;
        for (int j = i + 1; j < AnzahlKindSaetze; ++j)
            if (e.KindSaetze[j].Schluessel < e.KindSaetze[klein].Schluessel) klein = j;
        if (klein != i) std::swap(e.KindSaetze[i], e.KindSaetze[klein]);
    }
}

// --- full variant -------------------------------------------------------------------------

void Grunddaten(CaseRecord& r, CalcInput& e) {
    // Both marks are read as stored; no step here checks that only one of them is set.
    e.FlagEinzel = r.Bool(Feld::Grundtabelle) ? 1 : 0;
    e.FlagZusammen = r.Bool(Feld::Splitting) ? 1 : 0;
    e.FlagWitwenSplitting = WitwenSplitting(r) ? 1 : 0;

    // The outer trim removes the blank left by an empty first name, so an empty first name gives
    // just the surname without a leading space.
    std::string name =
        Getrimmt(Getrimmt(r.Text(Feld::StpflVorname)) + " " + r.Text(Feld::StpflName));
    // For a joint return the spouse follows after ", ", again as first name and surname.
    if (e.FlagZusammen)
        name = Getrimmt(name + ", " + Getrimmt(r.Text(Feld::EhegVorname)) + " " +
                        Getrimmt(r.Text(Feld::EhegName)));
    e.NameZeile.Setzen(name);
}

void Kinder(CaseRecord& r, CalcInput& e) {
    // Record pages count from 1, the child records of CalcInput from 0; page i fills record i-1.
    for (int i = 1; i <= AnzahlKinderSeite; ++i) {
        KindSatz& k = e.KindSaetze[i - 1];
        k.Element = static_cast<uint8_t>(i);
        const double geld = r.Dbl(Feld::ErhKiGeld, i);
        const int32_t geburt = r.Int(Feld::GebAm, i);
        // Child benefit is summed for every page, also for a child that claims no allowance.
        e.KindergeldSumme += geld;
        k.Kindergeld = geld;
        // A child counts, and gets a key and allowances, only with a yearly allowance above 0.001
        // DM; otherwise its key stays as in the fresh CalcInput.
        if (UeberTausendstel(r.Dbl(Feld::KindKiFbJahr, i))) {
            ++e.AnzahlKinder;
            if (r.Bool(Feld::KindHhFbMoeglich, i)) ++e.AnzahlKinderHhFb;
            // The birth day number is the sort key; an allowance without a birth date gives -1,
            // which KindSaetzeOrdnen moves last.
            k.Schluessel = geburt;
            k.KinderFb = r.Dbl(Feld::KindKiFbJahr, i);
            k.KinderFbJahr = r.Dbl(Feld::KindKiFbMax, i);
            k.BetreuungsFb = r.Dbl(Feld::KindBetrFbJahr, i);
            k.BetreuungsFbJahr = r.Dbl(Feld::KindBetrFbMax, i);
        }
        // The attachment mark of a child page depends only on a birth date being there, not on the
        // allowance.
        r.SetzeBool(Feld::KindAnlFlag, geburt > -1, i);
    }
    KindSaetzeOrdnen(e);
}

// The fields of one person outside the wage-tax cards.
struct PersonFelder {
    // Field ids of one person that lie outside the wage cards; Person(p) picks the Er or Sie set.
    Feld stFreiAuslZus, einkErsProg, abgEin, abgMj, anlNFlag, besch630;
};
constexpr PersonFelder PersonEr{Feld::StFreiAuslZusEr, Feld::EinkErsProgEr, Feld::AbgEinEr,
                                Feld::AbgMjEr,         Feld::AnlNFlagEr,    Feld::Besch630Er};
constexpr PersonFelder PersonSie{Feld::StFreiAuslZusSie, Feld::EinkErsProgSie, Feld::AbgEinSie,
                                 Feld::AbgMjSie,         Feld::AnlNFlagSie,    Feld::Besch630Sie};

const PersonFelder& Person(int p) {
    return p == Er ? PersonEr : PersonSie;
}

// Wages of one person from the first (k1) and second (k2) card.
void Lohn(CaseRecord& r, CalcInput& e, int p) {
    const PersonFelder& f = Person(p);
    // Er reads cards 1 and 2, Sie cards 3 and 4.
    const int k1 = 2 * p + 1, k2 = 2 * p + 2;
    auto d = [&](Feld x, int k) { return r.Dbl(x, k); };
    auto beide = [&](Feld x) { return d(x, k1) + d(x, k2); };

    // The excess of the expense allowance over its free amount, taken from the first card only and
    // never below zero, plus gross wages of both cards less tax-free night and 630-DM wages and
    // less the multi-year wages and compensations that are not eligible, plus wages paid without
    // deduction.
    e.Lohn(p) = NichtNegativ(d(Feld::StFAufEntbetrag, k1) - d(Feld::StFAufEntFreiB, k1)) +
                beide(Feld::Brutto) - beide(Feld::StBefrNacht630) -
                beide(Feld::BruttoMjNichtErmBest) - beide(Feld::EntschNichtErmBest) +
                d(Feld::LohnOhneAbzug, k1);
    e.VersBezIn(p) = beide(Feld::Versbez);
    e.ProgLohn(p) = beide(Feld::KurzarbGeld) + beide(Feld::LohnDBA) + beide(Feld::LohnATE) +
                    r.Dbl(f.stFreiAuslZus);
    // The seven wage-replacement benefits are read from the first card only.
    constexpr Feld ersatz[] = {Feld::AndLoErs1, Feld::AndLoErs2, Feld::AndLoErs3, Feld::AndLoErs4,
                               Feld::AndLoErs5, Feld::AndLoErs6, Feld::AndLoErs7};
    double pe = 0;
    for (Feld x : ersatz) pe += d(x, k1);
    e.ProgEink(p) = pe + r.Dbl(f.einkErsProg);

    constexpr Feld art[] = {Feld::Vwl1Art, Feld::Vwl2Art, Feld::Vwl3Art, Feld::Vwl4Art};
    constexpr Feld betrag[] = {Feld::Vwl1Betrag, Feld::Vwl2Betrag, Feld::Vwl3Betrag,
                               Feld::Vwl4Betrag};
    // Of the four capital-forming payments only kind 1 (building savings) and kind 2
    // (participation) are kept; any other kind is dropped.
    for (int v = 0; v < 4; ++v) {
        const int32_t a = r.Int(art[v], k1);
        if (a == 1) e.VlBausparen(p) += d(betrag[v], k1);
        if (a == 2) e.VlBeteiligung(p) += d(betrag[v], k1);
    }
    e.VersBezMehrj(p) = beide(Feld::VersBezMJ);
    // The multi-year total includes multi-year pensions, so VersBezMehrj must be set first.
    e.LohnMehrj(p) = beide(Feld::BruttoMj) + beide(Feld::BruttoMjNichtErmBest) + e.VersBezMehrj(p);
    e.Abfindung(p) = beide(Feld::Entsch) + beide(Feld::EntschNichtErmBest);
    e.AbfindungFreiIn(p) = beide(Feld::EntschFB);

    // The person-level additions are taken out again, so that they alone do not set the attachment
    // mark; the mark is written back to the record.
    const bool anlage = IstPositiv(e.Lohn(p)) ||
                        IstPositiv(e.ProgLohn(p) - r.Dbl(f.stFreiAuslZus)) ||
                        IstPositiv(e.ProgEink(p) - r.Dbl(f.einkErsProg)) ||
                        IstPositiv(e.LohnMehrj(p) + e.Abfindung(p));
    r.SetzeBool(f.anlNFlag, anlage);
}

// Wage bases of the Vorsorgepauschale of one person.
void VorsorgeLohn(CaseRecord& r, CalcInput& e, int p) {
    const PersonFelder& f = Person(p);
    const int k1 = 2 * p + 1;
    auto d = [&](Feld x, int k) { return r.Dbl(x, k); };
    auto b = [&](Feld x) { return r.Bool(x, k1); };
    // Members' pay for any positive amount makes the flat-rate provision shortened, like the
    // pension-insurance checkboxes.
    const double abg = r.Dbl(f.abgEin) + r.Dbl(f.abgMj);
    const bool keinePflicht = b(Feld::KeineRVPflVorstandCB) || b(Feld::KeineRVPflEhegatteCB) ||
                              !Getrimmt(r.Text(Feld::KeineRVPflAls, k1)).empty();

    e.Ungekuerzt(p) = 1;
    if (b(Feld::KeineRVPflBeamterCB) || (keinePflicht && b(Feld::KeineRVPflAnwartschaftCB)) ||
        b(Feld::BeamtenRVersBezCB) || b(Feld::AltersruhegeldRVCB) || IstPositiv(abg))
        e.Ungekuerzt(p) = 0;

    const double aufwand = NichtNegativ(d(Feld::StFAufEntbetrag, k1) - d(Feld::StFAufEntFreiB, k1));
    auto entsch = [&](int k) {
        return NichtNegativ(d(Feld::Entsch, k) + d(Feld::EntschNichtErmBest, k) -
                            d(Feld::EntschFB, k));
    };

    double vorweg = 0;
    // The wage base for the advance shortening stays zero only when a reason for freedom from
    // pension insurance is given without either the expectancy or the tax-free employer-share box.
    if (!(keinePflicht && !b(Feld::KeineRVPflAnwartschaftCB) &&
          !b(Feld::KeineRVPflStFreieAgZuCB))) {
        for (int k = k1; k <= k1 + 1; ++k)
            vorweg += NichtNegativ(d(Feld::Brutto, k) - d(Feld::Versbez, k) -
                                   d(Feld::EntschNichtErmBest, k) - d(Feld::StBefrNacht630, k)) +
                      d(Feld::BruttoMj, k) + entsch(k) + d(Feld::LohnOhneAbzug, k);
        vorweg += aufwand;
    }
    // Members' pay joins the advance-shortening base in every case, also when the wage part above
    // stays zero.
    e.LohnVorwegKuerz(p) = vorweg + abg;

    // Unlike the base above, pensions stay in w; v collects them separately, current and
    // multi-year, for the two reliefs below.
    double w = aufwand, v = 0;
    for (int k = k1; k <= k1 + 1; ++k) {
        w += NichtNegativ(d(Feld::Brutto, k) - d(Feld::EntschNichtErmBest, k) -
                          d(Feld::StBefrNacht630, k)) +
             d(Feld::BruttoMj, k) + entsch(k) + d(Feld::LohnOhneAbzug, k) + d(Feld::VersBezMJ, k);
        v += d(Feld::Versbez, k) + d(Feld::VersBezMJ, k);
    }
    // Each relief is 40 percent of its base, capped: pensions of 10000 DM give 4000 DM unless
    // VersFbMax is lower.
    const double versFb = MinWert(param::VersFbMax, 0.4 * v);
    double altEntl = 0;
    // The age relief applies only to a birth year before Stichjahr, which is why GeburtSetzen must
    // run before this call.
    if (e.GebJahr(p) < param::Stichjahr)
        altEntl = MinWert(param::AltEntlMax, 0.4 * NichtNegativ(w - v));
    e.LohnVorsPausch(p) = NichtNegativ(w - versFb - altEntl);
}

void Werbungskosten(const CaseRecord& r, CalcInput& e, int p) {
    // Expense pages are numbered 1 for Er and 2 for Sie; travel to work is kept apart in
    // WerbKostZus.
    const int b = p + 1;
    constexpr Feld summen[] = {Feld::SummeWkVerb,  Feld::SummeWkDoppH, Feld::SummeWKArbM,
                               Feld::SummeWkReise, Feld::SummeWkSonst, Feld::SummeWKVerpfl,
                               Feld::SummeWkZimmer};
    double wk = 0;
    for (Feld x : summen) wk += r.Dbl(x, b);
    e.WerbKost(p) = wk;
    e.WerbKostZus(p) = r.Dbl(Feld::SummeWkFahrt, b);
}

// The stored results of the business or the self-employment page of one person.
struct GewinnFelder {
    // Field ids of one profit page: the net result, the half-income part and the sale allowance.
    Feld netto, halbTeil, freibetrag;
    Feld r[5];  // sale-gain results; the fourth is extraordinary, the fifth at half the rate
};
constexpr GewinnFelder GewerbeEr{
    Feld::GewEinkNettoEr,
    Feld::GSE1_EinkHalbTeilEr,
    Feld::VG55DMFbEr,
    {Feld::GewVeraeussR1Er, Feld::GewVeraeussR2Er, Feld::GewVeraeussR3Er, Feld::GewVeraeussR4Er,
     Feld::GewVeraeussR5Er}};
constexpr GewinnFelder GewerbeSie{
    Feld::GewEinkNettoSie,
    Feld::GSE1_EinkHalbTeilSie,
    Feld::VG55DMFbSie,
    {Feld::GewVeraeussR1Sie, Feld::GewVeraeussR2Sie, Feld::GewVeraeussR3Sie, Feld::GewVeraeussR4Sie,
     Feld::GewVeraeussR5Sie}};
constexpr GewinnFelder SelbstEr{
    Feld::SelbEinkNettoEr,
    Feld::GSE2_EinkHalbTeilEr,
    Feld::VG55LjDmFbEr,
    {Feld::SelbVeraeussR1Er, Feld::SelbVeraeussR2Er, Feld::SelbVeraeussR3Er, Feld::SelbVeraeussR4Er,
     Feld::SelbVeraeussR5Er}};
constexpr GewinnFelder SelbstSie{
    Feld::SelbEinkNettoSie,
    Feld::GSE2_EinkHalbTeilSie,
    Feld::VG55LjDmFbSie,
    {Feld::SelbVeraeussR1Sie, Feld::SelbVeraeussR2Sie, Feld::SelbVeraeussR3Sie,
     Feld::SelbVeraeussR4Sie, Feld::SelbVeraeussR5Sie}};

// One row of the business or self-employment table of CalcInput.
struct GewinnTabelle {
    // References into CalcInput, so a copy passed by value still writes into the same members.
    double &halbTeil, &netto, &r1, &r2, &r3, &freibetrag;
};

void GewinnTabelleFuellen(const CaseRecord& r, const GewinnFelder& f, GewinnTabelle t) {
    t.halbTeil = r.Dbl(f.halbTeil);
    t.netto = r.Dbl(f.netto);
    t.r1 = r.Dbl(f.r[0]);
    t.r2 = r.Dbl(f.r[1]);
    t.r3 = r.Dbl(f.r[2]);
    t.freibetrag = r.Dbl(f.freibetrag);
}

bool GewinnWerte(const CaseRecord& r, const GewinnFelder& f) {
    // True when the net result, the half-income part or any of the five sale results differs from
    // zero by more than a millionth.
    bool wert = IstNichtNull(r.Dbl(f.netto)) || IstNichtNull(r.Dbl(f.halbTeil));
    for (Feld x : f.r) wert = wert || IstNichtNull(r.Dbl(x));
    return wert;
}

// Business and self-employment income; true when any of their values is not zero.
bool Gewinne(const CaseRecord& r, CalcInput& e, int p) {
    const GewinnFelder& g = p == Er ? GewerbeEr : GewerbeSie;
    const Feld messbetrag = p == Er ? Feld::GewStMessbEr : Feld::GewStMessbSie;
    // The taxable half of the half-income part, cut to whole DM by magnitude: 1001 DM gives 500
    // DM, -1001 DM gives -500 DM.
    e.GewHalbAnteil(p) = AbrundenDM(r.Dbl(g.halbTeil) / 2);
    e.GewIn(p) = r.Dbl(g.netto) + e.GewHalbAnteil(p);
    e.GewStMess(p) = r.Dbl(messbetrag);
    e.GewAo(p) = r.Dbl(g.r[3]);
    e.GewVeraeuss(p) = r.Dbl(g.r[4]);

    const GewinnFelder& s = p == Er ? SelbstEr : SelbstSie;
    e.SelbHalbAnteil(p) = AbrundenDM(r.Dbl(s.halbTeil) / 2);
    e.SelbIn(p) = r.Dbl(s.netto) + e.SelbHalbAnteil(p);
    e.SelbAo(p) = r.Dbl(s.r[3]);
    e.SelbVeraeuss(p) = r.Dbl(s.r[4]);

    // The tables get the raw page values, unlike GewIn and SelbIn above, which already include the
    // halves.
    GewinnTabelleFuellen(r, g,
                         {e.GewEinkHalbTeil(p), e.GewEinkNetto(p), e.GewVeraeussR1(p),
                          e.GewVeraeussR2(p), e.GewVeraeussR3(p), e.VG55DMFb(p)});
    GewinnTabelleFuellen(r, s,
                         {e.SelbEinkHalbTeil(p), e.SelbEinkNetto(p), e.SelbVeraeussR1(p),
                          e.SelbVeraeussR2(p), e.SelbVeraeussR3(p), e.VG55LjDmFb(p)});
    // The trade-tax base alone is enough to report profits for the person.
    return GewinnWerte(r, g) || GewinnWerte(r, s) || IstNichtNull(e.GewStMess(p));
}

void Vermietung(CaseRecord& r, CalcInput& e) {
    // Four rental objects; Sie's share is read only for a joint return, and each object's mark is
    // set when either share is not zero.
    for (int i = 1; i <= 4; ++i) {
        const double er = r.Dbl(Feld::ObjSummeEr, i);
        const double sie = e.FlagZusammen ? r.Dbl(Feld::ObjSummeSie, i) : 0;
        e.VuVInEr += er;
        e.VuVInSie += sie;
        r.SetzeBool(Feld::AnlVFlag, IstNichtNull(er) || IstNichtNull(sie), i);
    }
}

// The summary rows of the capital page of one person: entered and
// taken-into-account amounts, without and under the half-income method.
void KapitalTabelle(const CaseRecord& r, CalcInput& e, int p) {
    auto d = [&](Feld x) { return r.Dbl(x); };
    const bool er = p == Er;
    // Fields ending in 1 (or Er) belong to Er, those ending in 2 (or Sie) to Sie.
    e.SuNichtHalb1(p) = d(er ? Feld::SuNichtHalb11 : Feld::SuNichtHalb12);
    e.SuNichtHalb2(p) = d(er ? Feld::SuNichtHalb21 : Feld::SuNichtHalb22);
    e.SuNichtHalb3(p) = d(er ? Feld::SuNichtHalb31 : Feld::SuNichtHalb32);
    e.SuNichtHalb4(p) = d(er ? Feld::SuNichtHalb41 : Feld::SuNichtHalb42);
    e.SuHalb1(p) = d(er ? Feld::SuHalb11 : Feld::SuHalb12);
    e.SuHalb2(p) = d(er ? Feld::SuHalb21 : Feld::SuHalb22);
    e.SuHalb3(p) = d(er ? Feld::SuHalb31 : Feld::SuHalb32);
    e.SuHalb4(p) = d(er ? Feld::SuHalb41 : Feld::SuHalb42);
    e.SuEinVoll(p) = d(er ? Feld::SuEinVollEr : Feld::SuEinVollSie);
    e.SuEinHalb(p) = d(er ? Feld::SuEinHalbEr : Feld::SuEinHalbSie);
    e.SuWkVoll(p) = d(er ? Feld::SuWkVollEr : Feld::SuWkVollSie);
    e.SuWkHalb(p) = d(er ? Feld::SuWkHalbEr : Feld::SuWkHalbSie);
}

// The foreign capital receipts of one person as they count (the dividends
// under the half-income method by half), their expenses and the foreign taxes
// on them, for the credit or deduction of §34c EStG.
void AuslaendischeKapitalertraege(const CaseRecord& r, CalcInput& e, int p) {
    auto d = [&](Feld x) { return r.Dbl(x); };
    const bool er = p == Er;
    const double voll = d(er ? Feld::AuslInvEr : Feld::AuslInvSie) +
                        d(er ? Feld::AuslZinsEr : Feld::AuslZinsSie) +
                        d(er ? Feld::BeteilZ2Er : Feld::BeteilZ2Sie);
    const double halb =
        d(er ? Feld::AuslDivEr : Feld::AuslDivSie) + d(er ? Feld::BeteilZ5Er : Feld::BeteilZ5Sie);
    // Dividends count by half, rounded down to whole DM, while their expenses are halved and
    // rounded up: 101 DM gives 50 DM of receipts but 51 DM of expenses.
    e.AuslEinn(p) = voll + AbrundenDM(halb * 0.5);
    e.AuslWk(p) =
        d(er ? Feld::WKZ4Er : Feld::WKZ4Sie) + AufrundenDM(d(er ? Feld::WKZ3Er : Feld::WKZ3Sie) * 0.5);
    e.AuslSteuer(p) = d(er ? Feld::WKZ5Er : Feld::WKZ5Sie);
}

// The foreign receipts, expenses and taxes per state (§34c(1) sentence 2
// EStG, §68a EStDV), counted as the capital page counts the entries of the
// foreign list and the foreign participations: the dividends by half, the
// amounts before the page's rounding. Entries without a state share a slot; a
// state beyond the last slot joins the last.
void AuslandsStaaten(const CaseRecord& r, CalcInput& e) {
    // The slot count follows the array size, so the loop and the slot lambda keep in step with
    // CalcInput.
    constexpr int Slots = static_cast<int>(sizeof e.AuslStaatNr / sizeof e.AuslStaatNr[0]);
    e.AuslStaaten = 0;
    for (int p : {Er, Sie})
        for (int k = 0; k < Slots; ++k)
            e.AuslStaatEinn(p)[k] = e.AuslStaatWk(p)[k] = e.AuslStaatSteuer(p)[k] = 0;
    // Finds the slot of a state by linear search; a new state takes the next free slot and
    // remembers the first row that named it; once all are used, every new state is added to the
    // last slot.
    auto slot = [&](int staat, int zeile) {
        for (int k = 0; k < e.AuslStaaten; ++k)
            if (e.AuslStaatNr[k] == staat) return k;
        if (e.AuslStaaten == Slots) return Slots - 1;
        e.AuslStaatNr[e.AuslStaaten] = staat;
        e.AuslStaatEintrag[e.AuslStaaten] = zeile;
        return e.AuslStaaten++;
    };
    // Receipts and expenses are halved for half-income entries; the foreign tax never is. Each
    // amount is split by the entry's person byte through KapAnteilEr or KapAnteilSie.
    auto eintrag = [&](int zeile, int staat, uint8_t person, bool halb, double betrag, double wk,
                       double steuer) {
        const int k = slot(staat, zeile);
        const double faktor = halb ? 0.5 : 1;
        for (int p : {Er, Sie}) {
            // For a single return Sie gets nothing, but the slot is still taken.
            if (p == Sie && !e.FlagZusammen) continue;
            auto anteil = [&](double x) {
                return p == Er ? KapAnteilEr(person, x) : KapAnteilSie(person, x);
            };
            e.AuslStaatEinn(p)[k] += anteil(betrag) * faktor;
            e.AuslStaatWk(p)[k] += anteil(wk) * faktor;
            e.AuslStaatSteuer(p)[k] += anteil(steuer);
        }
    };
    // Only kinds 1 to 3 of the foreign list count, kind 3 at half.
    for (int n = 1; n <= KapEintraege(KapListe::Ausland); ++n) {
        const int g = r.LeseByte(CaseRecord::Offset(Feld::A_ArtAusland, n));
        if (g < 1 || g > 3) continue;
        eintrag(n, r.LeseByte(CaseRecord::Offset(Feld::A_Staat, n)),
                r.LeseByte(CaseRecord::Offset(Feld::A_StpflCB, n)), g == 3,
                r.Dbl(Feld::A_EinBetrag, n), r.Dbl(Feld::A_EinWk, n), r.Dbl(Feld::A_EinSteuern, n));
    }
    // Rows of the participation list are numbered from 100, so they never share a row number with
    // the foreign list; only kinds 2 and 5 count, kind 5 at half.
    for (int n = 1; n <= KapEintraege(KapListe::Beteiligung); ++n) {
        const int b = r.LeseByte(CaseRecord::Offset(Feld::B_ArtBeteil, n));
        if (b != 2 && b != 5) continue;
        eintrag(100 + n, r.LeseByte(CaseRecord::Offset(Feld::B_Staat, n)),
                r.LeseByte(CaseRecord::Offset(Feld::B_StpflCB, n)), b == 5,
                r.Dbl(Feld::B_EinBetrag, n), r.Dbl(Feld::B_EinWk, n), r.Dbl(Feld::B_EinSteuern, n));
    }
}

void Kapital(CaseRecord& r, CalcInput& e) {
    auto d = [&](Feld x) { return r.Dbl(x); };
    KapitalTabelle(r, e, Er);
    if (e.FlagZusammen) KapitalTabelle(r, e, Sie);
    // The totals are read straight from the page sums, not from the tables just filled.
    e.KapInEr = d(Feld::SuEinVollEr) + d(Feld::SuEinHalbEr);
    e.WkKapInEr = d(Feld::SuWkVollEr) + d(Feld::SuWkHalbEr);
    if (e.FlagZusammen) {
        e.KapInSie = d(Feld::SuEinVollSie) + d(Feld::SuEinHalbSie);
        e.WkKapInSie = d(Feld::SuWkVollSie) + d(Feld::SuWkHalbSie);
    }
    AuslaendischeKapitalertraege(r, e, Er);
    if (e.FlagZusammen) AuslaendischeKapitalertraege(r, e, Sie);
    AuslandsStaaten(r, e);
    // Any stored choice outside 0..2 is clamped into that range.
    e.AuslSteuerWahl = std::clamp<int32_t>(r.Int(Feld::AuslStWahl), 0, 2);
    e.KapEStAnrechIn = d(Feld::SummeAnrechKapErtSt);
    e.KStAnrechIn = d(Feld::SummeAnrechKoerpSt);
    e.KStVerguetIn = d(Feld::SummeVergKoerpSt);
    e.SoliKapEStIn = d(Feld::SummeAnrechSoli);
    // The mark is also set by credits alone, with no receipts entered.
    const bool anlage =
        IstNichtNull(e.KapInEr) || IstNichtNull(e.WkKapInEr) || IstNichtNull(e.KapInSie) ||
        IstNichtNull(e.WkKapInSie) ||
        IstNichtNull(e.KapEStAnrechIn + e.KStAnrechIn + e.KStVerguetIn + e.SoliKapEStIn);
    r.SetzeBool(Feld::AnlKapFlag, anlage);
}

// Annuities and other income; true when any of their values is positive.
bool RentenUndSonstige(const CaseRecord& r, CalcInput& e, int p) {
    auto d = [&](Feld x) { return r.Dbl(x); };
    constexpr Feld stpfl[] = {Feld::StpflZahlung1, Feld::StpflZahlung2, Feld::StpflZahlung3,
                              Feld::StpflZahlung4};
    constexpr Feld nach[] = {Feld::StpflNachzahlung1, Feld::StpflNachzahlung2,
                             Feld::StpflNachzahlung3, Feld::StpflNachzahlung4};
    constexpr Feld wk[] = {Feld::WerbKoste1, Feld::WerbKoste2, Feld::WerbKoste3, Feld::WerbKoste4};
    bool positiv = false;
    double teile = 0, mehrj = 0, werbk = 0;
    // The annuity fields are laid out in pairs: Er uses entries 1 and 2, Sie entries 3 and 4.
    for (int a = 2 * p; a < 2 * p + 2; ++a) {
        teile += d(stpfl[a]);
        mehrj += d(nach[a]);
        werbk += d(wk[a]);
        positiv = positiv || IstPositiv(d(stpfl[a])) || IstPositiv(d(nach[a]));
    }
    constexpr Feld zahlung[] = {Feld::Zahlung1, Feld::Zahlung2, Feld::Zahlung3, Feld::Zahlung4};
    constexpr Feld rech[] = {Feld::ErtAnteilRech1, Feld::ErtAnteilRech2, Feld::ErtAnteilRech3,
                             Feld::ErtAnteilRech4};
    constexpr Feld bek[] = {Feld::ErtAntBek1, Feld::ErtAntBek2, Feld::ErtAntBek3,
                            Feld::ErtAntBek4};
    for (int j = 0; j < 2; ++j) {
        const int a = 2 * p + j;
        e.LeibrenteZahlung(p)[j] = d(zahlung[a]);
        // The taxable share in percent is rounded to whole numbers, halves away from zero: 27.5
        // gives 28; a sum beyond ±32767 gives 0.
        e.LeibrenteProzent(p)[j] = ZahlZuGanzzahl(d(rech[a]) + d(bek[a]));
        e.LeibrenteStpfl(p)[j] = d(stpfl[a]);
    }
    const double weitere = d(p == Er ? Feld::WeitereErtragDm2 : Feld::WeitereErtragDm4);
    e.RenteWeitere(p) = weitere;
    // Payments of earlier years count here and again apart in RenteMehrj.
    e.RenteIn(p) = weitere + teile + mehrj;
    e.RenteMehrj(p) = mehrj;
    e.WkRenteIn(p) = werbk;

    if (p == Er) {
        e.BezuegeInEr = d(Feld::WbEinAusDMStp) + d(Feld::WbUnterStp);
        e.WkBezuegeInEr = d(Feld::WbWerbkStp);
        e.LeistungenInEr = d(Feld::LeistErgEr);
        e.AbgeordnetenInEr = d(Feld::AbgEinEr);
        e.AbgeordnetenMehrjEr = d(Feld::AbgMjEr);
        e.PrivVeraeussInEr = d(Feld::SpekErgEr);
    } else {
        e.BezuegeInSie = d(Feld::WbEinAusDMEhe) + d(Feld::WbUnterEhe);
        e.WkBezuegeInSie = d(Feld::WbWerbkEhe);
        e.LeistungenInSie = d(Feld::LeistErgSie);
        e.AbgeordnetenInSie = d(Feld::AbgEinSie);
        e.AbgeordnetenMehrjSie = d(Feld::AbgMjSie);
        e.PrivVeraeussInSie = d(Feld::SpekErgSie);
    }
    const Feld teil = p == Er ? Feld::SpekTeilErgEr : Feld::SpekTeilErgSie;
    // Seven partial results of private sales; the third and sixth are the half-income kinds.
    for (int k = 0; k < 7; ++k) e.SpekTeilErg(p)[k] = r.Dbl(teil, k + 1);
    // Each half is cut to whole DM on its own: 101 and 51 give 50 + 25 = 75, where halving 152
    // together would give 76.
    e.SpekHalbAnteil(p) =
        AbrundenDM(e.SpekTeilErg(p)[2] / 2) + AbrundenDM(e.SpekTeilErg(p)[5] / 2);
    // Expenses count too: a positive expense alone makes the mark true. The values are read back
    // through the per-person accessors just filled.
    for (double x : {weitere, e.WkRenteIn(p), e.BezuegeIn(p), e.WkBezuegeIn(p), e.LeistungenIn(p),
                     e.AbgeordnetenIn(p), e.AbgeordnetenMehrj(p), e.PrivVeraeussIn(p)})
        positiv = positiv || IstPositiv(x);
    return positiv;
}

void LandUndAusland(const CaseRecord& r, CalcInput& e, int p) {
    auto d = [&](Feld x) { return r.Dbl(x); };
    if (p == Er) {
        e.LuFInEr = d(Feld::LfdGewEr) + d(Feld::Gew14Er) + d(Feld::Gew14aEr);
        e.LuFErmKappeEr = d(Feld::SteuerAbzugEr);
        e.ProgWeitereEr = d(Feld::ZeitwAuslEkEr) + d(Feld::PosSumNichtDtEkStEr);
    } else {
        e.LuFInSie = d(Feld::LfdGewSie) + d(Feld::Gew14Sie) + d(Feld::Gew14aSie);
        e.LuFErmKappeSie = d(Feld::SteuerAbzugSie);
        e.ProgWeitereSie = d(Feld::ZeitwAuslEkSie) + d(Feld::PosSumNichtDtEkStSie);
    }
}

void Sonderausgaben(const CaseRecord& r, CalcInput& e) {
    auto d = [&](Feld x) { return r.Dbl(x); };
    e.VorsorgeIn = d(Feld::VorsorgeSumme);
    e.PflegeVersEr = d(Feld::ZusPflegeStpfl);
    if (e.FlagZusammen) e.PflegeVersSie = d(Feld::ZusPflegeEheg);
    // Annuity burdens, permanent burdens and deductible support payments are entered as one sum.
    e.RentenLastenIn = d(Feld::ReErtragAnteilDM) + d(Feld::DlGezahlt) + d(Feld::UntAbziehbar);
    e.KiStGezahltIn = d(Feld::KiAlsSa);
    // Tax interest is never read in the full variant.
    e.SteuerZinsenIn = 0;
    e.HausBeschIn = d(Feld::HausSaAnsatz);
    e.SteuerberatungIn = d(Feld::StBerDmAusListe);
    e.AusbildungSaIn = d(Feld::AusAlsSa);
    e.SchulgeldIn = d(Feld::SchulgeldSumme);
    e.SpendenIn1 = d(Feld::KirchErg);
    e.SpendenIn2 = d(Feld::WissenErg);
    e.ParteiSpendenIn = d(Feld::ParteienErg);
    e.WaehlerSpendenIn = d(Feld::WaehlerErg);
    e.StiftungSpendenIn = d(Feld::StiftSpendenErg);
    e.StiftungStockIn = d(Feld::StiftStockErg);
    // The spouse's loss carry-back and same-kind losses are added only for a joint return.
    e.VerlustabzugIn = d(Feld::VerlustAbStpfl) + (e.FlagZusammen ? d(Feld::VerlustAbEheg) : 0);
    e.VerlustGleicheArtIn =
        d(Feld::VerlustGleichStpfl) + (e.FlagZusammen ? d(Feld::VerlustGleichEheg) : 0);
}

// The home's amounts as its pages compute them, after the date conditions of
// §§ 10e, 10i and 34f EStG.
void Wohneigentum(CaseRecord& r, CalcInput& e) {
    const WohneigentumBetraege w = WohneigentumWerte(r);
    e.WohnDatum1.Setzen(w.datum1);
    e.WohnDatum2.Setzen(w.datum2);
    e.WohnAbzug = w.abzug;
    e.WohnAbzug2 = w.abzug2;
    e.WohnAbzug3 = w.abzug3;
    e.WohnAbzug4 = w.abzug4;
    e.WohnVorkosten = w.vorkosten;
    e.AnzahlKinderBaukg = w.kinder;
    // The attachment mark is set when the four deductions and the pre-occupancy costs together are
    // above a millionth.
    r.SetzeBool(Feld::AnlFWFlag, IstPositiv(e.WohnAbzug + e.WohnAbzug2 + e.WohnAbzug3 +
                                            e.WohnAbzug4 + e.WohnVorkosten));
}

void Belastungen(const CaseRecord& r, CalcInput& e) {
    auto d = [&](Feld x) { return r.Dbl(x); };
    // the totals the disability and survivors' computations stored when the
    // page computations ran at the start of the fill
    e.BehindertenPauschIn = d(Feld::BehPauschInsg);
    e.HinterblPauschIn = d(Feld::HiPauschbetragInsg);
    // Household help, home and care deductions are entered as one sum.
    e.HaushaltshilfePflegeIn = d(Feld::AbMoegl) + d(Feld::HeimAb) + d(Feld::ABHPfleg_AbzugDM);
    // Training allowances count only for children with a yearly allowance above 0.001 DM, the same
    // test Kinder uses for counting them.
    for (int i = 1; i <= AnzahlKinderSeite; ++i)
        if (UeberTausendstel(r.Dbl(Feld::KindKiFbJahr, i)))
            e.AusbildungsFbIn += r.Dbl(Feld::AusbildFreibetrag, i);
    e.AgbAndereIn = d(Feld::Saldo);
    // Three rows of support payments are added.
    for (int i = 1; i <= 3; ++i) e.UnterhaltIn += r.Dbl(Feld::ErgAnsetzbar, i);
}

void SteuernGezahlt(const CaseRecord& r, CalcInput& e, int p) {
    auto d = [&](Feld x) { return r.Dbl(x); };
    const bool er = p == Er;
    e.LSt(p) = d(er ? Feld::LstEr : Feld::LstSie);
    e.KiStLohn(p) = d(er ? Feld::KistEr : Feld::KistSie);
    e.SoliLohn(p) = d(er ? Feld::SoliEr : Feld::SoliSie);
    e.EStVz(p) = d(er ? Feld::EStVzEr : Feld::EStVzSie);
    e.KiStVz(p) = d(er ? Feld::KistVzEr : Feld::KistVzSie);
    e.SoliVz(p) = d(er ? Feld::SolVzEr : Feld::SolVzSie);
}

// Tax-free 630-DM wages become taxable when the person has any other income.
void Lohn630(const CaseRecord& r, CalcInput& e, int p) {
    // The 630-DM wages entered for this person, read apart from the wage cards.
    const double besch = r.Dbl(Person(p).besch630);
    // Every other income of the person, with wages only above the employee flat rate and capital
    // only above the saver's allowance and its flat-rate expenses; all of them must already be in
    // CalcInput.
    const double andere =
        NichtNegativ(e.Lohn(p) + e.LohnMehrj(p) - param::ArbnPausch) + e.ProgLohn(p) +
        e.Abfindung(p) + e.GewIn(p) + e.GewAo(p) + e.GewVeraeuss(p) + e.SelbIn(p) + e.SelbAo(p) +
        e.SelbVeraeuss(p) + e.VuVIn(p) +
        NichtNegativ(e.KapIn(p) - param::SparerFb - param::WkKapPausch) + e.RenteIn(p) +
        e.RenteMehrj(p) + e.BezuegeIn(p) + e.PrivVeraeussIn(p) + e.LeistungenIn(p) +
        e.AbgeordnetenIn(p) + e.AbgeordnetenMehrj(p) + e.LuFIn(p) + e.ProgWeitere(p);
    // The other income must exceed 0.1 DM; then the 630-DM wages join the wage and both wage bases
    // of the Vorsorgepauschale.
    e.LohnZusatz(p) = IstPositiv(besch) && andere > 0.1 ? besch : 0;
    if (IstPositiv(e.LohnZusatz(p))) {
        e.LohnVorwegKuerz(p) += e.LohnZusatz(p);
        e.LohnVorsPausch(p) += e.LohnZusatz(p);
        e.Lohn(p) += e.LohnZusatz(p);
    }
}

// The tax-free halves under the half-income procedure, from the tables of
// CalcInput: capital receipts less expenses, business and self-employment
// profits, their sale gains (the half-income parts R2 less the halves counted
// in the two extraordinary results, so the roundings of both halves are kept),
// and the two half-income kinds of private sales (securities, shares) when the
// sales are taxed at all.
double HalbeinkuenfteFrei(const CalcInput& e, int p) {
    // Capital: half-income receipts less their expenses, entered minus taken into account.
    const double kapital = (e.SuHalb1(p) - e.SuHalb3(p)) - (e.SuHalb2(p) - e.SuHalb4(p));
    // Profit part: the raw half-income part less the half already counted in GewIn, plus the
    // half-income sale results, less the extraordinary and half-rate results counted on their own.
    const double gewerbe = e.GewEinkHalbTeil(p) - e.GewHalbAnteil(p) + e.GewVeraeussR1(p) +
                           e.GewVeraeussR2(p) - e.GewAo(p) - e.GewVeraeuss(p);
    const double selbst = e.SelbEinkHalbTeil(p) - e.SelbHalbAnteil(p) + e.SelbVeraeussR1(p) +
                          e.SelbVeraeussR2(p) - e.SelbAo(p) - e.SelbVeraeuss(p);
    double privat = 0;
    // Private sales add their halves only when a taxable sale result is there at all.
    if (IstNichtNull(e.PrivVeraeussIn(p)))
        privat = e.SpekTeilErg(p)[2] + e.SpekTeilErg(p)[5] - e.SpekHalbAnteil(p);
    return kapital + gewerbe + selbst + privat;
}

void VollFuellen(CaseRecord& r, CalcInput& e) {
    // Runs first, because several steps below read totals the page computations store in the
    // record.
    SeitenberechnungenAusfuehren(r);

    Grunddaten(r, e);
    // Every per-person loop depends on the joint flag set by Grunddaten.
    const int personen = e.FlagZusammen ? 2 : 1;
    Kinder(r, e);

    GeburtSetzen(e, Er, r.Int(Feld::StpflGebDat));
    // A single person's spouse gets no date, so GebJahr(Sie) first becomes the tax year and is
    // then set to 0 here.
    GeburtSetzen(e, Sie, e.FlagZusammen ? r.Int(Feld::EhegGebDat) : -1);
    if (!e.FlagZusammen) e.GebJahrSie = 0;

    // Read before KirchensteuerSetzen, which checks the state for the month-after-leaving rule.
    e.Bundesland = r.Int(Feld::BundeslandLb);
    KirchensteuerSetzen(r, e, Er, Feld::StpflReligionLB, Feld::StpflReligionVon,
                        Feld::StpflReligionBis, Feld::KiStMonateEr);
    if (e.FlagZusammen)
        KirchensteuerSetzen(r, e, Sie, Feld::EhegReligionLB, Feld::EhegReligionVon,
                            Feld::EhegReligionBis, Feld::KiStMonateSie);
    else
        r.SetzeInt(Feld::KiStMonateSie, 0);

    // Cleared first so a single return never keeps an old mark; Lohn sets it again for Sie on a
    // joint return.
    r.SetzeBool(Feld::AnlNFlagSie, false);
    bool gewinne = false, sonstige = false;
    for (int p = 0; p < personen; ++p) {
        Lohn(r, e, p);
        VorsorgeLohn(r, e, p);
        Werbungskosten(r, e, p);
        // The call stands before ||, so it runs for every person even once the mark is true.
        gewinne = Gewinne(r, e, p) || gewinne;
    }
    r.SetzeBool(Feld::AnlGSEFlag, gewinne);
    Vermietung(r, e);
    Kapital(r, e);
    for (int p = 0; p < personen; ++p) {
        // As with profits, the call comes first so the fields are filled for both persons.
        sonstige = RentenUndSonstige(r, e, p) || sonstige;
        LandUndAusland(r, e, p);
        SteuernGezahlt(r, e, p);
    }
    r.SetzeBool(Feld::AnlSOFlag, sonstige);
    // Agriculture counts only when the two incomes together are not zero.
    r.SetzeBool(Feld::AnlLuFFlag, IstNichtNull(e.LuFInEr + e.LuFInSie));

    Sonderausgaben(r, e);
    Wohneigentum(r, e);
    Belastungen(r, e);

    // Last, because the 630-DM check needs every income and HalbeinkuenfteFrei needs the filled
    // tables; the halves are added up over the persons.
    for (int p = 0; p < personen; ++p) {
        Lohn630(r, e, p);
        e.HalbeinkFrei += HalbeinkuenfteFrei(e, p);
    }
}

// --- quick variant ------------------------------------------------------------------------

struct KurzPerson {
    // Field ids of one person on the quick form; KurzEr and KurzSie hold the two sets in the same
    // order.
    Feld geburt, monate, reVerPfl, brutto, versBez, verLeist, anSoVer, loErsatz, bruttoWk, loSt,
        loSoli, loKist, kapEink, kapWk, renten, rentenProz, rentenNach, rentenWk, wiederBez,
        wiederBezWk, gewGew, gewStMessb, selbTaet, vermiet, luf, ausl, vorESt, vorSoli, vorKiSt;
};
constexpr KurzPerson KurzEr{
    Feld::GebDatStpfl,  Feld::MonateRelEr,     Feld::ReVerPflEr,  Feld::BruttoEr,
    Feld::VersBezEr,    Feld::VerLeistEr,      Feld::ANSoVerEr,   Feld::LoErsatzEr,
    Feld::BruttoWkEr,   Feld::LoStEr,          Feld::LoSoliEr,    Feld::LoKistEr,
    Feld::KapEinkEr,    Feld::KapWkEr,         Feld::RentenEr,    Feld::RentenProzEr,
    Feld::RentenNachEr, Feld::RentenWkEr,      Feld::WiederBezEr, Feld::WiederBezWkEr,
    Feld::GewGewEr,     Feld::GewGewStMessbEr, Feld::SelbTaetEr,  Feld::VermietEr,
    Feld::LufEr,        Feld::AuslEr,          Feld::VorEkStEr,   Feld::VorSoliEr,
    Feld::VorKiStEr};
constexpr KurzPerson KurzSie{
    Feld::GebDatEheg,    Feld::MonateRelSie,     Feld::ReVerPflSie,  Feld::BruttoSie,
    Feld::VersBezSie,    Feld::VerLeistSie,      Feld::ANSoVerSie,   Feld::LoErsatzSie,
    Feld::BruttoWkSie,   Feld::LoStSie,          Feld::LoSoliSie,    Feld::LoKistSie,
    Feld::KapEinkSie,    Feld::KapWkSie,         Feld::RentenSie,    Feld::RentenProzSie,
    Feld::RentenNachSie, Feld::RentenWkSie,      Feld::WiederBezSie, Feld::WiederBezWkSie,
    Feld::GewGewSie,     Feld::GewGewStMessbSie, Feld::SelbTaetSie,  Feld::VermietSie,
    Feld::LufSie,        Feld::AuslSie,          Feld::VorEkStSie,   Feld::VorSoliSie,
    Feld::VorKiStSie};

void KurzPersonFuellen(const CaseRecord& r, CalcInput& e, int p) {
    const KurzPerson& f = p == Er ? KurzEr : KurzSie;
    auto d = [&](Feld x) { return r.Dbl(x); };
    GeburtSetzen(e, p, r.Int(f.geburt));
    e.KiStMonate(p) = r.Int(f.monate);
    e.KiStAustritt(p) = 0;
    // Church membership is known only through the months: none gives code 9, any month gives code
    // 7. Leaving is never marked here.
    e.Konf(p) = e.KiStMonate(p) <= 0 ? 9 : 7;

    e.Lohn(p) = d(f.brutto);
    e.VersBezIn(p) = d(f.versBez);
    e.ProgEink(p) = d(f.loErsatz);
    e.WerbKost(p) = d(f.bruttoWk);
    // Capital-forming payments are capped at 936 DM and all counted as building savings.
    e.VlBausparen(p) = MinWert(936, d(f.verLeist));
    e.GewIn(p) = d(f.gewGew);
    e.GewStMess(p) = d(f.gewStMessb);
    e.SelbIn(p) = d(f.selbTaet);
    e.VuVIn(p) = d(f.vermiet);
    e.KapIn(p) = d(f.kapEink);
    e.WkKapIn(p) = d(f.kapWk);
    // The taxable share is the entered percent of the payment: 27 percent of 10000 DM gives 2700
    // DM.
    const double stpflTeil = r.Int(f.rentenProz) / 100.0 * d(f.renten);
    e.LeibrenteProzent(p)[0] = r.Int(f.rentenProz);
    e.LeibrenteZahlung(p)[0] = d(f.renten);
    e.LeibrenteStpfl(p)[0] = stpflTeil;
    e.RenteMehrj(p) = d(f.rentenNach);
    e.RenteIn(p) = stpflTeil + d(f.rentenNach);
    e.WkRenteIn(p) = d(f.rentenWk);
    e.BezuegeIn(p) = d(f.wiederBez);
    e.WkBezuegeIn(p) = d(f.wiederBezWk);
    e.LuFIn(p) = d(f.luf);
    e.ProgWeitere(p) = d(f.ausl);

    const double brutto = d(f.brutto), vers = d(f.versBez);
    // A stored 0 in the pension-insurance field means an unshortened flat rate.
    e.Ungekuerzt(p) = r.Int(f.reVerPfl) == 0 ? 1 : 0;
    // The bases come from two fields only: gross wage less pensions, never below zero; the
    // 40-percent reliefs are then worked as in VorsorgeLohn.
    e.LohnVorwegKuerz(p) = NichtNegativ(brutto - vers);
    const double versFb = MinWert(param::VersFbMax, 0.4 * vers);
    double altEntl = 0;
    if (e.GebJahr(p) < param::Stichjahr)
        altEntl = MinWert(param::AltEntlMax, 0.4 * NichtNegativ(brutto - vers));
    e.LohnVorsPausch(p) = NichtNegativ(brutto - versFb - altEntl);

    e.LSt(p) = d(f.loSt);
    e.KiStLohn(p) = d(f.loKist);
    e.SoliLohn(p) = d(f.loSoli);
    e.EStVz(p) = d(f.vorESt);
    e.KiStVz(p) = d(f.vorKiSt);
    e.SoliVz(p) = d(f.vorSoli);
}

void KurzFuellen(const CaseRecord& r, CalcInput& e) {
    auto d = [&](Feld x) { return r.Dbl(x); };
    const int32_t stand = r.Int(Feld::Kurz_FamilienstandLB);
    // State 1 is joint assessment, state 2 widow's splitting with the single-person flag still
    // set.
    e.FlagZusammen = stand == 1;
    e.FlagEinzel = !e.FlagZusammen;
    e.FlagWitwenSplitting = stand == 2;
    e.Bundesland = r.Int(Feld::BundeslandLB);
    // Set before the persons are filled; on a joint return KurzPersonFuellen overwrites it.
    e.GebJahrSie = 0;

    constexpr Feld kiFb[] = {Feld::KiFb1, Feld::KiFb2, Feld::KiFb3,
                             Feld::KiFb4, Feld::KiFb5, Feld::KiFb6};
    constexpr Feld moKiFb[] = {Feld::MoKiFb1, Feld::MoKiFb2, Feld::MoKiFb3,
                               Feld::MoKiFb4, Feld::MoKiFb5, Feld::MoKiFb6};
    constexpr Feld moBetrFb[] = {Feld::MoBetrFb1, Feld::MoBetrFb2, Feld::MoBetrFb3,
                                 Feld::MoBetrFb4, Feld::MoBetrFb5, Feld::MoBetrFb6};
    constexpr Feld kiGeld[] = {Feld::KiGeld1, Feld::KiGeld2, Feld::KiGeld3,
                               Feld::KiGeld4, Feld::KiGeld5, Feld::KiGeld6};
    constexpr Feld kiImHH[] = {Feld::KiImHH1, Feld::KiImHH2, Feld::KiImHH3,
                               Feld::KiImHH4, Feld::KiImHH5, Feld::KiImHH6};
    for (int i = 0; i < AnzahlKinderSeite; ++i) {
        KindSatz& k = e.KindSaetze[i];
        k.Element = static_cast<uint8_t>(i + 1);
        const double geld = d(kiGeld[i]);
        e.KindergeldSumme += geld;
        k.Kindergeld = geld;
        // choice 1 = "0,5", 2 = "1,0" (halves of the allowance); months 0..12
        const int32_t fb = std::clamp<int32_t>(r.Int(kiFb[i]), 0, 2);
        if (fb <= 0) continue;
        ++e.AnzahlKinder;
        if (r.Bool(kiImHH[i])) ++e.AnzahlKinderHhFb;
        const int32_t moBetr = std::clamp<int32_t>(r.Int(moBetrFb[i]), 0, 12);
        const int32_t moKi = std::clamp<int32_t>(r.Int(moKiFb[i]), 0, 12);
        // Synthetic birth dates of 1 January 1991, 1992 and so on, so that sorting keeps the page
        // order.
        k.Schluessel = TagesNummer(1990 + i + 1, 1, 1);
        // Halves times months: a choice of 2 with 12 months gives 24 monthly halves; a choice of 1
        // with 6 months gives 6.
        k.KinderFb = fb * moKi * param::KinderFbMonatHalb;
        k.KinderFbJahr = fb * 12 * param::KinderFbMonatHalb;
        k.BetreuungsFb = fb * moBetr * param::BetreuungsFbMonatHalb;
        // The yearly care allowance is kept only when at least one month was entered.
        k.BetreuungsFbJahr = moBetr < 1 ? 0 : fb * 12 * param::BetreuungsFbMonatHalb;
    }
    // Every child with a household allowance also counts for the building child benefit.
    e.AnzahlKinderBaukg = e.AnzahlKinderHhFb;
    KindSaetzeOrdnen(e);

    KurzPersonFuellen(r, e, Er);
    if (e.FlagZusammen) KurzPersonFuellen(r, e, Sie);
    e.KapEStAnrechIn = d(Feld::KapAnzuKapErtrag);
    e.KStAnrechIn = d(Feld::KapAnzuKoest);
    e.KStVerguetIn = d(Feld::VergKoest);
    e.SoliKapEStIn = d(Feld::KapAnzuSolidar);

    // The spouse's social-insurance share counts only for a joint return.
    e.VorsorgeIn =
        d(Feld::ANSoVerEr) + d(Feld::SaKLUV) + (e.FlagZusammen ? d(Feld::ANSoVerSie) : 0);
    e.RentenLastenIn = d(Feld::SaLeib) + d(Feld::SaULeist);
    e.KiStGezahltIn = d(Feld::SaKist);
    // Household employment is capped at HausBeschHoechst.
    e.HausBeschIn = MinWert(param::HausBeschHoechst, d(Feld::SaHauswBesch));
    e.SteuerberatungIn = d(Feld::SaSteuerberat);
    e.AusbildungSaIn = d(Feld::SaAusbild);
    e.SpendenIn1 = d(Feld::SaSpGemein);
    e.SpendenIn2 = d(Feld::SaSpWissKult);
    e.ParteiSpendenIn = d(Feld::SaSpPol);
    e.WaehlerSpendenIn = d(Feld::SaSpUnabh);
    e.StiftungSpendenIn = d(Feld::SaSpStift);
    e.StiftungStockIn = d(Feld::SaSpStiftStock);
    const int32_t datum = r.Int(Feld::Sa10eDat);
    // One date serves both home dates; without a date both stay empty.
    if (datum > -1) {
        e.WohnDatum1.Setzen(DatumText(datum));
        e.WohnDatum2.Setzen(DatumText(datum));
    }
    e.WohnAbzug4 = d(Feld::Sa10e);
    // A tiny first deduction marks that a deduction was entered, while the amount itself sits in
    // WohnAbzug4.
    if (e.WohnAbzug4 > 0.01) e.WohnAbzug = 0.001;  // marks that a deduction was entered
    e.BehindertenPauschIn = d(Feld::AbBehinderte);
    e.HinterblPauschIn = d(Feld::AbHinterbl);
    e.HaushaltshilfePflegeIn = d(Feld::AbHaushilfe);
    e.AusbildungsFbIn = d(Feld::AbAusBildFb);
    e.AgbAndereIn = d(Feld::AbSonstige) + d(Feld::AbKrank);
    e.UnterhaltIn = d(Feld::AbBedPers);
}

}  // namespace

void DeklarationFuellen(CaseRecord& r, CalcInput& e, bool kurz) {
    // The reset is needed: many steps add with += (child benefit, child counts, rents, allowances,
    // the half-income total) and must start from a fresh CalcInput.
    e = CalcInput{};
    if (kurz)
        KurzFuellen(r, e);
    else
        VollFuellen(r, e);
}

void DeklarationFuellen(CaseRecord& r, CalcInput& e, CalcResult& res, bool kurz) {
    DeklarationFuellen(r, e, kurz);
    // The parameters are set only after the input is complete; every what-if delta then starts at
    // 0.
    ParameterSetzen(e, res);
    for (double& d : res.WhatIfDelta) d = 0;
}

// Gives one person's tax-free half-income share from an already filled CalcInput, the same value
// VollFuellen adds to HalbeinkFrei.
double HalbeinkuenfteFreiPerson(const CalcInput& e, int person) {
    return HalbeinkuenfteFrei(e, person);
}

}  // namespace quarnel
