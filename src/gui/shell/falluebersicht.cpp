/*
 * Lists the case files of a folder in a non-modal table. Lesen stops any earlier reading, clears
 * the rows and starts one worker thread running OrdnerLesen. Each row is posted to the GUI thread
 * and kept only if its run number still equals lauf_. Source row i is zeilen_[i], with the file's
 * stamp in staende_[i], and the Ansichtsfilter proxy filters and sorts above it. Directory
 * changes, debounced by a 300 ms timer, and opening a case lead to Auffrischen, which rereads
 * everything when the file list changed and otherwise recomputes only rows whose stamp changed.
 * FalluebersichtOeffnen keeps one window and wires its services.
 */
#include "shell/falluebersicht.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "calc/betrag.h"
#include "case/falldatei.h"
#include "case/zeichensatz.h"
#include "print/formulardruck.h"
#include "results/bescheidpruefung.h"
#include "results/sparhinweise.h"
#include "results/veranlagung.h"
#include "shell/tf_globmain.h"

namespace quarnel::gui {

namespace {

// Sortierwert is the value the proxy sorts by, kept apart from the displayed text: amounts, day
// numbers, lower-case names.
constexpr int Sortierwert = Qt::UserRole;
// Each item's index into zeilen_, so a sorted or filtered row still finds its OrdnerZeile.
constexpr int Zeilennummer = Qt::UserRole + 1;

// Indexed by column number from 0 to AnzahlSpalten-1, for the table header and the PDF header.
const char* const Spaltentitel[] = {"Datei",     "Namen",     "Fristende",  "Tage",       "Gesamtsaldo",
                                    "Bescheid",  "Fehler",    "Warnungen",  "Saldo ESt",  "Saldo SolZ",
                                    "Saldo KiSt", "Veranlagung", "Gespeichert", "Ersparnis"};

// Amount columns are right-aligned in the PDF export.
bool Betragsspalte(int s) {
    using T = TxFalluebersicht;
    return s == T::SpSaldo || s == T::SpSaldoESt || s == T::SpSaldoSoli || s == T::SpSaldoKiSt;
}

// Row backgrounds for a deadline that has passed and for one ending within FristWarnTage days.
const QColor Abgelaufen(255, 205, 205);
const QColor Bald(255, 236, 170);

QString U(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
// DMText yields CP1252 text, so it passes through UTF-8 before becoming a QString.
QString Dm(double x) {
    return U(Cp1252ZuUtf8(DMText(x)));
}

// The state of the file a row was made from: a save replaces it.
std::string Stand(const std::string& pfad) {
    // Inode, size and modification time to the nanosecond. A save that writes a new file or
    // changes the time gives a new stamp, and Auffrischen then recomputes that row. A file that
    // cannot be stat-ed gives an empty stamp.
    struct stat st;
    if (::stat(pfad.c_str(), &st) != 0) return {};
    return std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

// Example: tage -3 gives "abgelaufen", 0 gives "endet heute", 5 gives "noch 5"; no deadline gives
// an empty cell.
QString TageText(const OrdnerZeile& z) {
    if (!z.HatFrist()) return {};
    if (z.tage < 0) return QStringLiteral("abgelaufen");
    if (z.tage == 0) return QStringLiteral("endet heute");
    return QStringLiteral("noch %1").arg(z.tage);
}

// The text filter over every column and the chosen kind of rows.
class Ansichtsfilter : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Decides by source row. filterAcceptsRow asks it before the text filter, and a row must pass
    // both.
    std::function<bool(int quellZeile)> auswahl;

  protected:
    bool filterAcceptsRow(int zeile, const QModelIndex& eltern) const override {
        if (auswahl && !auswahl(zeile)) return false;
        return QSortFilterProxyModel::filterAcceptsRow(zeile, eltern);
    }
};

}  // namespace

TxFalluebersicht::TxFalluebersicht(QWidget* hauptfenster, UebersichtDienste dienste)
    : Tform13(hauptfenster, 700), dienste_(std::move(dienste)) {
    setObjectName(QStringLiteral("TxFalluebersicht"));
    setWindowTitle(QStringLiteral("Fallübersicht"));
    // Non-modal, so the main window stays usable while the overview is open.
    setModal(false);
    auto* haupt = new QVBoxLayout(this);

    auto* kopf = new QHBoxLayout;
    ordnerLbl_ = new QLabel(this);
    ordnerLbl_->setObjectName(QStringLiteral("OrdnerLbl"));
    ordnerLbl_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kopf->addWidget(ordnerLbl_, 1);
    rekursiv_ = new QCheckBox(QStringLiteral("mit &Unterordnern"), this);
    rekursiv_->setObjectName(QStringLiteral("UnterordnerCB"));
    kopf->addWidget(rekursiv_);
    auto* waehlen = new QPushButton(QStringLiteral("&Ordner ..."), this);
    waehlen->setObjectName(QStringLiteral("OrdnerBtn"));
    waehlen->setAutoDefault(false);
    kopf->addWidget(waehlen);
    haupt->addLayout(kopf);

    auto* filterZeile = new QHBoxLayout;
    auto* filterLbl = new QLabel(QStringLiteral("&Filter:"), this);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("FilterEdit"));
    filter_->setPlaceholderText(QStringLiteral("Name, Datei, Bescheid ..."));
    filter_->setClearButtonEnabled(true);
    filterLbl->setBuddy(filter_);
    auswahl_ = new QComboBox(this);
    auswahl_->setObjectName(QStringLiteral("AuswahlCB"));
    // The filter compares currentIndex with FristBald, MitFehlern and Unlesbar, so the order of
    // these entries is tied to those constants; any other index shows all rows.
    auswahl_->addItems({QStringLiteral("Alle Fälle"), QStringLiteral("Frist abgelaufen oder in 14 Tagen"),
                        QStringLiteral("Mit Fehlern oder Warnungen"),
                        QStringLiteral("Nicht lesbare Dateien")});
    auswahl_->setAccessibleName(QStringLiteral("Anzeigen"));
    filterZeile->addWidget(filterLbl);
    filterZeile->addWidget(filter_, 1);
    filterZeile->addWidget(auswahl_);
    haupt->addLayout(filterZeile);

