/*
 * Builds one row per case file of a folder for the folder overview and its CSV export: the files
 * are collected, each is loaded and computed, and the rows are summed or written out.
 * FallZeileRechnen reads a file's image, takes the case record and the office's notice from it,
 * then fills the names, the deadline, the notice check (BescheidEintragen) and the computation
 * with its rule check (Rechnen). OrdnerLesen runs FallZeileRechnen on a small thread pool but
 * hands the rows on strictly in the sorted file order. OrdnerCsvKopf and OrdnerCsvZeile must keep
 * the same columns in the same order.
 */
#include "results/fallordner.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "calc/berechnung.h"
#include "calc/betrag.h"
#include "calc/deklaration.h"
#include "calc/feldnamen.h"
#include "case/falldatei.h"
#include "case/zeichensatz.h"
#include "print/formularwerte.h"
#include "results/bescheidpruefung.h"
#include "results/pruefung.h"
#include "results/veranlagung.h"

namespace quarnel {

namespace {

// The order of these entries is the order of OrdnerZeile::werte and of the CSV columns between
// Veranlagung and the balances of the chosen assessment.
constexpr std::array<Hauptwert, AnzahlHauptwerte> kHauptwerte{{
    {"SummeEk", "Summe der Einkünfte"},
    {"GesamtbetragEk", "Gesamtbetrag der Einkünfte"},
    {"Einkommen", "Einkommen"},
    {"ZvE", "zu versteuerndes Einkommen"},
    {"EStFestzusetzen", "Einkommensteuer"},
    {"SoliFestzusetzen", "Solidaritätszuschlag"},
    {"KiStFestzusetzen", "Kirchensteuer"},
    {"EStSaldo", "Saldo Einkommensteuer"},
    {"SoliSaldo", "Saldo Solidaritätszuschlag"},
    {"KiStSaldo", "Saldo Kirchensteuer"},
    {"GesamtSaldo", "Gesamtsaldo"},
}};

// The result fields of the main values, looked up once.
const std::array<const RechenFeld*, AnzahlHauptwerte>& HauptFelder() {
    // Built on first call and kept for the program's life; an entry is null when ErgebnisFeld
    // finds no field for the key, and Rechnen then writes NAN for that value.
    static const auto felder = [] {
        std::array<const RechenFeld*, AnzahlHauptwerte> f{};
        for (std::size_t i = 0; i < AnzahlHauptwerte; ++i) f[i] = ErgebnisFeld(kHauptwerte[i].schluessel);
        return f;
    }();
    return felder;
}

std::string Namen(const CaseRecord& s) {
    auto text = [&](Feld f) { return TextGetrimmt(s.Text(f)); };
    const std::string name = text(Feld::StpflName), eheg = text(Feld::EhegVorname),
                      ehegName = text(Feld::EhegName);
    // Without any spouse data this is just first name and surname of the filer; a spouse surname
    // without a spouse first name that equals the filer's surname adds nothing.
    std::string n = TextGetrimmt(text(Feld::StpflVorname) + " " + name);
    // a couple of one name is written once: "Karl und Erna Muster"
    if (!eheg.empty() && (ehegName.empty() || ehegName == name))
        n = TextGetrimmt(text(Feld::StpflVorname) + " und " + eheg + " " + name);
    else if (!ehegName.empty() && ehegName != name)
        n += " und " + TextGetrimmt(eheg + " " + ehegName);
    // The fields are Windows-1252; the row carries UTF-8.
    return Cp1252ZuUtf8(n);
}

// The balance of the notice check: the office's notice against the own computation.
void BescheidEintragen(OrdnerZeile& z, const CaseRecord& satz, const AmtsBescheid& amt) {
    // The letter date is copied even without a notice, before the early return.
    z.briefDatum = amt.briefDatum;
    if (!amt.vorhanden) return;
    const Bescheidvergleich v = BescheidVergleichen(satz, amt);
    z.abweichungen = static_cast<int>(v.Abweichungen().size());
    z.steuerwirkung = v.gesamt.steuer;
    z.saldowirkung = v.gesamt.saldo;
    // No deviation gives OhneAbweichung whatever the letter date; with deviations, a letter date
    // (not negative) marks the case as Einspruch, otherwise only Abweichungen.
    z.bescheid = z.abweichungen == 0  ? Bescheidstand::OhneAbweichung
                 : amt.briefDatum >= 0 ? Bescheidstand::Einspruch
                                       : Bescheidstand::Abweichungen;
}

void Rechnen(OrdnerZeile& z, const CaseRecord& satz, const OrdnerAuftrag& a) {
    // The computation and the check share one fill of a copy, as each would
    // make it of the case read from its file.
    auto gefuellt = std::make_unique<CaseRecord>(satz);
    auto e = std::make_unique<CalcInput>();
    auto r = std::make_unique<CalcResult>();
    DeklarationFuellen(*gefuellt, *e, *r, false);
    Berechne(*e, *r);
    for (std::size_t i = 0; i < AnzahlHauptwerte; ++i)
        z.werte[i] = HauptFelder()[i] ? Zahlenwert(*r, *HauptFelder()[i]).value_or(NAN) : NAN;
    z.saldoESt = r->EStSaldo;
    z.saldoSoli = r->SoliSaldo;
    z.saldoKiSt = r->KiStSaldo;
    z.saldoGesamt = r->GesamtSaldo;

    z.art = WirksameVeranlagungsart(*gefuellt, *e);
    // Only when the effective type is not joint assessment is the assessment computed again; with
    // two or more parts the four balances are replaced by the sum over the parts, and each part's
    // figures are listed.
    if (z.art != Veranlagungsart::Zusammen) {
        const VeranlagungsRechnung v = VeranlagungRechnen(*gefuellt, false);
        z.art = v.art;
        if (v.teile.size() >= 2) {
            z.saldoESt = z.saldoSoli = z.saldoKiSt = z.saldoGesamt = 0;
            for (const Veranlagungsteil& t : v.teile) {
                const CalcResult& tr = *t.r;
                z.teile.push_back({tr.ZvE, tr.EStFestzusetzen, tr.SoliFestzusetzen,
                                   tr.KiStFestzusetzen, tr.GesamtSaldo});
                z.saldoESt += tr.EStSaldo;
                z.saldoSoli += tr.SoliSaldo;
                z.saldoKiSt += tr.KiStSaldo;
                z.saldoGesamt += tr.GesamtSaldo;
            }
            z.lastGesamt = v.last.gesamt;
            z.lastSaldo = v.last.saldo;
        }
    }

    Befundtabelle t = RegelnPruefen(*gefuellt, VeranlagungAus(*e));
    // The optional hook may add findings to the table before the report counts them, so it must
    // run before PruefberichtErstellen.
    if (a.ergaenzen) a.ergaenzen(*gefuellt, t);
    // Without a catalog the report is made against an empty one, kept static so the reference
    // stays valid.
    static const Pruefkatalog leer;
    const Pruefbericht b = PruefberichtErstellen(*gefuellt, t, a.katalog ? *a.katalog : leer, {});
    z.fehler = b.fehler;
    z.warnungen = b.warnungen;
    z.hinweise = b.hinweise;
    z.tips = b.tips;
    z.katalogfehler = b.katalogfehler;
    z.befunde.reserve(b.befunde.size());
    for (const Befundzeile& f : b.befunde) z.befunde.push_back(f.nummer);
}

void Sammeln(const std::filesystem::path& ordner, const std::string& relativ, bool rekursiv,
             std::vector<std::string>& dateien, int tiefe) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, bool>> namen;  // name, is a folder
    std::error_code fehler;
    // An error opening or advancing the folder ends the listing silently with what was found so
    // far.
    for (fs::directory_iterator it(ordner, fs::directory_options::skip_permission_denied, fehler), ende;
         !fehler && it != ende; it.increment(fehler)) {
        const std::string name = it->path().filename().string();
        // Names starting with a dot are skipped, files and folders alike.
        if (name.empty() || name[0] == '.') continue;
        std::error_code f2;
        // symlink_status does not follow links, so a link to a folder is never descended into.
        const fs::file_status verweis = it->symlink_status(f2);
        if (f2) continue;
        if (fs::is_directory(verweis)) {
            if (rekursiv) namen.emplace_back(name, true);
        } else if (VolleEndung(name) == "S01") {
            namen.emplace_back(name, false);
        }
    }
    // Sorting the pairs sorts by name, so the result order is stable: the files of a folder come
    // first in name order, then each subfolder's files in the subfolders' name order.
    std::sort(namen.begin(), namen.end());
    for (const auto& [name, ordnerName] : namen)
        if (!ordnerName) dateien.push_back(relativ.empty() ? name : relativ + "/" + name);
    // Below 64 levels the subfolders are not read; the files of this level are already listed.
    if (tiefe >= 64) return;  // a folder tree deeper than any household's
    for (const auto& [name, ordnerName] : namen)
        if (ordnerName)
            Sammeln(ordner / name, relativ.empty() ? name : relativ + "/" + name, true, dateien,
                    tiefe + 1);
}

std::string Zahl(double x) {
    // Non-finite values, such as the NAN of a missing main value, give an empty cell.
    if (!std::isfinite(x)) return "";
    std::string s = DMText(x);
    // Every dot is removed from DMText's text, so the number carries no grouping dots and keeps
    // only its comma.
    s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
    return s;
}

std::string CsvFeld(const std::string& s) {
    // A field is quoted only when it holds the separator, a quote or a line break; inner quotes
    // are doubled, e.g. a"b becomes "a""b".
    if (s.find_first_of(";\"\r\n") == std::string::npos) return s;
    std::string z = "\"";
    for (char c : s) z += c == '"' ? std::string("\"\"") : std::string(1, c);
    return z + "\"";
}

}  // namespace

