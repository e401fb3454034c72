/*
 * Entry fields for amounts and dates, together with the functions that read and show their text.
 * MaskenFeld notes user edits through textEdited, remembers the value on focus in, and on focus
 * out hands the text to the subclass's Pruefen through Uebernehmen. A refused entry emits fehler
 * and pulls the focus back until the text is mended or Alt+Backspace restores it. BetragFeld
 * formats and checks by the picture mask read into Bildmaske and also takes euro amounts, stored
 * as DM. The euro note and the value before it are kept as widget properties, so Ctrl+Z can undo
 * the conversion. DatumFeld reads dates into day numbers and checks them against its range.
 */
#include "widgets/maskenfeld.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QStatusTipEvent>
#include <QKeyEvent>
#include <QTimer>
#include <cmath>

#include "calc/betrag.h"
#include "calc/euro.h"
#include "case/betragseingabe.h"

namespace quarnel::gui {

namespace {

// Digit places of a picture mask.
bool Ziffernplatz(QChar c) {
    return c == u'i' || c == u'#' || c == u'9';
}

// The euro cents of a text marked as euro ("511,29 €", "511,29 EUR");
// nothing for a DM amount or no amount.
std::optional<long long> EuroEingabe(const QString& text);

// After an amount typed in euro the field notes it: the property
// "euroHinweis" holds the note (also in the tool tip and the status bar),
// "vorEuro" the value before, which Ctrl+Z in the unchanged field brings back.
constexpr const char* HinweisEigenschaft = "euroHinweis";
constexpr const char* VorherEigenschaft = "vorEuro";
// The tool tip before the euro note, so that EuroVergessen can restore it.
constexpr const char* TipEigenschaft = "tipOhneEuro";

// The status tip event goes to the top-level window, which shows it in its status bar.
void StatusMelden(QWidget* w, const QString& text) {
    QStatusTipEvent tip(text);
    QCoreApplication::sendEvent(w->window(), &tip);
}

// The tool tip is restored only while a note is set; otherwise the field's own tip is left alone.
void EuroVergessen(QWidget* f) {
    if (!f->property(HinweisEigenschaft).toString().isEmpty())
        f->setToolTip(f->property(TipEigenschaft).toString());
    f->setProperty(HinweisEigenschaft, QVariant());
    f->setProperty(VorherEigenschaft, QVariant());
}

void EuroVermerken(BetragFeld* f, long long cent, double vorher, const QString& eingetragen) {
    // Clearing first means the saved tip is the one without an older euro note.
    EuroVergessen(f);
    QString hinweis = QString::fromStdString(EuroHinweis(cent));
    // If the stored DM value differs from the exact DM of the cents, the field has rounded
    // (whole-DM masks), and the note says so.
    if (std::fabs(f->Wert() - EuroCentInDM(cent)) > 1e-9)
        hinweis += QStringLiteral(", eingetragen ") + eingetragen +
                   QStringLiteral(" DM (das Feld nimmt volle DM)");
    hinweis += QStringLiteral("; Strg+Z nimmt die Umrechnung zurück");
    f->setProperty(HinweisEigenschaft, hinweis);
    f->setProperty(VorherEigenschaft, vorher);
    const QString tip = f->toolTip();
    f->setProperty(TipEigenschaft, tip);
    f->setToolTip(tip.isEmpty() ? hinweis : tip + u'\n' + hinweis);
    StatusMelden(f, hinweis);
}

}  // namespace

// Example "iii,iii.ii": comma present, so grouped; the point is at index 7, so six places count
// before it and two after; Hoechstwert is then 10^6 - 10^-2 = 999999.99. A mask with a point
// followed only by "0" has no decimal places but shows a fixed ",00". A mask with no digit places
// still gets one.
Bildmaske Bildmaske::Lesen(const QString& maske) {
    Bildmaske b;
    b.vorkomma = 0;
    b.nachkomma = 0;
    b.gruppiert = maske.contains(u',');
    const qsizetype punkt = maske.indexOf(u'.');
    for (qsizetype k = 0; k < maske.size(); ++k) {
        if (!Ziffernplatz(maske[k])) continue;
        if (punkt >= 0 && k > punkt)
            ++b.nachkomma;
        else
            ++b.vorkomma;
    }
    b.festeNullen = punkt >= 0 && b.nachkomma == 0 && maske.mid(punkt + 1).startsWith(u'0');
    if (b.vorkomma == 0) b.vorkomma = 1;
    return b;
}

double Bildmaske::Hoechstwert() const {
    return std::pow(10.0, vorkomma) - std::pow(10.0, -nachkomma);
}

// Example wert -1234.5 with mask iii,iii.ii: 123450 gives "1234" and "50", grouped as "1.234", so
// the text is "-1.234,50". Example 0.05: "5" is padded to "005", giving "0,05". The sign is added
// only when the rounded digits are nonzero, so -0.001 shows as "0,00". A non-finite value shows as
// 0.
QString BetragAnzeigen(const Bildmaske& m, double wert) {
    if (!std::isfinite(wert)) wert = 0;
    const double gerundet = std::round(std::fabs(wert) * std::pow(10.0, m.nachkomma));
    QString ziffern = QString::number(gerundet, 'f', 0);
    while (ziffern.size() <= m.nachkomma) ziffern.prepend(u'0');
    QString ganz = ziffern.left(ziffern.size() - m.nachkomma);
    const QString bruch = ziffern.right(m.nachkomma);
    if (m.gruppiert)
        for (qsizetype k = ganz.size() - 3; k > 0; k -= 3) ganz.insert(k, u'.');
    QString s = ganz;
    if (m.nachkomma > 0) s += u',' + bruch;
    if (m.festeNullen) s += QStringLiteral(",00");
    if (wert < 0 && gerundet > 0) s.prepend(u'-');
    return s;
}

namespace {
std::optional<long long> EuroEingabe(const QString& text) {
    const std::string utf8 = text.toStdString();
    const auto zahl = OhneEuroZeichen(utf8);
    // No euro mark, an empty rest, or a rest that still carries a mark gives nothing.
    if (!zahl || zahl->empty() || OhneEuroZeichen(*zahl)) return std::nullopt;
    // The rest has no mark, so BetragLesen reads it as a plain number.
    const auto euro = BetragLesen(QString::fromStdString(std::string(*zahl)));
    if (!euro) return std::nullopt;
    return EuroCentAusBetrag(*euro);
}
}  // namespace

// Text with a euro mark becomes DM through its cents; otherwise spaces are dropped and empty text
// counts as 0. A leading or trailing "-" gives the sign. Only digits, "." and "," may remain, and
// at most one comma.
std::optional<double> BetragLesen(const QString& text) {
    if (OhneEuroZeichen(text.toStdString())) {
        const auto cent = EuroEingabe(text);
        if (!cent) return std::nullopt;
        return EuroCentInDM(*cent);
    }
    QString s = text.trimmed();
    s.remove(u' ');
    if (s.isEmpty()) return 0.0;
    bool negativ = false;
    if (s.startsWith(u'-')) {
        negativ = true;
        s.remove(0, 1);
    } else if (s.endsWith(u'-')) {
        negativ = true;
        s.chop(1);
    }
    if (s.isEmpty()) return std::nullopt;
    for (QChar c : s)
        if (!c.isDigit() && c != u'.' && c != u',') return std::nullopt;
    if (s.count(u',') > 1) return std::nullopt;
    // A single point with one or two digits after it is a decimal point: "12.5" reads as 12.5, but
    // "1.234" reads as 1234.
    if (!s.contains(u',') && s.count(u'.') == 1) {
        const qsizetype nach = s.size() - s.indexOf(u'.') - 1;
        if (nach == 1 || nach == 2) s.replace(u'.', u',');
    }
    s.remove(u'.');
    s.replace(u',', u'.');
    // A lone comma leaves only "." and is refused.
    if (s == QStringLiteral(".")) return std::nullopt;
    bool ok = false;
    const double w = s.toDouble(&ok);
    if (!ok || !std::isfinite(w)) return std::nullopt;
    return negativ ? -w : w;
}

// Gives KeinDatum for text made only of dots and spaces, nothing for invalid text, or else a day
// number.
std::optional<int32_t> DatumLesen(const QString& text) {
    const QString s = text.trimmed();
    // Every non-space character is a dot: ".  ." trimmed has 2 dots and 4 - 2 non-spaces.
    if (s.isEmpty() || s.count(u'.') == s.size() - s.count(u' ')) return KeinDatum;
    int tag = 0, monat = 0, jahr = 0;
    bool ok1 = false, ok2 = false, ok3 = false;
    QString jahrText;
    if (s.contains(u'.')) {
        const QStringList t = s.split(u'.');
        if (t.size() != 3) return std::nullopt;
        tag = t[0].trimmed().toInt(&ok1);
        monat = t[1].trimmed().toInt(&ok2);
        jahrText = t[2].trimmed();
    } else {
        // Without dots only TTMMJJ or TTMMJJJJ is read.
        if (s.size() != 6 && s.size() != 8) return std::nullopt;
        tag = s.left(2).toInt(&ok1);
        monat = s.mid(2, 2).toInt(&ok2);
        jahrText = s.mid(4);
    }
    for (QChar c : jahrText)
        if (!c.isDigit()) return std::nullopt;
    jahr = jahrText.toInt(&ok3);
    if (!ok1 || !ok2 || !ok3) return std::nullopt;
    // A two-digit year below 50 goes to the 2000s: "010149" is 2049, "31.12.50" is 1950.
    if (jahrText.size() == 2) jahr += jahr < 50 ? 2000 : 1900;
    else if (jahrText.size() != 4) return std::nullopt;
    if (monat < 1 || monat > 12 || tag < 1 || tag > 31 || jahr < 1600 || jahr > 9999)
        return std::nullopt;
    const int32_t d = TagesNummer(jahr, monat, tag);
    // The round trip through the day number refuses days a month lacks, such as 31.02.
    if (JahrVon(d) != jahr || MonatVon(d) != monat || TagVon(d) != tag) return std::nullopt;
    return d;
}

// --- MaskenFeld --------------------------------------------------------------------

MaskenFeld::MaskenFeld(QWidget* eltern) : EingabeFeld(eltern) {
    // textEdited comes only from the user, so setText from Anzeigen does not mark the field.
    connect(this, &QLineEdit::textEdited, this, [this] { modifiziert_ = true; });
}

void MaskenFeld::focusInEvent(QFocusEvent* e) {
    EingabeFeld::focusInEvent(e);
    // After a refused entry, modifiziert_ and the remembered value from before the error are kept.
    if (nachFehler_) return;  // back after a refused entry: the edit goes on
    modifiziert_ = false;
    WertMerken();
    emit eingabeBeginnt();
}

void MaskenFeld::focusOutEvent(QFocusEvent* e) {
    EingabeFeld::focusOutEvent(e);
    // imFehler_ lasts from the refusal to the queued refocus, so the focus loss to the error
    // message does not check again.
    if (imFehler_) return;
    // A popup or a message box over the field is no leaving.
    if (e->reason() == Qt::PopupFocusReason) return;
    if (!modifiziert_) {
        emit eingabeBeendet(false);
        return;
    }
    // A refused entry leaves modifiziert_ set, so the next focus out checks again.
    if (Uebernehmen()) {
        emit eingabeBeendet(true);
        modifiziert_ = false;
    }
}

bool MaskenFeld::Uebernehmen() {
    if (!modifiziert_) return true;
    // Pruefen returns an error code and text, or nothing; when it returns nothing it has already
    // stored the value.
    if (const auto f = Pruefen()) {
        imFehler_ = true;
        nachFehler_ = true;
        emit fehler(f->first, f->second);
        // The field keeps the focus and its text until the entry is mended.
        QTimer::singleShot(0, this, [this] {
            imFehler_ = false;
            if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
        });
        return false;
    }
    nachFehler_ = false;
    Anzeigen();
    return true;
}

// Clears the after-error state so the next focus in starts a fresh edit.
void MaskenFeld::Wiederherstellen() {
    nachFehler_ = false;
    WertZuruecksetzen();
    Anzeigen();
    modifiziert_ = false;
}

void MaskenFeld::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Backspace && (e->modifiers() & Qt::AltModifier)) {
        Wiederherstellen();
        return;
    }
    // Ctrl+Z after an amount typed in euro: the value before it comes back,
    // taken like a typed entry when the field is left
    if (auto* b = qobject_cast<BetragFeld*>(this);
        b && e->matches(QKeySequence::Undo) && !modifiziert_ &&
        property(VorherEigenschaft).isValid()) {
        const double vorher = property(VorherEigenschaft).toDouble();
        EuroVergessen(this);
        setText(BetragAnzeigen(Bildmaske::Lesen(b->Maske()), vorher));
        // Marked as modified, so leaving runs Pruefen on the restored text; as this text has no
        // euro mark, the note is cleared there.
        modifiziert_ = true;
        StatusMelden(this, QStringLiteral("Euro-Umrechnung zurückgenommen"));
        return;
    }
    EingabeFeld::keyPressEvent(e);
}

