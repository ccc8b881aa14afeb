// The shapes of a Gerber layer: boxes, the exact primitives of an object, the outlines the windows
// draw, and the conversion to and from the hole table's coordinates.
#include "Gerber.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Grows the box to cover x1..x2 by y1..y2. The corners are taken as already ordered, so a call
// with x1 > x2 would leave the wrong extremes. The first call on an empty box overwrites the
// fields instead of comparing with them.
void TRamecek::Pridej(TDelka x1, TDelka y1, TDelka x2, TDelka y2) {
    if (Prazdny()) {
        MinX = x1, MinY = y1, MaxX = x2, MaxY = y2;
        return;
    }
    MinX = std::min(MinX, x1), MinY = std::min(MinY, y1);
    MaxX = std::max(MaxX, x2), MaxY = std::max(MaxY, y2);
}

// The table counts in steps of kDelkaNaSetinu and stores Y with its sign turned. The casts come
// first, so the negation and the product run in TDelka and not in 32 bits.
TBod BodZTabulky(std::int32_t x, std::int32_t ulozeneY) {
    return {TDelka(x) * kDelkaNaSetinu, -TDelka(ulozeneY) * kDelkaNaSetinu};
}

namespace {
// Half away from zero, as the table's other conversions round.
TDelka NaSetiny(TDelka v) {
    // Integer division cuts towards zero, so a negative value is mirrored, rounded and mirrored
    // back. Were the step 100, 150 would give (150 + 50) / 100 = 2 and -150 would give -2.
    const TDelka pul = kDelkaNaSetinu / 2;
    return v >= 0 ? (v + pul) / kDelkaNaSetinu : -((-v + pul) / kDelkaNaSetinu);
}
} // namespace

// The inverse of BodZTabulky: a point that came from the table lies on a whole step and rounds
// back to the same numbers. On false neither output has been touched.
bool BodDoTabulky(TBod b, std::int32_t& x, std::int32_t& ulozeneY) {
    // The length limit is tested first, so the rounding and the negation below work on bounded
    // values.
    if (b.X > kMezDelky || b.X < -kMezDelky || b.Y > kMezDelky || b.Y < -kMezDelky) return false;
    const TDelka sx = NaSetiny(b.X), sy = -NaSetiny(b.Y);
    // Tested after the rounding and the change of sign, because these are the values that the
    // narrowing casts must keep.
    if (sx > INT32_MAX || sx < INT32_MIN || sy > INT32_MAX || sy < INT32_MIN) return false;
    x = std::int32_t(sx);
    ulozeneY = std::int32_t(sy);
    return true;
}

