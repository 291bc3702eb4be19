// Timelines built from installed templates and projects.
#include "CTNEngineManager.h"

#include "CTNMediaTypeUtils.h"
#include "CTNTemplateCaption.h"
#include "CTNTemplateClipInfo.h"
#include "CTNTemplateCompoundCaption.h"
#include "CTNTemplateFootage.h"
#include "CTNTemplatePackage.h"
#include "CVxMessageLogger.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "ITNEffectWrappers.h"
#include "ITNTimelineItems.h"
#include "ITNTimelineWrappers.h"
#include "TNAttachmentText.h"
#include "TNSingleName.h"
#include "TNTimelineAccess_p.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace {

// Compares cleaned absolute paths as text. The closing slash keeps a sibling with the same
// beginning out: for the folder "/a/res", "/a/resources/x.png" does not match "/a/res/". Dots are
// resolved first, so "/a/res/../x.png" becomes "/a/x.png" and does not match either.
bool liesInside(const QString& path, const QString& folder)
{
    const QString root = QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(root);
}

// The downloaded internal pictures take the names the package expects, in their own folder.
void renameInternalFootages(const QList<STNFootageInfo>& footages, const QString& resourceFolder)
{
    for (const STNFootageInfo& footage : footages) {
        // Three things are needed for a rename: an id for the log, a local file, and the expected
        // name, which is kept in extraData. Footages of other types keep their downloaded names.
        if (footage.id.isEmpty() || footage.strFilePath.isEmpty() || footage.extraData.isEmpty()
            || footage.type.compare(QLatin1String("internal"), Qt::CaseInsensitive) != 0)
            continue;
        const QFileInfo file(footage.strFilePath);
        // A file that already has the expected name is passed over, so running this again on
        // renamed files does no harm. Files that are not images are left alone.
        if (file.fileName() == footage.extraData || !CTNMediaTypeUtils::isImageFileType(footage.strFilePath))
            continue;
        // The expected name comes with the download: the rename stays in the file's folder.
        if (!isSingleName(footage.extraData) || !liesInside(footage.strFilePath, resourceFolder)) {
            CVxMessageLogger().error("createProjectTimelineFromTemplate::footage %s skipped",
                footage.id.toUtf8().constData());
            continue;
        }
        // QFile::rename does not overwrite: if the expected name is already taken it fails. That
        // is logged and the loop goes on with the next footage.
        if (!QFile::rename(file.filePath(), file.dir().filePath(footage.extraData)))
            CVxMessageLogger().error() << "rename file:" << file.fileName().toUtf8().constData() << " failed!";
    }
}

// The first whose z value is the template item's.
template <typename SdkItem> SdkItem* itemOfZValue(const std::vector<SdkItem*>& items, int zValue)
{
    for (SdkItem* item : items) {
        // The template stores an integer and the SDK a float, so the integer is converted before
        // the exact comparison: 3 matches 3.0. Null is returned if nothing matches.
        if (item && item->getZValue() == float(zValue))
            return item;
    }
    return nullptr;
}

} // namespace

// Puts a new video track with one picture below the existing ones, which moves each of them up by
// one. On success the timeline passed in comes back. On failure the result is null, but the
// timeline still exists in the context and the caller has to remove it.
CVxRefPtr<CVxProjTimeline> CTNEngineManager::placeholderTrackTimeline(
    const CVxRefPtr<CVxProjTimeline>& timeline, const QString& picture, std::int64_t trimOut)
{
    const CVxMessageLogger log;
    timeline->setEnableZOrder(true);
    qDebug() << "project timeline duration:" << timeline->getDuration();
    CVxRefPtr<CVxProjVideoTrack> track;
    if (timeline->insertVideoTrack(0, &track) < 0 || !track) {
        log.error("failed to insert video track!");
        return CVxRefPtr<CVxProjTimeline>();
    }
    // The picture is trimmed from 0 to trimOut, so trimOut is also the length that the placeholder
    // takes on the timeline.
    if (track->appendClipTrimmed(CVxString::fromQString(picture), 0, trimOut) < 0) {
        log.error("add clip failed for first track!");
        return CVxRefPtr<CVxProjTimeline>();
    }
    return timeline;
}

