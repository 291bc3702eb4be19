#pragma once

// What the program probes that open a saved draft share: the start window with the draft's tile,
// the editor opened from it, its monitor played through and the editor closed, each step as a user
// takes it, once the program's state allows (TNProgramProbeSteps).

#include <functional>

class CTNMainEditWindow;
class CTNStartWindow;

CTNStartWindow* startWindow();

// Home, its draft's tile listed and nothing more to do in the background.
bool atHome();

// Once the program is home with its one draft and has settled (the servers pointing nowhere, as no
// server exists here), `session` runs; from the entry function's start-up.
void driveFromHome(std::function<void()> session);

// The draft's tile clicked; `opened` once the editor shows the draft's timeline and has settled.
void openTheDraft(std::function<void(CTNMainEditWindow*)> opened);

// The title bar's close clicked; `closed` once home has settled.
void closeTheEditor(CTNMainEditWindow* editor, std::function<void()> closed);

// The monitor's play clicked; `played` once it has stopped at the end and settled.
void playThrough(CTNMainEditWindow* editor, std::function<void()> played);
