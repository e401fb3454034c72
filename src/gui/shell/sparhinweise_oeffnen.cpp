#include "shell/sparhinweise_oeffnen.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <filesystem>

#include "pages/tform11.h"
#include "results/txglobsparhinweise.h"
#include "results/txglobview.h"
#include "shell/eingabeort.h"
#include "shell/tf_globmain.h"

namespace quarnel::gui {
namespace {

SparhinweisDienste Dienste(TF_GlobMain& haupt) {
    SparhinweisDienste d;
    d.meldungen = &haupt.Meldungsdienst();
    d.geaendert = [&haupt] {
        haupt.SetzeFallVeraendert(true);
        // the open pages show the case as it is now, and store it so when they close
        for (QMdiSubWindow* w : haupt.Mdi()->subWindowList())
            if (auto* seite = qobject_cast<TForm11*>(w->widget()); seite && seite->Geladen())
                seite->DatenLaden();
        haupt.SaldoErneuern();
    };
    d.eingabeZeigen = [&haupt](const std::string& feld) {
        const auto ort = EingabeortFuer(feld);
        if (!ort) return false;
        // the page opens once the windows above it have closed
        QTimer::singleShot(0, &haupt, [&haupt, o = *ort] { haupt.EingabeZeigen(o); });
        return true;
    };
    // the previous year's case beside the case file, where there is one
    const std::string vorjahr = SparhinweisVorjahrPfad(haupt.Fall().Dateipfad());
    std::error_code fehler;
    if (!vorjahr.empty() && std::filesystem::is_regular_file(vorjahr, fehler))
        d.vorjahr = SparhinweisVorjahrLesen(vorjahr);
    return d;
}

}  // namespace

bool SparhinweiseOeffnen(TF_GlobMain& haupt) {
    if (haupt.Fallzustand() == 0) return false;
    // what is typed on an open page counts for the hints
    if (!haupt.SeitenSichern(false)) return false;
    return TxGlobSparhinweise::Zeigen(&haupt, haupt.Fall().Satz(), Dienste(haupt),
                                      haupt.Kurzberechnung());
}

void SparhinweiseAnbinden(TF_GlobMain& haupt, ErgebnisDienste& dienste) {
    dienste.sparhinweise = [&haupt](QWidget* eltern, std::function<void()> veraltet) -> QWidget* {
        if (haupt.Fallzustand() == 0) return nullptr;
        const SparhinweisDienste d = Dienste(haupt);
        const Sparhinweise s =
            SparhinweiseFinden(haupt.Fall().Satz(), haupt.Kurzberechnung(), d.vorjahr.get());
        auto* leiste = new SparhinweisLeiste(eltern, s, [&haupt, eltern] {
            return TxGlobSparhinweise::Zeigen(eltern, haupt.Fall().Satz(), Dienste(haupt),
                                              haupt.Kurzberechnung());
        });
        QObject::connect(leiste, &SparhinweisLeiste::FallGeaendert, leiste, std::move(veraltet));
        return leiste;
    };
}

}  // namespace quarnel::gui
