// Saving the holes and the diameters, the unsaved-changes question before the data go away, and
// the Excellon import filling the model as a load of a drill-data file does.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Excellon.h"
#include "Okna.h"
#include "TestUtil.h"
#include "ZapisDat.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <map>
#include <random>

namespace {
const QString kTitulek = QStringLiteral("Zobrazení dat pro vrtačku KR7400");
const QString kOtazka = QStringLiteral("Dotaz: Data byla změněna. Uložit změny ?");

// What a load leaves in the model and the main window.
struct Stav {
    std::vector<std::int32_t> X, Y;
    std::vector<int> T, Zobrazen, Vybran;
    std::vector<TColor> Barva, BarvaVyberu;
    std::vector<std::tuple<QString, TColor, bool>> Vrtaky;
    std::vector<QString> Mrizka;
    std::int32_t MinX, MinY, MaxX, MaxY;
    QString Panel0, Panel2;
    int Zmena;
    bool operator==(const Stav&) const = default;
};

Stav Snimek() {
    TDirkomatForm* f = DirkomatForm;
    Stav s;
    for (int i = 1; i <= PocetOtvoru; ++i) {
        const auto k = std::size_t(i);
        s.X.push_back(OtvorX[k]);
        s.Y.push_back(OtvorY[k]);
        s.T.push_back(OtvorVrtak[k]);
        s.Barva.push_back(OtvorBarva[k]);
        s.BarvaVyberu.push_back(OtvorBarvaVyberu[k]);
        s.Zobrazen.push_back(OtvorZobrazen[k]);
        s.Vybran.push_back(OtvorVybran[k]);
    }
    for (int i = 0; i < f->SeznamVrtaku->Count(); ++i)
        s.Vrtaky.emplace_back(f->SeznamVrtaku->Text(i), f->SeznamVrtaku->Object(i),
                              f->SeznamVrtaku->Checked(i));
    for (int r = 0; r < f->Souradnice->RowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            s.Mrizka.push_back(f->Souradnice->Cell(c, r));
    s.MinX = MinX;
    s.MinY = MinY;
    s.MaxX = MaxX;
    s.MaxY = MaxY;
    s.Panel0 = f->StatusBar->PanelText(0);
    s.Panel2 = f->StatusBar->PanelText(2);
    s.Zmena = DataZmenena;
    return s;
}

// A board in runs of tools, a tool coming back, the extremes of the coordinates.
std::string Deska(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string text = "M48\n";
    int t = -1;
    for (int i = 0; i < n; ++i) {
        if (t < 0 || rng() % 50 == 0) {
            t = int(rng() % 6) + 1;
            text += "T" + std::to_string(t) + "\n";
        }
        const long long x = rng() % 13 == 0 ? INT32_MAX : static_cast<long long>(rng() % 20000) - 500;
        const long long y = rng() % 17 == 0 ? INT32_MIN + 1 : static_cast<long long>(rng() % 16000);
        text += "X" + std::to_string(x) + "Y" + std::to_string(y) + "\n";
    }
    return text + "M30\n";
}

// The same board as Excellon, in millimetres with two decimals.
std::string JakoExcellon(const std::string& mer) {
    auto mm = [](long long v) {
        const long long a = v < 0 ? -v : v;
        std::string s = std::to_string(a / 100) + "." + (a % 100 < 10 ? "0" : "") + std::to_string(a % 100);
        return (v < 0 ? "-" : "") + s;
    };
    std::string out = "M48\n;FILE_FORMAT=3:3\nMETRIC,TZ\n";
    for (int t = 1; t <= 6; ++t)
        out += "T" + std::to_string(t) + "C0." + std::to_string(t) + "00\n";
    out += "%\nG90\nG05\n";
    std::size_t a = 0;
    while (a < mer.size()) {
        const std::size_t b = mer.find('\n', a);
        const std::string radek = mer.substr(a, b - a);
        a = b + 1;
        if (radek[0] == 'T') out += radek + "\n";
        if (radek[0] != 'X') continue;
        const std::size_t y = radek.find('Y');
        out +=
            "X" + mm(std::stoll(radek.substr(1, y - 1))) + "Y" + mm(std::stoll(radek.substr(y + 1))) + "\n";
    }
    return out + "T0\nM30\n";
}

class UkladaniTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;
    TStringGrid* prumery = DefinicePrumeruVrtakuForm->Prumery;

    void TearDown() override { Application->Arguments.clear(); }

    QByteArray Obsah(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<chybí>");
    }
    void Upust(const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent vstup(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &vstup);
        QDropEvent upusteni(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &upusteni);
    }
    // Loaded and edited: two holes swap places, as an ordering command would leave them.
    void NactiAZmen(const QString& path) {
        Otevri(path);
        std::swap(OtvorX[1], OtvorX[2]);
        std::swap(OtvorY[1], OtvorY[2]);
        for (int r = 1; r <= 2; ++r) {
            f->Souradnice->SetCellNumber(0, r, OtvorX[std::size_t(r)]);
            f->Souradnice->SetCellNumber(1, r, OtvorY[std::size_t(r)]);
        }
        f->OznacZmenu();
        DialogSeam::Reset();
    }
};
} // namespace

TEST_F(UkladaniTest, SaveWritesThePresentOrderAndReadsBackIdentical) {
    const QString path = Soubor(QStringLiteral("deska.mer"), Deska(3000, 1));
    NactiAZmen(path);
    const Stav upraveno = Snimek();
    f->Ulo1->trigger();
    EXPECT_TRUE(DialogSeam::Log().empty()) << "saving to the open file asks nothing";
    EXPECT_EQ(DataZmenena, 0);
    EXPECT_EQ(f->StatusBar->PanelText(2), QString());
    EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + path);
    // The file's own head line and line ends stay.
    const QByteArray zapsano = Obsah(path);
    EXPECT_TRUE(zapsano.startsWith("M48\nT")) << zapsano.left(40).toStdString();
    EXPECT_TRUE(zapsano.endsWith("\nM30\n"));
    EXPECT_FALSE(zapsano.contains('\r'));

    Otevri(path);
    Stav zpet = Snimek();
    EXPECT_EQ(zpet.X, upraveno.X);
    EXPECT_EQ(zpet.Y, upraveno.Y);
    EXPECT_EQ(zpet.T, upraveno.T);
    // A table as loaded keeps its drill checklist, colours and all.
    zpet.Zmena = upraveno.Zmena;
    zpet.Panel2 = upraveno.Panel2;
    EXPECT_TRUE(zpet == upraveno);
}

