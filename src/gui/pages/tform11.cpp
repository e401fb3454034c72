/*
 * Implements the entry-page base. The constructor builds a bold header label over a tab notebook
 * whose first tab is "&Info", and the descriptor constructor then builds the fields with
 * SeiteAufbauen. Each control is tied to one element of a catalogue field by a Bindung: DatenLaden
 * copies record values into the controls, DatenSpeichern writes them back, and
 * SpeichernRechnenLaden wraps store, compute and load into one step. The first show sizes the
 * frame, loads, marks the page visited, computes and calls FormActivate once to use up the
 * first-activation flag. UnterseiteOeffnen disables the caller while a subordinate page is open;
 * when that page closes, FormClose re-enables the caller and calls SeiteZurueck, where
 * FormActivate moves a list sum or a returned value into the stored target field.
 */
#include "pages/tform11.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QMdiArea>
#include <QTimer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/betrag.h"
#include "case/feldwerte.h"
#include "pages/bereichsbild.h"
#include "pages/seitenbau.h"
#include "pages/seitenzustand.h"
#include "pages/tf_anlage.h"
#include "widgets/auswahl.h"
#include "widgets/maskenfeld.h"
#include "widgets/zugang.h"
#include "widgets/zugang.h"

namespace quarnel::gui {

// Builds the hint text for a date range from both ends formatted by DatumText;
// DatumValidationEintrag passes it to SetzeBereich with the clamped ends.
QString Bereichshinweis(int32_t von, int32_t bis) {
    return QStringLiteral("Eingabebereich ") + QString::fromStdString(DatumText(von)) +
           QStringLiteral(" - ") + QString::fromStdString(DatumText(bis));
}

namespace {

// A stored text as its field shows it: blanks alone (a new case's default
// first names) show as an empty field, so that nothing typed follows them.
QString Feldtext(const CaseRecord& r, const Bindung& b) {
    const QString t = QString::fromStdString(r.TextUtf8(b.feld, b.element));
    // DatenSpeichern compares the control's text against this same result, so a stored text of
    // only blanks that the user left untouched is not rewritten as empty.
    return t.trimmed().isEmpty() ? QString() : t;
}

}  // namespace

TForm11::TForm11(Seitenumgebung& umgebung, int instanz, QWidget* eltern)
    : QWidget(eltern), umgebung_(umgebung), instanz_(instanz) {
    // Closing deletes the page, so QPointer members that other pages hold to it, such as
    // aufrufer_, read null afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);  // a subordinate page covers the page beneath it
    setCursor(Qt::ArrowCursor);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    kopfPnl_ = new QLabel(this);
    kopfPnl_->setObjectName(QStringLiteral("KopfPnl"));
    kopfPnl_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kopfPnl_->setFrameShape(QFrame::Panel);
    kopfPnl_->setFrameShadow(QFrame::Raised);
    kopfPnl_->setMinimumHeight(22);
    QFont f = kopfPnl_->font();
    f.setBold(true);
    kopfPnl_->setFont(f);
    lay->addWidget(kopfPnl_);
    nb_ = new QTabWidget(this);
    nb_->setObjectName(QStringLiteral("OvcNb"));
    nb_->setUsesScrollButtons(true);
    lay->addWidget(nb_, 1);
    // Created without a parent; addTab below makes the notebook its owner.
    auto* info = new QWidget;
    auto* il = new QVBoxLayout(info);
    infoTitelLbl_ = new QLabel(info);
    infoTitelLbl_->setObjectName(QStringLiteral("InfoTitelLbl"));
    infoTitelLbl_->setWordWrap(true);
    QFont tf = infoTitelLbl_->font();
    tf.setPixelSize(18);
    tf.setBold(true);
    infoTitelLbl_->setFont(tf);
    il->addWidget(infoTitelLbl_);
    auto* bild = new QLabel(info);
    bild->setObjectName(QStringLiteral("Image1"));
    il->addWidget(bild);
    il->addStretch(1);
    nb_->addTab(info, QStringLiteral("&Info"));
    // Switching tabs counts as entering a field: FeldEnter stores the focused control in gemerkt_,
    // which FokusZurueck restores after a refused close.
    connect(nb_, &QTabWidget::currentChanged, this, [this] { FeldEnter(); });
}

TForm11::TForm11(Seitenumgebung& umgebung, const Seitenbeschreibung& b, int instanz, int element,
                 QWidget* eltern)
    : TForm11(umgebung, instanz, eltern) {
    // Only the address is kept, so the descriptor must outlive the page.
    beschreibung_ = &b;
    setObjectName(QString::fromLatin1(b.klasse));
    SeiteAufbauen(*this, b, element);
    // The hook runs after SeiteAufbauen, so everything the builder created already exists when it
    // runs.
    if (b.einrichten) b.einrichten(*this);
    // A long header is cut at the page's edge rather than widening the page.
    kopfPnl_->setMinimumWidth(1);
    // Clears the shared take-over flag, so a flag left over from an earlier list call cannot count
    // as agreement in this page's FormActivate.
    SeitenzustandGlobal().uebernahme = false;
    nb_->setCurrentIndex(0);
}

TForm11::~TForm11() = default;

// Searches every notebook, outer first, and returns the first tab whose caption matches; a tab
// wrapped in a scroll area yields the scrolled widget, i.e. the tab's real contents.
QWidget* TForm11::Reiter(const QString& titel) const {
    for (QTabWidget* nb : Notizbuecher())
        for (int i = 0; i < nb->count(); ++i) {
            if (!ReiterGleich(nb->tabText(i), titel)) continue;
            QWidget* w = nb->widget(i);
            if (auto* rollen = qobject_cast<QScrollArea*>(w)) return rollen->widget();
            return w;
        }
    return nullptr;
}

// Nested notebooks follow the outer one in findChildren order, which searches recursively, so
// notebooks at any depth are included.
std::vector<QTabWidget*> TForm11::Notizbuecher() const {
    std::vector<QTabWidget*> alle{nb_};
    for (QTabWidget* nb : nb_->findChildren<QTabWidget*>()) alle.push_back(nb);
    return alle;
}

// Returns false when no caption matches in any notebook.
bool TForm11::ReiterZeigen(const QString& titel) {
    for (QTabWidget* nb : Notizbuecher())
        for (int i = 0; i < nb->count(); ++i) {
            if (!ReiterGleich(nb->tabText(i), titel)) continue;
            // The outer tabs that hold this notebook first.
            for (QTabWidget* aussen : Notizbuecher())
                for (int k = 0; aussen != nb && k < aussen->count(); ++k)
                    if (aussen->widget(k)->isAncestorOf(nb)) aussen->setCurrentIndex(k);
            nb->setCurrentIndex(i);
            return true;
        }
    return false;
}

// Looks only at the outer notebook; nested tabs are never found here, and -1 means no match.
int TForm11::ReiterIndex(const QString& titel) const {
    for (int i = 0; i < nb_->count(); ++i)
        if (ReiterGleich(nb_->tabText(i), titel)) return i;
    return -1;
}

// Returns the first binding for the field, so when a field is bound for several elements only the
// first control is found.
QWidget* TForm11::Steuer(Feld f) const {
    for (const Bindung& b : bindungen_)
        if (b.feld == f) return b.steuer;
    return nullptr;
}
// These typed lookups return null both when the field has no control and when its control has
// another type.
BetragFeld* TForm11::Betrag(Feld f) const { return qobject_cast<BetragFeld*>(Steuer(f)); }
DatumFeld* TForm11::Datum(Feld f) const { return qobject_cast<DatumFeld*>(Steuer(f)); }
QAbstractButton* TForm11::Kasten(Feld f) const {
    return qobject_cast<QAbstractButton*>(Steuer(f));
}
AuswahlBox* TForm11::Liste(Feld f) const { return qobject_cast<AuswahlBox*>(Steuer(f)); }

// --- loading and storing -------------------------------------------------------------

void TForm11::DatenLaden() {
    // While loading, geladen_ is false, so a computation step or EintraegeSichern set off by
    // signals during the load does nothing.
    geladen_ = false;
    const CaseRecord& r = Satz();
    for (const Bindung& b : bindungen_) {
        const FeldDef& d = Def(b.feld);
        if (auto* x = qobject_cast<BetragFeld*>(b.steuer)) {
            // Fields typed Double are read with Dbl; all other amount fields are read with Int.
            x->SetzeWert(d.typ == FeldTyp::Double ? r.Dbl(b.feld, b.element)
                                                  : r.Int(b.feld, b.element));
        } else if (auto* x = qobject_cast<DatumFeld*>(b.steuer)) {
            x->SetzeWert(r.Int(b.feld, b.element));
        } else if (auto* x = qobject_cast<AuswahlBox*>(b.steuer)) {
            // Signals stay blocked while items are appended and the index is set, so listeners do
            // not take the load for a user's choice.
            x->blockSignals(true);
            // The vehicles are appended before the index is set, so a stored index in the vehicle
            // range points to an item that exists.
            if (b.verkehrsmittel) FahrzeugeAnhaengen(x, r);
            x->SetzeIndex(r.Int(b.feld, b.element));
            x->blockSignals(false);
        } else if (auto* x = qobject_cast<QAbstractButton*>(b.steuer)) {
            CnoC(x, r.Bool(b.feld, b.element));
        } else if (auto* x = qobject_cast<QLineEdit*>(b.steuer)) {
            x->setText(Feldtext(r, b));
            // With the modified flag cleared, the editingFinished handler ignores the loaded text.
            x->setModified(false);
        }
    }
    geladen_ = true;
    if (beschreibung_) EhegattenFreigeben();
}

// The descriptor's ehegatte is either "Sie", which selects the spouse's fields by name, or a
// space-separated list of catalogue ids; ids that FeldNachId does not know, or that have no
// control on the page, are skipped.
void TForm11::EhegattenFreigeben() {
    const bool splitting = Satz().Bool(Feld::Splitting);
    const QString ehegatte = QString::fromLatin1(beschreibung_->ehegatte);
    if (ehegatte == QStringLiteral("Sie")) {
        EhegattenFelderFreigeben(*this, splitting);
    } else {
        for (const QString& id : ehegatte.split(u' ', Qt::SkipEmptyParts))
            if (auto f = FeldNachId(id.toStdString()))
                if (QWidget* w = Steuer(*f)) w->setEnabled(splitting);
    }
    // Controls and captions registered by the page class follow too: controls are enabled only
    // under splitting, and captions turn grey and italic under the basic table.
    for (QWidget* w : ehegFelder_) w->setEnabled(splitting);
    const bool grund = Satz().Bool(Feld::Grundtabelle);
    for (QLabel* l : ehegLabels_) GrauKursiv(l, grund);
}

void TForm11::EhegattenFelder(std::initializer_list<QWidget*> felder) {
    // Null entries are dropped, so a page can pass controls it may not have; a repeated entry is
    // kept twice.
    for (QWidget* w : felder)
        if (w) ehegFelder_.push_back(w);
}

void TForm11::EhegattenLabels(std::initializer_list<QLabel*> labels) {
    for (QLabel* l : labels)
        if (l) ehegLabels_.push_back(l);
}

// --- the page computation -----------------------------------------------------------------

void TForm11::Rechnen() {
    // Does nothing on a page without a descriptor or without a computation.
    if (beschreibung_ && beschreibung_->rechnung) beschreibung_->rechnung(Satz(), instanz_);
}

void TForm11::AnzeigeRechnen() {
    // Only descriptor pages recompute here; the template skips the step before the first load and
    // while a step is already running.
    if (beschreibung_) SpeichernRechnenLaden([this](CaseRecord&) { Rechnen(); });
}

void TForm11::DatenSpeichern() {
    CaseRecord& r = Satz();
    for (const Bindung& b : bindungen_) {
        // Read-only bindings are shown but never written back.
        if (b.nurLesen) continue;
        if (auto* x = qobject_cast<BetragFeld*>(b.steuer)) {
            // the one writer of numbers: the field refused out-of-range input
            // already, and a value it refuses leaves the record as it was
            FeldZahlSetzen(r, Feldadresse{b.feld, b.element}, x->Wert());
        } else if (auto* x = qobject_cast<DatumFeld*>(b.steuer)) {
            r.SetzeInt(b.feld, x->Wert(), b.element);
        } else if (auto* x = qobject_cast<AuswahlBox*>(b.steuer)) {
            // The index is stored even when nothing is chosen (-1). The display text is stored
            // only when an item is selected and a text field is named, trimmed of the leading
            // blank that vehicle items carry.
            r.SetzeInt(b.feld, x->Index(), b.element);
            if (b.textFeld != Feld::Anzahl_ && x->Index() >= 0)
                r.SetzeTextUtf8(b.textFeld, x->currentText().trimmed().toStdString(),
                                b.element);
        } else if (auto* x = qobject_cast<QAbstractButton*>(b.steuer)) {
            r.SetzeBool(b.feld, x->isChecked(), b.element);
        } else if (auto* x = qobject_cast<QLineEdit*>(b.steuer)) {
            // Unchanged texts stay byte for byte as they were.
            if (Feldtext(r, b) != x->text())
                r.SetzeTextUtf8(b.feld, x->text().toStdString(), b.element);
        }
    }
}

// --- show, activate, close ---------------------------------------------------------------

void TForm11::FormShow() {
    // The main window's width scaled by 480/718; for example, a main width of 1436 gives 960.
    const int breite =
        static_cast<int>(std::lround(umgebung_.Hauptbreite() * double(Entwurfsbreite) /
                                     Bezugsbreite));
    // Inside an MDI area the sub-window frame is sized; otherwise the page itself is.
    QWidget* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    int hoehe = rahmen->height();
    const int nutzbar = umgebung_.NutzbareHoehe();
    // With 700 usable pixels, a height of 699 (over 698) or of 150 (under 200) becomes 694, and
    // 500 stays. When the usable height is 0 or less, the height is not clamped, and the result is
    // never below 200.
    if (nutzbar > 0 && (hoehe > nutzbar - 2 || hoehe < 200)) hoehe = nutzbar - 6;
    rahmen->setGeometry(0, 0, breite, std::max(hoehe, 200));
    Erscheinung();
    DatenLaden();
    // Marks the navigator position as visited only when SetzePosition gave an area above 0.
    if (bereich_ > 0) SeitenmerkerSetzen(Satz(), SM_Bearbeitet, bereich_, seite_);
    if (beschreibung_) {
        // The header repeats the info title behind two blanks.
        kopfPnl_->setText(QStringLiteral("  ") + infoTitelLbl_->text());
        if (beschreibung_->formularblatt) umgebung_.SetzeFormularblatt(beschreibung_->formularblatt);
    }
}

void TForm11::FormActivate() {
    // The first call comes from showEvent and only uses up the flag; each later call is a return
    // from a subordinate page through SeiteZurueck.
    if (ersteAktivierung_) {
        ersteAktivierung_ = false;
        return;
    }
    Seitenzustand& z = SeitenzustandGlobal();
    // The target belongs to the one call that returns now, taken over or
    // not: a later return of another window must not find it.
    const std::optional<double> rueckgabe = std::exchange(rueckgabe_, std::nullopt);
    const QPointer<BetragFeld> ziel = std::exchange(listenZiel_, nullptr);
    const bool aufrunden = std::exchange(aufrunden_, false);
    // A page of the protocol stored itself before the call: it shows what
    // the subordinate page wrote into the case, and computes again however
    // the call ended.
    if (beschreibung_) DatenLaden();
    if (z.uebernahme && ziel) {
        // A value handed back with Rueckgabe wins over the list sum, and rounding up applies only
        // to the list sum: with aufrunden, a returned 12.3 stays 12.3.
        const double summe = rueckgabe ? *rueckgabe : umgebung_.Liste().Summe();
        ziel->SetzeWert(aufrunden && !rueckgabe ? AufrundenDM(summe) : summe);
        z.uebernahme = false;
        // The case is marked changed before the page recomputes with the new amount.
        KompChange();
        AnzeigeRechnen();
    } else if (beschreibung_) {
        z.uebernahme = false;
        AnzeigeRechnen();
    }
}

void TForm11::ListeOeffnen(int liste, const QString& titel, int hilfeseite, BetragFeld* ziel,
                           bool aufrunden) {
    // A refused open entry cancels the call, and no list window opens.
    if (!OffeneEingabeUebernehmen()) return;
    aufrunden_ = aufrunden;
    Seitenzustand& z = SeitenzustandGlobal();
    // The list call reaches the list page through the shared Seitenzustand, not through the
    // TF_Anlage constructor.
    z.listenaufruf.liste = liste;
    z.listenaufruf.titel = titel.toStdString();
    z.listenaufruf.hilfeseite = hilfeseite;
    // The target is held as a QPointer: if the field is deleted before the return, FormActivate
    // reads null and takes nothing over.
    listenZiel_ = ziel;
    UnterseiteOeffnen(new TF_Anlage(umgebung_));
}

void TForm11::ListenKnopf(const char* name, int liste, const QString& titel, int hilfeseite,
                          Feld ziel, bool aufrunden) {
    // Nothing is connected when the page has no button of that name.
    if (auto* b = findChild<QAbstractButton*>(QString::fromLatin1(name))) {
        // "Liste ...." says which list it opens.
        if (Sprechtext(b->text()).size() <= 5) b->setAccessibleName(titel);
        connect(b, &QAbstractButton::clicked, this, [=, this] {
            // The amount field is looked up when the button is clicked, not when it is wired.
            ListeOeffnen(liste, titel, hilfeseite, Betrag(ziel), aufrunden);
        });
    }
}

void TForm11::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first show runs the protocol; later shows, after hiding, only run the base handler.
    if (gezeigt_) return;
    gezeigt_ = true;
    FormShow();
    SeiteErschliessen(this, Notizbuecher());  // after the page has set its tab captions
    SeitentitelSetzen(this, infoTitelLbl_->text().isEmpty() ? kopfPnl_->text() : infoTitelLbl_->text(),
                      Notizbuecher());
    // Every page is current when it opens, whatever changed the case before.
    AnzeigeRechnen();
    // Runs last, so FormActivate uses up the first-activation flag without reloading or taking
    // anything over.
    FormActivate();
}

