// The savings finder: the rules of the catalogue each look at the case as
// filled (a private copy), and propose the fields they would set; every
// proposal is then computed in full, the changed copy against the case, in
// the assessment the case has chosen.
#include "results/sparhinweise.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "calc/betrag.h"
#include "calc/calcdaten.h"
#include "calc/deklaration.h"
#include "calc/parameter.h"
#include "case/falldatei.h"
#include "case/vorjahr.h"
#include "case/zeichensatz.h"
#include "results/veranlagung.h"
#include "shell/anzeige.h"

namespace quarnel {
namespace {

// --- fields of any type as numbers ---------------------------------------------------------

double Wert(const CaseRecord& r, Feld f, int element) {
    // Reads any field as a number, so that Aendern can record an old value of any type. A flag
    // reads as 1 or 0, a byte is read at its offset, and any other non-double type goes through
    // the integer reader.
    switch (Def(f).typ) {
        case FeldTyp::Double: return r.Dbl(f, element);
        case FeldTyp::Boolesch: return r.Bool(f, element) ? 1 : 0;
        case FeldTyp::Byte: return r.LeseByte(CaseRecord::Offset(f, element));
        default: return r.Int(f, element);
    }
}

// Writes a number back in the field's own type, the inverse of Wert. A flag is set only above 0.5.
// A byte is rounded and held to 0 to 255, so 300.4 gives 255 and -3 gives 0. Any other non-double
// type is rounded to the nearest integer, with halves away from zero, so 1.5 gives 2.
void Setzen(CaseRecord& r, Feld f, int element, double wert) {
    switch (Def(f).typ) {
        case FeldTyp::Double: r.SetzeDbl(f, wert, element); break;
        case FeldTyp::Boolesch: r.SetzeBool(f, wert > 0.5, element); break;
        case FeldTyp::Byte:
            r.SchreibeByte(CaseRecord::Offset(f, element),
                           static_cast<uint8_t>(std::clamp(std::lround(wert), 0L, 255L)));
            break;
        default: r.SetzeInt(f, static_cast<int32_t>(std::lround(wert)), element); break;
    }
}

// The catalogue place of a field for the page jump: "Kosten4[2]".
std::string Stelle(Feld f, int element) {
    std::string s = Def(f).id;
    // The index is added only for a field with more than one element, so a single field appears as
    // its id alone.
    if (Def(f).anzahl > 1) s += "[" + std::to_string(element) + "]";
    return s;
}

// --- the case as filled -----------------------------------------------------------------------

struct Lage {
    // fall is a reference, so the record passed to SparhinweiseFinden must outlive the rules. The
    // rules read the user's own entries from it, and take amounts only the fill computes from
    // gefuellt and e.
    const CaseRecord& fall;   // as the user left it
    CaseRecord gefuellt;      // after the page computations and the fill
    CalcInput e;
    // kurz makes the rules use the short form's fields or stay silent. zusammen is set only after
    // the fill, and is true only when the filled input has FlagZusammen equal to 1.
    bool kurz = false;
    bool zusammen = false;
};

// These are the rules' person indices. The record's person elements are one higher, so Er is
// element 1 and Sie element 2.
constexpr int Er = 0, Sie = 1;

// "Steuerpflichtiger" / "Ehegatte" (a couple), "" for one person.
std::string PersonZusatz(const Lage& l, int p) {
    if (!l.zusammen) return "";
    return p == Er ? " (Steuerpflichtiger)" : " (Ehegatte)";
}

std::string KindName(const Lage& l, int kind) {
    // The first name is read from the case in Windows-1252, converted and trimmed of leading and
    // trailing spaces. An all-blank name gives just "3. Kind", otherwise the trimmed name follows
    // in brackets.
    std::string name = Cp1252ZuUtf8(l.fall.Text(Feld::Vorname, kind));
    const auto a = name.find_first_not_of(' ');
    name = a == std::string::npos ? "" : name.substr(a, name.find_last_not_of(' ') - a + 1);
    std::string s = std::to_string(kind) + ". Kind";
    return name.empty() ? s : s + " (" + name + ")";
}

// A date counts as given only above KeinDatum; any value at or below it reads as unknown.
bool Gegeben(int32_t datum) { return datum > KeinDatum; }

// Born in or before `jahr`: an unknown birth date never is.
bool GeborenBis(int32_t geburt, int jahr) { return Gegeben(geburt) && JahrVon(geburt) <= jahr; }

int32_t GeburtPerson(const Lage& l, int p) {
    // The birth date is taken from the case as the user left it, not from the filled copy.
    return l.fall.Int(p == Er ? Feld::StpflGebDat : Feld::EhegGebDat);
}

// --- the rules -------------------------------------------------------------------------------

class Katalog {
public:
    // Collects the hints of all rules in the order the rules add them. That order survives among
    // hints of equal saving after the final stable sort.
    explicit Katalog(const Lage& l) : l_(l) {}

