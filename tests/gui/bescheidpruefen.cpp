// The window "Bescheid prüfen": entering a notice that cuts the Werbungskosten,
// the comparison, the deadline, the letter and its refusal; reached from the
// main window's menu and its result window. With $QUARNEL_BILDER set to a
// directory, the window, the letter and the letter's first printed page are
// saved there as PNG files.
#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "calc/betrag.h"
#include "case/zeichensatz.h"
#include "hauptfenstertest.h"
#include "print/berichtspieler.h"
#include "print/druckausgabe.h"
#include "print/listendruck.h"
#include "results/veranlagung.h"
#include "results/bescheidpruefung.h"
#include "results/txglobbescheid.h"
#include "results/txglobview.h"
#include "shell/tform13.h"
#include "testumgebung.h"

using namespace quarnel;
using namespace quarnel::gui;

namespace {

// A new single case with 60000 DM wages and 3500 DM Fortbildung; the tests expect its income line
// as 60000 − 3500 = 56.500,00.
CaseRecord Fall() {
    CaseRecord f;
    NeuerFallDatensatz(f);
    f.SetzeTextUtf8(Feld::StpflVorname, "Jürgen");
    f.SetzeTextUtf8(Feld::StpflName, "Weißmann");
    f.SetzeTextUtf8(Feld::StpflStrasse, "Lindenallee 12");
    f.SetzeTextUtf8(Feld::StpflPlz, "50935");
    f.SetzeTextUtf8(Feld::StpflOrt, "Köln");
    f.SetzeTextUtf8(Feld::Finanzamt, "Köln-Süd");
    f.SetzeTextUtf8(Feld::Steuernummer, "214/5678/9012");
    f.SetzeInt(Feld::BundeslandLb, 9);
    f.SetzeDbl(Feld::Brutto, 60000, 1);
    f.SetzeDbl(Feld::LStBrutto, 9000, 1);
    f.SetzeDbl(Feld::FortbildDM, 3500, 1);
    return f;
}

// The couple of the case, separately assessed: the wife earns 30000 DM.
CaseRecord GetrenntesPaar() {
    // Built on Fall(), so the taxpayer keeps 60000 DM wages and 3500 DM Werbungskosten, and his
    // part still shows 56.500,00; the figures given with index 3 are those the comment above gives
    // as the wife's.
    CaseRecord f = Fall();
    f.SetzeInt(Feld::ErSie_FamilienstandLB, 1);
    f.SetzeBool(Feld::Splitting, true);
    f.SetzeBool(Feld::Grundtabelle, false);
    f.SetzeTextUtf8(Feld::EhegVorname, "Sabine");
    f.SetzeDbl(Feld::Brutto, 30000, 3);
    f.SetzeDbl(Feld::LStBrutto, 3500, 3);
    f.SetzeInt(Feld::Veranlagungsart, static_cast<int32_t>(Veranlagungsart::Getrennt));
    return f;
}

// One window and everything its services reach: messages, a fixed clock, the stored notice and
// every text it asked to show, in the order shown.
struct Fenster {
    CaseRecord fall;
    MeldungsSenke meldungen;
    testumgebung::FesteUhr uhr;  // 24.12.2001
    AmtsBescheid gespeichert;
    std::vector<Ergebnistext> gezeigt;
    std::unique_ptr<TxGlobBescheid> w;

