// The special-expense pages of insurance, annuities, church tax and loss
// deduction: the wage-card shares shown and the spouse's columns, the
// insurance list taken over, the church tax current on opening, the date
// ranges of the annuity, and a whole case entered through the pages against
// the same case set by field, with its notice.
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>

#include "calc/berechnung.h"
#include "calc/calcdaten.h"
#include "calc/deklaration.h"
#include "case/zeichensatz.h"
#include "fall_sa1.h"
#include "pages/seitenzustand.h"
#include "pages/tf_anlage.h"
#include "results/bescheid.h"
#include "shell/tform13.h"

using namespace quarnel;
using namespace quarnel::gui;
using seitentest::Eintragen;

namespace {

// Page `seite` of the area as the navigator opens it, if it is the page `klasse`.
template <class T = TForm11>
T* Oeffnen(seitentest::Umgebung& u, int seite, const char* klasse) {
    // The area is fixed at 12, so callers pass only the page number. The page is shown through the
    // environment, which records it in gezeigt and calls show, so it becomes the latest entry
    // there.
    TForm11* s = SeiteErzeugen(u, 12, seite);
    if (s) u.Zeigen(s);
    // A page that exists but has another object name also yields null, as does a failed
    // qobject_cast to T. A test's QVERIFY(s) then stops instead of driving the wrong page.
    return s && s->objectName() == QLatin1String(klasse) ? qobject_cast<T*>(s) : nullptr;
}

// findChild searches all descendants by object name and gives null when no label of that name
// exists.
QLabel* Label(TForm11& s, const char* name) {
    return s.findChild<QLabel*>(QString::fromLatin1(name));
}

// The index of the first notice line containing `teil` (UTF-8), or -1.
int Zeile(const ResultLines& z, const char* teil) {
    // The needle is converted with Utf8ZuCp1252 before the byte-wise find, so it matches lines
    // held in that encoding; the umlaut in "Beschränkt" would otherwise not compare equal.
    const std::string t = Utf8ZuCp1252(teil);
    const auto it = std::find_if(z.begin(), z.end(),
                                 [&](const std::string& l) { return l.find(t) != l.npos; });
    // The first match wins, so a phrase that occurs twice reports its earliest line; the iterator
    // difference gives the index.
    return it == z.end() ? -1 : int(it - z.begin());
}

}  // namespace

// Each private slot is one test, and QTEST_MAIN runs them in declaration order after initTestCase.
// Every test builds its own Umgebung, so no case or work file passes from one test to the next.
class SonderausgabenseitenTest : public QObject {
    Q_OBJECT
  private slots:
    // initTestCase runs once before every other slot, so the cleared flag holds for the whole run.
    void initTestCase() { Tform13::AnimationAn() = false; }

    // The row that says who paid the private insurance, for separate and
    // special assessment: a choice and the taxpayer's share, stored in the case.
    void versicherungen_gezahlt_von() {
        seitentest::Umgebung u;
        CaseRecord& r = u.Satz();
        // The case is filled before the page opens, because the page reads the record when it is
        // created.
        fall::Ehepaar(r);
        auto* s = Oeffnen<TF_SAVers>(u, 1, "TF_SAVers");
        QVERIFY(s);
        auto* von = s->findChild<QComboBox*>(QStringLiteral("VorsorgeGezahltVon"));
        QVERIFY(von);
        QCOMPARE(von->currentIndex(), 0);  // the default: the taxpayer
        // This is set directly rather than through Eintragen, so the choice reaches the record
        // only when the page stores on close, which is checked after close below.
        von->setCurrentIndex(2);
        Eintragen(*s, Feld::VorsorgeAnteilStpfl, QStringLiteral("30"));
        // A screenshot is taken only when QUARNEL_BILDER names a directory; otherwise the test
        // skips the capture.
        if (const QByteArray dir = qgetenv("QUARNEL_BILDER"); !dir.isEmpty()) {
            s->OvcNb()->setCurrentIndex(s->OvcNb()->count() - 1);  // the private insurance
            s->grab().save(QString::fromLocal8Bit(dir) +
                           QStringLiteral("/versicherungen_gezahlt_von.png"));
        }
        // Closing stores the page, which is why the record checks come after close.
        QVERIFY(s->close());
        QCOMPARE(r.Int(Feld::VorsorgeGezahltVon), 2);
        QCOMPARE(r.Dbl(Feld::VorsorgeAnteilStpfl), 30.0);
    }