bool TForm11::OffeneEingabeUebernehmen() {
    QWidget* f = focusWidget();
    // Focus outside this page means there is nothing to commit.
    if (!f || !isAncestorOf(f)) return true;
    if (auto* m = qobject_cast<MaskenFeld*>(f)) {
        if (!m->Modifiziert()) return true;
        // A refused entry returns false, so callers such as FormCloseQuery and ListeOeffnen stop.
        if (!m->Uebernehmen()) return false;
        m->Abschliessen();
        DefContPostEdit(true);
        FeldVerlassen(m);
    } else if (auto* t = qobject_cast<QLineEdit*>(f); t && t->isModified()) {
        // The flag is cleared first, so the editingFinished that follows does not commit the same
        // text a second time.
        t->setModified(false);
        DefContPostEdit(true);
        FeldVerlassen(t);
    }
    return true;
}

// The order is commit open entry, check, store, compute; a failed check puts the focus back on the
// remembered control and keeps the page open.
bool TForm11::FormCloseQuery() {
    if (!OffeneEingabeUebernehmen()) return false;
    if (!DatenPruefen()) {
        FokusZurueck();
        return false;
    }
    DatenSpeichern();
    Rechnen();
    return true;
}

bool TForm11::EintraegeSichern(bool still) {
    // Before the first load there is nothing shown to store, and this counts as success.
    if (!geladen_) return true;
    if (!still) return FormCloseQuery();
    // The silent path skips both the commit of the open entry and DatenPruefen.
    DatenSpeichern();
    Rechnen();
    return true;
}

