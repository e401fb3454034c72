/*
 * Works out where the process finds its data and keeps its settings, in two steps.
 * VerzeichnisQuellenDesProzesses gathers the raw candidates from the environment and from the
 * program file's own path read through /proc/self/exe. VerzeichnisseBestimmen then picks the data
 * directory among them and derives the help, form and settings paths. Keeping the steps apart lets
 * the choice run on hand-built sources without touching the process. InstallationVollstaendig
 * afterwards checks the chosen directories for two files.
 */
#include "shell/verzeichnisse.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "datenpfad.h"

namespace quarnel {

namespace {

std::string MitSchraegstrich(std::string p) {
    // An empty path stays empty rather than becoming "/", so an unset source never turns into the
    // file-system root.
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

bool IstVerzeichnis(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

std::string Umgebung(const char* name) {
    const char* w = std::getenv(name);
    return w ? std::string(w) : std::string();
}

}  // namespace

std::string BauBaumDaten(const std::string& programmVerzeichnis) {
    namespace fs = std::filesystem;
    if (programmVerzeichnis.empty()) return {};
    std::error_code ec;
    const fs::path verweis = fs::path(programmVerzeichnis) / BauBaumVerweis;
    // is_directory follows the link, so a link whose target is gone or is not a directory yields
    // empty; so does any error reported through ec.
    if (!fs::is_directory(verweis, ec)) return {};
    const fs::path ziel = fs::canonical(verweis, ec);
    return ec ? std::string() : ziel.string();
}

std::string Verzeichnisse::EinstellungsDatei() const {
    return einstellungen + "Quar01.ini";
}

VerzeichnisQuellen VerzeichnisQuellenDesProzesses() {
    VerzeichnisQuellen q;
    q.datenUmgebung = Umgebung("QUARNEL_DATA");
    std::error_code ec;
    // If the link cannot be read, both program-relative sources stay empty and only the
    // environment can name the data.
    const std::filesystem::path programm = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        q.installiert = DatenNebenProgramm(programm.string(), QUARNEL_DATEN_RELATIV);
        q.bauBaum = BauBaumDaten(programm.parent_path().string());
    }
    // Test mode's development directory is the build tree's data, so test mode prefers it even
    // when an installed copy exists beside the program.
    q.entwicklung = q.bauBaum;
    q.xdgConfigHome = Umgebung("XDG_CONFIG_HOME");
    q.home = Umgebung("HOME");
    return q;
}

Verzeichnisse VerzeichnisseBestimmen(const VerzeichnisQuellen& q, bool testmodus) {
    Verzeichnisse v;
    // Only the middle branches check that the directory exists. Example: installiert set but
    // missing and bauBaum empty falls through to the final else and names installiert. With both
    // empty, programm stays "" and hilfe and formular become the relative "htmlhelp/" and "form/".
    if (!q.datenUmgebung.empty())
        v.programm = q.datenUmgebung;
    else if (testmodus && IstVerzeichnis(q.entwicklung))
        v.programm = q.entwicklung;
    else if (IstVerzeichnis(q.installiert))
        v.programm = q.installiert;
    else if (IstVerzeichnis(q.bauBaum) || q.installiert.empty())
        v.programm = q.bauBaum;
    else
        v.programm = q.installiert;
    v.programm = MitSchraegstrich(v.programm);
    v.hilfe = v.programm + "htmlhelp/";
    v.formular = v.programm + "form/";
    // XDG: a relative XDG_CONFIG_HOME is invalid and ignored.
    if (!q.xdgConfigHome.empty() && q.xdgConfigHome.front() == '/')
        v.einstellungen = MitSchraegstrich(q.xdgConfigHome) + "quarnel/";
    else if (!q.home.empty())
        v.einstellungen = MitSchraegstrich(q.home) + ".config/quarnel/";
    else
        v.einstellungen = "./";
    return v;
}

std::string DatenNebenProgramm(const std::string& programmDatei, const std::string& relativ) {
    namespace fs = std::filesystem;
    if (programmDatei.empty()) return {};
    // lexically_normal folds the ".." without touching the disk: "/usr/bin/quarnel" with
    // "../share/quarnel" gives "/usr/share/quarnel".
    return (fs::path(programmDatei).parent_path() / relativ).lexically_normal().string();
}

bool InstallationVollstaendig(const Verzeichnisse& v) {
    std::error_code ec;
    // is_regular_file with an error_code returns false when it fails, so an unreadable file counts
    // as missing rather than throwing.
    return std::filesystem::is_regular_file(v.formular + "Quar01.prf", ec) &&
           std::filesystem::is_regular_file(v.hilfe + "std/seite0.htm", ec);
}

}  // namespace quarnel