TEST_F(UkladaniTest, SaveAsAsksForANameAndAboutReplacingAFile) {
    const QString path = Soubor(QStringLiteral("deska.mer"), "T1\nX100Y200\nX300Y400\n");
    const QString jiny = Soubor(QStringLiteral("jiny.mer"), "puvodni");
    NactiAZmen(path);

    // An existing other file: "Ne" keeps it and the data stay modified.
    DialogSeam::PushFile(jiny);
    DialogSeam::PushResult(mrNo);
    f->Ulojako1->trigger();
    ASSERT_EQ(DialogSeam::Log().size(), 2u);
    EXPECT_EQ(DialogSeam::Log()[0].kind, QStringLiteral("save"));
    EXPECT_EQ(DialogSeam::Log()[0].text, path);
    EXPECT_EQ(
        Zpravy(),
        std::vector<QString>{
            QStringLiteral("Dotaz: Soubor %1 již existuje. Přepsat ?").arg(QDir::toNativeSeparators(jiny))});
    EXPECT_EQ(Obsah(jiny), QByteArray("puvodni"));
    EXPECT_EQ(DataZmenena, 1);

    // A new name without extension gets ".mer"; afterwards Ulož writes there.
    DialogSeam::Reset();
    DialogSeam::PushFile(m_dir.filePath(QStringLiteral("nova")));
    f->Ulojako1Click();
    const QString nova = m_dir.filePath(QStringLiteral("nova.mer"));
    EXPECT_EQ(Obsah(nova), QByteArray("T1\nX300Y400\nX100Y200\nM30\n"));
    EXPECT_EQ(JmenoSouboru, nova);
    EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + nova);
    EXPECT_EQ(DataZmenena, 0);
    OtvorX[1] = 5;
    f->OznacZmenu();
    DialogSeam::Reset();
    f->Ulo1Click();
    EXPECT_TRUE(DialogSeam::Log().empty());
    EXPECT_EQ(Obsah(nova), QByteArray("T1\nX5Y400\nX100Y200\nM30\n"));

    // Nothing loaded: nothing to save.
    f->Zavtsoubor1Click();
    DialogSeam::Reset();
    f->Ulo1Click();
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Informace: Nejsou načtena žádná data !")});
}

TEST_F(UkladaniTest, AFailedSaveKeepsTheOldFileAndTheModifiedMark) {
    const QString path = Soubor(QStringLiteral("deska.mer"), "T1\nX100Y200\nX300Y400\n");
    QDir(m_dir.path()).mkdir(QStringLiteral("slozka.mer"));
    QDir(m_dir.path()).mkdir(QStringLiteral("ro"));
    const QString ro = m_dir.filePath(QStringLiteral("ro/deska.mer"));
    Soubor(QStringLiteral("ro/deska.mer"), "stary\n");
    const QString roSlozka = m_dir.filePath(QStringLiteral("ro"));
    QFile::setPermissions(roSlozka, QFile::ReadOwner | QFile::ExeOwner);

    struct Pripad {
        QString cil;
        const char* proc;
    };
    std::vector<Pripad> pripady = {{m_dir.filePath(QStringLiteral("slozka.mer")), "složka se stejným jménem"},
                                   {m_dir.filePath(QStringLiteral("chybi/deska.mer")), "neexistuje"}};
    // The superuser writes into a read-only folder regardless; that case needs an ordinary user.
    const bool rootObchaziPrava = geteuid() == 0;
    if (!rootObchaziPrava) pripady.push_back({ro, "nelze zapisovat"});
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.cil.toStdString());
        NactiAZmen(path);
        const Stav pred = Snimek();
        DialogSeam::PushFile(p.cil);
        DialogSeam::PushResult(mrYes); // replace the existing file
        f->Ulojako1Click();
        const std::vector<QString> zpravy = Zpravy();
        ASSERT_FALSE(zpravy.empty());
        EXPECT_TRUE(zpravy.back().startsWith(QStringLiteral("Chyba: Soubor ")))
            << zpravy.back().toStdString();
        EXPECT_TRUE(zpravy.back().contains(QString::fromUtf8(p.proc))) << zpravy.back().toStdString();
        EXPECT_TRUE(Snimek() == pred);
        EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
        EXPECT_EQ(JmenoSouboru, path);
        EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + path);
    }
    QFile::setPermissions(roSlozka, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Obsah(ro), QByteArray("stary\n"));
    EXPECT_EQ(QDir(roSlozka).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file stays";
    EXPECT_TRUE(QFileInfo(m_dir.filePath(QStringLiteral("slozka.mer"))).isDir());
    EXPECT_EQ(Obsah(path), QByteArray("T1\nX100Y200\nX300Y400\n"));
    if (rootObchaziPrava) std::puts("note: running as root, the read-only folder case was left out");
}

