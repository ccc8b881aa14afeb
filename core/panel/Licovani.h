// Fitting the drill data onto reference holes measured on the machine: the board clamped on the
// table is shifted, turned and a little shrunk or stretched; two or more holes measured there give
// the transform that brings every hole where it really is.
#pragma once

#include "Model.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// A reference hole: where the data have it and where the machine measured it, both in the file's
// coordinates (Y with the file's sign), hundredths of a millimetre.
struct TReferencniOtvor {
    double X = 0, Y = 0;
    double MX = 0, MY = 0;
};

// x' = A x + B y + C, y' = D x + E y + F in the file's coordinates, hundredths.
struct TTransformace {
    double A = 1, B = 0, C = 0, D = 0, E = 1, F = 0;
};

struct TLicovani {
    // Empty when the fit succeeded; otherwise a Czech message why the holes give no transform.
    QString Chyba;
    TTransformace T;
    double PosunX = 0, PosunY = 0; // hundredths
    double UhelStupnu = 0;         // the turn, anticlockwise
    // The change of size in parts per million: the area's for the whole, and each axis' own.
    double MeritkoPpm = 0, MeritkoXPpm = 0, MeritkoYPpm = 0;
    // The distance of each reference hole's transformed position from its measured one, hundredths.
    std::vector<double> Zbytky;
    // How many of the holes the transform was fitted on (2 or 3); those after them are checks.
    std::size_t Licovanych = 0;
    // What the user should look at before using the fit (a scale more than 0.5 % off, a check hole
    // further than the tolerance from its measurement, naming it, a mirrored fit); empty when
    // nothing.
    QStringList Varovani;
};

// The limits of the warnings.
constexpr double LicovaniMaxOdchylkaMeritka = 0.005; // 0.5 %
constexpr double LicovaniMaxZbytek = 5.0;            // 0.05 mm in hundredths

// Two holes: the rotation, uniform scale and shift that take both exactly onto their measurements.
// Three: the affine transform through all three. A fourth (and any after it) is a check: the fit is
// made on the first three alone, so one bad measurement cannot hide in it, and a check hole whose
// leftover error exceeds `tolerance` (hundredths) is named in Varovani. Holes that coincide, lie on
// one line (three or more), or measurements that do so, give Chyba.
TLicovani SpocitejLicovani(const std::vector<TReferencniOtvor>& otvory, double tolerance = LicovaniMaxZbytek);

// The fit as the dialog and the command line show it: "Posun: X … mm, Y … mm", "Otočení: …°",
// "Měřítko: … ppm (X … ppm, Y … ppm)" and "Zbytkové chyby: 1: … mm; …" on four lines, a check
// hole's error marked "(kontrolní)"; no line end after the last.
QString TextLicovani(const TLicovani& v);

// Every hole 1..n through the transform, rounded half away from zero to hundredths and stopped at
// the ends of the 32-bit range.
void PouzijLicovani(TTabulkaOtvoru& t, std::int32_t n, const TTransformace& tr);
// Why the transform cannot be used on holes 1..n: a hole would leave the range of coordinates
// (PolohaVRozsahu), where PouzijLicovani would stop it at an edge. Empty when every hole fits.
QString KontrolaRozsahuLicovani(const TTabulkaOtvoru& t, std::int32_t n, const TTransformace& tr);

// The hole of 1..n nearest to a point of the file's coordinates (the first of equally near), or 0
// when n < 1.
std::int32_t NejblizsiOtvor(const TTabulkaOtvoru& t, std::int32_t n, double x, double y);
