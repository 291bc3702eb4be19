#pragma once

// Aspect-ratio classes of pictures, as bit values, the set that asset packages also declare as
// their supported ratios.
enum VxAspectRatioClass : int {
    VxAspectRatio16v9 = 1,
    VxAspectRatio1v1 = 2,
    VxAspectRatio9v16 = 4,
    VxAspectRatio4v3 = 8,
    VxAspectRatio3v4 = 16,
    VxAspectRatio18v9 = 32,
    VxAspectRatio9v18 = 64,
    VxAspectRatio239v100 = 128,
    VxAspectRatio255v100 = 256,
    VxAspectRatio21v9 = 512,
    VxAspectRatio9v21 = 1024,
    VxAspectRatio7v6 = 2048,
    VxAspectRatio6v7 = 4096,
};

// The class whose ratio (width / height) is nearest to ratio, compared as floats; on a tie, or for
// a NaN, the class that comes first in the order 16:9, 9:16, 1:1, 4:3, 3:4, 18:9, 9:18, 2.39:1,
// 2.55:1, 21:9, 9:21, 7:6, 6:7.
int VxAspectRatioCode(float ratio);
// The same choice among the classes whose bits are in mask; 0 when mask holds none.
int VxNearestAspectRatioCode(float ratio, int mask);
// The ratio of one class; 0 for a value that is not exactly one class.
float VxAspectRatioValue(int code);
// The class of an aspect-ratio index as effect settings carry it: 2 raised to the index for 1 to
// 12, 16:9 for 0 and for any other value.
int VxAspectRatioIndexToCode(int index);
// The index of one class: 0 for 16:9 and for any value that is not exactly one class.
int VxAspectRatioFlagToIndex(int flag);
