// The board's copper (and mask, silkscreen) under the holes: the Gerber layers the user opened with
// "Soubor > Podklad Gerber…", how each is shown, and their drawing in the board view and in the
// exported pictures. A layer is drawn once into an image of its own for a view (scale, scroll,
// size) and kept: a paint that changes only the holes or the selection copies it.
#pragma once

#include "Gerber.h"
#include "Zaklad.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;
class TCanvas;
struct TParametryKresleni;

struct TPodkladovaVrstva {
    TGerberVrstva Vrstva;
    QString Soubor; // the file it came from
    QColor Barva;   // its copper's colour
    bool Zobrazena = true;
    int Kryti = 60; // opacity in per cent, 10..100
};

// The layers in the board's stack order from the top, as the list shows them: seen from above the
// first is drawn over the others, seen from below the last. A new layer goes to its side's place
// (MistoNoveVrstvy); the user may move layers in the list.
extern std::vector<TPodkladovaVrstva> PodkladGerber;
std::size_t MistoNoveVrstvy(const TGerberVrstva& v);
// The k-th layer to draw (the lowest first) of n, seen from above or from below.
std::size_t PoradiKresleni(std::size_t k, std::size_t n, bool zespodu);
// Changes with every change of the layers or of how they are shown: the board's cached
// background knows from it when to draw again.
extern std::uint64_t GeneracePodkladu;
void PodkladZmenen();

// The colours offered for layers, with their Czech names; a new layer takes the next one.
struct TBarvaVrstvy {
    const char* Jmeno;
    QRgb Barva;
};
const std::vector<TBarvaVrstvy>& BarvyVrstev();
QColor BarvaNoveVrstvy(std::size_t poradi);

// The shown layers under the holes in the drawing of `p`: on the view's image from the kept
// images, on an export's painter at the device's resolution.
void KresliPodklad(TCanvas& c, const TParametryKresleni& p);

// One layer into an image of w × h pixels: pixel (i, j) shows drawing unit (i / g, j / g) of the
// drawing `p`. Dark objects in the colour, clear objects cut back to transparent; the rest is
// transparent.
QImage ObrazVrstvy(const TGerberVrstva& v, QColor barva, const TParametryKresleni& p, double g, int w, int h);

// How many times a layer was drawn rather than copied from its kept image.
extern unsigned long long PocetKresleniPodkladu;
