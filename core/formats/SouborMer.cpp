#include "SouborMer.h"

#include "Excellon.h"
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

void NulujModelPredNactenim() {
    PosledniX = PosledniY = PosledniT = 0;
    MinX = MinY = MaxX = MaxY = 0;
    PocetOtvoru = 0;
    PocetVrtaku = 0;
    SouborUlozeni.clear();
}

void PridejOkraj() {
    MinX = Saturate32(std::int64_t(MinX) - 3000);
    MinY = Saturate32(std::int64_t(MinY) - 3000);
    MaxX = Saturate32(std::int64_t(MaxX) + 3000);
    MaxY = Saturate32(std::int64_t(MaxY) + 3000);
}

QString NaplnZExcellonu(const TExcellonData& data, const TNovyVrtak& novyVrtak) {
    TPlneniTabulky tabulka(novyVrtak);
    for (std::size_t i = 0; i < data.X.size(); ++i)
        if (!tabulka.Pridej(data.X[i], data.Y[i], data.T[i])) break;
    return tabulka.Omezeni;
}
