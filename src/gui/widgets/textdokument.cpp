/*
 * Gives a QTextEdit marked with the "textdokument" property an accessible interface of role
 * EditableText whose text is the document's plain text. Caret, selection and character offsets are
 * passed straight to and from QTextCursor positions, which line up one for one with that plain
 * text. The factory is installed once on the first call of AlsTextdokument; for other objects it
 * returns null, so Qt's usual interfaces apply.
 */
#include "widgets/textdokument.h"

#include <QAccessibleWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace quarnel::gui {

namespace {

// The text of the view as the reader gets it: the document's plain text, in
// which frame and paragraph marks are line ends, at the same offsets as
// the caret's positions.
class Textdokument : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit Textdokument(QTextEdit* e) : QAccessibleWidget(e, QAccessible::EditableText) {}

    // Without this cast the reader would not find the text interface.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Read-only and editable are kept opposite, following the view.
        s.readOnly = Ansicht()->isReadOnly();
        s.editable = !s.readOnly;
        s.multiLine = true;
        s.focusable = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? Text() : QAccessibleWidget::text(t);
    }

    // Only selection 0 exists; any other index, or no selection, reports the range 0 to 0.
    void selection(int i, int* start, int* ende) const override {
        *start = *ende = 0;
        const QTextCursor c = Ansicht()->textCursor();
        if (i == 0 && c.hasSelection()) {
            *start = c.selectionStart();
            *ende = c.selectionEnd();
        }
    }
    int selectionCount() const override { return Ansicht()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int ende) override { setSelection(0, start, ende); }
    void removeSelection(int) override {
        QTextCursor c = Ansicht()->textCursor();
        c.clearSelection();
        Ansicht()->setTextCursor(c);
    }
    // The selection index is ignored; the anchor goes to start, and the cursor moves to ende while
    // keeping it.
    void setSelection(int, int start, int ende) override {
        QTextCursor c(Ansicht()->document());
        c.setPosition(Begrenzt(start));
        c.setPosition(Begrenzt(ende), QTextCursor::KeepAnchor);
        Ansicht()->setTextCursor(c);
    }
    int cursorPosition() const override { return Ansicht()->textCursor().position(); }
    void setCursorPosition(int p) override {
        QTextCursor c = Ansicht()->textCursor();
        c.setPosition(Begrenzt(p));
        Ansicht()->setTextCursor(c);
    }
    // Each call builds the whole plain text of the document.
    QString text(int start, int ende) const override { return Text().mid(start, ende - start); }
    int characterCount() const override { return int(Text().size()); }
    QRect characterRect(int offset) const override {
        QTextCursor c(Ansicht()->document());
        c.setPosition(Begrenzt(offset));
        QRect r = Ansicht()->cursorRect(c);
        // The rectangle is at least 1 px wide and one average character wide, and is returned in
        // screen coordinates.
        r.setWidth(std::max(1, Ansicht()->fontMetrics().averageCharWidth()));
        return QRect(Ansicht()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& p) const override {
        // The reader gives a screen point; it is mapped into the viewport before the lookup.
        return Ansicht()->cursorForPosition(Ansicht()->viewport()->mapFromGlobal(p)).position();
    }
    void scrollToSubstring(int start, int) override {
        setCursorPosition(start);
        Ansicht()->ensureCursorVisible();
    }
    // No text attributes are reported: an empty range at the offset.
    QString attributes(int offset, int* start, int* ende) const override {
        *start = *ende = offset;
        return {};
    }

  private:
    QTextEdit* Ansicht() const { return static_cast<QTextEdit*>(widget()); }
    QString Text() const {
        // Frame marks (U+FDD0, U+FDD1) and paragraph separators become line
        // ends; a non-breaking space a space: one character for one.
        return Ansicht()->document()->toPlainText();
    }
    // Example: with 120 characters, 500 becomes 120 and -3 becomes 0.
    int Begrenzt(int p) const { return std::clamp(p, 0, characterCount()); }
};

QAccessibleInterface* Fabrik(const QString&, QObject* o) {
    // Null for anything not marked, so Qt falls back to its own interface.
    if (!o || !o->property("textdokument").toBool()) return nullptr;
    if (auto* e = qobject_cast<QTextEdit*>(o)) return new Textdokument(e);
    return nullptr;
}

}  // namespace

void AlsTextdokument(QTextEdit* ansicht) {
    // The static initializer installs the factory once per process, even if this is first called
    // with a null view.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(Fabrik);
        return true;
    }();
    (void)eingerichtet;
    if (!ansicht) return;
    ansicht->setProperty("textdokument", true);
    // The existing interaction flags are kept; keyboard selection gives the view a caret that the
    // arrow keys move.
    ansicht->setTextInteractionFlags(ansicht->textInteractionFlags() | Qt::TextSelectableByKeyboard |
                                     Qt::TextSelectableByMouse | Qt::LinksAccessibleByKeyboard);
}

}  // namespace quarnel::gui
