/*
 * Writes the project document's root and reads it back. Writing goes top down: the view values as
 * root attributes, then the draft settings, the two footage lists and the timeline. Reading passes
 * one stream reader from helper to helper; each loop here takes it on a start element and relies
 * on it being left at that element's end. Values go into the bridge and the caller's lists as they
 * are met, so they stay changed even when no timeline follows. readProject adds to
 * readProjectTimeline the fallback that replaces the main timeline.
 */
#include "TNProjectDocument.h"

#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNFootageElements_p.h"
#include "TNProjectTimeline_p.h"
#include "TNReadChanges_p.h"
#include "TNXmlText_p.h"

namespace {

// Goes into the root's "version"; readRootAttributes does not read it, so changing it here does
// not change how a document is read.
constexpr char kDocumentVersion[] = "1.4.1";

QString number(std::int64_t value)
{
    return QString::number(qlonglong(value));
}

void writeDraftSetting(CVxXmlStreamWriter& writer, const QString& name, const QString& value)
{
    writer.writeStartElement(CVxLatin1String("draftSetting"));
    writeAttribute(writer, "name", name);
    writeAttribute(writer, "value", value);
    writer.writeEndElement();
}

void writeDraftSettings(const CTNEngineManager& bridge, CVxXmlStreamWriter& writer)
{
    writer.writeStartElement(CVxLatin1String("draftSettings"));
    writeDraftSetting(writer, QStringLiteral("MediaType"), QString::number(bridge.getMediaType()));
    // Written as 1 or 0, while readDraftSettings takes any number but 0 as true.
    writeDraftSetting(writer, QStringLiteral("ImportType"), QString::number(bridge.getImportType() ? 1 : 0));
    writer.writeEndElement();
}

// The root's view values; those but the ruler duration only when present.
void readRootAttributes(CTNEngineManager& bridge, const CVxXmlStreamAttributes& attributes)
{
    // Starts from a copy of the bridge's present state, so that a value the document leaves out
    // keeps what it was. The duration is the exception: a missing one is empty text, which
    // converts to 0.
    CTNEngineManager::RulerState ruler = bridge.getRulerState();
    ruler.rulerDuration = attributeText(attributes, "rulerDuration").toLongLong(nullptr, 10);
    if (attributes.hasAttribute(CVxLatin1String("rulerSliderValue"))) {
        ruler.rulerSliderValue = attributeText(attributes, "rulerSliderValue").toLongLong(nullptr, 10);
        // Only a stored slider value ends the default zoom; a document without one leaves both as
        // they are.
        bridge.clearDefaultRulerZoom();
    }
    if (attributes.hasAttribute(CVxLatin1String("lastSeekPos")))
        ruler.lastSeekPos = attributeText(attributes, "lastSeekPos").toLongLong(nullptr, 10);
    if (attributes.hasAttribute(CVxLatin1String("lastScrollBarValue")))
        ruler.lastScrollBarValue = int(attributeText(attributes, "lastScrollBarValue").toLongLong(nullptr, 10));
    // Set once, after all the values are in, so that the bridge gets them together.
    bridge.setRulerState(ruler);
}

// An element of the list's entries, also when they are all empty; none for an empty list.
void writeFootages(CVxXmlStreamWriter& writer, const QStringList& entries, bool mediaList)
{
    // Without the element readRoot does not call readFootages, so a reader's list then stays as
    // its caller passed it.
    if (entries.isEmpty())
        return;
    writer.writeStartElement(CVxLatin1String(mediaList ? "footages" : "audioFootages"));
    for (const QString& entry : entries)
        writeFootageInfo(writer, entry, mediaList);
    writer.writeEndElement();
}

// The root's children up to its end; the last timeline read, or null.
QSharedPointer<CTNTimeline> readRoot(CTNEngineManager& bridge, CVxXmlStreamReader& reader,
    const QSharedPointer<CTNTimeline>& timeline, QStringList* footages, QStringList* audioFootages)
{
    readRootAttributes(bridge, reader.attributes());
    QSharedPointer<CTNTimeline> read;
    // Ends at the root's end tag and also on a fault, so what was read before a fault is still
    // answered.
    while (reader.readNextStartElement()) {
        // With a null list pointer the footage branches do not match, and the element falls to the
        // skip at the end, which keeps its children from being taken for the root's.
        if (isElement(reader, "draftSettings"))
            readDraftSettings(bridge, reader);
        else if (isElement(reader, "footages") && footages)
            readFootages(reader, *footages, false);
        else if (isElement(reader, "audioFootages") && audioFootages)
            readFootages(reader, *audioFootages, true);
        else if (isElement(reader, "timeline"))
            read = readTimeline(bridge, reader, timeline);
        else
            reader.skipCurrentElement();
    }
    // Each "timeline" element gets the same given timeline, which readTimeline empties first, so
    // with two elements only the second one's content remains in it.
    return read;
}

} // namespace

