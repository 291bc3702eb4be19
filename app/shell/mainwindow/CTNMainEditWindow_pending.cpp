// Placeholders of the main edit window's members that are written elsewhere: each is the least
// that lets the window be built, shown and closed, and goes from here when its real form lands.
#include "CTNMainEditWindow.h"

// ---- The title bar's upload button, whose work belongs to uploads ----

void CTNMainEditWindow::on_btnUploadClicked() { }
