// Which side a layer is: from the file's ".FileFunction", then from a Gerber job file beside it,
// then from the names and extensions the design programs really write (each row of the table a
// name one of them writes), and where none says, from the user; a layer whose side nothing says is
// refused by the copper check, never guessed.
#include "Gerber.h"
#include "KontrolaMedi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <tuple>
#include <vector>

namespace {
const std::string kPrazdna = "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,1*%\nD10*X0Y0D03*\nM02*\n";

struct TRadek {
    const char* jmeno;
    TDruhVrstvy druh;
    TStranaVrstvy strana;
};
constexpr TDruhVrstvy Med = TDruhVrstvy::Med, Maska = TDruhVrstvy::Maska, Potisk = TDruhVrstvy::Potisk,
                      Pasta = TDruhVrstvy::Pasta, Obrys = TDruhVrstvy::Obrys, Jina = TDruhVrstvy::Jina;
constexpr TStranaVrstvy H = TStranaVrstvy::Horni, D = TStranaVrstvy::Dolni, V = TStranaVrstvy::Vnitrni,
                        N = TStranaVrstvy::Neznama;

QString Zapis(const QString& cesta, const std::string& obsah) {
    QFile f(cesta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << cesta.toStdString();
    f.write(obsah.data(), qint64(obsah.size()));
    return cesta;
}
} // namespace

TEST(StranaVrstvy, TheNamesTheDesignProgramsWrite) {
    const std::vector<TRadek> radky = {
        // Allegro's films (and OrCAD PCB Editor's, which is Allegro): the film's name, ".art".
        {"TOP.art", Med, H},
        {"BOTTOM.art", Med, D},
        {"ETCH_TOP.art", Med, H},
        {"ETCH_BOTTOM.art", Med, D},
        {"SOLDERMASK_TOP.art", Maska, H},
        {"Solder_Mask_Bottom.art", Maska, D},
        {"silk_screen_top.art", Potisk, H},
        {"silkscreen_bottom.art", Potisk, D},
        {"PASTEMASK_TOP.art", Pasta, H},
        {"ASSY_TOP.art", Jina, N},
        // PADS: its documents' names, or the default art001.pho (layer 1, the top), sm001021.pho
        // (mask of layer 21, the top), ...
        {"Top.pho", Med, H},
        {"Bottom.pho", Med, D},
        {"art001.pho", Med, H},
        {"art002.pho", Med, N},
        {"art004.pho", Med, N},
        {"pgp002.pho", Med, V},
        {"sm001021.pho", Maska, H},
        {"sm002028.pho", Maska, D},
        {"sst001026.pho", Potisk, H},
        {"ssb002029.pho", Potisk, D},
        {"smd001023.pho", Pasta, H},
        {"smd002022.pho", Pasta, D},
        {"dd001024.pho", Jina, N},
        // Xpedition.
        {"EtchLayerTop.gdo", Med, H},
        {"EtchLayerBottom.gdo", Med, D},
        {"EtchLayer1Top.gdo", Med, H},
        {"EtchLayer4Bottom.gdo", Med, D},
        {"EtchLayer2.gdo", Med, V},
        {"EtchLayer3Neg.gdo", Med, V},
        {"SoldermaskTop.gdo", Maska, H},
        {"SoldermaskBottom.gdo", Maska, D},
        {"SilkscreenBottom.gdo", Potisk, D},
        {"SolderPasteTop.gdo", Pasta, H},
        {"BoardOutline.gdo", Obrys, N},
        {"BoardOutlline.gdo", Obrys, N},
        {"DrillDrawingThrough.gdo", Jina, N},
        {"80101_0125_F200_SoldermaskTop.gdo", Maska, H},
        // P-CAD: Protel's extensions or its own.
        {"ZXINET.GBL", Med, D},
        {"ZXINET.GTL", Med, H},
        {"deska.TOP", Med, H},
        {"deska.BOT", Med, D},
        {"deska.TMK", Maska, H},
        {"deska.BSK", Potisk, D},
        // Protel and Altium.
        {"deska.GTL", Med, H},
        {"deska.GBL", Med, D},
        {"deska.G1", Med, V},
        {"deska.GP2", Med, V},
        {"deska.GTS", Maska, H},
        {"deska.GBO", Potisk, D},
        {"deska.GTP", Pasta, H},
        {"deska.GKO", Obrys, N},
        {"deska.GM1", Obrys, N},
        // Eagle: its CAM processor's old job, and EAGLE 9's.
        {"deska.cmp", Med, H},
        {"deska.sol", Med, D},
        {"deska.ly2", Med, V},
        {"deska.stc", Maska, H},
        {"deska.pls", Potisk, D},
        {"deska.crc", Pasta, H},
        {"copper_top.gbr", Med, H},
        {"copper_bottom.gbr", Med, D},
        {"copper_l2.gbr", Med, V},
        {"soldermask_top.gbr", Maska, H},
        {"silkscreen_bottom.gbr", Potisk, D},
        {"solderpaste_top.gbr", Pasta, H},
        {"profile.gbr", Obrys, N},
        // KiCad, and before 2013 its "Front" and "Back".
        {"deska-F_Cu.gbr", Med, H},
        {"deska-B.Cu.gbr", Med, D},
        {"deska-In1_Cu.gbr", Med, V},
        {"deska-F_Paste.gbr", Pasta, H},
        {"deska-Edge_Cuts.gbr", Obrys, N},
        {"deska-Front.gbr", Med, H},
        {"deska-Back.gbr", Med, D},
        {"deska-Front.gtl", Med, H},
        {"deska-Mask_Back.gbr", Maska, D},
        // gEDA PCB and pcb-rnd.
        {"deska.top.gbr", Med, H},
        {"deska.bottom.gbr", Med, D},
        {"deska.component.gbr", Med, H},
        {"deska.solder.gbr", Med, D},
        {"deska.topmask.gbr", Maska, H},
        // LibrePCB.
        {"projekt_COPPER-TOP.gbr", Med, H},
        {"projekt_COPPER-BOTTOM.gbr", Med, D},
        {"COPPER-TOP.gbr", Med, H},
        {"COPPER-BOTTOM.gbr", Med, D},
        {"projekt_COPPER-IN1.gbr", Med, V},
        {"projekt_SOLDERMASK-TOP.gbr", Maska, H},
        {"projekt_SILKSCREEN-BOTTOM.gbr", Potisk, D},
        {"projekt_SOLDERPASTE-TOP.gbr", Pasta, H},
        {"projekt_OUTLINES.gbr", Obrys, N},
        // Target 3001.
        {"IRNASIoTbank1.2.Top", Med, H},
        {"IRNASIoTbank1.2.Bot", Med, D},
        {"IRNASIoTbank1.2.StopTop", Maska, H},
        {"IRNASIoTbank1.2.PosiBot", Potisk, D},
        {"IRNASIoTbank1.2.PasteTop", Pasta, H},
        {"IRNASIoTbank1.2.Outline", Obrys, N},
        // Upverter.
        {"design_export.gtl", Med, H},
        {"design_export.gbl", Med, D},
        // EasyEDA.
        {"Gerber_TopLayer.GTL", Med, H},
        {"Gerber_BottomLayer.GBL", Med, D},
        {"Gerber_TopSolderMaskLayer.GTS", Maska, H},
        {"Gerber_InnerLayer1.G1", Med, V},
        // DipTrace: the board's name, then the layer.
        {"mainboard_Top.gbr", Med, H},
        {"mainboard_Bottom.gbr", Med, D},
        {"mainboard_TopMask.gbr", Maska, H},
        {"mainboard_BottomSilk.gbr", Potisk, D},
        {"mainboard_TopPaste.gbr", Pasta, H},
        {"mainboard_BoardOutline.gbr", Obrys, N},
        {"mainboard_TopAssy.gbr", Jina, N},
        // Fritzing, also where the extension was changed.
        {"deska_copperTop.gtl", Med, H},
        {"deska_copperBottom.gbl", Med, D},
        {"deska_maskTop.gts", Maska, H},
        {"deska_silkBottom.gbo", Potisk, D},
        {"deska_contour.gm1", Obrys, N},
        {"deska_copperTop.gbr", Med, H},
        // Without regard to case.
        {"top.ART", Med, H},
        {"DESKA.CMP", Med, H},
        {"Deska_COPPERBOTTOM.GBR", Med, D},
    };
    for (const TRadek& r : radky) {
        TDruhVrstvy d;
        TStranaVrstvy s;
        EXPECT_TRUE(DruhZeJmena(QString::fromLatin1(r.jmeno), d, s)) << r.jmeno;
        EXPECT_EQ(d, r.druh) << r.jmeno;
        EXPECT_EQ(s, r.strana) << r.jmeno;
        // And the file read under that name says it, from its name.
        const TGerberVrstva v =
            NactiGerber(kPrazdna, QStringLiteral("/nekde/") + QString::fromLatin1(r.jmeno));
        EXPECT_EQ(v.Druh, r.druh) << r.jmeno;
        EXPECT_EQ(v.Strana, r.strana) << r.jmeno;
        EXPECT_EQ(v.Zdroj, TZdrojDruhu::Jmeno) << r.jmeno;
    }
}

TEST(StranaVrstvy, NamesThatSayNothingAreNotGuessed) {
    for (const char* jmeno :
         {"deska-top.gbr", "desktop.gbr", "stop.gbr", "x.txt", "l1_primary.art", "lyr1.art",
          "MinnowMax_lyr1_GAF.art", "deska.group3.gbr", "fab.art", "vrstva.gbr", "deska.gbr", "topbottom.gbr",
          "top-layer.pho", "", "art1.pho", "art001.gbr"}) {
        TDruhVrstvy d;
        TStranaVrstvy s;
        EXPECT_FALSE(DruhZeJmena(QString::fromLatin1(jmeno), d, s)) << jmeno;
        EXPECT_EQ(d, TDruhVrstvy::Jina) << jmeno;
        EXPECT_EQ(s, TStranaVrstvy::Neznama) << jmeno;
        const TGerberVrstva v = NactiGerber(kPrazdna, QString::fromLatin1(jmeno));
        EXPECT_EQ(v.Zdroj, TZdrojDruhu::Nic) << jmeno;
        EXPECT_TRUE(StranaNeurcena(v)) << jmeno;
    }
}

TEST(StranaVrstvy, TheFilesOwnFunctionComesFirst) {
    // A film named BOTTOM that says it is the top copper is the top copper.
    const TGerberVrstva v =
        NactiGerber("%TF.FileFunction,Copper,L1,Top*%\n" + kPrazdna, QStringLiteral("BOTTOM.art"));
    EXPECT_EQ(v.Druh, TDruhVrstvy::Med);
    EXPECT_EQ(v.Strana, TStranaVrstvy::Horni);
    EXPECT_EQ(v.Zdroj, TZdrojDruhu::Soubor);
    // Any function the file says is known, also one that is no board layer of ours.
    const TGerberVrstva mapa =
        NactiGerber("%TF.FileFunction,Drillmap*%\n" + kPrazdna, QStringLiteral("x.gbr"));
    EXPECT_EQ(mapa.Druh, TDruhVrstvy::Jina);
    EXPECT_EQ(mapa.Zdroj, TZdrojDruhu::Soubor);
    EXPECT_FALSE(StranaNeurcena(mapa));
    // The function's words in any case and with blanks, as job files write them.
    TDruhVrstvy d;
    TStranaVrstvy s;
    std::string cislo;
    EXPECT_TRUE(DruhZFunkce("Copper, L2, Bot", d, s, &cislo));
    EXPECT_EQ(d, TDruhVrstvy::Med);
    EXPECT_EQ(s, TStranaVrstvy::Dolni);
    EXPECT_EQ(cislo, "L2");
    EXPECT_TRUE(DruhZFunkce("SolderMask,Top", d, s));
    EXPECT_EQ(d, TDruhVrstvy::Maska);
    EXPECT_TRUE(DruhZFunkce("SolderPaste,Bot", d, s));
    EXPECT_EQ(d, TDruhVrstvy::Pasta);
    EXPECT_EQ(s, TStranaVrstvy::Dolni);
    EXPECT_TRUE(DruhZFunkce("Profile,NP", d, s));
    EXPECT_EQ(d, TDruhVrstvy::Obrys);
    EXPECT_FALSE(DruhZFunkce("", d, s));
}

TEST(StranaVrstvy, AGerberJobFileBesideTheLayerSaysWhatItIs) {
    QTemporaryDir slozka;
    ASSERT_TRUE(slozka.isValid());
    const QString dir = slozka.path() + QLatin1Char('/');
    // KiCad's and EAGLE's JSON job: FilesAttributes with each file's path and function. Names that
    // say nothing, one in a folder, one in another case; the job beats the name (TOP.art).
    Zapis(dir + QStringLiteral("deska-job.gbrjob"), R"({
  "Header": {"GenerationSoftware": {"Vendor": "KiCad", "Application": "Pcbnew", "Version": "6.0"}},
  "GeneralSpecs": {"LayerNumber": 2},
  "FilesAttributes": [
    {"Path": "vrstva1.gbr", "FileFunction": "Copper,L1,Top", "FilePolarity": "Positive"},
    {"Path": "gerber\\Vrstva2.GBR", "FileFunction": "Copper,L2,Bot", "FilePolarity": "Positive"},
    {"Path": "TOP.art", "FileFunction": "Copper,L2,Bot", "FilePolarity": "Positive"},
    {"Path": "maska.gbr", "FileFunction": "SolderMask,Top", "FilePolarity": "Negative"}
  ]
})");
    // An old job in Gerber's own syntax, and a broken one: neither says anything, neither is an error.
    Zapis(dir + QStringLiteral("stara.gbrjob"), "%TF.FileFunction,JobInfo*%\n%TJ.B_LayerNum,2*%\nM02*\n");
    Zapis(dir + QStringLiteral("rozbita.gbrjob"), "{\"FilesAttributes\": [");
    const TGerberVrstva v1 = NactiGerberSoubor(Zapis(dir + QStringLiteral("vrstva1.gbr"), kPrazdna));
    EXPECT_EQ(v1.Druh, TDruhVrstvy::Med);
    EXPECT_EQ(v1.Strana, TStranaVrstvy::Horni);
    EXPECT_EQ(v1.Zdroj, TZdrojDruhu::Uloha);
    const TGerberVrstva v2 = NactiGerberSoubor(Zapis(dir + QStringLiteral("vrstva2.gbr"), kPrazdna));
    EXPECT_EQ(v2.Strana, TStranaVrstvy::Dolni);
    EXPECT_EQ(v2.Zdroj, TZdrojDruhu::Uloha);
    const TGerberVrstva art = NactiGerberSoubor(Zapis(dir + QStringLiteral("TOP.art"), kPrazdna));
    EXPECT_EQ(art.Strana, TStranaVrstvy::Dolni);
    EXPECT_EQ(art.Zdroj, TZdrojDruhu::Uloha);
    const TGerberVrstva maska = NactiGerberSoubor(Zapis(dir + QStringLiteral("maska.gbr"), kPrazdna));
    EXPECT_EQ(maska.Druh, TDruhVrstvy::Maska);
    // A file the job does not list: its name, or nothing.
    const TGerberVrstva jina = NactiGerberSoubor(Zapis(dir + QStringLiteral("jina.gbr"), kPrazdna));
    EXPECT_EQ(jina.Zdroj, TZdrojDruhu::Nic);
    EXPECT_TRUE(StranaNeurcena(jina));
    const TGerberVrstva sol = NactiGerberSoubor(Zapis(dir + QStringLiteral("deska.sol"), kPrazdna));
    EXPECT_EQ(sol.Zdroj, TZdrojDruhu::Jmeno);
    EXPECT_EQ(sol.Strana, TStranaVrstvy::Dolni);
    // The file's own function beats the job.
    const TGerberVrstva x2 = NactiGerberSoubor(
        Zapis(dir + QStringLiteral("vrstva1.gbr"), "%TF.FileFunction,Copper,L2,Bot*%\n" + kPrazdna));
    EXPECT_EQ(x2.Strana, TStranaVrstvy::Dolni);
    EXPECT_EQ(x2.Zdroj, TZdrojDruhu::Soubor);
    // The lookup itself: the exact name first, then without regard to case.
    EXPECT_EQ(FunkceZUlohy(R"({"FilesAttributes": [{"Path": "A.gbr", "FileFunction": "Copper,L2,Bot"},
                                                   {"Path": "a.gbr", "FileFunction": "Copper,L1,Top"}]})",
                           QStringLiteral("/x/a.gbr")),
              "Copper,L1,Top");
    EXPECT_EQ(FunkceZUlohy("%TF.FileFunction,JobInfo*%", QStringLiteral("a.gbr")), "");
}

