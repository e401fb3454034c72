/*
 * Fills a private copy of the case into a fresh calculation input and result, runs the
 * computation, and reads off whether the counted foreign tax is credited or deducted.
 */
#include "print/formularberechnung.h"

#include <memory>

#include "calc/berechnung.h"
#include "calc/betrag.h"
#include "calc/deklaration.h"

namespace quarnel {

Formularberechnung FormularberechnungFuer(const CaseRecord& r) {
    auto kopie = std::make_unique<CaseRecord>(r);
    auto e = std::make_unique<CalcInput>();
    auto erg = std::make_unique<CalcResult>();
    DeklarationFuellen(*kopie, *e, *erg, false);
    Berechne(*e, *erg);
    Formularberechnung f;
    f.auslSteuer = NichtNegativ(e->AuslSteuerEr) + (e->FlagZusammen == 1 ? NichtNegativ(e->AuslSteuerSie) : 0);
    f.angerechnet = IstPositiv(f.auslSteuer) && erg->FlagAuslAnrechnung == 1;
    // Without a positive foreign tax both flags stay false; with one, exactly one of the two is
    // set.
    f.abgezogen = IstPositiv(f.auslSteuer) && !f.angerechnet;
    return f;
}

}  // namespace quarnel
