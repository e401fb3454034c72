// The window "Fallübersicht": every case of a folder (the household's or the
// adviser's) in one sortable, filterable table with its balance, its check
// counts, the notice check and the objection deadline (the nearest first;
// passed and within 14 days marked), the household's totals below. The
// folder is read in the background with a progress bar; it is never
// written. Enter or a double-click opens the case in the main window (which
// asks to save the open one first); a saved case file is read again at once.
// The list goes out as CSV or PDF.
#pragma once

#include <QPointer>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "results/fallordner.h"
#include "shell/dienste.h"
#include "shell/meldung.h"
#include "shell/tform13.h"

class QCheckBox;
class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QTimer;

namespace quarnel::gui {

class TF_GlobMain;
struct ShellDienste;

struct UebersichtDienste {
    Meldungen* meldungen = nullptr;
    DateiDialoge* dateiDialoge = nullptr;
    const Uhr* uhr = nullptr;
    std::shared_ptr<const Pruefkatalog> katalog;
    // The check of the printed texts; runs on the reading threads.
    Befundergaenzung ergaenzen;
    // Opens the case file in the main window; false when it was not opened.
    std::function<bool(const std::string& pfad)> oeffnen;
    // Hook for the savings finder: the saving it names for a case (called
    // on the reading threads). Not connected yet; the column stays hidden
    // while it is empty.
    std::function<std::optional<double>(const CaseRecord&)> ersparnis;
};

class TxFalluebersicht : public Tform13 {
    Q_OBJECT
  public:
    enum Spalte {
        SpDatei,
        SpNamen,
        SpFrist,
        SpTage,
        SpSaldo,
        SpBescheid,
        SpFehler,
        SpWarnungen,
        SpSaldoESt,
        SpSaldoSoli,
        SpSaldoKiSt,
        SpVeranlagung,
        SpGespeichert,
        SpErsparnis,
        AnzahlSpalten
    };
    enum Auswahl { AlleFaelle, FristBald, MitFehlern, Unlesbar };

    TxFalluebersicht(QWidget* hauptfenster, UebersichtDienste dienste);
    ~TxFalluebersicht() override;

    // Reads the folder (again) in the background.
    void Lesen(const std::string& ordner);
    bool Liest() const { return arbeiter_.joinable() && !fertig_; }
    const std::string& Ordner() const { return ordner_; }
    // The rows in the folder's order.
    const std::vector<OrdnerZeile>& Zeilen() const { return zeilen_; }
    // The row shown at view row `r`.
    const OrdnerZeile* ZeileAn(int r) const;

    // The commands.
    void OrdnerWaehlen();
    bool Oeffnen();  // the selected row's case
    bool CsvExportieren();
    bool PdfExportieren();
    // Reads again the rows whose files changed; the whole folder when files came or went.
    void Auffrischen();

    QTableView* Tabelle() const { return tabelle_; }
    QSortFilterProxyModel* Ansicht() const { return ansicht_; }
    QLineEdit* Filter() const { return filter_; }
    QComboBox* AuswahlListe() const { return auswahl_; }
    QCheckBox* Unterordner() const { return rekursiv_; }
    QProgressBar* Fortschritt() const { return fortschritt_; }
    QLabel* Summen() const { return summen_; }

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Anhalten();
    void ZeileAufnehmen(OrdnerZeile z, int index = -1);
    void ZeileFuellen(int modellZeile, const OrdnerZeile& z);
    void SummenZeigen();
    void Beobachten();
    std::vector<const OrdnerZeile*> SichtbareZeilen() const;
    OrdnerAuftrag Auftrag() const;
    int32_t Heute() const;

    UebersichtDienste dienste_;
    std::string ordner_;
    std::vector<OrdnerZeile> zeilen_;
    std::vector<std::string> staende_;  // each row's file as it was read (a save replaces it)
    std::thread arbeiter_;
    std::shared_ptr<std::atomic<bool>> abbrechen_;
    bool fertig_ = true;
    bool platziert_ = false;
    int lauf_ = 0;

    QStandardItemModel* modell_;
    QSortFilterProxyModel* ansicht_;
    QTableView* tabelle_;
    QLabel* ordnerLbl_;
    QLineEdit* filter_;
    QComboBox* auswahl_;
    QCheckBox* rekursiv_;
    QProgressBar* fortschritt_;
    QLabel* summen_;
    QPushButton* oeffnen_;
    QFileSystemWatcher* waechter_;
    QTimer* verzoegerung_;
};

// "Datei" → "Fallübersicht …": the window over the folder of the open case
// (the last data directory), one at a time; it stays open beside the main window.
TxFalluebersicht* FalluebersichtOeffnen(TF_GlobMain& haupt, const ShellDienste& dienste);

}  // namespace quarnel::gui
