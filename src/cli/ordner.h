// quarnel-cli ordner: the check of the printed texts for many threads at once.
#pragma once

#include <functional>
#include <memory>

#include "results/pruefbericht.h"

namespace quarnel::cli {

// What the check of the printed texts needs while a folder is read: set up
// once on the calling thread (the program's measuring environment), then
// called from the scan's threads. Empty where the program cannot measure.
struct ParalleleTextpruefung {
    std::shared_ptr<void> umgebung;  // held while the scan runs
    Befundergaenzung pruefung;
};
std::function<ParalleleTextpruefung()>& OrdnerTextpruefung();

}  // namespace quarnel::cli
