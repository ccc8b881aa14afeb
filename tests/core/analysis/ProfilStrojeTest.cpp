// The machine profile: its defaults, the rules of its values with messages that name the field,
// the INI file of the command line with its errors by line, and the settings store.
#include "ProfilStroje.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ProfilStroje, Defaults) {
    const TProfilStroje p;
    EXPECT_EQ(p.RychlostX, 3000);
    EXPECT_EQ(p.RychlostY, 3000);
    EXPECT_EQ(p.ZrychleniX, 500);
    EXPECT_EQ(p.ZrychleniY, 500);
    EXPECT_TRUE(p.SoucasnyPohyb);
    EXPECT_EQ(p.CasOtvoru, 0.8);
    EXPECT_EQ(p.CasVymeny, 30);
    EXPECT_TRUE(p.NavratDoNuly);
    EXPECT_FALSE(ChybaProfilu(p));
}

TEST(ProfilStroje, UnusableValuesAreNamed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double TProfilStroje::*Pole;
        double Hodnota;
        const char* Zprava; // empty: acceptable
    } pripady[] = {
        {&TProfilStroje::RychlostX, 0, "Hodnota „Rychlost posuvu X (mm/min)“ musí být větší než nula."},
        {&TProfilStroje::RychlostY, -3000, "Hodnota „Rychlost posuvu Y (mm/min)“ musí být větší než nula."},
        {&TProfilStroje::ZrychleniX, 0, "Hodnota „Zrychlení X (mm/s²)“ musí být větší než nula."},
        {&TProfilStroje::ZrychleniY, -1, "Hodnota „Zrychlení Y (mm/s²)“ musí být větší než nula."},
        {&TProfilStroje::CasOtvoru, -0.1, "Hodnota „Čas na otvor (s)“ nesmí být záporná."},
        {&TProfilStroje::CasVymeny, -30, "Hodnota „Čas výměny nástroje (s)“ nesmí být záporná."},
        {&TProfilStroje::CasVymeny, nan, "Hodnota „Čas výměny nástroje (s)“ není číslo."},
        {&TProfilStroje::RychlostX, std::numeric_limits<double>::infinity(),
         "Hodnota „Rychlost posuvu X (mm/min)“ není číslo."},
        {&TProfilStroje::CasOtvoru, 0, ""},
        {&TProfilStroje::CasVymeny, 0, ""},
        {&TProfilStroje::RychlostX, 0.001, ""},
        // Beyond what a machine plausibly has: refused with the field's range.
        {&TProfilStroje::CasVymeny, 1e9, "Hodnota „Čas výměny nástroje (s)“ musí být od 0 do 3600."},
        {&TProfilStroje::CasVymeny, 3600, ""},
        {&TProfilStroje::CasOtvoru, 601, "Hodnota „Čas na otvor (s)“ musí být od 0 do 600."},
        {&TProfilStroje::RychlostY, 1e7,
         "Hodnota „Rychlost posuvu Y (mm/min)“ musí být větší než nula a nejvýše 100000."},
        {&TProfilStroje::ZrychleniX, 100000, ""},
        {&TProfilStroje::ZrychleniX, 100001,
         "Hodnota „Zrychlení X (mm/s²)“ musí být větší než nula a nejvýše 100000."},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.Zprava);
        TProfilStroje profil;
        profil.*p.Pole = p.Hodnota;
        const auto chyba = ChybaProfilu(profil);
        EXPECT_EQ(chyba.value_or(QString()).toStdString(), p.Zprava);
    }
}

