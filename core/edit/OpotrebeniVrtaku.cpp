#include "OpotrebeniVrtaku.h"

#include "Editace.h"
#include "Model.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {
// Diameters compared in whole nanometres, as the assignment compares them.
constexpr double NmNaMm = 1e6;
std::int64_t Nm(double mm) {
    return std::llround(mm * NmNaMm);
}
bool Nekonecno(double mm) {
    return std::isinf(mm) && mm > 0;
}
// "do" of a row compared with a diameter: an infinite one holds every bit.
bool Pod(double prumerMm, double doMm) {
    return Nekonecno(doMm) || Nm(prumerMm) <= Nm(doMm);
}

QString Cislo(double mm) {
    return QString::fromStdString(PrumerBituText(mm));
}

bool StejnyMaterial(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "po 1 otvoru", "po 412 otvorech".
QString PoOtvorech(int n) {
    return n == 1 ? QStringLiteral("po 1 otvoru") : QStringLiteral("po %1 otvorech").arg(n);
}
// "1 otvor", "3 otvory", "412 otvorů".
QString Otvoru(int n) {
    if (n == 1) return QStringLiteral("1 otvor");
    if (n >= 2 && n <= 4) return QStringLiteral("%1 otvory").arg(n);
    return QStringLiteral("%1 otvorů").arg(n);
}

// The table's check; `radky` gives each row's number in the message (a file's lines, a grid's rows).
QString Kontrola(const TTabulkaLimitu& t, const std::vector<int>& radky) {
    if (t.empty()) return QStringLiteral("Tabulka limitů zásahů je prázdná.");
    for (std::size_t i = 0; i < t.size(); ++i) {
        const TRadekLimitu& r = t[i];
        const int cislo = radky[i];
        if (r.Material.isEmpty())
            return QStringLiteral("Řádek %1 tabulky limitů: chybí materiál desky.").arg(cislo);
        if (!(r.Limit >= 1 && r.Limit <= MaxZasahuBitu))
            return QStringLiteral("Řádek %1 tabulky limitů: limit zásahů musí být celé číslo od 1 do %2.")
                .arg(cislo)
                .arg(MaxZasahuBitu);
        if (!Nekonecno(r.DoMm) && !(r.DoMm > 0 && r.DoMm <= MaxPrumerBituMm))
            return QStringLiteral("Řádek %1 tabulky limitů: průměr „do“ musí být kladné číslo v milimetrech.")
                .arg(cislo);
        for (std::size_t k = 0; k < i; ++k)
            if (StejnyMaterial(t[k].Material, r.Material) &&
                (Nekonecno(r.DoMm) ? Nekonecno(t[k].DoMm)
                                   : !Nekonecno(t[k].DoMm) && Nm(t[k].DoMm) == Nm(r.DoMm)))
                return QStringLiteral("Řádek %1 tabulky limitů: materiál %2 už má limit pro tytéž vrtáky na "
                                      "řádku %3.")
                    .arg(cislo)
                    .arg(r.Material)
                    .arg(radky[k]);
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        bool prvni = true, vetsi = false;
        for (std::size_t k = 0; k < t.size(); ++k)
            if (StejnyMaterial(t[k].Material, t[i].Material)) {
                if (k < i) prvni = false;
                if (Nekonecno(t[k].DoMm)) vetsi = true;
            }
        if (prvni && !vetsi)
            return QStringLiteral("Řádek %1 tabulky limitů: materiál %2 nemá limit pro větší vrtáky (řádek s "
                                  "průměrem „do“ prázdným nebo *).")
                .arg(radky[i])
                .arg(t[i].Material);
    }
    return {};
}
} // namespace

