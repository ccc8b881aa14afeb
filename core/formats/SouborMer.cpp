#include "SouborMer.h"

#include "Model.h"
#include "Reader.h"

#include <string_view>

QString NactiOtvoryMer(const QString& path, const TNovyVrtak& novyVrtak) {
    TLineReader soubor(path);
    TPlneniTabulky tabulka(novyVrtak);
    std::string_view radek;
    while (soubor.ReadLine(radek)) {
        std::int32_t x, y;
        std::uint8_t t;
        if (!RozeberRadek(radek, x, y, t)) continue;
        if (!tabulka.Pridej(x, y, t)) break;
    }
    return tabulka.Omezeni;
}
