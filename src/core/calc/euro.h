// Amounts typed in euro in the DM year: the fixed rate of the changeover
// and the DM value of whole euro cents. DMinEuro (calc/betrag.h) is the way
// back and gives the cents typed.
#pragma once

namespace quarnel {

constexpr double EuroKurs = 1.95583;
// Cents times the rate, rounded to the Pfennig with halves away from zero,
// worked out in whole numbers so that no binary fraction tips a half.
long long EuroCentInPfennig(long long euroCent);
inline double EuroCentInDM(long long euroCent) {
    return static_cast<double>(EuroCentInPfennig(euroCent)) / 100;
}

}  // namespace quarnel
