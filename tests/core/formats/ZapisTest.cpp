// The writers against the readers: a ".mer" text read back line by line gives the same table and
// drill entries; a ".dri" text read back gives the same diameter texts.
#include "ChybySouboru.h"
#include "Editace.h"
#include "Model.h"
#include "PrumeryVrtaku.h"
#include "Reader.h"
#include "SouborMer.h"
#include "SouborPrumeru.h"
#include "ZapisDat.h"
#include "ZapisPrumeru.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace {
struct Tabulka {
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T{0};
    int n() const { return int(X.size()) - 1; }
};

// Runs of drills (drill 0 and returning drills included) and coordinates that favour the 32-bit
// extremes, zero and small values.
Tabulka Generuj(int n, std::mt19937& rng) {
    static const std::int32_t kKraje[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX};
    auto souradnice = [&]() -> std::int32_t {
        switch (rng() % 4) {
        case 0:
            return kKraje[rng() % std::size(kKraje)];
        case 1:
            return std::int32_t(rng() % 20001) - 10000;
        default:
            return std::int32_t(rng());
        }
    };
    Tabulka t;
    std::uint8_t vrtak = std::uint8_t(rng() % 3 == 0 ? 0 : rng() % 256);
    for (int i = 0; i < n; ++i) {
        if (rng() % 8 == 0) vrtak = std::uint8_t(rng() % 4 == 0 ? rng() % 3 : rng() % 256);
        t.X.push_back(souradnice());
        // A stored Y of -2147483648 would be the file's 2147483648, which no file can hold: the
        // reader refuses the file's -2147483648 rather than wrap it there.
        t.Y.push_back(std::max(souradnice(), INT32_MIN + 1));
        t.T.push_back(vrtak);
    }
    return t;
}

// Reads a ".mer" text as the drill-data reader does, from the reset model: the holes and the
// drill entries (one at every change of drill, none for holes of drill 0 before the first change).
Tabulka Precti(const QString& path, std::vector<int>& vrtaky) {
    PocatecniStavModelu();
    TLineReader soubor(path);
    std::string_view radek;
    Tabulka t;
    std::uint8_t predchozi = 0;
    while (soubor.ReadLine(radek)) {
        std::int32_t x, y;
        std::uint8_t v;
        if (!RozeberRadek(radek, x, y, v)) continue;
        if (v != predchozi) vrtaky.push_back(v);
        predchozi = v;
        t.X.push_back(x);
        t.Y.push_back(y);
        t.T.push_back(v);
    }
    return t;
}

std::vector<int> Vrtaky(const Tabulka& t) {
    std::vector<int> out;
    std::uint8_t predchozi = 0;
    for (int i = 1; i <= t.n(); ++i) {
        if (t.T[std::size_t(i)] != predchozi) out.push_back(t.T[std::size_t(i)]);
        predchozi = t.T[std::size_t(i)];
    }
    return out;
}
} // namespace

TEST(ZapisDat, SavedTablesReadBackIdentical) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::mt19937 rng(7400);
    std::vector<Tabulka> tabulky;
    for (int n : {0, 1, 2, 3, 17, 1000, KapacitaOtvoru})
        tabulky.push_back(Generuj(n, rng));
    for (int k = 0; k < 40; ++k)
        tabulky.push_back(Generuj(int(rng() % 60) + 1, rng));
    Tabulka kraje; // every extreme against every extreme, drill 0 first
    for (std::int32_t x : {INT32_MIN, INT32_MAX, 0, -1})
        for (std::int32_t y : {INT32_MIN + 1, INT32_MAX, 0, -1}) {
            kraje.X.push_back(x);
            kraje.Y.push_back(y);
            kraje.T.push_back(std::uint8_t(kraje.X.size() > 8 ? 255 : 0));
        }
    tabulky.push_back(kraje);

    const QString path = dir.filePath(QStringLiteral("zapis.mer"));
    for (const Tabulka& t : tabulky) {
        SCOPED_TRACE(t.n());
        const std::string text = TextMer(t.X.data(), t.Y.data(), t.T.data(), t.n());
        ASSERT_EQ(text, TextMerNaivni(t.X.data(), t.Y.data(), t.T.data(), t.n()));
        ASSERT_EQ(ZapisSouborBezpecne(path, text), QString());
        std::vector<int> vrtaky;
        const Tabulka zpet = Precti(path, vrtaky);
        EXPECT_EQ(zpet.X, t.X);
        EXPECT_EQ(zpet.Y, t.Y);
        EXPECT_EQ(zpet.T, t.T);
        EXPECT_EQ(vrtaky, Vrtaky(t));
    }
}