TEST_F(UkladaniTest, UnsavedChangesAreAskedAboutBeforeTheDataGo) {
    const QString path = Soubor(QStringLiteral("deska.mer"), "T1\nX100Y200\nX300Y400\n");
    const QString druhy = Soubor(QStringLiteral("druhy.mer"), "T2\nX7Y7\n");
    const QByteArray puvodni = Obsah(path);
    const QByteArray ulozeno("T1\nX300Y400\nX100Y200\nM30\n");

    struct Cesta {
        const char* nazev;
        std::function<void()> spust;
        bool zavira; // the main window closes
    };
    const std::vector<Cesta> cesty = {
        {"Konec", [&] { f->Konec1->trigger(); }, true},
        {"title-bar close", [&] { f->close(); }, true},
        {"open",
         [&] {
             DialogSeam::PushFile(druhy);
             f->Otevi1->trigger();
         },
         false},
        {"drop", [&] { Upust(druhy); }, false},
        {"close file", [&] { f->Zavtsoubor1->trigger(); }, false},
    };
    for (const Cesta& c : cesty)
        for (int odpoved : {int(mrYes), int(mrNo), int(mrCancel)}) {
            SCOPED_TRACE(std::string(c.nazev) + " " + std::to_string(odpoved));
            ObnovStartovniStav();
            Soubor(QStringLiteral("deska.mer"), puvodni.toStdString());
            NactiAZmen(path);
            const Stav pred = Snimek();
            DialogSeam::PushResult(odpoved);
            c.spust();
            ASSERT_FALSE(Zpravy().empty());
            EXPECT_EQ(Zpravy().front(), kOtazka);
            EXPECT_EQ(Zpravy().size(), 1u) << Zpravy().back().toStdString();
            EXPECT_EQ(Obsah(path), odpoved == mrYes ? ulozeno : puvodni);
            if (odpoved == mrCancel) {
                EXPECT_TRUE(Snimek() == pred);
                EXPECT_TRUE(f->Visible());
                EXPECT_EQ(DialogSeam::Log().size(), 1u) << "no file dialog after Zruš";
                continue;
            }
            EXPECT_EQ(f->Visible(), !c.zavira);
            if (!c.zavira && std::string(c.nazev) != "close file") {
                EXPECT_EQ(PocetOtvoru, 1);
                EXPECT_EQ(JmenoSouboru, druhy);
            }
        }

    // Without unsaved changes the program behaves as before: Konec asks its own question, the
    // title-bar close and the open flows ask nothing.
    ObnovStartovniStav();
    Otevri(path);
    DialogSeam::Reset();
    f->close();
    EXPECT_TRUE(DialogSeam::Log().empty());
    EXPECT_FALSE(f->Visible());
    ObnovStartovniStav();
    Otevri(path);
    DialogSeam::Reset();
    DialogSeam::PushResult(mrNo);
    f->Konec1Click();
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Dotaz: Opravdu ukončit program ?")});
    EXPECT_TRUE(f->Visible());
}

TEST_F(UkladaniTest, YesStopsWhenSavingFails) {
    // Imported data have no ".mer" file yet: "Ano" asks for a name, and cancelling it keeps all.
    const QString drl = Soubor(QStringLiteral("deska.drl"), "M48\nMETRIC\nT1C0.8\n%\nT1\nX1.0Y2.0\nM30\n");
    DialogSeam::PushFile(drl);
    f->ImportujExcellon1->trigger();
    f->OznacZmenu();
    DialogSeam::Reset();
    DialogSeam::PushResult(mrYes);
    DialogSeam::PushFile(QString());
    f->close();
    EXPECT_TRUE(f->Visible());
    ASSERT_EQ(DialogSeam::Log().size(), 2u);
    EXPECT_EQ(DialogSeam::Log()[1].kind, QStringLiteral("save"));
    EXPECT_EQ(DialogSeam::Log()[1].text, m_dir.filePath(QStringLiteral("deska.mer")));
    EXPECT_EQ(PocetOtvoru, 1);
    EXPECT_EQ(DataZmenena, 1);

    // A folder in the way: the error box, and the window stays.
    QDir(m_dir.path()).mkdir(QStringLiteral("deska.mer"));
    DialogSeam::Reset();
    DialogSeam::PushResult(mrYes);
    DialogSeam::PushFile(m_dir.filePath(QStringLiteral("deska.mer")));
    DialogSeam::PushResult(mrYes);
    f->Konec1Click();
    EXPECT_TRUE(f->Visible());
    EXPECT_TRUE(Zpravy().back().startsWith(QStringLiteral("Chyba: "))) << Zpravy().back().toStdString();
    EXPECT_EQ(DataZmenena, 1);
}

TEST_F(UkladaniTest, ImportFillsTheModelAsALoadDoes) {
    const std::string mer = Deska(2000, 5);
    const QString merPath = Soubor(QStringLiteral("deska.mer"), mer);
    const QString drl = Soubor(QStringLiteral("deska.drl"), JakoExcellon(mer));
    for (bool kruhy : {false, true}) {
        SCOPED_TRACE(kruhy);
        ObnovStartovniStav();
        if (kruhy) f->Zobrazovatcelotvoryplnktuh1Click();
        Otevri(merPath);
        const Stav zMer = Snimek();
        const QImage obrazMer = f->PaintBox->Image();
        // Something loaded and modified before: the import replaces it.
        f->OznacZmenu();
        DialogSeam::Reset();
        DialogSeam::PushResult(mrNo);
        DialogSeam::PushFile(drl);
        f->ImportujExcellon1Click();
        EXPECT_EQ(Zpravy(), std::vector<QString>{kOtazka});
        EXPECT_TRUE(Snimek() == zMer);
        EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + drl);
        EXPECT_EQ(JmenoSouboru, drl);
        // Each tool's diameter is in the dialog, so the circles are drawn to size at once.
        for (int r = 1; r < prumery->RowCount(); ++r) {
            const QString vrtak = prumery->Cell(0, r);
            if (vrtak.isEmpty()) continue; // rows beyond the distinct drills
            EXPECT_EQ(prumery->Cell(1, r), QStringLiteral("0.") + vrtak.mid(2) + QStringLiteral("0000"));
        }
        EXPECT_FALSE(DefinicePrumeruVrtakuForm->Visible());
        if (kruhy) {
            EXPECT_FALSE(f->PaintBox->Image() == obrazMer) << "the .mer came without diameters";
        } else {
            EXPECT_TRUE(f->PaintBox->Image() == obrazMer);
        }
    }
}

