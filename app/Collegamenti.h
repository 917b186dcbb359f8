#pragma once

class frmMAIN;

// Connects the main window's commands to the windows of the other parts of
// the program. Kept out of the main window so it does not depend on them.
void CollegaFinestre(frmMAIN& principale);

// The windows loaded hidden at start-up, after the main window was set up:
// the archive window (and with it the evening archive).
void CaricaFinestreNascoste();
