// "Exportovat Excellon…": the holes in their present order with the diameters dialog's sizes,
// read back by the import to the identical table; the questions and messages on the way.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "TestUtil.h"

#include <QDir>
#include <QFile>

#include <climits>
#include <random>

namespace {
// Each test drives the export menu item with dialog answers queued beforehand in DialogSeam, then
// judges the written bytes, the logged messages and the global hole table.
class ExportExcellonTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;

    // Returns the raw bytes, so CRLF line ends count in comparisons. A file that cannot be opened
    // gives a marker text instead of an empty array, which keeps it distinct from an empty file.
    QByteArray Obsah(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<chybí>");
    }
    // Equality compares the vectors element by element, so two tables with the same holes in a
    // different order are unequal.
    struct Tabulka {
        std::vector<std::int32_t> X, Y;
        std::vector<int> T;
        bool operator==(const Tabulka&) const = default;
    };
    // Copies the global columns, whose rows start at 1, into vectors starting at 0. Being a copy,
    // the result still holds the ordered table after the import has refilled the globals.
    Tabulka Otvory() {
        Tabulka t;
        for (int i = 1; i <= PocetOtvoru; ++i) {
            t.X.push_back(OtvorX[std::size_t(i)]);
            t.Y.push_back(OtvorY[std::size_t(i)]);
            t.T.push_back(OtvorVrtak[std::size_t(i)]);
        }
        return t;
    }
};
} // namespace

TEST_F(ExportExcellonTest, OrderedBoardsReadBackIdentical) {
    EXPECT_EQ(f->ExportovatExcellon1->text(), QStringLiteral("&Exportovat Excellon…"));
    // The fixed seed makes each run repeat the same boards, while one generator shared by the
    // rounds gives each round different holes.
    std::mt19937 rng(2222);
    for (int kolo = 0; kolo < 4; ++kolo) {
        SCOPED_TRACE(kolo);
        // Holes of drill 0 in front, returning drills, negative and extreme coordinates; drill 4
        // without a line in the diameters file.
        std::string mer = "X-1Y-1\nT1\nX5Y5\nT2\nX6Y6\nT3\nX7Y7\n";
        for (int i = 0; i < 400; ++i) {
            if (rng() % 30 == 0) mer += "T" + std::to_string(1 + rng() % 4) + "\n";
            // The cast to a signed type comes before the subtraction, so ordinary values run from
            // -15000 to 14999.
            const long long x = rng() % 25 == 0   ? INT32_MIN
                                : rng() % 25 == 0 ? INT32_MAX
                                                  : long(rng() % 30000) - 15000;
            // Y stops one short of the minimum because the table stores it negated: -2147483647
            // becomes 2147483647, while the negated INT32_MIN would not fit in 32 bits.
            const long long y = rng() % 25 == 0   ? INT32_MIN + 1
                                : rng() % 25 == 0 ? INT32_MAX
                                                  : long(rng() % 30000) - 15000;
            mer += "X" + std::to_string(x) + "Y" + std::to_string(y) + "\n";
        }
        Soubor(QStringLiteral("deska.DRI"), "T01 0.8 mm\nT02 1.0 mm\nT03 0.031(inch)\n");
        f->ZrusZmenu(); // the previous round's ordering is let go without a question
        OtevriText(mer);
        ASSERT_EQ(DataZmenena, 0);
        f->Nejkradpojezd1->trigger();
        // Taken after the ordering, so the later comparison proves that the export keeps the
        // present order and not the order of the loaded file.
        const Tabulka serazena = Otvory();
        const int zmena = DataZmenena;
        const QString soubor = SouborUlozeni;

        DialogSeam::Reset();
        const QString drl = m_dir.filePath(QStringLiteral("export.drl"));
        // A file left by the previous round would bring up the overwrite question, for which no
        // answer is queued.
        QFile::remove(drl);
        DialogSeam::PushFile(drl);
        f->ExportovatExcellon1->trigger();
        ASSERT_FALSE(DialogSeam::Log().empty());
        EXPECT_EQ(DialogSeam::Log()[0].kind, QStringLiteral("save"));
        // The proposed name differs from the queued answer export.drl, so reading that file below
        // also shows that the dialog's choice is the one used.
        EXPECT_EQ(DialogSeam::Log()[0].text, m_dir.filePath(QStringLiteral("deska.drl")));
        // Drill 4 turns up only by chance, and the warning's wording depends on it. Drill 0 is
        // certain, since the first hole precedes any tool.
        bool pouzit4 = false;
        for (int t : serazena.T)
            pouzit4 |= t == 4;
        std::vector<QString> ocekavane;
        if (pouzit4)
            ocekavane.push_back(
                QStringLiteral("POZOR: Vrtáky T 0, T 4 nemají zadaný použitelný průměr; v souboru "
                               "Excellon jsou bez definice průměru."));
        else
            ocekavane.push_back(
                QStringLiteral("POZOR: Vrták T 0 nemá zadaný použitelný průměr; v souboru Excellon "
                               "je bez definice průměru."));
        EXPECT_EQ(Zpravy(), ocekavane);
        // The data are as they were: their file, their modified mark.
        EXPECT_EQ(DataZmenena, zmena);
        EXPECT_EQ(SouborUlozeni, soubor);
        // The inch size arrives in millimetres: 0.031 × 25.4 = 0.7874. The percent sign directly
        // after T03 shows that drills 0 and 4 get no definition line.
        EXPECT_TRUE(Obsah(drl).startsWith(
            "M48\r\nMETRIC,TZ\r\nFMAT,2\r\nT01C0.80000\r\nT02C1.00000\r\nT03C0.78740\r\n%\r\n"));

        // Imported again: the same table, the same diameters in the dialog.
        f->ImportujExcellon(drl);
        EXPECT_TRUE(Otvory() == serazena);
        TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
        EXPECT_EQ(g->CellUtf8(1, RadekVrtaku("T 3")), "0.78740");
        EXPECT_EQ(g->CellUtf8(1, RadekVrtaku("T 1")), "0.80000");
    }
}

