// The window "Wie berechnet?": a figure of the notice (or of the what-if
// analysis, beside its original) as a tree from the figure down to the
// entries and the parameters, each node with its amount, its rule, its
// paragraph of the law and its rounding. Beside the tree the node's help: the
// paragraph of the entry field, or the rule in words. An entry leaf leads to
// the page and field where the entry was made.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/erklaerung.h"
#include "results/veranlagungsteile.h"
#include "results/wieberechnet.h"
#include "shell/eingabeort.h"
#include "shell/hilfe.h"
#include "shell/tform13.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quarnel::gui {

class HilfeBrowser;

struct ErklaerDienste {
    HilfeOrte orte;               // the help pages of the side pane
    std::function<void()> hilfe;  // "&Hilfe"
};

class TxErklaerung : public Tform13 {
    Q_OBJECT
  public:
    // The trees of a recorded computation, `ergebnis` shown first; the
    // choice above the tree offers every result it explains.
    TxErklaerung(QWidget* eltern, const Erklaerung& spur, const std::string& ergebnis,
                 ErklaerDienste dienste);
    // One result as entered and as changed, side by side.
    TxErklaerung(QWidget* eltern, const ErklaerVergleich& vergleich, ErklaerDienste dienste);
    // The recorded parts of an assessment (one for joint assessment, one per
    // spouse otherwise), `ergebnis` of part `teil` shown first; the choice
    // offers every result of every part, named by its part.
    TxErklaerung(QWidget* eltern, const std::vector<Erklaerteil>& teile, int teil,
                 const std::string& ergebnis, ErklaerDienste dienste);
    // One result as entered and as changed in each part, the choice between the parts.
    TxErklaerung(QWidget* eltern, const std::vector<ErklaerVergleich>& teile,
                 ErklaerDienste dienste);

    // Shows the window modally; the entry the user asked to go to, if any.
    static std::optional<Eingabeort> Zeigen(QWidget* eltern, const Erklaerung& spur,
                                            const std::string& ergebnis,
                                            const ErklaerDienste& dienste);
    // `knoten`: the first of these nodes the tree holds is selected.
    static void ZeigenVergleich(QWidget* eltern, const ErklaerVergleich& vergleich,
                                const ErklaerDienste& dienste,
                                const std::vector<std::string>& knoten = {});
    static std::optional<Eingabeort> Zeigen(QWidget* eltern, const std::vector<Erklaerteil>& teile,
                                            int teil, const std::string& ergebnis,
                                            const ErklaerDienste& dienste);
    static void ZeigenVergleich(QWidget* eltern, const std::vector<ErklaerVergleich>& teile,
                                const ErklaerDienste& dienste);

    QTreeWidget* Baum() const { return baum_; }
    HilfeBrowser* Seitenhilfe() const { return hilfe_; }
    QComboBox* Auswahl() const { return auswahl_; }
    QPushButton* EingabeKnopf() const { return eingabeKnopf_; }
    // The plain sentences above the tree and the switch that shows the nodes
    // adding nothing (zero entries) as well.
    QLabel* Zusammenfassung() const { return zusammenfassung_; }
    QCheckBox* AlleZeigen() const { return alleZeigen_; }
    // The result shown now.
    std::string Ergebnis() const { return ergebnis_; }
    void ErgebnisWaehlen(const std::string& name);
    // The part shown now (0 where there is one) and the choice of a part's result.
    int Teil() const { return teil_; }
    void TeilWaehlen(int teil, const std::string& name);
    // Opens the way to the first node of that result and selects it; false
    // when the tree has none. The tree opens with the root and the values it
    // rests on; deeper nodes stay closed.
    bool KnotenZeigen(const std::string& name);
    // The internal name of the current node ("" for none).
    std::string KnotenDesEintrags() const;
    // The entry of the current node (nothing for a node that is no entry).
    std::optional<Eingabeort> OrtDesKnotens() const;
    // "Zur &Eingabe": closes the window with the entry of the current node.
    void ZurEingabe();
    std::optional<Eingabeort> Sprungziel() const { return sprung_; }

  private:
    void Aufbauen(bool vergleich);
    void BaumFuellen(const Vergleichsknoten& wurzel);
    void KnotenGewaehlt();
    void KnotenAktiviert(QTreeWidgetItem* item);

    void TeilImKopf();
    void NullpostenZeigen(bool alle);
    const Erklaerung* spur_ = nullptr;
    const std::vector<Erklaerteil>* teile_ = nullptr;
    const std::vector<ErklaerVergleich>* vergleiche_ = nullptr;
    int teil_ = 0;
    bool vergleich_ = false;
    bool teilweise_ = false;  // the second side names only some nodes
    QString kopfVorher_ = QStringLiteral("gemäß Eingabe"), kopfNachher_ = QStringLiteral("nach Änderung");
    ErklaerDienste dienste_;
    std::string ergebnis_;
    Vergleichsknoten wurzel_;
    std::optional<Eingabeort> sprung_;
    QComboBox* auswahl_ = nullptr;
    QLabel* kopf_ = nullptr;
    QTreeWidget* baum_ = nullptr;
    HilfeBrowser* hilfe_ = nullptr;
    QPushButton* eingabeKnopf_ = nullptr;
    QLabel* zusammenfassung_ = nullptr;
    QCheckBox* alleZeigen_ = nullptr;
};

// An amount as the tree shows it: "12.345,67" (rates with up to six decimals).
QString ErklaerBetrag(double x);

}  // namespace quarnel::gui
