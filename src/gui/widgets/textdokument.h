// A long read-only text (help pages, the check report) as a screen reader
// reads it: line by line with the caret, the text without the layout's
// frame and paragraph marks.
#pragma once

class QTextEdit;

namespace quarnel::gui {

// Gives `ansicht` a caret the arrow keys move (links stay reachable with
// Tab) and the reader a text of plain lines.
void AlsTextdokument(QTextEdit* ansicht);

}  // namespace quarnel::gui