    modell_ = new QStandardItemModel(0, AnzahlSpalten, this);
    for (int s = 0; s < AnzahlSpalten; ++s)
        modell_->setHorizontalHeaderItem(s, new QStandardItem(QString::fromUtf8(Spaltentitel[s])));
    auto* filter = new Ansichtsfilter(this);
    // Reads the zeilen_ index from the Datei item, and a missing item or an out-of-range index
    // lets the row through. Passed deadlines count as due soon because tage is then negative. The
    // error filter looks only at files that were read.
    filter->auswahl = [this](int quellZeile) {
        const QStandardItem* datei = modell_->item(quellZeile, SpDatei);
        const int i = datei ? datei->data(Zeilennummer).toInt() : -1;
        if (i < 0 || i >= static_cast<int>(zeilen_.size())) return true;
        const OrdnerZeile& z = zeilen_[static_cast<std::size_t>(i)];
        switch (auswahl_->currentIndex()) {
            case FristBald:
                return z.HatFrist() && z.tage <= FristWarnTage;
            case MitFehlern:
                return z.Gelesen() && (z.fehler > 0 || z.warnungen > 0);
            case Unlesbar:
                return !z.Gelesen();
            default:
                return true;
        }
    };
    ansicht_ = filter;
    ansicht_->setSourceModel(modell_);
    // Sorts by the Sortierwert role, searches the filter text in every column regardless of case,
    // and re-sorts and re-filters as rows arrive or change.
    ansicht_->setSortRole(Sortierwert);
    ansicht_->setFilterKeyColumn(-1);
    ansicht_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    ansicht_->setDynamicSortFilter(true);

    tabelle_ = new QTableView(this);
    tabelle_->setObjectName(QStringLiteral("FaelleTabelle"));
    tabelle_->setAccessibleName(QStringLiteral("Fälle des Ordners"));
    tabelle_->setModel(ansicht_);
    tabelle_->setSortingEnabled(true);
    tabelle_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle_->verticalHeader()->hide();
    tabelle_->setWordWrap(false);
    tabelle_->horizontalHeader()->setStretchLastSection(true);
    // The saving column is shown only when the ersparnis service is given.
    tabelle_->setColumnHidden(SpErsparnis, !dienste_.ersparnis);
    // the nearest deadline first
    tabelle_->sortByColumn(SpFrist, Qt::AscendingOrder);
    haupt->addWidget(tabelle_, 1);

    fortschritt_ = new QProgressBar(this);
    fortschritt_->setObjectName(QStringLiteral("FortschrittBar"));
    // Shows the rows received out of the file count that Lesen sets as the range.
    fortschritt_->setFormat(QStringLiteral("%v von %m Dateien gelesen"));
    haupt->addWidget(fortschritt_);
    summen_ = new QLabel(this);
    summen_->setObjectName(QStringLiteral("SummenLbl"));
    summen_->setWordWrap(true);
    haupt->addWidget(summen_);

