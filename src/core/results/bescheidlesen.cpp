// The office's notice as read: figures by caption, the notice's own
// arithmetic, and how each figure was entered.
#include "results/bescheidlesen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/berechnung.h"
#include "calc/betrag.h"
#include "case/feldwerte.h"
#include "case/zeichensatz.h"

namespace quarnel {
namespace {

// --- text helpers --------------------------------------------------------------------

// Lower-case ASCII with umlauts spelled out, dot leaders, bars and runs of
// blanks reduced to one blank: what captions are matched against.
std::string Falten(std::string_view utf8) {
    // The first pass lowers ASCII letters and replaces each two-byte sequence led by 0xC3 with the
    // letters its switch gives, or with a blank. Every other byte of 0x80 or more is dropped.
    std::string s;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The i + 1 bound stops a lead byte at the very end from reading past the text. Such a
        // byte falls through to the drop below.
        if (c == 0xC3 && i + 1 < utf8.size()) {
            const unsigned char d = static_cast<unsigned char>(utf8[++i]);
            switch (d) {
                case 0xA4: case 0x84: s += "ae"; break;
                case 0xB6: case 0x96: s += "oe"; break;
                case 0xBC: case 0x9C: s += "ue"; break;
                case 0x9F: s += "ss"; break;
                default: s += ' ';
            }
            continue;
        }
        // Bytes of other multi-byte sequences vanish without leaving a blank, so the ASCII letters
        // on either side of them join up.
        if (c >= 0x80) continue;
        char z = static_cast<char>(std::tolower(c));
        // Bars, tabs and underscores become blanks, so table rules and fill lines end up in the
        // blank runs that the second pass collapses.
        if (z == '|' || z == '\t' || z == '_') z = ' ';
        s += z;
    }
    // dot leaders: " . . ." and runs of dots between words
    std::string t;
    // The second pass turns a dot or colon into a blank unless it stands between two digits or
    // follows a letter at a word's end. For example, "summe . . . 5.000,00" becomes "summe
    // 5.000,00", while "gem." and "sonderausgaben:" keep their mark.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool punkt = s[i] == '.' || s[i] == ':';
        const bool zwischenZiffern = i > 0 && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i - 1])) &&
                                     std::isdigit(static_cast<unsigned char>(s[i + 1]));
        const bool nachBuchstabe = i > 0 && std::isalpha(static_cast<unsigned char>(s[i - 1])) &&
                                   (i + 1 >= s.size() || s[i + 1] == ' ');
        if (punkt && !zwischenZiffern && !nachBuchstabe) {
            t += ' ';
            continue;
        }
        // A blank is skipped when t already ends in one, including blanks made from dots, so every
        // run becomes a single blank.
        if (s[i] == ' ' && !t.empty() && t.back() == ' ') continue;
        t += s[i];
    }
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    // The result is trimmed, so a line of only blanks, bars or dots folds to the empty string.
    return t;
}

bool Beginnt(std::string_view s, std::string_view p) {
    // substr clamps to the size of s, so a text shorter than the prefix simply compares unequal.
    return s.substr(0, p.size()) == p;
}
bool Enthaelt(std::string_view s, std::string_view p) {
    return s.find(p) != std::string_view::npos;
}

std::string Betrag2(double x) {
    // This is the amount text used inside the doubt and hint messages.
    return DMText(x);
}

}  // namespace

// --- German amounts ------------------------------------------------------------------

namespace {
bool Ziffer(char c) {
    return c >= '0' && c <= '9';
}

// An amount starting at s[i] (a digit or a minus before one); its end in
// `ende`. `ganz`: a whole number of four digits or more counts as well (a
// comma the reading lost), and `ohneKomma` says so.
std::optional<double> BetragAb(std::string_view s, std::size_t i, std::size_t& ende, bool ganzErlaubt = false,
                               bool* ohneKomma = nullptr) {
    // A leading minus is noted first. A trailing minus found after the digits can flip the sign
    // back.
    bool minus = false;
    if (i < s.size() && s[i] == '-') {
        minus = true;
        ++i;
    }
    // Anything other than a digit here, including a lone minus, is not an amount.
    if (i >= s.size() || !Ziffer(s[i])) return std::nullopt;
    // digits in groups: "10.962", "10962", "1 234"
    std::string ganz;
    // Digits are gathered into ganz. A dot or blank counts as a group separator only when exactly
    // three digits follow it, then a non-digit. The group before must have at most three digits if
    // it is the first group, and exactly three otherwise. "10.962,50" gives "10962"; "1.23" stops
    // at the dot.
    std::size_t j = i;
    int gruppe = 0;
    bool gegliedert = false;
    while (j < s.size()) {
        if (Ziffer(s[j])) {
            ganz += s[j];
            ++gruppe;
            ++j;
        } else if ((s[j] == '.' || s[j] == ' ') && j + 3 < s.size() && Ziffer(s[j + 1]) &&
                   Ziffer(s[j + 2]) && Ziffer(s[j + 3]) && (gegliedert ? gruppe == 3 : gruppe <= 3) &&
                   (j + 4 >= s.size() || !Ziffer(s[j + 4]))) {
            gegliedert = true;
            gruppe = 0;
            ++j;
        } else {
            break;
        }
    }
    // More than ten integer digits are refused, which also keeps stod far from its limits.
    if (ganz.size() > 10) return std::nullopt;
    double wert;
    // Cents need a comma followed by exactly two digits and no third digit. Anything else takes
    // the whole-number path.
    if (j + 2 >= s.size() || s[j] != ',' || !Ziffer(s[j + 1]) || !Ziffer(s[j + 2]) ||
        (j + 3 < s.size() && Ziffer(s[j + 3]))) {
        // A whole number counts only when allowed, when it has at least four digits, and when it
        // does not stop at a comma or percent sign. For example, "10962" gives 10962 with
        // ohneKomma set, while "1234,5" and "1500%" are refused.
        if (!ganzErlaubt || ganz.size() < 4 || (j < s.size() && (s[j] == ',' || s[j] == '%')))
            return std::nullopt;
        if (ohneKomma) *ohneKomma = true;
        wert = std::stod(ganz);
    } else {
        // The value is the integer digits plus the two cent digits, and j moves past the comma and
        // the cents.
        wert = std::stod(ganz) + (s[j + 1] - '0') / 10.0 + (s[j + 2] - '0') / 100.0;
        j += 3;
    }
    // a trailing minus ("500,00-"), possibly after "DM"
    std::size_t k = j;
    while (k < s.size() && s[k] == ' ') ++k;
    // An optional "DM" after blanks is consumed, with j moved past it, even when no minus follows.
    if (k + 1 < s.size() && (s[k] == 'D' || s[k] == 'd') && (s[k + 1] == 'M' || s[k + 1] == 'm')) {
        k += 2;
        j = k;
        while (k < s.size() && s[k] == ' ') ++k;
    }
    // A minus after the amount that does not begin a following number flips the sign. "500,00 DM-"
    // gives -500; "500,00 -3" leaves the minus to the next amount.
    if (k < s.size() && s[k] == '-' && (k + 1 >= s.size() || !Ziffer(s[k + 1]))) {
        minus = !minus;
        j = k + 1;
    }
    ende = j;
    // ende marks where the caller resumes scanning, past any DM and trailing minus.
    return RundenCent(minus ? -wert : wert);
}
}  // namespace

