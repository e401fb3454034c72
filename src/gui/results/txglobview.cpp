/*
 * Shows the result text in a modal window with two tabs, a Gliederungsansicht tree and a virtual
 * list of the raw lines, optionally beside a savings-hint list that the sparhinweise service
 * builds. Buttons for optional services are added only when those callbacks are set. Every output
 * goes through Ausgeben, which refuses nested runs via beschaeftigt_ and first points druck_'s
 * data at this text. Font choices convert between QFont and the stored SchriftWahl with
 * SchriftAusWahl and WahlAusSchrift. "Wie berechnet?" derives the result name and the notice part
 * from whichever view is in use.
 */
#include "results/txglobview.h"

#include <QAbstractListModel>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QApplication>
#include <QAction>

#include "case/zeichensatz.h"
#include "print/berichtspieler.h"
#include "print/druckausgabe.h"
#include "results/gliederungsansicht.h"
#include "results/textdatei.h"
#include "results/veranlagungsteile.h"
#include "results/wieberechnet.h"
#include "shell/kleinfenster.h"

namespace quarnel::gui {

namespace {

// The lines as a virtual list: the count is taken when the window opens.
class Zeilenmodell : public QAbstractListModel {
  public:
    // Holds a reference to the lines, so the ResultLines must outlive the model. The row count is
    // fixed at construction, and data also checks the vector's own size in case it holds fewer
    // lines than that count.
    explicit Zeilenmodell(const ResultLines& z, QObject* eltern)
        : QAbstractListModel(eltern), zeilen_(z), anzahl_(static_cast<int>(z.size())) {}
    // A flat list: valid parents have no children.
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : anzahl_; }
    QVariant data(const QModelIndex& i, int rolle) const override {
        if (rolle != Qt::DisplayRole || i.row() < 0 || i.row() >= anzahl_ ||
            std::size_t(i.row()) >= zeilen_.size())
            return {};
        // Converted from CP1252 to UTF-8 on each request, with one leading space before the line.
        return QString::fromStdString(" " + Cp1252ZuUtf8(zeilen_[std::size_t(i.row())]));
    }

