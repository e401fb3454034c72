// The AppStream screenshot installation/hauptfenster.png is the main window
// as this build draws it after start-up: the window is drawn anew and
// compared with the picture. QUARNEL_BILDSCHIRMFOTO=1 writes the new picture
// over the old one (the homepage publishes it); a window that changed too
// much fails the test until then.
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "shell/tf_globmain.h"
#include "shell/tform13.h"
#include "testpfade.h"
#include "testumgebung.h"

using namespace quarnel;
using namespace quarnel::gui;
using namespace testumgebung;

namespace {

// Share of the pixels that differ (1.0 for pictures of different size).
double Abweichung(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 anders = 0;
    for (int z = 0; z < x.height(); ++z) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(z));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(z));
        for (int s = 0; s < x.width(); ++s) anders += (p[s] & 0xffffff) != (q[s] & 0xffffff);
    }
    return double(anders) / (double(x.width()) * x.height());
}

}  // namespace

class BildschirmfotoTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Tform13::AnimationAn() = false; }

    void hauptfenster_wie_im_bild() {
        // The program's font, the installed data and a fixed clock.
        QFont schrift(QStringLiteral("Arial"));
        schrift.setPixelSize(12);
        QApplication::setFont(schrift);
        Schaltdienste dienste;
        Umgebung umg;
        umg.pfade.programm = QUARNEL_DATA_DIR "/";
        umg.pfade.hilfe = umg.pfade.programm + "htmlhelp/";
        umg.pfade.formular = umg.pfade.programm + "form/";
        TF_GlobMain haupt(Startschalter{}, umg.pfade,
                          ShellDienste{&dienste.senke, &dienste.dialoge, &dienste.uhr,
                                       &dienste.desktop});
        QSignalSpy fertig(&haupt, &TF_GlobMain::ersteAnzeigeFertig);
        haupt.show();
        QTRY_COMPARE(fertig.count(), 1);
        // The start takes its size from the (small) offscreen screen; the
        // picture has the size of a usual desktop window.
        haupt.resize(1152, 700);
        QTest::qWait(200);
        const QImage neu = haupt.grab().toImage();
        QCOMPARE(neu.size(), QSize(1152, 700));

        const QString bild = QStringLiteral(QUARNEL_DATA_DIR "/../installation/hauptfenster.png");
        if (qEnvironmentVariableIntValue("QUARNEL_BILDSCHIRMFOTO") == 1) {
            QVERIFY(neu.save(bild, "PNG", 9));
            return;
        }
        const QImage alt(bild);
        QVERIFY2(!alt.isNull(), "installation/hauptfenster.png fehlt");
        const double anteil = Abweichung(neu, alt);
        QVERIFY2(anteil <= 0.02,
                 qPrintable(QStringLiteral("%1 % der Bildpunkte weichen ab: "
                                           "QUARNEL_BILDSCHIRMFOTO=1 gui_bildschirmfoto "
                                           "schreibt installation/hauptfenster.png neu")
                                .arg(anteil * 100, 0, 'f', 1)));
    }
};

QTEST_MAIN(BildschirmfotoTest)
#include "bildschirmfoto.moc"
