#pragma once

#include "STNDraftInfo.h"

#include <QSharedPointer>
#include <QStringList>

class CTNEngineManager;
class CTNTimeline;

// Opening a draft's documents into the bridge's main timeline.

// Reads the document at the path into the main timeline (made when there is none); null, after an
// error record, when the file cannot be read. A document that does not read whole is logged, and
// the bridge marks the draft as read in part, so that no save writes what was read over it. What
// the read had to change of what the document says (trims cut to the media, a speed out of range,
// a clip left out) is logged, and openedWithChanges (when given) tells whether there was any; a
// placeholder for media that are missing or cannot be read is no such change (missingMediaFiles
// names them).
QSharedPointer<CTNTimeline> openProjectFile(CTNEngineManager& bridge, const QString& path, QStringList* footages,
    QStringList* audioFootages, bool* openedWithChanges = nullptr);

// The draft of the index entry: its id becomes the bridge's draft, its default ratio (one of the
// nine names) the bridge's, the documents of its supported ratios (only the nine names) go into
// the bridge's per-ratio documents, with the default one marked, and the default ratio's document (else "/project.xml") is opened. Null for an entry whose
// id names no draft folder, or when neither document exists ("project file doesn't exist!").
// openedWithChanges as for openProjectFile.
QSharedPointer<CTNTimeline> openDraft(CTNEngineManager& bridge, const STNDraftInfo& draft, QStringList* footages,
    QStringList* audioFootages, bool* openedWithChanges = nullptr);
