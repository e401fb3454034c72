/*
 * Shows the case's areas as top-level lines and their pages as child lines, all built from
 * NavigatorBaum, and lets the user pick a page to go to. The data roles on each line carry the
 * area, the page, the plain caption and four mark flags, and every other method reads them back
 * from there. Choosing a page with the button, a double click or Enter asks NavigatorGeheZu;
 * unless it says to stay, the page is kept in wahl_ and the dialog is accepted. Wegfix opens the
 * keyword dialog and selects the page it returns. When ort is set, the window slides in on show
 * and out on done.
 */
#include "shell/txnavigator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "shell/dialoghilfe.h"
#include "shell/txwegfix.h"

namespace quarnel::gui {

namespace {

// The plain caption is kept in its own role so that PunkteSetzen can rebuild the dotted text from
// it each time without piling up dots; Qt::UserRole + 3 holds the four mark flags in the order of
// zeichen_.
constexpr int kBereichRolle = Qt::UserRole;
constexpr int kSeiteRolle = Qt::UserRole + 1;
constexpr int kTextRolle = Qt::UserRole + 2;

// A small round sign in the colour of the mark.
QPixmap Zeichenbild(const QColor& farbe) {
    // The circle is drawn at 1,1 with size 10 inside 12x12, which leaves a pixel of room for the
    // darker, antialiased pen.
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setBrush(farbe);
    m.setPen(farbe.darker());
    m.drawEllipse(1, 1, 10, 10);
    return p;
}

// The returned widget belongs to `eltern`; the tool tip carries the long explanation of the mark.
QWidget* Zeichen(QWidget* eltern, const char* name, const char* text, const char* hinweis,
                 const QColor& farbe) {
    auto* w = new QWidget(eltern);
    w->setObjectName(QString::fromLatin1(name));
    w->setToolTip(QString::fromUtf8(hinweis));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* bild = new QLabel(w);
    bild->setPixmap(Zeichenbild(farbe));
    auto* t = new QLabel(QString::fromUtf8(text), w);
    l->addWidget(bild);
    l->addWidget(t);
    return w;
}

// Slides the window horizontally to x in steps of `schritt` pixels every `ms`
// milliseconds, in six steps at most: the navigator is there about as soon
// as any other window.
void Gleiten(QWidget* w, int bisX, int schritt, int ms) {
    if (!Tform13::AnimationAn()) return;
    constexpr int HoechstensSchritte = 6;
    // Example: from x 100 to -300 with schritt 25, the step becomes max(25, 400 / 6 + 1) = 67, so
    // six moves end at -302; a caller that needs the exact spot moves there after the slide.
    schritt = std::max(schritt, std::abs(bisX - w->x()) / HoechstensSchritte + 1);
    // With bisX equal to x the loop condition is zero, so nothing moves.
    const int richtung = bisX > w->x() ? 1 : -1;
    // Counted from where it starts: a window system that ignores the moves ends the slide too.
    for (int x = w->x(); (bisX - x) * richtung > 0;) {
        x += richtung * schritt;
        w->move(x, w->y());
        // The loop blocks the GUI thread; processEvents lets each move be painted before the
        // sleep.
        QApplication::processEvents();
        QThread::msleep(static_cast<unsigned long>(ms));
    }
}

}  // namespace

TxNavigator::TxNavigator(QWidget* hauptfenster, const CaseRecord& r, Meldungen& meldungen,
                         Einstellungen& einst, bool offen, int bereich, int seite)
    : Tform13(hauptfenster, 400),
      r_(r),
      meldungen_(meldungen),
      einst_(einst),
      offen_(offen),
      bereich_(bereich),
      seite_(seite) {
    setObjectName(QStringLiteral("TxNavigator"));
    setWindowTitle(QStringLiteral("Navigator "));
    baum_ = new QTreeWidget(this);
    baum_->setObjectName(QStringLiteral("NavigatorTV"));
    baum_->setHeaderHidden(true);
    baum_->setColumnCount(1);
    baum_->setTextElideMode(Qt::ElideNone);
    // The filter supplies Enter as "Gehe zu" and blocks the Enter left over from the Wegfix
    // dialog.
    baum_->installEventFilter(this);
    // Only page lines (those with a parent) go to a page; a double click on an area line just
    // opens or closes it.
    connect(baum_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) {
        if (i && i->parent()) GeheZuClick();
    });
    connect(baum_, &QTreeWidget::currentItemChanged, this, [this] { ZeichenZeigen(); });