TEST(ZapisDat, WritesTheMachinesLines) {
    const std::vector<std::int32_t> X{0, 1000, -150, INT32_MIN}, Y{0, -2000, 300, INT32_MIN};
    const std::vector<std::uint8_t> T{0, 0, 12, 12};
    EXPECT_EQ(TextMer(X.data(), Y.data(), T.data(), 3),
              "T0\r\nX1000Y2000\r\nT12\r\nX-150Y-300\r\nX-2147483648Y-2147483648\r\nM30\r\n");
    EXPECT_EQ(TextMer(X.data(), Y.data(), T.data(), 0), "M30\r\n");
}

// A loaded file saved again keeps its lines before the first statement, each with its own line
// end, and writes every line with the file's line end; a file in the writer's own form comes back
// byte for byte. Lines after the first statement are not kept.
TEST(ZapisDat, ASaveKeepsTheFilesHeadAndLineEnds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Pripad {
        const char* nazev;
        std::string soubor, ulozeno, hlavicka;
    };
    const Pripad pripady[] = {
        {"header and comment, LF", "M48\n;deska - vzorova deska\nT1\nX1Y2\nM30\n",
         "M48\n;deska - vzorova deska\nT1\nX1Y2\nM30\n", "M48\n;deska - vzorova deska\n"},
        {"CR LF", "M48\r\nT1\r\nX1Y2\r\n", "M48\r\nT1\r\nX1Y2\r\nM30\r\n", "M48\r\n"},
        {"no head", "T1\nX1Y2\n", "T1\nX1Y2\nM30\n", ""},
        {"lone CR", "%\rX1Y2\r", "%\rT0\rX1Y2\rM30\r", "%\r"},
        {"mixed ends: the first decides", "a\r\nb\nX1Y2\n", "a\r\nb\nT0\r\nX1Y2\r\nM30\r\n", "a\r\nb\n"},
        {"empty lines in the head", "\n\n;x\nX1Y1\n", "\n\n;x\nT0\nX1Y1\nM30\n", "\n\n;x\n"},
        {"comments after the first statement", "T1\n;c\nX1Y1\n;d\n", "T1\nX1Y1\nM30\n", ""},
        {"head only", ";jen komentar\n", ";jen komentar\nM30\n", ";jen komentar\n"},
        {"head without a line end", "M48", "M48\r\nM30\r\n", "M48"},
        {"one hole without a line end", "X1Y2", "T0\r\nX1Y2\r\nM30\r\n", ""},
        {"empty file", "", "M30\r\n", ""},
        {"CR LF split", "%\r\nX1Y1", "%\r\nT0\r\nX1Y1\r\nM30\r\n", "%\r\n"},
    };
    const QString path = dir.filePath(QStringLiteral("deska.mer"));
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ASSERT_EQ(ZapisSouborBezpecne(path, p.soubor), QString());
        PocatecniStavModelu();
        ASSERT_EQ(NactiOtvoryMer(path, nullptr), QString());
        EXPECT_EQ(TvarSouboru.Hlavicka, p.hlavicka);
        const std::string text = TextMer(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru,
                                         TvarSouboru.Hlavicka, TvarSouboru.KonecRadku);
        EXPECT_EQ(text, p.ulozeno);
        EXPECT_EQ(text, TextMerNaivni(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru,
                                      TvarSouboru.Hlavicka, TvarSouboru.KonecRadku));
        ASSERT_EQ(ZapisData(path), QString());
        // Read back, the saved file has the same head and holes.
        const std::vector<std::int32_t> X(OtvorX.begin(), OtvorX.begin() + PocetOtvoru + 1);
        const std::vector<std::int32_t> Y(OtvorY.begin(), OtvorY.begin() + PocetOtvoru + 1);
        const TTvarSouboru tvar = TvarSouboru;
        PocatecniStavModelu();
        ASSERT_EQ(NactiOtvoryMer(path, nullptr), QString());
        EXPECT_EQ(std::vector<std::int32_t>(OtvorX.begin(), OtvorX.begin() + PocetOtvoru + 1), X);
        EXPECT_EQ(std::vector<std::int32_t>(OtvorY.begin(), OtvorY.begin() + PocetOtvoru + 1), Y);
        EXPECT_EQ(TvarSouboru.KonecRadku, tvar.KonecRadku);
        EXPECT_EQ(TextMer(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru, TvarSouboru.Hlavicka,
                          TvarSouboru.KonecRadku),
                  p.ulozeno);
    }
    // A head that would change the holes read back, or a line end the reader would not take, is
    // not written.
    const std::vector<std::int32_t> X{0, 1}, Y{0, -2};
    const std::vector<std::uint8_t> T{0, 1};
    EXPECT_EQ(TextMer(X.data(), Y.data(), T.data(), 1, "X5\n", "\n"), "T1\nX1Y2\nM30\n");
    EXPECT_EQ(TextMer(X.data(), Y.data(), T.data(), 1, ";a\n", "\n\r"), ";a\nT1\r\nX1Y2\r\nM30\r\n");
    EXPECT_EQ(TextMerNaivni(X.data(), Y.data(), T.data(), 1, ";a\n", "x"), ";a\nT1\r\nX1Y2\r\nM30\r\n");
}

