#pragma once

// Tells the user, in the application's message box, that another copy of the program runs and this
// one may not; returns when the user has closed the box.
void showSecondInstanceRefusal();
