#pragma once

class QWidget;

// The toast that tells the user no server answers and the program works on offline: once a run,
// over the window that learns it first (the start window from the network service's first answer
// without a server, the main edit window from its background pictures).
//
// Threads: GUI thread only.
void tellOfflineOnce(QWidget* window);

// For tests: the next call shows the toast again.
void resetOfflineNotice();
