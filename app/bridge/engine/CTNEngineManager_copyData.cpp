// The "copydata" snapshots behind copy and paste and the undo of the edit panels, and the
// clipboard that holds the copied one.
#include "CTNEngineManager.h"

#include "CVxProjClip.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "ITNEffectWrappers.h"
#include "ITNElementCodec.h"
#include "ITNTimelineItems.h"
#include "ITNTimelineWrappers.h"

namespace {

// Turns a clip, or the timeline items on one row at one time, into a small XML document, and reads
// such documents back into existing or new objects. The record's kind picks the writer: effects go
// under "timelineVideoFxs", everything else under "copydata", and the readers look for the same
// names. The element contents are left to the codec; the code here finds the objects and moves the
// reader to the right element. Documents are stored in the caller's record or in m_copyDataList,
// which is replaced only when there is something new to hold.
constexpr std::int64_t kMicrosecondsPerMillisecond = 1000;

// A range test, so it depends on the order of the enumerators: a kind placed between these two is
// treated as a timeline effect.
bool isTimelineFxKind(std::int32_t kind)
{
    return kind >= STNCopyData::kTimelineVideoFx && kind <= STNCopyData::kAdjustmentGroup;
}

// Covers the effect kinds as well, so code that treats the two groups differently has to test
// isTimelineFxKind first. A kind outside both ranges is handled as a clip.
bool isTimelineObjectKind(std::int32_t kind)
{
    return (kind >= STNCopyData::kCaption && kind <= STNCopyData::kSticker) || isTimelineFxKind(kind);
}

// Writes the document of the item; false, the document to be dropped, when a check fails.
class CSnapshotWriter {
public:
    CSnapshotWriter()
        : m_writer(&m_document)
    {
        m_writer.setAutoFormatting(true);
        m_writer.writeStartDocument();
    }
    QByteArray finish()
    {
        m_writer.writeEndDocument();
        return m_document.toQByteArray();
    }

    // The effects of the row at the time. One that lost its SDK effect is passed over, so that
    // those after it are still copied.
    void writeTimelineFxs(const CTNTimeline* timeline, std::int32_t row, std::int64_t time)
    {
        // The element is written even when there is no timeline or no effect on the row, which
        // gives a valid but empty snapshot instead of a failure.
        m_writer.writeStartElement(CVxLatin1String("timelineVideoFxs"));
        const ITNEffectWrappers* effects = effectWrappers();
        const ITNElementCodec* codec = elementCodec();
        if (timeline && effects && codec) {
            for (CTNTimelineFilter* fx : timelineWrappers()->timelineFxsAt(*timeline, time)) {
                if (effects->uiIndex(*fx) == row)
                    codec->writeTimelineFxSnapshot(m_writer, *fx);
            }
        }
        m_writer.writeEndElement();
    }
    // The captions (compound captions, stickers) of the row at the time.
    void writeTimelineObjects(const CTNTimeline* timeline, std::int32_t kind, std::int32_t row, std::int64_t time)
    {
        m_writer.writeStartElement(CVxLatin1String("copydata"));
        const ITNTimelineItems* items = timelineItems();
        const ITNElementCodec* codec = elementCodec();
        if (timeline && items && codec) {
            for (const STNTimelineItem& item : items->itemsAt(*timeline, time)) {
                if (items->uiIndex(item) == row)
                    writeItemOfKind(*codec, item, kind);
            }
        }
        m_writer.writeEndElement();
    }
    // Checks everything before the first element is written. The index must be below the clip
    // count: with 3 clips, 2 is the last one accepted, and a -1 turned unsigned is far too large
    // and refused. No end element is written here, unlike in the two timeline writers; finish() is
    // the only call that follows.
    bool writeClip(CTNTrack* track, unsigned clipIndex, bool videoElement)
    {
        const ITNTimelineWrappers* wrappers = timelineWrappers();
        const ITNElementCodec* codec = elementCodec();
        if (!track || !wrappers || !codec || clipIndex >= unsigned(wrappers->clipCount(*track)))
            return false;
        const CTNClip* clip = wrappers->clip(*track, int(clipIndex));
        CVxProjClip* sdkClip = clip ? wrappers->vxsClip(*clip) : nullptr;
        if (!sdkClip)
            return false;
        m_writer.writeStartElement(CVxLatin1String("copydata"));
        return codec->writeClipElement(m_writer, *sdkClip, *track, videoElement);
    }

private:
    // An item is written only if it holds the object the kind asks for, so a sticker on the same
    // row is left out of a caption snapshot. Any kind other than sticker and compound caption is
    // taken as a caption.
    void writeItemOfKind(const ITNElementCodec& codec, const STNTimelineItem& item, std::int32_t kind)
    {
        if (kind == STNCopyData::kSticker) {
            if (item.sticker)
                codec.writeTimelineSticker(m_writer, *item.sticker);
        } else if (kind == STNCopyData::kCompoundCaption) {
            if (item.compoundCaption)
                codec.writeTimelineCompoundCaption(m_writer, *item.compoundCaption);
        } else if (item.caption) {
            codec.writeTimelineCaption(m_writer, *item.caption);
        }
    }

