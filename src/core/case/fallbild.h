// Reading a case file without touching it: the checks every reader makes
// (extension, signature, length, case password) with the reason in German
// when it does not read, and whether another program holds the file locked.
// Nothing here writes, locks or creates a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarnel {

enum class Fallbefund {
    Gelesen,
    FalscheEndung,   // not a current case file by its name (".S00", anything else)
    NichtLesbar,     // cannot be opened (rights, a FIFO, a device, a folder, gone)
    Ungueltig,       // no case file: the signature is missing
    Lesefehler,      // truncated, too long or unreadable on the way
    Passwort,        // protected, and no password was given
    PasswortFalsch,  // protected, and the password given does not fit
    Gesperrt,        // held open by another program (its lock)
};

class FremdeSperren;

// Reads the image of a current case file into `abbild` (whole, 193,456
// bytes) with the checks of every command, in their order; `passwort` (UTF-8)
// opens a protected case. With `sperren`, a file another program holds comes
// out Gesperrt before it is read. `abbild` is empty unless the file read.
Fallbefund FallbildLaden(const std::string& pfad, const std::optional<std::string>& passwort,
                         std::vector<uint8_t>& abbild, const FremdeSperren* sperren = nullptr);

// The message of a file that did not read, as the commands print it (UTF-8,
// with the path); a damaged file names its newest backup that reads.
// `befehlszeile`: the password hint names the option --passwort.
std::string FallbefundText(Fallbefund b, const std::string& pfad, bool befehlszeile);

// The files another process holds with an advisory lock (flock), read once
// from the system's lock table; the locks of this process do not count.
class FremdeSperren {
  public:
    FremdeSperren();  // reads /proc/locks
    bool Gesperrt(const std::string& pfad) const;

  private:
    struct Schluessel {
        uint64_t geraet, inode;
        auto operator<=>(const Schluessel&) const = default;
    };
    std::vector<Schluessel> gesperrt_;  // sorted
};

}  // namespace quarnel
