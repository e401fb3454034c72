/*
 * The dialog in which the user enters the tax office's notice line by line next to the program's
 * own figures, compares the two, sees the objection deadline and gets the objection letter. The
 * constructor builds the header fields, one table row for each line that applies to the case
 * (zeilenPosten_ maps each row to its line index) and the check boxes. It then loads the stored
 * notice, or the own figures, through Fuellen and runs a first comparison. Eingabe reads the
 * widgets back into an AmtsBescheid. Comparing, saving, the result text and the letter run
 * EingabePruefen first. The comparison is kept in vergleich_, and the result text, the letter and
 * the "Wie berechnet?" tree read it.
 */
#include "results/txglobbescheid.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "calc/betrag.h"
#include "case/feldwerte.h"
#include "case/zeichensatz.h"
#include "results/bescheidlesen.h"
#include "results/einspruch.h"
#include "results/einspruchsfrist.h"
#include "results/postenbaum.h"
#include "results/txerklaerung.h"
#include "results/wieberechnet.h"
#include "widgets/zugang.h"

namespace quarnel::gui {
namespace {

// The explicit size makes the QString take exactly the bytes of the string.
QString U(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}
// Text kept in the case in Windows-1252 goes through UTF-8 on its way into the widgets.
QString A(const std::string& cp1252) {
    return U(Cp1252ZuUtf8(cp1252));
}
// The reverse of A for storing: trims the widget text, takes it as UTF-8 and converts it to
// Windows-1252.
std::string Cp(const QString& s) {
    return Utf8ZuCp1252(s.trimmed().toStdString());
}

// Column indices of the table; SAnzahl is the column count and the end of the loops over the
// number columns.
enum Spalte { SPosten, SEigen, SAmt, SDifferenz, SWirkung, SAnzahl };

// A negative day number means "no date" and shows as an empty field.
QString DatumFeld(int32_t d) {
    return d < 0 ? QString() : QString::fromStdString(DatumText(d));
}
// Text that DatumAusText cannot read, including an unfilled mask, gives -1, the same "no date"
// value DatumFeld accepts.
int32_t DatumAus(const QLineEdit* e) {
    const auto d = DatumAusText(e->text().trimmed().toStdString());
    return d ? *d : -1;
}

}  // namespace

// gefuellt_ is built in the initializer list because the row loop below asks PostenGilt against
// it; eigen_ holds the own figures, which fill the own column and are the fallback for every line
// Eingabe does not read.
TxGlobBescheid::TxGlobBescheid(QWidget* hauptfenster, const CaseRecord& fall, BescheidDienste d)
    : Tform13(hauptfenster, 700), fall_(fall), dienste_(std::move(d)), gefuellt_(Gefuellt(fall)) {
    setObjectName(QStringLiteral("TxGlobBescheid"));
    setWindowTitle(QStringLiteral("Bescheid prüfen"));
    eigen_ = AmtsBescheidVorbelegen(fall_);

    auto* haupt = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("B E S C H E I D   des Finanzamts   für 2 0 0 1"));
    titel->setAlignment(Qt::AlignCenter);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    haupt->addWidget(titel);
    // getrennte or besondere Veranlagung: the notice entered is the taxpayer's part
    if (const std::string teil = VergleichsteilHinweis(fall_); !teil.empty()) {
        auto* hinweis = new QLabel(QString::fromStdString(teil));
        hinweis->setObjectName(QStringLiteral("VergleichsteilLbl"));
        hinweis->setAlignment(Qt::AlignCenter);
        haupt->addWidget(hinweis);
    }