void TForm11::FormClose() {
    if (aufrufer_) {
        TForm11* a = aufrufer_;
        // aufrufer_ is cleared before the return, so a second FormClose cannot re-enable the
        // caller or return a second time.
        aufrufer_ = nullptr;
        a->setEnabled(true);
        a->SeiteZurueck();
        // Back on the button that opened the list, once the area has
        // activated what it will after this page's window closed.
        QTimer::singleShot(0, a, [a] {
            QWidget* ziel = a->oeffner_;
            if (!ziel || !ziel->isVisible() || !ziel->isEnabled()) return;
            // Only a caller framed in an MDI area is reactivated; a caller outside one only takes
            // the focus.
            if (auto* rahmen = qobject_cast<QMdiSubWindow*>(a->parentWidget()); rahmen && rahmen->mdiArea())
                rahmen->mdiArea()->setActiveSubWindow(rahmen);
            ziel->setFocus(Qt::OtherFocusReason);
        });
    }
}

void TForm11::closeEvent(QCloseEvent* e) {
    // A refused close query keeps the window open and emits nothing.
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    e->accept();
    FormClose();
    // Emitted after FormClose, so the caller has already handled the return.
    emit geschlossen();
}

void TForm11::keyPressEvent(QKeyEvent* e) {
    // Return and Enter move to the next control as Tab would; every other key goes to the base
    // handler.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TForm11::UnterseiteOeffnen(TForm11* unterseite) {
    // A page of the protocol reloads on the return: what it shows now is stored first.
    if (beschreibung_ && geladen_) DatenSpeichern();
    unterseite->aufrufer_ = this;
    // Only a control of this page is remembered as the opener; FormClose focuses it again after
    // the return.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) oeffner_ = f;
    unterseite->setProperty("unterseite", true);
    // The disabled caller acts as modal until FormClose enables it again.
    setEnabled(false);
    umgebung_.Zeigen(unterseite);
}

