// The check of the printed texts for quarnel-cli ordner: one offscreen
// application for the whole folder, a text measure of its own per case, so
// that the scan's threads measure side by side.
#include <QGuiApplication>

#include <ctime>
#include <memory>
#include <string>

#include "calc/betrag.h"
#include "ordner.h"
#include "print/berichtspieler.h"
#include "print/formular.h"
#include "results/pruefung_texte.h"
#include "shell/einstellungen.h"
#include "shell/verzeichnisse.h"

namespace quarnel::cli {
namespace {

struct Anwendung {
    int argc = 1;
    char name[12] = "quarnel-cli";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
};

ParalleleTextpruefung Einrichten() {
    ParalleleTextpruefung p;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto a = std::make_shared<Anwendung>();
        a->app = std::make_unique<QGuiApplication>(a->argc, a->argv);
        p.umgebung = a;
    }
    const std::string formular =
        VerzeichnisseBestimmen(VerzeichnisQuellenDesProzesses(), false).formular;
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    const int32_t heute = TagesNummer(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    // as `pruefen` measures them: the first-run form settings
    p.pruefung = [formular, heute](const CaseRecord& fall, Befundtabelle& befunde) {
        Einstellungen einst;
        ErststartWerteSetzen(einst);
        Formularumgebung u;
        u.fall = &fall;
        u.einst = &einst;
        u.formVerzeichnis = formular;
        u.heute = heute;
        const gui::QtTextmass mass;
        GekuerzteTexteMelden(u, mass, befunde);
    };
    return p;
}

const bool eingerichtet = (OrdnerTextpruefung() = Einrichten, true);

}  // namespace
}  // namespace quarnel::cli
