// A step of a pass computed through its rule: `Schritt<"SpendenA">(values…)`
// finds the rule of that name in the rule table when compiling, combines the
// values by the rule's method, applies its rounding and, only when somebody
// asks for the explanation, records the step with the values it used. The
// formula is written once, as the list of values; the recorded step is the
// step computed. Without an explanation a step costs its arithmetic and one
// test of a pointer; nothing is allocated.
#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>

#include "calc/betrag.h"
#include "calc/durchgang.h"
#include "calc/erklaerung.h"
#include "calc/rechenregeln.h"

namespace quarnel {

// The name of a rule as a template argument.
template <std::size_t N>
struct Regelname {
    char text[N]{};
    constexpr Regelname(const char (&t)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = t[i];
    }
    constexpr std::string_view Sicht() const { return {text, N - 1}; }
};

namespace regeln {
// The row of the rule `name`; a name without a rule does not compile: the
// step asks for it in a constant expression, where the throw is an error.
// (constexpr, not consteval: clang 14 refuses an immediate call on a
// template's own argument in a static initializer.)
constexpr std::size_t RegelIndex(std::string_view name) {
    for (std::size_t i = 0; i < std::size(Tabelle); ++i)
        if (Tabelle[i].ergebnis == name) return i;
    throw "keine Rechenregel dieses Namens";
}
}  // namespace regeln

// What a step computes where it is not named as its rule: the result's name
// (per person, or another result the rule computes) and the tariff table.
struct Ziel {
    Schrittname name;
    int tabelle = 1;
    constexpr Ziel(Schrittname n, int t = 1) : name(n), tabelle(t) {}
    constexpr Ziel(const char* n, int t = 1) : name(n), tabelle(t) {}
};

void SchrittAufzeichnen(Erklaerung& spur, const Rechenregel& regel, const Schrittname& ergebnis,
                        double wert, const Angabe* angaben, std::size_t anzahl, int tabelle);

// The method v of the rule table on the values a[0..n), before the rounding r
// (the rounding of each summand for SummeGerundet). The same arithmetic as the
// replay of a recorded step, in the order the values are listed.
template <Verfahren v, Rundung r, class... A>
[[gnu::always_inline]] inline double Verfahrenswert([[maybe_unused]] int tabelle, A... a) {
    constexpr std::size_t n = sizeof...(A);
    [[maybe_unused]] double summe = 0, vorLetztem = 0, letzter = 0;
    if constexpr (v == Verfahren::SummeGerundet)
        ((vorLetztem = summe, summe += a.faktor * RundenMit<r>(a.wert), letzter = a.wert), ...);
    else
        ((vorLetztem = summe, summe += a.faktor * a.wert, letzter = a.wert), ...);
    [[maybe_unused]] const double w[] = {a.wert..., 0.0};
    [[maybe_unused]] const double f[] = {a.faktor..., 0.0};
    [[maybe_unused]] auto wert = [&](std::size_t i) { return i < n ? w[i] : 0.0; };
    using V = Verfahren;
    if constexpr (v == V::Summe || v == V::SummeGerundet)
        return summe;
    else if constexpr (v == V::SummeMindest0)
        return NichtNegativ(summe);
    else if constexpr (v == V::Produkt)
        return vorLetztem * letzter;
    else if constexpr (v == V::ProduktMindest0)
        return NichtNegativ(vorLetztem * letzter);
    else if constexpr (v == V::Kappe)
        return MinWert(vorLetztem, letzter);
    else if constexpr (v == V::KappeMindest0)
        return NichtNegativ(MinWert(vorLetztem, letzter));
    else if constexpr (v == V::Mindestens)
        return MaxWert(vorLetztem, letzter);
    else if constexpr (v == V::HaelfteUeberGrenze)
        return vorLetztem <= letzter ? vorLetztem
                                     : letzter + AufrundenDM((vorLetztem - letzter) / 2);
    else if constexpr (v == V::HaelfteBisHoechstbetrag)
        return vorLetztem <= 0         ? 0
               : vorLetztem >= letzter ? letzter / 2
                                       : Int((vorLetztem + 0.9) / 2);
    else if constexpr (v == V::Soli)
        return SoliAufSteuer(NichtNegativ(summe), tabelle);
    else if constexpr (v == V::Haerteausgleich)
        return HaerteausgleichBetrag(wert(0), wert(1), wert(2), wert(3));
    else if constexpr (v == V::Vorsorgepauschale)
        return VorsorgepauschaleVorStufe(wert(0), wert(1), static_cast<int>(wert(2)),
                                         static_cast<int>(wert(3)), n > 1 && f[1] != 0);
    else if constexpr (v == V::Verhaeltnis)
        return MinWert(1, Quotient(wert(1), wert(0)));
    else if constexpr (v == V::Anteil)
        return Quotient(wert(1), wert(0)) * wert(2);
    else
        static_assert(v == V::Summe, "this method is not computed by a step yet");
}

// The recording of a step, apart from the pass: the pass builds the values
// it records (their names, their sources) only when somebody asks.
template <std::same_as<Angabe>... A>
[[gnu::noinline, gnu::cold]] void SchrittAufzeichnenMit(Erklaerung& spur, const Rechenregel& regel,
                                                        Ziel ziel, double wert, A... angaben) {
    const Angabe werte[] = {angaben..., Angabe{"", 0, 0}};
    SchrittAufzeichnen(spur, regel, ziel.name, wert, werte, sizeof...(A), ziel.tabelle);
}

// A fresh copy built from the parts: the pass keeps the values it records
// as plain numbers and constants, not as objects in memory, until it records.
[[gnu::always_inline]] inline Schrittname Kopie(const Schrittname& n) {
    return {std::string_view(n.basis.data(), n.basis.size()), n.person};
}
[[gnu::always_inline]] inline Angabe Kopie(const Angabe& a) {
    return {Kopie(a.name), a.wert, a.faktor, a.herkunft, a.gezeigt};
}
[[gnu::always_inline]] inline Ziel Kopie(const Ziel& z) {
    return {Kopie(z.name), z.tabelle};
}

// The step of the rule R on the values, recorded under the name of `ziel`.
template <Regelname R, std::same_as<Angabe>... A>
[[gnu::always_inline]] inline double Schritt(Ziel ziel, A... angaben) {
    static constexpr std::size_t index = regeln::RegelIndex(R.Sicht());
    static constexpr const Rechenregel& regel = regeln::Tabelle[index];
    double x = Verfahrenswert<regel.verfahren, regel.rundung>(ziel.tabelle, angaben...);
    if constexpr (regel.verfahren != Verfahren::SummeGerundet)
        x = RundenMit<regel.rundung>(x, ziel.tabelle);
    if (Erklaerung* spur = AktiveErklaerung()) [[unlikely]]
        SchrittAufzeichnenMit(*spur, regel, Kopie(ziel), x, Kopie(angaben)...);
    return x;
}
// The step of the rule R on the values, recorded under the rule's name.
template <Regelname R, std::same_as<Angabe>... A>
[[gnu::always_inline]] inline double Schritt(A... angaben) {
    return Schritt<R>(Ziel(Schrittname(R.Sicht())), angaben...);
}

}  // namespace quarnel
