/*
 * Ties a timeline sticker to its SDK sticker and answers for audio, control points and attachments
 * through it. setVxsSticker comes first: until a sticker is bound, the audio and control point
 * calls return false.
 */
#include "CTNTimelineSticker.h"

#include "CVxAppFxInstance.h"
#include "CVxFxArbitraryData.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "TNAttachmentText.h"
#include "TNTransformControlPoints.h"

CTNTimelineSticker::CTNTimelineSticker(std::int64_t inPoint, std::int64_t duration, const QString& packageId)
    : CTNTimelineObj(inPoint, duration)
    , TTNStickerLook(packageId)
{
}

CTNTimelineSticker::~CTNTimelineSticker() = default;

void CTNTimelineSticker::setVxsSticker(CVxProjTimelineAnimatedSticker* sticker)
{
    bindLook(sticker);
    bindFilter(sticker);
    // The instance is read through the pointer, so null has to skip this step, while the look and
    // the filter above are given the null.
    if (sticker)
        bindInstance(sticker->effectInstance());
}

bool CTNTimelineSticker::hasAudio() const
{
    // The SDK sticker is tested first, as its info is read through the pointer.
    return sdkSticker() && !sdkSticker()->stickerInfo().audioSourcePath.isEmpty();
}

bool CTNTimelineSticker::getTransformKeyFrameControlPoint(const char* name, QPointF* first, QPointF* second) const
{
    // A null name or an unbound sticker ends the call before the helper runs, so first and second
    // are then not written.
    return name && sdkSticker() && readTransformControlPoints(*sdkSticker(), name, first, second);
}

bool CTNTimelineSticker::setTransformKeyFrameControlPoint(const char* name, const QPointF& first, const QPointF& second)
{
    return name && sdkSticker() && writeTransformControlPoints(*sdkSticker(), name, first, second);
}

QString CTNTimelineSticker::getAttachment(const QString& key) const
{
    return attachmentText(sdkSticker(), key);
}

void CTNTimelineSticker::setAttachment(const QString& key, const QString& value)
{
    setAttachmentText(sdkSticker(), key, value);
}