    auto* knoepfe = new QHBoxLayout;
    oeffnen_ = new QPushButton(QStringLiteral("Fall ö&ffnen"), this);
    oeffnen_->setObjectName(QStringLiteral("OeffnenBtn"));
    auto* csv = new QPushButton(QStringLiteral("Export &CSV ..."), this);
    csv->setObjectName(QStringLiteral("CsvBtn"));
    auto* pdf = new QPushButton(QStringLiteral("Export &PDF ..."), this);
    pdf->setObjectName(QStringLiteral("PdfBtn"));
    auto* neu = new QPushButton(QStringLiteral("&Neu einlesen"), this);
    neu->setObjectName(QStringLiteral("NeuBtn"));
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("SchliessenBtn"));
    for (QPushButton* k : {oeffnen_, csv, pdf, neu, schliessen}) k->setAutoDefault(false);
    knoepfe->addWidget(oeffnen_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(csv);
    knoepfe->addWidget(pdf);
    knoepfe->addWidget(neu);
    knoepfe->addWidget(schliessen);
    haupt->addLayout(knoepfe);

    waechter_ = new QFileSystemWatcher(this);
    // Each directory change restarts this single-shot timer, so a burst of changes leads to one
    // Auffrischen 300 ms after the last.
    verzoegerung_ = new QTimer(this);
    verzoegerung_->setSingleShot(true);
    verzoegerung_->setInterval(300);

    connect(waehlen, &QPushButton::clicked, this, [this] { OrdnerWaehlen(); });
    // Toggling subfolders rereads the same folder with the new setting.
    connect(rekursiv_, &QCheckBox::toggled, this, [this] { Lesen(ordner_); });
    connect(filter_, &QLineEdit::textChanged, ansicht_, &QSortFilterProxyModel::setFilterFixedString);
    // The proxy cannot see a combobox change, so it is invalidated by hand.
    connect(auswahl_, &QComboBox::currentIndexChanged, this, [this] { ansicht_->invalidate(); });
    connect(tabelle_, &QTableView::doubleClicked, this, [this] { Oeffnen(); });
    connect(oeffnen_, &QPushButton::clicked, this, [this] { Oeffnen(); });
    connect(csv, &QPushButton::clicked, this, [this] { CsvExportieren(); });
    connect(pdf, &QPushButton::clicked, this, [this] { PdfExportieren(); });
    connect(neu, &QPushButton::clicked, this, [this] { Lesen(ordner_); });
    // close rather than accept: with WA_DeleteOnClose from FalluebersichtOeffnen this deletes the
    // window, and the destructor stops the reader.
    connect(schliessen, &QPushButton::clicked, this, &QDialog::close);
    connect(waechter_, &QFileSystemWatcher::directoryChanged, verzoegerung_, qOverload<>(&QTimer::start));
    connect(verzoegerung_, &QTimer::timeout, this, [this] { Auffrischen(); });
    // Width scaled from 700 against the main window's width (718 without one); height 520.
    resize(SkalierteBreite(700, hauptfenster ? hauptfenster->width() : 718), 520);
}

void TxFalluebersicht::showEvent(QShowEvent* e) {
    // A window beside the main window: placed like every dialog, but not
    // reported as one, so that the main window's menus stay usable.
    if (!platziert_) {
        // Placed only on the first show; later shows keep the current position.
        Platzieren();
        platziert_ = true;
    }
    QDialog::showEvent(e);
}

bool TxFalluebersicht::eventFilter(QObject* o, QEvent* e) {
    // Enter in the table opens the case of the selected row
    if (o == tabelle_ && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            Oeffnen();
            // Returning true consumes the key, so the table does not act on it as well.
            return true;
        }
    }
    return Tform13::eventFilter(o, e);
}

TxFalluebersicht::~TxFalluebersicht() {
    // The reader thread captures this, so it must be stopped and joined before the members go
    // away. Queued calls still pending are dropped by Qt together with their context object.
    Anhalten();
}

void TxFalluebersicht::Anhalten() {
    // Sets the running reader's cancel flag, which OrdnerLesen reads through its progress
    // callback, then waits for the thread. Rows it has already posted stay queued; Lesen's
    // increment of lauf_ makes them ignored.
    if (abbrechen_) *abbrechen_ = true;
    if (arbeiter_.joinable()) arbeiter_.join();
    fertig_ = true;
}

