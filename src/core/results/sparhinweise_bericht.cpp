/*
 * Builds the check report's savings row. It runs the finder on the case, names the largest hints
 * by title, paragraph and saving, and converts the whole text from UTF-8 to Cp1252. It then
 * inserts the row before the report's end row.
 */
#include "results/sparhinweise_bericht.h"

#include <algorithm>
#include <string>

#include "case/zeichensatz.h"
#include "results/sparhinweise.h"
#include "shell/anzeige.h"

namespace quarnel {
namespace {

// Escapes only <, > and &, which is enough for cell text. UTF-8 multi-byte sequences pass through
// byte for byte, because none of their bytes equals these ASCII characters.
std::string Html(const std::string& utf8) {
    std::string s;
    for (char c : utf8) {
        if (c == '<')
            s += "&lt;";
        else if (c == '>')
            s += "&gt;";
        else if (c == '&')
            s += "&amp;";
        else
            s += c;
    }
    return s;
}

}  // namespace

void SparhinweiseInBericht(const CaseRecord& fall, const Pruefauftrag& a, Pruefbericht& b) {
    if (a.nurAktuell || !a.mitAbschluss) return;
    const Sparhinweise s = SparhinweiseFinden(fall);
    if (s.liste.empty()) return;
    const std::string schrift = "<FONT FACE=\"Arial,Helvetica\" size=\"2\">";
    std::string text = "Die größten von " + std::to_string(s.liste.size()) +
                       " Sparhinweisen (Menü Info, Sparhinweise):";
    // With 7 hints the row names 3; with 2 hints it names both.
    const int n = std::min<int>(SparhinweiseImBericht, static_cast<int>(s.liste.size()));
    for (int i = 0; i < n; ++i) {
        const Sparhinweis& h = s.liste[std::size_t(i)];
        text += "<br>" + std::to_string(i + 1) + ". " + Html(h.titel) + " (" + Html(h.paragraph) +
                "): " + BetragDM(h.ersparnis) + (h.beispiel ? " (Beispiel)" : "");
    }
    const std::string zeile = "<TR><TD width=\"15%\" BGCOLOR=#CCFFCC>" + schrift +
                              "<b>Sparhinweise</b></FONT></TD><TD>" + schrift +
                              Utf8ZuCp1252(text) + "</FONT></TD></TR>";
    // before the end row
    auto ende = std::find_if(b.zeilen.rbegin(), b.zeilen.rend(), [](const std::string& z) {
        return z.find("<b>ENDE</b>") != std::string::npos;
    });
    b.zeilen.insert(ende == b.zeilen.rend() ? b.zeilen.end() : std::prev(ende.base()), zeile);
}

}  // namespace quarnel
