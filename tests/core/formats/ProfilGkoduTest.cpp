// The G-code profile: its defaults, the rules of its values with messages that name the field
// (each post refusing what its controller cannot do), the INI file of the command line with its
// errors by line, and the settings store.
#include "ProfilGkodu.h"
#include "PostprocesoryGkodu.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>

namespace {
std::string Chyba(const TProfilGkodu& p) {
    const auto ch = ChybaProfiluGkodu(p);
    return ch ? ch->Zprava.toStdString() : std::string();
}
} // namespace

TEST(ProfilGkodu, DefaultsAreSoundForEveryPost) {
    const TProfilGkodu p;
    EXPECT_EQ(p.Post, TPostprocesor::Grbl);
    EXPECT_FALSE(p.Palce);
    EXPECT_EQ(p.Hloubka, -2.0);
    EXPECT_EQ(p.BezpecnaZ, 2.0);
    EXPECT_EQ(p.Krok, 0.0);
    EXPECT_TRUE(p.Komentare);
    EXPECT_TRUE(p.Mach3G4Ms);
    EXPECT_FALSE(ChybaProfiluGkodu(p));
    for (int i = 0; i < int(TPostprocesor::Pocet); ++i) {
        TProfilGkodu q;
        q.Post = TPostprocesor(i);
        EXPECT_EQ(Chyba(q), "") << KlicPostprocesoru(q.Post);
    }
}

TEST(ProfilGkodu, PostsAndTheirFacts) {
    EXPECT_EQ(PostprocesorZKlice(QStringLiteral("GRBL")), TPostprocesor::Grbl);
    EXPECT_EQ(PostprocesorZKlice(QStringLiteral(" linuxcnc ")), TPostprocesor::LinuxCnc);
    EXPECT_EQ(PostprocesorZKlice(QStringLiteral("marlin")), TPostprocesor::Marlin);
    EXPECT_EQ(PostprocesorZKlice(QStringLiteral("mach3")), TPostprocesor::Mach3);
    EXPECT_FALSE(PostprocesorZKlice(QStringLiteral("fanuc")));
    const auto& grbl = PostprocesorGkodu(TPostprocesor::Grbl);
    EXPECT_FALSE(grbl.CyklyVrtani);
    EXPECT_FALSE(grbl.M6);
    EXPECT_TRUE(grbl.KomentarZavorky);
    const auto& marlin = PostprocesorGkodu(TPostprocesor::Marlin);
    EXPECT_FALSE(marlin.KomentarZavorky);
    EXPECT_FALSE(marlin.G28JePoloha);
    EXPECT_TRUE(marlin.G0SPosuvem);
    EXPECT_STREQ(marlin.KonecProgramu, "");
    EXPECT_TRUE(PostprocesorGkodu(TPostprocesor::LinuxCnc).CyklyVrtani);
    EXPECT_TRUE(PostprocesorGkodu(TPostprocesor::Mach3).M6);
    // The dwell's unit: seconds but for Mach3 (milliseconds unless set otherwise) and Marlin (S).
    TProfilGkodu p;
    EXPECT_EQ(JednotkaProdlevy(p), TProdleva::PSekundy);
    p.Post = TPostprocesor::Mach3;
    EXPECT_EQ(JednotkaProdlevy(p), TProdleva::PMilisekundy);
    p.Mach3G4Ms = false;
    EXPECT_EQ(JednotkaProdlevy(p), TProdleva::PSekundy);
    p.Post = TPostprocesor::Marlin;
    EXPECT_EQ(JednotkaProdlevy(p), TProdleva::SSekundy);
}

