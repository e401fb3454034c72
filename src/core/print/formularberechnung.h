// What the computation decides that the printed return must declare its way:
// a foreign tax on capital income is either credited (§ 34c(1) EStG, declared
// in Anlage AUS) or deducted (§ 34c(2), declared in Anlage KAP as
// "abzuziehende ausl. Steuern"), never both.
#pragma once

#include "case/caserecord.h"

namespace quarnel {

struct Formularberechnung {
    double auslSteuer = 0;        // the foreign tax the assessment counts
    bool angerechnet = false;     // credited: Anlage AUS
    bool abgezogen = false;       // deducted: Anlage KAP page 2
};

// Runs the declaration values and the computation on a copy of the case.
Formularberechnung FormularberechnungFuer(const CaseRecord& r);

}  // namespace quarnel
