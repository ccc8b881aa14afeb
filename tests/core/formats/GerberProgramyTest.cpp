// The Gerber reader on small files written here in the style of the design programs whose real
// files it must read: the statements each writes (Allegro's grouped identity image statements,
// P-CAD's blanks after commas, PADS's empty statements, ...), and the forms of the deprecated
// image statements that change nothing, against those that would change the image and stay refused.
#include "Gerber.h"
#include "Zaklad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
constexpr double kMm = double(kDelkaNaMm);

std::string Chyba(const std::string& text) {
    try {
        NactiGerber(text);
    } catch (const EConvertError& e) {
        return e.Message.toStdString();
    }
    return "(žádná chyba)";
}

double SirkaMm(const TRamecek& r) {
    return double(r.MaxX - r.MinX) / kMm;
}
double VyskaMm(const TRamecek& r) {
    return double(r.MaxY - r.MinY) / kMm;
}
} // namespace

TEST(GerberProgramy, AllegroFilmWithItsIdentityImageStatements) {
    // As Cadence Allegro 17.4 writes a film: the statements grouped in one '%' pair, the identity
    // offset, mirror and scale with five decimals, numbers without a leading zero, a macro's
    // outline over several lines.
    const std::string film =
        "G04 ================== begin FILE IDENTIFICATION RECORD ==================*\n"
        "G04 Film Name:    TOP*\n"
        "G04 File Origin:  Cadence Allegro 17.4-S007*\n"
        "G04 Layer:  ETCH/TOP*\n"
        "G04 ================== end FILE IDENTIFICATION RECORD ====================*\n"
        "%FSLAX25Y25*MOIN*%\n"
        "%IR0*IPPOS*OFA0.00000B0.00000*MIA0B0*SFA1.00000B1.00000*%\n"
        "%ADD10C,.2*%\n"
        "%ADD19R,.1969X.0787*%\n"
        "%AMMACRO12*\n21,1,.06,.06,0.0,0.0,30.*%\n"
        "%ADD12MACRO12*%\n"
        "%AMMACRO24*\n4,1,4,-.05,.02,\n.05,.02,\n.05,-.02,\n-.05,-.02,\n-.05,.02,\n0.0*%\n"
        "%ADD24MACRO24*%\n"
        "G75*\n%LPD*%\n"
        "G36*\nG01X0Y0D02*\nX100000D01*\nY100000D01*\nG03X0I-50000J0D01*\nG01Y0D01*\nG37*\n"
        "G54D10*\nX200000Y0D03*\n"
        "G54D12*\nX300000Y0D03*\n"
        "G54D24*\nX400000Y0D03*\n"
        "M02*\n";
    const TGerberVrstva v = NactiGerber(film, QStringLiteral("TOP.art"));
    EXPECT_TRUE(v.Palce);
    ASSERT_EQ(v.Objekty.size(), 4u);
    EXPECT_EQ(v.Objekty[1].Poloha, (TBod{2 * kDelkaNaPalec, 0}));
    EXPECT_EQ(v.Clony[0].Prumer, kDelkaNaPalec / 5);
    // The macro's outline: 0.1 × 0.04 in.
    EXPECT_NEAR(SirkaMm(v.Clony[3].Ramecek), 2.54, 1e-6);
    EXPECT_NEAR(VyskaMm(v.Clony[3].Ramecek), 1.016, 1e-6);
    EXPECT_EQ(v.Druh, TDruhVrstvy::Med);
    EXPECT_EQ(v.Strana, TStranaVrstvy::Horni);
    // The identity statements are named as deprecated, never refused.
    for (const char* s : {"IR", "OF", "MI", "SF", "IP"})
        EXPECT_TRUE(v.Poznamka.contains(QStringLiteral("zastaralý příkaz %1").arg(QLatin1String(s))))
            << s << ": " << v.Poznamka.toStdString();
}