TEST(ProfilGkodu, UnusableValuesAreNamed) {
    const struct {
        std::function<void(TProfilGkodu&)> Zmena;
        TPolozkaGkodu Polozka;
        const char* Zprava; // empty: acceptable
    } pripady[] = {
        {[](TProfilGkodu& p) { p.Hloubka = 0.5; }, TPolozkaGkodu::Hloubka,
         "Hodnota „Hloubka vrtání (mm)“ musí ležet pod povrchem desky (záporné číslo), jinak vrták nic "
         "nevyvrtá."},
        {[](TProfilGkodu& p) { p.Hloubka = 0; }, TPolozkaGkodu::Hloubka,
         "Hodnota „Hloubka vrtání (mm)“ musí ležet pod povrchem desky (záporné číslo), jinak vrták nic "
         "nevyvrtá."},
        {[](TProfilGkodu& p) { p.Hloubka = std::numeric_limits<double>::quiet_NaN(); },
         TPolozkaGkodu::Hloubka, "Hodnota „Hloubka vrtání (mm)“ není číslo."},
        {[](TProfilGkodu& p) { p.BezpecnaZ = -3; }, TPolozkaGkodu::BezpecnaZ,
         "Hodnota „Bezpečná výška Z (mm)“ nesmí ležet pod hloubkou vrtání (-2 mm)."},
        {[](TProfilGkodu& p) { p.BezpecnaZ = -1; }, TPolozkaGkodu::BezpecnaZ,
         "Hodnota „Bezpečná výška Z (mm)“ musí ležet nad povrchem desky (kladné číslo)."},
        {[](TProfilGkodu& p) { p.VyskaR = -0.1; }, TPolozkaGkodu::VyskaR,
         "Hodnota „Výška R: nájezd a návrat mezi kroky (mm)“ nesmí ležet pod povrchem desky."},
        {[](TProfilGkodu& p) { p.VyskaR = 2.5; }, TPolozkaGkodu::VyskaR,
         "Hodnota „Výška R: nájezd a návrat mezi kroky (mm)“ nesmí ležet nad bezpečnou výškou Z (2 mm)."},
        {[](TProfilGkodu& p) { p.Krok = -0.5; }, TPolozkaGkodu::Krok,
         "Hodnota „Hloubka kroku (mm)“ nesmí být záporná."},
        {[](TProfilGkodu& p) { p.Krok = 0.02; }, TPolozkaGkodu::Krok,
         "Hodnota „Hloubka kroku (mm)“ je příliš malá: z výšky R do hloubky vrtání by to bylo víc než 100 "
         "kroků."},
        {[](TProfilGkodu& p) { p.Krok = 0.005; }, TPolozkaGkodu::Krok,
         "Hodnota „Hloubka kroku (mm)“ musí být 0 (bez kroků), nebo aspoň 0,01."},
        {[](TProfilGkodu& p) { p.Hloubka = -0.001; }, TPolozkaGkodu::Hloubka,
         "Hodnota „Hloubka vrtání (mm)“ musí ležet aspoň 0,01 mm pod povrchem desky."},
        {[](TProfilGkodu& p) { p.Posuv = 0.5; }, TPolozkaGkodu::Posuv,
         "Hodnota „Posuv vrtání (mm/min)“ musí být aspoň 1."},
        {[](TProfilGkodu& p) { p.Posuv = 0; }, TPolozkaGkodu::Posuv,
         "Hodnota „Posuv vrtání (mm/min)“ musí být větší než nula."},
        {[](TProfilGkodu& p) { p.Rychloposuv = 1e6; }, TPolozkaGkodu::Rychloposuv,
         "Hodnota „Rychloposuv (mm/min)“ je příliš velká (nejvýše 100000)."},
        {[](TProfilGkodu& p) { p.Otacky = -1; }, TPolozkaGkodu::Otacky,
         "Hodnota „Otáčky vřetena (ot/min)“ musí být větší než nula."},
        {[](TProfilGkodu& p) { p.OtackyVrtaku[3] = 0; }, TPolozkaGkodu::OtackyVrtaku,
         "Hodnota „Otáčky podle vrtáků“: otáčky vrtáku T3 musí být od 1 do 200000."},
        {[](TProfilGkodu& p) { p.Prodleva = -1; }, TPolozkaGkodu::Prodleva,
         "Hodnota „Prodleva po roztočení (s)“ nesmí být záporná."},
        {[](TProfilGkodu& p) { p.ZVymeny = 1; }, TPolozkaGkodu::ZVymeny,
         "Hodnota „Výška výměny nástroje Z (mm)“ nesmí ležet pod bezpečnou výškou Z (2 mm)."},
        {[](TProfilGkodu& p) { p.XVymeny = 1e5; }, TPolozkaGkodu::XVymeny,
         "Hodnota „Poloha výměny X (mm)“ je příliš velká (nejvýše 10000)."},
        {[](TProfilGkodu& p) {
             p.Sonda = true;
             p.SondaHloubka = 1;
         },
         TPolozkaGkodu::SondaHloubka,
         "Hodnota „Nejnižší Z při měření (mm)“ musí ležet pod výškou sondy (0 mm), jinak se vrták sondy "
         "nedotkne."},
        {[](TProfilGkodu& p) {
             p.Sonda = true;
             p.SondaVyska = 40;
         },
         TPolozkaGkodu::SondaVyska,
         "Hodnota „Výška sondy Z (mm)“ musí ležet pod výškou výměny nástroje (30 mm), odkud měření začíná."},
        {[](TProfilGkodu& p) { p.SondaPosuv = 0; }, TPolozkaGkodu::SondaPosuv,
         "Hodnota „Posuv měření (mm/min)“ musí být větší než nula."},
        // What the controllers cannot do.
        {[](TProfilGkodu& p) {
             p.Post = TPostprocesor::Marlin;
             p.Palce = true;
         },
         TPolozkaGkodu::Jednotky,
         "Hodnota „Jednotky programu“: postprocesor Marlin píše jen milimetry (palce zná jen firmware "
         "sestavený "
         "s INCH_MODE_SUPPORT)."},
        {[](TProfilGkodu& p) {
             p.Post = TPostprocesor::Marlin;
             p.StrojniSouradnice = true;
         },
         TPolozkaGkodu::StrojniSouradnice,
         "Hodnota „Polohy ve strojních souřadnicích (G53)“: postprocesor Marlin nezná G53."},
        {[](TProfilGkodu& p) {
             p.Post = TPostprocesor::Mach3;
             p.Sonda = true;
         },
         TPolozkaGkodu::Sonda,
         "Hodnota „Měření délky nástroje sondou (G38.2)“: postprocesor Mach3 neumí měření sondou G38.2 (jen "
         "GRBL "
         "a LinuxCNC)."},
        {[](TProfilGkodu& p) {
             p.Post = TPostprocesor::Marlin;
             p.Sonda = true;
         },
         TPolozkaGkodu::Sonda,
         "Hodnota „Měření délky nástroje sondou (G38.2)“: postprocesor Marlin neumí měření sondou G38.2 (jen "
         "GRBL "
         "a LinuxCNC)."},
        // Acceptable: inches and probing on GRBL and LinuxCNC, a low change height in machine
        // coordinates, R at the surface and at the safe height, no dwell.
        {[](TProfilGkodu& p) {
             p.Palce = true;
             p.Sonda = true;
         },
         TPolozkaGkodu::Pocet, ""},
        {[](TProfilGkodu& p) {
             p.Post = TPostprocesor::LinuxCnc;
             p.StrojniSouradnice = true;
             p.ZVymeny = -5;
             p.Sonda = true;
         },
         TPolozkaGkodu::Pocet, ""},
        {[](TProfilGkodu& p) { p.VyskaR = 0; }, TPolozkaGkodu::Pocet, ""},
        {[](TProfilGkodu& p) { p.VyskaR = 2; }, TPolozkaGkodu::Pocet, ""},
        {[](TProfilGkodu& p) { p.Prodleva = 0; }, TPolozkaGkodu::Pocet, ""},
        {[](TProfilGkodu& p) { p.Krok = 0.5; }, TPolozkaGkodu::Pocet, ""},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.Zprava);
        TProfilGkodu profil;
        p.Zmena(profil);
        const auto ch = ChybaProfiluGkodu(profil);
        EXPECT_EQ(ch ? ch->Zprava.toStdString() : std::string(), p.Zprava);
        if (ch) {
            EXPECT_EQ(int(ch->Polozka), int(p.Polozka));
        }
    }
}