std::optional<double> DeutscherBetrag(std::string_view text) {
    // The whole trimmed text must be exactly one amount with cents. " 1.234,56 " gives 1234.56,
    // but "1.234,56 x" and "1234" give nothing.
    std::size_t a = 0, e = text.size();
    while (a < e && text[a] == ' ') ++a;
    while (e > a && text[e - 1] == ' ') --e;
    std::size_t ende = 0;
    auto w = BetragAb(text.substr(a, e - a), 0, ende);
    // ende must reach the end of the trimmed text, otherwise there is something after the amount.
    if (!w || ende != e - a) return std::nullopt;
    return w;
}

namespace {
std::vector<double> Betraege(std::string_view s, bool ganzErlaubt, bool* ohneKomma) {
    std::vector<double> b;
    // Amounts are gathered from left to right.
    for (std::size_t i = 0; i < s.size();) {
        // An amount may start only at a digit, or at a minus before a digit, that is not preceded
        // by a digit, comma, dot or slash. This keeps the middle of "5.000" or the digits after a
        // slash from counting as a new amount.
        const bool anfang = (Ziffer(s[i]) || (s[i] == '-' && i + 1 < s.size() && Ziffer(s[i + 1]))) &&
                            (i == 0 || !(Ziffer(s[i - 1]) || s[i - 1] == ',' || s[i - 1] == '.' ||
                                         s[i - 1] == '/'));
        std::size_t ende = 0;
        if (anfang)
            if (auto w = BetragAb(s, i, ende, ganzErlaubt, ohneKomma)) {
                b.push_back(*w);
                // The scan resumes after the amount, its DM and its trailing minus, so none of
                // their characters start a second amount.
                i = ende;
                continue;
            }
        // A failed start moves on by one character. Its following digits are then refused as
        // starts, because each is preceded by a digit.
        ++i;
    }
    return b;
}
}  // namespace

std::vector<double> BetraegeDerZeile(std::string_view s) {
    // Only amounts with a comma and two cents are returned here, never bare whole numbers.
    return Betraege(s, false, nullptr);
}

// --- the captions --------------------------------------------------------------------

int GelesenerBescheid::Gefunden() const {
    int n = 0;
    // Counts the figures that any caption has set.
    for (const auto& p : posten) n += p.gefunden;
    return n;
}
int GelesenerBescheid::Zweifelhaft() const {
    int n = 0;
    // Counts the figures that were found and also carry a doubt text. Doubt text on a figure that
    // was not found is not counted.
    for (const auto& p : posten) n += p.gefunden && !p.zweifel.empty();
    return n;
}

namespace {

int P(const char* schluessel) {
    // The key must be one that PostenSuchen finds, because its result is dereferenced directly.
    return *PostenSuchen(schluessel);
}

// The kind of income a caption names (0..6), -1 for none.
int Einkunftsart(std::string_view f) {
    if (Enthaelt(f, "land- und forst") || Enthaelt(f, "land-und forst")) return 0;
    if (Enthaelt(f, "gewerbebetrieb")) return 1;
    // "nichtselbst" is tested before "selbstaendiger arbeit", because "nichtselbstaendiger arbeit"
    // contains the second phrase as well.
    if (Enthaelt(f, "nichtselbst")) return 3;
    if (Enthaelt(f, "selbstaendiger arbeit") || Enthaelt(f, "selbststaendiger arbeit")) return 2;
    if (Enthaelt(f, "kapitalvermoegen")) return 4;
    if (Enthaelt(f, "vermietung")) return 5;
    if (Beginnt(f, "sonstige einkuenfte")) return 6;
    return -1;
}

// Indexed by the result of Einkunftsart. "Er" or "Sie" is appended to form a figure's key.
constexpr const char* EinkunftSchluessel[7] = {"EkLuF", "EkGew", "EkSelb", "EkNsa",
                                               "EkKap", "EkVuV", "EkSonst"};

// Leser reads the lines strictly in order. Its fields carry what earlier lines established: joint
// assessment, a pending income kind, the church-tax person, annex mode and the open settlement
// table.
struct Leser {
    const Lesedokument& d;
    GelesenerBescheid g;
    // Set once both spouses or the splitting table are named. It decides how a single amount on
    // the sum line and the church-tax total are used.
    bool zusammen = false;
    int offeneArt = -1;     // "Einkünfte aus ..." without its amount yet
    int kistPerson = -1;    // the church-tax section's person
    bool inAnlage = false;  // annexes repeat figures under other captions
    double summeEr = 0, summeSie = 0;
    // summeEr and summeSie hold the per-spouse sums. They are added into SummeEk only when no
    // total line was found.
    bool summenGelesen = false;