TEST_F(UkladaniTest, ImportedDataAreSavedUnderANewName) {
    const QString drl = Soubor(QStringLiteral("Deska.DRL"),
                               "%\nM48\nM72\nT01C0.0236\n%\nT01\nX4250Y1450\nG85X5000Y1450\nM30\n");
    // The file does not state its digits and zeros: the format preview comes first, and OK (Enter)
    // takes the best reading.
    DialogSeam::PushResult(mrOk);
    Upust(drl);
    // The hole, then the slot drilled as a row of hits of the 0.59944 mm bit over 1.905 mm.
    EXPECT_EQ(PocetOtvoru, 1 + PocetZasahuDrazky(1.905, 0.59944, VychoziHrebenDrazky));
    EXPECT_EQ(OtvorX[1], 1080);
    EXPECT_EQ(OtvorY[1], -368);
    std::vector<QString> zpravy = Zpravy();
    ASSERT_FALSE(zpravy.empty());
    EXPECT_EQ(DialogSeam::Log()[0].kind, QStringLiteral("modal"));
    EXPECT_EQ(DialogSeam::Log()[0].caption, QStringLiteral("Formát souboru Excellon"));
    ASSERT_EQ(zpravy.size(), 1u);
    EXPECT_TRUE(zpravy[0].startsWith(QStringLiteral("Informace: Import souboru Excellon:\n")));
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("2.4 v palcích"))) << zpravy[0].toStdString();
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("drážky: 1, vyvrtány jako"))) << zpravy[0].toStdString();
    EXPECT_EQ(prumery->Cell(1, 1), QStringLiteral("0.59944"));

    DialogSeam::Reset();
    f->Ulo1Click(); // cancelled
    ASSERT_EQ(DialogSeam::Log().size(), 1u);
    EXPECT_EQ(DialogSeam::Log()[0].kind, QStringLiteral("save"));
    EXPECT_EQ(DialogSeam::Log()[0].text, m_dir.filePath(QStringLiteral("Deska.mer")));
    DialogSeam::PushFile(m_dir.filePath(QStringLiteral("Deska.mer")));
    f->Ulo1Click();
    // The hole and the slot's hits, the slot's two ends first (it starts at the hole).
    const QByteArray ulozeno = Obsah(m_dir.filePath(QStringLiteral("Deska.mer")));
    EXPECT_TRUE(ulozeno.startsWith("T1\r\nX1080Y368\r\nX1080Y368\r\nX1270Y368\r\n")) << ulozeno.toStdString();
    EXPECT_TRUE(ulozeno.endsWith("\r\nM30\r\n"));
    EXPECT_EQ(ulozeno.count("\r\nX"), PocetOtvoru);
    EXPECT_TRUE(Obsah(drl).startsWith("%\nM48")) << "the Excellon file stays as it was";
    EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + m_dir.filePath(QStringLiteral("Deska.mer")));
}

TEST_F(UkladaniTest, ABrokenExcellonFileLeavesTheLoadedData) {
    const QString path = Soubor(QStringLiteral("deska.mer"), "T1\nX100Y200\nX300Y400\n");
    Otevri(path);
    prumery->SetCell(1, 1, QStringLiteral("0.50000"));
    const Stav pred = Snimek();
    const QString drl =
        Soubor(QStringLiteral("zla.nc"), "M48\nMETRIC\nT1C0.8\n%\nT1\nX1.0Y1.0\nX1..0Y2\nM30\n");
    for (const std::function<void()>& cesta :
         std::vector<std::function<void()>>{[&] {
                                                DialogSeam::PushFile(drl);
                                                f->ImportujExcellon1->trigger();
                                            },
                                            [&] { Upust(drl); }}) {
        DialogSeam::Reset();
        cesta();
        ASSERT_EQ(Zpravy().size(), 1u);
        EXPECT_TRUE(
            Zpravy()[0].startsWith(QStringLiteral("Chyba: Soubor nelze importovat jako Excellon: řádek 7")))
            << Zpravy()[0].toStdString();
        EXPECT_TRUE(Snimek() == pred);
        EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + path);
        EXPECT_EQ(prumery->Cell(1, 1), QStringLiteral("0.50000"));
    }
}

// A tool above 255 is imported on a free drill with its own diameter, as the notice says; a file
// of more tools than drills is refused and the loaded board stays.
TEST_F(UkladaniTest, ExcellonToolsAbove255TakeFreeDrills) {
    const QString path = Soubor(QStringLiteral("deska.mer"), "T1\nX100Y200\n");
    Otevri(path);
    prumery->SetCell(1, 1, QStringLiteral("0.50000"));
    const Stav pred = Snimek();
    std::string mnoho = "M48\nMETRIC\n";
    for (int t = 1; t <= 256; ++t)
        mnoho += "T" + std::to_string(t) + "C1.0\n";
    DialogSeam::Reset();
    DialogSeam::PushFile(Soubor(QStringLiteral("mnoho.drl"), mnoho + "%\nT1\nX1.0Y1.0\nM30\n"));
    f->ImportujExcellon1->trigger();
    EXPECT_EQ(Zpravy(),
              std::vector<QString>{QStringLiteral("Chyba: Soubor nelze importovat jako Excellon: používá "
                                                  "256 různých nástrojů, vrtačka jich rozliší nejvýše "
                                                  "255.")});
    EXPECT_TRUE(Snimek() == pred);
    EXPECT_EQ(prumery->Cell(1, 1), QStringLiteral("0.50000"));

    DialogSeam::Reset();
    DialogSeam::PushFile(Soubor(QStringLiteral("t257.drl"),
                                "M48\nMETRIC\nT1C0.8\nT257C3.0\n%\nT1\nX1.0Y1.0\nT257\nX2.0Y2.0\nM30\n"));
    f->ImportujExcellon1->trigger();
    EXPECT_EQ(Zpravy(),
              std::vector<QString>{QStringLiteral("Informace: Import souboru Excellon:\nČísla nástrojů nad "
                                                  "255 vrtačka nezná: nástroj T257 uložen jako T2.")});
    ASSERT_EQ(PocetOtvoru, 2);
    EXPECT_EQ(OtvorVrtak[1], 1);
    EXPECT_EQ(OtvorVrtak[2], 2);
    std::map<QString, QString> mm;
    for (int r = 1; r < prumery->RowCount(); ++r)
        if (!prumery->Cell(0, r).isEmpty()) mm[prumery->Cell(0, r)] = prumery->Cell(1, r);
    EXPECT_EQ(mm, (std::map<QString, QString>{{QStringLiteral("T 1"), QStringLiteral("0.80000")},
                                              {QStringLiteral("T 2"), QStringLiteral("3.00000")}}));
}

