/*
 * Decides whether a track has anything to show; the destructor sits here because
 * CVxStoryboardTextDesc is a complete type here.
 */
#include "CVxStoryboardTrack.h"

#include "CVxStoryboardTextDesc.h"

CVxStoryboardTrack::CVxStoryboardTrack(CVxStoryboardDescription* owner, bool text)
    : description(owner)
    , isText(text)
{
}

CVxStoryboardTrack::~CVxStoryboardTrack() = default;

bool CVxStoryboardTrack::IsShowable() const
{
    if (source.isEmpty() || clipStart >= clipEnd)
        return false;
    if (sourceKind == VxStoryboardSourceInputVideo || sourceKind == VxStoryboardSourceText)
        return true;
    // Only a rectangle collapsed both ways fails; 100 wide by 0 high passes.
    return !(rect.left >= rect.right && rect.bottom >= rect.top);
}
