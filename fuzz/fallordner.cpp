// Any byte sequence as a file of a case folder: its row is made without a
// crash, says why the file did not read or carries the computed case, and
// its CSV row has every field. The first byte picks whether the rest is
// taken as it is or cut or padded to the size of a case file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "case/falldatei.h"
#include "results/fallordner.h"

using namespace quarnel;

namespace {

void Pruefe(bool b) {
    if (!b) std::abort();
}

struct Umgebung {
    std::string verzeichnis;
    Pruefkatalog katalog;  // empty: the findings are counted without texts
    OrdnerAuftrag auftrag;
    Umgebung() {
        char muster[] = "/dev/shm/fuzzordnerXXXXXX";
        char ersatz[] = "/tmp/fuzzordnerXXXXXX";
        const char* v = ::mkdtemp(muster);
        verzeichnis = v ? v : ::mkdtemp(ersatz);
        auftrag.verzeichnis = verzeichnis;
        auftrag.katalog = &katalog;
        auftrag.heute = 153000;
    }
    ~Umgebung() {
        std::remove((verzeichnis + "/f.S01").c_str());
        ::rmdir(verzeichnis.c_str());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Umgebung u;
    if (size == 0) return 0;
    const bool passend = data[0] % 2;
    std::vector<uint8_t> datei(data + 1, data + size);
    if (passend) datei.resize(FallDateiGroesse, 0);
    const std::string pfad = u.verzeichnis + "/f.S01";
    FILE* f = std::fopen(pfad.c_str(), "wb");
    Pruefe(f != nullptr);
    Pruefe(datei.empty() || std::fwrite(datei.data(), 1, datei.size(), f) == datei.size());
    std::fclose(f);

    const OrdnerZeile z = FallZeileRechnen(pfad, "f.S01", u.auftrag);
    Pruefe(z.Gelesen() == z.grund.empty());
    if (datei.size() != FallDateiGroesse) Pruefe(!z.Gelesen());
    if (z.Gelesen()) Pruefe(z.teile.empty() || z.teile.size() == 2);
    const std::string csv = OrdnerCsvZeile(z);
    int trenner = 0;
    bool zitat = false;
    for (char c : csv) {
        zitat ^= c == '"';
        trenner += c == ';' && !zitat;
    }
    Pruefe(trenner == 30 && !zitat);
    return 0;
}
