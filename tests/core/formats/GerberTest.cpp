// The Gerber reader on small files written for each feature, on broken ones, and the conversion
// between layer and table coordinates. Lengths are in tenths of a nanometre (TDelka).
#include "Gerber.h"
#include "Zaklad.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <string>
#include <vector>

namespace {
constexpr TDelka mm = kDelkaNaMm;

TGerberVrstva Cti(const std::string& text, const QString& jmeno = {}) {
    return NactiGerber(text, jmeno);
}

std::string Chyba(const std::string& text) {
    try {
        NactiGerber(text);
    } catch (const EConvertError& e) {
        return e.Message.toStdString();
    }
    return "(žádná chyba)";
}

// A point's distance (units) from the origin-relative polygon's nearest vertex, for loose checks.
bool ObsahujeBod(const std::vector<TBod>& body, TBod b) {
    for (const TBod& x : body)
        if (x == b) return true;
    return false;
}

const char* kHlavickaMm = "%FSLAX46Y46*%\n%MOMM*%\n";
} // namespace

TEST(Gerber, CoordinatesAreExactInBothUnits) {
    // 4.6 in millimetres: 1 µm is 10000 units; 2.6 in inches: 1 µin is 254 units exactly.
    const TGerberVrstva a =
        Cti(std::string(kHlavickaMm) + "%ADD10C,0.1*%\nD10*\nX1000001Y-2500000D03*\nM02*\n");
    ASSERT_EQ(a.Objekty.size(), 1u);
    EXPECT_EQ(a.Objekty[0].Poloha, (TBod{1000001 * 10, -25 * mm / 10}));
    const TGerberVrstva b = Cti("%FSLAX26Y26*%\n%MOIN*%\n%ADD10C,0.01*%\nD10*\nX1000001Y-3D03*\nM02*\n");
    ASSERT_EQ(b.Objekty.size(), 1u);
    EXPECT_EQ(b.Objekty[0].Poloha, (TBod{1000001LL * 254, -3 * 254}));
    EXPECT_TRUE(b.Palce);
    EXPECT_EQ(b.Clony[0].Prumer, kDelkaNaPalec / 100); // 0.01 in
    // Trailing zeros omitted (deprecated): the digits count from the left; noted.
    const TGerberVrstva c = Cti("%FSTAX24Y24*%\n%MOIN*%\n%ADD10C,0.01*%\nD10*\nX0125Y-01D03*\nM02*\n");
    EXPECT_EQ(c.Objekty[0].Poloha, (TBod{kDelkaNaPalec * 5 / 4, -kDelkaNaPalec})); // 01.25, -01
    EXPECT_TRUE(c.Poznamka.contains(QStringLiteral("koncovými nulami")));
    // G70/G71 set the units as %MO does, and are named as deprecated.
    const TGerberVrstva d = Cti("%FSLAX25Y25*%\nG71*\n%ADD10C,0.1*%\nG54D10*\nX100000Y0D03*\nM02*\n");
    EXPECT_EQ(d.Objekty[0].Poloha.X, mm);
    EXPECT_TRUE(d.Poznamka.contains(QStringLiteral("G71")));
    EXPECT_TRUE(d.Poznamka.contains(QStringLiteral("G54")));
    // Modal coordinates and a D code carried over (deprecated).
    const TGerberVrstva e =
        Cti(std::string(kHlavickaMm) + "%ADD10C,0.1*%\nD10*\nX1000000Y2000000D03*\nX3000000*\nM02*\n");
    ASSERT_EQ(e.Objekty.size(), 2u);
    EXPECT_EQ(e.Objekty[1].Poloha, (TBod{3 * mm, 2 * mm}));
    EXPECT_TRUE(e.Poznamka.contains(QStringLiteral("bez kódu D")));
}