// --- edit handlers ---------------------------------------------------------------------

void TForm11::KompChange() {
    umgebung_.SetzeFallVeraendert(true);
}

void TForm11::DefContPostEdit(bool modifiziert) {
    // The insert mode is recorded even after an unmodified edit; the change mark and the recompute
    // happen only after a modified one.
    if (auto* e = qobject_cast<EingabeFeld*>(focusWidget()))
        SeitenzustandGlobal().einfuegemodus = !e->Ueberschreiben();
    if (!modifiziert) return;
    KompChange();
    AnzeigeRechnen();
}

void TForm11::FokusMerken() {
    // Remembers only controls of this page; the QPointer turns null if the control is deleted.
    if (QWidget* f = focusWidget(); f && isAncestorOf(f)) gemerkt_ = f;
}

void TForm11::FokusZurueck() {
    // A remembered control that is disabled or hidden is left without focus.
    if (gemerkt_ && gemerkt_->isEnabled() && gemerkt_->isVisible()) gemerkt_->setFocus();
}

void TForm11::DefContError(int code, const QString& text, QWidget* feld) {
    QString t = text;
    // For range errors of a date field, the field's own range hint replaces the given text.
    if (code == FehlerBereichProgramm)
        if (auto* d = qobject_cast<DatumFeld*>(feld)) t = d->Hinweis();
    umgebung_.Meldungsdienst().Zeige(MeldungsTyp::Fehler, t.toStdString(), KnopfOK);
}

