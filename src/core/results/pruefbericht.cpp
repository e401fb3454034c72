/*
 * Turns the findings of a case check into the HTML lines of a report in windows-1252.
 * PruefungAusfuehren fills and computes the case, checks its rules, lets a caller add findings,
 * builds the report and then adds the savings hints. PruefberichtErstellen writes the head, lists
 * either the current page or every active page through one Berichtsschreiber, and records the
 * catalogue's shortcomings as one remark. With mitAbschluss it also closes the table and inserts
 * the counts line. Berichtsschreiber fills the report's lines, findings and counters directly.
 */
#include "results/pruefbericht.h"

#include <algorithm>
#include <memory>

#include "calc/berechnung.h"
#include "calc/betrag.h"
#include "calc/deklaration.h"
#include "case/bereiche.h"
#include "case/falldatei.h"
#include "case/zeichensatz.h"
#include "results/sparhinweise_bericht.h"

namespace quarnel {
namespace {

const std::string F = "<FONT FACE=\"Arial,Helvetica\" size=\"2\">";
const std::string Leerzeile = "<TR><TD>&nbsp;</TD></TR>";
// Titel cuts the text to this many bytes after converting it to windows-1252.
constexpr std::size_t TitelLaenge = 60;

struct Stufe {
    const char* label;
    const char* farbe;
};
// Looked up by a catalogue entry's level. Level 0 has neither a label nor a colour.
constexpr Stufe kStufen[5] = {{"", ""},
                              {"<b>Tip</b>", "#95FF95"},
                              {"<b>Hinweis</b>", "#80BFFF"},
                              {"<b>Warnung</b>", "#FFFF88"},
                              {"<b>Fehler</b>", "#FF7979"}};

std::string Titel(std::string_view utf8) {
    std::string t = Utf8ZuCp1252(utf8);
    if (t.size() > TitelLaenge) t.resize(TitelLaenge);
    return t;
}

// A text for the page body: the characters HTML gives a meaning escaped.
std::string HtmlText(std::string_view text) {
    std::string h;
    for (char c : text) {
        switch (c) {
            case '<': h += "&lt;"; break;
            case '>': h += "&gt;"; break;
            case '&': h += "&amp;"; break;
            case '"': h += "&quot;"; break;
            default: h += c;
        }
    }
    return h;
}

// Writes one page at a time into the report it was given. The flags are reset by each
// SeiteAuflisten, and Maengel keeps collecting across all pages.
class Berichtsschreiber {
  public:
    Berichtsschreiber(const Pruefkatalog& k, const Pruefauftrag& a, Pruefbericht& b)
        : katalog_(k), auftrag_(a), bericht_(b) {}

    void SeiteAuflisten(const Befundtabelle& t, int kennung) {
        kopfGeschrieben_ = false;
        befundGeschrieben_ = false;
        kennung_ = kennung;
        // Worked example: 34 gives area 3, page 4, and 172 gives area 17, page 2. Any code of 180
        // or more, such as 403 or 301, takes the page of the order.
        if (kennung < 180) {  // the pages of areas 1 to 17; above: subordinate pages
            bereich_ = kennung / 10;
            seite_ = kennung % 10;
        } else {
            bereich_ = auftrag_.bereich;
            seite_ = auftrag_.seite;
        }
        if (t.HatListe(kennung)) {
            const auto positionen = t.Positionen(kennung);
            for (std::size_t i = 0; i < positionen.size(); ++i)
                BefundAusgeben(positionen[i], t.Zusatz(kennung, i));
        }
        // The OK row only appears for codes below 170, so area 17 and subordinate pages never get
        // one. A list holding only 0 writes the heading and then OK.
        if (kennung < 170 && !befundGeschrieben_)
            Zeile("<TR><TD BGCOLOR=\"#80FF80\">" + F + "<b>OK</b></FONT></TD><TD width=\"80%\">" +
                  F + "Keine Anmerkungen</FONT></TD></TR>");
    }

    // The catalogue's shortcomings met on the way, for one remark.
    const std::vector<std::string>& Maengel() const { return maengel_; }

  private:
    void Zeile(std::string s) { bericht_.zeilen.push_back(std::move(s)); }

    void Kopf() {
        std::string seitentitel = Titel(SeitenName(bereich_, seite_));
        // The '@' is replaced after truncation, so it does not change the title's length.
        std::replace(seitentitel.begin(), seitentitel.end(), '@', ' ');
        Zeile(Leerzeile);
        // The heading spans both columns and no more, so that the findings'
        // text gets the width of the window.
        Zeile("<TR><TD BGCOLOR=#cccccc colspan=2>" + F + "<b>" + Titel(BereichName(bereich_)) +
              "</b><br>");
        Zeile("<b>" + seitentitel + "</b></FONT></TD></TR>");
        Zeile(Leerzeile);
    }