    void versicherungen_mit_den_kartenanteilen_beider_personen() {
        seitentest::Umgebung u;
        CaseRecord& r = u.Satz();
        fall::Ehepaar(r);
        // As the checks below show, elements 1 and 2 add up to the taxpayer's share and 3 and 4 to
        // the spouse's: 1000 + 234.40 = 1234.40 and 500 for AnTeilSoVer, 100 and 50 for AgZuKV.
        r.SetzeDbl(Feld::AnTeilSoVer, 1000, 1);
        r.SetzeDbl(Feld::AnTeilSoVer, 234.40, 2);
        r.SetzeDbl(Feld::AnTeilSoVer, 500, 3);
        r.SetzeDbl(Feld::AgZuKV, 100, 1);
        r.SetzeDbl(Feld::AgZuKV, 50, 4);
        auto* s = Oeffnen<TF_SAVers>(u, 1, "TF_SAVers");
        QVERIFY(s);
        QCOMPARE(s->KopfPnl()->text(), QStringLiteral("  Versicherungen, Bauspar"));
        QCOMPARE(s->AnAnteil(1)->Wert(), 1234.40);
        QCOMPARE(s->AnAnteil(2)->Wert(), 500.0);
        QCOMPARE(s->AnAnteilAb(1)->Wert(), 100.0);
        QCOMPARE(s->AnAnteilAb(2)->Wert(), 50.0);
        // The shares taken from the cards are shown read-only; only the page's own entries are
        // editable.
        QVERIFY(s->AnAnteil(1)->isReadOnly() && s->AnAnteilAb(2)->isReadOnly());
        QVERIFY(s->AnAnteil(2)->isEnabled() && s->Steuer(Feld::ZusPflegeEheg)->isEnabled());

        // A refund above the payment stays negative and lowers the total.
        Eintragen(*s, Feld::KrankenGez, QStringLiteral("500"));
        Eintragen(*s, Feld::KrankenErst, QStringLiteral("620"));
        Eintragen(*s, Feld::FreiwHoeher, QStringLiteral("80"));
        Eintragen(*s, Feld::ZusPflegeStpfl, QStringLiteral("360"));
        // 500 paid minus 620 refunded gives -120, kept negative rather than clipped.
        QCOMPARE(s->Betrag(Feld::KrankenErg)->Wert(), -120.0);
        QVERIFY(s->Betrag(Feld::KrankenErg)->isReadOnly());
        // 80 - 120 + 1234.40 + 500 - 100 - 50 = 1544.40; the 360 of ZusPflegeStpfl is not part of
        // this sum.
        QCOMPARE(r.Dbl(Feld::VorsorgeSumme), 80 - 120 + 1234.40 + 500 - 100 - 50);
        // The page reports the change through SetzeFallVeraendert while it is still open.
        QVERIFY(u.veraendert);
        QVERIFY(s->close());
        QCOMPARE(r.Dbl(Feld::KrankenErg), -120.0);
        QCOMPARE(r.Dbl(Feld::ZusPflegeStpfl), 360.0);

        // Alone: the spouse's column is greyed, her card does not count.
        r.SetzeBool(Feld::Splitting, false);
        r.SetzeBool(Feld::Grundtabelle, true);
        s = Oeffnen<TF_SAVers>(u, 1, "TF_SAVers");
        QVERIFY(!s->AnAnteil(2)->isEnabled() && !s->AnAnteilAb(2)->isEnabled());
        QVERIFY(!s->Steuer(Feld::ZusPflegeEheg)->isEnabled());
        QVERIFY(s->Steuer(Feld::ZusPflegeStpfl)->isEnabled());
        QLabel* eheg = Label(*s, "EhegLbl");
        QVERIFY(eheg && eheg->font().italic());
        // With the refund at 0 the result is 500. The sum is then 80 + 500 + 1234.40 - 100 =
        // 1714.40, leaving out the spouse's 500 and 50.
        Eintragen(*s, Feld::KrankenErst, QStringLiteral("0"));
        QCOMPARE(r.Dbl(Feld::VorsorgeSumme), 80 + 500 + 1234.40 - 100);
        QVERIFY(s->close());
    }

