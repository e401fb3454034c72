/*
 * Shows, as a modal dialog, how a computed result was reached: a tree that runs from the result
 * down to its inputs and parameters, with a side pane explaining the chosen row. Four constructors
 * cover a single trace, one before/after comparison, a trace with several parts and a list of
 * comparisons. Each calls Aufbauen first, then fills the choice box, then reaches BaumFuellen
 * through ErgebnisWaehlen or TeilWaehlen. BaumFuellen copies the root into wurzel_ and stores each
 * row's path of child indexes, and every later lookup maps the current row back to its node
 * through that path. Activating an input row stores its location in sprung_ and accepts, and the
 * static Zeigen functions return that location as the jump target.
 */
#include "results/txerklaerung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/parameter.h"
#include "results/erklaerzusammenfassung.h"
#include "results/knotentitel.h"
#include "shell/anzeige.h"
#include "shell/hilfeansicht.h"

namespace quarnel::gui {

namespace {

// The length is passed explicitly, so the view need not end in a null character.
QString U(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Columns of the tree; the changed amount only beside an original, where it
// is moved to stand next to the amount.
enum Spalte { Posten, Betrag, Regel, Paragraph, Rundungsspalte, Nachher };

// The node an item shows: its path of child indexes from the root.
constexpr int PfadRolle = Qt::UserRole + 1;
// The part of the assessment an entry of the choice belongs to.
constexpr int TeilRolle = Qt::UserRole + 2;
// The node adds something (an amount other than 0 in it or below it).
constexpr int BeitragRolle = Qt::UserRole + 3;

// The root gets no sign, and neither does a factor of 0. A factor of -1, for example, gives "− ".
std::string Vorzeichen(const Wertangabe& a, bool wurzel) {
    if (wurzel) return "";
    return a.faktor > 0 ? "+ " : a.faktor < 0 ? "− " : "";
}

// With no nebenrechnung given, an empty view is passed on to KnotenTitelIn.
std::string Bezeichnung(const Vergleichsknoten& k, std::string_view nebenrechnung = {}) {
    return KnotenTitelIn(nebenrechnung, k.name, k.schritt, k.angabe);
}

// A computed step shows its rule text. With tabelle 2 and a Tarif or Soli rule, the splitting note
// is added. Any other node is described by the origin of its value.
std::string RegelText(const Vergleichsknoten& k) {
    if (k.schritt) {
        std::string t(k.schritt->regel->text);
        if (k.schritt->tabelle == 2 && (k.schritt->regel->verfahren == Verfahren::Tarif ||
                                         k.schritt->regel->verfahren == Verfahren::Soli))
            t += "; Splittingverfahren";
        return t;
    }
    switch (k.angabe.herkunft) {
        case Herkunft::Eingabe:
            if (k.angabe.quelle.empty()) return "Eingabe";
            // A field with a known location is shown by that location; otherwise by its raw source
            // name.
            if (auto ort = EingabeortFuer(k.angabe.quelle))
                return "Eingabe: " + EingabeortText(*ort);
            return "Eingabe, Feld " + k.angabe.quelle;
        case Herkunft::Parameter:
            return "Parameter 2001 (Wert der Parametertabelle)";
        case Herkunft::Ergebnis:
            break;
    }
    return "Ergebnis, nicht weiter aufgeschlüsselt";
}

// Walks the stored child indexes from the root; an empty path gives the root itself. For example,
// [1, 0] gives the first child of the root's second child. Any index out of range returns nullptr,
// so a path from an earlier tree cannot reach past the children of the current one.
const Vergleichsknoten* KnotenAmPfad(const Vergleichsknoten& wurzel, const QList<QVariant>& pfad) {
    const Vergleichsknoten* k = &wurzel;
    for (const QVariant& i : pfad) {
        const int n = i.toInt();
        if (n < 0 || n >= int(k->kinder.size())) return nullptr;
        k = &k->kinder[std::size_t(n)];
    }
    return k;
}

QString Html(const QString& s) { return s.toHtmlEscaped(); }

}  // namespace

QString ErklaerBetrag(double x) {
    const double cent = x * 100.0;
    if (std::fabs(cent - std::round(cent)) > 1e-6) {
        char puffer[64];
        std::snprintf(puffer, sizeof puffer, "%.6f", x);
        std::string s = puffer;
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        for (char& c : s)
            if (c == '.') c = ',';
        return QString::fromStdString(s);
    }
    std::string s = BetragDM(x);
    if (s.size() > 3 && s.ends_with(" DM")) s.resize(s.size() - 3);
    return QString::fromStdString(s);
}

// Every result the trace explains becomes one choice entry, with its internal name as item data.
// An empty ergebnis falls back to "EStFestzusetzen". Only a pointer to the trace is kept, so the
// trace must outlive the dialog.
TxErklaerung::TxErklaerung(QWidget* eltern, const Erklaerung& spur, const std::string& ergebnis,
                           ErklaerDienste dienste)
    : Tform13(eltern, 900), spur_(&spur), dienste_(std::move(dienste)) {
    Aufbauen(false);
    for (const std::string& name : ErklaerteErgebnisse(spur))
        auswahl_->addItem(U(ErgebnisBezeichnung(name)), U(name));
    ErgebnisWaehlen(ergebnis.empty() ? std::string("EStFestzusetzen") : ergebnis);
}

// teilweise_ and the two heading words are set before BaumFuellen, because it uses them for bold
// rows and for the heading. The choice holds this one result and is disabled.
TxErklaerung::TxErklaerung(QWidget* eltern, const ErklaerVergleich& vergleich,
                           ErklaerDienste dienste)
    : Tform13(eltern, 900), vergleich_(true), dienste_(std::move(dienste)) {
    Aufbauen(true);
    teilweise_ = vergleich.teilweise;
    baum_->headerItem()->setText(Betrag, U(vergleich.kopfVorher) + QStringLiteral(" DM"));
    baum_->headerItem()->setText(Nachher, U(vergleich.kopfNachher) + QStringLiteral(" DM"));
    kopfVorher_ = U(vergleich.kopfVorher);
    kopfNachher_ = U(vergleich.kopfNachher);
    ergebnis_ = vergleich.ergebnis;
    auswahl_->addItem(U(ErgebnisBezeichnung(ergebnis_)), U(ergebnis_));
    auswahl_->setEnabled(false);
    // the changed figures are no entries of the case: nothing to go to
    eingabeKnopf_->hide();
    BaumFuellen(vergleich.baum);
}

// Each entry is prefixed with its part's name and tagged with the part index in TeilRolle. The
// same result name can therefore appear once per part, and ErgebnisWaehlen relies on this tag to
// pick the right one.
TxErklaerung::TxErklaerung(QWidget* eltern, const std::vector<Erklaerteil>& teile, int teil,
                           const std::string& ergebnis, ErklaerDienste dienste)
    : Tform13(eltern, 900), teile_(&teile), dienste_(std::move(dienste)) {
    Aufbauen(false);
    for (std::size_t t = 0; t < teile.size(); ++t) {
        const std::string vor = teile[t].name.empty() ? "" : teile[t].name + ": ";
        for (const std::string& name : ErklaerteErgebnisse(*teile[t].spur)) {
            auswahl_->addItem(U(vor + ErgebnisBezeichnung(name)), U(name));
            auswahl_->setItemData(auswahl_->count() - 1, int(t), TeilRolle);
        }
    }
    TeilWaehlen(teil, ergebnis.empty() ? std::string("EStFestzusetzen") : ergebnis);
}

// Builds the dialog from the first comparison; at() throws on an empty vector. It then replaces
// the choice with exactly one entry per comparison, so the entry index equals the part index.
TxErklaerung::TxErklaerung(QWidget* eltern, const std::vector<ErklaerVergleich>& teile,
                           ErklaerDienste dienste)
    : TxErklaerung(eltern, teile.at(0), std::move(dienste)) {
    vergleiche_ = &teile;
    auswahl_->clear();
    for (std::size_t t = 0; t < teile.size(); ++t) {
        const std::string vor = teile[t].teil.empty() ? "" : teile[t].teil + ": ";
        auswahl_->addItem(U(vor + ErgebnisBezeichnung(teile[t].ergebnis)), U(teile[t].ergebnis));
        auswahl_->setItemData(int(t), int(t), TeilRolle);
    }
    auswahl_->setEnabled(teile.size() > 1);
    TeilWaehlen(0, teile[0].ergebnis);
}

// Clamps the part into range; for example, part 5 of 2 parts becomes 1. A comparison is shown
// directly from its tree. A trace part first switches spur_ and then goes through ErgebnisWaehlen.
void TxErklaerung::TeilWaehlen(int teil, const std::string& name) {
    if (vergleiche_) {
        teil_ = std::clamp(teil, 0, int(vergleiche_->size()) - 1);
        // Valid only because entry i is comparison i, as set up by the list constructor.
        auswahl_->setCurrentIndex(teil_);
        BaumFuellen((*vergleiche_)[std::size_t(teil_)].baum);
        TeilImKopf();
        return;
    }
    if (!teile_ || teile_->empty()) return;
    teil_ = std::clamp(teil, 0, int(teile_->size()) - 1);
    spur_ = (*teile_)[std::size_t(teil_)].spur.get();
    ErgebnisWaehlen(name);
}

// Where the assessment has two parts, the heading names the part shown.
void TxErklaerung::TeilImKopf() {
    // Prefixes the heading already written by BaumFuellen, so it must run after that and only once
    // per fill, or the name would appear twice.
    std::string name;
    if (teile_ && teile_->size() > 1) name = (*teile_)[std::size_t(teil_)].name;
    if (vergleiche_ && vergleiche_->size() > 1) name = (*vergleiche_)[std::size_t(teil_)].teil;
    if (!name.empty()) kopf_->setText(U(name) + QStringLiteral(" – ") + kopf_->text());
}

// Creates every widget the other methods use, so it must run before any choice entry is added or
// any tree is filled. With vergleich it adds a sixth column for the changed amount.
void TxErklaerung::Aufbauen(bool vergleich) {
    setObjectName(QStringLiteral("TxErklaerung"));
    setWindowTitle(QStringLiteral("Wie berechnet?"));
    auto* senkrecht = new QVBoxLayout(this);

    auto* oben = new QHBoxLayout;
    auto* auswahlLbl = new QLabel(QStringLiteral("&Ergebnis:"), this);
    auswahl_ = new QComboBox(this);
    auswahl_->setObjectName(QStringLiteral("ErgebnisCb"));
    auswahl_->setAccessibleName(QStringLiteral("Erklärtes Ergebnis"));
    auswahlLbl->setBuddy(auswahl_);
    oben->addWidget(auswahlLbl);
    oben->addWidget(auswahl_, 1);
    senkrecht->addLayout(oben);
    kopf_ = new QLabel(this);
    kopf_->setObjectName(QStringLiteral("KopfLbl"));
    kopf_->setWordWrap(true);
    senkrecht->addWidget(kopf_);
    zusammenfassung_ = new QLabel(this);
    zusammenfassung_->setObjectName(QStringLiteral("ZusammenfassungLbl"));
    zusammenfassung_->setWordWrap(true);
    zusammenfassung_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    senkrecht->addWidget(zusammenfassung_);
    alleZeigen_ = new QCheckBox(QStringLiteral("Auch Posten ohne Betrag zeigen"), this);
    alleZeigen_->setObjectName(QStringLiteral("AlleZeigenCb"));
    alleZeigen_->setToolTip(
        QStringLiteral("Zeigt auch die Posten, die 0,00 DM betragen und nichts beitragen."));
    senkrecht->addWidget(alleZeigen_);

    auto* teiler = new QSplitter(Qt::Horizontal, this);
    baum_ = new QTreeWidget(teiler);
    baum_->setObjectName(QStringLiteral("Rechenbaum"));
    baum_->setAccessibleName(QStringLiteral("Rechenweg"));
    baum_->setAccessibleDescription(QStringLiteral(
        "Vom Ergebnis zu den Eingaben; Eingabetaste auf einer Eingabe öffnet ihre Seite"));
    QStringList koepfe{QStringLiteral("Posten"),
                       vergleich ? QStringLiteral("Gemäß Eingabe DM") : QStringLiteral("Betrag DM"),
                       QStringLiteral("Regel"), QStringLiteral("Rechtsgrundlage"),
                       QStringLiteral("Rundung")};
    if (vergleich) koepfe << QStringLiteral("Nach Änderung DM");
    baum_->setColumnCount(int(koepfe.size()));
    baum_->setHeaderLabels(koepfe);
    // Only the visual order changes; the code keeps addressing columns by the Spalte values.
    if (vergleich) baum_->header()->moveSection(Nachher, Betrag + 1);
    baum_->setAlternatingRowColors(true);
    baum_->setWordWrap(false);
    baum_->header()->setStretchLastSection(false);
    // dienste_ is already set from the constructor's initializer list, so its locations are
    // available here.
    hilfe_ = new HilfeBrowser(teiler);
    hilfe_->setObjectName(QStringLiteral("Seitenhilfe"));
    hilfe_->setAccessibleName(QStringLiteral("Hilfe zum gewählten Posten"));
    hilfe_->SetzeOrte(dienste_.orte);
    hilfe_->Grundschrift(9);
    teiler->addWidget(baum_);
    teiler->addWidget(hilfe_);
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 1);
    senkrecht->addWidget(teiler, 1);

