// The diameters reader on a file of any bytes: the line reader gives the lines of the
// straightforward split, and each line gives the drill text and diameter of the step-by-step
// reading, or is skipped as it is.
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
    return 0;
}