TEST(GerberProgramy, EveryIdentityFormOfTheImageStatementsIsRead) {
    const std::string telo = "%FSLAX46Y46*%%MOMM*%%ADD10C,1*%D10*X0Y0D03*M02*";
    for (const char* s : {"%SFA1.00000B1.00000*%",
                          "%SFA1B1*%",
                          "%SFA1.0B1.0*%",
                          "%SFA1*%",
                          "%SFB1.000*%",
                          "%SF*%",
                          "%SFA+1.0B1*%",
                          "%SFB1A1*%",
                          "%SFA1.0 B1.0*%",
                          "%OFA0B0*%",
                          "%OFA0.0B0.0*%",
                          "%OFA0.00000B0.00000*%",
                          "%OFA-0.0B+0.000*%",
                          "%OFB0*%",
                          "%IR0*%",
                          "%IR0.0*%",
                          "%IR000*%",
                          "%MIA0B0*%",
                          "%MIA0*%",
                          "%MIB0*%",
                          "%IPPOS*%",
                          "%ICAS*%"}) {
        const std::string e = Chyba(std::string(s) + telo);
        EXPECT_EQ(e, "(žádná chyba)") << s;
    }
    // A real scale, offset, rotation or mirror would change the image: refused, named.
    for (auto [s, co] : std::vector<std::pair<const char*, const char*>>{{"%SFA2.0B2.0*%", "měřítko"},
                                                                         {"%SFA1.0B0.5*%", "měřítko"},
                                                                         {"%SFA0.99999B1*%", "měřítko"},
                                                                         {"%SFA1B1A1*%", "měřítko"},
                                                                         {"%SFA1B1C1*%", "měřítko"},
                                                                         {"%SFAB1*%", "měřítko"},
                                                                         {"%OFA1.0B0*%", "posunutí"},
                                                                         {"%OFA0B-0.001*%", "posunutí"},
                                                                         {"%IR90*%", "otočení"},
                                                                         {"%IR0X*%", "otočení"},
                                                                         {"%MIA1B0*%", "zrcadlení"},
                                                                         {"%MIA0B1*%", "zrcadlení"}}) {
        const std::string e = Chyba(std::string(s) + telo);
        EXPECT_NE(e.find(co), std::string::npos) << s << ": " << e;
    }
}

TEST(GerberProgramy, PcadBlanksAfterCommasInAperturesAndMacros) {
    // As P-CAD 2006 writes it: a blank after the comma and before each X of an aperture's
    // parameters, also of a macro's; its macros with assignments and "0-$5".
    const std::string pcad =
        "G04*\nG04  Source:          P-CAD 2006 PCB, Version 19.02.958*\n"
        "G04  Format:          Gerber Format (RS-274-D), ASCII*\n"
        "%INZXINET.GBL*%\n%ICAS*%\n%MOMM*%\n"
        "G04  General MACRO for flashed rounded-rectangle with rotation and no hole *\n"
        "%AMROUNDRECTNOHOLE*\n"
        "21,1,$1,$2-$4,0.0000,0.0000,$3*\n"
        "21,1,$1-$4,$2,0.0000,0.0000,$3*\n"
        "1,1,$4,$5,$6*\n1,1,$4,$7,$8*\n1,1,$4,0-$5,0-$6*\n1,1,$4,0-$7,0-$8*%\n"
        "G04  General MACRO for mounting hole *\n"
        "%AMMTHOLE*\n1,1,$1,0,0*\n1,0,$2,0,0*\n$1=$1-$2*\n$1=$1/"
        "2*\n21,1,$2+$1,$3,0,0,$4*\n21,1,$3,$2+$1,0,0,$4*%\n"
        "G04  A macro's own blanks*\n"
        "%AMBLANKY*\n1 , 1, $1 , 0 , 0 *\n21 ,1,$1, $2 ,0,0,0*%\n"
        "%ADD10C, 0.2540*%\n"
        "%ADD40MTHOLE, 3.2000 X2.6920 X0.1270 X0.0*%\n"
        "%ADD43ROUNDRECTNOHOLE, 2.5810 X2.3810 X0.0 X1.1905 X-0.6953 X-0.5953 X-0.6953 X0.5953*%\n"
        "%ADD44R, 1.0000 X 0.5000*%\n"
        "%ADD45BLANKY, 1.0 X 2.0 *%\n"
        "G04*\n%FSLAX44Y44*%\nG90*\n"
        "G54D10*\nX0Y0D02*\nX100000Y0D01*\n"
        "G54D40*\nX200000Y0D03*\n"
        "G54D43*\nX300000Y0D03*\n"
        "G54D44*\nX400000Y0D03*\n"
        "G54D45*\nX500000Y0D03*\n"
        "M02*\n";
    const TGerberVrstva v = NactiGerber(pcad, QStringLiteral("ZXINET.GBL"));
    ASSERT_EQ(v.Clony.size(), 5u);
    EXPECT_EQ(v.Clony[0].Prumer, 2'540'000);
    EXPECT_TRUE(v.Clony[0].Kruhova);
    EXPECT_EQ(v.Clony[0].Popis, "C, 0.2540");
    // The mounting hole: a 3.2 mm disc.
    EXPECT_NEAR(SirkaMm(v.Clony[1].Ramecek), 3.2, 1e-6);
    // The rounded rectangle: 2.581 × 2.381 mm within its corners' rounding of the numbers.
    EXPECT_NEAR(SirkaMm(v.Clony[2].Ramecek), 2.581, 2e-4);
    EXPECT_NEAR(VyskaMm(v.Clony[2].Ramecek), 2.381, 2e-4);
    EXPECT_EQ(v.Clony[3].Sirka, 10'000'000);
    EXPECT_EQ(v.Clony[3].Vyska, 5'000'000);
    EXPECT_NEAR(SirkaMm(v.Clony[4].Ramecek), 1.0, 1e-6);
    EXPECT_NEAR(VyskaMm(v.Clony[4].Ramecek), 2.0, 1e-6);
    ASSERT_EQ(v.Objekty.size(), 5u);
    EXPECT_EQ(v.Objekty[4].Poloha, (TBod{50 * kDelkaNaMm, 0}));
    EXPECT_EQ(v.Strana, TStranaVrstvy::Dolni);
    // A blank inside a number is no blank around it.
    EXPECT_NE(Chyba("%FSLAX44Y44*%%MOMM*%%ADD10C,0. 254*%M02*").find("není číslo"), std::string::npos);
}