    // `zusatz`: what the finding is about (a field), after the catalogue text.
    void BefundAusgeben(int nummer, std::string_view zusatz) {
        // The heading is written before the first entry of a page, even for number 0. A page
        // without a list therefore gets no heading.
        if (!kopfGeschrieben_) {
            Kopf();
            kopfGeschrieben_ = true;
        }
        // Number 0 only triggers the heading and is neither counted nor recorded.
        if (nummer == 0) return;
        befundGeschrieben_ = true;
        Befundzeile befund{nummer, 0, kennung_, bereich_, seite_, {}};
        if (const Katalogeintrag* e = katalog_.Eintrag(nummer)) {
            befund.stufe = e->stufe;
            Zaehlen(e->stufe);
            const Stufe& st = kStufen[e->stufe];
            Zeile(std::string("<TR><TD width=\"15%\" BGCOLOR=") + st.farbe + ">" + F + st.label +
                  "</FONT></TD><TD>" + F + e->zeilen.front());
            for (std::size_t i = 1; i < e->zeilen.size(); ++i) Zeile(" " + e->zeilen[i]);
            for (const std::string& z : e->zeilen)
                befund.text += (befund.text.empty() ? "" : " ") + z;

        } else {
            // Without a usable entry the finding still shows, by its number.
            maengel_.push_back("Befund " + std::to_string(nummer) + ": " + katalog_.Mangel(nummer));
            befund.text = "(kein Text)";
            Zeile("<TR><TD width=\"15%\" BGCOLOR=#cccccc>" + F + "<b>Nr. " +
                  std::to_string(nummer) + "</b></FONT></TD><TD>" + F + befund.text);
        }
        if (!zusatz.empty()) {
            // The addition is escaped for the page but stored unescaped in the finding's text.
            Zeile("<br>" + HtmlText(zusatz));
            befund.text += " " + std::string(zusatz);
        }
        Zeile("</FONT></TD></TR>");
        Zeile(Leerzeile);
        bericht_.befunde.push_back(std::move(befund));
    }

    void Zaehlen(int stufe) {
        // A level outside these four cases increases no counter.
        switch (static_cast<Befundstufe>(stufe)) {
            case Befundstufe::Tip:
                ++bericht_.tips;
                break;
            case Befundstufe::Hinweis:
                ++bericht_.hinweise;
                break;
            case Befundstufe::Warnung:
                ++bericht_.warnungen;
                break;
            case Befundstufe::Fehler:
                ++bericht_.fehler;
                break;
        }
    }