    auto* unten = new QHBoxLayout;
    eingabeKnopf_ = new QPushButton(QStringLiteral("&Zur Eingabe"), this);
    eingabeKnopf_->setObjectName(QStringLiteral("EingabeBtn"));
    eingabeKnopf_->setToolTip(QStringLiteral("Öffnet die Seite und das Feld dieser Eingabe."));
    auto* hilfeKnopf = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfeKnopf->setObjectName(QStringLiteral("HelpBtn"));
    auto* fertig = new QPushButton(QStringLiteral("E&nde"), this);
    fertig->setObjectName(QStringLiteral("FertigBtn"));
    fertig->setToolTip(QStringLiteral("Anzeige beenden."));
    // With no auto-default button, Enter in the tree reaches itemActivated instead of pressing a
    // button.
    for (QPushButton* k : {eingabeKnopf_, hilfeKnopf, fertig}) {
        k->setAutoDefault(false);
        unten->addWidget(k);
    }
    // The stretch after the first button keeps "Zur Eingabe" on the left and the other two buttons
    // on the right.
    unten->insertStretch(1, 1);
    senkrecht->addLayout(unten);

    // another result keeps the figure in view where its tree holds it too
    connect(auswahl_, &QComboBox::activated, this, [this](int i) {
        const std::string gewaehlt = KnotenDesEintrags();
        const std::string name = auswahl_->itemData(i).toString().toStdString();
        if (teile_ || vergleiche_)
            TeilWaehlen(auswahl_->itemData(i, TeilRolle).toInt(), name);
        else
            ErgebnisWaehlen(name);
        if (gewaehlt != ergebnis_) KnotenZeigen(gewaehlt);
    });
    connect(alleZeigen_, &QCheckBox::toggled, this, &TxErklaerung::NullpostenZeigen);
    // Moving the selection refreshes the side pane. Enter or a double-click jumps to the input or
    // opens and closes the row.
    connect(baum_, &QTreeWidget::currentItemChanged, this, [this] { KnotenGewaehlt(); });
    connect(baum_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* i) { KnotenAktiviert(i); });
    connect(eingabeKnopf_, &QPushButton::clicked, this, &TxErklaerung::ZurEingabe);
    connect(hilfeKnopf, &QPushButton::clicked, this, [this] {
        if (dienste_.hilfe) dienste_.hilfe();
    });
    // Ending rejects, so sprung_ stays empty unless ZurEingabe accepted first.
    connect(fertig, &QPushButton::clicked, this, &QDialog::reject);
    resize(width(), 520);
}

