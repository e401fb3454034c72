// Anlage SO (sheets 81, 82): annuities, recurring receipts, services,
// members' remuneration, and the private sales of page 2. The index of a
// definition line (column 36) names the annuity line or the person column;
// an index outside its range counts as 1.
#include <array>
#include <optional>
#include <span>

#include "print/formularpaare.h"

namespace quarnel {

namespace {

// Page 1 pairs for Paarwert and TextGedruckt: a definition line reads entry p when its field is
// p.feld or p.feld + 1, so fields 61 and 62 both read the WbEinAusDM pair, and the line's index
// picks the taxpayer's or the spouse's column. The numbers 81 to 85 also serve the cross of field
// 87, whose Textzeile points at the same pairs.
constexpr Personenpaar Seite1Paare[] = {
    {61, Feld::WbEinAusDMStp, Feld::WbEinAusDMEhe}, {63, Feld::WbUnterStp, Feld::WbUnterEhe},
    {65, Feld::WbWerbkStp, Feld::WbWerbkEhe},       {81, Feld::LeistEinEr, Feld::LeistEinSie},
    {83, Feld::LeistWKEr, Feld::LeistWKSie},        {85, Feld::LeistErgEr, Feld::LeistErgSie},
    {89, Feld::AbgEinEr, Feld::AbgEinSie},          {91, Feld::AbgEinVbezEr, Feld::AbgEinVbezSie},
    {93, Feld::AbgMjEr, Feld::AbgMjSie},            {95, Feld::AbgMjVbEr, Feld::AbgMjVbSie},
    {97, Feld::VerlustzuwGeEr, Feld::VerlustzuwGeSie},
};

// Page 2 pairs, grouped by block: 21 to 31 the land sale, 61 to 79 the second block, 101 to 107
// the third, 111 and 113 the shares. A pair added outside its block's paarVon..paarBis range does
// not keep that block's texts printed.
constexpr Personenpaar Seite2Paare[] = {
    {21, Feld::VGrund_VerkPreis1, Feld::VGrund_VerkPreis2},
    {23, Feld::VGrund_KaufPreis1, Feld::VGrund_KaufPreis2},
    {25, Feld::VGrund_Afa1, Feld::VGrund_Afa2},
    {27, Feld::VGrund_WerbKost1, Feld::VGrund_WerbKost2},
    {29, Feld::VGrund_Eink1, Feld::VGrund_Eink2},
    {31, Feld::VGrund_EinkWeitere1, Feld::VGrund_EinkWeitere2},
    {61, Feld::VWigu_VerkPreisHT1, Feld::VWigu_VerkPreisHT2},
    {63, Feld::VWigu_KaufPreisHT1, Feld::VWigu_KaufPreisHT2},
    {65, Feld::VWigu_WerbKostHT1, Feld::VWigu_WerbKostHT2},
    {67, Feld::VWigu_EinkHT1, Feld::VWigu_EinkHT2},
    {69, Feld::VWigu_EinkWeitereHT1, Feld::VWigu_EinkWeitereHT2},
    {71, Feld::VWigu_VerkPreis1, Feld::VWigu_VerkPreis2},
    {73, Feld::VWigu_KaufPreis1, Feld::VWigu_KaufPreis2},
    {75, Feld::VWigu_WerbKost1, Feld::VWigu_WerbKost2},
    {77, Feld::VWigu_Eink1, Feld::VWigu_Eink2},
    {79, Feld::VWigu_EinkWeitere1, Feld::VWigu_EinkWeitere2},
    {101, Feld::VTermin_DiffPreis1, Feld::VTermin_DiffPreis2},
    {103, Feld::VTermin_WerbKost1, Feld::VTermin_WerbKost2},
    {105, Feld::VTermin_Eink1, Feld::VTermin_Eink2},
    {107, Feld::VTermin_EinkWeitere1, Feld::VTermin_EinkWeitere2},
    {111, Feld::AnteileWert1, Feld::AnteileWert2},
    {113, Feld::AnteileWertDavonHT1, Feld::AnteileWertDavonHT2},
};

// The texts, dates and crosses of each block and the field pairs of its amounts.
constexpr Textzeile Seite1Zeilen[] = {{60, 60, 61, 65}, {80, 80, 81, 85}, {87, 87, 81, 85}};
// Without the spouse's column, texts 10 to 20 print only when some taxpayer amount of pairs 21 to
// 31 is not zero. Likewise 50 to 52 go with 61 to 79, 90 to 92 with 101 to 107, and 110 with 111
// to 113. Fields outside these ranges, such as 121, always pass.
constexpr Textzeile Seite2Zeilen[] = {
    {10, 20, 21, 31}, {50, 52, 61, 79}, {90, 92, 101, 107}, {110, 110, 111, 113},
};

// The annuity lines 1..4.
using Rentenlauf = std::array<Feld, 4>;
// Each array maps annuity line l (0..3, from the definition index) to the record field of one
// column, so Art[l] and Zahlung[l] belong to the same annuity.
constexpr Rentenlauf Art{Feld::Rente_Art1, Feld::Rente_Art2, Feld::Art3, Feld::Art4};
constexpr Rentenlauf Aus{Feld::Aus1, Feld::Aus2, Feld::Aus3, Feld::Aus4};
constexpr Rentenlauf LaeuftSeit{Feld::LaeuftSeit1, Feld::LaeuftSeit2, Feld::LaeuftSeit3,
                                Feld::LaeuftSeit4};
constexpr Rentenlauf EndeMitTodVon{Feld::EndeMitTodVon1, Feld::EndeMitTodVon2,
                                   Feld::EndeMitTodVon3, Feld::EndeMitTodVon4};
constexpr Rentenlauf EndeAm{Feld::EndeAm1, Feld::EndeAm2, Feld::EndeAm3, Feld::EndeAm4};
constexpr Rentenlauf Zahlung{Feld::Zahlung1, Feld::Zahlung2, Feld::Zahlung3, Feld::Zahlung4};
constexpr Rentenlauf ErtAntBek{Feld::ErtAntBek1, Feld::ErtAntBek2, Feld::ErtAntBek3,
                               Feld::ErtAntBek4};
constexpr Rentenlauf Nachzahlung{Feld::Nachzahlung1, Feld::Nachzahlung2, Feld::Nachzahlung3,
                                 Feld::Nachzahlung4};

// The kind of the annuity from its text: a text stored shorter than ten
// characters is a short note ("Leibrente") and gets its cross in front.
std::string Rentenherkunft(const CaseRecord& r, Feld f) {
    // The ten-character test is made on the stored text, before trimming. A stored "Leibrente"
    // (nine characters) prints as "X  Leibrente", while the same word stored with one leading
    // blank (ten characters) prints without the cross.
    const std::string gespeichert = r.Text(f);
    const std::string t = TextGetrimmt(gespeichert);
    // An empty or all-blank text gives an empty box, never a lone cross.
    if (t.empty()) return {};
    return gespeichert.size() < 10 ? "X  " + t : t;
}

// Header boxes 200 to 203: the taxpayer's name, the spouse's name (empty without Splitting, by
// NameEhegatte), the tax number, and a cross that is always set. Any other number from 200 up
// prints nothing.
Feldwert Kopf(const CaseRecord& r, int feld) {
    switch (feld) {
        case 200: return {NameEinePerson(r), {}};
        case 201: return {NameEhegatte(r), {}};
        case 202: return {r.Text(Feld::Steuernummer), {}};
        case 203: return {Kreuz(true), {}};
        default: return {};
    }
}

}  // namespace

// Resolution order: header fields, then the gate of TextGedruckt, then the annuity fields 1 to 60,
// then the texts 80 and 87, and last the person pairs. A field number that none of these match
// prints nothing.
Feldwert Blatt81Wert(const CaseRecord& r, const Feldanfrage& a) {
    const Definitionszeile& z = *a.zeile;
    const int f = z.feld;
    auto betrag = [&](double x) { return Feldwert{FormularBetrag(x, z), {}}; };
    // Header fields come before the gate, so they print even when the return has no spouse's
    // column and no taxpayer amounts.
    if (f >= 200) return Kopf(r, f);
    // On page 1, only fields 60, 80 and 87 lie in a Seite1Zeilen range, so only they can be
    // dropped here; amount fields always pass.
    if (!TextGedruckt(r, Seite1Paare, Seite1Zeilen, f)) return {};
    if (f >= 1 && f <= 60) {
        const std::size_t l = static_cast<std::size_t>(IndexImBereich(z.index, 4) - 1);
        // Fields 1 to 24 are six groups of four crosses, one group per kind. (f - 1) / 4 + 1 maps
        // f = 5..8 to kind 2 and f = 24 to kind 6, and the cross is set when the stored kind of
        // line l equals it. The line comes from the index, not from the position of f in its
        // group.
        if (f <= 24) return {Kreuz(r.Int(Art[l]) == (f - 1) / 4 + 1), {}};
        // In the groups of four below, every field of a group also reads the same line l; the
        // field number only chooses the column.
        if (f >= 26 && f <= 29) return {Rentenherkunft(r, Aus[l]), {}};
        if (f >= 30 && f <= 33) return {DatumKaesten6(r.Int(LaeuftSeit[l])), {}};
        if (f >= 34 && f <= 37) return {TextGetrimmt(r.Text(EndeMitTodVon[l])), {}};
        if (f >= 38 && f <= 41) return {DatumKaesten6(r.Int(EndeAm[l])), {}};
        if (f >= 42 && f <= 45) return betrag(r.Dbl(Zahlung[l]));
        if (f >= 46 && f <= 49) return betrag(r.Dbl(ErtAntBek[l]));
        if (f >= 54 && f <= 57) return betrag(r.Dbl(Nachzahlung[l]));
        // The rest of 1 to 60: fields 50 and 52 each print the sum of two expense fields, and 25,
        // 51, 53, 58 and 59 print nothing.
        switch (f) {
            case 50: return betrag(r.Dbl(Feld::WerbKoste1) + r.Dbl(Feld::WerbKoste2));
            case 52: return betrag(r.Dbl(Feld::WerbKoste3) + r.Dbl(Feld::WerbKoste4));
            case 60: return {TextGetrimmt(r.Text(Feld::WBEinAus)), {}};
            default: return {};
        }
    }
    if (f == 80) return {TextGetrimmt(r.Text(Feld::LeistEinAus)), {}};
    if (f == 87) return {Kreuz(r.Bool(Feld::LeistBegrenzCB)), {}};
    // The index of z picks the column (2 spouse, anything else taxpayer); several pair entries
    // with the same number would be summed.
    if (const auto x = Paarwert(r, Seite1Paare, z)) return betrag(*x);
    return {};
}

// Same shape as Blatt81Wert without the header: gate, then the fixed texts, dates, crosses and the
// amounts of fields 16 and 20, then the person pairs. Dates come as dd.mm.yyyy through Datum.
Feldwert Blatt82Wert(const CaseRecord& r, const Feldanfrage& a) {
    const Definitionszeile& z = *a.zeile;
    auto text = [&](Feld f) { return Feldwert{TextGetrimmt(r.Text(f)), {}}; };
    auto datum = [&](Feld f) { return Feldwert{Datum(r.Int(f)), {}}; };
    auto betrag = [&](double x) { return Feldwert{FormularBetrag(x, z), {}}; };
    auto kreuz = [&](Feld f) { return Feldwert{Kreuz(r.Bool(f)), {}}; };
    // Example: a return without the spouse's column whose taxpayer amounts 21 to 31 are all zero
    // gets empty fields 10 to 20, even if a description and dates are stored.
    if (!TextGedruckt(r, Seite2Paare, Seite2Zeilen, z.feld)) return {};
    switch (z.feld) {
        case 10: return text(Feld::VGrund_Bez);
        case 11: return datum(Feld::VGrund_KaufDat);
        case 12: return datum(Feld::VGrund_VerkaufDat);
        case 13: return kreuz(Feld::VGrund_EigWohn);
        case 14: return datum(Feld::VGrund_EigWohnVon);
        case 15: return datum(Feld::VGrund_EigWohnBis);
        case 16: return betrag(r.Dbl(Feld::VGrund_EigWohnQm));
        case 17: return kreuz(Feld::VGrund_AndZweck);
        case 18: return datum(Feld::VGrund_AndZweckVon);
        case 19: return datum(Feld::VGrund_AndZweckBis);
        case 20: return betrag(r.Dbl(Feld::VGrund_AndZweckQm));
        case 50: return text(Feld::VWigu_Bez);
        case 51: return datum(Feld::VWigu_KaufDat);
        case 52: return datum(Feld::VWigu_VerkaufDat);
        case 90: return text(Feld::VTermin_Bez);
        case 91: return datum(Feld::VTermin_KaufDat);
        case 92: return datum(Feld::VTermin_VerkaufDat);
        case 110: return text(Feld::AnteileBez);
        // Field 121 lies outside every Seite2Zeilen range, so the gate never drops its cross.
        case 121: return kreuz(Feld::VerGeschBegrenz);
        default: break;
    }
    // Amount fields fall through the switch to their pair; an unmatched number such as 115 prints
    // nothing.
    if (const auto x = Paarwert(r, Seite2Paare, z)) return betrag(*x);
    return {};
}

}  // namespace quarnel
