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
    // What the user should look at before using the fit (a scale more than 0.5 % off, a leftover
    // error over 0.05 mm, a mirrored fit); empty when nothing.
    QStringList Varovani;
};

// The limits of the warnings.
constexpr double LicovaniMaxOdchylkaMeritka = 0.005; // 0.5 %
constexpr double LicovaniMaxZbytek = 5.0;            // 0.05 mm in hundredths

// Two holes: the rotation, uniform scale and shift that take both exactly onto their measurements.
// Three or more: the affine transform that fits them best in the least-squares sense (three holes
// are matched exactly, so their leftover errors are 0; a fourth gives a check). Holes that
// coincide, lie on one line (three or more), or measurements that do so, give Chyba.
TLicovani SpocitejLicovani(const std::vector<TReferencniOtvor>& otvory);

// Every hole 1..n through the transform, rounded half away from zero to hundredths and stopped at
// the ends of the 32-bit range.
void PouzijLicovani(TTabulkaOtvoru& t, std::int32_t n, const TTransformace& tr);

// The hole of 1..n nearest to a point of the file's coordinates (the first of equally near), or 0
// when n < 1.
std::int32_t NejblizsiOtvor(const TTabulkaOtvoru& t, std::int32_t n, double x, double y);
