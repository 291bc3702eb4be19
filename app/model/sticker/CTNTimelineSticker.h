#pragma once

#include "CTNTimelineFxFilter.h"
#include "CTNTimelineObj.h"
#include "CVxPointF.h"
#include "TTNStickerLook.h"

#include <QPointF>
#include <QString>

#include <cstdint>

class CVxProjTimelineAnimatedSticker;

// An animated sticker of the timeline, under the rule of TTNStickerLook.
//
// Threads: GUI thread only.
class CTNTimelineSticker : public CTNTimelineObj,
                           public CTNTimelineFxFilter,
                           public TTNStickerLook<CVxProjTimelineAnimatedSticker> {
    Q_OBJECT

public:
    CTNTimelineSticker(std::int64_t inPoint, std::int64_t duration, const QString& packageId);
    ~CTNTimelineSticker() override;

    void setVxsSticker(CVxProjTimelineAnimatedSticker* sticker);

    bool hasAudio() const;
    bool getTransformKeyFrameControlPoint(const char* name, QPointF* first, QPointF* second) const;
    bool setTransformKeyFrameControlPoint(const char* name, const QPointF& first, const QPointF& second);

    QString getAttachment(const QString& key) const;
    void setAttachment(const QString& key, const QString& value);

    // The editor's row of the sticker, set by the draft reader and the track list.
    int uiIndex = 0;
};