void writeProject(CTNEngineManager& bridge, CVxXmlStreamWriter& writer, CTNTimeline* timeline,
    std::int64_t rulerDuration, const QStringList& footages, const QStringList& audioFootages)
{
    const CTNEngineManager::RulerState& ruler = bridge.getRulerState();
    writer.writeStartElement(CVxLatin1String("TNProject"));
    writeAttribute(writer, "version", QLatin1String(kDocumentVersion));
    writeAttribute(writer, "rulerDuration", number(rulerDuration));
    writeAttribute(writer, "rulerSliderValue", number(ruler.rulerSliderValue));
    writeAttribute(writer, "lastSeekPos", number(ruler.lastSeekPos));
    writeAttribute(writer, "lastScrollBarValue", QString::number(ruler.lastScrollBarValue));
    writeDraftSettings(bridge, writer);
    // The flag here means the media list, whereas the last argument of readFootages means audio:
    // "footages" is written with true and read with false.
    writeFootages(writer, footages, true);
    writeFootages(writer, audioFootages, false);
    // A material the user only previews never reaches the document.
    if (timeline && timeline->isPreviewMode())
        timeline->clearPreviewObjects();
    if (timeline)
        writeTimeline(writer, *timeline);
    writer.writeEndElement();
}

bool isProjectDocument(const QByteArray& xml)
{
    // The reader works on the caller's bytes without a copy and is gone before they are. Only the
    // root's name is looked at, so a fault further down does not matter here.
    CVxXmlStreamReader reader(CVxByteArray::fromRawData(xml.constData(), xml.size()));
    if (reader.readNextStartElement())
        return isElement(reader, "TNProject");
    // One that breaks off before its root is left to the read, which tells it was read in part.
    return reader.hasError();
}

QSharedPointer<CTNTimeline> readProjectTimeline(CTNEngineManager& bridge, const QByteArray& xml,
    const QSharedPointer<CTNTimeline>& timeline, QStringList* footages, QStringList* audioFootages, QString* error)
{
    if (xml.isEmpty())
        return QSharedPointer<CTNTimeline>();
    // Read in place: the bytes outlive the reader.
    CVxXmlStreamReader reader(CVxByteArray::fromRawData(xml.constData(), xml.size()));
    QSharedPointer<CTNTimeline> read;
    // Goes through every token up to the end, not just to the root, so that a fault behind the
    // root's end is noticed too.
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (!isElement(reader, "TNProject")) {
            reader.skipCurrentElement();
            continue;
        }
        // A null answer does not overwrite a timeline that was already read.
        if (const QSharedPointer<CTNTimeline> root = readRoot(bridge, reader, timeline, footages, audioFootages))
            read = root;
    }
    // The string is touched only on a fault, and the timeline read up to there is answered as
    // well, so a caller has to look at both to know that a document was read in part.
    if (error && reader.hasError()) {
        *error = QStringLiteral("line %1, column %2: %3")
                     .arg(reader.lineNumber())
                     .arg(reader.columnNumber())
                     .arg(reader.errorString().toQString());
    }
    return read;
}

QSharedPointer<CTNTimeline> readProject(CTNEngineManager& bridge, const QByteArray& xml,
    const QSharedPointer<CTNTimeline>& timeline, QStringList* footages, QStringList* audioFootages, QString* error)
{
    if (xml.isEmpty())
        return QSharedPointer<CTNTimeline>();
    // By now the view values, draft settings and footages of the document have been taken over;
    // the steps below deal with the timeline alone.
    if (const QSharedPointer<CTNTimeline> read
        = readProjectTimeline(bridge, xml, timeline, footages, audioFootages, error))
        return read;
    // A rebuild of another ratio's timeline keeps the main timeline; an open replaces it.
    if (timeline && timeline != bridge.getMainTimeline())
        return QSharedPointer<CTNTimeline>();
    noteReadChange("the document holds no timeline; an empty one takes its place");
    // Reached with no timeline given or with the main one. In the second case the caller's pointer
    // still holds the old timeline, so the caller must go on with the one answered.
    bridge.releaseMainTimeline();
    return bridge.createMainTimeline(true);
}

void readDraftSettings(CTNEngineManager& bridge, CVxXmlStreamReader& reader)
{
    while (reader.readNextStartElement()) {
        if (!isElement(reader, "draftSetting")) {
            reader.skipCurrentElement();
            continue;
        }
        // Kept in a local because the name below is only a view of text, and taken before the skip
        // moves the reader on.
        const CVxXmlStreamAttributes attributes = reader.attributes();
        const QStringView name = attributeText(attributes, "name");
        // Text that is no number becomes 0: "abc" gives media type 0 and turns the import type
        // off, while a media type of "7" becomes 2.
        const int value = attributeText(attributes, "value").toInt(nullptr, 10);
        if (name == QLatin1String("MediaType"))
            bridge.setMediaType(value == 0 || value == 1 ? value : 2);
        else if (name == QLatin1String("ImportType"))
            bridge.setImportType(value != 0);
        // Moves to this setting's end tag. Without it the next readNextStartElement would meet
        // that end tag, answer false and end the loop after the first setting.
        reader.skipCurrentElement();
    }
}
