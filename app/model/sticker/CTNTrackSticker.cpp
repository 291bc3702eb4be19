/*
 * Binds an SDK track sticker in two steps, one for the look and one for what bindFilter covers.
 */
#include "CTNTrackSticker.h"

#include "CVxProjTrackAnimatedSticker.h"

CTNTrackSticker::CTNTrackSticker(std::int64_t inPoint, std::int64_t duration, const QString& packageId)
    : CTNTrackObj(inPoint, duration)
    , TTNStickerLook(packageId)
{
}

CTNTrackSticker::~CTNTrackSticker() = default;

void CTNTrackSticker::setVxsSticker(CVxProjTrackAnimatedSticker* sticker)
{
    bindLook(sticker);
    bindFilter(sticker);
}
