// quarnel-cli against the probes of the last rounds: every hostile input is
// refused with a message and leaves the case file byte for byte; every writer
// of the case keeps its backup first or says it could not.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "case/sicherung.h"

#include "dateihilfe.h"

using quarnel::test::Ausfuehren;
using quarnel::test::CliBefehl;
using quarnel::test::Enthaelt;
using quarnel::test::Inhalt;
using quarnel::test::Lauf;
using quarnel::test::Schreibe;
using quarnel::test::TempVerzeichnis;
namespace fs = std::filesystem;

namespace {

Lauf Cli(const std::vector<std::string>& args) {
    return Ausfuehren("timeout 60 " + CliBefehl(args) + " 2>&1 </dev/null");
}

}  // namespace

TEST(FeindlichCli, Abgelehnt_mit_Meldung_und_Datei_unveraendert) {
    TempVerzeichnis t;
    const std::string fall = t / "u.S01";
    ASSERT_EQ(Cli({"neu", fall}).code, 0);
    ASSERT_EQ(Cli({"setze", fall, "Brutto[1]=60000"}).code, 0);
    ASSERT_EQ(Cli({"amtsbescheid", fall, "--setze", "aufgabe=03.06.2002"}).code, 0);
    Schreibe(t / "alias.json", R"({"Vorname[01]": "Anna"})");
    Schreibe(t / "doppelt.json", R"({"Vorname[1]": "Anna", "Vorname[ 1 ]": "Berta"})");
    Schreibe(t / "bereich.json", R"({"Arbeitstage1[1]": 9})");
    struct Probe {
        std::vector<std::string> args;
        const char* meldung;
    } proben[] = {
        {{"setze", fall, "Arbeitstage1[1]=9"}, "Eingabebereichs 0 bis 7"},
        {{"setze", fall, "LfdEntf1[1]=123456", "LfdTage1[1]=5"}, "Eingabebereichs 0 bis 9999"},
        {{"setze", fall, "LfdTage1[1]=5000"}, "Eingabebereich"},
        {{"import", t / "bereich.json", fall}, "Eingabebereich"},
        {{"import", t / "alias.json", fall}, "Vorname[1]"},
        {{"import", t / "doppelt.json", fall}, "Index bitte"},
        {{"amtsbescheid", fall, "--setze", "EkNsaEr=92233720368547758"}, "999.999.999,99"},
        {{"amtsbescheid", fall, "--setze", "Saldo=-1.000.000.000,00"}, "999.999.999,99"},
        {{"amtsbescheid", fall, "--setze", "steuernummer=12/345\n67"}, "Steuerzeichen"},
        {{"amtsbescheid", fall, "--setze", "datum=31.12.9999"}, "ungültiges Datum"},
        {{"amtsbescheid", fall, "--setze", "aufgabe=01.01.1900"}, "ungültiges Datum"},
    };
    const std::string vorher = Inhalt(fall);
    for (const Probe& p : proben) {
        const Lauf l = Cli(p.args);
        EXPECT_NE(l.code, 0) << p.args[0] << " " << p.args.back();
        EXPECT_LT(l.code, 3) << l.aus;  // refused, never a crash
        EXPECT_TRUE(Enthaelt(l.aus, p.meldung)) << p.args.back() << ": " << l.aus;
        EXPECT_EQ(Inhalt(fall), vorher) << p.args.back();
    }
    // The deadline's own options: refused, never an uncaught exception.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"frist", "--aufgabe", "03.06.2002", "--land", "-"},
                                               {"frist", "--aufgabe", "03.06.2002", "--land", "--"},
                                               {"frist", "--aufgabe", "03.06.2002", "--land", "99"},
                                               {"frist", "--aufgabe", "01.01.9999"},
                                               {"frist", "--aufgabe", "03.06.2002", "--heute", "01.01.9999"}}) {
        const Lauf l = Cli(args);
        EXPECT_EQ(l.code, 2) << args.back() << ": " << l.aus;
        EXPECT_FALSE(Enthaelt(l.aus, "terminate")) << l.aus;
    }
    // The largest figure allowed goes in, and every reader shows it.
    ASSERT_EQ(Cli({"amtsbescheid", fall, "--setze", "EkNsaEr=999.999.999,99"}).code, 0);
    for (const char* befehl : {"amtsbescheid", "vergleich", "einspruch"}) {
        const Lauf l = Cli({befehl, fall});
        EXPECT_LT(l.code, 2) << befehl << ": " << l.aus;
    }
    EXPECT_TRUE(Enthaelt(Cli({"amtsbescheid", fall}).aus, "EkNsaEr=999.999.999,99"));
}