// Falls back in order: the line's own tree, then the tree of "EStFestzusetzen", then the last
// explained result. If all of these fail, the tree is cleared and a message is shown.
void TxErklaerung::ErgebnisWaehlen(const std::string& name) {
    if (!spur_) return;
    Erklaerknoten baum;
    // a line whose own step this case did not record: the tax it leads to
    if (!BaumDerZeile(*spur_, name, baum) && !ErklaerBaum(*spur_, "EStFestzusetzen", baum)) {
        const auto alle = ErklaerteErgebnisse(*spur_);
        if (alle.empty() || !ErklaerBaum(*spur_, alle.back(), baum)) {
            baum_->clear();
            kopf_->setText(QStringLiteral("Für diesen Fall ist keine Berechnung aufgezeichnet."));
            return;
        }
    }
    // The root can differ from the requested name when that line lies inside another result's
    // tree, so the root's name is kept as ergebnis_.
    ergebnis_ = Knotenname(baum);
    // findData returns the first match. With several parts, the loop moves on to the entry whose
    // TeilRolle equals teil_. With a single trace, teile_ is null and the loop does not run.
    int i = auswahl_->findData(U(ergebnis_));
    // the same result of the part shown
    for (int j = i; teile_ && j >= 0 && j < auswahl_->count(); ++j)
        if (auswahl_->itemData(j).toString() == U(ergebnis_) &&
            auswahl_->itemData(j, TeilRolle).toInt() == teil_) {
            i = j;
            break;
        }
    if (i >= 0) auswahl_->setCurrentIndex(i);
    // BaeumeVergleichen, given no second tree, turns the one tree into the Vergleichsknoten form
    // that BaumFuellen takes.
    BaumFuellen(BaeumeVergleichen(&baum, nullptr));
    TeilImKopf();
    // a line whose result lies inside another tree: the way down to it
    if (ergebnis_ != name) KnotenZeigen(name);
}

