#include "Licovani.h"

#include "Editace.h"
#include "PanelDesky.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Two points closer than half a hundredth are one point: the data cannot tell them apart.
constexpr double MinVzdalenost = 0.5;

QString Mm(double setiny) {
    return CisloNaText(3, setiny / 100);
}
} // namespace

TLicovani SpocitejLicovani(const std::vector<TReferencniOtvor>& vsechny, double tolerance) {
    TLicovani v;
    // The fit is made on the first three; the holes after them check it.
    const std::vector<TReferencniOtvor> otvory(
        vsechny.begin(), vsechny.begin() + std::ptrdiff_t(std::min<std::size_t>(vsechny.size(), 3)));
    const std::size_t n = otvory.size();
    v.Licovanych = n;
    if (n < 2) {
        v.Chyba = QStringLiteral("Vyberte dva nebo tři referenční otvory.");
        return v;
    }
    for (const TReferencniOtvor& o : vsechny)
        if (!std::isfinite(o.X) || !std::isfinite(o.Y) || !std::isfinite(o.MX) || !std::isfinite(o.MY)) {
            v.Chyba = QStringLiteral("Souřadnice referenčního otvoru není platné číslo.");
            return v;
        }
    for (std::size_t i = 0; i < vsechny.size(); ++i)
        for (std::size_t j = i + 1; j < vsechny.size(); ++j) {
            const TReferencniOtvor &p = vsechny[i], &q = vsechny[j];
            if (std::hypot(p.X - q.X, p.Y - q.Y) < MinVzdalenost) {
                v.Chyba = QStringLiteral("Referenční otvory %1 a %2 jsou tentýž bod – vyberte různé otvory.")
                              .arg(i + 1)
                              .arg(j + 1);
                return v;
            }
            if (std::hypot(p.MX - q.MX, p.MY - q.MY) < MinVzdalenost) {
                v.Chyba = QStringLiteral("Naměřené polohy otvorů %1 a %2 splývají – zkontrolujte je.")
                              .arg(i + 1)
                              .arg(j + 1);
                return v;
            }
        }

    // Everything about the centroids: the shift then falls out last and the sums stay small.
    double zx = 0, zy = 0, wx = 0, wy = 0;
    for (const TReferencniOtvor& o : otvory) {
        zx += o.X;
        zy += o.Y;
        wx += o.MX;
        wy += o.MY;
    }
    zx /= double(n);
    zy /= double(n);
    wx /= double(n);
    wy /= double(n);

    TTransformace& t = v.T;
    if (n == 2) {
        // w - wc = a (z - zc) with a complex: a turn and a scale.
        const double dx = otvory[1].X - otvory[0].X, dy = otvory[1].Y - otvory[0].Y;
        const double ex = otvory[1].MX - otvory[0].MX, ey = otvory[1].MY - otvory[0].MY;
        const double d2 = dx * dx + dy * dy;
        const double ar = (ex * dx + ey * dy) / d2, ai = (ey * dx - ex * dy) / d2;
        t.A = ar;
        t.B = -ai;
        t.D = ai;
        t.E = ar;
    } else {
        double sxx = 0, sxy = 0, syy = 0, pxx = 0, pxy = 0, pyx = 0, pyy = 0;
        for (const TReferencniOtvor& o : otvory) {
            const double dx = o.X - zx, dy = o.Y - zy, ex = o.MX - wx, ey = o.MY - wy;
            sxx += dx * dx;
            sxy += dx * dy;
            syy += dy * dy;
            pxx += ex * dx;
            pxy += ex * dy;
            pyx += ey * dx;
            pyy += ey * dy;
        }
        const double det = sxx * syy - sxy * sxy;
        // On one line: the squared distances across the best line through them (the scatter's
        // smaller eigenvalue) sum to less than a quarter of a squared hundredth, or vanish beside
        // the spread along it.
        const double stopa = sxx + syy;
        const double napric = stopa / 2 - std::sqrt(std::max(0.0, stopa * stopa / 4 - det));
        if (!(napric >= 0.25) || napric < 1e-12 * stopa) {
            v.Chyba = QStringLiteral("Referenční otvory leží na jedné přímce – vyberte otvory, které tvoří "
                                     "trojúhelník.");
            return v;
        }
        t.A = (pxx * syy - pxy * sxy) / det;
        t.B = (pxy * sxx - pxx * sxy) / det;
        t.D = (pyx * syy - pyy * sxy) / det;
        t.E = (pyy * sxx - pyx * sxy) / det;
    }
    const double detT = t.A * t.E - t.B * t.D;
    if (!(std::abs(detT) >= 1e-6)) {
        v.Chyba = QStringLiteral("Naměřené polohy leží na jedné přímce – zkontrolujte je.");
        return v;
    }
    t.C = wx - t.A * zx - t.B * zy;
    t.F = wy - t.D * zx - t.E * zy;

    v.PosunX = t.C;
    v.PosunY = t.F;
    v.UhelStupnu = std::atan2(t.D - t.B, t.A + t.E) * 180 / std::numbers::pi;
    const double s = std::sqrt(std::abs(detT)), sx = std::hypot(t.A, t.D), sy = std::hypot(t.B, t.E);
    v.MeritkoPpm = (s - 1) * 1e6;
    v.MeritkoXPpm = (sx - 1) * 1e6;
    v.MeritkoYPpm = (sy - 1) * 1e6;
    for (const TReferencniOtvor& o : vsechny)
        v.Zbytky.push_back(
            std::hypot(t.A * o.X + t.B * o.Y + t.C - o.MX, t.D * o.X + t.E * o.Y + t.F - o.MY));

    if (detT < 0) v.Varovani << QStringLiteral("Naměřené polohy jsou vůči datům zrcadlově převrácené.");
    const double odchylka = std::max({std::abs(s - 1), std::abs(sx - 1), std::abs(sy - 1)});
    if (odchylka > LicovaniMaxOdchylkaMeritka)
        v.Varovani
            << QStringLiteral("Měřítko se liší o %1 %, více než 0.5 %.").arg(CisloNaText(2, odchylka * 100));
    // The fitted holes are matched exactly; a check hole off its measurement points at a bad
    // measurement (or a wrong hole) among all of them.
    for (std::size_t i = n; i < vsechny.size(); ++i)
        if (!(v.Zbytky[i] <= tolerance))
            v.Varovani << QStringLiteral(
                              "Kontrolní otvor %1 je %2 mm od své naměřené polohy, více než %3 mm: "
                              "zkontrolujte měření referenčních otvorů.")
                              .arg(i + 1)
                              .arg(Mm(v.Zbytky[i]), Mm(tolerance));
    return v;
}

