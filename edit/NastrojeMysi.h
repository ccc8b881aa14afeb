// What the mouse tools of the drawing area share inside edit/.
#pragma once

#include <cstdint>

class TDirkomatForm;

struct TBodSveta {
    std::int32_t X, Y; // board X and stored (sign-inverted) Y
};

// The board point under a pixel of the drawing area at the current scale and scroll positions,
// in 32-bit machine arithmetic: (pixel + position) * scale, wrapped.
TBodSveta SvetovyBod(const TDirkomatForm& f, int X, int Y);

// The zero-point tool's click: the clicked point becomes the origin of every hole.
void ZmenaNulovehoBodu(TDirkomatForm& f, int X, int Y);

// The measuring tool (RezimMysi 3). A point of the drawing area, or the centre of the nearest shown
// hole drawn within 8 pixels of it.
TBodSveta PrichycenyBod(const TDirkomatForm& f, int X, int Y);
// The press starts a measurement at its point; moves and the release (konec) set the other end.
void MereniStisk(TDirkomatForm& f, int X, int Y);
void MereniPohyb(TDirkomatForm& f, int X, int Y, bool konec);
