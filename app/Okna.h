// Creating the program's eight windows, in their fixed order, once.
#pragma once

// Creates the main window (shown, so its create and show handlers run) and the seven dialogs
// hidden, then loads the diameters file found at start-up.
void VytvorOkna();