    auto* kopf = new QGridLayout;
    // Creates a label and edit pair and puts the label at column spalte and the edit at spalte +
    // 1, so each grid row holds two pairs in columns 0 to 3.
    auto feld = [&](const char* name, const char* text, int zeile, int spalte) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(name));
        auto* l = new QLabel(QString::fromUtf8(text));
        FeldBenennen(e, l->text(), l);
        kopf->addWidget(l, zeile, spalte);
        kopf->addWidget(e, zeile, spalte + 1);
        return e;
    };
    finanzamt_ = feld("FinanzamtEd", "&Finanzamt", 0, 0);
    steuernummer_ = feld("SteuernummerEd", "&Steuernummer", 0, 2);
    bescheidDatum_ = feld("BescheidDatumEd", "Bescheid vo&m", 1, 0);
    aufgabeDatum_ = feld("AufgabeDatumEd", "zur &Post gegeben am", 1, 2);
    briefDatum_ = feld("BriefDatumEd", "Einspruch &datiert", 2, 0);
    // The 40-character limit matches the substr(0, 40) in Eingabe.
    for (QLineEdit* e : {finanzamt_, steuernummer_}) e->setMaxLength(40);
    for (QLineEdit* e : {bescheidDatum_, aufgabeDatum_, briefDatum_}) {
        // The mask takes two digits, two digits and four digits separated by dots; '_' marks
        // unfilled places.
        e->setInputMask(QStringLiteral("00.00.0000;_"));
        e->setToolTip(QStringLiteral("TT.MM.JJJJ; der Einspruch leer: heute"));
        e->setAccessibleDescription(QStringLiteral("Datum, Tag Monat Jahr"));
    }
    haupt->addLayout(kopf);

    tabelle_ = new QTableWidget(0, SAnzahl);
    tabelle_->setObjectName(QStringLiteral("PostenTabelle"));
    tabelle_->setHorizontalHeaderLabels({QStringLiteral("Posten"), QStringLiteral("Eigene Berechnung"),
                                         QStringLiteral("Finanzamt"), QStringLiteral("Differenz"),
                                         QStringLiteral("Steuerwirkung")});
    tabelle_->verticalHeader()->hide();
    tabelle_->horizontalHeader()->setSectionResizeMode(SPosten, QHeaderView::Stretch);
    for (int s = SEigen; s < SAnzahl; ++s)
        tabelle_->horizontalHeader()->setSectionResizeMode(s, QHeaderView::ResizeToContents);
    for (int i = 0; i < AnzahlPosten; ++i) {
        if (!PostenGilt(i, *gefuellt_)) continue;
        const int z = tabelle_->rowCount();
        tabelle_->insertRow(z);
        zeilenPosten_.push_back(i);
        const PostenDef& p = Posten()[i];
        QString text = QString::fromUtf8(p.text);
        // Only lines tied to a person whose key starts with 'E' get the suffix: person 0 gets
        // "(Stpfl.)", any other person "(Ehegatte)".
        if (p.person >= 0 && p.schluessel[0] == 'E')
            text += p.person == 0 ? QStringLiteral(" (Stpfl.)") : QStringLiteral(" (Ehegatte)");
        auto* name = new QTableWidgetItem(text);
        // The name cell can be ticked but not edited or selected; its tick becomes bit i of
        // angefochten in Eingabe.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        name->setCheckState(Qt::Unchecked);
        name->setToolTip(QStringLiteral("Angekreuzt: im Einspruch begründen"));
        if (p.art == PostenArt::Folge) {
            QFont g = name->font();
            g.setItalic(true);
            name->setFont(g);
        }
        tabelle_->setItem(z, SPosten, name);
        // The item heads its row for the reader (the row header stays hidden).
        tabelle_->setVerticalHeaderItem(z, new QTableWidgetItem(text));
        // Right-aligned number cells; only the office column (SAmt) is editable.
        auto zahl = [](const QString& t, bool editierbar) {
            auto* it = new QTableWidgetItem(t);
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            it->setFlags(editierbar ? Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable
                                    : Qt::ItemIsEnabled);
            return it;
        };
        // The own column is written once here from eigen_; VergleichBtnClick fills Differenz and
        // Steuerwirkung later.
        tabelle_->setItem(z, SEigen, zahl(A(PostenWertText(i, eigen_.wert[i])), false));
        tabelle_->setItem(z, SAmt, zahl(QString(), true));
        tabelle_->setItem(z, SDifferenz, zahl(QString(), false));
        tabelle_->setItem(z, SWirkung, zahl(QString(), false));
    }
    tabelle_->setMinimumHeight(320);
    haupt->addWidget(tabelle_, 1);

    auto* unten = new QHBoxLayout;
    auto* vorl = new QGroupBox(QStringLiteral("Vorläufig nach § 165 Abs. 1 AO hinsichtlich"));
    auto* vl = new QVBoxLayout(vorl);
    // Box i stands for bit i of AmtsBescheid::vorlaeufig, as Fuellen and Eingabe read and write
    // it.
    for (int i = 0; i < AnzahlVorlaeufig; ++i) {
        vorlaeufig_[i] = new QCheckBox(QString::fromUtf8(VorlaeufigText(i)));
        vorlaeufig_[i]->setObjectName(QStringLiteral("VorlaeufigCB%1").arg(i + 1));
        vl->addWidget(vorlaeufig_[i]);
    }
    unten->addWidget(vorl, 1);
    // one lever per child: the children the office did not count
    auto* kinderBox = new QGroupBox(QStringLiteral("Vom Finanzamt nicht berücksichtigte Kinder"));
    auto* kl = new QVBoxLayout(kinderBox);
    // A child page with a blank first name and no birth date gets no box and leaves kinder_[k-1]
    // null, which Fuellen and Eingabe check for. A blank name with a date gives, for example, "2.
    // Kind (geb. …)".
    for (int k = 1; k <= 6; ++k) {
        const std::string vorname = Cp1252ZuUtf8(fall_.Text(Feld::Vorname, k));
        const int32_t geburt = fall_.Int(Feld::GebAm, k);
        if (vorname.find_first_not_of(' ') == std::string::npos && geburt < 0) continue;
        QString text = U(vorname).trimmed();
        if (text.isEmpty()) text = QStringLiteral("%1. Kind").arg(k);
        if (geburt >= 0)
            text += QStringLiteral(" (geb. %1)").arg(QString::fromStdString(DatumText(geburt)));
        kinder_[k - 1] = new QCheckBox(text);
        kinder_[k - 1]->setObjectName(QStringLiteral("KindAbgelehntCB%1").arg(k));
        kinder_[k - 1]->setToolTip(QStringLiteral(
            "Angekreuzt: das Finanzamt hat dieses Kind nicht berücksichtigt; die Prüfung nimmt "
            "es mit seinen Freibeträgen und seinem Kindergeld heraus."));
        kl->addWidget(kinder_[k - 1]);
    }
    auto* rechts = new QVBoxLayout;
    // in the right column, so that the window keeps to a small screen's width
    if (kl->isEmpty())
        delete kinderBox;
    else
        rechts->addWidget(kinderBox);
    summe_ = new QLabel;
    summe_->setObjectName(QStringLiteral("SummeLbl"));
    summe_->setWordWrap(true);
    frist_ = new QLabel;
    frist_->setObjectName(QStringLiteral("FristLbl"));
    frist_->setWordWrap(true);
    aussetzung_ = new QCheckBox(QStringLiteral("Aussetzung der Vollziehung &beantragen (§ 361 AO)"));
    aussetzung_->setObjectName(QStringLiteral("AussetzungCB"));
    rechts->addWidget(summe_);
    rechts->addWidget(frist_);
    rechts->addStretch();
    rechts->addWidget(aussetzung_);
    unten->addLayout(rechts, 1);
    haupt->addLayout(unten);

    auto* knoepfe = new QHBoxLayout;
    // The generic f lets each button connect its own lambda directly.
    auto knopf = [&](const char* name, const char* text, auto f) {
        auto* b = new QPushButton(QString::fromUtf8(text));
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, f);
        knoepfe->addWidget(b);
        return b;
    };
    // The default button, so Enter runs the comparison; the bool it returns is ignored by the
    // connection.
    knopf("VergleichBtn", "&Vergleichen", [this] { VergleichBtnClick(); })->setDefault(true);
    knopf("ErgebnisBtn", "Vergleich &anzeigen", [this] { ErgebnisBtnClick(); });
    knopf("EinspruchBtn", "&Einspruch", [this] { EinspruchBtnClick(); });
    knopf("SpeichernBtn", "&Übernehmen", [this] { SpeichernBtnClick(); });
    knopf("WieBerechnetBtn", "&Wie berechnet?", [this] { WieBerechnetBtnClick(); });
    knoepfe->addStretch();
    // The help button exists only when a help service was given.
    if (dienste_.hilfe) knopf("HelpBtn", "&Hilfe", [this] { dienste_.hilfe(); });
    knopf("EndeBtn", "S&chließen", [this] { reject(); });
    haupt->addLayout(knoepfe);

    // Without a loader, or when the loaded notice is not marked vorhanden, the own figures are
    // loaded instead.
    AmtsBescheid b = dienste_.laden ? dienste_.laden() : AmtsBescheid{};
    if (!b.vorhanden) {
        // nothing entered yet: the own figures, so only what differs is typed
        b = eigen_;
    }
    Fuellen(b);
    // The deadline is recomputed as soon as the posting date is left, without running a full
    // comparison.
    connect(aufgabeDatum_, &QLineEdit::editingFinished, this, [this] { FristAnzeigen(); });
    // The first comparison fills the difference columns, the summary and the deadline when the
    // window opens.
    VergleichBtnClick();
}