    void versicherungsliste_kommt_ungerundet_und_zaehlt_nicht() {
        seitentest::Umgebung u;
        Listensatz liste;
        liste.SetzeZeilenText(1, "Hausrat");
        liste.SetzeZeilenBetrag(1, 100.40);
        liste.SetzeZeilenBetrag(2, 23.15);
        u.Liste() = liste;
        // List 29 is written through the case manager before the page opens, so the list window
        // has these rows to show.
        QVERIFY(u.ListeSchreiben(29));
        auto* s = Oeffnen<TF_SAVers>(u, 1, "TF_SAVers");
        Eintragen(*s, Feld::HaftGez, QStringLiteral("300"));
        // The sum is taken before the take-over to show later that the list does not change it.
        const double vorher = u.Satz().Dbl(Feld::VorsorgeSumme);
        s->OvcNb()->setCurrentIndex(0);
        auto* knopf = s->findChild<QPushButton*>(QStringLiteral("PrivateBtn"));
        QVERIFY(knopf);
        QCOMPARE(knopf->text(), QStringLiteral("&Liste...."));
        knopf->click();
        // The list window opens through Zeigen, so it is the last entry in gezeigt.
        auto* t = qobject_cast<TF_Anlage*>(u.gezeigt.back().data());
        QVERIFY(t);
        QCOMPARE(t->KopfPnl()->text(), QStringLiteral("Liste der Versicherungsbeiträge"));
        // The list window sets its help page through SetzeHilfeseite.
        QCOMPARE(u.hilfe, 567);
        // The scripted sink answers the take-over question asked on OK with yes.
        u.meldungen.antworten = {Antwort::Ja};
        t->OkClick();
        // The sum as it stands, shown in whole DM; the field is the list's.
        QCOMPARE(s->Betrag(Feld::PrivateListeDm)->Wert(), 100.40 + 23.15);
        // 100.40 + 23.15 = 123.55 is held unrounded, while the field's text shows 124.
        QCOMPARE(s->Betrag(Feld::PrivateListeDm)->text().trimmed(), QStringLiteral("124"));
        QVERIFY(s->Betrag(Feld::PrivateListeDm)->isReadOnly());
        QCOMPARE(u.Satz().Dbl(Feld::VorsorgeSumme), vorher);

        // No to the take-over keeps what was there.
        knopf->click();
        // The second click opens a new list window, again the last entry in gezeigt.
        t = qobject_cast<TF_Anlage*>(u.gezeigt.back().data());
        u.meldungen.antworten = {Antwort::Nein};
        t->OkClick();
        QCOMPARE(s->Betrag(Feld::PrivateListeDm)->Wert(), 100.40 + 23.15);
        QVERIFY(s->close());
        // After close the record holds the unrounded 123.55.
        QCOMPARE(u.Satz().Dbl(Feld::PrivateListeDm), 100.40 + 23.15);
        QCOMPARE(u.Satz().Dbl(Feld::VorsorgeSumme), vorher);
    }

    void kirchensteuer_ist_beim_oeffnen_aktuell() {
        seitentest::Umgebung u;
        CaseRecord& r = u.Satz();
        fall::Ehepaar(r);
        r.SetzeDbl(Feld::KiStAnBrutto, 1000, 1);
        r.SetzeDbl(Feld::KiStEheMj, 34.50, 2);
        r.SetzeDbl(Feld::KiStAnBrutto, 200, 3);
        // Without Splitting the 200 in element 3 stays out: 1000 + 34.50 = 1034.50, rounded up to
        // 1035.
        r.SetzeBool(Feld::Splitting, false);
        auto* s = Oeffnen(u, 3, "TF_SAKiZi");
        QVERIFY(s);
        // Only the taxpayer's cards without joint assessment, rounded up.
        QCOMPARE(s->Betrag(Feld::KiLitKarte)->Wert(), 1035.0);
        QCOMPARE(r.Dbl(Feld::KiAlsSa), 1035.0);
        // The page writes the current value on opening without marking the case as changed.
        QVERIFY(!u.veraendert);
        // The record is changed behind the open page, and the next entry makes the page recompute
        // from it: 1200 + 34.50 = 1234.50 gives 1235.
        r.SetzeDbl(Feld::KiStAnBrutto, 0, 3);
        r.SetzeDbl(Feld::KiStAnBrutto, 1200, 1);
        // Amounts are typed with a decimal comma, as the user would.
        Eintragen(*s, Feld::KiWeitere, QStringLiteral("100,10"));
        Eintragen(*s, Feld::KiErst, QStringLiteral("50,90"));
        QCOMPARE(s->Betrag(Feld::KiLitKarte)->Wert(), 1235.0);
        // As the expected values show, the payment 100,10 counts as 101 and the refund 50,90 as
        // 50, giving 1235 + 101 - 50 = 1286.
        QCOMPARE(s->Betrag(Feld::KiAlsSa)->Wert(), 1235.0 + 101 - 50);
        // A refund above the payments leaves nothing, never less.
        Eintragen(*s, Feld::KiErst, QStringLiteral("9000"));
        QCOMPARE(s->Betrag(Feld::KiAlsSa)->Wert(), 0.0);
        QVERIFY(s->Betrag(Feld::KiAlsSa)->isReadOnly());
        QVERIFY(s->ReiterZeigen(QStringLiteral("&Steuerzinsen")));
        QVERIFY(Label(*s, "ZinsenLbl")->text().startsWith(QStringLiteral("Ab 1999 werden Zinsen")));
        QVERIFY(s->close());
        // The refund is stored as typed, even though the total is clipped to 0.
        QCOMPARE(r.Dbl(Feld::KiErst), 9000.0);
    }

