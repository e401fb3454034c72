// Euro amounts typed on a page: the field takes them in DM by the fixed rate,
// notes the euro typed, and Ctrl+Z takes the conversion back.
#include <QTabWidget>
#include <QtTest>

#include "calc/betrag.h"
#include "fall_ab.h"
#include "widgets/maskenfeld.h"

using namespace quarnel;
using namespace quarnel::gui;
using fall::ab::Seite;
using seitentest::Eintragen;

// Covers euro input on a BetragFeld, once on a real page and twice on a bare field with its own
// mask.
class EuroeingabeTest : public QObject {
    Q_OBJECT
  private slots:
    // Each case builds a fresh Umgebung and page 6, types into Aufwand1, then checks the DM value
    // in the field and, after saving, in the case record. The note must begin with the expected
    // text, and the tooltip names "EUR eingegeben" exactly when a note exists.
    void euro_auf_der_seite_gespeichert_in_dm() {
        const struct {
            const char* text;
            double dm;
            // The check is a prefix match, so "511,29 EUR eingegeben" also accepts a note that
            // goes on with the converted DM.
            const char* hinweis;  // "" : no note
        } faelle[] = {
            {"511,29 €", 1000.00, "511,29 EUR eingegeben, umgerechnet 1.000,00 DM"},
            {"511,29 EUR", 1000.00, "511,29 EUR eingegeben"},
            {"1.234,56 Euro", 2414.59, "1.234,56 EUR eingegeben, umgerechnet 2.414,59 DM"},
            {"€ 0,01", 0.02, "0,01 EUR eingegeben"},
            {"100.000,00 EUR", 195583.00, "100.000,00 EUR eingegeben"},
            {"511,29", 511.29, ""},
        };
        for (const auto& f : faelle) {
            seitentest::Umgebung u;
            TForm11* s = Seite(u, 6);
            QVERIFY(s);
            Eintragen(*s, Feld::Aufwand1, QString::fromUtf8(f.text));
            BetragFeld* feld = s->Betrag(Feld::Aufwand1);
            QVERIFY(feld);
            QCOMPARE(feld->Wert(), f.dm);
            // The qualified call runs TForm11's own DatenSpeichern, not an override a derived page
            // class may have.
            s->TForm11::DatenSpeichern();
            QCOMPARE(u.Satz().Dbl(Feld::Aufwand1), f.dm);
            const QString hinweis = feld->property("euroHinweis").toString();
            QCOMPARE(hinweis.isEmpty(), *f.hinweis == '\0');
            if (*f.hinweis)
                QVERIFY2(hinweis.startsWith(QString::fromUtf8(f.hinweis)), qPrintable(hinweis));
            QCOMPARE(feld->toolTip().contains(QStringLiteral("EUR eingegeben")), !hinweis.isEmpty());
            // QUARNEL_BILDER=dir: the page after the first euro entry, for a look
            if (const QByteArray ordner = qgetenv("QUARNEL_BILDER"); !ordner.isEmpty() && &f == faelle) {
                // Every tab widget is switched to the tab that holds the field, so the grab shows
                // it.
                for (QTabWidget* t : s->findChildren<QTabWidget*>())
                    for (int i = 0; i < t->count(); ++i)
                        if (t->widget(i)->isAncestorOf(feld)) t->setCurrentIndex(i);
                s->window()->grab().save(QString::fromLocal8Bit(ordner) + QStringLiteral("/euro_seite.png"));
                qInfo("%s", qPrintable(feld->toolTip()));
            }
        }
    }

    // The field starts at 80 DM and takes 511,29 € as 1.000,00. Ctrl+Z brings back "80,00", which
    // counts as modified and must be taken over again; after that the note and the EUR tooltip are
    // gone.
    void strg_z_nimmt_die_umrechnung_zurueck() {
        BetragFeld f;
        f.SetzeMaske(QStringLiteral("iii,iii.ii"));
        f.SetzeWert(80);
        f.setText(QStringLiteral("511,29 €"));
        // setText does not emit textEdited in Qt, so typing is imitated by emitting it by hand.
        emit f.textEdited(f.text());
        QVERIFY(f.Uebernehmen());
        f.Abschliessen();
        QCOMPARE(f.Wert(), 1000.0);
        QCOMPARE(f.text(), QStringLiteral("1.000,00"));
        QVERIFY(!f.property("euroHinweis").toString().isEmpty());
        // the page shows the same value again: the note stays
        f.SetzeWert(1000);
        QVERIFY(!f.property("euroHinweis").toString().isEmpty());
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.text(), QStringLiteral("80,00"));
        QVERIFY(f.Modifiziert());
        QVERIFY(f.Uebernehmen());
        QCOMPARE(f.Wert(), 80.0);
        QVERIFY(f.property("euroHinweis").toString().isEmpty());
        QVERIFY(!f.toolTip().contains(QStringLiteral("EUR")));
    }

    // This mask has a fixed ".00", so the field takes only whole DM and rounds converted euros to
    // them.
    void ganze_dm_und_ungueltiges() {
        BetragFeld f;
        f.SetzeMaske(QStringLiteral("ii,iii,iii.00"));
        const struct {
            const char* text;
            bool gueltig;
            double wert;
        } faelle[] = {
            {"100 €", true, 196},        // 195,58 DM: the field holds whole DM
            {"511,29 EUR", true, 1000},  // exactly 1.000 DM
            {"511,295 €", false, 0},     // no part of a cent
            {"€", false, 0},
            {"12,5", false, 0},  // typed DM must be whole here
        };
        for (const auto& c : faelle) {
            // Resetting to 7 before each case shows a rejected input as a value left at 7.
            // Wiederherstellen then drops the typed text before the next case.
            f.SetzeWert(7);
            f.setText(QString::fromUtf8(c.text));
            emit f.textEdited(f.text());
            QCOMPARE(f.Uebernehmen(), c.gueltig);
            QCOMPARE(f.Wert(), c.gueltig ? c.wert : 7.0);
            f.Wiederherstellen();
        }
        // 100 € is typed once more so the note can be checked for mentioning the rounding to whole
        // DM.
        f.setText(QStringLiteral("100 €"));
        emit f.textEdited(f.text());
        QVERIFY(f.Uebernehmen());
        QVERIFY(f.property("euroHinweis").toString().contains(QStringLiteral("volle DM")));
    }
};

QTEST_MAIN(EuroeingabeTest)
#include "euroeingabe.moc"