QString PrumerCesky(double mm) {
    return Cislo(mm).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString TextNezapocitanychOtvoru(const TPlanZasobniku& plan) {
    QStringList vrtaky;
    for (const TPrirazenyVrtak& v : plan.Prirazeni.Vrtaky) {
        if (!v.Oznacen() || v.Otvoru <= 0) continue;
        const QString otvoru = v.Otvoru == 1  ? QStringLiteral("1 otvor")
                               : v.Otvoru < 5 ? QStringLiteral("%1 otvory").arg(v.Otvoru)
                                              : QStringLiteral("%1 otvorů").arg(v.Otvoru);
        vrtaky << QStringLiteral("T %1 %2 %3")
                      .arg(v.Vrtak)
                      .arg(v.MaPrumer ? PrumerCesky(v.PrumerMm) + QStringLiteral(" mm")
                                      : QStringLiteral("bez průměru"),
                           otvoru);
    }
    if (vrtaky.isEmpty()) return {};
    return QStringLiteral("Otvory bez vrtáku v zásobníku se do zásahů nezapočítaly: %1.")
        .arg(vrtaky.join(QStringLiteral("; ")));
}

// ---------------------------------------------------------------------------------------------
TTabulkaLimitu VychoziTabulkaLimitu() {
    const double vetsi = std::numeric_limits<double>::infinity();
    const QString fr4 = QStringLiteral("FR4"), ptfe = QStringLiteral("PTFE");
    return {{fr4, 0.2, 500},  {fr4, 0.5, 1000}, {fr4, vetsi, 1500},
            {ptfe, 0.2, 150}, {ptfe, 0.5, 300}, {ptfe, vetsi, 500}};
}

QStringList MaterialyTabulky(const TTabulkaLimitu& tabulka) {
    QStringList out;
    for (const TRadekLimitu& r : tabulka)
        if (!out.contains(r.Material, Qt::CaseInsensitive)) out << r.Material;
    return out;
}

QString NajdiMaterial(const TTabulkaLimitu& tabulka, const QString& material) {
    for (const TRadekLimitu& r : tabulka)
        if (StejnyMaterial(r.Material, material.trimmed())) return r.Material;
    return {};
}

QString RozeberRadekLimitu(const QString& material, const QString& doMm, const QString& limit,
                           TRadekLimitu& radek) {
    const QString m = material.trimmed();
    if (m.isEmpty()) return QStringLiteral("chybí materiál desky.");
    for (QChar c : m)
        if (c.isSpace()) return QStringLiteral("materiál „%1“ nesmí obsahovat mezery.").arg(m);
    const QString d = doMm.trimmed();
    double mm = std::numeric_limits<double>::infinity();
    if (!d.isEmpty() && d != QStringLiteral("*")) {
        mm = TextNaCislo(d);
        if (!(mm > 0) || mm > MaxPrumerBituMm)
            return QStringLiteral("průměr „do“ „%1“ není kladné číslo v milimetrech do %2.")
                .arg(d)
                .arg(MaxPrumerBituMm, 0, 'f', 0);
    }
    std::int64_t v = 0;
    const QByteArray l = limit.trimmed().toUtf8();
    const QString chyba = RozeberZasahy(std::string_view(l.constData(), std::size_t(l.size())), true, v);
    if (!chyba.isEmpty()) return chyba;
    radek = {m, mm, v};
    return {};
}

QString KontrolaTabulkyLimitu(const TTabulkaLimitu& tabulka, const std::vector<int>* radky) {
    if (radky && radky->size() == tabulka.size()) return Kontrola(tabulka, *radky);
    std::vector<int> cisla(tabulka.size());
    for (std::size_t i = 0; i < cisla.size(); ++i)
        cisla[i] = int(i) + 1;
    return Kontrola(tabulka, cisla);
}

std::string TextTabulkyLimitu(const TTabulkaLimitu& tabulka) {
    std::string out;
    for (const TRadekLimitu& r : tabulka)
        out += r.Material.toStdString() + ' ' +
               (Nekonecno(r.DoMm) ? std::string("*") : PrumerBituText(r.DoMm)) + ' ' +
               std::to_string(r.Limit) + '\n';
    return out;
}

QString RozeberTabulkuLimitu(std::string_view text, TTabulkaLimitu& tabulka) {
    TTabulkaLimitu nova;
    std::vector<int> radky;
    const QStringList radkyTextu = QString::fromUtf8(text.data(), qsizetype(text.size()))
                                       .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype i = 0; i < radkyTextu.size(); ++i) {
        const QString radek = radkyTextu[i].trimmed();
        if (radek.isEmpty() || radek.startsWith(QLatin1Char('#'))) continue;
        const QStringList pole = radek.split(QRegularExpression(QStringLiteral("[ \t]+")));
        if (pole.size() != 3)
            return QStringLiteral(
                       "Řádek %1 tabulky limitů: čekají se tři údaje: materiál, průměr „do“ (nebo *) a "
                       "limit zásahů.")
                .arg(i + 1);
        TRadekLimitu r;
        const QString chyba = RozeberRadekLimitu(pole[0], pole[1], pole[2], r);
        if (!chyba.isEmpty()) return QStringLiteral("Řádek %1 tabulky limitů: %2").arg(i + 1).arg(chyba);
        nova.push_back(r);
        radky.push_back(int(i) + 1);
    }
    const QString chyba = Kontrola(nova, radky);
    if (!chyba.isEmpty()) return chyba;
    tabulka = std::move(nova);
    return {};
}

