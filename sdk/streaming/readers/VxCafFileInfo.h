#pragma once

#include "CVxCafFile.h"
#include "SVxAVFileInfo.h"

// What a probe reports of an open CAF animation: one 8-bit video stream of the animation's size,
// rates and duration, profile and level unknown, upright, SDR, no audio.
SVxAVFileInfo VxCafFileInfo(const CVxCafFile& file);
