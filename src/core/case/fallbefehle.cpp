/*
 * Keeps one tax case per program window in step with its file on disk and a work file that holds
 * the case's lists, and talks to the user only through the injected Meldungen and DateiDialoge.
 * The case lives in memory as record, notes and one current list, and every change of case writes
 * the work file before the new record is taken over. A current-year file stays locked while it is
 * open, and saving under another name takes a second lock that replaces the open one only after
 * the save succeeds. zustand_.zustand is 1 for a case without a file of its own and 2 for a case
 * tied to dateiname, and veraendert drives the save prompts.
 */
#include "case/fallbefehle.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

#include "case/passwort.h"
#include "case/sicherung.h"
#include "case/zeichensatz.h"

namespace quarnel {
namespace {

// The save dialog offers only the current extension. The open dialog also lists the previous-year
// extension in second place, which Oeffnen selects with filterIndex 2.
constexpr const char* kFilterSpeichern = "Steuer 2001   (*.S01)|*.S01";
constexpr const char* kFilterOeffnen = "Steuer 2001   (*.S01)|*.S01|Steuer 2000   (*.S00)|*.S00";
// Shown when the work file cannot be written: by ArbeitsdateiAnlegen, FallLesen and
// ListeSchreiben.
constexpr const char* kFehlerArbeitsdatei =
    "Schwerer Fehler beim Anlegen der Arbeitsdatei - Es werden min. 200 KB Speicher auf dem "
    "Arbeitslaufwerk benötigt!";
// Shown when the lists cannot be read back from the work file before a save, and for a
// Schreibfehler from Ersetzen.
constexpr const char* kFehlerSpeichern =
    "Schwerer Fehler beim Abspeichern der Datendatei - Es werden min. 200 KB Speicher auf dem "
    "Datenlaufwerk benötigt!";
// Used for a file of the wrong size or one that cannot be read, and for a failed list read from
// the work file.
constexpr const char* kLesefehler = "Schwerer Lesefehler - Datendatei eventuell unbrauchbar";
constexpr const char* kKeineDatei = "Keine Datei";
// The name of a new case is joined to the data folder by Neu. Oeffnen also looks for this name at
// start when startNeuS01_ is set.
constexpr const char* kNeuName = "Neu.S01";
// The file's name is appended when another window holds its lock.
const std::string kAnderswoGeoeffnet =
    "Dieser Fall ist bereits in einem anderen Programmfenster geöffnet und kann hier nicht "
    "geöffnet werden: ";

// True whenever stat succeeds, so a folder of that name also counts as existing.
bool DateiExistiert(const std::string& pfad) {
    struct stat st;
    return ::stat(pfad.c_str(), &st) == 0;
}

std::string Zugriff(const std::string& verzeichnis) {
    return "Der Zugriff auf Laufwerk " + verzeichnis + " ist nicht möglich!";
}

// For example, ("/daten", "Neu.S01") and ("/daten/", "Neu.S01") both give "/daten/Neu.S01", and an
// empty folder gives the bare name.
std::string ImVerzeichnis(const std::string& verzeichnis, const std::string& name) {
    if (verzeichnis.empty()) return name;
    return verzeichnis.back() == '/' ? verzeichnis + name : verzeichnis + "/" + name;
}

// An empty folder part becomes ".", so datenPfad is never set to an empty string.
std::string VerzeichnisVon(const std::string& pfad) {
    std::string v = Verzeichnisteil(pfad);
    return v.empty() ? "." : v;
}

// Every new case is the same: its image is made once for each mode.
struct NeuerFallVorlage {
    // The complete file image of a new case: the record, then the notes, then the list area.
    std::vector<uint8_t> abbild;
    Listensatz liste;  // the list last prepared, as the loop leaves it
};

// Each list is prepared in turn in the one Listensatz and copied to its place in the list area,
// ListenOffset(i) - ListenBeginn bytes in, so after the loop liste holds list AnzahlListen.
// Function-local statics make the construction happen once, and C++ makes it thread-safe.
const NeuerFallVorlage& Vorlage(bool testmodus) {
    using Neu = NeuerFallVorlage;
    auto machen = [](bool test) {
        auto neu = std::make_unique<Neu>();
        auto r = std::make_unique<CaseRecord>();
        auto n = std::make_unique<Notizblock>();
        NeuerFall(*r, *n, neu->liste, test);
        std::vector<uint8_t> listen(ListenGroesse);
        for (int i = 1; i <= Listensatz::AnzahlListen; ++i) {
            ListeVorbereiten(neu->liste, i);
            std::copy(neu->liste.bytes.begin(), neu->liste.bytes.end(),
                      listen.begin() + static_cast<std::ptrdiff_t>(ListenOffset(i) - ListenBeginn));
        }
        neu->abbild = FallAbbild(*r, *n, listen);
        return neu;
    };
    // Both templates share one declaration, so the first call in either mode builds both; later
    // calls only choose one.
    static const std::unique_ptr<Neu> normal = machen(false), test = machen(true);
    return testmodus ? *test : *normal;
}

}  // namespace

// Fills the caller's record, notes and list from the template and returns a copy of its image, so
// callers cannot alter the shared template.
std::vector<uint8_t> NeuesAbbild(CaseRecord& satz, Notizblock& notizen, Listensatz& liste,
                                 bool testmodus) {
    const NeuerFallVorlage& neu = Vorlage(testmodus);
    AbbildZerlegen(neu.abbild, satz, notizen);
    liste = neu.liste;
    return neu.abbild;
}

// Starts with a new case in memory but writes no work file; ArbeitsdateiAnlegen or an open does
// that later.
Fallverwaltung::Fallverwaltung(Meldungen& meldungen, DateiDialoge& dialoge,
                               std::string arbeitsdatei, bool testmodus)
    : meldungen_(meldungen),
      dialoge_(dialoge),
      arbeitsdatei_(std::move(arbeitsdatei)),
      testmodus_(testmodus) {
    // Both folders start as the current folder until a file is chosen.
    zustand_.datenPfad = zustand_.programmVerzeichnis = ".";
    NeuerFall(satz_, notizen_, liste_, testmodus_);
}

bool Fallverwaltung::ArbeitsdateiAnlegen() {
    // Taken over only when the work file holds it, so that the case in
    // memory always matches the lists in the work file.
    const NeuerFallVorlage& neu = Vorlage(testmodus_);
    // kanal_ is dereferenced here, so it must be set before the first new case or open. On failure
    // satz_, notizen_ and liste_ keep their old contents.
    if (!ArbeitsdateiSchreiben(arbeitsdatei_, neu.abbild, *kanal_)) {
        meldungen_.Zeige(MeldungsTyp::Fehler, kFehlerArbeitsdatei, KnopfOK);
        return false;
    }
    AbbildZerlegen(neu.abbild, satz_, notizen_);
    liste_ = neu.liste;
    return true;
}

// Saves the record and notes from memory together with the lists read back from the work file,
// because liste_ holds only one list.
bool Fallverwaltung::FallSpeichern(const std::string& pfad) {
    auto listen = ArbeitsdateiListen(arbeitsdatei_);
    if (!listen) {
        meldungen_.Zeige(MeldungsTyp::Fehler, kFehlerSpeichern, KnopfOK);
        return false;
    }
    // The open case is saved under its own lock; another file gets a lock of
    // its own, which becomes the open case's once the save succeeded.
    Dateisperre andere;
    // eigene is true when pfad is the file the open case is already locked on. Any other path is
    // written under the fresh lock andere.
    const bool eigene = sperre_.AufDatei(pfad);
    Schreibart art;
    art.kanal = kanal_;
    art.sperre = eigene ? &sperre_ : &andere;
    art.sicherungen = sicherungen_;
    std::string grund;
    // Ersetzen is given a pointer to grund. grund supplies the reason shown for KeineSicherung,
    // while KeinPlatz gets a fixed text.
    art.sicherungsfehler = &grund;
    const std::vector<uint8_t> abbild = FallAbbild(satz_, notizen_, *listen);
    Speicherfehler f = Ersetzen(pfad, abbild, art);
    if (f == Speicherfehler::KeineSicherung || f == Speicherfehler::KeinPlatz) {
        // The user decides whether the case is saved without the backup of the file it replaces.
        const std::string warum = f == Speicherfehler::KeinPlatz
                                      ? "auf dem Datenlaufwerk ist nicht Platz für die Datei "
                                        "und ihre Sicherung"
                                      : grund;
        if (meldungen_.Zeige(MeldungsTyp::Bestaetigung,
                             "Von der bisherigen Datei " + Namensteil(pfad) +
                                 " kann keine Sicherung angelegt werden (" + warum +
                                 ").\rTrotzdem ohne Sicherung speichern?",
                             KnopfJa | KnopfNein) != Antwort::Ja) {
            meldungen_.Zeige(MeldungsTyp::Information,
                             "Der Fall wurde nicht gespeichert; die Datei ist unverändert.",
                             KnopfOK);
            return false;
        }
        art.ohneSicherung = true;
        // The second attempt differs only in ohneSicherung. Its outcome falls through to the same
        // error handling as the first.
        f = Ersetzen(pfad, abbild, art);
    }
    // A Schreibfehler shows the fixed disk-space message; other failures get a text naming the
    // path from SpeicherfehlerText.
    if (f != Speicherfehler::Keiner) {
        meldungen_.Zeige(MeldungsTyp::Fehler,
                         f == Speicherfehler::Schreibfehler ? kFehlerSpeichern
                                                            : SpeicherfehlerText(f, pfad),
                         KnopfOK);
        return false;
    }
    // The open case's lock now becomes the lock on the newly saved file.
    if (!eigene) sperre_ = std::move(andere);
    return true;
}

// An empty stored password, after trimming, lets the case through. Otherwise the prompt repeats
// until the input matches, and it returns false when the input is cancelled or no prompt is
// installed.
bool Fallverwaltung::PasswortGeprueft(CaseRecord& satz) {
    const std::string gespeichert = satz.Text(Feld::FallPasswort);
    if (PasswortGetrimmt(gespeichert).empty()) return true;
    while (passwortAbfrage_) {
        auto eingabe = passwortAbfrage_->Eingabe();
        if (!eingabe) break;
        // The UTF-8 input is first cut to four bytes per allowed character, which is the most a
        // UTF-8 character takes. After conversion it is cut again to PasswortEingabeLaenge
        // single-byte characters.
        std::string cp = Utf8ZuCp1252(eingabe->substr(0, 4 * PasswortEingabeLaenge));
        if (PasswortPasst(cp.substr(0, PasswortEingabeLaenge), gespeichert)) return true;
        meldungen_.Zeige(MeldungsTyp::Fehler, "Ungültiges Passwort", KnopfOK);
    }
    return false;
}

// The file is read into the reused lesepuffer_ and must have exactly the expected size. Its layout
// is record, then notes, then lists, and the record of a previous-year file has its own smaller
// size.
Fallverwaltung::Lesen Fallverwaltung::FallLesen(const std::string& pfad, bool vorjahr) {
    const std::size_t soll = vorjahr ? VorjahrDateiGroesse : FallDateiGroesse;
    std::vector<uint8_t>& datei = lesepuffer_;
    if (!DateiLesenIn(pfad, soll, datei) || datei.size() != soll) {
        meldungen_.Zeige(MeldungsTyp::Fehler, kLesefehler, KnopfOK);
        return Lesen::Fehler;
    }
    std::span<const uint8_t> bytes(datei);
    auto satz = std::make_unique<CaseRecord>();
    auto notizen = std::make_unique<Notizblock>();
    std::size_t satzGroesse = vorjahr ? VorjahrSatzGroesse : CaseRecord::Groesse;
    if (vorjahr) {
        // The dialog lets the user adjust vorjahrauswahl_, which decides what VorjahrUebernehmen
        // takes over. The choice persists between opens.
        if (vorjahrDialog_) vorjahrDialog_(vorjahrauswahl_);
        const std::vector<std::string> verworfen =
            VorjahrUebernehmen(bytes.first(VorjahrSatzGroesse), *satz, vorjahrauswahl_);
        if (!verworfen.empty()) {
            std::string text = "Diese Werte des Vorjahres liegen außerhalb ihres Eingabebereichs "
                               "und wurden nicht übernommen:";
            for (const std::string& v : verworfen) text += " " + v;
            meldungen_.Zeige(MeldungsTyp::Information, text, KnopfOK);
        }
        // The converted record receives the current file's identification.
        satz->SetzeText(Feld::Kennung, FallKennung);
    } else {
        std::copy_n(bytes.begin(), CaseRecord::Groesse, satz->Bytes().begin());
    }
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(satzGroesse), Notizblock::Groesse,
                notizen->bytes.begin());
    auto listen = bytes.subspan(satzGroesse + Notizblock::Groesse, ListenGroesse);

