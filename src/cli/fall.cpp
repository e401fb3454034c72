// quarnel-cli neu, zeige, setze, export, import, vorjahr: cases built and read
// from scripts. A command that fails leaves the case file as it was.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "befehle.h"
#include "case/fallbefehle.h"
#include "case/falldatei.h"
#include "case/betragseingabe.h"
#include "case/feldwerte.h"
#include "case/vorjahr.h"
#include "pages/eingabefolgen.h"
#include "case/zeichensatz.h"
#include "shell/dienste.h"
#include "shell/einstellungen.h"
#include "shell/meldung.h"
#include "shell/verzeichnisse.h"

namespace quarnel::cli {
namespace {

// Implements the case-file commands of the command line. Each command checks its arguments, reads
// the file into a Fall, edits the record, and writes record and image back through
// FalldateiSichern; a Fall is the raw file image plus a CaseRecord copied from its front. Commands
// that change an existing file take a Dateisperre before reading and hand it to the save, so read,
// edit and write run under one lock. New files are saved without a lock. Every input check runs
// before the save, so an error returns early with nothing written. Imported JSON, from a file or
// stdin, is capped at kHoechstensJson, 16 MiB.
constexpr std::size_t kHoechstensJson = 16 * 1024 * 1024;

// Keeps the whole file image beside the record parsed from it. The record fills the first
// CaseRecord::Groesse bytes of the image, and the remaining bytes are written back as they were
// read. The record sits behind a unique_ptr, so moving a Fall moves only the pointer.
struct Fall {
    std::unique_ptr<CaseRecord> satz = std::make_unique<CaseRecord>();
    std::vector<uint8_t> abbild;
};

// Only targets whose full extension is S01 may be created; neu, vorjahr, and import of a new file
// test this before writing.
bool IstS01(const std::string& pfad) {
    return VolleEndung(pfad) == "S01";
}

// Reads a current case file (asking its password), or prints why not.
std::optional<Fall> Laden(const std::string& pfad, int& code) {
    Fall f;
    // A nonzero code leaves the optional empty, and every caller returns that code unchanged as
    // its exit code.
    code = FallbildLesen(pfad, f.abbild);
    if (code != 0) return std::nullopt;
    // Copies the record part out of the image; the image is kept so that Sichern can write it back
    // with only this prefix replaced.
    std::copy_n(f.abbild.begin(), CaseRecord::Groesse, f.satz->Bytes().begin());
    return f;
}

// How long a writer waits for another one that holds the case file.
constexpr int kWartenMs = 2000;

// Locks an existing case file for a read-modify-write; 0, or the exit code
// after the reason was printed. A missing file is left to the read.
int Sperren(const std::string& pfad, Dateisperre& sperre) {
    // Any other result returns 0, so the command goes on to Laden; kWartenMs is passed as the
    // wait.
    if (sperre.Nehmen(pfad, kWartenMs) == Speicherfehler::Gesperrt) {
        Fehler(SpeicherfehlerText(Speicherfehler::Gesperrt, pfad));
        return 1;
    }
    return 0;
}

// Writes the case; with `sperre` the file was read under that lock, without
// one the file must be new.
int Sichern(const std::string& pfad, Fall& f, Dateisperre* sperre) {
    // The record's bytes replace the start of the image, and the rest of the image stays as it was
    // read.
    std::copy(f.satz->Bytes().begin(), f.satz->Bytes().end(), f.abbild.begin());
    // Passing nullptr makes FalldateiSichern set its new-only write mode.
    return FalldateiSichern(pfad, f.abbild, sperre);
}

Fall NeuerFallImSpeicher() {
    Fall f;
    // The empty notes and list are needed only to build the image and are released on return; the
    // record used is the freshly constructed one in f.satz.
    auto notizen = std::make_unique<Notizblock>();
    auto liste = std::make_unique<Listensatz>();
    f.abbild = NeuesAbbild(*f.satz, *notizen, *liste);
    return f;
}

bool Existiert(const std::string& pfad) {
    // Any file DateiPruefen can read counts, even one that is not a valid case file, so neu and
    // vorjahr refuse such a target too.
    return DateiPruefen(pfad) != Dateipruefung::NichtLesbar;
}

int Neu(const std::vector<std::string>& args) {
    if (args.size() != 1) return Fehler("Aufruf: neu DATEI.S01");
    if (!IstS01(args[0]))
        return Fehler("Fehler: Nur Dateien mit der Endung (.S01) können gespeichert werden!");
    if (Existiert(args[0]))
        return Fehler("Datei besteht bereits, wird nicht überschrieben: " + args[0]);
    Fall f = NeuerFallImSpeicher();
    return Sichern(args[0], f, nullptr);
}

int Zeige(const std::vector<std::string>& args) {
    if (args.empty()) return Fehler("Aufruf: zeige DATEI [FELD...]");
    int code;
    auto f = Laden(args[0], code);
    if (!f) return code;
    if (args.size() == 1) {
        // Without field names: every field that differs from a new case.
        for (std::size_t i = 0; i < Feldkatalog().size(); ++i) {
            Feld feld = static_cast<Feld>(i);
            // Element numbers run from 1 to the field's anzahl; a field with anzahl 3 is checked
            // as elements 1, 2 and 3.
            for (int e = 1; e <= Def(feld).anzahl; ++e) {
                Feldadresse a{feld, e};
                // Control characters are stripped from the value, so each field stays on one
                // FELD=WERT line.
                if (WeichtVomNeuenFallAb(*f->satz, a))
                    std::printf("%s=%s\n", FeldadresseText(a).c_str(),
                                OhneSteuerzeichen(FeldwertText(*f->satz, a)).c_str());
            }
        }
        return 0;
    }
    // All names are resolved before anything is printed, so one unknown name fails the command
    // with no partial output.
    std::vector<Feldadresse> adressen;
    for (std::size_t i = 1; i < args.size(); ++i) {
        FeldSuche s = FeldAufloesen(args[i]);
        if (!s.adresse) return Fehler(s.fehler);
        adressen.push_back(*s.adresse);
    }
    for (const auto& a : adressen)
        std::printf("%s=%s\n", FeldadresseText(a).c_str(),
                    OhneSteuerzeichen(FeldwertText(*f->satz, a)).c_str());
    return 0;
}

// A note the pages would show about an entry goes to stderr.
void Hinweis(const std::string& text) {
    if (!text.empty()) std::fprintf(stderr, "quarnel-cli: %s\n", text.c_str());
}

int Setze(const std::vector<std::string>& args) {
    if (args.size() < 2) return Fehler("Aufruf: setze DATEI FELD=WERT...");
    // The lock is taken before the read and held until Sichern, so no other writer can change the
    // file between reading and writing it.
    Dateisperre sperre;
    int code = Sperren(args[0], sperre);
    if (code != 0) return code;
    auto f = Laden(args[0], code);
    if (!f) return code;
    // Pairs are applied in order to the in-memory record, and a later pair for the same field
    // overrides an earlier one. The first failing pair returns before Sichern, so the pairs before
    // it are not saved either.
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Splits at the first '=', so the value may itself contain '='; for example, FELD=a=b sets
        // FELD to a=b.
        auto gleich = args[i].find('=');
        if (gleich == std::string::npos) return Fehler("FELD=WERT erwartet: " + args[i]);
        FeldSuche s = FeldAufloesen(args[i].substr(0, gleich));
        if (!s.adresse) return Fehler(s.fehler);
        if (auto fehler = FeldwertSetzen(*f->satz, *s.adresse, args[i].substr(gleich + 1)))
            return Fehler(*fehler);
        // an amount typed in euro is kept in DM; say so, as the field does
        if (Def(s.adresse->feld).typ == FeldTyp::Double)
            if (const auto e = BetragseingabeLesen(args[i].substr(gleich + 1)); e && e->euroCent)
                Hinweis(FeldadresseText(*s.adresse) + ": " + EuroHinweis(*e->euroCent));
        // what the page derives from the entry (tax table, a child's defaults, ...)
        Hinweis(EingabeFolgen(*f->satz, s.adresse->feld, s.adresse->element));
    }
    // Reached only when every pair was accepted.
    return Sichern(args[0], *f, &sperre);
}

int Export(const std::vector<std::string>& args) {
    if (args.size() != 1) return Fehler("Aufruf: export DATEI");
    int code;
    auto f = Laden(args[0], code);
    if (!f) return code;
    // The file is not written; the JSON goes to stdout exactly as FallExportieren returns it.
    std::fputs(FallExportieren(*f->satz).c_str(), stdout);
    return 0;
}

std::optional<std::string> JsonEinlesen(const std::string& pfad) {
    if (pfad == "-") {
        std::string s;
        char puffer[65536];
        std::size_t n;
        while ((n = std::fread(puffer, 1, sizeof puffer, stdin)) > 0) {
            s.append(puffer, n);
            // Reads stdin in 64 KiB chunks and gives up as soon as the text exceeds
            // kHoechstensJson, so exactly 16 MiB is accepted but one byte more is not.
            if (s.size() > kHoechstensJson) return std::nullopt;
        }
        return s;
    }
    // A file goes through DateiLesen with the same limit; on either path an empty optional becomes
    // the single error message in Import.
    auto d = DateiLesen(pfad, kHoechstensJson);
    if (!d) return std::nullopt;
    return std::string(d->begin(), d->end());
}

int Import(const std::vector<std::string>& args) {
    if (args.size() != 2) return Fehler("Aufruf: import JSON DATEI.S01");
    // The JSON is read before any lock is taken or file is touched, so unreadable or oversized
    // input changes nothing.
    auto json = JsonEinlesen(args[0]);
    if (!json) return Fehler("JSON-Datei nicht lesbar oder größer als 16 MB: " + args[0]);
    Fall f;
    Dateisperre sperre;
    const bool vorhanden = Existiert(args[1]);
    if (vorhanden) {
        // The record is rebuilt from a new case; notes and lists of the file stay.
        int code = Sperren(args[1], sperre);
        if (code != 0) return code;
        auto alt = Laden(args[1], code);
        if (!alt) return code;
        f = std::move(*alt);
        // Because the record is reset before FallImportieren, fields the JSON leaves out get
        // new-case values rather than the old file's values.
        NeuerFallDatensatz(*f.satz);
    } else {
        // The .S01 check applies only when the target is created; an existing file is accepted
        // under its own name.
        if (!IstS01(args[1]))
            return Fehler("Fehler: Nur Dateien mit der Endung (.S01) können gespeichert werden!");
        f = NeuerFallImSpeicher();
    }
    // An import error returns before the save, so an existing file stays as it was.
    if (auto fehler = FallImportieren(*json, *f.satz)) return Fehler(*fehler);
    Hinweis(ImportFolgen(*f.satz));
    // The lock is passed only for an existing file; a new target is saved in new-only mode.
    return Sichern(args[1], f, vorhanden ? &sperre : nullptr);
}

// Messages of the command layer go to stderr; questions get their first button.
class Konsole : public MeldungsSenke {
  public:
    using Meldungen::Zeige;
    Antwort Zeige(const Meldung& m) override {
        std::string t = m.text;
        // Carriage returns become spaces, so a message is printed on stderr without '\r'
        // characters.
        for (char& c : t)
            if (c == '\r') c = ' ';
        Fehler(t);
        return MeldungsSenke::Zeige(m);
    }
};

// Answers every open and save dialog with nullopt, as if the user had cancelled it.
class KeineDialoge : public DateiDialoge {
  public:
    std::optional<std::string> Oeffnen(const DateiDialogAnfrage&) override { return std::nullopt; }
    std::optional<std::string> Speichern(const DateiDialogAnfrage&) override {
        return std::nullopt;
    }
};

class FestesPasswort : public PasswortAbfrage {
  public:
    explicit FestesPasswort(std::optional<std::string> p) : p_(std::move(p)) {}
    // Hands out the preset password on the first call and nullopt on every later call; with no
    // preset password, even the first call yields nullopt.
    std::optional<std::string> Eingabe() override {
        auto p = p_;
        p_.reset();  // one try only
        return p;
    }

