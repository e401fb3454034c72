/*
 * Builds and runs the program's main window. The constructor reads the settings, creates the
 * temporary files, the case manager `verw_` and the print output, and wires the password and
 * previous-year dialogs. It then builds the MDI client area with a start picture under every child
 * window and a frameless side view for help text, and finally the menus, toolbar, side panel,
 * status bar and timers. Resize, move and show events recompute the layout: the side view keeps a
 * strip at the right, and every other child window fills the rest. The first show queues
 * `ErsteAnzeige`, which runs once and starts the timers, shows the welcome dialogs and may open a
 * file. An application-wide event filter gives Alt+letter to the entry pages' tabs before the
 * menus, and clears button hints from the status bar.
 */
#include "shell/tf_globmain_intern.h"

#include "results/veranlagungsteile.h"

namespace quarnel::gui {

namespace globmain {



// The text literals in these files hold umlauts, so C strings are read as UTF-8.
QString U(const char* s) {
    return QString::fromUtf8(s);
}
QString U(const std::string& s) {
    return QString::fromStdString(s);
}

// Hints are "short|long": the short part is the tool tip, the long part the
// status-bar text; without "|" both are the whole hint. "\r" breaks the line.
void HinweisSetzen(QWidget* w, const QString& hinweis) {
    // Worked example: "Kalender\r(Strg+K)|" gives the tool tip "Kalender" and "(Strg+K)" on two
    // lines, and an empty status tip. A hint with no "|" puts the same text in both.
    QString kurz = hinweis, lang = hinweis;
    const int strich = hinweis.indexOf(QLatin1Char('|'));
    if (strich >= 0) {
        kurz = hinweis.left(strich);
        lang = hinweis.mid(strich + 1);
    }
    // A tool tip can show several lines. The status bar shows one line, so there "\r" becomes a
    // space, and `simplified` later collapses the runs of blanks.
    kurz.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lang.replace(QLatin1Char('\r'), QLatin1Char(' '));
    w->setToolTip(kurz);
    w->setStatusTip(lang.simplified());
}

// Draws a 20×20 rounded tile in the given colour, with a darker border and a darker label on a
// lighter fill, for toolbar buttons that have no standard icon.
QIcon Symbol(const QString& zeichen, const QColor& farbe) {
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(farbe.darker(140));
    m.setBrush(farbe.lighter(170));
    m.drawRoundedRect(QRectF(1.5, 1.5, 17, 17), 3, 3);
    QFont f(QStringLiteral("Arial"));
    // Labels of two characters such as "P1" get a 9-pixel font so they fit the tile; single
    // characters get 13 pixels.
    f.setPixelSize(zeichen.size() > 1 ? 9 : 13);
    f.setBold(true);
    m.setFont(f);
    m.setPen(farbe.darker(180));
    m.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, zeichen);
    return QIcon(p);
}

Meldung M(MeldungsTyp typ, std::string text, unsigned knoepfe, std::string hilfeseite,
          bool positioniert) {
    return Meldung{typ, std::move(text), knoepfe, std::move(hilfeseite), positioniert};
}

// The stored colour keeps red in the lowest byte and blue in bits 16–23. For example, 0x00FF0000
// becomes QColor(0, 0, 255).
QColor ZuQColor(uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Uses the `error_code` overload, so a path that cannot be checked yields false instead of
// throwing.
bool Existiert(const std::string& pfad) {
    std::error_code ec;
    return std::filesystem::exists(pfad, ec);
}

// The tab that Alt + `buchstabe` chooses on a page: the notebooks around the
// focus first, the innermost first, then the page's other visible ones. Tabs
// of one notebook with the same letter take turns, from the one shown on.
std::pair<QTabWidget*, int> SeitenReiter(QWidget* seite, QWidget* fokus, QChar buchstabe) {
    // Walks from the focus up to and including the page, so the innermost notebook comes first.
    // Hidden notebooks can still enter the list this way when they hold the focus.
    std::vector<QTabWidget*> reihe;
    for (QWidget* w = fokus; w && w != seite->parentWidget(); w = w->parentWidget())
        if (auto* nb = qobject_cast<QTabWidget*>(w)) reihe.push_back(nb);
    // Adds the page's other visible notebooks once each, after the ones around the focus.
    for (QTabWidget* nb : seite->findChildren<QTabWidget*>())
        if (nb->isVisible() && std::find(reihe.begin(), reihe.end(), nb) == reihe.end())
            reihe.push_back(nb);
    for (QTabWidget* nb : reihe)
        for (int k = 1; k <= nb->count(); ++k) {
            // Starts one tab after the current one and wraps, so the current tab is tried last.
            // For example, with 3 tabs and current index 1, the order is 2, 0, 1. Pressing the
            // same letter again therefore moves on to the next tab with that letter.
            const int i = (nb->currentIndex() + k) % nb->count();
            if (nb->isTabEnabled(i) && nb->isTabVisible(i) &&
                Kennbuchstabe(nb->tabText(i)) == buchstabe)
                return {nb, i};
        }
    // No enabled, visible tab with that letter was found: the key is left to the menus.
    return {nullptr, -1};
}

// Keeps the user interface processing events for at least `ms` milliseconds, instead of blocking
// it.
void Warten(int ms) {
    QElapsedTimer t;
    t.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, ms);
    } while (t.elapsed() < ms);
}


}  // namespace globmain