// Gives the finished SDK timeline its wrapper, with the settings read from the timeline itself. It
// has to run after the placeholder track is in, so that the rebuild sees the final track numbers.
// The wrappers are used without a check: both callers make sure of them first.
QSharedPointer<CTNTimeline> CTNEngineManager::wrapTemplateTimeline(
    const CVxRefPtr<CVxProjTimeline>& timeline, std::int32_t flags, bool forProject)
{
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    QSharedPointer<CTNTimeline> wrapper = wrappers->wrapTimeline(
        timeline->videoSettings(), timeline->frameRate(), timeline->audioSettings(), flags, timeline);
    wrappers->rebuildFromVxsTimeline(*wrapper, forProject);
    qDebug() << "[0]timeline duration:" << wrappers->maxOutPointExceptBackgroundTrack(*wrapper);
    return wrapper;
}

// Shared first step of both ways to build a timeline. The cache is reset before the query so that
// the footages are not answered from an earlier state of the package.
bool CTNEngineManager::prepareTemplateFootages(const QString& templateId, std::vector<CTNTemplateFootage*>& footages)
{
    CTNTemplatePackage* templates = getTemplatePackage();
    if (!templates) {
        CVxMessageLogger().error("get template package manager failed!");
        return false;
    }
    templates->resetCache();
    if (!templates->getTemplateFootages(templateId, footages)) {
        CVxMessageLogger().error("getTemplateFootages failed!");
        return false;
    }
    return true;
}

QSharedPointer<CTNTimeline> CTNEngineManager::createTemplateTimeline(const QString& templateId, std::int32_t flags)
{
    const CVxMessageLogger log;
    if (!m_streamingContext || !timelineWrappers()) {
        log.error("streaming context is null");
        return QSharedPointer<CTNTimeline>();
    }
    if (templateId.isEmpty())
        return QSharedPointer<CTNTimeline>();
    // The former template timeline is given up only once the simple checks have passed: a call
    // with an empty id leaves it in place, while a failure from here on does not bring it back.
    releaseTemplateTimeline();
    std::vector<CTNTemplateFootage*> footages;
    if (!prepareTemplateFootages(templateId, footages))
        return QSharedPointer<CTNTimeline>();

    // Replaceable slots show black until the user fills them; fixed ones keep the template's file.
    std::map<CVxString, CVxString> replacements;
    const CVxString black = CVxString::fromQString(getDefaultBlackImagePath());
    // The table goes from footage id to the file to use. A footage without an id cannot be
    // addressed and is left out; if an id occurs twice, the later entry counts.
    for (const CTNTemplateFootage* footage : footages) {
        if (footage && !footage->desc().id.isEmpty())
            replacements[footage->desc().id] = footage->desc().canReplace ? black : footage->desc().path;
    }
    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    // Success needs both a true result and a timeline in the output, since the following lines use
    // it unchecked.
    if (!m_streamingContext->createTimelineFromTemplate(
            CVxString::fromQString(templateId), replacements, &sdkTimeline, flags)
        || !sdkTimeline) {
        log.error("failed to create template timeline!");
        return QSharedPointer<CTNTimeline>();
    }
    // Measured before the placeholder goes in, so that the picture gets the template's own length
    // and does not make it longer. A template of 5000000 units gets a picture trimmed to 5000000;
    // one with duration 0 gets kLongClipTrimOut.
    const std::int64_t duration = sdkTimeline->getDuration();
    if (!placeholderTrackTimeline(
            sdkTimeline, getDefaultTransparentImagePath(), duration > 0 ? duration : kLongClipTrimOut)) {
        // There is no wrapper yet, so the SDK timeline is removed from the context directly.
        m_streamingContext->removeTimeline(sdkTimeline.get());
        return QSharedPointer<CTNTimeline>();
    }
    // Linking needs the wrapper's tracks and clips, so the timeline is wrapped and stored first.
    m_templateTimeline = wrapTemplateTimeline(sdkTimeline, flags, false);
    if (!linkTemplateItems(templateId, *m_templateTimeline))
        return QSharedPointer<CTNTimeline>();
    qDebug() << "[1]timeline duration:" << timelineWrappers()->maxOutPointExceptBackgroundTrack(*m_templateTimeline);
    return m_templateTimeline;
}