int32_t TxFalluebersicht::Heute() const {
    // The day number comes from the injected clock when there is one, otherwise from HeutigerTag.
    if (dienste_.uhr) {
        const Zeitpunkt t = dienste_.uhr->Jetzt();
        return TagesNummer(t.jahr, t.monat, t.tag);
    }
    return HeutigerTag(nullptr);
}

OrdnerAuftrag TxFalluebersicht::Auftrag() const {
    // Captures the settings of one reading. katalog stays owned by dienste_, which lives as long
    // as the window.
    OrdnerAuftrag a;
    a.verzeichnis = ordner_;
    a.rekursiv = rekursiv_->isChecked();
    a.heute = Heute();
    a.katalog = dienste_.katalog.get();
    a.ergaenzen = dienste_.ergaenzen;
    a.ersparnis = dienste_.ersparnis;
    // two threads: the main window stays responsive on a small machine
    a.threads = 2;
    return a;
}

void TxFalluebersicht::Lesen(const std::string& ordner) {
    // Order matters: the old thread stops before any state is cleared, and lauf_ then increases so
    // that its queued rows and its completion are ignored.
    Anhalten();
    ordner_ = ordner;
    ++lauf_;
    zeilen_.clear();
    staende_.clear();
    modell_->removeRows(0, modell_->rowCount());
    ordnerLbl_->setText(QStringLiteral("Ordner: ") + U(ordner_));
    Beobachten();
    // The file count only sets the progress range; ZeileAufnehmen moves the bar one step per
    // arriving row.
    const std::size_t gesamt = OrdnerDateien(ordner_, rekursiv_->isChecked()).size();
    fortschritt_->setRange(0, static_cast<int>(gesamt));
    fortschritt_->setValue(0);
    fortschritt_->setVisible(true);
    SummenZeigen();
    // With no case files no thread starts, and fertig_ stays true from Anhalten.
    if (gesamt == 0) {
        summen_->setText(QStringLiteral("Keine Falldateien (*.S01) in diesem Ordner."));
        fortschritt_->setVisible(false);
        return;
    }
    fertig_ = false;
    // A new flag for each reading. Each thread holds its own shared_ptr, so a later reading that
    // replaces abbrechen_ does not touch it.
    auto abbrechen = std::make_shared<std::atomic<bool>>(false);
    abbrechen_ = abbrechen;
    const OrdnerAuftrag a = Auftrag();
    const int lauf = lauf_;
    QPointer<TxFalluebersicht> selbst(this);
    // The rows come from the reading threads; each goes to the window by its
    // event queue, and one that arrives for an earlier reading is dropped.
    arbeiter_ = std::thread([this, a, lauf, abbrechen] {
        // Runs in the worker thread. The progress callback ignores the counts and returns false
        // once the flag is set.
        OrdnerLesen(
            a,
            [&](OrdnerZeile&& z) {
                // The row is moved into a shared_ptr so the posted lambda can carry it by copy
                // into the GUI thread.
                auto zeile = std::make_shared<OrdnerZeile>(std::move(z));
                QMetaObject::invokeMethod(
                    this,
                    [this, zeile, lauf] {
                        // Runs in the GUI thread, where the run number decides whether the row
                        // still belongs to the current reading.
                        if (lauf == lauf_) ZeileAufnehmen(std::move(*zeile));
                    },
                    Qt::QueuedConnection);
            },
            [&](std::size_t, std::size_t) { return !*abbrechen; });
        // Posted after OrdnerLesen returns. Queued calls to the same object are delivered in
        // order, so this runs after every row of its run.
        QMetaObject::invokeMethod(
            this,
            [this, lauf] {
                if (lauf != lauf_) return;
                fertig_ = true;
                fortschritt_->setVisible(false);
                tabelle_->resizeColumnsToContents();
                // a long reason must not push the deadlines out of sight
                tabelle_->setColumnWidth(SpNamen, std::min(tabelle_->columnWidth(SpNamen), 280));
                SummenZeigen();
            },
            Qt::QueuedConnection);
    });
}

void TxFalluebersicht::Beobachten() {
    // Old paths are removed first, so a previous folder stops being watched.
    if (!waechter_->directories().isEmpty()) waechter_->removePaths(waechter_->directories());
    if (ordner_.empty()) return;
    QStringList ordner{U(ordner_)};
    // With subfolders, only directories that contain a case file are added, taken from the file
    // list. removeDuplicates keeps one entry when files share a folder: "2000/a.S01" and
    // "2000/b.S01" both give ordner_ + "/2000".
    if (rekursiv_->isChecked())
        for (const std::string& d : OrdnerDateien(ordner_, true))
            if (const auto p = Verzeichnisteil(d); !p.empty()) ordner << U(ordner_ + "/" + p);
    ordner.removeDuplicates();
    waechter_->addPaths(ordner);
}