namespace {
constexpr double kPi = std::numbers::pi;

TDelka Zaokrouhli(double v) {
    return TDelka(std::llround(v));
}

// The angle of a point about a centre, 0..2π.
double Uhel(TBod c, TBod p) {
    // atan2 gives -π..π, and the lower half is lifted by a full turn: a point straight below the
    // centre has -π/2, which becomes 3π/2.
    const double u = std::atan2(double(p.Y - c.Y), double(p.X - c.X));
    return u < 0 ? u + 2 * kPi : u;
}

// The sweep of an arc from A to B about c (positive), a full turn when A and B coincide.
double Rozpeti(TBod c, TBod a, TBod b, bool protiSmeru) {
    if (a == b) return 2 * kPi;
    double s = protiSmeru ? Uhel(c, b) - Uhel(c, a) : Uhel(c, a) - Uhel(c, b);
    // The difference is not positive when the arc passes the positive X axis: anticlockwise from
    // 350° to 10° gives -340°, and one turn more makes it 20°. Two different points on one ray
    // give 0 and so a full turn.
    while (s <= 0)
        s += 2 * kPi;
    return s;
}

// How many chords a sweep of `rozpeti` at radius r needs to stay within the tolerance.
int Tetiv(double r, double rozpeti, TDelka tolerance) {
    // A tolerance of zero or less counts as one unit, since the step computed below would
    // otherwise shrink to nothing.
    const double t = double(std::max<TDelka>(tolerance, 1));
    // With a radius within the tolerance the acos below has no useful argument, and a zero radius
    // would be a division by zero. Such an arc gets a chord per quarter turn: four for a circle,
    // two for a half disc.
    if (!(r > t)) return std::max(1, int(std::ceil(rozpeti / (kPi / 2))));
    // A chord over the angle krok departs from its arc by r·(1 - cos(krok/2)), and this solves
    // that for t. With r = 100 and t = 1, krok is about 0.283 rad, so a full turn takes ceil(22.2)
    // = 23 chords.
    const double krok = 2 * std::acos(1 - t / r);
    // The smallest step of 1/4096 turn prevents a division by zero when t / r is so small that
    // acos returns 0, and keeps n small enough for the cast to int. For very large radii this cap
    // outweighs the tolerance.
    const double n = std::ceil(rozpeti / std::max(krok, 2 * kPi / 4096));
    return std::clamp(int(n), 1, 4096);
}

// Points of an arc from a to b about c, a excluded, b included.
void BodyOblouku(TBod c, TBod a, TBod b, bool protiSmeru, TDelka tolerance, std::vector<TBod>& body) {
    // The points are appended to body, so the caller must have put a there already, or hold it as
    // the end of the previous segment.
    const double r = std::hypot(double(a.X - c.X), double(a.Y - c.Y));
    const double rozpeti = Rozpeti(c, a, b, protiSmeru);
    const int n = Tetiv(r, rozpeti, tolerance);
    // The sweep is positive in both directions; smer makes the angle fall for a clockwise arc.
    const double u0 = Uhel(c, a), smer = protiSmeru ? 1 : -1;
    const double rb = std::hypot(double(b.X - c.X), double(b.Y - c.Y));
    for (int i = 1; i < n; ++i) {
        const double u = u0 + smer * rozpeti * i / n;
        // The radius moves evenly from the start's to the end's, should the file's arc not be round.
        const double ri = r + (rb - r) * i / n;
        body.push_back({c.X + Zaokrouhli(ri * std::cos(u)), c.Y + Zaokrouhli(ri * std::sin(u))});
    }
    // The end is added as given and not computed from the angle, so the next segment starts on
    // exactly this point and an outline that closes can be recognised by comparing points.
    body.push_back(b);
}

// The outline of a stroke of width w along a polyline, as one polygon per segment: a rectangle
// with half discs at its ends (each a polygon with arcs).
std::vector<TBod> Stadion(TBod a, TBod b, TDelka w, TDelka tolerance) {
    std::vector<TBod> body;
    const double r = double(w) / 2;
    // A stroke without length is a disc, which is also how ObrysPrimitivu draws a circle. The loop
    // stops before n, as the point at n would repeat the first one.
    if (a == b) {
        const double n = Tetiv(r, 2 * kPi, tolerance);
        for (int i = 0; i < n; ++i)
            body.push_back({a.X + Zaokrouhli(r * std::cos(2 * kPi * i / n)),
                            a.Y + Zaokrouhli(r * std::sin(2 * kPi * i / n))});
        return body;
    }
    const double u = std::atan2(double(b.Y - a.Y), double(b.X - a.X));
    const int n = Tetiv(r, kPi, tolerance);
    // The half disc at b runs from u - 90° to u + 90° and the one at a goes on to u + 270°; the
    // long sides are the joins between the two. For a = (0,0), b = (10,0), w = 4 the corners come
    // as (10,-2), (10,2), (0,2), (0,-2). Both loops include n, because those end points are the
    // corners.
    for (int i = 0; i <= n; ++i) {
        const double v = u - kPi / 2 + kPi * i / n;
        body.push_back({b.X + Zaokrouhli(r * std::cos(v)), b.Y + Zaokrouhli(r * std::sin(v))});
    }
    for (int i = 0; i <= n; ++i) {
        const double v = u + kPi / 2 + kPi * i / n;
        body.push_back({a.X + Zaokrouhli(r * std::cos(v)), a.Y + Zaokrouhli(r * std::sin(v))});
    }
    return body;
}

TBod Posun(TBod b, TBod o) {
    return {b.X + o.X, b.Y + o.Y};
}
} // namespace