// Template track n is the timeline's video track n + 1, above the placeholder track.
bool CTNEngineManager::linkTemplateItems(const QString& templateId, CTNTimeline& timeline)
{
    // Connects the package's descriptions of clips, captions and compound captions to the objects
    // on the timeline. Package and wrappers are used unchecked, because createTemplateTimeline has
    // already worked with both; another caller must ensure the same. Only a failed query gives
    // false, while a single item without a counterpart is simply left unlinked.
    const CVxMessageLogger log;
    CTNTemplatePackage* templates = getTemplatePackage();
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    const ITNTimelineItems* items = timelineItems();
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(&timeline);
    std::vector<CTNTemplateClipInfo*> clipInfos;
    if (!templates->getTemplateClipInfos(templateId, clipInfos)) {
        log.error("getTemplateClipInfos failed!");
        return false;
    }
    for (CTNTemplateClipInfo* info : clipInfos) {
        // An info with track 0 and clip 2 leads to video track 1, clip 2: the clip index is not
        // shifted, as the placeholder has a track of its own.
        CTNTrack* track = wrappers->track(timeline, true, info->clipInfo().trackIndex + 1);
        if (CTNClip* clip = track ? wrappers->clip(*track, info->clipInfo().clipIndex) : nullptr) {
            info->setClip(wrappers->objectOf(*clip));
            info->setTimeline(wrappers->objectOf(timeline));
        }
    }

    std::vector<CTNTemplateCaption*> captions;
    if (!templates->getCanReplaceTemplateCaptions(templateId, captions)) {
        log.error("getTemplateCaptions failed!");
        return false;
    }
    for (CTNTemplateCaption* caption : captions) {
        const SVxTemplateCaptionDesc& desc = caption->captionDesc();
        qDebug() << "[c]trackIndex:" << desc.trackIndex << "[c]clipIndex:" << desc.clipIndex
                 << "[c]inpoint:" << desc.inPoint << "[c]duration:" << desc.duration
                 << "[c]text:" << desc.text.toQString() << "[c]defStyleId:" << desc.defType.toQString();
        // A negative track index marks a caption that lies on the timeline itself and not on a
        // track. Several captions can cover the same moment, so the z value picks the right one
        // among those found at the in point.
        if (desc.trackIndex < 0) {
            std::vector<CVxProjTimelineCaption*> found;
            sdkTimeline->getCaptionByPosition(desc.inPoint, &found);
            if (CVxProjTimelineCaption* match = itemOfZValue(found, desc.zValue))
                caption->setTimelineCaption(match);
        } else if (CTNTrack* track = wrappers->track(timeline, true, desc.trackIndex + 1)) {
            // On a track the first caption at the in point is taken, without a look at the z
            // value. The last argument asks for plain captions; the compound ones below pass true.
            const QList<QObject*> found = items ? items->trackCaptionsAt(*track, desc.inPoint, false) : QList<QObject*>();
            if (!found.isEmpty())
                caption->setTrackCaption(found.first());
        }
    }

    std::vector<CTNTemplateCompoundCaption*> compoundCaptions;
    if (!templates->getCanReplaceTemplateCompoundCaptions(templateId, compoundCaptions)) {
        log.error("getTemplateCompoundCaptions failed!");
        return false;
    }
    for (CTNTemplateCompoundCaption* caption : compoundCaptions) {
        const SVxTemplateCompoundCaptionDesc& desc = caption->compoundCaptionDesc();
        qDebug() << "[cc]trackIndex:" << desc.trackIndex << "[cc]clipIndex:" << desc.clipIndex
                 << "[cc]inpoint:" << desc.inPoint << "[cc]duration:" << desc.duration;
        // Same split as for plain captions: timeline items are matched by position and z value,
        // track items by track and position.
        if (desc.trackIndex < 0) {
            std::vector<CVxProjTimelineCompoundCaption*> found;
            sdkTimeline->getCompoundCaptionsByPosition(desc.inPoint, &found);
            if (CVxProjTimelineCompoundCaption* match = itemOfZValue(found, desc.zValue))
                caption->setTimelineCompoundCaption(match);
        } else if (CTNTrack* track = wrappers->track(timeline, true, desc.trackIndex + 1)) {
            const QList<QObject*> found = items ? items->trackCaptionsAt(*track, desc.inPoint, true) : QList<QObject*>();
            if (!found.isEmpty())
                caption->setTrackCompoundCaption(found.first());
        }
    }
    return true;
}

