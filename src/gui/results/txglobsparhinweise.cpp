/*
 * Builds the savings-hints dialog and the short list beside the notice. The dialog computes hints
 * from the case with SparhinweiseFinden into hinweise_ and fills one table row per hint in list
 * order. Gewaehlt maps the selected row back to its hint for the detail text and the button
 * states. Taking a hint over applies a copy to the case, pushes it on uebernommen_, sets
 * geaendert_, calls the geaendert service and recomputes. Rückgängig pops that stack newest first.
 * Zeigen runs the dialog modally and returns geaendert_, while SparhinweisLeiste only displays the
 * Sparhinweise it is given.
 */
#include "results/txglobsparhinweise.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "results/veranlagung.h"
#include "shell/anzeige.h"

namespace quarnel::gui {

namespace {

// Converts a UTF-8 std::string from the hint data to a QString.
QString U(const std::string& s) { return QString::fromStdString(s); }

// Creates a button owned by eltern, with object name and tooltip. autoDefault is off, so no button
// becomes the dialog's default when it takes focus and Enter does not press it.
QPushButton* Knopf(QWidget* eltern, const char* name, const char* text, const char* hinweis) {
    auto* k = new QPushButton(QString::fromUtf8(text), eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setToolTip(QString::fromUtf8(hinweis));
    k->setAutoDefault(false);
    return k;
}

// Builds the bold summary line. The assessment kind is named only for spouses; every other case
// reads "Einzelveranlagung". An empty list gives only the tax burden and a no-hints sentence.
// Otherwise the count, the total and the total without example hints follow.
QString Kopfzeile(const Sparhinweise& s) {
    const QString art = s.ehegatten ? QString::fromUtf8(VeranlagungsartText(s.art))
                                    : QStringLiteral("Einzelveranlagung");
    if (s.liste.empty())
        return QStringLiteral("Steuerbelastung %1 (%2). Keine Hinweise: der Fall nutzt alles, "
                              "was sich prüfen lässt.")
            .arg(U(BetragDM(s.last)), art);
    // One hint gives "1 Hinweis", three give "3 Hinweise".
    const QString anzahl = s.liste.size() == 1 ? QStringLiteral("1 Hinweis")
                                                : QStringLiteral("%1 Hinweise").arg(s.liste.size());
    return QStringLiteral("Steuerbelastung %1 (%2). %3, zusammen %4 "
                          "(ohne Beispiele %5); jede Ersparnis einzeln gerechnet.")
        .arg(U(BetragDM(s.last)), art, anzahl, U(BetragDM(s.summe)),
             U(BetragDM(s.summeOhneBeispiele)));
}

}  // namespace

// Formats a saving with BetragDM; the table, the detail text and the short list all use it.
QString ErsparnisText(double dm) { return U(BetragDM(dm)); }

// Lays out, from top to bottom, the summary label, the stretching hint table, the detail label and
// the button row. It then wires the signals and fills everything through Anzeigen before the table
// takes focus.
TxGlobSparhinweise::TxGlobSparhinweise(QWidget* hauptfenster, CaseRecord& fall,
                                       SparhinweisDienste dienste, bool kurz)
    : Tform13(hauptfenster, 760), fall_(fall), dienste_(std::move(dienste)), kurz_(kurz) {
    setObjectName(QStringLiteral("TxGlobSparhinweise"));
    setWindowTitle(QStringLiteral("Sparhinweise"));
    auto* haupt = new QVBoxLayout(this);
    summe_ = new QLabel(this);
    summe_->setObjectName(QStringLiteral("SummeLbl"));
    summe_->setWordWrap(true);
    QFont f = summe_->font();
    f.setBold(true);
    summe_->setFont(f);
    haupt->addWidget(summe_);

    tabelle_ = new QTableWidget(this);
    tabelle_->setObjectName(QStringLiteral("HinweisTabelle"));
    tabelle_->setAccessibleName(QStringLiteral("Sparhinweise, nach Ersparnis geordnet"));
    tabelle_->setColumnCount(4);
    // This column order is the order in which Anzeigen sets items 0 to 3 of each row.
    tabelle_->setHorizontalHeaderLabels({QStringLiteral("Ersparnis"), QStringLiteral("Hinweis"),
                                         QStringLiteral("Vorschrift"), QStringLiteral("Art")});
    // Read-only, whole-row, single selection: Gewaehlt needs exactly one selected row to name a
    // hint.
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabelle_->verticalHeader()->setVisible(false);
    tabelle_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tabelle_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tabelle_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    tabelle_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    tabelle_->setMinimumHeight(220);
    haupt->addWidget(tabelle_, 1);

    detail_ = new QLabel(this);
    detail_->setObjectName(QStringLiteral("DetailLbl"));
    detail_->setWordWrap(true);
    // Rich text lets AuswahlZeigen bold its labels; the hint texts it inserts are HTML-escaped
    // first.
    detail_->setTextFormat(Qt::RichText);
    detail_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Selectable text plus strong focus lets keyboard users reach and copy the detail.
    detail_->setFocusPolicy(Qt::StrongFocus);
    detail_->setMinimumHeight(90);
    detail_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    haupt->addWidget(detail_);

    auto* unten = new QHBoxLayout;
    eingabe_ = Knopf(this, "EingabeBtn", "Zur &Eingabe",
                     "Die Seite und das Feld öffnen, in dem die Angabe gemacht wird.");
    uebernehmen_ = Knopf(this, "UebernehmenBtn", "Ü&bernehmen",
                         "Das Wahlrecht in den Fall übernehmen (nur seine Felder).");
    rueckgaengig_ = Knopf(this, "RueckgaengigBtn", "&Rückgängig",
                          "Die zuletzt übernommene Wahl zurücknehmen.");
    auto* schliessen = Knopf(this, "SchliessenBtn", "&Schließen", "Fenster schließen.");
    unten->addWidget(eingabe_);
    unten->addWidget(uebernehmen_);
    unten->addWidget(rueckgaengig_);
    unten->addStretch(1);
    unten->addWidget(schliessen);
    haupt->addLayout(unten);
    connect(eingabe_, &QPushButton::clicked, this, [this] { EingabeBtnClick(); });
    connect(uebernehmen_, &QPushButton::clicked, this, [this] { UebernehmenBtnClick(); });
    connect(rueckgaengig_, &QPushButton::clicked, this, [this] { RueckgaengigBtnClick(); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    // Every selection change refreshes the detail and the enabled state of the three action
    // buttons.
    connect(tabelle_, &QTableWidget::itemSelectionChanged, this, [this] { AuswahlZeigen(); });
    // A double-click on any cell acts like "Zur Eingabe".
    connect(tabelle_, &QTableWidget::cellDoubleClicked, this, [this] { EingabeBtnClick(); });

    Anzeigen();
    tabelle_->setFocus();
}

void TxGlobSparhinweise::Anzeigen() {
    // Recomputed from the current case on every call, so after a take-over or an undo the list,
    // the savings and the summary reflect the changed case. This replaces hinweise_, so any
    // Sparhinweis pointer taken earlier no longer holds.
    hinweise_ = SparhinweiseFinden(fall_, kurz_, dienste_.vorjahr.get());
    summe_->setText(Kopfzeile(hinweise_));
    tabelle_->clearContents();
    // clearContents drops the old items before the row count is set to the new number of hints,
    // and every row gets fresh items below.
    tabelle_->setRowCount(static_cast<int>(hinweise_.liste.size()));
    for (int z = 0; z < tabelle_->rowCount(); ++z) {
        // Row z shows hinweise_.liste[z]. The table has no sorting, so Gewaehlt can use the row
        // number as the index.
        const Sparhinweis& h = hinweise_.liste[std::size_t(z)];
        // Example hints carry " *", which the detail text explains.
        auto* betrag = new QTableWidgetItem(ErsparnisText(h.ersparnis) +
                                            (h.beispiel ? QStringLiteral(" *") : QString()));
        betrag->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabelle_->setItem(z, 0, betrag);
        tabelle_->setItem(z, 1, new QTableWidgetItem(U(h.titel)));
        tabelle_->setItem(z, 2, new QTableWidgetItem(U(h.paragraph)));
        tabelle_->setItem(z, 3, new QTableWidgetItem(QString::fromUtf8(HinweisFamilieText(h.familie))));
    }
    // Preselects the first row so the buttons are usable at once; with no rows nothing is
    // selected.
    if (tabelle_->rowCount() > 0) tabelle_->selectRow(0);
    // Also called directly, because an empty list or an unchanged selection may raise no selection
    // signal, yet the buttons and the detail must match the new list.
    AuswahlZeigen();
}

// Returns a pointer into hinweise_.liste that stays valid only until the next Anzeigen. A current
// row alone is not enough; it must also be selected, so a cleared selection yields nullptr.
const Sparhinweis* TxGlobSparhinweise::Gewaehlt() const {
    const int z = tabelle_->currentRow();
    if (z < 0 || z >= static_cast<int>(hinweise_.liste.size()) ||
        !tabelle_->selectionModel()->isRowSelected(z, {}))
        return nullptr;
    return &hinweise_.liste[std::size_t(z)];
}

void TxGlobSparhinweise::AuswahlZeigen() {
    const Sparhinweis* h = Gewaehlt();
    eingabe_->setEnabled(h != nullptr);
    // Only hints of the Wahlrecht family can be taken over. Rückgängig depends on the stack, not
    // on the selection.
    uebernehmen_->setEnabled(h && h->familie == HinweisFamilie::Wahlrecht);
    rueckgaengig_->setEnabled(!uebernommen_.empty());
    if (!h) {
        // With no hints the detail stays empty, since the summary already says so; otherwise the
        // user is asked to pick one.
        detail_->setText(hinweise_.liste.empty() ? QString()
                                                 : QStringLiteral("Bitte einen Hinweis wählen."));
        return;
    }
    QString text = QStringLiteral("<b>%1</b> (%2)<br>").arg(U(h->titel).toHtmlEscaped(),
                                                          U(h->paragraph).toHtmlEscaped());
    // Shows the saving, then the burden after the change followed by the burden before it.
    text += QStringLiteral("Ersparnis: <b>%1</b> (Steuerbelastung %2 statt %3)")
                .arg(ErsparnisText(h->ersparnis), U(BetragDM(h->lastNachher)),
                     U(BetragDM(h->lastVorher)));
    if (h->beispiel)
        text += QStringLiteral("<br>* Beispiel: die Ersparnis gilt für den angenommenen Betrag, "
                               "nicht für Ihren.");
    text += QStringLiteral("<br><b>Eintragen:</b> %1<br><b>Nachweis:</b> %2")
                .arg(U(h->eingabe).toHtmlEscaped(), U(h->nachweis).toHtmlEscaped());
    detail_->setText(text);
}

// Re-checks the selection and the family because the method is public and can run without the
// button. The question's lines are split by \r. Without a message service nothing is asked and the
// choice is applied at once. Any answer other than Ja leaves the case untouched and returns false.
bool TxGlobSparhinweise::UebernehmenBtnClick() {
    const Sparhinweis* h = Gewaehlt();
    if (!h || h->familie != HinweisFamilie::Wahlrecht) return false;
    const std::string frage = "Soll das Wahlrecht „" + h->titel + "“ in den Fall übernommen " +
                              "werden?\rGeändert werden nur seine Angaben; die Steuer sinkt um " +
                              BetragDM(h->ersparnis) + ".\r" + h->nachweis;
    if (dienste_.meldungen &&
        dienste_.meldungen->Zeige(MeldungsTyp::Bestaetigung, frage, KnopfJa | KnopfNein) !=
            Antwort::Ja)
        return false;
    // h points into hinweise_, which Anzeigen below replaces; the copy is what gets applied and
    // stored for undo.
    const Sparhinweis kopie = *h;
    SparhinweisAnwenden(fall_, kopie);
    uebernommen_.push_back(kopie);
    geaendert_ = true;
    // The service runs after the case has changed and before the list is recomputed.
    if (dienste_.geaendert) dienste_.geaendert();
    Anzeigen();
    return true;
}

// Takes back the most recent take-over with its stored copy, so undo runs strictly in the reverse
// order of the take-overs.
bool TxGlobSparhinweise::RueckgaengigBtnClick() {
    if (uebernommen_.empty()) return false;
    SparhinweisZuruecknehmen(fall_, uebernommen_.back());
    uebernommen_.pop_back();
    // geaendert_ stays true even when every take-over has been undone, so Zeigen still reports a
    // change.
    geaendert_ = true;
    if (dienste_.geaendert) dienste_.geaendert();
    Anzeigen();
    return true;
}

// Does nothing without a selection or an eingabeZeigen service. When the service returns true the
// dialog closes. When it returns false, the hint's entry text is shown as information instead and
// the dialog stays open.
bool TxGlobSparhinweise::EingabeBtnClick() {
    const Sparhinweis* h = Gewaehlt();
    if (!h || !dienste_.eingabeZeigen) return false;
    if (!dienste_.eingabeZeigen(h->feld)) {
        if (dienste_.meldungen)
            dienste_.meldungen->Zeige(MeldungsTyp::Information, h->eingabe, KnopfOK);
        return false;
    }
    accept();
    return true;
}

// Runs a stack-local dialog modally with a copy of the services and returns whether the case was
// changed while it was open.
bool TxGlobSparhinweise::Zeigen(QWidget* hauptfenster, CaseRecord& fall,
                                const SparhinweisDienste& d, bool kurz) {
    TxGlobSparhinweise w(hauptfenster, fall, d, kurz);
    w.exec();
    return w.Geaendert();
}

// --- the short list beside the notice ------------------------------------------------------

SparhinweisLeiste::SparhinweisLeiste(QWidget* eltern, const Sparhinweise& s,
                                     std::function<bool()> oeffnen)
    : QWidget(eltern) {
    // The list is built once from s and is not recomputed here; the owner learns of case changes
    // through FallGeaendert.
    setObjectName(QStringLiteral("SparhinweisLeiste"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* titel = new QLabel(QStringLiteral("<b>Sparhinweise</b>"), this);
    l->addWidget(titel);
    liste_ = new QListWidget(this);
    liste_->setObjectName(QStringLiteral("SparhinweisListe"));
    liste_->setAccessibleName(QStringLiteral("Sparhinweise"));
    liste_->setWordWrap(true);
    liste_->setAlternatingRowColors(true);
    liste_->setSpacing(2);
    // Each hint becomes one three-line item: the saving (with "(Beispiel)" for examples), the
    // title and the paragraph.
    for (const Sparhinweis& h : s.liste)
        liste_->addItem(ErsparnisText(h.ersparnis) + (h.beispiel ? QStringLiteral(" (Beispiel)") : QString()) +
                        QStringLiteral("\n") + U(h.titel) + QStringLiteral("\n") + U(h.paragraph));
    // A single placeholder item stands in for an empty list, and double-clicking it still opens
    // the dialog.
    if (s.liste.empty()) liste_->addItem(QStringLiteral("Keine Hinweise."));
    l->addWidget(liste_, 1);
    // The total shown is s.summe, not the total without examples that the dialog also shows.
    auto* summe = new QLabel(QStringLiteral("Zusammen %1").arg(ErsparnisText(s.summe)), this);
    summe->setObjectName(QStringLiteral("LeisteSummeLbl"));
    l->addWidget(summe);
    auto* knopf = Knopf(this, "SparhinweiseBtn", "Sparh&inweise …",
                        "Alle Sparhinweise mit Eingabe, Nachweis und Übernahme.");
    l->addWidget(knopf);
    // The lambda owns the moved callback. A missing callback does nothing, and FallGeaendert fires
    // only when the dialog reports a change.
    auto auf = [this, oeffnen = std::move(oeffnen)] {
        if (oeffnen && oeffnen()) emit FallGeaendert();
    };
    connect(knopf, &QPushButton::clicked, this, auf);
    connect(liste_, &QListWidget::itemDoubleClicked, this, auf);
}

}  // namespace quarnel::gui
