// Bad input of every kind that the other reader tests do not cover, as one table: each gives its
// holes or a clear message, never a crash or a hang.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Reader.h"
#include "TestUtil.h"

#include <QFile>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace {
const QString kTitulek = QStringLiteral("Zobrazení dat pro vrtačku KR7400");

class SpatnyVstupTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;
};
} // namespace

TEST_F(SpatnyVstupTest, EachBadInputGivesHolesOrAClearMessage) {
    const std::string dlouha = "T1\nX7" + std::string(8 << 20, ' ') + "Y9\nX8\n";
    struct Pripad {
        const char* nazev;
        std::function<QString()> soubor; // makes the file and gives the path the dialog answers
        std::vector<QString> zpravy;
        int otvoru;   // holes afterwards
        bool nacteno; // the caption names the file
    };
    const bool root = geteuid() == 0;
    const std::vector<Pripad> pripady = {
        {"a single line of 8 MB", [&] { return Soubor(QStringLiteral("dlouha.mer"), dlouha); }, {}, 2, true},
        {"the largest coordinates",
         [&] {
             return Soubor(QStringLiteral("meze.mer"), "X2147483647Y-2147483647\nX-2147483648Y2147483647\n");
         },
         {},
         2,
         true},
        {"a Y whose negation has no place in the table",
         [&] { return Soubor(QStringLiteral("ymin.mer"), "X1Y1\nX0Y-2147483648\n"); },
         {QStringLiteral("Chyba: ") + ChybaYMimoRozsah()},
         1,
         false},
        {"a coordinate past the 32-bit range",
         [&] { return Soubor(QStringLiteral("pres.mer"), "X1Y1\nX2147483648Y1\n"); },
         {QStringLiteral("Chyba: '2147483648' is not a valid integer value")},
         1,
         false},
        {"a file that disappears between the dialog and the read",
         [&] {
             const QString p = Soubor(QStringLiteral("zmizi.mer"), "X1Y1\n");
             QFile::remove(p);
             return p;
         },
         {QStringLiteral("Chyba: File not found")},
         0,
         false},
        {"a device",
         [] { return QStringLiteral("/dev/null"); },
         {QStringLiteral("Chyba: File access denied")},
         0,
         false},
        {"a file that cannot be read",
         [] { return QStringLiteral("/proc/self/mem"); },
         // A rarer cause, still in Czech.
         {QStringLiteral("Chyba: Soubor nelze číst, chyba vstupu a výstupu zařízení.")},
         0,
         false},
        // Root reads any file, so the refusal shows only for other users.
        {"a file without read permission",
         [&] {
             const QString p = Soubor(QStringLiteral("zamceny.mer"), "X1Y1\n");
             QFile::setPermissions(p, QFileDevice::Permissions());
             return p;
         },
         root ? std::vector<QString>{} : std::vector<QString>{QStringLiteral("Chyba: File access denied")},
         root ? 1 : 0, root},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ObnovStartovniStav();
        const QString path = p.soubor();
        Otevri(path);
        EXPECT_EQ(Zpravy(), p.zpravy);
        EXPECT_EQ(PocetOtvoru, p.otvoru);
        EXPECT_EQ(f->Caption(), p.nacteno ? kTitulek + QStringLiteral(" - ") + path : kTitulek);
        EXPECT_EQ(Screen->Cursor(), crDefault);
    }
}

TEST_F(SpatnyVstupTest, DiametersWithThreeDigitToolNumbers) {
    // The format has one or two digits for the tool: the third digit starts the diameter. The
    // line T123 0.8mm thus gives the drill T 12 the diameter 30.8 and T 123 none; a leading zero
    // (T012) is read as T 1 with 20.8. Such lines cannot name the tools above 99.
    OtevriText("T12\nX1Y1\nT1\nX2Y2\nT123\nX3Y3\n");
    ASSERT_EQ(f->SeznamVrtaku->Count(), 3);
    const QString dri = Soubor(QStringLiteral("tri.dri"), "T123 0.8mm\nT012 0.8mm\n");
    DialogSeam::Reset();
    DialogSeam::PushFile(dri);
    Application->Dispatch([this] { f->Natiprmeryvrtk1Click(); });
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Informace: Jsou načteny také průměry vrtáků")});
    TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
    ASSERT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cell(0, 1), QStringLiteral("T 12"));
    EXPECT_EQ(g->Cell(1, 1), QStringLiteral("30.80000"));
    EXPECT_EQ(g->Cell(0, 2), QStringLiteral("T 1"));
    EXPECT_EQ(g->Cell(1, 2), QStringLiteral("20.80000"));
    EXPECT_EQ(g->Cell(0, 3), QStringLiteral("T 123"));
    EXPECT_EQ(g->Cell(1, 3), QString());
}