using namespace globmain;

TF_GlobMain::TF_GlobMain(const Startschalter& schalter, const Verzeichnisse& verzeichnisse,
                         const ShellDienste& dienste, QWidget* eltern)
    : QMainWindow(eltern), schalter_(schalter), pfade_(verzeichnisse), dienste_(dienste) {
    setObjectName(QStringLiteral("F_GlobMain"));
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(12);
    setFont(schrift);

    // Settings first: the window takes its colour and mode from them.
    einst_ = EinstellungenLesen(pfade_.EinstellungsDatei());
    // An empty or blank stored data path falls back to the current directory, with a trailing "/"
    // so file names can be appended to it.
    if (QString::fromStdString(einst_.letztDatenPfad).trimmed().isEmpty())
        einst_.letztDatenPfad = QDir::currentPath().toStdString() + "/";
    // The input fields overwrite by default when the insert setting is off.
    EingabeFeld::StandardUeberschreiben() = !einst_.insert;

    // The temporary files and the case, a new one from the start.
    temp_ = std::make_unique<TemporaereDateien>();
    // The case manager is created before the print output, because the print callbacks and
    // `druck_->daten.fall` refer to its case record.
    verw_ = std::make_unique<Fallverwaltung>(*dienste_.meldungen, *dienste_.dateiDialoge,
                                             temp_->Arbeitsdatei(), schalter_.testmodus);
    verw_->Zustand().datenPfad = einst_.letztDatenPfad;
    verw_->SetzeSicherungen(einst_.sicherungen);
    druck_ = std::make_unique<Druckausgabe>(this, einst_, temp_->Druckdatei(),
                                            Ausgabedienste{dienste_.meldungen, dienste_.dateiDialoge});
    // The callbacks reach the record through `verw_` each time they run, so the print output
    // always sees the case that is open now, not the one at construction.
    FormulardruckAnbinden(*druck_, {[this]() -> CaseRecord& { return verw_->Satz(); },
                                    [this] {
                                        DeklarationFuellen(verw_->Satz(), AktuelleEingabe(),
                                                           AktuellesErgebnis(), false);
                                    },
                                    &einst_, pfade_.formular, dienste_.uhr});
    druck_->daten.fall = &verw_->Satz();  // headers name the taxpayer before any computation
    verw_->Zustand().programmVerzeichnis = QDir::homePath().toStdString();
    // The start switches: a new case when auto-open is set, and a file named on start. The working
    // file is created only after both have been applied.
    if (schalter_.autoOeffnen) verw_->NeuS01BeimStart();
    if (!schalter_.datei.empty()) verw_->DateiBeimStart(schalter_.datei);
    // The manager receives only the raw pointer from `abfrage_.get()`, so the member `abfrage_`
    // owns the dialog for the window's lifetime.
    auto abfrage = std::make_unique<DialogPasswortAbfrage>(this);
    abfrage->hilfeZeigen = [this] { Hilfeanzeigen("std\\passwort"); };
    abfrage_ = std::move(abfrage);
    verw_->SetzePasswortAbfrage(abfrage_.get());
    // The previous-year dialog is built anew for each request. On confirmation, the chosen data
    // path goes into the settings, which are written at once, after creating their directory if
    // needed.
    verw_->SetzeVorjahrDialog([this](VorjahrAuswahl& auswahl) {
        TxVorjahr d(this, auswahl, pfade_.formular);
        d.hilfeZeigen = [this] { Hilfeanzeigen("std\\vorjahrdat"); };
        d.bestaetigt = [this] {
            einst_.letztDatenPfad = verw_->Zustand().datenPfad;
            std::error_code ec;
            std::filesystem::create_directories(pfade_.einstellungen, ec);
            EinstellungenSchreiben(pfade_.EinstellungsDatei(), einst_);
        };
        d.exec();
    });
    verw_->ArbeitsdateiAnlegen();

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MdiArea"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(mdi_);
    // The viewport filter delivers its resizes (handled in `eventFilter`). The application-wide
    // filter sees key events of every widget before any menu shortcut.
    mdi_->viewport()->installEventFilter(this);
    qApp->installEventFilter(this);  // the keys of the entry pages (SeitenTaste)

    // The start picture lies on the client area, under every child window.
    bildPnl_ = new QWidget(mdi_->viewport());
    bildPnl_->setObjectName(QStringLiteral("BildPnl"));
    bildPnl_->setAutoFillBackground(true);
    {
        QPalette p = bildPnl_->palette();
        p.setColor(QPalette::Window, Qt::white);
        bildPnl_->setPalette(p);
        auto* l = new QVBoxLayout(bildPnl_);
        auto* titel = new QLabel(U(ProgrammTitel).trimmed(), bildPnl_);
        titel->setObjectName(QStringLiteral("PLabel"));
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(40);
        f.setBold(true);
        titel->setFont(f);
        titel->setStyleSheet(QStringLiteral("color: navy"));
        titel->setAlignment(Qt::AlignCenter);
        auto* z1 = new QLabel(U("Ihr Programm zur Erstellung "), bildPnl_);
        auto* z2 = new QLabel(U("der Steuererklärung 2001."), bildPnl_);
        for (QLabel* z : {z1, z2}) {
            QFont g(QStringLiteral("Arial"));
            g.setPixelSize(20);
            z->setFont(g);
            z->setStyleSheet(QStringLiteral("color: navy"));
            z->setAlignment(Qt::AlignCenter);
        }
        l->addStretch(2);
        l->addWidget(titel);
        l->addSpacing(20);
        l->addWidget(z1);
        l->addWidget(z2);
        l->addStretch(3);
    }
    bildPnl_->lower();

    // The side view: a caption-less child window for the help text.
    seitenText_ = new TF_GlobLfdView;
    seitenText_->SetzeOrte(Hilfeorte());
    seitenText_->dienste = {dienste_.meldungen, dienste_.desktop};
    // The side view's font is 9 plus the tab size delta from the settings.
    seitenText_->schriftGroesse = 9 + einst_.deltaFontSizeTab;
    // Help links open either in the system browser, when the setting is on and a desktop service
    // exists, or in the program's own help window.
    seitenText_->hilfeOeffnen = [this](const std::string& datei, const std::string& anker) {
        if (einst_.internetBrowser) {
            if (dienste_.desktop) dienste_.desktop->Oeffnen(datei);
        } else {
            HilfefensterZeigen(datei, anker);
        }
    };
    seitenansicht_ = mdi_->addSubWindow(seitenText_, Qt::FramelessWindowHint);
    seitenansicht_->setObjectName(QStringLiteral("F_GlobLfdView"));
    seitenansicht_->show();

    // Order matters here. `SeitenleisteAnlegen` re-parents `mdi_`, and `FarbeSetzen` needs both
    // `mdi_` and `seitenText_`. The navigator buttons passed to `SeitentastenEinrichten` below
    // exist only once `WerkzeugleisteAnlegen` has run.
    MenuesAnlegen();
    WerkzeugleisteAnlegen();
    SeitenleisteAnlegen();
    StatusleisteAnlegen();
    TimerAnlegen();
    FarbeSetzen();
    KnoepfeBenennen(this);
    {
        // The application palette gets its contrast adjusted by `KontrastSichern` before it is
        // applied to all widgets.
        QPalette lesbar = QApplication::palette();
        KontrastSichern(lesbar);
        QApplication::setPalette(lesbar);
    }
    // The letters already used by the menus are recorded, after the menus have been built.
    Fensterbuchstaben() = Menuebuchstaben(this);
    SeitentastenEinrichten(mdi_, qobject_cast<QAbstractButton*>(Knopf(QStringLiteral("SpeedNavigatorVorBtn"))),
                           qobject_cast<QAbstractButton*>(Knopf(QStringLiteral("SpeedNavigatorRueckBtn"))));

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &TF_GlobMain::F1Gedrueckt);

    connect(qApp, &QApplication::focusChanged, this, &TF_GlobMain::FokusGewechselt);
    // The form windows report opening and closing through this global hook; the destructor clears
    // it again.
    Tform13::FensterMelder() = [this](bool offen) {
        FensterGewechselt(offen ? Fensterart::Dialog : Fensterart::Keins);
    };

    // The computation: fill the declaration values from the open case and
    // compute; the balance of the chosen assessment goes to the status bar.
    fall.berechnen = [this](bool) -> std::optional<double> {
        CalcInput& e = AktuelleEingabe();
        CalcResult& r = AktuellesErgebnis();
        // Fills the input from the open case first, then computes, then takes the balance from the
        // same input and result.
        DeklarationFuellen(verw_->Satz(), e, r, kurzberechnung_);
        Berechne(e, r);
        return SaldoNachVeranlagung(verw_->Satz(), e, r, kurzberechnung_);
    };

    SeitenAnbinden(*this);

    titel_ = U(FensterTitel());
    setWindowTitle(titel_);
    // 718×560 is the base size that `StartbildAnpassen` scales the side view against; the first
    // show replaces it with the stored geometry.
    resize(718, 560);
    MenuezustandAnwenden();
}