TEST(StranaVrstvy, TheUserSaysTheSideWhereNothingElseDoes) {
    TGerberVrstva v = NactiGerber(kPrazdna, QStringLiteral("l1_primary.art"));
    ASSERT_TRUE(StranaNeurcena(v));
    // "neurčeno" leaves it unsaid.
    ZadejStranu(v, TStranaVrstvy::Neznama);
    EXPECT_TRUE(StranaNeurcena(v));
    ZadejStranu(v, TStranaVrstvy::Horni);
    EXPECT_EQ(v.Druh, TDruhVrstvy::Med);
    EXPECT_EQ(v.Strana, TStranaVrstvy::Horni);
    EXPECT_EQ(v.Zdroj, TZdrojDruhu::Uzivatel);
    EXPECT_FALSE(StranaNeurcena(v));
    ZadejStranu(v, TStranaVrstvy::Dolni);
    EXPECT_EQ(v.Strana, TStranaVrstvy::Dolni);
    ZadejStranu(v, TStranaVrstvy::Neznama);
    EXPECT_TRUE(StranaNeurcena(v));
    // PADS's art002: copper, its side unknown until said.
    TGerberVrstva pads = NactiGerber(kPrazdna, QStringLiteral("art002.pho"));
    EXPECT_TRUE(StranaNeurcena(pads));
    ZadejStranu(pads, TStranaVrstvy::Dolni);
    EXPECT_EQ(pads.Strana, TStranaVrstvy::Dolni);
    // A mask stays a mask.
    TGerberVrstva maska = NactiGerber(kPrazdna, QStringLiteral("deska.GTS"));
    EXPECT_FALSE(StranaNeurcena(maska));
    ZadejStranu(maska, TStranaVrstvy::Dolni);
    EXPECT_EQ(maska.Druh, TDruhVrstvy::Maska);
    EXPECT_EQ(maska.Strana, TStranaVrstvy::Dolni);
    EXPECT_EQ(TextZdrojeDruhu(TZdrojDruhu::Uzivatel), QStringLiteral("zadáno"));
}

