/*
 * Tests the transfer of a previous-year record into a new case record: the row table that maps old
 * byte ranges to new ones with a kind and a selection point, the selection helpers, the one-year
 * date shift, and VorjahrUebernehmen itself. AlterSatz builds an old record whose bytes differ
 * from a fresh case, so any byte the transfer takes over shows up. Umgewandelt runs the transfer
 * for a given selection. Results are compared with NeuerFallDatensatz or with a transfer that has
 * nothing selected. The last test checks the shipped explanation text against the table.
 */
#include "case/vorjahr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "calc/betrag.h"
#include "case/bereiche.h"
#include "case/zeichensatz.h"
#include "testpfade.h"

using namespace quarnel;

namespace {

// An old record whose bytes are unlike anything a new case holds.
void SchreibeDatum(std::vector<uint8_t>& alt, std::size_t off, int32_t d) {
    // Stores d little-endian in four bytes at off, so 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i) alt[off + i] = static_cast<uint8_t>(uint32_t(d) >> (8 * i));
}

// An old record whose bytes are unlike anything a new case holds, with real
// dates where dates belong.
std::vector<uint8_t> AlterSatz() {
    // The byte at i is 0x5A + 13*i cut to eight bits, so neighbouring bytes differ and the pattern
    // rarely matches what a fresh case holds.
    std::vector<uint8_t> alt(VorjahrSatzGroesse);
    for (std::size_t i = 0; i < alt.size(); ++i) alt[i] = static_cast<uint8_t>(0x5A + 13 * i);
    // Byte 1236 starts at 0 here; the header test later sets it to 1 to mark a joint assessment
    // last year.
    alt[1236] = 0;
    // Every four-byte slot of a date row gets a day number built from its own old offset, so no
    // two date slots hold the same value.
    for (const auto& z : VorjahrTabelle())
        if (z.art == VorjahrArt::Datum)
            for (int i = 0; i < z.bytes; i += 4) SchreibeDatum(alt, z.alt + i, 146000 + z.alt + i);
    // A number with a range holds one inside it (the transfer drops any other),
    // unlike the new case's: the middle of the range.
    const auto katalog = Feldkatalog();
    // For each field with a range, each element's new offset is traced back through the row that
    // covers it. The old slot then gets the floor of the range's midpoint, written as a double or
    // an int32 by field type; a range 0..5 gives floor(2.5) = 2.
    for (std::size_t i = 0; i < katalog.size(); ++i) {
        const FeldDef& d = katalog[i];
        if (!d.HatBereich()) continue;
        for (int e = 1; e <= d.anzahl; ++e) {
            const std::size_t neu = CaseRecord::Offset(static_cast<Feld>(i), e);
            for (const auto& z : VorjahrTabelle()) {
                // Skips rows that do not cover this new offset; a field outside every row keeps
                // the pattern bytes.
                if (neu < std::size_t(z.neu) || neu >= std::size_t(z.neu) + z.bytes) continue;
                const std::size_t a = z.alt + (neu - z.neu);
                const double mitte = std::floor((d.minimum + d.maximum) / 2);
                if (d.typ == FeldTyp::Double) {
                    std::memcpy(&alt[a], &mitte, sizeof mitte);
                } else {
                    const int32_t w = static_cast<int32_t>(mitte);
                    std::memcpy(&alt[a], &w, sizeof w);
                }
            }
        }
    }
    return alt;
}

// Matches only a row that starts exactly at neu, and returns nullptr when none does.
const VorjahrZeile* ZeileBei(int32_t neu) {
    for (const auto& z : VorjahrTabelle())
        if (z.neu == neu) return &z;
    return nullptr;
}

// Old offset of a new-record offset inside a table row.
std::size_t AltOffset(std::size_t neu) {
    // Returns the old offset plus the distance into the row: in the row with neu 1384, alt 1268
    // and 8 bytes, new offset 1388 maps to 1272.
    for (const auto& z : VorjahrTabelle())
        if (neu >= std::size_t(z.neu) && neu < std::size_t(z.neu) + z.bytes)
            return z.alt + (neu - z.neu);
    // With no covering row the test is marked failed and offset 0 comes back.
    ADD_FAILURE() << "no row covers " << neu;
    return 0;
}

// Each call transfers into a freshly made CaseRecord, so no earlier result carries over.
CaseRecord Umgewandelt(const std::vector<uint8_t>& alt, const VorjahrAuswahl& a) {
    CaseRecord r;
    VorjahrUebernehmen(alt.data(), r, a);
    return r;
}

}  // namespace