TEST(GerberProgramy, PadsEmptyStatementsAndItsApertureTable) {
    // As PADS 9.2 writes it: empty statements between its sections, the job's name in %IN, aperture
    // numbers with a leading zero, its thermal macro.
    const std::string pads =
        "*\n*\nG04 PADS 9.2 Build Number: 406656 generated Gerber (RS-274-X) file*\n"
        "G04 PC Version=2.1*\n*\n%IN \"2.4GHzAmp.pcb\"*%\n*\n%MOIN*%\n*\n%FSLAX35Y35*%\n*\n*\n"
        "G04 Thermal Relief Aperture macro.*\n"
        "%AMTER*\n1,1,$1,0,0*\n1,0,$1-$2,0,0*\n21,0,$3,$4,0,0,45*\n21,0,$3,$4,0,0,135*\n%\n*\n"
        "G04 PC Aperture Table*\n*\n"
        "%ADD010C,0.001*%\n%ADD047R,0.02165X0.02165*%\n%ADD048O,0.05906X0.01417*%\n"
        "%ADD052TER,0.07X0.05X0.01X0.02*%\n*\n"
        "G04 PC Circuitry*\nG04 Layer Name 2.4GHzAmp.pcb - circuitry*\n%LPD*%\n*\n"
        "G54D10*\nG01X180700Y297700D02*\nY300300D01*\nX184100*\n"
        "G54D47*\nX100000Y100000D03*\nG54D52*\nX200000Y100000D03*\n"
        "M02*\n";
    const TGerberVrstva v = NactiGerber(pads, QStringLiteral("Bottom.pho"));
    ASSERT_EQ(v.Clony.size(), 4u);
    EXPECT_EQ(v.Clony[0].Cislo, 10);
    EXPECT_EQ(v.Clony[1].Cislo, 47);
    EXPECT_EQ(v.Objekty.size(), 4u);
    EXPECT_NEAR(SirkaMm(v.Clony[3].Ramecek), 0.07 * 25.4, 1e-6);
    EXPECT_EQ(v.Strana, TStranaVrstvy::Dolni);
}

