// A step computed through its rule: per method of the rule table the value,
// nothing recorded without an explanation, and with one the recorded step
// replays to the value the pass got.
#include "calc/schritt.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quarnel;

namespace {

// One table row: the call that each pass makes twice, the value it must return, and how many input
// values its recorded step must list.
struct Fall {
    const char* name;
    std::function<double()> rechnen;
    double erwartet;
    std::size_t gezeigt;  // values the recorded step shows
};

// Each lambda builds the step anew on every call, so the unrecorded and the recorded pass compute
// from the same inputs.
const Fall Faelle[] = {
    {"Summe",
     [] { return Schritt<"SpendenAbziehbar">(Erg("A", 100.5), Erg("B", 20), Erg("C", 0)); }, 120.5,
     3},
    {"SummeMindest0",
     [] {
         return Schritt<"AgBAbziehbar">(Ein("AgbAndereIn", 500),
                                        Erg("ZumutbareBelastung", 800, -1));
     },
     0, 2},
    {"Produkt gerundet",  // 30 % of 1001 DM, up to the full DM
     [] { return Schritt<"Schulgeld">(Ein("SchulgeldIn", 1001), Par("ParamSchulgeldSatz", 0.3)); },
     301, 2},
    {"Kappe", [] { return Schritt<"SpendenA">(Ein("SpendenIn1", 900), Erg("SpendenGrenze", 750)); },
     750, 2},
    {"KappeMindest0",
     [] {
         // All three arguments appear among the shown values, including the repeated parameter
         // name.
         return Schritt<"ParteiSpendenAbziehbar">(Ein("ParteiSpendenIn", 2000),
                                                  Par("ParamParteiSpendenHoechst", 3000, -1),
                                                  Par("ParamParteiSpendenHoechst", 3000));
     },
     0, 3},
    {"Mindestens",
     [] {
         // Three arguments give only two shown values, because the Wenn(false, …) argument leaves
         // no entry. Of 80 and 108, the larger, 108, is expected.
         return Schritt<"SonderausgabenUebrige">(Ein("KiStGezahltIn", 80),
                                                 Wenn(false, Ein("SteuerZinsenIn", 0)),
                                                 Erg("SaPauschbetrag", 108));
     },
     108, 2},
    {"HaelfteUeberGrenze",
     [] {
         // 250001 is 50001 over the limit; half of that is 25000.5, and 200000 + 25000.5 =
         // 225000.5, which becomes the expected 225001.
         return Schritt<"VerlustKappe">(Erg("VerlustRest", 250001),
                                        Par("ParamVerlustabzugGrenze", 200000));
     },
     225001, 2},
    {"HaelfteBisHoechstbetrag",
     [] {
         // Half of 1001 is 500.5, well under 3000, so the expected 500 means the half is rounded
         // down.
         return Schritt<"ErmParteiSpendenP">(Ein("ParteiSpendenIn", 1001),
                                             Par("ParamParteiSpendenHoechst", 3000));
     },
     500, 2},
    {"Haerteausgleich",
     [] {
         return Schritt<"Haertausgleich">(Erg("HaertNebeneinkuenfte", 1000), Erg("AltEntlEr", 0),
                                          Erg("HaertLohnOhneVersorgung", 30000),
                                          Erg("FreibetragLuF", 0));
     },
     600, 4},
    {"Vorsorgepauschale",  // 20 % of 40,000 DM in the caps, down to a multiple of 54
     [] {
         return Schritt<"Vorsorgepauschale">(Ein("LohnVorsPauschEr", 40000),
                                             Ein("LohnVorsPauschSie", 0, 0),
                                             Ein("UngekuerztEr", 1, 0), Ein("UngekuerztSie", 0, 0));
     },
     3888, 4},
    {"Soli nach der Splittingtabelle",
     [] {
         // 10000 × 0.055 = 550; the three arguments yield two shown values.
         return Schritt<"SoliFestzusetzen">(Ziel("SoliFestzusetzen", 2), Erg("SoliBasisESt", 10000),
                                            Par("ParamSoliSatz", 0.055));
     },
     550, 2},
    {"Verhaeltnis",
     [] { return Schritt<"AuslAnteil">(Ein("AuslEinnEr", 400), Erg("KapEinnEr", 1000)); }, 0.4, 2},
    // 5 % of 100,019.99 DM is 5,000.9995 DM: 5,000 DM, not the next DM
    {"Anteil auf volle DM abgerundet",
     [] {
         return Schritt<"SpendenGrenze">(Erg("GesamtbetragEk", 100019.99),
                                         Par("ParamSpendenSatz", 0.05));
     },
     5000, 2},
};

// Each row runs twice: first unrecorded, to fix the plain value, then inside a recording scope, to
// check that exactly one step is kept and that it replays to that value.
TEST(Schritt, Rechnet_nach_seiner_Regel) {
    for (const Fall& f : Faelle) {
        // The previous row's ErklaerungAufzeichnen must have ended with its scope, or this
        // unrecorded call would be recorded as well.
        ASSERT_EQ(AktiveErklaerung(), nullptr);
        EXPECT_DOUBLE_EQ(f.rechnen(), f.erwartet) << f.name;

        Erklaerung spur;
        double wert;
        {
            // The recording lasts only for this block; its end is what the next row's null check
            // relies on.
            ErklaerungAufzeichnen an(spur);
            wert = f.rechnen();
        }
        ASSERT_EQ(spur.Schritte().size(), 1u) << f.name;
        const Rechenschritt& s = spur.Schritte().front();
        // This is an exact comparison: the stored value must be the very double the call returned.
        EXPECT_EQ(s.wert, wert) << f.name;
        // Nachrechnen recomputes from the step's stored values and rule alone, so it may differ
        // only by floating-point rounding.
        EXPECT_DOUBLE_EQ(Nachrechnen(s), wert) << f.name;
        EXPECT_EQ(s.werte.size(), f.gezeigt) << f.name;
    }
}

TEST(Schritt, Nennt_Ergebnis_und_Quelle) {
    Erklaerung spur;
    {
        ErklaerungAufzeichnen an(spur);
        // As the assertions show, PersonNamen with 1 appends Sie, turning PflegeZusatz into
        // PflegeZusatzSie and PflegeVers into PflegeVersSie.
        const PersonNamen n{1};
        // 500 against the cap of 360 gives 360.
        Schritt<"PflegeZusatz">(n("PflegeZusatz"), Ein(n("PflegeVers"), 500),
                                Par("ParamPflegeZusatzHoechst", 360));
    }
    ASSERT_EQ(spur.Schritte().size(), 1u);
    const Rechenschritt& s = spur.Schritte().front();
    EXPECT_EQ(s.ergebnis, "PflegeZusatzSie");
    // The step keeps the name with the person's suffix, while its rule keeps the name without it.
    EXPECT_EQ(s.regel->ergebnis, "PflegeZusatz");
    EXPECT_EQ(s.wert, 360);
    EXPECT_EQ(s.werte[0].name, "PflegeVersSie");
    // An input's source is the catalog field for its suffixed name, while a parameter's source is
    // its own name.
    EXPECT_EQ(s.werte[0].quelle, KatalogfeldFuer("PflegeVersSie"));
    EXPECT_EQ(s.werte[1].quelle, "ParamPflegeZusatzHoechst");
}

}  // namespace
