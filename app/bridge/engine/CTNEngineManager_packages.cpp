// What a timeline carries out as a template or a published draft: the installed packages it uses,
// the loose pictures its built-in effects and stickers read, and the template tags of its objects.
#include "CTNEngineManager.h"

#include "CVxAppFxInstance.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTimelineVideoFx.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjTransition.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "ITNEffectWrappers.h"
#include "ITNFootageIdSource.h"
#include "ITNTimelineItems.h"
#include "ITNTimelineWrappers.h"
#include "TNAttachmentText.h"
#include "TNTimelineAccess_p.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

const QString kTagDisplayNameKey = QStringLiteral("ZVTemplate-DisplayName");

void insertId(QSet<QString>& ids, const CVxString& id)
{
    if (!id.isEmpty())
        ids.insert(id.toQString());
}

void insertCaptionIds(QSet<QString>& ids, const CVxProjCaption& caption)
{
    insertId(ids, caption.getCaptionStylePackageId());
    const SVxCaptionPackageIds& packages = caption.captionPackageIds();
    for (const CVxString* id : { &packages.context, &packages.renderer, &packages.animation, &packages.inAnimation,
             &packages.outAnimation })
        insertId(ids, *id);
}

void insertStickerIds(QSet<QString>& ids, const CVxProjAnimatedSticker& sticker)
{
    insertId(ids, sticker.getPackageId());
    insertId(ids, sticker.inAnimationId());
    insertId(ids, sticker.outAnimationId());
    insertId(ids, sticker.periodAnimationId());
}

void tag(CVxProjObject* object, const char* key, const QString& value)
{
    setAttachmentText(object, QString::fromLatin1(key), value);
}

} // namespace

bool CTNEngineManager::collectTimelinePackages(
    CTNTimeline* timeline, QSet<QString>& packageIds, QSet<QString>& imageFiles, bool templateTagging) const
{
    packageIds.clear();
    imageFiles.clear();
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    const ITNEffectWrappers* fxWrappers = effectWrappers();
    if (!timeline || !sdkTimeline || !fxWrappers)
        return false;

    // Tagging goes through the wrappers, so the walk keeps its own list.
    QMap<QString, QList<CVxProjObject*>> adjustGroups;
    const QList<CTNTimelineFilter*> fxs = timelineWrappers()->timelineFxs(*timeline);
    for (CTNTimelineFilter* fx : fxs) {
        const CVxRefPtr<CVxProjTimelineFilter> sdkFx = fxWrappers->vxsFx(*fx);
        if (!sdkFx)
            continue;
        const QString group = attachmentText(sdkFx.get(), QStringLiteral("Adjust"));
        if (!group.isEmpty()) {
            if (templateTagging)
                tag(sdkFx.get(), "ZVTemplate-DisplayName", QStringLiteral("Adjust"));
            adjustGroups[group].append(sdkFx.get());
        }
        const auto* videoFx = dynamic_cast<const CVxProjTimelineVideoFx*>(sdkFx.get());
        if (videoFx && !videoFx->packageId().isEmpty()) {
            packageIds.insert(videoFx->packageId().toQString());
            if (templateTagging)
                setAttachmentText(sdkFx.get(), kTagDisplayNameKey, fxWrappers->displayName(*fx));
            continue;
        }
        const QString image = builtinEffectImage(*sdkFx);
        if (!image.isEmpty())
            imageFiles.insert(image);
    }
    int groupNumber = 0;
    for (auto it = adjustGroups.cbegin(); it != adjustGroups.cend(); ++it) {
        if (it.key().isEmpty() || it.value().isEmpty())
            continue;
        for (CVxProjObject* member : it.value())
            tag(member, "ZVTemplate-FxGroup", QStringLiteral("fxgroup_adjust%1").arg(groupNumber));
        ++groupNumber;
    }

    for (CVxProjTimelineCaption* caption = sdkTimeline->getFirstCaption(); caption;
         caption = sdkTimeline->getNextCaption(caption))
        insertCaptionIds(packageIds, *caption);
    if (const ITNTimelineItems* items = timelineItems()) {
        for (const STNTimelineItem& item : items->items(*timeline)) {
            const CVxRefPtr<CVxProjTimelineCompoundCaption> caption
                = item.compoundCaption ? items->vxsCompoundCaption(*item.compoundCaption) : nullptr;
            if (!caption || caption->packageId().isEmpty())
                continue;
            packageIds.insert(caption->packageId().toQString());
            const QString name = items->displayName(*item.compoundCaption);
            if (templateTagging && !name.isEmpty())
                setAttachmentText(caption.get(), kTagDisplayNameKey, name);
        }
    }
    for (CVxProjTimelineAnimatedSticker* sticker = sdkTimeline->getFirstAnimatedSticker(); sticker;
         sticker = sdkTimeline->getNextAnimatedSticker(sticker)) {
        insertStickerIds(packageIds, *sticker);
        const QString image
            = sticker->effectInstance() ? sticker->effectInstance()->getStringParam("Ext Image1").toQString() : QString();
        if (!image.isEmpty())
            imageFiles.insert(image);
    }
    return true;
}