    // The prompt comes before anything of the file reaches the work file.
    if (!PasswortGeprueft(*satz)) {
        // The flag is set on the record read from the file. ArbeitsdateiAnlegen then replaces
        // satz_ with the template, so this record is not kept.
        satz->SetzeBool(Feld::FallFreigabe, false);
        if (!ArbeitsdateiAnlegen()) return Lesen::Fehler;
        return Lesen::Gesperrt;
    }
    satz->SetzeBool(Feld::FallFreigabe, true);
    // A current file is its own image once the record is the one read and released.
    if (vorjahr) {
        datei = FallAbbild(*satz, *notizen, listen);
    } else {
        // The record, now with its release flag set, overwrites the start of the buffer. The notes
        // and lists stay as they were read.
        std::copy(satz->Bytes().begin(), satz->Bytes().end(), datei.begin());
    }
    if (!ArbeitsdateiSchreiben(arbeitsdatei_, datei, *kanal_)) {
        meldungen_.Zeige(MeldungsTyp::Fehler, kFehlerArbeitsdatei, KnopfOK);
        return Lesen::Fehler;
    }
    // Memory takes the case only after the work file holds it.
    satz_ = *satz;
    notizen_ = *notizen;
    liste_.Leeren();  // no list is in memory after an open
    return Lesen::Gelesen;
}