// Error boxes name the usual causes in Czech and keep the system's text for the rest.
TEST(ChybySouboru, UsualCausesInCzech) {
    const std::pair<int, const char*> pripady[] = {
        {EACCES, "přístup odepřen, chybí oprávnění"},
        {EPERM, "přístup odepřen, chybí oprávnění"},
        {ENOSPC, "na disku není dost místa"},
        {EDQUOT, "na disku není dost místa"},
        {EROFS, "disk je připojen jen pro čtení"},
        {ENOENT, "soubor nebo složka neexistuje"},
        {EISDIR, "v cestě stojí složka se stejným jménem"},
        {ENOTDIR, "v cestě stojí soubor místo složky"},
    };
    for (const auto& [kod, text] : pripady) {
        SCOPED_TRACE(kod);
        EXPECT_EQ(PopisChybySouboru(kod), QString::fromUtf8(text));
        // Qt's file classes report the C library's text of the code.
        EXPECT_EQ(PopisChybySouboru(QString::fromLocal8Bit(std::strerror(kod))), QString::fromUtf8(text));
    }
    // The rarer causes are Czech too, from the code or from the C library's text of it; an errno
    // value without words of its own gives its number, never English.
    const std::pair<int, const char*> vzacne[] = {
        {EIO, "chyba vstupu a výstupu zařízení"},
        {EMFILE, "je otevřeno příliš mnoho souborů"},
        {ETXTBSY, "soubor nebo zařízení se právě používá"},
        {ENAMETOOLONG, "jméno souboru je příliš dlouhé"},
        {EDOM, "chyba systému č. 33"},
    };
    for (const auto& [kod, text] : vzacne) {
        SCOPED_TRACE(kod);
        EXPECT_EQ(PricinaChyby(kod), TPricinaChyby::Jina);
        EXPECT_EQ(PopisChybySouboru(kod), QString::fromUtf8(text));
        EXPECT_EQ(PopisChybySouboru(QString::fromLocal8Bit(std::strerror(kod))), QString::fromUtf8(text));
    }
    // Texts that Qt words itself.
    EXPECT_EQ(PopisChybySouboru(QStringLiteral("file to open is a directory")),
              QStringLiteral("je to složka, ne soubor"));
    EXPECT_EQ(PopisChybySouboru(QStringLiteral("Unknown error")), QStringLiteral("neznámá chyba systému"));
    EXPECT_EQ(PopisChybySouboru(QString()), QStringLiteral("neznámá chyba systému"));
    // Reading a folder as a file, as Qt reports it.
    QTemporaryDir slozka;
    QFile f(slozka.path());
    EXPECT_FALSE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(PopisChybySouboru(f).contains(QLatin1String("directory")))
        << PopisChybySouboru(f).toStdString();

    // A real full disk: the device that is always full.
    QFile plny(QStringLiteral("/dev/full"));
    if (plny.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        EXPECT_EQ(plny.write("X1Y1\r\n", 6), -1);
        EXPECT_EQ(PopisChybySouboru(plny), QStringLiteral("na disku není dost místa"));
    }
    // A path through a file: no English text at the end of the box.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString soubor = dir.filePath(QStringLiteral("soubor"));
    ASSERT_EQ(ZapisSouborBezpecne(soubor, "x"), QString());
    const QString chyba = ZapisSouborBezpecne(soubor + QStringLiteral("/deska.mer"), "X1Y1\r\n");
    EXPECT_FALSE(chyba.contains(QStringLiteral("(")) || chyba.contains(QStringLiteral("directory")))
        << chyba.toStdString();
}

TEST(ZapisDat, AFailedSaveLeavesTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("slozka.mer"));
    const QString soubor = dir.filePath(QStringLiteral("soubor"));
    {
        QFile f(soubor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stary obsah\n");
    }
    const std::vector<std::pair<QString, const char*>> cases = {
        {dir.filePath(QStringLiteral("slozka.mer")), "složka se stejným jménem"},
        {soubor + QStringLiteral("/deska.mer"), "v cestě stojí soubor místo složky"},
        {dir.filePath(QStringLiteral("chybi/deska.mer")), "neexistuje"},
        {QString(), "chybí jméno"},
    };
    for (const auto& [path, proc] : cases) {
        SCOPED_TRACE(path.toStdString());
        const QString chyba = ZapisSouborBezpecne(path, "X1Y1\r\n");
        EXPECT_TRUE(chyba.contains(QString::fromUtf8(proc))) << chyba.toStdString();
    }
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("slozka.mer"))).isDir());
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("stary obsah\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file stays";
}

