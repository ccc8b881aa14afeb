// The lines of a diameters file (".dri"), without any window.
#pragma once

#include <string>
#include <string_view>

// One line of a diameters file: "T", one or two digits of the tool number (or a digit and a
// separator), the diameter as a run of digits, points and commas, and at least one character after
// it. Spaces do not count anywhere. Gives the drill's text ("T 5") and the diameter in millimetres;
// false for a line that is not of this shape.
// `text`, when given, receives what follows the number as the line writes it, trimmed, when it is
// more than a unit the reader takes: "mm", or the inch mark it converts ("0.031(inch)"); else it is
// emptied. An exponent ("1e-9") is such text: the reader takes the digits before it alone.
bool RozeberPrumer(std::string_view radek, std::string& vrtak, double& prumerMm, std::string* text = nullptr);