// Asks only for a changed case in state 1 or 2. Ja saves without a dialog where possible, and
// false means cancel or a failed save.
bool Fallverwaltung::Nachfragen() {
    if ((zustand_.zustand != 1 && zustand_.zustand != 2) || !zustand_.veraendert) return true;
    Antwort a =
        meldungen_.Zeige(MeldungsTyp::Bestaetigung,
                         "Fall bereits geöffnet!\rDaten des aktuellen Falles zuerst sichern?",
                         KnopfJa | KnopfNein | KnopfAbbrechen);
    if (a == Antwort::Abbrechen) return false;
    if (a == Antwort::Ja) return Speichern(false);
    return true;
}

bool Fallverwaltung::Neu() {
    if (!Nachfragen()) return false;
    if (!ArbeitsdateiAnlegen()) return false;
    sperre_.Freigeben();
    // Nothing is written yet. State 1 makes the next Speichern go through the dialog with this
    // name proposed.
    zustand_.dateiname = ImVerzeichnis(zustand_.datenPfad, kNeuName);
    zustand_.anzeige = kNeuName;
    zustand_.veraendert = false;
    zustand_.zustand = 1;
    abgeleiteterName_ = false;
    meldungen_.Zeige(Meldung{MeldungsTyp::Information,
                             "Ein neuer Fall wurde angelegt!  Dateiname: NEU.S01", KnopfOK, "",
                             true});
    return true;
}

