#pragma once

// Loads Qt's own Italian translations (packaged with Qt) into the
// application, so standard buttons and dialogs (Yes/No, Open, Save As) speak
// Italian like the rest of the program. False when they are not installed.
bool CaricaTraduzioniQt();