TF_GlobMain::~TF_GlobMain() {
    // Leaves no hook pointing at a destroyed window.
    Tform13::FensterMelder() = nullptr;
}

// --- access ------------------------------------------------------------------------

QAction* TF_GlobMain::Aktion(const QString& name) const {
    // These look-ups find children by object name and return null when no child has that name. The
    // names must match those given while building the window.
    return findChild<QAction*>(name);
}

QWidget* TF_GlobMain::Knopf(const QString& name) const {
    return findChild<QAbstractButton*>(name);
}

QLabel* TF_GlobMain::Panel(const QString& name) const {
    return findChild<QLabel*>(name);
}

QTimer* TF_GlobMain::Timer(const QString& name) const {
    return findChild<QTimer*>(name);
}

QString TF_GlobMain::DateiAnzeige() const {
    // Relies on the status bar having been built, since the "DateiPnl" label is created there.
    return Panel(QStringLiteral("DateiPnl"))->text();
}

void TF_GlobMain::SetzeDateiname(const QString& name) {
    // An empty name shows "Keine Datei".
    Panel(QStringLiteral("DateiPnl"))->setText(name.isEmpty() ? U("Keine Datei") : name);
}

// Keeps the manager's changed flag and the status bar's changed-image in step.
void TF_GlobMain::SetzeFallVeraendert(bool v) {
    verw_->Zustand().veraendert = v;
    datenModImg_->setVisible(v);
}