// Checks that rows are sorted and do not overlap in the new record, that they fit both record
// sizes, and that no old byte is used twice. A text row has at least two bytes and a date row a
// multiple of four. Each point is Immer, P46oder48 or a tick-box point, and no row crosses a
// region boundary.
TEST(Vorjahr, Tabelle_passt_in_beide_Saetze_und_in_je_einen_Bereich) {
    auto tab = VorjahrTabelle();
    ASSERT_EQ(tab.size(), 676u);  // 662 runs, ten of them cut into 24 pieces
    int32_t ende_neu = 0;
    std::set<int> alt_belegt;
    for (const auto& z : tab) {
        SCOPED_TRACE(z.neu);
        // ende_neu is where the previous row ended, so a row starting before it overlaps that row.
        EXPECT_GE(z.neu, ende_neu) << "rows overlap or are out of order";
        ende_neu = z.neu + z.bytes;
        EXPECT_LE(std::size_t(z.neu) + z.bytes, CaseRecord::Groesse);
        EXPECT_LE(std::size_t(z.alt) + z.bytes, VorjahrSatzGroesse);
        // insert returns false for an old byte an earlier row already claimed.
        for (int b = z.alt; b < z.alt + z.bytes; ++b) EXPECT_TRUE(alt_belegt.insert(b).second);
        if (z.art == VorjahrArt::Text) {
            EXPECT_GE(z.bytes, 2);
        } else if (z.art == VorjahrArt::Datum) {
            EXPECT_EQ(z.bytes % 4, 0);
        }
        EXPECT_TRUE(z.punkt == VorjahrImmer || z.punkt == VorjahrP46oder48 ||
                    VorjahrHakenIndex(z.punkt) >= 0);
        for (const Region& reg : Regionen()) {
            // A row stays inside one region when its first and last bytes are both inside the
            // region or both outside it.
            bool drin_anfang = z.neu >= reg.von && z.neu <= reg.bis;
            bool drin_ende = z.neu + z.bytes - 1 >= reg.von && z.neu + z.bytes - 1 <= reg.bis;
            EXPECT_EQ(drin_anfang, drin_ende) << "row crosses into region " << reg.name;
        }
    }
}

TEST(Vorjahr, Tabelle_Stichproben) {
    struct Soll {
        int32_t neu, alt;
        int bytes;
        VorjahrArt art;
        int punkt;
    } soll[] = {
        {0, 0, 11, VorjahrArt::Text, VorjahrImmer},
        {348, 300, 8, VorjahrArt::Kopie, 57},
        {1188, 1072, 26, VorjahrArt::Text, 4},
        {1384, 1268, 8, VorjahrArt::Datum, 4},
        {2064, 1860, 3, VorjahrArt::Kopie, 4},
        {7040, 6760, 148, VorjahrArt::Kopie, 5},
        {7188, 6908, 5, VorjahrArt::Kopie, 6},
        {28804, 22712, 224, VorjahrArt::Kopie, 14},
        {37668, 31488, 61, VorjahrArt::Text, 26},
        {39456, 33068, 8, VorjahrArt::Kopie, 39},
        {40800, 34404, 71, VorjahrArt::Kopie, VorjahrP46oder48},
        {42416, 36020, 8, VorjahrArt::Datum, 51},
        {43392, 36996, 65, VorjahrArt::Kopie, 24},
    };
    // Each expected row must begin exactly at its new offset, because ZeileBei does not search
    // inside rows.
    for (const auto& s : soll) {
        const VorjahrZeile* z = ZeileBei(s.neu);
        ASSERT_NE(z, nullptr) << s.neu;
        EXPECT_EQ(z->alt, s.alt) << s.neu;
        EXPECT_EQ(z->bytes, s.bytes) << s.neu;
        EXPECT_EQ(z->art, s.art) << s.neu;
        EXPECT_EQ(z->punkt, s.punkt) << s.neu;
    }
}