std::int64_t TLimityVrtaku::ZTabulky(double prumerMm) const {
    const TRadekLimitu* nejlepsi = nullptr;
    for (const TRadekLimitu& r : Tabulka) {
        if (!StejnyMaterial(r.Material, Material) || !Pod(prumerMm, r.DoMm)) continue;
        if (!nejlepsi ||
            (!Nekonecno(r.DoMm) && (Nekonecno(nejlepsi->DoMm) || Nm(r.DoMm) < Nm(nejlepsi->DoMm))))
            nejlepsi = &r;
    }
    return nejlepsi ? nejlepsi->Limit : 0;
}

std::int64_t TLimityVrtaku::Limit(const TBitZasobniku& bit) const {
    return bit.Limit > 0 ? bit.Limit : ZTabulky(bit.PrumerMm);
}

// ---------------------------------------------------------------------------------------------
TRozdeleniBehu RozdelBehy(std::span<const std::uint8_t> vrtaky, const std::int32_t* drazka, int n,
                          const std::array<int, 256>& bitCisla, const TZasobnik& zasobnik,
                          const TLimityVrtaku& limity) {
    TRozdeleniBehu r;
    n = std::clamp(n, 0, int(vrtaky.size()) - 1);
    const auto pocetBitu = int(zasobnik.size());
    auto bitCisla_ = [&](std::uint8_t t) {
        const int b = bitCisla[t];
        return b >= 0 && b < pocetBitu ? b : -1;
    };

    // Tool numbers taken: every number of the table and every slot of the rack (and T0).
    std::array<bool, 256> vTabulce{}, obsazene{};
    for (int i = 1; i <= n; ++i)
        vTabulce[vrtaky[std::size_t(i)]] = true;
    obsazene = vTabulce;
    obsazene[0] = true;
    for (const TBitZasobniku& b : zasobnik)
        if (b.Pozice >= 1 && b.Pozice <= MaxPoziceZasobniku) obsazene[std::size_t(b.Pozice)] = true;
    // Bits the table's tool numbers map to: never anyone's spare.
    std::vector<bool> primarni(zasobnik.size(), false), zabrany(zasobnik.size(), false);
    for (int t = 0; t < 256; ++t)
        if (vTabulce[std::size_t(t)] && bitCisla_(std::uint8_t(t)) >= 0)
            primarni[std::size_t(bitCisla_(std::uint8_t(t)))] = true;

    std::vector<std::int64_t> zasahy(zasobnik.size());
    for (std::size_t k = 0; k < zasobnik.size(); ++k)
        zasahy[k] = std::max<std::int64_t>(0, zasobnik[k].Zasahu);
    std::vector<int> souhrn(zasobnik.size(), -1); // each bit's entry in r.Bity
    auto zaznam = [&](int bit, std::uint8_t vrtak, bool nahradni) -> TOpotrebeniBitu& {
        int& k = souhrn[std::size_t(bit)];
        if (k < 0) {
            k = int(r.Bity.size());
            TOpotrebeniBitu o;
            o.Bit = bit;
            o.Vrtak = vrtak;
            o.Pred = zasahy[std::size_t(bit)];
            o.Limit = limity.Limit(zasobnik[std::size_t(bit)]);
            o.Nahradni = nahradni;
            r.Bity.push_back(o);
        }
        return r.Bity[std::size_t(k)];
    };

    // The bit in the machine for each bit a tool number maps to, as the job goes on.
    struct TStav {
        bool Zacato = false;
        int Bit = -1;
        std::uint8_t Vrtak = 0;
        std::int64_t Limit = 0;
        bool Nahradni = false;
        std::vector<int> Nahradnici; // the spares of its size, in rack order
        std::size_t Dalsi = 0;
    };
    std::vector<TStav> stavy(zasobnik.size());

    int i = 1;
    while (i <= n && r.Chyba.isEmpty()) {
        const std::uint8_t t = vrtaky[std::size_t(i)];
        int j = i;
        while (j < n && vrtaky[std::size_t(j) + 1] == t)
            ++j;
        const int b = bitCisla_(t);
        if (b < 0) {
            // A drill no bit drills: a run of its own, nothing wears.
            ++r.Behu;
            i = j + 1;
            continue;
        }
        TStav& s = stavy[std::size_t(b)];
        if (!s.Zacato) {
            s.Zacato = true;
            s.Bit = b;
            s.Vrtak = t;
            s.Limit = limity.Limit(zasobnik[std::size_t(b)]);
            const std::int64_t prumer = Nm(zasobnik[std::size_t(b)].PrumerMm);
            for (int k = 0; k < pocetBitu; ++k) {
                const TBitZasobniku& z = zasobnik[std::size_t(k)];
                if (k != b && !primarni[std::size_t(k)] && Nm(z.PrumerMm) == prumer && z.Pozice >= 1 &&
                    z.Pozice <= MaxPoziceZasobniku && !vTabulce[std::size_t(z.Pozice)])
                    s.Nahradnici.push_back(k);
            }
            zaznam(b, t, false);
        }
        int dil = -1; // the part under way, in r.Dily
        bool novy = false;
        for (int k = i; k <= j && r.Chyba.isEmpty();) {
            // The block that begins here: a slot's hits go whole with the part they start in, so the
            // check of the limit comes only before a block, and a slot that begins below the limit
            // may take its bit past the limit by the rest of its hits.
            int m = 1;
            if (drazka) {
                const std::int64_t c = std::llabs(std::int64_t(drazka[k]));
                if (c != 0)
                    while (k + m <= j && std::llabs(std::int64_t(drazka[k + m])) == c)
                        ++m;
            }
            if (s.Limit > 0 && zasahy[std::size_t(s.Bit)] >= s.Limit) {
                const bool naZacatku = dil < 0;
                const int odvrtano = naZacatku ? 0 : r.Dily[std::size_t(dil)].Otvoru;
                const int stary = s.Bit;
                const std::uint8_t staryVrtak = s.Vrtak;
                const std::int64_t staryLimit = s.Limit, stareZasahy = zasahy[std::size_t(stary)];
                zaznam(stary, staryVrtak, s.Nahradni).DosahneLimitu = true;
                const QString kde = QStringLiteral("T%1 %2 mm: ")
                                        .arg(staryVrtak)
                                        .arg(PrumerCesky(zasobnik[std::size_t(stary)].PrumerMm));
                const QString proc =
                    naZacatku
                        ? QStringLiteral("vrták má %1 zásahů z limitu %2, ").arg(stareZasahy).arg(staryLimit)
                        : PoOtvorech(odvrtano) + QStringLiteral(" ");
                // The next spare of the size that is not worn out itself.
                int nahradnik = -1;
                while (s.Dalsi < s.Nahradnici.size()) {
                    const int kandidat = s.Nahradnici[s.Dalsi++];
                    if (zabrany[std::size_t(kandidat)]) continue;
                    const std::int64_t lim = limity.Limit(zasobnik[std::size_t(kandidat)]);
                    if (lim > 0 && zasahy[std::size_t(kandidat)] >= lim) continue;
                    nahradnik = kandidat;
                    break;
                }
                if (nahradnik >= 0) {
                    zabrany[std::size_t(nahradnik)] = true;
                    s.Bit = nahradnik;
                    s.Vrtak = std::uint8_t(zasobnik[std::size_t(nahradnik)].Pozice);
                    s.Limit = limity.Limit(zasobnik[std::size_t(nahradnik)]);
                    s.Nahradni = true;
                    novy = false;
                    zaznam(nahradnik, s.Vrtak, true);
                    r.Upozorneni
                        << kde + proc +
                               (naZacatku ? QStringLiteral("vrtá místo něj náhradní vrták T%1").arg(s.Vrtak)
                                          : QStringLiteral("pokračuje náhradní vrták T%1 (limit %2 zásahů)")
                                                .arg(s.Vrtak)
                                                .arg(staryLimit));
                } else {
                    // A fresh bit by hand in the place of the worn one: at the start of a run under
                    // the run's own number, within it under a new number.
                    if (!naZacatku) {
                        int volne = 1;
                        while (volne <= 255 && obsazene[std::size_t(volne)])
                            ++volne;
                        if (volne > 255) {
                            r.Chyba =
                                QStringLiteral("Pro výměnu opotřebeného vrtáku %1 mm nezbývá volné číslo "
                                               "nástroje.")
                                    .arg(Cislo(zasobnik[std::size_t(stary)].PrumerMm));
                            break;
                        }
                        obsazene[std::size_t(volne)] = true;
                        s.Vrtak = std::uint8_t(volne);
                    }
                    zasahy[std::size_t(s.Bit)] = 0;
                    ++zaznam(s.Bit, staryVrtak, s.Nahradni).NovychVrtaku;
                    novy = true;
                    r.Upozorneni << kde + proc +
                                        (naZacatku
                                             ? QStringLiteral("výměna za nový vrták před prvním otvorem")
                                             : QStringLiteral("výměna za nový vrták, dál jako T%1 (limit %2 "
                                                              "zásahů)")
                                                   .arg(s.Vrtak)
                                                   .arg(staryLimit));
                }
                if (!naZacatku) {
                    ++r.PridanychVymen;
                    dil = -1;
                }
            }
            if (dil < 0) {
                TDilBehu d;
                d.Prvni = k;
                d.Vrtak = s.Vrtak;
                d.Bit = s.Bit;
                d.NovyVrtak = novy;
                d.Nahradni = s.Nahradni;
                d.Pred = zasahy[std::size_t(s.Bit)];
                d.Limit = s.Limit;
                dil = int(r.Dily.size());
                r.Dily.push_back(d);
                ++r.Behu;
                novy = false;
            }
            r.Dily[std::size_t(dil)].Otvoru += m;
            zasahy[std::size_t(s.Bit)] += m;
            zaznam(s.Bit, s.Vrtak, s.Nahradni).Otvoru += m;
            k += m;
        }
        i = j + 1;
    }
    for (TOpotrebeniBitu& o : r.Bity) {
        o.Po = zasahy[std::size_t(o.Bit)];
        if (o.Limit > 0 && o.Po >= o.Limit) o.DosahneLimitu = true;
    }
    if (r.Chyba.isEmpty() && r.Behu > MaxVrtaku)
        r.Chyba =
            QStringLiteral("Po výměnách opotřebených vrtáků by práce měla %1 úseků vrtáků a seznam vrtáků "
                           "jich více než %2 nepojme.")
                .arg(r.Behu)
                .arg(MaxVrtaku);
    return r;
}

