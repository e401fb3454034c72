// The check report's row of savings: the three largest hints of the finder.
#pragma once

#include "case/caserecord.h"
#include "results/pruefbericht.h"

namespace quarnel {

// How many hints the check report names.
inline constexpr int SparhinweiseImBericht = 3;

// Adds the row "Sparhinweise" with the largest hints of the case before the
// report's end row (a report of every page only; nothing without a hint).
void SparhinweiseInBericht(const CaseRecord& fall, const Pruefauftrag& a, Pruefbericht& b);

}  // namespace quarnel