// The transitions of a track, by the index of the clip before them.
void CTNEngineManager::collectTransitionIds(
    const CTNTrack& track, const CVxProjTrack& sdkTrack, QSet<QString>& packageIds, bool tagDisplayNames) const
{
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    for (int index = 0; index < wrappers->clipCount(track); ++index) {
        const QString id = wrappers->transitionId(track, index);
        if (id.isEmpty())
            continue;
        packageIds.insert(id);
        const QString name = wrappers->transitionDisplayName(track, index);
        if (tagDisplayNames && !name.isEmpty())
            setAttachmentText(sdkTrack.getTransitionBySourceClipIndex(std::uint32_t(index)), kTagDisplayNameKey, name);
    }
}

bool CTNEngineManager::processTrackPackages(
    CTNTimeline* timeline, QSet<QString>& packageIds, const QString& footageKey, const QString& folder) const
{
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    if (!timeline || !sdkTimeline || footageKey.isEmpty() || folder.isEmpty())
        return false;
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    ITNFootageIdSource* footageIds = footageIdSource();
    bool hasTrackObjects = false;
    QList<CTNClip*> clips;
    for (int index = 0; index < wrappers->trackCount(*timeline, true); ++index) {
        const CTNTrack* track = wrappers->track(*timeline, true, index);
        const CVxProjVideoTrack* sdkTrack = sdkTimeline->getVideoTrackByIndex(std::uint32_t(index));
        if (!track || !sdkTrack)
            continue;
        for (CVxProjTrackAnimatedSticker* sticker = sdkTrack->getFirstTrackAnimatedSticker(); sticker;
             sticker = sdkTrack->getNextTrackAnimatedSticker(sticker)) {
            hasTrackObjects = true;
            insertStickerIds(packageIds, *sticker);
        }
        for (CVxProjTrackCaption* caption = sdkTrack->getFirstTrackCaption(); caption;
             caption = sdkTrack->getNextTrackCaption(caption)) {
            hasTrackObjects = true;
            insertCaptionIds(packageIds, *caption);
        }
        for (CVxProjTrackCompoundCaption* caption = sdkTrack->getFirstTrackCompoundCaption(); caption;
             caption = sdkTrack->getNextTrackCompoundCaption(caption)) {
            hasTrackObjects = true;
            insertId(packageIds, caption->packageId());
        }
        collectTransitionIds(*track, *sdkTrack, packageIds, true);
        for (int clipIndex = 0; clipIndex < wrappers->clipCount(*track); ++clipIndex) {
            CTNClip* clip = wrappers->clip(*track, clipIndex);
            CVxProjClip* sdkClip = clip ? wrappers->vxsClip(*clip) : nullptr;
            clips.append(clip);
            if (!sdkClip || wrappers->carriedKind(*clip) == 0)
                continue;
            // The transparent clips under track objects become fixed footage of the template.
            tag(sdkClip, "ZVTemplate-FootageNeedReverse", QStringLiteral("false"));
            tag(sdkClip, "ZVTemplate-FootageCanReplace", QStringLiteral("false"));
            const QString id = footageIds ? footageIds->newFootageId(footageKey) : QString();
            if (!id.isEmpty()) {
                tag(sdkClip, "ZVTemplate-FootageId", QStringLiteral("[effect]") + id);
                tag(sdkClip, "ZVTemplate-ReplaceId", id);
            }
            tag(sdkClip, "ZVTemplate-FootageName", QFileInfo(sdkClip->getFilePath().toQString()).fileName());
        }
    }
    if (hasTrackObjects) {
        const QString placeholder = getDefaultTransparentImagePath();
        const QString target = folder + QLatin1Char('/') + QFileInfo(placeholder).fileName();
        if (!QFile::exists(target) && !QFile::copy(placeholder, target))
            return false;
    }
    for (int index = 0; index < wrappers->trackCount(*timeline, false); ++index) {
        const CTNTrack* track = wrappers->track(*timeline, false, index);
        const CVxProjAudioTrack* sdkTrack = sdkTimeline->getAudioTrackByIndex(std::uint32_t(index));
        if (track && sdkTrack)
            collectTransitionIds(*track, *sdkTrack, packageIds, false);
    }

    for (CTNClip* clip : clips) {
        auto* sdkClip = clip ? dynamic_cast<CVxProjVideoClip*>(wrappers->vxsClip(*clip)) : nullptr;
        if (sdkClip)
            collectClipPackages(*sdkClip, packageIds, folder);
    }
    return true;
}