TPlanZasobniku PlanZasobniku(std::span<const std::uint8_t> vrtaky, const std::int32_t* drazka, int n,
                             const std::function<bool(std::uint8_t, double&)>& prumer,
                             const TZasobnik& zasobnik, const TPravidloPrirazeni& pravidlo,
                             const TLimityVrtaku& limity) {
    TPlanZasobniku plan;
    n = std::clamp(n, 0, int(vrtaky.size()) - 1);
    TPrirazeni& p = plan.Prirazeni;
    p = PriradVrtaky(VrtakyDesky(vrtaky, n, prumer), zasobnik, pravidlo);
    plan.Poradi = PoradiPoPrirazeni(p, vrtaky, n);
    if (!p.Chyba.isEmpty()) return plan;
    // The table as the assignment leaves it: new numbers, new order.
    std::vector<std::uint8_t> nove(std::size_t(n) + 1, 0);
    std::vector<std::int32_t> drazky(std::size_t(n) + 1, 0);
    for (int k = 1; k <= n; ++k) {
        const auto stary = std::size_t(plan.Poradi[std::size_t(k)]);
        nove[std::size_t(k)] = p.NoveCislo[vrtaky[stary]];
        if (drazka) drazky[std::size_t(k)] = drazka[stary];
    }
    std::array<int, 256> bitCisla;
    for (int t = 0; t < 256; ++t)
        bitCisla[std::size_t(t)] = p.BitNovehoVrtaku(std::uint8_t(t));
    plan.Rozdeleni = RozdelBehy(nove, drazky.data(), n, bitCisla, zasobnik, limity);
    for (const TDilBehu& d : plan.Rozdeleni.Dily) {
        if (bitCisla[d.Vrtak] == d.Bit) continue;
        if (std::none_of(p.DalsiCisla.begin(), p.DalsiCisla.end(),
                         [&](const auto& c) { return c.first == d.Vrtak; }))
            p.DalsiCisla.emplace_back(d.Vrtak, d.Bit);
    }
    return plan;
}

