// The drilling job in machine time, from the machine's profile:
// - one axis moving L mm from rest to rest at rapid speed v (mm/s) and acceleration a (mm/s²)
//   takes 0 for L = 0, L/v + v/a when L >= v²/a (it reaches full speed), otherwise 2·√(L/a);
// - a move from hole to hole takes the longer of the two axes' times when they move together,
//   their sum when one follows the other;
// - the job: the move from the zero point to the first hole, every move from hole to hole in the
//   table's order (across drill changes too) and the move back to the zero point when the profile
//   asks for it, plus the time per hole for every hole and one tool change at the start of every
//   run of one drill. Every hole of the table counts, shown or hidden.
#pragma once

#include "DataPojezdu.h"
#include "ProfilStroje.h"

#include <QString>

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <vector>

// One axis from rest to rest over `delka` millimetres.
double CasOsy(double delka, double rychlost, double zrychleni);

// The profile's move times, with the speeds turned into mm/s once.
class TModelCasu {
public:
    explicit TModelCasu(const TProfilStroje& p);
    // A move of dx and dy millimetres (either sign). Inline: a job's estimate takes one per hole.
    double Presun(double dx, double dy) const {
        const double tx = m_x.Cas(dx), ty = m_y.Cas(dy);
        return m_soucasne ? std::max(tx, ty) : tx + ty;
    }
    // t[i] = Presun(dx[i] / 100, dy[i] / 100) for i below n, to the last bit: moves given in
    // hundredths, two at a time where the processor can, so that neighbouring moves' divisions and
    // roots overlap.
    void Presuny(const double* dx, const double* dy, double* t, std::size_t n) const;
    // A move between two stored positions (hundredths of a millimetre).
    double Presun(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
        return Presun(double(std::int64_t(x2) - x1) / 100.0, double(std::int64_t(y2) - y1) / 100.0);
    }

private:
    struct TOsa {
        double V, A, Mez, Dobeh; // speed mm/s, acceleration, v²/a, v/a
        // Rest to rest over l millimetres: a triangle profile below Mez, else a trapezoid.
        double Cas(double l) const {
            l = std::fabs(l);
            if (l == 0) return 0;
            if (l >= Mez) return l / V + Dobeh;
            return 2 * std::sqrt(l / A);
        }
    };
    TOsa m_x, m_y;
    bool m_soucasne;
};

// One run of consecutive holes of one drill and what it costs: its tool change, the moves that
// bring the head to each of its holes (the first from the previous run's last hole or from the
// zero point) and, for the last run, the move back to the zero point, and its holes.
struct TCasBehu {
    std::uint8_t Vrtak = 0;
    int Prvni = 0; // the run's first row (in the order measured)
    int Otvoru = 0;
    double Presuny = 0, Vrtani = 0, Vymena = 0;
    double Celkem() const { return Presuny + Vrtani + Vymena; }
};

struct TCasPrace {
    double Presuny = 0, Vrtani = 0, Vymeny = 0;
    std::vector<TCasBehu> Behy;
    double Celkem() const { return Presuny + Vrtani + Vymeny; }
};

// The job time of rows 1..Pocet in the order `poradi` (as DelkaPojezdu takes it; empty: the
// table's order). An empty table takes no time: nothing is drilled, nothing changed, no move made.
TCasPrace CasPrace(const TDataPojezdu& data, const TProfilStroje& profil,
                   const std::vector<std::int32_t>& poradi = {});

// Seconds as "m:ss" below an hour and "h:mm:ss" from an hour on, rounded to whole seconds.
QString TextCasu(double sekundy);