    // Must stay declared before m_writer: the writer is built with a pointer to it, and members
    // are destroyed in reverse order, so the document outlives the writer.
    CVxByteArray m_document;
    CVxXmlStreamWriter m_writer;
};

// Reads on from the reader's place to the first start element of the name; false at the end.
bool readToElement(CVxXmlStreamReader& reader, CVxLatin1String name)
{
    while (!reader.atEnd()) {
        if (reader.readNext() == CVxXmlStreamReader::StartElement && reader.name() == name)
            return true;
    }
    return false;
}

// The record's bytes, read in place: the record outlives the reading.
CVxByteArray bytesOf(const QByteArray& xml)
{
    return CVxByteArray::fromRawData(xml.constData(), xml.size());
}

// The first element of the name inside "copydata" goes to the item.
template <typename Item>
void applyFirstItemElement(const STNCopyData* record, Item* item, const char* name,
    void (ITNElementCodec::*apply)(CVxXmlStreamReader&, Item&) const)
{
    // The member pointer lets captions, compound captions and stickers share one search. With the
    // children sticker, caption, caption and the name "caption", the first is skipped, the second
    // applied and the third never reached.
    const ITNElementCodec* codec = elementCodec();
    if (!record || !item || !codec)
        return;
    CVxXmlStreamReader reader(bytesOf(record->xml));
    if (!readToElement(reader, CVxLatin1String("copydata")))
        return;
    while (reader.readNextStartElement()) {
        if (reader.name() == CVxLatin1String(name)) {
            (codec->*apply)(reader, *item);
            return;
        }
        // Steps over the whole subtree; otherwise the loop would descend into it and could take a
        // nested element for a child of "copydata".
        reader.skipCurrentElement();
    }
}

// Null entries are passed over, and of several effects with the same name the first in the list is
// taken.
CTNTimelineFilter* firstNamed(const std::vector<CTNTimelineFilter*>& fxs, const QString& name)
{
    for (CTNTimelineFilter* fx : fxs) {
        if (fx && effectWrappers()->effectName(*fx) == name)
            return fx;
    }
    return nullptr;
}

} // namespace

std::optional<QByteArray> CTNEngineManager::snapshotDocument(
    const STNCopyData& record, CTNTrack* track, unsigned clipIndex, bool videoElement) const
{
    // Timeline items are found by time and row, so a negative value of either cannot name one.
    // Clips are found by track and index and skip this check.
    if (isTimelineObjectKind(record.kind) && (record.position < 0 || record.trackRow < 0))
        return std::nullopt;
    CSnapshotWriter writer;
    // The position is in milliseconds and the timeline is asked in microseconds: 1500 becomes
    // 1500000. The 64-bit factor keeps the product from overflowing 32 bits, which one hour,
    // 3600000000, would do.
    if (isTimelineFxKind(record.kind))
        writer.writeTimelineFxs(m_mainTimeline.data(), record.trackRow, record.position * kMicrosecondsPerMillisecond);
    else if (isTimelineObjectKind(record.kind))
        writer.writeTimelineObjects(
            m_mainTimeline.data(), record.kind, record.trackRow, record.position * kMicrosecondsPerMillisecond);
    else if (!writer.writeClip(track, clipIndex, videoElement))
        return std::nullopt;
    return writer.finish();
}

// Fills the caller's own record and leaves the clipboard alone. The record's kind decides whether
// a clip is written as video, and on failure the old xml stays.
bool CTNEngineManager::writeCopyData(STNCopyData* record, CTNTrack* track, unsigned clipIndex)
{
    if (!record)
        return false;
    std::optional<QByteArray> document
        = snapshotDocument(*record, track, clipIndex, record->kind == STNCopyData::kVideoClip);
    if (!document)
        return false;
    record->xml = *document;
    return true;
}

