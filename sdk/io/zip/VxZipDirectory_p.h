#pragma once

#include "SVxZipFileHeader_p.h"

#include <vector>

class CVxIODevice;

// Reads the directory of the archive on a random-access device that is open for reading: checks
// that the archive starts with a local header, finds the end record behind the last 64 KiB of
// comment at most, and reads the records it announces. Problems are logged as warnings and end the
// reading with the records read so far. Reads through a small window, so memory stays bounded by
// the records themselves, which must lie inside the device. The device's position is left anywhere.
std::vector<SVxZipFileHeader> VxReadZipDirectory(CVxIODevice& device);
