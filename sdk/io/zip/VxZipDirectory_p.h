#pragma once

#include "SVxZipFileHeader_p.h"

#include <vector>

class CVxIODevice;

// The directory records of an archive, and whether they are all of its entries.
struct SVxZipDirectory {
    enum State {
        Complete,
        NotAnArchive, // the device does not start with a local header
        Damaged, // no end record, or a record cut short: entries are missing
        NeedsZip64, // ZIP64 end records, or more records than the end record counts
    };

    std::vector<SVxZipFileHeader> headers;
    State state = NotAnArchive;
};

// Reads the directory of the archive on a random-access device that is open for reading: checks
// that the archive starts with a local header, finds the end record behind the last 64 KiB of
// comment at most, and reads the records it announces. Problems are logged as warnings and end the
// reading with the records read so far. Reads through a small window, so memory stays bounded by
// the records themselves, which must lie inside the device. The device's position is left anywhere.
SVxZipDirectory VxReadZipDirectory(CVxIODevice& device);
