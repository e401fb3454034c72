/*
 * Looks up the value routine of a two-digit sheet in a fixed table and supplies the formats the
 * routines share: crosses, amount masks, dates as text or as digit boxes, periods, trimming,
 * catalogue choices and name lines. An amount goes through FormularBetrag, which builds its mask
 * from the line's n and d, widens it when the result overflows into stars, and strips the decimals
 * of a whole percentage. A date value below zero means none, and every date format then returns an
 * empty text. The name helpers read the case record and show the spouse only with Splitting,
 * except NameAnlageN, which does not check it.
 */
#include "print/formularwerte.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/betrag.h"
#include "case/zeichensatz.h"

namespace quarnel {

namespace {

// One row of the routine table: the two-digit sheet number and its routine.
struct Routineneintrag {
    int blatt2;
    Wertroutine routine;
};

// One line per sheet that has its value routine.
constexpr Routineneintrag Routinen[] = {
    {11, Blatt11Wert},
    {12, Blatt12Wert},
    {13, Blatt13Wert},
    {14, Blatt14Wert},
    {15, Blatt15Wert},
    {21, Blatt21Wert},
    {22, Blatt22Wert},
    {31, Blatt31Wert},
    {32, Blatt32Wert},
    {41, Blatt41Wert},
    {42, Blatt42Wert},
    {71, Blatt71Wert},
    {72, Blatt72Wert},
    {81, Blatt81Wert},
    {82, Blatt82Wert},
    {51, Blatt51Wert},
    {52, Blatt52Wert},
    {91, Blatt91Wert},
    {92, Blatt92Wert},
    {61, Blatt61Wert},
    {62, Blatt62Wert},
};

// Drops the sign and keeps the last two digits: -7 gives "07" and a year 2001 gives "01", which is
// what makes DatumKaesten6 a ddmmyy text.
std::string ZweiZiffern(int x) {
    char p[8];
    std::snprintf(p, sizeof p, "%02d", std::abs(x) % 100);
    return p;
}

// The same for four digits: 12345 gives "2345".
std::string VierZiffern(int x) {
    char p[8];
    std::snprintf(p, sizeof p, "%04d", std::abs(x) % 10000);
    return p;
}

// Zero counts as a date; only negative values mean none.
bool HatDatum(int32_t tag) { return tag >= 0; }

}  // namespace

// Linear search of the unsorted table. The first entry with the number wins, so a duplicate number
// would hide the later routine; a sheet not listed gets nullptr.
Wertroutine WertroutineFuer(int blatt2) {
    for (const Routineneintrag& e : Routinen)
        if (e.blatt2 == blatt2) return e.routine;
    return nullptr;
}

std::string Kreuz(bool an) { return an ? "X" : ""; }

// The width is clamped to 1..10, and an out-of-range d becomes 0. Example: n = 8, d = 2 puts the
// comma at index 8 - 2 - 1 = 5, giving "#####,##". The comma takes one of the n positions, leaving
// five integer digits.
std::string BetragsMaske(int n, int d) {
    n = std::clamp(n, 1, 10);
    if (d < 0 || d >= n) d = 0;
    std::string m(static_cast<std::size_t>(n), '#');
    if (d > 0) m[static_cast<std::size_t>(n - d - 1)] = ',';
    return m;
}

std::string FormularBetrag(double x, const Definitionszeile& z) {
    // The zero test comes before formatting, so a U or P box below 0.001 in either sign is one
    // blank rather than a formatted zero.
    if ((z.code == 'U' || z.code == 'P') && std::fabs(x) < 0.001) return " ";
    std::string t = FormatMaske(BetragsMaske(z.n, z.d), x);
    // An amount wider than its box is printed whole (the sheet shrinks it into
    // the box, and the check names it); only a damaged one keeps the stars.
    if (t.find('*') != std::string::npos) {
        // d follows the same rule as BetragsMaske, so the wide mask keeps the decimals of the
        // line's own mask. With d = 2 it is fifteen '#', a comma and two '#'; with d = 0 it is
        // eighteen '#'. Both are BetragHoechstStellen characters.
        const int d = z.d > 0 && z.d < std::clamp(z.n, 1, 10) ? z.d : 0;
        std::string ganz = FormatMaske(std::string(static_cast<std::size_t>(BetragHoechstStellen - d - 1), '#') +
                                           (d > 0 ? "," + std::string(static_cast<std::size_t>(d), '#') : "#"),
                                       x);
        // The wide result is trimmed before use; if it too shows stars, t keeps the stars of the
        // line's mask.
        if (ganz.find('*') == std::string::npos) t = TextGetrimmt(ganz);
    }
    // A percentage box: a whole rate without its decimals ("27", not "27,00").
    if (z.code == 'P' && z.d > 0) {
        // With d = 2 the suffix is ",00": "27,00" becomes "27" and "27,50" stays. The size test
        // keeps a text that is nothing but the suffix.
        const std::string null = "," + std::string(static_cast<std::size_t>(z.d), '0');
        if (t.size() > null.size() && t.compare(t.size() - null.size(), null.size(), null) == 0)
            t.resize(t.size() - null.size());
    }
    return t;
}

bool BreiterAlsKasten(const Definitionszeile& z, std::string_view text) {
    // Only boxes aligned 'K' or 'R' with no spacing and a positive width are measured. The width
    // is capped at 10 like BetragsMaske, so with n = 12 an 11-character text already counts as
    // wider.
    if ((z.ausrichtung != 'K' && z.ausrichtung != 'R') || z.abstand != 0 || z.n <= 0) return false;
    return TextGetrimmt(text).size() > static_cast<std::size_t>(std::min(z.n, 10));
}

std::string Datum(int32_t tag) { return HatDatum(tag) ? DatumText(tag) : std::string(); }

std::string DatumKaesten6(int32_t tag) {
    if (!HatDatum(tag)) return {};
    return ZweiZiffern(TagVon(tag)) + ZweiZiffern(MonatVon(tag)) + ZweiZiffern(JahrVon(tag));
}

std::string DatumKaesten8(int32_t tag) {
    if (!HatDatum(tag)) return {};
    return ZweiZiffern(TagVon(tag)) + ZweiZiffern(MonatVon(tag)) + VierZiffern(JahrVon(tag));
}

// Only the day and month of each date are used, and both dates must exist. Example: 1 March to 30
// June gives "01.03-30.06", or "01033006" in boxes.
std::string Zeitraum(int32_t von, int32_t bis, bool kaesten) {
    if (!HatDatum(von) || !HatDatum(bis)) return {};
    const std::string a = ZweiZiffern(TagVon(von)), b = ZweiZiffern(MonatVon(von));
    const std::string c = ZweiZiffern(TagVon(bis)), d = ZweiZiffern(MonatVon(bis));
    return kaesten ? a + b + c + d : a + "." + b + "-" + c + "." + d;
}

// Only blanks are removed, not tabs; an empty or all-blank text gives "".
std::string TextGetrimmt(std::string_view s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

// Choices count from 0 along the '|'-separated catalogue: choice 2 of "a|b|c" is "c". A negative
// choice, or one past the last entry, gives "". The entry is trimmed and converted to
// Windows-1252.
std::string AuswahlText(const CaseRecord& r, Feld f, int element) {
    const int32_t wahl = r.Int(f, element);
    if (wahl < 0) return {};
    std::string_view liste = Def(f).auswahl;
    for (int32_t i = 0; i < wahl; ++i) {
        const auto p = liste.find('|');
        if (p == std::string_view::npos) return {};
        liste.remove_prefix(p + 1);
    }
    return Utf8ZuCp1252(TextGetrimmt(liste.substr(0, liste.find('|'))));
}

// The result is always "surname, first name", so two blank fields still give ", ".
std::string NameEinePerson(const CaseRecord& r) {
    return TextGetrimmt(r.Text(Feld::StpflName)) + ", " + TextGetrimmt(r.Text(Feld::StpflVorname));
}

namespace {
// A blank spouse's surname falls back to the taxpayer's.
std::string EhegNachname(const CaseRecord& r) {
    std::string n = TextGetrimmt(r.Text(Feld::EhegName));
    return n.empty() ? TextGetrimmt(r.Text(Feld::StpflName)) : n;
}
std::string Anfangsbuchstabe(const std::string& s) {
    const std::string t = TextGetrimmt(s);
    return t.empty() ? std::string() : t.substr(0, 1);
}
}  // namespace

std::string NameEhegatte(const CaseRecord& r) {
    if (!r.Bool(Feld::Splitting)) return {};
    return EhegNachname(r) + ", " + TextGetrimmt(r.Text(Feld::EhegVorname));
}

// Without Splitting this is the taxpayer's name line alone. Otherwise each surname gets the
// initial of its first name: surnames X and Z with first names Yv and Wu give "X Y. und Z W.".
std::string NameBeide(const CaseRecord& r) {
    if (!r.Bool(Feld::Splitting)) return NameEinePerson(r);
    // A missing first name leaves out its initial; a blank spouse's name is the taxpayer's.
    auto mitInitiale = [](std::string name, const std::string& vorname) {
        const std::string i = Anfangsbuchstabe(vorname);
        return i.empty() ? name : name + " " + i + ".";
    };
    return mitInitiale(TextGetrimmt(r.Text(Feld::StpflName)), r.Text(Feld::StpflVorname)) + " und " +
           mitInitiale(EhegNachname(r), r.Text(Feld::EhegVorname));
}

// Person 2 uses the spouse's name whether or not Splitting is set, and any other value gives the
// taxpayer. The line is cut to 52 characters.
std::string NameAnlageN(const CaseRecord& r, int person) {
    std::string s = person == 2
                        ? EhegNachname(r) + ", " + TextGetrimmt(r.Text(Feld::EhegVorname))
                        : NameEinePerson(r);
    return s.substr(0, std::min<std::size_t>(s.size(), 52));
}

}  // namespace quarnel
