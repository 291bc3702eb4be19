#pragma once

#include <vector>

struct SVxDisplayOutput;

// Whether the display can show HDR: the first output of the first adapter uses the PQ BT.2020
// colour space. Called on the GUI thread.
bool VxIsHdrDisplay();

// The decision on a list of outputs: only the first one's colour space counts, and any output whose
// description fails answers no.
bool VxIsHdrFirstOutput(const std::vector<SVxDisplayOutput>& outputs);
