/*
 * Tells the notice check's "Wie berechnet?" which explanation tree to open for a line. A line with
 * a result of its own opens that tree with no nodes. Any other line is looked up by its key in the
 * route table, which gives the tree that holds it and the nodes to select, filled in for the
 * line's spouse.
 */
#include "results/postenbaum.h"

#include <string_view>

#include "results/bescheidpruefung.h"
#include "results/wieberechnet.h"

namespace quarnel {
namespace {

// A route for a line without a result of its own: the line's key, the tree to open, and nodes in
// order of preference.
struct Weg {
    std::string_view posten, ergebnis;
    // Routes with fewer than three nodes leave the remaining slots empty, and those are skipped.
    std::string_view knoten[3];
};
// The kinds of income by their number in the loss offset ("Einkunftsart1Er":
// employment of the taxpayer); %s stands for the person (Er, Sie).
constexpr Weg Wege[] = {
    {"EkNsa", "SummeEk", {"Einkunftsart1%s", "ArbLohn%s", "WkNsa%s"}},
    {"EkKap", "SummeEk", {"Einkunftsart2%s", "KapEinn%s"}},
    {"EkVuV", "SummeEk", {"Einkunftsart3%s", "EkVuV%s"}},
    {"EkGew", "SummeEk", {"Einkunftsart4%s", "EkGew%s"}},
    {"EkSelb", "SummeEk", {"Einkunftsart5%s", "EkSelb%s"}},
    {"EkLuF", "SummeEk", {"Einkunftsart6%s", "EkLuF%s"}},
    {"EkSonst", "SummeEk", {"Einkunftsart7%s", "SonstRente%s"}},
    {"AltEntl", "GesamtbetragEk", {"AltEntl", "AltEntlEr"}},
    {"Vorsorge", "VorsorgeAbziehbar", {}},
    {"SaUebrige", "SonderausgabenUebrige", {}},
    {"Agb", "Einkommen", {"AgBAbziehbar"}},
    {"Verlustabzug", "Einkommen", {"VerlustabzugAbziehbar"}},
    {"KinderFb", "ZvE", {"KindFbAbzug"}},
    {"Tarif", "EStFestzusetzen", {"EStTarif", "EStTarifRest"}},
    {"KiStEr", "GesamtSaldo", {"KiStFestEr", "KiStFestzusetzen", "KiStSaldo"}},
    {"KiStSie", "GesamtSaldo", {"KiStFestSie", "KiStFestzusetzen", "KiStSaldo"}},
    {"KapESt", "GesamtSaldo", {"KapEStAnrechIn"}},
    {"KSt", "GesamtSaldo", {"KStAnrechIn"}},
    {"Vorauszahlungen", "EStGezahlt", {"EStVzEr"}},
};

}  // namespace

Postenbaum BaumDesPostens(int posten) {
    Postenbaum b;
    const auto alle = Posten();
    // A number outside the list gives the empty Postenbaum, which means no tree.
    if (posten < 0 || posten >= int(alle.size())) return b;
    if (const std::string_view eigen = ErgebnisDesPostens(posten); !eigen.empty()) {
        b.ergebnis = std::string(eigen);
        return b;
    }
    std::string_view schluessel = alle[std::size_t(posten)].schluessel;
    std::string_view person;
    // Only a key that starts with "Ek" loses its person, and only when more than the suffix
    // remains. So "EkNsaSie" becomes "EkNsa" with person "Sie", while "KiStEr" keeps its suffix
    // and matches its own route.
    for (std::string_view p : {"Er", "Sie"})
        if (schluessel.size() > p.size() && schluessel.ends_with(p) &&
            schluessel.starts_with("Ek")) {
            person = p;
            schluessel.remove_suffix(p.size());
        }
    for (const Weg& w : Wege) {
        if (w.posten != schluessel) continue;
        b.ergebnis = std::string(w.ergebnis);
        for (std::string_view k : w.knoten) {
            if (k.empty()) continue;
            std::string name(k);
            // Worked example: "EkNsaEr" gives SummeEk with Einkunftsart1Er, ArbLohnEr and WkNsaEr.
            // With no person, %s is replaced by nothing.
            if (const auto stelle = name.find("%s"); stelle != std::string::npos)
                name.replace(stelle, 2, person);
            b.knoten.push_back(name);
        }
    }
    // A key with no route comes back with ergebnis "", so no tree opens.
    return b;
}

}  // namespace quarnel
