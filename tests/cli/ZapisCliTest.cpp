// dirkomat-cli's outputs when the system refuses them: a write cut short by a file-size limit (as a
// full disk cuts it), a device or FIFO named as the output, an output that is one of the inputs, and
// two runs logging into one rack at once. Every existing file stays byte for byte as it was.
#include "SpusteniCli.h"
#include "TestUtil.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {
using spusteni::Dokonci;
using spusteni::Obsah;
using spusteni::TBeh;

QProcess* Spust(const QStringList& argumenty) {
    return spusteni::Start(argumenty);
}

TBeh Beh(const QStringList& argumenty, rlim_t limitBajtu = 0) {
    return Dokonci(spusteni::Start(argumenty, QString(), limitBajtu));
}

// A board of `n` holes of drill 1 (0.8 mm) on a grid, as the machine's file holds them.
std::string Deska(int n, int posun = 0) {
    std::string s = "T1\r\n";
    for (int i = 0; i < n; ++i)
        s += "X" + std::to_string(1000 + 254 * (i % 40) + posun) + "Y" +
             std::to_string(1000 + 254 * (i / 40)) + "\r\n";
    return s + "M30\r\n";
}

class ZapisCliTest : public DirkomatTest {
protected:
    QString Cesta(const QString& jmeno) const { return m_dir.filePath(jmeno); }
    // Every file of the test's folder with its bytes, to see that nothing changed.
    std::vector<std::pair<QString, std::string>> Slozka() const {
        std::vector<std::pair<QString, std::string>> v;
        for (const QString& jmeno : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            v.push_back({jmeno, Obsah(Cesta(jmeno))});
        return v;
    }
};
} // namespace

// Under a file-size limit below each output's size, every writer reports the failure (exit 2, the
// file and the reason named) and every existing file of the folder is as it was, the rack included;
// no temporary file stays behind.
TEST_F(ZapisCliTest, AWriteCutShortChangesNoFile) {
    const QString deska = Soubor(QStringLiteral("deska.mer"), Deska(300));
    Soubor(QStringLiteral("deska.DRI"), "T01 0.8 mm\r\n");
    // The rack is larger than the limit: its new text cannot be written whole.
    std::string radky = "# dílna\n0.8 5 hits=20 # karbid\n";
    for (int i = 0; i < 8; ++i)
        radky += "# náhradní vrtáky jsou ve skříni u vrtačky, druhá polička zleva\n";
    const QString rack = Soubor(QStringLiteral("rack.txt"), radky);
    // The outputs exist already, from an earlier run, and must survive the failed one.
    const std::string stary = "starý obsah, který se nesmí ztratit\n";
    for (const char* jmeno : {"vystup.mer", "vystup.drl", "vystup.nc", "po-T01-0.80mm.nc"})
        Soubor(QString::fromLatin1(jmeno), stary);
    const std::vector<std::pair<const char*, QStringList>> pripady = {
        {"convert .mer",
         {QStringLiteral("convert"), deska, QStringLiteral("-o"), Cesta(QStringLiteral("vystup.mer"))}},
        {"convert Excellon",
         {QStringLiteral("convert"), deska, QStringLiteral("-o"), Cesta(QStringLiteral("vystup.drl"))}},
        {"gcode", {QStringLiteral("gcode"), deska, QStringLiteral("-o"), Cesta(QStringLiteral("vystup.nc"))}},
        {"gcode --per-tool",
         {QStringLiteral("gcode"), deska, QStringLiteral("--per-tool"), QStringLiteral("-o"),
          Cesta(QStringLiteral("po.nc"))}},
        {"rack-log", {QStringLiteral("rack-log"), deska, QStringLiteral("--rack"), rack}},
    };
    const auto pred = Slozka();
    for (const auto& [nazev, argumenty] : pripady) {
        SCOPED_TRACE(nazev);
        // The limit leaves room for the rack's small lock file, not for any output.
        const TBeh b = Beh(argumenty, 256);
        EXPECT_EQ(b.kod, 2) << b.out << b.err;
        EXPECT_NE(b.err.find("nelze uložit"), std::string::npos) << b.err;
        EXPECT_NE(b.err.find("na disku není dost místa"), std::string::npos) << b.err;
        EXPECT_EQ(Slozka(), pred);
    }
    // Without the limit the same commands succeed, so the limit was what stopped them.
    for (const auto& [nazev, argumenty] : pripady) {
        SCOPED_TRACE(nazev);
        const TBeh b = Beh(argumenty);
        EXPECT_EQ(b.kod, 0) << b.err;
    }
    EXPECT_NE(Obsah(rack).find("hits=320"), std::string::npos) << Obsah(rack);
    EXPECT_NE(Obsah(Cesta(QStringLiteral("vystup.nc"))), stary);
}