TEST(StranaVrstvy, TheCheckTakesOnlyLayersOfAKnownSideAndNamesTheOthers) {
    const std::vector<TGerberVrstva> vrstvy = {
        NactiGerber(kPrazdna, QStringLiteral("TOP.art")),          // 0: top copper by its name
        NactiGerber(kPrazdna, QStringLiteral("l4_secondary.art")), // 1: nothing says
        NactiGerber(kPrazdna, QStringLiteral("art003.pho")),       // 2: copper of no known side
        NactiGerber(kPrazdna, QStringLiteral("deska.GTS")),        // 3: a mask
        NactiGerber(kPrazdna, QStringLiteral("deska.G1")),         // 4: inner copper
        NactiGerber(kPrazdna, QStringLiteral("BOTTOM.art"))};      // 5: bottom copper by its name
    EXPECT_EQ(VrstvyKeKontrole(vrstvy, TStranaKontroly::Obe), (std::vector<int>{0, 5}));
    EXPECT_EQ(VrstvyKeKontrole(vrstvy, TStranaKontroly::Horni), (std::vector<int>{0}));
    EXPECT_EQ(VrstvyKeKontrole(vrstvy, TStranaKontroly::Dolni), (std::vector<int>{5}));
    EXPECT_EQ(VrstvyBezStrany(vrstvy), (std::vector<int>{1, 2}));
    std::vector<const TGerberVrstva*> ukazatele;
    for (const TGerberVrstva& v : vrstvy)
        ukazatele.push_back(&v);
    EXPECT_EQ(VrstvyBezStrany(ukazatele), (std::vector<const TGerberVrstva*>{&vrstvy[1], &vrstvy[2]}));
    // Once the user says them, they are checked on their sides.
    std::vector<TGerberVrstva> zadane = vrstvy;
    ZadejStranu(zadane[1], TStranaVrstvy::Dolni);
    ZadejStranu(zadane[2], TStranaVrstvy::Horni);
    EXPECT_TRUE(VrstvyBezStrany(zadane).empty());
    EXPECT_EQ(VrstvyKeKontrole(zadane, TStranaKontroly::Horni), (std::vector<int>{0, 2}));
    EXPECT_EQ(VrstvyKeKontrole(zadane, TStranaKontroly::Dolni), (std::vector<int>{1, 5}));
}
