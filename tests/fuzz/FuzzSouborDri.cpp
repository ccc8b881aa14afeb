// The diameters reader on a file of any bytes: the line reader gives the lines of the
// straightforward split, and each line gives the drill text and diameter of the step-by-step
// reading, or is skipped as it is.
#include "PrumeryVrtaku.h"
#include "Reader.h"
#include "Reference.h"
#include "SouborPrumeru.h"
#include "Zaklad.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {
bool Stejne(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0 && b == 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString cesta =
        QDir::temp().filePath(QStringLiteral("dirkomat-fuzz-%1.dri").arg(QCoreApplication::applicationPid()));
    {
        QFile f(cesta);
        Over(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
        Over(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size), "short write");
    }
    const std::vector<std::string> radky = NaivniRadky({reinterpret_cast<const char*>(data), size});
    std::size_t n = 0;
    try {
        TLineReader soubor(cesta);
        std::string_view radek;
        while (soubor.ReadLine(radek)) {
            Over(n < radky.size() && radek == radky[n], "line " + std::to_string(n) + " differs");
            std::string vrtak, nvrtak, beh;
            double prumer = 0;
            bool palce = false;
            const bool ok = RozeberPrumer(radek, vrtak, prumer);
            const bool nok = NaivniRozeberPrumer(radek, nvrtak, beh, palce);
            Over(ok == nok, "line taken or skipped differently");
            if (ok) {
                Over(vrtak == nvrtak, "drill text '" + vrtak + "' instead of '" + nvrtak + "'");
                Over(vrtak.size() >= 2 && vrtak.size() <= 4 && vrtak.compare(0, 2, "T ") == 0 &&
                         (vrtak.size() < 4 || vrtak[2] != '0'),
                     "drill text of a wrong shape");
                bool mimo = false;
                double cekane = NaivniTextNaCislo(beh, mimo);
                if (palce) cekane = cekane * 1.27 / 0.05;
                Over(!std::isnan(prumer) && prumer >= 0, "diameter negative or not a number");
                // A run at the very edge of the double range may read as 0 or as its value.
                Over(Stejne(prumer, cekane) || (mimo && prumer == 0), "diameter differs");
            }
            ++n;
        }
    } catch (const EInOutError& e) {
        Porucha("input/output error on a readable file: " + e.Message.toStdString());
    }
    Over(n == radky.size(), "line count differs");

    // The file's reader hands over what the line parser takes of each line, the first line without
    // a byte order mark, whatever its notice says.
    std::vector<std::pair<std::string, double>> cekane, predane;
    for (std::size_t i = 0; i < radky.size(); ++i) {
        std::string_view radek = radky[i];
        if (i == 0 && radek.starts_with("\xEF\xBB\xBF")) radek.remove_prefix(3);
        std::string vrtak, text;
        double prumer = 0;
        if (RozeberPrumer(radek, vrtak, prumer, &text)) cekane.emplace_back(vrtak, prumer);
    }
    try {
        CtiSouborPrumeru(cesta,
                         [&](const std::string& vrtak, double mm) { predane.emplace_back(vrtak, mm); });
    } catch (const EInOutError& e) {
        Porucha("input/output error on a readable file: " + e.Message.toStdString());
    }
    Over(predane.size() == cekane.size(), "the file's reader hands over other lines");
    for (std::size_t i = 0; i < cekane.size(); ++i)
        Over(predane[i].first == cekane[i].first && Stejne(predane[i].second, cekane[i].second),
             "the file's reader hands over another line " + std::to_string(i));
    return 0;
}
