#include "ZapisExcellon.h"

#include "Editace.h"
#include "Model.h"
#include "ZapisDat.h"
#include "Drazky.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <charconv>
#include <cmath>

namespace {
// Hundredths of a millimetre as millimetres with two decimals and a point: "-12.05", "0.00".
char* Milimetry(char* p, std::int64_t v) {
    if (v < 0) *p++ = '-';
    const std::uint64_t a = v < 0 ? std::uint64_t(-v) : std::uint64_t(v);
    p = std::to_chars(p, p + 20, a / 100).ptr;
    *p++ = '.';
    *p++ = char('0' + a % 100 / 10);
    *p++ = char('0' + a % 10);
    return p;
}

char* Nastroj(char* p, std::uint8_t t) {
    *p++ = 'T';
    if (t < 10) *p++ = '0';
    return std::to_chars(p, p + 3, unsigned(t)).ptr;
}

bool Pouzitelny(double mm) {
    return std::isfinite(mm) && mm > 0 && mm <= 100;
}
} // namespace

TTextExcellon TextExcellon(const std::int32_t* X, const std::int32_t* Y, const std::uint8_t* T, int n,
                           const TPrumerVrtaku& prumer, const std::int32_t* drazka) {
    TTextExcellon vysledek;
    std::array<bool, 256> pouzit{};
    for (int i = 1; i <= n; ++i)
        pouzit[T[i]] = true;
    std::string& text = vysledek.Text;
    text = "M48\r\nMETRIC,TZ\r\nFMAT,2\r\n";
    std::array<bool, 256> sPrumerem{};
    for (int t = 0; t < 256; ++t) {
        if (!pouzit[std::size_t(t)]) continue;
        double mm = 0;
        if (!prumer || !prumer(std::uint8_t(t), mm) || !Pouzitelny(mm)) {
            vysledek.BezPrumeru.push_back(std::uint8_t(t));
            continue;
        }
        sPrumerem[std::size_t(t)] = true;
        char buf[8];
        text.append(buf, std::size_t(Nastroj(buf, std::uint8_t(t)) - buf));
        text += 'C';
        text += CisloNaTextUtf8(5, mm);
        text += "\r\n";
    }
    text += "%\r\n";

    // The slots written as slots: their ends and corners, and the block of rows each stands for.
    TObrysyDrazek obrysy;
    TBlokyOtvoru bloky;
    if (drazka) {
        obrysy = ObrysyDrazek(drazka, n);
        bloky = BlokyOtvoru(drazka, n);
    }
    // A hole line is at most "X" + 12 + "Y" + 12 + CR LF = 28 bytes, a tool line at most 6; a slot
    // takes at most 40 more and 32 per corner.
    const std::size_t zacatek = text.size();
    text.resize(zacatek + std::size_t(n > 0 ? n : 0) * 36 + 8 + obrysy.Pocet() * 40 + obrysy.Radky.size() * 32);
    char* p = text.data() + zacatek;
    const auto bod = [&](int i) {
        *p++ = 'X';
        p = Milimetry(p, X[i]);
        *p++ = 'Y';
        p = Milimetry(p, Wrap32(-std::int64_t(Y[i])));
    };
    const auto konecRadku = [&] {
        *p++ = '\r';
        *p++ = '\n';
    };
    const auto radek = [&](std::string_view s) {
        for (char c : s)
            *p++ = c;
        konecRadku();
    };
    std::size_t drazkaObrysu = 0; // the next slot of `obrysy`
    for (int i = 1; i <= n; ++i) {
        if (i == 1 || T[i] != T[i - 1]) {
            p = Nastroj(p, T[i]);
            konecRadku();
        }
        if (drazka && drazka[i] != 0 && (i == 1 || std::abs(std::int64_t(drazka[i])) != std::abs(std::int64_t(drazka[i - 1])))) {
            // The first row of a slot's block.
            const std::size_t d = drazkaObrysu++;
            const std::size_t od = obrysy.Zacatek[d], doo = obrysy.Zacatek[d + 1];
            const auto blok = std::upper_bound(bloky.Zacatek.begin(), bloky.Zacatek.end(), i);
            const int konecBloku = *blok;
            if (doo - od >= 2 && sPrumerem[T[i]]) {
                if (doo - od == 2) {
                    bod(obrysy.Radky[od]);
                    *p++ = 'G';
                    *p++ = '8';
                    *p++ = '5';
                    bod(obrysy.Radky[od + 1]);
                    konecRadku();
                } else {
                    *p++ = 'G';
                    *p++ = '0';
                    *p++ = '0';
                    bod(obrysy.Radky[od]);
                    konecRadku();
                    radek("M15");
                    for (std::size_t k = od + 1; k < doo; ++k) {
                        *p++ = 'G';
                        *p++ = '0';
                        *p++ = '1';
                        bod(obrysy.Radky[k]);
                        konecRadku();
                    }
                    radek("M16");
                    radek("G05");
                }
                i = konecBloku - 1;
                continue;
            }
        }
        bod(i);
        konecRadku();
    }
    for (char c : {'M', '3', '0', '\r', '\n'})
        *p++ = c;
    text.resize(std::size_t(p - text.data()));
    return vysledek;
}

QString ZapisExcellon(const QString& path, const TPrumerVrtaku& prumer,
                      std::vector<std::uint8_t>& bezPrumeru) {
    TTextExcellon t =
        TextExcellon(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru, prumer, OtvorDrazka.data());
    bezPrumeru = std::move(t.BezPrumeru);
    return ZapisSouborBezpecne(path, t.Text);
}

QString TextBezPrumeru(const std::vector<std::uint8_t>& bezPrumeru) {
    QStringList vrtaky;
    for (std::uint8_t t : bezPrumeru)
        vrtaky << QStringLiteral("T ") + QString::number(t);
    if (vrtaky.size() == 1)
        return QStringLiteral("Vrták %1 nemá zadaný použitelný průměr; v souboru Excellon je bez definice "
                              "průměru.")
            .arg(vrtaky.first());
    return QStringLiteral("Vrtáky %1 nemají zadaný použitelný průměr; v souboru Excellon jsou bez "
                          "definice průměru.")
        .arg(vrtaky.join(QStringLiteral(", ")));
}
