// The caption views bound to a media view, as its model clip names them.
#include "CTNClipData.h"

#include "CTNClip.h"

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
