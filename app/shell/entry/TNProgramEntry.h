#pragma once

// The program: what main() runs, and what the end-to-end tests start the same way. Sets the
// process up, makes the application object, takes the single-instance lock, shows the start window and
// runs the event loop until the program ends; answers the exit code: -1 when another copy of the
// program holds the lock, 1 when the lock cannot be made at all.
int tarneloMain(int argc, char** argv);