// Scans rows in tree order and takes the first node with this name. It expands and unhides every
// ancestor and the row itself, even if the row was hidden as a zero amount, then selects and
// scrolls to it. It returns false for an empty name or no match.
bool TxErklaerung::KnotenZeigen(const std::string& name) {
    if (name.empty()) return false;
    for (QTreeWidgetItemIterator it(baum_); *it; ++it) {
        const Vergleichsknoten* k = KnotenAmPfad(wurzel_, (*it)->data(Posten, PfadRolle).toList());
        if (!k || k->name != name) continue;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) {
            p->setExpanded(true);
            p->setHidden(false);
        }
        (*it)->setHidden(false);
        baum_->setCurrentItem(*it);
        baum_->scrollToItem(*it);
        return true;
    }
    return false;
}

// Gives an empty name when no row is current or its path no longer resolves.
std::string TxErklaerung::KnotenDesEintrags() const {
    QTreeWidgetItem* item = baum_->currentItem();
    const Vergleichsknoten* k =
        item ? KnotenAmPfad(wurzel_, item->data(Posten, PfadRolle).toList()) : nullptr;
    return k ? k->name : std::string();
}

// The copy in wurzel_ is what the stored row paths refer to, so it must match the rows built
// below.
void TxErklaerung::BaumFuellen(const Vergleichsknoten& wurzel) {
    wurzel_ = wurzel;
    baum_->clear();
    QString kopf = U(ErgebnisBezeichnung(wurzel_.name)) + QStringLiteral(": ") +
                   ErklaerBetrag(wurzel_.vorher) + QStringLiteral(" DM");
    if (vergleich_)
        kopf = U(ErgebnisBezeichnung(wurzel_.name)) + QStringLiteral(": ") + kopfVorher_ +
               u' ' + (wurzel_.hatVorher ? ErklaerBetrag(wurzel_.vorher) : QStringLiteral("–")) +
               QStringLiteral(" DM, ") + kopfNachher_ + u' ' +
               (wurzel_.hatNachher ? ErklaerBetrag(wurzel_.nachher) : QStringLiteral("–")) +
               QStringLiteral(" DM");
    kopf_->setText(kopf);
    // the plain words of what drives the figure (of the computation as entered)
    const std::string satz = vergleich_ ? std::string() : ErklaerungZusammenfassen(wurzel_).text;
    zusammenfassung_->setText(U(satz));
    zusammenfassung_->setVisible(!satz.empty());
    QFont fett = baum_->font();
    fett.setBold(true);
    // A std::function lets the lambda call itself. Each child's path is its parent's path plus its
    // index; for example, the root is [], its third child [2] and that child's first child [2, 0].
    std::function<void(const Vergleichsknoten&, QTreeWidgetItem*, QList<QVariant>,
                       std::string_view)>
        einfuegen = [&](const Vergleichsknoten& k, QTreeWidgetItem* eltern,
                        QList<QVariant> pfad, std::string_view neben) {
            // The side-calculation context passed down is updated from this node's name and then
            // inherited by its children.
            neben = NebenrechnungDes(k.name, neben);
            // No parent means the root, which becomes the top-level row and gets no sign.
            auto* item = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(baum_);
            item->setText(Posten, U(Vorzeichen(k.angabe, !eltern) + Bezeichnung(k, neben)));
            // NullpostenZeigen uses this flag to decide which rows to hide.
            item->setData(Posten, BeitragRolle, TraegtBei(k));
            item->setText(Betrag, k.hatVorher ? ErklaerBetrag(k.vorher) : QStringLiteral("–"));
            if (vergleich_)
                item->setText(Nachher, k.hatNachher ? ErklaerBetrag(k.nachher) : QStringLiteral("–"));
            item->setText(Regel, U(RegelText(k)));
            if (k.schritt) {
                item->setText(Paragraph, U(k.schritt->regel->paragraph));
                item->setText(Rundungsspalte, U(RundungText(k.schritt->regel->rundung)));
            } else if (k.angabe.herkunft == Herkunft::Parameter) {
                item->setText(Paragraph, U(ParameterParagraph(k.angabe.name)));
            }
            for (int s : {int(Betrag), int(Nachher)})
                item->setTextAlignment(s, Qt::AlignRight | Qt::AlignVCenter);
            item->setToolTip(Posten, item->text(Posten));
            item->setToolTip(Regel, item->text(Regel));
            // In a partial comparison, a row counts as changed only if it has an after value and
            // its two formatted amounts differ. Otherwise the node's own Geaendert decides. Only a
            // comparison bolds changed rows.
            const bool geaendert =
                teilweise_ ? k.hatNachher && ErklaerBetrag(k.vorher) != ErklaerBetrag(k.nachher)
                           : k.Geaendert();
            if (vergleich_ && geaendert)
                for (int s = 0; s < baum_->columnCount(); ++s) item->setFont(s, fett);
            // what a screen reader says of the row
            QString gesagt = item->text(Posten) + QStringLiteral(", ") + item->text(Betrag) +
                             QStringLiteral(" DM");
            if (vergleich_)
                gesagt += QStringLiteral(", ") + kopfNachher_ + u' ' + item->text(Nachher) +
                          QStringLiteral(" DM");
            if (!item->text(Paragraph).isEmpty())
                gesagt += QStringLiteral(", ") + item->text(Paragraph);
            if (k.angabe.herkunft == Herkunft::Eingabe)
                gesagt += QStringLiteral(", ") + item->text(Regel);
            item->setData(Posten, Qt::AccessibleTextRole, gesagt);
            // This path is the only link from a row back to its node.
            item->setData(Posten, PfadRolle, pfad);
            for (std::size_t i = 0; i < k.kinder.size(); ++i) {
                QList<QVariant> weiter = pfad;
                weiter << int(i);
                einfuegen(k.kinder[i], item, weiter, neben);
            }
        };
    einfuegen(wurzel_, nullptr, {}, {});
    // The new rows follow the checkbox as it stands.
    NullpostenZeigen(alleZeigen_->isChecked());
    // the root and the values it rests on; deeper, in a comparison, the way
    // to what changed
    baum_->expandToDepth(0);
    if (vergleich_)
        for (QTreeWidgetItemIterator it(baum_); *it; ++it)
            if ((*it)->font(Posten).bold())
                for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) p->setExpanded(true);
    // Sized columns are capped afterwards; for example, a caption column measured at 600 px is set
    // to 420 px.
    for (int s = 0; s < baum_->columnCount(); ++s)
        baum_->header()->setSectionResizeMode(s, QHeaderView::Interactive);
    for (int s : {int(Posten), int(Betrag), int(Nachher), int(Paragraph)})
        if (s < baum_->columnCount()) baum_->resizeColumnToContents(s);
    // deep trees: the caption column gives way to the amounts
    baum_->setColumnWidth(Posten, std::min(baum_->columnWidth(Posten), 420));
    baum_->setColumnWidth(Regel, 320);
    // Selecting the root also fills the side pane through currentItemChanged.
    baum_->setCurrentItem(baum_->topLevelItem(0));
    baum_->setFocus();
}