void TForm11::DatumValidationEintrag(DatumFeld* feld, int32_t von, int32_t bis) {
    // Negative ends become 0, and a reversed range collapses to its upper end: 500..300 becomes
    // 300..300.
    if (von < 0) von = 0;
    if (bis < 0) bis = 0;
    if (bis < von) von = bis;
    feld->SetzeBereich(von, bis, Bereichshinweis(von, bis));
}

void TForm11::DatVal_Von(DatumFeld* feld, int32_t anderes, int32_t von, int32_t bis) {
    int32_t oben = bis;
    // The period's end, if set and earlier, lowers the upper bound: range 100..900 with an end
    // date of 400 gives 100..400.
    if (anderes != KeinDatum && anderes < oben) oben = anderes;
    DatumValidationEintrag(feld, von, oben);
}

void TForm11::DatVal_Bis(DatumFeld* feld, int32_t anderes, int32_t von, int32_t bis) {
    int32_t unten = von;
    // The period's start, if set and later, raises the lower bound, capped at bis: 100..900 with a
    // start of 1000 gives 900, and the field gets 900..900.
    if (anderes != KeinDatum && anderes > unten) unten = std::min(anderes, bis);
    DatumValidationEintrag(feld, unten, bis);
}

void TForm11::Schliessen() {
    if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()))
        rahmen->close();
    else
        close();
}

