// The Excellon reader on any bytes: no crash or sanitizer report, at most one hole more than the
// table holds, the same bytes read twice (and by the general road) give the same result, the
// candidates of an open format each read the same again, and an exported file reads back to the
// same holes.
#include "Excellon.h"
#include "ZapisExcellon.h"
#include "Model.h"
#include "Reference.h"
#include "Zaklad.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
bool Stejne(const TExcellonData& a, const TExcellonData& b) {
    if (a.X != b.X || a.Y != b.Y || a.T != b.T || a.Drazka != b.Drazka || a.Poznamka != b.Poznamka ||
        !(a.Format == b.Format) || a.PocetDrazek != b.PocetDrazek)
        return false;
    if (a.Nastroje.size() != b.Nastroje.size()) return false;
    for (std::size_t i = 0; i < a.Nastroje.size(); ++i)
        if (a.Nastroje[i].Cislo != b.Nastroje[i].Cislo || !(a.Nastroje[i].PrumerMm == b.Nastroje[i].PrumerMm))
            return false;
    return true;
}

// Reads, or gives the error text.
TExcellonData Precti(std::string_view text, bool rychle, QString& chyba, const TExcellonFormat* f = nullptr) {
    chyba.clear();
    try {
        return NactiExcellon(text, rychle, f);
    } catch (const EConvertError& e) {
        chyba = e.Message;
    }
    return {};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    QString chyba1, chyba2, chyba3;
    const TExcellonData a = Precti(text, true, chyba1);
    const TExcellonData b = Precti(text, true, chyba2);
    const TExcellonData c = Precti(text, false, chyba3);
    Over(chyba1 == chyba2 && Stejne(a, b), "the same bytes read twice differ");
    Over(chyba1 == chyba3 && Stejne(a, c), "the fast lane and the general road differ");
    JeObsahExcellon(text);
    if (!chyba1.isEmpty()) return 0;
    Over(a.X.size() <= std::size_t(KapacitaOtvoru) + 1, "more holes than the table holds plus one");
    Over(a.X.size() == a.Y.size() && a.X.size() == a.T.size() && a.X.size() == a.Drazka.size(),
         "columns of different lengths");
    // Each slot's hits stand together, its ends first; the counts agree with the column.
    {
        int drazek = 0, zasahu = 0;
        for (std::size_t i = 0; i < a.Drazka.size(); ++i) {
            if (a.Drazka[i] == 0) continue;
            ++zasahu;
            const bool nova = i == 0 || std::abs(a.Drazka[i - 1]) != std::abs(a.Drazka[i]);
            if (nova) {
                ++drazek;
                Over(a.Drazka[i] == -drazek, "a slot does not begin with its end, numbered in file order");
            }
        }
        Over(drazek <= a.PocetDrazek && zasahu <= a.OtvoruDrazek, "slot counts disagree with the column");
    }
    for (const TExcellonNastroj& n : a.Nastroje)
        Over(n.PrumerMm >= 0 && n.PrumerMm <= 100, "a tool size outside 0 to 100 mm");

    double prumery[256];
    for (int t = 0; t < 256; ++t)
        prumery[t] = std::nan("");
    for (const TExcellonNastroj& n : a.Nastroje)
        prumery[n.Cislo % 256] = n.PrumerMm;
    // The writer takes 1-based columns, as the table keeps them.
    std::vector<std::int32_t> x(1), y(1);
    std::vector<std::uint8_t> t(1);
    x.insert(x.end(), a.X.begin(), a.X.end());
    y.insert(y.end(), a.Y.begin(), a.Y.end());
    t.insert(t.end(), a.T.begin(), a.T.end());
    auto prumer = [&prumery](std::uint8_t k, double& mm) {
        mm = prumery[k];
        return !std::isnan(mm);
    };
    const std::string vystup = TextExcellon(x.data(), y.data(), t.data(), int(a.X.size()), prumer).Text;
    QString chyba4;
    const TExcellonData zpet = Precti(vystup, true, chyba4);
    Over(chyba4.isEmpty(), "the exported file does not read: " + chyba4.toStdString());
    Over(zpet.X == a.X && zpet.Y == a.Y && zpet.T == a.T, "the exported file reads back to other holes");

    if (!a.FormatUplny() && size <= 4096) {
        for (const TExcellonKandidat& k : KandidatiFormatu(text, a)) {
            QString chyba5;
            const TExcellonData znovu = Precti(text, true, chyba5, &k.Format);
            Over(chyba5.isEmpty(), "a candidate's format does not read again");
            Over(znovu.X == k.Data.X && znovu.Y == k.Data.Y, "a candidate reads again to other holes");
        }
    }
    return 0;
}
