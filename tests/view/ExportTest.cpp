// The export of the drawing: an SVG read back as XML (hole marks, path legs, circles to size), a
// PNG's size and resolution, a valid PDF, the command's dialog and questions, and failing exports.
#include "BezpecnyZapis.h"
#include "ExportObrazku.h"
#include "Pohled.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cerrno>
#include <map>
#include <sys/stat.h>

namespace {
// Holes 1-3 drill T1, 4-5 T2, 6 T3: 100 x 50 mm between the first and the last.
const char* kDeska = "T1\nX0Y0\nX2000Y1000\nX4000Y0\nT2\nX6000Y3000\nX8000Y5000\nT3\nX10000Y5000\n";

struct TPrvkySvg {
    // Elements with their effective stroke colour and stroke width (from the enclosing groups).
    struct Prvek {
        QString jmeno, barva, sirka, carkovani;
        QXmlStreamAttributes atributy;
    };
    std::vector<Prvek> prvky;
    bool chyba = false;

    int Pocet(const QString& jmeno, const QString& sirka) const {
        int n = 0;
        for (const Prvek& p : prvky)
            if (p.jmeno == jmeno && p.sirka == sirka && p.carkovani.isEmpty()) ++n;
        return n;
    }
};

TPrvkySvg CtiSvg(const QString& path) {
    TPrvkySvg out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.chyba = true;
        return out;
    }
    QXmlStreamReader xml(&f);
    std::vector<std::map<QString, QString>> skupiny;
    auto zdedene = [&](const QString& jmeno) {
        for (auto it = skupiny.rbegin(); it != skupiny.rend(); ++it)
            if (it->count(jmeno)) return it->at(jmeno);
        return QString();
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            std::map<QString, QString> a;
            for (const QXmlStreamAttribute& at : xml.attributes())
                a[at.name().toString()] = at.value().toString();
            if (xml.name() == QLatin1String("g")) {
                skupiny.push_back(a);
                continue;
            }
            skupiny.push_back(a);
            out.prvky.push_back({xml.name().toString(), zdedene(QStringLiteral("stroke")),
                                 zdedene(QStringLiteral("stroke-width")),
                                 zdedene(QStringLiteral("stroke-dasharray")), xml.attributes()});
        } else if (xml.isEndElement()) {
            skupiny.pop_back();
        }
    }
    out.chyba = xml.hasError();
    return out;
}
} // namespace

class ExportTest : public PohledTest {
protected:
    QString Cesta(const QString& jmeno) const { return m_dir.filePath(jmeno); }
    // Runs the command with the dialog answering the file name, and the given answers after it.
    void Exportuj(const QString& jmeno, std::initializer_list<int> odpovedi = {}) {
        DialogSeam::PushFile(jmeno);
        for (int o : odpovedi)
            DialogSeam::PushResult(o);
        Application->Dispatch([] { DirkomatForm->Exportovatobrzek1Click(); });
    }
};

TEST_F(ExportTest, SvgHoldsEveryHoleMarkAndPathLeg) {
    OtevriText(kDeska);
    f->DrahaPojezduClick();
    f->SeznamVrtaku->ToggleCheck(2); // T3 hidden: its hole and the leg to it are not drawn
    QString chyba;
    ASSERT_TRUE(ExportujObrazek(Cesta(QStringLiteral("a.svg")), TFormatObrazku::Svg, chyba))
        << chyba.toStdString();
    const TRozvrzeniExportu r = RozvrzeniExportu(TFormatObrazku::Svg);
    const TPrvkySvg svg = CtiSvg(Cesta(QStringLiteral("a.svg")));
    ASSERT_FALSE(svg.chyba);
    const QString pero = QString::number(r.p.sirkaPera), draha = QString::number(r.p.sirkaDrahy);
    ASSERT_NE(pero, draha);
    // Five shown holes, two lines each; legs between holes 1-5 (hole 1 lies at the zero point, so
    // the leg from there has no length and no line).
    EXPECT_EQ(svg.Pocet(QStringLiteral("polyline"), pero), 10);
    EXPECT_EQ(svg.Pocet(QStringLiteral("polyline"), draha), 4);
    // The picture has the board's real size: 110 x 60 mm of board and a caption line below.
    ASSERT_FALSE(svg.prvky.empty());
    EXPECT_EQ(r.obraz.width(), 1100);
    EXPECT_EQ(r.deska.height(), 600);

    // Without the path, no legs.
    f->DrahaPojezduClick();
    ASSERT_TRUE(ExportujObrazek(Cesta(QStringLiteral("b.svg")), TFormatObrazku::Svg, chyba))
        << chyba.toStdString();
    const TPrvkySvg bez = CtiSvg(Cesta(QStringLiteral("b.svg")));
    EXPECT_EQ(bez.Pocet(QStringLiteral("polyline"), pero), 10);
    EXPECT_EQ(bez.Pocet(QStringLiteral("polyline"), draha), 0);
}

