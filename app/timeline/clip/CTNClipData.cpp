#include "CTNClipData.h"

#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTrack.h"
#include "CTNTrackWidget.h"
#include "SVxAVFileInfo.h"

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

namespace {

const QString kFootageIdKey = QStringLiteral("ZVTemplate-FootageId");

} // namespace

QString CTNClipData::getFootageId() const
{
    const CTNClip* clip = getModelClip();
    return clip ? clip->getAttachment(kFootageIdKey) : QString();
}

void CTNClipData::setFootageId(const QString& footageId)
{
    if (CTNClip* clip = getModelClip())
        clip->setAttachment(kFootageIdKey, footageId);
}

bool CTNClipData::isPictureFile(const QString& path)
{
    return CTNEngineManager::instance()->getAVFileType(path) == VxAVFileTypeImage;
}
