#pragma once

#include "CVxString.h"
#include "SVxWarpControlPoint.h"
#include "VxStringHash.h"

#include <mutex>
#include <unordered_map>

// Reads the description file at path: its first top-level "warp" element, for warpType. False, with
// "Warp Description file loading failed" logged, when the file cannot be opened; a file without a
// "warp" element reads as an empty description.
bool VxReadWarpDescriptionFile(const CVxString& path, std::int32_t warpType, SVxWarpDescription* out);

// The descriptions read so far in this process, by path alone (not by warp type), never emptied:
// each file is parsed once. Any rendering thread may look up and fill it.
class CVxWarpDescriptionCache {
public:
    static CVxWarpDescriptionCache& Instance();

    // The description cached under the path; false when there is none.
    bool Find(const CVxString& path, SVxWarpDescription* out);
    // Keeps the first description inserted under a path when two threads read the same file.
    void Insert(const CVxString& path, const SVxWarpDescription& description);

private:
    CVxWarpDescriptionCache() = default;

    std::mutex m_mutex;
    std::unordered_map<CVxString, SVxWarpDescription> m_descriptions;
};