// Adds two rules, each end naming the other as partner; the outer range is set now with each
// field's current hint, and narrowing happens when a field is entered.
void TForm11::Zeitraum(Feld von, Feld bis, int32_t min, int32_t max) {
    datumsregeln_.push_back({von, bis, true, min, max});
    datumsregeln_.push_back({bis, von, false, min, max});
    for (DatumFeld* d : {Datum(von), Datum(bis)})
        if (d) d->SetzeBereich(min, max, d->Hinweis());
}

void TForm11::Datumsbereich(Feld feld, int32_t min, int32_t max) {
    datumsregeln_.push_back({feld, Feld::Anzahl_, false, min, max});
    if (DatumFeld* d = Datum(feld)) d->SetzeBereich(min, max, d->Hinweis());
}

// The first rule whose field has this control decides; with no rule, the range stays as it is.
void TForm11::DatumEnter(DatumFeld* d) {
    for (const Datumsregel& r : datumsregeln_) {
        if (Steuer(r.feld) != d) continue;
        DatumFeld* anderes = r.anderes != Feld::Anzahl_ ? Datum(r.anderes) : nullptr;
        if (!anderes)
            DatumValidationEintrag(d, r.min, r.max);
        else if (r.istVon)
            DatVal_Von(d, anderes->Wert(), r.min, r.max);
        else
            DatVal_Bis(d, anderes->Wert(), r.min, r.max);
        return;
    }
}