bool Fallverwaltung::Oeffnen(bool vorjahr) {
    // An unreachable data folder falls back to the program folder before any dialog opens.
    if (!VerzeichnisErreichbar(zustand_.datenPfad))
        zustand_.datenPfad = zustand_.programmVerzeichnis;
    if (!Nachfragen()) return false;

    std::optional<std::string> gewaehlt;
    if (!startDatei_.empty()) {
        // The start file is used once: exchange clears it, and startNeuS01_ is dropped as well, so
        // a later open always shows the dialog.
        const std::string datei = std::exchange(startDatei_, {});
        startNeuS01_ = false;
        if (!DateiExistiert(datei)) {
            meldungen_.Zeige(MeldungsTyp::Fehler, "Datei nicht gefunden: " + datei, KnopfOK);
            return false;
        }
        return OeffnenDatei(datei);
    }
    if (startNeuS01_) {
        startNeuS01_ = false;
        std::string neu = ImVerzeichnis(zustand_.datenPfad, kNeuName);
        // An existing new-case file in the data folder is opened without asking; otherwise the
        // dialog is shown.
        if (DateiExistiert(neu)) gewaehlt = neu;
    }
    if (!gewaehlt) {
        DateiDialogAnfrage a;
        a.filter = kFilterOeffnen;
        a.filterIndex = vorjahr ? 2 : 1;
        a.standardEndung = vorjahr ? "S00" : "S01";
        a.verzeichnis = zustand_.datenPfad;
        gewaehlt = dialoge_.Oeffnen(a);
    }
    if (!gewaehlt) return false;
    return OeffnenDatei(*gewaehlt);
}

