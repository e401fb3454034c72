// The case folder: 1,000 case files (copies of the sample case and of the
// whole test cases, some separately assessed, some with the office's notice
// and a deadline) read, computed and checked, on 1, 2 and 4 threads. The
// check of the printed texts needs the GUI's font measure and is left out.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "calc/betrag.h"
#include "calc/fall.h"
#include "case/fallbefehle.h"
#include "case/falldatei.h"
#include "results/bescheidpruefung.h"
#include "results/fallordner.h"
#include "shell/verzeichnisse.h"

namespace {

using namespace quarnel;
namespace fs = std::filesystem;

constexpr int kDateien = 1000;

std::string Inhalt(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The folder, made once and removed at exit.
class Ordner {
  public:
    Ordner() {
        // mkdtemp overwrites the trailing X characters in place, so the pattern is kept in a
        // mutable string and handed over through data().
        std::string muster = (fs::temp_directory_path() / "quarnel-ordnerXXXXXX").string();
        pfad_ = ::mkdtemp(muster.data());
        const Verzeichnisse v = VerzeichnisseBestimmen(VerzeichnisQuellenDesProzesses(), false);
        std::vector<std::vector<uint8_t>> vorlagen;
        const std::string beispiel = Inhalt(v.programm + "beispiele/Beispiel.S01");
        std::vector<uint8_t> b(beispiel.begin(), beispiel.end());
        vorlagen.push_back(b);
        // separately assessed
        CaseRecord r;
        // Only the first CaseRecord::Groesse bytes of the image are the record: they are copied
        // out, changed and copied back over the start of the same image, so the rest of this
        // template stays the sample's.
        std::copy_n(b.begin(), CaseRecord::Groesse, r.Bytes().begin());
        r.SetzeInt(Feld::Veranlagungsart, 1);
        std::copy(r.Bytes().begin(), r.Bytes().end(), b.begin());
        vorlagen.push_back(b);
        // with the office's notice (one deviation), posted ten days ago
        std::copy_n(beispiel.begin(), CaseRecord::Groesse, r.Bytes().begin());
        AmtsBescheid amt = AmtsBescheidVorbelegen(r);
        amt.aufgabeDatum = TagesNummer(2026, 12, 3);
        // Moving the first figure off by 500 from the prefilled value gives the comparison exactly
        // one deviation to find.
        amt.wert[0] += 500;
        Listensatz liste;
        AmtsBescheidSchreiben(amt, liste);
        std::vector<uint8_t> mitBescheid(beispiel.begin(), beispiel.end());
        // A fresh copy of the sample takes the written list record at the notice list's offset, so
        // this template differs from the sample only there.
        std::copy(liste.bytes.begin(), liste.bytes.end(),
                  mitBescheid.begin() + static_cast<std::ptrdiff_t>(ListenOffset(BescheidListe)));
        vorlagen.push_back(mitBescheid);
        // the whole cases of the tests
        auto satz = std::make_unique<CaseRecord>();
        auto notizen = std::make_unique<Notizblock>();
        auto l = std::make_unique<Listensatz>();
        // The image of an empty record, notes and lists; each test case's record is laid over its
        // start, so those templates carry the test record with empty notes and lists.
        const std::vector<uint8_t> neu = NeuesAbbild(*satz, *notizen, *l);
        for (const auto& e : fs::directory_iterator(QUARNEL_TESTFAELLE "/erklaerung")) {
            Fall fall;
            FallFehler fehler;
            // Test files that fail to read or hold no record are skipped, so the number of
            // templates depends on the test directory.
            if (!FallLesen(Inhalt(e.path()), fall, fehler) || !fall.satz) continue;
            std::vector<uint8_t> abbild = neu;
            std::copy(fall.satz->Bytes().begin(), fall.satz->Bytes().end(), abbild.begin());
            vorlagen.push_back(abbild);
        }
        for (int i = 0; i < kDateien; ++i) {
            // Templates are used round-robin: with 5 templates, for example, Fall0007 gets
            // template 7 % 5 = 2.
            const auto& a = vorlagen[static_cast<std::size_t>(i) % vorlagen.size()];
            char name[32];
            std::snprintf(name, sizeof name, "Fall%04d.S01", i);
            // The temporary stream is closed at the end of the statement, so each file is complete
            // before the folder is read.
            std::ofstream(pfad_ / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(a.data()), static_cast<std::streamsize>(a.size()));
        }
        // The benchmark hands out a pointer to this catalogue, so it must live as long as the
        // folder object, which is static.
        katalog_ = PruefkatalogLaden(v.formular + PruefkatalogName);
    }
    ~Ordner() {
        std::error_code f;
        // The error_code overload keeps the destructor from throwing if removal fails.
        fs::remove_all(pfad_, f);
    }
    std::string Pfad() const { return pfad_.string(); }
    const Pruefkatalog& Katalog() const { return katalog_; }

  private:
    fs::path pfad_;
    Pruefkatalog katalog_;
};

// Built on the first call, which happens before the timed loop; destroyed at program exit, which
// removes the folder.
Ordner& Tausend() {
    static Ordner o;
    return o;
}

void BM_Fallordner1000(benchmark::State& state) {
    OrdnerAuftrag a;
    a.verzeichnis = Tausend().Pfad();
    a.katalog = &Tausend().Katalog();
    // A fixed today makes deadlines counted from the notice's posting date come out the same in
    // every run.
    a.heute = TagesNummer(2026, 12, 13);
    // The thread count comes from the Arg(1), Arg(2) and Arg(4) registrations below.
    a.threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        double summe = 0;
        // Summing the totals gives DoNotOptimize one value that depends on every row.
        const std::size_t n = OrdnerLesen(a, [&](OrdnerZeile&& z) { summe += z.saldoGesamt; });
        // A short count marks the run as an error instead of timing a partial folder.
        if (n != kDateien) state.SkipWithError("nicht alle Dateien gelesen");
        benchmark::DoNotOptimize(summe);
    }
    state.SetItemsProcessed(state.iterations() * kDateien);
}
// Real time is measured because the reading is spread over several threads, and the main thread's
// CPU time alone would not show that.
BENCHMARK(BM_Fallordner1000)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