TEST_F(UkladaniTest, CommandLineImportsExcellonAndTheLimitsHold) {
    std::string text = "M48\nMETRIC\nT1C0.5\nT2C0.6\n%\n";
    for (int i = 0; i < KapacitaOtvoru + 5; ++i)
        text += "T" + std::to_string(i / 100 % 200 + 1) + "\nX" + std::to_string(i) + ".0Y1.0\n";
    const QString drl = Soubor(QStringLiteral("velka.xln"), text);
    Application->Arguments = {drl};
    // The command line is read while the main window is first shown, before the diameters dialog
    // exists; the start-up puts the diameters in once it does.
    TDefinicePrumeruVrtakuForm* dialog = DefinicePrumeruVrtakuForm;
    DefinicePrumeruVrtakuForm = nullptr;
    f->NactiZPrikazoveRadky();
    DefinicePrumeruVrtakuForm = dialog;
    EXPECT_EQ(prumery->Cell(1, 1), QString());
    NactiStartovniPrumery();
    EXPECT_EQ(prumery->Cell(0, 1), QStringLiteral("T 1"));
    EXPECT_EQ(prumery->Cell(1, 1), QStringLiteral("0.50000"));
    EXPECT_EQ(prumery->Cell(1, 2), QStringLiteral("0.60000"));
    EXPECT_EQ(prumery->Cell(1, 3), QString());
    // 301 runs of 100 holes, of 200 tools coming round again: the 256th drill change stops the
    // load first.
    EXPECT_EQ(PocetOtvoru, 255 * 100);
    EXPECT_EQ(PocetVrtaku, 255);
    EXPECT_EQ(StartovniSouborPrumeru, QString());
    ASSERT_FALSE(Zpravy().empty());
    EXPECT_TRUE(Zpravy()[0].startsWith(QStringLiteral("POZOR: Soubor mění vrták více než 255krát")));
    EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + drl);
    EXPECT_EQ(f->StatusBar->PanelText(0), QStringLiteral("Počet otvorů : 25500"));
    EXPECT_EQ(MinX, -3000);
    EXPECT_EQ(MaxX, 25499 * 100 + 3000);
}

TEST_F(UkladaniTest, ALoadCutShortIsNotSavedOverItsFile) {
    std::string text;
    for (int i = 0; i < KapacitaOtvoru + 1; ++i)
        text += "X" + std::to_string(i) + "Y1\n";
    const QString path = Soubor(QStringLiteral("velka.mer"), text);
    Otevri(path);
    EXPECT_EQ(PocetOtvoru, KapacitaOtvoru);
    DialogSeam::Reset();
    f->Ulo1Click();
    ASSERT_EQ(DialogSeam::Log().size(), 1u);
    EXPECT_EQ(DialogSeam::Log()[0].kind, QStringLiteral("save"));
    EXPECT_EQ(Obsah(path).size(), qsizetype(text.size()));
}

TEST_F(UkladaniTest, DiametersAreSavedForTheReaderToReadBack) {
    Otevri(Soubor(QStringLiteral("deska.mer"), "T1\nX1Y1\nT2\nX2Y2\nT100\nX3Y3\nT3\nX4Y4\n"));
    DefinicePrumeruVrtakuForm->Show();
    DefinicePrumeruVrtakuForm->FormPaint();
    DefinicePrumeruVrtakuForm->Close();
    ASSERT_EQ(prumery->RowCount(), 5);
    prumery->SetCell(1, 1, QStringLiteral("0,8"));
    prumery->SetCell(1, 2, QStringLiteral("1.25"));
    prumery->SetCell(1, 3, QStringLiteral("2"));
    // T 3 has no diameter: it stays without one.
    DialogSeam::Reset();
    const QString dri = m_dir.filePath(QStringLiteral("deska.DRI"));
    DialogSeam::PushFile(dri);
    f->Uloprmryvrtk1->trigger();
    ASSERT_GE(DialogSeam::Log().size(), 1u);
    EXPECT_EQ(DialogSeam::Log()[0].kind, QStringLiteral("save"));
    EXPECT_EQ(DialogSeam::Log()[0].text, dri) << "the companion name is offered";
    EXPECT_EQ(Zpravy(),
              std::vector<QString>{QStringLiteral(
                  "POZOR: Soubor průměrů vrtáků nemůže obsahovat vrták s trojmístným číslem ani záporný "
                  "průměr; vynechány jsou vrtáky T 100.")});
    EXPECT_EQ(Obsah(dri), QByteArray("T01 0.80000 mm\r\nT02 1.25000 mm\r\n"));

    // Opening the file again finds the companion file and gives the same texts back.
    Otevri(m_dir.filePath(QStringLiteral("deska.mer")));
    EXPECT_EQ(prumery->Cell(1, 1), QStringLiteral("0.80000"));
    EXPECT_EQ(prumery->Cell(1, 2), QStringLiteral("1.25000"));
    EXPECT_EQ(prumery->Cell(1, 3), QString());
    EXPECT_EQ(prumery->Cell(1, 4), QString());
}