    void renten_lasten_und_unterhalt() {
        seitentest::Umgebung u;
        auto* s = Oeffnen(u, 2, "TF_SaRDL");
        QVERIFY(s);
        Eintragen(*s, Feld::ReErtAntBek, QStringLiteral("27"));
        Eintragen(*s, Feld::ReGezahlt, QStringLiteral("1200"));
        // 27 percent of 1200 gives the taxable share of 324.
        QCOMPARE(s->Betrag(Feld::ReErtragAnteilDM)->Wert(), 324.0);
        Eintragen(*s, Feld::UntName1, QStringLiteral("Erika"));
        Eintragen(*s, Feld::UntDM1, QStringLiteral("6000"));
        Eintragen(*s, Feld::UntDM3, QStringLiteral("1500,50"));
        // 6000 + 1500.50 = 7500.50; UntName1 is text and adds nothing.
        QCOMPARE(s->Betrag(Feld::UntAbziehbar)->Wert(), 7500.50);
        QVERIFY(s->Betrag(Feld::UntAbziehbar)->isReadOnly());

        // The end of the annuity may lie far ahead; its start not after the year.
        DatumFeld* ende = s->Datum(Feld::ReEndeAm);
        // The date range is read after eingabeBeginnt is emitted, so the check runs in the same
        // order as a user starting an entry.
        emit ende->eingabeBeginnt();
        QCOMPARE(ende->Von(), ErsterTagSteuerjahr);
        QCOMPARE(ende->Bis(), TagesNummer(2095, 12, 31));
        Eintragen(*s, Feld::ReEndeAm, QStringLiteral("31.12.2095"));
        DatumFeld* seit = s->Datum(Feld::ReLaeuftSeit);
        emit seit->eingabeBeginnt();
        // The start may go back to 1900-01-01 but not past the last day of the tax year.
        QCOMPARE(seit->Von(), TagesNummer(1900, 1, 1));
        QCOMPARE(seit->Bis(), LetzterTagSteuerjahr);
        QVERIFY(s->close());
        // The date is stored as a day number, compared through TagesNummer.
        QCOMPARE(u.Satz().Int(Feld::ReEndeAm), TagesNummer(2095, 12, 31));
        QCOMPARE(u.Satz().Dbl(Feld::UntAbziehbar), 7500.50);
    }