    // The callbacks capture this, so the window's services point into this object; members are
    // destroyed in reverse order, so w, declared last, is destroyed before the fields its services
    // use.
    explicit Fenster(const CaseRecord& satz = Fall()) : fall(satz) {
        BescheidDienste d;
        d.meldungen = &meldungen;
        d.uhr = &uhr;
        // Before any save, gespeichert is default-built, which the tests read as vorhanden ==
        // false.
        d.laden = [this] { return gespeichert; };
        // Saving copies the notice into gespeichert and always reports success.
        d.speichern = [this](const AmtsBescheid& b) {
            gespeichert = b;
            return true;
        };
        d.zeigen = [this](const Ergebnistext& t) { gezeigt.push_back(t); };
        w = std::make_unique<TxGlobBescheid>(nullptr, fall, d);
    }
    // findChild by object name; the tests dereference the result directly, so a renamed widget
    // crashes rather than fails.
    QPushButton* Knopf(const char* n) { return w->findChild<QPushButton*>(QString::fromLatin1(n)); }
    QLineEdit* Feld(const char* n) { return w->findChild<QLineEdit*>(QString::fromLatin1(n)); }
    // As the tests use them, columns 1 and 2 match when nothing deviates, column 3 holds the
    // difference and column 4 the effect or "Folge".
    QString Zelle(const char* posten, int spalte) {
        return w->Tabelle()->item(w->Zeile(*PostenSuchen(posten)), spalte)->text();
    }
    // The office's notice: the Werbungskosten cut by 500 DM.
    void WerbungskostenGekuerzt() {
        // Both figures start from the window's own prefill, so the entered notice differs only by
        // the 500 DM: income 56.500,00 becomes 57.000,00.
        const AmtsBescheid eigen = AmtsBescheidVorbelegen(fall);
        // the line and the taxable income that follows from it
        for (const char* posten : {"EkNsaEr", "ZvE"}) {
            const int i = *PostenSuchen(posten);
            w->WertEingeben(i, QString::fromStdString(Cp1252ZuUtf8(DMText(eigen.wert[i] + 500))));
        }
        // Notice and posting on Thursday 02.05.2002, letter after the announcement day; the tests
        // below change single dates from here.
        Feld("BescheidDatumEd")->setText(QStringLiteral("02.05.2002"));
        Feld("AufgabeDatumEd")->setText(QStringLiteral("02.05.2002"));
        Feld("BriefDatumEd")->setText(QStringLiteral("21.05.2002"));
    }
};

// Only with QUARNEL_BILDER set; whether the PNG was written is not checked.
void Bild(QWidget& w, const char* name) {
    const QByteArray dir = qgetenv("QUARNEL_BILDER");
    if (dir.isEmpty()) return;
    w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
}

}  // namespace

class BescheidPruefenTest : public QObject {
    Q_OBJECT
  private slots:
    // With animation off, windows open at once and the tests need no waits.
    void initTestCase() { Tform13::AnimationAn() = false; }

    // A figure beyond the record's amounts is named and nothing uses it: no
    // comparison, no save, no letter; the window stays whole.
    void riesige_Zahl_wird_genannt_und_nicht_verwendet() {
        // An oversized figure, one above the 999.999.999,99 accepted below, and text that is no
        // number: each must be refused the same way.
        for (const char* text : {"92.233.720.368.547.758,08", "1.000.000.000,00", "12x"}) {
            Fenster f;
            const int i = *PostenSuchen("EkNsaEr");
            f.w->WertEingeben(i, QString::fromLatin1(text));
            // Cleared after the entry, so the three messages counted below come from comparison,
            // saving and letter alone, the first naming the item.
            f.meldungen.protokoll.clear();
            QVERIFY(!f.w->VergleichBtnClick());
            QVERIFY(!f.w->SpeichernBtnClick());
            f.Knopf("EinspruchBtn")->click();
            QVERIFY(f.gezeigt.empty());
            QCOMPARE(f.gespeichert.vorhanden, false);
            QCOMPARE(f.meldungen.protokoll.size(), std::size_t(3));
            QVERIFY2(f.meldungen.protokoll.front().text.find("EkNsaEr") != std::string::npos, text);
            // The refused figure's row is selected, pointing at the field to correct.
            QCOMPARE(f.w->Tabelle()->currentRow(), f.w->Zeile(i));
            // what the window hands on keeps the own figure
            QCOMPARE(f.w->Eingabe().wert[i], AmtsBescheidVorbelegen(f.fall).wert[i]);
        }
        // the largest figure allowed is compared
        Fenster f;
        // The upper bound itself is accepted and yields exactly one deviation.
        f.w->WertEingeben(*PostenSuchen("EkNsaEr"), QStringLiteral("999.999.999,99"));
        QVERIFY(f.w->VergleichBtnClick());
        QCOMPARE(f.w->Vergleich()->Abweichungen().size(), std::size_t(1));
    }