TEST(ZapisPrumeru, SavedDiametersReadBackIdentical) {
    std::mt19937 rng(1270);
    static const char* kTexty[] = {"0.8",   "1,25",      "0.80000",     "",         "abc",        "-1",
                                   "1e3",   "3.2 ",      "0.123456789", "0",        "-0.0",       ".5",
                                   "1e300", "-0.000001", "12.5E-2",     "0.000005", "99999999999"};
    for (int kolo = 0; kolo < 50; ++kolo) {
        std::vector<TRadekPrumeru> radky;
        const int n = int(rng() % 12) + 1;
        for (int i = 0; i < n; ++i) {
            const int vrtak = rng() % 5 == 0 ? int(rng() % 256) : int(rng() % 100);
            radky.push_back({"T " + std::to_string(vrtak), kTexty[rng() % std::size(kTexty)]});
        }
        radky.push_back({"", "1.0"});     // an empty row: no drill, nothing written
        radky.push_back({"T 07", "1.0"}); // not a drill text of the list
        std::vector<std::string> vynechane;
        const std::string text = TextPrumeru(radky, vynechane);

        std::vector<std::pair<std::string, std::string>> cekane;
        std::vector<std::string> cekaneVynechane;
        for (const TRadekPrumeru& r : radky) {
            if (r.Vrtak.empty() || r.Vrtak == "T 07" || r.Mm.empty()) continue;
            const std::string mm = CisloNaTextUtf8(5, TextNaCislo(r.Mm));
            if (std::stoi(r.Vrtak.substr(2)) > 99 || mm[0] == '-')
                cekaneVynechane.push_back(r.Vrtak);
            else
                cekane.emplace_back(r.Vrtak, mm);
        }
        std::vector<std::pair<std::string, std::string>> zpet;
        std::size_t a = 0;
        while (a < text.size()) {
            const std::size_t b = text.find("\r\n", a);
            ASSERT_NE(b, std::string::npos);
            std::string vrtak;
            double mm = 0;
            ASSERT_TRUE(RozeberPrumer(std::string_view(text).substr(a, b - a), vrtak, mm));
            zpet.emplace_back(vrtak, CisloNaTextUtf8(5, mm));
            a = b + 2;
        }
        EXPECT_EQ(zpet, cekane);
        EXPECT_EQ(vynechane, cekaneVynechane);
    }
}

// A ".mer" file's companion diameters file no longer matches when a drill of the holes has another
// diameter there than the board's, or has one only on one side; the file's other drills, and
// differences below its five decimals, do not count.
TEST(Zapis, CompanionDiametersThatNoLongerMatch) {
    QTemporaryDir dir;
    const std::uint8_t T[] = {0, 1, 2, 2};
    struct TPripad {
        const char* nazev;
        const char* soubor; // nullptr: no file
        std::map<int, double> prumery;
        bool nesouhlasi;
    };
    const TPripad pripady[] = {
        {"the same diameters", "T01 0.30 mm\nT02 0.8 mm\nT07 3.0 mm\n", {{1, 0.3}, {2, 0.8}}, false},
        {"below the file's five decimals", "T01 0.30 mm\nT02 0.8 mm\n", {{1, 0.300001}, {2, 0.8}}, false},
        {"a drill renumbered onto another diameter",
         "T01 0.30 mm\nT02 0.79 mm\n",
         {{1, 0.3}, {2, 0.8}},
         true},
        {"a drill the file lacks", "T01 0.30 mm\n", {{1, 0.3}, {2, 0.8}}, true},
        {"a diameter the board lacks", "T01 0.30 mm\nT02 0.8 mm\n", {{1, 0.3}}, true},
        {"neither has one", "T01 0.30 mm\n", {{1, 0.3}}, false},
        {"no file", nullptr, {{1, 0.3}}, false},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const QString cesta = dir.filePath(QStringLiteral("deska.DRI"));
        QFile::remove(cesta);
        if (p.soubor) {
            QFile f(cesta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(p.soubor);
        }
        const auto prumer = [&p](std::uint8_t v, double& mm) {
            const auto i = p.prumery.find(v);
            if (i == p.prumery.end()) return false;
            mm = i->second;
            return true;
        };
        EXPECT_EQ(PrumeryNesouhlasi(p.soubor ? cesta : QString(), T, 3, prumer), p.nesouhlasi);
    }
}
