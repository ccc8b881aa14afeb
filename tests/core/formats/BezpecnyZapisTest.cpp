// The safe writer: a failure at any step leaves the old file byte for byte, a set of files is all or
// nothing, what is not a regular file is never replaced, and the file keeps its mode and its links.
#include "BezpecnyZapis.h"
#include "SouborZasobniku.h"
#include "ZamekSouboru.h"
#include "ZapisNastaveni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
std::string Obsah(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
}

void Zapis(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

// The folder's files, hidden ones too, with their bytes.
std::vector<std::pair<QString, std::string>> Slozka(const QTemporaryDir& dir) {
    std::vector<std::pair<QString, std::string>> v;
    for (const QString& jmeno :
         QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        v.push_back({jmeno, Obsah(dir.filePath(jmeno))});
    return v;
}

// Makes one step fail with an errno value for as long as it lives.
struct TZavada {
    TZavada(TKrokZapisu krok, int kod, QString jenCil = {}) {
        ZavadaZapisu = [=](TKrokZapisu k, const QString& cil) {
            return k == krok && (jenCil.isEmpty() || cil == jenCil) ? kod : 0;
        };
    }
    ~TZavada() { ZavadaZapisu = nullptr; }
};
} // namespace

TEST(BezpecnyZapis, AFailureAtAnyStepLeavesTheOldFile) {
    struct TPripad {
        TKrokZapisu krok;
        int kod;
        const char* duvod;
    };
    const TPripad pripady[] = {
        {TKrokZapisu::Vytvoreni, EACCES, "do složky nelze zapisovat, přístup odepřen, chybí oprávnění"},
        {TKrokZapisu::Zapis, ENOSPC, "zápis selhal, na disku není dost místa"},
        {TKrokZapisu::Synchronizace, EIO, "zápis na disk selhal, chyba vstupu a výstupu zařízení"},
        {TKrokZapisu::Zavreni, EDQUOT, "zápis selhal, na disku není dost místa"},
        {TKrokZapisu::Prejmenovani, EIO, "soubor nelze nahradit, chyba vstupu a výstupu zařízení"},
        {TKrokZapisu::SynchronizaceSlozky, EIO, "zápis složky na disk selhal"},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(int(p.krok));
        QTemporaryDir dir;
        const QString soubor = dir.filePath(QStringLiteral("zasobnik.txt"));
        Zapis(soubor, "0.8 5 hits=950\r\n");
        const auto pred = Slozka(dir);
        TVolbyZapisu volby;
        volby.SynchronizovatSlozku = true;
        {
            const TZavada z(p.krok, p.kod);
            const QString chyba = ZapisSouborBezpecne(soubor, "0.8 5 hits=1000\r\n", volby);
            EXPECT_EQ(chyba.toStdString(),
                      QStringLiteral("Soubor %1 nelze uložit: %2%3. Původní soubor zůstal beze změny.")
                          .arg(QDir::toNativeSeparators(soubor), QString::fromUtf8(p.duvod),
                               p.krok == TKrokZapisu::SynchronizaceSlozky
                                   ? QStringLiteral(", chyba vstupu a výstupu zařízení. Soubor "
                                                    "zasobnik.txt je vrácen do původního stavu")
                                   : QString())
                          .toStdString());
        }
        EXPECT_EQ(Slozka(dir), pred);
        // And the same write goes through once the system lets it.
        EXPECT_EQ(ZapisSouborBezpecne(soubor, "0.8 5 hits=1000\r\n", volby), QString());
        EXPECT_EQ(Obsah(soubor), "0.8 5 hits=1000\r\n");
    }
}

// A real failed write, not a seam: under a file-size limit (SIGXFSZ ignored) write() fails with
// EFBIG part-way, as it does on a full disk; in a child process, so the limit stays there.
TEST(BezpecnyZapis, AWriteBeyondTheFileSizeLimitFails) {
    QTemporaryDir dir;
    const QString soubor = dir.filePath(QStringLiteral("deska.mer"));
    const std::string stary = "T1\r\nX0Y0\r\nM30\r\n";
    Zapis(soubor, stary);
    const std::string novy(20000, 'X');
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &r);
        const QString chyba = ZapisSouborBezpecne(soubor, novy);
        _exit(chyba.contains(QStringLiteral("zápis selhal, na disku není dost místa")) ? 3 : 4);
    }
    int stav = 0;
    ASSERT_EQ(waitpid(pid, &stav, 0), pid);
    ASSERT_TRUE(WIFEXITED(stav));
    EXPECT_EQ(WEXITSTATUS(stav), 3) << "the failure is reported with its reason";
    EXPECT_EQ(Obsah(soubor), stary);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file stays";
}

