// The office's figures from any bytes: any double formatted, a figure as
// typed, and the notice's list record as a case file holds it (the corpus
// starts from records with the notice's signature). Reading, formatting,
// comparing and the letter must neither crash nor overflow, and a figure
// read or typed stays within the limit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "case/caserecord.h"
#include "results/bescheidpruefung.h"
#include "results/einspruch.h"

using namespace quarnel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Any double, formatted: the notice's text never fails.
    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        const std::string t = DMText(x);
        if (t.empty() || t.size() > 420) std::abort();
    }
    // A figure as typed.
    const std::string_view text(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 64));
    for (int posten = 0; posten < AnzahlPosten; ++posten) {
        double w = 0;
        if (!BescheidWertLesen(posten, text, w) && !BescheidBetragGueltig(w)) std::abort();
    }
    // The list record as the file holds it, then the comparison with a new case.
    auto liste = std::make_unique<Listensatz>();
    std::memcpy(liste->bytes.data(), data, std::min(size, liste->bytes.size()));
    const AmtsBescheid b = AmtsBescheidLesen(*liste);
    for (double w : b.wert)
        if (!BescheidBetragGueltig(w)) std::abort();
    if (!b.vorhanden) return 0;
    static const std::unique_ptr<CaseRecord> fall = [] {
        auto r = std::make_unique<CaseRecord>();
        NeuerFallDatensatz(*r);
        return r;
    }();
    static const std::unique_ptr<CalcInput> gefuellt = Gefuellt(*fall);
    const Bescheidvergleich v = BescheidVergleichen(*gefuellt, b);
    for (const std::string& z : VergleichText(v, b, 0, 146827)) (void)z;
    (void)EinspruchErstellen(*fall, b, v, AngefochteneZeilen(v, b), 146827);
    return 0;
}
