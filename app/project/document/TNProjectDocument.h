#pragma once

#include <QSharedPointer>
#include <QStringList>

#include <cstdint>

class CTNEngineManager;
class CTNTimeline;
class QByteArray;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// The project document "TNProject": the editor's view values, the draft settings and the timeline
// with its size and rates. Values are attributes in the document's value forms; readers compare
// names case-sensitively, skip unknown elements with their content and take a missing attribute
// as empty. The timeline-level captions and stickers join as their elements come.

// Writes the root element and everything below it (no document start or end); the ruler values
// come from the bridge, the ruler duration from the caller. A null timeline, or one without an SDK
// timeline, writes no "timeline" element; a timeline in the material browser's preview loses its
// preview objects first.
void writeProject(CTNEngineManager& bridge, CVxXmlStreamWriter& writer, CTNTimeline* timeline,
    std::int64_t rulerDuration, const QStringList& footages, const QStringList& audioFootages);

// Reads the document: the view values and draft settings into the bridge, the last "timeline"
// element into the timeline (a new one when none is given). Null for empty bytes. Without a
// "timeline" element: null when a timeline other than the bridge's main one was given, else the
// bridge's main timeline is dropped and a new one with its black track answered. A document that
// is not well formed is read up to its fault, which error (when given) then describes; it stays
// empty for a whole document.
QSharedPointer<CTNTimeline> readProject(CTNEngineManager& bridge, const QByteArray& xml,
    const QSharedPointer<CTNTimeline>& timeline, QStringList* footages, QStringList* audioFootages,
    QString* error = nullptr);
// False when the document's root element is not "TNProject", or it has none: such a document is
// no project, whatever an open would make of it. A document that is not well formed before its
// root counts as one, read in part.
bool isProjectDocument(const QByteArray& xml);
// The same read without the fallback: null without a "timeline" element, the main timeline
// untouched. What reads a document beside the open one (another ratio's) calls this.
QSharedPointer<CTNTimeline> readProjectTimeline(CTNEngineManager& bridge, const QByteArray& xml,
    const QSharedPointer<CTNTimeline>& timeline, QStringList* footages, QStringList* audioFootages,
    QString* error = nullptr);

// On "draftSettings": "MediaType" (0, 1, anything else 2) and "ImportType" (any number but 0).
void readDraftSettings(CTNEngineManager& bridge, CVxXmlStreamReader& reader);
// On "timeline": a given timeline is emptied and takes the document's size (a size that is not
// positive is ignored) but keeps its rates; without one a timeline of the document's size and
// rates is made. Null when none could be made.
QSharedPointer<CTNTimeline> readTimeline(
    CTNEngineManager& bridge, CVxXmlStreamReader& reader, const QSharedPointer<CTNTimeline>& timeline);