TEST(ProfilGkodu, SpeedsPerDrill) {
    std::map<std::uint8_t, double> o;
    QString chyba;
    ASSERT_TRUE(OtackyVrtakuZTextu(QStringLiteral("T1=15000, t5 = 9000  12=20000"), o, chyba))
        << chyba.toStdString();
    EXPECT_EQ(o, (std::map<std::uint8_t, double>{{1, 15000}, {5, 9000}, {12, 20000}}));
    EXPECT_EQ(TextOtacekVrtaku(o), QStringLiteral("T1=15000, T5=9000, T12=20000"));
    ASSERT_TRUE(OtackyVrtakuZTextu(TextOtacekVrtaku(o), o, chyba));
    EXPECT_EQ(o.size(), 3u);
    ASSERT_TRUE(OtackyVrtakuZTextu(QStringLiteral("  "), o, chyba));
    EXPECT_TRUE(o.empty());
    TProfilGkodu p;
    p.OtackyVrtaku = {{2, 20000}};
    EXPECT_EQ(p.OtackyPro(2), 20000);
    EXPECT_EQ(p.OtackyPro(3), 12000);
    const struct {
        const char* Text;
        const char* Chyba;
    } spatne[] = {
        {"T1", "položka „T1“ nemá tvar T1=15000"},
        {"T256=1000", "položka „T256=1000“ nemá číslo vrtáku od 0 do 255"},
        {"Tx=1000", "položka „Tx=1000“ nemá číslo vrtáku od 0 do 255"},
        {"T1=rychle", "položka „T1=rychle“ nemá za „=“ číslo"},
        {"T1=0", "položka „T1=0“ nemá otáčky od 1 do 200000"},
        {"T1=1000, T01=2000", "vrták T1 je uveden dvakrát"},
    };
    for (const auto& s : spatne) {
        std::map<std::uint8_t, double> puvodni{{7, 1}};
        EXPECT_FALSE(OtackyVrtakuZTextu(QString::fromUtf8(s.Text), puvodni, chyba)) << s.Text;
        EXPECT_EQ(chyba.toStdString(), s.Chyba);
        EXPECT_EQ(puvodni.size(), 1u);
    }
}