// Copies the manager's state into the window: file name, changed-image and data path.
void TF_GlobMain::ZustandUebernehmen() {
    const quarnel::Fallzustand& z = verw_->Zustand();
    SetzeDateiname(U(z.anzeige));
    datenModImg_->setVisible(z.veraendert);
    einst_.letztDatenPfad = z.datenPfad;
    // The menus move to the case-open state only from stage 1, and only when a case is open, so a
    // later stage is not set back.
    if (z.zustand != 0 && menue_.Stufe() == 1) {
        menue_.Anwenden(Menuestatus::FallOffen);
        MenuezustandAnwenden();
    }
    // Updates the status bar's balance in every case.
    SaldoErneuern();
}

void TF_GlobMain::MenuezustandAnwenden() {
    // For every control index, enables or disables both the menu action and the button carrying
    // that control's name, whichever of the two exist.
    for (std::size_t i = 0; i < AnzahlSteuerelemente; ++i) {
        const auto s = static_cast<Steuerelement>(i);
        const QString name = U(std::string(SteuerelementName(s)));
        const bool an = menue_.Aktiv(s);
        if (QAction* a = Aktion(name)) a->setEnabled(an);
        if (QWidget* w = Knopf(name)) w->setEnabled(an);
    }
}

void TF_GlobMain::FarbeSetzen() {
    // The side view's base colour is set to the client area's background, so the help text sits on
    // the same colour.
    const QColor c = ZuQColor(einst_.hintergrund);
    mdi_->setBackground(c);
    QPalette p = seitenText_->palette();
    p.setColor(QPalette::Base, c);
    seitenText_->setPalette(p);
}

