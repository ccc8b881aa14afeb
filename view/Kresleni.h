// Shared by the drawing view's own files and the exports of the drawing.
#pragma once

#include "Zaklad.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

class TCanvas;

// Counts the full repaints of the drawing area, so a view command can tell whether the scroll
// bar's event already redrew the view.
extern unsigned long long PocetVykresleni;

// The machine's travel path drawn over the board ("Zobrazit dráhu pojezdu").
extern bool ZobrazitDrahu;

// What the board routine draws and where: the same routine fills the drawing area and the
// exported pictures. Drawing unit (x, y) shows the board point whose scaled coordinates
// (X div s, stored Y div s) are (x + px, y + py).
struct TParametryKresleni {
    int s = 100;                 // board units per drawing unit (1 and more)
    std::int64_t px = 0, py = 0; // scaled coordinates at the left and top edge
    std::int64_t W = 0, H = 0;   // size of the drawing in drawing units
    int k = 2;                   // arm of a hole's cross in drawing units
    std::uint8_t rezim = 0;      // display mode, as RezimZobrazeni
    bool draha = false;          // the travel path under the holes
    int sirkaPera = 1;           // pen width of holes and axes, in device units (painters only)
    int sirkaDrahy = 1;          // pen width of the travel path, in device units (painters only)
    // The screen's grey background and white axes; an export draws on white paper, with grey axes
    // and grey for a hole or leg whose colour is the background's.
    TColor pozadi = clBtnFace;
    TColor osy = clWhite;
    TColor mistoPozadi = clBtnFace;
    // The Gerber layers' state (GeneracePodkladu) the drawing shows under the holes.
    std::uint64_t podklad = 0;
    // Seen from below: the copper layers drawn in the stack's reverse order.
    bool zespodu = false;
};

// Background, axes, the travel path when asked for, and every shown hole, in table order. On an
// image canvas the background, axes and path are kept as a layer and copied while the view and
// the holes' coordinates, colours and shown flags stay as they were.
void KresliDesku(TCanvas& c, const TParametryKresleni& p);

// Where a found hole is put in a drawing area of `plocha` pixels of which a window covers
// `zakryto`: the centre, unless the window covers it; then the middle of the largest part left free.
QPoint MistoNalezenehoOtvoru(QSize plocha, QRect zakryto);

// The board's extents the view scrolls over and "Zobrazit celou vrtačku" fits: the holes' (MinX ...,
// with their margin) and the shown copper layers', with the same margin, in the table's units.
struct TRozsahPohledu {
    std::int32_t MinX, MinY, MaxX, MaxY;
};
TRozsahPohledu RozsahPohledu();
// How many times the path was drawn rather than copied; and the layer dropped, so the next paint
// draws it anew.
extern unsigned long long PocetKresleniDrahy;
void ZahodVrstvuDrahy();

// One hole centred at (X, Y) in the given display mode; s is the scale that sizes its circle, k
// the arm of its cross.
void KresliOtvorNa(TCanvas& c, int X, int Y, std::uint8_t Vrtak, TColor Barva, std::uint8_t rezim, int s,
                   int k);