void TxFalluebersicht::ZeileAufnehmen(OrdnerZeile z, int index) {
    // The stamp is taken here in the GUI thread. A negative index appends a new row; any other
    // index replaces that row in place.
    const std::string stand = Stand(z.pfad);
    if (index < 0) {
        index = static_cast<int>(zeilen_.size());
        zeilen_.push_back(std::move(z));
        staende_.push_back(stand);
        QList<QStandardItem*> leer;
        // Empty items fill every column first, with the Datei item carrying its index, so the
        // filter can find the row as soon as it is appended; ZeileFuellen then replaces them.
        for (int s = 0; s < AnzahlSpalten; ++s) leer << new QStandardItem;
        leer[SpDatei]->setData(index, Zeilennummer);
        modell_->appendRow(leer);
        // The progress value is the number of rows so far.
        fortschritt_->setValue(index + 1);
    } else {
        zeilen_[static_cast<std::size_t>(index)] = std::move(z);
        staende_[static_cast<std::size_t>(index)] = stand;
    }
    // the model's rows stay in the folder's order: row i is zeilen_[i]
    ZeileFuellen(index, zeilen_[static_cast<std::size_t>(index)]);
    SummenZeigen();
}

void TxFalluebersicht::ZeileFuellen(int r, const OrdnerZeile& z) {
    // Each call replaces the cell's item. The sort value falls back to the displayed text, and
    // every item carries the row index.
    auto setze = [&](int spalte, const QString& text, const QVariant& sortierung) {
        auto* item = new QStandardItem(text);
        item->setData(sortierung.isValid() ? sortierung : QVariant(text), Sortierwert);
        item->setData(r, Zeilennummer);
        item->setEditable(false);
        modell_->setItem(r, spalte, item);
        return item;
    };
    // INT_MAX as the sort key puts rows without a deadline after every dated row in the ascending
    // default sort.
    const int keineFrist = INT_MAX;
    setze(SpDatei, U(z.datei), U(z.datei).toLower());
    // An unreadable file shows its reason on one line in the names column, dark red and italic,
    // with the full text as tooltip. The later columns stay empty but sort last by deadline and
    // days, and the saved time is still shown.
    if (!z.Gelesen()) {
        QStandardItem* grund = setze(SpNamen, U(z.grund).replace('\n', ' '), QString());
        grund->setForeground(Qt::darkRed);
        grund->setToolTip(U(z.grund));
        QFont f = grund->font();
        f.setItalic(true);
        grund->setFont(f);
        // Clears every column from SpFrist to the last; SpGespeichert is then filled again below.
        for (int s = SpFrist; s < AnzahlSpalten; ++s) setze(s, {}, QVariant());
        modell_->item(r, SpFrist)->setData(keineFrist, Sortierwert);
        modell_->item(r, SpTage)->setData(keineFrist, Sortierwert);
        setze(SpGespeichert, U(GespeichertText(z.gespeichert)), QVariant::fromValue<qlonglong>(z.gespeichert));
        return;
    }
    setze(SpNamen, U(z.namen), U(z.namen).toLower());
    setze(SpVeranlagung, U(VeranlagungsartText(z.art)), QVariant());
    // The four balances sort by their amount, not by their formatted text.
    const std::pair<int, double> saldi[] = {
        {SpSaldo, z.saldoGesamt}, {SpSaldoESt, z.saldoESt}, {SpSaldoSoli, z.saldoSoli}, {SpSaldoKiSt, z.saldoKiSt}};
    for (const auto& [s, betrag] : saldi)
        setze(s, Dm(betrag), betrag)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setze(SpFehler, QString::number(z.fehler), z.fehler)->setTextAlignment(Qt::AlignCenter);
    setze(SpWarnungen, QString::number(z.warnungen), z.warnungen)->setTextAlignment(Qt::AlignCenter);
    // The notice state sorts by its enum value.
    setze(SpBescheid, U(BescheidstandText(z)), static_cast<int>(z.bescheid));
    setze(SpFrist, z.HatFrist() ? U(DatumText(z.frist.ende)) : QString(),
          z.HatFrist() ? z.frist.ende : keineFrist);
    setze(SpTage, TageText(z), z.HatFrist() ? z.tage : keineFrist);
    setze(SpGespeichert, U(GespeichertText(z.gespeichert)), QVariant::fromValue<qlonglong>(z.gespeichert));
    // A missing saving shows an empty cell and sorts as 0.
    setze(SpErsparnis, z.ersparnis ? Dm(*z.ersparnis) : QString(), z.ersparnis.value_or(0));
    // A deadline within FristWarnTage days, or a passed one, colours the whole row and gives every
    // cell a tooltip. Example: tage 5 gives the Bald colour and "endet in 5 Tagen"; tage -2 gives
    // the Abgelaufen colour. The PDF export reads this background from the Datei item.
    if (z.HatFrist() && z.tage <= FristWarnTage) {
        const QColor farbe = z.tage < 0 ? Abgelaufen : Bald;
        const QString hinweis = z.tage < 0 ? QStringLiteral("Die Einspruchsfrist ist abgelaufen.")
                                           : QStringLiteral("Die Einspruchsfrist endet in %1 Tagen.").arg(z.tage);
        for (int s = 0; s < AnzahlSpalten; ++s) {
            modell_->item(r, s)->setBackground(farbe);
            modell_->item(r, s)->setToolTip(hinweis);
        }
        QFont f = modell_->item(r, SpFrist)->font();
        f.setBold(true);
        modell_->item(r, SpFrist)->setFont(f);
        modell_->item(r, SpTage)->setFont(f);
    }
}

