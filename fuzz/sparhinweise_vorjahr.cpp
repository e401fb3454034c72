// Any bytes as the previous year's record beside a case: the savings finder
// takes over its entries as examples and must neither crash nor name a
// saving that is not a finite amount of at least 1 DM.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "case/vorjahr.h"
#include "results/sparhinweise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quarnel;
    VorjahrAuswahl alle;
    VorjahrAlle(alle);
    CaseRecord vorjahr;
    VorjahrUebernehmen(std::span<const uint8_t>(data, std::min(size, VorjahrSatzGroesse)), vorjahr,
                       alle);
    CaseRecord fall;
    NeuerFallDatensatz(fall);
    fall.SetzeDbl(Feld::Brutto, 52000, 1);
    const Sparhinweise s = SparhinweiseFinden(fall, false, &vorjahr);
    for (const Sparhinweis& h : s.liste)
        if (!std::isfinite(h.ersparnis) || h.ersparnis < SparhinweisMindestersparnis - 0.005)
            __builtin_trap();
    return 0;
}
