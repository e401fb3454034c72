/*
 * Handles the settings dialog and the small tool windows of the main window. After the settings
 * dialog closes, colour, balance panel, insert mode, start picture and title are applied again.
 * The screen-width command resizes the window and centres it horizontally. Calendar, calculator
 * and info all open through KleinesFenster, which sizes them and outlines their centred spot while
 * they run.
 */
#include "shell/tf_globmain_intern.h"

namespace quarnel::gui {

using namespace globmain;

// --- settings and the small windows -------------------------------------------------------

void TF_GlobMain::K_VoreinItemClick() {
    TxGlobConf d(this, einst_, *dienste_.meldungen);
    d.hilfeZeigen = [this](const std::string& seite, bool browser) {
        Hilfeanzeigen(seite, {}, browser, true);
    };
    d.exec();
    FarbeSetzen();
    // With the running computation switched off, the old balance would otherwise stay in the
    // panel.
    if (!einst_.lfdBerechnung) SaldoLeeren();
    EingabeFeld::StandardUeberschreiben() = !einst_.insert;
    StartbildZeigen();
    // StartbildZeigen brings the picture panel back, so it is hidden again while pages are open.
    if (SeitenOffen()) bildPnl_->hide();
    FensterTitelSetzen();
}

void TF_GlobMain::BildschirmClick(int prozent) {
    QScreen* sc = screen();
    if (!sc) return;
    const QRect r = sc->availableGeometry();
    // Example: a screen 1920 wide at 75 % gives lround(1440.0) = 1440.
    const int w = static_cast<int>(std::lround(sc->geometry().width() * prozent / 100.0));
    // the window's frame counts: at 100 % the framed window fills the free width
    const int rahmen = std::max(0, frameGeometry().width() - width());
    // The frame is subtracted only when the request reaches the free width: w 1920, free 1920,
    // frame 16 gives a width of 1904.
    resize(std::min(w, r.width()) - (w >= r.width() ? rahmen : 0), height());
    move(r.x() + (r.width() - frameGeometry().width()) / 2, y());
    Geometrie();
    QTimer::singleShot(10, this, &TF_GlobMain::StartbildAnpassen);
}

void TF_GlobMain::KleinesFenster(Tform13& d) {
    d.adjustSize();
    const QSize s(Tform13::SkalierteBreite(d.width(), width()), d.height());
    const QRect ziel(mapToGlobal(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2)),
                     s);
    // The outline is drawn before the modal dialog runs and removed after it; with animation on, a
    // 200 ms wait comes first.
    Tform13::Umriss(ziel, true);
    d.exec();
    if (Tform13::AnimationAn()) Warten(200);
    Tform13::Umriss(ziel, false);
}

void TF_GlobMain::KalenderClick() {
    TxKalender d(this);
    KleinesFenster(d);
}

void TF_GlobMain::RechnerClick() {
    TxRechner d(this);
    KleinesFenster(d);
}

void TF_GlobMain::InfoClick() {
    TxInfo d(this);
    KleinesFenster(d);
}

}  // namespace quarnel::gui