// A set whose k-th rename fails leaves every target as it was: the replaced ones come back, the new
// ones go again, and the message says so of each.
TEST(BezpecnyZapis, ASetIsAllOrNothing) {
    constexpr int kSouboru = 5;
    for (int k = 0; k < kSouboru; ++k) {
        SCOPED_TRACE(k);
        QTemporaryDir dir;
        std::vector<QString> cesty;
        std::vector<std::string> nove;
        for (int i = 0; i < kSouboru; ++i) {
            cesty.push_back(dir.filePath(QStringLiteral("deska-T%1.nc").arg(i + 1)));
            nove.push_back("G0 X" + std::to_string(i) + "\n");
            // Every other target holds an earlier program; the rest are new.
            if (i % 2 == 0) Zapis(cesty.back(), "stary program " + std::to_string(i) + "\n");
        }
        const auto pred = Slozka(dir);
        std::vector<TSouborKZapisu> sada;
        for (int i = 0; i < kSouboru; ++i)
            sada.push_back({cesty[std::size_t(i)], nove[std::size_t(i)]});
        TVolbyZapisu volby;
        volby.DruhSouboru = QStringLiteral("G-kódu");
        QString chyba;
        {
            const TZavada z(TKrokZapisu::Prejmenovani, EIO, cesty[std::size_t(k)]);
            chyba = ZapisSouboryBezpecne(sada, volby);
        }
        EXPECT_EQ(Slozka(dir), pred);
        EXPECT_TRUE(chyba.startsWith(QStringLiteral("Soubor %1 nelze uložit: soubor nelze nahradit")
                                         .arg(QDir::toNativeSeparators(cesty[std::size_t(k)]))))
            << chyba.toStdString();
        EXPECT_TRUE(chyba.endsWith(QStringLiteral("Žádný soubor G-kódu nebyl zapsán.")))
            << chyba.toStdString();
        for (int i = 0; i < k; ++i) {
            const QString jmeno = QFileInfo(cesty[std::size_t(i)]).fileName();
            EXPECT_TRUE(chyba.contains(jmeno)) << jmeno.toStdString() << ": " << chyba.toStdString();
        }
        // All at once when nothing fails.
        ASSERT_EQ(ZapisSouboryBezpecne(sada, volby), QString());
        for (int i = 0; i < kSouboru; ++i)
            EXPECT_EQ(Obsah(cesty[std::size_t(i)]), nove[std::size_t(i)]);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), kSouboru);
    }
}

TEST(BezpecnyZapis, WhatIsNoRegularFileIsNeverReplaced) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("roura.nc"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString soket = dir.filePath(QStringLiteral("soket.nc"));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un adresa{};
    adresa.sun_family = AF_UNIX;
    const QByteArray jmeno = QFile::encodeName(soket);
    ASSERT_LT(std::size_t(jmeno.size()), sizeof adresa.sun_path);
    std::copy(jmeno.begin(), jmeno.end(), adresa.sun_path);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&adresa), sizeof adresa), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("slozka.nc")));
    const std::pair<QString, const char*> pripady[] = {
        {QStringLiteral("/dev/null"), "cíl je zařízení, ne obyčejný soubor"},
        {fifo, "cíl je pojmenovaná roura (FIFO), ne obyčejný soubor"},
        {soket, "cíl je soket, ne obyčejný soubor"},
        {dir.filePath(QStringLiteral("slozka.nc")), "v cestě stojí složka se stejným jménem"},
    };
    for (const auto& [cesta, duvod] : pripady) {
        SCOPED_TRACE(cesta.toStdString());
        EXPECT_EQ(KontrolaCileZapisu(cesta), QString::fromUtf8(duvod));
        EXPECT_EQ(ZapisSouborBezpecne(cesta, "G0 X0\n"),
                  QStringLiteral("Soubor %1 nelze uložit: %2.")
                      .arg(QDir::toNativeSeparators(cesta), QString::fromUtf8(duvod)));
        struct stat st {};
        ASSERT_EQ(lstat(QFile::encodeName(cesta).constData(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode));
    }
    ::close(fd);
    EXPECT_EQ(KontrolaCileZapisu(dir.filePath(QStringLiteral("novy.nc"))), QString());
}