  private:
    std::optional<std::string> p_;
};

// "alle", "keine", "vorschlag" or entry numbers and ranges such as 4,5,20-33.
std::optional<std::string> PunkteLesen(const std::string& liste, VorjahrAuswahl& a) {
    // The selection is cleared first, so each list replaces what the Vorjahrauswahl held rather
    // than adding to it.
    VorjahrKeine(a);
    if (liste == "alle") {
        VorjahrAlle(a);
        return std::nullopt;
    }
    // An empty list means the same as keine, which is also the default when --punkte is not given.
    if (liste == "keine" || liste.empty()) return std::nullopt;
    if (liste == "vorschlag") {
        VorjahrVorschlag(a);
        return std::nullopt;
    }
    std::size_t pos = 0;
    // Walks the comma-separated parts. The <= also visits the part after a trailing comma, which
    // is empty and fails both patterns; for example, "4," is rejected with an empty part.
    while (pos <= liste.size()) {
        std::size_t ende = liste.find(',', pos);
        if (ende == std::string::npos) ende = liste.size();
        std::string teil = liste.substr(pos, ende - pos);
        int von, bis;
        char rest;
        // The trailing %c turns any extra character into one more conversion. "20-33" gives 2 and
        // is a range, while "20-33x" gives 3 and falls through to the error. "7" gives 1 on the
        // second pattern and means 7 to 7.
        if (std::sscanf(teil.c_str(), "%d-%d%c", &von, &bis, &rest) == 2) {
        } else if (std::sscanf(teil.c_str(), "%d%c", &von, &rest) == 1) {
            bis = von;
        } else {
            return "ungültige Punkteliste: " + teil;
        }
        // Rejects negative numbers, numbers from VorjahrPunkte upward, and reversed ranges such as
        // 33-20.
        if (von < 0 || bis >= VorjahrPunkte || von > bis)
            return "Punkt außerhalb von 0 bis 57: " + teil;
        for (int p = von; p <= bis; ++p) {
            // A negative VorjahrHakenIndex marks a heading. A heading named alone, also as 5-5, is
            // an error; inside a wider range it is skipped.
            if (VorjahrHakenIndex(p) < 0) {
                if (von == bis)
                    return "Punkt " + std::to_string(p) + " ist eine Überschrift (" +
                           VorjahrPunktDef(p).text + ")";
                continue;  // a range passes over headings
            }
            VorjahrSetzen(a, p, true);
        }
        pos = ende + 1;
    }
    return std::nullopt;
}

int Vorjahr(const std::vector<std::string>& args) {
    std::vector<std::string> dateien;
    std::string punkte;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // --punkte takes the next argument as its list; every other argument, including a --punkte
        // with nothing after it, is counted as a file name.
        if (args[i] == "--punkte" && i + 1 < args.size()) {
            punkte = args[++i];
        } else {
            dateien.push_back(args[i]);
        }
    }
    if (dateien.size() != 2)
        return Fehler("Aufruf: vorjahr ALT.S00 NEU.S01 [--punkte LISTE] [--passwort PW]");
    const std::string& alt = dateien[0];
    const std::string& neu = dateien[1];
    if (VolleEndung(alt) != "S00")
        return Fehler("Fehler: Die Vorjahresdatei muss die Endung .S00 haben: " + alt);
    if (!IstS01(neu))
        return Fehler("Fehler: Nur Dateien mit der Endung (.S01) können gespeichert werden!");
    // All name checks run before the old file is opened, and an existing target is refused, so the
    // transfer only creates files.
    if (Existiert(neu)) return Fehler("Datei besteht bereits, wird nicht überschrieben: " + neu);
    switch (DateiPruefen(alt)) {
        case Dateipruefung::NichtLesbar:
            return Fehler("Datei nicht lesbar: " + alt);
        case Dateipruefung::Ungueltig:
            return Fehler("Die ausgewählte Datei ist keine gültige Datendatei! (" + alt + ")");
        case Dateipruefung::Gueltig:
            break;
    }
    // tmp is declared before fv and therefore destroyed after it; fv works on tmp.Arbeitsdatei()
    // for its whole life.
    TemporaereDateien tmp;
    if (!tmp.Angelegt()) return Fehler("temporäre Dateien können nicht angelegt werden");
    Konsole meldungen;
    KeineDialoge dialoge;
    FestesPasswort abfrage(VorgegebenesPasswort());
    Fallverwaltung fv(meldungen, dialoge, tmp.Arbeitsdatei());
    fv.SetzePasswortAbfrage(&abfrage);
    // The list is parsed into the Fallverwaltung's own Vorjahrauswahl before the old case is read.
    if (auto fehler = PunkteLesen(punkte, fv.Vorjahrauswahl())) return Fehler(*fehler);
    switch (fv.FallLesen(alt, true)) {
        case Fallverwaltung::Lesen::Fehler:
            // Returns 2 without printing here; messages from the read went to the Konsole that fv
            // was given.
            return 2;
        case Fallverwaltung::Lesen::Gesperrt:
            return Fehler("Fall ist durch ein Passwort geschützt; --passwort angeben");
        case Fallverwaltung::Lesen::Gelesen:
            break;
    }
    // Exit code 1 when FallSpeichern reports failure.
    return fv.FallSpeichern(neu) ? 0 : 1;
}

