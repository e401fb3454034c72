#include "results/erklaerzusammenfassung.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "results/knotentitel.h"
#include "shell/anzeige.h"

namespace quarnel {
namespace {

constexpr double Pfennig = 0.005;

bool Null(double x) { return std::fabs(x) < Pfennig; }

// The node's name as a sentence says it: an entry without the place of its
// field ("Kapitalertragsteuer/Zinsabschlagsteuer", not "… (Anrechnungsbeträge,
// Gezahlte Steuern)").
std::string Titel(const Vergleichsknoten& k) {
    std::string t = KnotenTitel(k.name, k.schritt, k.angabe);
    if (!k.schritt && t.ends_with(")"))
        if (const auto klammer = t.rfind(" ("); klammer != std::string::npos) t.resize(klammer);
    return t;
}

// The balances of the three taxes, by what the sentence calls the tax.
struct Steuerart {
    std::string_view saldo, steuer;
};
constexpr Steuerart Steuerarten[] = {
    {"EStSaldo", "die Einkommensteuer"},
    {"SoliSaldo", "den Solidaritätszuschlag"},
    {"KiStSaldo", "die Kirchensteuer"},
};

std::string_view SteuerDes(std::string_view saldo) {
    for (const auto& s : Steuerarten)
        if (s.saldo == saldo) return s.steuer;
    return {};
}

// The first node of that name, depth first, that has its values below it.
const Vergleichsknoten* Suchen(const Vergleichsknoten& k, std::string_view name) {
    if (k.name == name && k.schritt && !k.kinder.empty()) return &k;
    for (const auto& c : k.kinder)
        if (const auto* t = Suchen(c, name)) return t;
    return nullptr;
}

const Vergleichsknoten* KindMitVorzeichen(const Vergleichsknoten& k, bool positiv) {
    for (const auto& c : k.kinder)
        if (positiv ? c.angabe.faktor > 0 : c.angabe.faktor < 0) return &c;
    return nullptr;
}

// What lowers a figure: the first subtracted amount on each way down (what
// lies below a subtracted amount is a part of it), largest first.
void Minderungen(const Vergleichsknoten& k, std::vector<const Vergleichsknoten*>& aus) {
    for (const auto& c : k.kinder) {
        if (c.angabe.faktor < 0) {
            if (c.vorher > Pfennig &&
                std::none_of(aus.begin(), aus.end(),
                             [&](const Vergleichsknoten* a) { return a->name == c.name; }))
                aus.push_back(&c);
        } else if (c.angabe.faktor > 0) {
            Minderungen(c, aus);
        }
    }
}

class Satzbau {
  public:
    explicit Satzbau(Zusammenfassung& z) : z_(z) {}
    // "3.451,88 DM", noted as named
    std::string Betrag(const Vergleichsknoten& k) {
        z_.genannt.push_back({k.name, std::fabs(k.vorher)});
        return BetragDM(std::fabs(k.vorher));
    }
    // "Sonderausgaben (3.000,00 DM)"
    std::string MitBetrag(const Vergleichsknoten& k) { return Titel(k) + " (" + Betrag(k) + ")"; }
    void Satz(const std::string& s) {
        if (s.empty() || saetze_ >= 4) return;
        z_.text += (z_.text.empty() ? "" : " ") + s;
        ++saetze_;
    }
    int Saetze() const { return saetze_; }