bool CTNEngineManager::collectClipPackages(CVxProjVideoClip& clip, QSet<QString>& packageIds, const QString& folder)
{
    if (const CVxProjVideoFx* property = clip.findPropertyVideoFx(); property && property->effectInstance()) {
        const CVxAppFxInstance& settings = *property->effectInstance();
        const QString background = settings.getStringParam("Background Image").toQString();
        if (isImageFile(background)) {
            const QString target = folder + QLatin1Char('/') + QFileInfo(background).fileName();
            QFile::remove(target);
            if (!QFile::copy(background, target))
                return false;
        }
        collectPropertyPackageIds(settings, packageIds);
    }
    QHash<QString, QString> copied;
    collectClipEffectPackages(clip, folder, packageIds, copied);
    return true;
}

void CTNEngineManager::collectPropertyPackageIds(const CVxAppFxInstance& settings, QSet<QString>& packageIds)
{
    for (const char* name : { "Package Id", "Package2 Id", "Post Package Id", "Post Package2 Id" })
        insertId(packageIds, settings.getStringParam(name));
}

void CTNEngineManager::collectClipEffectPackages(const CVxProjVideoClip& clip, const QString& folder,
    QSet<QString>& packageIds, QHash<QString, QString>& copiedImages)
{
    const auto walk = [&](std::int32_t count, CVxProjVideoFx* (CVxProjVideoClip::*at)(std::int32_t) const) {
        for (std::int32_t index = 0; index < count; ++index) {
            const CVxProjVideoFx* fx = (clip.*at)(index);
            if (!fx)
                continue;
            if (!fx->packageId().isEmpty()) {
                packageIds.insert(fx->packageId().toQString());
                continue;
            }
            QString source;
            if (copyAppFxImage(fx, folder, source) && !source.isEmpty())
                copiedImages.insert(QFileInfo(source).fileName(), source);
        }
    };
    walk(clip.getRawFxCount(), &CVxProjVideoClip::getRawVideoFxByIndex);
    walk(clip.getFxCount(), &CVxProjVideoClip::getVideoFxByIndex);
}
