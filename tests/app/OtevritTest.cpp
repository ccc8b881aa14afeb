// The three ways of opening a drill-data file (open command, drop, command line), the companion
// diameters file, closing, leaving the program, About, the analysis guard and the progress dialog.
#include "Dirkomat_Analiza.h"
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Prubeh.h"
#include "Dirkomat_about.h"
#include "Okna.h"
#include "Reader.h"
#include "TestUtil.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {
const QString kTitulek = QStringLiteral("Zobrazení dat pro vrtačku KR7400");
const char* kDeska = "T1\nX1000Y2000\nX1100Y2000\nT2\nX-300Y500\n";

class OtevritTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;
    TStringGrid* prumery = DefinicePrumeruVrtakuForm->Prumery;

    void TearDown() override { Application->Arguments.clear(); }

    // A file dropped on the main window as the file manager does it.
    void Upust(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent vstup(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &vstup);
        EXPECT_TRUE(vstup.isAccepted());
        QDropEvent upusteni(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &upusteni);
    }
    // Something in the diameter grid, as a previous file's diameters leave it.
    void StarePrumery() {
        prumery->SetRowCount(3);
        prumery->SetCell(0, 1, QStringLiteral("T 1"));
        prumery->SetCell(1, 1, QStringLiteral("0.800"));
        prumery->SetCell(3, 2, QStringLiteral("0.031"));
    }
    bool PrumeryPrazdne() const {
        for (int r = 1; r < prumery->RowCount(); ++r)
            for (int c = 0; c < 4; ++c)
                if (!prumery->Cell(c, r).isEmpty()) return false;
        return true;
    }
    void OverNacteno(const QString& path) const {
        EXPECT_EQ(PocetOtvoru, 3);
        EXPECT_EQ(PocetVrtaku, 2);
        EXPECT_EQ(f->Souradnice->Cell(0, 3), QStringLiteral("-300"));
        EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + path);
        EXPECT_EQ(f->StatusBar->PanelText(0), QStringLiteral("Počet otvorů : 3"));
        EXPECT_EQ(f->OpenDialog.FileName, path);
        EXPECT_EQ(DataZmenena, 0);
        EXPECT_EQ(f->StatusBar->PanelText(2), QString());
    }
};
} // namespace

TEST_F(OtevritTest, OpenCommandFromMenuToolbarAndShortcut) {
    const QString path = Soubor(QStringLiteral("deska.mer"), kDeska);
    const std::vector<std::pair<const char*, std::function<void()>>> cesty = {
        {"menu", [&] { f->Otevi1->trigger(); }},
        {"toolbar", [&] { QTest::mouseClick(f->Otevri, Qt::LeftButton); }},
        {"Ctrl+O",
         [&] {
             // A window shortcut needs its window active.
             f->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(f));
             QTest::keyClick(f, Qt::Key_O, Qt::ControlModifier);
         }},
    };
    for (const auto& [nazev, otevri] : cesty) {
        SCOPED_TRACE(nazev);
        ObnovStartovniStav();
        f->OznacZmenu();
        StarePrumery();
        DialogSeam::PushFile(path);
        otevri();
        ASSERT_EQ(DialogSeam::Log().size(), 1u);
        EXPECT_EQ(DialogSeam::Log()[0].kind, QStringLiteral("open"));
        EXPECT_EQ(DialogSeam::Log()[0].caption, f->OpenDialog.Filter);
        OverNacteno(path);
        // The open command clears the diameters of the previous file.
        EXPECT_TRUE(PrumeryPrazdne());
        EXPECT_EQ(f->OpenDialog1.FileName, QString());
    }
    // The dialog opens on the file name of the last load.
    DialogSeam::Reset();
    f->Otevi1Click();
    EXPECT_EQ(DialogSeam::Log().at(0).text, path);
}

