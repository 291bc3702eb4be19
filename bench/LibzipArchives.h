#pragma once

#include <string>
#include <utility>
#include <vector>

// libzip as the peer of the SDK's zip code, shared by the benchmarks that compare with it.

// Writes a deflated archive of (name, content) entries at path; names ending in '/' are folders.
void writeLibzipArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);

// What an application does with libzip to extract an archive: folders, then each file streamed
// through a 16 KiB buffer. destination exists; every folder has its own entry.
bool extractWithLibzip(const std::string& archive, const std::string& destination);
