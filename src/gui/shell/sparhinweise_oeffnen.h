// Opens the window "Sparhinweise" for the open case of the main window, and
// puts the list of hints beside the notice in the result window; taking a
// hint over marks the case changed, brings the open pages up to date and
// computes again, so the status bar's balance follows.
#pragma once

namespace quarnel::gui {

class TF_GlobMain;
struct ErgebnisDienste;

// True when the case was changed.
bool SparhinweiseOeffnen(TF_GlobMain& haupt);
// The list beside the notice (the result window's service).
void SparhinweiseAnbinden(TF_GlobMain& haupt, ErgebnisDienste& dienste);

}  // namespace quarnel::gui
