#include "TNItemWrappers.h"

#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackSticker.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"

namespace {

template <typename Sdk, typename Wrapper, typename Get> Sdk* heldBy(const Wrapper& wrapper, Get get)
{
    CVxRefPtr<Sdk> held;
    (wrapper.*get)(&held);
    return held.get();
}

} // namespace

CVxProjTimelineCaption* sdkOf(const CTNTimelineCaption& caption)
{
    return heldBy<CVxProjTimelineCaption>(caption, &CTNTimelineCaption::getVxsCaption);
}

CVxProjTimelineCompoundCaption* sdkOf(const CTNTimelineCompoundCaption& caption)
{
    return heldBy<CVxProjTimelineCompoundCaption>(caption, &CTNTimelineCompoundCaption::getVxsCompoundCaption);
}

CVxProjTimelineAnimatedSticker* sdkOf(const CTNTimelineSticker& sticker)
{
    return heldBy<CVxProjTimelineAnimatedSticker>(sticker, &CTNTimelineSticker::getVxsSticker);
}

CVxProjTrackCaption* sdkOf(const CTNTrackCaption& caption)
{
    return heldBy<CVxProjTrackCaption>(caption, &CTNTrackCaption::getVxsCaption);
}

CVxProjTrackCompoundCaption* sdkOf(const CTNTrackCompoundCaption& caption)
{
    return heldBy<CVxProjTrackCompoundCaption>(caption, &CTNTrackCompoundCaption::getVxsCompoundCaption);
}

CVxProjTrackAnimatedSticker* sdkOf(const CTNTrackSticker& sticker)
{
    return heldBy<CVxProjTrackAnimatedSticker>(sticker, &CTNTrackSticker::getVxsSticker);
}
