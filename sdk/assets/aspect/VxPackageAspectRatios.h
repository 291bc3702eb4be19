#pragma once

#include "CVxString.h"

// The aspect ratios for which a package may carry its own description files, one bit each; a mask
// of several bits is a set of supported ratios. Meta data name them ("16v9|9v16"), file names carry
// a suffix ("fx9v16.xml"), and the landscape 16:9 file has none ("fx.xml"). Everything here keeps
// no state and may run on any thread.
enum EVxAspectRatio : int {
    VxAspectRatio16v9 = 0x1,
    VxAspectRatio1v1 = 0x2,
    VxAspectRatio9v16 = 0x4,
    VxAspectRatio4v3 = 0x8,
    VxAspectRatio3v4 = 0x10,
    VxAspectRatio18v9 = 0x20,
    VxAspectRatio9v18 = 0x40,
    VxAspectRatio2d39v1 = 0x80,
    VxAspectRatio2d55v1 = 0x100,
    VxAspectRatio21v9 = 0x200,
    VxAspectRatio9v21 = 0x400,
    VxAspectRatio6v7 = 0x800,
    VxAspectRatio7v6 = 0x1000,
};

// The mask named by a "supportedAspectRatio" text: names joined by "|", each compared exactly
// (case and spaces count); unknown parts add nothing. An empty text means 16:9 only, a text
// without a known name the empty mask.
int parseSupportedAspectRatios(const CVxString& text);

// The file-name suffix of one ratio ("9v16", "2d39v1"); empty for 16:9 and for anything that is
// not exactly one of the thirteen flags.
CVxString aspectRatioFileSuffix(int flag);

// The ratio a package that supports `supported` uses for a request: the request itself when it
// meets the mask, else the supported ratio nearest in width over height (a tie keeps the earlier
// of 16:9, 9:16, 1:1, 4:3, 3:4, 18:9, 9:18, 2.39:1, 2.55:1, 21:9, 9:21, 6:7, 7:6). A request that
// is no single flag counts as 16:9; an empty mask gives 16:9.
int VxNearestAspectRatio(int requested, int supported);