bool Fallverwaltung::OeffnenDatei(const std::string& pfad) {
    // The folder is remembered even when the extension is then refused.
    zustand_.datenPfad = VerzeichnisVon(pfad);
    const std::string endung = Endung(pfad);
    if (endung != "S01" && endung != "S00") {
        meldungen_.Zeige(MeldungsTyp::Warnung,
                         "Fehler: Nur Dateien mit der Endung (.S01/S00) können geöffnet werden!",
                         KnopfOK);
        return false;
    }
    const Dateipruefung pruefung = DateiPruefen(pfad);
    const bool vorjahr = endung == "S00";
    if (!vorjahr && pruefung != Dateipruefung::NichtLesbar) {
        const auto groesse = DateiLesen(pfad, FallDateiGroesse);
        const bool lesbar = pruefung == Dateipruefung::Gueltig && groesse &&
                            groesse->size() == FallDateiGroesse;
        // An invalid or short current file with a readable backup leads to the backup offer
        // instead of an error message.
        if (!lesbar && NeuesteLesbareSicherung(pfad)) return SicherungAnbieten(pfad);
    }
    switch (pruefung) {
        case Dateipruefung::Gueltig:
            break;
        case Dateipruefung::Ungueltig:
            meldungen_.Zeige(MeldungsTyp::Fehler,
                             "Die ausgewählte Datei ist keine gültige Datendatei!",
                             KnopfOK | KnopfHilfe, "1");
            return false;
        case Dateipruefung::NichtLesbar:
            meldungen_.Zeige(MeldungsTyp::Fehler, kLesefehler, KnopfOK);
            return false;
    }
    // A current case stays locked while it is open, so that a second program
    // window cannot open it and overwrite this one's work.
    Dateisperre sperre;
    // No new lock is needed when this window already holds the file. Only a Gesperrt result
    // refuses the open, so other lock failures let it go on without a lock.
    if (!vorjahr && !sperre_.AufDatei(pfad) &&
        sperre.Nehmen(pfad, 0) == Speicherfehler::Gesperrt) {
        meldungen_.Zeige(MeldungsTyp::Fehler, kAnderswoGeoeffnet + Namensteil(pfad), KnopfOK);
        return false;
    }
    switch (FallLesen(pfad, vorjahr)) {
        case Lesen::Fehler:
            return false;
        // A case refused by password stays open as a new case without a name and without a lock.
        case Lesen::Gesperrt:
            sperre_.Freigeben();
            zustand_.dateiname.clear();
            zustand_.veraendert = false;
            zustand_.anzeige = kKeineDatei;
            zustand_.zustand = 1;
            abgeleiteterName_ = false;
            return true;
        case Lesen::Gelesen:
            break;
    }
    zustand_.dateiname = pfad;
    abgeleiteterName_ = false;
    // No lock is taken for a previous-year file, so the empty lock replaces the old one. A current
    // file this window already held keeps its lock.
    if (sperre.Gehalten() || vorjahr) sperre_ = std::move(sperre);
    if (vorjahr) {
        meldungen_.Zeige(MeldungsTyp::Information, "Daten des Vorjahres werden übernommen.",
                         KnopfOK);
        // The last three characters are replaced, so "/d/fall.S00" becomes "/d/fall.S01".
        // abgeleiteterName_ then makes Speichern protect an existing file of that name.
        zustand_.dateiname = pfad.substr(0, pfad.size() - 3) + "S01";
        abgeleiteterName_ = true;
    } else {
        meldungen_.Zeige(MeldungsTyp::Information, "Steuerfall wurde geöffnet.", KnopfOK);
    }
    zustand_.anzeige = Namensteil(zustand_.dateiname);
    zustand_.veraendert = false;
    zustand_.zustand = 2;
    return true;
}

// Renames a damaged case file to "NAME.defekt" (then "NAME.defekt-2" ...), never
// over another file: the new path, "" when it could not be renamed.
static std::string BeiseiteLegen(const std::string& pfad) {
    // RENAME_NOREPLACE fails with EEXIST when the target exists, so the next suffix is tried, up
    // to "-99". Any other error ends the attempt at once.
    for (int n = 1; n < 100; ++n) {
        const std::string ziel = pfad + ".defekt" + (n > 1 ? "-" + std::to_string(n) : "");
        if (::renameat2(AT_FDCWD, pfad.c_str(), AT_FDCWD, ziel.c_str(), RENAME_NOREPLACE) == 0)
            return ziel;
        if (errno != EEXIST) return {};
    }
    return {};
}

