// Clip edits: each goes to the SDK track first, and the list follows what the SDK track holds.
#include "CTNTrack.h"

#include "CTNAudioClip.h"
#include "CTNVideoClip.h"
#include "CVxFxArbitraryData.h"
#include "CVxMessageLogger.h"
#include "CVxProjTrack.h"
#include "CVxProjVideoClip.h"

#include <QHash>

namespace {

constexpr char kMissingTrack[] = "VxsTrack is null";

} // namespace

std::vector<CVxRefPtr<CVxProjClip>> CTNTrack::heldSdkClips() const
{
    std::vector<CVxRefPtr<CVxProjClip>> held;
    held.reserve(std::size_t(m_clips.size()));
    for (int index = 0; m_track && index < m_clips.size(); ++index)
        held.push_back(VxShareRef(m_track->getClipByIndex(std::uint32_t(index))));
    return held;
}

QSharedPointer<CTNClip> CTNTrack::wrapSdkClip(const QString& path, CVxProjClip* clip)
{
    if (m_trackType == kVideoTrack) {
        QSharedPointer<CTNVideoClip> wrapper(new CTNVideoClip(path, this));
        wrapper->loadFromVxsClip(static_cast<CVxProjVideoClip*>(clip));
        return wrapper;
    }
    QSharedPointer<CTNAudioClip> wrapper(new CTNAudioClip(path, this));
    wrapper->loadFromVxsClip(clip);
    return wrapper;
}

int CTNTrack::indexAddedAlone(const std::vector<CVxRefPtr<CVxProjClip>>& before, const CVxProjClip* addedClip) const
{
    if (!m_track || before.size() != std::size_t(m_clips.size()) || getClipCount() != m_clips.size() + 1)
        return -1;
    int addedAt = -1;
    std::size_t held = 0;
    for (std::uint32_t index = 0; index < m_track->getClipCount(); ++index) {
        const CVxProjClip* clip = m_track->getClipByIndex(index);
        if (clip == addedClip && addedAt < 0)
            addedAt = int(index);
        else if (held == before.size() || clip != before[held++].get())
            return -1;
    }
    return addedAt;
}

void CTNTrack::followSdkTrack(const std::vector<CVxRefPtr<CVxProjClip>>& before, const QSharedPointer<CTNClip>& added,
    const CVxProjClip* addedClip)
{
    // A draft being opened adds clip after clip, each changing nothing else: the wrappers stay,
    // without mapping every one of them again.
    const int addedAt = added ? indexAddedAlone(before, addedClip) : -1;
    if (addedAt >= 0) {
        m_clips.insert(addedAt, added);
        return;
    }
    QHash<const CVxProjClip*, QSharedPointer<CTNClip>> wrappers;
    for (std::size_t index = 0; index < before.size() && int(index) < m_clips.size(); ++index) {
        if (before[index])
            wrappers.insert(before[index].get(), m_clips[int(index)]);
    }
    if (added)
        wrappers.insert(addedClip, added);
    QList<QSharedPointer<CTNClip>> followed;
    QList<int> cutOff;
    const int count = getClipCount();
    for (int index = 0; index < count; ++index) {
        CVxProjClip* clip = m_track->getClipByIndex(std::uint32_t(index));
        QSharedPointer<CTNClip> wrapper = wrappers.value(clip);
        if (!wrapper) {
            wrapper = wrapSdkClip(clip->getFilePath().toQString(), clip);
            cutOff.append(index);
        }
        followed.append(wrapper);
    }
    m_clips = followed;
    // The rest of a cut clip follows the part it was cut from, the nearest earlier clip of its file
    // (never the clip just added, which may be of the same file).
    for (const int index : cutOff) {
        CTNClip& rest = *m_clips[index];
        for (int earlier = index - 1; earlier >= 0; --earlier) {
            const CTNClip& source = *m_clips[earlier];
            if (cutOff.contains(earlier) || m_clips[earlier] == added || source.getFilePath() != rest.getFilePath())
                continue;
            rest.takePathsOf(source);
            copyClipSettings(source, rest, true);
            break;
        }
    }
}

CTNClip* CTNTrack::placeAddedClip(const QString& path, int added, const CVxRefPtr<CVxProjClip>& clip,
    const std::vector<CVxRefPtr<CVxProjClip>>& before)
{
    if (added < 0 || !clip)
        return nullptr;
    QSharedPointer<CTNClip> wrapper = wrapSdkClip(path, clip.get());
    followSdkTrack(before, wrapper, clip.get());
    return wrapper.data();
}