TxGlobBescheid::~TxGlobBescheid() = default;

// Modal; the notice is kept only by "Übernehmen" through the speichern service.
void TxGlobBescheid::Zeigen(QWidget* hauptfenster, const CaseRecord& fall, const BescheidDienste& d) {
    TxGlobBescheid f(hauptfenster, fall, d);
    f.exec();
}

// Without a clock, today is -1, and the deadline text and the letter then get no current day.
int32_t TxGlobBescheid::Heute() const {
    if (!dienste_.uhr) return -1;
    const Zeitpunkt z = dienste_.uhr->Jetzt();
    return TagesNummer(z.jahr, z.monat, z.tag);
}

// Linear search over zeilenPosten_; -1 for a line that got no row.
int TxGlobBescheid::Zeile(int posten) const {
    for (std::size_t z = 0; z < zeilenPosten_.size(); ++z)
        if (zeilenPosten_[z] == posten) return static_cast<int>(z);
    return -1;
}

// Does nothing for a line without a row; the text is checked only by the next EingabePruefen.
void TxGlobBescheid::WertEingeben(int posten, const QString& text) {
    const int z = Zeile(posten);
    if (z >= 0) tabelle_->item(z, SAmt)->setText(text);
}

// geladen_ keeps the notice as filled in, because Eingabe compares against it to mark changed
// figures as typed.
void TxGlobBescheid::Fuellen(const AmtsBescheid& b) {
    geladen_ = b;
    finanzamt_->setText(A(b.finanzamt));
    steuernummer_->setText(A(b.steuernummer));
    bescheidDatum_->setText(DatumFeld(b.bescheidDatum));
    aufgabeDatum_->setText(DatumFeld(b.aufgabeDatum));
    briefDatum_->setText(DatumFeld(b.briefDatum));
    for (std::size_t z = 0; z < zeilenPosten_.size(); ++z) {
        const int i = zeilenPosten_[z];
        tabelle_->item(static_cast<int>(z), SAmt)->setText(A(PostenWertText(i, b.wert[i])));
        // Bit i of angefochten belongs to line i, so line indices must stay below 64.
        tabelle_->item(static_cast<int>(z), SPosten)
            ->setCheckState(b.angefochten & (uint64_t{1} << i) ? Qt::Checked : Qt::Unchecked);
    }
    for (int i = 0; i < AnzahlVorlaeufig; ++i) vorlaeufig_[i]->setChecked(b.vorlaeufig & (1u << i));
    aussetzung_->setChecked(b.aussetzung);
    for (int k = 0; k < 6; ++k)
        if (kinder_[k]) kinder_[k]->setChecked(b.abgelehnteKinder & (1u << k));
}

