// What dirkomat-cli says of a file it loads, in every subcommand that reads one: an Excellon tool
// above 255 on a free drill, a file of more tools than drills refused, the diameters file's lines
// taken in doubt.
#include "SpusteniCli.h"
#include "TestUtil.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <string>
#include <vector>

namespace {
using spusteni::Obsah;
using spusteni::Spust;
using spusteni::TBeh;

class NacteniCliTest : public DirkomatTest {
protected:
    QString Cesta(const QString& jmeno) const { return m_dir.filePath(jmeno); }
    // The subcommands that read a board, each writing `vystup` where it writes a file.
    static std::vector<QStringList> Prikazy(const QString& vstup, const QString& vystup) {
        const QString o = QStringLiteral("-o");
        return {
            {QStringLiteral("convert"), vstup, o, vystup + QStringLiteral(".mer")},
            {QStringLiteral("order"), vstup, o, vystup + QStringLiteral(".mer"), QStringLiteral("--sort")},
            {QStringLiteral("check"), vstup, QStringLiteral("--gap=0.1")},
            {QStringLiteral("gcode"), vstup, o, vystup + QStringLiteral(".nc")},
            {QStringLiteral("panel"), vstup, o, vystup + QStringLiteral(".mer"), QStringLiteral("--rows=1"),
             QStringLiteral("--cols=2"), QStringLiteral("--step-x=10")},
            {QStringLiteral("fit"), vstup, o, vystup + QStringLiteral(".mer"),
             QStringLiteral("--ref=1,1=1,1"), QStringLiteral("--ref=2,2=2,2")}};
    }
};
} // namespace

TEST_F(NacteniCliTest, AnExcellonToolAbove255IsNamedByEverySubcommand) {
    const QString drl = Soubor(QStringLiteral("t257.drl"),
                               "M48\nMETRIC\nT1C0.8\nT257C3.0\n%\nT1\nX1.0Y1.0\nT257\nX2.0Y2.0\nM30\n");
    const std::string poznamka =
        "Import souboru Excellon: Čísla nástrojů nad 255 vrtačka nezná: nástroj T257 uložen jako T2.\n";
    for (const QStringList& a : Prikazy(drl, Cesta(QStringLiteral("vystup")))) {
        SCOPED_TRACE(a.front().toStdString());
        const TBeh b = Spust(a);
        // check finds the two holes' 0.8 and 3.0 mm overlapping: they are two drills.
        EXPECT_EQ(b.kod, a.front() == QLatin1String("check") ? 1 : 0) << b.err;
        EXPECT_NE(b.err.find(poznamka), std::string::npos) << b.err;
    }
    const QString mer = Cesta(QStringLiteral("t257.mer"));
    EXPECT_EQ(Spust({QStringLiteral("convert"), drl, QStringLiteral("-o"), mer}).kod, 0);
    EXPECT_EQ(Obsah(mer), "T1\r\nX100Y100\r\nT2\r\nX200Y200\r\nM30\r\n");
    const TBeh info = Spust({QStringLiteral("info"), drl});
    EXPECT_EQ(info.kod, 0);
    EXPECT_NE(info.out.find("  Čísla nástrojů nad 255 vrtačka nezná: nástroj T257 uložen jako T2.\n"),
              std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("T 1\t0.80000 mm\t1\nT 2\t3.00000 mm\t1\n"), std::string::npos) << info.out;
}

TEST_F(NacteniCliTest, MoreToolsThanDrillsAreRefusedByEverySubcommand) {
    std::string text = "M48\nMETRIC\n";
    for (int t = 1; t <= 256; ++t)
        text += "T" + std::to_string(t) + "C1.0\n";
    const QString drl = Soubor(QStringLiteral("mnoho.drl"), text + "%\nT1\nX1.0Y1.0\nM30\n");
    const QString vystup = Cesta(QStringLiteral("vystup"));
    std::vector<QStringList> prikazy = Prikazy(drl, vystup);
    prikazy.push_back({QStringLiteral("info"), drl});
    for (const QStringList& a : prikazy) {
        SCOPED_TRACE(a.front().toStdString());
        const TBeh b = Spust(a);
        EXPECT_EQ(b.kod, 2);
        EXPECT_NE(
            b.err.find("nelze načíst: Soubor nelze importovat jako Excellon: používá 256 různých nástrojů, "
                       "vrtačka jich rozliší nejvýše 255."),
            std::string::npos)
            << b.err;
        EXPECT_EQ(b.out, "");
    }
    for (const char* pripona : {".mer", ".nc"})
        EXPECT_FALSE(QFile::exists(vystup + QString::fromLatin1(pripona)));
}

TEST_F(NacteniCliTest, InfoNamesTheDoubtfulLinesOfTheDiametersFile) {
    const QString mer = Soubor(QStringLiteral("b.mer"), "T1\nX0Y0\nT2\nX100Y0\n");
    Soubor(QStringLiteral("b.DRI"), "\xEF\xBB\xBFT01 0.8 in\r\nT02 0.5 mm\r\nT01 0.9 mm\r\n");
    const std::string upozorneni =
        "Soubor průměrů „b.DRI“ obsahuje sporné řádky:\n"
        "řádek 1 (T 1): za číslem následuje text „in“, převzat je průměr 0.80000 mm\n"
        "vrták T 1 je uveden na řádcích 1 a 3; platí poslední z nich, řádek 3";
    const TBeh text = Spust({QStringLiteral("info"), mer});
    EXPECT_EQ(text.kod, 0) << text.err;
    std::string odsazene = "  " + upozorneni + "\n";
    for (std::size_t i = 0; (i = odsazene.find('\n', i)) + 1 < odsazene.size(); i += 3)
        odsazene.insert(i + 1, "  ");
    EXPECT_NE(text.out.find(odsazene), std::string::npos) << text.out;
    // The later T01 line wins, as before.
    EXPECT_NE(text.out.find("T 1\t0.90000 mm\t1\n"), std::string::npos) << text.out;
    // Every other subcommand says it on standard error as it loads the board.
    for (const QStringList& prikaz : Prikazy(mer, Cesta(QStringLiteral("vystup")))) {
        SCOPED_TRACE(prikaz.join(QLatin1Char(' ')).toStdString());
        const TBeh b = Spust(prikaz);
        EXPECT_NE(b.err.find("Upozornění: " + upozorneni + "\n"), std::string::npos) << b.err;
    }

    const TBeh json = Spust({QStringLiteral("info"), mer, QStringLiteral("--json")});
    std::string cekane = upozorneni;
    for (std::size_t i = 0; (i = cekane.find('\n', i)) != std::string::npos; i += 2)
        cekane.replace(i, 1, "\\n");
    EXPECT_NE(json.out.find("\"diameters_notice\": \"" + cekane + "\",\n"), std::string::npos) << json.out;
    // A clean file, no notice.
    Soubor(QStringLiteral("b.DRI"), "T01 0.8 mm\r\nT02 0.5 mm\r\n");
    EXPECT_NE(Spust({QStringLiteral("info"), mer, QStringLiteral("--json")})
                  .out.find("\"diameters_notice\": null,"),
              std::string::npos);
}