const BefehlEintrag kNeu("neu", "neu DATEI.S01", "legt einen neuen Fall an", &Neu);
const BefehlEintrag kZeige("zeige", "zeige DATEI [FELD...]",
                           "zeigt Felder (ohne Angabe: alle, die vom neuen Fall abweichen)",
                           &Zeige);
const BefehlEintrag kSetze("setze", "setze DATEI FELD=WERT...",
                           "setzt Felder, z. B. Vorname[2]=Anna, Betrag=1.234,56, Datum=01.02.2001",
                           &Setze);
const BefehlEintrag kExport("export", "export DATEI",
                            "gibt jedes vom neuen Fall abweichende Feld als JSON aus", &Export);
const BefehlEintrag kImport("import", "import JSON DATEI.S01",
                            "setzt den Fall aus JSON (\"-\" = Standardeingabe); Notizen und Listen "
                            "einer vorhandenen Datei bleiben",
                            &Import);
const BefehlEintrag kVorjahr("vorjahr", "vorjahr ALT.S00 NEU.S01 [--punkte LISTE] [--passwort PW]",
                             "übernimmt einen Vorjahresfall; LISTE: alle, keine, vorschlag oder "
                             "Punkte wie 4,5,20-33 (Vorgabe: keine)",
                             &Vorjahr);

}  // namespace

