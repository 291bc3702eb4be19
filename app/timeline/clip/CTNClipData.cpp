#include "CTNClipData.h"

#include "CTNTrack.h"
#include "CTNTrackWidget.h"

CTNClipData::CTNClipData() = default;

CTNClipData::CTNClipData(const CTNClipData& other)
    : QObject()
{
    kind = other.kind;
    filePath = other.filePath;
    resourceUrl = other.resourceUrl;
    displayName = other.displayName;
    inPoint = other.inPoint;
    outPoint = other.outPoint;
    trimIn = other.trimIn;
    trimOut = other.trimOut;
    mediaLength = other.mediaLength;
    speed = other.speed;
    isImage = other.isImage;
    originalSoundOff = other.originalSoundOff;
    isFreeze = other.isFreeze;
    ownerTrack = other.ownerTrack;
    waveformScale = other.waveformScale;
}

CTNClipData::~CTNClipData() = default;

CTNClip* CTNClipData::getModelClip() const
{
    if (!ownerTrack || !isClip())
        return nullptr;
    return ownerTrack->getModelClipByIndex(ownerTrack->indexOfClipData(this));
}

void CTNClipData::setInOut(std::int64_t in, std::int64_t out)
{
    outPoint = out;
    inPoint = in;
}