  private:
    const ResultLines& zeilen_;
    int anzahl_;
};

// Same setup as the hint dialog's buttons: owner, object name, tooltip, and autoDefault off so a
// focused button does not become the default for Enter.
QPushButton* Knopf(QWidget* eltern, const char* name, const char* text, const char* hinweis) {
    auto* b = new QPushButton(QString::fromUtf8(text), eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(hinweis));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// An empty name falls back to Courier New, and a size of 0 or below falls back to 10 points. The
// TypeWriter hint asks for a fixed-pitch substitute if the family is missing. Example: an empty
// name, size 0 and fett set give bold Courier New at 10 points.
QFont SchriftAusWahl(const SchriftWahl& w) {
    QFont f(QString::fromStdString(w.name.empty() ? std::string("Courier New") : w.name));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(w.groesse > 0 ? w.groesse : 10);
    f.setBold(w.fett);
    f.setItalic(w.kursiv);
    return f;
}

// The family name is cut to MaxSchriftName. pointSize is -1 for a font set in pixels, so the
// stored size is then left as it was.
void WahlAusSchrift(const QFont& f, SchriftWahl& w) {
    w.name = ZeichenBegrenzen(f.family().toStdString(), MaxSchriftName);
    if (f.pointSize() > 0) w.groesse = f.pointSize();
    w.fett = f.bold();
    w.kursiv = f.italic();
}

TxGlobView::TxGlobView(QWidget* hauptfenster, const Ergebnistext& text, Einstellungen& einst,
                       Druckausgabe& druck, ErgebnisDienste dienste)
    : Tform13(hauptfenster, 640, Platzierung::Zentriert),
      text_(text),
      einst_(einst),
      druck_(druck),
      dienste_(std::move(dienste)) {
    setObjectName(QStringLiteral("TxGlobView"));
    setWindowTitle(QStringLiteral("Ergebnis"));
    // When the caller supplies no chooser, the Qt font dialog is used, limited to monospaced
    // fonts, and cancel returns nullopt. After this schriftWahl is always set, so the font
    // handlers call it without a check.
    if (!dienste_.schriftWahl)
        dienste_.schriftWahl = [this](const QFont& anfang, const QString& titel) -> std::optional<QFont> {
            bool ok = false;
            QFont f = QFontDialog::getFont(&ok, anfang, this, titel, QFontDialog::MonospacedFonts);
            if (!ok) return std::nullopt;
            return f;
        };
    auto* senkrecht = new QVBoxLayout(this);
    liste_ = new QListView(this);
    liste_->setObjectName(QStringLiteral("Liste"));
    // The model is parented to liste_ and references text_.zeilen, which is itself a reference, so
    // the Ergebnistext must live as long as the window.
    liste_->setModel(new Zeilenmodell(text_.zeilen, liste_));
    // Uniform item sizes let the view skip measuring each line, which matters for long texts.
    liste_->setUniformItemSizes(true);
    liste_->setFont(SchriftAusWahl(einst_.viewerSchrift));
    liste_->setContextMenuPolicy(Qt::CustomContextMenu);
    liste_->setAccessibleName(QStringLiteral("Ergebnis, Textzeilen"));
    // On screen the notice reads as a document; the lines stay beside it.
    auto* ansichten = new QTabWidget(this);
    ansichten->setObjectName(QStringLiteral("Ansichten"));
    gliederung_ = new Gliederungsansicht(text_, ansichten);
    ansichten->addTab(gliederung_, QStringLiteral("&Gegliedert"));
    ansichten->addTab(liste_, QStringLiteral("&Textzeilen"));
    // The side list is built by the service, which gets a callback that accepts this window. With
    // a list, the tabs and the list share the width 3:1; without one, the tabs take the whole row.
    if (QWidget* leiste =
            dienste_.sparhinweise ? dienste_.sparhinweise(this, [this] { accept(); }) : nullptr) {
        auto* nebeneinander = new QHBoxLayout;
        nebeneinander->addWidget(ansichten, 3);
        nebeneinander->addWidget(leiste, 1);
        senkrecht->addLayout(nebeneinander, 1);
    } else {
        senkrecht->addWidget(ansichten, 1);
    }

    auto* unten = new QHBoxLayout;
    auto* vorschau = Knopf(this, "VorschauBtn", "&Vorschau", "Vorschau der Druckausgabe.");
    auto* druckFont = Knopf(this, "DruckFontBtn", "Dr&uckschrift", "Einstellung der Druckerschrift.");
    auto* drucken = Knopf(this, "DruckBtn", "&Drucken", "Ausgabe auf Drucker.");
    auto* pdf = Knopf(this, "PdfBtn", "Als &PDF speichern", "Druckausgabe als PDF-Datei speichern.");
    auto* speichern = Knopf(this, "SpeicherBtn", "&Speichern", "Fensterinhalt in Textdatei ausgeben.");
    auto* viewFont = Knopf(this, "ViewFontBtn", "Schrift&art",
                           "Schriftart  dieses Anzeigefensters einstellen.");
    auto* hilfe = Knopf(this, "HelpBtn", "&Hilfe", "Hilfetext aufrufen.");
    auto* fertig = Knopf(this, "FertigBtn", "&Ende", "Anzeige beenden.");
    // Fixed order, in which Hilfe and Ende are the last two.
    for (QPushButton* k : {vorschau, druckFont, drucken, pdf, speichern, viewFont, hilfe, fertig})
        unten->addWidget(k);
    if (dienste_.bescheidPruefen) {
        auto* pruefen = Knopf(this, "BescheidPruefenBtn", "Bescheid p&rüfen",
                              "Den Bescheid des Finanzamts mit diesem vergleichen.");
        // Optional buttons go in before the last two, so with all three services the row ends in
        // "Bescheid prüfen", "Veranlagungsart", "Wie berechnet?", Hilfe, Ende.
        unten->insertWidget(unten->count() - 2, pruefen);
        connect(pruefen, &QPushButton::clicked, this, [this] { dienste_.bescheidPruefen(); });
    }
    if (dienste_.veranlagungVergleichen) {
        auto* vergleich = Knopf(this, "VeranlagungBtn", "Veran&lagungsart",
                                "Die Steuer bei jeder wählbaren Veranlagungsart vergleichen.");
        unten->insertWidget(unten->count() - 2, vergleich);
        connect(vergleich, &QPushButton::clicked, this, [this] {
            // The window closes only when the comparison took a choice over.
            if (dienste_.veranlagungVergleichen()) accept();
        });
    }
    if (dienste_.wieBerechnet) {
        auto* wie = Knopf(this, "WieBerechnetBtn", "&Wie berechnet?",
                          "Zeigt, wie der gewählte Betrag berechnet wurde.");
        unten->insertWidget(unten->count() - 2, wie);
        connect(wie, &QPushButton::clicked, this, &TxGlobView::WieBerechnetClick);
        // With ActionsContextMenu the tree's right-click menu lists its actions, here only "Wie
        // berechnet?".
        gliederung_->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* aktion = new QAction(QStringLiteral("Wie berechnet?"), gliederung_);
        gliederung_->addAction(aktion);
        connect(aktion, &QAction::triggered, this, &TxGlobView::WieBerechnetClick);
    }
    senkrecht->addLayout(unten);

    connect(vorschau, &QPushButton::clicked, this, &TxGlobView::VorschauBtnClick);
    connect(druckFont, &QPushButton::clicked, this, &TxGlobView::DruckFontBtnClick);
    connect(drucken, &QPushButton::clicked, this, &TxGlobView::DruckBtnClick);
    connect(pdf, &QPushButton::clicked, this, &TxGlobView::PdfBtnClick);
    connect(speichern, &QPushButton::clicked, this, &TxGlobView::SpeicherBtnClick);
    connect(viewFont, &QPushButton::clicked, this, &TxGlobView::ViewFontBtnClick);
    connect(hilfe, &QPushButton::clicked, this, &TxGlobView::HelpBtnClick);
    connect(fertig, &QPushButton::clicked, this, &QDialog::accept);
    // The list's context menu is built anew on each request. "Wie berechnet?" appears only with
    // its service, and the click position is mapped from the viewport to global coordinates for
    // exec.
    connect(liste_, &QListView::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Kalender"), this, [this] { TxKalender(this).exec(); });
        m.addAction(QStringLiteral("Taschenrechner"), this, [this] { TxRechner(this).exec(); });
        m.addAction(QStringLiteral("Druck Seite"), this, &TxGlobView::DruckSeiteClick);
        m.addAction(QStringLiteral("Drucker Einrichten"), this, &TxGlobView::DruckerEinrichtenClick);
        if (dienste_.wieBerechnet)
            m.addAction(QStringLiteral("Wie berechnet?"), this, &TxGlobView::WieBerechnetClick);
        m.exec(liste_->viewport()->mapToGlobal(p));
    });
    // Keeps the width Tform13 chose and sets the height to 480.
    resize(width(), 480);
    gliederung_->setFocus();
}

// Tform13::Umriss is called with the window's rectangle and true before the modal run, and with
// false afterwards. In between, events are processed for 200 ms in slices of at most 20 ms.
void TxGlobView::Zeigen(QWidget* hauptfenster, const Ergebnistext& text, Einstellungen& einst,
                        Druckausgabe& druck, const ErgebnisDienste& dienste) {
    TxGlobView v(hauptfenster, text, einst, druck, dienste);
    Tform13::Umriss(QRect(v.pos(), v.size()), true);
    v.exec();
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 20);
    Tform13::Umriss(QRect(v.pos(), v.size()), false);
}

