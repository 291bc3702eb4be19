/*
 * Reads and edits the template timeline's clip behind one slot. Each access first resolves the
 * weakly held clip object through linkedClip and then asks the timeline wrappers, so the values
 * are the clip's present ones. Replacing the media swaps the file first and sets the trim range
 * after it.
 */
#include "CTNTemplateClipInfo.h"

#include "CVxMessageLogger.h"
#include "ITNTimelineWrappers.h"

#include <QDebug>

CTNTemplateClipInfo::CTNTemplateClipInfo(const QString& footageId, const SVxTemplateClipInfo& clipInfo)
    : m_footageId(footageId)
    , m_clipInfo(clipInfo)
{
}

CTNClip* CTNTemplateClipInfo::linkedClip() const
{
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    // A result other than null also means that the wrappers are there, which is why the callers
    // use timelineWrappers() without testing it again.
    return m_clip && wrappers ? wrappers->clipOf(m_clip.data()) : nullptr;
}

std::int64_t CTNTemplateClipInfo::getClipDuration() const
{
    const CTNClip* clip = linkedClip();
    if (!clip)
        return 0;
    // The length of the trimmed range: trims of 2000 and 5000 give 3000.
    return timelineWrappers()->clipTrimOut(*clip) - timelineWrappers()->clipTrimIn(*clip);
}

std::int64_t CTNTemplateClipInfo::getClipInPoint() const
{
    const CTNClip* clip = linkedClip();
    return clip ? timelineWrappers()->clipInPoint(*clip) : 0;
}

float CTNTemplateClipInfo::getVolumeGain() const
{
    const CTNClip* clip = linkedClip();
    if (!clip) {
        CVxMessageLogger().error("getVolumeGain clip list is empty!");
        return 0;
    }
    return timelineWrappers()->clipVolumeGain(*clip);
}

void CTNTemplateClipInfo::setVolumeGain(float gain)
{
    if (CTNClip* clip = linkedClip())
        timelineWrappers()->setClipVolumeGain(*clip, gain);
}

bool CTNTemplateClipInfo::replaceClip(const QString& filePath, std::int64_t trimIn, std::int64_t trimOut)
{
    CTNClip* clip = linkedClip();
    if (!m_timeline || !clip)
        return false;
    if (filePath.isEmpty()) {
        qDebug() << "replaceClip replace file path is empty!";
        return false;
    }
    if (trimOut < trimIn) {
        CVxMessageLogger().error("replaceClip input param error!");
        return false;
    }
    // getTemplateClipInfos fills this flag from the footage when it makes the slot.
    if (!m_clipInfo.canReplace) {
        CVxMessageLogger().error("replaceClip footage can't replace!");
        return false;
    }
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    if (!wrappers->changeClipFilePath(*clip, filePath, false, true)) {
        CVxMessageLogger().error("replaceClip::changeClipFilePath failed!");
        return false;
    }
    // The trim in may never pass the trim out on the way to the new range.
    if (trimIn < wrappers->clipTrimOut(*clip)) {
        // From 0..50 to 20..40: 20 lies before the present trim out of 50, so the trim in can move
        // first.
        wrappers->changeClipTrimIn(*clip, trimIn, true);
        wrappers->changeClipTrimOut(*clip, trimOut, true);
    } else {
        // From 0..50 to 80..120: a trim in of 80 would pass 50, so the trim out goes to 120 first.
        wrappers->changeClipTrimOut(*clip, trimOut, true);
        wrappers->changeClipTrimIn(*clip, trimIn, true);
    }
    return true;
}
