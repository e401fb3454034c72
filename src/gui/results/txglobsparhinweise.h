// The window "Sparhinweise": every hint of the savings finder for the open
// case, the largest saving first, each with its paragraph, what to enter and
// what to prove. "Zur Eingabe" opens the page and field; "Übernehmen" sets an
// election's fields in the case after a confirmation, "Rückgängig" takes the
// last one back. The window never writes the case file.
//
// SparhinweisLeiste is the short list beside the notice in the result window.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "case/caserecord.h"
#include "results/sparhinweise.h"
#include "shell/meldung.h"
#include "shell/tform13.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace quarnel::gui {

struct SparhinweisDienste {
    Meldungen* meldungen = nullptr;
    // Runs after a hint was taken over or taken back: marks the case changed,
    // brings the open pages up to date and computes again (the balance).
    std::function<void()> geaendert;
    // Opens the page and field of a catalogue place ("AuswaertsVom[2]"); true
    // when the window is to close for it.
    std::function<bool(const std::string& feld)> eingabeZeigen;
    // The previous year's case, or nullptr.
    std::shared_ptr<const CaseRecord> vorjahr;
};

class TxGlobSparhinweise : public Tform13 {
    Q_OBJECT
  public:
    TxGlobSparhinweise(QWidget* hauptfenster, CaseRecord& fall, SparhinweisDienste dienste,
                       bool kurz = false);

    // Shows the window modally; true when the case was changed.
    static bool Zeigen(QWidget* hauptfenster, CaseRecord& fall, const SparhinweisDienste& d,
                       bool kurz = false);

    // The buttons, on the hint of the selected row.
    bool UebernehmenBtnClick();
    bool RueckgaengigBtnClick();
    bool EingabeBtnClick();

    bool Geaendert() const { return geaendert_; }
    const Sparhinweise& Hinweise() const { return hinweise_; }
    QTableWidget* Tabelle() const { return tabelle_; }
    QLabel* SummeLbl() const { return summe_; }
    QLabel* DetailLbl() const { return detail_; }
    QPushButton* UebernehmenBtn() const { return uebernehmen_; }
    QPushButton* RueckgaengigBtn() const { return rueckgaengig_; }

  private:
    void Anzeigen();
    void AuswahlZeigen();
    const Sparhinweis* Gewaehlt() const;

    CaseRecord& fall_;
    SparhinweisDienste dienste_;
    bool kurz_;
    bool geaendert_ = false;
    Sparhinweise hinweise_;
    std::vector<Sparhinweis> uebernommen_;  // for Rückgängig, the last at the back
    QLabel* summe_;
    QTableWidget* tabelle_;
    QLabel* detail_;
    QPushButton* eingabe_;
    QPushButton* uebernehmen_;
    QPushButton* rueckgaengig_;
};

// The short list beside the notice: the hints with their savings, and a
// button to the window. `oeffnen` opens the window; true when the case was
// changed (the notice is then stale).
class SparhinweisLeiste : public QWidget {
    Q_OBJECT
  public:
    SparhinweisLeiste(QWidget* eltern, const Sparhinweise& s, std::function<bool()> oeffnen);
    QListWidget* Liste() const { return liste_; }

  signals:
    void FallGeaendert();

  private:
    QListWidget* liste_;
};

// "1.234,56 DM": a saving as the window shows it.
QString ErsparnisText(double dm);

}  // namespace quarnel::gui