// --- BetragFeld ------------------------------------------------------------------------

BetragFeld::BetragFeld(QWidget* eltern) : MaskenFeld(eltern) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Six places before the comma and two after: from -999999.99 to 999999.99.
    SetzeMaske(QStringLiteral("iii,iii.ii"));
}

void BetragFeld::SetzeMaske(const QString& maske) {
    maske_ = maske;
    bild_ = Bildmaske::Lesen(maske);
    max_ = bild_.Hoechstwert();
    // The mask sets a symmetric range; SetzeBereich can narrow it.
    min_ = -max_;
    // room for a sign, the comma, and " Euro" after an amount typed in euro
    setMaxLength(bild_.vorkomma + bild_.vorkomma / 3 + bild_.nachkomma + 10);
    Anzeigen();
    BereichBeschreiben();
}

void BetragFeld::SetzeBereich(double min, double max) {
    min_ = min;
    max_ = max;
    BereichBeschreiben();
}

// The range is said with the field (the status bar, where the program shows
// hints, is not read out).
void BetragFeld::BereichBeschreiben() {
    // A read-only field gets no range in its description.
    if (isReadOnly()) return;  // a shown result has no range to type in
    setAccessibleDescription(QStringLiteral("Eingabebereich ") + BetragAnzeigen(bild_, min_) +
                             QStringLiteral(" bis ") + BetragAnzeigen(bild_, max_));
}