    void vorbelegt_mit_den_eigenen_Werten_ohne_Abweichung() {
        Fenster f;
        QCOMPARE(f.Feld("FinanzamtEd")->text(), QStringLiteral("Köln-Süd"));
        QCOMPARE(f.Feld("SteuernummerEd")->text(), QStringLiteral("214/5678/9012"));
        QVERIFY(f.w->Vergleich()->Abweichungen().empty());
        QCOMPARE(f.Zelle("EkNsaEr", 1), f.Zelle("EkNsaEr", 2));
        // An item that does not apply to the case has no row, and Zeile reports -1.
        QCOMPARE(f.w->Zeile(*PostenSuchen("EkNsaSie")), -1);  // no spouse in this case
        QVERIFY(f.w->SummeLbl()->text().startsWith(QStringLiteral("Keine Abweichung")));
        // the Werbungskosten count: the income is the wages less 3500
        QCOMPARE(f.Zelle("EkNsaEr", 1), QStringLiteral("56.500,00"));
        // Without a deviation there is no letter: nothing is shown and one message explains it.
        f.Knopf("EinspruchBtn")->click();
        QVERIFY(f.gezeigt.empty());
        QCOMPARE(f.meldungen.protokoll.size(), std::size_t(1));
    }

    // A deviation in the filer's favour (more wage tax credited) is green, not
    // red, the window says what disputing it would risk, and the letter with
    // nothing ticked disputes only the deviation against the filer.
    void abweichung_zugunsten_gruen_und_nicht_angefochten() {
        Fenster f;
        f.WerbungskostenGekuerzt();
        const AmtsBescheid eigen = AmtsBescheidVorbelegen(f.fall);
        const int lst = *PostenSuchen("LSt");
        // 300 DM more wage tax credited is the second deviation next to the cut Werbungskosten.
        f.w->WertEingeben(lst, QString::fromStdString(Cp1252ZuUtf8(DMText(eigen.wert[lst] + 300))));
        f.Knopf("VergleichBtn")->click();
        QCOMPARE(f.w->Vergleich()->Abweichungen().size(), std::size_t(2));
        auto farbe = [&](const char* posten) {
            return f.w->Tabelle()->item(f.w->Zeile(*PostenSuchen(posten)), 4)->foreground().color();
        };
        // Column 4 is green for a deviation in the filer's favour and red for one against.
        QCOMPARE(farbe("LSt"), QColor(0, 110, 0));
        QCOMPARE(farbe("EkNsaEr"), QColor(190, 0, 0));
        QVERIFY(f.w->SummeLbl()->text().contains(QStringLiteral("§ 367 Abs. 2 Satz 2 AO")));
        f.w->resize(900, 760);
        Bild(*f.w, "bescheid_zugunsten.png");
        f.Knopf("EinspruchBtn")->click();
        QCOMPARE(f.gezeigt.size(), std::size_t(1));
        std::string brief;
        // The letter's lines are Windows-1252; they are converted to UTF-8 before searching for
        // words with umlauts.
        for (const std::string& z : f.gezeigt[0].zeilen) brief += Cp1252ZuUtf8(z) + "\n";
        QVERIFY(brief.find("nichtselbständiger") != std::string::npos);
        // The favourable wage tax deviation is not disputed, so the letter never names it.
        QVERIFY(brief.find("Lohnsteuer") == std::string::npos);
        // a case with a child offers it as refused by the office
        CaseRecord mitKind = Fall();
        // The checkbox appears only for a case with a child; the case without one has none.
        mitKind.SetzeTextUtf8(Feld::Vorname, "Lena", 1);
        Fenster k(mitKind);
        QVERIFY(k.w->findChild<QCheckBox*>(QStringLiteral("KindAbgelehntCB1")));
        QVERIFY(!f.w->findChild<QCheckBox*>(QStringLiteral("KindAbgelehntCB1")));
    }