TEST(GerberProgramy, EagleAndXpeditionHeaders) {
    // Eagle's older CAM: G70, the identity offset first, its octagon macro with a product.
    const std::string eagle = "G75*\nG70*\n%OFA0B0*%\n%FSLAX24Y24*%\n%IPPOS*%\n%LPD*%\n"
                              "%AMOC8*\n5,1,8,0,0,1.08239X$1,22.5*\n%\n"
                              "%ADD10OC8,0.0600*%\n%ADD11C,0.0100*%\n"
                              "D10*\nX001000Y001000D03*\nD11*\nX0Y0D02*\nX002000Y0D01*\nM02*\n";
    const TGerberVrstva e = NactiGerber(eagle, QStringLiteral("deska.cmp"));
    EXPECT_EQ(e.Objekty.size(), 2u);
    EXPECT_TRUE(e.Palce);
    EXPECT_EQ(e.Strana, TStranaVrstvy::Horni);
    // Xpedition: its units and format in one statement, the identity scale without decimals.
    const std::string xp = "G04 Mentor Graphics Xpedition*\n%FSLAX35Y35*MOMM*%\n%SFA1B1*%\n%IPPOS*%\n"
                           "%ADD10C,0.20000*%\n%ADD11R,1.50000X1.00000*%\n"
                           "G54D11*\nX1000000Y500000D03*\nM02*\n";
    const TGerberVrstva x = NactiGerber(xp, QStringLiteral("EtchLayerBottom.gdo"));
    ASSERT_EQ(x.Objekty.size(), 1u);
    EXPECT_EQ(x.Objekty[0].Poloha, (TBod{10 * kDelkaNaMm, 5 * kDelkaNaMm}));
    EXPECT_EQ(x.Strana, TStranaVrstvy::Dolni);
}

TEST(GerberProgramy, UpverterAndDipTrace) {
    // Upverter: macro names with '-' and '.', numbers ending in a point, layer names with blanks.
    const std::string up = "%FSLAX33Y33*%\n%MOMM*%\n"
                           "%AMRect-W1650000-H1650000-RO1.500*\n21,1,1.65,1.65,0.,0.,90*%\n"
                           "%ADD10C,0.3*%\n%ADD13Rect-W1650000-H1650000-RO1.500*%\n%ADD17C,2.*%\n"
                           "D10*\n%LNtop copper_traces*%\nG01*\nX-37610Y21945D02*\nX-37610Y25935D01*\n"
                           "%LNtop copper component 104f474019bc45ae*%\nD13*\nX-60140Y35425D03*\n"
                           "D17*\nX-35110Y10420D03*\nM02*\n";
    const TGerberVrstva u = NactiGerber(up, QStringLiteral("design_export.gtl"));
    ASSERT_EQ(u.Objekty.size(), 3u);
    EXPECT_NEAR(SirkaMm(u.Clony[1].Ramecek), 1.65, 1e-6);
    EXPECT_EQ(u.Clony[2].Prumer, 2 * kDelkaNaMm);
    EXPECT_EQ(u.Objekty[2].Poloha, (TBod{-351'100'000, 104'200'000}));
    EXPECT_EQ(u.Strana, TStranaVrstvy::Horni);
    // DipTrace 2.4: the format after the apertures, D codes of one digit, its file named "Bottom".
    const std::string dt =
        "G04 DipTrace 2.4.0.2*\n%INBottom.gbr*%\n%MOMM*%\n%ADD13C,0.8*%\n%ADD14C,1.27*%\n"
        "%ADD16R,1.5X1.5*%\n%FSLAX53Y53*%\nG04*\nG71*\nG90*\nG75*\nG01*\n%LNBottom*%\n%LPD*%\n"
        "X20779Y24462D2*\nD13*\nY27002D1*\nX18229D1*\nD14*\nX27129Y28272D3*\nD16*\n"
        "X28399Y24462D3*\nM02*\n";
    const TGerberVrstva d = NactiGerber(dt, QStringLiteral("Bottom.gbr"));
    ASSERT_EQ(d.Objekty.size(), 4u);
    EXPECT_EQ(d.Objekty[2].Poloha, (TBod{271'290'000, 282'720'000}));
    EXPECT_EQ(d.Strana, TStranaVrstvy::Dolni);
    EXPECT_EQ(NactiGerber(dt, QStringLiteral("mainboard_Top.gbr")).Strana, TStranaVrstvy::Horni);
}
