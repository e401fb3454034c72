/*
 * Converts the values of single field elements of a case record to and from text and JSON. It
 * reads what a user types: amounts in German or point notation, with Euro amounts turned into DM,
 * and also dates, choice numbers or texts, yes/no and Windows-1252 texts. Each value is checked
 * against the catalogue's type, width and range before it is written. FeldAufloesen turns a key
 * such as "Name[3]" into a field address, which FeldwertSetzen or FeldZahlSetzen then write and
 * FeldwertText or JsonFeldwert read. Export lists only the elements that differ from a freshly
 * initialised record, and import writes every entry into a copy that replaces the record only when
 * no entry failed.
 */
#include "case/feldwerte.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "calc/betrag.h"
#include "calc/euro.h"
#include "case/betragseingabe.h"
#include "case/json.h"
#include "case/zeichensatz.h"

namespace quarnel {
namespace {

// Only blanks and tabs are stripped; a newline or other whitespace stays and makes most parsers
// below refuse the text.
std::string_view Getrimmt(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// ASCII-only lower-casing: bytes above 0x7F are left alone, so the length stays the same and
// positions in the copy match the original.
std::string Klein(std::string_view s) {
    std::string k(s);
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
}

// Shortest text that reads back to the same double, always with a point: 1234.5 gives "1234.5" and
// 1e21 gives "1e+21".
std::string ZahlText(double d) {
    char b[64];
    auto [p, ec] = std::to_chars(b, b + sizeof b, d);
    return std::string(b, p);
}

// A number as the user typed it: decimal comma.
std::string FeldZahlText(double d) {
    std::string t = ZahlText(d);
    for (char& c : t)
        if (c == '.') c = ',';
    return t;
}

std::string Anzahl(const FeldDef& d) {
    return std::to_string(d.anzahl);
}

// Error text for the fields VomProgrammGefuehrt names, which neither the set functions nor the
// import accept.
std::string Eigenes(const std::string& name) {
    return "Feld " + name + " führt das Programm selbst, es kann nicht gesetzt werden";
}

// False for the empty string, so an empty part after a comma or point makes the callers refuse the
// input.
bool NurZiffern(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// German grouping: one to three digits, then groups of exactly three after each point.
bool GueltigGruppiert(std::string_view s) {
    auto p = s.find('.');
    std::string_view kopf = s.substr(0, p);
    if (!NurZiffern(kopf) || kopf.size() > 3) return false;
    while (p != std::string_view::npos) {
        s.remove_prefix(p + 1);
        p = s.find('.');
        if (s.substr(0, p).size() != 3 || !NurZiffern(s.substr(0, p))) return false;
    }
    return true;
}

// Allows one leading '+' and the sign from_chars reads itself; trailing characters ("12a"), an
// empty text and values beyond int64 all give nothing.
std::optional<int64_t> GanzzahlLesen(std::string_view s) {
    s = Getrimmt(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t v;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Reads TT.MM.JJJJ with exactly two points and a four-digit year: "1.2.2024" gives parts {1, 2,
// 2024}, while "01.02.24" and "1..2024" are refused. Empty text or "-" gives -1. TagesNummer
// decides whether day and month exist.
std::optional<int32_t> DatumLesen(std::string_view s) {
    s = Getrimmt(s);
    if (s.empty() || s == "-") return -1;
    int teil[3] = {0, 0, 0};
    int n = 0;
    std::size_t ziffern = 0;
    for (char c : s) {
        if (c == '.') {
            if (ziffern == 0 || ++n > 2) return std::nullopt;
            ziffern = 0;
        } else if (c >= '0' && c <= '9') {
            if (++ziffern > 4) return std::nullopt;
            teil[n] = teil[n] * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    if (n != 2 || ziffern != 4) return std::nullopt;
    if (teil[2] > 9999) return std::nullopt;
    int32_t d = TagesNummer(teil[2], teil[1], teil[0]);
    if (d == KeinDatum) return std::nullopt;
    return d;
}

// UTF-8 to Windows-1252 when every character has its byte there; the five
// code points U+0081, U+008D, U+008F, U+0090 and U+009D stand for the bytes
// that Windows-1252 leaves undefined, so that any record text comes back.
std::optional<std::string> GenauCp1252(std::string_view utf8) {
    std::string cp;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
        if (utf8[i] != '\xC2') continue;
        unsigned char b = static_cast<unsigned char>(utf8[i + 1]);
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) continue;
        cp += Utf8ZuCp1252(utf8.substr(start, i - start));
        cp += static_cast<char>(b);
        start = i + 2;
        // Skips the second byte of the pair just copied raw.
        ++i;
    }
    cp += Utf8ZuCp1252(utf8.substr(start));
    if (Cp1252ZuUtf8(cp) != utf8) return std::nullopt;
    return cp;
}

// Splits the catalogue's choice string on '|': "" gives no items, and "a||b" gives three, the
// middle one empty.
std::vector<std::string> Auswahltexte(const FeldDef& d) {
    std::vector<std::string> t;
    if (!*d.auswahl) return t;
    std::string_view s = d.auswahl;
    while (true) {
        auto p = s.find('|');
        t.emplace_back(s.substr(0, p));
        if (p == std::string_view::npos) break;
        s.remove_prefix(p + 1);
    }
    return t;
}

// The means-of-transport lists: after "PKW", "Motorrad", "Mofa/Moped" and
// "Fahrrad" they offer the four vehicles of the vehicle page as items 5 to 8.
bool IstVerkehrsmittelliste(Feld f) {
    constexpr Feld listen[] = {
        Feld::LfdBehindVMittel1CB, Feld::LfdBehindVMittel2CB, Feld::LfdBehindVMittel3CB,
        Feld::LfdBehindVMittel4CB, Feld::WechselVMittel1,     Feld::WechselVMittel2,
        Feld::WechselVMittel3,     Feld::WechselVMittel4,     Feld::WechselVMittel5,
        Feld::WechselVMittel6,     Feld::WechselVMittel7,     Feld::WechselVMittel8,
        Feld::WechselVMittel9,     Feld::ErstFahrtFzLB,       Feld::LetztFahrtFzLB,
        Feld::InFahrzLB};
    return std::find(std::begin(listen), std::end(listen), f) != std::end(listen);
}

// The items a choice field offers in this case, UTF-8; nothing for a vehicle
// item whose vehicle was not entered (its slot still "Frei" and no type).
std::vector<std::optional<std::string>> Auswahlpunkte(const CaseRecord& r, Feld f,
                                                      const FeldDef& d) {
    std::vector<std::optional<std::string>> punkte;
    for (std::string& t : Auswahltexte(d)) punkte.emplace_back(std::move(t));
    if (!IstVerkehrsmittelliste(f)) return punkte;
    for (int k = 1; k <= 4; ++k) {
        const std::string name = r.TextUtf8(Feld::FahrzBez, k);
        const std::string_view n = Getrimmt(name);
        const bool angelegt = r.Int(Feld::ArtFahrzLB, k) >= 1 || (!n.empty() && n != "Frei");
        if (angelegt)
            punkte.emplace_back(" " + name);
        else
            punkte.emplace_back(std::nullopt);
    }
    return punkte;
}

// The default record is built once, on the first call (function-local static initialisation runs
// once even under concurrent first calls), and lives until the program ends; export, reset and
// comparison all measure against it.
const CaseRecord& NeuerDatensatz() {
    static const std::unique_ptr<CaseRecord> neu = [] {
        auto r = std::make_unique<CaseRecord>();
        NeuerFallDatensatz(*r);
        return r;
    }();
    return *neu;
}

std::size_t ElementBytes(const FeldDef& d) {
    return static_cast<std::size_t>(d.Bytes());
}

// Text elements are compared as the text Text() returns, not as their raw String[n] bytes; every
// other type compares its raw bytes, so for a double -0.0 and 0.0 count as different.
bool GleicherWert(const CaseRecord& a, const CaseRecord& b, const Feldadresse& f) {
    const FeldDef& d = Def(f.feld);
    if (d.typ == FeldTyp::Text) return a.Text(f.feld, f.element) == b.Text(f.feld, f.element);
    std::size_t off = CaseRecord::Offset(f.feld, f.element);
    return std::memcmp(a.Daten() + off, b.Daten() + off, ElementBytes(d)) == 0;
}

// Copies the element's bytes from the default record; a JSON null on import resets an element this
// way.
void AufNeuWert(CaseRecord& r, const Feldadresse& f) {
    std::size_t off = CaseRecord::Offset(f.feld, f.element);
    std::memcpy(r.Daten() + off, NeuerDatensatz().Daten() + off, ElementBytes(Def(f.feld)));
}

// A non-finite double is written as null, which an import turns into the default value, not the
// old one. An empty date gives "", and a day number outside years 0..9999 is written as a bare
// number that the import's number branch reads back as a day number.
std::string JsonFeldwert(const CaseRecord& r, const Feldadresse& a) {
    const FeldDef& d = Def(a.feld);
    switch (d.typ) {
        case FeldTyp::Double: {
            double v = r.Dbl(a.feld, a.element);
            return std::isfinite(v) ? ZahlText(v) : "null";
        }
        case FeldTyp::Datum: {
            int32_t t = r.Int(a.feld, a.element);
            // Day numbers outside the years a user can type stay numbers.
            if (t != KeinDatum && (t < 0 || JahrVon(t) > 9999)) return std::to_string(t);
            return JsonZeichenkette(Datumswert(t));
        }
        case FeldTyp::Ganzzahl:
        case FeldTyp::Auswahl:
            return std::to_string(r.Int(a.feld, a.element));
        case FeldTyp::Byte:
            return std::to_string(r.LeseByte(CaseRecord::Offset(a.feld, a.element)));
        case FeldTyp::Boolesch:
            return r.Bool(a.feld, a.element) ? "true" : "false";
        case FeldTyp::Text:
            return JsonZeichenkette(r.TextUtf8(a.feld, a.element));
    }
    return "null";
}

// Dispatches on the JSON value's kind. A string goes through the same parsing as typed text.
// true/false fit only a yes/no field. A number is refused for text fields, taken as a raw day
// number for dates, and read with point and exponent for amounts. For the remaining types a number
// goes through FeldwertSetzen as text, so 3 selects choice 3 and 1e3 is refused for an integer.
std::optional<std::string> JsonWertSetzen(CaseRecord& r, const Feldadresse& a, const JsonWert& w,
                                          const std::string& schluessel) {
    const FeldDef& d = Def(a.feld);
    switch (w.art) {
        case JsonWert::Art::Null:
            AufNeuWert(r, a);
            return std::nullopt;
        case JsonWert::Art::Text:
            return FeldwertSetzen(r, a, w.text);
        case JsonWert::Art::Wahrheit:
            if (d.typ != FeldTyp::Boolesch)
                return schluessel + ": ja/nein passt nicht zu einem Feld dieses Typs";
            r.SetzeBool(a.feld, w.wahrheit, a.element);
            return std::nullopt;
        case JsonWert::Art::Zahl:
            if (d.typ == FeldTyp::Text)
                return schluessel + ": ein Textfeld erwartet eine Zeichenkette";
            if (d.typ == FeldTyp::Datum) {
                // Only a whole number fits: 1.5 fails GanzzahlLesen, and values outside int32 are
                // refused.
                auto v = GanzzahlLesen(w.text);
                if (!v || *v < INT32_MIN || *v > INT32_MAX)
                    return schluessel + ": ungültige Tagnummer " + w.text;
                r.SetzeInt(a.feld, static_cast<int32_t>(*v), a.element);
                return std::nullopt;
            }
            if (d.typ == FeldTyp::Double) {
                // A JSON number is written with a point and maybe an exponent.
                double v;
                auto [p, ec] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), v);
                if (ec != std::errc() || p != w.text.data() + w.text.size() || !std::isfinite(v))
                    return schluessel + ": ungültiger Betrag " + w.text;
                // Goes through FeldZahlSetzen so the catalogue range still applies.
                return FeldZahlSetzen(r, a, v);
            }
            return FeldwertSetzen(r, a, w.text);
        case JsonWert::Art::Liste:
        case JsonWert::Art::Objekt:
            return schluessel + ": Listen und Objekte sind als Feldwert nicht erlaubt";
    }
    return std::nullopt;
}

}  // namespace

std::optional<int32_t> DatumAusText(std::string_view text) {
    return DatumLesen(text);
}

// Export skips these fields and FeldwertSetzen, FeldZahlSetzen and the import refuse them.
bool VomProgrammGefuehrt(Feld f) {
    return f == Feld::Kennung || f == Feld::FallFreigabe;
}

// The DM value; a Euro input has already been converted to DM from whole cents.
std::optional<double> BetragAusText(std::string_view text) {
    const auto e = BetragseingabeLesen(text);
    if (!e) return std::nullopt;
    return e->dm;
}

// Strips one currency mark from the end or the start and gives the trimmed rest, or nothing when
// there is none. The mark must not be the whole text, so "EUR" alone gives nothing. "euro" is
// tried before "eur" because a prefix match of "eur" on "euro 5" would leave "o 5".
std::optional<std::string_view> OhneEuroZeichen(std::string_view text) {
    std::string_view s = Getrimmt(text);
    // "€" in UTF-8 and in Windows-1252, then the written names.
    static constexpr std::string_view kZeichen[] = {"\xE2\x82\xAC", "\x80", "euro", "eur"};
    const std::string klein = Klein(s);
    for (std::string_view z : kZeichen) {
        if (klein.size() > z.size() && klein.compare(klein.size() - z.size(), z.size(), z) == 0)
            return Getrimmt(s.substr(0, s.size() - z.size()));
        if (klein.size() > z.size() && klein.compare(0, z.size(), z) == 0)
            return Getrimmt(s.substr(z.size()));
    }
    return std::nullopt;
}

std::optional<long long> EuroCentAusBetrag(double euro) {
    if (!std::isfinite(euro) || std::fabs(euro) > 1e10) return std::nullopt;
    const double cent = std::round(euro * 100);
    if (std::fabs(cent - euro * 100) > 1e-6) return std::nullopt;  // no part of a cent
    return static_cast<long long>(cent);
}

// German formatting of cents: 123456789 becomes "1.234.567,89" (points inserted at positions 4 and
// then 1 of "1234567"), and 5 becomes "0,05".
std::string EuroHinweis(long long euroCent) {
    const auto deutsch = [](long long cent) {
        std::string ganz = std::to_string((cent < 0 ? -cent : cent) / 100);
        for (int k = static_cast<int>(ganz.size()) - 3; k > 0; k -= 3)
            ganz.insert(static_cast<std::size_t>(k), 1, '.');
        const long long rest = (cent < 0 ? -cent : cent) % 100;
        return (cent < 0 ? "-" : "") + ganz + (rest < 10 ? ",0" : ",") + std::to_string(rest);
    };
    return deutsch(euroCent) + " EUR eingegeben, umgerechnet " +
           deutsch(EuroCentInPfennig(euroCent)) + " DM (Kurs 1,95583)";
}

// With a currency mark, the rest is parsed again as a plain amount; at that point its dm member
// holds euros, which become whole cents and then DM through EuroCentInDM. A second mark ("EUR 5
// EUR") or an empty rest is refused. Without a mark the number is returned as DM.
std::optional<Betragseingabe> BetragseingabeLesen(std::string_view text) {
    Betragseingabe e;
    if (const auto zahl = OhneEuroZeichen(text)) {
        if (zahl->empty() || OhneEuroZeichen(*zahl)) return std::nullopt;
        const auto euro = BetragseingabeLesen(*zahl);
        if (!euro) return std::nullopt;
        e.euroCent = EuroCentAusBetrag(euro->dm);
        if (!e.euroCent) return std::nullopt;
        e.dm = EuroCentInDM(*e.euroCent);
        return e;
    }
    std::string_view s = Getrimmt(text);
    bool negativ = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negativ = s.front() == '-';
        s.remove_prefix(1);
    }
    // Cases: "1.234,56" (grouped, comma) gives 1234.56; "1.234.567" is a grouped integer;
    // "1234.56" is read with a decimal point; ",5" gives 0.5; "5," and a lone "-" are refused.
    std::string_view ganz = s, bruch;
    if (auto komma = s.find(','); komma != std::string_view::npos) {
        // German: the comma is the decimal mark, points may group the thousands.
        ganz = s.substr(0, komma);
        bruch = s.substr(komma + 1);
        if (!NurZiffern(bruch)) return std::nullopt;
        if (!ganz.empty() && !NurZiffern(ganz) && !GueltigGruppiert(ganz)) return std::nullopt;
    } else if (auto punkte = std::count(s.begin(), s.end(), '.'); punkte > 1) {
        if (!GueltigGruppiert(s)) return std::nullopt;
    } else if (punkte == 1) {
        // A decimal point without grouping. Three digits after it read as a
        // thousands group to a German eye ("1.234"), so they are refused.
        auto punkt = s.find('.');
        ganz = s.substr(0, punkt);
        bruch = s.substr(punkt + 1);
        if (!NurZiffern(ganz) || !NurZiffern(bruch)) return std::nullopt;
        // "1.234" is refused, while "0.125" is allowed because a thousands group never follows a
        // single 0.
        if (bruch.size() == 3 && ganz != "0") return std::nullopt;
    } else if (!NurZiffern(s)) {
        return std::nullopt;
    }
    // Rebuilds the number with the grouping points removed and a point as decimal mark, the only
    // form from_chars reads.
    std::string zahl;
    for (char c : ganz)
        if (c != '.') zahl += c;
    if (zahl.empty()) zahl = "0";
    if (!bruch.empty()) zahl += "." + std::string(bruch);
    double d;
    auto [p, ec] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), d);
    if (ec != std::errc() || p != zahl.data() + zahl.size() || !std::isfinite(d))
        return std::nullopt;
    e.dm = negativ ? -d : d;
    return e;
}

std::string BereichText(const FeldDef& d) {
    return FeldZahlText(d.minimum) + " bis " + FeldZahlText(d.maximum);
}

// Checks in order: program-kept field, numeric type, finite value, then for integers rounding to
// the nearest integer (7.6 gives 8) and the int32 limits, and finally the catalogue range, applied
// to the rounded value.
std::optional<std::string> FeldZahlSetzen(CaseRecord& r, const Feldadresse& a, double x) {
    const FeldDef& d = Def(a.feld);
    const std::string name = FeldadresseText(a);
    if (VomProgrammGefuehrt(a.feld)) return Eigenes(name);
    if (d.typ != FeldTyp::Double && d.typ != FeldTyp::Ganzzahl)
        return "Feld " + name + " nimmt keine Zahl";
    if (!std::isfinite(x)) return "ungültiger Wert für " + name + ": keine Zahl";
    if (d.typ == FeldTyp::Ganzzahl) {
        x = std::nearbyint(x);
        if (x < INT32_MIN || x > INT32_MAX)
            return "ungültiger Wert für " + name + " (erwartet ist eine ganze Zahl)";
    }
    if (!d.ImBereich(x))
        return "Wert für " + name + " außerhalb des Eingabebereichs " + BereichText(d) + ": " +
               FeldZahlText(x);
    if (d.typ == FeldTyp::Double)
        r.SetzeDbl(a.feld, x, a.element);
    else
        r.SetzeInt(a.feld, static_cast<int32_t>(x), a.element);
    return std::nullopt;
}

// Accepts "id" or "name", each optionally followed by "[n]". A unique id wins; otherwise the
// catalogue name must belong to exactly one field. The index must be 1..100000 and at most the
// field's element count. A field with several elements needs an index, and a single field gets
// element 1.
FeldSuche FeldAufloesen(std::string_view ausdruck) {
    FeldSuche s;
    std::string_view name = Getrimmt(ausdruck);
    int element = 0;
    if (auto auf = name.find('['); auf != std::string_view::npos) {
        if (name.back() != ']') {
            s.fehler = "ungültige Feldangabe: " + std::string(ausdruck);
            return s;
        }
        // GanzzahlLesen trims and takes a plus sign, so "X[ 1 ]" and "X[+1]" resolve here too; the
        // import checks the spelling separately.
        auto idx = GanzzahlLesen(name.substr(auf + 1, name.size() - auf - 2));
        if (!idx || *idx < 1 || *idx > 100000) {
            s.fehler = "ungültiger Index in " + std::string(ausdruck);
            return s;
        }
        element = static_cast<int>(*idx);
        name = name.substr(0, auf);
    }
    std::optional<Feld> feld = FeldNachId(name);
    if (!feld) {
        auto felder = FelderNachName(name);
        if (felder.empty()) {
            s.fehler = "unbekanntes Feld: " + std::string(name);
            return s;
        }
        if (felder.size() > 1) {
            s.fehler = "mehrdeutiges Feld " + std::string(name) + ", gemeint ist eines von:";
            for (Feld f : felder) s.fehler += std::string(" ") + Def(f).id;
            return s;
        }
        feld = felder.front();
    }
    const FeldDef& d = Def(*feld);
    if (element == 0) {
        if (d.anzahl > 1) {
            s.fehler = "Feld " + std::string(d.id) + " hat " + Anzahl(d) +
                       " Elemente; Index angeben, z. B. " + d.id + "[1]";
            return s;
        }
        element = 1;
    }
    if (element > d.anzahl) {
        s.fehler = "Feld " + std::string(d.id) + " hat nur " + Anzahl(d) + " Element(e)";
        return s;
    }
    s.adresse = Feldadresse{*feld, element};
    return s;
}

// A single field is written without an index, so FeldAufloesen can resolve the text back to the
// same address.
std::string FeldadresseText(const Feldadresse& a) {
    const FeldDef& d = Def(a.feld);
    if (d.anzahl <= 1) return d.id;
    return std::string(d.id) + "[" + std::to_string(a.element) + "]";
}

std::string Datumswert(int32_t tagnummer) {
    if (tagnummer == KeinDatum) return {};
    // Day numbers outside the years a user can type are shown as numbers.
    if (tagnummer < 0 || JahrVon(tagnummer) > 9999) return std::to_string(tagnummer);
    return DatumText(tagnummer);
}

// Amounts get a comma and no grouping (1234.5 becomes "1234,5"), and yes/no becomes "ja"/"nein",
// forms that FeldwertSetzen reads back.
std::string FeldwertText(const CaseRecord& r, const Feldadresse& a) {
    const FeldDef& d = Def(a.feld);
    switch (d.typ) {
        case FeldTyp::Double: {
            std::string t = ZahlText(r.Dbl(a.feld, a.element));
            for (char& c : t)
                if (c == '.') c = ',';
            return t;
        }
        case FeldTyp::Datum:
            return Datumswert(r.Int(a.feld, a.element));
        case FeldTyp::Ganzzahl:
        case FeldTyp::Auswahl:
            return std::to_string(r.Int(a.feld, a.element));
        case FeldTyp::Byte:
            return std::to_string(r.LeseByte(CaseRecord::Offset(a.feld, a.element)));
        case FeldTyp::Boolesch:
            return r.Bool(a.feld, a.element) ? "ja" : "nein";
        case FeldTyp::Text:
            return r.TextUtf8(a.feld, a.element);
    }
    return {};
}

// Parses `text` by the field's type and writes it only when it is valid; otherwise the record is
// unchanged and a German message is returned.
std::optional<std::string> FeldwertSetzen(CaseRecord& r, const Feldadresse& a,
                                          std::string_view text) {
    const FeldDef& d = Def(a.feld);
    const std::string name = FeldadresseText(a);
    if (VomProgrammGefuehrt(a.feld)) return Eigenes(name);
    const std::string ungueltig = "ungültiger Wert für " + name + ": \"" + std::string(text) + "\"";
    switch (d.typ) {
        case FeldTyp::Double: {
            auto v = BetragAusText(text);
            if (!v)
                return ungueltig +
                       " (erwartet ist ein Betrag in DM wie 1234,56 oder 1234.56,"
                       " in Euro wie 511,29 EUR)";
            return FeldZahlSetzen(r, a, *v);
        }
        case FeldTyp::Datum: {
            auto v = DatumLesen(text);
            if (!v) return ungueltig + " (erwartet ist ein Datum TT.MM.JJJJ oder leer)";
            r.SetzeInt(a.feld, *v, a.element);
            return std::nullopt;
        }
        case FeldTyp::Ganzzahl:
        case FeldTyp::Auswahl: {
            auto v = GanzzahlLesen(text);
            // Without a number, a choice text may be given; it is matched trimmed against the
            // items, so an item that is itself all digits is taken as a number first.
            const auto texte = Auswahlpunkte(r, a.feld, d);
            if (!v && d.typ == FeldTyp::Auswahl) {
                for (std::size_t i = texte.size(); i-- > 0;)  // the first match wins
                    if (texte[i] && Getrimmt(*texte[i]) == Getrimmt(text))
                        v = static_cast<int64_t>(i);
            }
            if (!v || *v < INT32_MIN || *v > INT32_MAX)
                return ungueltig + " (erwartet ist eine ganze Zahl)";
            // When the field has choice texts, numbers from -1 to the last index are allowed;
            // without texts, any int32 is taken.
            if (d.typ == FeldTyp::Auswahl && !texte.empty() &&
                (*v < -1 || *v >= static_cast<int64_t>(texte.size())))
                return ungueltig + " (Auswahl -1 bis " + std::to_string(texte.size() - 1) + ")";
            // An empty slot is a vehicle item whose vehicle has not been entered.
            if (d.typ == FeldTyp::Auswahl && *v >= 0 && !texte[static_cast<std::size_t>(*v)])
                return ungueltig + " (Fahrzeug " + std::to_string(*v - 4) +
                       " ist auf der Seite Fahrzeugkosten nicht angelegt)";
            if (d.typ == FeldTyp::Ganzzahl) return FeldZahlSetzen(r, a, static_cast<double>(*v));
            r.SetzeInt(a.feld, static_cast<int32_t>(*v), a.element);
            return std::nullopt;
        }
        case FeldTyp::Byte: {
            auto v = GanzzahlLesen(text);
            if (!v || *v < 0 || *v > 255) return ungueltig + " (erwartet ist eine Zahl 0 bis 255)";
            r.SchreibeByte(CaseRecord::Offset(a.feld, a.element), static_cast<uint8_t>(*v));
            return std::nullopt;
        }
        case FeldTyp::Boolesch: {
            std::string k = Klein(Getrimmt(text));
            if (k == "1" || k == "ja" || k == "true") {
                r.SetzeBool(a.feld, true, a.element);
            } else if (k == "0" || k == "nein" || k == "false") {
                r.SetzeBool(a.feld, false, a.element);
            } else {
                return ungueltig + " (erwartet ist 0/1 oder ja/nein)";
            }
            return std::nullopt;
        }
        case FeldTyp::Text: {
            if (HatSteuerzeichen(text))
                return "Steuerzeichen im Text für " + name + " werden nicht angenommen";
            auto genau = GenauCp1252(text);
            if (!genau)
                return ungueltig + " (Zeichen, die der Zeichensatz Windows-1252 nicht kennt)";
            const std::string& cp = *genau;
            // The limit is counted in Windows-1252 bytes, one per character, so "ä" counts once,
            // although it takes two bytes in UTF-8.
            if (cp.size() > d.breite)
                return "Text für " + name + " ist zu lang: " + std::to_string(cp.size()) +
                       " Zeichen, höchstens " + std::to_string(d.breite);
            r.SetzeText(a.feld, cp, a.element);
            return std::nullopt;
        }
    }
    return ungueltig;
}

bool WeichtVomNeuenFallAb(const CaseRecord& r, const Feldadresse& a) {
    return !GleicherWert(r, NeuerDatensatz(), a);
}

// Walks the catalogue by position as Feld values and lists only elements that differ from the
// default record. An unchanged case gives "{}\n", so importing the output into a new case
// reproduces the record.
std::string FallExportieren(const CaseRecord& r) {
    std::string json = "{";
    bool erstes = true;
    for (std::size_t i = 0; i < Feldkatalog().size(); ++i) {
        Feld f = static_cast<Feld>(i);
        if (VomProgrammGefuehrt(f)) continue;  // no import takes them
        for (int e = 1; e <= Def(f).anzahl; ++e) {
            Feldadresse a{f, e};
            if (!WeichtVomNeuenFallAb(r, a)) continue;
            json += erstes ? "\n  " : ",\n  ";
            erstes = false;
            json += JsonZeichenkette(FeldadresseText(a)) + ": " + JsonFeldwert(r, a);
        }
    }
    json += erstes ? "}\n" : "\n}\n";
    return json;
}

// The element bound allows at most one key and one value per field element plus the object itself;
// anything longer fails in JsonLesen. Fields the import does not name keep their values in `r`.
std::optional<std::string> FallImportieren(std::string_view json, CaseRecord& r) {
    // One object of plain values, with no more keys and values than the case
    // has field elements (each twice: key and value).
    static const std::size_t elemente = [] {
        std::size_t n = 0;
        for (std::size_t i = 0; i < Feldkatalog().size(); ++i)
            n += static_cast<std::size_t>(Def(static_cast<Feld>(i)).anzahl);
        return 2 * n + 1;
    }();
    JsonErgebnis e = JsonLesen(json, JsonGrenzen{1, elemente});
    if (!e.ok) return e.fehler;
    if (e.wert.art != JsonWert::Art::Objekt) return std::string("JSON-Objekt erwartet");
    // Every entry is written into this copy, so the first failing entry returns with `r`
    // untouched.
    auto neu = std::make_unique<CaseRecord>(r);
    std::set<std::pair<Feld, int>> gesetzt;
    for (const JsonEintrag& eintrag : e.wert.objekt) {
        FeldSuche s = FeldAufloesen(eintrag.schluessel);
        if (!s.adresse) return s.fehler;
        // One spelling of an index ("Vorname[1]", never "Vorname[01]" or "Vorname[ 1 ]"),
        // and each field element once.
        if (const auto auf = eintrag.schluessel.find('['); auf != std::string::npos &&
            eintrag.schluessel.substr(auf) != "[" + std::to_string(s.adresse->element) + "]")
            return eintrag.schluessel + ": Index bitte ohne Leerzeichen und führende Nullen, z. B. " +
                   FeldadresseText(*s.adresse);
        // Also catches the same element given once by id and once by catalogue name.
        if (!gesetzt.emplace(s.adresse->feld, s.adresse->element).second)
            return eintrag.schluessel + ": das Feld steht zweimal im Import";
        if (VomProgrammGefuehrt(s.adresse->feld)) return Eigenes(eintrag.schluessel);
        if (auto fehler = JsonWertSetzen(*neu, *s.adresse, eintrag.wert, eintrag.schluessel))
            return fehler;
    }
    // Commits only after all entries were accepted.
    r = *neu;
    return std::nullopt;
}

}  // namespace quarnel