void BetragFeld::SetzeWert(double w) {
    // the page shows the value again after the entry: the euro note stays
    if (!(std::isfinite(w) && w == wert_)) EuroVergessen(this);
    wert_ = std::isfinite(w) ? w : 0.0;
    eintritt_ = wert_;
    modifiziert_ = false;
    Anzeigen();
}

void BetragFeld::Anzeigen() {
    setText(BetragAnzeigen(bild_, wert_));
}

std::optional<std::pair<int, QString>> BetragFeld::Pruefen() {
    QString t = text();
    if (bild_.festeNullen && t.endsWith(QStringLiteral(",00"))) t.chop(3);
    const std::optional<double> w = BetragLesen(t);
    if (!w) return std::pair{FehlerUngueltig, QString::fromUtf8(UngueltigText)};
    const std::optional<long long> euro = EuroEingabe(t);
    const double faktor = std::pow(10.0, bild_.nachkomma);
    // Rounded to the mask's decimal places; in a whole-DM field a typed "12,5" rounds to 13, which
    // differs from the input and is refused unless the text was in euro.
    const double gerundet = std::round(*w * faktor) / faktor;
    // a euro amount in a field of whole DM takes the nearer DM; typed DM must fit
    if (bild_.nachkomma == 0 && !euro && std::fabs(gerundet - *w) > 1e-9)
        return std::pair{FehlerUngueltig, QString::fromUtf8(UngueltigText)};
    // The 1e-9 tolerance lets values at the bounds through despite floating-point error.
    if (gerundet < min_ - 1e-9 || gerundet > max_ + 1e-9)
        return std::pair{FehlerBereich,
                         QStringLiteral("Eingabebereich von %1 bis %2")
                             .arg(BetragAnzeigen(bild_, min_), BetragAnzeigen(bild_, max_))};
    // The value before the entry is kept so that Ctrl+Z can bring it back.
    const double vorher = wert_;
    wert_ = gerundet;
    if (euro)
        EuroVermerken(this, *euro, vorher, BetragAnzeigen(bild_, wert_));
    else
        EuroVergessen(this);
    return std::nullopt;
}

