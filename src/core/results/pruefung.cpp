/*
 * Runs the plausibility checks on a case record and collects finding numbers per page code. Sicht
 * gives the rule functions one read view of the record and its assessment, and Zeilencode with its
 * predicates classifies a form line by its description and amounts. Befundtabelle keeps, for each
 * page code, a list of finding entries plus optional extra texts keyed by page and position.
 * RegelnPruefen runs every rule group in a fixed order into one table, and AlleBefunde flattens
 * that table into a single list.
 */
#include "results/pruefung.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "results/pruefung_regeln.h"

namespace quarnel {

namespace pruefregeln {

// A text counts as blank when all its characters are spaces, so an empty text is blank too.
bool Sicht::Leer(Feld f, int e) const {
    for (char c : r.Text(f, e))
        if (c != ' ') return false;
    return true;
}

// Reads element e by the field's declared type: booleans and bytes become 1 or 0, and other
// non-text types go through the integer reader. A text field throws logic_error naming its id.
double Sicht::Wert(Feld f, int e) const {
    switch (Def(f).typ) {
        case FeldTyp::Double:
            return r.Dbl(f, e);
        case FeldTyp::Boolesch:
        case FeldTyp::Byte:
            return r.Bool(f, e) ? 1 : 0;
        case FeldTyp::Text:
            throw std::logic_error(std::string("Textfeld als Zahl: ") + Def(f).id);
        default:
            return r.Int(f, e);
    }
}

// Adds 1 for a description, 3 for his non-zero amount and 5 for hers, which counts only in a joint
// assessment. Each combination gives a distinct sum: 4 and 9 are complete lines, and 8 is both
// amounts without a description.
int Zeilencode(const Sicht& s, bool beschrieben, double betragEr, double betragSie) {
    return (beschrieben ? 1 : 0) + (IstNichtNull(betragEr) ? 3 : 0) +
           (s.Zusammen() && IstNichtNull(betragSie) ? 5 : 0);
}

// Codes 1, 3 and 8 are a description alone, or his amount without a description. Codes 5 and 6
// involve only her amount and pass here.
bool ZeileUnvollstaendigEr(int code) { return code == 1 || code == 3 || code == 8; }
bool ZeileUnvollstaendigSie(int code) { return code == 1 || code == 5 || code == 8; }
// Passes only empty lines (0) and described lines with an amount (4, 6, 9).
bool ZeileUnstimmig(int code) { return code != 0 && code != 4 && code != 6 && code != 9; }

}  // namespace pruefregeln

// Only a flag value of exactly 1 counts as set.
Veranlagung VeranlagungAus(const CalcInput& e) {
    return {e.FlagZusammen == 1, e.FlagEinzel == 1, e.AnzahlKinderHhFb};
}

void Befundtabelle::Setzen(int kennung, std::initializer_list<int> positionen) {
    Setzen(kennung, std::span<const int>(positionen.begin(), positionen.size()));
}

// A page code outside 0..HoechsteSeitenkennung throws. A valid call replaces the page's whole list
// and marks it, but leaves texts stored by Anhaengen untouched.
void Befundtabelle::Setzen(int kennung, std::span<const int> positionen) {
    if (kennung < 0 || kennung > HoechsteSeitenkennung) throw std::out_of_range("Seitenkennung");
    seiten_[kennung].assign(positionen.begin(), positionen.end());
    mitListe_.set(kennung);
}

void Befundtabelle::Anhaengen(int kennung, int nummer, std::string zusatz) {
    if (kennung < 0 || kennung > HoechsteSeitenkennung) throw std::out_of_range("Seitenkennung");
    mitListe_.set(kennung);
    // The text is keyed by the index the number is about to take, so this must run before
    // push_back.
    zusaetze_[{kennung, seiten_[kennung].size()}] = std::move(zusatz);
    seiten_[kennung].push_back(static_cast<int16_t>(nummer));
}

// With no stored text the view is empty; otherwise it points into the table's own string.
std::string_view Befundtabelle::Zusatz(int kennung, std::size_t position) const {
    const auto it = zusaetze_.find({kennung, position});
    return it == zusaetze_.end() ? std::string_view() : std::string_view(it->second);
}

bool Befundtabelle::HatListe(int kennung) const {
    return kennung >= 0 && kennung <= HoechsteSeitenkennung && mitListe_.test(kennung);
}

std::span<const int16_t> Befundtabelle::Positionen(int kennung) const {
    if (!HatListe(kennung)) return {};
    return seiten_[kennung];
}

// Walks pages by ascending code and each list in order, skipping 0 entries.
std::vector<int> Befundtabelle::AlleBefunde() const {
    std::vector<int> alle;
    for (int k = 0; k <= HoechsteSeitenkennung; ++k)
        for (int16_t n : Positionen(k))
            if (n != 0) alle.push_back(n);
    return alle;
}

Befundtabelle RegelnPruefen(const CaseRecord& r, const Veranlagung& v) {
    using namespace pruefregeln;
    // BetragsRegeln runs last and appends, so no later Setzen on a shared page can replace its
    // entries.
    const Sicht s{r, v};
    Befundtabelle t;
    PersonenRegeln(s, t);
    LohnRegeln(s, t);
    EinkuenfteRegeln(s, t);
    AbzugRegeln(s, t);
    WohneigentumRegeln(s, t);
    HalberSatzRegel(s, t);
    VeranlagungRegel(s, t);
    FormularRegeln(s, t);
    BetragsRegeln(s, t);
    return t;
}

// The set drops overlaps and sorts, so the result is ascending. Each bereich call includes both
// ends, e.g. bereich(22, 34) adds 13 numbers.
std::vector<int> AlleBefundnummern() {
    std::set<int> n;
    auto bereich = [&](int von, int bis) {
        for (int i = von; i <= bis; ++i) n.insert(i);
    };
    bereich(1, 18);                                    // personal data
    bereich(22, 34), bereich(37, 40), bereich(461, 464);  // children, education
    bereich(51, 60), bereich(65, 76);                  // wage-tax cards
    bereich(91, 97), n.insert({101, 105, 106, 110, 111}), bereich(120, 129);
    bereich(130, 132), n.insert({140, 141});           // income-related expenses
    bereich(161, 164), bereich(171, 179);              // rental objects, trade
    n.insert({191, 192, 197, 198, 201, 202, 203, 204, 211, 212});
    bereich(221, 224), bereich(231, 234), bereich(237, 242), n.insert({245, 246});
    bereich(511, 518);                                 // other income
    n.insert({251, 252, 253, 261, 266, 268, 281, 282, 283, 286, 291, 295, 301, 302});
    bereich(311, 318), n.insert({321, 331, 332, 341, 342, 343, 361});  // burdens
    bereich(400, 409), n.insert(422), bereich(431, 439), bereich(443, 445);  // home
    n.insert(600);                                     // amounts beyond any real case
    n.insert(601);                                     // a value outside its field's range
    n.insert({610, 611});                              // the printed return
    n.insert(612);                                     // a cheaper assessment
    n.insert(613);                                     // texts cut to fit their boxes
    n.insert(614);                                     // amounts printed smaller to fit
    n.insert(615);                                     // a credited foreign tax: Anlage AUS
    return {n.begin(), n.end()};
}

}  // namespace quarnel
