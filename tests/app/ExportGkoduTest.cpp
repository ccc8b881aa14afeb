// "Soubor > Exportovat G-kód…": the holes in their present order through the G-code profile, read
// back by the tests' own G-code reader; one file per tool; the questions and messages on the way;
// the data left as they were.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_ParametryGkodu.h"
#include "OvereniGkodu.h"
#include "PostprocesoryGkodu.h"
#include "TestUtil.h"

#include <QDir>
#include <QFile>

namespace {
class ExportGkoduTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;

    static std::string Obsah(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<chybí>");
    }
    // The program against the table as it stands, with the diameters dialog's sizes.
    static std::string Over(const std::string& text, const std::vector<int>& radky) {
        return ctecka::OverGkod(text, ProfilGkodu, OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), radky,
                                PrumerVrtaku);
    }
    static std::vector<int> RadkyVrtaku(std::uint8_t t) {
        std::vector<int> r;
        for (int i = 1; i <= PocetOtvoru; ++i)
            if (OtvorVrtak[std::size_t(i)] == t) r.push_back(i);
        return r;
    }
};
} // namespace

TEST_F(ExportGkoduTest, TheOrderedBoardForEveryPost) {
    EXPECT_EQ(f->ExportovatGkod1->text(), QStringLiteral("Exportovat &G-kód…"));
    Soubor(QStringLiteral("deska.DRI"), "T01 0.8 mm\nT02 1.0 mm\n");
    // Holes of drill 0 in front, drill 3 without a diameter, drill 1 coming back.
    OtevriText("X-100Y-100\nT1\nX500Y500\nX2500Y100\nT2\nX600Y600\nX100Y2000\nT3\nX700Y700\nT1\nX9000Y300\n");
    f->Nejkradpojezd1->trigger();
    const int zmena = DataZmenena;
    const QString soubor = SouborUlozeni;
    for (int i = 0; i < int(TPostprocesor::Pocet); ++i) {
        ProfilGkodu = TProfilGkodu{};
        ProfilGkodu.Post = TPostprocesor(i);
        SCOPED_TRACE(KlicPostprocesoru(ProfilGkodu.Post));
        const QString pripona = QString::fromLatin1(PostprocesorGkodu(ProfilGkodu.Post).Pripona);
        const QString cesta = m_dir.filePath(QStringLiteral("deska.") + pripona);
        DialogSeam::Reset();
        DialogSeam::PushFile(cesta);
        f->ExportovatGkod1->trigger();
        // Offered beside the board under its name with the post's extension.
        ASSERT_FALSE(DialogSeam::Log().empty());
        EXPECT_EQ(DialogSeam::Log()[0].kind, QStringLiteral("save"));
        EXPECT_EQ(DialogSeam::Log()[0].text, cesta);
        EXPECT_EQ(Zpravy(),
                  std::vector<QString>{QStringLiteral(
                      "POZOR: Vrtáky T 0, T 3 nemají zadaný použitelný průměr; výzvy k jejich výměně v "
                      "G-kódu průměr neuvádějí.")});
        EXPECT_EQ(Over(Obsah(cesta), ctecka::Radky(PocetOtvoru)), "");
        EXPECT_EQ(DataZmenena, zmena);
        EXPECT_EQ(SouborUlozeni, soubor);
    }
}

TEST_F(ExportGkoduTest, OneFilePerTool) {
    Soubor(QStringLiteral("deska.DRI"), "T01 0.8 mm\nT02 1.0 mm\n");
    OtevriText("T1\nX500Y500\nT2\nX600Y600\nX100Y2000\nT1\nX9000Y300\n");
    ProfilGkodu.PoNastrojich = true;
    const QString cesta = m_dir.filePath(QStringLiteral("deska.nc"));
    DialogSeam::Reset();
    DialogSeam::PushFile(cesta);
    f->ExportovatGkod1->trigger();
    EXPECT_EQ(Zpravy(),
              std::vector<QString>{QStringLiteral("Informace: Zapsáno 2 souborů G-kódu, jeden pro každý "
                                                  "nástroj:\ndeska-T01-0.80mm.nc\ndeska-T02-1.00mm.nc")});
    EXPECT_EQ(Obsah(cesta), "<chybí>");
    EXPECT_EQ(Over(Obsah(m_dir.filePath(QStringLiteral("deska-T01-0.80mm.nc"))), RadkyVrtaku(1)), "");
    EXPECT_EQ(Over(Obsah(m_dir.filePath(QStringLiteral("deska-T02-1.00mm.nc"))), RadkyVrtaku(2)), "");

    // Files that exist: one question for all of them; "no" leaves them.
    QFile::remove(m_dir.filePath(QStringLiteral("deska-T02-1.00mm.nc")));
    Soubor(QStringLiteral("deska-T02-1.00mm.nc"), "puvodni");
    Soubor(QStringLiteral("deska-T01-0.80mm.nc"), "puvodni");
    DialogSeam::Reset();
    DialogSeam::PushFile(cesta);
    DialogSeam::PushResult(mrNo);
    f->ExportovatGkod1->trigger();
    EXPECT_EQ(Zpravy(),
              std::vector<QString>{
                  QStringLiteral("Dotaz: Soubory %1, %2 již existují. Přepsat ?")
                      .arg(QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("deska-T01-0.80mm.nc"))),
                           QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("deska-T02-1.00mm.nc"))))});
    EXPECT_EQ(Obsah(m_dir.filePath(QStringLiteral("deska-T01-0.80mm.nc"))), "puvodni");
}

TEST_F(ExportGkoduTest, AsksBeforeReplacingAndRefusesWithoutData) {
    DialogSeam::Reset();
    f->ExportovatGkod1->trigger();
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Informace: Nejsou načtena žádná data !")});

    Soubor(QStringLiteral("deska.DRI"), "T01 0.8 mm\n");
    OtevriText("T1\nX100Y200\n");
    const QString jiny = Soubor(QStringLiteral("jiny.nc"), "puvodni");
    DialogSeam::Reset();
    // "Ne" goes back to the name: another one is written, the existing file stays.
    const QString novy = m_dir.filePath(QStringLiteral("novy.nc"));
    DialogSeam::PushFile(jiny);
    DialogSeam::PushResult(mrNo);
    DialogSeam::PushFile(novy);
    f->ExportovatGkod1->trigger();
    EXPECT_EQ(
        Zpravy(),
        std::vector<QString>{
            QStringLiteral("Dotaz: Soubor %1 již existuje. Přepsat ?").arg(QDir::toNativeSeparators(jiny))});
    EXPECT_EQ(Obsah(jiny), "puvodni");
    EXPECT_EQ(Over(Obsah(novy), {1}), "");
    DialogSeam::Reset();
    DialogSeam::PushFile(jiny);
    DialogSeam::PushResult(mrYes);
    f->ExportovatGkod1->trigger();
    EXPECT_EQ(Over(Obsah(jiny), {1}), "");

    // A folder that does not exist: the error box, nothing written.
    DialogSeam::Reset();
    DialogSeam::PushFile(m_dir.filePath(QStringLiteral("chybi/x.nc")));
    f->ExportovatGkod1->trigger();
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_TRUE(Zpravy()[0].startsWith(QStringLiteral("Chyba: Soubor "))) << Zpravy()[0].toStdString();
}