    // Appends a new hint and returns it for the rule to complete. The reference points into the
    // vector and stays valid only until the next Neu, so a rule must finish one hint's changes
    // before creating another.
    Sparhinweis& Neu(std::string kennung, HinweisFamilie familie, std::string titel,
                     std::string paragraph) {
        Sparhinweis h;
        h.kennung = std::move(kennung);
        h.familie = familie;
        h.titel = std::move(titel);
        h.paragraph = std::move(paragraph);
        liste_.push_back(std::move(h));
        return liste_.back();
    }
    // A field of the hint's change; the first one is the field the user is led to.
    void Aendern(Sparhinweis& h, Feld f, int element, double neu) {
        // The old value is read from the user's case, not the filled copy, so taking a hint back
        // restores exactly what the user left.
        h.aenderungen.push_back({f, element, Wert(l_.fall, f, element), neu});
        if (h.feld.empty()) h.feld = Stelle(f, element);
    }
    std::vector<Sparhinweis>& Liste() { return liste_; }

private:
    const Lage& l_;
    std::vector<Sparhinweis> liste_;
};

// §§ 26 to 26c EStG: every other assessment the couple may choose; the
// computation later keeps the cheapest of them.
void Veranlagungsarten(const Lage& l, Katalog& k) {
    // Nothing is proposed when the case offers no choice of assessment.
    if (!VeranlagungWaehlbar(l.fall)) return;
    const Veranlagungsart jetzt = GespeicherteVeranlagungsart(l.fall);
    for (Veranlagungsart a :
         {Veranlagungsart::Zusammen, Veranlagungsart::Getrennt, Veranlagungsart::Besondere}) {
        // The stored assessment and any the case does not allow are skipped, so at most two of the
        // three become hints.
        if (a == jetzt || !VeranlagungsartZulaessig(l.fall, a)) continue;
        Sparhinweis& h = k.Neu(std::string("veranlagung.") + VeranlagungsartSchluessel(a),
                               HinweisFamilie::Wahlrecht,
                               std::string("Veranlagungsart: ") + VeranlagungsartText(a) +
                                   " statt " + VeranlagungsartText(jetzt),
                               VeranlagungsartParagraph(a));
        h.eingabe = std::string("Persönliche Angaben, Veranlagungsart: „") +
                    VeranlagungsartText(a) + "“ wählen.";
        switch (a) {
            case Veranlagungsart::Getrennt:
                h.nachweis = "Der Antrag eines Ehegatten genügt (§ 26 Abs. 2 EStG); jeder "
                             "Ehegatte erhält einen eigenen Bescheid, die außergewöhnlichen "
                             "Belastungen werden hälftig verteilt.";
                break;
            case Veranlagungsart::Besondere:
                h.nachweis = "Nur im Jahr der Eheschließung und nur, wenn beide Ehegatten sie "
                             "wählen (§ 26 Abs. 2 Satz 2 EStG).";
                break;
            case Veranlagungsart::Zusammen:
                h.nachweis = "Beide Ehegatten müssen die Zusammenveranlagung wählen und die "
                             "gemeinsame Erklärung unterschreiben.";
                break;
        }
        // The enum value itself is stored in element 1 of the assessment field.
        k.Aendern(h, Feld::Veranlagungsart, 1, static_cast<int>(a));
    }
}

// § 26a(2) EStG: under separate assessment the außergewöhnliche Belastungen
// go half to each spouse unless both apply for another share: all of them
// to the taxpayer (a share of nothing cannot be stored, so the other way
// round is not offered).
void BelastungenGetrennt(const Lage& l, Katalog& k) {
    // Applies only to a couple currently assessed separately, and only where that assessment is
    // allowed.
    if (!l.zusammen || GespeicherteVeranlagungsart(l.fall) != Veranlagungsart::Getrennt ||
        !VeranlagungsartZulaessig(l.fall, Veranlagungsart::Getrennt))
        return;
    // A share already at 100 % (within 0.005) has nothing left to gain.
    if (l.fall.Dbl(Feld::GetVerAnteilAuGeBel) > 99.995) return;
    Sparhinweis& h = k.Neu("getrennt.belastungen", HinweisFamilie::Wahlrecht,
                           "Außergewöhnliche Belastungen bei getrennter Veranlagung ganz beim "
                           "Steuerpflichtigen",
                           "§ 26a Abs. 2 Satz 1 EStG");
    h.eingabe = "Persönliche Angaben, Sonstiges: den Anteil bei außergewöhnlichen Belastungen "
                "auf 100 % setzen.";
    h.nachweis = "Gemeinsamer Antrag beider Ehegatten auf eine andere Aufteilung als je zur "
                 "Hälfte.";
    k.Aendern(h, Feld::GetVerAnteilAuGeBel, 1, 100);
}

// § 34c EStG: the foreign tax credited (Abs. 1) or deducted (Abs. 2), where
// the case holds one of them fixed.
void AuslaendischeSteuer(const Lage& l, Katalog& k) {
    // The foreign tax is taken from the filled input, and the spouse's part only for a couple. The
    // short form, no positive tax, or a stored choice other than 1 or 2 gives no hint.
    const double steuer = l.e.AuslSteuerEr + (l.zusammen ? l.e.AuslSteuerSie : 0);
    const int32_t wahl = l.fall.Int(Feld::AuslStWahl);
    if (l.kurz || !IstPositiv(steuer) || (wahl != 1 && wahl != 2)) return;
    // The hint always flips the stored choice: 1 becomes 2 and 2 becomes 1.
    const bool zumAbzug = wahl == 1;
    Sparhinweis& h = k.Neu(zumAbzug ? "auslaendische_steuer.abzug" : "auslaendische_steuer.anrechnung",
                           HinweisFamilie::Wahlrecht,
                           zumAbzug ? "Ausländische Steuern abziehen statt anrechnen"
                                    : "Ausländische Steuern anrechnen statt abziehen",
                           zumAbzug ? "§ 34c Abs. 2 EStG" : "§ 34c Abs. 1 EStG");
    h.eingabe = std::string("Kapitalerträge, Werbungskosten: „Ausl. Steuern (§ 34c EStG)“ auf „") +
                (zumAbzug ? "Abzug" : "Anrechnung") + "“ stellen.";
    h.nachweis = "Die Wahl gilt für alle Einkünfte aus einem Staat; Belege über die gezahlte "
                 "ausländische Steuer.";
    k.Aendern(h, Feld::AuslStWahl, 1, zumAbzug ? 2 : 1);
}

// § 34 EStG: a sale gain of the business or self-employment pages taxed by
// the Fünftelregelung (Abs. 1) although the half average rate (Abs. 3) is
// open to a person of 55, or the half rate spent on a gain where the
// Fünftelregelung costs less.
struct VeraeusserungsFelder {
    const char* seite;
    Feld abs1[4];  // full and half-income part, with and without the allowance
    Feld abs3[4];
};
// Indexed [page][person]: page 0 is business and page 1 self-employment, with person Er first,
// then Sie. Both persons' rows name the same page, and PersonZusatz tells them apart.
constexpr VeraeusserungsFelder Veraeusserungen[2][2] = {
    {{"Gewerbebetrieb",
      {Feld::GSE1_VG55LjEr, Feld::VG55LjHKEr, Feld::GSE1_VGoFbEr, Feld::GSE1_VGoFbHKEr},
      {Feld::GSE1_VG55LjErmEr, Feld::GSE1_VG55LjErmHKEr, Feld::GSE1_VGoFbErmEr,
       Feld::GSE1_VGoFbErmHKEr}},
     {"Gewerbebetrieb",
      {Feld::GSE1_VG55LjSie, Feld::VG55LjHKSie, Feld::GSE1_VGoFbSie, Feld::GSE1_VGoFbHKSie},
      {Feld::GSE1_VG55LjErmSie, Feld::GSE1_VG55LjErmHKSie, Feld::GSE1_VGoFbErmSie,
       Feld::GSE1_VGoFbErmHKSie}}},
    {{"selbständige Arbeit",
      {Feld::GSE2_VG55LjEr, Feld::VG55LjHkEr, Feld::GSE2_VGoFbEr, Feld::GSE2_VGoFbHKEr},
      {Feld::GSE2_VG55LjErmEr, Feld::GSE2_VG55LjErmHKEr, Feld::GSE2_VGoFbErmEr,
       Feld::GSE2_VGoFbErmHKEr}},
     {"selbständige Arbeit",
      {Feld::GSE2_VG55LjSie, Feld::VG55LjHkSie, Feld::GSE2_VGoFbSie, Feld::GSE2_VGoFbHKSie},
      {Feld::GSE2_VG55LjErmSie, Feld::GSE2_VG55LjErmHKSie, Feld::GSE2_VGoFbErmSie,
       Feld::GSE2_VGoFbErmHKSie}}},
};

void HalberSteuersatz(const Lage& l, Katalog& k) {
    if (l.kurz) return;
    // The spouse's row is read only for a couple.
    for (int seite = 0; seite < 2; ++seite)
        for (int p = 0; p < (l.zusammen ? 2 : 1); ++p) {
            const VeraeusserungsFelder& v = Veraeusserungen[seite][p];
            double abs1 = 0, abs3 = 0;
            for (int i = 0; i < 4; ++i) {
                abs1 += l.fall.Dbl(v.abs1[i]);
                abs3 += l.fall.Dbl(v.abs3[i]);
            }
            const std::string wo = std::string(v.seite) + PersonZusatz(l, p);
            // The person must be born in or before Steuerjahr - 55, so anyone turning 55 at any
            // point of the tax year qualifies. An unknown birth date never does.
            if (IstPositiv(abs1) && GeborenBis(GeburtPerson(l, p), Steuerjahr - 55)) {
                Sparhinweis& h = k.Neu("halber_steuersatz." + std::to_string(seite + 1) + "." +
                                           std::to_string(p + 1),
                                       HinweisFamilie::Wahlrecht,
                                       "Veräußerungsgewinn " + wo +
                                           ": halber Steuersatz statt Fünftelregelung",
                                       "§ 34 Abs. 3 EStG");
                h.eingabe = "Veräußerung: den Gewinn unter „Besteuerung §34, 3“ statt "
                            "„Besteuerung §34, 1“ eintragen.";
                h.nachweis = "Vollendung des 55. Lebensjahres bei der Veräußerung oder dauernde "
                             "Berufsunfähigkeit; der halbe Steuersatz wird nur einmal im Leben "
                             "gewährt.";
                // Each part's § 34(1) amount is added to its § 34(3) field, and the § 34(1) field
                // is set to 0. For example, abs1 10,000 with abs3 0 becomes abs3 10,000 with abs1
                // 0. The first change is abs3[0], so the page jump leads there.
                for (int i = 0; i < 4; ++i) {
                    k.Aendern(h, v.abs3[i], 1, l.fall.Dbl(v.abs3[i]) + l.fall.Dbl(v.abs1[i]));
                    k.Aendern(h, v.abs1[i], 1, 0);
                }
            }
            // This test is independent of the one above. With amounts under both paragraphs both
            // hints arise, each moving everything to one side.
            if (IstPositiv(abs3)) {
                Sparhinweis& h = k.Neu("fuenftelregelung." + std::to_string(seite + 1) + "." +
                                           std::to_string(p + 1),
                                       HinweisFamilie::Wahlrecht,
                                       "Veräußerungsgewinn " + wo +
                                           ": Fünftelregelung statt halber Steuersatz",
                                       "§ 34 Abs. 1 EStG");
                h.eingabe = "Veräußerung: den Gewinn unter „Besteuerung §34, 1“ statt "
                            "„Besteuerung §34, 3“ eintragen.";
                h.nachweis = "Der halbe Steuersatz bleibt dann für eine spätere Veräußerung "
                             "offen (er wird nur einmal im Leben gewährt).";
                for (int i = 0; i < 4; ++i) {
                    k.Aendern(h, v.abs1[i], 1, l.fall.Dbl(v.abs1[i]) + l.fall.Dbl(v.abs3[i]));
                    k.Aendern(h, v.abs3[i], 1, 0);
                }
            }
        }
}

// § 32(6) sentence 6 EStG: the other parent's half of the Kinderfreibetrag,
// for a child of whom the parent holds half and has not applied for it.
void Kinderfreibetraege(const Lage& l, Katalog& k) {
    // Skipped in the short form and whenever the case's Splitting flag is set.
    if (l.kurz || l.fall.Bool(Feld::Splitting)) return;
    for (int kind = 1; kind <= 6; ++kind) {
        const double fb = l.gefuellt.Dbl(Feld::KindKiFbJahr, kind);
        const double max = l.gefuellt.Dbl(Feld::KindKiFbMax, kind);
        // Each of children 1 to 6 needs a granted allowance and no application yet under the 75 %
        // rule. Its maximum must also stay at least 0.5 below a whole year of both halves (24
        // times the monthly half), so that the parent holds only a share.
        if (!(fb > 0.001) || l.fall.Bool(Feld::BeantrageKiFbWg75CB, kind) ||
            !(max < 2 * param::KinderFbMonatHalb * 12 - 0.5))
            continue;
        Sparhinweis& h = k.Neu("kinderfreibetrag.uebertragung." + std::to_string(kind),
                               HinweisFamilie::Wahlrecht,
                               "Kinderfreibetrag des anderen Elternteils übertragen, " +
                                   KindName(l, kind),
                               "§ 32 Abs. 6 Satz 6 EStG");
        h.eingabe = "Kinder, Kindschaft: ankreuzen, dass der andere Elternteil seine "
                    "Unterhaltsverpflichtung nicht zu mindestens 75 % erfüllt hat.";
        h.nachweis = "Nur zulässig, wenn der andere Elternteil seiner Unterhaltspflicht für "
                     "2001 nicht im Wesentlichen (zu mindestens 75 %) nachkommt; Nachweis über "
                     "die eigenen und ausgebliebenen Unterhaltsleistungen.";
        k.Aendern(h, Feld::BeantrageKiFbWg75CB, kind, 1);
    }
}

// § 33a(2) EStG: the parents may share the Ausbildungsfreibetrag otherwise
// than half each, on a joint application: all of it to this parent.
void AusbildungsfreibetragAnteil(const Lage& l, Katalog& k) {
    if (l.kurz) return;
    for (int kind = 1; kind <= 6; ++kind) {
        const double proz = l.gefuellt.Dbl(Feld::Ausbild_AufteilungProz, kind);
        // Each child needs a positive training allowance, a share below 100 % (0.005 tolerance)
        // and a positive Kinderfreibetrag.
        if (!IstPositiv(l.gefuellt.Dbl(Feld::AusbildFreibetrag, kind)) || !(proz < 99.995) ||
            !IstPositiv(l.gefuellt.Dbl(Feld::KindKiFbJahr, kind)))
            continue;
        Sparhinweis& h = k.Neu("ausbildungsfreibetrag.anteil." + std::to_string(kind),
                               HinweisFamilie::Wahlrecht,
                               "Ausbildungsfreibetrag ganz übertragen, " + KindName(l, kind),
                               "§ 33a Abs. 2 EStG");
        h.eingabe = "Ausbildung: „Ausbild.-freibeträge sind anders als 50:50 aufzuteilen“ "
                    "ankreuzen und die Inanspruchnahme auf 100 % setzen.";
        h.nachweis = "Gemeinsamer Antrag beider Eltern (Anlage Kinder); der andere Elternteil "
                     "verliert seinen Anteil.";
        k.Aendern(h, Feld::Ausbild_AufteilungProz, kind, 100);
        // Both the percentage and the non-50:50 tick change, so taking the hint back resets both.
        k.Aendern(h, Feld::AufteilungNicht5050, kind, 1);
    }
}

// § 33b(5) EStG: a child's Behinderten-Pauschbetrag is shared by the parents
// half each unless they apply for another split: all of it to this parent.
void BehindertenPauschbetragKind(const Lage& l, Katalog& k) {
    if (l.kurz) return;
    for (int kind = 1; kind <= 6; ++kind) {
        // Person elements 1 and 2 are the taxpayer and the spouse, so child 1 is element 3 and
        // child 6 is element 8.
        const int person = kind + 2;
        const double proz = l.gefuellt.Dbl(Feld::BehindN_AufteilungProz, person);
        if (!IstPositiv(l.gefuellt.Dbl(Feld::BehPauschBetrag, person)) || !(proz < 99.995))
            continue;
        Sparhinweis& h = k.Neu("behinderung.kind.anteil." + std::to_string(kind),
                               HinweisFamilie::Wahlrecht,
                               "Behinderten-Pauschbetrag des Kindes ganz übertragen, " +
                                   KindName(l, kind),
                               "§ 33b Abs. 5 EStG");
        h.eingabe = "Behinderung des Kindes: die Inanspruchnahme auf 100 % setzen.";
        h.nachweis = "Gemeinsamer Antrag beider Eltern auf eine andere Aufteilung; Ausweis "
                     "oder Bescheid über den Grad der Behinderung.";
        k.Aendern(h, Feld::BehindN_AufteilungProz, person, 100);
        k.Aendern(h, Feld::BehindN_AufteilungEingegeben, person, 1);
    }
}

// § 9a Satz 1 Nr. 1 EStG: Werbungskosten at or just below the
// Arbeitnehmer-Pauschbetrag; what one more receipt of 100 DM would save.
void WerbungskostenAmPauschbetrag(const Lage& l, Katalog& k) {
    constexpr double beleg = 100;
    for (int p = 0; p < (l.zusammen ? 2 : 1); ++p) {
        if (!IstPositiv(l.e.Lohn(p))) continue;
        // The Werbungskosten and the additional ones, both from the filled input.
        const double wk = l.e.WerbKost(p) + l.e.WerbKostZus(p);
        // The hint applies only when wk lies above the allowance less 100 and at most at the
        // allowance. With the 2,000 DM the text names, 1,950 qualifies, while 1,900 and 2,000.01
        // do not.
        if (!(wk > param::ArbnPausch - beleg + 0.005) || wk > param::ArbnPausch + 0.005) continue;
        Sparhinweis& h =
            k.Neu("werbungskosten.beleg." + std::to_string(p + 1), HinweisFamilie::Freibetrag,
                  "Haben Sie weitere Belege über Werbungskosten" + PersonZusatz(l, p) + "?",
                  "§ 9a Satz 1 Nr. 1 EStG");
        // Marked as an example, so its saving stays out of summeOhneBeispiele. This rule runs in
        // the short form too.
        h.beispiel = true;
        h.eingabe = "Die Werbungskosten (" + BetragDM(wk) +
                    ") liegen knapp am Arbeitnehmer-Pauschbetrag von 2.000 DM: jeder weitere "
                    "Beleg zählt. Beispiel: 100 DM Arbeitsmittel.";
        h.nachweis = "Belege über die beruflich veranlassten Ausgaben (Arbeitsmittel, "
                     "Fachliteratur, Kontoführung, Bewerbungen).";
        // The short form adds 100 to the person's gross Werbungskosten field, the long form to
        // element p + 1 of Kosten4.
        if (l.kurz) {
            const Feld f = p == Er ? Feld::BruttoWkEr : Feld::BruttoWkSie;
            k.Aendern(h, f, 1, l.fall.Dbl(f) + beleg);
        } else {
            k.Aendern(h, Feld::Kosten4, p + 1, l.fall.Dbl(Feld::Kosten4, p + 1) + beleg);
        }
    }
}

// § 9(2) EStG: a person with a disability of at least 70, or of at least 50
// and the mark "G", may take the actual costs of the car (the flat 0.58 DM a
// kilometre, both ways) instead of the Entfernungspauschale.
void FahrtenBehinderung(const Lage& l, Katalog& k) {
    if (l.kurz) return;
    constexpr Feld tage[] = {Feld::LfdTage1, Feld::LfdTage2, Feld::LfdTage3, Feld::LfdTage4};
    constexpr Feld pkw[] = {Feld::LfdPkw1, Feld::LfdPkw2, Feld::LfdPkw3, Feld::LfdPkw4};
    constexpr Feld behind[] = {Feld::LfdBehind1CB, Feld::LfdBehind2CB, Feld::LfdBehind3CB,
                               Feld::LfdBehind4CB};
    constexpr Feld mittel[] = {Feld::LfdBehindVMittel1CB, Feld::LfdBehindVMittel2CB,
                               Feld::LfdBehindVMittel3CB, Feld::LfdBehindVMittel4CB};
    constexpr int AutoPkw = 1;
    for (int p = 0; p < (l.zusammen ? 2 : 1); ++p) {
        const int person = p + 1;
        const int grad = l.fall.Int(Feld::GradBehinderung, person);
        const bool g = l.fall.Bool(Feld::GehbehindertCB, person) ||
                       l.fall.Bool(Feld::AussergewCB, person);
        // The degree must be 70 or more, or 50 or more with either mark ticked, and at most 100.
        if (!(grad >= 70 || (grad >= 50 && g)) || grad > 100) continue;
        // The person's single hint is created on the first qualifying line, so a person without
        // such a line gets none. Later lines add their changes to that same hint.
        Sparhinweis* h = nullptr;
        for (int i = 0; i < 4; ++i) {
            // A line qualifies when it is not yet marked and has both positive days and a positive
            // car entry.
            if (l.fall.Bool(behind[i], person) || !IstPositiv(l.fall.Dbl(tage[i], person)) ||
                !IstPositiv(l.fall.Dbl(pkw[i], person)))
                continue;
            if (!h) {
                h = &k.Neu("fahrten.behinderung." + std::to_string(person),
                           HinweisFamilie::Freibetrag,
                           "Fahrten zur Arbeit mit den tatsächlichen Kosten (Behinderung)" +
                               PersonZusatz(l, p),
                           "§ 9 Abs. 2 EStG");
                h->eingabe = "Fahrten zur Arbeit: bei jeder Strecke „behindert“ ankreuzen und "
                             "das Verkehrsmittel wählen (PKW: 0,58 DM je gefahrenem Kilometer, "
                             "Hin- und Rückweg).";
                h->nachweis = "Ausweis oder Bescheid: Grad der Behinderung mindestens 70, oder "
                              "mindestens 50 mit Merkzeichen „G“.";
            }
            k.Aendern(*h, behind[i], person, 1);
            // The means is set to the car only where none is chosen (0 or less); a means already
            // chosen is kept.
            if (l.fall.Int(mittel[i], person) <= 0) k.Aendern(*h, mittel[i], person, AutoPkw);
        }
    }
}

// § 10(1) Nr. 2, (3) EStG: Vorsorgeaufwendungen still below the cap; what
// 1,000 DM more of insurance premiums would save (shown only where they would).
void VorsorgeUnterHoechstbetrag(const Lage& l, Katalog& k) {
    constexpr double beitrag = 1000;
    // There is no condition here: every case gets this hint, and the savings filter in
    // SparhinweiseFinden decides whether it is shown.
    Sparhinweis& h = k.Neu("vorsorge.beitraege", HinweisFamilie::Freibetrag,
                           "Haben Sie weitere Versicherungsbeiträge (z. B. Haftpflicht, "
                           "Unfall, Lebensversicherung)?",
                           "§ 10 Abs. 1 Nr. 2, Abs. 3 EStG");
    h.beispiel = true;
    h.eingabe = "Die Vorsorgeaufwendungen schöpfen die Höchstbeträge nicht aus. Beispiel: "
                "1.000 DM Haftpflichtversicherung.";
    h.nachweis = "Beitragsnachweise der Versicherungen für 2001.";
    // The example adds 1,000 DM to the short form's premium field, or in the long form to the
    // liability insurance.
    if (l.kurz)
        k.Aendern(h, Feld::SaKLUV, 1, l.fall.Dbl(Feld::SaKLUV) + beitrag);
    else
        k.Aendern(h, Feld::HaftGez, 1, l.fall.Dbl(Feld::HaftGez) + beitrag);
}

// § 33b(6) EStG: the Pflege-Pauschbetrag of 1,800 DM for caring at home for
// a helpless person (here: the spouse or a child of the case marked helpless).
void PflegePauschbetrag(const Lage& l, Katalog& k) {
    // Skipped when the filled case already grants a care deduction.
    if (l.kurz || IstPositiv(l.gefuellt.Dbl(Feld::ABHPfleg_AbzugDM))) return;
    int person = 0;
    // The search starts at element 2 (the spouse) for a couple, or else at 3 (the first child),
    // and runs up to 8. The first person marked helpless wins, and person - 2 gives the child's
    // number.
    for (int i = l.zusammen ? 2 : 3; i <= 8 && person == 0; ++i)
        if (l.fall.Bool(Feld::HilfLosCB, i)) person = i;
    if (person == 0) return;
    Sparhinweis& h = k.Neu("pflege.pauschbetrag", HinweisFamilie::Freibetrag,
                           std::string("Pflegen Sie ") +
                               (person == 2 ? "Ihren Ehegatten" : KindName(l, person - 2)) +
                               " persönlich zu Hause?",
                           "§ 33b Abs. 6 EStG");
    h.eingabe = "Häusliche Pflege: die Zahl der Pflegepersonen und den Nachweis der "
                "Hilflosigkeit angeben.";
    h.nachweis = "Ausweis mit Merkzeichen „H“ oder Pflegestufe III; die Pflege wird "
                 "unentgeltlich in der eigenen oder der Wohnung des Gepflegten geleistet. "
                 "Pflegen mehrere, wird der Betrag geteilt.";
    // One carer and the ticked proof are the example entries.
    k.Aendern(h, Feld::ZahlKraefte, 1, 1);
    k.Aendern(h, Feld::NachweisVorgelegen, 1, 1);
}

// § 33a(2) EStG: a child of 18 or more in training and living away from home
// gets 4,200 DM instead of 2,400 DM.
void AusbildungAuswaerts(const Lage& l, Katalog& k) {
    if (l.kurz) return;
    for (int kind = 1; kind <= 6; ++kind) {
        const int32_t vom = l.fall.Int(Feld::AusbildVom, kind), bis = l.fall.Int(Feld::AusbildBis, kind);
        // The child needs both training dates, no away period yet, an age of 18 within the tax
        // year, and a positive Kinderfreibetrag.
        if (!Gegeben(vom) || !Gegeben(bis) || Gegeben(l.fall.Int(Feld::AuswaertsVom, kind)) ||
            !GeborenBis(l.fall.Int(Feld::GebAm, kind), Steuerjahr - 18) ||
            !IstPositiv(l.gefuellt.Dbl(Feld::KindKiFbJahr, kind)))
            continue;
        Sparhinweis& h = k.Neu("ausbildung.auswaerts." + std::to_string(kind),
                               HinweisFamilie::Freibetrag,
                               "War " + KindName(l, kind) + " zur Ausbildung auswärts untergebracht?",
                               "§ 33a Abs. 2 EStG");
        h.eingabe = "Ausbildung: Adresse und Zeitraum der auswärtigen Unterbringung "
                    "eintragen (hier: die ganze Ausbildungszeit 2001).";
        h.nachweis = "Eigene Wohnung oder Zimmer des Kindes am Ausbildungsort "
                     "(Mietvertrag, Meldebescheinigung).";
        // The away period is set to the training period exactly as entered.
        k.Aendern(h, Feld::AuswaertsVom, kind, vom);
        k.Aendern(h, Feld::AuswaertsBis, kind, bis);
    }
}

// § 33a(3) EStG: household help for a taxpayer or spouse of 60 or more: up
// to 1,200 DM a year; the example is a help of 100 DM a month.
void HaushaltshilfeAlter(const Lage& l, Katalog& k) {
    // Skipped when a household-help period is already entered. It is enough for one person, of the
    // two in a couple, to turn 60 within the tax year.
    if (l.kurz || Gegeben(l.fall.Int(Feld::BeschVom))) return;
    bool sechzig = false;
    for (int p = 0; p < (l.zusammen ? 2 : 1); ++p)
        sechzig = sechzig || GeborenBis(GeburtPerson(l, p), Steuerjahr - 60);
    if (!sechzig) return;
    Sparhinweis& h = k.Neu("haushaltshilfe.alter", HinweisFamilie::Freibetrag,
                           "Beschäftigen Sie eine Haushaltshilfe (auch eine Reinigungsfirma "
                           "oder Putzhilfe)?",
                           "§ 33a Abs. 3 EStG");
    h.beispiel = true;
    h.eingabe = "Haushaltshilfe: Zeitraum, Aufwendungen und „Alter“ ankreuzen. Beispiel: "
                "100 DM im Monat, das ganze Jahr.";
    h.nachweis = "Vollendung des 60. Lebensjahres (eines Ehegatten); Rechnungen oder "
                 "Zahlungsbelege der Hilfe.";
    // The example covers the whole tax year at 1,200 DM, which is the 100 DM a month of the
    // example, with the age tick set.
    k.Aendern(h, Feld::BeschVom, 1, ErsterTagSteuerjahr);
    k.Aendern(h, Feld::BeschBis, 1, LetzterTagSteuerjahr);
    k.Aendern(h, Feld::AufwandDm, 1, 1200);
    k.Aendern(h, Feld::AbAlterCB, 1, 1);
}

// § 10(1) Nr. 4 EStG: church tax paid in advance for 2001 (the page of the
// taxes paid) and not entered among the church tax paid.
void KirchensteuerVorauszahlungen(const Lage& l, Katalog& k) {
    if (l.kurz) return;
    const double vz = l.fall.Dbl(Feld::KistVzEr) + (l.zusammen ? l.fall.Dbl(Feld::KistVzSie) : 0);
    const double weitere = l.fall.Dbl(Feld::KiWeitere);
    // Only when the advance payments exceed the entry by more than 0.5. The field is then set to
    // the advance payments, replacing the entry rather than adding to it.
    if (!(vz > weitere + 0.5)) return;
    Sparhinweis& h = k.Neu("kirchensteuer.vorauszahlungen", HinweisFamilie::Vergessen,
                           "Gezahlte Kirchensteuer-Vorauszahlungen als Sonderausgabe",
                           "§ 10 Abs. 1 Nr. 4 EStG");
    h.eingabe = "Sonderausgaben, Kirchensteuer: die Vorauszahlungen (" + BetragDM(vz) +
                ") unter „Weitere Kirchensteuerzahlungen“ eintragen.";
    h.nachweis = "Nur die 2001 tatsächlich gezahlten Beträge (Kontoauszüge, "
                 "Vorauszahlungsbescheid); Erstattungen mindern sie.";
    k.Aendern(h, Feld::KiWeitere, 1, vz);
}

// § 32(4) EStG: a child of 18 to 26 counts only with a status (training,
// waiting for a training place, unemployed, voluntary year, disability); a
// child of that age without any looks forgotten. The example is a whole year
// in training.
void KindOhneStatus(const Lage& l, Katalog& k) {
    if (l.kurz) return;
    for (int kind = 1; kind <= 6; ++kind) {
        const int32_t geburt = l.fall.Int(Feld::GebAm, kind);
        // The child must be born no later than Steuerjahr - 18 and no earlier than Steuerjahr -
        // 27, both years included. A child with a special period already entered is skipped.
        if (!GeborenBis(geburt, Steuerjahr - 18) || JahrVon(geburt) < Steuerjahr - 27 ||
            Gegeben(l.fall.Int(Feld::BesonderheitVom, kind)))
            continue;
        // Any of the nine status ticks ends the rule for this child.
        bool status = l.fall.Bool(Feld::BesHeit_Ki16uBehind, kind);
        for (Feld f : {Feld::BesHeit_1, Feld::BesHeit_2, Feld::BesHeit_3, Feld::BesHeit_4,
                       Feld::BesHeit_5, Feld::BesHeit_6, Feld::BesHeit_7, Feld::BesHeit_8})
            status = status || l.fall.Bool(f, kind);
        if (status) continue;
        Sparhinweis& h = k.Neu("kind.status." + std::to_string(kind), HinweisFamilie::Vergessen,
                               "War " + KindName(l, kind) +
                                   " 2001 in Berufsausbildung, arbeitslos oder ohne "
                                   "Ausbildungsplatz?",
                               "§ 32 Abs. 4 EStG");
        h.beispiel = true;
        h.eingabe = "Kinder, Besonderheiten: den Grund und den Zeitraum angeben. Beispiel: "
                    "Berufsausbildung das ganze Jahr.";
        h.nachweis = "Schul-, Studien- oder Ausbildungsbescheinigung (oder Meldung beim "
                     "Arbeitsamt); die eigenen Einkünfte und Bezüge des Kindes unter "
                     "14.040 DM.";
        // The example is the first status tick, over the whole tax year.
        k.Aendern(h, Feld::BesHeit_1, kind, 1);
        k.Aendern(h, Feld::BesonderheitVom, kind, ErsterTagSteuerjahr);
        k.Aendern(h, Feld::BesonderheitBis, kind, LetzterTagSteuerjahr);
    }
}

// Entries of the previous year's case that 2001 lacks: the amount of the
// previous year is the example.
struct VorjahrEintrag {
    Feld feld;
    int element;
    const char* text;
    const char* paragraph;
};
// Each row names one field and element. Rows of element 2 are the spouse's and apply only to a
// couple.
constexpr VorjahrEintrag VorjahrEintraege[] = {
    {Feld::GradBehinderung, 1, "Behinderung des Steuerpflichtigen", "§ 33b EStG"},
    {Feld::GradBehinderung, 2, "Behinderung des Ehegatten", "§ 33b EStG"},
    {Feld::Kosten4, 1, "Arbeitsmittel (Steuerpflichtiger)", "§ 9 Abs. 1 Nr. 6 EStG"},
    {Feld::Kosten4, 2, "Arbeitsmittel (Ehegatte)", "§ 9 Abs. 1 Nr. 6 EStG"},
    {Feld::FortbildDM, 1, "Fortbildungskosten (Steuerpflichtiger)", "§ 9 Abs. 1 EStG"},
    {Feld::FortbildDM, 2, "Fortbildungskosten (Ehegatte)", "§ 9 Abs. 1 EStG"},
    {Feld::KrankenGez, 1, "Kranken- und Pflegeversicherung", "§ 10 Abs. 1 Nr. 2 EStG"},
    {Feld::LebenGez, 1, "Lebensversicherung", "§ 10 Abs. 1 Nr. 2 EStG"},
    {Feld::HaftGez, 1, "Haftpflichtversicherung", "§ 10 Abs. 1 Nr. 2 EStG"},
    {Feld::UnfallGez, 1, "Unfallversicherung", "§ 10 Abs. 1 Nr. 2 EStG"},
    {Feld::KiWeitere, 1, "Weitere Kirchensteuerzahlungen", "§ 10 Abs. 1 Nr. 4 EStG"},
    {Feld::StBerDmAusListe, 1, "Steuerberatungskosten", "§ 10 Abs. 1 Nr. 6 EStG"},
    {Feld::UntDM1, 1, "Unterhalt an den geschiedenen Ehegatten", "§ 10 Abs. 1 Nr. 1 EStG"},
};

// The largest amount of the previous year taken as an example.
constexpr double VorjahrHoechstbetrag = 1e7;

void VorjahrFehlt(const Lage& l, const CaseRecord& vorjahr, Katalog& k) {
    if (l.kurz) return;
    for (const VorjahrEintrag& v : VorjahrEintraege) {
        if (v.element == 2 && !l.zusammen) continue;
        const double alt = Wert(vorjahr, v.feld, v.element);
        // the previous year's bytes come from outside: only a plausible value
        const bool grad = Def(v.feld).typ != FeldTyp::Double;
        // A row is also skipped when this year's case already holds a nonzero value in that field.
        if (!std::isfinite(alt) || !IstPositiv(alt) || alt > (grad ? 100 : VorjahrHoechstbetrag) ||
            IstNichtNull(Wert(l.fall, v.feld, v.element)))
            continue;
        // The id adds the catalogue place to "vorjahr.", for example vorjahr.Kosten4[2] for the
        // spouse's work equipment.
        Sparhinweis& h = k.Neu("vorjahr." + Stelle(v.feld, v.element), HinweisFamilie::Vergessen,
                               std::string("Im Vorjahr erklärt, 2001 fehlt: ") + v.text,
                               v.paragraph);
        h.beispiel = true;
        h.eingabe = std::string("Der Vorjahresfall enthält ") +
                    (grad ? "einen Grad der Behinderung von " + std::to_string(int(alt)) + " %"
                          : BetragDM(alt)) +
                    "; der Betrag des Vorjahres ist das Beispiel.";
        h.nachweis = "Belege für 2001; gilt nur, wenn die Ausgabe (oder der Nachweis) auch 2001 "
                     "besteht.";
        // The previous year's value itself becomes the proposed new value.
        k.Aendern(h, v.feld, v.element, alt);
    }
}

// --- the computation ---------------------------------------------------------------------------

double Last(const CaseRecord& fall, bool kurz) {
    // The total burden that VeranlagungRechnen gives, in the assessment the record holds.
    return VeranlagungRechnen(fall, kurz).last.gesamt;
}

// Rounded to the Pfennig, so that the saving is the difference of the two
// burdens as printed.
double Pfennig(double x) { return std::round(x * 100) / 100; }

}  // namespace

std::unique_ptr<CaseRecord> SparhinweisVorjahrLesen(const std::string& pfad) {
    // The file must hold exactly VorjahrDateiGroesse bytes and a valid signature, or else nullptr
    // is returned. Only the first VorjahrSatzGroesse bytes are taken over, using every selection
    // VorjahrAlle sets.
    const auto daten = DateiLesen(pfad, VorjahrDateiGroesse);
    if (!daten || daten->size() != VorjahrDateiGroesse || !SignaturGueltig(*daten)) return nullptr;
    VorjahrAuswahl alle;
    VorjahrAlle(alle);
    auto r = std::make_unique<CaseRecord>();
    VorjahrUebernehmen(std::span<const uint8_t>(daten->data(), VorjahrSatzGroesse), *r, alle);
    return r;
}

std::string SparhinweisVorjahrPfad(const std::string& fallPfad) {
    // Only a path ending in .S01, in any letter case, gives a previous-year path. The S keeps its
    // case and 01 becomes 00, so fall.s01 gives fall.s00 and FALL.S01 gives FALL.S00. Any other
    // path gives an empty string.
    if (fallPfad.size() < 4) return "";
    std::string endung = fallPfad.substr(fallPfad.size() - 4);
    for (char& c : endung) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (endung != ".S01") return "";
    return fallPfad.substr(0, fallPfad.size() - 4) + (fallPfad[fallPfad.size() - 3] == 'S' ? ".S00" : ".s00");
}

double SparhinweisLast(const CaseRecord& fall, bool kurz) { return Last(fall, kurz); }

void SparhinweisAnwenden(CaseRecord& fall, const Sparhinweis& h) {
    // Fields are written in the order the rule recorded them.
    for (const HinweisAenderung& a : h.aenderungen) Setzen(fall, a.feld, a.element, a.neu);
}

void SparhinweisZuruecknehmen(CaseRecord& fall, const Sparhinweis& h) {
    // Goes backwards over the recorded old values. These come from the user's case, so the record
    // returns to it.
    for (auto a = h.aenderungen.rbegin(); a != h.aenderungen.rend(); ++a)
        Setzen(fall, a->feld, a->element, a->alt);
}

Sparhinweise SparhinweiseFinden(const CaseRecord& fall, bool kurz, const CaseRecord* vorjahr) {
    // The filled copy starts as a copy of the case. DeklarationFuellen then fills it together with
    // the calculation input, and zusammen can only be read after that.
    auto lage = std::make_unique<Lage>(Lage{fall, fall, CalcInput{}, kurz, false});
    DeklarationFuellen(lage->gefuellt, lage->e, kurz);
    lage->zusammen = lage->e.FlagZusammen == 1;

    Sparhinweise aus;
    // The burden of the case as it stands, rounded to the Pfennig, is the base against which every
    // hint is measured.
    const VeranlagungsRechnung jetzt = VeranlagungRechnen(fall, kurz);
    aus.art = jetzt.art;
    aus.ehegatten = VeranlagungWaehlbar(fall);
    aus.last = Pfennig(jetzt.last.gesamt);

    // The rules run in this fixed order, which is the list's order before sorting. The
    // previous-year rule runs only when a previous-year case is passed.
    Katalog k(*lage);
    Veranlagungsarten(*lage, k);
    BelastungenGetrennt(*lage, k);
    AuslaendischeSteuer(*lage, k);
    HalberSteuersatz(*lage, k);
    Kinderfreibetraege(*lage, k);
    AusbildungsfreibetragAnteil(*lage, k);
    BehindertenPauschbetragKind(*lage, k);
    WerbungskostenAmPauschbetrag(*lage, k);
    FahrtenBehinderung(*lage, k);
    VorsorgeUnterHoechstbetrag(*lage, k);
    PflegePauschbetrag(*lage, k);
    AusbildungAuswaerts(*lage, k);
    HaushaltshilfeAlter(*lage, k);
    KirchensteuerVorauszahlungen(*lage, k);
    KindOhneStatus(*lage, k);
    if (vorjahr) VorjahrFehlt(*lage, *vorjahr, k);

    // One working copy serves all hints. Each hint is applied, computed and taken back before the
    // next, so every saving is measured alone against the unchanged case.
    auto geaendert = std::make_unique<CaseRecord>(fall);
    const Sparhinweis* besteVeranlagung = nullptr;
    std::vector<Sparhinweis> gezeigt;
    for (Sparhinweis& h : k.Liste()) {
        SparhinweisAnwenden(*geaendert, h);
        h.lastVorher = aus.last;
        h.lastNachher = Pfennig(Last(*geaendert, kurz));
        h.ersparnis = Pfennig(h.lastVorher - h.lastNachher);
        SparhinweisZuruecknehmen(*geaendert, h);
        // A saving that is not finite, or falls short of SparhinweisMindestersparnis (with 0.005
        // tolerance), is dropped.
        if (!std::isfinite(h.ersparnis) || h.ersparnis < SparhinweisMindestersparnis - 0.005)
            continue;
        // of the other assessments only the cheapest
        if (h.kennung.rfind("veranlagung.", 0) == 0) {
            // On a tie the earlier assessment stays. The pointer into the catalogue's list remains
            // valid because no hint is added during this loop.
            if (besteVeranlagung && besteVeranlagung->ersparnis >= h.ersparnis) continue;
            besteVeranlagung = &h;
            continue;
        }
        gezeigt.push_back(h);
    }
    // The chosen assessment joins the list after the others and then takes its place by saving.
    if (besteVeranlagung) gezeigt.push_back(*besteVeranlagung);
    // Sorts by saving, largest first. Savings within 0.001 of each other count as equal and keep
    // the rules' order.
    std::stable_sort(gezeigt.begin(), gezeigt.end(), [](const Sparhinweis& a, const Sparhinweis& b) {
        return a.ersparnis > b.ersparnis + 0.001;
    });
    // summe covers every shown hint, and summeOhneBeispiele only those not marked as an example.
    // Both are rounded after adding.
    for (const Sparhinweis& h : gezeigt) {
        aus.summe += h.ersparnis;
        if (!h.beispiel) aus.summeOhneBeispiele += h.ersparnis;
    }
    aus.summe = Pfennig(aus.summe);
    aus.summeOhneBeispiele = Pfennig(aus.summeOhneBeispiele);
    aus.liste = std::move(gezeigt);
    return aus;
}

// The display name of a family, empty for a value outside the three families.
const char* HinweisFamilieText(HinweisFamilie f) {
    switch (f) {
        case HinweisFamilie::Wahlrecht: return "Wahlrecht";
        case HinweisFamilie::Freibetrag: return "Freibetrag";
        case HinweisFamilie::Vergessen: return "Vergessen";
    }
    return "";
}

// The lower-case key of a family, likewise empty for an unknown value.
const char* HinweisFamilieSchluessel(HinweisFamilie f) {
    switch (f) {
        case HinweisFamilie::Wahlrecht: return "wahlrecht";
        case HinweisFamilie::Freibetrag: return "freibetrag";
        case HinweisFamilie::Vergessen: return "vergessen";
    }
    return "";
}

}  // namespace quarnel