void TxFalluebersicht::SummenZeigen() {
    // The totals cover every row in zeilen_, including rows the filter hides. Each extra clause
    // appears only when its count is non-zero.
    const OrdnerSumme s = OrdnerSummieren(zeilen_);
    QString t = QStringLiteral("Haushalt: %1 %2, Gesamtsaldo %3 DM (ESt %4, SolZ %5, KiSt %6); "
                               "%7 Fehler, %8 Warnungen")
                    .arg(s.faelle)
                    .arg(s.faelle == 1 ? QStringLiteral("Fall") : QStringLiteral("Fälle"))
                    .arg(Dm(s.saldoGesamt), Dm(s.saldoESt), Dm(s.saldoSoli), Dm(s.saldoKiSt))
                    .arg(s.fehler)
                    .arg(s.warnungen);
    if (s.abgelaufen) t += QStringLiteral("; %1 Frist(en) abgelaufen").arg(s.abgelaufen);
    if (s.faelligBald) t += QStringLiteral("; %1 Frist(en) in den nächsten 14 Tagen").arg(s.faelligBald);
    if (s.unlesbar) t += QStringLiteral("; %1 Datei(en) nicht lesbar").arg(s.unlesbar);
    summen_->setText(t + QStringLiteral(". (Saldo: positiv = Nachzahlung, negativ = Erstattung)"));
}

const OrdnerZeile* TxFalluebersicht::ZeileAn(int r) const {
    // Maps a view row through the proxy to the source row, then through Zeilennummer to zeilen_;
    // any row the proxy does not have yields nullptr.
    const QModelIndex i = ansicht_->mapToSource(ansicht_->index(r, SpDatei));
    if (!i.isValid()) return nullptr;
    const int n = modell_->item(i.row(), SpDatei)->data(Zeilennummer).toInt();
    return n >= 0 && n < static_cast<int>(zeilen_.size()) ? &zeilen_[static_cast<std::size_t>(n)] : nullptr;
}

std::vector<const OrdnerZeile*> TxFalluebersicht::SichtbareZeilen() const {
    // The visible rows in the order the table shows them, with filter and sorting applied; the CSV
    // export uses this.
    std::vector<const OrdnerZeile*> v;
    for (int r = 0; r < ansicht_->rowCount(); ++r)
        if (const OrdnerZeile* z = ZeileAn(r)) v.push_back(z);
    return v;
}

void TxFalluebersicht::OrdnerWaehlen() {
    if (!dienste_.dateiDialoge) return;
    DateiDialogAnfrage a;
    a.titel = "Einen Fall des Ordners wählen";
    a.filter = "Steuer 2001   (*.S01)|*.S01";
    a.standardEndung = "S01";
    a.verzeichnis = ordner_;
    // The user picks one case file, and its directory becomes the folder that is read.
    if (const auto pfad = dienste_.dateiDialoge->Oeffnen(a)) Lesen(Verzeichnisteil(*pfad));
}

