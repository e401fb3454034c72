/*
 * Base class for the shell's modal dialogs. On each first show after a hide, it breaks wide button
 * rows when the screen is too narrow, scales the design width to the main window and places the
 * dialog over that window, kept on the free screen area. It then reports the show, and later the
 * matching hide, through a process-wide callback. An application-wide event filter turns a plain
 * Enter inside this dialog into a step to the next field. Two function-local statics are shared by
 * all instances: the animation switch and the show/hide callback.
 */
#include "shell/tform13.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRubberBand>
#include <QScreen>
#include <QTextEdit>
#include <QThread>
#include <cmath>
#include <vector>

namespace quarnel::gui {

Tform13::Tform13(QWidget* hauptfenster, int designBreite, Platzierung p)
    : QDialog(hauptfenster),
      hauptfenster_(hauptfenster),
      designBreite_(designBreite),
      platzierung_(p) {
    setModal(true);
    // The filter is installed on the whole application, so it sees key presses for every widget.
    // eventFilter then acts only on those whose window is this dialog.
    qApp->installEventFilter(this);
}

// The design width grows in proportion to the main window width taken against 718, rounded.
// Example: 520 with a main window 1436 wide gives 520 * 1436 / 718 = 1040. A width of zero or less
// leaves the design width as it is.
int Tform13::SkalierteBreite(int designBreite, int hauptfensterBreite) {
    if (hauptfensterBreite <= 0) return designBreite;
    return static_cast<int>(std::lround(designBreite * hauptfensterBreite / 718.0));
}

// Read from the environment once, on the first call. It is false when QUARNEL_OHNE_ANIMATION is
// set to a non-empty value. The reference lets the value be assigned later.
bool& Tform13::AnimationAn() {
    static bool an = qEnvironmentVariableIsEmpty("QUARNEL_OHNE_ANIMATION");
    return an;
}

// Empty until someone assigns it. showEvent and hideEvent call it with true or false only when it
// is set.
std::function<void(bool)>& Tform13::FensterMelder() {
    static std::function<void(bool)> melder;
    return melder;
}

// Draws a rubber band that grows from the centre of ziel to its full size, or shrinks from full
// size, in 25 steps. Each step processes events and sleeps 1 ms, so the caller blocks until the
// band is done and destroyed on return. Example: when growing a 200x100 target, step 5 uses a
// share of 0.2, which gives a 40x20 band around the centre.
void Tform13::Umriss(const QRect& ziel, bool wachsen) {
    if (!AnimationAn() || ziel.isEmpty()) return;
    QRubberBand band(QRubberBand::Rectangle);
    const int schritte = 25;
    const QPoint mitte = ziel.center();
    band.show();
    for (int i = 1; i <= schritte; ++i) {
        double anteil = wachsen ? double(i) / schritte : double(schritte - i + 1) / schritte;
        // Neither side goes below 1 pixel, so the band never has an empty size.
        QSize s(std::max(1, int(ziel.width() * anteil)), std::max(1, int(ziel.height() * anteil)));
        band.setGeometry(QRect(mitte - QPoint(s.width() / 2, s.height() / 2), s));
        QApplication::processEvents();
        QThread::msleep(1);
    }
}

namespace {
// The free area of the screen the widget stands on (without task bars); no
// dialog grows past it.
QRect FreieFlaeche(const QWidget* w) {
    // Falls back to the primary screen when the widget has no screen. With no screen at all the
    // result is an empty rectangle, which the callers treat as "no limit".
    QScreen* sc = w ? w->screen() : nullptr;
    if (!sc) sc = QGuiApplication::primaryScreen();
    return sc ? sc->availableGeometry() : QRect();
}
}  // namespace

namespace {

// A row of four or more buttons laid out side by side, directly in `l`.
bool Knopfreihe(QLayout* l) {
    // Only a left-to-right box qualifies. Spacers are skipped, and any nested layout or non-button
    // widget rejects the row. Example: a stretch plus three buttons gives false, because 3 is
    // below 4.
    auto* box = qobject_cast<QBoxLayout*>(l);
    if (!box || box->direction() != QBoxLayout::LeftToRight) return false;
    int knoepfe = 0;
    for (int i = 0; i < box->count(); ++i) {
        QLayoutItem* it = box->itemAt(i);
        if (it->spacerItem()) continue;
        if (!it->widget() || !qobject_cast<QAbstractButton*>(it->widget())) return false;
        ++knoepfe;
    }
    return knoepfe >= 4;
}

// Where the dialog needs more width than the screen has, its rows of buttons
// go onto two lines.
void KnopfreihenUmbrechen(QLayout* l) {
    // Recurses only into box layouts. Each qualifying row is replaced, at the same index, by a
    // grid with ceil(n/2) columns, and its spacers are dropped. Example: 5 buttons give 3 columns,
    // buttons 0 to 2 on row 0 and buttons 3 and 4 on row 1.
    auto* box = qobject_cast<QBoxLayout*>(l);
    if (!box) return;
    for (int i = 0; i < box->count(); ++i) {
        QLayout* kind = box->itemAt(i)->layout();
        if (!kind) continue;
        if (!Knopfreihe(kind)) {
            KnopfreihenUmbrechen(kind);
            continue;
        }
        std::vector<QWidget*> knoepfe;
        for (int k = 0; k < kind->count(); ++k)
            if (QWidget* w = kind->itemAt(k)->widget()) knoepfe.push_back(w);
        for (QWidget* w : knoepfe) kind->removeWidget(w);
        auto* gitter = new QGridLayout;
        const int spalten = static_cast<int>(knoepfe.size() + 1) / 2;
        for (std::size_t k = 0; k < knoepfe.size(); ++k)
            gitter->addWidget(knoepfe[k], static_cast<int>(k) / spalten, static_cast<int>(k) % spalten);
        delete box->takeAt(i);  // the row's own items go with it, the buttons stay
        box->insertLayout(i, gitter);
    }
}

}  // namespace

void Tform13::Platzieren() {
    {
        const QRect frei = FreieFlaeche(hauptfenster_ ? hauptfenster_ : this);
        // Rows are broken only when even the minimum width hint is wider than the free area.
        // invalidate and activate make the new, narrower hint count for the resize below.
        if (layout() && !frei.isEmpty() && minimumSizeHint().width() > frei.width()) {
            KnopfreihenUmbrechen(layout());
            layout()->invalidate();
            layout()->activate();
        }
    }
    // Without a main window the width is 718, so SkalierteBreite returns the design width
    // unchanged.
    int hw = hauptfenster_ ? hauptfenster_->width() : 718;
    const QRect frei = FreieFlaeche(hauptfenster_ ? hauptfenster_ : this);
    // The window frame around the dialog, as far as the desktop has drawn one.
    const QSize rahmen = frameGeometry().size().expandedTo(size()) - size();
    // A positive design width sets the width; otherwise the current width stays. The height is
    // always the current one.
    QSize soll(designBreite_ > 0 ? SkalierteBreite(designBreite_, hw) : width(), height());
    if (!frei.isEmpty())  // never wider or taller than the free screen
        soll = soll.boundedTo(frei.size() - rahmen);
    // The maximum size is capped too, so the user cannot drag the dialog past the free area later.
    if (!frei.isEmpty()) setMaximumSize(maximumSize().boundedTo(frei.size() - rahmen));
    resize(soll);
    QRect bezug;
    if (hauptfenster_)
        bezug = QRect(hauptfenster_->mapToGlobal(QPoint(0, 0)), hauptfenster_->size());
    else
        bezug = frei;
    // With no main window and no screen there is nothing to place against, so Qt's position stays.
    if (bezug.isEmpty()) return;
    QSize s = size() + rahmen;
    // Zentriert splits the leftover space in half; any other placement puts the dialog a third of
    // the way from the top-left. Example: a reference 1000 wide and a frame 400 wide give an x
    // offset of 300 when centred and 200 otherwise.
    const int teil = platzierung_ == Platzierung::Zentriert ? 2 : 3;
    QPoint p(bezug.x() + (bezug.width() - s.width()) / teil,
             bezug.y() + (bezug.height() - s.height()) / teil);
    if (!frei.isEmpty()) {  // wholly on the screen, whatever the main window's place
        // QRect's right and bottom are inclusive, hence the +1. max comes last, so the top-left
        // corner stays on screen even if the frame were larger.
        p.setX(std::max(frei.left(), std::min(p.x(), frei.right() + 1 - s.width())));
        p.setY(std::max(frei.top(), std::min(p.y(), frei.bottom() + 1 - s.height())));
    }
    move(p);
}

void Tform13::showEvent(QShowEvent* e) {
    // gemeldet_ makes placement and the report happen once per show cycle. hideEvent clears it, so
    // the next show places the dialog again.
    if (!gemeldet_) {
        Platzieren();
        gemeldet_ = true;
        if (FensterMelder()) FensterMelder()(true);
    }
    QDialog::showEvent(e);
}

void Tform13::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    if (gemeldet_) {
        gemeldet_ = false;
        if (FensterMelder()) FensterMelder()(false);
    }
}

// A widget opts out through the boolean property eigeneEingabetaste. A combo box is skipped only
// while its popup is open, so Enter can pick an entry. The handled key is consumed and never
// reaches the widget.
bool Tform13::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->window() == this) {
            auto* k = static_cast<QKeyEvent*>(e);
            bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            // Enter steps on, except where it has a meaning of its own.
            if (enter && k->modifiers() == Qt::NoModifier && !qobject_cast<QAbstractButton*>(w) &&
                !qobject_cast<QTextEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w) &&
                !qobject_cast<QAbstractItemView*>(w) &&
                !w->property("eigeneEingabetaste").toBool() &&
                !(qobject_cast<QComboBox*>(w) && static_cast<QComboBox*>(w)->view()->isVisible())) {
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace quarnel::gui