bool Fallverwaltung::SicherungAnbieten(const std::string& pfad) {
    const auto sicherung = NeuesteLesbareSicherung(pfad);
    if (!sicherung) return false;
    if (meldungen_.Zeige(MeldungsTyp::Bestaetigung,
                         "Die Datei " + Namensteil(pfad) +
                             " ist nicht lesbar.\rSoll die letzte lesbare Sicherung vom " +
                             SicherungsZeit(*sicherung) + " geöffnet werden?",
                         KnopfJa | KnopfNein) != Antwort::Ja)
        return false;
    Dateisperre sperre;
    // The lock is taken only so that the rename does not happen while another window has the file
    // open.
    if (!sperre_.AufDatei(pfad) && sperre.Nehmen(pfad, 0) == Speicherfehler::Gesperrt) {
        meldungen_.Zeige(MeldungsTyp::Fehler, kAnderswoGeoeffnet + Namensteil(pfad), KnopfOK);
        return false;
    }
    // The damaged file may still hold newer data than the backup: it goes
    // aside before the mending save could replace it, and the user is told where.
    const std::string beiseite = BeiseiteLegen(pfad);
    if (beiseite.empty()) {
        meldungen_.Zeige(MeldungsTyp::Fehler,
                         "Die beschädigte Datei " + Namensteil(pfad) +
                             " kann nicht umbenannt werden; damit sie erhalten bleibt, wird die "
                             "Sicherung nicht an ihrer Stelle geöffnet. Die Sicherung liegt "
                             "hier: " + *sicherung,
                         KnopfOK);
        return false;
    }
    sperre.Freigeben();
    // If the backup cannot be read, the damaged file is renamed back without replacing anything
    // that has meanwhile appeared under its name.
    if (FallLesen(*sicherung, false) != Lesen::Gelesen) {
        (void)::renameat2(AT_FDCWD, beiseite.c_str(), AT_FDCWD, pfad.c_str(), RENAME_NOREPLACE);
        return false;
    }
    meldungen_.Zeige(MeldungsTyp::Information,
                     "Die beschädigte Datei wurde aufbewahrt als " + beiseite +
                         "\rDer Fall aus der Sicherung wird beim nächsten Speichern als " +
                         Namensteil(pfad) + " gespeichert.",
                     KnopfOK);
    // The backup's content under the file's own name: the next save mends the file.
    zustand_.dateiname = pfad;
    zustand_.anzeige = Namensteil(pfad);
    // Marking the case changed makes Nachfragen and Beenden ask to save, and that save writes the
    // backup's content under pfad.
    zustand_.veraendert = true;
    zustand_.zustand = 2;
    abgeleiteterName_ = false;
    return true;
}