  private:
    Zusammenfassung& z_;
    int saetze_ = 0;
};

std::string Aufzaehlung(const std::vector<std::string>& teile) {
    std::string s;
    for (std::size_t i = 0; i < teile.size(); ++i)
        s += (i == 0 ? "" : i + 1 == teile.size() ? " und " : ", ") + teile[i];
    return s;
}

// "für die Einkommensteuer schon 18.500,00 DM gezahlt wurden (…), festzusetzen
// sind aber nur 15.600,00 DM": why one tax's balance goes the way it goes.
// What was paid is named as the balance lists it: one total, or each amount
// paid by itself.
std::string SaldoGrund(Satzbau& b, const Vergleichsknoten& saldo) {
    const Vergleichsknoten* fest = KindMitVorzeichen(saldo, true);
    std::vector<const Vergleichsknoten*> gezahlt;
    for (const auto& c : saldo.kinder)
        if (c.angabe.faktor < 0 && !Null(c.vorher)) gezahlt.push_back(&c);
    const std::string_view steuer = SteuerDes(saldo.name);
    if (!fest || steuer.empty()) return Titel(saldo) + " " + b.Betrag(saldo) + " beträgt";
    std::string bezahlt;
    if (gezahlt.empty()) {
        bezahlt = "nichts";
    } else if (gezahlt.size() == 1) {
        bezahlt = b.Betrag(*gezahlt[0]) + " (" + Titel(*gezahlt[0]) + ")";
    } else {
        std::vector<std::string> teile;
        for (const auto* g : gezahlt) teile.push_back(b.Betrag(*g) + " (" + Titel(*g) + ")");
        bezahlt = Aufzaehlung(teile);
    }
    if (saldo.vorher < 0)
        return "für " + std::string(steuer) + " schon " + bezahlt +
               " gezahlt wurden, festzusetzen sind aber nur " + b.Betrag(*fest);
    return "für " + std::string(steuer) + " " + b.Betrag(*fest) +
           " festzusetzen sind, gezahlt wurden aber erst " + bezahlt;
}

// The sentence of the taxable income and what lowered it most.
void Grundlage(Satzbau& b, const Vergleichsknoten& zve) {
    std::vector<const Vergleichsknoten*> minder;
    Minderungen(zve, minder);
    std::stable_sort(minder.begin(), minder.end(),
                     [](const auto* x, const auto* y) { return x->vorher > y->vorher; });
    std::string s = "Die Steuer bemisst sich nach dem zu versteuernden Einkommen von " +
                    b.Betrag(zve);
    if (!minder.empty()) {
        std::vector<std::string> teile;
        for (std::size_t i = 0; i < minder.size() && i < 2; ++i)
            teile.push_back(b.MitBetrag(*minder[i]));
        s += "; am stärksten mindern es " + Aufzaehlung(teile);
    }
    b.Satz(s + ".");
}

void SaldoFassen(Satzbau& b, const Vergleichsknoten& w) {
    std::string anfang;
    if (w.vorher < -Pfennig)
        anfang = "Sie bekommen " + b.Betrag(w) + " zurück";
    else if (w.vorher > Pfennig)
        anfang = "Sie zahlen " + b.Betrag(w) + " nach";
    else
        anfang = "Es bleibt weder eine Nachzahlung noch eine Erstattung";
    // the parts that move the balance its way, largest first
    std::vector<const Vergleichsknoten*> teile;
    if (!SteuerDes(w.name).empty())
        teile.push_back(&w);
    else
        for (const auto& c : w.kinder)
            if (c.angabe.faktor != 0 && !Null(c.vorher)) teile.push_back(&c);
    const auto wirkung = [](const Vergleichsknoten* k) { return k->vorher * k->angabe.faktor; };
    std::erase_if(teile, [&](const Vergleichsknoten* k) {
        return !Null(w.vorher) && (wirkung(k) < 0) != (w.vorher < 0);
    });
    std::stable_sort(teile.begin(), teile.end(), [&](const auto* x, const auto* y) {
        return std::fabs(wirkung(x)) > std::fabs(wirkung(y));
    });
    std::vector<std::string> gruende;
    for (std::size_t i = 0; i < teile.size() && i < 2; ++i) {
        const Vergleichsknoten& t = *teile[i];
        if (!SteuerDes(t.name).empty())
            gruende.push_back(SaldoGrund(b, t));
        else  // a credit of its own: the capital yields tax, the corporation tax
            gruende.push_back(b.Betrag(t) + " " + Titel(t) + " angerechnet werden");
    }
    if (gruende.empty()) {
        b.Satz(anfang + ".");
    } else {
        b.Satz(anfang + ", vor allem weil " + gruende[0] + ".");
        if (gruende.size() > 1) b.Satz("Dazu kommt, dass " + gruende[1] + ".");
    }
    if (const Vergleichsknoten* zve = Suchen(w, "ZvE")) Grundlage(b, *zve);
}

void AnteileFassen(Satzbau& b, const Vergleichsknoten& w) {
    b.Satz(Titel(w) + ": " + b.Betrag(w) + ".");
    if (const Vergleichsknoten* zve = w.name == "ZvE" ? &w : Suchen(w, "ZvE")) {
        if (zve != &w) {
            Grundlage(b, *zve);
            return;
        }
    }
    std::vector<const Vergleichsknoten*> plus;
    for (const auto& c : w.kinder)
        if (c.angabe.faktor > 0 && c.vorher > Pfennig) plus.push_back(&c);
    std::stable_sort(plus.begin(), plus.end(),
                     [](const auto* x, const auto* y) { return x->vorher > y->vorher; });
    if (plus.size() > 1) {
        std::vector<std::string> teile;
        for (std::size_t i = 0; i < plus.size() && i < 2; ++i) teile.push_back(b.MitBetrag(*plus[i]));
        b.Satz("Den größten Anteil haben " + Aufzaehlung(teile) + ".");
    }
    std::vector<const Vergleichsknoten*> minder;
    Minderungen(w, minder);
    std::stable_sort(minder.begin(), minder.end(),
                     [](const auto* x, const auto* y) { return x->vorher > y->vorher; });
    if (!minder.empty()) {
        std::vector<std::string> teile;
        for (std::size_t i = 0; i < minder.size() && i < 2; ++i)
            teile.push_back(b.MitBetrag(*minder[i]));
        b.Satz("Am stärksten mindern es " + Aufzaehlung(teile) + ".");
    }
    if (b.Saetze() < 2 && !w.kinder.empty()) {
        // a single value below (a tariff, a rate): what it was computed from
        const Vergleichsknoten* erstes = nullptr;
        for (const auto& c : w.kinder)
            if (!Null(c.vorher) && (!erstes || std::fabs(c.vorher) > std::fabs(erstes->vorher)))
                erstes = &c;
        if (erstes) b.Satz("Berechnet aus " + b.MitBetrag(*erstes) + ".");
    }
}

}  // namespace

bool TraegtBei(const Vergleichsknoten& k) {
    return (k.hatVorher && !Null(k.vorher)) || (k.hatNachher && !Null(k.nachher));
}

Zusammenfassung ErklaerungZusammenfassen(const Vergleichsknoten& wurzel) {
    Zusammenfassung z;
    if (wurzel.name.empty() || !wurzel.hatVorher) return z;
    Satzbau b(z);
    if (wurzel.name == "GesamtSaldo" || !SteuerDes(wurzel.name).empty())
        SaldoFassen(b, wurzel);
    else
        AnteileFassen(b, wurzel);
    return z;
}

}  // namespace quarnel
