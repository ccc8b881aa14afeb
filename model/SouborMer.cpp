#include "SouborMer.h"

#include "Model.h"
#include "Reader.h"

#include <string_view>

QString NactiOtvoryMer(const QString& path, const TNovyVrtak& novyVrtak) {
    TLineReader soubor(path);
    std::uint8_t predchoziVrtak = 0;
    // Holes before the first tool other than 0 get no drill entry and stay black.
    TParaBarev barvy{clBlack, clBlack};
    std::string_view radek;
    while (soubor.ReadLine(radek)) {
        std::int32_t x, y;
        std::uint8_t t;
        if (!RozeberRadek(radek, x, y, t)) continue;
        if (PocetOtvoru >= KapacitaOtvoru)
            return QStringLiteral("Soubor obsahuje více než %1 otvorů. Načteno je prvních %1 otvorů.")
                .arg(KapacitaOtvoru);
        if (t != predchoziVrtak && PocetVrtaku >= MaxVrtaku)
            return QStringLiteral(
                       "Soubor mění vrták více než %1krát. Načteny jsou otvory před %2. změnou vrtáku.")
                .arg(MaxVrtaku)
                .arg(MaxVrtaku + 1);
        const int n = ++PocetOtvoru;
        const auto i = std::size_t(n);
        OtvorX[i] = x;
        OtvorY[i] = y;
        OtvorVrtak[i] = t;
        if (t != predchoziVrtak) {
            ++PocetVrtaku;
            barvy = PaletaBarev[std::size_t((PocetVrtaku - 1) % 7 + 1)];
            if (novyVrtak) novyVrtak(t, barvy.Normalni);
        }
        predchoziVrtak = t;
        OtvorBarva[i] = barvy.Normalni;
        OtvorBarvaVyberu[i] = barvy.Vyber;
        OtvorZobrazen[i] = 1;
        OtvorVybran[i] = 0;
        if (x < MinX) MinX = x;
        if (x > MaxX) MaxX = x;
        if (y < MinY) MinY = y;
        if (y > MaxY) MaxY = y;
    }
    return {};
}
