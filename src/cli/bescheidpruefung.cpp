// quarnel-cli amtsbescheid, vergleich, frist, einspruch: the tax office's
// notice kept with the case, its comparison with the own computation, the
// objection deadline and the Einspruch letter. Only "amtsbescheid" with
// --setze or --loeschen writes the case file, and then only the notice's own
// list record; everything else reads it.
#include "bescheidpruefung_cli.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "befehle.h"
#include "calc/betrag.h"
#include "case/falldatei.h"
#include "case/feldwerte.h"
#include "case/json.h"
#include "case/zeichensatz.h"
#include "results/bescheidlesen.h"
#include "results/bescheidpruefung.h"
#include "results/einspruch.h"
#include "results/einspruchsfrist.h"
#include "results/textdatei.h"

namespace quarnel::cli {

// Implements the commands amtsbescheid, vergleich, frist and einspruch, which all work on the tax
// office's notice stored as one list record inside the case file image. Laden reads the whole
// image, copies out the case record and the notice record, and decodes the notice. Sichern encodes
// the notice back into that record and writes the whole image, so the rest of the file keeps its
// bytes. OptionenLesen handles the shared options and leaves each command's own options in
// Optionen::rest for the command to interpret. ErgebnisPdf holds the PDF writer function; it
// starts as nullptr and is returned by reference so it can be assigned, and einspruch --pdf is
// refused while it is null.
ErgebnisPdfSchreiber& ErgebnisPdf() {
    static ErgebnisPdfSchreiber s = nullptr;
    return s;
}

namespace {

// The lock on the case file is waited for this many milliseconds before the command reports the
// file as locked.
constexpr int kWartenMs = 2000;

// satz is the case record taken from the start of abbild, the full file image. liste is the copy
// of the notice's record and amt is its decoded form. Only liste is written back into abbild.
struct Fall {
    std::unique_ptr<CaseRecord> satz = std::make_unique<CaseRecord>();
    std::vector<uint8_t> abbild;
    Listensatz liste;  // the notice's list record
    AmtsBescheid amt;
};

// Today's local date as a day number, in the same scale DatumLesen returns.
int32_t HeuteSystem() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return TagesNummer(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// The years a notice of 2001, its posting, the letter and "today" can have.
constexpr int kErstesJahr = 2001, kLetztesJahr = 2100;

std::optional<int32_t> DatumLesen(const std::string& s) {
    // The shape check matches the one in the bescheid command. The year limits then also refuse
    // "31.12.2000" and "01.01.2101".
    if (s.size() != 10 || s[2] != '.' || s[5] != '.') return std::nullopt;
    const auto tag = DatumAusText(s);
    if (!tag || *tag == KeinDatum || JahrVon(*tag) < kErstesJahr || JahrVon(*tag) > kLetztesJahr)
        return std::nullopt;
    return tag;
}

// Texts of the case file go to the terminal and the letter line by line:
// a control character in them (a newline in the tax number) becomes a blank.
std::string Zeile(std::string_view cp1252) {
    std::string z(cp1252);
    for (char& c : z)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return z;
}

std::optional<Fall> Laden(const std::string& pfad, int& code) {
    // the same reader as every other command: the file checks and the case password
    std::vector<uint8_t> daten;
    // On failure the reader's nonzero code stays in code, and the caller returns it when it sees
    // nullopt.
    if ((code = FallbildLesen(pfad, daten)) != 0) return std::nullopt;
    Fall f;
    f.abbild = std::move(daten);
    // The case record is the start of the image, and the notice record is taken from
    // ListenOffset(BescheidListe), the same offset Sichern writes back to.
    std::copy_n(f.abbild.begin(), CaseRecord::Groesse, f.satz->Bytes().begin());
    const std::size_t off = ListenOffset(BescheidListe);
    std::copy_n(f.abbild.begin() + off, Listensatz::Groesse, f.liste.bytes.begin());
    f.amt = AmtsBescheidLesen(f.liste);
    return f;
}

int Sichern(const std::string& pfad, Fall& f, Dateisperre& sperre) {
    // The notice is encoded into the record that Laden copied out and is spliced back at the same
    // offset. Only those bytes of the image change.
    AmtsBescheidSchreiben(f.amt, f.liste);
    std::copy(f.liste.bytes.begin(), f.liste.bytes.end(),
              f.abbild.begin() + ListenOffset(BescheidListe));
    // like every writer of the case: the backup first
    return FalldateiSichern(pfad, f.abbild, &sperre);
}

// Every case text printed to the terminal or into JSON passes through here: control bytes are
// blanked while still CP1252, and the result is then converted to UTF-8.
std::string U(const std::string& cp1252) {
    return Cp1252ZuUtf8(Zeile(cp1252));
}
std::string Zahl(double x) {
    char b[48];
    // The value is rounded to cents first and then printed with two decimals, without a thousands
    // separator, so it is a valid JSON number.
    std::snprintf(b, sizeof b, "%.2f", RundenCent(x));
    return b;
}
std::string JsonDatum(int32_t d) {
    // A negative day number means there is no date and becomes the JSON literal null. Otherwise
    // DatumText is quoted as a string.
    return d < 0 ? "null" : "\"" + DatumText(d) + "\"";
}

void Ausgeben(const std::vector<std::string>& zeilen) {
    for (const std::string& z : zeilen) std::printf("%s\n", U(z).c_str());
}

std::vector<std::string> ZeilenOhneSteuerzeichen(std::vector<std::string> zeilen) {
    for (std::string& z : zeilen) z = Zeile(z);
    return zeilen;
}

// The common options: the file, --json, --heute.
struct Optionen {
    std::string pfad;
    bool json = false;
    // Holds -1 only until OptionenLesen sets it to the system date or to --heute.
    int32_t heute = -1;
    std::vector<std::string> rest;  // options the command reads itself
};

// Options listed in mitWert go into rest followed by their value, and those in ohneWert go in
// alone. The first plain argument becomes the path, and later ones also land in rest so each
// command can reject or use them. Returns 0, or Fehler's code on the first bad argument.
int OptionenLesen(const std::vector<std::string>& args, Optionen& o,
                  const std::vector<std::string>& mitWert, const std::vector<std::string>& ohneWert) {
    // This is set before the loop, so a --heute anywhere in the arguments overrides it.
    o.heute = HeuteSystem();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto bekannt = [&](const std::vector<std::string>& v) {
            return std::find(v.begin(), v.end(), a) != v.end();
        };
        if (a == "--json") {
            o.json = true;
        } else if (a == "--heute") {
            if (i + 1 >= args.size()) return Fehler(a + " erwartet einen Wert");
            auto d = DatumLesen(args[++i]);
            if (!d) return Fehler("ungültiges Datum (TT.MM.JJJJ): " + args[i]);
            o.heute = *d;
        } else if (bekannt(mitWert)) {
            if (i + 1 >= args.size()) return Fehler(a + " erwartet einen Wert");
            o.rest.push_back(a);
            o.rest.push_back(args[++i]);
        } else if (bekannt(ohneWert)) {
            o.rest.push_back(a);
        } else if (!a.empty() && a[0] == '-') {
            return Fehler("unbekannte Option: " + a);
        } else if (o.pfad.empty()) {
            o.pfad = a;
        } else {
            o.rest.push_back(a);
        }
    }
    return 0;
}

// --- amtsbescheid ---------------------------------------------------------------------

void BescheidZeigen(const AmtsBescheid& b, bool json) {
    // The JSON is written by hand with printf. The texts go through U and then JsonZeichenkette,
    // so control bytes are blanked before quoting.
    if (json) {
        std::printf("{\n  \"vorhanden\": %s", b.vorhanden ? "true" : "false");
        if (b.vorhanden) {
            std::printf(",\n  \"finanzamt\": %s,\n  \"steuernummer\": %s,\n  \"datum\": %s,\n"
                        "  \"aufgabe\": %s,\n  \"brief\": %s,\n  \"aussetzung\": %s,\n  \"vorlaeufig\": [",
                        JsonZeichenkette(U(b.finanzamt)).c_str(),
                        JsonZeichenkette(U(b.steuernummer)).c_str(), JsonDatum(b.bescheidDatum).c_str(),
                        JsonDatum(b.aufgabeDatum).c_str(), JsonDatum(b.briefDatum).c_str(),
                        b.aussetzung ? "true" : "false");
            const char* trenner = "";
            for (int i = 0; i < AnzahlVorlaeufig; ++i)
                if (b.vorlaeufig & (1u << i)) std::printf("%s%d", std::exchange(trenner, ", "), i + 1);
            std::printf("],\n  \"angefochten\": [");
            trenner = "";
            for (int i = 0; i < AnzahlPosten; ++i)
                if (b.angefochten & (uint64_t{1} << i))
                    std::printf("%s\"%s\"", std::exchange(trenner, ", "), Posten()[i].schluessel);
            std::printf("],\n  \"kinder\": [");
            trenner = "";
            // The children are the six low bits of abgelehnteKinder; bit i stands for child i+1.
            for (int i = 0; i < 6; ++i)
                if (b.abgelehnteKinder & (1u << i))
                    std::printf("%s%d", std::exchange(trenner, ", "), i + 1);
            std::printf("],\n  \"werte\": {");
            // Every posten is listed, set or not, with a comma in front of each entry except the
            // first.
            for (int i = 0; i < AnzahlPosten; ++i)
                std::printf("%s\n    \"%s\": %s", i ? "," : "", Posten()[i].schluessel,
                            Zahl(b.wert[i]).c_str());
            std::printf("\n  },\n  \"eingabe\": {");
            for (int i = 0; i < AnzahlPosten; ++i)
                std::printf("%s\n    \"%s\": \"%s\"", i ? "," : "", Posten()[i].schluessel,
                            EingabeartText(PostenEingabe(b, i)));
            std::printf("\n  }");
        }
        std::printf("\n}\n");
        return;
    }
    if (!b.vorhanden) {
        std::printf("Kein Bescheid des Finanzamts erfasst.\n");
        return;
    }
    // A missing date, stored as a negative number, prints as an empty value after the equals sign.
    std::printf("finanzamt=%s\nsteuernummer=%s\ndatum=%s\naufgabe=%s\nbrief=%s\n",
                U(b.finanzamt).c_str(), U(b.steuernummer).c_str(),
                b.bescheidDatum < 0 ? "" : DatumText(b.bescheidDatum).c_str(),
                b.aufgabeDatum < 0 ? "" : DatumText(b.aufgabeDatum).c_str(),
                b.briefDatum < 0 ? "" : DatumText(b.briefDatum).c_str());
    std::string v, a;
    for (int i = 0; i < AnzahlVorlaeufig; ++i)
        if (b.vorlaeufig & (1u << i)) v += (v.empty() ? "" : ",") + std::to_string(i + 1);
    for (int i = 0; i < AnzahlPosten; ++i)
        if (b.angefochten & (uint64_t{1} << i)) a += (a.empty() ? "" : ",") + std::string(Posten()[i].schluessel);
    std::string k;
    for (int i = 0; i < 6; ++i)
        if (b.abgelehnteKinder & (1u << i)) k += (k.empty() ? "" : ",") + std::to_string(i + 1);
    std::printf("vorlaeufig=%s\nangefochten=%s\naussetzung=%s\nkinder=%s\n", v.c_str(), a.c_str(),
                b.aussetzung ? "ja" : "nein", k.c_str());
    // A figure typed by hand prints bare. A read or confirmed figure gets a "# " comment naming
    // how it was entered.
    for (int i = 0; i < AnzahlPosten; ++i) {
        const Eingabeart a = PostenEingabe(b, i);
        std::printf("%s=%s%s%s\n", Posten()[i].schluessel, U(DMText(b.wert[i])).c_str(),
                    a == Eingabeart::Getippt ? "" : "  # ", a == Eingabeart::Getippt ? "" : EingabeartText(a));
    }
}

// --lesen: the notice read from a scan, a PDF or a text file into the case's
// notice; every figure found is "gelesen" until confirmed. Prints each
// figure with the line it was read from and its doubts.
int BescheidEinlesen(const std::string& quelle, AmtsBescheid& amt) {
    bool fortschritt = false;
    // The callback's seite is zero-based and is shown one-based, capped at seiten. A first call at
    // 100 % with no progress shown yet prints nothing, so a text source gives no progress line.
    const Lesedokument d = BescheidDokumentLesen(quelle, [&](int seite, int seiten, int prozent) {
        if (prozent >= 100 && !fortschritt) return true;  // a text: nothing to wait for
        std::fprintf(stderr, "\rSeite %d von %d: %3d %%", std::min(seite + 1, seiten), seiten, prozent);
        fortschritt = true;
        return true;
    });
    // The newline ends the progress line that \r kept rewriting, so the figures below start on a
    // fresh line.
    if (fortschritt) std::fprintf(stderr, "\n");
    if (!d.fehler.empty()) return Fehler(d.fehler);
    const GelesenerBescheid g = BescheidVerstehen(d);
    // If nothing is found, the function returns before GeleseneUebernehmen, so amt stays as it
    // was.
    if (g.Gefunden() == 0) return Fehler("Im Dokument wurde kein Wert eines Bescheids gefunden: " + quelle);
    GeleseneUebernehmen(g, amt);
    for (int i = 0; i < AnzahlPosten; ++i) {
        const GelesenerPosten& p = g.posten[i];
        if (!p.gefunden) continue;
        std::printf("%s=%s  # gelesen%s%s\n", Posten()[i].schluessel, U(PostenWertText(i, amt.wert[i])).c_str(),
                    p.zweifel.empty() ? "" : ", ZWEIFEL: ", p.zweifel.c_str());
        // zeile indexes d.zeilen; a negative value means the figure has no source line to show.
        if (p.zeile >= 0)
            std::printf("    Seite %d: %s\n", d.zeilen[p.zeile].seite + 1, d.zeilen[p.zeile].text.c_str());
    }
    for (const std::string& h : g.hinweise) std::printf("Hinweis: %s\n", h.c_str());
    std::printf("%d Werte gelesen, %d davon zweifelhaft; bestätigen mit --bestaetige NAME,... "
                "oder tippen mit --setze NAME=WERT.\n", g.Gefunden(), g.Zweifelhaft());
    return 0;
}

// --bestaetige NAME,...|alle: read figures a person has checked against the paper.
std::optional<std::string> BescheidBestaetigen(AmtsBescheid& b, const std::string& namen) {
    if (namen == "alle") {
        // "alle" confirms every figure that Unbestaetigt reports and cannot fail.
        for (int i : Unbestaetigt(b)) PostenEingabeSetzen(b, i, Eingabeart::Bestaetigt);
        return std::nullopt;
    }
    std::size_t p = 0;
    while (p < namen.size()) {
        // When no comma is left, find returns npos and min turns it into the string's end. For
        // "LSt,Tarif", e is 3 first, then 9.
        const std::size_t e = std::min(namen.find(',', p), namen.size());
        const std::string n = namen.substr(p, e - p);
        auto i = PostenSuchen(n);
        if (!i) return "unbekannter Posten: " + n;
        // Only a figure that was read can be confirmed; naming a typed figure is an error.
        if (PostenEingabe(b, *i) == Eingabeart::Getippt) return n + " wurde nicht eingelesen";
        PostenEingabeSetzen(b, *i, Eingabeart::Bestaetigt);
        p = e + 1;
    }
    return std::nullopt;
}

// One NAME=WERT of --setze; an error text, or nothing.
std::optional<std::string> BescheidSetzen(AmtsBescheid& b, const std::string& zuweisung) {
    // The text is split at the first '=', so the value itself may contain further '=' characters.
    const auto gleich = zuweisung.find('=');
    if (gleich == std::string::npos) return "NAME=WERT erwartet: " + zuweisung;
    const std::string name = zuweisung.substr(0, gleich), wert = zuweisung.substr(gleich + 1);
    // Splits the value at commas and hands each piece to nummer, stopping at the first error text
    // it returns.
    auto liste = [&](auto nummer) -> std::optional<std::string> {
        std::size_t p = 0;
        while (p < wert.size()) {
            const std::size_t e = std::min(wert.find(',', p), wert.size());
            if (auto f = nummer(wert.substr(p, e - p))) return f;
            p = e + 1;
        }
        return std::nullopt;
    };
    if (name == "datum" || name == "aufgabe" || name == "brief") {
        int32_t d = -1;
        // An empty value clears the date back to -1 (no date).
        if (!wert.empty()) {
            auto t = DatumLesen(wert);
            if (!t) return "ungültiges Datum (TT.MM.JJJJ): " + wert;
            d = *t;
        }
        (name == "datum" ? b.bescheidDatum : name == "aufgabe" ? b.aufgabeDatum : b.briefDatum) = d;
    } else if (name == "finanzamt" || name == "steuernummer") {
        // Control characters are refused before the conversion to CP1252, and the result is cut to
        // 40 bytes.
        if (HatSteuerzeichen(wert)) return "Steuerzeichen in " + name + " werden nicht angenommen";
        std::string t = Utf8ZuCp1252(wert);
        if (t.size() > 40) t.resize(40);
        (name == "finanzamt" ? b.finanzamt : b.steuernummer) = t;
    } else if (name == "kinder") {
        // the children the office refused, by their number on the children's page
        b.abgelehnteKinder = 0;
        // The mask was cleared first, so the list replaces the earlier one: kinder=1,3 gives
        // 0b101, and an empty value gives no children.
        return liste([&](const std::string& n) -> std::optional<std::string> {
            if (n.size() != 1 || n[0] < '1' || n[0] > '6') return "kinder erwartet Nummern 1 bis 6";
            b.abgelehnteKinder |= 1u << (n[0] - '1');
            return std::nullopt;
        });
    } else if (name == "aussetzung") {
        if (wert != "ja" && wert != "nein") return "aussetzung=ja oder nein";
        b.aussetzung = wert == "ja";
    } else if (name == "vorlaeufig") {
        b.vorlaeufig = 0;
        return liste([&](const std::string& n) -> std::optional<std::string> {
            // One digit from 1 to AnzahlVorlaeufig; bit n-1 stands for number n.
            if (n.size() != 1 || n[0] < '1' || n[0] > '0' + AnzahlVorlaeufig)
                return "vorlaeufig erwartet Nummern 1 bis " + std::to_string(AnzahlVorlaeufig);
            b.vorlaeufig |= 1u << (n[0] - '1');
            return std::nullopt;
        });
    } else if (name == "angefochten") {
        // Cleared first, so the named posten replace the earlier set; an empty value clears it.
        b.angefochten = 0;
        return liste([&](const std::string& n) -> std::optional<std::string> {
            auto i = PostenSuchen(n);
            if (!i) return "unbekannter Posten: " + n;
            b.angefochten |= uint64_t{1} << *i;
            return std::nullopt;
        });
    } else if (auto i = PostenSuchen(name)) {
        if (auto f = BescheidWertLesen(*i, wert, b.wert[static_cast<std::size_t>(*i)])) return f;
        PostenEingabeSetzen(b, *i, Eingabeart::Getippt);
    } else {
        return "unbekannter Name: " + name;
    }
    return std::nullopt;
}

// There are four modes: show (no action options), read and/or confirm, --setze with NAME=WERT
// pairs, and --loeschen. The pairs arrive in rest as plain arguments because OptionenLesen puts
// any extra plain argument there.
int Amtsbescheid(const std::vector<std::string>& args) {
    Optionen o;
    if (int c = OptionenLesen(args, o, {"--lesen", "--bestaetige"}, {"--setze", "--loeschen"}); c) return c;
    if (o.pfad.empty())
        return Fehler("Aufruf: amtsbescheid DATEI [--json] | --setze NAME=WERT... | --loeschen | "
                      "--lesen SCAN | --bestaetige NAME,...|alle");
    bool setzen = false, loeschen = false;
    std::string lesen, bestaetige;
    std::vector<std::string> zuweisungen;
    // The ++k reads are in range because OptionenLesen only adds --lesen and --bestaetige to rest
    // together with their value.
    for (std::size_t k = 0; k < o.rest.size(); ++k) {
        const std::string& r = o.rest[k];
        if (r == "--setze") setzen = true;
        else if (r == "--loeschen") loeschen = true;
        else if (r == "--lesen") lesen = o.rest[++k];
        else if (r == "--bestaetige") bestaetige = o.rest[++k];
        else zuweisungen.push_back(r);
    }
    const bool einlesen = !lesen.empty() || !bestaetige.empty();
    // Reading or confirming cannot be combined with typing or deleting in one call.
    if (einlesen && (loeschen || !zuweisungen.empty() || setzen))
        return Fehler("amtsbescheid: --lesen und --bestaetige gehen nicht mit --setze oder --loeschen");
    // Reading the case file itself as a scan is refused.
    if (!lesen.empty() && DieselbeDatei(lesen, o.pfad)) return Fehler("Der Fall ist kein Bescheid: " + lesen);
    if (!setzen && !loeschen && !einlesen) {
        // In show mode any leftover plain argument is a second file.
        if (!zuweisungen.empty()) return Fehler("amtsbescheid erwartet genau eine Datei");
        int code;
        auto f = Laden(o.pfad, code);
        if (!f) return code;
        BescheidZeigen(f->amt, o.json);
        return 0;
    }
    // Exactly one of --setze and --loeschen, and --setze needs at least one NAME=WERT.
    if (!einlesen && (setzen == loeschen || (setzen && zuweisungen.empty())))
        return Fehler("amtsbescheid: --setze NAME=WERT... oder --loeschen");
    Dateisperre sperre;
    // The lock is taken before Laden, so the image that is read and the image that is saved belong
    // to the same locked state. It is passed on to Sichern for the write.
    if (sperre.Nehmen(o.pfad, kWartenMs) == Speicherfehler::Gesperrt) {
        Fehler(SpeicherfehlerText(Speicherfehler::Gesperrt, o.pfad));
        return 1;
    }
    int code;
    auto f = Laden(o.pfad, code);
    if (!f) return code;
    if (loeschen) {
        // A default-constructed notice replaces the stored one; the cleared record is then saved
        // like any other change.
        f->amt = AmtsBescheid{};
    } else {
        // the first figures: every line prefilled with the program's own value
        if (!f->amt.vorhanden) f->amt = AmtsBescheidVorbelegen(*f->satz);
        for (const std::string& z : zuweisungen)
            if (auto fehler = BescheidSetzen(f->amt, z)) return Fehler(*fehler);
        if (!lesen.empty())
            if (const int c = BescheidEinlesen(lesen, f->amt); c != 0) return c;
        if (!bestaetige.empty())
            if (auto fehler = BescheidBestaetigen(f->amt, bestaetige)) return Fehler(*fehler);
    }
    return Sichern(o.pfad, *f, sperre);
}

// --- vergleich, frist -----------------------------------------------------------------

void FristJson(const Einspruchsfrist& f, int32_t heute, const char* einzug) {
    // Writes only the four fields, without braces; the caller supplies the enclosing object and
    // the indentation. Without a deadline end, tage is null, and abgelaufen is true only if an end
    // exists and today is after it.
    std::printf("%s\"bekanntgabe\": %s,\n%s\"fristende\": %s,\n%s\"tage\": %s,\n%s\"abgelaufen\": %s",
                einzug, JsonDatum(f.bekanntgabe).c_str(), einzug, JsonDatum(f.ende).c_str(), einzug,
                f.ende < 0 ? "null" : std::to_string(TageBisFristende(f, heute)).c_str(), einzug,
                f.ende >= 0 && heute > f.ende ? "true" : "false");
}

// The comparison needs a stored notice whose read figures have all been confirmed; otherwise it
// exits with 1 and a message on stderr.
int Vergleich(const std::vector<std::string>& args) {
    Optionen o;
    if (int c = OptionenLesen(args, o, {}, {}); c) return c;
    if (o.pfad.empty() || !o.rest.empty())
        return Fehler("Aufruf: vergleich DATEI [--json] [--heute TT.MM.JJJJ]");
    int code;
    auto f = Laden(o.pfad, code);
    if (!f) return code;
    if (!f->amt.vorhanden) {
        std::fprintf(stderr, "quarnel-cli: Es ist kein Bescheid des Finanzamts erfasst (%s).\n",
                     o.pfad.c_str());
        return 1;
    }
    if (auto u = UnbestaetigtFehler(f->amt)) {
        std::fprintf(stderr, "quarnel-cli: %s\n", u->c_str());
        return 1;
    }
    const Bescheidvergleich v = BescheidVergleichen(*f->satz, f->amt);
    const int land = f->satz->Int(Feld::BundeslandLb);
    if (!o.json) {
        Ausgeben(VergleichText(v, f->amt, land, o.heute, VergleichsteilHinweis(*f->satz)));
        return 0;
    }
    // Indexed by the numeric value of Befund, so this order follows that enumeration's order.
    static const char* const befunde[] = {"gleich", "abweichung", "folge", "unerklaert"};
    std::printf("{\n  \"zeilen\": [");
    for (std::size_t i = 0; i < v.zeilen.size(); ++i) {
        const Postenvergleich& z = v.zeilen[i];
        std::printf("%s\n    {\"posten\": \"%s\", \"eigen\": %s, \"amt\": %s, \"differenz\": %s, "
                    "\"befund\": \"%s\"",
                    i ? "," : "", Posten()[z.posten].schluessel, Zahl(z.eigen).c_str(),
                    Zahl(z.amt).c_str(), Zahl(z.differenz).c_str(),
                    befunde[static_cast<int>(z.befund)]);
        // Tax and balance effects are printed only for lines with a deviation.
        if (z.befund == Befund::Abweichung)
            std::printf(", \"steuerwirkung\": %s, \"saldowirkung\": %s", Zahl(z.wirkung.steuer).c_str(),
                        Zahl(z.wirkung.saldo).c_str());
        std::printf("}");
    }
    std::printf("\n  ],\n  \"abweichungen\": %zu,\n  \"saldoEigen\": %s,\n  \"saldoAmt\": %s,\n"
                "  \"saldoDifferenz\": %s,\n  \"saldoErklaert\": %s,\n  \"steuerwirkung\": %s,\n"
                "  \"frist\": {\n",
                v.Abweichungen().size(), Zahl(v.saldoEigen).c_str(), Zahl(v.saldoAmt).c_str(),
                Zahl(v.saldoDifferenz).c_str(), Zahl(v.saldoErklaert).c_str(),
                Zahl(v.gesamt.steuer).c_str());
    // The deadline is computed from the stored posting date and the case's state; a missing
    // posting date shows up as nulls in FristJson.
    FristJson(FristBerechnen(f->amt.aufgabeDatum, land), o.heute, "    ");
    std::printf("\n  }\n}\n");
    return 0;
}

// The deadline comes from the case file, from --aufgabe and --land alone, or from both, with the
// options overriding the file's values.
int Frist(const std::vector<std::string>& args) {
    Optionen o;
    if (int c = OptionenLesen(args, o, {"--aufgabe", "--land"}, {}); c) return c;
    int32_t aufgabe = -1;
    int land = -1;
    bool direkt = false;
    // rest holds option-value pairs, so it is walked two at a time; any option means the call can
    // work without a file.
    for (std::size_t i = 0; i + 1 < o.rest.size(); i += 2) {
        direkt = true;
        if (o.rest[i] == "--aufgabe") {
            auto d = DatumLesen(o.rest[i + 1]);
            if (!d) return Fehler("ungültiges Datum (TT.MM.JJJJ): " + o.rest[i + 1]);
            aufgabe = *d;
        } else {
            const std::string& w = o.rest[i + 1];
            int n = 0;
            const auto [ende, fehler] = std::from_chars(w.data(), w.data() + w.size(), n);
            // The whole text must be an integer from -1 to 15: "16", "3a" and "" are all refused.
            if (w.empty() || fehler != std::errc() || ende != w.data() + w.size() || n < -1 || n > 15)
                return Fehler("--land erwartet die Nummer des Bundeslands (0 bis 15, -1 keins): " + w);
            land = n;
        }
    }
    // OptionenLesen adds these options in pairs, so an odd length means a stray plain argument,
    // that is, a second file.
    if (o.rest.size() % 2) return Fehler("frist erwartet genau eine Datei");
    if (!o.pfad.empty()) {
        int code;
        auto f = Laden(o.pfad, code);
        if (!f) return code;
        // The case file only fills in what the options left unset; a land still at -1 takes the
        // case's state.
        if (aufgabe < 0) aufgabe = f->amt.aufgabeDatum;
        if (land == -1) land = f->satz->Int(Feld::BundeslandLb);
    } else if (!direkt) {
        return Fehler("Aufruf: frist DATEI | --aufgabe TT.MM.JJJJ [--land N] [--heute TT.MM.JJJJ] [--json]");
    }
    if (aufgabe < 0) {
        std::fprintf(stderr, "quarnel-cli: Das Datum der Aufgabe zur Post fehlt.\n");
        return 1;
    }
    const Einspruchsfrist f = FristBerechnen(aufgabe, land);
    if (o.json) {
        std::printf("{\n  \"aufgabe\": %s,\n", JsonDatum(aufgabe).c_str());
        FristJson(f, o.heute, "  ");
        std::printf("\n}\n");
        return 0;
    }
    // Negative means the deadline has passed, 0 means it ends today, and otherwise the remaining
    // days are counted, with "Tag" for exactly one.
    const int tage = TageBisFristende(f, o.heute);
    std::printf("Aufgabe zur Post: %s, %s\nBekanntgabe:      %s, %s%s\nFristende:        %s, %s%s\n%s\n",
                WochentagName(aufgabe), DatumText(aufgabe).c_str(), WochentagName(f.bekanntgabe),
                DatumText(f.bekanntgabe).c_str(),
                f.bekanntgabeVerschoben ? " (verschoben auf den nächsten Werktag)" : "",
                WochentagName(f.ende), DatumText(f.ende).c_str(),
                f.endeVerschoben ? " (verschoben auf den nächsten Werktag)" : "",
                tage < 0    ? "Die Einspruchsfrist ist abgelaufen."
                : tage == 0 ? "Die Einspruchsfrist endet heute."
                            : ("Noch " + std::to_string(tage) + (tage == 1 ? " Tag." : " Tage.")).c_str());
    return 0;
}

// --- einspruch ------------------------------------------------------------------------

int Einspruch(const std::vector<std::string>& args) {
    // Steps in order: parse, check the targets, load, refuse overwriting the case, require
    // confirmed figures, build the letter, blank control characters, then write a text file and/or
    // PDF, or print to the terminal.
    Optionen o;
    if (int c = OptionenLesen(args, o, {"--text", "--pdf", "--datum"}, {"--dos"}); c) return c;
    std::string text, pdf;
    bool dos = false;
    int32_t datum = -1;
    for (std::size_t i = 0; i < o.rest.size(); ++i) {
        const std::string& r = o.rest[i];
        if (r == "--dos") {
            dos = true;
        } else if (r == "--text" || r == "--pdf" || r == "--datum") {
            // Reading ++i is in range because OptionenLesen only adds these three options to rest
            // together with their value.
            const std::string& w = o.rest[++i];
            if (r == "--datum") {
                auto d = DatumLesen(w);
                if (!d) return Fehler("ungültiges Datum (TT.MM.JJJJ): " + w);
                datum = *d;
            } else {
                (r == "--text" ? text : pdf) = w;
            }
        } else {
            return Fehler("einspruch erwartet genau eine Datei");
        }
    }
    if (o.pfad.empty())
        return Fehler("Aufruf: einspruch DATEI [--datum TT.MM.JJJJ] [--text BRIEF.TXT [--dos]] [--pdf BRIEF.pdf]");
    if (dos && text.empty()) return Fehler("--dos gilt nur mit --text");
    if (!pdf.empty() && !ErgebnisPdf()) return Fehler("--pdf: dieses Programm wurde ohne Druckausgabe gebaut");
    int code;
    auto f = Laden(o.pfad, code);
    if (!f) return code;
    for (const std::string& aus : {text, pdf})
        if (!aus.empty() && DieselbeDatei(aus, o.pfad))
            return Fehler("Der Brief würde den Fall überschreiben: " + aus);
    if (auto u = UnbestaetigtFehler(f->amt)) {
        std::fprintf(stderr, "quarnel-cli: %s\n", u->c_str());
        return 1;
    }
    // The letter date only changes the notice in memory; this command never saves the case file.
    if (datum >= 0) f->amt.briefDatum = datum;
    const Bescheidvergleich v = BescheidVergleichen(*f->satz, f->amt);
    Einspruchsbrief b =
        EinspruchErstellen(*f->satz, f->amt, v, AngefochteneZeilen(v, f->amt), o.heute);
    // Control characters are blanked before any output, so the text file, the PDF and the terminal
    // all get the same lines.
    b.zeilen = ZeilenOhneSteuerzeichen(std::move(b.zeilen));
    if (b.fehler != EinspruchFehler::Keiner) {
        std::fprintf(stderr, "quarnel-cli: %s\n", b.meldung.c_str());
        return 1;
    }
    AusgabenWieFall(o.pfad);
    for (const std::string& h : b.hinweise) std::fprintf(stderr, "Hinweis: %s\n", h.c_str());
    if (!text.empty()) {
        // the reason a target is refused is named (a link, a case file, a full disk)
        if (const int c = AusgabeSichern(text, ErgebnisAlsText(b.zeilen, dos ? Textkodierung::Dos
                                                                            : Textkodierung::Ansi));
            c != 0)
            return c;
    }
    if (!pdf.empty()) {
        Ergebnistext e;
        e.zeilen = b.zeilen;
        // The PDF writer gets the letter's lines in an Ergebnistext; a false return ends the
        // command with 1.
        if (!ErgebnisPdf()(e, pdf)) {
            std::fprintf(stderr, "quarnel-cli: PDF nicht geschrieben: %s\n", pdf.c_str());
            return 1;
        }
    }
    // The letter goes to the terminal only when neither a text nor a PDF target was given.
    if (text.empty() && pdf.empty()) Ausgeben(b.zeilen);
    return 0;
}

// Registers the four commands with their usage and help texts; each handler gets the arguments
// that follow the command name.
const BefehlEintrag kAmtsbescheid(
    "amtsbescheid",
    "amtsbescheid DATEI [--json | --setze NAME=WERT... | --loeschen | --lesen SCAN | --bestaetige NAME,...|alle]",
    "zeigt oder setzt die Werte des Bescheids vom Finanzamt (NAME: Posten wie EkNsaEr, LSt, "
    "Tarif; datum, aufgabe, brief, finanzamt, steuernummer, vorlaeufig, angefochten, aussetzung, "
    "kinder: die Nummern der abgelehnten Kinder); --lesen liest den Bescheid aus einem Scan, "
    "PDF oder Text, jeder gelesene Wert gilt bis --bestaetige als unbestätigt",
    &Amtsbescheid);
const BefehlEintrag kVergleich("vergleich", "vergleich DATEI [--json] [--heute TT.MM.JJJJ]",
                               "vergleicht den Bescheid des Finanzamts mit der eigenen Berechnung",
                               &Vergleich);
const BefehlEintrag kFrist(
    "frist", "frist DATEI | --aufgabe TT.MM.JJJJ [--land N] [--heute TT.MM.JJJJ] [--json]",
    "berechnet Bekanntgabe und Ende der Einspruchsfrist", &Frist);
const BefehlEintrag kEinspruch(
    "einspruch",
    "einspruch DATEI [--datum TT.MM.JJJJ] [--text BRIEF.TXT [--dos]] [--pdf BRIEF.pdf]",
    "schreibt den Einspruch gegen die Abweichungen des Bescheids", &Einspruch);

}  // namespace
}  // namespace quarnel::cli