    const Pruefkatalog& katalog_;
    const Pruefauftrag& auftrag_;
    Pruefbericht& bericht_;
    bool kopfGeschrieben_ = false, befundGeschrieben_ = false;
    int kennung_ = 0, bereich_ = 0, seite_ = 0;
    std::vector<std::string> maengel_;
};

// One remark on the catalogue, naming every shortcoming once.
std::string Katalogfehler(const Pruefkatalog& k, const std::vector<std::string>& maengel) {
    // No shortcomings produce an empty remark, which also suppresses the closing row.
    if (maengel.empty()) return {};
    // A missing catalogue gives a single fixed sentence, whatever shortcomings were collected.
    if (!k.vorhanden)
        return std::string("Die Prüfungsdatei ") + PruefkatalogName +
               " wurde nicht gefunden; die Befunde stehen ohne Text da.";
    std::string text = std::string("Die Prüfungsdatei ") + PruefkatalogName + " ist fehlerhaft (";
    for (std::size_t i = 0; i < maengel.size(); ++i) {
        // Only the first occurrence of each shortcoming is kept, in order. {"A","B","A"} gives
        // "(A; B)".
        if (std::find(maengel.begin(), maengel.begin() + i, maengel[i]) != maengel.begin() + i)
            continue;
        text += (i == 0 ? "" : "; ") + maengel[i];
    }
    return text + "); bitte installieren Sie das Programm neu.";
}

Pruefauftrag Bereinigt(Pruefauftrag a) {
    // A page of 0 counts as page 1, both for the page code and for the page markers.
    if (a.seite == 0) a.seite = 1;
    return a;
}

}  // namespace

Pruefauftrag AuftragAktuelleSeite(int bereich, int seite, bool mitAbschluss) {
    const Seitenzustand& z = SeitenzustandGlobal();
    Pruefauftrag a;
    a.nurAktuell = true;
    a.bereich = bereich;
    a.seite = seite;
    a.mitAbschluss = mitAbschluss;
    // The subordinate page and the caller of the disability page come from the global page state
    // at the time of the call.
    a.unterseite = z.unterseite;
    a.behinderungAufruf = z.behinderungAufruf;
    return a;
}

int AktuelleSeitenkennung(const Pruefauftrag& auftrag) {
    const Pruefauftrag a = Bereinigt(auftrag);
    switch (a.unterseite) {
        case Unterseite::BehinderungVonKindern:
            // Worked example: page 1 of a child's disability gives 403.
            return 402 + a.seite;
        case Unterseite::Ausbildung:
            return 500 + a.seite;
        case Unterseite::BehinderungVonPersonen:
            // The person the disability page was opened for; a child's
            // disability page opened from the burdens has the child's code.
            if (a.behinderungAufruf >= 3 && a.behinderungAufruf <= 8)
                return 400 + a.behinderungAufruf;
            return a.behinderungAufruf == 2 ? 302 : 301;
        case Unterseite::Keine:
            break;
    }
    // Worked example: area 3, page 4 gives 34.
    return a.bereich * 10 + a.seite;
}

Pruefbericht PruefberichtErstellen(CaseRecord& r, const Befundtabelle& t, const Pruefkatalog& k,
                                   const Pruefauftrag& auftrag) {
    const Pruefauftrag a = Bereinigt(auftrag);
    Pruefbericht b;
    b.zeilen.push_back(
        "<html><head><meta charset=\"windows-1252\"><title>Pruefung:</title></head> "
        "<BODY BACKGROUND=\"..\\images\\std\\pruefung.jpg\" BGCOLOR=\"#FFFFFF\" LINK=\"#000000\" "
        "VLINK=\"#808080\" ALINK=\"#000000\">");
    b.zeilen.push_back(Utf8ZuCp1252(a.nurAktuell ? "<h1>Prüfung - Aktuelles Register</h1>"
                                                 : "<h1>Prüfung - Alle Register</h1>"));
    b.zeilen.push_back("<TABLE width=\"100%\" CELLPADDING=5 cellspacing=5>");

    Berichtsschreiber schreiber(k, a, b);
    if (a.nurAktuell) {
        schreiber.SeiteAuflisten(t, AktuelleSeitenkennung(a));
        // The check's marker follows the current page's errors. A subordinate page without errors
        // leaves the marker as it is.
        if (b.fehler > 0)
            SeitenmerkerSetzen(r, SM_Pruefung, a.bereich, a.seite);
        else if (a.unterseite == Unterseite::Keine)
            SeitenmerkerLoeschen(r, SM_Pruefung, a.bereich, a.seite);
    } else {
        for (int bereich = 1; bereich <= AnzahlBereiche; ++bereich) {
            // Only areas marked active on page 0 are visited, and within them only active pages 1
            // to 15.
            if (!SeitenmerkerTest(r, SM_Aktiv, bereich, 0)) continue;
            for (int seite = 1; seite <= 15; ++seite)
                if (SeitenmerkerTest(r, SM_Aktiv, bereich, seite))
                    schreiber.SeiteAuflisten(t, bereich * 10 + seite);
        }
    }
    b.katalogfehler = Katalogfehler(k, schreiber.Maengel());
    // Without mitAbschluss the report ends inside the open table, and there is no counts line or
    // catalogue row.
    if (!a.mitAbschluss) return b;

    if (!b.katalogfehler.empty())
        b.zeilen.push_back("<TR><TD width=\"15%\" BGCOLOR=#FFFF88>" + F +
                           Utf8ZuCp1252("<b>Prüfungsdatei</b></FONT></TD><TD>") + F +
                           Utf8ZuCp1252(b.katalogfehler) + "</FONT></TD></TR>");
    b.zeilen.push_back("<TR><TD colspan=2 BGCOLOR=#cccccc>" + F + "<b>ENDE</b></FONT></TD></TR>");
    b.zeilen.push_back("</TABLE></body></html>");
    const std::string abstand = "&nbsp;&nbsp;&nbsp;&nbsp;";
    // Inserted at index 2, after the opening line and the heading and before the table. This puts
    // the counts above all findings.
    b.zeilen.insert(b.zeilen.begin() + 2,
                    F + "Ergebnis: &nbsp;" + FormatMaske("##### Fehler", b.fehler) + abstand +
                        FormatMaske("##### Warnungen", b.warnungen) + abstand +
                        FormatMaske("##### Hinweise", b.hinweise) + abstand +
                        FormatMaske("##### Tip", b.tips) + "</FONT><p>");
    return b;
}

Pruefbericht PruefungAusfuehren(CaseRecord& r, const Pruefkatalog& k, const Pruefauftrag& a,
                                const Befundergaenzung& ergaenzen) {
    auto e = std::make_unique<CalcInput>();
    auto res = std::make_unique<CalcResult>();
    DeklarationFuellen(r, *e, *res, false);
    Berechne(*e, *res);
    // Rules are checked against the assessment taken from the filled input, after the computation.
    Befundtabelle t = RegelnPruefen(r, VeranlagungAus(*e));
    // Added findings enter the table before the report is built, so they are counted like the
    // others.
    if (ergaenzen) ergaenzen(r, t);
    Pruefbericht b = PruefberichtErstellen(r, t, k, a);
    // Savings hints are added after the report is complete, including any closing lines.
    SparhinweiseInBericht(r, a, b);
    return b;
}

std::string PruefberichtText(const Pruefbericht& b) {
    std::string text;
    // Every line ends in CR LF, the last one included.
    for (const std::string& z : b.zeilen) text += z + "\r\n";
    return text;
}

bool PruefberichtSpeichern(const Pruefbericht& b, const std::string& pfad) {
    const std::string text = PruefberichtText(b);
    // Success means only that BerichtSchreiben reported Speicherfehler::Keiner. The mode 0600 is
    // passed to it.
    return BerichtSchreiben(pfad, text, 0600) == Speicherfehler::Keiner;
}

}  // namespace quarnel
