#pragma once

#include "CVxString.h"

// Facts about the machine, one record per process. SDK initialisation fills the processor count
// and the primary screen size once; effects read the record through their resource manager. The
// descriptive texts and the further integers are filled by whoever knows them.
struct SVxSystemInfo {
    CVxString descriptions[3]
        = { CVxString::fromUtf8("Unknown"), CVxString::fromUtf8("Unknown"), CVxString::fromUtf8("Unknown") };
    int cpuCount = 0;
    int further[3] = {};
    int primaryScreenWidth = 0;
    int primaryScreenHeight = 0;
};

// The process's record, made on first use (safe against concurrent first use) and kept until exit.
SVxSystemInfo& getSystemInfo();

// Fills the processor count and, when Qt has a primary screen, its size; verbose logs them. Without
// a screen it logs "Failed to get primary screen!" and leaves the size. Call on the GUI thread.
void collectSystemInfo(SVxSystemInfo* record, bool verbose);