TEST_F(ExportTest, SvgCirclesHaveTheDrillsSize) {
    OtevriText(kDeska);
    Prumer(1, QStringLiteral("0.8"));
    Prumer(2, QStringLiteral("3,2"));
    f->Zobrazovatcelotvory1Click(); // empty circles; T3 has no diameter and stays a cross
    QString chyba;
    ASSERT_TRUE(ExportujObrazek(Cesta(QStringLiteral("k.svg")), TFormatObrazku::Svg, chyba))
        << chyba.toStdString();
    const TPrvkySvg svg = CtiSvg(Cesta(QStringLiteral("k.svg")));
    std::map<QString, int> polomery;
    for (const auto& p : svg.prvky)
        if (p.jmeno == QLatin1String("circle")) ++polomery[p.atributy.value(QStringLiteral("r")).toString()];
    // Radii in hundredths of a millimetre: 0.4 mm and 1.6 mm.
    EXPECT_EQ(polomery, (std::map<QString, int>{{QStringLiteral("40"), 3}, {QStringLiteral("160"), 2}}));
    const TRozvrzeniExportu r = RozvrzeniExportu(TFormatObrazku::Svg);
    EXPECT_EQ(svg.Pocet(QStringLiteral("polyline"), QString::number(r.p.sirkaPera)), 2);

    // The hatched mode draws hatch lines inside the large circles only.
    f->Zobrazovatcelotvoryrafovankruh1Click();
    ASSERT_TRUE(ExportujObrazek(Cesta(QStringLiteral("h.svg")), TFormatObrazku::Svg, chyba))
        << chyba.toStdString();
    const TPrvkySvg srafy = CtiSvg(Cesta(QStringLiteral("h.svg")));
    EXPECT_GT(srafy.Pocet(QStringLiteral("polyline"), QString::number(r.p.sirkaPera)), 2);
}

TEST_F(ExportTest, PngHasTheBoardsRealSizeOrAtLeast2000Pixels) {
    struct Pripad {
        const char* deska;
        int sirka;  // pixels across
        double dpi; // at real size
    };
    const Pripad pripady[] = {
        // 110 mm of board: 1299 pixels at 300 dpi, so enlarged to 2000 across.
        {kDeska, 2000, 2000 * 25.4 / 110},
        // 410 mm: 300 dpi, 4843 pixels.
        {"T1\nX0Y0\nX40000Y2000\n", 4843, 300},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.sirka);
        OtevriText(p.deska);
        const QString cesta = Cesta(QStringLiteral("d.png"));
        QString chyba;
        ASSERT_TRUE(ExportujObrazek(cesta, TFormatObrazku::Png, chyba)) << chyba.toStdString();
        const TRozvrzeniExportu r = RozvrzeniExportu(TFormatObrazku::Png);
        QImageReader reader(cesta);
        EXPECT_EQ(QString::fromLatin1(reader.format()), QStringLiteral("png"));
        const QImage obraz = reader.read();
        ASSERT_FALSE(obraz.isNull());
        EXPECT_EQ(obraz.width(), p.sirka);
        EXPECT_EQ(obraz.size(), r.obraz);
        EXPECT_NEAR(r.dpi, p.dpi, 1e-6);
        EXPECT_NEAR(obraz.dotsPerMeterX(), p.dpi / 0.0254, 1);
        // The board's height in proportion, below it the caption line.
        const double vyska = (std::int64_t(MaxY) - MinY - 5000) / 100.0 / 25.4 * p.dpi;
        EXPECT_NEAR(r.deska.height(), vyska, 1);
        EXPECT_GT(obraz.height(), r.deska.height());
        // The white paper of an export and the first drill's colour are there; the screen's grey
        // is not.
        int pozadi = 0, cerne = 0, sede = 0;
        for (int y = 0; y < int(r.deska.height()); y += 1)
            for (int x = 0; x < obraz.width(); x += 1) {
                const QRgb c = obraz.pixel(x, y);
                pozadi += c == qRgb(255, 255, 255);
                sede += c == ToQColor(clBtnFace).rgb();
                cerne += c == qRgb(0, 0, 0);
            }
        EXPECT_GT(pozadi, obraz.width() * int(r.deska.height()) / 2);
        EXPECT_GT(cerne, 0);
        EXPECT_EQ(sede, 0);
    }
}