TEST_F(OtevritTest, CancelledOpenChangesNothing) {
    const QString path = Soubor(QStringLiteral("deska.mer"), kDeska);
    Otevri(path);
    f->OznacZmenu();
    StarePrumery();
    DialogSeam::Reset();
    DialogSeam::PushFile(QString());
    f->Otevi1Click();
    EXPECT_TRUE(Zpravy().empty());
    EXPECT_EQ(PocetOtvoru, 3);
    EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + path);
    EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
    EXPECT_EQ(prumery->Cell(1, 1), QStringLiteral("0.800"));
    // Nothing scripted at all is a cancel too.
    f->Otevi1Click();
    EXPECT_EQ(PocetOtvoru, 3);
}

TEST_F(OtevritTest, ModifiedStateOnStatusPanel2) {
    f->OznacZmenu();
    EXPECT_EQ(DataZmenena, 1);
    EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
    f->OznacZmenu();
    EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
    f->ZrusZmenu();
    EXPECT_EQ(DataZmenena, 0);
    EXPECT_EQ(f->StatusBar->PanelText(2), QString());
    // A failed open clears it as well: it is cleared before the read.
    f->OznacZmenu();
    Otevri(m_dir.filePath(QStringLiteral("neni.mer")));
    EXPECT_EQ(DataZmenena, 0);
    EXPECT_EQ(f->StatusBar->PanelText(2), QString());
}

TEST_F(OtevritTest, CompanionDiametersFile) {
    struct Pripad {
        const char* nazev;
        QString mer;
        QStringList dalsi; // further files in the folder
        QString cekany;    // the companion's name, or empty
    };
    const std::vector<Pripad> pripady = {
        {"exact", "deska.mer", {"deska.DRI"}, "deska.DRI"},
        {"lower case", "deska.mer", {"deska.dri"}, "deska.dri"},
        {"mixed case", "deska.MER", {"deska.Dri"}, "deska.Dri"},
        {"exact name first", "deska.mer", {"deska.dri", "deska.DRI"}, "deska.DRI"},
        {"no extension", "deska", {"deska.DRI"}, "deska.DRI"},
        {"several dots", "moje.deska.mer", {"moje.deska.DRI", "moje.DRI"}, "moje.deska.DRI"},
        {"none", "deska.mer", {"deska.txt", "deska.dri.bak", "jina.DRI"}, ""},
        {"base name must match exactly", "deska.mer", {"DESKA.dri", "Deska.DRI"}, ""},
        {"a folder is no file", "deska.mer", {"deska.DRI/"}, ""},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        QTemporaryDir dir;
        const QString mer = dir.filePath(p.mer);
        for (const QString& dalsi : p.dalsi) {
            if (dalsi.endsWith(QLatin1Char('/'))) {
                QDir(dir.path()).mkdir(dalsi.chopped(1));
                continue;
            }
            QFile soubor(dir.filePath(dalsi));
            ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
            soubor.write("T01 0.80 mm\n");
        }
        QFile soubor(mer);
        ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
        soubor.write(kDeska);
        soubor.close();
        const QString cekany = p.cekany.isEmpty() ? QString() : dir.filePath(p.cekany);
        EXPECT_EQ(DoprovodnySoubor(mer), cekany);
        // The open command hands exactly that file to the diameters reader.
        ObnovStartovniStav();
        Otevri(mer);
        OverNacteno(mer);
        EXPECT_EQ(f->OpenDialog1.FileName, cekany);
        for (const QString& z : Zpravy())
            EXPECT_FALSE(z.startsWith(QStringLiteral("Chyba"))) << z.toStdString();
    }
}

TEST_F(OtevritTest, DropOpensTheFirstFileWithItsWholePath) {
    // A path far longer than 79 characters opens as it is.
    const QString slozka = m_dir.filePath(QString(90, QLatin1Char('d')));
    ASSERT_TRUE(QDir().mkpath(slozka));
    const QString path = slozka + QStringLiteral("/deska s dlouhým jménem.mer");
    ASSERT_GT(path.size(), 79);
    {
        QFile soubor(path);
        ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
        soubor.write(kDeska);
    }
    const QString druhy = Soubor(QStringLiteral("druhy.mer"), "X1\n");
    f->OznacZmenu();
    StarePrumery();
    Upust({QUrl::fromLocalFile(path), QUrl::fromLocalFile(druhy)});
    EXPECT_TRUE(Zpravy().empty());
    OverNacteno(path);
    // Unlike the open command, a drop keeps the previous diameters when there is no companion.
    EXPECT_EQ(prumery->Cell(1, 1), QStringLiteral("0.800"));

    // With a companion, its file is read.
    const QString dri = slozka + QStringLiteral("/deska s dlouhým jménem.DRI");
    {
        QFile soubor(dri);
        ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
        soubor.write("T01 0.80 mm\n");
    }
    Upust({QUrl::fromLocalFile(path)});
    EXPECT_EQ(f->OpenDialog1.FileName, dri);
}