CTNClip* CTNTrack::appendClip(const QString& path)
{
    if (!m_track) {
        CVxMessageLogger().error(kMissingTrack);
        return nullptr;
    }
    const std::vector<CVxRefPtr<CVxProjClip>> before = heldSdkClips();
    CVxRefPtr<CVxProjClip> clip;
    const int added = m_track->appendClip(CVxString::fromQString(path), &clip);
    return placeAddedClip(path, added, clip, before);
}

CTNClip* CTNTrack::appendClip(const QString& path, std::int64_t trimIn, std::int64_t trimOut)
{
    if (!m_track) {
        CVxMessageLogger().error(kMissingTrack);
        return nullptr;
    }
    const std::vector<CVxRefPtr<CVxProjClip>> before = heldSdkClips();
    CVxRefPtr<CVxProjClip> clip;
    const int added = m_track->appendClipTrimmed(CVxString::fromQString(path), trimIn, trimOut, &clip);
    return placeAddedClip(path, added, clip, before);
}

CTNClip* CTNTrack::addClip(const QString& path, std::int64_t inPoint)
{
    if (!m_track)
        return nullptr;
    const std::vector<CVxRefPtr<CVxProjClip>> before = heldSdkClips();
    CVxRefPtr<CVxProjClip> clip;
    const int added = m_track->addClipWholeFile(CVxString::fromQString(path), inPoint, &clip);
    return placeAddedClip(path, added, clip, before);
}

CTNClip* CTNTrack::addClip(const QString& path, std::int64_t inPoint, std::int64_t trimIn, std::int64_t trimOut,
    const QString& oriPath, const QString& reversePath, const QString& publicPath, const QString& displayName)
{
    if (!m_track)
        return nullptr;
    const std::vector<CVxRefPtr<CVxProjClip>> before = heldSdkClips();
    CVxRefPtr<CVxProjClip> sdkClip;
    const int added = m_track->addClip(CVxString::fromQString(path), inPoint, trimIn, trimOut, &sdkClip);
    CTNClip* clip = placeAddedClip(path, added, sdkClip, before);
    if (!clip)
        return nullptr;
    if (m_trackType == kVideoTrack) {
        if (!oriPath.isEmpty())
            clip->setOriPath(oriPath);
        clip->setReversePath(reversePath);
    }
    if (!publicPath.isEmpty())
        clip->setPublicPath(publicPath);
    if (!displayName.isEmpty())
        clip->setDisplayName(displayName);
    return clip;
}

CTNClip* CTNTrack::insertClip(const QString& path, std::int64_t trimIn, std::int64_t trimOut, int index)
{
    if (!m_track)
        return nullptr;
    const std::vector<CVxRefPtr<CVxProjClip>> before = heldSdkClips();
    CVxRefPtr<CVxProjClip> clip;
    const CVxString sdkPath = CVxString::fromQString(path);
    const int added = m_track->getClipCount() > 0
        ? m_track->insertClipTrimmed(sdkPath, trimIn, trimOut, std::uint32_t(qMax(index, 0)), &clip)
        : m_track->appendClipTrimmed(sdkPath, trimIn, trimOut, &clip);
    return placeAddedClip(path, added, clip, before);
}

bool CTNTrack::removeClip(int index, bool keepGap)
{
    if (!m_track || index < 0)
        return false;
    const std::vector<CVxRefPtr<CVxProjClip>> before = heldSdkClips();
    if (!m_track->removeClip(std::uint32_t(index), keepGap))
        return false;
    followSdkTrack(before);
    forgetTransition(index);
    forgetTransition(index - 1);
    return true;
}

bool CTNTrack::moveClip(int fromIndex, int toIndex)
{
    if (!m_track || fromIndex < 0 || toIndex < 0)
        return false;
    const std::vector<CVxRefPtr<CVxProjClip>> before = heldSdkClips();
    const bool moved = m_track->moveClip(std::uint32_t(fromIndex), std::uint32_t(toIndex));
    if (fromIndex != toIndex) {
        forgetTransition(fromIndex);
        forgetTransition(fromIndex - 1);
    }
    if (moved)
        followSdkTrack(before);
    return moved;
}

bool CTNTrack::moveClipToPosition(int index, std::int64_t newInPoint, bool insert, bool keepGap)
{
    if (!m_track || index < 0)
        return false;
    const std::vector<CVxRefPtr<CVxProjClip>> before = heldSdkClips();
    if (!m_track->moveClipToPosition(std::uint32_t(index), newInPoint, insert, keepGap))
        return false;
    followSdkTrack(before);
    forgetTransition(index);
    forgetTransition(index - 1);
    return true;
}
