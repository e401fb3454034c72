// quarnel-cli formulare: the filled official form sheets of a case as a PDF
// file, without a display (Qt's offscreen platform draws the pages).
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "befehle.h"
#include "calc/betrag.h"
#include "calc/deklaration.h"
#include "case/zeichensatz.h"
#include "case/falldatei.h"
#include "print/berichtspieler.h"
#include "print/formular.h"
#include "print/formularauswahl.h"
#include "results/pruefung_texte.h"
#include "shell/verzeichnisse.h"

namespace quarnel::cli {
namespace {

// "11,31,312": sheet numbers of the item table.
bool BlaetterLesen(const std::string& text, std::vector<int>& blaetter) {
    // Splits on commas. The loop runs while p <= size, so an empty text or a trailing comma
    // produces an empty part, and the whole list is rejected. Only the first four digits are
    // converted, so stoi cannot overflow on a long digit run.
    std::size_t p = 0;
    while (p <= text.size()) {
        const std::size_t e = std::min(text.find(',', p), text.size());
        const std::string teil = text.substr(p, e - p);
        if (teil.empty() || teil.find_first_not_of("0123456789") != std::string::npos) return false;
        const int blatt = std::stoi(teil.substr(0, 4));
        bool bekannt = false;
        for (const Formularposten& f : Formularposten30()) bekannt = bekannt || f.blatt == blatt;
        bekannt = bekannt || blatt == Fortsetzungsblatt14;
        // The two-digit forms of Anlage N and V stand for the first instance.
        if (!bekannt && (blatt == 31 || blatt == 32 || blatt == 71 || blatt == 72)) {
            blaetter.push_back(10 * blatt + 1);
        } else if (bekannt) {
            blaetter.push_back(blatt);
        } else {
            return false;
        }
        // After the last part, e equals size, so p becomes size + 1 and the loop ends.
        p = e + 1;
    }
    return !blaetter.empty();
}

// localtime_r fills the local calendar date. tm_year counts from 1900 and tm_mon from 0, hence the
// corrections.
int32_t Heute() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return TagesNummer(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// Every printed field, page by page as the PDF holds them: a line
// "Seite n Blatt b", then "feld<TAB>index<TAB>text<TAB>second line" (UTF-8),
// and after them "gekürzt<TAB>..." for every text cut to fit its box and
// "kleiner<TAB>..." for every amount set smaller to fit its box. A blank back
// of a double-sided job is "Blatt 0".
void WerteAusgeben(const Formularumgebung& u, const Textmass& mass, const std::vector<int>& blaetter) {
    // seite counts pages of the print order, so blank backs from duplex are numbered too.
    // Druckfolge decides where they fall.
    int seite = 0;
    for (int s : Druckfolge(u.fall, blaetter, u.einst->formDuplex)) {
        std::printf("Seite %d Blatt %d\n", ++seite, s);
        if (s == LeereRueckseite) continue;
        const std::optional<Definition> def = DefinitionLesen(u.formVerzeichnis, s);
        if (!def) continue;
        for (const Formularfeld& f : FormularblattWerte(u, s, *def))
            std::printf("%d\t%d\t%s\t%s\n", f.zeile.feld, f.zeile.index,
                        Cp1252ZuUtf8(f.wert.text).c_str(), Cp1252ZuUtf8(f.wert.zeile2).c_str());
    }
    for (const std::string& g : GekuerzteTexte(u, mass, blaetter))
        std::printf("gek\xc3\xbcrzt\t%s\n", Cp1252ZuUtf8(g).c_str());
    for (const GekuerzterText& g : BreiteBetraegeListe(u, blaetter))
        std::printf("kleiner\tBlatt %d, Feld %d: %s\n", g.blatt, g.feld, Cp1252ZuUtf8(g.text).c_str());
}

// Needs one case path and either --pdf or --werte. Without --blatt, the sheets come from the
// automatic selection. --werte alone prints the values and ends before any PDF is made.
int Formulare(const std::vector<std::string>& args) {
    std::string pfad, pdf;
    std::vector<int> blaetter;
    bool amtlich = false, kalibrierung = false, werte = false, ungeschoben = false, duplex = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--pdf" || a == "--blatt") {
            if (i + 1 >= args.size()) return Fehler(a + " erwartet einen Wert");
            const std::string& wert = args[++i];
            if (a == "--pdf") pdf = wert;
            else if (!BlaetterLesen(wert, blaetter)) return Fehler("--blatt erwartet Blattnummern wie 11,31,312: " + wert);
        } else if (a == "--amtlich") {
            amtlich = true;
        } else if (a == "--kalibrierung") {
            kalibrierung = true;
        } else if (a == "--werte") {
            werte = true;
        } else if (a == "--ungeschoben") {
            ungeschoben = true;
        } else if (a == "--duplex") {
            duplex = true;
        } else if (!a.empty() && a[0] == '-') {
            return Fehler("unbekannte Option: " + a);
        } else if (pfad.empty()) {
            pfad = a;
        } else {
            return Fehler("formulare erwartet genau eine Datei");
        }
    }
    if (pfad.empty() || (pdf.empty() && !werte))
        return Fehler("Aufruf: formulare DATEI --pdf AUSGABE.pdf [--blatt 11,31,...] [--amtlich] [--werte] [--ungeschoben] [--duplex]");
    auto satz = std::make_unique<CaseRecord>();
    if (const int code = FallLesen(pfad, *satz); code != 0) return code;
    if (DieselbeDatei(pdf, pfad)) return Fehler("Das PDF würde den Fall überschreiben: " + pdf);
    AusgabenWieFall(pfad);
    // The declaration values refresh the derived fields and the annex flags.
    auto eingabe = std::make_unique<CalcInput>();
    // Must run before AutomatischeAuswahl, which reads the annex flags refreshed here.
    DeklarationFuellen(*satz, *eingabe, false);
    if (blaetter.empty()) {
        const Formularwahl wahl = AutomatischeAuswahl(*satz);
        for (int i = 0; i < AnzahlFormularposten; ++i)
            if (wahl[static_cast<std::size_t>(i)]) blaetter.push_back(Formularposten30()[static_cast<std::size_t>(i)].blatt);
    }

