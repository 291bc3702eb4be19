/*
 * Defines the constructors, moves and destructors of a group and of a list entry where tracks and
 * groups are complete types, since the entry's header only forward-declares the classes its two
 * unique_ptr members delete.
 */
#include "CVxStoryboardTrackGroup.h"

SVxStoryboardTrackEntry::SVxStoryboardTrackEntry(std::unique_ptr<CVxStoryboardTrack> entryTrack)
    : track(std::move(entryTrack))
{
}

SVxStoryboardTrackEntry::SVxStoryboardTrackEntry(std::unique_ptr<CVxStoryboardTrackGroup> entryGroup)
    : group(std::move(entryGroup))
{
}

SVxStoryboardTrackEntry::SVxStoryboardTrackEntry(SVxStoryboardTrackEntry&&) noexcept = default;
SVxStoryboardTrackEntry& SVxStoryboardTrackEntry::operator=(SVxStoryboardTrackEntry&&) noexcept = default;
SVxStoryboardTrackEntry::~SVxStoryboardTrackEntry() = default;

CVxStoryboardTrackGroup::CVxStoryboardTrackGroup(CVxStoryboardDescription* owner)
    : description(owner)
{
}

CVxStoryboardTrackGroup::~CVxStoryboardTrackGroup() = default;