TEST(ProfilGkodu, IniFile) {
    TProfilGkodu p;
    QString chyba;
    const QByteArray text = "\xEF\xBB\xBF; the shop's GRBL router\n"
                            "[gkod]\n"
                            "post = LinuxCNC\n"
                            "jednotky = in        ; inch machine\n"
                            "hloubka = -1,8\n"
                            "krok = 0.6\n"
                            "otacky_vrtaku = T1=15000, T2=9000\n"
                            "m6 = ne\n"
                            "sonda = ano\n"
                            "mach3_g4 = s\r\n";
    ASSERT_TRUE(ProfilGkoduZIni(text, p, chyba)) << chyba.toStdString();
    TProfilGkodu cekany;
    cekany.Post = TPostprocesor::LinuxCnc;
    cekany.Palce = true;
    cekany.Hloubka = -1.8;
    cekany.Krok = 0.6;
    cekany.OtackyVrtaku = {{1, 15000}, {2, 9000}};
    cekany.M6 = false;
    cekany.Sonda = true;
    cekany.Mach3G4Ms = false;
    EXPECT_EQ(p, cekany);
    // Written and read back: the same values; every key is written.
    TProfilGkodu zpet;
    ASSERT_TRUE(ProfilGkoduZIni(ProfilGkoduDoIni(p), zpet, chyba)) << chyba.toStdString();
    EXPECT_EQ(zpet, p);
    const QByteArray ini = ProfilGkoduDoIni(TProfilGkodu{});
    for (int i = 0; i < int(TPolozkaGkodu::Pocet); ++i)
        EXPECT_TRUE(ini.contains(QByteArray("\n") + KlicPolozkyGkodu(TPolozkaGkodu(i)) + " = "))
            << KlicPolozkyGkodu(TPolozkaGkodu(i));

    const struct {
        const char* Text;
        const char* Chyba;
    } spatne[] = {
        {"[vrtacka]\n", "Řádek 1 souboru profilu G-kódu: neznámá sekce [vrtacka] (očekává se [gkod])."},
        {"[gkod]\n[gkod]\n", "Řádek 2 souboru profilu G-kódu: sekce [gkod] je v souboru dvakrát."},
        {"hloubka -2\n", "Řádek 1 souboru profilu G-kódu: chybí znak „=“ mezi klíčem a hodnotou."},
        {"\nhlubka = -2\n", "Řádek 2 souboru profilu G-kódu: neznámý klíč „hlubka“."},
        {"hloubka = -2\nhloubka = -3\n",
         "Řádek 2 souboru profilu G-kódu: klíč „hloubka“ už stojí na řádku 1."},
        {"post = fanuc\n",
         "Řádek 1 souboru profilu G-kódu: hodnota „fanuc“ klíče „post“ (Postprocesor) má být grbl, linuxcnc, "
         "marlin, nebo mach3."},
        {"jednotky = cm\n", "Řádek 1 souboru profilu G-kódu: hodnota „cm“ klíče „jednotky“ (Jednotky "
                            "programu) má být mm, nebo in."},
        {"sonda = asi\n", "Řádek 1 souboru profilu G-kódu: hodnota „asi“ klíče „sonda“ (Měření délky "
                          "nástroje sondou (G38.2)) má "
                          "být ano, nebo ne."},
        {"posuv = rychle\n", "Řádek 1 souboru profilu G-kódu: hodnota „rychle“ klíče „posuv“ (Posuv vrtání "
                             "(mm/min)) není číslo."},
        {"hloubka = 1.6\n", "Řádek 1 souboru profilu G-kódu: Hodnota „Hloubka vrtání (mm)“ musí ležet pod "
                            "povrchem desky (záporné "
                            "číslo), jinak vrták nic nevyvrtá."},
        {"otacky_vrtaku = T1=0\n", "Řádek 1 souboru profilu G-kódu: hodnota „T1=0“ klíče „otacky_vrtaku“ "
                                   "(Otáčky podle vrtáků): položka "
                                   "„T1=0“ nemá otáčky od 1 do 200000."},
        // The rules between fields name the line of the field that breaks one.
        {"bezpecna_z = 1\n\nhloubka = -1.5\nvyska_r = 1.2\n",
         "Řádek 4 souboru profilu G-kódu: Hodnota „Výška R: nájezd a návrat mezi kroky (mm)“ nesmí ležet nad "
         "bezpečnou výškou Z (1 mm)."},
        {"hloubka = -3\nbezpecna_z = -4\n", "Řádek 2 souboru profilu G-kódu: Hodnota „Bezpečná výška Z (mm)“ "
                                            "nesmí ležet pod hloubkou vrtání (-3 mm)."},
        {"jednotky = in\npost = marlin\n", "Řádek 1 souboru profilu G-kódu: Hodnota „Jednotky programu“: "
                                           "postprocesor Marlin píše jen milimetry "
                                           "(palce zná jen firmware sestavený s INCH_MODE_SUPPORT)."},
        {"bezpecna_z = 0.2\n", "Soubor profilu G-kódu: Hodnota „Výška R: nájezd a návrat mezi kroky (mm)“ "
                               "nesmí ležet nad bezpečnou "
                               "výškou Z (0.2 mm)."},
    };
    for (const auto& s : spatne) {
        TProfilGkodu puvodni;
        puvodni.Otacky = 777;
        TProfilGkodu q = puvodni;
        EXPECT_FALSE(ProfilGkoduZIni(QByteArray(s.Text), q, chyba)) << s.Text;
        EXPECT_EQ(chyba.toStdString(), s.Chyba);
        EXPECT_EQ(q, puvodni);
    }
}

