/*
 * Ties a description to its parser and tells whether it has anything to draw.
 */
#include "CVxStoryboardDescription.h"

#include "CVxStoryboardTrackGroup.h"

CVxStoryboardDescription::CVxStoryboardDescription(CVxStoryboardDescParser* owner)
    : parser(owner)
{
}

CVxStoryboardDescription::~CVxStoryboardDescription() = default;

bool CVxStoryboardDescription::IsEmpty() const
{
    // Written as !(x > 0) so that NaN also counts as no size.
    return !(sceneWidth > 0) || !(sceneHeight > 0) || entries.empty();
}