const std::array<Hauptwert, AnzahlHauptwerte>& Hauptwerte() {
    return kHauptwerte;
}

std::vector<std::string> OrdnerDateien(const std::string& verzeichnis, bool rekursiv) {
    std::vector<std::string> dateien;
    Sammeln(verzeichnis, "", rekursiv, dateien, 0);
    return dateien;
}

OrdnerZeile FallZeileRechnen(const std::string& pfad, const std::string& datei,
                             const OrdnerAuftrag& a, const FremdeSperren* sperren) {
    OrdnerZeile z;
    z.pfad = pfad;
    z.datei = datei;
    struct stat st;
    // The modification time stays at its default when stat fails.
    if (::stat(pfad.c_str(), &st) == 0) z.gespeichert = static_cast<int64_t>(st.st_mtime);
    std::vector<uint8_t> abbild;
    z.befund = FallbildLaden(pfad, a.passwort, abbild, a.sperrenBeachten ? sperren : nullptr);
    // An unreadable file gives a row with only path, file name, saved time and the reason; no
    // other field is filled.
    if (!z.Gelesen()) {
        z.grund = FallbefundText(z.befund, pfad, a.befehlszeile);
        return z;
    }
    auto satz = std::make_unique<CaseRecord>();
    // The image starts with the case record; the notice's list record lies at the offset of
    // BescheidListe.
    std::copy_n(abbild.begin(), CaseRecord::Groesse, satz->Bytes().begin());
    Listensatz liste;
    std::copy_n(abbild.begin() + static_cast<std::ptrdiff_t>(ListenOffset(BescheidListe)),
                Listensatz::Groesse, liste.bytes.begin());
    // The image is released here, before the computation, to keep each worker's memory small.
    abbild = {};
    const AmtsBescheid amt = AmtsBescheidLesen(liste);

    z.namen = Namen(*satz);
    z.bundesland = satz->Int(Feld::BundeslandLb);
    z.aufgabe = amt.aufgabeDatum;
    // A deadline exists only when a posting date of the notice was entered.
    if (z.aufgabe >= 0) {
        z.frist = FristBerechnen(z.aufgabe, z.bundesland);
        z.tage = TageBisFristende(z.frist, a.heute);
    }
    BescheidEintragen(z, *satz, amt);
    Rechnen(z, *satz, a);
    if (a.ersparnis) z.ersparnis = a.ersparnis(*satz);
    return z;
}

