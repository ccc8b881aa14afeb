// The drawing written as a picture file: the whole board fitted with its margin, in the present
// display mode and colours, the travel path when it is shown, and a caption line with the file
// name and the scale. Drawn by the same routine as the screen (KresliDesku).
#pragma once

#include "Kresleni.h"

#include <QRectF>
#include <QSize>
#include <QString>

enum class TFormatObrazku { Png, Svg, Pdf };

// The format that a file name's extension names (letter case ignored); false for any other.
bool FormatPodlePripony(const QString& path, TFormatObrazku& format);

// Where the board goes in a picture of the given format: the drawing routine's parameters and the
// scale from drawing units to the device's units.
struct TRozvrzeniExportu {
    TParametryKresleni p;
    double f = 1;       // device units per drawing unit
    double dpi = 300;   // PNG: pixels per inch of the board at real size
    double meritko = 1; // length on the picture (mm) per length on the board (mm); SVG and PNG: 1
    QSize obraz;        // PNG and SVG: the whole picture in device units, caption included
    QRectF deska;       // the board's area in device units
    QRectF popisek;     // the caption line's area in device units
};

// The layout of a PNG or SVG picture of the loaded board (the PDF's follows its page).
TRozvrzeniExportu RozvrzeniExportu(TFormatObrazku format);

// The layout of the PDF on a page whose printable area is `strana` device units (1/300 inch): the
// board as large as fits above its caption line, the two centred on the page.
void RozvrzeniPdf(TRozvrzeniExportu& r, QSize strana);

// The caption line: the file's name and the scale.
QString PopisekExportu(TFormatObrazku format, const TRozvrzeniExportu& r);

// Writes the picture through a temporary file beside the target, which replaces the target only
// when everything was written. On failure returns false and a Czech reason in chyba.
bool ExportujObrazek(const QString& path, TFormatObrazku format, QString& chyba);