    void verlustabzug_des_ehegatten_nur_zusammen() {
        seitentest::Umgebung u;
        CaseRecord& r = u.Satz();
        r.SetzeBool(Feld::Splitting, false);
        r.SetzeBool(Feld::Grundtabelle, true);
        auto* s = Oeffnen(u, 7, "TF_SAVaVr");
        QVERIFY(s);
        // Under single assessment the spouse's entries are disabled, and their labels are set in
        // italic below.
        QVERIFY(!s->Steuer(Feld::VerlustAbEheg)->isEnabled());
        QVERIFY(!s->Steuer(Feld::VerlustGleichEheg)->isEnabled());
        QVERIFY(s->Steuer(Feld::VerlustGleichStpfl)->isEnabled());
        QVERIFY(!s->Steuer(Feld::Ruecktrag2)->isEnabled());
        QVERIFY(Label(*s, "EhegAbzugLbl")->font().italic());
        QVERIFY(Label(*s, "EhegRuecktragLbl")->font().italic());
        // A click on the checkbox alone marks the case as changed.
        s->Kasten(Feld::BegrenzungAnlageVACB)->click();
        QVERIFY(u.veraendert);
        QVERIFY(s->close());
        QVERIFY(r.Bool(Feld::BegrenzungAnlageVACB));

        // With joint assessment restored on the same record, the reopened page enables the
        // spouse's entries.
        r.SetzeBool(Feld::Splitting, true);
        r.SetzeBool(Feld::Grundtabelle, false);
        s = Oeffnen(u, 7, "TF_SAVaVr");
        QVERIFY(s->Steuer(Feld::VerlustAbEheg)->isEnabled());
        QVERIFY(!Label(*s, "EhegRuecktragLbl")->font().italic());
        Eintragen(*s, Feld::VerlustAbEheg, QStringLiteral("12345,67"));
        Eintragen(*s, Feld::VerlustGleichEheg, QStringLiteral("2345"));
        QVERIFY(s->close());
        // The decimal comma entry 12345,67 is stored as 12345.67.
        QCOMPARE(r.Dbl(Feld::VerlustAbEheg), 12345.67);
        QCOMPARE(r.Dbl(Feld::VerlustGleichEheg), 2345.0);
    }

    void ehepaar_mit_vorsorge_und_kirchensteuer_ueber_die_seiten() {
        seitentest::Umgebung u;
        fall::Ehepaar(u.Satz());
        // The copy is taken after Ehepaar and before the pages, so both cases differ only in how
        // the entries arrive: typed through the pages, or assigned field by field.
        CaseRecord gesetzt = u.Satz();
        fall::Sa1UeberSeiten(u);
        fall::Zuweisen(gesetzt, fall::Sa1Zuweisungen());
        // GleichesErgebnis also requires a balance other than 0, so two empty computations cannot
        // pass.
        seitentest::GleichesErgebnis(u.Satz(), gesetzt);

        CaseRecord satz = u.Satz();
        CalcInput e;
        CalcResult r;
        DeklarationFuellen(satz, e, r, false);
        Berechne(e, r);
        // 1361 + 321 - 150 = 1532, which the notice line below shows as 1532,00.
        QCOMPARE(e.KiStGezahltIn, 1361.0 + 321 - 150);
        QCOMPARE(e.RentenLastenIn, 1800.0);
        // 14350 + 8200 + 160 + 2400 + 310 = 25420.
        QCOMPARE(e.VorsorgeIn, 14350.0 + 8200 + 160 + 2400 + 310);
        // The deduction exceeds the flat allowance, so the notice must not print the "mindestens
        // jedoch" line checked below.
        QVERIFY(r.VorsorgeAbziehbar > r.Vorsorgepauschale + 1);

        BescheidAngaben a;
        a.datum = "15.03.2002";
        Ergebnistext text;
        BescheidErstellen(satz, e, r, a, text);
        const ResultLines& z = text.zeilen;
        const int unbeschraenkt = Zeile(z, "Unbeschränkt abzugsfähige Sonderausgaben");
        const int beschraenkt = Zeile(z, "Beschränkt abzugsfähige Sonderausgaben");
        const int kist = Zeile(z, "Gezahlte Kirchensteuer");
        const int renten = Zeile(z, "Renten und dauernde Lasten");
        const int vers = Zeile(z, "Versicherungsbeiträge  . .");
        const int summe = Zeile(z, "Ab Summe/ Vorsorgepauschale");
        // Each heading must be found, and the sections must appear in this order in the notice.
        QVERIFY(unbeschraenkt >= 0 && unbeschraenkt < renten && renten < kist &&
                kist < beschraenkt && beschraenkt < vers && vers < summe);
        QVERIFY(z[kist].find("1532,00") != std::string::npos);
        QVERIFY(z[renten].find("1800,00") != std::string::npos);
        QVERIFY(Zeile(z, "mindestens jedoch Vorsorgepauschale") < 0);
        // The voluntary care insurance is listed after the heading of the limited deductions.
        QVERIFY(Zeile(z, "Freiwillige zusätz. Pflegeversicherung") > beschraenkt);
    }
};

// Because the Q_OBJECT class is declared in this .cpp, the generated moc file is included at its
// end.
QTEST_MAIN(SonderausgabenseitenTest)
#include "sonderausgabenseiten.moc"