TEST_F(OtevritTest, DropOfAMissingFileOrNoFile) {
    Otevri(Soubor(QStringLiteral("deska.mer"), kDeska));
    const QString caption = f->Caption();
    DialogSeam::Reset();
    // No check of extension or existence: the reader reports the missing file.
    Upust({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("neni.txt")))});
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Chyba: File not found")});
    EXPECT_EQ(PocetOtvoru, 0);
    EXPECT_EQ(f->Caption(), caption);
    // Something that is not a local file is not taken.
    DialogSeam::Reset();
    Otevri(Soubor(QStringLiteral("deska.mer"), kDeska));
    Upust({QUrl(QStringLiteral("https://example.com/deska.mer"))});
    EXPECT_TRUE(Zpravy().empty());
    EXPECT_EQ(PocetOtvoru, 3);
}

TEST_F(OtevritTest, CommandLineLoadsTheFirstArgument) {
    const QString path = Soubor(QStringLiteral("deska.mer"), kDeska);
    const QString dri = Soubor(QStringLiteral("deska.DRI"), "T01 0.80 mm\n");
    Application->Arguments = {path, QStringLiteral("--dalsi"), Soubor(QStringLiteral("jiny.mer"), "X1\n")};
    f->OznacZmenu();
    f->NactiZPrikazoveRadky();
    OverNacteno(path);
    EXPECT_EQ(StartovniSouborPrumeru, dri);
    EXPECT_EQ(f->OpenDialog1.FileName, dri);
    // Without a companion the start-up file is cleared.
    QFile::remove(dri);
    f->NactiZPrikazoveRadky();
    EXPECT_EQ(StartovniSouborPrumeru, QString());
    // The show handler looks at the command line only on the first showing.
    ObnovStartovniStav();
    f->FormShow();
    EXPECT_EQ(PocetOtvoru, 0);
    f->hide();
    f->Show();
    EXPECT_EQ(PocetOtvoru, 0);
}

TEST_F(OtevritTest, CommandLineIgnoresWhatIsNoFile) {
    const std::vector<QStringList> pripady = {
        {},
        {m_dir.filePath(QStringLiteral("neni.mer"))},
        {m_dir.path()},
        {QString()},
    };
    for (const QStringList& argumenty : pripady) {
        SCOPED_TRACE(argumenty.join(QLatin1Char(' ')).toStdString());
        Application->Arguments = argumenty;
        f->NactiZPrikazoveRadky();
        EXPECT_TRUE(DialogSeam::Log().empty());
        EXPECT_EQ(PocetOtvoru, 0);
        EXPECT_EQ(f->Caption(), kTitulek);
        EXPECT_EQ(StartovniSouborPrumeru, QString());
    }
}