// A device, a FIFO or a folder named as the output is refused and stays what it was; G-code is never
// written over a file the command reads.
TEST_F(ZapisCliTest, OutputsThatMustNotBeReplaced) {
    const QString deska = Soubor(QStringLiteral("deska.mer"), Deska(5));
    const QString dri = Soubor(QStringLiteral("deska.DRI"), "T01 0.8 mm\r\n");
    const QString rack = Soubor(QStringLiteral("rack.txt"), "0.8 5\n");
    const QString profil = Soubor(QStringLiteral("gkod.ini"), "[gkod]\npost = grbl\n");
    const QString fifo = Cesta(QStringLiteral("roura.nc"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("slozka.mer")));
    struct TPripad {
        QStringList argumenty;
        const char* duvod;
    };
    const TPripad pripady[] = {
        {{QStringLiteral("gcode"), deska, QStringLiteral("-o"), QStringLiteral("/dev/null")},
         "cíl je zařízení"},
        {{QStringLiteral("gcode"), deska, QStringLiteral("-o"), fifo}, "pojmenovaná roura (FIFO)"},
        {{QStringLiteral("convert"), deska, QStringLiteral("-o"), Cesta(QStringLiteral("slozka.mer"))},
         "složka se stejným jménem"},
        {{QStringLiteral("gcode"), deska, QStringLiteral("-o"), deska}, "program z něj čte vstupní desku"},
        {{QStringLiteral("gcode"), deska, QStringLiteral("-o"), dri}, "program z něj čte průměry vrtáků"},
        {{QStringLiteral("gcode"), deska, QStringLiteral("--rack"), rack, QStringLiteral("-o"), rack},
         "program z něj čte zásobník vrtáků"},
        {{QStringLiteral("gcode"), deska, QStringLiteral("--gcode-profile"), profil, QStringLiteral("-o"),
          profil},
         "program z něj čte profil G-kódu"},
    };
    const auto pred = Slozka();
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.argumenty.join(QLatin1Char(' ')).toStdString());
        const TBeh b = Beh(p.argumenty);
        EXPECT_EQ(b.kod, 2) << b.out;
        EXPECT_NE(b.err.find(p.duvod), std::string::npos) << b.err;
        EXPECT_EQ(Slozka(), pred);
    }
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_TRUE(QFileInfo(Cesta(QStringLiteral("slozka.mer"))).isDir());
}

// Jobs logged at the same time into one rack all count: each run reads, adds and writes under the
// rack's lock. Two boards of 100 and 37 holes, logged at once ten times over.
TEST_F(ZapisCliTest, JobsLoggedAtOnceAddUp) {
    const QString velka = Soubor(QStringLiteral("velka.mer"), Deska(100));
    const QString mala = Soubor(QStringLiteral("mala.mer"), Deska(37, 127));
    for (const char* dri : {"velka.DRI", "mala.DRI"})
        Soubor(QString::fromLatin1(dri), "T01 0.8 mm\r\n");
    const QString rack = Soubor(QStringLiteral("rack.txt"), "# dílna\r\n0.8 5 hits=0 # karbid\r\n");
    constexpr int kKol = 10;
    for (int kolo = 0; kolo < kKol; ++kolo) {
        std::vector<QProcess*> behy;
        for (const QString& deska : {velka, mala})
            behy.push_back(Spust({QStringLiteral("rack-log"), deska, QStringLiteral("--rack"), rack,
                                  QStringLiteral("--again")}));
        for (QProcess* p : behy) {
            const TBeh b = Dokonci(p);
            ASSERT_EQ(b.kod, 0) << b.err;
        }
    }
    EXPECT_NE(Obsah(rack).find("0.8 5 hits=" + std::to_string(kKol * 137) + " # karbid\r\n"),
              std::string::npos)
        << Obsah(rack);
    // Both jobs are remembered, and no lock or temporary file stays behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 5);
}

// rack-log names the holes it leaves out of the counts: their size has no bit in the rack.
TEST_F(ZapisCliTest, RackLogNamesTheHolesItDidNotCount) {
    const QString deska =
        Soubor(QStringLiteral("deska.mer"), "T1\r\nX0Y0\r\nX100Y0\r\nT2\r\nX500Y0\r\nM30\r\n");
    Soubor(QStringLiteral("deska.DRI"), "T01 0.8 mm\r\nT02 3.0 mm\r\n");
    const QString rack = Soubor(QStringLiteral("rack.txt"), "0.8 5\n");
    const TBeh b = Beh({QStringLiteral("rack-log"), deska, QStringLiteral("--rack"), rack});
    ASSERT_EQ(b.kod, 0) << b.err;
    EXPECT_NE(
        b.err.find("Upozornění: Otvory bez vrtáku v zásobníku se do zásahů nezapočítaly: T 2 3 mm 1 otvor."),
        std::string::npos)
        << b.err;
    EXPECT_NE(Obsah(rack).find("0.8 5 hits=2"), std::string::npos) << Obsah(rack);
}