TEST_F(ExportExcellonTest, AsksBeforeReplacingAndRefusesWithoutData) {
    // This part has to run before OtevriText, while the table is still empty.
    DialogSeam::Reset();
    f->ExportovatExcellon1->trigger();
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Informace: Nejsou načtena žádná data !")});

    Soubor(QStringLiteral("deska.DRI"), "T01 0.8 mm\n");
    OtevriText("T1\nX100Y200\n");
    const QString jiny = Soubor(QStringLiteral("jiny.drl"), "puvodni");
    DialogSeam::Reset();
    DialogSeam::PushFile(jiny);
    // Answers are queued in the order the command asks: first the file name, then the overwrite
    // question.
    DialogSeam::PushResult(mrNo);
    f->ExportovatExcellon1->trigger();
    EXPECT_EQ(
        Zpravy(),
        std::vector<QString>{
            QStringLiteral("Dotaz: Soubor %1 již existuje. Přepsat ?").arg(QDir::toNativeSeparators(jiny))});
    EXPECT_EQ(Obsah(jiny), QByteArray("puvodni"));

    DialogSeam::Reset();
    DialogSeam::PushFile(jiny);
    DialogSeam::PushResult(mrYes);
    f->ExportovatExcellon1->trigger();
    // Coordinates count hundredths of a millimetre, so X100Y200 becomes X1.00Y2.00, with Y back in
    // the file's sign. Comparing the whole content proves that nothing of the old text remains.
    EXPECT_EQ(Obsah(jiny),
              QByteArray("M48\r\nMETRIC,TZ\r\nFMAT,2\r\nT01C0.80000\r\n%\r\nT01\r\nX1.00Y2.00\r\nM30\r\n"));

    // A folder that does not exist: the error box, nothing written.
    DialogSeam::Reset();
    DialogSeam::PushFile(m_dir.filePath(QStringLiteral("chybi/x.drl")));
    f->ExportovatExcellon1->trigger();
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_TRUE(Zpravy()[0].startsWith(QStringLiteral("Chyba: Soubor "))) << Zpravy()[0].toStdString();
}