// Here the caller's flag, not the record's kind, decides whether a clip is written as video. The
// record is a copy, so the caller's one is not changed.
bool CTNEngineManager::copyToClipboard(STNCopyData record, CTNTrack* track, unsigned clipIndex, bool isVideoTrack)
{
    std::optional<QByteArray> document = snapshotDocument(record, track, clipIndex, isVideoTrack);
    if (!document)
        return false;
    record.xml = *document;
    // Cleared only once the new document exists, so a failed copy leaves the earlier clipboard
    // content in place.
    m_copyDataList.clear();
    m_copyDataList.append(record);
    return true;
}

void CTNEngineManager::copyRecordsToClipboard(const QList<STNCopyData>& records)
{
    // An empty list is ignored and does not clear the clipboard.
    if (!records.isEmpty())
        m_copyDataList = records;
}

void CTNEngineManager::applyClipCopyData(const STNCopyData* record, CTNClip* clip)
{
    const ITNElementCodec* codec = elementCodec();
    if (!record || !clip || !codec)
        return;
    CVxXmlStreamReader reader(bytesOf(record->xml));
    if (!readToElement(reader, CVxLatin1String("copydata")))
        return;
    // Audio elements are applied one after another until a video element ends the loop. For audio,
    // audio, video all three are read into the clip; for video, audio only the first is.
    while (reader.readNextStartElement()) {
        const bool video = reader.name() == CVxLatin1String("video");
        if (!video && !(reader.name() == CVxLatin1String("audio"))) {
            reader.skipCurrentElement();
            continue;
        }
        codec->readClipElement(reader, *clip);
        // The first video element is the clip's whole snapshot.
        if (video)
            return;
    }
}

void CTNEngineManager::applyCaptionCopyData(const STNCopyData* record, CTNTimelineCaption* caption)
{
    applyFirstItemElement(record, caption, "caption", &ITNElementCodec::applyTimelineCaption);
}

// Unlike applyCaptionCopyData, which changes a caption that exists, this has the codec make one on
// the timeline from the first "caption" element. Null when the record holds none.
CTNTimelineCaption* CTNEngineManager::createCaptionFromCopyData(const STNCopyData* record, CTNTimeline& timeline)
{
    const ITNElementCodec* codec = elementCodec();
    if (!record || !codec)
        return nullptr;
    CVxXmlStreamReader reader(bytesOf(record->xml));
    if (!readToElement(reader, CVxLatin1String("copydata")))
        return nullptr;
    while (reader.readNextStartElement()) {
        if (reader.name() == CVxLatin1String("caption"))
            return codec->readTimelineCaption(reader, timeline);
        reader.skipCurrentElement();
    }
    return nullptr;
}

void CTNEngineManager::applyCompoundCaptionCopyData(
    const STNCopyData* record, CTNTimelineCompoundCaption* compoundCaption)
{
    applyFirstItemElement(record, compoundCaption, "compoundCaption", &ITNElementCodec::applyTimelineCompoundCaption);
}

void CTNEngineManager::applyStickerCopyData(const STNCopyData* record, CTNTimelineSticker* sticker)
{
    applyFirstItemElement(record, sticker, "sticker", &ITNElementCodec::applyTimelineSticker);
}

void CTNEngineManager::applyTimelineFxCopyData(const STNCopyData* record, const std::vector<CTNTimelineFilter*>& fxs)
{
    const ITNElementCodec* codec = elementCodec();
    if (!record || fxs.empty() || !effectWrappers() || !codec)
        return;
    CVxXmlStreamReader reader(bytesOf(record->xml));
    // The outer loop goes on to any further "timelineVideoFxs" element in the document; the inner
    // one walks the effects inside it.
    while (readToElement(reader, CVxLatin1String("timelineVideoFxs"))) {
        while (reader.readNextStartElement()) {
            // Snapshots are matched to the given effects by name, not by position, so the order of
            // the list need not match the document. One without a partner is skipped whole, which
            // leaves the reader at the next sibling.
            CTNTimelineFilter* fx = reader.name() == CVxLatin1String("timelineVideoFx")
                ? firstNamed(fxs, reader.attributes().value(CVxLatin1String("defName")).toString().toQString())
                : nullptr;
            if (fx)
                codec->readTimelineFxSnapshot(reader, *fx);
            else
                reader.skipCurrentElement();
        }
    }
}
