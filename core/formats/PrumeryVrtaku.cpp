#include "PrumeryVrtaku.h"

#include "Editace.h"
#include "Reader.h"
#include "SouborPrumeru.h"
#include "Zaklad.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <string_view>

namespace {
// A piece of a line for a message: at most 20 bytes, valid UTF-8 or not.
QString Ukazka(std::string_view t) {
    QString u = QString::fromUtf8(t.data(), qsizetype(std::min<std::size_t>(t.size(), 20)));
    if (t.size() > 20) u += QStringLiteral("…");
    return u;
}

// "2", "2 a 5", "2, 5 a 7".
QString VyctiRadky(const std::vector<int>& radky) {
    QString t;
    for (std::size_t i = 0; i < radky.size(); ++i) {
        if (i > 0) t += i + 1 == radky.size() ? QStringLiteral(" a ") : QStringLiteral(", ");
        t += QString::number(radky[i]);
    }
    return t;
}
} // namespace

QString CtiSouborPrumeru(const QString& path,
                         const std::function<void(const std::string& vrtak, double mm)>& radek) {
    TLineReader soubor(path);
    std::string_view text;
    std::string vrtak, zbytek;
    double prumer = 0;
    QStringList sporne;
    // The lines of every drill, in the order the drills first appear.
    std::vector<std::pair<std::string, std::vector<int>>> radkyVrtaku;
    for (int cislo = 1; soubor.ReadLine(text); ++cislo) {
        if (cislo == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        if (!RozeberPrumer(text, vrtak, prumer, &zbytek)) continue;
        const QString kde = QStringLiteral("řádek %1 (%2)").arg(cislo).arg(QString::fromStdString(vrtak));
        if (!zbytek.empty())
            sporne << QStringLiteral("%1: za číslem následuje text „%2“, převzat je průměr %3 mm")
                          .arg(kde, Ukazka(zbytek), QString::fromStdString(BunkaPrumeru(prumer)));
        if (!(prumer >= 0.01 && prumer <= 50))
            sporne << QStringLiteral("%1: průměr %2 mm je mimo rozsah 0,01–50 mm")
                          .arg(kde, QString::fromStdString(BunkaPrumeru(prumer)));
        auto v = std::find_if(radkyVrtaku.begin(), radkyVrtaku.end(),
                              [&](const auto& r) { return r.first == vrtak; });
        if (v == radkyVrtaku.end())
            radkyVrtaku.push_back({vrtak, {cislo}});
        else
            v->second.push_back(cislo);
        radek(vrtak, prumer);
    }
    for (const auto& [v, radky] : radkyVrtaku)
        if (radky.size() > 1)
            sporne << QStringLiteral("vrták %1 je uveden na řádcích %2; platí poslední z nich, řádek %3")
                          .arg(QString::fromStdString(v), VyctiRadky(radky))
                          .arg(radky.back());
    if (sporne.isEmpty()) return {};
    // A file of garbage must not give a message taller than the screen.
    constexpr qsizetype kNejvice = 20;
    const qsizetype celkem = sporne.size();
    if (celkem > kNejvice) {
        sporne.resize(kNejvice);
        sporne << QStringLiteral("… a další sporná místa: %1").arg(celkem - kNejvice);
    }
    return QStringLiteral("Soubor průměrů „%1“ obsahuje sporné řádky:\n").arg(QFileInfo(path).fileName()) +
           sporne.join(QLatin1Char('\n'));
}

std::array<std::optional<double>, 256> PrumeryNastroju(const std::vector<TExcellonNastroj>& nastroje) {
    std::array<std::optional<double>, 256> prumery;
    for (const TExcellonNastroj& n : nastroje)
        prumery[std::size_t(((n.Cislo % 256) + 256) % 256)] = n.PrumerMm;
    return prumery;
}

std::string BunkaPrumeru(double mm) {
    return CisloNaTextUtf8(5, mm);
}

int TTabulkaPrumeru::Radek(const std::string& vrtak) const {
    for (std::size_t r = 0; r < m_radky.size(); ++r)
        if (m_radky[r].Vrtak == vrtak) return int(r);
    return -1;
}

void TTabulkaPrumeru::Radky(const std::vector<std::uint8_t>& vrtakySeznamu) {
    for (std::uint8_t v : vrtakySeznamu) {
        std::string text = "T " + std::to_string(unsigned(v));
        if (Radek(text) < 0) m_radky.push_back({std::move(text), std::string()});
    }
}

bool TTabulkaPrumeru::NactiSoubor(const QString& path) {
    for (TRadekPrumeru& r : m_radky)
        r.Mm.clear();
    bool nacteno = false;
    m_upozorneni = CtiSouborPrumeru(path, [&](const std::string& vrtak, double mm) {
        const int r = Radek(vrtak);
        if (r < 0) return;
        m_radky[std::size_t(r)].Mm = BunkaPrumeru(mm);
        nacteno = true;
    });
    return nacteno;
}

void TTabulkaPrumeru::ZNastroju(const std::vector<TExcellonNastroj>& nastroje) {
    for (TRadekPrumeru& r : m_radky)
        r.Mm.clear();
    m_upozorneni.clear();
    const auto prumery = PrumeryNastroju(nastroje);
    for (std::size_t t = 0; t < prumery.size(); ++t) {
        if (!prumery[t]) continue;
        const int r = Radek("T " + std::to_string(t));
        if (r >= 0) m_radky[std::size_t(r)].Mm = BunkaPrumeru(*prumery[t]);
    }
}

bool TTabulkaPrumeru::Prumer(std::uint8_t vrtak, double& prumerMm) const {
    const int r = Radek("T " + std::to_string(unsigned(vrtak)));
    if (r < 0) return false;
    prumerMm = TextNaCislo(m_radky[std::size_t(r)].Mm);
    return true;
}

bool PrumeryNesouhlasi(const QString& dri, const std::uint8_t* T, int n, const TPrumerVrtaku& prumer) {
    if (dri.isEmpty()) return false;
    std::array<bool, 256> pouzit{};
    std::vector<std::uint8_t> vrtaky;
    for (int i = 1; i <= n; ++i)
        if (!pouzit[T[i]]) {
            pouzit[T[i]] = true;
            vrtaky.push_back(T[i]);
        }
    TTabulkaPrumeru soubor;
    soubor.Radky(vrtaky);
    try {
        soubor.NactiSoubor(dri);
    } catch (const Exception&) {
        return false;
    }
    // A drill's diameter as the file would hold it: none, or its five-decimal text.
    auto text = [](bool ma, double mm) { return ma && mm > 0 ? BunkaPrumeru(mm) : std::string(); };
    for (const std::uint8_t v : vrtaky) {
        double mm = 0, vSouboru = 0;
        const bool ma = prumer && prumer(v, mm);
        const bool maSoubor = soubor.Prumer(v, vSouboru);
        if (text(ma, mm) != text(maSoubor, vSouboru)) return true;
    }
    return false;
}
