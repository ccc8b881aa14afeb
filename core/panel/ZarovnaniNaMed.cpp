#include "ZarovnaniNaMed.h"

#include "Editace.h"
#include "KontrolaMedi.h"
#include "PanelDesky.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace {
constexpr double kPi = std::numbers::pi;

struct P {
    double x = 0, y = 0;
};

// A 2 × 2 matrix with a shift: p' = M p + t.
struct TAfinni {
    double a = 1, b = 0, d = 0, e = 1, tx = 0, ty = 0;
    P operator()(P p) const { return {a * p.x + b * p.y + tx, d * p.x + e * p.y + ty}; }
};

// The pad centres in a grid of cells, for "is there a pad within r of this point".
class TMrizkaPlosek {
public:
    TMrizkaPlosek(const std::vector<P>& body, double bunka) : m_body(body), m_bunka(bunka) {
        for (std::size_t i = 0; i < body.size(); ++i)
            m_bunky[Klic(Osa(body[i].x), Osa(body[i].y))].push_back(std::int32_t(i));
    }
    // The nearest pad within r, or -1.
    std::int32_t Nejblizsi(P p, double r) const {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > 1e9 || std::abs(p.y) > 1e9)
            return -1;
        const long long x0 = Osa(p.x - r), x1 = Osa(p.x + r), y0 = Osa(p.y - r), y1 = Osa(p.y + r);
        std::int32_t nej = -1;
        double nejD = r * r;
        for (long long y = y0; y <= y1; ++y)
            for (long long x = x0; x <= x1; ++x) {
                const auto it = m_bunky.find(Klic(x, y));
                if (it == m_bunky.end()) continue;
                for (std::int32_t i : it->second) {
                    const double dx = m_body[std::size_t(i)].x - p.x, dy = m_body[std::size_t(i)].y - p.y;
                    const double d = dx * dx + dy * dy;
                    if (d <= nejD) nejD = d, nej = i;
                }
            }
        return nej;
    }

private:
    long long Osa(double v) const { return (long long)std::floor(v / m_bunka); }
    static long long Klic(long long x, long long y) { return x * 2000003LL + y; }
    const std::vector<P>& m_body;
    double m_bunka;
    std::unordered_map<long long, std::vector<std::int32_t>> m_bunky;
};

// How well a transform fits: first the pads that some hole lands on, then the holes that land. A
// transform that shrinks the whole file onto a pad or two lands many holes on few pads; the right
// one lands the holes each on its own pad (a slot's hits, off their pad's centre but one, count
// little either way).
struct TSkore {
    int Plosek = 0, Otvoru = 0;
    bool operator>(const TSkore& o) const {
        return Plosek != o.Plosek ? Plosek > o.Plosek : Otvoru > o.Otvoru;
    }
};

TSkore Skore(const std::vector<P>& otvory, const TAfinni& t, const TMrizkaPlosek& m, double tol,
             std::vector<int>& znacky, int& znacka) {
    ++znacka;
    TSkore s;
    for (const P& h : otvory) {
        const std::int32_t i = m.Nejblizsi(t(h), tol);
        if (i < 0) continue;
        ++s.Otvoru;
        if (znacky[std::size_t(i)] != znacka) {
            znacky[std::size_t(i)] = znacka;
            ++s.Plosek;
        }
    }
    return s;
}

// The turn and shift that bring the transformed holes nearest onto their pads within tol, fitted
// by least squares on the pairs (the turn kept as it is when fewer than two pairs).
TAfinni Doladit(const std::vector<P>& otvory, const std::vector<P>& plosky, const TAfinni& t,
                const TMrizkaPlosek& m, double tol) {
    std::vector<std::pair<P, P>> pary;
    for (const P& h : otvory) {
        const P q = t(h);
        const std::int32_t i = m.Nejblizsi(q, tol);
        if (i >= 0) pary.push_back({q, plosky[std::size_t(i)]});
    }
    if (pary.empty()) return t;
    P sa, sb;
    for (const auto& [a, b] : pary)
        sa.x += a.x, sa.y += a.y, sb.x += b.x, sb.y += b.y;
    const double n = double(pary.size());
    sa = {sa.x / n, sa.y / n}, sb = {sb.x / n, sb.y / n};
    double sxx = 0, sxy = 0;
    for (const auto& [a, b] : pary) {
        const double ax = a.x - sa.x, ay = a.y - sa.y, bx = b.x - sb.x, by = b.y - sb.y;
        sxx += ax * bx + ay * by;
        sxy += ax * by - ay * bx;
    }
    const double u = pary.size() >= 2 && (sxx != 0 || sxy != 0) ? std::atan2(sxy, sxx) : 0;
    const double c = std::cos(u), s = std::sin(u);
    // p'' = R (t(p) − sa) + sb
    TAfinni r;
    r.a = c * t.a - s * t.d, r.b = c * t.b - s * t.e;
    r.d = s * t.a + c * t.d, r.e = s * t.b + c * t.e;
    const P tt{c * (t.tx - sa.x) - s * (t.ty - sa.y) + sb.x, s * (t.tx - sa.x) + c * (t.ty - sa.y) + sb.y};
    r.tx = tt.x, r.ty = tt.y;
    return r;
}