TEST_F(OtevritTest, CloseFile) {
    const QString path = Soubor(QStringLiteral("deska.mer"), kDeska);
    Otevri(path);
    StarePrumery();
    f->OznacZmenu();
    f->Meritko->SetPosition(30);
    const std::int32_t minX = MinX, maxY = MaxY;
    f->Zavtsoubor1->trigger();
    EXPECT_EQ(f->Caption(), kTitulek);
    EXPECT_EQ(JmenoSouboru, QString());
    EXPECT_EQ(PocetOtvoru, 0);
    EXPECT_EQ(PocetVrtaku, 0);
    EXPECT_EQ(f->SeznamVrtaku->Count(), 0);
    EXPECT_EQ(f->Souradnice->RowCount(), 2);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(f->Souradnice->Cell(c, 1), QString());
    EXPECT_EQ(f->StatusBar->PanelText(0), QString());
    EXPECT_EQ(f->Meritko->Position(), 100);
    EXPECT_EQ(f->LupaLabel->Caption(), QStringLiteral("1:100"));
    // The modified state, the extents and the diameters stay.
    EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
    EXPECT_EQ(DataZmenena, 1);
    EXPECT_EQ(MinX, minX);
    EXPECT_EQ(MaxY, maxY);
    EXPECT_EQ(prumery->Cell(1, 1), QStringLiteral("0.800"));
    // The drawing shows no hole: only the background and the axes' colours remain.
    const QImage& obraz = f->PaintBox->Image();
    for (int y = 0; y < obraz.height(); y += 3)
        for (int x = 0; x < obraz.width(); x += 3) {
            const TColor c = FromQColor(QColor::fromRgb(obraz.pixel(x, y)));
            ASSERT_NE(c, clMaroon) << x << "," << y;
        }
    // With no holes, leaving asks nothing, whatever the modified state.
    DialogSeam::Reset();
    f->Konec1Click();
    EXPECT_TRUE(DialogSeam::Log().empty());
    EXPECT_FALSE(f->Visible());
}

TEST_F(OtevritTest, ExitAsksWhenHolesAreLoaded) {
    OtevriText(kDeska);
    DialogSeam::Reset();
    DialogSeam::PushResult(mrNo);
    f->Konec1->trigger();
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Dotaz: Opravdu ukončit program ?")});
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(PocetOtvoru, 3);
    DialogSeam::Reset();
    DialogSeam::PushResult(mrYes);
    f->Konec1Click();
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Dotaz: Opravdu ukončit program ?")});
    EXPECT_FALSE(f->Visible());
}

TEST_F(OtevritTest, AboutIsShownModally) {
    DialogSeam::Answer a;
    bool videt = false;
    a.during = [&] {
        videt = AboutForm->Modal();
        const QPoint posun = AboutForm->frameGeometry().center() - f->frameGeometry().center();
        EXPECT_LE(std::abs(posun.x()), 2);
        EXPECT_LE(std::abs(posun.y()), 2);
        AboutForm->Zavrit->Click();
    };
    DialogSeam::Push(std::move(a));
    f->Oaplikaci1->trigger();
    ASSERT_EQ(DialogSeam::Log().size(), 1u);
    EXPECT_EQ(DialogSeam::Log()[0].kind, QStringLiteral("modal"));
    EXPECT_EQ(DialogSeam::Log()[0].caption, QStringLiteral("O aplikaci"));
    EXPECT_TRUE(videt);
    EXPECT_EQ(AboutForm->ModalResult(), mrOk);
    EXPECT_EQ(AboutForm->FirmaNadpis->Caption(), QStringLiteral("Napsáno pro firmu :"));
    EXPECT_EQ(AboutForm->Zavrit->text(), QStringLiteral("&Zavřít"));
    EXPECT_EQ(AboutForm->Popis->Caption(),
              QStringLiteral("Program je určen pro prohlížení a editaci dat souřadnicové CNC vrtačky"));
    EXPECT_EQ(AboutForm->Logo->size(), QSize(49, 49));
    EXPECT_TRUE(AboutForm->Firma->font().bold());
    EXPECT_EQ(AboutForm->Firma->font().pixelSize(), 16);
}

TEST_F(OtevritTest, AnalysisNeedsData) {
    f->Analizovat1->trigger();
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Informace: Nejsou načtena žádná data !")});
    EXPECT_FALSE(AnalizaDatForm->Visible());
}

