// quarnel-cli hinweise on the sample case and on a couple where separate
// assessment saves: the list, the JSON, wrong calls, and the case file
// unchanged byte for byte.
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

namespace {

// Reads in binary mode so no line endings are translated, which lets the test compare the case
// file before and after a run byte for byte.
std::string Inhalt(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The command runs through a shell, and "2>&1" folds error output into the captured text so
// failure messages show it. Arguments pass unquoted, so callers wrap paths in single quotes.
Lauf Cli(const std::string& args) {
    return Ausfuehren(std::string(QUARNEL_CLI_PATH) + " " + args + " 2>&1");
}

}  // namespace

TEST(HinweiseCli, Liste_Json_und_die_Datei_bleibt) {
    TempVerzeichnis dir;
    const std::string fall = dir / "Beispiel.S01";
    // The sample is copied into the temporary directory, so the runs work on a copy and the data
    // directory stays untouched.
    std::filesystem::copy_file(std::string(QUARNEL_DATA_DIR) + "/beispiele/Beispiel.S01", fall);
    const std::string vorher = Inhalt(fall);

    const Lauf text = Cli("hinweise '" + fall + "'");
    ASSERT_EQ(text.code, 0) << text.aus;
    EXPECT_NE(text.aus.find("Sparhinweise ("), std::string::npos);
    const Lauf json = Cli("hinweise '" + fall + "' --json");
    ASSERT_EQ(json.code, 0);
    EXPECT_NE(json.aus.find("\"hinweise\": ["), std::string::npos);
    EXPECT_NE(json.aus.find("\"summe\": "), std::string::npos);
    // Both listing runs must leave the case file exactly as it was read.
    EXPECT_EQ(Inhalt(fall), vorher);

    // a couple where separate assessment saves
    ASSERT_EQ(Cli("neu '" + dir / "paar.S01" + "'").code, 0);
    // The fields are set through the CLI itself, and "setze" must succeed before the hints can be
    // asked for.
    ASSERT_EQ(Cli("setze '" + dir / "paar.S01" +
                  "' ErSie_FamilienstandLB=1 StpflGebDat=12.05.1960 EhegGebDat=03.09.1962 "
                  "Brutto[1]=42000 Brutto[3]=42000 AndLoErs1[3]=60000")
                  .code,
              0);
    const std::string paar = Inhalt(dir / "paar.S01");
    const Lauf getrennt = Cli("hinweise '" + dir / "paar.S01" + "' --json");
    ASSERT_EQ(getrennt.code, 0) << getrennt.aus;
    EXPECT_NE(getrennt.aus.find("\"kennung\": \"veranlagung.getrennt\""), std::string::npos)
        << getrennt.aus;
    EXPECT_EQ(Inhalt(dir / "paar.S01"), paar);

    // Exit code 2 covers a missing case argument, an unknown option and a previous-year file that
    // does not exist.
    EXPECT_EQ(Cli("hinweise").code, 2);
    EXPECT_EQ(Cli("hinweise '" + fall + "' --falsch").code, 2);
    EXPECT_EQ(Cli("hinweise '" + fall + "' --vorjahr '" + dir / "fehlt.S00" + "'").code, 2);
}