// Builds an editable timeline from a template and its downloaded files and hands it to the caller;
// m_templateTimeline is not touched. The footage infos of the project must have been set
// beforehand, since an empty list ends the call with null.
QSharedPointer<CTNTimeline> CTNEngineManager::createProjectTimelineFromTemplate(
    const QString& templateId, const QString& resourceFolder, std::int32_t flags)
{
    const CVxMessageLogger log;
    if (!m_streamingContext || !timelineWrappers()) {
        log.error("streaming context is null");
        return QSharedPointer<CTNTimeline>();
    }
    if (templateId.isEmpty() || resourceFolder.isEmpty() || m_projectFootageInfos.isEmpty())
        return QSharedPointer<CTNTimeline>();
    std::vector<CTNTemplateFootage*> footages;
    if (!prepareTemplateFootages(templateId, footages))
        return QSharedPointer<CTNTimeline>();

    // Maps the local path of a footage to its address. Internal pictures are left out, so the
    // renaming below cannot make a key of this table outdated.
    QHash<QString, QString> publicAddresses;
    for (const STNFootageInfo& footage : m_projectFootageInfos) {
        if (!footage.id.isEmpty() && !footage.strFilePath.isEmpty()
            && footage.type.compare(QLatin1String("internal"), Qt::CaseInsensitive) != 0)
            publicAddresses.insert(footage.strFilePath, footage.url);
    }
    // Must come before the timeline is created from resourceFolder, because the package looks for
    // its pictures under the expected names.
    renameInternalFootages(m_projectFootageInfos, resourceFolder);

    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    if (!m_streamingContext->createTimelineFromTemplatePath(CVxString::fromQString(templateId),
            CVxString::fromQString(resourceFolder), &sdkTimeline, flags, false)
        || !sdkTimeline) {
        log.error("failed to create project timeline!");
        return QSharedPointer<CTNTimeline>();
    }
    // An editable timeline gets a black background of a fixed long length, where a template gets a
    // transparent one that fits its duration.
    if (!placeholderTrackTimeline(sdkTimeline, getDefaultBlackImagePath(), kLongClipTrimOut)) {
        m_streamingContext->removeTimeline(sdkTimeline.get());
        return QSharedPointer<CTNTimeline>();
    }
    const QSharedPointer<CTNTimeline> timeline = wrapTemplateTimeline(sdkTimeline, flags, true);
    nameProjectTimelineFxs(*timeline);
    dropEmptyTracks(*timeline);
    setPublicAddresses(*timeline, publicAddresses);
    // Comes after dropEmptyTracks so that the index is built from the tracks that remain.
    if (!resetTimelineUiIndex(timeline.data(), true)) {
        log.error("resetTimelineUiIndex failed!");
        // From the wrapping on, a failed timeline is taken down through its wrapper and no longer
        // by removeTimeline.
        destroyVxsTimeline(timeline.data());
        return QSharedPointer<CTNTimeline>();
    }
    qDebug() << "[2]timeline duration:" << timelineWrappers()->maxOutPointExceptBackgroundTrack(*timeline);
    return timeline;
}

