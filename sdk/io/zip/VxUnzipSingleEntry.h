#pragma once

#include "CVxByteArray.h"

// The content of the only entry of an archive held in memory, stored or deflated. Empty when the
// data are not an archive, hold any other number of entries, or the entry cannot be read whole:
// its data lie outside zipData, inflate to more or fewer bytes than it declares, or fail their
// CRC-32. Problems are logged as warnings, except the wrong entry count. Any thread.
CVxByteArray unzipSingleEntry(const CVxByteArray& zipData);