    // The four signs must stay in the order of the flag list stored by Fuellen, because
    // ZeichenZeigen matches them by index.
    zeichen_[0] = Zeichen(this, "BesuchtLbl", "¤: besucht", "Das Register wurde aufgerufen.",
                          QColor(0, 128, 0));
    zeichen_[1] = Zeichen(this, "ErinnerungLbl", "(E)rinnerung",
                          "Eine Erinnerungsmarkierung wurde gesetzt.", QColor(230, 160, 0));
    zeichen_[2] = Zeichen(this, "NotizLbl", "(N)otiz",
                          "Eine Notiz für das Register wurde angelegt.", QColor(0, 90, 200));
    zeichen_[3] =
        Zeichen(this, "FehlerLbl", "(F)ehler",
                "Die Plausibilitätsprüfung enthält einen Fehlerhinweis.", QColor(200, 0, 0));
    auto* zeichenZeile = new QHBoxLayout;
    for (QWidget* z : zeichen_) zeichenZeile->addWidget(z);
    zeichenZeile->addStretch(1);

    auto* gehe = DialogKnopf(this, "GeheZuBtn", "&Gehe zu", "Wechsel zur markierten Seite.");
    auto* abbruch = DialogKnopf(this, "AbbruchBtn", "&Abbruch", "Abbruch Navigator.");
    auto* hilfe = DialogKnopf(this, "HilfeBtn", "&Hilfe", nullptr);
    auto* wegfix =
        DialogKnopf(this, "WegfixBtn", "&Wegfix", "Wegfix (Stichwortverzeichnis) aufrufen.");
    auto* zeilen =
        DialogKnopf(this, "ZeilenBtn", "&Zeilen (+/-)", "Alle Zeilen ein- bzw. ausblenden.");
    connect(gehe, &QPushButton::clicked, this, [this] { GeheZuClick(); });
    // Abbruch goes through done(), so the window slides out here as well.
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [this] {
        // hilfeZeigen is a callback that may be empty, so it is tested before the call.
        if (hilfeZeigen) hilfeZeigen("std\\navigator");
    });
    connect(wegfix, &QPushButton::clicked, this, [this] { WegfixClick(); });
    connect(zeilen, &QPushButton::clicked, this, [this] { ZeilenClick(); });
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {gehe, abbruch, hilfe, wegfix, zeilen}) knoepfe->addWidget(b);

    auto* l = new QVBoxLayout(this);
    l->addWidget(baum_, 1);
    l->addLayout(zeichenZeile);
    l->addLayout(knoepfe);
    resize(400, 460);
    // Fuellen comes last because it calls ZeichenZeigen, which needs zeichen_ to be filled.
    Fuellen();
}

// A page row is attached to the most recent area row, so NavigatorBaum must deliver each area row
// (seite 0) before its pages.
void TxNavigator::Fuellen() {
    baum_->clear();
    QTreeWidgetItem* bereich = nullptr;
    for (const NavigatorZeile& z : NavigatorBaum(r_)) {
        QTreeWidgetItem* i =
            z.seite == 0 ? new QTreeWidgetItem(baum_) : new QTreeWidgetItem(bereich);
        if (z.seite == 0) bereich = i;
        i->setData(0, kBereichRolle, z.bereich);
        i->setData(0, kSeiteRolle, z.seite);
        i->setData(0, kTextRolle, QString::fromStdString(z.text));
        i->setData(0, Qt::UserRole + 3, QVariantList{z.besucht, z.erinnerung, z.notiz, z.fehler});
        i->setText(0, QString::fromStdString(z.text));
        // The reader gets the separate vorlesen text rather than the dotted caption.
        i->setData(0, Qt::AccessibleTextRole, QString::fromStdString(z.vorlesen));
    }
    // Only the current area is open; its page line is selected.
    if (auto start = NavigatorStartSeite(r_, bereich_, seite_))
        SeiteMarkieren(start->first, start->second);
    else
        baum_->setCurrentItem(nullptr);
    // After clear() the current item is already null, so setCurrentItem(nullptr) emits no change;
    // this call hides the signs left over from before.
    ZeichenZeigen();
}

// Pads each page caption with middle dots until caption plus indentation reaches 77 % of the
// viewport width, then adds three spaces. Example: a viewport 300 px wide gives a target of 231
// px. A caption that is already wider gets no dots, and area lines stay as they are. The result
// depends on the width, so show and resize both call it.
void TxNavigator::PunkteSetzen() {
    const QFontMetrics fm(baum_->font());
    const int ziel = static_cast<int>(baum_->viewport()->width() * 0.77);
    for (int a = 0; a < baum_->topLevelItemCount(); ++a) {
        QTreeWidgetItem* b = baum_->topLevelItem(a);
        for (int p = 0; p < b->childCount(); ++p) {
            QTreeWidgetItem* i = b->child(p);
            QString t = i->data(0, kTextRolle).toString();
            const int einzug = baum_->indentation();
            while (fm.horizontalAdvance(t + QChar(0xB7)) + einzug < ziel) t += QChar(0xB7);
            i->setText(0, t + QStringLiteral("   "));
        }
    }
}

// Sign k is shown only if flag k is set; with no current item, or fewer than four flags, the
// remaining signs are hidden.
void TxNavigator::ZeichenZeigen() {
    QTreeWidgetItem* i = baum_->currentItem();
    const QVariantList marken = i ? i->data(0, Qt::UserRole + 3).toList() : QVariantList{};
    for (int k = 0; k < 4; ++k) zeichen_[k]->setVisible(k < marken.size() && marken[k].toBool());
}

