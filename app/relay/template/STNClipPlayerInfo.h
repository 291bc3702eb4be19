#pragma once

#include <QtGlobal>

// The clip monitor's state that template mode keeps for each footage holder: where the trim
// window starts in the material and how far the ruler was scrolled.
struct STNClipPlayerInfo {
    // Milliseconds.
    qint64 trimIn = 0;
    int scrollbarValue = 0;
};
