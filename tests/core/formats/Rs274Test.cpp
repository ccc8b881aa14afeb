// The linuxcnc post's programs through LinuxCNC's own interpreter: `rs274` (Debian's
// linuxcnc-uspace) turns a program into the canonical moves the controller would make. Its moves
// are compared with the holes: every hole drilled once at its place to the depth, nothing moving
// in X/Y below the safe height, the spindle started and dwelt before the feeds, one tool change
// per run. The package is heavy (GTK, Tcl, a real-time kernel among its recommends), so the test
// runs where `rs274` is installed (.ci/run installs it) and is skipped elsewhere; the tests' own
// reader checks every post everywhere.
#include "DeskyGkodu.h"
#include "OvereniGkodu.h"
#include "ZapisGkodu.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace desky_gkodu;

namespace {

struct TVysledekRs274 {
    bool Ok = false;
    std::string Vystup, Chyba;
};

TVysledekRs274 Spust(const QString& rs274, const QTemporaryDir& dir, const std::string& program,
                     const TProfilGkodu& p) {
    TVysledekRs274 v;
    const QString ngc = dir.filePath(QStringLiteral("program.ngc")),
                  tbl = dir.filePath(QStringLiteral("tool.tbl")),
                  var = dir.filePath(QStringLiteral("rs274.var"));
    auto zapis = [](const QString& cesta, const QByteArray& text) {
        QFile f(cesta);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
    };
    // Every drill number in the tool table, as a LinuxCNC set up for this job has them.
    QByteArray nastroje;
    for (int t = 1; t <= 255; ++t)
        nastroje += QStringLiteral("T%1 P%1 D0.5 ;\n").arg(t).toLatin1();
    // The work offset of the tests' machine (the interpreter keeps its parameters in inches).
    QByteArray parametry = "5220\t1.000000\n";
    if (p.StrojniSouradnice)
        parametry += QStringLiteral("5221\t%1\n5222\t%2\n5223\t%3\n")
                         .arg(ctecka::StrojX / 25.4, 0, 'f', 6)
                         .arg(ctecka::StrojY / 25.4, 0, 'f', 6)
                         .arg(ctecka::StrojZ / 25.4, 0, 'f', 6)
                         .toLatin1();
    if (!zapis(ngc, QByteArray::fromStdString(program)) || !zapis(tbl, nastroje) || !zapis(var, parametry)) {
        v.Chyba = "cannot write the input files";
        return v;
    }
    QProcess proc;
    proc.setWorkingDirectory(dir.path());
    proc.start(rs274, {QStringLiteral("-g"), QStringLiteral("-t"), tbl, QStringLiteral("-v"), var, ngc});
    proc.closeWriteChannel();
    if (!proc.waitForFinished(120000)) {
        proc.kill();
        v.Chyba = "rs274 timed out";
        return v;
    }
    v.Vystup = proc.readAllStandardOutput().toStdString();
    v.Chyba = proc.readAllStandardError().toStdString();
    v.Ok = proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
    return v;
}

// Empty when the canonical moves drill the rows as the profile asks.
std::string Porovnej(const std::string& vystup, const TProfilGkodu& p, const TDeska& d) {
    static const QRegularExpression radek(QStringLiteral("^\\s*\\d+ N\\.+ ([A-Z_]+)\\((.*)\\)\\s*$"));
    double mm = 1;
    bool toci = false;
    double prodleva = 0;
    int vymen = 0;
    std::optional<double> x, y, z;
    struct TOtvor {
        double X, Y, Z;
        int Vymena;
    };
    std::vector<TOtvor> otvory;
    bool konec = false, novaPoloha = true;
    for (const QString& r : QString::fromStdString(vystup).split(QLatin1Char('\n'))) {
        const auto m = radek.match(r);
        if (!m.hasMatch()) continue;
        const QString prikaz = m.captured(1);
        const QStringList args = m.captured(2).split(QLatin1Char(','));
        if (prikaz == QLatin1String("USE_LENGTH_UNITS"))
            mm = args[0].contains(QLatin1String("INCHES")) ? 25.4 : 1;
        if (prikaz == QLatin1String("START_SPINDLE_CLOCKWISE")) {
            toci = true;
            prodleva = 0;
        }
        if (prikaz == QLatin1String("STOP_SPINDLE_TURNING")) toci = false;
        if (prikaz == QLatin1String("DWELL") && toci) prodleva += args[0].toDouble();
        // A change is M6 (CHANGE_TOOL) or a pause (PROGRAM_STOP: drill 0, or the profile without M6).
        if (prikaz == QLatin1String("CHANGE_TOOL") || prikaz == QLatin1String("PROGRAM_STOP")) {
            if (toci) return "tool change with the spindle running";
            ++vymen;
        }
        if (prikaz == QLatin1String("PROGRAM_END")) konec = true;
        if (prikaz != QLatin1String("STRAIGHT_TRAVERSE") && prikaz != QLatin1String("STRAIGHT_FEED"))
            continue;
        const double nx = args[0].toDouble() * mm, ny = args[1].toDouble() * mm, nz = args[2].toDouble() * mm;
        const bool xy = !x || std::fabs(nx - *x) > 1e-6 || std::fabs(ny - *y) > 1e-6;
        if (xy && z && std::min(*z, nz) < p.BezpecnaZ - 0.002)
            return "move in X/Y below the safe height: " + r.toStdString();
        // A hole is one place the tip goes below the surface: its pecks re-enter it; a feed from
        // above the surface into it once it is done to the depth is the next hole (a duplicate row).
        if (xy) novaPoloha = true;
        if (nz < -0.002) {
            const bool posuv = prikaz == QLatin1String("STRAIGHT_FEED");
            if (posuv) {
                if (!toci) return "feed below the surface without the spindle: " + r.toStdString();
                if (prodleva < p.Prodleva - 1e-6)
                    return "feed below the surface without the dwell: " + r.toStdString();
            }
            const bool hotovy = !otvory.empty() && otvory.back().Z <= p.Hloubka + 0.002;
            if (novaPoloha || (hotovy && posuv && z && *z >= -0.002)) {
                otvory.push_back({nx, ny, nz, vymen});
                novaPoloha = false;
            }
            otvory.back().Z = std::min(otvory.back().Z, nz);
        }
        x = nx;
        y = ny;
        z = nz;
    }
    if (!konec) return "no PROGRAM_END";
    std::vector<int> beh;
    int behu = 0;
    for (int i = 1; i <= d.Pocet(); ++i) {
        if (i == 1 || d.T[std::size_t(i)] != d.T[std::size_t(i) - 1]) ++behu;
        beh.push_back(behu);
    }
    if (vymen != behu) return std::to_string(vymen) + " tool changes for " + std::to_string(behu) + " runs";
    if (int(otvory.size()) != d.Pocet())
        return std::to_string(otvory.size()) + " holes drilled of " + std::to_string(d.Pocet());
    const double tol = p.Palce ? 0.0015 : 0.0006;
    for (int i = 1; i <= d.Pocet(); ++i) {
        const TOtvor& o = otvory[std::size_t(i) - 1];
        const double ex = d.X[std::size_t(i)] / 100.0 + p.PosunX,
                     ey = -d.Y[std::size_t(i)] / 100.0 + p.PosunY;
        if (std::fabs(o.X - ex) > tol || std::fabs(o.Y - ey) > tol || std::fabs(o.Z - p.Hloubka) > tol ||
            o.Vymena != beh[std::size_t(i) - 1])
            return "hole " + std::to_string(i) + " at " + std::to_string(o.X) + ", " + std::to_string(o.Y) +
                   ", " + std::to_string(o.Z) + " after change " + std::to_string(o.Vymena) + "; expected " +
                   std::to_string(ex) + ", " + std::to_string(ey);
    }
    return {};
}

} // namespace

