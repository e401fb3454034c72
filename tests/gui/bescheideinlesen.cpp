// Reading the office's notice from paper: the program's own notice of the
// sample case drawn as a 300-dpi page in three type faces, turned up to 2°,
// with noise and a grey paper tone, read back by the text recognition.
// Every figure read is the own one or in doubt; seeded faults in the image
// are flagged.
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "calc/berechnung.h"
#include "calc/deklaration.h"
#include "case/falldatei.h"
#include "case/zeichensatz.h"
#include "results/bescheid.h"
#include "results/bescheid_veranlagung.h"
#include "results/bescheidlesen.h"
#include "results/txglobbescheid.h"
#include "testumgebung.h"
#include "../core/results/fallhilfe.h"
#include "testpfade.h"

using namespace quarnel;
using namespace quarnel::gui;

namespace {

struct Beispiel {
    QStringList zeilen;  // the notice without its empty lines
    AmtsBescheid eigen;
    CaseRecord satz;
};

Beispiel BeispielBescheid() {
    Beispiel b;
    auto satz = std::make_unique<CaseRecord>();
    Notizblock notizen;
    const std::string pfad = std::string(QUARNEL_DATA_DIR) + "/beispiele/Beispiel.S01";
    const auto abbild = DateiLesen(pfad, 1 << 24);
    if (!abbild) return b;
    AbbildZerlegen(*abbild, *satz, notizen);
    for (const std::string& z : test::EigenerBescheid(*satz, "15.05.2002")) {
        const QString q = QString::fromStdString(z);
        if (q.trimmed().isEmpty()) continue;
        if (q.startsWith(QStringLiteral("Erl"))) break;  // the explanations hold no figure
        b.zeilen << q;
    }
    b.eigen = AmtsBescheidVorbelegen(*satz);
    b.satz = *satz;
    return b;
}

// A4 at 300 dpi: the lines in the type face, turned by `grad`, with noise.
QImage Seite(const QStringList& zeilen, const QString& schrift, double grad, quint32 saat) {
    QImage bild(2480, 3508, QImage::Format_Grayscale8);
    bild.fill(QColor(236, 232, 225));  // paper, not white
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(schrift);
    f.setPixelSize(34);
    p.setFont(f);
    p.setPen(QColor(30, 30, 30));
    p.translate(bild.width() / 2.0, bild.height() / 2.0);
    p.rotate(grad);
    p.translate(-bild.width() / 2.0, -bild.height() / 2.0);
    const int zeilenhoehe = 38;
    int y = 140;
    for (const QString& z : zeilen) {
        p.drawText(160, y, z);
        y += zeilenhoehe;
        if (y > bild.height() - 120) break;
    }
    p.end();
    QRandomGenerator rng(saat);
    for (int y = 0; y < bild.height(); ++y) {
        uchar* z = bild.scanLine(y);
        for (int x = 0; x < bild.width(); ++x) {
            const int v = z[x] + static_cast<int>(rng.bounded(41)) - 20;
            z[x] = static_cast<uchar>(std::clamp(v, 0, 255));
        }
    }
    return bild;
}

struct Ergebnis {
    int gelesen = 0, richtig = 0, falschOhneZweifel = 0;
};

Ergebnis Vergleichen(const GelesenerBescheid& g, const AmtsBescheid& eigen) {
    Ergebnis e;
    for (int i = 0; i < AnzahlPosten; ++i) {
        const GelesenerPosten& p = g.posten[i];
        if (!p.gefunden) continue;
        ++e.gelesen;
        if (std::fabs(p.wert - eigen.wert[i]) < 0.005) ++e.richtig;
        else if (p.zweifel.empty()) {
            ++e.falschOhneZweifel;
            qWarning("%s: %.2f statt %.2f", Posten()[i].schluessel, p.wert, eigen.wert[i]);
        }
    }
    return e;
}

}  // namespace

