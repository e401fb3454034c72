// The notice of the sample case laid out and written as a PDF file, as the
// result window's "Als PDF speichern" does it.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "calc/berechnung.h"
#include "calc/deklaration.h"
#include "case/falldatei.h"
#include "print/berichtspieler.h"
#include "print/listendruck.h"
#include "results/bescheid.h"

namespace {

using namespace quarnel;

// Each benchmark below holds its own static instance, so this preparation runs once per benchmark
// and outside the timed loop.
struct Vorbereitet {
    Ergebnistext text;
    Vorbereitet() {
        auto satz = std::make_unique<CaseRecord>();
        Notizblock notizen;
        // If the sample cannot be read or has the wrong size, the record stays as constructed and
        // the notice of that empty case is laid out.
        if (auto d = DateiLesen(QUARNEL_BEISPIEL, FallDateiGroesse); d && d->size() == FallDateiGroesse)
            AbbildZerlegen(*d, *satz, notizen);
        auto e = std::make_unique<CalcInput>();
        auto r = std::make_unique<CalcResult>();
        // Declaration values are filled first and then computed; the notice is built from the
        // record, the inputs and the results together.
        DeklarationFuellen(*satz, *e, *r, false);
        Berechne(*e, *r);
        BescheidAngaben a;
        // A fixed date keeps the notice text the same in every run.
        a.datum = "15.03.2002";
        BescheidTexteSetzen(*satz, a);
        BescheidErstellen(*satz, *e, *r, a, text);
    }
};

void BM_BescheidAlsPdf(benchmark::State& state) {
    static Vorbereitet v;
    QTemporaryDir dir;
    // The same file is overwritten in each iteration; QTemporaryDir removes it when the function
    // returns.
    const QString pfad = dir.filePath(QStringLiteral("bescheid.pdf"));
    gui::QtTextmass mass;
    Druckdaten d;
    d.ergebnis = &v.text;
    int seiten = 0;
    for (auto _ : state) {
        Bericht b = *TextauftragSetzen(Druckart::Ergebnis, d, Einstellungen{}, mass);
        seiten = b.Seitenzahl();
        if (!gui::PdfSchreiben(pfad, b)) state.SkipWithError("PDF not written");
    }
    // The counters report the last iteration's page count and the notice's line count.
    state.counters["Seiten"] = seiten;
    state.counters["Zeilen"] = static_cast<double>(v.text.zeilen.size());
}
BENCHMARK(BM_BescheidAlsPdf)->Unit(benchmark::kMillisecond);

// Only the layout of the pages (the text widths measured in the list font).
void BM_BescheidSetzen(benchmark::State& state) {
    static Vorbereitet v;
    gui::QtTextmass mass;
    Druckdaten d;
    d.ergebnis = &v.text;
    for (auto _ : state) benchmark::DoNotOptimize(TextauftragSetzen(Druckart::Ergebnis, d, Einstellungen{}, mass));
}
BENCHMARK(BM_BescheidSetzen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the benchmark run without a display; it must be set before
    // QGuiApplication is constructed, and an existing setting is left alone.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