bool TxFalluebersicht::Oeffnen() {
    // Uses the selected row, not merely the current index. Without a selection or an open service
    // nothing happens.
    const QModelIndexList gewaehlt = tabelle_->selectionModel()->selectedRows();
    const OrdnerZeile* z = gewaehlt.isEmpty() ? nullptr : ZeileAn(gewaehlt.front().row());
    if (!z || !dienste_.oeffnen) return false;
    // the main window's open: it asks to save the open case, asks a
    // protected case's password and reports a file that does not read
    const std::string pfad = z->pfad;
    const bool ok = dienste_.oeffnen(pfad);
    // The folder is refreshed after the open, and the result is the service's.
    Auffrischen();
    return ok;
}

void TxFalluebersicht::Auffrischen() {
    if (ordner_.empty()) return;
    // While a reading runs, the refresh is postponed by restarting the timer, which tries again
    // 300 ms later.
    if (Liest()) {
        verzoegerung_->start();
        return;
    }
    const std::vector<std::string> dateien = OrdnerDateien(ordner_, rekursiv_->isChecked());
    // The file list is compared with the rows position by position. Any added, removed, renamed or
    // reordered file triggers a full reread.
    bool gleich = dateien.size() == zeilen_.size();
    for (std::size_t i = 0; gleich && i < dateien.size(); ++i) gleich = dateien[i] == zeilen_[i].datei;
    if (!gleich) {
        Lesen(ordner_);
        return;
    }
    const OrdnerAuftrag a = Auftrag();
    // Otherwise only rows whose stamp changed are recomputed, synchronously in the GUI thread,
    // with one FremdeSperren for the whole pass.
    const FremdeSperren sperren;
    for (std::size_t i = 0; i < zeilen_.size(); ++i)
        if (Stand(zeilen_[i].pfad) != staende_[i])
            ZeileAufnehmen(FallZeileRechnen(zeilen_[i].pfad, zeilen_[i].datei, a, &sperren),
                           static_cast<int>(i));
}

bool TxFalluebersicht::CsvExportieren() {
    if (!dienste_.dateiDialoge) return false;
    DateiDialogAnfrage a;
    a.titel = "Fallübersicht als CSV speichern";
    a.filter = "CSV-Datei   (*.csv)|*.csv";
    a.standardEndung = "csv";
    a.verzeichnis = ordner_;
    a.dateiname = "Fallübersicht.csv";
    const auto pfad = dienste_.dateiDialoge->Speichern(a);
    if (!pfad) return false;
    // A header plus the visible rows in the shown order. A failed write is reported when there is
    // a message service.
    std::string text = OrdnerCsvKopf();
    for (const OrdnerZeile* z : SichtbareZeilen()) text += OrdnerCsvZeile(*z);
    const Speicherfehler f = BerichtSchreiben(*pfad, text);
    if (f != Speicherfehler::Keiner && dienste_.meldungen)
        dienste_.meldungen->Zeige(MeldungsTyp::Fehler, SpeicherfehlerText(f, *pfad), KnopfOK);
    return f == Speicherfehler::Keiner;
}