// Starting from eigen_ gives every line without a row its own value; rows and widgets then
// overwrite it.
AmtsBescheid TxGlobBescheid::Eingabe() const {
    AmtsBescheid b = eigen_;  // lines the case does not have keep the own value
    b.finanzamt = Cp(finanzamt_->text()).substr(0, 40);
    b.steuernummer = Cp(steuernummer_->text()).substr(0, 40);
    b.bescheidDatum = DatumAus(bescheidDatum_);
    b.aufgabeDatum = DatumAus(aufgabeDatum_);
    b.briefDatum = DatumAus(briefDatum_);
    b.angefochten = 0;
    for (std::size_t z = 0; z < zeilenPosten_.size(); ++z) {
        const int i = zeilenPosten_[z];
        const QString t = tabelle_->item(static_cast<int>(z), SAmt)->text().trimmed();
        // For a table-format line, text starting with "Split" in any case, or exactly "2", gives
        // 2; anything else, empty text included, gives 1.
        if (Posten()[i].format == PostenFormat::Tabelle) {
            b.wert[i] = t.startsWith(QStringLiteral("Split"), Qt::CaseInsensitive) || t == QStringLiteral("2") ? 2 : 1;
        } else {
            // a figure that does not read or lies beyond the limit keeps the own value;
            // EingabeFehler names it before anything uses the notice
            BescheidWertLesen(i, t.toStdString(), b.wert[i]);
        }
        if (tabelle_->item(static_cast<int>(z), SPosten)->checkState() == Qt::Checked)
            b.angefochten |= uint64_t{1} << i;
    }
    // a figure read from paper keeps its state; typed over, it is typed
    b.gelesen = geladen_.gelesen;
    b.bestaetigt = geladen_.bestaetigt;
    // The comparison with geladen_ runs over all lines, not only the rows, and marks each changed
    // value as typed.
    for (int i = 0; i < AnzahlPosten; ++i)
        if (b.wert[i] != geladen_.wert[i]) PostenEingabeSetzen(b, i, Eingabeart::Getippt);
    b.vorlaeufig = 0;
    for (int i = 0; i < AnzahlVorlaeufig; ++i)
        if (vorlaeufig_[i]->isChecked()) b.vorlaeufig |= 1u << i;
    b.aussetzung = aussetzung_->isChecked();
    b.abgelehnteKinder = 0;
    for (int k = 0; k < 6; ++k)
        if (kinder_[k] && kinder_[k]->isChecked()) b.abgelehnteKinder |= 1u << k;
    return b;
}

