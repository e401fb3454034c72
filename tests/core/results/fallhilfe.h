// Case files of tests/cases read for the core tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calc/berechnung.h"
#include "calc/deklaration.h"
#include "calc/fall.h"
#include "case/zeichensatz.h"
#include "results/bescheid.h"
#include "results/bescheid_veranlagung.h"

namespace quarnel::test {

// The computation case in the file; nullptr, with the reader's error in
// *fehler, when the file holds none (the folders of notices and letters).
inline std::unique_ptr<Fall> FallDateiLesen(const std::filesystem::path& pfad,
                                            FallFehler* fehler = nullptr) {
    std::ifstream in(pfad, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    auto fall = std::make_unique<Fall>();
    FallFehler f;
    if (FallLesen(s.str(), *fall, f)) return fall;
    if (fehler) *fehler = f;
    return nullptr;
}

// The program's own notice of the case (computed on a copy), UTF-8 lines.
inline std::vector<std::string> EigenerBescheid(const CaseRecord& fall, const std::string& datum) {
    auto satz = std::make_unique<CaseRecord>(fall);
    auto e = std::make_unique<CalcInput>();
    auto r = std::make_unique<CalcResult>();
    DeklarationFuellen(*satz, *e, *r, false);
    Berechne(*e, *r);
    BescheidAngaben a;
    a.datum = datum;
    BescheidTexteSetzen(*satz, a);
    Ergebnistext t;
    BescheidNachVeranlagung(*satz, *e, *r, a, t);
    std::vector<std::string> zeilen;
    for (const std::string& z : t.zeilen) zeilen.push_back(Cp1252ZuUtf8(z));
    return zeilen;
}

}  // namespace quarnel::test