bool TxFalluebersicht::PdfExportieren() {
    if (!dienste_.dateiDialoge) return false;
    DateiDialogAnfrage a;
    a.titel = "Fallübersicht als PDF speichern";
    a.filter = "PDF-Datei   (*.pdf)|*.pdf";
    a.standardEndung = "pdf";
    a.verzeichnis = ordner_;
    a.dateiname = "Fallübersicht.pdf";
    const auto pfad = dienste_.dateiDialoge->Speichern(a);
    if (!pfad) return false;
    // the list as it is shown: its order, its filter, its marks
    QString html = QStringLiteral("<h3>Fallübersicht</h3><p>Ordner: %1<br>Stand: %2</p>"
                                  "<table border='1' cellspacing='0' cellpadding='3'><tr>")
                       .arg(U(ordner_).toHtmlEscaped(), U(DatumText(Heute())));
    // Hidden columns, such as the saving column without its service, are left out of the header
    // and of every row.
    for (int s = 0; s < AnzahlSpalten; ++s)
        if (!tabelle_->isColumnHidden(s)) html += QStringLiteral("<th>%1</th>").arg(QString::fromUtf8(Spaltentitel[s]));
    html += QStringLiteral("</tr>");
    for (int r = 0; r < ansicht_->rowCount(); ++r) {
        const QModelIndex q = ansicht_->mapToSource(ansicht_->index(r, 0));
        // A row's colour comes from its Datei item, and NoBrush means the row is not highlighted.
        const QBrush hinter = modell_->item(q.row(), SpDatei)->background();
        html += hinter.style() == Qt::NoBrush ? QStringLiteral("<tr>")
                                              : QStringLiteral("<tr bgcolor='%1'>").arg(hinter.color().name());
        for (int s = 0; s < AnzahlSpalten; ++s) {
            if (tabelle_->isColumnHidden(s)) continue;
            const bool rechts = Betragsspalte(s);
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(rechts ? QStringLiteral(" align='right'") : QString(),
                             modell_->item(q.row(), s)->text().toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    // The summary line follows the table.
    html += QStringLiteral("</table><p>%1</p>").arg(summen_->text().toHtmlEscaped());
    QByteArray daten;
    {
        // Rendered in memory: the writer and the buffer live only in this block, so they are
        // finished with daten before AusgabeSchreiben reads it.
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter schreiber(&puffer);
        schreiber.setTitle(QStringLiteral("Fallübersicht"));
        // A4 landscape with 12 mm margins, and 7.5 pt text below.
        schreiber.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                            QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        QTextDocument dok;
        QFont f = dok.defaultFont();
        f.setPointSizeF(7.5);
        dok.setDefaultFont(f);
        dok.setHtml(html);
        dok.print(&schreiber);
    }
    // The bytes go out through AusgabeSchreiben, and its error is reported like the CSV one.
    const Speicherfehler f = AusgabeSchreiben(
        *pfad, {reinterpret_cast<const uint8_t*>(daten.constData()), static_cast<std::size_t>(daten.size())});
    if (f != Speicherfehler::Keiner && dienste_.meldungen)
        dienste_.meldungen->Zeige(MeldungsTyp::Fehler, SpeicherfehlerText(f, *pfad), KnopfOK);
    return f == Speicherfehler::Keiner;
}

TxFalluebersicht* FalluebersichtOeffnen(TF_GlobMain& haupt, const ShellDienste& dienste) {
    // Keeps at most one overview. The QPointer becomes null when the window is deleted on close,
    // so a later call builds a new one; while the window lives, a call only raises it.
    static QPointer<TxFalluebersicht> offen;
    if (offen) {
        offen->raise();
        offen->activateWindow();
        return offen;
    }
    UebersichtDienste d;
    d.meldungen = &haupt.Meldungsdienst();
    d.dateiDialoge = dienste.dateiDialoge;
    d.uhr = dienste.uhr;
    // The check catalogue is loaded once per window from the form folder.
    d.katalog = std::make_shared<const Pruefkatalog>(
        PruefkatalogLaden(haupt.Pfade().formular + PruefkatalogName));
    // the printed texts measured as the main window's check measures them
    d.ergaenzen = [einst = haupt.Einst(), formular = haupt.Pfade().formular,
                   uhr = dienste.uhr](const CaseRecord& fall, Befundtabelle& t) {
        // The lambda holds its own copies of the settings, the form path and the clock.
        GekuerzteFormulartextePruefen(t, fall, einst, formular, uhr);
    };
    // The saving per case is the hint total without example hints.
    d.ersparnis = [](const CaseRecord& fall) -> std::optional<double> {
        return SparhinweiseFinden(fall).summeOhneBeispiele;
    };
    d.oeffnen = [&haupt](const std::string& pfad) {
        haupt.Fall().DateiBeimStart(pfad);
        haupt.D_OpenItemClick();
        haupt.Fall().DateiBeimStart({});  // not taken when the open stopped early
        // Counts as opened only when Fallzustand() is 2 and the case's file name names the same
        // file as pfad.
        return haupt.Fallzustand() == 2 && DieselbeDatei(haupt.Fall().Zustand().dateiname, pfad);
    };
    auto* w = new TxFalluebersicht(&haupt, std::move(d));
    w->setAttribute(Qt::WA_DeleteOnClose);
    offen = w;
    const Fallzustand& z = haupt.Fall().Zustand();
    // The starting folder is the open case's folder when its state is 2 and it has a file name,
    // otherwise its data path. An empty or unreachable folder falls back to the program's
    // "beispiele" folder.
    std::string ordner = z.zustand == 2 && !z.dateiname.empty() ? Verzeichnisteil(z.dateiname) : z.datenPfad;
    if (ordner.empty() || !VerzeichnisErreichbar(ordner)) ordner = haupt.Pfade().programm + "beispiele";
    // Shown first, then read; the rows arrive through the event loop after this returns.
    w->show();
    w->Lesen(ordner);
    return w;
}

}  // namespace quarnel::gui
