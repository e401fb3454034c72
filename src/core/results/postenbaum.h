// Where "Wie berechnet?" of the notice check leads for a line: the tree of
// the line's own result, or for a line without one (an income of one
// spouse, a credit, the church tax of one spouse) the tree that holds it,
// with the nodes to select in order of preference.
#pragma once

#include <string>
#include <vector>

namespace quarnel {

struct Postenbaum {
    std::string ergebnis;              // the tree to open ("" : none)
    std::vector<std::string> knoten;   // the first of these the tree holds is selected
};
Postenbaum BaumDesPostens(int posten);

}  // namespace quarnel
