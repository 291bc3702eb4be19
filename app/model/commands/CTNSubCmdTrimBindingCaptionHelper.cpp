#include "CTNSubCmdTrimBindingCaptionHelper.h"

#include "CTNClip.h"
#include "CTNTimelineCaption.h"

bool CTNSubCmdTrimBindingCaptionHelper::redo()
{
    if (clipView && trackList && clipView->isClip())
        removeBoundViews();
    return true;
}

void CTNSubCmdTrimBindingCaptionHelper::updateInBoundClip(std::int64_t from, std::int64_t to)
{
    const CTNTimelineCaption* caption = clipView && trackList ? liveCaptionOf(*clipView) : nullptr;
    if (CTNClip* clip = caption ? boundClipOf(*caption) : nullptr)
        clip->moveAutoCaption(caption->getZValue(), from, caption->getZValue(), to);
}
