// Creating the program's windows, in their fixed order, once.
#pragma once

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