// Looks up the area by its role first and then the page among that area's children, opens the
// area, then selects the page and scrolls it into view; if nothing matches, the selection stays
// unchanged and false is returned.
bool TxNavigator::SeiteMarkieren(int bereich, int seite) {
    for (int a = 0; a < baum_->topLevelItemCount(); ++a) {
        QTreeWidgetItem* b = baum_->topLevelItem(a);
        if (b->data(0, kBereichRolle).toInt() != bereich) continue;
        for (int p = 0; p < b->childCount(); ++p)
            if (b->child(p)->data(0, kSeiteRolle).toInt() == seite) {
                b->setExpanded(true);
                baum_->setCurrentItem(b->child(p));
                baum_->scrollToItem(b->child(p));
                return true;
            }
    }
    return false;
}

std::optional<SeitenOrt> TxNavigator::Markiert() const {
    QTreeWidgetItem* i = baum_->currentItem();
    if (!i) return std::nullopt;
    // On an area line the page role holds 0.
    return SeitenOrt{i->data(0, kBereichRolle).toInt(), i->data(0, kSeiteRolle).toInt()};
}

// The button can run this with an area line selected, in which case page 0 is passed to
// NavigatorGeheZu.
void TxNavigator::GeheZuClick() {
    const auto m = Markiert();
    if (!m) return;
    const NavigatorWahl w = NavigatorGeheZu(r_, m->first, m->second, offen_, bereich_, seite_);
    // An error is shown whether or not the dialog stays open; only bleiben decides that.
    if (!w.fehler.empty()) meldungen_.Zeige(MeldungsTyp::Fehler, w.fehler);
    if (w.bleiben) return;
    wahl_ = w.seite;
    accept();
}

void TxNavigator::WegfixClick() {
    // With nothing selected, Wegfix starts from the page the navigator was opened on.
    const SeitenOrt von = Markiert().value_or(SeitenOrt{bereich_, seite_});
    TxWegfix d(parentWidget(), r_, meldungen_);
    d.hilfeZeigen = hilfeZeigen;
    // The Wegfix dialog sits 72 px right of the main window's left edge, at the navigator's
    // height.
    if (ort && hauptfenster_)
        d.ort = QPoint(hauptfenster_->mapToGlobal(QPoint()).x() + 72, ort->y());
    const SeitenOrt nach = WegfixZeigen(d, von.first, von.second);
    // If Wegfix was closed with Enter, the tree must not treat that key's release or its repeats
    // as "Gehe zu"; eventFilter keeps this lock.
    enterGesperrt_ = d.PerEingabetaste();
    if (nach != von) SeiteMarkieren(nach.first, nach.second);
}

void TxNavigator::ZeilenClick() {
    alleOffen_ = !alleOffen_;
    if (alleOffen_)
        baum_->expandAll();
    else
        baum_->collapseAll();
    // The chosen state is written back to the settings each time it changes.
    einst_.navigatorFullExpand = alleOffen_;
}

void TxNavigator::showEvent(QShowEvent* e) {
    Tform13::showEvent(e);
    // The leaders are set after the base show, once the viewport has its width.
    PunkteSetzen();
    if (!ort) return;
    move(startX, ort->y());
    Gleiten(this, ort->x(), 15, 3);
    // The final move puts the window exactly at ort, since the slide may overshoot by part of a
    // step or not run at all when animation is off.
    move(ort->x(), ort->y());
}

void TxNavigator::resizeEvent(QResizeEvent* e) {
    Tform13::resizeEvent(e);
    PunkteSetzen();
}

void TxNavigator::done(int r) {
    // The window slides left by its own width before the base class closes it; a hidden window
    // does not slide.
    if (ort && isVisible()) Gleiten(this, ort->x() - width(), 25, 10);
    Tform13::done(r);
}

// While the lock is set, every Enter press (repeats included) is swallowed. The lock ends with the
// first non-repeating Enter release or the first non-repeating press of another key. Example:
// Wegfix closes on an Enter press; the release reaches the tree, clears the lock and is swallowed
// too.
bool TxNavigator::eventFilter(QObject* o, QEvent* e) {
    if (o == baum_ && enterGesperrt_ &&
        (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        auto* t = static_cast<QKeyEvent*>(e);
        const bool eingabe = t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter;
        // Held down, the key repeats its press: none of them is a "Gehe zu".
        if (eingabe && e->type() == QEvent::KeyPress) return true;
        if (!t->isAutoRepeat() && (eingabe || e->type() == QEvent::KeyPress))
            enterGesperrt_ = false;
        if (eingabe) return true;
    }
    // Enter on a page line goes to the page and is consumed; on an area line the tree handles it
    // as usual.
    if (o == baum_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && baum_->currentItem() &&
            baum_->currentItem()->parent()) {
            GeheZuClick();
            return true;
        }
    }
    return Tform13::eventFilter(o, e);
}

}  // namespace quarnel::gui
