// The case folder: a household's folder with varied cases and files that do
// not read. Every line of `quarnel-cli ordner` says of its file what
// `berechne`, `pruefen` and `frist` say of it alone, a bad file carries their
// reason, and the folder is byte for byte what it was (no lock, work file or
// backup left). In the core: a fixed order, the same rows on one thread and
// on several, and a scan that stops when asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/betrag.h"
#include "calc/fall.h"
#include "case/caserecord.h"
#include "case/fallbefehle.h"
#include "case/falldatei.h"
#include "case/json.h"
#include "results/fallordner.h"
#include "testhilfe.h"
#include "testpfade.h"

using namespace quarnel;
using quarnel::test::Ausfuehren;
using quarnel::test::Lauf;
using quarnel::test::TempVerzeichnis;
using quarnel::test::Zitiert;
namespace fs = std::filesystem;

namespace {

constexpr const char* kHeute = "13.12.2026";

Lauf Cli(const std::string& args, const char* umleitung = " 2>/dev/null") {
    return Ausfuehren(std::string(QUARNEL_CLI_PATH) + " " + args + umleitung);
}

std::string Inhalt(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every name below the folder (hidden ones too) with its bytes and mode.
std::map<std::string, std::string> Abdruck(const fs::path& ordner) {
    std::map<std::string, std::string> a;
    for (const auto& e : fs::recursive_directory_iterator(ordner)) {
        const std::string name = fs::relative(e.path(), ordner).string();
        const auto modus = std::to_string(static_cast<int>(e.symlink_status().permissions()));
        a[name] = e.is_regular_file() ? modus + ":" + Inhalt(e.path()) : modus;
    }
    return a;
}

// A whole case of tests/cases as a case file.
void FallSchreiben(const fs::path& quelle, const std::string& ziel) {
    Fall fall;
    FallFehler fehler;
    ASSERT_TRUE(FallLesen(Inhalt(quelle), fall, fehler)) << quelle << ": " << fehler.text;
    ASSERT_TRUE(fall.satz) << quelle;
    auto satz = std::make_unique<CaseRecord>();
    auto notizen = std::make_unique<Notizblock>();
    auto liste = std::make_unique<Listensatz>();
    std::vector<uint8_t> abbild = NeuesAbbild(*satz, *notizen, *liste);
    std::copy(fall.satz->Bytes().begin(), fall.satz->Bytes().end(), abbild.begin());
    std::ofstream(ziel, std::ios::binary).write(reinterpret_cast<const char*>(abbild.data()),
                                                static_cast<std::streamsize>(abbild.size()));
}

const JsonWert* Eintrag(const JsonWert& w, const std::string& schluessel) {
    for (const JsonEintrag& e : w.objekt)
        if (e.schluessel == schluessel) return &e.wert;
    return nullptr;
}

// "-3.451,88 DM" → "-3451.88"
std::string AusDM(std::string t) {
    t = t.substr(t.find_first_not_of(' '));
    t = t.substr(0, t.find(" DM"));
    std::string z;
    for (char c : t)
        if (c != '.') z += c == ',' ? '.' : c;
    return z;
}

// The amounts of `berechne`'s lines, in order (label → amount as JSON writes it).
std::vector<std::pair<std::string, std::string>> BerechneZeilen(const std::string& aus) {
    std::vector<std::pair<std::string, std::string>> z;
    std::istringstream in(aus);
    std::string zeile;
    while (std::getline(in, zeile)) {
        if (zeile.size() < 20 || zeile.substr(zeile.size() - 3) != " DM") continue;
        const auto ende = zeile.find("  ");
        z.emplace_back(zeile.substr(0, ende), AusDM(zeile.substr(ende)));
    }
    return z;
}

struct Haushalt {
    TempVerzeichnis t;
    fs::path ordner = t.Pfad() / "Familie Muster";
    std::vector<std::string> erwartet;  // the relative names in the list's order
    Haushalt() {
        fs::create_directories(ordner / "Kinder");
        const std::string beispiel = std::string(QUARNEL_DATA_DIR) + "/beispiele/Beispiel.S01";
        const std::string o = ordner.string();
        fs::copy_file(beispiel, o + "/Eltern.S01");
        // separately assessed, and the same with the office's notice and a deadline near
        fs::copy_file(beispiel, o + "/Getrennt.S01");
        EXPECT_EQ(Cli("setze " + Zitiert(o + "/Getrennt.S01") + " Veranlagungsart=1").code, 0);
        fs::copy_file(beispiel, o + "/Bescheid.S01");
        EXPECT_EQ(Cli("amtsbescheid " + Zitiert(o + "/Bescheid.S01") +
                      " --setze datum=30.11.2026 aufgabe=30.11.2026 EkNsaEr=60000")
                      .code,
                  0);
        // a name the printed return must cut: the check of the texts runs on the threads too
        fs::copy_file(beispiel, o + "/Lang.S01");
        EXPECT_EQ(Cli("setze " + Zitiert(o + "/Lang.S01") + " StpflVorname=" + std::string(25, 'W') +
                      " " + Zitiert("GradBehinderung[1]=50"))
                      .code,
                  0);
        fs::copy_file(beispiel, o + "/Einspruch.S01");
        EXPECT_EQ(Cli("amtsbescheid " + Zitiert(o + "/Einspruch.S01") +
                      " --setze datum=02.11.2026 aufgabe=02.11.2026 brief=20.11.2026 LSt=100")
                      .code,
                  0);
        const fs::path faelle = fs::path(QUARNEL_TEST_CASES_DIR) / "erklaerung";
        FallSchreiben(faelle / "01_ehepaar_zwei_kinder.fall", o + "/Kinder/Ehepaar.S01");
        FallSchreiben(faelle / "05_renten_ertragsanteil.fall", o + "/Kinder/Oma.S01");
        FallSchreiben(faelle / "14_verwitwet_einzeln.fall", o + "/Kinder/Witwer.s01");
        // files that do not read: truncated (it has a backup), protected, foreign
        fs::copy_file(o + "/Getrennt.S01", o + "/Abgeschnitten.S01");
        fs::create_directories(ordner / ".Quarnel-Sicherungen");
        fs::copy_file(fs::directory_iterator(ordner / ".Quarnel-Sicherungen")->path(),
                      o + "/.Quarnel-Sicherungen/Abgeschnitten.20261201-120000-00.S01");
        fs::resize_file(o + "/Abgeschnitten.S01", 100000);
        fs::copy_file(beispiel, o + "/Geschuetzt.S01");
        EXPECT_EQ(Cli("setze " + Zitiert(o + "/Geschuetzt.S01") + " FallPasswort=geheim").code, 0);
        fs::copy_file(beispiel, o + "/Gesperrt.S01");
        std::ofstream(o + "/Fremd.S01") << "Einkaufszettel: Milch, Brot\n";
        // not case files of this year: passed over
        std::ofstream(o + "/Notiz.txt") << "nicht vergessen";
        fs::copy_file(beispiel, o + "/Vorjahr.S00");
        erwartet = {"Abgeschnitten.S01", "Bescheid.S01",      "Einspruch.S01",
                    "Eltern.S01",        "Fremd.S01",         "Geschuetzt.S01",
                    "Gesperrt.S01",      "Getrennt.S01",      "Lang.S01",
                    "Kinder/Ehepaar.S01",
                    "Kinder/Oma.S01",    "Kinder/Witwer.s01"};
    }
};

}  // namespace

TEST(Fallordner, Jede_Zeile_wie_die_Einzelbefehle_und_der_Ordner_bleibt_Byte_fuer_Byte) {
    Haushalt h;
    const std::string o = h.ordner.string();
    // another program has this case open
    Dateisperre sperre;
    ASSERT_EQ(sperre.Nehmen(o + "/Gesperrt.S01", 0), Speicherfehler::Keiner);
    const auto vorher = Abdruck(h.ordner);

    const Lauf lauf = Cli("ordner " + Zitiert(o) + " --rekursiv --json --heute " + kHeute);
    EXPECT_EQ(lauf.code, 1);  // some files did not read
    EXPECT_EQ(Abdruck(h.ordner), vorher);

    std::istringstream zeilen(lauf.aus);
    std::string zeile;
    std::vector<std::string> dateien;
    int gelesen = 0;
    while (std::getline(zeilen, zeile)) {
        const JsonErgebnis j = JsonLesen(zeile);
        ASSERT_TRUE(j.ok) << j.fehler << "\n" << zeile;
        const std::string datei = Eintrag(j.wert, "datei")->text;
        dateien.push_back(datei);
        const std::string pfad = (h.ordner / datei).string(), p = Zitiert(pfad);
        SCOPED_TRACE(datei);

        if (const JsonWert* fehler = Eintrag(j.wert, "fehler")) {
            if (datei == "Gesperrt.S01") {
                // the single commands read through the lock; the list names it
                EXPECT_EQ(fehler->text, "Der Fall ist in einem anderen Programmfenster geöffnet: " + pfad);
                continue;
            }
            for (const std::string befehl : {"berechne ", "pruefen ", "frist "}) {
                const Lauf einzeln = Cli(befehl + p, " 2>&1");
                EXPECT_EQ(einzeln.code, 2) << befehl;
                EXPECT_EQ(einzeln.aus, "quarnel-cli: " + fehler->text + "\n") << befehl;
            }
            continue;
        }
        ++gelesen;
        // berechne: the eleven main lines, and each spouse's under separate assessment
        const auto b = BerechneZeilen(Cli("berechne " + p).aus);
        const JsonWert& werte = *Eintrag(j.wert, "berechne");
        ASSERT_GE(b.size(), AnzahlHauptwerte);
        for (std::size_t i = 0; i < AnzahlHauptwerte; ++i) {
            EXPECT_EQ(b[i].first, Hauptwerte()[i].text);
            EXPECT_EQ(b[i].second, Eintrag(werte, Hauptwerte()[i].schluessel)->text) << b[i].first;
        }
        if (const JsonWert* teile = Eintrag(werte, "teile")) {
            ASSERT_EQ(b.size(), AnzahlHauptwerte + 12);
            const char* namen[] = {"ZvE", "EStFestzusetzen", "SoliFestzusetzen", "KiStFestzusetzen",
                                   "GesamtSaldo"};
            for (std::size_t t = 0; t < 2; ++t)
                for (std::size_t i = 0; i < 5; ++i)
                    EXPECT_EQ(b[AnzahlHauptwerte + 5 * t + i].second,
                              Eintrag(teile->liste[t], namen[i])->text);
            EXPECT_EQ(b[AnzahlHauptwerte + 10].second, Eintrag(werte, "Steuerbelastung")->text);
            EXPECT_EQ(b[AnzahlHauptwerte + 11].second, Eintrag(werte, "Gesamtsaldo")->text);
        } else {
            EXPECT_EQ(b.size(), AnzahlHauptwerte);
        }
        // pruefen: the findings in order and the summary line
        const std::string pr = Cli("pruefen " + p).aus;
        const JsonWert& pj = *Eintrag(j.wert, "pruefen");
        std::string befunde, zusammenfassung;
        std::istringstream pin(pr);
        for (std::string z; std::getline(pin, z);) {
            if (z.rfind("Ergebnis: ", 0) == 0) zusammenfassung = z;
            else if (!z.empty()) befunde += (befunde.empty() ? "" : ",") + std::to_string(std::stoi(z));
        }
        std::string jb;
        for (const JsonWert& n : Eintrag(pj, "befunde")->liste) jb += (jb.empty() ? "" : ",") + n.text;
        EXPECT_EQ(jb, befunde);
        // the printed texts are measured only where the program can draw pages
        if (datei == "Lang.S01" && Cli("--help").aus.find("formulare") != std::string::npos) {
            EXPECT_NE(jb.find(",613,"), std::string::npos) << jb;
        }
        EXPECT_EQ(zusammenfassung, "Ergebnis: " + Eintrag(pj, "fehler")->text + " Fehler, " +
                                       Eintrag(pj, "warnungen")->text + " Warnungen, " +
                                       Eintrag(pj, "hinweise")->text + " Hinweise, " +
                                       Eintrag(pj, "tip")->text + " Tip");
        // frist: the same fields, or the same refusal
        const JsonWert& fj = *Eintrag(j.wert, "frist");
        const Lauf f = Cli("frist " + p + " --json --heute " + kHeute, " 2>&1");
        if (const JsonWert* fehler = Eintrag(fj, "fehler")) {
            EXPECT_EQ(f.code, 1);
            EXPECT_EQ(f.aus, "quarnel-cli: " + fehler->text + "\n");
        } else {
            const JsonErgebnis fe = JsonLesen(f.aus);
            ASSERT_TRUE(fe.ok) << f.aus;
            for (const char* k : {"aufgabe", "bekanntgabe", "fristende", "tage", "abgelaufen"}) {
                const JsonWert *a = Eintrag(fe.wert, k), *e = Eintrag(fj, k);
                ASSERT_TRUE(a && e) << k;
                EXPECT_EQ(a->text + (a->wahrheit ? "1" : "0"), e->text + (e->wahrheit ? "1" : "0")) << k;
            }
        }
    }
    EXPECT_EQ(dateien, h.erwartet);
    EXPECT_EQ(gelesen, 8);

    // the notice check: a deviation with its effect, a dated letter, the deadline
    const std::string text = Cli("ordner " + Zitiert(o) + " --heute " + kHeute).aus;
    EXPECT_NE(text.find("Bescheid.S01: Thomas und Sabine Mustermann; Zusammenveranlagung; "
                        "Gesamtsaldo -3.451,88 DM; 0 Fehler, 2 Warnungen; 1 Abweichung, "
                        "Steuerwirkung -2.034,67 DM; Frist 04.01.2027 (noch 22 Tage)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("; Einspruch vom 20.11.2026; Frist 07.12.2026 (abgelaufen)"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Kinder/"), std::string::npos);  // without --rekursiv

    // with the password the protected case reads like the others
    const Lauf mitPasswort =
        Cli("ordner " + Zitiert(o) + " --json --passwort geheim --heute " + kHeute);
    EXPECT_NE(mitPasswort.aus.find("{\"datei\": \"Geschuetzt.S01\", \"gespeichert\": "), std::string::npos);
    EXPECT_EQ(mitPasswort.aus.find("Passwort"), std::string::npos) << mitPasswort.aus;

    // CSV: a header and one row per file with the same number of fields
    const Lauf csv = Cli("ordner " + Zitiert(o) + " --rekursiv --csv --heute " + kHeute);
    std::istringstream cin(csv.aus);
    int reihen = 0;
    for (std::string z; std::getline(cin, z); ++reihen) {
        int trenner = 0;
        bool zitat = false;
        for (char c : z) {
            zitat ^= c == '"';
            trenner += c == ';' && !zitat;
        }
        EXPECT_EQ(trenner, 30) << z;
    }
    EXPECT_EQ(reihen, 13);
    EXPECT_EQ(Abdruck(h.ordner), vorher);

    for (const std::string falsch : {"", " --json --csv", " --schnell", " eins zwei"})
        EXPECT_EQ(Cli("ordner" + (falsch.empty() ? "" : " " + Zitiert(o)) + falsch).code, 2) << falsch;
    EXPECT_EQ(Cli("ordner /gibt/es/nicht").code, 2);
}

TEST(Fallordner, Reihenfolge_fest_und_dieselben_Zeilen_auf_einem_und_auf_vier_Faeden) {
    Haushalt h;
    OrdnerAuftrag a;
    a.verzeichnis = h.ordner.string();
    a.rekursiv = true;
    a.heute = 0;
    const Pruefkatalog katalog = PruefkatalogLaden(std::string(QUARNEL_DATA_DIR) + "/form/Quar01.prf");
    a.katalog = &katalog;
    EXPECT_EQ(OrdnerDateien(a.verzeichnis, true), h.erwartet);
    EXPECT_EQ(OrdnerDateien(a.verzeichnis, false).size(), 9u);

    auto lesen = [&](unsigned faeden) {
        a.threads = faeden;
        std::vector<OrdnerZeile> zeilen;
        std::size_t zuletzt = 0;
        OrdnerLesen(a, [&](OrdnerZeile&& z) { zeilen.push_back(std::move(z)); },
                    [&](std::size_t fertig, std::size_t gesamt) {
                        EXPECT_EQ(fertig, zuletzt + 1);
                        EXPECT_EQ(gesamt, h.erwartet.size());
                        zuletzt = fertig;
                        return true;
                    });
        return zeilen;
    };
    const auto eins = lesen(1), vier = lesen(4);
    EXPECT_EQ(OrdnerCsv(eins), OrdnerCsv(vier));
    ASSERT_EQ(eins.size(), h.erwartet.size());
    std::map<std::string, Fallbefund> befund;
    for (const OrdnerZeile& z : vier) befund[z.datei] = z.befund;
    EXPECT_EQ(befund["Abgeschnitten.S01"], Fallbefund::Lesefehler);
    EXPECT_EQ(befund["Geschuetzt.S01"], Fallbefund::Passwort);
    EXPECT_EQ(befund["Fremd.S01"], Fallbefund::Ungueltig);
    EXPECT_EQ(befund["Gesperrt.S01"], Fallbefund::Gelesen);  // no one holds it here

    // the household: seven cases, their balances summed, the deadlines counted
    a.heute = TagesNummer(2026, 12, 13);
    const auto zeilen = lesen(2);
    const OrdnerSumme s = OrdnerSummieren(zeilen);
    EXPECT_EQ(s.faelle, 9);
    EXPECT_EQ(s.unlesbar, 3);
    EXPECT_EQ(s.faelligBald, 0);  // 22 days left
    EXPECT_EQ(s.abgelaufen, 1);
    double summe = 0;
    for (const OrdnerZeile& z : zeilen) summe += z.saldoGesamt;
    EXPECT_NEAR(s.saldoGesamt, summe, 1e-9);

    // a scan asked to stop hands on nothing after that row
    a.threads = 3;
    std::size_t erhalten = 0;
    EXPECT_EQ(OrdnerLesen(a, [&](OrdnerZeile&&) { ++erhalten; },
                          [](std::size_t fertig, std::size_t) { return fertig < 2; }),
              2u);
    EXPECT_EQ(erhalten, 2u);
}