// The share of holes whose centre lies in a pad of some layer after the transform, as the copper
// check finds it (a slot's hits off their pad's centre are in it too), the holes put to the
// table's hundredths as the transform would put them.
double PodilNaPloskach(const std::vector<P>& otvory, const TAfinni& t,
                       const std::vector<const TGerberVrstva*>& vrstvy) {
    constexpr double Mez = 2147483647.0;
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T(otvory.size() + 1, 1);
    for (const P& h : otvory) {
        const P q = t(h);
        X.push_back(std::int32_t(std::clamp(std::round(q.x * 100), -Mez, Mez)));
        Y.push_back(std::int32_t(std::clamp(-std::round(q.y * 100), -Mez, Mez)));
    }
    TDataKontrolyMedi data;
    data.X = X.data(), data.Y = Y.data(), data.T = T.data();
    data.Pocet = int(otvory.size());
    data.Vrstvy = vrstvy;
    TVysledekMedi v;
    KontrolaMedi(data, v);
    return v.PodilNaPloskach();
}

QString Cislo(double v, int desetin) {
    QString t = QString::number(v, 'f', desetin);
    if (t.startsWith(QLatin1Char('-'))) t = QChar(0x2212) + t.mid(1);
    return t;
}

QString BezNul(double v) {
    QString t = QString::number(v, 'f', 2);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    if (t.startsWith(QLatin1Char('-'))) t = QChar(0x2212) + t.mid(1);
    return t;
}
} // namespace

QString PopisZarovnani(const TZarovnani& z) {
    QStringList casti;
    if (z.ZrcadleniX) casti << QStringLiteral("zrcadlení X");
    if (z.ZrcadleniY) casti << QStringLiteral("zrcadlení Y");
    if (z.Meritko != 1) {
        const bool mensi = z.Meritko < 1;
        const double k = mensi ? 1 / z.Meritko : z.Meritko;
        const QString c = std::abs(k - std::round(k)) < 1e-9 ? QString::number(std::llround(k))
                                                             : QString::number(k, 'g', 6);
        casti << QStringLiteral("zvětšení %1%2").arg(mensi ? QStringLiteral("1/") : QString(), c);
    }
    if (z.UhelStupnu != 0) casti << QStringLiteral("otočení %1°").arg(BezNul(z.UhelStupnu));
    if (z.PosunXMm != 0 || z.PosunYMm != 0) {
        auto se = [](double v) { return v >= 0 ? QLatin1Char('+') + Cislo(v, 2) : Cislo(v, 2); };
        casti << QStringLiteral("posun X %1 mm, Y %2 mm").arg(se(z.PosunXMm), se(z.PosunYMm));
    }
    return casti.isEmpty() ? QStringLiteral("beze změny") : casti.join(QStringLiteral(", "));
}

