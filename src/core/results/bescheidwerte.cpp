// The office's figures as the user types them, in the window and on the
// command line alike: one reading, one limit, one message.
#include <cmath>
#include <string>

#include "case/feldwerte.h"
#include "results/bescheidpruefung.h"

namespace quarnel {

bool BescheidBetragGueltig(double x) {
    return std::isfinite(x) && std::fabs(x) <= BescheidHoechstbetrag;
}

std::optional<std::string> BescheidWertLesen(int posten, std::string_view text, double& wert) {
    if (posten < 0 || posten >= AnzahlPosten) return std::string("unbekannter Posten");
    const PostenDef& p = Posten()[static_cast<std::size_t>(posten)];
    if (p.format == PostenFormat::Tabelle) {
        if (text == "Grundtabelle" || text == "Grund" || text == "1") {
            wert = 1;
        } else if (text == "Splittingtabelle" || text == "Splitting" || text == "2") {
            wert = 2;
        } else {
            return std::string(p.schluessel) + "=Grundtabelle oder Splitting";
        }
        return std::nullopt;
    }
    const auto v = BetragAusText(text);
    if (!v) return "ungültiger Betrag für " + std::string(p.schluessel) + ": " + std::string(text);
    if (!BescheidBetragGueltig(*v))
        return "Betrag für " + std::string(p.schluessel) + " außerhalb von ±999.999.999,99 DM: " +
               std::string(text);
    wert = *v;
    return std::nullopt;
}

}  // namespace quarnel
