// The few sentences above the tree of "Wie berechnet?": what drives the
// figure, taken from the recorded computation. A balance names the taxes
// whose due amount differs most from what was paid ahead; a tax or an income
// names its taxable base and what lowered it most; any other figure its
// largest parts. Every amount a sentence names is the amount of a node of
// the tree, so that the reader finds it below.
#pragma once

#include <string>
#include <vector>

#include "results/wieberechnet.h"

namespace quarnel {

struct Zusammenfassung {
    std::string text;  // two to four sentences (UTF-8); "" for an empty tree
    struct Genannt {
        std::string knoten;  // the internal name of the node
        double wert = 0;     // its amount as the sentence names it (without sign)
    };
    std::vector<Genannt> genannt;  // in the order the text names them
};

// The summary of the tree's figures as entered (the `vorher` side).
Zusammenfassung ErklaerungZusammenfassen(const Vergleichsknoten& wurzel);

// True when the node adds something: its amount is not 0 on either side.
// A node of 0 adds nothing, whatever it was computed from (a reduction
// without its condition, an allowance not granted).
bool TraegtBei(const Vergleichsknoten& k);

}  // namespace quarnel