void TForm11::FeldAnschliessen(QWidget* steuer) {
    if (auto* m = qobject_cast<MaskenFeld*>(steuer)) {
        // Entering a date field also narrows its range to the current partner value and shows its
        // hint in the status line.
        connect(m, &MaskenFeld::eingabeBeginnt, this, [this, m] {
            FeldEnter();
            if (auto* d = qobject_cast<DatumFeld*>(m)) {
                DatumEnter(d);
                umgebung_.Statuszeile(d->Hinweis());
            }
        });
        connect(m, &MaskenFeld::eingabeBeendet, this, [this, m](bool mod) {
            DefContPostEdit(mod);
            if (mod) FeldVerlassen(m);
        });
        connect(m, &MaskenFeld::fehler, this,
                [this, m](int code, const QString& text) { DefContError(code, text, m); });
    } else if (auto* b = qobject_cast<QAbstractButton*>(steuer)) {
        connect(b, &QAbstractButton::clicked, this, [this, b] {
            // The radio group is adjusted before the change is recorded and the page recomputes.
            RadiogruppeRichten(b);
            FokusMerken();
            KompChange();
            FeldVerlassen(b);
            if (beschreibung_) AnzeigeRechnen();
        });
    } else if (auto* c = qobject_cast<AuswahlBox*>(steuer)) {
        connect(c, &QComboBox::activated, this, [this, c] {
            FokusMerken();
            KompChange();
            FeldVerlassen(c);
            if (beschreibung_) AnzeigeRechnen();
        });
    } else if (auto* t = qobject_cast<QLineEdit*>(steuer)) {
        // Typed text that reaches the field's length is said, not cut silently.
        connect(t, &QLineEdit::textEdited, this, [this, t](const QString& text) {
            // The hint appears once the text reaches maxLength, which for a plain QLineEdit is
            // 32767.
            if (text.size() < t->maxLength()) return;
            const QString hinweis =
                QStringLiteral("Der Text ist hier höchstens %1 Zeichen lang.").arg(t->maxLength());
            umgebung_.Statuszeile(hinweis);
            QToolTip::showText(t->mapToGlobal(QPoint(0, t->height())), hinweis, t);
        });
        connect(t, &QLineEdit::editingFinished, this, [this, t] {
            if (!t->isModified()) return;
            t->setModified(false);
            DefContPostEdit(true);
            FeldVerlassen(t);
        });
    }
}

// --- what the remaining pages share -----------------------------------------------------

void TForm11::Erscheinung() {
    // An invalid colour leaves the palette unchanged.
    if (const QColor c = umgebung_.Seitenfarbe(); c.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, c);
        setPalette(p);
        setAutoFillBackground(true);
    }
    if (const int groesse = umgebung_.Reiterschrift(); groesse > 0) {
        for (QTabWidget* nb : Notizbuecher()) {
            QFont f = nb->tabBar()->font();
            f.setPointSize(groesse);
            nb->tabBar()->setFont(f);
        }
        QFont f = kopfPnl_->font();
        f.setPointSize(groesse);
        kopfPnl_->setFont(f);
    }
    // The area's picture is set only when the label has none yet.
    if (auto* bild = findChild<QLabel*>(QStringLiteral("Image1")); bild && bild->pixmap().isNull())
        bild->setPixmap(Bereichsbild(bereich_, seite_));
}