std::vector<TPolozkaVrtaku> PouzijPlan(const TPlanZasobniku& plan, int n) {
    n = std::clamp(n, 0, KapacitaOtvoru);
    std::vector<TPolozkaVrtaku> seznam = PouzijPrirazeni(plan.Prirazeni, n);
    bool zmena = false;
    for (const TDilBehu& d : plan.Rozdeleni.Dily)
        for (int r = d.Prvni; r < d.Prvni + d.Otvoru && r <= n; ++r)
            if (r >= 1 && OtvorVrtak[std::size_t(r)] != d.Vrtak) {
                OtvorVrtak[std::size_t(r)] = d.Vrtak;
                zmena = true;
            }
    return zmena ? SeznamPodleBehu(n) : seznam;
}

QStringList RadkyOpotrebeni(const TPlanZasobniku& plan, const TZasobnik& zasobnik) {
    QStringList out;
    for (const TOpotrebeniBitu& o : plan.Rozdeleni.Bity) {
        QString t = QStringLiteral("T%1 %2 mm: %3, zásahy %4 → %5, ")
                        .arg(o.Vrtak)
                        .arg(PrumerCesky(zasobnik[std::size_t(o.Bit)].PrumerMm), Otvoru(o.Otvoru))
                        .arg(o.Pred)
                        .arg(o.Po);
        t += o.Limit > 0 ? QStringLiteral("limit %1").arg(o.Limit) : QStringLiteral("bez limitu");
        if (o.Nahradni) t += QStringLiteral(", náhradní vrták");
        if (o.NovychVrtaku == 1) t += QStringLiteral(", 1 nový vrták");
        if (o.NovychVrtaku > 1) t += QStringLiteral(", %1 nové vrtáky").arg(o.NovychVrtaku);
        if (o.DosahneLimitu) t += QStringLiteral(" (limit dosažen)");
        out << t;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
TPlanZasobniku PlanPrace(std::span<const std::uint8_t> vrtaky, const std::int32_t* drazka, int n,
                         const std::function<bool(std::uint8_t, double&)>& prumer, const TZasobnik& zasobnik,
                         const TPravidloPrirazeni& pravidlo, const TLimityVrtaku& limity) {
    TPlanZasobniku podlePravidla = PlanZasobniku(vrtaky, drazka, n, prumer, zasobnik, pravidlo, limity);
    if (pravidlo.PridavekMm == 0) return podlePravidla;
    TPravidloPrirazeni bezPridavku = pravidlo;
    bezPridavku.PridavekMm = 0;
    TPlanZasobniku presne = PlanZasobniku(vrtaky, drazka, n, prumer, zasobnik, bezPridavku, limity);
    // Assigned already: every drill a bit drills has exactly the bit's diameter, and the allowance
    // would find a bit for no more drills.
    bool prirazena = presne.Chyba().isEmpty() &&
                     presne.Prirazeni.Oznacenych() <= podlePravidla.Prirazeni.Oznacenych() &&
                     presne.Prirazeni.Oznacenych() < int(presne.Prirazeni.Vrtaky.size());
    for (const TPrirazenyVrtak& v : presne.Prirazeni.Vrtaky)
        if (!v.Oznacen() && v.RozdilMm != 0) prirazena = false;
    return prirazena ? presne : podlePravidla;
}

std::string IdentitaPrace(const TPlanZasobniku& plan, const TZasobnik& zasobnik, const std::int32_t* x,
                          const std::int32_t* y, std::span<const std::uint8_t> vrtaky, int n) {
    n = std::clamp(n, 0, int(vrtaky.size()) - 1);
    std::vector<std::array<std::int64_t, 3>> otvory;
    otvory.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i) {
        const auto r = std::size_t(i);
        const int bit = plan.Prirazeni.BitNovehoVrtaku(plan.Prirazeni.NoveCislo[vrtaky[r]]);
        if (bit < 0 || bit >= int(zasobnik.size())) continue;
        otvory.push_back({x[r], y[r], Nm(zasobnik[std::size_t(bit)].PrumerMm)});
    }
    std::sort(otvory.begin(), otvory.end());
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayView("dirkomat-prace-1"));
    for (const auto& o : otvory) {
        char b[24];
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 8; ++j)
                b[k * 8 + j] = char(std::uint64_t(o[std::size_t(k)]) >> (8 * j));
        h.addData(QByteArrayView(b, 24));
    }
    return h.result().left(8).toHex().toStdString();
}