TEST(Vorjahr, Auswahl_Vorschlag_Alle_Keine) {
    int ankreuzbar = 0;
    // Counts the points that have a tick-box index; the count must equal VorjahrAnkreuzbar, and
    // point 57 holds the last index.
    for (int p = 0; p < VorjahrPunkte; ++p) ankreuzbar += VorjahrHakenIndex(p) >= 0;
    EXPECT_EQ(ankreuzbar, VorjahrAnkreuzbar);
    EXPECT_EQ(VorjahrHakenIndex(57), VorjahrAnkreuzbar - 1);
    EXPECT_TRUE(VorjahrPunktDef(43).ueberschrift);
    EXPECT_STREQ(VorjahrPunktDef(43).text, "Bereich: Selbstgenutzes Wohneigentum");
    EXPECT_EQ(VorjahrPunktAnzeige(43), "Bereich: Selbstgenutzes Wohneigentum");
    EXPECT_EQ(VorjahrPunktAnzeige(57), "       Kurzeingabe");

    VorjahrAuswahl a;
    // Point 3 is a heading, so setting it leaves the selection equal to an empty one.
    VorjahrSetzen(a, 3, true);  // a heading: ignored
    EXPECT_EQ(a, VorjahrAuswahl{});
    VorjahrSetzen(a, 20, true);
    // The proposal replaces what was set before: point 20 is cleared, and exactly points 4 to 7
    // end up chosen.
    VorjahrVorschlag(a);
    for (int p = 0; p < VorjahrPunkte; ++p) EXPECT_EQ(VorjahrGewaehlt(a, p), p >= 4 && p <= 7);
    VorjahrAlle(a);
    for (int p = 0; p < VorjahrPunkte; ++p)
        EXPECT_EQ(VorjahrGewaehlt(a, p), !VorjahrPunktDef(p).ueberschrift);
    VorjahrKeine(a);
    EXPECT_EQ(a, VorjahrAuswahl{});
}

TEST(Vorjahr, Ein_Jahr_spaeter) {
    // 1 Jan and 31 Dec 2000 become the tax year's first and last days. 29 Feb 2000 becomes 28 Feb
    // 2001, because 2001 has no 29 Feb. KeinDatum, negative numbers and INT32_MAX all give
    // KeinDatum.
    EXPECT_EQ(EinJahrSpaeter(TagesNummer(2000, 1, 1)), ErsterTagSteuerjahr);
    EXPECT_EQ(EinJahrSpaeter(TagesNummer(2000, 12, 31)), LetzterTagSteuerjahr);
    EXPECT_EQ(EinJahrSpaeter(TagesNummer(2000, 2, 29)), TagesNummer(2001, 2, 28));
    EXPECT_EQ(EinJahrSpaeter(TagesNummer(2003, 2, 28)), TagesNummer(2004, 2, 28));
    EXPECT_EQ(EinJahrSpaeter(KeinDatum), KeinDatum);
    EXPECT_EQ(EinJahrSpaeter(-12345), KeinDatum);
    EXPECT_EQ(EinJahrSpaeter(2147483647), KeinDatum);
}

TEST(Vorjahr, Nichts_angekreuzt_ist_neuer_Fall_mit_Kopfdaten) {
    auto alt = AlterSatz();
    // The password is a length byte at 11 with its characters from byte 12, so "abcd" occupies
    // bytes 12 to 15.
    alt[11] = 4;  // password "abcd"
    alt[12] = 'a', alt[13] = 'b', alt[14] = 'c', alt[15] = 'd';
    alt[22] = 1;
    // Clears 28..299 so that only the two marks set below remain among the old page marks. A
    // mark's byte is 12 + 16*area + page, so area 4, page 2 is byte 78.
    for (std::size_t i = 28; i < 300; ++i) alt[i] = 0;
    alt[12 + 16 * 4 + 2] = 1 << SM_Notiz;  // a note on area 4, page 2
    alt[12 + 16 * 9 + 0] = 1 << SM_Bearbeitet;

    // The result is a fresh case plus header bytes 9..22 from the old record, with 16..21 zeroed
    // behind the password. The note on area 4, page 2 carries over, area 16 pages 0 and 1 become
    // active, and area 9's edited mark does not carry over.
    CaseRecord r = Umgewandelt(alt, VorjahrAuswahl{});
    CaseRecord soll;
    NeuerFallDatensatz(soll);
    for (std::size_t i = 9; i <= 22; ++i) soll.SchreibeByte(i, alt[i]);
    for (std::size_t i = 16; i <= 21; ++i) soll.SchreibeByte(i, 0);  // behind the password
    SeitenmerkerSetzen(soll, SM_Notiz, 4, 2);
    SeitenmerkerSetzen(soll, SM_Aktiv, 16, 0);
    SeitenmerkerSetzen(soll, SM_Aktiv, 16, 1);
    EXPECT_EQ(r, soll);
    EXPECT_EQ(r.LeseText(0, 8), "S00VER10");
    EXPECT_EQ(r.LeseText(11, 10), "abcd");

    // Byte 1236 set to 1 adds active marks on area 3, pages 3 and 4, and on area 5, page 0.
    alt[1236] = 1;  // joint assessment last year
    r = Umgewandelt(alt, VorjahrAuswahl{});
    EXPECT_TRUE(SeitenmerkerTest(r, SM_Aktiv, 3, 3));
    EXPECT_TRUE(SeitenmerkerTest(r, SM_Aktiv, 3, 4));
    EXPECT_TRUE(SeitenmerkerTest(r, SM_Aktiv, 5, 0));
}

