// The Einspruch letter.
#include "results/einspruch.h"

#include <algorithm>
#include <cmath>

#include "calc/betrag.h"
#include "case/zeichensatz.h"
#include "results/einspruchsfrist.h"

namespace quarnel {
namespace {

// Strips leading and trailing blanks only, not tabs; an empty or all-blank string gives "".
// Example: "  Bonn " has its first non-blank at 2 and its last at 5, so substr(2, 4) gives "Bonn".
std::string Getrimmt(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Converts the letter's UTF-8 literals to Windows-1252, the encoding the case's texts and the
// result lines use, so that both can be joined into one line.
std::string A(const char* utf8) {
    return Utf8ZuCp1252(utf8);
}

// The letter's line width. Paragraphs wrap to it and the date line is right-aligned to it, which
// keeps normal lines under the 80-character cut at the end.
constexpr int Breite = 76;

}  // namespace

// Greedy word wrap. Words are split at single blanks, so runs of blanks yield empty words, which
// are skipped. The first line starts with ersterEinzug blanks and each later line with einzug
// blanks. `start` marks where the indent ends, so a line holding only its indent is never emitted.
// Empty text gives no lines.
std::vector<std::string> Umbrechen(const std::string& text, int breite, int einzug,
                                   int ersterEinzug) {
    std::vector<std::string> z;
    std::string zeile = Leerzeichen(ersterEinzug);
    std::size_t start = zeile.size();
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t blank = text.find(' ', i);
        const std::string wort = text.substr(i, blank == std::string::npos ? std::string::npos : blank - i);
        i = blank == std::string::npos ? text.size() : blank + 1;
        if (wort.empty()) continue;
        // A word opens a new line only when the current line already holds a word. A single word
        // longer than breite therefore stays whole on a line of its own.
        if (zeile.size() > start && static_cast<int>(zeile.size() + 1 + wort.size()) > breite) {
            z.push_back(zeile);
            zeile = Leerzeichen(einzug);
            start = zeile.size();
        }
        if (zeile.size() > start) zeile += ' ';
        zeile += wort;
    }
    // The last line is kept only if it holds a word.
    if (zeile.size() > start) z.push_back(zeile);
    return z;
}

// Picks the lines to dispute. If the user ticked any deviating line, those ticked lines are used;
// otherwise every deviation not in the filer's favour is used. Ticks on lines that are not
// deviations never count. Example: deviations at 3 (against) and 7 (in favour) with no ticks give
// {3}; a tick on 7 gives {7}.
std::vector<int> AngefochteneZeilen(const Bescheidvergleich& v, const AmtsBescheid& amt) {
    std::vector<int> gegen, angekreuzt;
    for (const Postenvergleich* z : v.Abweichungen()) {
        if (!Zugunsten(*z)) gegen.push_back(z->posten);
        if (amt.angefochten & (uint64_t{1} << z->posten)) angekreuzt.push_back(z->posten);
    }
    return angekreuzt.empty() ? gegen : angekreuzt;
}

// The checks run in order: a notice is entered, a listed line deviates, and the letter is not
// dated before the notice counts as given. Each failure returns with fehler and meldung set and no
// letter lines.
Einspruchsbrief EinspruchErstellen(const CaseRecord& fall, const AmtsBescheid& amt,
                                   const Bescheidvergleich& v, const std::vector<int>& posten,
                                   int32_t heute) {
    Einspruchsbrief b;
    if (!amt.vorhanden) {
        b.fehler = EinspruchFehler::KeinBescheid;
        b.meldung = "Es ist kein Bescheid des Finanzamts erfasst.";
        return b;
    }
    std::vector<const Postenvergleich*> strittig;
    // Only lines with befund Abweichung that are also listed in `posten` are taken, so a listed
    // consequence or unexplained total is left out. The paragraphs follow the notice's order in
    // v.zeilen, not the order of `posten`.
    for (const Postenvergleich& z : v.zeilen)
        if (z.befund == Befund::Abweichung &&
            std::find(posten.begin(), posten.end(), z.posten) != posten.end())
            strittig.push_back(&z);
    if (strittig.empty()) {
        b.fehler = EinspruchFehler::KeineAbweichung;
        // The message depends on whether the comparison has any deviation at all or only none
        // among the chosen lines.
        b.meldung = v.Abweichungen().empty()
                        ? "Der Bescheid weicht in keinem angekreuzten Posten von der eigenen "
                          "Berechnung ab; ein Einspruch ist nicht nötig."
                        : "Der Bescheid weicht nur zu Ihren Gunsten von der eigenen Berechnung "
                          "ab; ein Einspruch dagegen beantragte eine höhere Steuer und ist "
                          "nicht nötig.";
        return b;
    }
    const int land = fall.Int(Feld::BundeslandLb);
    // A briefDatum of -1 means the letter is dated today.
    const int32_t datum = amt.briefDatum >= 0 ? amt.briefDatum : heute;
    const Einspruchsfrist frist = FristBerechnen(amt.aufgabeDatum, land);
    // A negative bekanntgabe skips this check. An early date is refused, and fruehestens carries
    // the earliest date the letter may bear.
    if (frist.bekanntgabe >= 0 && datum < frist.bekanntgabe) {
        b.fehler = EinspruchFehler::VorBekanntgabe;
        b.fruehestens = frist.bekanntgabe;
        b.meldung = "Ein Einspruch vor der Bekanntgabe des Bescheids ist unzulässig. Der Bescheid "
                    "gilt als bekannt gegeben am " + DatumText(frist.bekanntgabe) +
                    "; der Einspruch kann frühestens an diesem Tag datiert werden.";
        return b;
    }
    // A date past the deadline still yields the letter; it only adds a hint. A negative ende skips
    // the check.
    if (frist.ende >= 0 && datum > frist.ende)
        b.hinweise.push_back(
            "Der Brief ist nach dem Ende der Einspruchsfrist (" + DatumText(frist.ende) +
            ") datiert; einen verspäteten Einspruch verwirft das Finanzamt als unzulässig "
            "(§ 358 AO). Wer ohne Verschulden verhindert war, die Frist einzuhalten, kann "
            "binnen eines Monats nach Wegfall des Hindernisses Wiedereinsetzung in den vorigen "
            "Stand beantragen (§ 110 AO), etwa so: „Ich beantrage Wiedereinsetzung in den "
            "vorigen Stand (§ 110 AO). Ich war ohne Verschulden verhindert, die "
            "Einspruchsfrist einzuhalten, weil ... (Grund und Nachweis). Den Einspruch hole "
            "ich mit diesem Schreiben nach.“ Der Brief enthält diesen Antrag nicht.");
    // Each disputed line in the filer's favour adds its own warning.
    for (const Postenvergleich* p : strittig)
        if (Zugunsten(*p))
            b.hinweise.push_back(
                "Angefochten ist auch eine Abweichung zu Ihren Gunsten (" +
                std::string(Posten()[p->posten].text) +
                "): der Einspruch beantragt insoweit eine höhere Steuer, und das Finanzamt kann "
                "den Bescheid im Einspruchsverfahren auch zu Ihrem Nachteil ändern (§ 367 Abs. 2 "
                "Satz 2 AO).");

    // Joint assessment switches the letter to plural forms and a joint name. Example: "Anna",
    // spouse "Ben", surname "Müller" give "Anna und Ben Müller". An empty spouse first name keeps
    // the single name.
    const bool zusammen = fall.Bool(Feld::Splitting);
    auto text = [&](Feld f) { return Getrimmt(fall.Text(f)); };
    std::string name = text(Feld::StpflVorname) + " " + text(Feld::StpflName);
    if (zusammen) {
        const std::string eheg = text(Feld::EhegVorname);
        if (!eheg.empty()) name = text(Feld::StpflVorname) + " und " + eheg + " " + text(Feld::StpflName);
    }
    // Trimming removes the blank left by an empty first or last name.
    name = Getrimmt(name);
    auto& z = b.zeilen;
    z.push_back(name);
    z.push_back(text(Feld::StpflStrasse));
    z.push_back(Getrimmt(text(Feld::StpflPlz) + " " + text(Feld::StpflOrt)));
    z.push_back("");
    const std::string ort = text(Feld::StpflOrt);
    const std::string datumszeile = (ort.empty() ? "" : ort + ", ") + "den " + DatumText(datum);
    // The date line is padded on the left to end at Breite. A longer line gets no padding, because
    // of the max with 0.
    z.push_back(Leerzeichen(std::max(0, Breite - static_cast<int>(datumszeile.size()))) + datumszeile);
    z.push_back("");
    z.push_back("Finanzamt " + amt.finanzamt);
    z.push_back("");
    z.push_back("Steuernummer: " + amt.steuernummer);
    z.push_back("");
    // Without a notice date the letter leaves underscores to fill in by hand.
    z.push_back("Einspruch gegen den Einkommensteuerbescheid 2001 vom " +
                (amt.bescheidDatum >= 0 ? DatumText(amt.bescheidDatum) : std::string("__________")));
    z.push_back("");
    z.push_back("Sehr geehrte Damen und Herren,");
    z.push_back("");
    const std::string ich = zusammen ? "wir" : "ich";
    const std::string lege = zusammen ? "legen wir" : "lege ich";
    for (auto& l : Umbrechen(A("gegen den oben genannten Bescheid über Einkommensteuer, "
                               "Solidaritätszuschlag und Kirchensteuer für 2001 ") +
                                 lege + " hiermit Einspruch ein (" + A("§ 347 AO") + ").",
                             Breite))
        z.push_back(l);
    z.push_back("");
    z.push_back(A("Begründung:"));
    z.push_back("");
    int nr = 0;
    // The line index is looked up once and then kept for every later call.
    static const int kinderFb = *PostenSuchen("KinderFb");
    for (const Postenvergleich* p : strittig) {
        const PostenDef& d = Posten()[p->posten];
        // "des Ehemanns" is added only under joint assessment, and only to taxpayer lines whose
        // key begins with 'E'. Spouse lines always get "der Ehefrau", and lines of the case get
        // nothing.
        const std::string person = d.person == 0 && zusammen && d.schluessel[0] == 'E'
                                       ? A(" des Ehemanns")
                                   : d.person == 1 ? A(" der Ehefrau")
                                                   : "";
        std::string absatz;
        // The table line names the tables, "Grundtabelle" or "Splitting", instead of amounts.
        if (d.format == PostenFormat::Tabelle) {
            absatz = A(d.text) + ": Der Bescheid wendet die " + PostenWertText(p->posten, p->amt) +
                     " an, beantragt war die " + PostenWertText(p->posten, p->eigen) + ". ";
        } else {
            absatz = A(d.text) + person + ": Der Bescheid setzt " + DMText(p->amt) +
                     " DM an, " + (zusammen ? "unsere" : "meine") + A(" Erklärung ergibt ") +
                     DMText(p->eigen) + " DM (Differenz " + DMText(p->differenz) + " DM). ";
        }
        // The children the office refused are listed from bits 0 to 5. Example: bits 0b101 name
        // children 1 and 3 under the plural wording. A child without a first name becomes "k.
        // Kind", and a known birth date (at least 0) is appended.
        if (p->posten == kinderFb && amt.abgelehnteKinder) {
            // the children the office refused, by name
            std::string namen;
            int anzahl = 0;
            for (int k = 1; k <= 6; ++k) {
                if (!(amt.abgelehnteKinder & (1u << (k - 1)))) continue;
                std::string n = Getrimmt(fall.Text(Feld::Vorname, k));
                if (n.empty()) n = std::to_string(k) + ". Kind";
                const int32_t geburt = fall.Int(Feld::GebAm, k);
                if (geburt >= 0) n += " (geb. " + DatumText(geburt) + ")";
                namen += (anzahl++ ? ", " : "") + n;
            }
            absatz += A(anzahl > 1 ? "Der Bescheid berücksichtigt die Kinder "
                                   : "Der Bescheid berücksichtigt das Kind ") +
                      namen + A(" nicht. ");
        }
        absatz += A(PostenBegruendung(p->posten));
        if (!p->pauschbetrag.empty()) absatz += " " + A(p->pauschbetrag.c_str());
        const bool gunst = Zugunsten(*p);
        // The effect is stated on the taxes when it reaches half a pfennig; otherwise it is stated
        // on the balance. The verb follows Zugunsten, and the amount is printed without sign.
        const bool steuer = std::fabs(p->wirkung.steuer) >= 0.005;
        const double wirkung = steuer ? p->wirkung.steuer : p->wirkung.saldo;
        absatz +=
            A(steuer ? (gunst ? " Die Abweichung mindert die festgesetzten Steuern "
                                "(Einkommensteuer, Solidaritätszuschlag und Kirchensteuer) um "
                              : " Die Abweichung erhöht die festgesetzten Steuern "
                                "(Einkommensteuer, Solidaritätszuschlag und Kirchensteuer) um ")
                     : (gunst ? " Die Abweichung mindert die Abschlusszahlung um "
                              : " Die Abweichung erhöht die Abschlusszahlung um ")) +
            DMText(std::fabs(wirkung)) + " DM.";
        // The paragraphs are numbered, and the wrap indents continuation lines by the width of the
        // number so they line up under the text.
        const std::string marke = std::to_string(++nr) + ". ";
        auto zeilen = Umbrechen(marke + absatz, Breite, static_cast<int>(marke.size()));
        z.insert(z.end(), zeilen.begin(), zeilen.end());
        z.push_back("");
    }
    for (auto& l : Umbrechen(A(zusammen ? "Wir beantragen" : "Ich beantrage") +
                                 A(", den Bescheid entsprechend zu ändern (§ 367 Abs. 2 AO)."),
                             Breite))
        z.push_back(l);
    // what the balance falls by when the objection succeeds in full: all
    // disputed lines in one computation, not the sum of their single effects
    const double strittigSaldo = amt.aussetzung ? StrittigeWirkung(v, posten).saldo : 0;
    // Suspension of enforcement is written only when it was ticked and the disputed lines together
    // raise the balance by more than half a pfennig.
    if (amt.aussetzung && strittigSaldo > 0.005) {
        z.push_back("");
        for (auto& l : Umbrechen(A(zusammen ? "Zugleich beantragen wir" : "Zugleich beantrage ich") +
                                     A(", die Vollziehung des Bescheids in Höhe des strittigen "
                                       "Betrags von ") +
                                     DMText(strittigSaldo) + A(" DM auszusetzen (§ 361 AO)."),
                                 Breite))
            z.push_back(l);
    }
    z.push_back("");
    z.push_back(A("Mit freundlichen Grüßen"));
    z.push_back("");
    z.push_back("");
    // The signature line, followed by the same name as the sender block.
    z.push_back(Striche(36));
    z.push_back(name);
    // Lines that do not pass through the wrap can exceed 80 characters, such as the office line or
    // an overlong single word; all are cut to 80.
    for (auto& l : z)
        if (l.size() > 80) l.resize(80);
    return b;
}

}  // namespace quarnel
