// An amount as a user types it, in DM or marked as euro: "511,29 €",
// "511,29 EUR", "EUR 511,29" are euro amounts of whole cents and are taken
// in DM by the fixed rate (calc/euro.h); a plain number stays DM. Every
// writer of amounts reads through BetragAusText (case/feldwerte.h), which
// gives the DM value of this reading.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

struct Betragseingabe {
    double dm = 0;
    std::optional<long long> euroCent;  // the euro amount typed, in cents
};
std::optional<Betragseingabe> BetragseingabeLesen(std::string_view text);
// The text without its euro mark when it carries one ("511,29 €" ->
// "511,29"); nothing for a text without euro mark.
std::optional<std::string_view> OhneEuroZeichen(std::string_view text);
// Euro cents of a euro amount read as a Double; nothing when it has more
// than two decimals or lies beyond ten thousand million euro.
std::optional<long long> EuroCentAusBetrag(double euro);
// The note after a euro entry:
// "511,29 EUR eingegeben, umgerechnet 1.000,00 DM (Kurs 1,95583)".
std::string EuroHinweis(long long euroCent);

}  // namespace quarnel