// Without the switch the tree shows what adds to the figure; the root and a
// node asked for (KnotenZeigen) always stay.
void TxErklaerung::NullpostenZeigen(bool alle) {
    for (QTreeWidgetItemIterator it(baum_); *it; ++it)
        (*it)->setHidden(!alle && (*it)->parent() && !(*it)->data(Posten, BeitragRolle).toBool());
}

// Only an input node has a location: no computed step behind it and a non-empty source.
// EingabeortFuer may still find no location for that source.
std::optional<Eingabeort> TxErklaerung::OrtDesKnotens() const {
    QTreeWidgetItem* item = baum_->currentItem();
    if (!item) return std::nullopt;
    const Vergleichsknoten* k = KnotenAmPfad(wurzel_, item->data(Posten, PfadRolle).toList());
    if (!k || k->schritt || k->angabe.herkunft != Herkunft::Eingabe || k->angabe.quelle.empty())
        return std::nullopt;
    return EingabeortFuer(k->angabe.quelle);
}

// The jump button follows whether the row has a location. For an input whose help page resolves,
// that page is loaded at the field's anchor. Any other row gets a generated summary of its amount,
// rule, legal basis and, for a computed step, its rounding and inputs.
void TxErklaerung::KnotenGewaehlt() {
    const auto ort = OrtDesKnotens();
    eingabeKnopf_->setEnabled(ort.has_value());
    QTreeWidgetItem* item = baum_->currentItem();
    if (!item) return;
    if (ort) {
        // the page's help at the field's paragraph, as the side view shows it
        const Eingabehilfe h = HilfeFuer(*ort);
        if (auto datei = HilfeAufloesen(dienste_.orte, h.seite)) {
            hilfe_->Laden(*datei, h.anker);
            return;
        }
    }
    const Vergleichsknoten* k = KnotenAmPfad(wurzel_, item->data(Posten, PfadRolle).toList());
    if (!k) return;
    QString html = QStringLiteral("<h3>") + Html(U(Bezeichnung(*k))) + QStringLiteral("</h3>");
    // a rate, a factor or a year of the parameter table is no amount
    const param::Eintrag* zeile =
        k->angabe.herkunft == Herkunft::Parameter ? param::Zeile(k->angabe.name) : nullptr;
    // Only parameters in DM or DM per month get the " DM" unit; every node that is not a parameter
    // counts as an amount.
    const bool betrag = !zeile || zeile->einheit == param::Einheit::DM ||
                        zeile->einheit == param::Einheit::DMjeMonat;
    html += QStringLiteral("<p><b>") + Html(item->text(Betrag)) +
            (betrag ? QStringLiteral(" DM</b>") : QStringLiteral("</b>"));
    if (vergleich_)
        html += u' ' + Html(kopfVorher_) + QStringLiteral(", <b>") + Html(item->text(Nachher)) +
                QStringLiteral(" DM</b> ") + Html(kopfNachher_);
    html += QStringLiteral("</p><p>") + Html(item->text(Regel)) + QStringLiteral("</p>");
    if (!item->text(Paragraph).isEmpty())
        html += QStringLiteral("<p>Rechtsgrundlage: ") + Html(item->text(Paragraph)) +
                QStringLiteral("</p>");
    // The list is built from the child rows' texts, so it shows their signs and the amounts as
    // displayed.
    if (k->schritt) {
        if (!item->text(Rundungsspalte).isEmpty())
            html += QStringLiteral("<p>Rundung: ") + Html(item->text(Rundungsspalte)) +
                    QStringLiteral("</p>");
        html += QStringLiteral("<p>Berechnet aus:</p><ul>");
        for (int i = 0; i < item->childCount(); ++i)
            html += QStringLiteral("<li>") + Html(item->child(i)->text(Posten)) +
                    QStringLiteral(": ") + Html(item->child(i)->text(Betrag)) +
                    QStringLiteral("</li>");
        html += QStringLiteral("</ul>");
    }
    hilfe_->setHtml(html);
}