class BescheidEinlesen : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        beispiel_ = BeispielBescheid();
        QVERIFY(beispiel_.zeilen.size() > 40);
    }

    void schriften_schraeg_verrauscht_data() {
        QTest::addColumn<QString>("schrift");
        QTest::addColumn<double>("grad");
        QTest::newRow("Liberation Mono, +2°") << "Liberation Mono" << 2.0;
        QTest::newRow("DejaVu Sans Mono, -1,5°") << "DejaVu Sans Mono" << -1.5;
        QTest::newRow("Liberation Sans, +0,7°") << "Liberation Sans" << 0.7;
    }
    void schriften_schraeg_verrauscht() {
        if (!TexterkennungVorhanden()) QSKIP("ohne Texterkennung gebaut");
        QFETCH(QString, schrift);
        QFETCH(double, grad);
        QTemporaryDir dir;
        const QString pfad = dir.filePath("seite.png");
        QVERIFY(Seite(beispiel_.zeilen, schrift, grad, 7).save(pfad));
        int schritte = 0;
        const Lesedokument d = BescheidDokumentLesen(pfad.toStdString(), [&](int, int, int) {
            ++schritte;
            return true;
        });
        QCOMPARE(QString::fromStdString(d.fehler), QString());
        QVERIFY(d.erkannt);
        QVERIFY(schritte > 0);
        const GelesenerBescheid g = BescheidVerstehen(d);
        const Ergebnis e = Vergleichen(g, beispiel_.eigen);
        qInfo("%s: %d Werte gelesen, %d richtig", qPrintable(schrift), e.gelesen, e.richtig);
        QVERIFY(e.gelesen >= 6);
        QCOMPARE(e.falschOhneZweifel, 0);  // a misread is caught by the notice's arithmetic
        gelesen_ += e.gelesen;
        richtig_ += e.richtig;
    }

    // Faults drawn into the page: the zvE with a digit lost, an income
    // 6000 -> 60000 style, the tax without its comma, two columns of the
    // settlement table swapped.
    void gesaete_fehler_im_bild() {
        if (!TexterkennungVorhanden()) QSKIP("ohne Texterkennung gebaut");
        QStringList z = beispiel_.zeilen;
        auto aendern = [&](const QString& beginn, const std::function<QString(QString)>& f) {
            for (QString& s : z)
                if (s.trimmed().startsWith(beginn)) {
                    s = f(s);
                    return true;
                }
            return false;
        };
        QVERIFY(aendern("Zu versteuerndes Einkommen", [](QString s) {
            const int k = s.lastIndexOf(',');
            return s.remove(k - 2, 1).insert(0, ' ');
        }));
        QVERIFY(aendern("Festzusetzende Einkommensteuer", [](QString s) {
            return s.remove(s.lastIndexOf(','), 1);
        }));
        QVERIFY(aendern("| Festgesetzt werden", [](QString s) {
            const QStringList teile = s.split('|');
            if (teile.size() < 5) return s;
            return QStringList{teile[0], teile[1], teile[2], teile[4], teile[3], teile.mid(5).join('|')}.join('|');
        }));
        QTemporaryDir dir;
        const QString pfad = dir.filePath("fehler.png");
        QVERIFY(Seite(z, "Liberation Mono", -0.8, 11).save(pfad));
        const GelesenerBescheid g = BescheidVerstehen(BescheidDokumentLesen(pfad.toStdString()));
        for (const char* s : {"ZvE", "ESt", "Soli"}) {
            const GelesenerPosten& p = g.posten[*PostenSuchen(s)];
            QVERIFY2(!p.gefunden || !p.zweifel.empty() ||
                         std::fabs(p.wert - beispiel_.eigen.wert[*PostenSuchen(s)]) < 0.005,
                     s);
            QVERIFY2(!p.gefunden || !p.zweifel.empty(), s);
        }
    }

    // The window "Bescheid prüfen": a figure read and not confirmed stops
    // the comparison; typed over, it is typed and the comparison runs.
    void fenster_vergleicht_nur_bestaetigte() {
        AmtsBescheid gelesen = beispiel_.eigen;
        const int zve = *PostenSuchen("ZvE");
        PostenEingabeSetzen(gelesen, zve, Eingabeart::Gelesen);
        MeldungsSenke meldungen;
        testumgebung::FesteUhr uhr;
        BescheidDienste d;
        d.meldungen = &meldungen;
        d.uhr = &uhr;
        d.laden = [&] { return gelesen; };
        d.speichern = [](const AmtsBescheid&) { return true; };
        d.zeigen = [](const Ergebnistext&) {};
        TxGlobBescheid w(nullptr, beispiel_.satz, d);
        QVERIFY(!w.VergleichBtnClick());
        QCOMPARE(meldungen.protokoll.back().typ, MeldungsTyp::Fehler);
        QVERIFY(QString::fromStdString(meldungen.protokoll.back().text).contains(QStringLiteral("ZvE")));
        w.WertEingeben(zve, QString::fromStdString(Cp1252ZuUtf8(DMText(beispiel_.eigen.wert[zve] + 100))));
        QCOMPARE(PostenEingabe(w.Eingabe(), zve), Eingabeart::Getippt);
        QVERIFY(w.VergleichBtnClick());
    }

    void cleanupTestCase() {
        if (gelesen_ > 0) {
            // the share read exactly, printed; every other one is in doubt (above)
            qInfo("zusammen: %d von %d Werten richtig", richtig_, gelesen_);
            QVERIFY(richtig_ * 100 >= gelesen_ * 90);
        }
    }

  private:
    Beispiel beispiel_;
    int gelesen_ = 0, richtig_ = 0;
};

QTEST_MAIN(BescheidEinlesen)
#include "bescheideinlesen.moc"