TEST(Rs274, TheLinuxCncPostThroughLinuxCncsInterpreter) {
    const QString rs274 = QStandardPaths::findExecutable(QStringLiteral("rs274"));
    if (rs274.isEmpty()) GTEST_SKIP() << "rs274 (Debian package linuxcnc-uspace) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int programu = 0;
    for (const auto& [jmeno, p] : Profily(TPostprocesor::LinuxCnc)) {
        for (const TDeska& d : Desky()) {
            // The generated board with the 32-bit extremes lies beyond what the interpreter's
            // parameters hold; the others are boards.
            if (d.Jmeno == "nahodna 35") continue;
            SCOPED_TRACE(jmeno + ", " + d.Jmeno);
            const TGkod g = TextGkodu(d.X.data(), d.Y.data(), d.T.data(), d.Pocet(), d.Prumer(), p, false);
            const TVysledekRs274 v = Spust(rs274, dir, g.Soubory.at(0).Text, p);
            ASSERT_TRUE(v.Ok) << v.Chyba << "\n"
                              << v.Vystup.substr(v.Vystup.size() > 2000 ? v.Vystup.size() - 2000 : 0);
            EXPECT_EQ(v.Vystup.find("error"), std::string::npos);
            EXPECT_EQ(Porovnej(v.Vystup, p, d), "");
            ++programu;
        }
    }
    EXPECT_GT(programu, 20);
}