std::size_t OrdnerLesen(const OrdnerAuftrag& a, const std::function<void(OrdnerZeile&&)>& zeile,
                        const std::function<bool(std::size_t, std::size_t)>& fortschritt) {
    const std::vector<std::string> dateien = OrdnerDateien(a.verzeichnis, a.rekursiv);
    const std::size_t gesamt = dateien.size();
    if (gesamt == 0) return 0;
    const FremdeSperren sperren;
    // Computing the result fields' lookup before the threads start keeps the
    // first use of the shared tables out of the race.
    (void)HauptFelder();

    // Zero threads asked for means one per hardware thread, at least one; at most 8 and never more
    // than there are files.
    unsigned n = a.threads ? a.threads : std::max(1u, std::thread::hardware_concurrency());
    n = static_cast<unsigned>(std::min<std::size_t>({n, 8, gesamt}));
    // Rows made ahead of the next one to hand on wait here; a worker takes
    // no file further ahead than the window, so memory stays flat.
    const std::size_t fenster = 4 * static_cast<std::size_t>(n);
    std::mutex m;
    std::condition_variable bereit, frei;
    std::map<std::size_t, OrdnerZeile> fertig;
    std::size_t naechste = 0, ausgegeben = 0;
    bool halt = false;
    auto pfad = [&](std::size_t i) {
        return (std::filesystem::path(a.verzeichnis) / dateien[i]).string();
    };
    auto arbeiter = [&] {
        for (;;) {
            std::size_t i;
            {
                std::unique_lock l(m);
                // Workers also wake on halt or when all files are taken, so none waits forever
                // after the loop below ends.
                frei.wait(l, [&] { return halt || naechste >= gesamt || naechste < ausgegeben + fenster; });
                if (halt || naechste >= gesamt) return;
                i = naechste++;
            }
            // The file is computed outside the lock; only taking an index and storing the row are
            // guarded.
            OrdnerZeile z = FallZeileRechnen(pfad(i), dateien[i], a, &sperren);
            {
                std::lock_guard l(m);
                fertig.emplace(i, std::move(z));
            }
            bereit.notify_one();
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < n; ++t) pool.emplace_back(arbeiter);

    std::size_t weiter = 0;
    while (weiter < gesamt) {
        OrdnerZeile z;
        {
            std::unique_lock l(m);
            // Rows finished out of order wait in `fertig` until every earlier one has been handed
            // on.
            bereit.wait(l, [&] { return fertig.count(weiter) > 0; });
            auto it = fertig.find(weiter);
            z = std::move(it->second);
            fertig.erase(it);
            // Raising `ausgegeben` moves the window on, hence the notify of all waiting workers.
            ausgegeben = ++weiter;
        }
        frei.notify_all();
        // The row is handed on outside the lock, so a slow consumer does not block the workers'
        // storing.
        zeile(std::move(z));
        // Returning false from the progress callback stops the run; rows already computed but not
        // handed on are dropped, and the count returned is the number handed on.
        if (fortschritt && !fortschritt(weiter, gesamt)) {
            std::lock_guard l(m);
            halt = true;
            break;
        }
    }
    frei.notify_all();
    // Workers busy with a file finish it before they see `halt`, so the join can wait for their
    // current files.
    for (std::thread& t : pool) t.join();
    return weiter;
}

OrdnerSumme OrdnerSummieren(const std::vector<OrdnerZeile>& zeilen) {
    OrdnerSumme s;
    for (const OrdnerZeile& z : zeilen) {
        // Unreadable files are counted apart and add nothing to the other sums.
        if (!z.Gelesen()) {
            ++s.unlesbar;
            continue;
        }
        ++s.faelle;
        s.fehler += z.fehler;
        s.warnungen += z.warnungen;
        s.saldoESt += z.saldoESt;
        s.saldoSoli += z.saldoSoli;
        s.saldoKiSt += z.saldoKiSt;
        s.saldoGesamt += z.saldoGesamt;
        // A deadline already past counts as expired; otherwise one at most FristWarnTage days away
        // counts as due soon.
        if (z.HatFrist() && z.tage < 0) ++s.abgelaufen;
        else if (z.HatFrist() && z.tage <= FristWarnTage) ++s.faelligBald;
    }
    return s;
}

std::string BescheidstandText(const OrdnerZeile& z) {
    switch (z.bescheid) {
        case Bescheidstand::Keiner:
            return "kein Bescheid erfasst";
        case Bescheidstand::OhneAbweichung:
            return "Bescheid ohne Abweichung";
        case Bescheidstand::Abweichungen:
        case Bescheidstand::Einspruch: {
            // E.g. "1 Abweichung, Steuerwirkung …" in the singular, "2 Abweichungen, …" otherwise,
            // followed for an objection by its letter date.
            std::string t = std::to_string(z.abweichungen) +
                            (z.abweichungen == 1 ? " Abweichung, " : " Abweichungen, ") +
                            "Steuerwirkung " + Cp1252ZuUtf8(DMText(z.steuerwirkung)) + " DM";
            if (z.bescheid == Bescheidstand::Einspruch)
                t += "; Einspruch vom " + DatumText(z.briefDatum);
            return t;
        }
    }
    return {};
}

std::string GespeichertText(int64_t sekunden) {
    // A time of zero or less, as when stat failed, gives an empty cell.
    if (sekunden <= 0) return {};
    const std::time_t t = static_cast<std::time_t>(sekunden);
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%d.%m.%Y %H:%M", &tm);
    return b;
}

std::string OrdnerCsvKopf() {
    std::string k = "Datei;Grund;Namen;Veranlagung";
    for (const Hauptwert& h : kHauptwerte) k += std::string(";") + h.text;
    // 31 columns in all; OrdnerCsvZeile must write them in this order.
    k += ";Saldo ESt (gewählte Veranlagung);Saldo SolZ (gewählte Veranlagung);"
         "Saldo KiSt (gewählte Veranlagung);Gesamtsaldo (gewählte Veranlagung);"
         "Fehler;Warnungen;Hinweise;Tip;Bescheid;Abweichungen;Steuerwirkung;"
         "Aufgabe zur Post;Bekanntgabe;Fristende;Tage;Gespeichert\r\n";
    return k;
}

std::string OrdnerCsvZeile(const OrdnerZeile& z) {
    std::string s = CsvFeld(z.datei) + ";" + CsvFeld(OhneSteuerzeichen(z.grund));
    // For an unreadable file, 29 separators leave the 28 middle columns empty, so Gespeichert
    // still lands in the last of the 31 columns.
    if (!z.Gelesen()) return s + std::string(29, ';') + CsvFeld(GespeichertText(z.gespeichert)) + "\r\n";
    s += ";" + CsvFeld(z.namen) + ";" + VeranlagungsartText(z.art);
    for (double w : z.werte) s += ";" + Zahl(w);
    for (double w : {z.saldoESt, z.saldoSoli, z.saldoKiSt, z.saldoGesamt}) s += ";" + Zahl(w);
    for (int n : {z.fehler, z.warnungen, z.hinweise, z.tips}) s += ";" + std::to_string(n);
    s += ";" + CsvFeld(BescheidstandText(z)) + ";" + std::to_string(z.abweichungen) + ";" +
         (z.bescheid == Bescheidstand::Keiner ? "" : Zahl(z.steuerwirkung));
    auto datum = [](int32_t d) { return d < 0 ? std::string() : DatumText(d); };
    s += ";" + datum(z.aufgabe) + ";" + datum(z.frist.bekanntgabe) + ";" + datum(z.frist.ende) + ";" +
         (z.HatFrist() ? std::to_string(z.tage) : "") + ";" + CsvFeld(GespeichertText(z.gespeichert)) +
         "\r\n";
    return s;
}

std::string OrdnerCsv(const std::vector<OrdnerZeile>& zeilen) {
    // The header and every row end in CRLF.
    std::string s = OrdnerCsvKopf();
    for (const OrdnerZeile& z : zeilen) s += OrdnerCsvZeile(z);
    return s;
}

}  // namespace quarnel