// Outside a comparison, an input with a location jumps to its entry. Otherwise a row with children
// opens or closes.
void TxErklaerung::KnotenAktiviert(QTreeWidgetItem* item) {
    if (!item) return;
    baum_->setCurrentItem(item);
    if (!vergleich_ && OrtDesKnotens()) {
        ZurEingabe();
        return;
    }
    if (item->childCount() > 0) item->setExpanded(!item->isExpanded());
}

// A comparison never sets a jump target. The dialog closes only when the current row has a
// location.
void TxErklaerung::ZurEingabe() {
    sprung_ = vergleich_ ? std::nullopt : OrtDesKnotens();
    if (sprung_) accept();
}

// Runs the dialog modally and returns the chosen input location, or nothing if it was closed
// without a jump.
std::optional<Eingabeort> TxErklaerung::Zeigen(QWidget* eltern, const Erklaerung& spur,
                                                const std::string& ergebnis,
                                                const ErklaerDienste& dienste) {
    TxErklaerung f(eltern, spur, ergebnis, dienste);
    f.exec();
    return f.Sprungziel();
}

// Tries the names in order and selects the first one found. Nothing is returned because a
// comparison offers no jump.
void TxErklaerung::ZeigenVergleich(QWidget* eltern, const ErklaerVergleich& vergleich,
                                   const ErklaerDienste& dienste,
                                   const std::vector<std::string>& knoten) {
    TxErklaerung f(eltern, vergleich, dienste);
    for (const std::string& k : knoten)
        if (f.KnotenZeigen(k)) break;
    f.exec();
}

// Works like the single-trace Zeigen but with parts; teil is clamped by TeilWaehlen.
std::optional<Eingabeort> TxErklaerung::Zeigen(QWidget* eltern,
                                                const std::vector<Erklaerteil>& teile, int teil,
                                                const std::string& ergebnis,
                                                const ErklaerDienste& dienste) {
    TxErklaerung f(eltern, teile, teil, ergebnis, dienste);
    f.exec();
    return f.Sprungziel();
}

// The first comparison is shown first, and the choice switches between parts.
void TxErklaerung::ZeigenVergleich(QWidget* eltern, const std::vector<ErklaerVergleich>& teile,
                                   const ErklaerDienste& dienste) {
    TxErklaerung f(eltern, teile, dienste);
    f.exec();
}

}  // namespace quarnel::gui
