#pragma once

#include "SVxFaceDetection.h"

#include <algorithm>
#include <vector>

// Drops the entries of a map keyed by face id whose face is not in this frame's list.
template <typename Map> void VxForgetMissingFaces(Map& entries, const std::vector<SVxFaceDetection>& faces)
{
    for (auto entry = entries.begin(); entry != entries.end();) {
        const bool present = std::any_of(
            faces.begin(), faces.end(), [&entry](const SVxFaceDetection& face) { return face.id == entry->first; });
        entry = present ? std::next(entry) : entries.erase(entry);
    }
}
