// The copper of one side as a fabricator's check sees it: the union of the layer's dark objects
// (pads, tracks, pours, zones together) minus what later clear objects take away, in file order;
// and, for a point in it, the distance to the nearest edge of the copper region around the point.
//
// The shapes are Clipper's integer polygons (Debian's libpolyclipping): arcs and circles as chords
// within kToleranceMedi of the true edge, so a distance is right within that much. KOkraji builds
// the union only in a square about the point from the objects that reach into it (the indexed
// check); KOkrajiCeleVrstvy builds the whole layer's union once (the literal form, for tests and the
// benchmark).
#pragma once

#include "Gerber.h"

#include <cstdint>
#include <memory>
#include <vector>

// Chords stay this close to the true arcs (0.25 µm), within the 1 µm a ring is trusted to.
constexpr TDelka kToleranceMedi = 2500;

class TMedStrany {
public:
    explicit TMedStrany(const TGerberVrstva& v);
    ~TMedStrany();
    TMedStrany(const TMedStrany&) = delete;
    TMedStrany& operator=(const TMedStrany&) = delete;

    // The distance in units from p to the nearest edge of the copper region containing p, from the
    // objects `objekty` (ascending; at least every object whose box meets the square of half side
    // `dosah` about p). Any distance of `dosah` or more is reported as `dosah` (the edge lies beyond
    // the square); negative infinity when p is in no copper.
    double KOkraji(TBod p, const std::vector<std::int32_t>& objekty, double dosah);
    // The same from the union of the whole layer, made at the first call.
    double KOkrajiCeleVrstvy(TBod p);

private:
    struct TData;
    std::unique_ptr<TData> m;
};