// Skips table-format lines and empty cells. At the first figure BescheidWertLesen refuses, the
// cell is made current, the message is shown if a Meldungen service exists, and the check returns
// false.
bool TxGlobBescheid::EingabePruefen() {
    for (std::size_t z = 0; z < zeilenPosten_.size(); ++z) {
        const int i = zeilenPosten_[z];
        if (Posten()[i].format == PostenFormat::Tabelle) continue;
        const QString t = tabelle_->item(static_cast<int>(z), SAmt)->text().trimmed();
        if (t.isEmpty()) continue;  // an emptied cell keeps the own value
        double w = 0;
        if (const auto fehler = BescheidWertLesen(i, t.toStdString(), w)) {
            tabelle_->setCurrentCell(static_cast<int>(z), SAmt);
            if (dienste_.meldungen) dienste_.meldungen->Zeige(MeldungsTyp::Fehler, *fehler);
            return false;
        }
    }
    return true;
}

// The order is: check the cells, read the notice, refuse unconfirmed paper figures, compare. On
// any refusal the method returns false before vergleich_ is replaced, so the previous comparison
// stays in place.
bool TxGlobBescheid::VergleichBtnClick() {
    if (!EingabePruefen()) return false;
    const AmtsBescheid b = Eingabe();
    // no figure read from paper is compared before a person confirmed it
    if (const auto u = UnbestaetigtFehler(b)) {
        if (dienste_.meldungen) dienste_.meldungen->Zeige(MeldungsTyp::Fehler, *u);
        return false;
    }
    vergleich_ = std::make_unique<Bescheidvergleich>(BescheidVergleichen(fall_, b));
    // against the filer red; in the filer's favour green, never disputed unless ticked
    const QColor rot(190, 0, 0), gruen(0, 110, 0), grau(110, 110, 110);
    bool gunst = false;
    for (const Postenvergleich& v : vergleich_->zeilen) {
        const int z = Zeile(v.posten);
        if (z < 0) continue;
        QTableWidgetItem* diff = tabelle_->item(z, SDifferenz);
        QTableWidgetItem* wirk = tabelle_->item(z, SWirkung);
        QTableWidgetItem* amt = tabelle_->item(z, SAmt);
        const bool tabelle = Posten()[v.posten].format == PostenFormat::Tabelle;
        // A table-format line has no amount to subtract, so a difference there shows only
        // "abweichend".
        diff->setText(v.befund == Befund::Gleich ? QString()
                      : tabelle                 ? QStringLiteral("abweichend")
                                                : A(DMText(v.differenz)));
        switch (v.befund) {
            case Befund::Gleich: wirk->setText(QString()); break;
            case Befund::Abweichung: wirk->setText(A(DMText(v.wirkung.steuer))); break;
            case Befund::Folge: wirk->setText(QStringLiteral("Folge")); break;
            case Befund::Unerklaert: wirk->setText(QStringLiteral("nicht erklärt")); break;
        }
        // One favourable line is enough to add the paragraph about § 367 AO to the summary.
        gunst = gunst || Zugunsten(v);
        const QColor farbe = Zugunsten(v)                     ? gruen
                             : v.befund == Befund::Abweichung ? rot
                             : v.befund == Befund::Gleich     ? palette().color(QPalette::Text)
                                                              : grau;
        for (QTableWidgetItem* it : {diff, wirk, amt}) it->setForeground(farbe);
        wirk->setToolTip(Zugunsten(v)
                             ? QStringLiteral("Zu Ihren Gunsten: wird nur angefochten, wenn "
                                              "Sie den Posten ankreuzen.")
                             : QString());
        QFont fett = amt->font();
        // The bold is also cleared for non-deviations, because the rows are reused by each
        // comparison.
        fett.setBold(v.befund == Befund::Abweichung);
        amt->setFont(fett);
    }
    const auto abw = vergleich_->Abweichungen();
    summe_->setText(
        abw.empty()
            ? QStringLiteral("Keine Abweichung: der Bescheid stimmt mit der eigenen Berechnung überein (±1 DM).")
            : QStringLiteral("%1 Abweichung(en). Differenz in der Abrechnung: %2 DM, davon erklärt: %3 DM; "
                             "Steuerwirkung zusammen %4 DM.")
                  .arg(abw.size())
                  .arg(A(DMText(vergleich_->saldoDifferenz)), A(DMText(vergleich_->saldoErklaert)),
                       A(DMText(vergleich_->gesamt.steuer))) +
            (gunst ? QStringLiteral(
                         "\nGrün: zu Ihren Gunsten. Der Einspruch ficht diese Abweichungen nur an, "
                         "wenn Sie sie ankreuzen; er beantragte damit eine höhere Steuer, und im "
                         "Einspruchsverfahren kann das Finanzamt den Bescheid auch zu Ihrem "
                         "Nachteil ändern (§ 367 Abs. 2 Satz 2 AO).")
                   : QString()));
    // The deadline is refreshed with every comparison.
    FristAnzeigen();
    return true;
}