TEST_F(ExportTest, PdfIsAValidDocumentWithOnePage) {
    OtevriText(kDeska);
    f->DrahaPojezduClick();
    const QString cesta = Cesta(QStringLiteral("d.pdf"));
    QString chyba;
    ASSERT_TRUE(ExportujObrazek(cesta, TFormatObrazku::Pdf, chyba)) << chyba.toStdString();
    QFile pdf(cesta);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray data = pdf.readAll();
    EXPECT_TRUE(data.startsWith("%PDF-1."));
    EXPECT_TRUE(data.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(data.count("/Type /Page\n") + data.count("/Type /Page "), 1);
    EXPECT_TRUE(data.contains("/Count 1"));
    // Only the document in the folder: the temporary file has become it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("d.pdf"), QStringLiteral("deska.mer")}));
}

// The PDF's board and caption stand in the middle of the page's printable area, for wide, tall and
// square boards on either orientation of the page.
TEST_F(ExportTest, PdfCentresTheBoardOnThePage) {
    const struct {
        const char* nazev;
        const char* deska;
        QSize strana;
    } pripady[] = {
        {"wide board, landscape page", "T1\nX0Y0\nX30000Y1000\n", QSize(3272, 2244)},
        {"tall board, portrait page", "T1\nX0Y0\nX1000Y30000\n", QSize(2244, 3272)},
        {"square board, landscape page", "T1\nX0Y0\nX10000Y10000\n", QSize(3272, 2244)},
        {"square board, portrait page", "T1\nX0Y0\nX10000Y10000\n", QSize(2244, 3272)},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        OtevriText(p.deska);
        TRozvrzeniExportu r = RozvrzeniExportu(TFormatObrazku::Png);
        RozvrzeniPdf(r, p.strana);
        const double vlevo = r.deska.left(), vpravo = p.strana.width() - r.deska.right();
        const double nahore = r.deska.top(), dole = p.strana.height() - r.popisek.bottom();
        EXPECT_NEAR(vlevo, vpravo, 1.0);
        EXPECT_NEAR(nahore, dole, 1.0);
        EXPECT_GE(vlevo, 0);
        EXPECT_GE(nahore, 0);
        // The board fills the page in one direction at least.
        EXPECT_TRUE(vlevo < 1.0 || nahore < 1.0) << vlevo << " " << nahore;
        EXPECT_EQ(r.popisek.left(), r.deska.left());
        EXPECT_NEAR(r.popisek.right(), p.strana.width(), 1e-6);
    }
}

// An export is drawn on white with grey axes, and a hole in the white selection colour stays
// visible; the screen keeps its grey.
TEST_F(ExportTest, ExportsAreWhiteAndTheScreenStaysGrey) {
    OtevriText("T1\nX0Y0\nX2000Y1000\n");
    OtvorVybran[2] = 1; // the first drill's selection colour is white
    f->PaintBoxPaint();
    EXPECT_EQ(Px(2, 2), clBtnFace);
    const QString cesta = Cesta(QStringLiteral("b.png"));
    QString chyba;
    ASSERT_TRUE(ExportujObrazek(cesta, TFormatObrazku::Png, chyba)) << chyba.toStdString();
    const TRozvrzeniExportu r = RozvrzeniExportu(TFormatObrazku::Png);
    const QImage obraz(cesta);
    ASSERT_FALSE(obraz.isNull());
    EXPECT_EQ(obraz.pixel(1, 1), qRgb(255, 255, 255));
    // Hole 2's centre: grey, not white on white.
    const double x = double(2000 / r.p.s - r.p.px) * r.f;
    const double y = double(-1000 / r.p.s - r.p.py) * r.f;
    bool sedy = false;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            sedy = sedy || obraz.pixel(int(x) + dx, int(y) + dy) == ToQColor(clGray).rgb();
    EXPECT_TRUE(sedy);
    f->PaintBoxPaint();
    EXPECT_EQ(Px(2, 2), clBtnFace);
}

TEST_F(ExportTest, CaptionNamesTheFileAndTheScale) {
    OtevriText(kDeska, QStringLiteral("moje deska.mer"));
    const TRozvrzeniExportu png = RozvrzeniExportu(TFormatObrazku::Png);
    EXPECT_EQ(PopisekExportu(TFormatObrazku::Png, png),
              QStringLiteral("moje deska.mer   měřítko 1:1 (462 dpi)"));
    const TRozvrzeniExportu svg = RozvrzeniExportu(TFormatObrazku::Svg);
    EXPECT_EQ(PopisekExportu(TFormatObrazku::Svg, svg), QStringLiteral("moje deska.mer   měřítko 1:1"));
    TRozvrzeniExportu pdf = svg;
    pdf.meritko = 2.5;
    EXPECT_EQ(PopisekExportu(TFormatObrazku::Pdf, pdf), QStringLiteral("moje deska.mer   měřítko 2.5:1"));
    pdf.meritko = 1 / 3.0;
    EXPECT_EQ(PopisekExportu(TFormatObrazku::Pdf, pdf), QStringLiteral("moje deska.mer   měřítko 1:3"));
}

TEST_F(ExportTest, CommandChoosesTheFormatAndAsksBeforeReplacing) {
    // Nothing loaded: the usual notice, no dialog.
    Application->Dispatch([] { DirkomatForm->Exportovatobrzek1Click(); });
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Informace: Nejsou načtena žádná data !")});

    OtevriText(kDeska);
    DialogSeam::Reset();
    // A name without a known extension gets the chosen type's (the first, PNG).
    Exportuj(Cesta(QStringLiteral("obrazek")));
    ASSERT_FALSE(DialogSeam::Log().empty());
    EXPECT_EQ(DialogSeam::Log()[0].kind, QStringLiteral("save"));
    EXPECT_TRUE(DialogSeam::Log()[0].text.endsWith(QStringLiteral("deska.png")))
        << DialogSeam::Log()[0].text.toStdString();
    EXPECT_FALSE(QImage(Cesta(QStringLiteral("obrazek.png"))).isNull());

    // The extension decides; an existing file is replaced only when the user says so.
    const QString svg = Cesta(QStringLiteral("x.SVG"));
    QFile stary(svg);
    ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
    stary.write("old");
    stary.close();
    DialogSeam::Reset();
    Exportuj(svg, {mrNo});
    EXPECT_EQ(Zpravy(),
              std::vector<QString>{QStringLiteral("Dotaz: Soubor „x.SVG“ již existuje. Přepsat ?")});
    QFile f1(svg);
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly));
    EXPECT_EQ(f1.readAll(), QByteArray("old"));
    f1.close();
    Exportuj(svg, {mrYes});
    QFile f2(svg);
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f2.readAll().contains("<svg"));
}