int FalldateiSichern(const std::string& pfad, std::span<const uint8_t> abbild,
                     Dateisperre* sperre) {
    Schreibart art;
    art.sperre = sperre;
    art.nurNeu = sperre == nullptr;
    // As many backups of the replaced file as the program's settings ask for.
    art.sicherungen =
        EinstellungenLesen(
            VerzeichnisseBestimmen(VerzeichnisQuellenDesProzesses(), false).EinstellungsDatei())
            .sicherungen;
    std::string grund;
    // Ersetzen may write into grund why backups failed; that text is used only for the
    // KeineSicherung message.
    art.sicherungsfehler = &grund;
    const Speicherfehler fehler = Ersetzen(pfad, abbild, art);
    if (fehler == Speicherfehler::Keiner) return 0;
    std::string text = SpeicherfehlerText(fehler, pfad);
    // A write error repeats the path, and a backup failure adds its reason and points to the
    // Sicherungen=0 setting.
    if (fehler == Speicherfehler::Schreibfehler) text += " (" + pfad + ")";
    if (fehler == Speicherfehler::KeineSicherung)
        text += " (" + grund + "; ohne Sicherungen speichert die Einstellung Sicherungen=0)";
    Misserfolg(text);
    return 1;
}

}  // namespace quarnel::cli