TZarovnani NajdiZarovnani(const std::int32_t* X, const std::int32_t* Y, int n,
                          const std::vector<const TGerberVrstva*>& vrstvy, double toleranceMm) {
    TZarovnani z;
    n = std::clamp(n, 0, KapacitaOtvoru);
    const double tol = std::max(toleranceMm, 0.001);
    // The holes in millimetres with the file's Y.
    std::vector<P> otvory;
    for (int i = 1; i <= n; ++i)
        otvory.push_back({X[i] / 100.0, -double(Y[i]) / 100.0});
    // The pads' centres, once each: through-hole pads when the files mark them, else every pad.
    std::vector<P> vsechny, pruchozi;
    for (const TGerberVrstva* v : vrstvy)
        for (const TGerberObjekt& o : v->Objekty) {
            if (o.Druh != TDruhObjektu::Ploska || !o.Tmavy || o.Funkce == TFunkceClony::Spoj ||
                o.Funkce == TFunkceClony::Jina)
                continue;
            const P p{double(o.Poloha.X) / double(kDelkaNaMm), double(o.Poloha.Y) / double(kDelkaNaMm)};
            vsechny.push_back(p);
            if (o.Funkce == TFunkceClony::PloskaSoucastky || o.Funkce == TFunkceClony::PloskaProkovu)
                pruchozi.push_back(p);
        }
    std::vector<P> plosky = pruchozi.empty() ? vsechny : pruchozi;
    std::sort(plosky.begin(), plosky.end(), [](P a, P b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    plosky.erase(std::unique(plosky.begin(), plosky.end(), [](P a, P b) { return a.x == b.x && a.y == b.y; }),
                 plosky.end());
    z.Otvoru = n;
    z.Plosek = int(plosky.size());
    z.Popis = PopisZarovnani(z);
    if (otvory.empty() || plosky.empty()) return z;

    const TMrizkaPlosek mrizka(plosky, std::max(tol * 4, 0.5));
    std::vector<int> znacky(plosky.size(), 0);
    int znacka = 0;
    const TSkore pred = Skore(otvory, TAfinni{}, mrizka, tol, znacky, znacka);
    z.PodilPred = z.Podil = PodilNaPloskach(otvory, TAfinni{}, vrstvy);

    double px0 = plosky[0].x, px1 = px0, py0 = plosky[0].y, py1 = py0;
    for (const P& p : plosky)
        px0 = std::min(px0, p.x), px1 = std::max(px1, p.x), py0 = std::min(py0, p.y),
        py1 = std::max(py1, p.y);
    // The holes' extent without the farthest tenth on each side: a mounting or stray hole beyond
    // the pads does not rule a scale out.
    std::vector<double> xs, ys;
    for (const P& p : otvory)
        xs.push_back(p.x), ys.push_back(p.y);
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    const std::size_t dolni = xs.size() / 10, horni = xs.size() - 1 - xs.size() / 10;
    const double rozmerPlosek = std::max(px1 - px0, py1 - py0),
                 rozmerOtvoru = std::max(xs[horni] - xs[dolni], ys[horni] - ys[dolni]);

    // A few holes spread over the table vote for the offsets to every pad.
    std::vector<P> vzorek;
    const int kVzorek = 32;
    for (int k = 0; k < std::min(n, kVzorek); ++k)
        vzorek.push_back(otvory[std::size_t((long long)k * n / std::min(n, kVzorek))]);

    struct TKandidat {
        TAfinni T;
        TSkore Pristalo;
        double Meritko = 1;
        int Zrcadleni = 0;
        double Uhel = 0;
    };
    TKandidat nej;
    nej.Pristalo = pred;
    const double meritka[] = {1, 10, 0.1, 100, 0.01, 25.4, 1 / 25.4};
    const double uhly[] = {0, 0.5, -0.5, 1, -1, 2, -2, 5, -5};
    for (double uhel : uhly) {
        // The turns only when no transform without one put most holes on pads.
        if (uhel != 0 && nej.Pristalo.Otvoru >= 0.8 * n) break;
        for (int zrcadleni = 0; zrcadleni < 3; ++zrcadleni)
            for (double s : meritka) {
                // Holes beyond the pads' extent cannot all land.
                if (rozmerOtvoru * s > rozmerPlosek * 1.2 + 1) continue;
                // The table's hundredths, magnified by the scale, widen where a hole may land.
                const double t = tol + 0.005 * s;
                const double mx = zrcadleni == 1 ? -1 : 1, my = zrcadleni == 2 ? -1 : 1;
                const double c = std::cos(uhel * kPi / 180), si = std::sin(uhel * kPi / 180);
                TAfinni L;
                L.a = s * mx * c, L.b = -s * my * si, L.d = s * mx * si, L.e = s * my * c;
                const double bin = std::max(t, 0.02);
                std::unordered_map<long long, int> hlasy;
                hlasy.reserve(vzorek.size() * plosky.size());
                for (const P& h : vzorek) {
                    const P q = L(h);
                    for (const P& p : plosky) {
                        const long long bx = std::llround((p.x - q.x) / bin),
                                        by = std::llround((p.y - q.y) / bin);
                        ++hlasy[bx * 4000037LL + by];
                    }
                }
                std::vector<std::pair<int, long long>> poradi;
                poradi.reserve(hlasy.size());
                for (const auto& [k, v] : hlasy)
                    poradi.push_back({v, k});
                const std::size_t nejvic = std::min<std::size_t>(8, poradi.size());
                std::partial_sort(poradi.begin(), poradi.begin() + std::ptrdiff_t(nejvic), poradi.end(),
                                  [](const auto& a, const auto& b) {
                                      return a.first != b.first ? a.first > b.first : a.second < b.second;
                                  });
                for (std::size_t k = 0; k < nejvic; ++k) {
                    if (poradi[k].first < 2 && vzorek.size() >= 2) break;
                    const long long key = poradi[k].second;
                    // Undo the key: bx · 4000037 + by with |by| < 2000018.
                    long long by = key % 4000037LL;
                    if (by > 2000018) by -= 4000037LL;
                    if (by < -2000018) by += 4000037LL;
                    const long long bx = (key - by) / 4000037LL;
                    TAfinni T = L;
                    T.tx = double(bx) * bin, T.ty = double(by) * bin;
                    // Closer and closer: the pairs within a shrinking reach fix the shift and turn.
                    for (double dosah : {4 * t, 2 * t, t, t})
                        T = Doladit(otvory, plosky, T, mrizka, dosah);
                    // The turn stays small: a file read wrongly is not turned by much more than
                    // the largest turn tried.
                    if (std::abs(std::atan2(T.d * mx, T.a * mx)) * 180 / kPi > 10) continue;
                    const TSkore p = Skore(otvory, T, mrizka, t, znacky, znacka);
                    if (p > nej.Pristalo) {
                        nej = {T, p, s, zrcadleni, uhel};
                    }
                }
            }
    }
    if (!(nej.Pristalo > pred)) return z;
    // A turn below a hundredth of a degree is the rounding of the data: the shift alone.
    TAfinni T = nej.T;
    const double s = nej.Meritko;
    const double mx = nej.Zrcadleni == 1 ? -1 : 1, my = nej.Zrcadleni == 2 ? -1 : 1;
    double uhel = std::atan2(T.d * mx, T.a * mx) * 180 / kPi;
    if (std::abs(uhel) < 0.01) {
        uhel = 0;
        TAfinni bezOtoceni;
        bezOtoceni.a = s * mx, bezOtoceni.e = s * my;
        // The shift as the mean of the pairs' offsets.
        const double t = tol + 0.005 * s;
        double sx = 0, sy = 0;
        int k = 0;
        for (const P& h : otvory) {
            const P q = bezOtoceni(h);
            const P r = T(h);
            const std::int32_t i = mrizka.Nejblizsi(r, t);
            if (i < 0) continue;
            sx += plosky[std::size_t(i)].x - q.x, sy += plosky[std::size_t(i)].y - q.y, ++k;
        }
        bezOtoceni.tx = k ? sx / k : T.tx, bezOtoceni.ty = k ? sy / k : T.ty;
        if (!(nej.Pristalo > Skore(otvory, bezOtoceni, mrizka, t, znacky, znacka)))
            T = bezOtoceni;
        else
            uhel = std::atan2(T.d * mx, T.a * mx) * 180 / kPi;
    }
    // Shifts to the table's hundredths, as the holes are kept.
    T.tx = std::round(T.tx * 100) / 100, T.ty = std::round(T.ty * 100) / 100;
    z.Nalezeno = true;
    z.Meritko = s;
    z.ZrcadleniX = nej.Zrcadleni == 1;
    z.ZrcadleniY = nej.Zrcadleni == 2;
    z.UhelStupnu = uhel;
    z.PosunXMm = T.tx, z.PosunYMm = T.ty;
    z.T = {T.a, T.b, T.tx * 100, T.d, T.e, T.ty * 100};
    z.Podil = PodilNaPloskach(otvory, T, vrstvy);
    z.Popis = PopisZarovnani(z);
    return z;
}

QString PouzijZarovnani(TTabulkaOtvoru& t, std::int32_t n, const TZarovnani& z) {
    const QString mimo = KontrolaRozsahuLicovani(t, n, z.T);
    if (!mimo.isEmpty()) return mimo;
    PouzijLicovani(t, n, z.T);
    return {};
}