TZapisPrace ZapisPraci(const TPlanZasobniku& plan, const std::string& identita, const TZasobnik& zasobnik,
                       const TZapsanePrace& prace, bool znovu) {
    TZapisPrace v;
    v.Zasobnik = zasobnik;
    v.Prace = prace;
    if (!plan.Chyba().isEmpty()) {
        v.Chyba = plan.Chyba();
        return v;
    }
    if (plan.Rozdeleni.Bity.empty()) {
        v.Chyba = QStringLiteral("Žádný otvor desky nevrtá vrták zásobníku: není co zapsat.");
        return v;
    }
    v.UzZapsana = std::find(prace.begin(), prace.end(), identita) != prace.end();
    if (v.UzZapsana && !znovu) {
        v.Chyba =
            QStringLiteral("Tato práce už je v zásobníku zapsána (job=%1): zásahy jejích otvorů už jsou v "
                           "počtech vrtáků.")
                .arg(QString::fromStdString(identita));
        return v;
    }
    for (const TOpotrebeniBitu& o : plan.Rozdeleni.Bity)
        if (o.Bit >= 0 && o.Bit < int(v.Zasobnik.size()))
            v.Zasobnik[std::size_t(o.Bit)].Zasahu = std::min(o.Po, MaxZasahuBitu);
    if (!v.UzZapsana) v.Prace.push_back(identita);
    if (v.Prace.size() > MaxZapsanychPraci)
        v.Prace.erase(v.Prace.begin(), v.Prace.begin() + std::ptrdiff_t(v.Prace.size() - MaxZapsanychPraci));
    return v;
}
