#include "case/sicherung.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "case/falldatei.h"

namespace quarnel {
namespace {

constexpr std::size_t kZeitLaenge = 8 + 1 + 6 + 1 + 2;  // JJJJMMTT-HHMMSS-NN

bool Ziffern(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The part "JJJJMMTT-HHMMSS-NN" of a backup's name whose case part is `stamm`.
std::optional<std::string_view> Zeitteil(std::string_view name, std::string_view stamm) {
    if (name.size() != stamm.size() + 1 + kZeitLaenge + 4 || name.substr(0, stamm.size()) != stamm ||
        name[stamm.size()] != '.' || name.substr(name.size() - 4) != ".S01")
        return std::nullopt;
    const std::string_view z = name.substr(stamm.size() + 1, kZeitLaenge);
    if (!Ziffern(z.substr(0, 8)) || z[8] != '-' || !Ziffern(z.substr(9, 6)) || z[15] != '-' ||
        !Ziffern(z.substr(16, 2)))
        return std::nullopt;
    return z;
}

// The time part when `name` is a backup of the case file named `fallName`:
// its exact name, or for a name ending in exactly ".S01" the older form
// without it ("Fall.S01" and "Fall.s01" keep apart).
std::optional<std::string_view> ZeitteilDesFalls(std::string_view name, std::string_view fallName) {
    if (auto z = Zeitteil(name, fallName)) return z;
    if (fallName.size() > 4 && fallName.ends_with(".S01"))
        return Zeitteil(name, fallName.substr(0, fallName.size() - 4));
    return std::nullopt;
}

// Whose backups these are: the user's; root's for a case of another user
// are that user's, so that the user keeps using them.
uid_t Eigner(const std::string& fallPfad) {
    const uid_t ich = ::geteuid();
    struct stat st;
    if (ich == 0 && ::stat(fallPfad.c_str(), &st) == 0) return st.st_uid;
    return ich;
}

std::string OrdnerMangel(const std::string& verzeichnis, uid_t eigner) {
    struct stat st;
    if (::lstat(verzeichnis.c_str(), &st) != 0) return "der Sicherungsordner fehlt";
    if (S_ISLNK(st.st_mode)) return "der Sicherungsordner ist ein Verweis";
    if (!S_ISDIR(st.st_mode)) return "unter dem Namen des Sicherungsordners liegt eine Datei";
    if (st.st_uid != eigner) return "der Sicherungsordner gehört einem anderen Benutzer";
    if (st.st_mode & S_IWOTH) return "in den Sicherungsordner darf jeder schreiben";
    return {};
}

// A backup the program made: a regular file of the owner, a whole case
// file by size and signature.
bool EigeneSicherung(const std::string& pfad, uid_t eigner) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    uint8_t kopf[9];
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == eigner &&
                    static_cast<std::size_t>(st.st_size) == FallDateiGroesse &&
                    ::pread(fd, kopf, sizeof kopf, 0) == static_cast<ssize_t>(sizeof kopf) &&
                    SignaturGueltig(kopf);
    ::close(fd);
    return ok;
}

std::string JetztZeit() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    localtime_r(&jetzt, &t);
    char zeit[32];
    std::snprintf(zeit, sizeof zeit, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return zeit;
}

std::string Fehlertext(int e) {
    switch (e) {
        case ENOSPC:
        case EDQUOT:
            return "kein Platz auf dem Datenlaufwerk";
        case EACCES:
        case EPERM:
            return "keine Berechtigung";
        case EROFS:
            return "das Laufwerk ist schreibgeschützt";
        default:
            return std::strerror(e);
    }
}

}  // namespace

std::string SicherungsVerzeichnis(const std::string& fallPfad) {
    const std::string v = Verzeichnisteil(fallPfad);
    return (v.empty() ? std::string(".") : v == "/" ? std::string() : v) + "/" +
           SicherungsOrdnerName;
}

std::string SicherungsOrdnerMangel(const std::string& fallPfad) {
    return OrdnerMangel(SicherungsVerzeichnis(fallPfad), Eigner(fallPfad));
}

std::vector<std::string> Sicherungen(const std::string& fallPfad) {
    const std::string verzeichnis = SicherungsVerzeichnis(fallPfad);
    const uid_t eigner = Eigner(fallPfad);
    if (!OrdnerMangel(verzeichnis, eigner).empty()) return {};
    const std::string fallName = Namensteil(fallPfad);
    // (time part, name): sorted by the time part, which sorts as text
    std::vector<std::pair<std::string, std::string>> gefunden;
    if (DIR* d = ::opendir(verzeichnis.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (auto z = ZeitteilDesFalls(e->d_name, fallName))
                gefunden.emplace_back(std::string(*z), e->d_name);
        ::closedir(d);
    }
    // Dated after the present: a clock that was ahead; such a backup is no newer
    // than any other, and goes first when the number is trimmed.
    const std::string jetzt = JetztZeit();
    auto zukunft = [&](const std::string& z) { return z.compare(0, 15, jetzt) > 0; };
    std::sort(gefunden.begin(), gefunden.end(), [&](const auto& a, const auto& b) {
        const bool za = zukunft(a.first), zb = zukunft(b.first);
        if (za != zb) return zb;
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    std::vector<std::string> namen;
    for (const auto& [zeit, name] : gefunden) {
        std::string pfad = verzeichnis + "/" + name;
        if (EigeneSicherung(pfad, eigner)) namen.push_back(std::move(pfad));
    }
    return namen;
}

std::optional<std::string> SicherungAnlegen(const std::string& fallPfad, std::string* fehler) {
    auto scheitern = [&](std::string grund) -> std::optional<std::string> {
        if (fehler) *fehler = std::move(grund);
        return std::nullopt;
    };
    if (fehler) fehler->clear();
    const auto alt = DateiLesen(fallPfad, FallDateiGroesse);
    if (!alt || alt->size() != FallDateiGroesse || !SignaturGueltig(*alt)) return std::nullopt;
    const std::string verzeichnis = SicherungsVerzeichnis(fallPfad);
    const uid_t eigner = Eigner(fallPfad);
    if (::mkdir(verzeichnis.c_str(), 0700) == 0) {
        // Root's folder for a user's case is the user's, or the user could
        // keep no backup there afterwards.
        struct stat fall;
        if (::geteuid() == 0 && ::stat(fallPfad.c_str(), &fall) == 0 &&
            ::lchown(verzeichnis.c_str(), fall.st_uid, fall.st_gid) != 0)
            return scheitern(std::strerror(errno));
    } else if (errno != EEXIST) {
        return scheitern("der Sicherungsordner kann nicht angelegt werden (" +
                         Fehlertext(errno) + ")");
    }
    if (std::string m = OrdnerMangel(verzeichnis, eigner); !m.empty()) return scheitern(m);
    if (::access(verzeichnis.c_str(), W_OK | X_OK) != 0)
        return scheitern("in den Sicherungsordner kann nicht geschrieben werden");

    const std::string zeit = JetztZeit();
    const std::string fallName = Namensteil(fallPfad);
    Schreibart art;
    art.nurNeu = true;
    art.verweisFolgen = false;
    art.modus = 0600;
    // Several saves within a second count on after the newest backup of it,
    // so that the names keep their order.
    int erste = 0;
    const std::string praefix = fallName + "." + zeit + "-";
    if (DIR* d = ::opendir(verzeichnis.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string_view n = e->d_name;
            if (n.starts_with(praefix) && Zeitteil(n, fallName))
                erste = std::max(erste, std::stoi(std::string(n.substr(praefix.size(), 2))) + 1);
        }
        ::closedir(d);
    }
    Speicherfehler f = Speicherfehler::Besteht;
    for (int n = erste; n < 100; ++n) {
        char nr[12];
        std::snprintf(nr, sizeof nr, "%02d", n);
        const std::string ziel = verzeichnis + "/" + praefix + nr + ".S01";
        f = Ersetzen(ziel, *alt, art);
        if (f == Speicherfehler::Keiner) {
            // root's backup of a user's case is the user's, as the folder is
            struct stat fall;
            if (::geteuid() == 0 && ::stat(fallPfad.c_str(), &fall) == 0 &&
                ::lchown(ziel.c_str(), fall.st_uid, fall.st_gid) != 0) {
                const int e = errno;
                ::unlink(ziel.c_str());
                return scheitern(Fehlertext(e));
            }
            return ziel;
        }
        if (f != Speicherfehler::Besteht) break;
    }
    if (f == Speicherfehler::Schreibfehler) return scheitern("kein Platz auf dem Datenlaufwerk");
    if (f == Speicherfehler::Besteht) return scheitern("zu viele Sicherungen in dieser Sekunde");
    return scheitern(SpeicherfehlerText(f, verzeichnis));
}

void SicherungenBegrenzen(const std::string& fallPfad, int anzahl) {
    const std::vector<std::string> alle = Sicherungen(fallPfad);
    const auto behalten = static_cast<std::size_t>(std::clamp(anzahl, 0, SicherungenHoechstens));
    for (std::size_t i = behalten; i < alle.size(); ++i) ::unlink(alle[i].c_str());
}

std::optional<std::string> NeuesteLesbareSicherung(const std::string& fallPfad) {
    for (const std::string& s : Sicherungen(fallPfad)) {
        const auto d = DateiLesen(s, FallDateiGroesse);
        if (d && d->size() == FallDateiGroesse && SignaturGueltig(*d)) return s;
    }
    return std::nullopt;
}

std::string SicherungsZeit(const std::string& sicherung) {
    const std::string name = Namensteil(sicherung);
    if (name.size() < kZeitLaenge + 5) return {};
    const std::string z = name.substr(name.size() - 4 - kZeitLaenge, kZeitLaenge);
    if (!Zeitteil(name, name.substr(0, name.size() - 4 - kZeitLaenge - 1))) return {};
    return z.substr(6, 2) + "." + z.substr(4, 2) + "." + z.substr(0, 4) + " " + z.substr(9, 2) +
           ":" + z.substr(11, 2) + ":" + z.substr(13, 2);
}

}  // namespace quarnel
