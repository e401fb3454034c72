// Backups belong to their case and their user: every variant of the backup
// folder either gets the backup or the save says it got none (and leaves the
// file byte for byte); the trim and the recovery see only the program's own
// files of this very case, whatever else lies there, whatever their dates.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "case/falldatei.h"
#include "case/sicherung.h"

#include "dateihilfe.h"

using namespace quarnel;
using quarnel::test::Inhalt;
using quarnel::test::Schreibe;
using quarnel::test::TempVerzeichnis;
namespace fs = std::filesystem;

namespace {

// Builds a full-size case record with zeros everywhere except byte 0 = 8, the signature from byte
// 1, and the given marker from byte 20. Fall("G1") puts 'G' at 20 and '1' at 21, which later shows
// which save a backup came from.
std::vector<uint8_t> Fall(const std::string& kennzeichen) {
    std::vector<uint8_t> f(FallDateiGroesse, 0);
    f[0] = 8;
    std::copy(FallKennung.begin(), FallKennung.end(), f.begin() + 1);
    std::copy(kennzeichen.begin(), kennzeichen.end(), f.begin() + 20);
    return f;
}

// Turns bytes into a string so they compare directly with Inhalt's result.
std::string Text(const std::vector<uint8_t>& v) {
    return {v.begin(), v.end()};
}

// Save options that keep n backups, three unless stated.
Schreibart MitSicherungen(int n = 3) {
    Schreibart art;
    art.sicherungen = n;
    return art;
}

// A user and group id other than the test's own; the chown and lchown calls to it are ASSERTed, so
// they need the privilege to change owners.
constexpr uid_t kAndererBenutzer = 4242;

}  // namespace

// Each variant prepares the backup folder's name in its own way before a second save that asks for
// backups. An absent folder and one the user made with mode 0700 take the backup; every other
// variant is refused.
TEST(Sicherungsordner, Jede_Art_Ordner_sichert_oder_sagt_es) {
    struct Variante {
        const char* name;
        std::function<void(const TempVerzeichnis&, const std::string& ordner)> anlegen;
        bool gesichert;
        // The word that the reason written through sicherungsfehler must contain.
        const char* grund;  // part of the reason the save is given
    } varianten[] = {
        {"fehlt", [](auto&, auto&) {}, true, ""},
        {"eigener Ordner", [](auto&, auto& o) { ::mkdir(o.c_str(), 0700); }, true, ""},
        {"Verweis auf einen Ordner",
         [](auto& t, auto& o) {
             ::mkdir((t / "anderswo").c_str(), 0700);
             ASSERT_EQ(::symlink((t / "anderswo").c_str(), o.c_str()), 0);
         },
         false, "Verweis"},
        {"Verweis ins Leere", [](auto& t, auto& o) { ASSERT_EQ(::symlink((t / "nichts").c_str(), o.c_str()), 0); },
         false, "Verweis"},
        {"gewöhnliche Datei", [](auto&, auto& o) { Schreibe(o, "x"); }, false, "Datei"},
        {"Ordner eines anderen",
         [](auto&, auto& o) {
             ::mkdir(o.c_str(), 0700);
             ASSERT_EQ(::chown(o.c_str(), kAndererBenutzer, kAndererBenutzer), 0);
         },
         false, "anderen Benutzer"},
        {"für alle beschreibbar",
         [](auto&, auto& o) {
             ::mkdir(o.c_str(), 0700);
             ::chmod(o.c_str(), 0777);
         },
         false, "jeder"},
    };
    // A new temp folder per variant keeps one variant's leftovers out of the next.
    for (const Variante& v : varianten) {
        SCOPED_TRACE(v.name);
        TempVerzeichnis t;
        const std::string pfad = t / "Steuer.S01";
        // The first save asks for no backups, so after the second save exactly one backup, holding
        // "alt", is expected.
        ASSERT_EQ(Ersetzen(pfad, Fall("alt")), Speicherfehler::Keiner);
        // The folder path is derived from the case path; the variant then creates something under
        // that name, or nothing.
        const std::string ordner = SicherungsVerzeichnis(pfad);
        v.anlegen(t, ordner);
        std::string grund;
        Schreibart art = MitSicherungen();
        art.sicherungsfehler = &grund;
        const Speicherfehler f = Ersetzen(pfad, Fall("neu"), art);
        if (v.gesichert) {
            EXPECT_EQ(f, Speicherfehler::Keiner);
            ASSERT_EQ(Sicherungen(pfad).size(), 1u);
            EXPECT_EQ(Inhalt(Sicherungen(pfad)[0]), Text(Fall("alt")));
            EXPECT_EQ(Inhalt(pfad), Text(Fall("neu")));
            continue;
        }
        // Refused: the result is KeineSicherung, the file keeps its old bytes and no backup is
        // listed.
        EXPECT_EQ(f, Speicherfehler::KeineSicherung);
        EXPECT_NE(grund.find(v.grund), std::string::npos) << grund;
        EXPECT_EQ(Inhalt(pfad), Text(Fall("alt")));  // byte for byte
        EXPECT_TRUE(Sicherungen(pfad).empty());
        // Passes when anderswo is missing or still empty.
        EXPECT_FALSE(fs::exists(t / "anderswo") && !fs::is_empty(t / "anderswo"));
        // SicherungsOrdnerMangel describes the same bad folder on its own, without a save.
        EXPECT_NE(SicherungsOrdnerMangel(pfad), "");
        // The user chose to save without it.
        art.ohneSicherung = true;
        // ohneSicherung lets the same options save despite the folder.
        EXPECT_EQ(Ersetzen(pfad, Fall("neu"), art), Speicherfehler::Keiner);
        EXPECT_EQ(Inhalt(pfad), Text(Fall("neu")));
    }
    EXPECT_NE(SpeicherfehlerText(Speicherfehler::KeinPlatz, "x").find("400 KB"), std::string::npos);
    EXPECT_NE(SpeicherfehlerText(Speicherfehler::KeineSicherung, "x").find("nicht ver"),
              std::string::npos);
}

