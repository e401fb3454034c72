// The savings finder on a rich joint case: every rule of the catalogue looks
// at it and most of them propose a change, each computed in full. It runs
// after every computation of the window, so it has one frame (16 ms).
#include <benchmark/benchmark.h>

#include "calc/betrag.h"
#include "case/caserecord.h"
#include "results/sparhinweise.h"

namespace {

using namespace quarnel;

// A joint case (Splitting on, Grundtabelle off) with two incomes, foreign income, three children
// and a disability entry, so that most savings rules have something to act on.
CaseRecord ReicherFall() {
    CaseRecord r;
    // Defaults of a new case come first; every setter below overrides one of them.
    NeuerFallDatensatz(r);
    r.SetzeBool(Feld::Grundtabelle, false);
    r.SetzeBool(Feld::Splitting, true);
    r.SetzeInt(Feld::ErSie_FamilienstandLB, 1);
    r.SetzeInt(Feld::FamStandSeit, TagesNummer(1975, 6, 1));
    r.SetzeInt(Feld::StpflGebDat, TagesNummer(1940, 2, 1));
    r.SetzeInt(Feld::EhegGebDat, TagesNummer(1944, 3, 9));
    r.SetzeInt(Feld::BundeslandLb, 8);
    r.SetzeInt(Feld::StpflReligionLB, 0);
    r.SetzeInt(Feld::StpflReligionVon, ErsterTagSteuerjahr);
    r.SetzeInt(Feld::StpflReligionBis, LetzterTagSteuerjahr);
    // The last argument picks the slot of the field: Brutto is set in slots 1 and 3.
    r.SetzeDbl(Feld::Brutto, 52000, 1);
    r.SetzeDbl(Feld::LStBrutto, 9000, 1);
    r.SetzeDbl(Feld::Brutto, 38000, 3);
    r.SetzeDbl(Feld::AndLoErs1, 30000, 3);
    r.SetzeDbl(Feld::Kosten4, 1950, 1);
    r.SetzeDbl(Feld::KistVzEr, 700);
    r.SetzeDbl(Feld::GSE1_VG55LjEr, 120000);
    r.SetzeInt(Feld::AuslStWahl, 2);
    // These two fields are written as raw bytes at the offset of their slot 1.
    r.SchreibeByte(CaseRecord::Offset(Feld::A_StpflCB, 1), 1);
    r.SchreibeByte(CaseRecord::Offset(Feld::A_ArtAusland, 1), 2);
    r.SetzeDbl(Feld::A_EinBetrag, 10000, 1);
    r.SetzeDbl(Feld::A_EinSteuern, 1500, 1);
    // Children 1 to 3, with birth years three apart, all in the country and registered for the
    // whole tax year.
    for (int k = 1; k <= 3; ++k) {
        r.SetzeInt(Feld::GebAm, TagesNummer(1976 + 3 * k, 6, 1), k);
        r.SetzeInt(Feld::InlandVom, ErsterTagSteuerjahr, k);
        r.SetzeInt(Feld::InlandBis, LetzterTagSteuerjahr, k);
        r.SetzeInt(Feld::KindschaftZuEhemannLB, 2, k);
        r.SetzeInt(Feld::KindschaftZuEhefrauLB, 2, k);
        r.SetzeBool(Feld::GemeldetStpflCB, true, k);
        r.SetzeDbl(Feld::ErhKiGeld, 3240, k);
    }
    // Only child 2 gets the special circumstance and the training period, each spanning the whole
    // tax year.
    r.SetzeBool(Feld::BesHeit_1, true, 2);
    r.SetzeInt(Feld::BesonderheitVom, ErsterTagSteuerjahr, 2);
    r.SetzeInt(Feld::BesonderheitBis, LetzterTagSteuerjahr, 2);
    r.SetzeInt(Feld::AusbildVom, ErsterTagSteuerjahr, 2);
    r.SetzeInt(Feld::AusbildBis, LetzterTagSteuerjahr, 2);
    r.SetzeInt(Feld::GradBehinderung, 100, 5);
    r.SetzeBool(Feld::HilfLosCB, true, 5);
    return r;
}

void BM_SparhinweiseReicherFall(benchmark::State& state) {
    // The case and the previous year are built outside the loop, so only the search is timed.
    const CaseRecord fall = ReicherFall();
    // A previous year with a few entries that the finder can take over as examples.
    CaseRecord vorjahr;
    NeuerFallDatensatz(vorjahr);
    vorjahr.SetzeInt(Feld::GradBehinderung, 50, 1);
    vorjahr.SetzeDbl(Feld::FortbildDM, 2500, 2);
    std::size_t n = 0;
    for (auto _ : state) {
        const Sparhinweise s = SparhinweiseFinden(fall, false, &vorjahr);
        n = s.liste.size();
        benchmark::DoNotOptimize(s.summe);
    }
    // The counter reports how many hints the last iteration found.
    state.counters["hinweise"] = static_cast<double>(n);
}
BENCHMARK(BM_SparhinweiseReicherFall)->Unit(benchmark::kMillisecond);

}  // namespace