TEST(ProfilStroje, NumbersAsUsersTypeThem) {
    const struct {
        const char* Text;
        std::optional<double> Cislo;
    } pripady[] = {
        {"3000", 3000},
        {" 0,8 ", 0.8},
        {"0.8", 0.8},
        {"1e3", 1000},
        {"-5", -5},
        {".5", 0.5},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,5,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e999", std::nullopt},
        {"3 000", std::nullopt},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(CisloZTextu(QString::fromUtf8(p.Text)), p.Cislo) << p.Text;
}

TEST(ProfilStroje, IniFile) {
    TProfilStroje p;
    QString chyba;
    // Every key, comments, a BOM and CRLF line ends.
    ASSERT_TRUE(ProfilZIni("\xEF\xBB\xBF; stroj v dílně\r\n[vrtacka]\r\n"
                           "rychlost_x = 6000 ; mm/min\r\nrychlost_y=4500\r\nzrychleni_x = 1000\r\n"
                           "zrychleni_y = 800,5\r\nsoucasny_pohyb = ne\r\n# jinak\r\ncas_otvoru = 1.2\r\n"
                           "cas_vymeny = 12\r\nNAVRAT_DO_NULY = Ne\r\n",
                           p, chyba))
        << chyba.toStdString();
    TProfilStroje cekany;
    cekany.RychlostX = 6000;
    cekany.RychlostY = 4500;
    cekany.ZrychleniX = 1000;
    cekany.ZrychleniY = 800.5;
    cekany.SoucasnyPohyb = false;
    cekany.CasOtvoru = 1.2;
    cekany.CasVymeny = 12;
    cekany.NavratDoNuly = false;
    EXPECT_EQ(p, cekany);
    // Written and read back: the same values.
    TProfilStroje zpet;
    ASSERT_TRUE(ProfilZIni(ProfilDoIni(cekany), zpet, chyba));
    EXPECT_EQ(zpet, cekany);
    // Keys left out keep their defaults; the section may be left out.
    TProfilStroje castecny;
    ASSERT_TRUE(ProfilZIni("cas_vymeny = 0\n", castecny, chyba));
    TProfilStroje jenVymena;
    jenVymena.CasVymeny = 0;
    EXPECT_EQ(castecny, jenVymena);
    TProfilStroje prazdny;
    ASSERT_TRUE(ProfilZIni("", prazdny, chyba));
    EXPECT_EQ(prazdny, TProfilStroje{});
}

TEST(ProfilStroje, IniErrorsNameTheLineAndLeaveTheProfile) {
    const struct {
        const char* Text;
        const char* Chyba;
    } pripady[] = {
        {"[vrtacka]\nrychlost = 3000\n", "Řádek 2 souboru profilu: neznámý klíč „rychlost“."},
        {"rychlost_x = rychle\n", "Řádek 1 souboru profilu: hodnota „rychle“ klíče „rychlost_x“ (Rychlost "
                                  "posuvu X (mm/min)) není číslo."},
        {"\n\nzrychleni_y = 0\n",
         "Řádek 3 souboru profilu: Hodnota „Zrychlení Y (mm/s²)“ musí být větší než nula."},
        {"cas_otvoru = -1\n", "Řádek 1 souboru profilu: Hodnota „Čas na otvor (s)“ nesmí být záporná."},
        {"cas_vymeny = \n",
         "Řádek 1 souboru profilu: hodnota „“ klíče „cas_vymeny“ (Čas výměny nástroje (s)) "
         "není číslo."},
        {"soucasny_pohyb = mozna\n", "Řádek 1 souboru profilu: hodnota „mozna“ klíče „soucasny_pohyb“ (Osy X "
                                     "a Y jedou současně) má být ano, nebo ne."},
        {"cas_vymeny = 1\ncas_vymeny = 2\n",
         "Řádek 2 souboru profilu: klíč „cas_vymeny“ už stojí na řádku 1."},
        {"rychlost_x 3000\n", "Řádek 1 souboru profilu: chybí znak „=“ mezi klíčem a hodnotou."},
        {"[stroj]\n", "Řádek 1 souboru profilu: neznámá sekce [stroj] (očekává se [vrtacka])."},
        {"[vrtacka]\n[vrtacka]\n", "Řádek 2 souboru profilu: sekce [vrtacka] je v souboru dvakrát."},
        {"\x01\xff\xfe garbage", "Řádek 1 souboru profilu: chybí znak „=“ mezi klíčem a hodnotou."},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.Text);
        TProfilStroje profil;
        profil.CasOtvoru = 2; // what was there before stays on failure
        const TProfilStroje pred = profil;
        QString chyba;
        EXPECT_FALSE(ProfilZIni(p.Text, profil, chyba));
        EXPECT_EQ(chyba.toStdString(), p.Chyba);
        EXPECT_EQ(profil, pred);
    }
}

TEST(ProfilStroje, IniFileOnDisk) {
    QTemporaryDir dir;
    const QString cesta = dir.filePath(QStringLiteral("profil.ini"));
    TProfilStroje p;
    QString chyba;
    EXPECT_FALSE(NactiProfilZeSouboru(cesta, p, chyba));
    EXPECT_TRUE(chyba.startsWith(QStringLiteral("Soubor profilu vrtačky „") + cesta +
                                 QStringLiteral("“ nelze přečíst")))
        << chyba.toStdString();
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[vrtacka]\ncas_vymeny = 15\n");
    f.close();
    ASSERT_TRUE(NactiProfilZeSouboru(cesta, p, chyba));
    EXPECT_EQ(p.CasVymeny, 15);
}

TEST(ProfilStroje, SettingsKeepTheProfileAndSurviveDamage) {
    QTemporaryDir dir;
    const QString cesta = dir.filePath(QStringLiteral("nastaveni.ini"));
    TProfilStroje p;
    p.RychlostY = 1234.5;
    p.SoucasnyPohyb = false;
    p.CasOtvoru = 0;
    {
        QSettings s(cesta, QSettings::IniFormat);
        UlozProfil(s, p);
    }
    {
        QSettings s(cesta, QSettings::IniFormat);
        EXPECT_EQ(NactiProfil(s), p);
        // Values someone broke by hand keep their defaults; the others are read.
        s.setValue(QStringLiteral("ProfilVrtacky/rychlost_y"), QStringLiteral("rychle"));
        s.setValue(QStringLiteral("ProfilVrtacky/zrychleni_x"), -5);
        s.setValue(QStringLiteral("ProfilVrtacky/navrat_do_nuly"), QStringLiteral("snad"));
    }
    QSettings s(cesta, QSettings::IniFormat);
    TProfilStroje cekany = p;
    cekany.RychlostY = 3000;
    EXPECT_EQ(NactiProfil(s), cekany);
    // Nothing kept: the defaults.
    QSettings prazdne(dir.filePath(QStringLiteral("jine.ini")), QSettings::IniFormat);
    EXPECT_EQ(NactiProfil(prazdne), TProfilStroje{});
}
