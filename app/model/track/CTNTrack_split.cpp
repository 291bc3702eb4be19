// Splits and freeze frames, which carry the clip's settings over through the project document's
// elements, and the track's compact form.
#include "CTNTrack.h"

#include "CTNTransition.h"
#include "CTNVideoClip.h"
#include "CTNVideoTransition.h"
#include "CVxProjClip.h"
#include "CVxProjTrack.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "ITNElementCodec.h"
#include "TNSpeedCurveText.h"

namespace {

constexpr std::int64_t kFreezeFrameLength = 4000000;

// The clip's length at constant speed 1, which a speed curve is measured against.
std::int64_t lengthAtNormalSpeed(CVxProjClip& clip)
{
    if (!clip.isCurvesVariableSpeed())
        return clip.getOutPoint() - clip.getInPoint();
    const CVxString curve = clip.getCurvesVariableSpeedString();
    clip.changeSpeed(1.0, clip.getKeepAudioPitch());
    const std::int64_t length = clip.getOutPoint() - clip.getInPoint();
    clip.changeCurvesVariableSpeed(curve, clip.getKeepAudioPitch());
    return length;
}

// A half's curve over the whole clip's length at normal speed; the empty text (constant speed)
// for a curve of fewer than two points.
QString rescaledCurve(const CVxProjClip& half, float length, bool secondHalf)
{
    QVector<QPointF> points = parseCurveSpeedString(half.getCurvesVariableSpeedString().toQString());
    if (points.size() < 2)
        return QString();
    const double first = points.first().x();
    const double span = points.last().x() - first;
    const double shift = secondHalf ? std::trunc(length * first / span) : 0.0;
    for (int index = 0; index + 1 < points.size(); ++index)
        points[index].setX(length * points[index].x() / span - shift);
    points.last().setX(length);
    return formatCurveSpeedString(points);
}

} // namespace

bool CTNTrack::copyClipSettings(const CTNClip& source, CTNClip& target, bool keepTiming)
{
    const ITNElementCodec* codec = elementCodec();
    CVxProjClip* sourceClip = source.getVxsProjClip();
    if (!codec || !sourceClip)
        return false;
    CVxByteArray element;
    CVxXmlStreamWriter writer(&element);
    codec->writeClip(writer, *sourceClip, *this);
    CVxXmlStreamReader reader(element);
    if (!reader.readNextStartElement())
        return false;
    codec->readClipProperties(reader, target, keepTiming);
    return true;
}

bool CTNTrack::splitClip(int index, std::int64_t position)
{
    // Without the project document the halves could be neither wrapped again nor given the
    // clip's settings.
    if (!m_track || index < 0 || !elementCodec())
        return false;
    CVxProjClip* clip = m_track->getClipByIndex(std::uint32_t(index));
    if (!clip)
        return false;
    const float length = float(lengthAtNormalSpeed(*clip));
    const std::vector<CVxRefPtr<CVxProjClip>> before = heldSdkClips();
    if (!m_track->splitClip(std::uint32_t(index), position))
        return false;
    // The compact form finds each clip's wrapper by its SDK clip, so the list must be in step first.
    followSdkTrack(before);
    QString curves[2];
    if (m_trackType == kVideoTrack && clip->isCurvesVariableSpeed()) {
        for (int half = 0; half < 2; ++half) {
            CVxProjClip* halfClip = m_track->getClipByIndex(std::uint32_t(index + half));
            if (!halfClip)
                return false;
            curves[half] = rescaledCurve(*halfClip, length, half == 1);
            halfClip->changeCurvesVariableSpeed(CVxString::fromQString(curves[half]), halfClip->getKeepAudioPitch());
        }
    }
    reloadFromXml(toXml());
    CTNClip* first = getClipByIndex(index);
    CTNClip* second = getClipByIndex(index + 1);
    if (!first || !second)
        return false;
    copyClipSettings(*first, *second, false);
    for (int half = 0; half < 2 && m_trackType == kVideoTrack; ++half) {
        CTNClip& halfClip = half == 0 ? *first : *second;
        if (halfClip.isCurvesVariableSpeed())
            halfClip.changeCurvesVariableSpeed(curves[half], halfClip.isKeepAudioPitch());
    }
    if (second->getPublicPath().isEmpty())
        second->setPublicPath(first->getPublicPath());
    if (second->getDisplayName().isEmpty())
        second->setDisplayName(first->getDisplayName());
    if (second->getReversePath().isEmpty())
        second->setReversePath(first->getReversePath());
    return true;
}

bool CTNTrack::insertFreezeFrame(int index, std::int64_t position)
{
    CTNClip* clip = getClipByIndex(index);
    if (!clip || m_trackType != kVideoTrack)
        return false;
    const std::int64_t frame = clip->isCurvesVariableSpeed()
        ? clip->getClipPosByTimelinePos(position)
        : clip->getTrimIn() + std::int64_t(clip->getSpeed() * double(position - clip->getInPoint()));
    const QString path = clip->getFilePath();
    const std::int64_t trimOut = clip->getTrimOut();
    // Frozen at a place that is no cut, the picture would stand before the clip it belongs in.
    if (!splitClip(index, position))
        return false;
    auto* frozen = static_cast<CTNVideoClip*>(insertClip(path, frame, frame + kFreezeFrameLength, index + 1));
    CTNClip* source = getClipByIndex(index);
    if (!frozen || !source) {
        rejoinSplit(index, trimOut);
        return false;
    }
    // The still is of the clip's media, which cloud drafts find by its public path.
    frozen->takePathsOf(*source);
    frozen->setFreezeFrameEnabled(true);
    frozen->setFreezeFrameTrimPos(frame);
    copyClipSettings(*source, *frozen, true);
    frozen->setVolumeGain(0.0f);
    return true;
}

// The tail goes with its place and the head grows back over it, so that a refused freeze frame
// leaves the clip whole; the transition the tail took over goes back after the head.
void CTNTrack::rejoinSplit(int index, std::int64_t trimOut)
{
    const auto* transition = qobject_cast<const CTNVideoTransition*>(getTransitionBySourceClipIndex(index + 1));
    const bool builtin = transition && transition->getKind() == CTNVideoTransition::kBuiltin;
    const QString name = transition ? transition->getNameOrPackageId() : QString();
    const QString displayName = transition ? transition->getDisplayName() : QString();
    const std::int64_t duration = transition ? transition->getDuration() : 0;
    const int matchMode = transition ? transition->getMatchMode() : 0;
    removeClip(index + 1, true);
    shiftTransitions(index + 1, 1, false);
    if (CTNClip* head = getClipByIndex(index))
        head->changeTrimOutPoint(trimOut, false);
    if (name.isEmpty())
        return;
    CTNVideoTransition* back = builtin ? setBuiltinTransition(index, name) : setPackagedTransition(index, name);
    if (!back)
        return;
    back->setDisplayName(displayName);
    back->setDuration(duration, matchMode);
}

QByteArray CTNTrack::toXml()
{
    CVxByteArray xml;
    const ITNElementCodec* codec = elementCodec();
    if (!codec)
        return QByteArray();
    CVxXmlStreamWriter writer(&xml);
    codec->writeTrackSnapshot(writer, *this);
    return xml.toQByteArray();
}

void CTNTrack::reloadFromXml(const QByteArray& xml)
{
    m_clips.clear();
    m_transitions.clear();
    const ITNElementCodec* codec = elementCodec();
    CVxXmlStreamReader reader(CVxByteArray::fromRawData(xml.constData(), xml.size()));
    if (codec && reader.readNextStartElement())
        codec->readTrackSnapshot(reader, *this, m_clips, m_transitions);
}