// --- DatumFeld -------------------------------------------------------------------------

DatumFeld::DatumFeld(QWidget* eltern)
    : MaskenFeld(eltern), von_(0), bis_(TagesNummer(3999, 12, 31)) {
    setMaxLength(10);
    setInputMask(QString());
    Anzeigen();
}

void DatumFeld::SetzeWert(int32_t tag) {
    wert_ = tag < 0 ? KeinDatum : tag;
    eintritt_ = wert_;
    modifiziert_ = false;
    Anzeigen();
}

void DatumFeld::SetzeBereich(int32_t von, int32_t bis, const QString& hinweis) {
    von_ = von;
    bis_ = bis;
    hinweis_ = hinweis;
    setToolTip(hinweis);
    setStatusTip(hinweis);
    // A range covering day 0 to 31.12.3999 counts as open, and only the input format is described.
    const bool offen = von <= 0 && bis >= TagesNummer(3999, 12, 31);
    setAccessibleDescription(offen ? QStringLiteral("Datum als TT.MM.JJJJ")
                                   : QStringLiteral("Eingabebereich ") +
                                         QString::fromStdString(DatumText(von)) +
                                         QStringLiteral(" bis ") +
                                         QString::fromStdString(DatumText(bis)));
}

void DatumFeld::Anzeigen() {
    setText(wert_ < 0 ? QString() : QString::fromStdString(DatumText(wert_)));
}

std::optional<std::pair<int, QString>> DatumFeld::Pruefen() {
    const std::optional<int32_t> d = DatumLesen(text());
    if (!d) return std::pair{FehlerUngueltig, QString::fromUtf8(UngueltigText)};
    // KeinDatum passes whatever the range; a date outside it is refused with the field's own range
    // hint.
    if (*d != KeinDatum && (*d < von_ || *d > bis_))
        return std::pair{FehlerBereichProgramm, hinweis_};
    wert_ = *d;
    return std::nullopt;
}

}  // namespace quarnel::gui