TEST_F(ExportTest, FailuresGiveACzechErrorAndLeaveNothingBehind) {
    OtevriText(kDeska);
    const QString obycejny = Cesta(QStringLiteral("soubor.txt"));
    QFile f0(obycejny);
    ASSERT_TRUE(f0.open(QIODevice::WriteOnly));
    f0.close();
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("slozka.png")));
    struct Pripad {
        QString cesta, duvod;
    };
    const Pripad pripady[] = {
        {Cesta(QStringLiteral("slozka.png")),
         QStringLiteral("Místo souboru tam stojí složka se stejným jménem.")},
        {Cesta(QStringLiteral("neni/obrazek.pdf")),
         QStringLiteral("Složka %1 neexistuje.")
             .arg(QDir::toNativeSeparators(Cesta(QStringLiteral("neni"))))},
        {obycejny + QStringLiteral("/obrazek.svg"), QStringLiteral("V cestě stojí soubor místo složky.")},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.cesta.toStdString());
        DialogSeam::Reset();
        Exportuj(p.cesta);
        EXPECT_EQ(Zpravy(),
                  std::vector<QString>{QStringLiteral("Chyba: Obrázek nelze uložit do souboru „%1“.\n%2")
                                           .arg(QDir::toNativeSeparators(p.cesta), p.duvod)});
        EXPECT_EQ(Screen->Cursor(), crDefault);
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("deska.mer"), QStringLiteral("slozka.png"),
                           QStringLiteral("soubor.txt")}));
    EXPECT_TRUE(QDir(Cesta(QStringLiteral("slozka.png"))).isEmpty());

    // A FIFO is never replaced by a picture, even when the user says to replace it.
    const QString roura = Cesta(QStringLiteral("roura.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(roura).constData(), 0600), 0);
    DialogSeam::Reset();
    Exportuj(roura, {mrYes});
    ASSERT_FALSE(Zpravy().empty());
    EXPECT_EQ(Zpravy().back(),
              QStringLiteral("Chyba: Obrázek nelze uložit do souboru „%1“.\nCíl je pojmenovaná roura "
                             "(FIFO), ne obyčejný soubor.")
                  .arg(QDir::toNativeSeparators(roura)));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(roura).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A write that fails leaves the old picture as it was.
    const QString png = Cesta(QStringLiteral("stary.png"));
    QFile stary(png);
    ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
    stary.write("old");
    stary.close();
    ZavadaZapisu = [](TKrokZapisu k, const QString&) { return k == TKrokZapisu::Zapis ? ENOSPC : 0; };
    DialogSeam::Reset();
    Exportuj(png, {mrYes});
    ZavadaZapisu = nullptr;
    ASSERT_EQ(Zpravy().size(), 2u);
    EXPECT_EQ(Zpravy()[1],
              QStringLiteral("Chyba: Obrázek nelze uložit do souboru „%1“.\nZápis selhal, na disku není "
                             "dost místa. Původní soubor zůstal beze změny.")
                  .arg(QDir::toNativeSeparators(png)));
    QFile po(png);
    ASSERT_TRUE(po.open(QIODevice::ReadOnly));
    EXPECT_EQ(po.readAll(), QByteArray("old"));
}

// The SVG is paper all over: rendered onto a transparent image, no pixel of the picture stays
// transparent, the caption's strip included.
TEST_F(ExportTest, SvgIsWhiteUnderTheCaptionToo) {
    OtevriText(kDeska);
    QString chyba;
    ASSERT_TRUE(ExportujObrazek(Cesta(QStringLiteral("c.svg")), TFormatObrazku::Svg, chyba))
        << chyba.toStdString();
    QSvgRenderer svg(Cesta(QStringLiteral("c.svg")));
    ASSERT_TRUE(svg.isValid());
    const TRozvrzeniExportu r = RozvrzeniExportu(TFormatObrazku::Svg);
    QImage obraz(r.obraz, QImage::Format_ARGB32);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    svg.render(&p);
    p.end();
    int pruhledne = 0;
    for (int y = 0; y < obraz.height(); y += 5)
        for (int x = 0; x < obraz.width(); x += 5)
            if (qAlpha(obraz.pixel(x, y)) < 255) ++pruhledne;
    EXPECT_EQ(pruhledne, 0);
    // The caption's strip, right of its text, is white.
    const QPoint v(int(r.popisek.right()) - 3, int(r.popisek.center().y()));
    EXPECT_EQ(obraz.pixel(v), qRgb(255, 255, 255));
}
