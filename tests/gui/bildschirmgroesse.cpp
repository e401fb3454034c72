// Every dialog and window of the program fits the screen: on a screen of
// 1280×1024 and of 1024×768 (the offscreen platform configured with one
// screen of that size) each window the menus, the tool bar and the windows'
// own buttons open is measured against the free screen. The test runs itself
// once per screen size. Also: no two items of one menu share their letter.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "shell/kommandozeile.h"
#include "shell/kleinfenster.h"
#include "shell/tf_globmain.h"
#include "shell/tform13.h"
#include "testpfade.h"
#include "testumgebung.h"

using namespace quarnel;
using namespace quarnel::gui;
using namespace testumgebung;

namespace {

// Buttons inside a window that open a further window.
const char* const kWeiterfuehrend[] = {"WieBerechnetBtn"};

// Watches for modal windows: measures each against the screen, opens the
// windows its buttons lead to, then closes it.
class Vermesser : public QObject {
  public:
    QStringList zuGross;
    QStringList gesehen;

    Vermesser() {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] { Schauen(); });
        timer_.start();
    }

    // Measures every visible window now (also those that are not modal).
    void AlleMessen() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow()) Messen(w);
    }

  private:
    void Messen(QWidget* w) {
        const QRect frei = w->screen()->availableGeometry();
        const QRect r = w->frameGeometry();
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                       : w->objectName();
        if (!gesehen.contains(name)) {
            gesehen << name;
            // QUARNEL_BILDER=dir: each window once as a PNG file for a look
            const QByteArray ordner = qgetenv("QUARNEL_BILDER");
            if (!ordner.isEmpty())
                w->grab().save(QString::fromLocal8Bit(ordner) + u'/' + name + u'_' +
                               qEnvironmentVariable("QUARNEL_BILDSCHIRM") + QStringLiteral(".png"));
        }
        if (r.width() > frei.width() || r.height() > frei.height() || !frei.contains(r)) {
            const QString f = QStringLiteral("%1: %2x%3 bei %4,%5 auf %6x%7")
                                  .arg(name)
                                  .arg(r.width())
                                  .arg(r.height())
                                  .arg(r.x())
                                  .arg(r.y())
                                  .arg(frei.width())
                                  .arg(frei.height());
            if (!zuGross.contains(f)) zuGross << f;
        }
    }

    void Schauen() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        Messen(w);
        // the windows its buttons lead to, once each
        if (!geoeffnet_.contains(w)) {
            geoeffnet_.insert(w);
            for (const char* name : kWeiterfuehrend)
                if (auto* b = w->findChild<QPushButton*>(QLatin1String(name));
                    b && b->isVisible() && b->isEnabled()) {
                    QTimer::singleShot(0, b, &QPushButton::click);
                    return;
                }
        }
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }

    QTimer timer_;
    QSet<QWidget*> geoeffnet_;
};

}  // namespace

class BildschirmgroesseTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Schaltdienste> dienste_;
    std::unique_ptr<Umgebung> umg_;
    std::unique_ptr<TF_GlobMain> haupt_;

  private slots:
    void initTestCase() {
        Tform13::AnimationAn() = false;
        dienste_ = std::make_unique<Schaltdienste>();
        umg_ = std::make_unique<Umgebung>();
        const QString pfad = umg_->wurzel.path() + QStringLiteral("/Beispiel.S01");
        QFile::copy(QStringLiteral(QUARNEL_DATA_DIR "/beispiele/Beispiel.S01"), pfad);
        QFile(pfad).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Schaltdienste& d = *dienste_;
        haupt_ = std::make_unique<TF_GlobMain>(KommandozeileAuswerten({pfad.toStdString()}),
                                               umg_->pfade,
                                               ShellDienste{&d.senke, &d.dialoge, &d.uhr, &d.desktop});
        QSignalSpy fertig(haupt_.get(), &TF_GlobMain::ersteAnzeigeFertig);
        haupt_->show();
        QTRY_COMPARE(fertig.count(), 1);
    }

    void cleanupTestCase() {
        haupt_->SeitenSchliessen();
        dienste_->senke.antworten = {Antwort::Nein};
        haupt_->close();
    }

    // The main window at each screen setting, and every window it opens.
    void jedes_fenster_passt_auf_den_bildschirm() {
        const QRect frei = haupt_->screen()->availableGeometry();
        qInfo("Bildschirm %dx%d", frei.width(), frei.height());
        const char* const aktionen[] = {
            "D_PasswortItem", "D_DruckFormulare", "E_Navigator",     "I_Kalender",
            "I_Rechner",      "i_Berechnung",     "i_BescheidPruefen", "i_Veranlagung",
            "K_VoreinItem",   "H_InfoItem",       "I_Handbuch",
        };
        const char* const knoepfe[] = {"SpeedFragen", "NotizBitBtn"};
        for (int prozent : {90, 100}) {
            QAction* bild = haupt_->Aktion(QStringLiteral("K_Bildschirm%1").arg(prozent));
            QVERIFY(bild);
            bild->trigger();
            QTest::qWait(30);
            Vermesser v;
            v.AlleMessen();
            for (const char* name : aktionen) {
                QAction* a = haupt_->Aktion(QLatin1String(name));
                QVERIFY2(a, name);
                a->trigger();
                QTest::qWait(30);
                v.AlleMessen();
            }
            for (const char* name : knoepfe) {
                auto* b = qobject_cast<QAbstractButton*>(haupt_->Knopf(QLatin1String(name)));
                QVERIFY2(b, name);
                b->click();
                QTest::qWait(30);
                v.AlleMessen();
            }
            // windows opened only at start or from a page
            for (auto* d : std::initializer_list<QDialog*>{new TxKalender(haupt_.get()),
                                                          new TxInfo(haupt_.get())}) {
                d->open();
                QTest::qWait(30);
                v.AlleMessen();
                d->reject();
                delete d;
            }
            QTest::qWait(50);
            for (const char* fenster : {"TxGlobView", "TxErklaerung", "TxGlobBescheid"})
                QVERIFY2(v.gesehen.contains(QLatin1String(fenster)),
                         qPrintable(QStringLiteral("nicht geöffnet: %1 (gesehen: %2)")
                                        .arg(QLatin1String(fenster), v.gesehen.join(u' '))));
            QVERIFY2(v.zuGross.isEmpty(), qPrintable(v.zuGross.join(QStringLiteral("; "))));
        }
    }

    // The letters of a menu's items (Alt+letter) are unique within the menu.
    void menue_buchstaben_eindeutig() {
        std::function<void(QMenu*)> pruefen = [&](QMenu* m) {
            std::set<QChar> buchstaben;
            for (QAction* a : m->actions()) {
                if (a->isSeparator() || !a->isVisible()) continue;
                const QString t = a->text();
                const qsizetype i = t.indexOf(u'&');
                if (i >= 0 && i + 1 < t.size() && t[i + 1] != u'&') {
                    const QChar c = t[i + 1].toLower();
                    QVERIFY2(buchstaben.insert(c).second,
                             qPrintable(m->title() + QStringLiteral(": ") + t));
                }
                if (a->menu()) pruefen(a->menu());
            }
        };
        for (QAction* a : haupt_->menuBar()->actions())
            if (a->menu()) pruefen(a->menu());
    }
};

// Runs the test once per screen size, each in a process of its own on an
// offscreen screen of that size.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QUARNEL_BILDSCHIRM")) {
        int fehler = 0;
        for (const char* groesse : {"1280x1024", "1024x768"}) {
            const std::string g = groesse;
            const std::string w = g.substr(0, g.find('x')), h = g.substr(g.find('x') + 1);
            const std::string json = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                     "/quarnel_bildschirm_" + g + "_" + std::to_string(getpid()) + ".json";
            FILE* f = std::fopen(json.c_str(), "w");
            if (!f) return 2;
            std::fprintf(f,
                         "{\"screens\": [{\"name\": \"Bildschirm\", \"x\": 0, \"y\": 0, "
                         "\"width\": %s, \"height\": %s, \"logicalDpi\": 96, "
                         "\"logicalBaseDpi\": 96, \"dpr\": 1}]}\n",
                         w.c_str(), h.c_str());
            std::fclose(f);
            std::string befehl = "QUARNEL_BILDSCHIRM=" + g + " QT_QPA_PLATFORM='offscreen:configfile=" +
                                 json + "' '" + argv[0] + "'";
            for (int i = 1; i < argc; ++i) befehl += std::string(" '") + argv[i] + "'";
            const int rc = std::system(befehl.c_str());
            std::remove(json.c_str());
            if (rc != 0) fehler = 1;
        }
        return fehler;
    }
    QApplication app(argc, argv);
    BildschirmgroesseTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "bildschirmgroesse.moc"
