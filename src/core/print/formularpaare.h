// Person pairs of the annex sheets: a field pair such as 12, 13 names the
// two person columns of one line, and the index of the definition line
// (1 taxpayer, 2 spouse; any other index counts as 1) chooses the person.
#pragma once

#include <optional>
#include <span>

#include "calc/betrag.h"
#include "print/formularwerte.h"

namespace quarnel {

// One record field pair of a line. Several entries with the same field
// number are added up (a line showing a sum of fields).
struct Personenpaar {
    int feld;  // the first of the two field numbers
    Feld stpfl, ehegatte;
};

inline int IndexImBereich(int index, int bis) { return index >= 1 && index <= bis ? index : 1; }

// The amount of the field pair of `z`, nothing when no pair has that number.
inline std::optional<double> Paarwert(const CaseRecord& r, std::span<const Personenpaar> paare,
                                      const Definitionszeile& z) {
    std::optional<double> summe;
    const bool ehegatte = IndexImBereich(z.index, 2) == 2;
    for (const Personenpaar& p : paare)
        if (z.feld == p.feld || z.feld == p.feld + 1)
            summe = summe.value_or(0) + r.Dbl(ehegatte ? p.ehegatte : p.stpfl);
    return summe;
}

// Without the spouse's column (the basic table, or no joint return) nothing
// of the spouse is declared: not even the texts of a line whose amounts are
// only the spouse's.
inline bool OhneEhegatte(const CaseRecord& r) {
    return r.Bool(Feld::Grundtabelle) || !r.Bool(Feld::Splitting);
}

// The texts (dates, crosses) of fields von..bis belong to the amounts of the
// pairs numbered paarVon..paarBis.
struct Textzeile {
    int von, bis, paarVon, paarBis;
};

// False when field `feld` is a text of a line in `zeilen` that the return
// leaves out: no spouse's column and no amount of the taxpayer on the line.
inline bool TextGedruckt(const CaseRecord& r, std::span<const Personenpaar> paare,
                         std::span<const Textzeile> zeilen, int feld) {
    if (!OhneEhegatte(r)) return true;
    for (const Textzeile& z : zeilen) {
        if (feld < z.von || feld > z.bis) continue;
        for (const Personenpaar& p : paare)
            if (p.feld >= z.paarVon && p.feld <= z.paarBis && IstNichtNull(r.Dbl(p.stpfl))) return true;
        return false;
    }
    return true;
}

}  // namespace quarnel