TRamecek RamecekPrimitivu(const TPrimitiv& p) {
    TRamecek r;
    // Half the width rounded up, so the box of an odd diameter is not too small: 5 gives 3.
    const TDelka pul = (p.Prumer + 1) / 2;
    switch (p.Druh) {
    case TDruhPrimitivu::Kruh:
        r.Pridej(p.A.X - pul, p.A.Y - pul, p.A.X + pul, p.A.Y + pul);
        break;
    case TDruhPrimitivu::Mnohouhelnik:
        for (const TBod& b : p.Body)
            r.Pridej(b);
        break;
    case TDruhPrimitivu::Tah:
        r.Pridej(std::min(p.A.X, p.B.X) - pul, std::min(p.A.Y, p.B.Y) - pul, std::max(p.A.X, p.B.X) + pul,
                 std::max(p.A.Y, p.B.Y) + pul);
        break;
    case TDruhPrimitivu::Oblouk:
    case TDruhPrimitivu::Oblast: {
        // Every edge's end points, and for arcs the ends of the axes that the sweep passes.
        auto oblouk = [&r](TBod c, TBod a, TBod b, bool proti) {
            r.Pridej(a);
            r.Pridej(b);
            const double rr = std::hypot(double(a.X - c.X), double(a.Y - c.Y));
            // The sweep starts at the angle u0 and covers s, measured in the arc's own direction.
            const double u0 = Uhel(c, a), s = Rozpeti(c, a, b, proti);
            for (int k = 0; k < 8; ++k) {
                const double osa = k * kPi / 2;
                // How far along the sweep the axis direction lies, wrapped to be non-negative.
                // Anticlockwise from 45° over 90°, the axis at 90° has d = 45° and counts, while
                // the one at 0° has -45° + 360° = 315° and does not.
                double d = proti ? osa - u0 : u0 - osa;
                while (d < 0)
                    d += 2 * kPi;
                if (d <= s)
                    r.Pridej(
                        TBod{c.X + Zaokrouhli(rr * std::cos(osa)), c.Y + Zaokrouhli(rr * std::sin(osa))});
            }
        };
        if (p.Druh == TDruhPrimitivu::Oblouk) {
            oblouk(p.Stred, p.A, p.B, p.ProtiSmeru);
            // The lambda measures the centre line, so half the stroke's width is added afterwards
            // on all four sides. An empty box is left alone, as widening would turn its fields
            // into a real extent.
            if (!r.Prazdny()) r = {r.MinX - pul, r.MinY - pul, r.MaxX + pul, r.MaxY + pul};
        } else {
            // z is the running point: a segment stores its end alone, so it starts where the
            // previous one ended, and the first starts at A.
            TBod z = p.A;
            r.Pridej(z);
            for (const TUsekObrysu& u : p.Useky) {
                if (u.Oblouk != 0) oblouk(u.Stred, z, u.Konec, u.Oblouk > 0);
                r.Pridej(u.Konec);
                z = u.Konec;
            }
        }
        break;
    }
    }
    return r;
}

// Each outline carries the Pridava of its primitive. The tolerance matters just where there are
// arcs or round ends; a polygon is passed on as it is.
std::vector<TObrys> ObrysPrimitivu(const TPrimitiv& p, TDelka tolerance) {
    std::vector<TObrys> o;
    switch (p.Druh) {
    case TDruhPrimitivu::Kruh: {
        // A circle without a positive diameter yields no outline at all.
        if (p.Prumer <= 0) break;
        o.push_back({Stadion(p.A, p.A, p.Prumer, tolerance), p.Pridava});
        break;
    }
    case TDruhPrimitivu::Mnohouhelnik:
        o.push_back({p.Body, p.Pridava});
        break;
    case TDruhPrimitivu::Tah:
        o.push_back({Stadion(p.A, p.B, p.Prumer, tolerance), p.Pridava});
        break;
    case TDruhPrimitivu::Oblouk: {
        // The arc as chords, each chord a stadium: their union is the stroke within the tolerance.
        std::vector<TBod> body{p.A};
        // BodyOblouku leaves out the start, so body begins with A. Neighbouring points then share
        // the round ends of their stadiums, which closes the joints between chords.
        BodyOblouku(p.Stred, p.A, p.B, p.ProtiSmeru, tolerance, body);
        for (std::size_t i = 0; i + 1 < body.size(); ++i)
            o.push_back({Stadion(body[i], body[i + 1], p.Prumer, tolerance), p.Pridava});
        break;
    }
    case TDruhPrimitivu::Oblast: {
        std::vector<TBod> body{p.A};
        TBod z = p.A;
        for (const TUsekObrysu& u : p.Useky) {
            if (u.Oblouk != 0) {
                BodyOblouku(u.Stred, z, u.Konec, u.Oblouk > 0, tolerance, body);
            } else {
                body.push_back(u.Konec);
            }
            z = u.Konec;
        }
        // When the path returns to its start, the repeated point is dropped and the polygon closes
        // implicitly. The size test keeps the single point of a region without segments.
        if (body.size() > 1 && body.back() == body.front()) body.pop_back();
        o.push_back({std::move(body), p.Pridava});
        break;
    }
    }
    return o;
}