// The file keeps its mode (not the umask's), and a symbolic link stays a link to the new content.
TEST(BezpecnyZapis, TheFileKeepsItsModeAndItsLink) {
    QTemporaryDir dir;
    const QString soubor = dir.filePath(QStringLiteral("zasobnik.txt"));
    Zapis(soubor, "0.8 5\n");
    ASSERT_EQ(chmod(QFile::encodeName(soubor).constData(), 0640), 0);
    const QString odkaz = dir.filePath(QStringLiteral("odkaz.txt"));
    ASSERT_TRUE(QFile::link(soubor, odkaz));
    ASSERT_EQ(ZapisSouborBezpecne(odkaz, "0.8 5 hits=3\n"), QString());
    EXPECT_TRUE(QFileInfo(odkaz).isSymLink());
    EXPECT_EQ(Obsah(soubor), "0.8 5 hits=3\n");
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(soubor).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(StejnySoubor(odkaz, soubor));
    EXPECT_FALSE(StejnySoubor(soubor, dir.filePath(QStringLiteral("jiny.txt"))));
}

// A rewritten rack keeps the bytes of its comments even where they are no UTF-8.
TEST(BezpecnyZapis, TheRackKeepsItsCommentBytes) {
    const std::string puvodni = "# d\xEDlna\r\n0.8 5 hits=1 # karbid \xB0\xE8\r\n1.0 tvrdokov \xFF\r\n";
    TZasobnik z;
    ASSERT_EQ(RozeberZasobnik(puvodni, z), QString());
    z[0].Zasahu = 11;
    z[1].Zasahu = 2;
    EXPECT_EQ(PrepisTextZasobniku(puvodni, z, {}),
              "# d\xEDlna\r\n0.8 5 hits=11 # karbid \xB0\xE8\r\n1 hits=2 # tvrdokov \xFF\r\n");
    // A comment the user changed is written as it now reads.
    z[1].Poznamka = QStringLiteral("nový");
    EXPECT_EQ(PrepisTextZasobniku(puvodni, z, {}),
              "# d\xEDlna\r\n0.8 5 hits=11 # karbid \xB0\xE8\r\n1 hits=2 # nov\xC3\xBD\r\n");
}

// The lock beside a file: held by one, the other waits and then gives up with a Czech message; a
// lock left behind by a process that no longer runs is taken over.
TEST(BezpecnyZapis, TheLockWaitsAndTakesOverALeftLock) {
    QTemporaryDir dir;
    const QString soubor = dir.filePath(QStringLiteral("zasobnik.txt"));
    const int puvodni = CekaniNaZamekMs;
    CekaniNaZamekMs = 200;
    {
        const TZamekSouboru prvni(soubor);
        ASSERT_EQ(prvni.Chyba(), QString());
        const TZamekSouboru druhy(soubor);
        EXPECT_TRUE(druhy.Chyba().startsWith(
            QStringLiteral("Soubor %1 právě mění jiný program").arg(QDir::toNativeSeparators(soubor))))
            << druhy.Chyba().toStdString();
        EXPECT_TRUE(druhy.Chyba().contains(QStringLiteral("Nic nebylo zapsáno")))
            << druhy.Chyba().toStdString();
    }
    // A child takes the lock and ends without giving it back.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto* zamek = new QLockFile(soubor + QStringLiteral(".lock"));
        _exit(zamek->tryLock(0) ? 0 : 1);
    }
    int stav = 0;
    ASSERT_EQ(waitpid(pid, &stav, 0), pid);
    ASSERT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == 0);
    ASSERT_TRUE(QFileInfo::exists(soubor + QStringLiteral(".lock")));
    {
        const TZamekSouboru zamek(soubor);
        EXPECT_EQ(zamek.Chyba(), QString());
    }
    EXPECT_FALSE(QFileInfo::exists(soubor + QStringLiteral(".lock")));
    CekaniNaZamekMs = puvodni;
}

