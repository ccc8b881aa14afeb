// The lines of a diameters file (".dri"), without any window.
#pragma once

#include <string>
#include <string_view>

// One line of a diameters file: "T", one or two digits of the tool number (or a digit and a
// separator), the diameter as a run of digits, points and commas, and at least one character after
// it. Spaces do not count anywhere. Gives the drill's text ("T 5") and the diameter in millimetres;
// false for a line that is not of this shape.
bool RozeberPrumer(std::string_view radek, std::string& vrtak, double& prumerMm);
