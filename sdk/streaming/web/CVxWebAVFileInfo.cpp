#include "CVxWebAVFileInfo.h"

#include <algorithm>

int CVxWebAVFileInfo::segmentIndexAt(std::int64_t time) const
{
    if (segments.empty())
        return -1;
    const auto found = std::lower_bound(segments.begin(), segments.end(), time,
        [](const SVxWebSegment& segment, std::int64_t t) { return segment.start < t; });
    if (found == segments.end()) {
        const SVxWebSegment& last = segments.back();
        return time - last.start < last.duration ? static_cast<int>(segments.size()) - 1 : -1;
    }
    const int index = static_cast<int>(found - segments.begin());
    if (found->start == time)
        return index;
    return index == 0 ? -1 : index - 1;
}
