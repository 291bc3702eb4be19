// The "transitions" element of a video or audio track.
#include "TNTransitionElements_p.h"

#include "CTNAudioTransition.h"
#include "CTNTrack.h"
#include "CTNVideoTransition.h"
#include "CVxProjTrack.h"
#include "CVxProjVideoTransition.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNReadChanges_p.h"
#include "TNXmlText_p.h"

#include <QHash>

namespace {

// Written as the type and compared again in isBuiltin, so a change here would make elements
// already written read as packaged on a video track.
const QString kBuiltin = QStringLiteral("builtin");

using TransitionWrappers = QHash<const CVxProjTransition*, const CTNVideoTransition*>;

// The wrappers of a video track's map by the SDK transition each is bound to, that of the first cut
// where two claim one; none for an audio track. Made once, as the track's every cut is looked up.
TransitionWrappers transitionWrappersOf(const CTNTrack& track, int clipCount)
{
    TransitionWrappers wrappers;
    if (track.getTrackType() != CTNTrack::kVideoTrack)
        return wrappers;
    // A cut is named by the clip before it, so n clips have the cuts 0 to n - 2: four clips give
    // 0, 1 and 2, and with one clip or none the loop does not run.
    for (int index = 0; index + 1 < clipCount; ++index) {
        const CTNTransition* wrapper = track.getTransitionBySourceClipIndex(index);
        // A wrapper bound to no SDK transition would go in under the null key. That does no harm,
        // as writeTransition looks up by the address of a real transition.
        if (wrapper && !wrappers.contains(wrapper->getVxsTransition()))
            wrappers.insert(wrapper->getVxsTransition(), static_cast<const CTNVideoTransition*>(wrapper));
    }
    return wrappers;
}

void writeTransition(CVxXmlStreamWriter& writer, const CVxProjTransition& transition, std::uint32_t index,
    const CTNTrack& track, const TransitionWrappers& wrappers)
{
    const bool video = track.getTrackType() == CTNTrack::kVideoTrack;
    // A video track's transitions are video transitions.
    const bool packaged = video && static_cast<const CVxProjVideoTransition&>(transition).isPackaged();
    writer.writeStartElement(CVxLatin1String("transition"));
    writeAttribute(writer, "index", QString::number(index));
    // The type decides what defName means: a package id for a packaged transition, the effect's
    // name for a built-in one. setTransition chooses its call by the same pair, so the two
    // attributes have to be written in step.
    writeAttribute(writer, "type", packaged ? QStringLiteral("package") : kBuiltin);
    writeAttribute(writer, "defName",
        packaged ? static_cast<const CVxProjVideoTransition&>(transition).packageId().toQString()
                 : QString::fromUtf8(transition.getFxName().toQByteArray()));
    writeAttribute(writer, "duration", timeText(transition.getDuration()));
    writeAttribute(writer, "matchMode", QString::number(transition.getMatchMode()));
    // The hash gives null for a transition it does not hold, so an audio transition, whose track
    // yields an empty hash, gets no displayName.
    if (const CTNVideoTransition* wrapper = wrappers.value(&transition))
        writeAttribute(writer, "displayName", wrapper->getDisplayName());
    writer.writeEndElement();
}

// An element without a type counts as built-in. With a type, only the exact text "builtin" does,
// and any other text is taken for a package.
bool isBuiltin(const CVxXmlStreamAttributes& attributes)
{
    return !attributes.hasAttribute(CVxLatin1String("type")) || attributeText(attributes, "type") == kBuiltin;
}

// The duration with the match mode (an audio transition's is 0 or 1), and a video transition's
// display name, each only when present.
void applyTransitionAttributes(const CVxXmlStreamAttributes& attributes, CTNTransition& wrapper)
{
    const bool video = wrapper.getTransitionType() == CTNTransition::kVideoTransition;
    // A video transition's mode is passed on as read, while an audio transition's is folded to two
    // values: 3 becomes 1 and 0 stays 0.
    int matchMode = integerAttribute(attributes, "matchMode");
    if (!video)
        matchMode = matchMode != 0 ? 1 : 0;
    // The match mode has no call of its own but travels with the duration, so an element with a
    // matchMode and no duration changes neither.
    if (attributes.hasAttribute(CVxLatin1String("duration")))
        wrapper.setDuration(timeAttribute(attributes, "duration"), matchMode);
    if (video && attributes.hasAttribute(CVxLatin1String("displayName")))
        static_cast<CTNVideoTransition&>(wrapper).setDisplayName(attributeText(attributes, "displayName").toString());
}

QSharedPointer<CTNTransition> rebuildTransition(
    const CVxXmlStreamAttributes& attributes, CTNTrack& track, CVxProjTransition& transition)
{
    // Makes only the wrapper, for a transition the SDK track already holds; setTransition is the
    // one that asks the track to put a transition on a cut. The wrapper's class follows the
    // track's type, not the element's.
    const int index = integerAttribute(attributes, "index");
    const QString name = attributeText(attributes, "defName").toString();
    QSharedPointer<CTNTransition> wrapper;
    if (track.getTrackType() != CTNTrack::kVideoTrack)
        wrapper.reset(new CTNAudioTransition(index, name, CTNTransition::kAudioTransition));
    else
        wrapper.reset(new CTNVideoTransition(index, name, CTNTransition::kVideoTransition,
            isBuiltin(attributes) ? CTNVideoTransition::kBuiltin : CTNVideoTransition::kPackaged));
    // The wrapper is bound before the attributes are applied, so that the duration is set on a
    // wrapper that already has its SDK transition.
    wrapper->attachVxsTransition(&transition);
    applyTransitionAttributes(attributes, *wrapper);
    return wrapper;
}

// The transition the element describes, set on the track's cut; null when the SDK refuses it.
CTNTransition* setTransition(const CVxXmlStreamAttributes& attributes, CTNTrack& track)
{
    const int index = integerAttribute(attributes, "index");
    const QString name = attributeText(attributes, "defName").toString();
    // An audio track has built-in transitions only, whatever the element says.
    if (track.getTrackType() != CTNTrack::kVideoTrack)
        return track.setBuiltinAudioTransition(index, name);
    return isBuiltin(attributes) ? track.setBuiltinTransition(index, name) : track.setPackagedTransition(index, name);
}

// The attributes of each "transition" up to the end of "transitions"; other children are passed over.
template <typename Read> void readTransitionElements(CVxXmlStreamReader& reader, const Read& read)
{
    while (reader.readNextStartElement()) {
        if (!isElement(reader, "transition")) {
            leaveOutElement(reader, "transitions");
            continue;
        }
        // The attributes are taken before the skip, because skipping moves the reader off the
        // start tag they belong to. The callback then runs with the reader at the element's end,
        // so it can return early without upsetting the loop.
        const CVxXmlStreamAttributes attributes = reader.attributes();
        reader.skipCurrentElement();
        read(attributes);
    }
}

} // namespace

