// The whole drill-data reader on a file of any bytes: what it stores, the drill entries, the
// extents, the limits of the table and the error texts are those of the straightforward reading;
// entry 0 is never touched, and a read that fails keeps the holes before the faulty line.
#include "Model.h"
#include "Reference.h"
#include "SouborMer.h"
#include "Zaklad.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <string>
#include <vector>

namespace {
struct Vrtak {
    int vrtak;
    TColor barva;
    bool operator==(const Vrtak&) const = default;
};

QString CestaSouboru() {
    static const QString cesta =
        QDir::temp().filePath(QStringLiteral("dirkomat-fuzz-%1.mer").arg(QCoreApplication::applicationPid()));
    return cesta;
}

void Zapis(const std::uint8_t* data, std::size_t size) {
    QFile f(CestaSouboru());
    Over(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
    Over(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size), "short write");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Zapis(data, size);
    // The reset of the open flows, and sentinels in the entry that is never used.
    PosledniX = PosledniY = PosledniT = 0;
    MinX = MinY = MaxX = MaxY = 0;
    PocetOtvoru = 0;
    PocetVrtaku = 0;
    OtvorX[0] = OtvorY[0] = 0x5a5a5a5a;
    OtvorVrtak[0] = OtvorZobrazen[0] = OtvorVybran[0] = 0xa5;
    OtvorBarva[0] = OtvorBarvaVyberu[0] = 0x00c0ffee;

    std::vector<Vrtak> vrtaky;
    std::string vysledek; // the warning, or the error text
    try {
        vysledek = NactiOtvoryMer(CestaSouboru(), [&](std::uint8_t v, TColor b) {
                       Over(int(PocetVrtaku) == int(vrtaky.size()) + 1, "drill entry not counted");
                       vrtaky.push_back({v, b});
                   }).toStdString();
    } catch (const EConvertError& e) {
        vysledek = "!" + e.Message.toStdString();
    } catch (const EInOutError& e) {
        Porucha("input/output error on a readable file: " + e.Message.toStdString());
    }

    Over(PocetOtvoru >= 0 && PocetOtvoru <= KapacitaOtvoru, "hole count outside 0..30000");
    Over(PocetVrtaku <= MaxVrtaku, "more than 255 drill entries");
    Over(OtvorX[0] == 0x5a5a5a5a && OtvorY[0] == 0x5a5a5a5a && OtvorVrtak[0] == 0xa5 &&
             OtvorZobrazen[0] == 0xa5 && OtvorVybran[0] == 0xa5 && OtvorBarva[0] == 0x00c0ffee &&
             OtvorBarvaVyberu[0] == 0x00c0ffee,
         "entry 0 was written");

    // The straightforward reading of the same bytes.
    NaivniModalni m;
    std::vector<std::int32_t> xs, ys;
    std::vector<int> ts;
    std::vector<Vrtak> nvrtaky;
    std::string nvysledek;
    int predchozi = 0;
    TParaBarev barvy{clBlack, clBlack};
    std::vector<TParaBarev> pary;
    std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    try {
        for (const std::string& radek : NaivniRadky({reinterpret_cast<const char*>(data), size})) {
            std::int32_t x, y;
            std::uint8_t t;
            if (!NaivniRozeberRadek(radek, m, x, y, t)) continue;
            if (xs.size() >= 30000) {
                nvysledek = "Soubor obsahuje více než 30000 otvorů. Načteno je prvních 30000 otvorů.";
                break;
            }
            if (t != predchozi && nvrtaky.size() >= 255) {
                nvysledek =
                    "Soubor mění vrták více než 255krát. Načteny jsou otvory před 256. změnou vrtáku.";
                break;
            }
            if (t != predchozi) {
                barvy = PaletaBarev[nvrtaky.size() % 7 + 1];
                nvrtaky.push_back({t, barvy.Normalni});
            }
            predchozi = t;
            xs.push_back(x);
            ys.push_back(y);
            ts.push_back(t);
            pary.push_back(barvy);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    } catch (const NaivniChyba& e) {
        nvysledek = "!" + e.zprava;
    }

    Over(vysledek == nvysledek, "outcome '" + vysledek + "' instead of '" + nvysledek + "'");
    Over(std::size_t(PocetOtvoru) == xs.size(), "hole count differs");
    Over(vrtaky == nvrtaky && PocetVrtaku == nvrtaky.size(), "drill entries differ");
    for (std::size_t i = 1; i <= xs.size(); ++i) {
        const std::size_t j = i - 1;
        Over(OtvorX[i] == xs[j] && OtvorY[i] == ys[j] && OtvorVrtak[i] == ts[j], "hole differs");
        Over(OtvorBarva[i] == pary[j].Normalni && OtvorBarvaVyberu[i] == pary[j].Vyber, "colours differ");
        Over(OtvorZobrazen[i] == 1 && OtvorVybran[i] == 0, "flags of a new hole");
    }
    Over(MinX == minX && MaxX == maxX && MinY == minY && MaxY == maxY, "extents differ");
    Over(PosledniX == m.x && PosledniY == m.y && PosledniT == m.t, "modal values differ");
    return 0;
}
