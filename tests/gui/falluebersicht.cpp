// The window "Fallübersicht" over a household's folder: the nearest deadline
// first with the passed one and the one within 14 days marked, the filter and
// the kinds of rows, the household's totals, Enter opening a case (after the
// question to save the open one), the row read again after a save, the CSV
// and PDF export, and the folder left as it was. With $QUARNEL_BILDER set to
// a directory, the window is saved there as a PNG file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <map>

#include "calc/betrag.h"
#include "case/falldatei.h"
#include "hauptfenstertest.h"
#include "results/bescheidpruefung.h"
#include "shell/falluebersicht.h"
#include "shell/tform13.h"
#include "testpfade.h"
#include "testumgebung.h"

using namespace quarnel;
using namespace quarnel::gui;
namespace fs = std::filesystem;

namespace {

std::string Inhalt(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::map<std::string, std::string> Abdruck(const fs::path& ordner) {
    std::map<std::string, std::string> a;
    for (const auto& e : fs::recursive_directory_iterator(ordner))
        a[e.path().string()] = e.is_regular_file() ? Inhalt(e.path()) : "";
    return a;
}

// The sample case with the office's notice posted on `aufgabe`.
void MitBescheid(const std::string& pfad, int32_t aufgabe) {
    std::string bild = Inhalt(std::string(QUARNEL_DATA_DIR) + "/beispiele/Beispiel.S01");
    CaseRecord r;
    std::copy_n(bild.begin(), CaseRecord::Groesse, r.Bytes().begin());
    AmtsBescheid amt = AmtsBescheidVorbelegen(r);
    amt.aufgabeDatum = aufgabe;
    Listensatz l;
    AmtsBescheidSchreiben(amt, l);
    std::copy(l.bytes.begin(), l.bytes.end(), bild.begin() + ListenOffset(BescheidListe));
    std::ofstream(pfad, std::ios::binary) << bild;
}

void Bild(QWidget& w, const QString& name) {
    const QByteArray dir = qgetenv("QUARNEL_BILDER");
    if (dir.isEmpty()) return;
    w.grab().save(QString::fromLocal8Bit(dir) + u'/' + name);
}

int ViewZeile(TxFalluebersicht& w, const std::string& datei) {
    for (int r = 0; r < w.Ansicht()->rowCount(); ++r)
        if (w.ZeileAn(r)->datei == datei) return r;
    return -1;
}

}  // namespace

class FalluebersichtTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Tform13::AnimationAn() = false; }

    void haushalt() {
        testumgebung::Hauptfenster h;
        TF_GlobMain& haupt = h.MitPruefkatalogStarten();
        // the household: the parents, a notice due in ten days, one whose
        // deadline passed, a damaged file (the clock says 24.12.2001)
        const fs::path ordner = fs::path(h.umg.wurzel.path().toStdString()) / "Familie";
        fs::create_directories(ordner);
        fs::copy_file(std::string(QUARNEL_DATA_DIR) + "/beispiele/Beispiel.S01", ordner / "Eltern.S01");
        MitBescheid(ordner / "Sohn.S01", TagesNummer(2001, 11, 28));   // ends 03.01.2002
        MitBescheid(ordner / "Oma.S01", TagesNummer(2001, 11, 1));     // ended 05.12.2001
        std::ofstream(ordner / "Kaputt.S01", std::ios::binary) << Inhalt(ordner / "Eltern.S01").substr(0, 5000);
        const auto vorher = Abdruck(ordner);

        haupt.Fall().Zustand().datenPfad = ordner.string();
        haupt.Aktion(QStringLiteral("D_Falluebersicht"))->trigger();
        auto* w = haupt.findChild<TxFalluebersicht*>(QStringLiteral("TxFalluebersicht"));
        QVERIFY(w);
        QCOMPARE(haupt.Aktion(QStringLiteral("D_Falluebersicht"))->text(), QStringLiteral("Fall&übersicht …"));
        QTRY_VERIFY_WITH_TIMEOUT(!w->Liest(), 20000);
        QCOMPARE(w->Ansicht()->rowCount(), 4);
        QVERIFY(!w->Fortschritt()->isVisible());

        // the deadlines first, the passed one marked red, the near one yellow
        QCOMPARE(w->ZeileAn(0)->datei, std::string("Oma.S01"));
        QCOMPARE(w->ZeileAn(1)->datei, std::string("Sohn.S01"));
        QCOMPARE(w->ZeileAn(1)->tage, 10);
        auto farbe = [&](int r) {
            return w->Ansicht()->index(r, TxFalluebersicht::SpFrist).data(Qt::BackgroundRole).value<QBrush>().color();
        };
        QCOMPARE(farbe(0), QColor(255, 205, 205));
        QCOMPARE(farbe(1), QColor(255, 236, 170));
        QCOMPARE(w->Ansicht()->index(1, TxFalluebersicht::SpFrist).data().toString(), QStringLiteral("03.01.2002"));
        QCOMPARE(w->Ansicht()->index(1, TxFalluebersicht::SpTage).data().toString(), QStringLiteral("noch 10"));
        const int kaputt = ViewZeile(*w, "Kaputt.S01");
        QVERIFY(w->Ansicht()->index(kaputt, TxFalluebersicht::SpNamen).data().toString().startsWith(
            QStringLiteral("Schwerer Lesefehler - Datendatei eventuell unbrauchbar")));
        // the savings finder is connected: its column is shown
        QVERIFY(!w->Tabelle()->isColumnHidden(TxFalluebersicht::SpErsparnis));

        // the household's totals
        const QString summen = w->Summen()->text();
        QVERIFY2(summen.startsWith(QStringLiteral("Haushalt: 3 Fälle, Gesamtsaldo -10.355,64 DM")), qPrintable(summen));
        QVERIFY2(summen.contains(QStringLiteral("1 Frist(en) abgelaufen; 1 Frist(en) in den nächsten 14 Tagen; "
                                                "1 Datei(en) nicht lesbar")),
                 qPrintable(summen));
        Bild(*w, QStringLiteral("falluebersicht.png"));

        // sorting by a column, the text filter, the kinds of rows
        w->Tabelle()->sortByColumn(TxFalluebersicht::SpDatei, Qt::AscendingOrder);
        QCOMPARE(w->ZeileAn(0)->datei, std::string("Eltern.S01"));
        w->Filter()->setText(QStringLiteral("sohn"));
        QCOMPARE(w->Ansicht()->rowCount(), 1);
        w->Filter()->clear();
        w->AuswahlListe()->setCurrentIndex(TxFalluebersicht::FristBald);
        QCOMPARE(w->Ansicht()->rowCount(), 2);
        w->AuswahlListe()->setCurrentIndex(TxFalluebersicht::Unlesbar);
        QCOMPARE(w->Ansicht()->rowCount(), 1);
        w->AuswahlListe()->setCurrentIndex(TxFalluebersicht::AlleFaelle);

        // the exports: the list as shown
        h.dialoge.antwort = (fs::path(h.umg.wurzel.path().toStdString()) / "liste.csv").string();
        QVERIFY(w->CsvExportieren());
        const std::string csv = Inhalt(*h.dialoge.antwort);
        QVERIFY(csv.rfind("Datei;Grund;Namen;Veranlagung;", 0) == 0);
        QCOMPARE(std::count(csv.begin(), csv.end(), '\n'), 5L);
        QVERIFY(csv.find("\r\nEltern.S01;") < csv.find("\r\nKaputt.S01;"));
        h.dialoge.antwort = (fs::path(h.umg.wurzel.path().toStdString()) / "liste.pdf").string();
        QVERIFY(w->PdfExportieren());
        QVERIFY(Inhalt(*h.dialoge.antwort).rfind("%PDF", 0) == 0);
        // an export never goes over a case file
        h.dialoge.antwort = (ordner / "Eltern.S01").string();
        QVERIFY(!w->CsvExportieren());
        QCOMPARE(Abdruck(ordner), vorher);

        // Enter opens the selected case in the main window
        w->Tabelle()->selectRow(ViewZeile(*w, "Eltern.S01"));
        w->Tabelle()->setFocus();
        QTest::keyClick(w->Tabelle(), Qt::Key_Return);
        QCOMPARE(haupt.Fallzustand(), 2);
        QVERIFY(DieselbeDatei(haupt.Fall().Zustand().dateiname, (ordner / "Eltern.S01").string()));
        QVERIFY(testumgebung::EnthaeltText(h.senke, "Steuerfall wurde geöffnet."));
        // a window beside the main window: its commands stay usable
        QVERIFY(w->isVisible());
        QVERIFY(haupt.Aktion(QStringLiteral("i_Berechnung"))->isEnabled());

        // a changed case: opening another asks to save it first; the saved
        // row is read again (the name) at once
        haupt.Fall().Satz().SetzeText(Feld::StpflName, "Musterfrau");
        haupt.SetzeFallVeraendert(true);
        h.senke.protokoll.clear();
        h.senke.antworten = {Antwort::Ja};
        w->Tabelle()->selectRow(ViewZeile(*w, "Sohn.S01"));
        QVERIFY(w->Oeffnen());
        QVERIFY(testumgebung::EnthaeltText(h.senke, "Daten des aktuellen Falles zuerst sichern?"));
        QVERIFY(DieselbeDatei(haupt.Fall().Zustand().dateiname, (ordner / "Sohn.S01").string()));
        QTRY_COMPARE(QString::fromStdString(w->Zeilen()[0].namen),
                     QStringLiteral("Thomas Musterfrau und Sabine Mustermann"));
        QCOMPARE(w->Zeilen().size(), 4u);

        // cancelling the question leaves the open case
        haupt.SetzeFallVeraendert(true);
        h.senke.antworten = {Antwort::Abbrechen};
        w->Tabelle()->selectRow(ViewZeile(*w, "Oma.S01"));
        QVERIFY(!w->Oeffnen());
        QVERIFY(DieselbeDatei(haupt.Fall().Zustand().dateiname, (ordner / "Sohn.S01").string()));
        // the next plain open still shows its dialog
        h.dialoge.antwort.reset();
        haupt.SetzeFallVeraendert(false);
        const std::size_t anfragen = h.dialoge.anfragen.size();
        haupt.D_OpenItemClick();
        QCOMPARE(h.dialoge.anfragen.size(), anfragen + 1);

        // one window at a time
        haupt.Aktion(QStringLiteral("D_Falluebersicht"))->trigger();
        QCOMPARE(haupt.findChildren<TxFalluebersicht*>().size(), 1);
        w->close();
    }
};

QTEST_MAIN(FalluebersichtTest)
#include "falluebersicht.moc"
