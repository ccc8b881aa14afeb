#include "BezpecnyZapis.h"

#include "ChybySouboru.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::function<int(TKrokZapisu krok, const QString& cil)> ZavadaZapisu;

namespace {
int Zavada(TKrokZapisu krok, const QString& cil) {
    return ZavadaZapisu ? ZavadaZapisu(krok, cil) : 0;
}

QString Nativne(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString JmenoSouboru(const QString& path) {
    return QFileInfo(path).fileName();
}

QString DruhNeobycejnehoCile(mode_t m) {
    if (S_ISDIR(m)) return PopisChybySouboru(EISDIR);
    if (S_ISCHR(m) || S_ISBLK(m)) return QStringLiteral("cíl je zařízení, ne obyčejný soubor");
    if (S_ISFIFO(m)) return QStringLiteral("cíl je pojmenovaná roura (FIFO), ne obyčejný soubor");
    if (S_ISSOCK(m)) return QStringLiteral("cíl je soket, ne obyčejný soubor");
    return QStringLiteral("cíl není obyčejný soubor");
}

// The file a path writes to: a symbolic link is followed, so the link stays and its target changes.
QString SkutecnyCil(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return info.absoluteFilePath();
    if (info.exists()) return info.canonicalFilePath();
    return QFileInfo(info.symLinkTarget()).absoluteFilePath();
}

// A name beside `cil` that nothing else uses, starting with a dot so that it stays out of sight.
QByteArray VolneJmenoVedle(const QString& cil, const char* druh) {
    const QFileInfo info(cil);
    QString zaklad = info.fileName();
    if (zaklad.size() > 180) zaklad = QStringLiteral("dirkomat");
    const quint32 n = QRandomGenerator::global()->generate();
    return QFile::encodeName(info.dir().filePath(
        QStringLiteral(".%1.%2%3").arg(zaklad, QLatin1String(druh)).arg(n, 8, 16, QLatin1Char('0'))));
}

struct TPripravenySoubor {
    QString Cesta;      // as given, for the messages
    QString Cil;        // the file renamed over
    QByteArray Docasny; // the complete new content
    QByteArray Zaloha;  // a link to the old file while the set is replaced
    bool Existoval = false;
    bool Nahrazen = false;
};

QString Rozloz(int kod) {
    return PopisChybySouboru(kod);
}

// Checks the target and writes the bytes into a synced, closed temporary file beside it. Empty on
// success, else the reason (and nothing stays on disk).
QString Priprav(TPripravenySoubor& s, std::string_view bytes) {
    s.Cil = SkutecnyCil(s.Cesta);
    const QByteArray cil = QFile::encodeName(s.Cil);
    struct stat st {};
    if (::stat(cil.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return DruhNeobycejnehoCile(st.st_mode);
        if (::access(cil.constData(), W_OK) != 0)
            return errno == EROFS ? Rozloz(EROFS) : QStringLiteral("soubor je určen jen pro čtení");
        s.Existoval = true;
    } else if (errno != ENOENT) {
        return Rozloz(errno);
    } else {
        const QFileInfo slozka(QFileInfo(s.Cil).absolutePath());
        if (!slozka.isDir()) return QStringLiteral("složka %1 neexistuje").arg(Nativne(slozka.filePath()));
    }

    int fd = -1;
    int kod = Zavada(TKrokZapisu::Vytvoreni, s.Cesta);
    for (int pokus = 0; kod == 0 && fd < 0 && pokus < 100; ++pokus) {
        s.Docasny = VolneJmenoVedle(s.Cil, "");
        fd = ::open(s.Docasny.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) kod = errno;
    }
    if (fd < 0) {
        s.Docasny.clear();
        return QStringLiteral("do složky nelze zapisovat, %1").arg(Rozloz(kod ? kod : EEXIST));
    }
    auto selhani = [&](const QString& co, int chyba) {
        if (fd >= 0) ::close(fd);
        ::unlink(s.Docasny.constData());
        s.Docasny.clear();
        return QStringLiteral("%1, %2").arg(co, Rozloz(chyba));
    };
    // The new file as the old one was: its owner and group where the system lets us, then its mode
    // (a change of owner may clear the set-id bits). On file systems without them this quietly fails.
    if (s.Existoval) {
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) (void)::fchown(fd, uid_t(-1), st.st_gid);
        (void)::fchmod(fd, st.st_mode & 07777);
    }
    if ((kod = Zavada(TKrokZapisu::Zapis, s.Cesta)) != 0) return selhani(QStringLiteral("zápis selhal"), kod);
    const char* p = bytes.data();
    std::size_t zbyva = bytes.size();
    while (zbyva > 0) {
        const ssize_t n = ::write(fd, p, std::min<std::size_t>(zbyva, std::size_t(1) << 30));
        if (n < 0) {
            if (errno == EINTR) continue;
            return selhani(QStringLiteral("zápis selhal"), errno);
        }
        p += n;
        zbyva -= std::size_t(n);
    }
    // A file system that cannot sync (EINVAL) has nothing more to write.
    if ((kod = Zavada(TKrokZapisu::Synchronizace, s.Cesta)) != 0 ||
        (::fdatasync(fd) != 0 && errno != EINVAL && (kod = errno) != 0))
        return selhani(QStringLiteral("zápis na disk selhal"), kod);
    // Some file systems (NFS) report a failed write only when the file is closed.
    kod = Zavada(TKrokZapisu::Zavreni, s.Cesta);
    const int zavreno = ::close(fd);
    fd = -1;
    if (kod == 0 && zavreno != 0 && errno != EINTR) kod = errno;
    if (kod != 0) return selhani(QStringLiteral("zápis selhal"), kod);
    return {};
}

void UklidDocasne(std::vector<TPripravenySoubor>& soubory) {
    for (TPripravenySoubor& s : soubory) {
        if (!s.Docasny.isEmpty()) ::unlink(s.Docasny.constData());
        s.Docasny.clear();
    }
}

// The old file kept under a second name while the set is replaced, so that it can come back.
void Zalohuj(TPripravenySoubor& s) {
    if (!s.Existoval) return;
    const QByteArray cil = QFile::encodeName(s.Cil);
    for (int pokus = 0; pokus < 100; ++pokus) {
        const QByteArray jmeno = VolneJmenoVedle(s.Cil, "puvodni.");
        if (::link(cil.constData(), jmeno.constData()) == 0) {
            s.Zaloha = jmeno;
            return;
        }
        if (errno != EEXIST) return;
    }
}

int SynchronizujSlozku(const QString& cil, const QString& cesta) {
    if (const int kod = Zavada(TKrokZapisu::SynchronizaceSlozky, cesta)) return kod;
    const QByteArray slozka = QFile::encodeName(QFileInfo(cil).absolutePath());
    const int fd = ::open(slozka.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int kod = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) kod = errno;
    ::close(fd);
    return kod;
}

// Puts the replaced files back; the sentences that say what happened to each, and whether all came
// back.
bool VratZpet(std::vector<TPripravenySoubor>& soubory, QStringList& vety) {
    bool vse = true;
    QStringList vracene, odstranene;
    for (TPripravenySoubor& s : soubory) {
        if (!s.Nahrazen) continue;
        const QByteArray cil = QFile::encodeName(s.Cil);
        if (!s.Zaloha.isEmpty()) {
            if (::rename(s.Zaloha.constData(), cil.constData()) == 0) {
                s.Zaloha.clear();
                vracene << JmenoSouboru(s.Cesta);
            } else {
                vse = false;
                vety << QStringLiteral("Soubor %1 se nepodařilo vrátit do původního stavu (%2); jeho "
                                       "původní obsah je v souboru %3.")
                            .arg(Nativne(s.Cesta), Rozloz(errno), Nativne(QFile::decodeName(s.Zaloha)));
                s.Zaloha.clear(); // kept: it is the only copy of the old content
            }
        } else if (!s.Existoval) {
            if (::unlink(cil.constData()) == 0) {
                odstranene << JmenoSouboru(s.Cesta);
            } else {
                vse = false;
                vety << QStringLiteral("Nový soubor %1 se nepodařilo odstranit (%2).")
                            .arg(Nativne(s.Cesta), Rozloz(errno));
            }
        } else {
            vse = false;
            vety << QStringLiteral("Soubor %1 už je přepsán; jeho původní obsah nelze vrátit.")
                        .arg(Nativne(s.Cesta));
        }
        s.Nahrazen = false;
    }
    if (vracene.size() == 1)
        vety << QStringLiteral("Soubor %1 je vrácen do původního stavu.").arg(vracene[0]);
    if (vracene.size() > 1)
        vety << QStringLiteral("Soubory %1 jsou vráceny do původního stavu.")
                    .arg(vracene.join(QStringLiteral(", ")));
    if (odstranene.size() == 1)
        vety << QStringLiteral("Nový soubor %1 je opět odstraněn.").arg(odstranene[0]);
    if (odstranene.size() > 1)
        vety << QStringLiteral("Nové soubory %1 jsou opět odstraněny.")
                    .arg(odstranene.join(QStringLiteral(", ")));
    return vse;
}

void SmazZalohy(std::vector<TPripravenySoubor>& soubory) {
    for (TPripravenySoubor& s : soubory)
        if (!s.Zaloha.isEmpty()) {
            ::unlink(s.Zaloha.constData());
            s.Zaloha.clear();
        }
}

QString NicNezapsano(const TVolbyZapisu& volby, std::size_t pocet) {
    if (pocet <= 1) return QStringLiteral("Původní soubor zůstal beze změny.");
    return volby.DruhSouboru.isEmpty()
               ? QStringLiteral("Žádný ze souborů nebyl zapsán.")
               : QStringLiteral("Žádný soubor %1 nebyl zapsán.").arg(volby.DruhSouboru);
}
} // namespace

QString KontrolaCileZapisu(const QString& path) {
    struct stat st {};
    const QByteArray cil = QFile::encodeName(SkutecnyCil(path));
    if (::stat(cil.constData(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return DruhNeobycejnehoCile(st.st_mode);
}

bool StejnySoubor(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    return !a.isEmpty() && !b.isEmpty() && ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

QString ZapisSouborBezpecne(const QString& path, std::string_view bytes, const TVolbyZapisu& volby) {
    return ZapisSouboryBezpecne({{path, bytes}}, volby);
}

QString ZapisSouboryBezpecne(const std::vector<TSouborKZapisu>& vstup, const TVolbyZapisu& volby) {
    std::vector<TPripravenySoubor> soubory(vstup.size());
    for (std::size_t i = 0; i < vstup.size(); ++i) {
        TPripravenySoubor& s = soubory[i];
        s.Cesta = vstup[i].Cesta;
        if (s.Cesta.isEmpty()) {
            UklidDocasne(soubory);
            return QStringLiteral("Soubor nelze uložit: chybí jméno souboru.");
        }
        const QString proc = Priprav(s, vstup[i].Data);
        if (!proc.isEmpty()) {
            if (volby.Duvod) *volby.Duvod = proc;
            UklidDocasne(soubory);
            QString t = QStringLiteral("Soubor %1 nelze uložit: %2.").arg(Nativne(s.Cesta), proc);
            if (vstup.size() > 1 || s.Existoval) t += QLatin1Char(' ') + NicNezapsano(volby, vstup.size());
            return t;
        }
    }
    // Two paths of the set onto one file would replace it twice.
    for (std::size_t i = 0; i < soubory.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (soubory[i].Cil == soubory[j].Cil) {
                UklidDocasne(soubory);
                return QStringLiteral("Soubor %1 nelze uložit: sada jej zapisuje dvakrát.")
                    .arg(Nativne(soubory[i].Cesta));
            }

    const bool zalohovat = soubory.size() > 1 || volby.SynchronizovatSlozku;
    auto selhani = [&](std::size_t k, const QString& proc) {
        if (volby.Duvod) *volby.Duvod = proc;
        QStringList vety;
        vety << QStringLiteral("Soubor %1 nelze uložit: %2.").arg(Nativne(soubory[k].Cesta), proc);
        const bool vse = VratZpet(soubory, vety);
        UklidDocasne(soubory);
        SmazZalohy(soubory);
        if (vse && (soubory.size() > 1 || soubory[0].Existoval)) vety << NicNezapsano(volby, soubory.size());
        return vety.join(QLatin1Char(' '));
    };
    for (std::size_t k = 0; k < soubory.size(); ++k) {
        TPripravenySoubor& s = soubory[k];
        if (zalohovat) Zalohuj(s);
        int kod = Zavada(TKrokZapisu::Prejmenovani, s.Cesta);
        if (kod == 0 && ::rename(s.Docasny.constData(), QFile::encodeName(s.Cil).constData()) != 0)
            kod = errno;
        if (kod != 0) {
            // This one's link to the old file is not needed: the old file is still in place.
            if (!s.Zaloha.isEmpty()) ::unlink(s.Zaloha.constData());
            s.Zaloha.clear();
            return selhani(k, QStringLiteral("soubor nelze nahradit, %1").arg(Rozloz(kod)));
        }
        s.Docasny.clear();
        s.Nahrazen = true;
    }
    if (volby.SynchronizovatSlozku) {
        QStringList slozky;
        for (std::size_t k = 0; k < soubory.size(); ++k) {
            const QString slozka = QFileInfo(soubory[k].Cil).absolutePath();
            if (slozky.contains(slozka)) continue;
            slozky << slozka;
            if (const int kod = SynchronizujSlozku(soubory[k].Cil, soubory[k].Cesta); kod != 0) {
                const QString t =
                    selhani(k, QStringLiteral("zápis složky na disk selhal, %1").arg(Rozloz(kod)));
                (void)SynchronizujSlozku(soubory[k].Cil, soubory[k].Cesta);
                return t;
            }
        }
    }
    SmazZalohy(soubory);
    return {};
}
