// The office's notice read from any text: the lines, the amounts found by
// caption and the notice's own arithmetic must neither crash nor overflow;
// every figure taken stays within the limit, and each amount of a line is a
// finite number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "results/bescheidlesen.h"

using namespace quarnel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (double b : BetraegeDerZeile(text.substr(0, 200)))
        if (!std::isfinite(b)) std::abort();
    const GelesenerBescheid g = BescheidVerstehen(TextAlsDokument(text));
    AmtsBescheid amt;
    GeleseneUebernehmen(g, amt);
    for (double w : amt.wert)
        if (!BescheidBetragGueltig(w)) std::abort();
    if (amt.finanzamt.size() > 40 || amt.steuernummer.size() > 40) std::abort();
    if (static_cast<int>(Unbestaetigt(amt).size()) != g.Gefunden()) std::abort();
    return 0;
}
