// The job time of the G-code the G-code profile writes (core/formats/ZapisGkodu.h): the estimate's
// G-code mode. Where CasPrace takes one time per hole and one per tool change from the machine
// profile, this one follows the program move by move:
// - X/Y moves as the machine profile times them (TModelCasu: speeds, accelerations, axes together
//   or one after the other): from the tool-change position to the run's first hole (by the tool
//   setter when the profile probes), from hole to hole, from a run's last hole to the change
//   position, from the last hole to the end position. With the positions in machine coordinates
//   (G53) where they lie on the board is not known: the trips to them are not counted and a run
//   follows the previous one directly;
// - every hole: the Z moves of PohybyOtvoru, feeds at the plunge feed and rapids at the profile's
//   rapid feed (straight, without acceleration), pecks and their clearances included;
// - every run: the tool change of the machine profile (CasVymeny: the operator's time at the
//   pause), the rapids from the safe height up to the tool-change height and back down (the first
//   run only down: where the head stands when the program starts is not known), the probe (down
//   at the probing feed to the setter, up at rapid) and the spin-up dwell;
// - the end: up to the tool-change height.
// The result is laid out as CasPrace's: moves, drilling and tool changes, per run and in total.
#pragma once

#include "CasPrace.h"
#include "ProfilGkodu.h"

// The seconds of one hole's Z moves.
double CasOtvoruGkodu(const TProfilGkodu& p);

TCasPrace CasPraceGkodu(const TDataPojezdu& data, const TProfilStroje& stroj, const TProfilGkodu& gkod,
                        const std::vector<std::int32_t>& poradi = {});
