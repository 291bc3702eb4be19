// The "transitions" element of a video or audio track.
#include "TNTransitionElements_p.h"

#include "CTNAudioTransition.h"
#include "CTNTrack.h"
#include "CTNVideoTransition.h"
#include "CVxProjTrack.h"
#include "CVxProjVideoTransition.h"
#include "TNElementValues_p.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString kBuiltin = QStringLiteral("builtin");

// The wrapper of the track's map bound to the SDK transition; null when it holds none.
const CTNVideoTransition* transitionWrapperOf(const CVxProjTransition& transition, const CTNTrack& track, int clipCount)
{
    for (int index = 0; index + 1 < clipCount; ++index) {
        const CTNTransition* wrapper = track.getTransitionBySourceClipIndex(index);
        if (wrapper && wrapper->getVxsTransition() == &transition)
            return static_cast<const CTNVideoTransition*>(wrapper);
    }
    return nullptr;
}

void writeTransition(QXmlStreamWriter& writer, const CVxProjTransition& transition, std::uint32_t index,
    const CTNTrack& track, int clipCount)
{
    const bool video = track.getTrackType() == CTNTrack::kVideoTrack;
    // A video track's transitions are video transitions.
    const bool packaged = video && static_cast<const CVxProjVideoTransition&>(transition).isPackaged();
    writer.writeStartElement(QStringLiteral("transition"));
    writer.writeAttribute(QStringLiteral("index"), QString::number(index));
    writer.writeAttribute(QStringLiteral("type"), packaged ? QStringLiteral("package") : kBuiltin);
    writer.writeAttribute(QStringLiteral("defName"),
        packaged ? static_cast<const CVxProjVideoTransition&>(transition).packageId().toQString()
                 : QString::fromUtf8(transition.getFxName().toQByteArray()));
    writer.writeAttribute(QStringLiteral("duration"), timeText(transition.getDuration()));
    writer.writeAttribute(QStringLiteral("matchMode"), QString::number(transition.getMatchMode()));
    if (const CTNVideoTransition* wrapper = video ? transitionWrapperOf(transition, track, clipCount) : nullptr)
        writer.writeAttribute(QStringLiteral("displayName"), wrapper->getDisplayName());
    writer.writeEndElement();
}

QSharedPointer<CTNTransition> rebuildTransition(
    const QXmlStreamAttributes& attributes, CTNTrack& track, CVxProjTransition& transition)
{
    const int index = integerAttribute(attributes, QStringLiteral("index"));
    const QString name = attributes.value(QLatin1String("defName")).toString();
    const bool hasDuration = attributes.hasAttribute(QLatin1String("duration"));
    const int matchMode = integerAttribute(attributes, QStringLiteral("matchMode"));
    if (track.getTrackType() != CTNTrack::kVideoTrack) {
        QSharedPointer<CTNAudioTransition> wrapper(
            new CTNAudioTransition(index, name, CTNTransition::kAudioTransition));
        wrapper->attachVxsTransition(&transition);
        if (hasDuration)
            wrapper->setDuration(timeAttribute(attributes, QStringLiteral("duration")), matchMode != 0 ? 1 : 0);
        return wrapper;
    }
    const bool builtin
        = !attributes.hasAttribute(QLatin1String("type")) || attributes.value(QLatin1String("type")) == kBuiltin;
    QSharedPointer<CTNVideoTransition> wrapper(new CTNVideoTransition(index, name, CTNTransition::kVideoTransition,
        builtin ? CTNVideoTransition::kBuiltin : CTNVideoTransition::kPackaged));
    wrapper->attachVxsTransition(&transition);
    if (hasDuration)
        wrapper->setDuration(timeAttribute(attributes, QStringLiteral("duration")), matchMode);
    if (attributes.hasAttribute(QLatin1String("displayName")))
        wrapper->setDisplayName(attributes.value(QLatin1String("displayName")).toString());
    return wrapper;
}

} // namespace

void writeTransitions(QXmlStreamWriter& writer, const CTNTrack& track)
{
    CVxRefPtr<CVxProjTrack> sdkTrack;
    track.getVxsTrack(&sdkTrack);
    writer.writeStartElement(QStringLiteral("transitions"));
    const int clipCount = sdkTrack ? int(sdkTrack->getClipCount()) : 0;
    for (int index = 0; index + 1 < clipCount; ++index) {
        if (const CVxProjTransition* transition = sdkTrack->getTransitionBySourceClipIndex(std::uint32_t(index)))
            writeTransition(writer, *transition, std::uint32_t(index), track, clipCount);
    }
    writer.writeEndElement();
}

void rebuildTransitions(QXmlStreamReader& reader, CTNTrack& track, QMap<int, QSharedPointer<CTNTransition>>& map)
{
    CVxRefPtr<CVxProjTrack> sdkTrack;
    track.getVxsTrack(&sdkTrack);
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("transition")) {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        reader.skipCurrentElement();
        const int index = integerAttribute(attributes, QStringLiteral("index"));
        CVxProjTransition* transition
            = sdkTrack && index >= 0 ? sdkTrack->getTransitionBySourceClipIndex(std::uint32_t(index)) : nullptr;
        // The first element read for an index stays.
        if (!transition || map.contains(index))
            continue;
        map.insert(index, rebuildTransition(attributes, track, *transition));
    }
}
