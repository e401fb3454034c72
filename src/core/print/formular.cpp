/*
 * Reads fixed-column definition files that place values on each sheet of an official form, asks
 * the sheet's value routine for each field's text, and lays the texts out in a report writer,
 * shifted by the sheet's adjustment group. Sheet numbers above 100 carry an instance digit, and
 * 23/24 fold onto 21/22; BlattnummerZerlegen does both, and every file-name and geometry lookup
 * goes through it. FormularblattWerte is the shared core: printing and the checks for cut texts
 * and wide amounts all run it, so they see the same fields. Druckfolge orders the pages of a
 * multi-form job, moving page 4's continuation sheet to the end and adding blank backs for duplex.
 * The job functions wrap the pages in Beginnen and Beenden.
 */
#include "print/formular.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

#include <iterator>

#include "calc/betrag.h"
#include "case/falldatei.h"
#include "print/formularauswahl.h"
#include "print/formularberechnung.h"
#include "print/formularwerte.h"

namespace quarnel {

namespace {

// Columns von..bis (1-based, inclusive) of a line; short lines give blanks.
std::string_view Spalten(std::string_view z, std::size_t von, std::size_t bis) {
    // A line shorter than von yields an empty view, which NurAus accepts and Leer counts as blank;
    // a line ending inside the range is cut at its end, e.g. "12" with von 1, bis 3 gives "12".
    if (z.size() < von) return {};
    return z.substr(von - 1, std::min(bis, z.size()) - (von - 1));
}

char Zeichen(std::string_view z, std::size_t spalte) {
    // Columns past the line's end read as a blank, so a short line leaves code and alignment at '
    // '.
    return z.size() >= spalte ? z[spalte - 1] : ' ';
}

bool NurAus(std::string_view s, std::string_view erlaubt) {
    // An empty s passes, since find_first_not_of finds nothing in it.
    return s.find_first_not_of(erlaubt) == std::string_view::npos;
}

bool Leer(std::string_view s) { return NurAus(s, " \t"); }

struct Geometriezeile {
    int blatt;
    Blattgeometrie g;
};

// Scanned front to back by BlattgeometrieVon, so the first entry for a sheet wins; a sheet not
// listed gets the default geometry.
constexpr Geometriezeile Geometrie[] = {
    {11, {191, 293, 1}},  {12, {187, 282, 2}},  {13, {186, 282.2, 3}}, {14, {186, 287, 4}},
    {21, {187, 291, 5}},  {22, {186, 282, 6}},  {31, {187, 293, 7}},   {32, {186.5, 283, 8}},
    {41, {187, 292, 9}},  {42, {191, 287, 10}}, {81, {189, 293, 11}},  {82, {186, 281, 12}},
    {51, {186, 292, 13}}, {52, {186, 257, 14}}, {61, {187, 289, 15}},  {62, {187, 274, 16}},
    {71, {189, 290.5, 17}}, {72, {186, 283, 18}}, {91, {191, 294, 19}}, {92, {190, 79, 20}},
    {15, {186, 287, 4}},  // continuation of page 4, adjusted with it
};

// A form file of the installation: a regular file of sensible size, or
// nothing (a directory, FIFO, device or a link to one is never read).
std::optional<std::string> DateiLesen(const std::string& pfad) {
    // The quarnel:: qualification reaches the two-argument reader with the size cap; the returned
    // bytes are then copied into a string.
    const auto d = quarnel::DateiLesen(pfad, FormulardateiHoechstens);
    if (!d) return std::nullopt;
    return std::string(d->begin(), d->end());
}

}  // namespace

std::optional<Definition> DefinitionLaden(const std::string& pfad) {
    // A missing, unreadable or oversized file gives nothing; any file that was read gives a
    // Definition, even if every line was rejected into its fehler list.
    const auto text = DateiLesen(pfad);
    if (!text) return std::nullopt;
    return DefinitionAusText(*text);
}

namespace {

bool Existiert(const std::string& pfad) {
    // A negative descriptor counts as absent; otherwise the descriptor is closed at once, since
    // only the test matters.
    const int fd = RegulaereDateiOeffnen(pfad);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// The calibration text of a field: its own number at the field's full width.
std::string Kalibriertext(const Definitionszeile& z, const Textmass& mass, const Druckschrift& s) {
    const std::string nr = std::to_string(z.feld);
    // A left field with neither spacing nor box width shows a single "X", the text that
    // FormularblattSetzen nudges by half a millimetre.
    if (z.ausrichtung == 'L' && z.abstand == 0 && z.breite == 0) return "X";
    // Repeats the number and cuts it to exactly zeichen characters, e.g. field 12 with 5 positions
    // gives "12121".
    auto wiederholt = [&](int zeichen) {
        std::string t;
        while (static_cast<int>(t.size()) < zeichen) t += nr;
        return t.substr(0, static_cast<std::size_t>(zeichen));
    };
    // A boxed left text repeats the number while the writer's measure stays at least 4 mm short of
    // the box; one copy is kept even if it alone is too wide.
    if (z.ausrichtung == 'L' && z.abstand == 0) {
        std::string t = nr;
        while (mass.Breite(s, t + nr) <= z.breite - 4) t += nr;
        return t;
    }
    // Amounts fill their n positions; with decimals the integer part gets n - d characters, e.g.
    // field 7 with n 6, d 2 gives "7777,77".
    const int n = std::clamp(z.n, 1, 10);
    if (z.d > 0) return wiederholt(n - z.d) + "," + wiederholt(z.d);
    return wiederholt(n);
}

void TextMm(Berichtschreiber& w, double x, double y, std::string_view t, bool rechts = false) {
    // Divides millimetres by 10 before handing them to the writer, as FormularblattSetzen also
    // does for the image.
    w.TextAn(x / 10, y / 10, t, rechts);
}

// Prints one field line's text at (x, y) by its alignment and spacing.
void FeldDrucken(Berichtschreiber& w, const Definitionszeile& z, std::string text,
                 std::string zeile2, double x, double y, const Textmass& mass) {
    const double z1 = z.abstand;
    switch (z.ausrichtung) {
        case 'L':
            // Spaced left text: each character is printed on its own, stepping right by the
            // spacing plus 0.01 mm.
            if (z1 > 0) {
                for (char c : text) {
                    TextMm(w, x, y, std::string_view(&c, 1));
                    x += z1 + 0.01;
                }
                return;
            }
            if (z.breite > 0) {
                // A text with a box width is fitted into its box (a routine's
                // second line continues the first).
                const Druckschrift grund = w.Schrift();
                const Einpassung e = TextEinpassen(mass, grund, z.breite,
                                                   zeile2.empty() ? text : text + " " + zeile2);
                Druckschrift klein = grund;
                klein.punkte = e.punkte;
                w.SetzeSchrift(klein);
                if (e.zeile2.empty()) {
                    TextMm(w, x, y, e.zeile1);
                } else {
                    TextMm(w, x, y + e.grundlinie1, e.zeile1);
                    TextMm(w, x, y + e.grundlinie2, e.zeile2);
                }
                w.SetzeSchrift(grund);
                return;
            }
            if (zeile2.empty()) {
                TextMm(w, x, y, text);
            } else {
                TextMm(w, x, y - 1.5, text);
                TextMm(w, x, y + 1.5, zeile2);
            }
            return;
        case 'R':
            // Only unspaced amounts take this path: one wider than its box is shrunk rather than
            // replaced.
            if (z1 == 0 && BreiterAlsKasten(z, text)) {
                // Wider than its box: smaller, never stars.
                const Druckschrift grund = w.Schrift();
                w.SetzeSchrift(BetragsschriftEinpassen(mass, grund, z, text));
                TextMm(w, x, y, text, true);
                w.SetzeSchrift(grund);
                return;
            }
            if (z1 > 0) {
                // Spaced right text is placed from its last character leftwards, so that character
                // sits at x and each earlier one z1 mm further left.
                for (auto c = text.rbegin(); c != text.rend(); ++c) {
                    TextMm(w, x, y, std::string_view(&*c, 1), true);
                    x -= z1;
                }
                return;
            }
            TextMm(w, x, y, text, true);
            return;
        case 'K':
            // Shorter than three characters there is nothing to split, so the text is printed
            // whole, right-aligned.
            if (text.size() < 3) {
                TextMm(w, x, y, text, true);
                return;
            }
            {
                const Druckschrift grund = w.Schrift();
                const bool klein = BreiterAlsKasten(z, text);
                if (klein) w.SetzeSchrift(BetragsschriftEinpassen(mass, grund, z, text));
                // Drops the last three characters (separator and two digits) for the part ending
                // at x and prints the last two ending 9 mm further right; "123,45" prints "123"
                // and "45", and the separator is not printed.
                TextMm(w, x, y, std::string_view(text).substr(0, text.size() - 3), true);
                TextMm(w, x + 9, y, std::string_view(text).substr(text.size() - 2), true);
                if (klein) w.SetzeSchrift(grund);
            }
            return;
        default:
            return;  // an unknown alignment prints nothing
    }
}

}  // namespace

Druckschrift BetragsschriftEinpassen(const Textmass& mass, const Druckschrift& s,
                                     const Definitionszeile& z, const std::string& text) {
    const int n = std::clamp(z.n, 1, 10);
    // For K amounts only the part before the last three characters has to fit its positions.
    const bool pfennige = z.ausrichtung == 'K' && text.size() >= 3;
    const std::string_view teil = pfennige ? std::string_view(text).substr(0, text.size() - 3) : text;
    // The room is n minus the decimals and the separator, at least 1: n 8, d 2 gives 5 positions.
    const int stellen = pfennige ? std::max(1, n - (z.d > 0 ? z.d + 1 : 0)) : n;
    // Room is measured as that many '0' characters in the current font.
    const double platz = mass.Breite(s, std::string(static_cast<std::size_t>(stellen), '0'));
    const double breite = mass.Breite(s, teil);
    Druckschrift k = s;
    // Already fits, or measures zero wide: the font is kept.
    if (breite <= platz || breite <= 0) return k;
    // Scales by room over width and rounds down to a half point, never below BetragMinPunkte: 11
    // pt, room 20, width 30 gives floor(14.67) / 2 = 7 pt.
    k.punkte = std::max(BetragMinPunkte, std::floor(2 * s.punkte * platz / breite) / 2);
    return k;
}

// --- definition files ---------------------------------------------------------------

std::optional<Definitionszeile> DefinitionszeileLesen(std::string_view zeile, std::string* fehler) {
    if (fehler) fehler->clear();
    // Only the first DefinitionszeileMax characters count; anything after them is ignored.
    zeile = zeile.substr(0, DefinitionszeileMax);
    // Blank and ';' lines return nothing with fehler left empty, which DefinitionAusText uses to
    // tell comments from faults.
    if (Leer(zeile) || zeile.front() == ';') return std::nullopt;
    auto schlecht = [&](const char* grund) -> std::optional<Definitionszeile> {
        if (fehler) *fehler = grund;
        return std::nullopt;
    };
    const std::string_view ziffern = " 0123456789";
    const std::string_view zahl = " -+.0123456789";
    // The field number must contain a digit; columns that are only blanks are rejected here.
    if (!NurAus(Spalten(zeile, 1, 3), ziffern) || Leer(Spalten(zeile, 1, 3)))
        return schlecht("Feldnummer fehlt oder ist keine Zahl");
    // Only characters outside the allowed set reject the line; blanks pass these checks.
    if (!NurAus(Spalten(zeile, 7, 8), ziffern) || !NurAus(Spalten(zeile, 10, 10), ziffern) ||
        !NurAus(Spalten(zeile, 14, 14), ziffern) || !NurAus(Spalten(zeile, 30, 32), ziffern) ||
        !NurAus(Spalten(zeile, 36, 36), ziffern))
        return schlecht("eine Zahlenspalte enthält keine Zahl");
    // Positions may also carry a sign and a decimal point.
    if (!NurAus(Spalten(zeile, 16, 21), zahl) || !NurAus(Spalten(zeile, 23, 28), zahl))
        return schlecht("Position ist keine Zahl");
    Definitionszeile z;
    z.feld = TextZuGanzzahl(Spalten(zeile, 1, 3));
    z.code = Zeichen(zeile, 5);
    z.n = TextZuGanzzahl(Spalten(zeile, 7, 8));
    // More than 10 positions rejects the whole line.
    if (z.n > 10) return schlecht("mehr als 10 Stellen");
    z.d = TextZuGanzzahl(Spalten(zeile, 10, 10));
    // Decimals not below n are reset rather than rejected: n 2, d 3 gives d 0.
    if (z.d >= z.n) z.d = 0;
    z.ausrichtung = Zeichen(zeile, 12);
    z.abstand = TextZuGanzzahl(Spalten(zeile, 14, 14));
    z.x = TextZuZahl(Spalten(zeile, 16, 21));
    z.y = TextZuZahl(Spalten(zeile, 23, 28));
    z.breite = TextZuGanzzahl(Spalten(zeile, 30, 32));
    z.nurSplitting = Zeichen(zeile, 34) == 'S';
    z.index = TextZuGanzzahl(Spalten(zeile, 36, 36));
    return z;
}

Definition DefinitionAusText(std::string_view text) {
    Definition d;
    int nr = 0;
    // Splits on '\n' and strips one trailing '\r', counting lines from 1 so faults can name them;
    // a last line without '\n' is still read.
    while (!text.empty()) {
        const auto ende = text.find('\n');
        std::string_view zeile = text.substr(0, ende);
        text = ende == std::string_view::npos ? std::string_view{} : text.substr(ende + 1);
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        ++nr;
        std::string fehler;
        // Rejected lines are dropped and recorded, while comments and blank lines vanish without a
        // note.
        if (auto z = DefinitionszeileLesen(zeile, &fehler)) d.zeilen.push_back(*z);
        else if (!fehler.empty()) d.fehler.push_back("Zeile " + std::to_string(nr) + ": " + fehler);
    }
    return d;
}

// The number is written in decimal without padding, so 12 gives "F01a12.def".
std::string DefinitionsDateiName(int blatt2) {
    return "F01a" + std::to_string(blatt2) + ".def";
}

std::string BilddateiName(int blatt2) {
    return "F01a" + std::to_string(blatt2) + ".svg";
}

// --- sheets ----------------------------------------------------------------------------

Blattgeometrie BlattgeometrieVon(int blatt2) {
    for (const Geometriezeile& g : Geometrie)
        if (g.blatt == blatt2) return g.g;
    return {};
}

Blattnummer BlattnummerZerlegen(int blatt) {
    Blattnummer b;
    b.blatt2 = blatt;
    // Above 100 the last digit is the instance: 322 gives sheet 32, instance 2.
    if (blatt > 100) {
        b.blatt2 = blatt / 10;
        b.instanz = blatt % 10;
    }
    // 23 and 24 become 21 and 22 with kinder56 set; this also holds after the split, so 231
    // becomes 21, instance 1.
    if (b.blatt2 == 23 || b.blatt2 == 24) {
        b.kinder56 = true;
        b.blatt2 -= 2;
    }
    return b;
}

std::vector<int> FormularSeiten(int blatt) {
    int f = blatt, i = 0;
    if (blatt > 100) {
        f = blatt / 10;
        i = blatt % 10;
    }
    int von, bis;
    // Compares the raw number, so 23/24 and 11..14 only match without an instance digit; otherwise
    // the pair x1, x2 of the decade is taken, e.g. 714 gives f 71 and pages 71, 72.
    if (blatt == 23 || blatt == 24) von = 23, bis = 24;
    else if (blatt >= 11 && blatt <= 14) von = 11, bis = 14;
    else von = 10 * (f / 10) + 1, bis = 10 * (f / 10) + 2;
    std::vector<int> seiten;
    // With an instance, it is appended to each page: 714 yields 714 and 724.
    for (int p = von; p <= bis; ++p) seiten.push_back(i == 0 ? p : 10 * p + i);
    return seiten;
}

Verschiebung BlattVerschiebung(const Einstellungen& e, int gruppe) {
    // A group outside 1..20 is clamped, so 0 uses group 1 and 25 uses group 20; the group's shift
    // is added to the shift for all sheets.
    const std::size_t g = static_cast<std::size_t>(std::clamp(gruppe, 1, 20) - 1);
    return {static_cast<double>(e.formVerschiebung[g].rechts + e.alleRechts),
            static_cast<double>(e.formVerschiebung[g].unten + e.alleUnten)};
}

// --- the form job -----------------------------------------------------------------------

Druckschrift FormularDruckschrift(const Einstellungen& e) {
    Druckschrift s;
    // An empty name falls back to Arial and a non-positive size to 11 pt.
    s.name = e.formSchrift.name.empty() ? "Arial" : e.formSchrift.name;
    s.punkte = e.formSchrift.groesse > 0 ? e.formSchrift.groesse : 11;
    s.fett = e.formSchrift.fett;
    s.kursiv = e.formSchrift.kursiv;
    return s;
}

std::vector<Formularfeld> FormularblattWerte(const Formularumgebung& u, int blatt,
                                             const Definition& def) {
    std::vector<Formularfeld> felder;
    // Without a case, or without a routine for the sheet, no fields are returned.
    if (!u.fall) return felder;
    const Blattnummer b = BlattnummerZerlegen(blatt);
    // A routine set in the environment replaces the sheet's own one.
    const Wertroutine routine = u.routine ? u.routine : WertroutineFuer(b.blatt2);
    if (!routine) return felder;
    const bool grundtabelle = u.fall->Bool(Feld::Grundtabelle);
    // Computed once per sheet, for the sheets that declare as the computation decides.
    std::optional<Formularberechnung> berechnung;
    // Only sheets 12 and 42 get a precomputed Formularberechnung, and only without a replacing
    // routine; every other request carries nullptr.
    if (!u.routine && (b.blatt2 == 12 || b.blatt2 == 42)) berechnung = FormularberechnungFuer(*u.fall);
    // One state byte per sheet, starting at 0 and passed to every routine call in definition
    // order, so routines can carry state from line to line; the order of lines matters.
    uint8_t zustand = 0;
    for (const Definitionszeile& z : def.zeilen) {
        // 'S' lines are skipped before the routine runs, so they leave the state byte alone.
        if (z.nurSplitting && grundtabelle) continue;
        Feldanfrage a;
        a.zeile = &z;
        a.instanz = b.instanz;
        a.kinder56 = b.kinder56;
        a.zustand = &zustand;
        a.heute = u.heute;
        a.berechnung = berechnung ? &*berechnung : nullptr;
        Feldwert wert = routine(*u.fall, a);
        // Both lines are trimmed; a field with nothing left is not kept, though its routine has
        // already run and may have changed the state byte.
        wert.text = TextGetrimmt(wert.text);
        wert.zeile2 = TextGetrimmt(wert.zeile2);
        if (wert.text.empty() && wert.zeile2.empty()) continue;
        felder.push_back({z, std::move(wert)});
    }
    return felder;
}

std::optional<Definition> DefinitionLesen(const std::string& formVerzeichnis, int blatt) {
    const std::optional<std::string> text =
        DateiLesen(formVerzeichnis + DefinitionsDateiName(BlattnummerZerlegen(blatt).blatt2));
    if (!text) return std::nullopt;
    return DefinitionAusText(*text);
}

namespace {

// The places a line may break, from the last to the first: at a blank (which
// is dropped) and after a hyphen inside a word. First: end of the first line,
// second: start of the next.
std::vector<std::pair<std::size_t, std::size_t>> Umbrueche(const std::string& t) {
    std::vector<std::pair<std::size_t, std::size_t>> u;
    // Walks backwards from the last character to index 1, so breaks come out last to first; "Ab-c"
    // gives a break between "Ab-" and "c" because a non-blank precedes the hyphen.
    for (std::size_t i = t.size(); i-- > 1;) {
        if (t[i] == ' ') u.push_back({i, i + 1});
        else if (t[i - 1] == '-' && t[i] != ' ' && i >= 2 && t[i - 2] != ' ') u.push_back({i, i});
    }
    return u;
}

// The longest start of `t` that fits `breite`, ending at a break; `ganz` is
// false when even the first word had to be cut by characters. Returns the
// end of the first line and the start of the rest in `t`.
struct Anfang {
    std::size_t ende, weiter;
    bool ganz;
};
Anfang VorneEinpassen(const Textmass& mass, const Druckschrift& s, double breite, const std::string& t) {
    // The whole text fits: one piece, nothing left over.
    if (mass.Breite(s, t) <= breite) return {t.size(), t.size(), true};
    // Breaks are tried from the last, so the first one that fits gives the longest first line;
    // each candidate is trimmed before measuring.
    for (const auto& [ende, weiter] : Umbrueche(t))
        if (mass.Breite(s, TextGetrimmt(std::string_view(t).substr(0, ende))) <= breite)
            return {ende, weiter, true};
    // No break fits: characters are dropped from the end until the start fits, keeping at least
    // one.
    std::size_t c = t.size();
    while (c > 1 && mass.Breite(s, std::string_view(t).substr(0, c)) > breite) --c;
    // The rest of the cut word is dropped: the next line starts with the next word.
    const std::size_t blank = t.find(' ', c);
    return {c, blank == std::string::npos ? t.size() : blank + 1, false};
}

}  // namespace

Einpassung TextEinpassen(const Textmass& mass, const Druckschrift& s, double breiteMm,
                         const std::string& ganz) {
    Einpassung e;
    const std::string text = TextGetrimmt(ganz);
    // The usable width is the box minus EinpassRand: a 40 mm box leaves 38 mm.
    const double breite = breiteMm - EinpassRand;
    e.punkte = s.punkte;
    e.zeile1 = text;
    auto mit = [&s](double punkte) {
        Druckschrift k = s;
        k.punkte = punkte;
        return k;
    };
    // One line, shrunk in half points down to the smallest one-line size.
    for (double p = s.punkte; p >= EinzeiligMinPunkte - 1e-9; p -= 0.5)
        if (mass.Breite(mit(p), text) <= breite) {
            e.punkte = p;
            return e;
        }
    // Two lines in the small size, broken only between words (or after a hyphen).
    const double p2 = std::min(s.punkte, ZweizeiligPunkte);
    const Druckschrift k = mit(p2);
    e.punkte = p2;
    // One em in mm: at 6 pt it is about 2.117, so grundlinie2 is about 0.45 mm and grundlinie1
    // about -1.88 mm, placing the first line above the one-line baseline.
    const double em = p2 * 25.4 / 72;
    e.grundlinie2 = 1.0 - 0.26 * em;  // the descenders end at the box's bottom edge
    e.grundlinie1 = e.grundlinie2 - 1.1 * em;
    // Still too long: the first line takes what fits, the second the rest,
    // cut at its end (the longest first line whose rest fits wins).
    const Anfang a = VorneEinpassen(mass, k, breite, text);
    e.zeile1 = TextGetrimmt(std::string_view(text).substr(0, a.ende));
    const std::string rest = TextGetrimmt(std::string_view(text).substr(a.weiter));
    const Anfang b = VorneEinpassen(mass, k, breite, rest);
    e.zeile2 = TextGetrimmt(std::string_view(rest).substr(0, b.ende));
    // Cut when either line had to cut a word, or when the rest did not fit the second line
    // entirely.
    e.gekuerzt = !a.ganz || !b.ganz || b.ende < rest.size();
    // With nothing left for line two, FeldDrucken prints line one at the plain y, and grundlinie1
    // is reset to match.
    if (e.zeile2.empty()) e.grundlinie1 = 0;
    return e;
}

std::vector<GekuerzterText> GekuerzteTexteListe(const Formularumgebung& u, const Textmass& mass,
                                                const std::vector<int>& blaetter) {
    std::vector<GekuerzterText> aus;
    // Without settings there is no form font to measure in, so nothing is reported.
    if (!u.einst) return aus;
    const Druckschrift s = FormularDruckschrift(*u.einst);
    for (int b : blaetter)
        for (int blatt : BlattMitFortsetzung(u.fall, b)) {
            const std::optional<Definition> def = DefinitionLesen(u.formVerzeichnis, blatt);
            if (!def) continue;
            for (const Formularfeld& f : FormularblattWerte(u, blatt, *def)) {
                const Definitionszeile& z = f.zeile;
                // Only unspaced left fields with a box width go through TextEinpassen when
                // printed, so only they can be cut.
                if (z.ausrichtung != 'L' || z.abstand != 0 || z.breite <= 0) continue;
                // Joins both lines with a blank, as FeldDrucken does, so the check measures the
                // printed text.
                const std::string t = f.wert.zeile2.empty() ? f.wert.text : f.wert.text + " " + f.wert.zeile2;
                if (TextEinpassen(mass, s, z.breite, t).gekuerzt)
                    aus.push_back({blatt, z.feld, Feldbeschriftung(u.formVerzeichnis, blatt, z.feld, z.index), t});
            }
        }
    return aus;
}

std::vector<GekuerzterText> BreiteBetraegeListe(const Formularumgebung& u, const std::vector<int>& blaetter) {
    std::vector<GekuerzterText> aus;
    for (int b : blaetter)
        for (int blatt : BlattMitFortsetzung(u.fall, b)) {
            const std::optional<Definition> def = DefinitionLesen(u.formVerzeichnis, blatt);
            if (!def) continue;
            // Each field whose text BreiterAlsKasten flags is listed with its caption, in print
            // order.
            for (const Formularfeld& f : FormularblattWerte(u, blatt, *def))
                if (BreiterAlsKasten(f.zeile, f.wert.text))
                    aus.push_back({blatt, f.zeile.feld,
                                   Feldbeschriftung(u.formVerzeichnis, blatt, f.zeile.feld, f.zeile.index),
                                   f.wert.text});
        }
    return aus;
}

std::vector<std::string> GekuerzteTexte(const Formularumgebung& u, const Textmass& mass,
                                        const std::vector<int>& blaetter) {
    std::vector<std::string> aus;
    for (const GekuerzterText& g : GekuerzteTexteListe(u, mass, blaetter))
        aus.push_back("Blatt " + std::to_string(g.blatt) + ", Feld " + std::to_string(g.feld) + ": " + g.text);
    return aus;
}

std::string BeschriftungsDateiName(int blatt2) {
    return "F01a" + std::to_string(blatt2) + ".bez";
}

std::string Feldbeschriftung(const std::string& formVerzeichnis, int blatt, int feld, int index) {
    // The caption file of the two-digit sheet is read on every call; the first line starting with
    // "feld|index|" wins, e.g. "40|0|" for field 40, index 0, and its trimmed remainder is the
    // caption.
    const std::optional<std::string> text =
        DateiLesen(formVerzeichnis + BeschriftungsDateiName(BlattnummerZerlegen(blatt).blatt2));
    if (!text) return {};
    const std::string kopf = std::to_string(feld) + "|" + std::to_string(index) + "|";
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t ende = rest.find('\n');
        std::string_view zeile = rest.substr(0, ende);
        rest = ende == std::string_view::npos ? std::string_view{} : rest.substr(ende + 1);
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        if (zeile.starts_with(kopf)) return TextGetrimmt(zeile.substr(kopf.size()));
    }
    return {};
}

void FormularblattSetzen(Berichtschreiber& w, const Formularumgebung& u, int blatt, bool blanko) {
    if (!u.einst) return;
    const Einstellungen& e = *u.einst;
    // The form font is set first, so Kalibriertext and the fields measure and print in it.
    w.SetzeSchrift(FormularDruckschrift(e));
    const Blattnummer b = BlattnummerZerlegen(blatt);
    const Blattgeometrie g = BlattgeometrieVon(b.blatt2);
    // In calibration the sheet prints unshifted.
    Verschiebung v = u.kalibrierung ? Verschiebung{} : BlattVerschiebung(e, g.gruppe);

    const std::string bild = u.formVerzeichnis + BilddateiName(b.blatt2);
    // With blanko and an existing image, the form image is drawn at the shift, scaled to the
    // sheet's geometry.
    if (blanko && Existiert(bild))
        w.Bild(bild, v.rechts / 10, v.unten / 10, g.breite / 10, g.hoehe / 10);

    const std::optional<Definition> def = DefinitionLesen(u.formVerzeichnis, blatt);
    // A sheet without a definition file prints only its image, if any.
    if (!def) return;
    // Text widths as the writer measures them, in the font asked for.
    const Textmass& mass = w.Mass();
    std::vector<Formularfeld> felder;
    if (u.kalibrierung) {
        // Calibration lists every definition line, including 'S' lines and fields the case would
        // leave empty.
        for (const Definitionszeile& z : def->zeilen)
            felder.push_back({z, {Kalibriertext(z, mass, w.Schrift()), {}}});
    } else {
        felder = FormularblattWerte(u, blatt, *def);
    }
    for (const Formularfeld& f : felder) {
        const Definitionszeile& z = f.zeile;
        double x = z.x, y = z.y;
        // An "X" text moves a further 0.5 mm right and down.
        if (f.wert.text == "X") x += 0.5, y += 0.5;
        // Every field then moves 1.5 mm right and 1.5 mm up on top of the sheet shift: with shift
        // 2/3, a field at (100, 50) lands at (103.5, 51.5).
        x += v.rechts + 1.5;
        y += v.unten - 1.5;
        FeldDrucken(w, z, f.wert.text, f.wert.zeile2, x, y, mass);
    }
}

std::vector<int> BlattMitFortsetzung(const CaseRecord* fall, int blatt) {
    std::vector<int> s{blatt};
    // Only sheet 14 without an instance digit can get a continuation, and only when a case is
    // given that needs it.
    if (blatt == 14 && fall && Fortsetzungsblatt14Noetig(*fall)) s.push_back(Fortsetzungsblatt14);
    return s;
}

void BlattMitFortsetzungSetzen(Berichtschreiber& w, const Formularumgebung& u, int blatt, bool blanko) {
    bool erste = true;
    for (int s : BlattMitFortsetzung(u.fall, blatt)) {
        // A new page comes before each sheet but the first, so the first sheet goes on the
        // caller's current page.
        if (!erste) w.NeueSeite();
        erste = false;
        FormularblattSetzen(w, u, s, blanko);
    }
}

void FormularSetzen(Berichtschreiber& w, const Formularumgebung& u, int blatt, bool blanko) {
    bool erste = true;
    for (int s : FormularSeiten(blatt)) {
        if (!erste) w.NeueSeite();
        erste = false;
        BlattMitFortsetzungSetzen(w, u, s, blanko);
    }
}

namespace {

// The print group of a sheet of the selection (one form); 0 for none.
int Druckgruppe(int blatt) {
    // The first matching entry of the selection wins.
    for (const Formularposten& p : Formularposten30())
        if (p.blatt == blatt) return p.druckgruppe;
    return 0;
}

}  // namespace

std::vector<int> Druckfolge(const CaseRecord* fall, const std::vector<int>& blaetter, bool duplex) {
    std::vector<int> folge;
    auto vorderseite = [&] {
        // In duplex, an odd number of queued pages gets a blank back first, so the next page lands
        // on a front.
        if (duplex && folge.size() % 2 == 1) folge.push_back(LeereRueckseite);
    };
    int gruppe = -1;
    bool fortsetzung = false;
    for (int b : blaetter)
        for (int s : BlattMitFortsetzung(fall, b)) {
            // The continuation sheet is held back and appended once, at the end.
            if (s == Fortsetzungsblatt14) {
                fortsetzung = true;
                continue;
            }
            const int g = Druckgruppe(s);
            // A new print group, or a sheet without one (0), starts on a front page: duplex with
            // 11, 12, 13 in one group and 31 in another gives 11, 12, 13, 0, 31.
            if (g != gruppe || g == 0) vorderseite();
            gruppe = g;
            folge.push_back(s);
        }
    if (fortsetzung) {
        vorderseite();
        folge.push_back(Fortsetzungsblatt14);
    }
    return folge;
}

void FormularblaetterSetzen(Berichtschreiber& w, const Formularumgebung& u,
                            const std::vector<int>& blaetter, bool blanko) {
    // Margins are set before Beginnen opens the first page; without settings the writer's own
    // margins stay.
    if (u.einst) w.SetzeRaender(u.einst->linksRand, 0, u.einst->obenRand, 0);
    w.Beginnen();
    bool erste = true;
    // Duplex applies only when settings exist and ask for it.
    for (int s : Druckfolge(u.fall, blaetter, u.einst && u.einst->formDuplex)) {
        if (!erste) w.NeueSeite();
        erste = false;
        // A blank back still takes a page of its own, with nothing printed on it.
        if (s != LeereRueckseite) FormularblattSetzen(w, u, s, blanko);
    }
    w.Beenden();
}

void FormularauftragSetzen(Berichtschreiber& w, const Formularumgebung& u, int blatt, bool blanko,
                           bool direkt) {
    if (u.einst) w.SetzeRaender(u.einst->linksRand, 0, u.einst->obenRand, 0);
    w.Beginnen();
    // Direct printing without duplex sets only this sheet and its continuation; otherwise the
    // whole form of the sheet is set, through FormularSeiten.
    if (direkt && !(u.einst && u.einst->formDuplex)) BlattMitFortsetzungSetzen(w, u, blatt, blanko);
    else FormularSetzen(w, u, blatt, blanko);
    w.Beenden();
}

}  // namespace quarnel