TEST(Gerber, TableCoordinatesRoundTrip) {
    // The hole table stores hundredths and Y negated: a hole at file (12.34, 5.67) mm is stored as
    // (1234, -567) and lies at the layer point (12.34, 5.67) mm.
    EXPECT_EQ(BodZTabulky(1234, -567), (TBod{1234 * mm / 100, 567 * mm / 100}));
    std::int32_t x = 0, y = 0;
    ASSERT_TRUE(BodDoTabulky({1234 * mm / 100, 567 * mm / 100}, x, y));
    EXPECT_EQ(x, 1234);
    EXPECT_EQ(y, -567);
    // Half a hundredth rounds away from zero on both signs.
    ASSERT_TRUE(BodDoTabulky({mm / 200, -mm / 200}, x, y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    ASSERT_TRUE(BodDoTabulky({-mm / 200 + 1, mm / 200 - 1}, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(BodDoTabulky({kMezDelky + 1, 0}, x, y));
    EXPECT_FALSE(BodDoTabulky({0, TDelka(INT32_MIN) * kDelkaNaSetinu}, x, y)); // -Y would not fit
    for (std::int32_t v : {0, 1, -1, 99999, INT32_MAX, INT32_MIN + 1}) {
        ASSERT_TRUE(BodDoTabulky(BodZTabulky(v, -v), x, y));
        EXPECT_EQ(x, v);
        EXPECT_EQ(y, -v);
    }
}

TEST(Gerber, StandardAperturesWithHolesAndRotation) {
    const TGerberVrstva v =
        Cti(std::string(kHlavickaMm) +
            "%ADD10C,1.5X0.5*%\n%ADD11R,2X1*%\n%ADD12O,3X1*%\n%ADD13P,2X4X45*%\n%ADD14O,1X3X0.4*%\n"
            "D10*X0Y0D03*D11*X0Y0D03*D12*D03*D13*D03*D14*D03*M02*");
    ASSERT_EQ(v.Clony.size(), 5u);
    const TClona& c = v.Clony[0];
    ASSERT_EQ(c.Tvar.size(), 2u);
    EXPECT_EQ(c.Tvar[0].Prumer, 15 * mm / 10);
    EXPECT_FALSE(c.Tvar[1].Pridava);
    EXPECT_EQ(c.Tvar[1].Prumer, mm / 2);
    EXPECT_TRUE(c.Kruhova);
    const TClona& r = v.Clony[1];
    EXPECT_TRUE(r.Obdelnikova);
    EXPECT_EQ(r.Ramecek, (TRamecek{-mm, -mm / 2, mm, mm / 2}));
    const TClona& o = v.Clony[2];
    ASSERT_EQ(o.Tvar.size(), 1u);
    EXPECT_EQ(o.Tvar[0].Druh, TDruhPrimitivu::Tah);
    EXPECT_EQ(o.Tvar[0].A, (TBod{-mm, 0}));
    EXPECT_EQ(o.Tvar[0].B, (TBod{mm, 0}));
    EXPECT_EQ(o.Tvar[0].Prumer, mm);
    const TClona& p = v.Clony[3];
    ASSERT_EQ(p.Tvar[0].Body.size(), 4u);
    const double h = std::sqrt(0.5) * double(mm);
    EXPECT_TRUE(ObsahujeBod(p.Tvar[0].Body, {TDelka(std::llround(h)), TDelka(std::llround(h))}));
    const TClona& s = v.Clony[4];
    EXPECT_EQ(s.Tvar[0].A, (TBod{0, -mm}));
    EXPECT_FALSE(s.Tvar[1].Pridava);
    EXPECT_EQ(v.Ramecek, (TRamecek{-15 * mm / 10, -15 * mm / 10, 15 * mm / 10, 15 * mm / 10}));
}

TEST(Gerber, MacrosOfTheDesignPrograms) {
    // KiCad's RoundRect (corner points as parameters), Eagle's OC8, Altium's ROUNDEDRECT without
    // parameters, and expressions with variables and parentheses.
    const std::string t =
        std::string(kHlavickaMm) +
        "%AMRoundRect*\n0 Rectangle with rounded corners*\n0 $1 Rounding radius*\n"
        "4,1,4,$2,$3,$4,$5,$6,$7,$8,$9,$2,$3,0*\n1,1,$1+$1,$2,$3*\n1,1,$1+$1,$4,$5*\n"
        "1,1,$1+$1,$6,$7*\n1,1,$1+$1,$8,$9*\n20,1,$1+$1,$2,$3,$4,$5,0*\n20,1,$1+$1,$4,$5,$6,$7,0*\n"
        "20,1,$1+$1,$6,$7,$8,$9,0*\n20,1,$1+$1,$8,$9,$2,$3,0*%\n"
        "%ADD10RoundRect,0.25X-0.75X-0.5X0.75X-0.5X0.75X0.5X-0.75X0.5*%\n"
        "%AMOC8*\n5,1,8,0,0,1.08239X$1,22.5*%\n%ADD11OC8,1.6*%\n"
        "%AMROUNDEDRECTD12*\n21,1,2,1,0,0,0*\n1,0,0.5,0.5,0*%\n%ADD12ROUNDEDRECTD12*%\n"
        "%AMVYRAZ*\n$2=($1+1)x2*\n$3=$2/4-0.5*\n1,1,$3,-(1-2),0,90*%\n%ADD13VYRAZ,2*%\n"
        "%AMRotRect*\n21,1,$1,$2,0,0,$3*%\n%ADD14RotRect,2X1X90*%\n"
        "D10*X0Y0D03*M02*\n";
    const TGerberVrstva v = Cti(t);
    ASSERT_EQ(v.Clony.size(), 5u);
    const TClona& rr = v.Clony[0];
    ASSERT_EQ(rr.Tvar.size(), 9u);
    EXPECT_EQ(rr.Tvar[0].Body, (std::vector<TBod>{{-75 * mm / 100, -mm / 2},
                                                  {75 * mm / 100, -mm / 2},
                                                  {75 * mm / 100, mm / 2},
                                                  {-75 * mm / 100, mm / 2}}));
    EXPECT_EQ(rr.Tvar[1].Prumer, mm / 2);
    // The rounded rectangle reaches a radius beyond its corner points.
    EXPECT_EQ(rr.Ramecek, (TRamecek{-mm, -75 * mm / 100, mm, 75 * mm / 100}));
    const TClona& oc = v.Clony[1];
    ASSERT_EQ(oc.Tvar[0].Body.size(), 8u);
    // Eight vertices on a circle of radius 1.08239 · 1.6 / 2, the first at 22.5°.
    const double r = 1.08239 * 1.6 / 2 * double(mm);
    EXPECT_NEAR(double(oc.Tvar[0].Body[0].X), r * std::cos(22.5 * M_PI / 180), 1);
    EXPECT_NEAR(double(oc.Tvar[0].Body[0].Y), r * std::sin(22.5 * M_PI / 180), 1);
    const TClona& ar = v.Clony[2];
    ASSERT_EQ(ar.Tvar.size(), 2u);
    EXPECT_FALSE(ar.Tvar[1].Pridava);
    EXPECT_EQ(ar.Tvar[1].A, (TBod{mm / 2, 0}));
    // $2 = 6, $3 = 1: a disc of 1 mm at (1, 0) turned by 90° about the origin: at (0, 1).
    const TClona& vy = v.Clony[3];
    ASSERT_EQ(vy.Tvar.size(), 1u);
    EXPECT_EQ(vy.Tvar[0].Prumer, mm);
    EXPECT_EQ(vy.Tvar[0].A, (TBod{0, mm}));
    const TClona& rot = v.Clony[4];
    EXPECT_EQ(rot.Ramecek, (TRamecek{-mm / 2, -mm, mm / 2, mm}));
}

TEST(Gerber, ThermalAndOutlinePrimitives) {
    const TGerberVrstva v =
        Cti(std::string(kHlavickaMm) + "%AMTHERM*7,0,0,2,1,0.2,0*%\n%ADD10THERM*%\n"
                                       "%AMTROJ*4,1,3,0,0,1,0,0,1,0,0,0*%\n%ADD11TROJ*%\nD10*X0Y0D03*M02*");
    const TClona& t = v.Clony[0];
    ASSERT_EQ(t.Tvar.size(), 4u);
    for (const TPrimitiv& p : t.Tvar)
        EXPECT_EQ(p.Druh, TDruhPrimitivu::Oblast);
    // The gaps lie on the axes: the quarters reach √(1 − 0.1²) mm along them.
    const TDelka k = TDelka(std::llround(std::sqrt(1 - 0.01) * double(mm)));
    EXPECT_EQ(t.Ramecek, (TRamecek{-k, -k, k, k}));
    const TClona& o = v.Clony[1];
    EXPECT_EQ(o.Tvar[0].Body, (std::vector<TBod>{{0, 0}, {mm, 0}, {0, mm}}));
}

TEST(Gerber, DrawsArcsRegionsPolarityAndStepRepeat) {
    const std::string t =
        std::string(kHlavickaMm) +
        "%ADD10C,0.2*%\n%ADD11R,0.4X0.2*%\nG75*\nD10*\n"
        "X0Y0D02*\nX5000000Y0D01*\n"     // a straight track
        "G03X0Y5000000I-5000000J0D01*\n" // a quarter circle about the origin
        "G01*\nD11*\nX1000000Y1000000D02*\nX2000000Y1000000D01*\n"
        "%LPC*%\nG36*\nX0Y0D02*\nX1000000Y0D01*\nG03X0Y1000000I-1000000J0D01*\nG01X0Y0D01*\n"
        "X3000000Y3000000D02*\nX4000000Y3000000D01*\nX4000000Y4000000D01*\nX3000000Y3000000D01*\nG37*\n"
        "%LPD*%\n%SRX3Y2I10J20*%\nD10*\nX0Y0D03*\n%SR*%\nM02*\n";
    const TGerberVrstva v = Cti(t);
    // 3 draws, 2 regions, 6 flashes from step and repeat.
    ASSERT_EQ(v.Objekty.size(), 11u);
    EXPECT_EQ(v.Objekty[0].Druh, TDruhObjektu::Tah);
    EXPECT_EQ(v.Objekty[1].Oblouk, 1);
    EXPECT_EQ(v.Objekty[1].Stred, (TBod{0, 0}));
    // The arc's box passes the first quadrant only, widened by the half width.
    EXPECT_EQ(v.Objekty[1].Ramecek, (TRamecek{-mm / 10, -mm / 10, 51 * mm / 10, 51 * mm / 10}));
    EXPECT_EQ(v.Objekty[2].Ramecek, (TRamecek{8 * mm / 10, 9 * mm / 10, 22 * mm / 10, 11 * mm / 10}));
    ASSERT_EQ(v.Oblasti.size(), 2u);
    EXPECT_EQ(v.Objekty[3].Druh, TDruhObjektu::Oblast);
    EXPECT_FALSE(v.Objekty[3].Tmavy);
    EXPECT_EQ(v.Oblasti[0].Useky.size(), 3u);
    EXPECT_EQ(v.Oblasti[0].Useky[1].Oblouk, 1);
    EXPECT_EQ(v.Oblasti[1].Zacatek, (TBod{3 * mm, 3 * mm}));
    std::vector<TBod> kopie;
    for (std::size_t i = 5; i < v.Objekty.size(); ++i) {
        EXPECT_TRUE(v.Objekty[i].Tmavy);
        kopie.push_back(v.Objekty[i].Poloha);
    }
    EXPECT_EQ(kopie,
              (std::vector<TBod>{
                  {0, 0}, {0, 20 * mm}, {10 * mm, 0}, {10 * mm, 20 * mm}, {20 * mm, 0}, {20 * mm, 20 * mm}}));
    // The rectangle's stroke is the hexagon swept by the box.
    const std::vector<TPrimitiv> p = PrimitivyObjektu(v, v.Objekty[2]);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].Body.size(), 4u); // along X the sweep of a box is a box
    EXPECT_EQ(RamecekPrimitivu(p[0]), v.Objekty[2].Ramecek);
    // Outlines: every point of a region's arc lies on its circle within the tolerance.
    const std::vector<TObrys> obrys = ObrysObjektu(v, v.Objekty[3], 1000);
    ASSERT_EQ(obrys.size(), 1u);
    EXPECT_GT(obrys[0].Body.size(), 10u);
    for (const TBod& b : obrys[0].Body) {
        const double r = std::hypot(double(b.X), double(b.Y));
        EXPECT_TRUE(r <= double(mm) + 1 || b.Y == 0 || b.X == 0) << b.X << " " << b.Y;
    }
}

TEST(Gerber, SingleQuadrantArcsPickTheirCentre) {
    // G74: I and J are unsigned; the centre makes a quarter at most.
    const TGerberVrstva v = Cti(std::string(kHlavickaMm) +
                                "%ADD10C,0.1*%\nG74*\nD10*\nX1000000Y0D02*\nG03X0Y1000000I1000000J0D01*\n"
                                "G02X1000000Y0I0J1000000D01*\nM02*");
    ASSERT_EQ(v.Objekty.size(), 2u);
    EXPECT_EQ(v.Objekty[0].Stred, (TBod{0, 0}));
    EXPECT_EQ(v.Objekty[0].Oblouk, 1);
    EXPECT_EQ(v.Objekty[1].Stred, (TBod{0, 0}));
    EXPECT_EQ(v.Objekty[1].Oblouk, -1);
}

TEST(Gerber, AttributesNameTheLayerAndThePads) {
    const std::string t =
        "G04 #@! TF.FileFunction,Copper,L2,Bot*\n%FSLAX46Y46*%\n%MOMM*%\n"
        "%TA.AperFunction,ComponentPad*%\n%ADD10C,1.6*%\n%TD*%\n"
        "G04 #@! TA.AperFunction,ViaPad*\n%ADD11C,0.8*%\n%TA.AperFunction,SMDPad,CuDef*%\n%ADD12R,1X1*%\n"
        "%TA.AperFunction,Conductor*%\n%ADD13C,0.25*%\n%TD*%\n"
        "%TO.C,R1*%\n%TO.P,R1,1*%\n%TO.N,GND*%\nD10*\nX0Y0D03*\n%TD.P*%\nD11*\nX1000000Y0D03*\n%TD*%\n"
        "%TA.AperFunction,Conductor*%\nG36*\nX0Y0D02*\nX1000000Y0D01*\nX0Y1000000D01*\nX0Y0D01*\nG37*\n"
        "D12*X0Y0D03*M02*";
    const TGerberVrstva v = Cti(t, QStringLiteral("/tmp/deska-F_Cu.gbr"));
    EXPECT_EQ(v.FunkceSouboru, "Copper,L2,Bot");
    EXPECT_EQ(v.Druh, TDruhVrstvy::Med);
    EXPECT_TRUE(v.Dolni());
    EXPECT_EQ(v.Jmeno, QStringLiteral("Měď, dolní (L2)"));
    EXPECT_EQ(v.Clony[0].Funkce, TFunkceClony::PloskaSoucastky);
    EXPECT_EQ(v.Clony[0].TextFunkce, "ComponentPad");
    EXPECT_EQ(v.Clony[1].Funkce, TFunkceClony::PloskaProkovu);
    EXPECT_EQ(v.Clony[2].Funkce, TFunkceClony::PloskaSmd);
    EXPECT_EQ(v.Clony[3].Funkce, TFunkceClony::Spoj);
    ASSERT_EQ(v.Objekty.size(), 4u);
    ASSERT_GE(v.Objekty[0].Atributy, 0);
    EXPECT_EQ(v.AtributyObjektu[std::size_t(v.Objekty[0].Atributy)], (TAtributyObjektu{"R1", "R1,1", "GND"}));
    EXPECT_EQ(v.AtributyObjektu[std::size_t(v.Objekty[1].Atributy)], (TAtributyObjektu{"R1", "", "GND"}));
    EXPECT_EQ(v.Objekty[2].Atributy, -1);
    EXPECT_EQ(v.Objekty[2].Funkce, TFunkceClony::Spoj);
    EXPECT_TRUE(v.Poznamka.isEmpty()) << v.Poznamka.toStdString();
    // Without attributes the file's name tells the layer.
    for (auto [jmeno, druh, strana] : std::vector<std::tuple<const char*, TDruhVrstvy, TStranaVrstvy>>{
             {"a.GBL", TDruhVrstvy::Med, TStranaVrstvy::Dolni},
             {"a.cmp", TDruhVrstvy::Med, TStranaVrstvy::Horni},
             {"x-F_Cu.gbr", TDruhVrstvy::Med, TStranaVrstvy::Horni},
             {"x.gts", TDruhVrstvy::Maska, TStranaVrstvy::Horni},
             {"x.txt", TDruhVrstvy::Jina, TStranaVrstvy::Neznama},
             // gEDA PCB and pcb-rnd.
             {"deska.top.gbr", TDruhVrstvy::Med, TStranaVrstvy::Horni},
             {"deska.bottom.gbr", TDruhVrstvy::Med, TStranaVrstvy::Dolni},
             {"deska.solder.gbr", TDruhVrstvy::Med, TStranaVrstvy::Dolni},
             {"deska.component.gbr", TDruhVrstvy::Med, TStranaVrstvy::Horni},
             {"deska.bottommask.gbr", TDruhVrstvy::Maska, TStranaVrstvy::Dolni},
             {"deska.topsilk.gbr", TDruhVrstvy::Potisk, TStranaVrstvy::Horni},
             {"deska.toppaste.gbr", TDruhVrstvy::Pasta, TStranaVrstvy::Horni},
             {"deska.outline.gbr", TDruhVrstvy::Obrys, TStranaVrstvy::Neznama},
             {"stop.gbr", TDruhVrstvy::Jina, TStranaVrstvy::Neznama},
             {"deska-top.gbr", TDruhVrstvy::Jina, TStranaVrstvy::Neznama}}) {
        const TGerberVrstva w = Cti(std::string(kHlavickaMm) + "M02*", QString::fromLatin1(jmeno));
        EXPECT_EQ(w.Druh, druh) << jmeno;
        EXPECT_EQ(w.Strana, strana) << jmeno;
        EXPECT_EQ(w.Jmeno, QString::fromLatin1(jmeno));
    }
}

TEST(Gerber, DeprecatedAndUnknownStatementsAreNamed) {
    const TGerberVrstva v = Cti("%FSLAX46Y46*%%MOMM*%%IPPOS*%%OFA0B0*%%INBOARD*%%XYZZY1*%%ADD10C,1*%"
                                "G90*G54D10*X0Y0D03*M00*");
    for (const char* s : {"IP", "OF", "IN", "%XY", "G90", "G54", "M00"})
        EXPECT_TRUE(v.Poznamka.contains(QString::fromLatin1(s))) << s << ": " << v.Poznamka.toStdString();
    // A file without M02 may be cut short: said.
    EXPECT_TRUE(Cti(std::string(kHlavickaMm)).Poznamka.contains(QStringLiteral("M02")));
    // Counted with the first line.
    const TGerberVrstva w = Cti(std::string(kHlavickaMm) + "%ADD10C,1*%\nG54D10*\nG54D10*\nM02*");
    EXPECT_TRUE(w.Poznamka.contains(QStringLiteral("G54 (2×, poprvé na řádku 4)")))
        << w.Poznamka.toStdString();
}

TEST(Gerber, DamagedFilesAreRefusedWithTheirLine) {
    struct Pripad {
        std::string text;
        const char* cast; // part of the message
    };
    const std::string h = kHlavickaMm;
    const std::vector<Pripad> pripady = {
        {"", "neobsahuje žádný příkaz"},
        {"hello world", "řádek 1"},
        {h + "%ADD10C,1*%\nD11*\n", "řádek 4 „D11“ – clona D11 není definována"},
        {h + "X0Y0D03*", "ploška bez vybrané clony"},
        {"%MOMM*%\nX1Y1D02*", "formátu"},
        {h + "%ADD10C,1", "není uzavřen"},
        {h + "%AMM*1,1,1/0,0,0*%\n%ADD10M*%", "dělení nulou"},
        {h + "%AMM*1,1,$1/$2,0,0*%\n%ADD10M,1X0*%", "dělení nulou"},
        {h + "%AMM*1,1," + std::string(200, '(') + "1" + std::string(200, ')') + ",0,0*%", "hluboko"},
        {h + "%AMM*1,1,1e400,0,0*%", "výraz"},
        {h + "%AMM*1,1,1" +
             [] {
                 std::string t;
                 for (int i = 0; i < 100000; ++i)
                     t += "+1";
                 return t;
             }() +
             ",0,0*%",
         "příliš dlouhý"},
        {h + "%AMM*$99999=1*%\n%ADD10M*%", "v makru"},
        {h + "%AMM*1,1,$1x$1x$1x$1x$1,0,0*%\n%ADD10M,1" + std::string(300, '0') + "*%", "konečnou"},
        {h + "%AMM*1,1,$1,0,0*%\n%ADD10M,1" + std::string(30, '0') + "*%", "mimo rozsah"},
        {h + "%ADD10C,1" + std::string(40, '0') + "*%", "rozsah"},
        {h + "%ADD10P,1X40*%", "3 až 12"},
        {h + "%ADD10C,1*%\nD10*\n%SRX1000000Y1000000I1J1*%\nX0Y0D03*\n%SR*%", "objektů"},
        {h + "%ADD10C,1*%\nD10*\n%SRX3Y1I20000000J0*%\nX0Y0D03*\n%SR*%", "mimo rozsah"},
        {h + "%ADD10C,1*%\nD10*X99999999999999999999Y0D03*", "mimo rozsah"},
        {h + "%ADD10C,1*%\nD10*\nG36*\nX0Y0D02*\nX1Y0D01*\nM02*", "G37"},
        {h + "%IPNEG*%", "IPNEG"},
        {h + "%ADD10O,1X2*%\nD10*X0Y0D02*X1Y1D01*", "nelze kreslit"},
        {h + "G04 ok*\nG99*", "řádek 4 „G99“ – neznámý kód G99"},
        {h + "%ADD10M,1*%", "makro M není definováno"},
        {h + "%ADD10C,1*%\nD10*\nG75*G03X1000000Y0I0J0D01*", "kružnici"},
        {h + "%AMM*4,1,3,0,0,1,0*%\n%ADD10M*%", "primitivum"},
        // A count of points far beyond any size.
        {"%FSLAX36Y36*%%MOMM*%%AMX*4,1,99999999999999999999999,0,0,1,1,0*%%ADD10X*%D10*X0Y0D03*M02*",
         "obrys (primitivum 4) makra nemá tolik bodů, kolik uvádí"},
    };
    for (const Pripad& p : pripady) {
        const std::string z = Chyba(p.text);
        EXPECT_NE(z.find("Soubor nelze načíst jako Gerber"), std::string::npos)
            << p.text.substr(0, 80) << ": " << z;
        EXPECT_NE(z.find(p.cast), std::string::npos) << p.text.substr(0, 80) << ": " << z;
    }
}

TEST(Gerber, ReadsAFileAndSaysWhyNot) {
    const QString cesta = QStringLiteral(DIRKOMAT_TEST_DATA "/gerber/neexistuje.gbr");
    try {
        NactiGerberSoubor(cesta);
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Soubor nelze otevřít"))) << e.Message.toStdString();
    }
    EXPECT_TRUE(JeObsahGerber("%FSLAX46Y46*%"));
    EXPECT_TRUE(JeObsahGerber("\r\nG04 x*"));
    EXPECT_FALSE(JeObsahGerber("M48\nMETRIC"));
}