// Uses the posting date and the federal state from the case. When the deadline has no end, for
// example when no date was entered, it asks for the date and clears the style.
void TxGlobBescheid::FristAnzeigen() {
    const int land = fall_.Int(Feld::BundeslandLb);
    const Einspruchsfrist f = FristBerechnen(DatumAus(aufgabeDatum_), land);
    if (f.ende < 0) {
        frist_->setStyleSheet(QString());
        frist_->setText(QStringLiteral("Einspruchsfrist: bitte das Datum der Aufgabe zur Post eingeben."));
        return;
    }
    const int32_t heute = Heute();
    QString text = QStringLiteral("Bekanntgabe: %1, %2\nEnde der Einspruchsfrist: %3, %4")
                       .arg(QString::fromUtf8(WochentagName(f.bekanntgabe)),
                            QString::fromStdString(DatumText(f.bekanntgabe)),
                            QString::fromUtf8(WochentagName(f.ende)),
                            QString::fromStdString(DatumText(f.ende)));
    bool abgelaufen = false;
    // Days are counted only when today is known: negative means expired (shown in red), 0 means
    // today, more gives the count.
    if (heute >= 0) {
        const int tage = TageBisFristende(f, heute);
        abgelaufen = tage < 0;
        text += tage < 0    ? QStringLiteral("\nDie Einspruchsfrist ist abgelaufen.")
                : tage == 0 ? QStringLiteral("\nDie Einspruchsfrist endet heute.")
                            : QStringLiteral("\nNoch %1 Tag(e).").arg(tage);
    }
    frist_->setText(text);
    frist_->setStyleSheet(abgelaufen ? QStringLiteral("color: #c00000; font-weight: bold;")
                                     : QStringLiteral("font-weight: bold;"));
}

