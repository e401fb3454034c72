// Anlage GSE (sheets 51, 52): business income (page 1) and self-employment
// income (page 2). The person of a field pair comes from the line's index.
#include "print/formularpaare.h"

namespace quarnel {

namespace {

// Page-1 field pairs: several entries share one field number (101 appears four times), so one
// printed field can be backed by more than one record pair.
constexpr Personenpaar Seite1Paare[] = {
    {12, Feld::GewEr1, Feld::GewSie1},
    {22, Feld::GewEr2, Feld::GewSie2},
    {32, Feld::GewEr3, Feld::GewSie3},
    {42, Feld::GewEr4, Feld::GewSie4},
    {52, Feld::GewEr5, Feld::GewSie5},
    {62, Feld::VerlustmodelleEr, Feld::VerlustmodelleSie},
    {71, Feld::GSE1_EinkHalbTeilEr, Feld::GSE1_EinkHalbTeilSie},
    {81, Feld::GewStMessbEr, Feld::GewStMessbSie},
    // Sales gains: the lines of the whole and of the reduced rate.
    {101, Feld::GSE1_VG55LjEr, Feld::GSE1_VG55LjSie},
    {101, Feld::VG55LjHKEr, Feld::VG55LjHKSie},
    {101, Feld::GSE1_VG55LjErmEr, Feld::GSE1_VG55LjErmSie},
    {101, Feld::GSE1_VG55LjErmHKEr, Feld::GSE1_VG55LjErmHKSie},
    {103, Feld::VG55LjHKEr, Feld::VG55LjHKSie},
    {105, Feld::GSE1_VG55LjErmEr, Feld::GSE1_VG55LjErmSie},
    {105, Feld::GSE1_VG55LjErmHKEr, Feld::GSE1_VG55LjErmHKSie},
    {111, Feld::GSE1_VGoFbEr, Feld::GSE1_VGoFbSie},
    {111, Feld::GSE1_VGoFbHKEr, Feld::GSE1_VGoFbHKSie},
    {111, Feld::GSE1_VGoFbErmEr, Feld::GSE1_VGoFbErmSie},
    {111, Feld::GSE1_VGoFbErmHKEr, Feld::GSE1_VGoFbErmHKSie},
    {113, Feld::GSE1_VGoFbHKEr, Feld::GSE1_VGoFbHKSie},
    {115, Feld::GSE1_VGoFbErmEr, Feld::GSE1_VGoFbErmSie},
    {115, Feld::GSE1_VGoFbErmHKEr, Feld::GSE1_VGoFbErmHKSie},
    {117, Feld::GSE1_VGoFbErmHKEr, Feld::GSE1_VGoFbErmHKSie},
    {121, Feld::VG17Er, Feld::VG17Sie},
    {121, Feld::VG17TeilHKEr, Feld::VG17TeilHKSie},
    {123, Feld::VG17TeilHKEr, Feld::VG17TeilHKSie},
    {141, Feld::GSE1_Gewinne34Er, Feld::GSE1_Gewinne34Sie},
    {152, Feld::OrganschaftDMEr, Feld::OrganschaftDMSie},
};

// Page-2 pairs follow the same layout, with repeated numbers at 91, 101 and 105.
constexpr Personenpaar Seite2Paare[] = {
    {13, Feld::FreibGewinnEr, Feld::FreibGewinnSie},
    {23, Feld::LtFestGewinnEr, Feld::LtFestGewinnSie},
    {33, Feld::AusBetGewinnEr, Feld::AusBetGewinnSie},
    {43, Feld::AusWBetGewinnEr, Feld::AusWBetGewinnSie},
    {52, Feld::Gewinn2bDMEr, Feld::Gewinn2bDMSie},
    {63, Feld::AndSelbGewinnEr, Feld::AndSelbGewinnSie},
    {73, Feld::AlleAndereGewinnEr, Feld::AlleAndereGewinnSie},
    {81, Feld::GSE2_EinkHalbTeilEr, Feld::GSE2_EinkHalbTeilSie},
    {91, Feld::GSE2_VG55LjEr, Feld::GSE2_VG55LjSie},
    {91, Feld::VG55LjHkEr, Feld::VG55LjHkSie},
    {91, Feld::GSE2_VG55LjErmEr, Feld::GSE2_VG55LjErmSie},
    {91, Feld::GSE2_VG55LjErmHKEr, Feld::GSE2_VG55LjErmHKSie},
    {93, Feld::VG55LjHkEr, Feld::VG55LjHkSie},
    {95, Feld::GSE2_VG55LjErmEr, Feld::GSE2_VG55LjErmSie},
    {95, Feld::GSE2_VG55LjErmHKEr, Feld::GSE2_VG55LjErmHKSie},
    {101, Feld::GSE2_VGoFbEr, Feld::GSE2_VGoFbSie},
    {101, Feld::GSE2_VGoFbHKEr, Feld::GSE2_VGoFbHKSie},
    {101, Feld::GSE2_VGoFbErmEr, Feld::GSE2_VGoFbErmSie},
    {101, Feld::GSE2_VGoFbErmHKEr, Feld::GSE2_VGoFbErmHKSie},
    {103, Feld::GSE2_VGoFbHKEr, Feld::GSE2_VGoFbHKSie},
    {105, Feld::GSE2_VGoFbErmEr, Feld::GSE2_VGoFbErmSie},
    {105, Feld::GSE2_VGoFbErmHKEr, Feld::GSE2_VGoFbErmHKSie},
    {107, Feld::GSE2_VGoFbErmHKEr, Feld::GSE2_VGoFbErmHKSie},
    {121, Feld::GSE2_Gewinne34Er, Feld::GSE2_Gewinne34Sie},
};

// Links a form field number to the record text it prints.
struct Textfeld {
    int feld;
    Feld f;
};

// Description texts of page 1; Text runs before Paarwert, so any number listed here prints its
// text rather than an amount.
constexpr Textfeld Seite1Texte[] = {
    {11, Feld::ArtGew1},    {21, Feld::ArtWeitere1}, {31, Feld::ArtLtFeststellung},
    {41, Feld::MitUntArt1}, {51, Feld::MitUntArt2},  {61, Feld::Verlustmodelle},
    {151, Feld::Organschaft},
};
constexpr Textfeld Seite2Texte[] = {
    {11, Feld::FreibArt1},      {12, Feld::FreibArt2},      {21, Feld::LtFestArt1},
    {22, Feld::LtFestArt2},     {31, Feld::AusBetArt1},     {32, Feld::AusBetArt2},
    {41, Feld::AusWBetArt1},    {42, Feld::AusWBetArt2},    {51, Feld::Gewinn2bArt},
    {61, Feld::AndSelbArt1},    {62, Feld::AndSelbArt2},    {71, Feld::AlleAndereArt1},
    {72, Feld::AlleAndereArt2}, {131, Feld::AufEntArt},     {134, Feld::AufEntRestIn},
};

// The descriptions of each line of pages 1 and 2 and the field pairs of its amounts.
constexpr Textzeile Seite1Zeilen[] = {
    {11, 11, 12, 12}, {21, 21, 22, 22}, {31, 31, 32, 32}, {41, 41, 42, 42},
    {51, 51, 52, 52}, {61, 61, 62, 62}, {151, 151, 152, 152},
};
// Unlike page 1, each line here names two distinct description numbers, such as 11 and 12 before
// the amount at 13, matching the pairs in Seite2Texte.
constexpr Textzeile Seite2Zeilen[] = {
    {11, 12, 13, 13}, {21, 22, 23, 23}, {31, 32, 33, 33}, {41, 42, 43, 43},
    {51, 51, 52, 52}, {61, 62, 63, 63}, {71, 72, 73, 73},
};

// The six animal-keeping amounts, printed in fields 171 to 176 in this order.
constexpr Feld Tierhaltung[] = {Feld::TierAAVerluste1, Feld::TierUngGew1, Feld::TierVerGew1,
                                Feld::TierAAVerluste2, Feld::TierUngGew2, Feld::TierVerGew2};

// Returns the trimmed record text of the first entry with a matching number, or nothing so that
// the caller goes on to the amount pairs.
std::optional<Feldwert> Text(const CaseRecord& r, std::span<const Textfeld> texte, int feld) {
    for (const Textfeld& t : texte)
        if (t.feld == feld) return Feldwert{TextGetrimmt(r.Text(t.f)), {}};
    return std::nullopt;
}

}  // namespace

// Resolves a page-1 field in a fixed order: header and check boxes, then animal amounts, then, if
// TextGedruckt allows, a description text or a pair amount.
Feldwert Blatt51Wert(const CaseRecord& r, const Feldanfrage& a) {
    const Definitionszeile& z = *a.zeile;
    auto betrag = [&](double x) { return Feldwert{FormularBetrag(x, z), {}}; };
    // kreuz reads a check box of the case itself, with no person index.
    auto kreuz = [&](Feld f) { return Feldwert{Kreuz(r.Bool(f)), {}}; };
    switch (z.feld) {
        case 0: return {NameEinePerson(r), {}};
        case 1: return {NameEhegatte(r), {}};
        case 2: return {r.Text(Feld::Steuernummer), {}};
        // Field 3 is always crossed.
        case 3: return {Kreuz(true), {}};
        case 131: return kreuz(Feld::GSE1_MitUnterCB);
        case 161: return kreuz(Feld::AnteileUeberCb);
        case 181: return kreuz(Feld::BegrenzungAnlageGSECB);
        default: break;
    }
    // The range check keeps z.feld - 171 within the six Tierhaltung entries.
    if (z.feld >= 171 && z.feld <= 176) return betrag(r.Dbl(Tierhaltung[z.feld - 171]));
    // A field that TextGedruckt rejects prints empty even if it has a text or pair entry, because
    // this gate comes before both lookups.
    if (!TextGedruckt(r, Seite1Paare, Seite1Zeilen, z.feld)) return {};
    if (auto t = Text(r, Seite1Texte, z.feld)) return *t;
    // Paarwert receives the whole line z, not just its field number.
    if (const auto x = Paarwert(r, Seite1Paare, z)) return betrag(*x);
    return {};
}

// Same order as page 1 but with its own fixed fields and no animal block; 111, 132 and 133 print
// ahead of the TextGedruckt gate.
Feldwert Blatt52Wert(const CaseRecord& r, const Feldanfrage& a) {
    const Definitionszeile& z = *a.zeile;
    auto betrag = [&](double x) { return Feldwert{FormularBetrag(x, z), {}}; };
    switch (z.feld) {
        case 111: return {Kreuz(r.Bool(Feld::GSE2_MitUnterCB)), {}};
        case 132: return betrag(r.Dbl(Feld::AufEntDM));
        case 133: return betrag(r.Dbl(Feld::AufEntStFrei));
        default: break;
    }
    if (!TextGedruckt(r, Seite2Paare, Seite2Zeilen, z.feld)) return {};
    // Text fields 131 and 134 are reached only when TextGedruckt lets them through.
    if (auto t = Text(r, Seite2Texte, z.feld)) return *t;
    if (const auto x = Paarwert(r, Seite2Paare, z)) return betrag(*x);
    return {};
}

}  // namespace quarnel