// The plated and the non-plated file of one board chosen together: one board, drills of the same
// size shared, the others renumbered and listed; one undo step takes the added file back; the
// export writes the holes in their order and reads back to the same table.
TEST_F(UkladaniTest, SeveralFilesMakeOneBoardAndExportReadsBack) {
    const QString pth = Soubor(QStringLiteral("deska-PTH.drl"),
                               "M48\nMETRIC,TZ\n;FILE_FORMAT=3:3\nT1C0.800\nT2C1.000\n%\nT1\nX1.0Y1.0\n"
                               "X2.0Y1.0\nT2\nX5.0Y5.0\nM30\n");
    const QString npth = Soubor(QStringLiteral("deska-NPTH.drl"),
                                "M48\nMETRIC\nT1C3.200\nT2C0.800\n%\nT1\nX10.0Y10.0\nT2\nX20.0Y1.0\nM30\n");
    DialogSeam::Reset();
    DialogSeam::PushFile(pth + QLatin1Char('\n') + npth);
    f->ImportujExcellon1Click();
    ASSERT_EQ(PocetOtvoru, 5);
    const std::vector<QString> zpravy = Zpravy();
    ASSERT_EQ(zpravy.size(), 1u);
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("Vrtáky přečíslovány: T 1 → T 3, T 2 → T 1.")))
        << zpravy[0].toStdString();
    EXPECT_EQ(OtvorVrtak[4], 3);
    EXPECT_EQ(OtvorVrtak[5], 1);
    EXPECT_EQ(OtvorX[4], 1000);
    EXPECT_EQ(OtvorY[5], -100);
    EXPECT_EQ(DataZmenena, 1);
    EXPECT_EQ(f->Souradnice->RowCount(), 6);
    EXPECT_EQ(prumery->Cell(1, RadekVrtaku("T 3")), QStringLiteral("3.20000"));
    EXPECT_EQ(prumery->Cell(1, RadekVrtaku("T 1")), QStringLiteral("0.80000"));

    // Exported and imported again: the identical table.
    const QString ven = m_dir.filePath(QStringLiteral("ven.drl"));
    DialogSeam::Reset();
    DialogSeam::Push({mrOk, ven, {}});
    f->ExportovatExcellon1Click();
    const QByteArray text = Obsah(ven);
    EXPECT_TRUE(
        text.startsWith("M48\r\nMETRIC,TZ\r\nFMAT,2\r\nT01C0.80000\r\nT02C1.00000\r\nT03C3.20000\r\n%\r\n"))
        << text.toStdString();
    const TExcellonData zpet = NactiExcellon(std::string_view(text.constData(), std::size_t(text.size())));
    ASSERT_EQ(zpet.X.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(zpet.X[i], OtvorX[i + 1]);
        EXPECT_EQ(zpet.Y[i], OtvorY[i + 1]);
        EXPECT_EQ(zpet.T[i], OtvorVrtak[i + 1]);
    }

    // One undo step takes the added file back.
    f->Zpet1Click();
    EXPECT_EQ(PocetOtvoru, 3);
    EXPECT_EQ(f->Souradnice->RowCount(), 4);
}

namespace {
ino_t Inode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}
} // namespace

