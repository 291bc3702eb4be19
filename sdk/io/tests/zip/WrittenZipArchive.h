#pragma once

#include "SVxZipFileHeader_p.h"

#include <string>
#include <vector>

// A zip archive's bytes taken apart for the writer's tests: its directory, the end record and the
// local header and inflated content of every entry.
struct SWrittenZipEntry {
    SVxZipFileHeader record;
    SVxZipLocalFileHeader local;
    std::string name;
    std::string data; // the stored deflate stream
    std::string content;
};

struct SWrittenZipArchive {
    std::vector<SWrittenZipEntry> entries;
    SVxZipEndOfDirectory end;

    std::vector<std::string> names() const;
    const SWrittenZipEntry* find(const std::string& name) const;
};

SWrittenZipArchive readWrittenZip(const std::string& bytes);
