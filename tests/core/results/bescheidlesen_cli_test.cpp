// quarnel-cli amtsbescheid --lesen / --bestaetige on the sample case: the
// comparison and the letter refuse while a read figure is unconfirmed, and a
// notice read and confirmed compares exactly like the same notice typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testhilfe.h"
#include "testpfade.h"

using quarnel::test::Ausfuehren;
using quarnel::test::Lauf;
using quarnel::test::TempVerzeichnis;
using quarnel::test::Zitiert;

namespace {

// Runs the CLI with stderr discarded, so `aus` holds only what the command prints on stdout.
Lauf Cli(const std::string& args) {
    return Ausfuehren(std::string(QUARNEL_CLI_PATH) + " " + args + " 2>/dev/null");
}

}  // namespace

TEST(BescheidLesenCli, Lesen_Bestaetigen_und_wie_getippt_verglichen) {
    TempVerzeichnis dir;
    const std::string gelesen = dir / "Gelesen.S01", getippt = dir / "Getippt.S01",
                      bescheid = dir / "bescheid.txt";
    std::filesystem::copy_file(std::string(QUARNEL_DATA_DIR) + "/beispiele/Beispiel.S01", gelesen);
    // Two identical copies of the sample case: one gets its notice read from text, the other gets
    // it typed, so their comparisons can be set side by side.
    std::filesystem::copy_file(gelesen, getippt);
    {
        // The program's own notice is written out as the text to read, so every figure read should
        // equal the case's own figure.
        std::ofstream out(bescheid, std::ios::binary);
        out << Cli("bescheid " + Zitiert(gelesen)).aus;
    }
    const Lauf l = Cli("amtsbescheid " + Zitiert(gelesen) + " --lesen " + Zitiert(bescheid));
    ASSERT_EQ(l.code, 0);
    EXPECT_NE(l.aus.find("ZvE=86.186,00  # gelesen\n"), std::string::npos) << l.aus;
    EXPECT_NE(l.aus.find("0 davon zweifelhaft"), std::string::npos);
    for (const char* befehl : {"vergleich", "einspruch"})
        EXPECT_EQ(Cli(std::string(befehl) + " " + Zitiert(gelesen)).code, 1) << befehl;
    // An unknown key makes the command fail with exit code 2.
    EXPECT_EQ(Cli("amtsbescheid " + Zitiert(gelesen) + " --bestaetige ZvE,Unsinn").code, 2);
    ASSERT_EQ(Cli("amtsbescheid " + Zitiert(gelesen) + " --bestaetige ZvE,ESt").code, 0);
    const std::string stand = Cli("amtsbescheid " + Zitiert(gelesen)).aus;
    EXPECT_NE(stand.find("ZvE=86.186,00  # bestätigt"), std::string::npos);
    EXPECT_NE(stand.find("Saldo=-3.451,88  # gelesen"), std::string::npos);
    // Still refused, since Saldo and other read figures remain unconfirmed after only ZvE and ESt.
    EXPECT_EQ(Cli("vergleich " + Zitiert(gelesen)).code, 1);
    // a figure not read cannot be confirmed; one typed over a read one is typed
    EXPECT_EQ(Cli("amtsbescheid " + Zitiert(gelesen) + " --bestaetige EkLuFEr").code, 2);
    // Typing a value over a read figure makes it typed, so the listing below shows no "# gelesen"
    // marker on that line.
    ASSERT_EQ(Cli("amtsbescheid " + Zitiert(gelesen) + " --setze Saldo=-3451,88").code, 0);
    EXPECT_NE(Cli("amtsbescheid " + Zitiert(gelesen)).aus.find("Saldo=-3.451,88\n"), std::string::npos);
    ASSERT_EQ(Cli("amtsbescheid " + Zitiert(gelesen) + " --bestaetige alle").code, 0);
    ASSERT_EQ(Cli("amtsbescheid " + Zitiert(getippt) + " --setze ZvE=86186").code, 0);
    // The fixed --heute date keeps the deadline part of both outputs equal, so the JSON can be
    // compared whole.
    const Lauf a = Cli("vergleich " + Zitiert(gelesen) + " --json --heute 01.06.2002");
    const Lauf b = Cli("vergleich " + Zitiert(getippt) + " --json --heute 01.06.2002");
    ASSERT_EQ(a.code, 0);
    EXPECT_EQ(a.aus, b.aus);
    EXPECT_EQ(Cli("einspruch " + Zitiert(gelesen)).code, Cli("einspruch " + Zitiert(getippt)).code);
}
