// The states a foreign receipt of the capital list comes from. An entry keeps
// the number of its state in one byte (0: no state given); the numbers are
// part of the case file, so the list only ever grows at its end.
#pragma once

#include <string>

namespace quarnel {

// The name of state k (1..KapStaatenAnzahl(), Windows-1252); "" outside.
std::string KapStaatText(int k);
int KapStaatenAnzahl();

}  // namespace quarnel
