// The line parser of drill-data files on any line and any modal values: the same holes, modal
// values and error texts as the straightforward form, and nothing but the conversion error.
#include "Model.h"
#include "Reader.h"
#include "Reference.h"
#include "Zaklad.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Nine bytes of modal values, then the line (line ends included: the parser takes any bytes).
    if (size < 9) return 0;
    std::int32_t x0, y0;
    std::memcpy(&x0, data, 4);
    std::memcpy(&y0, data + 4, 4);
    const int t0 = data[8];
    const std::string radek(reinterpret_cast<const char*>(data) + 9, size - 9);

    PosledniX = x0;
    PosledniY = y0;
    PosledniT = t0;
    std::int32_t x = 0, y = 0;
    std::uint8_t t = 0;
    bool otvor = false;
    std::string chyba;
    try {
        otvor = RozeberRadek(radek, x, y, t);
    } catch (const EConvertError& e) {
        chyba = e.Message.toStdString();
    }
    Over(PosledniT >= 0 && PosledniT <= 255, "modal T outside 0..255");

    NaivniModalni m{x0, y0, t0};
    std::int32_t nx = 0, ny = 0;
    std::uint8_t nt = 0;
    bool notvor = false;
    std::string nchyba;
    try {
        notvor = NaivniRozeberRadek(radek, m, nx, ny, nt);
    } catch (const NaivniChyba& e) {
        // The message carries the run as Latin-1; the run holds only ASCII characters.
        nchyba = e.zprava;
    }
    Over(chyba == nchyba, "error text '" + chyba + "' instead of '" + nchyba + "'");
    Over(PosledniX == m.x && PosledniY == m.y && PosledniT == m.t, "modal values differ");
    if (chyba.empty()) {
        Over(otvor == notvor, "hole or not differs");
        Over(x == nx && y == ny && t == nt, "values differ");
        Over(x == PosledniX && y == PosledniY && t == PosledniT, "outputs are not the modal values");
    }
    return 0;
}