// The inner assets name the packaged effects and tell effects from filters; the members of an
// effect group keep the names the rebuild gave them.
void CTNEngineManager::nameProjectTimelineFxs(CTNTimeline& timeline) const
{
    const ITNEffectWrappers* fxWrappers = effectWrappers();
    if (!fxWrappers)
        return;
    const QList<CTNTimelineFilter*> fxs = timelineWrappers()->timelineFxs(timeline);
    for (auto it = fxs.crbegin(); it != fxs.crend(); ++it) {
        CTNTimelineFilter& fx = **it;
        const CVxRefPtr<CVxProjTimelineFilter> sdkFx = fxWrappers->vxsFx(fx);
        // A non-empty group attachment marks a member of an effect group, which is passed over
        // together with effects that have no SDK object.
        if (!sdkFx || !attachmentText(sdkFx.get(), QStringLiteral("ZVTemplate-FxGroup")).isEmpty())
            continue;
        const auto asset = m_innerAssets.constFind(fxWrappers->effectName(fx));
        // Effects that are not in m_innerAssets keep their present name and UI type, so the assets
        // have to be loaded before this runs.
        if (asset == m_innerAssets.constEnd())
            continue;
        if (!asset->displayName.isEmpty())
            fxWrappers->setDisplayName(fx, asset->displayName);
        // Only type 2 with category 2 or 1 sets the UI type, to 0 or 1. Other combinations, such
        // as type 2 with category 3, keep the one they have.
        if (asset->type == 2 && asset->category == 2)
            fxWrappers->setUiType(fx, 0);
        else if (asset->type == 2 && asset->category == 1)
            fxWrappers->setUiType(fx, 1);
        qDebug() << "fx display name:" << fxWrappers->displayName(fx);
    }
}

// Video track 0, the placeholder track, always stays.
void CTNEngineManager::dropEmptyTracks(CTNTimeline& timeline) const
{
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    // Runs from the top down because a removal moves the tracks above it down by one. If tracks 1
    // and 2 are empty, going upwards would remove 1, move 2 into its place and then step past it.
    for (int index = wrappers->trackCount(timeline, true) - 1; index >= 1; --index) {
        const CTNTrack* track = wrappers->track(timeline, true, index);
        if (track && wrappers->clipCount(*track) == 0)
            wrappers->removeVideoTrack(timeline, index);
    }
    // Audio has no placeholder track, so this loop goes down to 0 and may remove them all.
    for (int index = wrappers->trackCount(timeline, false) - 1; index >= 0; --index) {
        const CTNTrack* track = wrappers->track(timeline, false, index);
        if (track && wrappers->clipCount(*track) == 0)
            wrappers->removeAudioTrack(timeline, index);
    }
    qDebug() << "[1]timeline duration:" << wrappers->maxOutPointExceptBackgroundTrack(timeline);
}

void CTNEngineManager::setPublicAddresses(CTNTimeline& timeline, const QHash<QString, QString>& addresses) const
{
    if (addresses.isEmpty())
        return;
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    const auto visit = [&](CTNClip& clip) {
        const CVxProjClip* sdkClip = wrappers->vxsClip(clip);
        const QString path = sdkClip ? sdkClip->getFilePath().toQString() : QString();
        // The lookup needs exactly the path text that was stored as the key. An unknown path, an
        // empty path and a footage without an address all give an empty value, and the clip is
        // left unchanged.
        const QString url = addresses.value(path);
        if (url.isEmpty())
            return;
        // The path passed in is the one the clip already has, so its file stays the same; what it
        // gains is the public address.
        wrappers->changeClipFilePath(clip, path, false, true);
        wrappers->setClipPublicPath(clip, url);
    };
    for (const bool video : { true, false }) {
        // Video starts at 1 to pass over the placeholder picture, audio at 0.
        for (int index = video ? 1 : 0; index < wrappers->trackCount(timeline, video); ++index) {
            const CTNTrack* track = wrappers->track(timeline, video, index);
            for (int clipIndex = 0; track && clipIndex < wrappers->clipCount(*track); ++clipIndex) {
                CTNClip* clip = wrappers->clip(*track, clipIndex);
                // Clips of another kind than 0 carry something other than plain media and get no
                // address.
                if (clip && wrappers->carriedKind(*clip) == 0)
                    visit(*clip);
            }
        }
    }
}