void TF_GlobMain::FensterTitelSetzen() {
    titel_ = U(FensterTitel());
    setWindowTitle(titel_);
}

// --- geometry ------------------------------------------------------------------------

void TF_GlobMain::Geometrie() {
    // Messages appear one fifth into the window. For example, a 718×560 window at (100, 50) gives
    // (243, 162).
    meldungsort_ = QPoint(x() + width() / 5, y() + height() / 5);
    StartbildAnpassen();
}

void TF_GlobMain::StartbildAnpassen() {
    QWidget* vp = mdi_->viewport();
    const int breite = vp->width();
    const int hoehe = vp->height();
    // The side view: 210 of 718 pixels of the main window's width.
    const int seite = std::min(breite, static_cast<int>(std::lround(width() / 718.0 * 210)));
    seitenansicht_->setGeometry(breite - seite, 0, seite, hoehe);
    // The start picture covers the left part and 95% of the height.
    bildPnl_->setGeometry(0, 0, std::max(0, breite - seite), static_cast<int>(hoehe * 0.95));
    // Every other subwindow fills the space left of the side view.
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (w != seitenansicht_) w->setGeometry(0, 0, std::max(0, breite - seite), hoehe);
}

void TF_GlobMain::StartbildZeigen() {
    bildPnl_->setVisible(einst_.hinterBild);
}

// Alt + a letter while the focus is on an entry page: the page's tab with that
// letter wins over the menu of the same letter, always.
bool TF_GlobMain::SeitenTaste(QKeyEvent* k, bool ausfuehren) {
    // Only Alt alone counts, with the keypad flag ignored. Keys above 0xFFFF are not one `QChar`,
    // so they are skipped.
    if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || k->key() > 0xFFFF) return false;
    QWidget* fokus = QApplication::focusWidget();
    if (!fokus || fokus->window() != this) return false;
    QWidget* seite = nullptr;
    // The page is the widget that sits directly inside a subwindow frame. When that frame is the
    // side view, the search stops with no page.
    for (QWidget* w = fokus; w && !seite; w = w->parentWidget())
        if (auto* rahmen = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            seite = rahmen == seitenansicht_ ? nullptr : w;
    if (!seite) seite = OffeneSeite(mdi_, seitenansicht_);  // the focus in the side view
    if (!seite) return false;
    const auto [nb, i] = SeitenReiter(seite, fokus, QChar(k->key()).toUpper());
    if (!nb) return false;
    // `ShortcutOverride` arrives first: accepting it keeps a menu shortcut of the same letter from
    // firing. The following `KeyPress` then selects the tab.
    if (ausfuehren)
        ReiterWaehlen(nb, i);
    else
        k->accept();  // no menu takes it: the key goes to the page
    return true;
}

bool TF_GlobMain::eventFilter(QObject* o, QEvent* e) {
    // Returning true consumes the event, so neither the target widget nor a shortcut sees it.
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) &&
        o->isWidgetType() && SeitenTaste(static_cast<QKeyEvent*>(e), e->type() == QEvent::KeyPress))
        return true;
    // A resized viewport moves the side view, the start picture and the subwindows.
    if (o == mdi_->viewport() && e->type() == QEvent::Resize) StartbildAnpassen();
    // A button's hint leaves the status bar with the mouse, also when the
    // button was disabled under it (a disabled button gets no leave event).
    if ((e->type() == QEvent::Leave || e->type() == QEvent::EnabledChange) && o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        const bool leiste = w == leiste_ || w == navigatorPnl_ ||
                            w->parentWidget() == leiste_ || w->parentWidget() == navigatorPnl_;
        // The message is cleared only while it is that button's own tip, so other status messages
        // stay.
        if (leiste && (e->type() == QEvent::Leave || !w->isEnabled()) &&
            statusBar()->currentMessage() == w->statusTip())
            statusBar()->clearMessage();
    }
    return QMainWindow::eventFilter(o, e);
}

void TF_GlobMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Geometrie();
}

void TF_GlobMain::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    Geometrie();
}