// Returns false without a speichern service or when the check fails. Saving needs neither a
// comparison nor confirmed paper figures; the message appears only after a successful save.
bool TxGlobBescheid::SpeichernBtnClick() {
    if (!dienste_.speichern || !EingabePruefen()) return false;
    const bool ok = dienste_.speichern(Eingabe());
    if (ok && dienste_.meldungen)
        dienste_.meldungen->Zeige(MeldungsTyp::Information,
                                  "Der Bescheid wurde zum Fall übernommen; er wird mit dem Fall gespeichert.");
    return ok;
}

// Runs the comparison first, so the text is built from the current figures and the fresh
// vergleich_.
void TxGlobBescheid::ErgebnisBtnClick() {
    if (!VergleichBtnClick() || !dienste_.zeigen) return;
    Ergebnistext t;
    t.zeilen = VergleichText(*vergleich_, Eingabe(), fall_.Int(Feld::BundeslandLb), Heute(),
                             VergleichsteilHinweis(fall_));
    dienste_.zeigen(t);
}

// The tree of the selected line (without a selection: of the first
// deviation), with the line's own node selected.
void TxGlobBescheid::WieBerechnetBtnClick() {
    // The current row gives the line. Without one, the first deviation of the last comparison is
    // taken; if there is none either, the line stays -1.
    const int zeile = tabelle_->currentRow();
    int posten =
        zeile >= 0 && zeile < int(zeilenPosten_.size()) ? zeilenPosten_[std::size_t(zeile)] : -1;
    if (posten < 0 && vergleich_)
        for (const Postenvergleich& z : vergleich_->zeilen)
            if (z.befund == Befund::Abweichung) {
                posten = z.posten;
                break;
            }
    Postenbaum weg = BaumDesPostens(posten);
    // A line without its own tree falls back to "EStFestzusetzen", and a result that cannot be
    // explained falls back to "GesamtSaldo".
    if (weg.ergebnis.empty()) weg.ergebnis = "EStFestzusetzen";
    ErklaerVergleich v = BescheidErklaeren(fall_, Eingabe(), weg.ergebnis);
    if (!v.gefunden) v = BescheidErklaeren(fall_, Eingabe(), "GesamtSaldo");
    // Empty services give the tree window no help pages; weg.knoten names the node to select. The
    // "Zur Eingabe" target that window returns is not used here.
    TxErklaerung::ZeigenVergleich(this, v, {}, weg.knoten);
}

// The letter needs a fresh comparison; AngefochteneZeilen takes the disputed lines from the
// comparison and the notice.
void TxGlobBescheid::EinspruchBtnClick() {
    if (!VergleichBtnClick()) return;
    const AmtsBescheid b = Eingabe();
    const Einspruchsbrief brief = EinspruchErstellen(fall_, b, *vergleich_, AngefochteneZeilen(*vergleich_, b), Heute());
    if (brief.fehler != EinspruchFehler::Keiner) {
        // A date before notification is shown as an error, any other refusal as information; no
        // letter follows either way.
        if (dienste_.meldungen)
            dienste_.meldungen->Zeige(brief.fehler == EinspruchFehler::VorBekanntgabe ? MeldungsTyp::Fehler
                                                                                    : MeldungsTyp::Information,
                                      brief.meldung);
        return;
    }
    // a late date, a favourable line ticked: said, never written into the letter
    if (!brief.hinweise.empty() && dienste_.meldungen) {
        std::string text;
        // Hints are joined with blank lines and shown as one warning, and the letter is still
        // shown afterwards.
        for (const std::string& h : brief.hinweise) text += (text.empty() ? "" : "\n\n") + h;
        dienste_.meldungen->Zeige(MeldungsTyp::Warnung, text);
    }
    if (!dienste_.zeigen) return;
    Ergebnistext t;
    t.zeilen = brief.zeilen;
    dienste_.zeigen(t);
}

}  // namespace quarnel::gui