TEST(ProfilGkodu, FileThatCannotBeRead) {
    QTemporaryDir dir;
    TProfilGkodu p;
    QString chyba;
    EXPECT_FALSE(NactiProfilGkoduZeSouboru(dir.filePath(QStringLiteral("neni.ini")), p, chyba));
    EXPECT_TRUE(chyba.startsWith(QStringLiteral("Soubor profilu G-kódu „"))) << chyba.toStdString();
}

TEST(ProfilGkodu, SettingsKeepTheProfileAndSurviveDamage) {
    QTemporaryDir dir;
    QSettings s(dir.filePath(QStringLiteral("n.ini")), QSettings::IniFormat);
    EXPECT_EQ(ProfilGkoduZNastaveni(s), TProfilGkodu{});
    TProfilGkodu p;
    p.Post = TPostprocesor::Mach3;
    p.Hloubka = -2.4;
    p.OtackyVrtaku = {{4, 18000}};
    p.PoNastrojich = true;
    p.Mach3G4Ms = false;
    UlozProfilGkodu(s, p);
    EXPECT_EQ(ProfilGkoduZNastaveni(s), p);
    // A damaged value keeps its default; a combination the rules refuse gives the defaults.
    s.setValue(QStringLiteral("ProfilGkodu/otacky"), QStringLiteral("rychle"));
    TProfilGkodu q = ProfilGkoduZNastaveni(s);
    EXPECT_EQ(q.Otacky, 12000);
    EXPECT_EQ(q.Hloubka, -2.4);
    s.setValue(QStringLiteral("ProfilGkodu/sonda"), QStringLiteral("ano"));
    EXPECT_EQ(ProfilGkoduZNastaveni(s), TProfilGkodu{});
}