    // The first-run form settings: the shifts of each group, 100 %.
    Einstellungen einst;
    ErststartWerteSetzen(einst);
    // The scale is forced to 100 and duplex comes from the flag, whatever the first-run values
    // were.
    einst.formSkalierung = 100;
    einst.formDuplex = duplex;
    if (ungeschoben) {
        // --ungeschoben drops all shifts, global and per group, so fields land at their raw
        // positions.
        einst.alleRechts = einst.alleUnten = 0;
        einst.formVerschiebung = {};
    }
    const Verzeichnisse v = VerzeichnisseBestimmen(VerzeichnisQuellenDesProzesses(), false);
    Formularumgebung u;
    u.fall = satz.get();
    u.einst = &einst;
    u.formVerzeichnis = v.formular;
    u.heute = Heute();
    u.kalibrierung = kalibrierung;

    // The platform must be chosen before QGuiApplication is constructed. argc and argv are
    // declared before app so they outlive it, as Qt requires of the arguments it keeps.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "quarnel-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    // The text measure is created after the application object, which it comes after in scope.
    gui::QtTextmass mass;
    if (werte) {
        WerteAusgeben(u, mass, blaetter);
        if (pdf.empty()) return 0;
    }
    Bericht bericht;
    Berichtschreiber w(mass, bericht);
    // Receives the negated --amtlich flag.
    FormularblaetterSetzen(w, u, blaetter, !amtlich);
    // The page range runs from 1 up to 1 << 30, so every page of the report is included.
    const auto daten = gui::PdfDaten(bericht, 1, 1 << 30, einst.formSkalierung);
    if (!daten) return Misserfolg("PDF nicht erzeugt: " + pdf);
    if (const int code = AusgabeSichern(
            pdf, {reinterpret_cast<const uint8_t*>(daten->constData()), static_cast<std::size_t>(daten->size())});
        code != 0)
        return code;
    std::printf("%d Seiten: %s\n", bericht.Seitenzahl(), pdf.c_str());
    return 0;
}

// The check measures the printed texts as this command prints them: the
// first-run form settings, offscreen.
void TexteMessen(const CaseRecord& fall, Befundtabelle& t) {
    Einstellungen einst;
    ErststartWerteSetzen(einst);
    Formularumgebung u;
    u.fall = &fall;
    u.einst = &einst;
    u.formVerzeichnis = VerzeichnisseBestimmen(VerzeichnisQuellenDesProzesses(), false).formular;
    u.heute = Heute();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "quarnel-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    const gui::QtTextmass mass;
    GekuerzteTexteMelden(u, mass, t);
}

// The comma expression lets the assignment to pruefen's hook happen during static initialization
// of this file; the bool itself only carries true.
const bool textpruefung = (FormulartextPruefung() = TexteMessen, true);

const BefehlEintrag eintrag("formulare", "formulare DATEI --pdf AUS.pdf [--blatt 11,31] [--amtlich] [--werte] [--duplex]",
                            "die ausgefüllten amtlichen Formulare als PDF", Formulare);

}  // namespace
}  // namespace quarnel::cli
