#pragma once

#include "CVxString.h"
#include "VxRatioClass.h"

// How packages name the aspect-ratio classes (VxRatioClass.h) for which they carry description
// files of their own: meta data list names ("16v9|9v16"), file names carry a suffix before the
// extension ("fx9v16.xml"), and the landscape 16:9 file has none ("fx.xml"). A mask of several
// class bits is a set of supported ratios. Nothing here keeps state; any thread.

// The mask named by a "supportedAspectRatio" text: names joined by "|" ("16v9", "1v1", "9v16",
// "4v3", "3v4", "18v9", "9v18", "2d39v1", "2d55v1", "21v9", "9v21", "6v7", "7v6"), each compared
// exactly, case and spaces included; other parts add nothing. An empty text means 16:9 only, a text
// without a known name the empty mask.
int parseSupportedAspectRatios(const CVxString& text);

// The file-name suffix of one class, its name; empty for 16:9 and for anything that is not exactly
// one class.
CVxString aspectRatioFileSuffix(int flag);

// The class whose files a package that supports `supported` uses for a request: the request itself
// when it meets the mask, else the supported class nearest to it (VxNearestAspectRatioCode). A
// request that is not exactly one class counts as 16:9, and so does an empty mask's answer.
int VxNearestSupportedAspectRatio(int requested, int supported);
