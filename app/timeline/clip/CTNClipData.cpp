/*
 * Sets up, copies and tears down the view of one timeline item, and works out its span, its size
 * and the model objects behind it. A clip view stores no pointer to its model clip: getModelClip
 * looks it up through ownerTrack on each call, and the audio, video and footage id accessors build
 * on that, so they give null or empty once the row is gone. Captions, stickers and timeline
 * effects are reached through modelObjects instead. When a clip moves, setTimeRange passes the
 * change on to its boundItems before storing the new span.
 */
#include "CTNClipData.h"

#include "CTNAudioClipFilter.h"
#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrack.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CVxStreamingContext.h"
#include "SVxAVFileInfo.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

const QString kFootageIdKey = QStringLiteral("ZVTemplate-FootageId");

} // namespace

CTNClipData::CTNClipData()
{
    attachGenerators();
    // The manager is shared, so this view also hears of downloads that other views started; the
    // slot picks out its own by the task ids recorded in the two download maps.
    connect(CTNHttpGetEffectManager::getInstance(), &CTNHttpGetEffectManager::signalloadFileFinish, this,
        &CTNClipData::onDownloadFileFinished);
}

// A copy does not hear downloads end; it finds the files on its next refresh.
CTNClipData::CTNClipData(const CTNClipData& other)
    : QObject()
{
    attachGenerators();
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
    hasTaggedEffect = other.hasTaggedEffect;
    hasTaggedFilter = other.hasTaggedFilter;
    authedMaterial = other.authedMaterial;
    privateMaterial = other.privateMaterial;
    stickerIcon = other.stickerIcon;
    thumbnails = other.thumbnails;
    thumbnailDownloads = other.thumbnailDownloads;
    waveformDownloads = other.waveformDownloads;
}

void CTNClipData::attachGenerators()
{
    iconGetter.setReceiver(this);
    waveformGetter.setContext(CVxStreamingContext::getInstance());
    waveformGetter.setReceiver(this);
}

CTNClipData::~CTNClipData()
{
    // Before anything else, so that no late result reaches a view on its way out.
    waveformGetter.setReceiver(nullptr);
    iconGetter.setReceiver(nullptr);
}

CTNClip* CTNClipData::getModelClip() const
{
    if (!ownerTrack || !isClip())
        return nullptr;
    // Views and model clips are matched by position alone, so the answer is right only while the
    // row's clip views and the model track stand in the same order. Between changing one and the
    // other, this can return a neighbour.
    return ownerTrack->getModelClipByIndex(ownerTrack->indexOfClipData(this));
}

QObject* CTNClipData::getFirstModelObject() const
{
    // The list holds guarded pointers: a first object that was deleted reads as null, and later
    // ones are not tried in its place.
    return modelObjects.isEmpty() ? nullptr : modelObjects.first().data();
}

CTNTimelineObj* CTNClipData::getTimelineItem() const
{
    return qobject_cast<CTNTimelineObj*>(getFirstModelObject());
}

CTNFilter* CTNClipData::getTimelineItemEffect() const
{
    // May be null; qobject_cast passes null through, so a view without a model object falls to the
    // last return.
    QObject* item = getFirstModelObject();
    if (const auto* caption = qobject_cast<CTNTimelineCaption*>(item))
        return caption->getFilter();
    if (const auto* compound = qobject_cast<CTNTimelineCompoundCaption*>(item))
        return compound->getFilter();
    if (const auto* sticker = qobject_cast<CTNTimelineSticker*>(item))
        return sticker->getFilter();
    return nullptr;
}

std::vector<CTNTimelineFilter*> CTNClipData::modelEffects() const
{
    std::vector<CTNTimelineFilter*> fxs;
    for (const QPointer<QObject>& object : modelObjects)
        if (auto* fx = qobject_cast<CTNTimelineFilter*>(object.data()))
            fxs.push_back(fx);
    return fxs;
}

QSharedPointer<CTNAudioClipFilter> CTNClipData::getAudioVolumeFx() const
{
    CTNClip* clip = getModelClip();
    return clip ? clip->getAudioVolumeFx() : QSharedPointer<CTNAudioClipFilter>();
}

CTNVideoClipFilter* CTNClipData::getPropertyVideoFx() const
{
    auto* clip = qobject_cast<CTNVideoClip*>(getModelClip());
    return clip ? clip->getPropertyVideoFx() : nullptr;
}

