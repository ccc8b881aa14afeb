// The export of the drawing as PNG, SVG or PDF, and its command "&Exportovat obrázek…".
#include "ExportObrazku.h"

#include "BezpecnyZapis.h"
#include "Canvas.h"
#include "ChybySouboru.h"
#include "Dirkomat_Poject.h"
#include "Model.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace {
// The box that "show the whole board" fits: the extents less 2500 on each side, i.e. the holes
// (and after a load the zero point) with 5 mm to spare.
constexpr std::int64_t Okraj = 2500;
// Drawing coordinates stay well inside int and inside the precision of the painters' floats.
constexpr std::int64_t NejvetsiKresba = std::int64_t(1) << 22;
// PNG: the resolution of a board at real size, the least width, and the most pixels we allocate.
constexpr double DpiPng = 300;
constexpr double NejmensiSirkaPng = 2000;
constexpr double NejdelsiStranaPng = 16384;
constexpr double NejvicePixeluPng = 64e6;
// PDF: A4 with 10 mm margins, at 300 device units per inch.
constexpr double DpiPdf = 300;
constexpr double OkrajePdfMm = 10;

// The board's box in drawing units at the export's scale s.
void Ramec(TParametryKresleni& p) {
    const std::int64_t x0 = std::int64_t(MinX) + Okraj, y0 = std::int64_t(MinY) + Okraj;
    const std::int64_t x1 = std::max(std::int64_t(MaxX) - Okraj, x0 + 1);
    const std::int64_t y1 = std::max(std::int64_t(MaxY) - Okraj, y0 + 1);
    const std::int64_t rozpeti = std::max(x1 - x0, y1 - y0);
    p.s = int(std::max<std::int64_t>(1, (rozpeti + NejvetsiKresba - 1) / NejvetsiKresba));
    p.px = x0 / p.s;
    p.py = y0 / p.s;
    p.W = std::max<std::int64_t>(1, x1 / p.s - p.px);
    p.H = std::max<std::int64_t>(1, y1 / p.s - p.py);
    p.rezim = RezimZobrazeni;
    p.draha = ZobrazitDrahu;
    // Paper, not the screen.
    p.pozadi = clWhite;
    p.osy = clGray;
    p.mistoPozadi = clGray;
}

// Pens and crosses for a board drawn d device units across: lines about a 1500th of the picture,
// never thinner than 2 units; the path half as wide; a cross's arm three line widths long, as the
// screen's crosses are a few pixels long beside its 1-pixel lines.
void Pera(TRozvrzeniExportu& r) {
    const double d = std::max(r.deska.width(), r.deska.height());
    r.p.sirkaPera = std::max(2, int(std::lround(d / 1500)));
    r.p.sirkaDrahy = std::max(1, r.p.sirkaPera / 2);
    r.p.k = int(std::clamp(std::lround(3.0 * r.p.sirkaPera / r.f), 1L, long(NejvetsiKresba)));
}

QString Cislo(double v) {
    QString t = QString::number(v, 'f', v >= 100 ? 0 : 2);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t;
}

// Paints the board and the caption with a painter on any device.
void Vykresli(QPainter& painter, const TRozvrzeniExportu& r, const QString& popisek) {
    painter.save();
    painter.translate(r.deska.topLeft());
    painter.scale(r.f, r.f);
    painter.setClipRect(QRectF(0, 0, double(r.p.W), double(r.p.H)));
    TCanvas c;
    c.SetPainter(&painter);
    KresliDesku(c, r.p);
    painter.restore();

    // The caption's strip is paper like the board's area, also where the device starts transparent.
    painter.fillRect(r.popisek, Qt::white);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, int(r.popisek.height() * 0.45)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(r.popisek, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, popisek);
}

