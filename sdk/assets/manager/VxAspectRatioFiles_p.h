#pragma once

#include "CVxAspectRatioFileTable.h"

class CVxAssetPackage;

// Which types keep aspect-ratio file tables (0, 6, 14, 15, 19, 20, 21), and what a ready package of
// one of them puts in its table.

constexpr int kAspectRatioTableCount = 7;

// The table slot of a type, 0 to 6 in type order; -1 for a type without a table.
int aspectRatioTableSlot(int assetType);
// The path that the package's description accessor gives for each class, which already falls back
// to the nearest supported ratio; for a video effect also its effect name. The package is of a type
// with a table.
SVxAspectRatioFiles collectAspectRatioFiles(const CVxAssetPackage& package);
