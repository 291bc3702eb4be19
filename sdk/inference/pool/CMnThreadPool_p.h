#pragma once

#include <vector>

// Pins the calling worker thread to the processors given; a refusal is logged and the thread runs
// unpinned.
void pinCurrentThread(const std::vector<int>& processors);
// Throws std::system_error as thread creation does once the test limit of thread starts is used up.
void countThreadStart();