    // Separate assessment: the notice entered is the taxpayer's part, the
    // window and the comparison text say so; a joint case says nothing.
    void getrennte_veranlagung_vergleicht_teil_1() {
        const QString text =
            QStringLiteral("Verglichen mit Teil 1 (Steuerpflichtiger) der getrennten Veranlagung");
        Fenster f(GetrenntesPaar());
        auto* hinweis = f.w->findChild<QLabel*>(QStringLiteral("VergleichsteilLbl"));
        QVERIFY(hinweis);
        QCOMPARE(hinweis->text(), text);
        QCOMPARE(f.w->Zeile(*PostenSuchen("EkNsaSie")), -1);  // her part is her own notice
        QVERIFY(f.w->Vergleich()->Abweichungen().empty());
        // the taxpayer's wages less the Werbungskosten, not the couple's
        QCOMPARE(f.Zelle("EkNsaEr", 1), QStringLiteral("56.500,00"));
        f.w->resize(760, 760);
        Bild(*f.w, "bescheid_getrennt.png");
        f.Knopf("ErgebnisBtn")->click();
        QCOMPARE(f.gezeigt.size(), std::size_t(1));
        const auto& zeilen = f.gezeigt.back().zeilen;
        // Result lines are Windows-1252, so the expected text is converted the same way before the
        // search.
        QVERIFY(std::find(zeilen.begin(), zeilen.end(), Utf8ZuCp1252(text.toStdString())) !=
                zeilen.end());
        Fenster gemeinsam;
        QVERIFY(!gemeinsam.w->findChild<QLabel*>(QStringLiteral("VergleichsteilLbl")));
    }

    void werbungskosten_gekuerzt_vergleich_frist_und_brief() {
        Fenster f;
        f.WerbungskostenGekuerzt();
        // Ticking this box is what is later stored as vorlaeufig == 2.
        f.w->findChild<QCheckBox*>(QStringLiteral("VorlaeufigCB2"))->setChecked(true);
        f.Knopf("VergleichBtn")->click();
        const auto abw = f.w->Vergleich()->Abweichungen();
        QCOMPARE(abw.size(), std::size_t(1));
        QCOMPARE(std::string(Posten()[abw[0]->posten].schluessel), std::string("EkNsaEr"));
        // Checks that the 500 DM cut has a tax effect of more than 100 DM, shown in column 4 as
        // formatted by DMText.
        QVERIFY(abw[0]->wirkung.steuer > 100);
        QCOMPARE(f.Zelle("EkNsaEr", 3), QStringLiteral("500,00"));
        QCOMPARE(f.Zelle("ZvE", 4), QStringLiteral("Folge"));
        QCOMPARE(f.Zelle("EkNsaEr", 4), QString::fromStdString(Cp1252ZuUtf8(DMText(abw[0]->wirkung.steuer))));
        // posted Thursday 02.05.2002: announced Monday 06.05., the month ends 06.06.
        QVERIFY(f.w->FristLbl()->text().contains(QStringLiteral("Montag, 06.05.2002")));
        QVERIFY(f.w->FristLbl()->text().contains(QStringLiteral("Donnerstag, 06.06.2002")));
        // Not red: the fixed clock's 24.12.2001 lies before the deadline.
        QVERIFY(!f.w->FristLbl()->styleSheet().contains(QStringLiteral("#c00000")));
        f.w->resize(760, 760);
        Bild(*f.w, "bescheid_fenster.png");

        f.Knopf("ErgebnisBtn")->click();
        QCOMPARE(f.gezeigt.size(), std::size_t(1));
        // Each button adds one shown text: first the result, then the letter.
        f.Knopf("EinspruchBtn")->click();
        QCOMPARE(f.gezeigt.size(), std::size_t(2));
        const Ergebnistext& brief = f.gezeigt.back();
        bool betreff = false;
        for (const auto& z : brief.zeilen)
            betreff = betreff || z == "Einspruch gegen den Einkommensteuerbescheid 2001 vom 02.05.2002";
        QVERIFY(betreff);

        // the letter in the result window and on its printed page
        Einstellungen einst;
        ErststartWerteSetzen(einst);
        MeldungsSenke senke;
        testumgebung::SkriptDialoge dialoge;
        QTemporaryDir dir;
        Druckausgabe druck{nullptr, einst, dir.filePath(QStringLiteral("RPP")).toStdString(), {&senke, &dialoge}};
        // The fifth service slot is empty here and the view has no BescheidPruefenBtn; with a
        // callback there the button is present and calls it.
        TxGlobView view(nullptr, brief, einst, druck, ErgebnisDienste{&senke, &dialoge, {}, {}, {}, {}});
        QVERIFY(!view.findChild<QPushButton*>(QStringLiteral("BescheidPruefenBtn")));
        view.resize(760, 640);
        Bild(view, "einspruch_fenster.png");
        QtTextmass mass;
        Druckdaten daten;
        daten.ergebnis = &brief;
        const auto bericht = TextauftragSetzen(Druckart::Ergebnis, daten, einst, mass);
        // The letter laid out for printing must fit one page; a PDF over 1000 bytes is taken as
        // written with content.
        QVERIFY(bericht && bericht->Seitenzahl() == 1);
        const QString pdf = dir.filePath(QStringLiteral("brief.pdf"));
        QVERIFY(PdfSchreiben(pdf, *bericht));
        QVERIFY(QFileInfo(pdf).size() > 1000);
        if (!qgetenv("QUARNEL_BILDER").isEmpty()) {
            // The first page is drawn at factor 4.0 only when pictures are requested.
            QImage seite(840, 1188, QImage::Format_RGB32);
            seite.fill(Qt::white);
            QPainter p(&seite);
            SeiteZeichnen(p, *bericht, 0, 4.0);
            p.end();
            seite.save(QString::fromLocal8Bit(qgetenv("QUARNEL_BILDER")) + QStringLiteral("/einspruch_seite.png"));
        }

        // stored with the case: what the fields hold, read back unchanged
        f.Knopf("SpeichernBtn")->click();
        QVERIFY(f.gespeichert.vorhanden);
        QCOMPARE(f.gespeichert.vorlaeufig, 2u);
        // A second window given only the stored notice must show the same input and, without a
        // click, the same single deviation, so loading alone runs the comparison.
        BescheidDienste d;
        d.laden = [&] { return f.gespeichert; };
        TxGlobBescheid zweites(nullptr, f.fall, d);
        QCOMPARE(zweites.Eingabe(), f.gespeichert);
        QCOMPARE(zweites.Vergleich()->Abweichungen().size(), std::size_t(1));
    }

