/*
 * Keeps a fixed list of state names and maps a 1-based state number to its name. KapStaatenAnzahl
 * gives the list's length, and KapStaatText checks its argument against that length before
 * indexing, so any number from 1 to the length returns the entry at index k - 1.
 */
#include "pages/staaten.h"

#include <iterator>

namespace quarnel {
namespace {

// Windows-1252; the states without their own row share the three "anderer
// Staat" rows, one per state.
constexpr const char* Staaten[] = {
    "\xc4"
    "gypten",
    "Argentinien",
    "Australien",
    "Belgien",
    "Brasilien",
    "Bulgarien",
    "China",
    "D\xe4"
    "nemark",
    "Estland",
    "Finnland",
    "Frankreich",
    "Griechenland",
    "Gro\xdf"
    "britannien",
    "Indien",
    "Indonesien",
    "Irland",
    "Island",
    "Israel",
    "Italien",
    "Japan",
    "Kanada",
    "Korea (Republik)",
    "Kroatien",
    "Lettland",
    "Litauen",
    "Luxemburg",
    "Malaysia",
    "Malta",
    "Marokko",
    "Mexiko",
    "Neuseeland",
    "Niederlande",
    "Norwegen",
    "\xd6"
    "sterreich",
    "Philippinen",
    "Polen",
    "Portugal",
    "Rum\xe4"
    "nien",
    "Russische F\xf6"
    "deration",
    "Schweden",
    "Schweiz",
    "Singapur",
    "Slowakei",
    "Slowenien",
    "Spanien",
    "S\xfc"
    "dafrika",
    "Thailand",
    "Tschechische Republik",
    "Tunesien",
    "T\xfc"
    "rkei",
    "Ungarn",
    "Vereinigte Staaten",
    "Zypern",
    "anderer Staat 1",
    "anderer Staat 2",
    "anderer Staat 3",
};

}  // namespace

std::string KapStaatText(int k) {
    // Number 1 gives the first entry; 0, negative numbers and anything above the count give an
    // empty string instead of reading past the array.
    return k >= 1 && k <= KapStaatenAnzahl() ? Staaten[k - 1] : "";
}

int KapStaatenAnzahl() {
    return static_cast<int>(std::size(Staaten));
}

}  // namespace quarnel
