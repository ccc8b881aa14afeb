// Shortening the drilling machine's travel, or its job time, without any window. Each run
// (consecutive holes of one drill) keeps its place in the table and its holes; inside it the path
// runs from a fixed start (the zero point for the first run, the last hole of the run before for
// every other) through all its holes to a free end, or, for the last run of a job that returns to
// the zero point, back to the zero point.
//
// The path is improved by a Lin–Kernighan-style local search: chains of 2-opt exchanges that may
// each lose on their own as long as the chain gains in total (sequential 3-opt moves and deeper),
// and Or-opt moves of chains of 1 to 3 holes, with candidates from each hole's nearest neighbours
// and don't-look bits. Every run is improved from the order it has before the command and from the
// nearest-neighbour order, and the better of the two is kept; the whole never comes out worse than
// the order before.
//
// What a move costs is a parameter: its straight-line length (the travel as the data analysis
// measures it) or its time by the machine's profile.
#pragma once

#include "CasPrace.h"
#include "DataPojezdu.h"
#include "ProfilStroje.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The travel through rows 1..Pocet in the order `poradi` (1-based, poradi[i] is the row that comes
// i-th; empty means the table's order). From the zero point when `odNuly`, otherwise from the first
// hole, as the data analysis counts it; back to the zero point at the end when `zpet`.
long double DelkaPojezdu(const TDataPojezdu& data, bool odNuly, const std::vector<std::int32_t>& poradi = {},
                         bool zpet = false);

// What a move costs to the search.
class TCenaPresunu {
public:
    // The straight-line length in millimetres.
    TCenaPresunu() = default;
    // The time in seconds by the profile. Moves that take equally long are told apart by their
    // length, a millimetre weighing as a nanosecond, so that of equal times the shorter path wins.
    explicit TCenaPresunu(const TProfilStroje& profil) : m_profil(profil), m_cas(TModelCasu(profil)) {}

    // The profile whose time is the cost; none when the cost is the length.
    const std::optional<TProfilStroje>& Profil() const { return m_profil; }
    double operator()(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
        const double dx = double(std::int64_t(x2) - x1) / 100.0, dy = double(std::int64_t(y2) - y1) / 100.0;
        const double delka = std::sqrt(dx * dx + dy * dy);
        return m_cas ? m_cas->Presun(dx, dy) + delka * 1e-9 : delka;
    }

private:
    std::optional<TProfilStroje> m_profil;
    std::optional<TModelCasu> m_cas;
};

// How long the search may go on. Both limits hold together; 0 means no limit. A limit of steps
// (holes taken up by the search) gives the same result on every machine, as tests want; the
// windows give a limit of seconds.
struct TRozpocetHledani {
    double Sekund = 0;
    std::int64_t Kroku = 0;
};

struct TNastaveniZkraceni {
    TCenaPresunu Cena;
    // The last run ends at the zero point (the job returns there), rather than anywhere.
    bool NavratDoNuly = false;
    // Each run is also improved from the nearest-neighbour order, and the better kept.
    bool ZNejblizsiho = true;
    TRozpocetHledani Rozpocet;
};

// Called now and then while the search runs: the drill of the run being shortened and the row
// where that run begins, so that the caller can show progress and let the window system breathe.
using TPrubehZkraceni = std::function<void(std::uint8_t vrtak, int radek)>;

// How many nearest holes each hole offers as candidates.
constexpr int Sousedu = 10;

// The shortened order: a 1-based permutation of rows 1..Pocet (entry 0 is 0); entry i is the row
// whose hole comes i-th. Every row stays inside its run and the runs keep their order. The job
// never costs more than in the table's present order: with the length as the cost, the travel from
// the zero point (and back, with NavratDoNuly) is never longer, with the time, CasPrace of the
// profile is never longer and, when it is no shorter, neither is that travel. Unless the order
// gains, the table's order comes back unchanged.
std::vector<std::int32_t> ZkraceniPojezdu(const TDataPojezdu& data, const TNastaveniZkraceni& nastaveni = {},
                                          const TPrubehZkraceni& prubeh = {});

// The time-optimised order for a profile, as "Zkrátit pojezd" and the command line make it:
// the cost is the profile's move time, the last run returns to the zero point when the profile
// says so. `zNejblizsiho`: also start from the nearest-neighbour order (the windows do; the
// command line starts from the file's order only).
std::vector<std::int32_t> ZkraceniCasu(const TDataPojezdu& data, const TProfilStroje& profil,
                                       bool zNejblizsiho, const TRozpocetHledani& rozpocet = {},
                                       const TPrubehZkraceni& prubeh = {});

// The job before and after a shortening of the global table: its time by the profile and its
// travel from the zero point (and back, when the profile returns there), and whether any row moved.
struct TZkraceniTabulky {
    bool Zmena = false;
    double CasPred = 0, CasPo = 0;
    // The travel from the zero point (and back to it when the profile returns there), which the
    // data analysis leaves out.
    long double Pred = 0, Po = 0;
    bool NavratDoNuly = true;
};
// The order ZkraceniCasu gives for rows 1..n of the global table (at most its capacity), measured
// before and after; the table itself is not touched.
std::vector<std::int32_t> PoradiZkraceniTabulky(int n, const TProfilStroje& profil, bool zNejblizsiho,
                                                TZkraceniTabulky& z, const TRozpocetHledani& rozpocet = {},
                                                const TPrubehZkraceni& prubeh = {});
// The command line's shortening of the global table for the profile's job time, from the table's
// order (no nearest-neighbour start unless `zNejblizsiho`) and without a time limit, so that the
// same file always gives the same order: every row moves as a whole, and only when the job gains.
TZkraceniTabulky ZkratPojezdTabulky(int n, const TProfilStroje& profil, bool zNejblizsiho = false,
                                    const TPrubehZkraceni& prubeh = {});
// The closing notice: "Čas práce zkrácen z … na … (o … s, … %). Pojezd z … mm na … mm, …" or, when
// nothing moved, that no faster order was found; the travel says that it counts the moves from
// (and back to) the zero point, which the data analysis leaves out. The numbers with the decimal
// separator of the regional settings (QLocale()) and no digit grouping.
QString TextZkraceni(const TZkraceniTabulky& z);
