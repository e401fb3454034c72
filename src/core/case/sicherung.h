// Backups of case files: every save keeps the file it replaces as a dated
// copy "NAME.S01.JJJJMMTT-HHMMSS-NN.S01" (the case file's exact name) in a
// hidden folder beside it, the newest few of them; a case that no longer
// reads can be taken from the newest backup that does. Only the program's own
// files count as backups: the exact name of the case (or the older form
// "NAME.JJJJMMTT-HHMMSS-NN.S01" of a ".S01" file), a regular file of the
// user of a whole case file's size and signature, in a folder of that user
// that is no link. Nothing else there is ever read, offered or deleted.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quarnel {

inline constexpr const char* SicherungsOrdnerName = ".Quarnel-Sicherungen";
inline constexpr int SicherungenVorgabe = 5;
inline constexpr int SicherungenHoechstens = 99;

// The backup folder of the case file at `fallPfad`.
std::string SicherungsVerzeichnis(const std::string& fallPfad);
// The backups of the case, newest first; those dated after the present
// (a clock that was once ahead) count as the oldest.
std::vector<std::string> Sicherungen(const std::string& fallPfad);
// Copies the current case file at `fallPfad` (when it reads as one) into the
// backup folder, made 0700 where it is new (and given to the case file's
// owner when root makes it): the path of the copy, nothing when none was
// made. `fehler`, when given, receives why no copy was made of a file that
// reads as a case ("" when there was none to keep). Never touches the case
// file itself.
std::optional<std::string> SicherungAnlegen(const std::string& fallPfad,
                                            std::string* fehler = nullptr);
// Removes all but the newest `anzahl` backups of the case.
void SicherungenBegrenzen(const std::string& fallPfad, int anzahl);
// Why the backup folder of the case may not hold backups ("" when it may):
// a link, no directory, another user's, or writable by everyone.
std::string SicherungsOrdnerMangel(const std::string& fallPfad);
// The newest backup of the case that reads as a current case file.
std::optional<std::string> NeuesteLesbareSicherung(const std::string& fallPfad);
// "10.12.2026 04:30:12" from a backup's name; "" for another name.
std::string SicherungsZeit(const std::string& sicherung);

}  // namespace quarnel