TEST_F(OtevritTest, ProgressDialogProtocol) {
    Prubeh->Zacni(QStringLiteral("Probíhá třídění otvorů"), 400);
    EXPECT_TRUE(Prubeh->Visible());
    EXPECT_FALSE(Prubeh->isModal());
    EXPECT_EQ(Prubeh->windowModality(), Qt::NonModal);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(Prubeh->InfoText->Caption(), QStringLiteral("Probíhá třídění otvorů"));
    EXPECT_EQ(Prubeh->PrubehBar->MaxValue(), 400);
    EXPECT_EQ(Prubeh->PrubehBar->Progress(), 0);
    EXPECT_EQ(Prubeh->PrubehBar->size(), QSize(261, 24));
    // Centred on the main window.
    const QPoint posun = Prubeh->frameGeometry().center() - f->frameGeometry().center();
    EXPECT_LE(std::abs(posun.x()), 2);
    EXPECT_LE(std::abs(posun.y()), 2);
    Prubeh->PrubehBar->SetProgress(100);
    EXPECT_EQ(Prubeh->PrubehBar->PercentDone(), 25);
    // A second operation starts again from 0.
    Prubeh->Zacni(QStringLiteral("Probíhá optimalizace"), 10);
    EXPECT_EQ(Prubeh->PrubehBar->Progress(), 0);
    EXPECT_EQ(Prubeh->PrubehBar->PercentDone(), 0);
    Prubeh->Close();
    EXPECT_FALSE(Prubeh->Visible());
}

namespace {
// Rows of a rendered label that carry ink (pixels clearly darker than the background).
std::vector<int> RadkySInkoustem(const QImage& img, int& pixelu) {
    const QImage i = img.convertToFormat(QImage::Format_RGB32);
    const int pozadi = qGray(i.pixel(0, 0));
    std::vector<int> radky;
    pixelu = 0;
    for (int y = 0; y < i.height(); ++y) {
        int vRadku = 0;
        for (int x = 0; x < i.width(); ++x)
            vRadku += qGray(i.pixel(x, y)) < pozadi - 60;
        if (vRadku > 0) radky.push_back(y);
        pixelu += vRadku;
    }
    return radky;
}
} // namespace

TEST_F(OtevritTest, AboutShowsItsClosingSentenceWhole) {
    TLabel* popis = AboutForm->Popis;
    AboutForm->Show();
    // The label as the dialog shows it, and the same text, font and width with room to spare.
    const QImage ukazany = popis->grab().toImage();
    TLabel volny(popis->Caption());
    volny.setFont(popis->font());
    volny.setWordWrap(true);
    volny.setAlignment(popis->alignment());
    volny.resize(popis->width(), 4 * popis->height());
    const QImage plny = volny.grab().toImage();
    AboutForm->hide();

    int inkoustUkazany = 0, inkoustPlny = 0;
    const std::vector<int> radky = RadkySInkoustem(ukazany, inkoustUkazany);
    RadkySInkoustem(plny, inkoustPlny);
    ASSERT_FALSE(radky.empty());
    // Nothing is cut: every pixel of the text is shown, and the text keeps off the edges.
    EXPECT_EQ(inkoustUkazany, inkoustPlny);
    EXPECT_GT(radky.front(), 0);
    EXPECT_LT(radky.back(), ukazany.height() - 1);
    // Inside the dialog, below the close button.
    EXPECT_LE(popis->geometry().bottom(), AboutForm->Client()->height() - 1);
    EXPECT_GT(popis->geometry().top(), AboutForm->Zavrit->geometry().bottom());
}

TEST_F(OtevritTest, CaptionShowsTheFullPathOfARelativeName) {
    QDir(m_dir.path()).mkpath(QStringLiteral("x/y"));
    Soubor(QStringLiteral("x/m.mer"), kDeska);
    const QString puvodni = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.filePath(QStringLiteral("x/y"))));
    const QString plna = QDir(m_dir.path()).absoluteFilePath(QStringLiteral("x/m.mer"));
    for (const QString& jmeno : {QStringLiteral("../m.mer"), QStringLiteral("./../../x/m.mer")}) {
        SCOPED_TRACE(jmeno.toStdString());
        ObnovStartovniStav();
        Application->Arguments = QStringList{jmeno};
        f->NactiZPrikazoveRadky();
        EXPECT_EQ(PocetOtvoru, 3);
        EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + plna);
        EXPECT_EQ(JmenoSouboru, plna);
    }
    QDir::setCurrent(puvodni);
}