void TForm11::UnterseiteMitZielOeffnen(TForm11* unterseite, BetragFeld* ziel) {
    // The subordinate page was never shown, so it is deleted here when the open entry is refused.
    if (!OffeneEingabeUebernehmen()) {
        delete unterseite;
        return;
    }
    listenZiel_ = ziel;
    // A value left from an earlier return is cleared, so only this call's Rueckgabe counts.
    rueckgabe_.reset();
    UnterseiteOeffnen(unterseite);
}

void TForm11::Drucken(Druckart art, const Druckdaten& daten) {
    // When the environment reports that it cannot print, the user gets an information message
    // instead.
    if (!umgebung_.Drucken(art, daten))
        umgebung_.Meldungsdienst().Zeige(
            MeldungsTyp::Information,
            "Diese Funktion steht in dieser Programmversion noch nicht zur Verfügung.", KnopfOK);
}

void TForm11::SetzeOhnePruefung(bool ohne) {
    // Kept as the dynamic widget property "ohnePruefung" on the page.
    setProperty("ohnePruefung", ohne);
}

void TForm11::Radiogruppe(std::vector<QAbstractButton*> knoepfe) {
    // Null buttons are removed, and a group left empty is not kept.
    std::erase(knoepfe, nullptr);
    if (!knoepfe.empty()) radiogruppen_.push_back(std::move(knoepfe));
}

void TForm11::RadiogruppeRichten(QAbstractButton* geklickt) {
    // A button that belongs to several groups checks itself and unchecks the others in each of
    // them.
    for (const auto& gruppe : radiogruppen_) {
        if (std::find(gruppe.begin(), gruppe.end(), geklickt) == gruppe.end()) continue;
        for (QAbstractButton* k : gruppe) CnoC(k, k == geklickt);
    }
}

namespace {

// A spouse's field or its caption: "GewSie1", "AnteilSie8", "LfdGewSie", "KopfSieLbl".
bool IstSieName(const QString& n) {
    // Anchored at the end: "GewSie1" and "KopfSieLbl" match, "SieGew" does not.
    static const QRegularExpression sie(QStringLiteral("Sie\\d*(Lbl)?$"));
    return sie.match(n).hasMatch();
}

}  // namespace

void EhegattenFelderFreigeben(TForm11& seite, bool splitting) {
    for (const Bindung& b : seite.Bindungen())
        if (IstSieName(QString::fromUtf8(Def(b.feld).name))) b.steuer->setEnabled(splitting);
    for (QLabel* l : seite.findChildren<QLabel*>()) {
        const QString t = l->text();
        if (IstSieName(l->objectName()) || t == QStringLiteral("Ehefrau") || t == QStringLiteral("Ehegatte"))
            l->setEnabled(splitting);
    }
}

void FahrzeugeAnhaengen(AuswahlBox* liste, const CaseRecord& r) {
    // A list that already has 6 or more items counts as filled, so repeated loads neither
    // duplicate the vehicles nor update names changed since.
    if (liste->count() >= 6) return;
    for (int i = 1; i <= 4; ++i)
        liste->addItem(QStringLiteral(" ") +
                       QString::fromStdString(r.TextUtf8(Feld::FahrzBez, i)).trimmed());
}

void GrauKursiv(QWidget* beschriftung, bool grau) {
    if (!beschriftung) return;
    QFont f = beschriftung->font();
    f.setItalic(grau);
    beschriftung->setFont(f);
    QPalette p = beschriftung->palette();
    // Grey uses the widget's own Dark colour, and upright text goes back to the application's
    // window text colour.
    p.setColor(QPalette::WindowText, grau ? p.color(QPalette::Dark)
                                          : QApplication::palette().color(QPalette::WindowText));
    beschriftung->setPalette(p);
}

}  // namespace quarnel::gui
