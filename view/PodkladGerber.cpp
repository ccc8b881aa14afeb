#include "PodkladGerber.h"

#include "Canvas.h"
#include "Kresleni.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

std::vector<TPodkladovaVrstva> PodkladGerber;
std::uint64_t GeneracePodkladu = 0;
unsigned long long PocetKresleniPodkladu = 0;

void PodkladZmenen() {
    ++GeneracePodkladu;
}

const std::vector<TBarvaVrstvy>& BarvyVrstev() {
    static const std::vector<TBarvaVrstvy> barvy = {
        {"měděná", qRgb(0xc8, 0x6a, 0x1e)},  {"červená", qRgb(0xd0, 0x20, 0x20)},
        {"modrá", qRgb(0x20, 0x40, 0xd0)},   {"zelená", qRgb(0x10, 0x90, 0x30)},
        {"fialová", qRgb(0x90, 0x30, 0xa0)}, {"žlutá", qRgb(0xd8, 0xb0, 0x00)},
        {"šedá", qRgb(0x70, 0x70, 0x70)},    {"černá", qRgb(0x00, 0x00, 0x00)},
    };
    return barvy;
}

QColor BarvaNoveVrstvy(std::size_t poradi) {
    const auto& barvy = BarvyVrstev();
    return QColor::fromRgb(barvy[poradi % barvy.size()].Barva);
}

namespace {
// Layer units (tenths of a nanometre, Y up) to drawing units: X div s as the holes have it, Y
// negated as the table stores it, then scrolled; times g for the image's pixels.
struct TPrevod {
    double k, px, py, g;
    QPointF operator()(TBod b) const { return {(double(b.X) * k - px) * g, (-double(b.Y) * k - py) * g}; }
};

QPolygonF Mnohouhelnik(const std::vector<TBod>& body, const TPrevod& na) {
    QPolygonF p;
    p.reserve(qsizetype(body.size()));
    for (const TBod& b : body)
        p << na(b);
    return p;
}
} // namespace