// The settings file changed through a checked copy: a failed write leaves it as it was; the change
// sees the file as it is on disk now, not as an object read earlier holds it.
TEST(BezpecnyZapis, SettingsChangeSafely) {
    QTemporaryDir dir;
    const QString cesta = dir.filePath(QStringLiteral("dirkomat.ini"));
    {
        QSettings s(cesta, QSettings::IniFormat);
        s.setValue(QStringLiteral("Zasobnik/Vrtaky"), QStringLiteral("0.8 5 hits=1"));
        s.setValue(QStringLiteral("Gkod/Post"), QStringLiteral("grbl"));
    }
    QSettings nastaveni(cesta, QSettings::IniFormat);
    ASSERT_EQ(nastaveni.value(QStringLiteral("Gkod/Post")).toString(), QStringLiteral("grbl"));
    const std::string pred = Obsah(cesta);
    {
        const TZavada z(TKrokZapisu::Zapis, ENOSPC, cesta);
        const QString chyba = ZmenNastaveni(nastaveni, [](QSettings& k) {
            k.setValue(QStringLiteral("Gkod/Post"), QStringLiteral("linuxcnc"));
            return QString();
        });
        EXPECT_EQ(chyba,
                  QStringLiteral("Nastavení nelze uložit do souboru %1: zápis selhal, na disku není dost "
                                 "místa. Původní nastavení zůstalo beze změny.")
                      .arg(QDir::toNativeSeparators(cesta)));
    }
    EXPECT_EQ(Obsah(cesta), pred);
    // Another program changes the file; the change below reads it as it is now.
    {
        QSettings jiny(dir.filePath(QStringLiteral("jiny.ini")), QSettings::IniFormat);
        jiny.setValue(QStringLiteral("Zasobnik/Vrtaky"), QStringLiteral("0.8 5 hits=40"));
        jiny.setValue(QStringLiteral("Gkod/Post"), QStringLiteral("grbl"));
    }
    ASSERT_TRUE(QFile::remove(cesta));
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("jiny.ini")), cesta));
    QString videno;
    EXPECT_EQ(ZmenNastaveni(nastaveni,
                            [&](QSettings& k) {
                                videno = k.value(QStringLiteral("Zasobnik/Vrtaky")).toString();
                                k.setValue(QStringLiteral("Gkod/Post"), QStringLiteral("linuxcnc"));
                                // Numbers and lists come back from the file as texts: still the same.
                                k.setValue(QStringLiteral("Import/HrebenDrazkyMm"), 0.0127);
                                k.setValue(QStringLiteral("Gkod/Seznam"),
                                           QStringList{QStringLiteral("a"), QStringLiteral("b")});
                                return QString();
                            }),
              QString());
    EXPECT_EQ(videno, QStringLiteral("0.8 5 hits=40"));
    EXPECT_EQ(nastaveni.value(QStringLiteral("Gkod/Post")).toString(), QStringLiteral("linuxcnc"));
    EXPECT_EQ(nastaveni.value(QStringLiteral("Zasobnik/Vrtaky")).toString(), QStringLiteral("0.8 5 hits=40"));
    EXPECT_EQ(nastaveni.value(QStringLiteral("Import/HrebenDrazkyMm")).toDouble(), 0.0127);
    // A change that refuses writes nothing.
    const std::string po = Obsah(cesta);
    EXPECT_EQ(ZmenNastaveni(nastaveni,
                            [](QSettings& k) {
                                k.setValue(QStringLiteral("Gkod/Post"), QStringLiteral("mach3"));
                                return QStringLiteral("ne");
                            }),
              QStringLiteral("ne"));
    EXPECT_EQ(Obsah(cesta), po);
}
