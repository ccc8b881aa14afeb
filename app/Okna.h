// Creating the program's windows, in their fixed order, once.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Creates the main window (shown, so its create and show handlers run) and the dialogs
// hidden, then loads the diameters file found at start-up.
void VytvorOkna();
// Reads the diameters file of a drill-data file named on the command line (StartovniSouborPrumeru),
// once the diameters dialog exists; the last step of VytvorOkna.
void NactiStartovniPrumery();
// For the test and benchmark programs: the windows made as the program makes them, with dialogs
// answered from a script, number texts independent of the machine's regional settings, and no
// quitting when a window closes. Call it once the QApplication exists.
void VytvorOknaBezObsluhy();

// The main window's tool windows (the layer list, the copper check) made its own, so the window
// manager keeps them above it rather than behind it after a click; called by their constructors.
void PatriHlavnimuOknu(QWidget* okno);
// A tool window put beside the main window, at its top or its bottom, on the screen where there is
// room; where there is none (the main window maximised), over the right edge of the drawing area,
// never over the menu or the tool bar.
void PolozVedleHlavnihoOkna(QWidget* okno, bool dole);
// Moved below `jine` (another window's frame) when it lies over it and the screen has room.
void PolozPod(QWidget* okno, const QRect& jine);
// Its place (a frame's top left corner) for a main window's frame `hlavni` with its drawing area
// `kresba` on the screen's free area `obrazovka`; the window within the screen as far as it fits.
QPoint MistoVedleOkna(QRect hlavni, QRect kresba, QRect obrazovka, QSize velikost, bool dole);