TEST(Sicherungsordner, Jeder_Fall_hat_seine_eigenen_Sicherungen) {
    TempVerzeichnis t;
    // The names differ only in letter case. Four saves each make three backups, trimmed to 2 for
    // the first name and kept at 3, under 5, for the second.
    const std::string gross = t / "Fall.S01", klein = t / "Fall.s01";
    for (int n = 0; n < 4; ++n) {
        ASSERT_EQ(Ersetzen(gross, Fall("G" + std::to_string(n)), MitSicherungen(2)), Speicherfehler::Keiner);
        ASSERT_EQ(Ersetzen(klein, Fall("k" + std::to_string(n)), MitSicherungen(5)), Speicherfehler::Keiner);
    }
    ASSERT_EQ(Sicherungen(gross).size(), 2u);
    ASSERT_EQ(Sicherungen(klein).size(), 3u);
    // Byte 20 holds the marker's first letter, so 'G' and 'k' show that no backup crossed over.
    for (const std::string& s : Sicherungen(gross)) EXPECT_EQ(Inhalt(s)[20], 'G') << s;
    for (const std::string& s : Sicherungen(klein)) EXPECT_EQ(Inhalt(s)[20], 'k') << s;
    // The newest backup is what the last save replaced: k2, since the saves wrote k0 to k3.
    EXPECT_EQ(Inhalt(*NeuesteLesbareSicherung(klein)), Text(Fall("k2")));
    EXPECT_EQ(Inhalt(*NeuesteLesbareSicherung(gross)), Text(Fall("G2")));
    // A backup of the older form ("Fall.JJJJMMTT-HHMMSS-NN.S01") is the ".S01" file's only.
    const std::string ordner = SicherungsVerzeichnis(gross);
    // The older name form, without ".S01" before the time, counts for the ".S01" file only.
    // Listing does not trim, so the count goes from 2 to 3. The file sorts last, and its time is
    // read from its name.
    Schreibe(ordner + "/Fall.20010101-120000-00.S01", Text(Fall("G-alt")));
    ::chmod((ordner + "/Fall.20010101-120000-00.S01").c_str(), 0600);
    EXPECT_EQ(Sicherungen(gross).size(), 3u);
    EXPECT_EQ(Sicherungen(klein).size(), 3u);
    EXPECT_EQ(SicherungsZeit(Sicherungen(gross).back()), "01.01.2001 12:00:00");
}