// The element is written even when there is nothing to put in it: a track without an SDK object,
// or with a single clip, gives an empty "transitions".
void writeTransitions(CVxXmlStreamWriter& writer, const CTNTrack& track)
{
    CVxRefPtr<CVxProjTrack> sdkTrack;
    track.getVxsTrack(&sdkTrack);
    writer.writeStartElement(CVxLatin1String("transitions"));
    // Zero for a missing SDK track also guards the loop below, which uses sdkTrack without a
    // further test.
    const int clipCount = sdkTrack ? int(sdkTrack->getClipCount()) : 0;
    const TransitionWrappers wrappers = transitionWrappersOf(track, clipCount);
    // Cuts without a transition are left out, and the index attribute keeps the place of the
    // others: three clips with a transition at the second cut only give one element, with index 1.
    for (int index = 0; index + 1 < clipCount; ++index) {
        if (const CVxProjTransition* transition = sdkTrack->getTransitionBySourceClipIndex(std::uint32_t(index)))
            writeTransition(writer, *transition, std::uint32_t(index), track, wrappers);
    }
    writer.writeEndElement();
}

void rebuildTransitions(CVxXmlStreamReader& reader, CTNTrack& track, QMap<int, QSharedPointer<CTNTransition>>& map)
{
    CVxRefPtr<CVxProjTrack> sdkTrack;
    track.getVxsTrack(&sdkTrack);
    readTransitionElements(reader, [&](const CVxXmlStreamAttributes& attributes) {
        const int index = integerAttribute(attributes, "index");
        // The sign is tested before the cast, as -1 would otherwise turn into 4294967295 and be
        // asked for as a cut.
        CVxProjTransition* transition
            = sdkTrack && index >= 0 ? sdkTrack->getTransitionBySourceClipIndex(std::uint32_t(index)) : nullptr;
        // The first element read for an index stays.
        if (transition && !map.contains(index))
            map.insert(index, rebuildTransition(attributes, track, *transition));
    });
}

// Here the last element for a cut wins, unlike in rebuildTransitions, where the first one stays. A
// repeated or refused transition is noted and reading goes on with the next element.
void readTransitions(CVxXmlStreamReader& reader, CTNTrack& track)
{
    CVxRefPtr<CVxProjTrack> sdkTrack;
    track.getVxsTrack(&sdkTrack);
    readTransitionElements(reader, [&](const CVxXmlStreamAttributes& attributes) {
        const int index = integerAttribute(attributes, "index");
        // This has to be asked before setTransition runs, since afterwards the cut would hold the
        // new transition and every element would look like a second one.
        if (sdkTrack && index >= 0 && sdkTrack->getTransitionBySourceClipIndex(std::uint32_t(index)))
            noteReadChange("a second transition at cut %d takes the place of the first", index);
        if (CTNTransition* transition = setTransition(attributes, track)) {
            applyTransitionAttributes(attributes, *transition);
            return;
        }
        noteReadChange("the transition \"%s\" at cut %d cannot be set and is left out",
            attributeText(attributes, "defName").toUtf8().constData(), index);
    });
}