    void brief_vor_der_bekanntgabe_und_abgelaufene_frist() {
        Fenster f;
        f.WerbungskostenGekuerzt();
        // A letter dated before the announcement day is refused, and the message names that day.
        f.Feld("BriefDatumEd")->setText(QStringLiteral("03.05.2002"));
        f.Knopf("EinspruchBtn")->click();
        QVERIFY(f.gezeigt.empty());
        QCOMPARE(f.meldungen.protokoll.back().typ, MeldungsTyp::Fehler);
        QVERIFY(QString::fromStdString(f.meldungen.protokoll.back().text).contains(QStringLiteral("06.05.2002")));
        // posted in October 2001, today is 24.12.2001: the deadline has passed
        f.Feld("AufgabeDatumEd")->setText(QStringLiteral("01.10.2001"));
        f.Knopf("VergleichBtn")->click();
        QVERIFY(f.w->FristLbl()->text().contains(QStringLiteral("abgelaufen")));
        QVERIFY(f.w->FristLbl()->styleSheet().contains(QStringLiteral("#c00000")));
    }

    void erreichbar_aus_menue_und_ergebnisfenster() {
        testumgebung::Hauptfenster h;
        TF_GlobMain& m = h.Starten();
        // The menu action is found by object name; its text carries the & that marks its Alt
        // letter.
        QAction* a = m.Aktion(QStringLiteral("i_BescheidPruefen"));
        QVERIFY(a);
        QCOMPARE(a->text(), QStringLiteral("B&escheid des Finanzamts prüfen"));
        MeldungsSenke senke;
        Einstellungen einst;
        QTemporaryDir dir;
        testumgebung::SkriptDialoge dialoge;
        Druckausgabe druck{nullptr, einst, dir.filePath(QStringLiteral("RPP")).toStdString(), {&senke, &dialoge}};
        Ergebnistext t;
        int gerufen = 0;
        // gerufen counts calls of the fifth service, which the button must trigger exactly once.
        TxGlobView view(nullptr, t, einst, druck, ErgebnisDienste{&senke, &dialoge, {}, {}, [&] { ++gerufen; }, {}});
        view.findChild<QPushButton*>(QStringLiteral("BescheidPruefenBtn"))->click();
        QCOMPARE(gerufen, 1);
    }
};

QTEST_MAIN(BescheidPruefenTest)
#include "bescheidpruefen.moc"