// Gives the object's shape in the layer's coordinates. An index outside its list, or a stroke with
// an aperture neither round nor rectangular, gives an empty list.
std::vector<TPrimitiv> PrimitivyObjektu(const TGerberVrstva& v, const TGerberObjekt& o) {
    std::vector<TPrimitiv> p;
    switch (o.Druh) {
    case TDruhObjektu::Ploska: {
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        if (o.Clona < 0 || std::size_t(o.Clona) >= v.Clony.size()) break;
        // A copy, because the aperture's shape is stored relative to its own origin and has to
        // stay there for the next flash. The points below are shifted whatever the primitive's
        // kind; those its kind does not use play no part.
        p = v.Clony[std::size_t(o.Clona)].Tvar;
        for (TPrimitiv& q : p) {
            q.A = Posun(q.A, o.Poloha);
            q.B = Posun(q.B, o.Poloha);
            q.Stred = Posun(q.Stred, o.Poloha);
            for (TBod& b : q.Body)
                b = Posun(b, o.Poloha);
            for (TUsekObrysu& u : q.Useky) {
                u.Konec = Posun(u.Konec, o.Poloha);
                u.Stred = Posun(u.Stred, o.Poloha);
            }
        }
        break;
    }
    case TDruhObjektu::Tah: {
        if (o.Clona < 0 || std::size_t(o.Clona) >= v.Clony.size()) break;
        const TClona& c = v.Clony[std::size_t(o.Clona)];
        // A round aperture keeps its stroke exact as a line or an arc with a width. Chords come in
        // later, in ObrysPrimitivu, with the caller's tolerance.
        if (c.Kruhova) {
            TPrimitiv q;
            q.Druh = o.Oblouk != 0 ? TDruhPrimitivu::Oblouk : TDruhPrimitivu::Tah;
            q.A = o.Poloha, q.B = o.Konec, q.Stred = o.Stred, q.ProtiSmeru = o.Oblouk > 0;
            q.Prumer = c.Prumer;
            p.push_back(std::move(q));
        } else if (c.Obdelnikova) {
            // A rectangle swept along each chord: the hull of the rectangle at both ends, a hexagon.
            std::vector<TBod> cesta{o.Poloha};
            if (o.Oblouk != 0) {
                // This function gets no tolerance, so the arc is split with a fixed one of a
                // ten-thousandth of a millimetre.
                BodyOblouku(o.Stred, o.Poloha, o.Konec, o.Oblouk > 0, kDelkaNaMm / 10000, cesta);
            } else {
                cesta.push_back(o.Konec);
            }
            const TDelka w = c.Sirka / 2, h = c.Vyska / 2;
            for (std::size_t i = 0; i + 1 < cesta.size(); ++i) {
                const TBod a = cesta[i], b = cesta[i + 1];
                // The corners of the box at a and b in anticlockwise order, and of them the hull.
                std::vector<TBod> rohy = {{a.X - w, a.Y - h}, {a.X + w, a.Y - h}, {a.X + w, a.Y + h},
                                          {a.X - w, a.Y + h}, {b.X - w, b.Y - h}, {b.X + w, b.Y - h},
                                          {b.X + w, b.Y + h}, {b.X - w, b.Y + h}};
                // The hull below (a monotone chain) needs its points sorted by X, then Y, and
                // without repeats. A path without length gives the same four corners twice, and
                // unique leaves four.
                std::sort(rohy.begin(), rohy.end(),
                          [](TBod l, TBod r) { return l.X != r.X ? l.X < r.X : l.Y < r.Y; });
                rohy.erase(std::unique(rohy.begin(), rohy.end()), rohy.end());
                // Positive when the three points turn left, zero when they lie on a line. Doubles
                // keep the product of two long distances from overflowing an integer.
                auto vektor = [](TBod o1, TBod a1, TBod b1) {
                    return double(a1.X - o1.X) * double(b1.Y - o1.Y) -
                           double(a1.Y - o1.Y) * double(b1.X - o1.X);
                };
                std::vector<TBod> obal(2 * rohy.size());
                std::size_t k = 0;
                // The lower chain, from left to right. A point that makes a right turn or lies on
                // a straight line is popped, so just true corners stay.
                for (std::size_t j = 0; j < rohy.size(); ++j) {
                    while (k >= 2 && vektor(obal[k - 2], obal[k - 1], rohy[j]) <= 0)
                        --k;
                    obal[k++] = rohy[j];
                }
                // The upper chain goes back from right to left. The bound t stops it from popping
                // the last point of the lower chain.
                for (std::size_t j = rohy.size() - 1, t = k + 1; j > 0; --j) {
                    while (k >= t && vektor(obal[k - 2], obal[k - 1], rohy[j - 1]) <= 0)
                        --k;
                    obal[k++] = rohy[j - 1];
                }
                // The upper chain ends on the first point again, which is cut off. A 2 by 2 box
                // moved from (0,0) to (10,0) ends with k = 5 and keeps four corners: (-1,-1),
                // (11,-1), (11,1), (-1,1). A single point has no repeat and stays.
                obal.resize(k > 1 ? k - 1 : k);
                TPrimitiv q;
                q.Druh = TDruhPrimitivu::Mnohouhelnik;
                q.Body = std::move(obal);
                p.push_back(std::move(q));
            }
        }
        break;
    }
    case TDruhObjektu::Oblast: {
        if (o.Oblast < 0 || std::size_t(o.Oblast) >= v.Oblasti.size()) break;
        const TOblast& ob = v.Oblasti[std::size_t(o.Oblast)];
        TPrimitiv q;
        q.Druh = TDruhPrimitivu::Oblast;
        q.A = ob.Zacatek;
        q.Useky = ob.Useky;
        p.push_back(std::move(q));
        break;
    }
    }
    return p;
}

