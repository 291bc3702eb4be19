#pragma once

#include <QSize>
#include <QString>

#include <array>

// One of the nine standard aspect ratios of the application: its code, its name (the key of a
// project's per-ratio documents and of the default ratio), its width-to-height value and the video
// size a timeline is fitted to for it.
struct STNAspectRatio {
    int code;
    const char* name;
    double value;
    QSize size;
};

// In the order in which a timeline's shape is compared with them: 16:9, 4:3, 1:1, 3:4, 9:16, 9:21,
// 21:9, 2:1, 1:2 (codes 1, 2, 3, 4, 5, 7, 6, 8, 9).
const std::array<STNAspectRatio, 9>& aspectRatios();
// The ratio of a code from 1 to 9; null for any other code.
const STNAspectRatio* aspectRatioOfCode(int code);
// The first ratio, in the order above, whose value differs from the width-to-height value by less
// than 0.01; null when none does.
const STNAspectRatio* aspectRatioOfValue(float value);