QString KontrolaRozsahuLicovani(const TTabulkaOtvoru& t, std::int32_t n, const TTransformace& tr) {
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto k = std::size_t(i);
        const double x = t.OtvorX[k], y = -double(t.OtvorY[k]);
        if (!PolohaVRozsahu(tr.A * x + tr.B * y + tr.C, tr.D * x + tr.E * y + tr.F))
            return ChybaRozsahu(QStringLiteral("Lícování"));
    }
    return {};
}

void PouzijLicovani(TTabulkaOtvoru& t, std::int32_t n, const TTransformace& tr) {
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto k = std::size_t(i);
        const double x = t.OtvorX[k], y = -double(t.OtvorY[k]);
        t.OtvorX[k] = ZaokrouhliSouradnici(tr.A * x + tr.B * y + tr.C);
        // Rounding half away from zero is symmetric, so the stored (negated) Y rounds as the file's.
        t.OtvorY[k] = ZaokrouhliSouradnici(-(tr.D * x + tr.E * y + tr.F));
    }
}

std::int32_t NejblizsiOtvor(const TTabulkaOtvoru& t, std::int32_t n, double x, double y) {
    std::int32_t nej = 0;
    double nejD = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto k = std::size_t(i);
        const double d = std::hypot(t.OtvorX[k] - x, -double(t.OtvorY[k]) - y);
        if (nej == 0 || d < nejD) {
            nej = i;
            nejD = d;
        }
    }
    return nej;
}

QString TextLicovani(const TLicovani& v) {
    QString t =
        QStringLiteral("Posun: X %1 mm, Y %2 mm\nOtočení: %3°\nMěřítko: %4 ppm (X %5 ppm, Y %6 ppm)\n"
                       "Zbytkové chyby:")
            .arg(Mm(v.PosunX), Mm(v.PosunY), CisloNaText(5, v.UhelStupnu), CisloNaText(0, v.MeritkoPpm),
                 CisloNaText(0, v.MeritkoXPpm), CisloNaText(0, v.MeritkoYPpm));
    for (std::size_t i = 0; i < v.Zbytky.size(); ++i)
        t += QStringLiteral(" %1%2: %3 mm;")
                 .arg(i + 1)
                 .arg(i >= v.Licovanych ? QStringLiteral(" (kontrolní)") : QString(), Mm(v.Zbytky[i]));
    t.chop(1);
    return t;
}