TEST(FeindlichCli, Jeder_Schreiber_sichert_zuerst_oder_sagt_es) {
    TempVerzeichnis t;
    const std::string fall = t / "Fall.S01";
    ASSERT_EQ(Cli({"neu", fall}).code, 0);
    // Every writer of the case: one backup more each.
    const std::vector<std::vector<std::string>> schreiber = {
        {"setze", fall, "Brutto[1]=1000"},
        {"amtsbescheid", fall, "--setze", "LSt=100"},
        {"amtsbescheid", fall, "--loeschen"},
    };
    std::size_t anzahl = 0;
    for (const auto& args : schreiber) {
        ASSERT_EQ(Cli(args).code, 0) << args[1];
        EXPECT_EQ(quarnel::Sicherungen(fall).size(), ++anzahl) << args[1];
    }
    // The backup folder a plain file: no backup, so nothing is written, and it is said.
    fs::rename(quarnel::SicherungsVerzeichnis(fall), t / "weg");
    Schreibe(quarnel::SicherungsVerzeichnis(fall), "kein Ordner");
    const std::string vorher = Inhalt(fall);
    for (const auto& args : schreiber) {
        const Lauf l = Cli(args);
        EXPECT_EQ(l.code, 1) << args[1] << ": " << l.aus;
        EXPECT_TRUE(Enthaelt(l.aus, "keine Sicherung")) << l.aus;
        EXPECT_EQ(Inhalt(fall), vorher) << args[1];
    }
}

TEST(FeindlichCli, Kleinere_Ausgaben) {
    TempVerzeichnis t;
    const std::string fall = t / "Fall.S01";
    ASSERT_EQ(Cli({"neu", fall}).code, 0);
    // The tax table at its top: no stars.
    const Lauf tabelle = Cli({"tabelle", "--von", "229999000", "--bis", "230000000"});
    EXPECT_EQ(tabelle.code, 0);
    EXPECT_FALSE(Enthaelt(tabelle.aus, "*")) << tabelle.aus;
    // Outputs that hold the whole case take the case file's permissions.
    ::chmod(fall.c_str(), 0600);
    ASSERT_EQ(Cli({"bescheid", fall, "--ausgabe", t / "b.txt"}).code, 0);
    ASSERT_EQ(Cli({"pruefen", fall, "--html", t / "p.htm"}).code, 0);
    for (const char* aus : {"b.txt", "p.htm"}) {
        struct stat st;
        ASSERT_EQ(::stat((t / aus).c_str(), &st), 0) << aus;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << aus;
    }
    // The letter names why a target is refused.
    // (the favourable line is contested only when ticked)
    ASSERT_EQ(Cli({"amtsbescheid", fall, "--setze", "aufgabe=03.06.2002", "LSt=100", "angefochten=LSt"})
                  .code,
              0);
    fs::create_directory(t / "ordner.txt");
    const Lauf brief = Cli({"einspruch", fall, "--heute", "10.06.2002", "--text", t / "ordner.txt"});
    EXPECT_NE(brief.code, 0);
    EXPECT_TRUE(Enthaelt(brief.aus, "Keine gewöhnliche Datei")) << brief.aus;
}