// Ulož of unchanged data writes nothing; after a change the file keeps its own head lines and line
// ends, however they came, and so does a copy saved under another name.
TEST_F(UkladaniTest, SaveKeepsTheFilesOwnLinesAndWritesNothingUnchanged) {
    struct Pripad {
        const char* nazev;
        std::string soubor, poZmene, kopie;
    };
    const Pripad pripady[] = {
        {"header and comment, LF", "M48\n;deska - vzorova deska\nT1\nX100Y200\nX300Y400\nM30\n",
         "M48\n;deska - vzorova deska\nT1\nX300Y400\nX100Y200\nM30\n",
         "M48\n;deska - vzorova deska\nT1\nX100Y200\nX300Y400\nM30\n"},
        {"CR LF, a blank line", "%\r\n\r\nT1\r\nX100Y200\r\nX300Y400\r\n",
         "%\r\n\r\nT1\r\nX300Y400\r\nX100Y200\r\nM30\r\n", "%\r\n\r\nT1\r\nX100Y200\r\nX300Y400\r\nM30\r\n"},
        {"no head, LF", "T1\nX100Y200\nX300Y400\n", "T1\nX300Y400\nX100Y200\nM30\n",
         "T1\nX100Y200\nX300Y400\nM30\n"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const QString path = Soubor(QStringLiteral("deska.mer"), p.soubor);
        Otevri(path);
        const ino_t inode = Inode(path);
        DialogSeam::Reset();
        f->Ulo1->trigger();
        EXPECT_TRUE(DialogSeam::Log().empty());
        EXPECT_EQ(Obsah(path), QByteArray::fromStdString(p.soubor));
        EXPECT_EQ(Inode(path), inode) << "the unchanged file was written again";

        NactiAZmen(path);
        f->Ulo1->trigger();
        EXPECT_TRUE(DialogSeam::Log().empty());
        EXPECT_EQ(Obsah(path), QByteArray::fromStdString(p.poZmene));
        EXPECT_EQ(DataZmenena, 0);

        // Loaded again and changed back: saved under another name with the same head.
        const QString jiny = m_dir.filePath(QStringLiteral("kopie.mer"));
        QFile::remove(jiny);
        NactiAZmen(path);
        DialogSeam::PushFile(jiny);
        f->Ulojako1->trigger();
        EXPECT_EQ(Obsah(jiny), QByteArray::fromStdString(p.kopie));
    }
}

// A board emptied by deletions is still data: Ulož writes it as an empty hole list, and every
// flow that closes it asks about the change.
TEST_F(UkladaniTest, AnEmptiedBoardIsSavedAndAskedAbout) {
    const std::string puvodni = "M48\n;deska\nT1\nX100Y200\nX300Y400\n";
    struct Cesta {
        const char* nazev;
        std::function<void()> spust;
        bool zavira;
    };
    const std::vector<Cesta> cesty = {
        {"Konec", [&] { f->Konec1->trigger(); }, true},
        {"title-bar close", [&] { f->close(); }, true},
        {"close file", [&] { f->Zavtsoubor1->trigger(); }, false},
    };
    auto vyprazdni = [&](const QString& path) {
        ObnovStartovniStav();
        Soubor(QStringLiteral("deska.mer"), puvodni);
        Otevri(path);
        DialogSeam::Reset();
        f->VybratVseMenu->trigger();
        DialogSeam::PushResult(mrYes);
        f->Smazatvbr1->trigger();
        ASSERT_EQ(PocetOtvoru, 0);
        ASSERT_EQ(DataZmenena, 1);
        DialogSeam::Reset();
    };
    const QString path = m_dir.filePath(QStringLiteral("deska.mer"));
    for (const Cesta& c : cesty)
        for (int odpoved : {int(mrYes), int(mrNo), int(mrCancel)}) {
            SCOPED_TRACE(std::string(c.nazev) + " " + std::to_string(odpoved));
            vyprazdni(path);
            DialogSeam::PushResult(odpoved);
            c.spust();
            EXPECT_EQ(Zpravy(), std::vector<QString>{kOtazka});
            EXPECT_EQ(Obsah(path),
                      QByteArray::fromStdString(odpoved == mrYes ? "M48\n;deska\nM30\n" : puvodni));
            EXPECT_EQ(f->Visible(), odpoved == mrCancel || !c.zavira);
            if (odpoved == mrCancel) {
                EXPECT_EQ(DataZmenena, 1);
                // The deletion can still be taken back.
                f->Zpet1->trigger();
                EXPECT_EQ(PocetOtvoru, 2);
            }
        }

    vyprazdni(path);
    f->Ulo1->trigger();
    EXPECT_TRUE(DialogSeam::Log().empty());
    EXPECT_EQ(Obsah(path), QByteArray("M48\n;deska\nM30\n"));
    EXPECT_EQ(DataZmenena, 0);
    // Read back it is an empty board of that file, with nothing to ask.
    Otevri(path);
    EXPECT_EQ(PocetOtvoru, 0);
    EXPECT_EQ(JmenoSouboru, path);
    DialogSeam::Reset();
    f->Zavtsoubor1->trigger();
    EXPECT_TRUE(DialogSeam::Log().empty());
    // Nothing loaded at all: still nothing to save.
    f->Ulo1->trigger();
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Informace: Nejsou načtena žádná data !")});
}

// A load cut at the table's limit is offered under a name of its own; picking the source anyway
// brings a question that says what would be lost.
TEST_F(UkladaniTest, ALoadCutShortOffersANewNameAndWarnsAboutItsSource) {
    std::string text = ";velka deska\n";
    for (int i = 0; i < KapacitaOtvoru + 7; ++i)
        text += "X" + std::to_string(i) + "Y1\n";
    const QString path = Soubor(QStringLiteral("velka.mer"), text);
    const QString nabidka = m_dir.filePath(QStringLiteral("velka-30000.mer"));
    const QString otazka =
        QStringLiteral("POZOR: Soubor %1 byl načten neúplně, jen jeho prvních 30000 otvorů. Přepsáním se "
                       "ztratí jeho otvory za 30000. otvorem. Přepsat ?")
            .arg(QDir::toNativeSeparators(path));
    struct Pripad {
        const char* nazev;
        std::function<void()> uloz;
        QString soubor;
        int odpoved;
        std::vector<QString> zpravy;
        bool prepsano;
    };
    const std::vector<Pripad> pripady = {
        {"Ulož, offered name", [&] { f->Ulo1->trigger(); }, nabidka, -1, {}, false},
        {"Ulož jako, offered name", [&] { f->Ulojako1->trigger(); }, nabidka, -1, {}, false},
        {"source, Ne", [&] { f->Ulo1->trigger(); }, path, mrNo, {otazka}, false},
        {"source, Ano", [&] { f->Ulojako1->trigger(); }, path, mrYes, {otazka}, true},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        Soubor(QStringLiteral("velka.mer"), text);
        QFile::remove(nabidka);
        Otevri(path);
        ASSERT_EQ(PocetOtvoru, KapacitaOtvoru);
        DialogSeam::Reset();
        DialogSeam::PushFile(p.soubor);
        if (p.odpoved >= 0) DialogSeam::PushResult(p.odpoved);
        p.uloz();
        ASSERT_GE(DialogSeam::Log().size(), 1u);
        EXPECT_EQ(DialogSeam::Log()[0].kind, QStringLiteral("save"));
        EXPECT_EQ(DialogSeam::Log()[0].text, nabidka);
        EXPECT_EQ(Zpravy(), p.zpravy);
        const QByteArray zdroj = Obsah(path);
        if (p.prepsano) {
            EXPECT_TRUE(zdroj.startsWith(";velka deska\nT0\nX0Y1\n"));
            EXPECT_TRUE(zdroj.endsWith("\nX29999Y1\nM30\n"));
            // Now the file holds exactly the data: saving there again asks nothing.
            OtvorX[1] = 5;
            f->OznacZmenu();
            DialogSeam::Reset();
            f->Ulo1->trigger();
            EXPECT_TRUE(DialogSeam::Log().empty());
        } else {
            EXPECT_EQ(zdroj.size(), qsizetype(text.size()));
        }
        if (p.soubor == nabidka) {
            EXPECT_TRUE(Obsah(nabidka).startsWith(";velka deska\nT0\nX0Y1\n"));
            EXPECT_EQ(JmenoSouboru, nabidka);
        }
    }
}

// The diameters saved are those of the drills in the list, also when drills went while the
// dialog was closed.
TEST_F(UkladaniTest, DiametersOfDeletedDrillsAreNotSaved) {
    Otevri(Soubor(QStringLiteral("deska.mer"), "T1\nX1Y1\nT2\nX2Y2\nT3\nX3Y3\n"));
    DefinicePrumeruVrtakuForm->Show();
    DefinicePrumeruVrtakuForm->FormPaint();
    DefinicePrumeruVrtakuForm->Close();
    ASSERT_EQ(prumery->RowCount(), 4);
    for (int r = 1; r <= 3; ++r)
        prumery->SetCell(1, r, QString::number(r) + QStringLiteral(".5"));
    const QString dri = m_dir.filePath(QStringLiteral("deska.DRI"));
    struct Cesta {
        const char* nazev;
        std::function<void()> smaz;
    };
    const std::vector<Cesta> cesty = {
        {"delete unused drills", [&] { f->Smazatnepouitvrtky1->trigger(); }},
        {"delete the drill",
         [&] {
             f->SeznamVrtaku->SetItemIndex(1);
             f->Smazatvrtk1->trigger();
         }},
    };
    for (const Cesta& c : cesty) {
        SCOPED_TRACE(c.nazev);
        // T02's only hole goes, then its list entry.
        f->SmazOtvor(2);
        c.smaz();
        ASSERT_EQ(f->SeznamVrtaku->Count(), 2);
        DialogSeam::Reset();
        QFile::remove(dri);
        DialogSeam::PushFile(dri);
        f->Uloprmryvrtk1->trigger();
        EXPECT_TRUE(Zpravy().empty());
        EXPECT_EQ(Obsah(dri), QByteArray("T01 1.50000 mm\r\nT03 3.50000 mm\r\n"));
        f->Zpet1->trigger();
        f->Zpet1->trigger();
        ASSERT_EQ(f->SeznamVrtaku->Count(), 3);
        ASSERT_EQ(PocetOtvoru, 3);
    }
}

// Saving a board whose companion diameters file no longer matches its drills asks once, naming
// the file, and writes it too through the safe writer; a matching one is not asked about.
TEST_F(UkladaniTest, ACompanionDiametersFileThatNoLongerMatchesIsSavedWithTheBoard) {
    const std::string puvodni = "T01 0.30 mm\nT02 0.80 mm\n";
    struct TPripad {
        const char* nazev;
        QString prumer; // typed for T 1 before the save
        int odpoved;    // to the question, when one is asked
        bool dotaz;
        QByteArray dri; // the diameters file afterwards
    };
    const TPripad pripady[] = {
        {"changed, Ano", QStringLiteral("0.5"), mrYes, true, "T01 0.50000 mm\r\nT02 0.80000 mm\r\n"},
        {"changed, Ne", QStringLiteral("0.5"), mrNo, true, QByteArray::fromStdString(puvodni)},
        {"as the file has it", QStringLiteral("0.30000"), mrYes, false, QByteArray::fromStdString(puvodni)},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const QString dri = Soubor(QStringLiteral("deska.DRI"), puvodni);
        const QString mer = Soubor(QStringLiteral("deska.mer"), "T1\nX0Y0\nT2\nX100Y0\n");
        Otevri(mer);
        ASSERT_EQ(prumery->Cell(1, 1), QStringLiteral("0.30000"));
        prumery->SetCell(1, 1, p.prumer);
        DialogSeam::Reset();
        DialogSeam::PushFile(mer);
        DialogSeam::PushResult(p.odpoved);
        f->Ulojako1Click();
        std::vector<QString> ocekavane;
        if (p.dotaz)
            ocekavane.push_back(
                QStringLiteral("Dotaz: Soubor průměrů %1 neodpovídá ukládaným vrtákům. Uložit do něj i "
                               "průměry vrtáků ?")
                    .arg(QDir::toNativeSeparators(dri)));
        EXPECT_EQ(Zpravy(), ocekavane);
        EXPECT_EQ(Obsah(dri), p.dri);
        EXPECT_EQ(Obsah(mer), QByteArray("T1\nX0Y0\nT2\nX100Y0\nM30\n"));
        EXPECT_EQ(DataZmenena, 0);
    }
}

// The warning before writing over the source of a load cut short defaults to "Ne"; "Ne" to
// replacing a file in the Excellon export goes back to the file name instead of ending the export.
TEST_F(UkladaniTest, QuestionsThatWouldLoseDataDefaultToNoAndNoGoesBack) {
    std::string text;
    for (int i = 0; i < KapacitaOtvoru + 1; ++i)
        text += "X" + std::to_string(i) + "Y1\n";
    const QString velka = Soubor(QStringLiteral("velka.mer"), text);
    Otevri(velka);
    DialogSeam::Reset();
    DialogSeam::PushFile(velka);
    f->Ulojako1Click();
    ASSERT_EQ(DialogSeam::Log().size(), 2u);
    EXPECT_EQ(DialogSeam::Log()[1].kind, QStringLiteral("message"));
    EXPECT_EQ(DialogSeam::Log()[1].vychozi, mbNo);
    EXPECT_EQ(Obsah(velka).size(), qsizetype(text.size()));

    Otevri(Soubor(QStringLiteral("deska.mer"), "T1\nX0Y0\n"));
    const QString stary = Soubor(QStringLiteral("stary.drl"), "puvodni");
    const QString novy = m_dir.filePath(QStringLiteral("novy.drl"));
    DialogSeam::Reset();
    DialogSeam::PushFile(stary);
    DialogSeam::PushResult(mrNo);
    DialogSeam::PushFile(novy);
    f->ExportovatExcellon1Click();
    // The name, the question, the name again (then the notice of the drill without a diameter).
    ASSERT_GE(DialogSeam::Log().size(), 3u);
    EXPECT_EQ(DialogSeam::Log()[1].kind, QStringLiteral("message"));
    EXPECT_EQ(DialogSeam::Log()[2].kind, QStringLiteral("save"));
    EXPECT_EQ(DialogSeam::Log()[2].text, stary) << "the name chosen before is offered again";
    EXPECT_EQ(Obsah(stary), QByteArray("puvodni"));
    EXPECT_TRUE(Obsah(novy).startsWith("M48\r\n"));
}

// A tool number above 255 is named in the load's notice with the drill it became.
TEST_F(UkladaniTest, ALoadNamesToolNumbersAbove255) {
    Otevri(Soubor(QStringLiteral("deska.mer"), "T257\nX0Y0\nT1\nX100Y0\n"));
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral(
                            "POZOR: Čísla nástrojů nad 255 vrtačka nezná: nástroj T257 uložen jako T1.")});
    EXPECT_EQ(OtvorVrtak[1], 1);
    EXPECT_EQ(SouborUlozeni, m_dir.filePath(QStringLiteral("deska.mer")));
}