// fragen true means "save as". Without it the dialog is still used for a case without a file or
// for a protected derived name.
bool Fallverwaltung::Speichern(bool fragen) {
    if (!VerzeichnisErreichbar(zustand_.datenPfad)) {
        meldungen_.Zeige(MeldungsTyp::Fehler, Zugriff(zustand_.datenPfad), KnopfOK);
        // A plain save stops at an unreachable folder, while "save as" falls back to the program
        // folder and offers the dialog.
        if (!fragen) return false;
        zustand_.datenPfad = zustand_.programmVerzeichnis;
    }
    // A derived previous-year name that already names a file goes through the
    // dialog, whose overwrite question protects that file.
    const bool schuetzen =
        zustand_.zustand == 2 && abgeleiteterName_ && DateiExistiert(zustand_.dateiname);
    if (fragen || zustand_.zustand != 2 || schuetzen) {
        DateiDialogAnfrage a;
        a.filter = kFilterSpeichern;
        a.standardEndung = "S01";
        a.verzeichnis = zustand_.datenPfad;
        a.dateiname = Namensteil(zustand_.dateiname);
        if (auto name = dialoge_.Speichern(a)) {
            if (VolleEndung(*name) != "S01") {
                meldungen_.Zeige(MeldungsTyp::Warnung,
                                 "Fehler: Nur Dateien mit der Endung (.S01) können gespeichert "
                                 "werden!",
                                 KnopfOK);
                return false;
            }
            const std::string verzeichnis = VerzeichnisVon(*name);
            // A folder that takes no new file may still hold a writable case,
            // which is saved in place; the save names the folder otherwise.
            if (!VerzeichnisErreichbar(verzeichnis)) {
                meldungen_.Zeige(MeldungsTyp::Fehler, Zugriff(verzeichnis), KnopfOK);
                return false;
            }
            if (!FallSpeichern(*name)) return false;
            zustand_.zustand = 2;
            zustand_.dateiname = *name;
            zustand_.anzeige = Namensteil(*name);
            zustand_.veraendert = false;
            zustand_.datenPfad = verzeichnis;
            abgeleiteterName_ = false;
            return true;
        }
        // A cancelled "save as" writes nothing: the file under its old name
        // may be the one the user wanted to keep.
        if (schuetzen || fragen) return false;
    }
    // A case without a file is never written without a name from the dialog.
    if (zustand_.zustand != 2) return false;
    if (!FallSpeichern(zustand_.dateiname)) return false;
    // The data folder follows the file just saved.
    zustand_.datenPfad = VerzeichnisVon(zustand_.dateiname);
    zustand_.veraendert = false;
    abgeleiteterName_ = false;
    return true;
}

// The new password goes into the record only, and the file keeps the old one until the case is
// saved. The method returns true even when the offered save fails.
bool Fallverwaltung::PasswortSetzen(std::string_view eingabe1, std::string_view eingabe2) {
    std::string e1 = Utf8ZuCp1252(eingabe1).substr(0, PasswortEingabeLaenge);
    std::string e2 = Utf8ZuCp1252(eingabe2).substr(0, PasswortEingabeLaenge);
    PasswortWahl wahl = PasswortBewerten(e1, e2);
    if (wahl == PasswortWahl::Abweichend) {
        meldungen_.Zeige(
            MeldungsTyp::Fehler,
            "Passwort und die Wiederholung stimmen\rnicht überein! Eingabe korrigieren", KnopfOK);
        return false;
    }
    std::string text = wahl == PasswortWahl::Entfernt ? "Passwort wurde entfernt!"
                                                      : "Passwort wurde erfolgreich geändert!";
    text += "\r(Ihr neues Passwort wird erst aktiv, wenn\rder aktuelle Fall gespeichert wird!";
    meldungen_.Zeige(MeldungsTyp::Information, text, KnopfOK);
    satz_.SetzeText(Feld::FallPasswort, PasswortZumSpeichern(e1));
    zustand_.veraendert = true;
    if (meldungen_.Zeige(MeldungsTyp::Bestaetigung, "Soll der Fall jetzt gespeichert werden?",
                         KnopfJa | KnopfNein) == Antwort::Ja)
        Speichern(false);
    return true;
}

// Unlike Nachfragen, this asks whenever the case is changed, whatever its state.
bool Fallverwaltung::Beenden() {
    if (!zustand_.veraendert) return true;
    Antwort a = meldungen_.Zeige(
        MeldungsTyp::Bestaetigung,
        "Achtung:\rAktueller Fall ist nicht gesichert!\rSollen die Daten vor gespeichert werden?",
        KnopfJa | KnopfNein | KnopfAbbrechen);
    if (a == Antwort::Abbrechen) return false;
    if (a == Antwort::Ja) return Speichern(false);
    return true;
}

// Loads list n from the work file into liste_, the only list held in memory.
bool Fallverwaltung::ListeLesen(int n) {
    if (quarnel::ListeLesen(arbeitsdatei_, n, liste_)) return true;
    meldungen_.Zeige(MeldungsTyp::Fehler, kLesefehler, KnopfOK);
    return false;
}

// Writes liste_ back to its place n in the work file, which keeps all the lists that FallSpeichern
// later collects.
bool Fallverwaltung::ListeSchreiben(int n) {
    if (quarnel::ListeSchreiben(arbeitsdatei_, n, liste_, *kanal_)) return true;
    meldungen_.Zeige(MeldungsTyp::Fehler, kFehlerArbeitsdatei, KnopfOK);
    return false;
}

}  // namespace quarnel