// The outlines keep the order of the primitives, so a consumer that applies Pridava one after
// another sees the same sequence.
std::vector<TObrys> ObrysObjektu(const TGerberVrstva& v, const TGerberObjekt& o, TDelka tolerance) {
    std::vector<TObrys> vysledek;
    for (const TPrimitiv& p : PrimitivyObjektu(v, o))
        for (TObrys& x : ObrysPrimitivu(p, tolerance))
            vysledek.push_back(std::move(x));
    return vysledek;
}

QString PopisObjektu(const TGerberVrstva& v, const TGerberObjekt& o) {
    switch (o.Druh) {
    case TDruhObjektu::Ploska:
        // The aperture's number and description are added if the index is valid; otherwise the
        // bare word below is returned.
        if (o.Clona >= 0 && std::size_t(o.Clona) < v.Clony.size()) {
            const TClona& c = v.Clony[std::size_t(o.Clona)];
            return QStringLiteral("ploška D%1 (%2)").arg(c.Cislo).arg(QString::fromStdString(c.Popis));
        }
        return QStringLiteral("ploška");
    case TDruhObjektu::Tah:
        return QStringLiteral("spoj");
    case TDruhObjektu::Oblast:
        return QStringLiteral("oblast");
    }
    return {};
}

QString TextDruhuVrstvy(const TGerberVrstva& v) {
    QString druh;
    switch (v.Druh) {
    case TDruhVrstvy::Med:
        druh = QStringLiteral("měď");
        break;
    case TDruhVrstvy::Maska:
        druh = QStringLiteral("nepájivá maska");
        break;
    case TDruhVrstvy::Potisk:
        druh = QStringLiteral("potisk");
        break;
    case TDruhVrstvy::Pasta:
        druh = QStringLiteral("pájecí pasta");
        break;
    case TDruhVrstvy::Obrys:
        druh = QStringLiteral("obrys desky");
        break;
    case TDruhVrstvy::Jina:
        druh = QStringLiteral("jiná vrstva");
        break;
    }
    // The side is appended to the kind, as in "měď, horní". An unknown side adds nothing.
    switch (v.Strana) {
    case TStranaVrstvy::Horni:
        return druh + QStringLiteral(", horní");
    case TStranaVrstvy::Dolni:
        return druh + QStringLiteral(", dolní");
    case TStranaVrstvy::Vnitrni:
        return druh + QStringLiteral(", vnitřní");
    case TStranaVrstvy::Neznama:
        break;
    }
    return druh;
}
