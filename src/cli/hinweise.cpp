// quarnel-cli hinweise: the savings finder on a case file: every election,
// allowance and forgotten entry that would lower the burden, each with its
// exact saving, the largest first. Never writes the file.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "befehle.h"
#include "case/caserecord.h"
#include "case/json.h"
#include "results/sparhinweise.h"
#include "results/veranlagung.h"
#include "shell/anzeige.h"

namespace quarnel::cli {
namespace {

// Runs the savings finder on one case file and prints its result, either as a numbered text list
// (Text) or as one JSON object (Json). Hinweise parses the options, reads the case and an optional
// prior-year case, and calls SparhinweiseFinden once. It hands the resulting Sparhinweise to
// exactly one of the two printers, so both show the same list in the order given. Amounts print as
// DM in text and with two decimals in JSON. Hints marked beispiel are tagged in both, and the
// totals come with and without them.
void Text(const Sparhinweise& s) {
    std::printf("Sparhinweise (%s), Steuerbelastung jetzt %s\n",
                s.ehegatten ? VeranlagungsartText(s.art) : "Einzelveranlagung",
                BetragDM(s.last).c_str());
    if (s.liste.empty()) {
        std::printf("Keine Hinweise: der Fall nutzt alles, was sich prüfen lässt.\n");
        return;
    }
    int n = 0;
    // Numbering starts at 1 and is padded to two columns, so up to 99 hints line up.
    for (const Sparhinweis& h : s.liste) {
        std::printf("\n%2d. %s\n    %s, %s: Ersparnis %s%s\n", ++n, h.titel.c_str(),
                    h.paragraph.c_str(), HinweisFamilieText(h.familie),
                    BetragDM(h.ersparnis).c_str(), h.beispiel ? " (Beispiel)" : "");
        std::printf("    Eintragen: %s\n    Nachweis: %s\n", h.eingabe.c_str(), h.nachweis.c_str());
    }
    std::printf("\nSumme der einzelnen Ersparnisse: %s (ohne Beispiele %s)\n",
                BetragDM(s.summe).c_str(), BetragDM(s.summeOhneBeispiele).c_str());
}

void Json(const Sparhinweise& s) {
    std::printf("{\n  \"veranlagungsart\": \"%s\",\n  \"last\": %.2f,\n  \"summe\": %.2f,\n"
                "  \"summe_ohne_beispiele\": %.2f,\n  \"hinweise\": [",
                s.ehegatten ? VeranlagungsartSchluessel(s.art) : "einzeln", s.last, s.summe, s.summeOhneBeispiele);
    // erstes puts a comma before every hint but the first, which keeps the array valid JSON; text
    // fields pass through JsonZeichenkette for quoting and escaping.
    bool erstes = true;
    for (const Sparhinweis& h : s.liste) {
        std::printf("%s\n    {\"kennung\": %s, \"familie\": \"%s\", \"titel\": %s, "
                    "\"paragraph\": %s, \"eingabe\": %s, \"nachweis\": %s, \"beispiel\": %s, "
                    "\"feld\": %s, \"last_vorher\": %.2f, \"last_nachher\": %.2f, "
                    "\"ersparnis\": %.2f, \"aenderungen\": [",
                    erstes ? "" : ",", JsonZeichenkette(h.kennung).c_str(),
                    HinweisFamilieSchluessel(h.familie), JsonZeichenkette(h.titel).c_str(),
                    JsonZeichenkette(h.paragraph).c_str(), JsonZeichenkette(h.eingabe).c_str(),
                    JsonZeichenkette(h.nachweis).c_str(), h.beispiel ? "true" : "false",
                    JsonZeichenkette(h.feld).c_str(), h.lastVorher, h.lastNachher, h.ersparnis);
        for (std::size_t i = 0; i < h.aenderungen.size(); ++i) {
            const HinweisAenderung& a = h.aenderungen[i];
            // Each change names the field by its catalog id, followed by the element number and
            // the old and new amounts.
            std::printf("%s{\"feld\": %s, \"element\": %d, \"alt\": %.2f, \"neu\": %.2f}",
                        i ? ", " : "", JsonZeichenkette(Def(a.feld).id).c_str(), a.element, a.alt,
                        a.neu);
        }
        std::printf("]}");
        erstes = false;
    }
    std::printf("\n  ]\n}\n");
}

int Hinweise(const std::vector<std::string>& args) {
    std::string pfad, vorjahrPfad;
    bool json = false, kurz = false;
    // Options may come before or after the file name. A --vorjahr with no following value falls to
    // the unknown-option branch, as in "hinweise a.S01 --vorjahr".
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json")
            json = true;
        else if (a == "--kurz")
            kurz = true;
        else if (a == "--vorjahr" && i + 1 < args.size())
            vorjahrPfad = args[++i];
        else if (!a.empty() && a[0] == '-')
            return Fehler("unbekannte Option: " + a);
        else if (pfad.empty())
            pfad = a;
        else
            return Fehler("nur eine Datei erwartet");
    }
    if (pfad.empty())
        return Fehler("Aufruf: quarnel-cli hinweise DATEI [--kurz] [--vorjahr DATEI.S00] [--json]");
    auto fall = std::make_unique<CaseRecord>();
    // A nonzero code from FallLesen becomes the exit code.
    if (const int rc = FallLesen(pfad, *fall)) return rc;
    std::unique_ptr<CaseRecord> vorjahr;
    // The prior-year file is read only when --vorjahr was given; otherwise vorjahr stays null and
    // the finder gets nullptr.
    if (!vorjahrPfad.empty() && !(vorjahr = SparhinweisVorjahrLesen(vorjahrPfad)))
        return Fehler("kein lesbarer Vorjahresfall: " + vorjahrPfad);
    const Sparhinweise s = SparhinweiseFinden(*fall, kurz, vorjahr.get());
    if (json)
        Json(s);
    else
        Text(s);
    return 0;
}

const BefehlEintrag kHinweise(
    "hinweise", "hinweise DATEI [--kurz] [--vorjahr DATEI.S00] [--json]",
    "findet ungenutzte Wahlrechte, Freibeträge und vergessene Angaben mit ihrer Ersparnis "
    "(schreibt nicht)",
    &Hinweise);

}  // namespace
}  // namespace quarnel::cli