TEST(Sicherungsordner, Zukunft_und_Doppelgaenger_verdraengen_nichts) {
    TempVerzeichnis t;
    const std::string pfad = t / "Fall.S01";
    ASSERT_EQ(Ersetzen(pfad, Fall("v0")), Speicherfehler::Keiner);
    // Saving v1 backs up v0.
    ASSERT_EQ(Ersetzen(pfad, Fall("v1"), MitSicherungen()), Speicherfehler::Keiner);
    const std::string ordner = SicherungsVerzeichnis(pfad);
    // Five backups from a clock that was ahead.
    for (int n = 0; n < 5; ++n)
        Schreibe(ordner + "/Fall.S01.20990101-12000" + std::to_string(n) + "-00.S01",
                 Text(Fall("zukunft")));
    // Look-alikes the program never made: wrong size, no signature, a link, another's.
    std::vector<std::string> fremde;
    // Thirty look-alikes chosen by n % 3: non-case text, a link to the case, or a valid case owned
    // by another user. Seconds are padded to two digits, so n = 7 gives 120007.
    for (int n = 0; n < 30; ++n) {
        const std::string name = ordner + "/Fall.S01.20200101-1200" + (n < 10 ? "0" : "") +
                                 std::to_string(n) + "-00.S01";
        if (n % 3 == 0) Schreibe(name, "kein Fall");
        if (n % 3 == 1) {
            ASSERT_EQ(::symlink(pfad.c_str(), name.c_str()), 0);
        }
        if (n % 3 == 2) {
            Schreibe(name, Text(Fall("fremd")));
            ASSERT_EQ(::lchown(name.c_str(), kAndererBenutzer, kAndererBenutzer), 0);
        }
        fremde.push_back(name);
    }
    Schreibe(ordner + "/notizen.txt", "meins");
    fremde.push_back(ordner + "/notizen.txt");

    // Saving v2 backs up v1. Of v1, v0 and the five future copies, three are kept, and four future
    // ones are removed first.
    ASSERT_EQ(Ersetzen(pfad, Fall("v2"), MitSicherungen()), Speicherfehler::Keiner);
    const auto s = Sicherungen(pfad);
    ASSERT_EQ(s.size(), 3u);
    // The newest real one first; the future ones count as the oldest and go first.
    EXPECT_EQ(Inhalt(s[0]), Text(Fall("v1")));
    EXPECT_EQ(Inhalt(s[1]), Text(Fall("v0")));
    EXPECT_EQ(Inhalt(s[2]), Text(Fall("zukunft")));
    EXPECT_EQ(Inhalt(*NeuesteLesbareSicherung(pfad)), Text(Fall("v1")));
    // symlink_status checks the links themselves, so a link counts even if its target changed.
    for (const std::string& f : fremde) EXPECT_TRUE(fs::exists(fs::symlink_status(f))) << f;
    // The links point at the case, which must hold v2, not a backup.
    EXPECT_EQ(Inhalt(pfad), Text(Fall("v2")));  // the link's target untouched
}

TEST(Sicherungsordner, Root_sichert_den_Fall_eines_Benutzers_als_dessen) {
    // Only root can give the case to another user.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can save another user's case";
    TempVerzeichnis t;
    const std::string pfad = t / "Fall.S01";
    ASSERT_EQ(Ersetzen(pfad, Fall("alt")), Speicherfehler::Keiner);
    ASSERT_EQ(::chown(pfad.c_str(), kAndererBenutzer, kAndererBenutzer), 0);
    // Both the backup folder and the backup belong to the case's owner, not to root, and the
    // backup has mode 0600.
    ASSERT_EQ(Ersetzen(pfad, Fall("neu"), MitSicherungen()), Speicherfehler::Keiner);
    struct stat st;
    ASSERT_EQ(::lstat(SicherungsVerzeichnis(pfad).c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kAndererBenutzer);
    const auto s = Sicherungen(pfad);
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(::lstat(s[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kAndererBenutzer);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
