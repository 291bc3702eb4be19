// The caption views bound to a media view, as its model clip names them, and their captions put
// back where the views stand.
#include "CTNClipData.h"

#include "CTNClip.h"
#include "CTNTimelineCaption.h"
#include "TNCaptionBindingSelection.h"
#include "TNTimeUnits.h"

void CTNClipData::buildBoundCaptions(const QMap<int, QMap<std::int64_t, QSharedPointer<CTNClipData>>>& captions)
{
    boundItems.clear();
    const CTNClip* clip = getModelClip();
    if (!isClip() || !clip)
        return;
    const TNAutoCaptionList bound = clip->getAutoCaptionList();
    for (const auto& [layer, time] : bound)
        if (const QSharedPointer<CTNClipData> caption = captions.value(layer).value(time))
            boundItems.append(caption.data());
}

void CTNClipData::realignBoundCaptions()
{
    const CTNClip* clip = getModelClip();
    if (!isClip() || !clip || clip->getAutoCaptionList().empty())
        return;
    const TNClipLocation location = locationOfClip(*clip);
    for (const CTNClipData* view : qAsConst(boundItems)) {
        CTNTimelineCaption* caption = captionOfView(*view);
        if (!caption)
            continue;
        caption->movePosition(tnMsToUs(view->inPoint) - caption->getInPoint());
        caption->setClipTag(location);
    }
}
