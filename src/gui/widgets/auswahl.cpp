/*
 * A combo box that takes focus by Tab and click, gets its entries from one "|"-separated string
 * with nothing selected, and turns the wheel only while it has focus. CnoC sets a button's check
 * state with its signals blocked.
 */
#include "widgets/auswahl.h"

#include <QSignalBlocker>
#include <QWheelEvent>

#include "widgets/zugang.h"

namespace quarnel::gui {

AuswahlBox::AuswahlBox(QWidget* eltern) : QComboBox(eltern) {
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    AuswahlSprechbar(this);
}

void AuswahlBox::SetzeEintraege(const QString& auswahl) {
    const QSignalBlocker sperre(this);
    clear();
    // An empty string gives no entries rather than a single empty one.
    if (!auswahl.isEmpty()) addItems(auswahl.split(u'|'));
    setCurrentIndex(-1);
}

void AuswahlBox::SetzeIndex(int i) {
    // An index out of range selects nothing.
    setCurrentIndex(i >= 0 && i < count() ? i : -1);
}

void AuswahlBox::wheelEvent(QWheelEvent* e) {
    if (hasFocus())
        QComboBox::wheelEvent(e);
    else
        e->ignore();
}

void CnoC(QAbstractButton* knopf, bool an) {
    const QSignalBlocker sperre(knopf);
    knopf->setChecked(an);
}

}  // namespace quarnel::gui