// The picture is drawn into memory first and written by the safe routine: a failed write never
// leaves half a picture over an old one.
bool Dokonci(const QString& cesta, const QBuffer& obsah, bool vykresleno, QString& chyba) {
    if (!vykresleno) {
        if (chyba.isEmpty()) chyba = QStringLiteral("Obrázek se nepodařilo vykreslit.");
        return false;
    }
    const QByteArray& data = obsah.data();
    QString duvod;
    TVolbyZapisu volby;
    volby.Duvod = &duvod;
    const QString zprava =
        ZapisSouborBezpecne(cesta, std::string_view(data.constData(), std::size_t(data.size())), volby);
    if (zprava.isEmpty()) return true;
    // The box names the file already: the reason alone, as a sentence, and the old file's fate.
    duvod[0] = duvod[0].toUpper();
    chyba = duvod + QLatin1Char('.');
    if (zprava.endsWith(QStringLiteral("Původní soubor zůstal beze změny.")))
        chyba += QStringLiteral(" Původní soubor zůstal beze změny.");
    return false;
}

bool ExportPng(const QString& cesta, QBuffer& soubor, QString& chyba) {
    const TRozvrzeniExportu r = RozvrzeniExportu(TFormatObrazku::Png);
    QImage obraz(r.obraz, QImage::Format_RGB32);
    if (obraz.isNull()) {
        chyba = QStringLiteral("Na obrázek této velikosti není dost paměti.");
        return false;
    }
    obraz.fill(Qt::white);
    // Printed at its resolution the picture has the board's real size.
    const int dpm = int(std::lround(r.dpi / 0.0254));
    obraz.setDotsPerMeterX(dpm);
    obraz.setDotsPerMeterY(dpm);
    QPainter painter(&obraz);
    painter.setRenderHint(QPainter::Antialiasing);
    Vykresli(painter, r, PopisekExportu(TFormatObrazku::Png, r));
    painter.end();
    if (!obraz.save(&soubor, "PNG")) chyba = QStringLiteral("Obrázek se nepodařilo zakódovat do PNG.");
    return Dokonci(cesta, soubor, chyba.isEmpty(), chyba);
}

bool ExportSvg(const QString& cesta, QBuffer& soubor, QString& chyba) {
    const TRozvrzeniExportu r = RozvrzeniExportu(TFormatObrazku::Svg);
    QSvgGenerator svg;
    svg.setOutputDevice(&soubor);
    svg.setSize(r.obraz);
    svg.setViewBox(QRect(QPoint(0, 0), r.obraz));
    svg.setResolution(254); // a unit is 0.1 mm, so the picture has the board's real size
    svg.setTitle(QFileInfo(JmenoSouboru).fileName());
    svg.setDescription(QStringLiteral("Dirkomat"));
    QPainter painter;
    if (!painter.begin(&svg)) return Dokonci(cesta, soubor, false, chyba);
    Vykresli(painter, r, PopisekExportu(TFormatObrazku::Svg, r));
    painter.end();
    return Dokonci(cesta, soubor, chyba.isEmpty(), chyba);
}

bool ExportPdf(const QString& cesta, QBuffer& soubor, QString& chyba) {
    TRozvrzeniExportu r;
    Ramec(r.p);
    QPdfWriter pdf(&soubor);
    pdf.setResolution(int(DpiPdf));
    pdf.setTitle(QFileInfo(JmenoSouboru).fileName());
    pdf.setCreator(QStringLiteral("Dirkomat"));
    const bool nasirku = r.p.W >= r.p.H;
    pdf.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), nasirku ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(OkrajePdfMm, OkrajePdfMm, OkrajePdfMm, OkrajePdfMm), QPageLayout::Millimeter));
    const QRect strana = pdf.pageLayout().paintRectPixels(pdf.resolution());
    RozvrzeniPdf(r, strana.size());
    QPainter painter;
    if (!painter.begin(&pdf)) return Dokonci(cesta, soubor, false, chyba);
    Vykresli(painter, r, PopisekExportu(TFormatObrazku::Pdf, r));
    painter.end();
    return Dokonci(cesta, soubor, chyba.isEmpty(), chyba);
}