TEST(Vorjahr, Alles_angekreuzt_laesst_Ungenanntes_wie_im_neuen_Fall) {
    auto alt = AlterSatz();
    VorjahrAuswahl alle;
    VorjahrAlle(alle);
    CaseRecord r = Umgewandelt(alt, alle);
    CaseRecord neu;
    NeuerFallDatensatz(neu);
    std::vector<bool> genannt(CaseRecord::Groesse, false);
    for (const auto& z : VorjahrTabelle())
        for (int b = z.neu; b < z.neu + z.bytes; ++b) genannt[b] = true;
    // Bytes that no row covers must stay as in a fresh case, even with every point selected.
    for (std::size_t b = 0; b < CaseRecord::Groesse; ++b)
        if (!genannt[b]) {
            EXPECT_EQ(r.LeseByte(b), neu.LeseByte(b)) << "byte " << b;
        }

    // Texts are cut to their fields, whatever the old length byte says.
    for (const auto& z : VorjahrTabelle())
        if (z.art == VorjahrArt::Text) {
            // A text's length byte is at most bytes - 1, the room left after the length byte,
            // whatever the pattern put there.
            EXPECT_LE(r.LeseByte(z.neu), z.bytes - 1) << z.neu;
        }
}

TEST(Vorjahr, Jeder_Punkt_aendert_nur_seine_Zeilen) {
    const auto alt = AlterSatz();
    const CaseRecord leer = Umgewandelt(alt, VorjahrAuswahl{});
    // Points 0 to 2 are skipped, and so are headings, which have no tick-box index.
    for (int p = 3; p < VorjahrPunkte; ++p) {
        if (VorjahrHakenIndex(p) < 0) continue;
        SCOPED_TRACE(p);
        VorjahrAuswahl a;
        VorjahrSetzen(a, p, true);
        const CaseRecord r = Umgewandelt(alt, a);
        std::vector<bool> eigen(CaseRecord::Groesse, false);
        for (const auto& z : VorjahrTabelle()) {
            // Immer rows apply with nothing selected too, so they cannot differ from leer and are
            // left out.
            if (!VorjahrZeileGilt(z, a) || z.punkt == VorjahrImmer) continue;
            bool geaendert = false;
            for (int b = z.neu; b < z.neu + z.bytes; ++b) {
                eigen[b] = true;
                geaendert = geaendert || r.LeseByte(b) != leer.LeseByte(b);
            }
            // AlterSatz makes old bytes differ from the new case, so a selected row that changes
            // nothing has taken nothing over.
            EXPECT_TRUE(geaendert) << "row " << z.neu << " takes nothing over";
        }
        for (std::size_t b = 0; b < CaseRecord::Groesse; ++b)
            if (!eigen[b]) {
                // ASSERT stops at the first stray byte instead of reporting thousands.
                ASSERT_EQ(r.LeseByte(b), leer.LeseByte(b)) << "byte " << b;
            }
    }
}

TEST(Vorjahr, Seitenmerker_und_Interview_nur_fuer_vorhandene_Seiten) {
    auto alt = AlterSatz();
    // With byte 24 set and point 1 chosen, InterviewErledigt must come out true.
    alt[24] = 1;
    for (int a = 1; a <= AnzahlBereiche; ++a)
        for (int p = 0; p < 16; ++p) alt[12 + 16 * a + p] = 0xFE;  // every bit but "exists"
    VorjahrAuswahl a;
    VorjahrSetzen(a, 1, true);
    CaseRecord r = Umgewandelt(alt, a);
    CaseRecord neu;
    NeuerFallDatensatz(neu);
    EXPECT_EQ(r.Bool(Feld::InterviewErledigt), true);
    for (int b = 1; b <= AnzahlBereiche; ++b) {
        for (int p = 0; p < 16; ++p) {
            SCOPED_TRACE(b * 100 + p);
            // Pages that exist in a fresh case get 0x3F. Other pages keep only the note bit, plus
            // the active bit on area 16, pages 0 and 1.
            const uint8_t m = r.LeseByte(SeitenmerkerOffset(b, p));
            if (SeitenmerkerTest(neu, SM_Vorhanden, b, p)) {
                EXPECT_EQ(m, 0x3F);
            } else {
                EXPECT_EQ(m, 1 << SM_Notiz | (b == 16 && p <= 1 ? 1 << SM_Aktiv : 0));
            }
        }
    }
}