void CTNClipData::setTimeRange(std::int64_t in, std::int64_t out, bool moveBound)
{
    // Has to run before inPoint is overwritten, because both the delta and the zero test in
    // shiftBoundItems use the old value. Moving a clip from 1000 to 1500 shifts its items by 500.
    if (moveBound && !CTNTimelineWidgetManager::getInstance()->m_trimInProgress)
        shiftBoundItems(in - inPoint);
    outPoint = out;
    inPoint = in;
}

void CTNClipData::shiftBoundItems(std::int64_t delta)
{
    if (!isClip() || delta == 0)
        return;
    // Equal in points go in the reverse of their list order.
    QList<CTNClipData*> items = boundItems;
    std::reverse(items.begin(), items.end());
    std::stable_sort(items.begin(), items.end(),
        [](const CTNClipData* a, const CTNClipData* b) { return a->inPoint < b->inPoint; });
    const bool trimming = CTNTimelineWidgetManager::getInstance()->m_trimInProgress;
    for (CTNClipData* item : qAsConst(items)) {
        if (item->inPoint + delta < 0) {
            // Ascending order brings the earliest item here first. For a clip at 200 with items at
            // 100 and 300 that moves to 0, the delta is -200 and the first item would land at
            // -100; the delta becomes -100 and the items end at 0 and 200. Had the clip moved to
            // 50 instead, the delta of -150 would also take the first item below 0, and nothing
            // would move.
            if (inPoint + delta != 0)
                return;
            delta = -item->inPoint;
        }
        // Comes before the item's own in point changes, since the nested call adds the delta to
        // that old value in its zero test. For items that are not clips it returns at once.
        if (!trimming)
            item->shiftBoundItems(delta);
        item->inPoint += delta;
        item->outPoint += delta;
    }
}

QString CTNClipData::getFootageId() const
{
    CTNClip* clip = getModelClip();
    return clip ? clip->getAttachment(kFootageIdKey) : QString();
}

void CTNClipData::setFootageId(const QString& id)
{
    if (CTNClip* clip = getModelClip())
        clip->setAttachment(kFootageIdKey, id);
}

void CTNClipData::updateTemplateGroup()
{
    const QString id = getFootageId();
    if (id.isEmpty()) {
        templateGroupLabel.clear();
    } else {
        CTNEngineManager* bridge = CTNEngineManager::instance();
        CTNTimelineWidgetManager::getInstance()->addFootageId(bridge ? bridge->getCurrentRatio() : QString(), id);
        // The id "footage2" leaves 2 and is labelled 3. Text that is no number converts to 0 and
        // is labelled 1.
        const int group = QString(id).remove(QStringLiteral("footage")).toInt();
        templateGroupLabel = QCoreApplication::translate("CTNClipData", "templateGroup") + QString::number(group + 1);
    }
    if (ownerTrack)
        ownerTrack->update(CTNTrackWidget::clipRect(this));
}

int CTNClipData::viewWidth() const
{
    if (trimIn < 0 || trimOut <= 0 || trimIn >= trimOut)
        return 0;
    // At a scale of 0.5, a trim of 4000 ms at speed 2 is 1000 pixels wide; a fraction of a pixel
    // is dropped. The speed must not be 0.
    return static_cast<int>(std::floor(CTNTimelineWidgetManager::getInstance()->getScale() * (trimOut - trimIn) / speed));
}

std::int64_t CTNClipData::shownLength() const
{
    return static_cast<std::int64_t>(float(trimOut - trimIn) / speed);
}

int CTNClipData::viewHeight() const
{
    switch (kind) {
    case kVideoClip:
    case kPackagedTransition:
    case kBuiltinTransition:
        return 70;
    case kAudioClip:
        return 50;
    default:
        return 26;
    }
}

QImage CTNClipData::scaleThumbnail(const QImage& image, int width, int height)
{
    return CTNTrackWidget::cropImageToSize(image, width, height);
}

bool CTNClipData::isVideoWithAudio() const
{
    if (filePath.isEmpty())
        return false;
    SVxAVFileInfo info {};
    // The fields of info are read only after the probe succeeds, so a file that cannot be probed
    // counts as having no audio.
    return CVxStreamingContext::getInstance()->getAVFileInfo(CVxString::fromQString(filePath), &info, 0)
        && info.avFileType == VxAVFileTypeAudioVideo && info.audioStreamCount > 0;
}

bool CTNClipData::isPictureFile(const QString& path)
{
    return CTNEngineManager::instance()->getAVFileType(path) == VxAVFileTypeImage;
}