// The save dialog with its three file types; typeIndex is the chosen type (0 PNG, 1 SVG, 2 PDF).
bool DialogExportu(QWidget* parent, QString& fileName, int& typeIndex) {
    static const QString filtr = QStringLiteral("Obrázek PNG (*.png)|*.png|Obrázek SVG (*.svg)|*.svg|"
                                                "Dokument PDF (*.pdf)|*.pdf");
    typeIndex = 0;
    if (DialogSeam::Scripted()) {
        const DialogSeam::Answer a = DialogSeam::Take({QStringLiteral("save"), filtr, fileName}, mrCancel);
        if (a.fileName.isEmpty()) return false;
        fileName = a.fileName;
        return true;
    }
    const QStringList typy = {QStringLiteral("Obrázek PNG (*.png)"), QStringLiteral("Obrázek SVG (*.svg)"),
                              QStringLiteral("Dokument PDF (*.pdf)")};
    QFileDialog dialog(parent, QStringLiteral("Exportovat obrázek"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Replacing a file is asked in Czech by the command.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(typy);
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().first();
    typeIndex = std::max<int>(0, int(typy.indexOf(dialog.selectedNameFilter())));
    return true;
}

struct TPresypaciHodiny {
    TPresypaciHodiny() { Screen->SetCursor(crHourGlass); }
    ~TPresypaciHodiny() { Screen->SetCursor(crDefault); }
};
} // namespace

void RozvrzeniPdf(TRozvrzeniExportu& r, QSize strana) {
    const double popisekV = 8 / 25.4 * DpiPdf; // an 8 mm caption line
    const double w = strana.width(), h = std::max(1.0, strana.height() - popisekV);
    r.f = std::min(w / double(r.p.W), h / double(r.p.H));
    const double dw = double(r.p.W) * r.f, dh = double(r.p.H) * r.f;
    // The board and its caption in the middle of the page; the caption starts under the board's
    // left edge.
    const double x0 = std::max(0.0, (w - dw) / 2), y0 = std::max(0.0, (h - dh) / 2);
    r.deska = QRectF(x0, y0, dw, dh);
    r.popisek = QRectF(x0, y0 + dh, w - x0, popisekV);
    // Millimetres on paper per millimetre of board: device units are 1/300 inch, a drawing unit
    // s hundredths of a millimetre.
    r.meritko = r.f * 25.4 / DpiPdf / (r.p.s / 100.0);
    Pera(r);
}

bool FormatPodlePripony(const QString& path, TFormatObrazku& format) {
    const QString p = QFileInfo(path).suffix().toLower();
    if (p == QLatin1String("png"))
        format = TFormatObrazku::Png;
    else if (p == QLatin1String("svg"))
        format = TFormatObrazku::Svg;
    else if (p == QLatin1String("pdf"))
        format = TFormatObrazku::Pdf;
    else
        return false;
    return true;
}

TRozvrzeniExportu RozvrzeniExportu(TFormatObrazku format) {
    TRozvrzeniExportu r;
    Ramec(r.p);
    const double mm = double(r.p.s) / 100; // millimetres per drawing unit
    const double sirkaMm = double(r.p.W) * mm, vyskaMm = double(r.p.H) * mm;
    if (format == TFormatObrazku::Svg) {
        r.f = mm * 10; // units of 0.1 mm
        r.deska = QRectF(0, 0, std::ceil(double(r.p.W) * r.f), std::ceil(double(r.p.H) * r.f));
        const double popisekV = std::max(50.0, std::round(r.deska.width() / 28));
        r.popisek = QRectF(0, r.deska.height(), r.deska.width(), popisekV);
        r.obraz = QSize(int(r.deska.width()), int(r.deska.height() + popisekV));
    } else {
        // 300 dpi at real size, more for a board under 2000 pixels across, less for one too big
        // to allocate.
        double dpi = std::max(DpiPng, NejmensiSirkaPng * 25.4 / sirkaMm);
        dpi = std::min(dpi, NejdelsiStranaPng * 25.4 / std::max(sirkaMm, vyskaMm));
        dpi = std::min(dpi, std::sqrt(NejvicePixeluPng / (sirkaMm * vyskaMm)) * 25.4);
        r.dpi = dpi;
        r.f = dpi / 25.4 * mm;
        // Whole pixels; a product that is whole but for rounding stays that whole number.
        const double w = std::max(1.0, std::ceil(double(r.p.W) * r.f - 1e-6));
        const double h = std::max(1.0, std::ceil(double(r.p.H) * r.f - 1e-6));
        r.deska = QRectF(0, 0, w, h);
        const double popisekV = std::clamp(std::round(w / 28), 30.0, 400.0);
        r.popisek = QRectF(0, h, w, popisekV);
        r.obraz = QSize(int(w), int(h + popisekV));
    }
    r.meritko = 1;
    Pera(r);
    return r;
}

QString PopisekExportu(TFormatObrazku format, const TRozvrzeniExportu& r) {
    QString meritko;
    if (std::abs(r.meritko - 1) < 1e-9)
        meritko = QStringLiteral("1:1");
    else if (r.meritko > 1)
        meritko = Cislo(r.meritko) + QStringLiteral(":1");
    else
        meritko = QStringLiteral("1:") + Cislo(1 / r.meritko);
    if (format == TFormatObrazku::Png) meritko += QStringLiteral(" (%1 dpi)").arg(std::lround(r.dpi));
    const QString jmeno = QFileInfo(JmenoSouboru).fileName();
    return QStringLiteral("%1   měřítko %2").arg(jmeno, meritko);
}

bool ExportujObrazek(const QString& path, TFormatObrazku format, QString& chyba) {
    chyba.clear();
    if (QFileInfo(path).isDir()) {
        chyba = QStringLiteral("Místo souboru tam stojí složka se stejným jménem.");
        return false;
    }
    // Refused before anything is drawn: a device or a FIFO is never replaced by a picture.
    if (const QString proc = KontrolaCileZapisu(path); !proc.isEmpty()) {
        chyba = proc.left(1).toUpper() + proc.mid(1) + QLatin1Char('.');
        return false;
    }
    QBuffer soubor;
    soubor.open(QIODevice::WriteOnly);
    switch (format) {
    case TFormatObrazku::Png:
        return ExportPng(path, soubor, chyba);
    case TFormatObrazku::Svg:
        return ExportSvg(path, soubor, chyba);
    case TFormatObrazku::Pdf:
        return ExportPdf(path, soubor, chyba);
    }
    return false;
}

void TDirkomatForm::Exportovatobrzek1Click() {
    if (PocetOtvoru <= 0) {
        MessageDlg(QStringLiteral("Nejsou načtena žádná data !"), mtInformation, mbOK);
        return;
    }
    // Offered: the board's own name with the picture's extension, beside the board.
    QString nazev;
    if (!JmenoSouboru.isEmpty()) {
        const QFileInfo fi(JmenoSouboru);
        nazev = fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".png"));
    }
    int typ = 0;
    TFormatObrazku format;
    // "Ne" to replacing a file takes the user back to the name, to choose another.
    for (;;) {
        if (!DialogExportu(this, nazev, typ)) return;
        if (!FormatPodlePripony(nazev, format)) {
            // No known extension: the file type chosen in the dialog decides and names it.
            static const TFormatObrazku typy[] = {TFormatObrazku::Png, TFormatObrazku::Svg,
                                                  TFormatObrazku::Pdf};
            static const char* const pripony[] = {".png", ".svg", ".pdf"};
            format = typy[typ];
            nazev += QLatin1String(pripony[typ]);
        }
        const QFileInfo cil(nazev);
        if (!cil.exists() || cil.isDir() ||
            MessageDlg(QStringLiteral("Soubor „%1“ již existuje. Přepsat ?").arg(cil.fileName()),
                       mtConfirmation, mbYes | mbNo) == mrYes)
            break;
    }
    QString chyba;
    bool uspech;
    {
        const TPresypaciHodiny hodiny;
        uspech = ExportujObrazek(nazev, format, chyba);
    }
    if (!uspech)
        MessageDlg(QStringLiteral("Obrázek nelze uložit do souboru „%1“.\n%2")
                       .arg(QDir::toNativeSeparators(nazev), chyba),
                   mtError, mbOK);
}