    // The index of the current line when its amounts were taken without a comma, otherwise -1.
    int ohneKommaZeile = -1;
    // This is true from the first "festgesetzt werden" row until a balance line. In between, rows
    // starting with "- " are credits to be summed.
    bool tabelleOffen = false;

    void Setzen(int posten, double wert, int zeile) {
        GelesenerPosten& p = g.posten[posten];
        if (p.gefunden) return;  // the first caption wins; later mentions are repeats
        p.gefunden = true;
        p.wert = wert;
        p.zeile = zeile;
        // Zeile updates ohneKommaZeile before any caption is handled, so only figures set from
        // that same line get this note.
        if (zeile == ohneKommaZeile) p.zweifel = "Betrag ohne Komma gelesen";
    }
    // The first amount goes to the husband's key and the second to the wife's; further amounts are
    // ignored. For example, kind 1 with {12000, 3000} sets EkGewEr to 12000 and EkGewSie to 3000.
    void Einkunft(int art, const std::vector<double>& b, int zeile) {
        if (b.empty()) return;
        const std::string s = EinkunftSchluessel[art];
        Setzen(P((s + "Er").c_str()), b[0], zeile);
        if (b.size() >= 2) Setzen(P((s + "Sie").c_str()), b[1], zeile);
    }

    void Zeile(int z) {
        const Lesezeile& l = d.zeilen[z];
        // Captions are matched against the folded text f, and amounts are read from it too.
        const std::string f = Falten(l.text);
        // a line whose amounts all have their comma is read as such; one
        // without a comma in an amount column is a misread to flag
        bool ohneKomma = false;
        // b holds only amounts with cents.
        std::vector<double> b = Betraege(f, false, nullptr);
        // Only on lines with letters is the read retried with bare whole numbers. That result is
        // used when it finds more amounts and the strict read found fewer than three. For example,
        // "einkommen 45123" gives an empty b but {45123} on retry, so that is taken and the line
        // is flagged.
        if (std::any_of(f.begin(), f.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
            std::vector<double> alle = Betraege(f, true, &ohneKomma);
            if (ohneKomma && alle.size() > b.size() && b.size() < 3) b = std::move(alle);
            else ohneKomma = false;
        }
        if (f.empty()) return;
        // This is set on every non-empty line, so a line without a misread clears the previous
        // line's mark.
        ohneKommaZeile = ohneKomma ? z : -1;
        // Annex and explanation headings switch caption reading off. The spaced-out headings
        // switch it back on.
        if (Beginnt(f, "anlage") || Beginnt(f, "erlaeuterungen")) inAnlage = true;
        if (Beginnt(f, "b e s c h e i d") || Beginnt(f, "f e s t s e t z u n g")) inAnlage = false;
        // Kopf runs on every line, annexes included, because the header data can appear anywhere.
        Kopf(f, z);
        if (Enthaelt(f, "ehemann") && Enthaelt(f, "ehefrau")) zusammen = true;
        if (Enthaelt(f, "splittingtabelle") || Enthaelt(f, "splittingverfahren")) zusammen = true;
        if (inAnlage) return;
        // Most captions take the last column, which is 0 when the line has no amount.
        const double letzter = b.empty() ? 0 : b.back();

        // the settlement table: three columns income tax, church tax, solidarity surcharge
        if (Beginnt(f, "festgesetzt werden") && !b.empty() && !g.festgesetztTabelle) {
            g.festgesetztTabelle = 0;
            for (double x : b) *g.festgesetztTabelle += x;
            tabelleOffen = true;
        }
        // While the table is open, each "- " row adds all its columns to the credited total,
        // starting from 0.
        if (tabelleOffen && Beginnt(f, "- ") && !b.empty()) {
            double s = 0;
            for (double x : b) s += x;
            g.angerechnetTabelle = g.angerechnetTabelle.value_or(0) + s;
        }
        // The balance line closes the table, so later "- " lines are not counted as credits.
        if (Beginnt(f, "sie bekommen") || Beginnt(f, "sie muessen")) tabelleOffen = false;
        // The columns are income tax, church tax and solidarity surcharge. The church total and
        // surcharge are read only when all three columns are present.
        if (Beginnt(f, "festgesetzt werden") && b.size() >= 1) {
            if (!g.posten[P("ESt")].gefunden) Setzen(P("ESt"), b[0], z);
            if (b.size() >= 3) {
                if (!g.kiStGesamt) g.kiStGesamt = b[1];
                Setzen(P("Soli"), b[2], z);
            }
            return;
        }
        if (Beginnt(f, "- abzug vom lohn") || Beginnt(f, "abzug vom lohn") ||
            Beginnt(f, "- anzurechnende lohnsteuer")) {
            if (!b.empty()) Setzen(P("LSt"), b[0], z);
            // With three columns, the church tax and surcharge withheld from wages are kept as
            // well.
            if (b.size() >= 3) g.einbehaltenKiSt = b[1], g.einbehaltenSoli = b[2];
            return;
        }
        if ((Beginnt(f, "- vorauszahlungen") || Beginnt(f, "vorauszahlungen") ||
             Beginnt(f, "einkommensteuer-vorauszahlungen")) && !b.empty()) {
            Setzen(P("Vorauszahlungen"), b[0], z);
            return;
        }
        if ((Beginnt(f, "- koerperschaftsteuer") || Beginnt(f, "anzurechnende koerperschaftsteuer")) &&
            !b.empty()) {
            Setzen(P("KSt"), b[0], z);
            return;
        }
        if ((Beginnt(f, "- zinsabschlag") || Beginnt(f, "- kapitalertrag") ||
             Beginnt(f, "zinsabschlag und kapitalertragsteuer")) && !b.empty()) {
            Setzen(P("KapESt"), b[0], z);
            return;
        }
        if (Beginnt(f, "sie bekommen erstattet") || Beginnt(f, "sie muessen zahlen") ||
            Beginnt(f, "sie muessen noch zahlen") || Beginnt(f, "verbleibende nachzahlung")) {
            // the balance line holds one amount ("... DM"); the table's three are per tax
            if (b.size() == 1) {
                const bool erstattung = Beginnt(f, "sie bekommen");
                // A refund is stored as negative whatever sign was printed; a payment is stored as
                // read. "sie bekommen erstattet 1.234,00 DM" gives -1234.
                Setzen(P("Saldo"), erstattung ? -std::fabs(b[0]) : b[0], z);
            }
            return;
        }

        // the income
        if (const int art = Einkunftsart(f); art >= 0 && Beginnt(f, art == 6 ? "sonstige" : "einkuenfte")) {
            offeneArt = b.empty() ? art : -1;
            Einkunft(art, b, z);
            return;
        }
        // A pending kind takes the next "einkuenfte" line that has amounts, but not a line
        // starting "einkuenfte gem".
        if (offeneArt >= 0 && (f == "einkuenfte" || Beginnt(f, "einkuenfte ")) && !b.empty() &&
            !Beginnt(f, "einkuenfte gem")) {
            Einkunft(offeneArt, b, z);
            offeneArt = -1;
            return;
        }
        if (Beginnt(f, "summe der einkuenfte")) {
            offeneArt = -1;
            // Lines containing " vor " are passed over. "insgesamt" or "nach verl" lines give the
            // total from the last column. Two amounts are per spouse. One amount is the total when
            // not joint, otherwise the husband's share.
            if (b.empty() || Enthaelt(f, " vor ")) return;
            if (Enthaelt(f, "insgesamt") || Enthaelt(f, "nach verl")) {
                Setzen(P("SummeEk"), letzter, z);
            } else if (b.size() >= 2) {
                summeEr = b[0], summeSie = b[1], summenGelesen = true;
            } else if (!zusammen) {
                Setzen(P("SummeEk"), b[0], z);
            } else {
                summeEr = b[0], summenGelesen = true;
            }
            return;
        }
        if (Enthaelt(f, "altersentlastungsbetrag") && !b.empty()) {
            // The absolute values are added, so a relief printed negative still counts as
            // positive.
            double summe = 0;  // one amount per spouse
            for (double x : b) summe += std::fabs(x);
            Setzen(P("AltEntl"), summe, z);
            return;
        }
        if (Beginnt(f, "gesamtbetrag der einkuenfte") && !b.empty()) {
            Setzen(P("GesamtbetragEk"), letzter, z);
            return;
        }
        if ((Beginnt(f, "ab summe/ vorsorgepauschale") || Beginnt(f, "ab vorsorgepauschale") ||
             Beginnt(f, "ab summe/vorsorgepauschale") || Beginnt(f, "sonderausgaben: vorsorge") ||
             Beginnt(f, "vorsorgeaufwendungen")) && !b.empty()) {
            // Deductions are stored positive via fabs, whatever sign the layout prints. The
            // captions cover several notice layouts.
            Setzen(P("Vorsorge"), std::fabs(letzter), z);
            return;
        }
        if ((Beginnt(f, "ab summe/pauschbetrag") || Beginnt(f, "ab summe/ pauschbetrag") ||
             Beginnt(f, "sonderausgaben: uebrige") || Beginnt(f, "uebrige sonderausgaben")) && !b.empty()) {
            Setzen(P("SaUebrige"), std::fabs(letzter), z);
            return;
        }
        // Once Einkommen is read, an "ab summe" line is the amount taken off after income, kept
        // from its first occurrence. Before that, it is the extraordinary burdens.
        if ((Beginnt(f, "aussergewoehnliche belastungen") || f == "ab summe" || Beginnt(f, "ab summe ")) &&
            !b.empty() && !Enthaelt(f, "wie z")) {
            // "AB SUMME" closes the burdens; the plain "Ab Summe" after the
            // child allowances is no line of its own
            if (g.einkommen) {
                if (!g.abNachEinkommen) g.abNachEinkommen = std::fabs(letzter);
                return;
            }
            // Before Vorsorge has been read, no "ab summe" line is taken as the burdens.
            if (!g.posten[P("Vorsorge")].gefunden) return;
            Setzen(P("Agb"), std::fabs(letzter), z);
            return;
        }
        if ((Beginnt(f, "vorjahresverlust") || Beginnt(f, "steuerbeguenstigung fuer wohneigentum")) &&
            !b.empty() && !g.einkommen) {
            // what is taken off of the loss carried, not the loss declared
            g.weitereAbzuege += std::fabs(letzter);
            return;
        }
        // A bare "einkommen" line carries nothing and only returns. The first line with an amount
        // sets the income.
        if (f == "einkommen" || (Beginnt(f, "einkommen ") && !b.empty())) {
            if (!b.empty() && !g.einkommen) g.einkommen = letzter;
            return;
        }
        if ((Beginnt(f, "kinder-/betreuungsfreibetrag") || Beginnt(f, "kinderfreibetraege")) && !b.empty()) {
            if (!g.kinderFbAbgezogen) g.kinderFbAbgezogen = std::fabs(letzter);
            return;
        }
        if (Beginnt(f, "haushaltsfreibetrag") && !b.empty()) {
            Setzen(P("HaushaltsFb"), std::fabs(letzter), z);
            return;
        }
        if (Beginnt(f, "zu versteuerndes einkommen") && !b.empty()) {
            Setzen(P("ZvE"), letzter, z);
            return;
        }
        if (Enthaelt(f, "nach der grundtabelle") || Enthaelt(f, "nach der splittingtabelle")) {
            // Splitting is stored as 2 and the basic table as 1. The first such line with two or
            // more amounts gives the zvE from its first column and the tax from its last.
            Setzen(P("Tarif"), Enthaelt(f, "splitting") ? 2 : 1, z);
            if (b.size() >= 2 && !g.tarifZvE) g.tarifZvE = b[0], g.tarifSteuer = b.back();
            return;
        }
        if (Beginnt(f, "festzusetzende einkommensteuer") && !b.empty()) {
            // the table's figure came first; the computation's line confirms it
            GelesenerPosten& p = g.posten[P("ESt")];
            // A difference of more than half a cent from the table's value is noted as doubt.
            // Setzen then keeps the table's value, because the first figure set wins.
            if (p.gefunden && std::fabs(p.wert - letzter) > 0.005)
                Zweifel(P("ESt"), "Tabelle " + Betrag2(p.wert) + ", Berechnung " + Betrag2(letzter));
            Setzen(P("ESt"), letzter, z);
            return;
        }
        if (Beginnt(f, "festzusetzender solidaritaetszuschlag") && !b.empty()) {
            GelesenerPosten& p = g.posten[P("Soli")];
            if (p.gefunden && std::fabs(p.wert - letzter) > 0.005)
                Zweifel(P("Soli"), "Tabelle " + Betrag2(p.wert) + ", Berechnung " + Betrag2(letzter));
            Setzen(P("Soli"), letzter, z);
            return;
        }
        // "steuerpflichtiger" selects person 0, and "ehegatte" or "ehefrau" selects person 1. The
        // next "festzusetzen " line with an amount assigns that person's church tax and then
        // resets the selection.
        if (f == "steuerpflichtiger" || (Beginnt(f, "steuerpflichtiger ") && b.empty())) kistPerson = 0;
        if (f == "ehegatte" || f == "ehefrau") kistPerson = 1;
        if (Beginnt(f, "festzusetzen ") && !b.empty() && kistPerson >= 0) {
            Setzen(P(kistPerson == 0 ? "KiStEr" : "KiStSie"), letzter, z);
            kistPerson = -1;
            return;
        }
        if (Beginnt(f, "festzusetzende kirchensteuer") && !b.empty()) {
            // alt falls back to letzter, so no note is made when the table gave no church total.
            // The computation's figure replaces the total either way.
            const double alt = g.kiStGesamt.value_or(letzter);
            if (std::fabs(alt - letzter) > 0.005)
                g.hinweise.push_back("Kirchensteuer: Tabelle " + Betrag2(alt) + ", Berechnung " +
                                     Betrag2(letzter));
            g.kiStGesamt = letzter;
            return;
        }
    }

    // Office, tax number, date and the provisional points: anywhere.
    void Kopf(const std::string& f, int z) {
        // Office name and tax number are taken from the raw text so that case and umlauts survive.
        // f is used only to recognise the caption.
        const std::string& roh = d.zeilen[z].text;
        // Only the first match is kept. f.size() > 11 requires at least two characters after
        // "finanzamt ". Leading blanks and bars are stripped, and the name is converted to CP1252
        // and cut to 40 bytes.
        if (g.bescheid.finanzamt.empty() && Beginnt(f, "finanzamt ") && f.size() > 11) {
            std::string t = Utf8ZuCp1252(roh.substr(roh.find_first_not_of(" |")));
            while (!t.empty() && (t.back() == ' ' || t.back() == '|')) t.pop_back();
            if (t.size() > 40) t.resize(40);
            g.bescheid.finanzamt = t;
        }
        if (g.bescheid.steuernummer.empty() && Beginnt(f, "steuernummer")) {
            // The tax number runs from the first digit of the raw line to the line's end, minus
            // trailing blanks and bars.
            const auto p = roh.find_first_of("0123456789");
            if (p != std::string::npos) {
                std::string t = roh.substr(p);
                while (!t.empty() && (t.back() == ' ' || t.back() == '|')) t.pop_back();
                if (t.size() > 40) t.resize(40);
                g.bescheid.steuernummer = Utf8ZuCp1252(t);
            }
        }
        // The notice date is looked for only in the first twelve lines, as dd.mm.20yy. The first
        // window that DatumAusText accepts is used.
        if (g.bescheid.bescheidDatum < 0 && z < 12) {
            for (std::size_t i = 0; i + 10 <= roh.size(); ++i) {
                const std::string_view t(roh.data() + i, 10);
                if (Ziffer(t[0]) && Ziffer(t[1]) && t[2] == '.' && Ziffer(t[3]) && Ziffer(t[4]) &&
                    t[5] == '.' && t[6] == '2' && t[7] == '0' && Ziffer(t[8]) && Ziffer(t[9]))
                    if (auto d = DatumAusText(t)) {
                        g.bescheid.bescheidDatum = *d;
                        break;
                    }
            }
        }
        // "vorlaeufig" opens a window covering this line and the next two. Each marker word found
        // reopens it for three more lines.
        if (Enthaelt(f, "vorlaeufig")) vorlaeufigOffen = 3;
        if (vorlaeufigOffen > 0) {
            --vorlaeufigOffen;
            static constexpr const char* Merkmal[AnzahlVorlaeufig] = {
                "vorsorgeaufwendungen", "grundfreibetrag", "kindbezogenen", "kinderbetreuungskosten",
                "leibrente"};
            for (int i = 0; i < AnzahlVorlaeufig; ++i)
                if (Enthaelt(f, Merkmal[i])) {
                    // Bit i stands for Merkmal[i]. Bits only accumulate and are never cleared
                    // here.
                    g.bescheid.vorlaeufig |= 1u << i;
                    vorlaeufigOffen = 3;
                }
        }
    }
    // The count of lines still to be searched for provisional markers.
    int vorlaeufigOffen = 0;

    void Zweifel(int posten, const std::string& grund) {
        std::string& z = g.posten[posten].zweifel;
        // The same reason is never added twice to a figure. New reasons are joined with "; ".
        if (Enthaelt(z, grund)) return;
        z += (z.empty() ? "" : "; ") + grund;
    }
};

bool Gleich(double a, double b, double toleranz = 0.005) {
    // The tolerance is inclusive. The default is half a cent.
    return std::fabs(a - b) <= toleranz;
}

// Where `gelesen` and `erwartet` differ in their digits: "3. Stelle" style
// hint, or the kind of misread (a digit too many or too few, the comma).
std::string Abweichungsart(double gelesen, double erwartet) {
    // If the ratio lies within 2 % of 10, 100 or 1000, or of their inverses, a shifted digit or
    // lost comma is reported. For example, reading 12345.00 where 1234.50 is expected gives q =
    // 10.
    const double g = std::fabs(gelesen), e = std::fabs(erwartet);
    // Both values must be above half a cent, so that the ratio is defined and meaningful.
    if (e > 0.005 && g > 0.005) {
        const double q = g / e;
        for (double f : {10.0, 100.0, 1000.0})
            if (Gleich(q, f, 0.02 * f) || Gleich(q, 1 / f, 0.02 / f))
                return q > 1 ? " (eine Ziffer zu viel oder das Komma verloren?)"
                             : " (eine Ziffer verloren?)";
    }
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%.2f", g);
    std::snprintf(b, sizeof b, "%.2f", e);
    const std::string sa = a, sb = b;
    // Two-decimal texts of different length mean one side has more integer digits.
    if (sa.size() != sb.size()) return sa.size() > sb.size() ? " (eine Ziffer zu viel?)" : " (eine Ziffer verloren?)";
    int anders = 0, stelle = -1;
    for (std::size_t i = 0; i < sa.size(); ++i)
        if (sa[i] != sb[i]) ++anders, stelle = static_cast<int>(i);
    // Exactly one differing character is reported by its position among the digits, skipping the
    // point. For example, "1234.56" against "1284.56" differs at index 2, giving "Ziffer 3
    // zweifelhaft".
    if (anders == 1) {
        int vor = 0;
        for (int i = 0; i < stelle; ++i) vor += sa[i] != '.';
        return " (Ziffer " + std::to_string(vor + 1) + " zweifelhaft)";
    }
    // When several characters differ, no hint is given.
    return "";
}

}  // namespace

GelesenerBescheid BescheidVerstehen(const Lesedokument& d) {
    // Leser reads every line in order. Then the derived figures are filled in, low-confidence
    // doubt is added, found values are copied into bescheid.wert, and the checks run.
    Leser l{d, {}};
    l.g.bescheid.vorhanden = true;
    for (int z = 0; z < static_cast<int>(d.zeilen.size()); ++z) l.Zeile(z);
    GelesenerBescheid& g = l.g;
    // the sum of a person's income from the two-column line
    if (!g.posten[P("SummeEk")].gefunden && l.summenGelesen) {
        g.posten[P("SummeEk")].gefunden = true;
        g.posten[P("SummeEk")].wert = RundenCent(l.summeEr + l.summeSie);
    }
    // church tax of a single person from the total
    if (!g.posten[P("KiStEr")].gefunden && g.kiStGesamt && !l.zusammen) {
        g.posten[P("KiStEr")].gefunden = true;
        g.posten[P("KiStEr")].wert = *g.kiStGesamt;
    }
    // engine confidence: a figure on a line read unsurely is in doubt
    for (GelesenerPosten& p : g.posten)
        if (p.gefunden && p.zeile >= 0 && d.zeilen[p.zeile].sicherheit < 80)
            p.zweifel += std::string(p.zweifel.empty() ? "" : "; ") + "unsicher gelesen";
    for (int i = 0; i < AnzahlPosten; ++i)
        if (g.posten[i].gefunden) g.bescheid.wert[i] = g.posten[i].wert;
    // The checks run after the values are copied. They only add doubt texts and hints and never
    // change a value.
    BescheidNachrechnen(g);
    return g;
}

void BescheidNachrechnen(GelesenerBescheid& g) {
    // Each check below lists its figures, each with the value it would need if the others were
    // right. After all checks are built, figures in a passed check are vouched for, and a failed
    // check puts its unvouched figures in doubt.
    auto da = [&](const char* s) { return g.posten[P(s)].gefunden; };
    // A missing figure counts as 0, so optional terms simply drop out of the sums.
    auto w = [&](const char* s) { return da(s) ? g.posten[P(s)].wert : 0.0; };
    auto zweifel = [&](const char* s, double erwartet, const std::string& regel) {
        if (!da(s)) return;
        GelesenerPosten& p = g.posten[P(s)];
        std::string t = regel + ": gelesen " + Betrag2(p.wert) + ", die Rechnung ergibt " +
                        Betrag2(erwartet) + Abweichungsart(p.wert, erwartet);
        // A rule's message is added at most once per figure.
        if (Enthaelt(p.zweifel, regel)) return;
        p.zweifel += (p.zweifel.empty() ? "" : "; ") + t;
    };
    // Which figure of a failed check is to blame: each check names its
    // figures; a figure that also passes another check is cleared.
    struct Pruefung {
        std::string regel;
        std::vector<std::pair<const char*, double>> glieder;  // figure, its value if the others hold
        bool ok;
    };
    std::vector<Pruefung> pruefungen;

    // 1. the income sums to the Summe der Einkünfte
    {
        double summe = 0;
        int n = 0;
        std::vector<const char*> glieder;
        // These are the fourteen income keys, built once. Being static keeps the c_str pointers
        // stored in glieder valid.
        static const std::array<std::string, 14> namen = [] {
            std::array<std::string, 14> a;
            for (int k = 0; k < 7; ++k) {
                a[2 * k] = std::string(EinkunftSchluessel[k]) + "Er";
                a[2 * k + 1] = std::string(EinkunftSchluessel[k]) + "Sie";
            }
            return a;
        }();
        for (const std::string& s : namen)
            if (da(s.c_str())) summe += w(s.c_str()), ++n, glieder.push_back(s.c_str());
        if (n > 0 && da("SummeEk")) {
            // The tolerance is 1 DM. For example, EkNsaEr 30000, EkNsaSie 19000 and SummeEk 50000
            // fail; SummeEk should then be 49000 and EkNsaEr should be 31000.
            Pruefung p{"Summe der Einkünfte", {}, Gleich(summe, w("SummeEk"), 1.0)};
            p.glieder.push_back({"SummeEk", summe});
            for (const char* s : glieder) p.glieder.push_back({s, w("SummeEk") - (summe - w(s))});
            pruefungen.push_back(p);
        }
    }
    // 2. Summe - Altersentlastungsbetrag = Gesamtbetrag (without farming allowance, loss offset)
    if (da("SummeEk") && da("GesamtbetragEk")) {
        // The expected Gesamtbetrag is the sum minus the age relief that was read.
        const double soll = w("SummeEk") - w("AltEntl");
        // a farming allowance (up to 4.000 DM) and the relief for age (up to
        // 3.720 DM a person) may lie between when not read; only more is a misread
        const double spielraum = da("AltEntl") ? 4000.0 : 11440.0;
        // The check passes when the Gesamtbetrag is at most 1 DM above the expected value and no
        // more than the margin below it.
        Pruefung p{"Gesamtbetrag der Einkünfte", {}, w("GesamtbetragEk") <= soll + 1.0 &&
                                                      w("GesamtbetragEk") >= soll - spielraum};
        p.glieder = {{"GesamtbetragEk", soll}, {"SummeEk", w("GesamtbetragEk") + w("AltEntl")}};
        if (da("AltEntl")) p.glieder.push_back({"AltEntl", w("SummeEk") - w("GesamtbetragEk")});
        pruefungen.push_back(p);
    }
    // 3. Gesamtbetrag - deductions = Einkommen; Einkommen - allowances = zvE
    const double abzuege = w("Vorsorge") + w("SaUebrige") + w("Agb") + g.weitereAbzuege;
    const double freibetraege = g.kinderFbAbgezogen.value_or(0) + w("HaushaltsFb");
    if (da("GesamtbetragEk") && g.einkommen) {
        const double soll = w("GesamtbetragEk") - abzuege;
        // the home-ownership relief (§ 10e) may lie between and has no line of its own
        Pruefung p{"Einkommen", {}, *g.einkommen <= soll + 1.0 && *g.einkommen >= soll - 40000.0};
        // Each deduction's expected value absorbs the whole gap between the expected and the read
        // income.
        p.glieder = {{"GesamtbetragEk", *g.einkommen + abzuege}};
        for (const char* s : {"Vorsorge", "SaUebrige", "Agb"})
            if (da(s)) p.glieder.push_back({s, w(s) + (soll - *g.einkommen)});
        // The check passes only when the income matches the expected value within 1 DM.
        p.ok = Gleich(*g.einkommen, soll, 1.0);
        pruefungen.push_back(p);
    }
    // Three forms are tried in order: using the amount taken off after income, then using the
    // allowances read, then from the Gesamtbetrag.
    if (g.einkommen && da("ZvE") && g.abNachEinkommen) {
        // NichtNegativ keeps the expected zvE from going below zero when the deductions exceed the
        // income.
        const double soll = NichtNegativ(*g.einkommen - *g.abNachEinkommen);
        pruefungen.push_back({"Zu versteuerndes Einkommen", {{"ZvE", soll}}, Gleich(w("ZvE"), soll, 1.0)});
    } else if (g.einkommen && da("ZvE")) {
        const double soll = NichtNegativ(*g.einkommen - freibetraege);
        Pruefung p{"Zu versteuerndes Einkommen", {}, Gleich(w("ZvE"), soll, 1.0)};
        p.glieder = {{"ZvE", soll}};
        if (da("HaushaltsFb")) p.glieder.push_back({"HaushaltsFb", w("HaushaltsFb") + (soll - w("ZvE"))});
        pruefungen.push_back(p);
    } else if (da("GesamtbetragEk") && da("ZvE")) {
        const double soll = NichtNegativ(w("GesamtbetragEk") - abzuege - freibetraege);
        Pruefung p{"Zu versteuerndes Einkommen", {}, Gleich(w("ZvE"), soll, 1.0)};
        p.glieder = {{"ZvE", soll}, {"GesamtbetragEk", w("ZvE") + abzuege + freibetraege}};
        pruefungen.push_back(p);
    }
    // 4. the tariff of the zvE for the named table: the tax line of the
    // computation holds the tariff's tax of the zvE (where the notice
    // taxes another income there, §§ 32b, 34, the line is not checked)
    if (da("ZvE") && da("Tarif") && g.tarifZvE && g.tarifSteuer && Gleich(*g.tarifZvE, w("ZvE"), 0.005)) {
        // A Tarif above 1.5 means splitting.
        const int f2 = w("Tarif") > 1.5 ? 2 : 1;
        const double tarif = RundenCent(TarifNachTabelle(NichtNegativ(w("ZvE")), f2));
        Pruefung p{"Tarif", {}, Gleich(*g.tarifSteuer, tarif, 1.0)};
        p.glieder = {{"ZvE", w("ZvE")}, {"Tarif", w("Tarif")}};
        // The income tax takes part only when it equals the tariff line's tax.
        if (da("ESt") && Gleich(w("ESt"), *g.tarifSteuer, 0.005)) p.glieder.push_back({"ESt", tarif});
        pruefungen.push_back(p);
    }
    // 5. the solidarity surcharge is at most 5,5 % of the income tax
    if (da("Soli") && da("ESt")) {
        // The ceiling is 5.5 % rounded down to cents. An ESt of 1234.56 gives floor(6790.08)/100 =
        // 67.90.
        const double hoechst = std::floor(w("ESt") * 5.5) / 100.0;
        Pruefung p{"Solidaritätszuschlag", {{"Soli", hoechst}, {"ESt", w("Soli") / 0.055}},
                   w("Soli") <= hoechst + 0.01 && w("Soli") >= -0.005};
        pruefungen.push_back(p);
    }
    // 6. fixed less credited = balance, over the settlement table's columns
    if (da("Saldo") && g.festgesetztTabelle && g.angerechnetTabelle) {
        const double soll = *g.festgesetztTabelle - *g.angerechnetTabelle;
        const double diff = w("Saldo") - soll;
        Pruefung p{"Abrechnung", {}, Gleich(w("Saldo"), soll, 0.02)};
        // diff is how far the balance exceeds the table. Fixed taxes would need to be higher by
        // diff, and credits lower by diff. For example, a Saldo 100 above the expected value gives
        // LSt an expected value of LSt - 100.
        p.glieder = {{"Saldo", soll}, {"ESt", w("ESt") + diff}};
        for (const char* s : {"Soli", "LSt", "KapESt", "KSt", "Vorauszahlungen"})
            if (da(s)) p.glieder.push_back({s, w(s) + (std::string_view(s) == "Soli" ? diff : -diff)});
        pruefungen.push_back(p);
    }
    // Blame: a figure that takes part in a passed check is vouched for by it.
    std::array<bool, AnzahlPosten> verbuergt{};
    for (const Pruefung& p : pruefungen)
        if (p.ok)
            for (const auto& [s, _] : p.glieder) verbuergt[P(s)] = true;
    for (const Pruefung& p : pruefungen) {
        if (p.ok) continue;
        int markiert = 0;
        for (const auto& [s, soll] : p.glieder)
            if (!verbuergt[P(s)]) {
                zweifel(s, soll, p.regel);
                ++markiert;
            }
        // When every figure was vouched for elsewhere, all of them are put in doubt and a hint is
        // added.
        if (markiert == 0) {
            // every figure vouched for elsewhere: all of them stay in doubt
            for (const auto& [s, soll] : p.glieder) zweifel(s, soll, p.regel);
            g.hinweise.push_back(p.regel + " geht nicht auf");
        }
    }
}

void GeleseneUebernehmen(const GelesenerBescheid& g, AmtsBescheid& b) {
    // Each found figure is copied, as 0 when BescheidBetragGueltig rejects it, and marked as read,
    // which clears any confirmation. Header fields are copied only when they were read.
    // Provisional bits are added to those already set.
    b.vorhanden = true;
    for (int i = 0; i < AnzahlPosten; ++i) {
        if (!g.posten[i].gefunden) continue;
        b.wert[i] = BescheidBetragGueltig(g.posten[i].wert) ? g.posten[i].wert : 0;
        PostenEingabeSetzen(b, i, Eingabeart::Gelesen);
    }
    if (g.bescheid.bescheidDatum >= 0) b.bescheidDatum = g.bescheid.bescheidDatum;
    if (!g.bescheid.finanzamt.empty()) b.finanzamt = g.bescheid.finanzamt;
    if (!g.bescheid.steuernummer.empty()) b.steuernummer = g.bescheid.steuernummer;
    b.vorlaeufig |= g.bescheid.vorlaeufig;
}

Eingabeart PostenEingabe(const AmtsBescheid& b, int i) {
    // Bit i of the two masks belongs to figure i, so i must be below 64. A figure not marked as
    // read counts as typed.
    const uint64_t bit = uint64_t{1} << i;
    if (!(b.gelesen & bit)) return Eingabeart::Getippt;
    return b.bestaetigt & bit ? Eingabeart::Bestaetigt : Eingabeart::Gelesen;
}

void PostenEingabeSetzen(AmtsBescheid& b, int i, Eingabeart a) {
    const uint64_t bit = uint64_t{1} << i;
    // Both bits are cleared first. Read sets only the read bit, and confirmed sets both.
    b.gelesen &= ~bit;
    b.bestaetigt &= ~bit;
    if (a != Eingabeart::Getippt) b.gelesen |= bit;
    if (a == Eingabeart::Bestaetigt) b.bestaetigt |= bit;
}

std::vector<int> Unbestaetigt(const AmtsBescheid& b) {
    std::vector<int> v;
    // No notice means nothing is unconfirmed.
    if (!b.vorhanden) return v;
    for (int i = 0; i < AnzahlPosten; ++i)
        if (PostenEingabe(b, i) == Eingabeart::Gelesen) v.push_back(i);
    return v;
}

std::optional<std::string> UnbestaetigtFehler(const AmtsBescheid& b) {
    const std::vector<int> v = Unbestaetigt(b);
    if (v.empty()) return std::nullopt;
    // The message gives the count, then the key of each figure that is read but not yet confirmed.
    std::string t = std::to_string(v.size()) +
                    (v.size() == 1 ? " eingelesener Wert ist" : " eingelesene Werte sind") +
                    " noch nicht bestätigt:";
    for (int i : v) t += std::string(" ") + Posten()[i].schluessel;
    return t;
}

const char* EingabeartText(Eingabeart a) {
    switch (a) {
        case Eingabeart::Getippt: return "getippt";
        case Eingabeart::Gelesen: return "gelesen";
        case Eingabeart::Bestaetigt: return "bestätigt";
    }
    // Reached only for values outside the three enumerators.
    return "";
}

}  // namespace quarnel