void TF_GlobMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Only the first show places the window and queues the first display; later shows only
    // recompute the geometry.
    if (ersteAnzeigeGeplant_) return;
    ersteAnzeigeGeplant_ = true;
    if (QScreen* sc = screen()) {
        const QRect r = sc->availableGeometry();
        // The height is 90% of the available screen height, capped at 700. For example, an
        // available height of 1040 gives 936, so 700 is used.
        const int hoehe = std::min(static_cast<int>(r.height() * 0.9), 700);
        Fenstermasse g =
            StartGeometrie(einst_.screenweite, {einst_.links, einst_.oben, einst_.weite},
                           sc->geometry().width(), r.height(), hoehe);
        // The client area's place, as stored on closing: the window stands
        // where it stood, whatever frame the desktop draws around it.
        setGeometry(g.links, g.oben, g.weite, hoehe);
    }
    Geometrie();
    // Queued, so `ErsteAnzeige` runs after the show has finished and the window is on screen.
    QMetaObject::invokeMethod(this, &TF_GlobMain::ErsteAnzeige, Qt::QueuedConnection);
}

// --- first painting ----------------------------------------------------------------

void TF_GlobMain::ErsteAnzeige() {
    // Guards against a second run, since the call is queued.
    if (ersteAnzeigeErledigt_) return;
    ersteAnzeigeErledigt_ = true;
    emit angezeigt();
    // The menus start in the no-case state, whatever the constructor may have opened.
    menue_.Anwenden(Menuestatus::KeinFall);
    MenuezustandAnwenden();
    StartbildAnpassen();
    StartbildZeigen();
    // Applies the insert setting again, in case the settings changed since construction.
    EingabeFeld::StandardUeberschreiben() = !einst_.insert;
    SeitenhilfeZeigen("std\\seite0");
    if (QScreen* sc = screen(); sc && sc->geometry().width() < 800)
        Info(
            "Die Bildschirmauflösung ist kleiner 800x600. Bitte stellen Sie das Windows-System "
            "auf eine Auflösung von mindestens 800x600 ein!");
    // The timers were only created during building; all of them start here together.
    for (QTimer* t : findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) t->start();
    // Fires the date timer once at once, so the date panel is filled without waiting 30 seconds.
    if (QTimer* t = Timer(QStringLiteral("DatumTimer"))) QMetaObject::invokeMethod(t, "timeout");
    FensterTitelSetzen();
    if (einst_.eingangsFenster) {
        TxEingang d(this, einst_);
        d.exec();
    }
    if (einst_.tips) {
        TxTips d(this, einst_);
        d.exec();
    }
    // Runs the open command when a start switch asked for a case.
    if (schalter_.autoOeffnen || !schalter_.datei.empty()) D_OpenItemClick();
    // Shows the start help again, after the dialogs and any opened file.
    SeitenhilfeZeigen("std\\seite0");
    // The toolbar's navigator buttons were built without hints; here they take those of the side
    // panel's buttons. The empty name pairs "NavigatorBtn" with "SpeedNavigatorBtn".
    for (const char* n : {"Vor", "Rueck", "", "Stop"}) {
        QWidget* quelle = Knopf(QStringLiteral("Navigator%1Btn").arg(U(n)));
        QWidget* ziel = Knopf(QStringLiteral("SpeedNavigator%1Btn").arg(U(n)));
        if (quelle && ziel) {
            ziel->setToolTip(quelle->toolTip());
            ziel->setStatusTip(quelle->statusTip());
        }
    }
    if (!InstallationVollstaendig(pfade_))
        dienste_.meldungen->Zeige(
            MeldungsTyp::Fehler,
            "Das Programm ist leider unvollständig.\r\nMögliche Ursache:\r\na. Unvollständige "
            "Installation\r\nb. Löschen von Programmdateien\r\nc. Umbenennung von "
            "Verzeichnissen\r\nInstallieren Sie das Programm neu!");
    // No error about a missing printer here: the preview works without one,
    // and printing offers a PDF file instead.
    emit ersteAnzeigeFertig();
}

// --- messages ------------------------------------------------------------------------

Antwort TF_GlobMain::Frage(const Meldung& m) {
    return dienste_.meldungen->Zeige(m);
}

// An information message with only the OK button, optionally placed at the message position.
Antwort TF_GlobMain::Info(const std::string& text, bool positioniert) {
    return Frage(Meldung{MeldungsTyp::Information, text, KnopfOK, {}, positioniert});
}

void TF_GlobMain::NichtVerfuegbar() {
    Info(NichtVerfuegbarText);
}

}  // namespace quarnel::gui
