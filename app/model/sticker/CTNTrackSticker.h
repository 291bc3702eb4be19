#pragma once

#include "CTNTrackObj.h"
#include "TTNStickerLook.h"

#include <QString>

#include <cstdint>

class CVxProjTrackAnimatedSticker;

// An animated sticker that an older draft keeps on a video track, under the rule of
// TTNStickerLook. Owned by its video track through a QSharedPointer.
//
// Threads: GUI thread only.
class CTNTrackSticker : public CTNTrackObj, public TTNStickerLook<CVxProjTrackAnimatedSticker> {
    Q_OBJECT

public:
    CTNTrackSticker(std::int64_t inPoint, std::int64_t duration, const QString& packageId);
    ~CTNTrackSticker() override;

    void setVxsSticker(CVxProjTrackAnimatedSticker* sticker);
};