QImage ObrazVrstvy(const TGerberVrstva& v, QColor barva, const TParametryKresleni& p, double g, int w,
                   int h) {
    QImage obraz(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    if (obraz.isNull()) return obraz;
    obraz.fill(Qt::transparent);
    ++PocetKresleniPodkladu;
    const double jednotek = double(kDelkaNaSetinu) * p.s; // layer units per drawing unit
    const TPrevod na{1.0 / jednotek, double(p.px), double(p.py), g};
    // Chords within a quarter of a pixel of the true edge; a pixel is 1/g drawing units.
    const TDelka tolerance = std::max<TDelka>(1, TDelka(jednotek / g / 4));
    // The view in layer units, for leaving out what lies wholly outside it.
    const double x0 = double(p.px) * jednotek, x1 = double(p.px + p.W + 1) * jednotek;
    const double y0 = -double(p.py + p.H + 1) * jednotek, y1 = -double(p.py) * jednotek;

    QPainter painter(&obraz);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const QBrush stetec(QColor(barva.red(), barva.green(), barva.blue()));
    for (const TGerberObjekt& o : v.Objekty) {
        const TRamecek& r = o.Ramecek;
        if (!r.Prazdny() &&
            (double(r.MaxX) < x0 || double(r.MinX) > x1 || double(r.MaxY) < y0 || double(r.MinY) > y1))
            continue;
        const std::vector<TObrys> obrysy = ObrysObjektu(v, o, tolerance);
        if (obrysy.empty()) continue;
        painter.setCompositionMode(o.Tmavy ? QPainter::CompositionMode_SourceOver
                                           : QPainter::CompositionMode_Clear);
        painter.setBrush(o.Tmavy ? stetec : QBrush(Qt::black));
        const bool jenPridava =
            std::all_of(obrysy.begin(), obrysy.end(), [](const TObrys& b) { return b.Pridava; });
        if (jenPridava) {
            // Each polygon filled on its own: their union, whatever the turn of each.
            for (const TObrys& b : obrysy)
                painter.drawPolygon(Mnohouhelnik(b.Body, na), Qt::WindingFill);
            continue;
        }
        // A shape with a hole or a part taken off: built in order, then laid on the layer once.
        QPainterPath tvar;
        tvar.setFillRule(Qt::WindingFill);
        for (const TObrys& b : obrysy) {
            QPainterPath kus;
            kus.setFillRule(Qt::WindingFill);
            kus.addPolygon(Mnohouhelnik(b.Body, na));
            kus.closeSubpath();
            tvar = b.Pridava ? tvar.united(kus) : tvar.subtracted(kus);
        }
        painter.drawPath(tvar);
    }
    return obraz;
}

namespace {
// The kept image of each layer with the view and the layers' state it was drawn for.
struct TUlozenaVrstva {
    QImage Obraz;
    int s = 0;
    std::int64_t px = 0, py = 0, W = -1, H = -1;
    std::uint64_t generace = ~std::uint64_t(0);
    const TGerberVrstva* vrstva = nullptr;
};
std::vector<TUlozenaVrstva> Ulozene;

// An export's image stays below this many pixels; a larger device gets it scaled up.
constexpr double NejvicePixeluExportu = 24e6;
} // namespace

std::size_t MistoNoveVrstvy(const TGerberVrstva& v) {
    // From the top: silkscreen, mask, paste, copper, the inner and unknown layers, then the same
    // mirrored below; the outline and others with the unknown ones.
    const auto hloubka = [](const TGerberVrstva& x) {
        const int druh = x.Druh == TDruhVrstvy::Potisk  ? 0
                         : x.Druh == TDruhVrstvy::Maska ? 1
                         : x.Druh == TDruhVrstvy::Pasta ? 2
                         : x.Druh == TDruhVrstvy::Med   ? 3
                                                        : 4;
        switch (x.Strana) {
        case TStranaVrstvy::Horni:
            return druh < 4 ? druh : 4;
        case TStranaVrstvy::Dolni:
            return druh < 4 ? 8 - druh : 4;
        default:
            return 4;
        }
    };
    const int h = hloubka(v);
    std::size_t i = PodkladGerber.size();
    while (i > 0 && hloubka(PodkladGerber[i - 1].Vrstva) > h)
        --i;
    return i;
}

std::size_t PoradiKresleni(std::size_t k, std::size_t n, bool zespodu) {
    return zespodu ? k : n - 1 - k;
}

void KresliPodklad(TCanvas& c, const TParametryKresleni& p) {
    if (PodkladGerber.empty()) {
        Ulozene.clear();
        return;
    }
    if (QImage* img = c.Image()) {
        const int d = c.Skala();
        Ulozene.resize(PodkladGerber.size());
        QPainter painter(img);
        for (std::size_t k = 0; k < PodkladGerber.size(); ++k) {
            const std::size_t i = PoradiKresleni(k, PodkladGerber.size(), p.zespodu);
            const TPodkladovaVrstva& l = PodkladGerber[i];
            if (!l.Zobrazena) continue;
            TUlozenaVrstva& u = Ulozene[i];
            if (u.Obraz.isNull() || u.s != p.s || u.px != p.px || u.py != p.py || u.W != p.W || u.H != p.H ||
                u.generace != GeneracePodkladu || u.vrstva != &l.Vrstva || u.Obraz.devicePixelRatio() != d) {
                // At the view's own resolution: a HiDPI view gets d image pixels per drawing unit.
                u.Obraz = ObrazVrstvy(l.Vrstva, l.Barva, p, d, int(p.W) * d, int(p.H) * d);
                u.Obraz.setDevicePixelRatio(d);
                u.s = p.s;
                u.px = p.px;
                u.py = p.py;
                u.W = p.W;
                u.H = p.H;
                u.generace = GeneracePodkladu;
                u.vrstva = &l.Vrstva;
            }
            painter.setOpacity(l.Kryti / 100.0);
            painter.drawImage(0, 0, u.Obraz);
        }
        return;
    }
    QPainter* painter = c.Painter();
    if (!painter) return;
    // An export: the layer at the device's resolution under the painter's scale.
    const QRectF zarizeni = painter->transform().mapRect(QRectF(0, 0, double(p.W), double(p.H)));
    double g = std::max(1.0, std::max(zarizeni.width() / double(std::max<std::int64_t>(p.W, 1)),
                                      zarizeni.height() / double(std::max<std::int64_t>(p.H, 1))));
    const double pixelu = double(p.W) * double(p.H) * g * g;
    if (pixelu > NejvicePixeluExportu) g = std::max(1.0, g * std::sqrt(NejvicePixeluExportu / pixelu));
    const int w = int(std::ceil(double(p.W) * g)), h = int(std::ceil(double(p.H) * g));
    for (std::size_t k = 0; k < PodkladGerber.size(); ++k) {
        const TPodkladovaVrstva& l = PodkladGerber[PoradiKresleni(k, PodkladGerber.size(), p.zespodu)];
        if (!l.Zobrazena) continue;
        const QImage obraz = ObrazVrstvy(l.Vrstva, l.Barva, p, g, w, h);
        if (obraz.isNull()) continue;
        painter->save();
        painter->setOpacity(l.Kryti / 100.0);
        painter->drawImage(QRectF(0, 0, double(w) / g, double(h) / g), obraz);
        painter->restore();
    }
}
