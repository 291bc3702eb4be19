/*
 * Answers which keyframes lie around a time by searching the sorted keyframe table.
 */
#include "CVxAVFileExtraInfo.h"

#include <iterator>

VxResult CVxAVFileExtraInfo::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAVFileExtraInfo))
        return VxGetInterface(static_cast<IVxAVFileExtraInfo*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

bool CVxAVFileExtraInfo::getKeyframesAround(std::int64_t time, std::int64_t* previousOut, std::int64_t* nextOut)
{
    std::int64_t previous = -1;
    std::int64_t next = -1;
    // The entry found is strictly later, so a keyframe at the time itself counts as the previous
    // one: with keys 0 and 2000000, time 2000000 gives 2000000 and -1.
    const auto after = m_keyframes.upper_bound(time);
    if (after != m_keyframes.end())
        next = after->first;
    if (after != m_keyframes.begin())
        previous = std::prev(after)->first;
    if (previousOut)
        *previousOut = previous;
    if (nextOut)
        *nextOut = next;
    return !m_keyframes.empty();
}