TEST(Vorjahr, Datumsfelder_ruecken_ein_Jahr_vor) {
    auto alt = AlterSatz();
    const auto von = CaseRecord::Offset(Feld::StpflReligionVon);
    const auto bis = CaseRecord::Offset(Feld::StpflReligionBis);
    // Points 4 and 51 are chosen so the religion dates and the care-home row at 42416 are
    // transferred.
    SchreibeDatum(alt, AltOffset(von), TagesNummer(2000, 1, 1));
    SchreibeDatum(alt, AltOffset(bis), TagesNummer(2000, 12, 31));
    const VorjahrZeile* heim = ZeileBei(42416);  // care home from .. to
    ASSERT_NE(heim, nullptr);
    SchreibeDatum(alt, heim->alt, TagesNummer(2000, 2, 29));
    // The second slot of the care-home row holds KeinDatum, which must stay KeinDatum after the
    // shift.
    SchreibeDatum(alt, heim->alt + 4, KeinDatum);
    VorjahrAuswahl a;
    VorjahrSetzen(a, 4, true);
    VorjahrSetzen(a, 51, true);
    CaseRecord r = Umgewandelt(alt, a);
    EXPECT_EQ(r.Int(Feld::StpflReligionVon), ErsterTagSteuerjahr);
    EXPECT_EQ(r.Int(Feld::StpflReligionBis), LetzterTagSteuerjahr);
    EXPECT_EQ(r.LeseInt32(42416), TagesNummer(2001, 2, 28));
    EXPECT_EQ(r.LeseInt32(42420), KeinDatum);
}

TEST(Vorjahr, Kurze_Eingabe_wird_mit_Nullen_aufgefuellt) {
    std::vector<uint8_t> kurz = {0xFF, 'S', '0', '0', 'V', 'E', 'R', '1', '0', 0, 0, 99};
    VorjahrAuswahl alle;
    VorjahrAlle(alle);
    CaseRecord r;
    // Old input shorter than VorjahrSatzGroesse is treated as if padded with zeros. It must match
    // the full-length record with the same prefix.
    VorjahrUebernehmen(std::span<const uint8_t>(kurz), r, alle);
    std::vector<uint8_t> lang(VorjahrSatzGroesse, 0);
    std::copy(kurz.begin(), kurz.end(), lang.begin());
    EXPECT_EQ(r, Umgewandelt(lang, alle));
    // The length byte 99 at offset 11 is cut to the field's 10 characters.
    EXPECT_EQ(r.LeseText(11, 10).size(), 10u);  // length 99 cut to the field
}

// The explanation the transfer dialog shows: Windows-1252 with CRLF like the
// other installation texts, and it names every entry that takes over nothing.
TEST(Vorjahr, Mitgelieferte_Erklaerung_nennt_die_Punkte_ohne_Daten) {
    std::ifstream f(std::string(QUARNEL_DATA_DIR) + "/form/vorj999.vor", std::ios::binary);
    ASSERT_TRUE(f);
    const std::string text{std::istreambuf_iterator<char>(f), {}};
    // The round trip through UTF-8 must leave the text unchanged, and no 0xC3 byte may appear,
    // since UTF-8 uses it as the lead byte of characters like Ü.
    EXPECT_EQ(Utf8ZuCp1252(Cp1252ZuUtf8(text)), text);
    EXPECT_NE(text.find("\xDC" "bernahme der Vorjahresdaten"), std::string::npos);  // Ü
    EXPECT_EQ(text.find("\xC3"), std::string::npos) << "UTF-8 instead of Windows-1252";
    // This holds only when the first LF is preceded by CR.
    EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1);

    // Points with data are those named by rows, with P46oder48 standing for 46 and 48, plus point
    // 2. The remaining non-heading points must be exactly 11 and 20.
    std::set<int> mitDaten;
    for (const VorjahrZeile& z : VorjahrTabelle()) mitDaten.insert(z.punkt);
    if (mitDaten.count(VorjahrP46oder48)) mitDaten.insert({46, 48});
    mitDaten.insert(2);  // carries the edited marks of the pages, not table rows
    std::vector<int> ohne;
    for (int p = 0; p < VorjahrPunkte; ++p)
        if (!VorjahrPunktDef(p).ueberschrift && !mitDaten.count(p)) ohne.push_back(p);
    EXPECT_EQ(ohne, (std::vector<int>{11, 20}));
    for (int p : ohne) {
        std::string name = VorjahrPunktDef(p).text;
        name.erase(0, name.find_first_not_of(' '));
        // Each such point's text, without leading spaces and converted to Windows-1252, must
        // appear in double quotes.
        EXPECT_NE(text.find("\"" + Utf8ZuCp1252(name) + "\""), std::string::npos) << name;
    }
}
