#pragma once

class frmMAIN;

// Connects the main window's commands to the windows of the other parts of
// the program. Kept out of the main window so it does not depend on them.
void CollegaFinestre(frmMAIN& principale);
