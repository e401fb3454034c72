// The window "Sparhinweise" from the main window: the sample case, a couple
// where separate assessment saves (Übernehmen with its confirmation, the
// status bar's balance following, Rückgängig), the list beside the notice,
// and a case with a previous-year file beside it. With $QUARNEL_BILDER set to
// a directory the windows are written there as PNG files for a look.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <vector>

#include "calc/betrag.h"
#include "case/falldatei.h"
#include "case/vorjahr.h"
#include "hauptfenstertest.h"
#include "pages/personen.h"
#include "pages/veranlagungsart.h"
#include "results/txglobsparhinweise.h"
#include "results/txglobview.h"
#include "results/veranlagung.h"
#include "shell/anzeige.h"
#include "shell/eingabeort.h"
#include "shell/sparhinweise_oeffnen.h"
#include "shell/tform13.h"
#include "testpfade.h"
#include "testumgebung.h"

using namespace quarnel;
using namespace quarnel::gui;

namespace {

// Writes a PNG of the widget only when QUARNEL_BILDER names a directory, joining it and the file
// name with '/'. When the variable is empty or unset it returns before grabbing, so the tests
// behave the same without pictures.
void Bild(QWidget& w, const QString& name) {
    const QByteArray dir = qgetenv("QUARNEL_BILDER");
    if (dir.isEmpty()) return;
    w.grab().save(QString::fromLocal8Bit(dir) + u'/' + name);
}

// Builds the married couple the take-over test works on. That test expects hints with the
// kennungen "veranlagung.getrennt" and "werbungskosten.beleg.1" for this record.
void Paar(CaseRecord& f) {
    f.SetzeText(Feld::StpflVorname, "Karl");
    f.SetzeText(Feld::StpflName, "Beispiel");
    f.SetzeText(Feld::EhegVorname, "Erna");
    f.SetzeInt(Feld::ErSie_FamilienstandLB, 1);
    f.SetzeInt(Feld::StpflGebDat, TagesNummer(1938, 3, 1));
    f.SetzeInt(Feld::EhegGebDat, TagesNummer(1962, 5, 1));
    f.SetzeDbl(Feld::Brutto, 42000, 1);
    f.SetzeDbl(Feld::Brutto, 42000, 3);
    f.SetzeDbl(Feld::LStBrutto, 6000, 1);
    f.SetzeDbl(Feld::EinkErsProgSie, 60000);
    f.SetzeDbl(Feld::Kosten4, 1960, 1);
    // Runs only after every field above is set, so it sees the finished record.
    TabelleEntscheiden(f);
}

// A previous-year file whose record holds what `neu` holds, through the
// transfer table backwards.
void VorjahrDateiSchreiben(const CaseRecord& neu, const std::string& pfad) {
    // Starts from VorjahrDateiGroesse zero bytes. Only rows of kind Kopie are carried: z.bytes
    // bytes from offset z.neu of the new record go to offset z.alt. Every other byte stays zero.
    std::vector<uint8_t> datei(VorjahrDateiGroesse, 0);
    for (const VorjahrZeile& z : VorjahrTabelle())
        if (z.art == VorjahrArt::Kopie)
            std::copy_n(neu.Daten() + z.neu, z.bytes, datei.begin() + z.alt);
    // Written after the copies, so FallKennung from offset 1 overrides any copied byte it
    // overlaps.
    std::copy(FallKennung.begin(), FallKennung.end(), datei.begin() + 1);
    // The temporary stream writes the whole buffer and is closed at the end of this statement,
    // before the test goes on to read the directory.
    std::ofstream(pfad, std::ios::binary)
        .write(reinterpret_cast<const char*>(datei.data()), std::streamsize(datei.size()));
}

// Closes a modal window when a check inside its callback fails, so that the
// test ends instead of waiting.
struct Schliessen {
    // Must not be null; the destructor dereferences it.
    QWidget* w;
    // Runs whenever the callback returns, including the early return of a failed QVERIFY. It
    // closes only a window still visible, so a regular close is not repeated.
    ~Schliessen() {
        if (w->isVisible()) w->close();
    }
};

// The window of the hints, sized for its picture (nullptr for another window).
TxGlobSparhinweise* Fenster(QWidget* w, int hoehe) {
    // Any other window gives nullptr and is left at its size, so the caller's QVERIFY(s) reports
    // the wrong window.
    auto* s = qobject_cast<TxGlobSparhinweise*>(w);
    if (s) s->resize(900, hoehe);
    return s;
}

void Anzeigen(TF_GlobMain& m) {
    m.resize(900, 600);
    m.show();
    // Waits until the first display is done; both tests that use it call it before opening the
    // hints.
    QTRY_VERIFY(m.ErsteAnzeigeErledigt());
}

// Returns the index of the hint with that kennung, or -1 when it is absent. The tests use it as
// the table row, which holds because the row count equals the list size.
int Zeile(const TxGlobSparhinweise& w, const std::string& kennung) {
    const auto& l = w.Hinweise().liste;
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].kennung == kennung) return int(i);
    return -1;
}

}  // namespace

class SparhinweiseTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Tform13::AnimationAn() = false; }

    // Works on a copy in a temporary directory, so the sample case under QUARNEL_DATA_DIR is never
    // written.
    void beispielfall() {
        testumgebung::Hauptfenster h;
        TF_GlobMain& m = h.Starten();
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("Beispiel.S01"));
        QVERIFY(QFile::copy(QStringLiteral(QUARNEL_DATA_DIR "/beispiele/Beispiel.S01"), pfad));
        // The scripted dialog answers the open dialog with the copied path.
        h.dialoge.antwort = pfad.toStdString();
        m.D_OpenItemClick();
        QVERIFY(m.Fallzustand() != 0);
        bool gesehen = false;
        // Registered before the window opens, because SparhinweiseOeffnen does not return while
        // the modal window is shown.
        testumgebung::BeiModal([&](QWidget* w) {
            const Schliessen zu{w};
            auto* s = Fenster(w, 520);
            QVERIFY(s);
            QCOMPARE(s->Tabelle()->rowCount(), int(s->Hinweise().liste.size()));
            QVERIFY(s->SummeLbl()->text().startsWith(QStringLiteral("Steuerbelastung ")));
            Bild(*s, QStringLiteral("sparhinweise_beispiel.png"));
            gesehen = true;
            s->close();
        });
        // Closing without taking anything over is expected to give false.
        QVERIFY(!SparhinweiseOeffnen(m));
        QVERIFY(gesehen);
    }

    void getrennt_uebernehmen_und_zurueck() {
        testumgebung::Hauptfenster h;
        TF_GlobMain& m = h.Starten();
        h.senke.antworten = {Antwort::OK, Antwort::Nein};
        m.D_NeuItemClick();
        QVERIFY(m.SeitenSchliessen());
        CaseRecord& f = m.Fall().Satz();
        Paar(f);
        m.Pruefen(10);
        // The status bar text before any take-over; Rückgängig must restore exactly this text.
        const QString vorher = m.Panel(QStringLiteral("TipPnl"))->text();
        Anzeigen(m);

        bool gesehen = false;
        testumgebung::BeiModal([&](QWidget* w) {
            const Schliessen zu{w};
            auto* s = Fenster(w, 560);
            QVERIFY(s);
            const int z = Zeile(*s, "veranlagung.getrennt");
            QVERIFY(z >= 0);
            // sorted by saving, the largest first
            for (int i = 1; i < s->Tabelle()->rowCount(); ++i)
                QVERIFY(s->Hinweise().liste[std::size_t(i)].ersparnis <=
                        s->Hinweise().liste[std::size_t(i - 1)].ersparnis);
            s->Tabelle()->selectRow(z);
            QVERIFY(s->UebernehmenBtn()->isEnabled());
            QVERIFY(s->DetailLbl()->text().contains(QStringLiteral("Nachweis:")));
            Bild(*s, QStringLiteral("sparhinweise_getrennt.png"));
            // Read now, because after the take-over this row is gone from the list.
            const double ersparnis = s->Hinweise().liste[std::size_t(z)].ersparnis;
            // declined: nothing changes
            h.senke.antworten = {Antwort::Nein};
            QVERIFY(!s->UebernehmenBtnClick());
            QCOMPARE(GespeicherteVeranlagungsart(f), Veranlagungsart::Zusammen);
            h.senke.antworten = {Antwort::Ja};
            QVERIFY(s->UebernehmenBtnClick());
            QCOMPARE(GespeicherteVeranlagungsart(f), Veranlagungsart::Getrennt);
            QVERIFY(m.FallVeraendert());
            // the status bar follows: the balance of both separate assessments
            const VeranlagungsRechnung v = VeranlagungRechnen(f, false);
            QCOMPARE(m.Panel(QStringLiteral("TipPnl"))->text(),
                     QString::fromStdString(SaldoText(v.last.saldo).text));
            QVERIFY(m.Panel(QStringLiteral("TipPnl"))->text() != vorher);
            // After the take-over neither assessment hint is offered any more; Rückgängig brings
            // back the separate one.
            QVERIFY(Zeile(*s, "veranlagung.getrennt") < 0);
            QVERIFY(Zeile(*s, "veranlagung.zusammen") < 0);
            QVERIFY(ersparnis >= 1);
            QVERIFY(s->RueckgaengigBtn()->isEnabled());
            Bild(*s, QStringLiteral("sparhinweise_getrennt_uebernommen.png"));
            QVERIFY(s->RueckgaengigBtnClick());
            QCOMPARE(GespeicherteVeranlagungsart(f), Veranlagungsart::Zusammen);
            QCOMPARE(m.Panel(QStringLiteral("TipPnl"))->text(), vorher);
            QVERIFY(Zeile(*s, "veranlagung.getrennt") >= 0);
            // a hint that is no election cannot be taken over
            const int wk = Zeile(*s, "werbungskosten.beleg.1");
            QVERIFY(wk >= 0);
            s->Tabelle()->selectRow(wk);
            QVERIFY(!s->UebernehmenBtn()->isEnabled());
            gesehen = true;
            s->close();
        });
        SparhinweiseOeffnen(m);
        QVERIFY(gesehen);

        // the list beside the notice
        bool notiz = false;
        // Registered before Pruefen(0), which opens the result view modally with the hint list
        // beside the notice.
        testumgebung::BeiModal([&](QWidget* w) {
            const Schliessen zu{w};
            auto* view = qobject_cast<TxGlobView*>(w);
            QVERIFY(view);
            view->resize(1100, 640);
            auto* leiste = view->findChild<SparhinweisLeiste*>();
            QVERIFY(leiste);
            // The list's first entry must be the separate assessment, matching the order by
            // largest saving checked above.
            QVERIFY(leiste->Liste()->count() >= 2);
            QVERIFY(leiste->Liste()->item(0)->text().contains(QStringLiteral("getrennte Veranlagung")));
            Bild(*view, QStringLiteral("ergebnis_mit_sparhinweisen.png"));
            notiz = true;
            view->close();
        });
        m.Pruefen(0);
        QVERIFY(notiz);
        // Clears the changed flag that the take-over set.
        m.SetzeFallVeraendert(false);
    }

    void vorjahr_neben_der_falldatei() {
        testumgebung::Hauptfenster h;
        TF_GlobMain& m = h.Starten();
        h.senke.antworten = {Antwort::OK, Antwort::Nein};
        m.D_NeuItemClick();
        QVERIFY(m.SeitenSchliessen());
        CaseRecord& f = m.Fall().Satz();
        f.SetzeInt(Feld::StpflGebDat, TagesNummer(1960, 3, 1));
        f.SetzeDbl(Feld::Brutto, 52000, 1);
        QTemporaryDir dir;
        const std::string fall = dir.filePath(QStringLiteral("Meier.S01")).toStdString();
        // Saving gives the case a path, so the previous-year file can be written beside it as
        // Meier.S00.
        QVERIFY(m.Fall().FallSpeichern(fall));
        QCOMPARE(m.Fall().Dateipfad(), fall);
        auto alt = std::make_unique<CaseRecord>();
        NeuerFallDatensatz(*alt);
        // The only value set in the old record, so the hint "vorjahr.GradBehinderung[1]" can come
        // only from the file beside the case.
        alt->SetzeInt(Feld::GradBehinderung, 50, 1);
        VorjahrDateiSchreiben(*alt, dir.filePath(QStringLiteral("Meier.S00")).toStdString());
        Anzeigen(m);
        bool gesehen = false;
        testumgebung::BeiModal([&](QWidget* w) {
            const Schliessen zu{w};
            auto* s = Fenster(w, 520);
            QVERIFY(s);
            const int z = Zeile(*s, "vorjahr.GradBehinderung[1]");
            QVERIFY(z >= 0);
            s->Tabelle()->selectRow(z);
            Bild(*s, QStringLiteral("sparhinweise_vorjahr.png"));
            // "Zur Eingabe" closes the window and opens the disability page
            QVERIFY(s->EingabeBtnClick());
            gesehen = true;
        });
        // The field must have an input location, or the button would have no page to open.
        const auto ort = EingabeortFuer("GradBehinderung[1]");
        QVERIFY(ort);
        // The sub-window count before opening; growth afterwards shows the disability page was
        // opened.
        const auto vorher = m.Mdi()->subWindowList().size();
        SparhinweiseOeffnen(m);
        QVERIFY(gesehen);
        // Polled, because the page opens only after the modal window has closed.
        QTRY_VERIFY(m.Mdi()->subWindowList().size() > vorher);
        Bild(m, QStringLiteral("sparhinweise_vorjahr_seite.png"));
        m.SetzeFallVeraendert(false);
    }
};

// Creates the application and runs each private slot in declaration order, initTestCase first.
QTEST_MAIN(SparhinweiseTest)
#include "sparhinweise.moc"