// A request that arrives while another output runs is ignored. The print data is pointed at this
// text before each job, and focus returns to the line list afterwards.
void TxGlobView::Ausgeben(const std::function<void()>& auftrag) {
    if (beschaeftigt_) return;
    beschaeftigt_ = true;
    druck_.daten.ergebnis = &text_;
    auftrag();
    beschaeftigt_ = false;
    liste_->setFocus();
}

void TxGlobView::VorschauBtnClick() {
    // Same call as printing except for the last argument.
    Ausgeben([this] { druck_.DruckAusgabe(3, 0, false, false); });
}

void TxGlobView::DruckBtnClick() {
    // Checked before the question as well, so no confirmation appears during a running output.
    if (beschaeftigt_) return;
    const std::string frage = "Druckausgabe starten auf\rDrucker: " + DruckerAnzeigename(druck_.Drucker());
    // Without a printer the output asks once, for the PDF file.
    const bool ohneDrucker = !DruckerVorhanden() && druck_.Drucker().outputFileName().isEmpty();
    // The confirmation appears only when a printer or output file is set and there is a message
    // service. Without a service, printing starts directly; any answer other than Ja cancels.
    if (!ohneDrucker && dienste_.meldungen &&
        dienste_.meldungen->Zeige(MeldungsTyp::Bestaetigung, frage, KnopfJa | KnopfAbbruch) !=
            Antwort::Ja)
        return;
    Ausgeben([this] { druck_.DruckAusgabe(3, 0, false, true); });
}

void TxGlobView::PdfBtnClick() {
    Ausgeben([this] { druck_.AlsPdf(3); });
}

void TxGlobView::SpeicherBtnClick() {
    // Saving does nothing without a file dialog service.
    if (!dienste_.dateiDialoge) return;
    DateiDialogAnfrage a;
    a.titel = "Speichern unter";
    a.filter = "Textdateien|*.TXT|Alle Dateien|*.*";
    a.standardEndung = "TXT";
    std::optional<std::string> pfad = dienste_.dateiDialoge->Speichern(a);
    if (!pfad) return;
    // UTF-8 wins over ANSI, and DOS is used when neither is set; with both flags on, the file is
    // written as UTF-8.
    const Textkodierung kodierung = einst_.speichernUtf8  ? Textkodierung::Utf8
                                    : einst_.speichernAnsi ? Textkodierung::Ansi
                                                           : Textkodierung::Dos;
    // Each error gets its own message, and both messages need the message service.
    switch (ErgebnisSpeichern(*pfad, text_.zeilen, kodierung)) {
        case TextdateiFehler::Keiner:
            break;
        case TextdateiFehler::NichtErstellbar:
            if (dienste_.meldungen)
                dienste_.meldungen->Zeige(MeldungsTyp::Information,
                                          "Kann auf Datenträger nicht zugreifen - Speichern nicht möglich");
            break;
        case TextdateiFehler::Schreibfehler:
            if (dienste_.meldungen)
                dienste_.meldungen->Zeige(MeldungsTyp::Fehler, "E/A-Fehler beim Schreiben von\r" + *pfad);
            break;
    }
    liste_->setFocus();
}

void TxGlobView::DruckFontBtnClick() {
    // Only the stored printer font changes; the list keeps its own font.
    if (auto f = dienste_.schriftWahl(SchriftAusWahl(einst_.druckSchrift), QStringLiteral("Druckerschrift")))
        WahlAusSchrift(*f, einst_.druckSchrift);
    liste_->viewport()->update();
}

void TxGlobView::ViewFontBtnClick() {
    // Starts from the list's current font. The choice is stored and then applied back through
    // SchriftAusWahl, so the list shows exactly the stored setting, truncated name and defaults
    // included.
    if (auto f = dienste_.schriftWahl(liste_->font(), QStringLiteral("Schriftart"))) {
        WahlAusSchrift(*f, einst_.viewerSchrift);
        liste_->setFont(SchriftAusWahl(einst_.viewerSchrift));
    }
    liste_->viewport()->update();
}

void TxGlobView::HelpBtnClick() {
    if (dienste_.hilfe) dienste_.hilfe();
    liste_->setFocus();
}

void TxGlobView::DruckSeiteClick() {
    // An image of the window, as large as fits on the paper.
    const QImage bild = grab().toImage();
    // Without a printer only a message appears, and nothing at all without a message service.
    if (!DruckerVorhanden()) {
        if (dienste_.meldungen)
            dienste_.meldungen->Zeige(MeldungsTyp::Information, "Kein Drucker vorhanden!");
        return;
    }
    QPrinter& d = druck_.Drucker();
    QPainter p;
    // If the painter cannot start on the printer, the print is reported as failed.
    if (!p.begin(&d)) {
        if (dienste_.meldungen)
            dienste_.meldungen->Zeige(MeldungsTyp::Fehler, "Der Druck ist fehlgeschlagen.");
        return;
    }
    const QRect ziel = p.viewport();
    // Scaled to the page's viewport keeping the aspect ratio and placed at the top left. Example:
    // an 800×600 image on a 4000×5000 viewport prints as 4000×3000.
    QSize s = bild.size().scaled(ziel.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(ziel.topLeft(), s), bild);
    p.end();
}

std::string TxGlobView::ErgebnisDerAuswahl() const {
    // The tree is used when it is visible or when the list is not, so a window that is not shown
    // falls back to the tree. A row's amount count is its number of non-empty columns after the
    // label; text in columns 1 and 3 gives 2. In the list, the line's index names the result.
    if (gliederung_->isVisible() || !liste_->isVisible()) {
        const QTreeWidgetItem* i = gliederung_->currentItem();
        if (!i) return {};
        int betraege = 0;
        for (int s = 1; s < i->columnCount(); ++s) betraege += i->text(s).isEmpty() ? 0 : 1;
        return std::string(ErgebnisDerBeschriftung(i->text(0).toStdString(), betraege));
    }
    const QModelIndex i = liste_->currentIndex();
    return i.isValid() ? std::string(ErgebnisDerZeile(text_, std::size_t(i.row()))) : std::string();
}

int TxGlobView::TeilDerAuswahl() const {
    // Walks the tree in display order up to the current item and keeps the last part number that
    // any row started. With no current item the loop does not run and the result is 0. Example:
    // parts start at rows A and C and the user is on row D, giving C's number.
    if (gliederung_->isVisible() || !liste_->isVisible()) {
        // the rows in the order of the text, up to the one the user is on
        const QTreeWidgetItem* aktuell = gliederung_->currentItem();
        int teil = 0;
        for (QTreeWidgetItemIterator i(gliederung_); *i && aktuell; ++i) {
            if (const auto neu = TeilBeginnt((*i)->text(0).toStdString())) teil = *neu;
            if (*i == aktuell) break;
        }
        return teil;
    }
    const QModelIndex i = liste_->currentIndex();
    return i.isValid() ? TeilDerZeile(text_, std::size_t(i.row())) : 0;
}

void TxGlobView::WieBerechnetClick() {
    // Closes the window only on a true result from the service.
    if (dienste_.wieBerechnet && dienste_.wieBerechnet(ErgebnisDerAuswahl(), TeilDerAuswahl()))
        accept();
}

void TxGlobView::DruckerEinrichtenClick() {
    // The dialog edits druck_'s printer in place, and its result is not used.
    QPrintDialog d(&druck_.Drucker(), this);
    d.exec();
}

}  // namespace quarnel::gui
